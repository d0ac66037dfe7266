quenda_add_bench(bench_voice SOURCES ${CMAKE_CURRENT_LIST_DIR}/VoiceBench.cpp
  ${PROJECT_SOURCE_DIR}/tests/voice/SynthesisedSpeech.cpp)
target_include_directories(bench_voice PRIVATE ${PROJECT_SOURCE_DIR}/tests)
