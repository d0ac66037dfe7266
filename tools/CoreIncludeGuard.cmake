# Fails when a file of quenda_core, or a header it includes from src/,
# includes a QtGui or QtWidgets header in any form (<QtWidgets/QWidget>,
# <QWidget>, <QtGui>, <qpainter.h>, ...). The core must build and run with
# QtCore alone.
#
#   cmake -DSOURCES_FILE=<list of core sources> -DSRC_DIR=<src> -DGUI_DIRS=<QtGui;QtWidgets include dirs>
#         -P CoreIncludeGuard.cmake

cmake_minimum_required(VERSION 3.25)

file(READ ${SOURCES_FILE} sources)
set(gui_headers)
foreach(dir ${GUI_DIRS})
  file(GLOB names RELATIVE ${dir} ${dir}/*)
  list(APPEND gui_headers ${names})
endforeach()

set(queue ${sources})
set(seen)
set(offences)
while(queue)
  list(POP_FRONT queue file)
  if(file IN_LIST seen OR NOT EXISTS ${file})
    continue()
  endif()
  list(APPEND seen ${file})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  get_filename_component(here ${file} DIRECTORY)
  foreach(line ${lines})
    if(line MATCHES "<([^>]+)>")
      set(name ${CMAKE_MATCH_1})
      get_filename_component(base ${name} NAME)
      if(name MATCHES "^(QtGui|QtWidgets)(/|$)" OR (name STREQUAL base AND base IN_LIST gui_headers))
        list(APPEND offences "${file}: ${line}")
      endif()
    elseif(line MATCHES "\"([^\"]+)\"")
      set(name ${CMAKE_MATCH_1})
      foreach(root ${SRC_DIR} ${here})
        if(EXISTS ${root}/${name})
          get_filename_component(path ${root}/${name} REALPATH)
          list(APPEND queue ${path})
          break()
        endif()
      endforeach()
    endif()
  endforeach()
endwhile()

list(LENGTH seen checked)
if(offences)
  list(JOIN offences "\n  " text)
  message(FATAL_ERROR "quenda_core includes widget or GUI headers:\n  ${text}")
endif()
message(STATUS "quenda_core: ${checked} files, none includes a QtGui or QtWidgets header")
