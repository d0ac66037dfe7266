list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/PropertyCommon.cpp
  ${QUENDA_DIR}/PropertyParsers_VR536.cpp
  ${QUENDA_DIR}/PropertyParsers_K792.cpp
  ${QUENDA_DIR}/PropertyParsers_Gas.cpp
  ${QUENDA_DIR}/PropertyParsers_K468.cpp
  ${QUENDA_DIR}/PropertyParsers_VR295.cpp
  ${QUENDA_DIR}/PropertyParsers_K247.cpp
  ${QUENDA_DIR}/PropertyDispatch.cpp
  ${QUENDA_DIR}/SecondChannel.cpp
)
