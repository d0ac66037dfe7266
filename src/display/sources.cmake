list(APPEND QUENDA_CORE_SOURCES
  ${QUENDA_DIR}/ChannelChoice.cpp
  ${QUENDA_DIR}/ChartLayout.cpp
  ${QUENDA_DIR}/ChartPicking.cpp
  ${QUENDA_DIR}/ChartSnapshot.cpp
  ${QUENDA_DIR}/ChartTexts.cpp
  ${QUENDA_DIR}/CurveRaster.cpp
  ${QUENDA_DIR}/CurveStripes.cpp
  ${QUENDA_DIR}/CurveSummaries.cpp
  ${QUENDA_DIR}/CurveTrace.cpp
  ${QUENDA_DIR}/LogTimeClock.cpp
  ${QUENDA_DIR}/PagedChartPages.cpp
  ${QUENDA_DIR}/ParallelFor.cpp
  ${QUENDA_DIR}/ZoomRecords.cpp
)
list(APPEND QUENDA_GUI_SOURCES
  ${QUENDA_DIR}/PopupPlacement.cpp
  ${QUENDA_DIR}/ChannelColors.cpp
  ${QUENDA_DIR}/ChartHeader.cpp
  ${QUENDA_DIR}/ChartPlots.cpp
  ${QUENDA_DIR}/ChartRenderer.cpp
  ${QUENDA_DIR}/LoggerView.cpp
  ${QUENDA_DIR}/LoggerViewMouse.cpp
  ${QUENDA_DIR}/LoggerViewPaged.cpp
  ${QUENDA_DIR}/MainFramePages.cpp
  ${QUENDA_DIR}/PagedChart.cpp
  ${QUENDA_DIR}/MainFrameChartCommands.cpp
)

# Exports, printing and the Celsius/Fahrenheit conversion.
include(${QUENDA_DIR}/exports.cmake)

# The left panes and their sidebar.
include(${QUENDA_DIR}/panes.cmake)
