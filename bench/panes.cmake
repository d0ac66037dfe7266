quenda_add_bench(bench_panes SOURCES ${CMAKE_CURRENT_LIST_DIR}/PanesBench.cpp LIBS quenda_gui)
