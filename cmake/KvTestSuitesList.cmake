# Writes the ctest entries of one GoogleTest program, one per test suite (run after each
# link by the rule kv_add_test_suites adds; see KvTestSuites.cmake).
#
#   cmake -DKV_TEST_TARGET=<name> -DKV_TEST_EXECUTABLE=<program> -DKV_TEST_WORKING_DIR=<dir>
#         -DKV_TEST_PROPERTIES=<name|value|...> -DKV_TEST_DISCOVERY_TIMEOUT=<seconds>
#         -DKV_TEST_LIST_FILE=<file> -P KvTestSuitesList.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${KV_TEST_EXECUTABLE}")
  message(FATAL_ERROR "No test program at ${KV_TEST_EXECUTABLE}")
endif()
execute_process(
  COMMAND "${KV_TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${KV_TEST_WORKING_DIR}"
  TIMEOUT ${KV_TEST_DISCOVERY_TIMEOUT}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${KV_TEST_EXECUTABLE} failed (${result}):\n"
                      "${output}${errors}")
endif()

# A test name or value may hold ';' or brackets: make the text a list of lines first.
string(REPLACE "[" "<kv-ob>" output "${output}")
string(REPLACE "]" "<kv-cb>" output "${output}")
string(REPLACE ";" "<kv-sc>" output "${output}")
string(REPLACE "\n" ";" lines "${output}")

# The suites in the program's order, with their counts of cases and of disabled cases.
# A suite line is "Name." or "Name.  # TypeParam = ..."; its cases follow, indented.
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite} 0)
    set(disabled_${suite} 0)
  elseif(suite AND line MATCHES "^  ([A-Za-z_][A-Za-z0-9_/]*)( +#.*)?$")
    math(EXPR cases_${suite} "${cases_${suite}} + 1")
    if(CMAKE_MATCH_1 MATCHES "^DISABLED_")
      math(EXPR disabled_${suite} "${disabled_${suite}} + 1")
    endif()
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${KV_TEST_EXECUTABLE} lists no tests:\n${output}")
endif()

string(REPLACE "|" ";" properties "${KV_TEST_PROPERTIES}")
set(property_args "")
foreach(p IN LISTS properties)
  string(APPEND property_args " [==[${p}]==]")
endforeach()

# A suite is skipped when every case that ran was skipped: the summary then passes none
# and lists nothing after the skipped cases (a failure is listed after them, so a suite
# with a failing case is never taken for a skipped one). A match counts whatever the exit
# code, hence the anchor at the end.
set(skip_regex [==["\\[  PASSED  \\] 0 tests\\.\n\\[  SKIPPED \\] [0-9]+ tests?, listed below:\n(\\[  SKIPPED \\] [^\n]*\n)*(\n *YOU HAVE [0-9]+ DISABLED TESTS?\n*)?$"]==])

set(script "# The test suites of ${KV_TEST_TARGET}, written after its link.\n")
foreach(suite IN LISTS suites)
  string(APPEND script
    "add_test([==[${suite}]==] [==[${KV_TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${KV_TEST_WORKING_DIR}]==]\n"
    "  SKIP_REGULAR_EXPRESSION ${skip_regex}${property_args})\n")
  # A suite of disabled cases only is shown as disabled, as gtest does not run it.
  if(suite MATCHES "^DISABLED_|/DISABLED_" OR cases_${suite} EQUAL disabled_${suite})
    string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES DISABLED TRUE)\n")
  endif()
endforeach()
file(WRITE "${KV_TEST_LIST_FILE}" "${script}")
