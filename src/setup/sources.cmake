list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/ConfigWriter.cpp
  ${QUENDA_DIR}/ConfigWriter_VR536.cpp
  ${QUENDA_DIR}/ConfigWriterFields.cpp
  ${QUENDA_DIR}/ConfigWriter_K247.cpp
  ${QUENDA_DIR}/ConfigWriter_K468T8.cpp
  ${QUENDA_DIR}/ConfigWriter_VR263.cpp
  ${QUENDA_DIR}/ConfigWriter_VR6291.cpp
  ${QUENDA_DIR}/K247Adjust.cpp
  ${QUENDA_DIR}/DialogRequests.cpp
  ${QUENDA_DIR}/ConfigWriter_GAS.cpp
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
  ${QUENDA_DIR}/K247adjustDlg.cpp
  ${QUENDA_DIR}/MainFrameK247.cpp
  ${QUENDA_DIR}/MainFrameWriters_K468VR.cpp
  ${QUENDA_DIR}/MainFrameConfigWriters_GAS.cpp
  ${QUENDA_DIR}/K375CSDlg.cpp
  ${QUENDA_DIR}/K931WIFIDlg.cpp
  ${QUENDA_DIR}/MainFrameWifiChannels.cpp
)
list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/ConfigWriterBytes.cpp
  ${QUENDA_DIR}/ConfigWriter_VR295.cpp
  ${QUENDA_DIR}/ConfigWriter_K468T2.cpp
)
list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/MainFrameConfigWriters_VR295.cpp
  ${QUENDA_DIR}/SetupDialogKit.cpp
  ${QUENDA_DIR}/GsmDlg.cpp
  ${QUENDA_DIR}/GprsDlg.cpp
  ${QUENDA_DIR}/GprsPrintDlg.cpp
  ${QUENDA_DIR}/CaliDlg.cpp
  ${QUENDA_DIR}/CalibrateCO2.cpp
  ${QUENDA_DIR}/K468VASetupDlg.cpp
  ${QUENDA_DIR}/MainFrameSetupDialogs.cpp
)
list(APPEND QUENDA_CORE_SOURCES ${QUENDA_DIR}/ConfigWriter_K792.cpp)
list(APPEND QUENDA_GUI_SOURCES ${QUENDA_DIR}/MainFrameConfigWriters_K792.cpp)
