find_package(Qt6 REQUIRED COMPONENTS SerialPort)

list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/BaudFallback.cpp
  ${QUENDA_DIR}/ConnectTexts.cpp
  ${QUENDA_DIR}/DeviceTable.cpp
  ${QUENDA_DIR}/DownloadEnd.cpp
  ${QUENDA_DIR}/FamilyDispatch.cpp
  ${QUENDA_DIR}/FrameAssembler.cpp
  ${QUENDA_DIR}/FrameCodec.cpp
  ${QUENDA_DIR}/OperationRules.cpp
  ${QUENDA_DIR}/PortCatalog.cpp
  ${QUENDA_DIR}/RequestsCommon.cpp
  ${QUENDA_DIR}/RequestsDelete.cpp
  ${QUENDA_DIR}/RequestsDownload.cpp
  ${QUENDA_DIR}/RequestsChannelSetup.cpp
  ${QUENDA_DIR}/RequestsWifi.cpp
  ${QUENDA_DIR}/SerialLine.cpp
  ${QUENDA_DIR}/SerialPort.cpp
  ${QUENDA_DIR}/SystemPorts.cpp
  ${QUENDA_DIR}/TraceRows.cpp
  ${QUENDA_DIR}/UsbDiskFrame.cpp
  ${QUENDA_DIR}/UsbDiskRecords.cpp
  ${QUENDA_DIR}/UsbDiskSettingsCheck.cpp
  ${QUENDA_DIR}/UsbDiskDownload.cpp
  ${QUENDA_DIR}/ScsiUsbDisk.cpp
  ${QUENDA_DIR}/UsbDiskDevice.cpp
  ${QUENDA_DIR}/UsbDiskWorker.cpp
)
list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/SerialTracePane.cpp
)
list(APPEND QUENDA_CORE_LIBS Qt6::SerialPort)
list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/MainFrameLink.cpp
  ${QUENDA_DIR}/MainFrameConnect.cpp
  ${QUENDA_DIR}/MainFrameIdentify.cpp
  ${QUENDA_DIR}/MainFramePropertyRead.cpp
  ${QUENDA_DIR}/MainFrameTimers.cpp
  ${QUENDA_DIR}/MainFrameOperations.cpp
  ${QUENDA_DIR}/MainFrameWorkState.cpp
  ${QUENDA_DIR}/ReplyHandlerStubs.cpp
  ${QUENDA_DIR}/UsbDiskProbe.cpp
  ${QUENDA_DIR}/MainFrameUsbDisk.cpp
)
