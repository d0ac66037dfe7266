list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/PendingEdits.cpp
  ${QUENDA_DIR}/PropertyModel.cpp
  ${QUENDA_DIR}/PaneTable_VR536.cpp
  ${QUENDA_DIR}/PaneTable_GAS.cpp
)
list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/PropertyGridView.cpp
  ${QUENDA_DIR}/PropertiesPane.cpp
  ${QUENDA_DIR}/PropertiesPane_GAS.cpp
  ${QUENDA_DIR}/MainFramePanes.cpp
)
