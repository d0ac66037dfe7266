list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/ChannelStatistics.cpp
  ${QUENDA_DIR}/Completions.cpp
  ${QUENDA_DIR}/CompletionsBlocks.cpp
  ${QUENDA_DIR}/CompletionsLayouts.cpp
  ${QUENDA_DIR}/DataFileFormat.cpp
  ${QUENDA_DIR}/DataFileName.cpp
  ${QUENDA_DIR}/DewPoint.cpp
  ${QUENDA_DIR}/ExportValue.cpp
  ${QUENDA_DIR}/PackageDecoder.cpp
  ${QUENDA_DIR}/OdbcConnectionFile.cpp
  ${QUENDA_DIR}/PackedTime.cpp
  ${QUENDA_DIR}/QueryRange.cpp
  ${QUENDA_DIR}/SharedDataFile.cpp
  ${QUENDA_DIR}/SharedRecords.cpp
  ${QUENDA_DIR}/StreamFrames.cpp
)
list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/DatabaseExport.cpp
  ${QUENDA_DIR}/LoggerDoc.cpp
  ${QUENDA_DIR}/MainFrameCompletions.cpp
  ${QUENDA_DIR}/MainFrameDatabase.cpp
  ${QUENDA_DIR}/MainFrameRecordCuts.cpp
  ${QUENDA_DIR}/MainFrameRecords.cpp
)
list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/BiffWorkbook.cpp
  ${QUENDA_DIR}/ImportTable.cpp
  ${QUENDA_DIR}/SharedSpreadsheet.cpp
  ${QUENDA_DIR}/SpreadSheet.cpp
  ${QUENDA_DIR}/SpreadsheetFile.cpp
  ${QUENDA_DIR}/SpreadsheetReader.cpp
  ${QUENDA_DIR}/WorkbookImport.cpp
  ${QUENDA_DIR}/WorkbookReader.cpp
  ${QUENDA_DIR}/XlsxSheet.cpp
  ${QUENDA_DIR}/XlsxXml.cpp
  ${QUENDA_DIR}/ZipArchive.cpp
)
list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/MainFrameImport.cpp
  ${QUENDA_DIR}/MainFrameSpreadsheet.cpp
)

# Workbooks are zip archives of XML parts, inflated with zlib.
find_package(ZLIB REQUIRED)
list(APPEND QUENDA_CORE_LIBS ZLIB::ZLIB)
# The database export reads the ODBC driver's own error states.
find_package(ODBC REQUIRED)
list(APPEND QUENDA_GUI_LIBS ODBC::ODBC)

# ".xls" workbooks of the spreadsheet reader are read with libfreexl.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QUENDA_FREEXL REQUIRED IMPORTED_TARGET freexl)
list(APPEND QUENDA_CORE_LIBS PkgConfig::QUENDA_FREEXL)
