# Recognition rates over the whole phrase table (minutes; see the file).
# The program's voice files come from its libraries, so a file they start
# to need comes along by itself; only the test helpers are compiled in.
add_executable(bench_voice_rates ${CMAKE_CURRENT_LIST_DIR}/VoiceRatesBench.cpp
  ${PROJECT_SOURCE_DIR}/tests/voice/SynthesisedSpeech.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/PulseAudioRig.cpp)
target_link_libraries(bench_voice_rates PRIVATE quenda_gui)
target_include_directories(bench_voice_rates PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(bench_voice_rates PRIVATE QUENDA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
