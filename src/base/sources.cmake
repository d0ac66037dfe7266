list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/AtomicFile.cpp
  ${QUENDA_DIR}/ChannelKinds.cpp
  ${QUENDA_DIR}/CrashHandler.cpp
  ${QUENDA_DIR}/DateTimeText.cpp
  ${QUENDA_DIR}/Diagnostics.cpp
  ${QUENDA_DIR}/GlobalInfo.cpp
  ${QUENDA_DIR}/IniFile.cpp
  ${QUENDA_DIR}/PictureFiles.cpp
  ${QUENDA_DIR}/ProgramFolder.cpp
  ${QUENDA_DIR}/Secrets.cpp
  ${QUENDA_DIR}/SettingsFile.cpp
  ${QUENDA_DIR}/ShippedDefaults.cpp
  ${QUENDA_DIR}/SysConfig.cpp
  ${QUENDA_DIR}/TextCodec.cpp
  ${QUENDA_DIR}/TextLookup.cpp
  ${QUENDA_DIR}/Utf8Fields.cpp
)
