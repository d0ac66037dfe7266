# The user guide as HTML pages, opened by Help > Help Topics and F1:
# docs/USING.md becomes quenda_en.html and, where the Chinese text exists,
# docs/USING.zh.md becomes quenda_zh.html. They are made beside the
# executable (a build tree finds them there) and installed with the shipped
# defaults.
add_executable(quenda_markdown_html ${CMAKE_CURRENT_SOURCE_DIR}/tools/markdown-html/main.cpp)
target_link_libraries(quenda_markdown_html PRIVATE Qt6::Gui)

set(QUENDA_HELP_PAGES)
foreach(page "USING.md=en" "USING.zh.md=zh")
  string(REPLACE "=" ";" parts "${page}")
  list(GET parts 0 source_name)
  list(GET parts 1 language)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/docs/${source_name})
  if(NOT EXISTS ${source})
    continue()
  endif()
  set(html ${CMAKE_CURRENT_BINARY_DIR}/quenda_${language}.html)
  add_custom_command(OUTPUT ${html}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:quenda_markdown_html> ${source} ${html}
    DEPENDS quenda_markdown_html ${source}
    COMMENT "User guide ${source_name} -> quenda_${language}.html")
  list(APPEND QUENDA_HELP_PAGES ${html})
endforeach()
add_custom_target(quenda_help ALL DEPENDS ${QUENDA_HELP_PAGES})
install(FILES ${QUENDA_HELP_PAGES} DESTINATION ${CMAKE_INSTALL_DATADIR}/quenda)
