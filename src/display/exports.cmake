list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/CfConversion.cpp
  ${QUENDA_DIR}/ExcelText.cpp
)
list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/BmpFile.cpp
  ${QUENDA_DIR}/ExportFiles.cpp
  ${QUENDA_DIR}/LoggerViewExports.cpp
  ${QUENDA_DIR}/LoggerViewPrint.cpp
  ${QUENDA_DIR}/MainFrameExports.cpp
  ${QUENDA_DIR}/PdfReport.cpp
  ${QUENDA_DIR}/PrintSetup.cpp
)
# Printing, the PDF report and the database export.
find_package(Qt6 REQUIRED COMPONENTS PrintSupport Sql)
list(APPEND QUENDA_GUI_LIBS Qt6::PrintSupport Qt6::Sql)
