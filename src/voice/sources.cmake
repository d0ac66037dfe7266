list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/AudioInput.cpp
  ${QUENDA_DIR}/IpaPhones.cpp
  ${QUENDA_DIR}/PocketSphinxRecognizer.cpp
  ${QUENDA_DIR}/SREngine.cpp
  ${QUENDA_DIR}/SpeechDlgRules.cpp
  ${QUENDA_DIR}/SpeechFrontEnd.cpp
  ${QUENDA_DIR}/RecognitionGrammar.cpp
  ${QUENDA_DIR}/Resample.cpp
  ${QUENDA_DIR}/SpeechScript.cpp
  ${QUENDA_DIR}/SpeechVoice.cpp
  ${QUENDA_DIR}/UtteranceCutter.cpp
  ${QUENDA_DIR}/VoicePhraseTable.cpp
  ${QUENDA_DIR}/VoiceCommandRules.cpp
  ${QUENDA_DIR}/VoiceCommandThread.cpp
  ${QUENDA_DIR}/VoiceConfigReader.cpp
)
list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/MainFrameVoice.cpp
  ${QUENDA_DIR}/MainFrameVoiceCommands.cpp
  ${QUENDA_DIR}/QtAudioDevices.cpp
  ${QUENDA_DIR}/QtSpeechOutput.cpp
  ${QUENDA_DIR}/SoundDeviceWatch.cpp
  ${QUENDA_DIR}/SpeechDlg.cpp
  ${QUENDA_DIR}/SpeechMainDlg.cpp
)
find_package(Qt6 REQUIRED COMPONENTS Multimedia)
list(APPEND QUENDA_GUI_LIBS Qt6::Multimedia)

# Speech recognition (pocketsphinx 0.8) and speech output (espeak-ng).
# Debian's pocketsphinx.pc names an include folder that does not exist, so
# no imported target: the found folders are used as they are.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QUENDA_SPEECH REQUIRED pocketsphinx sphinxbase espeak-ng)
list(FILTER QUENDA_SPEECH_INCLUDE_DIRS EXCLUDE REGEX "^/usr/include/sphinxbase$")
set_source_files_properties(${QUENDA_DIR}/PocketSphinxRecognizer.cpp
  PROPERTIES INCLUDE_DIRECTORIES "${QUENDA_SPEECH_INCLUDE_DIRS}")
list(APPEND QUENDA_CORE_LIBS ${QUENDA_SPEECH_LIBRARIES})

# The default voice command table beside the executable and in the data folder.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/res/VoiceConfig.csv ${CMAKE_CURRENT_BINARY_DIR}/VoiceConfig.csv COPYONLY)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/res/VoiceConfig.csv DESTINATION ${CMAKE_INSTALL_DATADIR}/quenda)
