// Data import: records kept in a workbook become a data file of the
// "Logfiles" folder, which is then opened. The workbook is read on the
// reader's thread with the progress window up; its end applies the result.

#include "app/MainFrame.h"
#include "app/Prompts.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "records/WorkbookReader.h"

namespace {

QString ReadingText(int percent) {
    return GetMsgBoxText("51363", "Reading data, please wait...") + ' ' + QString::number(percent) +
           QStringLiteral(" %");
}

} // namespace

void CMainFrame::OnDataImport() {
    if (m_pWorkbookReader && m_pWorkbookReader->Busy()) return; // one import at a time
    const QString path =
        GetPrompts().OpenFileName(this, QString(), QString(), QStringLiteral("Excel File(*.xlsx)"));
    if (path.isEmpty()) return;
    if (!m_pWorkbookReader) m_pWorkbookReader = new CWorkbookReader(this);
    if (!m_pWorkbookReader->Start(
            path, [this](int percent) { ShowCommProgress(ReadingText(percent)); },
            [this](WorkbookReadResult& result) { OnWorkbookRead(result); }))
        return;
    ShowCommProgress(ReadingText(0));
}

void CMainFrame::OnWorkbookRead(WorkbookReadResult& result) {
    HideCommProgress();
    const QString caption = GetMsgBoxText("5139201", "Error message!");
    if (result.read.failure == XlsxRead::Failure::Stopped) return;
    if (result.read.failure != XlsxRead::Failure::None) {
        GetPrompts().Error(this, WorkbookReadFailureText(result.read), caption);
        return;
    }
    // Everything is checked before the shown records change.
    const WorkbookImport& import = result.import;
    if (import.serialTooShort) {
        GetPrompts().Error(
            this,
            GetMsgBoxText("59252",
                          "The logger serial in cell B2 has fewer than 9 characters. Nothing was imported."),
            caption);
        return;
    }
    // A data file holds 1 to 17 channels; records without one could not
    // be read back.
    if (import.channels == 0) {
        GetPrompts().Error(
            this,
            GetMsgBoxText("59258", "Row 4 of the workbook names no channel units. Nothing was imported."),
            caption);
        return;
    }
    if (import.times.empty()) {
        GetPrompts().Error(
            this, GetMsgBoxText("59253", "The workbook holds no records. Nothing was imported."), caption);
        return;
    }
    ApplyWorkbookImport(import);
    if (!SaveLogsToFile()) return; // the failure was shown; the records stay on screen
    OpenDataFile();
    GetPrompts().Information(this, GetMsgBoxText("5139301", "Import succeeded"));
}
