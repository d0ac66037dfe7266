quenda_add_bench(bench_exports SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExportsBench.cpp LIBS quenda_gui)
