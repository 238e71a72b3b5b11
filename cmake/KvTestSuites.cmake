# kv_add_test_suites(<target> [DISCOVERY_TIMEOUT <seconds>] [PROPERTIES <name> <value>...])
#
# Registers every test suite of a GoogleTest program with ctest, one ctest entry per
# suite: the cases of a suite run in one process (--gtest_filter=<suite>.*). Starting a
# program that builds a main window costs far more than most of its cases, so one
# process per case would spend most of the run starting processes.
#
# The suites are found after each link (--gtest_list_tests), so a new suite needs no
# edit here. The list is written to a file that the directory's CTestTestfile includes;
# until the program is built, a placeholder entry <target>_NOT_BUILT fails instead.
# A parameterized or typed suite is listed as, and named after, its full name
# ("Instance/Suite", "Suite/0").
set(KV_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/KvTestSuitesList.cmake)

function(kv_add_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DISCOVERY_TIMEOUT" "PROPERTIES")
  if(NOT arg_DISCOVERY_TIMEOUT)
    set(arg_DISCOVERY_TIMEOUT 5)
  endif()

  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)

  # The properties travel to the script as one argument; a '|' stands for the list's ';'.
  list(JOIN arg_PROPERTIES "|" properties)
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS ${list_file}
    COMMAND ${CMAKE_COMMAND}
            -D "KV_TEST_TARGET=${target}"
            -D "KV_TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
            -D "KV_TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
            -D "KV_TEST_PROPERTIES=${properties}"
            -D "KV_TEST_DISCOVERY_TIMEOUT=${arg_DISCOVERY_TIMEOUT}"
            -D "KV_TEST_LIST_FILE=${list_file}"
            -P ${KV_TEST_SUITES_SCRIPT}
    VERBATIM)

  file(WRITE ${include_file}
    "if(EXISTS \"${list_file}\")\n"
    "  include(\"${list_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
