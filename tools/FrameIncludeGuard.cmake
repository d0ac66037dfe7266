# Fails when a pane, dialog or display file includes "app/MainFrame.h":
# widgets ask the window through Frame() (app/FrameServices.h). Files that
# hold CMainFrame's own members (MainFrame*.cpp, or any that defines one)
# are the frame's and may.
#
#   cmake -DSRC_DIR=<src> -P FrameIncludeGuard.cmake

cmake_minimum_required(VERSION 3.25)

set(offences)
set(checked 0)
foreach(folder panes setup display)
  file(GLOB files ${SRC_DIR}/${folder}/*.cpp ${SRC_DIR}/${folder}/*.h)
  foreach(file ${files})
    math(EXPR checked "${checked} + 1")
    get_filename_component(name ${file} NAME)
    if(name MATCHES "^MainFrame.*\\.cpp$")
      continue()
    endif()
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"app/MainFrame\\.h\"")
    if(NOT includes)
      continue()
    endif()
    file(STRINGS ${file} members REGEX "^[A-Za-z_][^;]*[ \t*&]CMainFrame::[A-Za-z_0-9]+\\(")
    if(NOT members)
      list(APPEND offences ${file})
    endif()
  endforeach()
endforeach()

if(offences)
  list(JOIN offences "\n  " text)
  message(FATAL_ERROR "widgets include app/MainFrame.h instead of app/FrameServices.h:\n  ${text}")
endif()
message(STATUS "${checked} pane, dialog and display files: none includes app/MainFrame.h")
