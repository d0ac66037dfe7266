quenda_add_bench(bench_spreadsheet SOURCES ${CMAKE_CURRENT_LIST_DIR}/SpreadsheetBench.cpp LIBS quenda_gui)
