find_package(QuaZip-Qt6 REQUIRED)
quenda_add_bench(bench_workbook SOURCES ${CMAKE_CURRENT_LIST_DIR}/WorkbookBench.cpp LIBS QuaZip::QuaZip)
