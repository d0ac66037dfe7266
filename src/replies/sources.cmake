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
  ${QUENDA_DIR}/WireLayout.cpp
)
list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/DialogReply.cpp
  ${QUENDA_DIR}/PagedReplies.cpp
  ${QUENDA_DIR}/RealtimeSample.cpp
  ${QUENDA_DIR}/ReplyDecisions.cpp
  ${QUENDA_DIR}/ReplyDelivery.cpp
  ${QUENDA_DIR}/VaConfigReply.cpp
)
list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/MainFrameReplies_Common.cpp
  ${QUENDA_DIR}/MainFrameReplies_Paged.cpp
  ${QUENDA_DIR}/MainFrameReplies_Realtime.cpp
  ${QUENDA_DIR}/MainFrameReplies_Stream.cpp
  ${QUENDA_DIR}/MainFrameReplies_VR295.cpp
  ${QUENDA_DIR}/MainFrameReplies_VR536.cpp
)
