list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/PendingEdits.cpp
  ${QUENDA_DIR}/PropertyModel.cpp
  ${QUENDA_DIR}/PaneTable_VR536.cpp
  ${QUENDA_DIR}/PaneTable_K375.cpp
  ${QUENDA_DIR}/PaneTable_K931.cpp
)
list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/PropertyGridView.cpp
  ${QUENDA_DIR}/PropertiesPane.cpp
  ${QUENDA_DIR}/MainFramePanes.cpp
)
