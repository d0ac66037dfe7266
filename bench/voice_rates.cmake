# Recognition rates over the whole phrase table (minutes; see the file).
# The Qt capture is compiled in rather than the whole window library.
add_executable(bench_voice_rates ${CMAKE_CURRENT_LIST_DIR}/VoiceRatesBench.cpp
  ${PROJECT_SOURCE_DIR}/src/voice/QtAudioDevices.cpp ${PROJECT_SOURCE_DIR}/src/voice/SoundDeviceWatch.cpp
  ${PROJECT_SOURCE_DIR}/tests/voice/SynthesisedSpeech.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/PulseAudioRig.cpp)
target_link_libraries(bench_voice_rates PRIVATE quenda_core Qt6::Gui Qt6::Multimedia)
target_include_directories(bench_voice_rates PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(bench_voice_rates PRIVATE QUENDA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
