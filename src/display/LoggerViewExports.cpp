// The chart view's exports (BMP picture, PDF report, Excel text), the
// Celsius/Fahrenheit conversion and the export and print messages of the
// left panes and the voice commands.

#include "app/FrameServices.h"
#include "app/MsgDlg.h"
#include "app/ResourceIds.h"
#include "app/WorkProgress.h"
#include "base/AtomicFile.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "display/BmpFile.h"
#include "display/CfConversion.h"
#include "display/ChartRenderer.h"
#include "display/ExcelText.h"
#include "display/ExportFiles.h"
#include "display/LoggerView.h"
#include "display/PagedChart.h"
#include "display/PdfReport.h"
#include "display/ViewMessages.h"
#include "records/ChannelStatistics.h"

#include <QBuffer>
#include <QPainter>

namespace {

// Tables longer than this show how far the PDF report has come.
constexpr uint32_t kLongPdfTable = 2000;

QString PdfFailureText() {
    return QStringLiteral("Failed to create pdf document!");
}

} // namespace

bool CLoggerView::event(QEvent* event) {
    if (event->type() != CViewMessageEvent::EventType()) return QWidget::event(event);
    switch (static_cast<CViewMessageEvent*>(event)->message) {
    case WM_VIEW_EXPORT_EXCEL:
        OnExportExcel();
        break;
    case WM_VIEW_EXPORT_BMP:
        OnExportBmp();
        break;
    case WM_VIEW_EXPORT_PDF:
        OnExportPdf();
        break;
    case WM_VIEW_PRINT:
        OnFilePrint();
        break;
    case WM_VIEW_PRINT_PREVIEW:
        OnFilePrintPreview();
        break;
    default:
        break;
    }
    return true;
}

QImage CLoggerView::ExportPicture() {
    QImage image(size(), QImage::Format_RGB32);
    gInfo.m_bExportDrawing = 1;
    if (gInfo.m_nLoggType == PROGRAM_MODE_PAGED) {
        // The page the view shows, with its strip as the screen shows it.
        RenderPagedChartImage(image, TakePagedChartInput(m_pageShown, gInfo.m_nChartPage), size());
        QPainter painter(&image);
        PaintStripWidgets(painter);
    } else {
        RenderChartImage(image, TakeChartSnapshot(), size());
    }
    gInfo.m_bExportDrawing = 0;
    return image;
}

void CLoggerView::OnExportBmp() {
    // While a download runs the chart is not drawn: no empty picture is saved.
    if (gInfo.LOGNUM == 0 || gInfo.m_bDownloading) return;
    const bool voice = gInfo.m_bVoiceExportBmp != 0;
    const QString path = ChooseExportPath(this, kBmpExport, voice);
    if (path.isEmpty()) return;
    if (!WriteFileAtomically(path, EncodeBmp555(ExportPicture()))) {
        ReportExportFailure(GetMsgBoxText("59242", "Failed to save the BMP file."), voice);
        return;
    }
    ReportExportResult(kBmpExport, voice);
}

void CLoggerView::OnExportExcel() {
    if (gInfo.LOGNUM == 0) return;
    const bool voice = gInfo.m_bVoiceExportExcel != 0;
    const QString path = ChooseExportPath(this, kExcelExport, voice);
    if (path.isEmpty()) return;
    if (!WriteFileAtomically(path, BuildExcelText(LookUpExcelTextLabels(), gInfo.m_bExcelComma != 0))) {
        const QString text = GetMsgBoxText("51206", "Failed to save to excel file.");
        if (voice) {
            ReportExportFailure(text, true);
        } else {
            CMsgDlg dlg(this);
            dlg.SetMsgText(text);
            dlg.DoModal();
        }
        return;
    }
    ReportExportResult(kExcelExport, voice);
}

void CLoggerView::OnExportPdf() {
    if (gInfo.LOGNUM == 0) return;
    const bool voice = gInfo.m_bVoiceExportPdf != 0;
    const QString path = ChooseExportPath(this, kPdfExport, voice);
    if (path.isEmpty()) return;

    FrameServices* frame = Frame();
    const bool showProgress = frame && gInfo.LOGNUM > kLongPdfTable;
    const QString progressText = GetMsgBoxText("59243", "Writing the PDF report:");
    const auto progress = [&](int done, int total) {
        if (showProgress) ShowWorkProgress(progressText, done, total);
    };
    // Made whole in memory, then put in place by the one atomic write: a
    // full disk or a size limit fails the write and keeps the old file.
    QByteArray report;
    QBuffer buffer(&report);
    buffer.open(QIODevice::WriteOnly);
    const bool made = WritePdfReport(&buffer, LookUpPdfReportLabels(), progress);
    if (showProgress) frame->HideProgress();
    if (!made || !WriteFileAtomically(path, report)) {
        ReportExportFailure(PdfFailureText(), voice);
        return;
    }
    ReportExportResult(kPdfExport, voice);
}

void CLoggerView::OnOthersCf() {
    FrameServices* frame = Frame();
    if (frame && frame->RefuseWhileSampling()) return;
    if (gInfo.LOGNUM == 0) return;
    // Data without a temperature stays as it is; no copy claims otherwise.
    if (ConvertCelsiusFahrenheit() == 0) return;
    ComputeChannelStatistics();
    if (frame) frame->SaveConvertedCopy();
}
