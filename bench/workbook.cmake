if(NOT TARGET QuaZip::QuaZip) # its config makes the target global: find it once
  find_package(QuaZip-Qt6 REQUIRED)
endif()
quenda_add_bench(bench_workbook SOURCES ${CMAKE_CURRENT_LIST_DIR}/WorkbookBench.cpp LIBS QuaZip::QuaZip)
