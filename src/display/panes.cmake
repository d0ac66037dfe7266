# The left panes: Menu List, data list, query, their navigation sidebar and
# the line-colour list.
list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/FileListing.cpp
  ${QUENDA_DIR}/RecordListModel.cpp
  ${QUENDA_DIR}/RecordListSnapshot.cpp
  ${QUENDA_DIR}/SidebarRules.cpp
)
list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/DataListPane.cpp
  ${QUENDA_DIR}/DatePickerDlg.cpp
  ${QUENDA_DIR}/FileListPane.cpp
  ${QUENDA_DIR}/LeftPanes.cpp
  ${QUENDA_DIR}/LineColorListCtrl.cpp
  ${QUENDA_DIR}/PaneResources.cpp
  ${QUENDA_DIR}/Sidebar.cpp
  ${QUENDA_DIR}/ViewMessages.cpp
)
qt6_add_resources(QUENDA_GUI_SOURCES ${QUENDA_DIR}/../../res/panes.qrc)
