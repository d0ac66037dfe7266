quenda_add_bench(bench_display SOURCES ${CMAKE_CURRENT_LIST_DIR}/DisplayBench.cpp LIBS quenda_gui)
