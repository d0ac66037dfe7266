list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/PendingEdits.cpp
  ${QUENDA_DIR}/PropertyModel.cpp
  ${QUENDA_DIR}/PaneTable_VR536.cpp
  ${QUENDA_DIR}/PaneTable_K247.cpp
  ${QUENDA_DIR}/PaneTable_K468T8.cpp
  ${QUENDA_DIR}/PaneTable_VR263.cpp
  ${QUENDA_DIR}/PaneTable_VR6291.cpp
  ${QUENDA_DIR}/PaneTable_GAS.cpp
  ${QUENDA_DIR}/PaneTable_K375.cpp
  ${QUENDA_DIR}/PaneTable_K931.cpp
)
list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/PropertyGridView.cpp
  ${QUENDA_DIR}/PropertiesPane.cpp
  ${QUENDA_DIR}/PropertiesPane_GAS.cpp
  ${QUENDA_DIR}/MainFramePanes.cpp
)
list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/PaneBasicLayout.cpp
  ${QUENDA_DIR}/PaneBlocks.cpp
  ${QUENDA_DIR}/PaneTable_VR295.cpp
  ${QUENDA_DIR}/PaneTable_PDFDATA.cpp
  ${QUENDA_DIR}/PaneTable_K468T2.cpp
)
list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/PropertiesPane_VR295.cpp
)
list(APPEND QUENDA_CORE_SOURCES ${QUENDA_DIR}/PaneTable_K792.cpp)
list(APPEND QUENDA_GUI_SOURCES ${QUENDA_DIR}/PropertiesPane_K792.cpp)
