// The frame's commands of the chart view: exports, printing and the
// Celsius/Fahrenheit conversion, each run on the view in the middle.

#include "app/MainFrame.h"
#include "base/GlobalInfo.h"
#include "display/CfConversion.h"
#include "display/LoggerView.h"

namespace {

CLoggerView* ChartView(CMainFrame* frame) {
    return qobject_cast<CLoggerView*>(frame->centralWidget());
}

} // namespace

void CMainFrame::RegisterExportCommands() {
    const auto onView = [this](void (CLoggerView::*member)()) {
        return [this, member] {
            if (CLoggerView* view = ChartView(this)) (view->*member)();
        };
    };
    const auto records = [] { return gInfo.LOGNUM > 0; };
    m_commands.Add(ID_EXPORT_EXCEL, QStringLiteral("ID_EXPORT_EXCEL"), onView(&CLoggerView::OnExportExcel),
                   records, "ID_EXPORT_EXCEL");
    m_commands.Add(ID_EXPORT_BMP, QStringLiteral("ID_EXPORT_BMP"), onView(&CLoggerView::OnExportBmp), records,
                   "ID_EXPORT_BMP");
    m_commands.Add(
        ID_EXPORT_TEXT, QStringLiteral("ID_EXPORT_TEXT"), onView(&CLoggerView::OnExportPdf),
        [] { return gInfo.LOGNUM > 0 && gInfo.m_nLoggType != PROGRAM_MODE_PAGED; }, "ID_EXPORT_TEXT");
    m_commands.Add(
        ID_OTHERS_CF, QStringLiteral("ID_OTHERS_CF"), [this] { OnFrameCfConvert(); }, CfConversionEnabled,
        "ID_OTHERS_CF");
    m_commands.Add(
        ID_WRITE_DATABASE, QStringLiteral("ID_WRITE_DATABASE"), [this] { OnWriteDatabase(); }, records);
    // Their enable rules are the frame's.
    m_commands.SetHandler(ID_FILE_PRINT, onView(&CLoggerView::OnFilePrint));
    m_commands.SetHandler(ID_FILE_PRINT_PREVIEW, onView(&CLoggerView::OnFilePrintPreview));
    // No rule: like the printer choice of any program, always at hand.
    m_commands.Add(ID_FILE_PRINT_SETUP, QStringLiteral("ID_FILE_PRINT_SETUP"),
                   onView(&CLoggerView::OnFilePrintSetup));
}

void CMainFrame::OnFrameCfConvert() {
    if (CLoggerView* view = ChartView(this)) view->OnOthersCf();
}
