list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/CommProgressDlg.cpp
  ${QUENDA_DIR}/DeleModeDlg.cpp
  ${QUENDA_DIR}/ModeChoiceDlg.cpp
  ${QUENDA_DIR}/DownModeDlg.cpp
  ${QUENDA_DIR}/DSLCom.cpp
)
