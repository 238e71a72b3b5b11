# Fails when a file includes a header of a layer it must not reach (run by the build
# through the target kv_check_layers; see the layout section of the README).
#
#   cmake -DKV_SOURCE_DIR=<repo> -DKV_WIDGET_HEADERS=<file> -DKV_STAMP=<file> -P KvCheckLayers.cmake
#
# KV_WIDGET_HEADERS names a file with one header name a line: every header of the Qt
# Widgets and Print Support modules, written at configure time from Qt's own folders.
cmake_minimum_required(VERSION 3.25)

file(STRINGS "${KV_WIDGET_HEADERS}" widget_headers)
set(S "${KV_SOURCE_DIR}/Source")

# Folders above the engine: nothing below them may include their headers. Of the print
# folder only the files that need Print Support (Printer*); its print targets are Qt Gui.
set(gui_prefixes platform/midi/devices/ gui/ controls/ shell/ dialogs/ tools/ app/ core/widgets/ platform/print/Printer)
# The drawing layer's Qt side (Qt paths inside GpPath) is the layer's own.
set(gp_inside platform/gp/GpQtPath.h)
set(above_core notation/ model/ editing/ playback/ document/ ${gui_prefixes} ${gp_inside})
set(above_platform core/ notation/ model/ editing/ playback/ document/ gui/ controls/ shell/ dialogs/ tools/ app/)
# The main window (its concerns and its commands): only itself and the program's main reach it.
set(main_window shell/)

set(errors "")

# check(<files> <label> <forbid Qt widget headers?> <forbidden include prefixes...>)
function(check files label no_widgets)
  set(forbidden ${ARGN})
  foreach(f IN LISTS files)
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(inc "${CMAKE_MATCH_1}")
      set(bad "")
      if(no_widgets)
        if(inc MATCHES "^(QtWidgets|QtPrintSupport)/")
          set(bad "a Qt Widgets header")
        else()
          get_filename_component(leaf "${inc}" NAME)
          if(NOT inc MATCHES "/" AND leaf IN_LIST widget_headers)
            set(bad "a Qt Widgets header")
          endif()
        endif()
      endif()
      foreach(p IN LISTS forbidden)
        string(LENGTH "${p}" n)
        string(SUBSTRING "${inc}" 0 ${n} head)
        if(head STREQUAL p)
          set(bad "\"${p}\"")
        endif()
      endforeach()
      if(bad)
        file(RELATIVE_PATH rel "${KV_SOURCE_DIR}" "${f}")
        set(errors "${errors}\n  ${rel}: ${label} includes ${bad}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE platform_files "${S}/platform/*.h" "${S}/platform/*.cpp")
file(GLOB core_files "${S}/core/*.h" "${S}/core/*.cpp")
file(GLOB widget_files "${S}/core/widgets/*.h" "${S}/core/widgets/*.cpp")
file(GLOB engine_files "${S}/notation/*.h" "${S}/notation/*.cpp" "${S}/model/*.h" "${S}/model/*.cpp"
     "${S}/editing/*.h" "${S}/editing/*.cpp" "${S}/playback/*.h" "${S}/playback/*.cpp"
     "${S}/document/*.h" "${S}/document/*.cpp")
file(GLOB dialog_files "${S}/dialogs/*.h" "${S}/dialogs/*.cpp")
file(GLOB gui_files "${S}/gui/*.h" "${S}/gui/*.cpp" "${S}/controls/*.h" "${S}/controls/*.cpp"
     "${S}/tools/*/*.h" "${S}/tools/*/*.cpp")
list(APPEND gui_files ${dialog_files})

# The platform layer reaches nothing of the program.
check("${platform_files}" "the platform layer" FALSE ${above_platform})
# The print target and its PDF target build with Qt Gui alone: the engine links them.
file(GLOB print_target_files "${S}/platform/print/*.h" "${S}/platform/print/*.cpp")
list(FILTER print_target_files EXCLUDE REGEX "/Printer[^/]*$")
check("${print_target_files}" "a print target of Qt Gui" TRUE platform/print/Printer)
# The core reaches only the platform (its widget helpers only what a core file may, plus widgets).
check("${core_files}" "an engine file of the core" TRUE ${above_core})
check("${widget_files}" "a widget helper of the core" FALSE notation/ model/ editing/ playback/
      document/ gui/ controls/ shell/ dialogs/ tools/ app/ ${gp_inside})
# The rest of the engine builds without widgets.
check("${engine_files}" "an engine file" TRUE ${gui_prefixes} ${gp_inside})
# The document sits on top of the engine: it builds the model and then its playback, and
# nothing below it calls up into it.
set(below_document ${engine_files})
list(FILTER below_document EXCLUDE REGEX "/Source/document/")
check("${below_document}" "an engine file below the document" FALSE document/)
# The score model sits below the edits and the playback: its planners and the playback build
# are free functions over it, and a model that must play is given its playback step.
file(GLOB model_files "${S}/model/*.h" "${S}/model/*.cpp")
check("${model_files}" "a file of the score model" FALSE editing/ playback/)
# The notation (symbols and the score text) sits below the model: a symbol lays itself out
# from its record and the options, never from the model that holds it.
file(GLOB notation_files "${S}/notation/*.h" "${S}/notation/*.cpp")
check("${notation_files}" "a file of the notation" FALSE model/ editing/ playback/)
# The GUI (seams, controls, dialogs, tool windows) gets what it needs from the dialog
# host, never from the main window, so that its tests build without it.
check("${gui_files}" "a GUI file" FALSE ${main_window} app/ ${gp_inside})
# The symbol dialogs sit below the tool windows, which open them.
check("${dialog_files}" "a symbol dialog" FALSE tools/)
# The sound libraries belong to the MIDI devices: nothing else includes their headers, so
# the engine and its tests build and run without them.
file(GLOB_RECURSE outside_devices "${S}/*.h" "${S}/*.cpp")
list(FILTER outside_devices EXCLUDE REGEX "/platform/midi/devices/")
check("${outside_devices}" "a file outside the MIDI devices" FALSE fluidsynth alsa/)

# Every unit of tools/ sits in the sub-folder of its kind (the build takes tools/ only from
# there): a unit left at the top would silently stay out of the program.
file(GLOB loose_tools "${S}/tools/*.h" "${S}/tools/*.cpp")
foreach(f IN LISTS loose_tools)
  file(RELATIVE_PATH rel "${KV_SOURCE_DIR}" "${f}")
  set(errors "${errors}\n  ${rel}: a unit of tools/ outside a sub-folder of its kind (see Source/tools/README.md)")
endforeach()

# The notation's symbols and its score text call each other: they are one folder,
# notation/ (its tests tests/notation/). A file left in (or added to) the folders they once
# were would build into nothing, and an include of those folders names a header that is
# not there.
foreach(gone IN ITEMS Source/symbols Source/textformat tests/symbols tests/textformat)
  file(GLOB_RECURSE left "${KV_SOURCE_DIR}/${gone}/*")
  foreach(f IN LISTS left)
    file(RELATIVE_PATH rel "${KV_SOURCE_DIR}" "${f}")
    set(errors "${errors}\n  ${rel}: a file of ${gone}/, which is now notation/ (see Source/notation/README.md)")
  endforeach()
endforeach()
file(GLOB_RECURSE all_files "${S}/*.h" "${S}/*.cpp")
check("${all_files}" "a file" FALSE symbols/ textformat/)

if(errors)
  message(FATAL_ERROR "Layer rule broken (see the README, \"Layout\"):${errors}")
endif()
if(KV_STAMP)
  file(TOUCH "${KV_STAMP}")
endif()
