quenda_add_bench(bench_language SOURCES ${CMAKE_CURRENT_LIST_DIR}/LanguageBench.cpp)
