list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/CommandBarLayout.cpp
  ${QUENDA_DIR}/CommandTexts.cpp
  ${QUENDA_DIR}/DateModify.cpp
  ${QUENDA_DIR}/FileImport.cpp
  ${QUENDA_DIR}/FrameCommandRules.cpp
  ${QUENDA_DIR}/GraphSetupRules.cpp
  ${QUENDA_DIR}/HelpFile.cpp
  ${QUENDA_DIR}/LogoLayout.cpp
  ${QUENDA_DIR}/PasswordCommand.cpp
  ${QUENDA_DIR}/PopupMenuRules.cpp
  ${QUENDA_DIR}/RecentFiles.cpp
)
list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/AboutDlg.cpp
  ${QUENDA_DIR}/CommandTable.cpp
  ${QUENDA_DIR}/DateModifyDlg.cpp
  ${QUENDA_DIR}/DialogUnits.cpp
  ${QUENDA_DIR}/DockPanes.cpp
  ${QUENDA_DIR}/GraphSetupDlg.cpp
  ${QUENDA_DIR}/Log.cpp
  ${QUENDA_DIR}/DocumentPaths.cpp
  ${QUENDA_DIR}/LoggerApp.cpp
  ${QUENDA_DIR}/LoggerAppFileOpen.cpp
  ${QUENDA_DIR}/MainFrame.cpp
  ${QUENDA_DIR}/MainFrameClose.cpp
  ${QUENDA_DIR}/MainFrameCommandBars.cpp
  ${QUENDA_DIR}/MainFrameCommands.cpp
  ${QUENDA_DIR}/MainFrameCreate.cpp
  ${QUENDA_DIR}/MainFrameServices.cpp
  ${QUENDA_DIR}/MainFrameFrameCommands.cpp
  ${QUENDA_DIR}/MainFrameLoggerCommands.cpp
  ${QUENDA_DIR}/MainFrameOptions.cpp
  ${QUENDA_DIR}/MsgDlg.cpp
  ${QUENDA_DIR}/PictureEx.cpp
  ${QUENDA_DIR}/PasswordDlg.cpp
  ${QUENDA_DIR}/PopUpMenuDlg1.cpp
  ${QUENDA_DIR}/PopupMenuDlg2.cpp
  ${QUENDA_DIR}/PopupMenuFrame.cpp
  ${QUENDA_DIR}/PopupMenus.cpp
  ${QUENDA_DIR}/Prompts.cpp
  ${QUENDA_DIR}/RenameDlg.cpp
  ${QUENDA_DIR}/Resources.cpp
  ${QUENDA_DIR}/ShowChannelDlg.cpp
  ${QUENDA_DIR}/StatusBar.cpp
  ${QUENDA_DIR}/TranslateDialog.cpp
  ${QUENDA_DIR}/WorkProgress.cpp
)

# Toolbar and button pictures (our own drawings) are compiled in.
find_package(Qt6 REQUIRED COMPONENTS Svg)
qt6_add_resources(QUENDA_GUI_SOURCES ${QUENDA_DIR}/../../res/quenda.qrc)
list(APPEND QUENDA_GUI_LIBS Qt6::Svg)
