list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/CommProgressDlg.cpp
)
