quenda_add_test(test_display_panes_core SOURCES PanesCoreTest.cpp)
quenda_add_test(test_display_panes GUI SOURCES
  FileListPaneTest.cpp DataListPaneTest.cpp DatePickerDlgTest.cpp SidebarTest.cpp LeftPanesFixture.cpp
  LIBS quenda_logger_sim)
target_compile_definitions(test_display_panes PRIVATE QUENDA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}")
