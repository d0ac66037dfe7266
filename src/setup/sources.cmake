list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/ConfigWriter.cpp
  ${QUENDA_DIR}/ConfigWriter_VR536.cpp
  ${QUENDA_DIR}/ConfigWriter_K375.cpp
  ${QUENDA_DIR}/ConfigWriter_K931.cpp
)
list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/CommProgressDlg.cpp
  ${QUENDA_DIR}/DeleModeDlg.cpp
  ${QUENDA_DIR}/ModeChoiceDlg.cpp
  ${QUENDA_DIR}/DownModeDlg.cpp
  ${QUENDA_DIR}/DSLCom.cpp
  ${QUENDA_DIR}/MainFrameConfigWriters.cpp
  ${QUENDA_DIR}/K375CSDlg.cpp
  ${QUENDA_DIR}/K931WIFIDlg.cpp
  ${QUENDA_DIR}/MainFrameWifiChannels.cpp
)
