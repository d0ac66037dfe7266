quenda_add_bench(bench_trace SOURCES ${CMAKE_CURRENT_LIST_DIR}/TraceBench.cpp LIBS quenda_gui)
