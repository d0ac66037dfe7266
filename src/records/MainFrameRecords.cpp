// The main frame's record members: thin bindings of the record operations
// to the windows (messages, progress line, file list, chart, title).

#include "app/MainFrame.h"
#include "base/GlobalInfo.h"
#include "display/LoggerView.h"
#include "records/LoggerDoc.h"
#include "records/SharedRecords.h"
#include "setup/CommProgressDlg.h"

// The document handlers fetch the document when they run, not here, so registering the commands
// does not create it.
void CMainFrame::RegisterRecordsCommands() {
    m_commands.SetName(ID_FILE_SAVE_AS, QStringLiteral("ID_FILE_SAVE_AS"));
    m_commands.SetHandler(ID_FILE_SAVE_AS, [this] { GetActiveDocument()->OnFileSaveAs(); });
    m_commands.SetName(ID_FILE_SAVE, QStringLiteral("ID_FILE_SAVE"));
    m_commands.SetHandler(ID_FILE_SAVE, [this] { GetActiveDocument()->OnFileSave(); });
    m_commands.SetName(ID_FILE_NEW, QStringLiteral("ID_FILE_NEW"));
    m_commands.SetHandler(ID_FILE_NEW, [this] { GetActiveDocument()->OnNewDocument(); });
    // Kept as a callable member because the date query calls it to read the whole sheet again in
    // paged mode, and tests it for being set first.
    m_openSpreadsheetDataFile = [this] { return OpenSpreadsheetDataFile(); };
    m_commands.Add(
        ID_EXCEL_LEAD, QStringLiteral("ID_EXCEL_LEAD"), [this] { OnDataImport(); },
        [this] { return m_bConnected != 0; }, "ID_EXCEL_LEAD");
}

// Created on first use and then kept. The frame is its QObject parent, so Qt deletes it together
// with the frame.
CLoggerDoc* CMainFrame::GetActiveDocument() {
    if (!m_pDocument) m_pDocument = new CLoggerDoc(this);
    return m_pDocument;
}

// A central widget that is not the chart view only gets a repaint request, and without a central
// widget nothing happens.
void CMainFrame::RedrawChart() {
    if (auto* chart = qobject_cast<CLoggerView*>(centralWidget()))
        chart->DrawDiagram();
    else if (QWidget* view = centralWidget())
        view->update();
}

// False means that nothing ran, because the id is unknown or has a name but no handler; callers
// use it to fall back to a direct call. True says only that the handler was called, not that its
// work succeeded.
bool CMainFrame::RunCommandHandler(int id) {
    const CommandTable::Entry* entry = m_commands.Find(id);
    if (!entry || !entry->handler) return false;
    entry->handler();
    return true;
}

bool CMainFrame::SaveLogsToFile() {
    const SaveResult result = SaveSharedRecords(false);
    // An empty save counts as success, so a caller that stops on false goes on. The file list is
    // not refreshed, as no file was added.
    if (result.status == SaveStatus::NothingToSave) return true;
    if (result.status == SaveStatus::Failed) {
        ShowRecordsMessage(
            this, "51332",
            QStringLiteral("\r\n Save Failed. File Path no found, Please configuration download "
                           "path or delete file quenda.ini."));
        return false;
    }
    // Saving also happens without a download, when this window may not exist.
    if (m_wndCommProgress) m_wndCommProgress->SetText(result.progressText);
    ShowFileListAfterOperation();
    return true;
}

// Unlike SaveLogsToFile, this returns no result and also refreshes chart and title, so a caller
// has nothing left to update.
void CMainFrame::SaveConvertedCopy() {
    const SaveResult result = SaveSharedRecords(true);
    if (result.status == SaveStatus::NothingToSave) return;
    if (result.status == SaveStatus::Failed) {
        ShowRecordsMessage(this, "51446", QStringLiteral("\r\n Failed."));
        return;
    }
    if (m_wndCommProgress) m_wndCommProgress->SetText(result.progressText);
    // The file list command, or its near twin while that is not registered.
    if (!RunCommandHandler(ID_LOG_FILELIST)) ShowFileListAfterOperation();
    RedrawChart();
    GetActiveDocument()->SetTitle(gInfo.m_strFileName);
}

bool CMainFrame::OpenDataFile() {
    return OpenDataFile(gInfo.m_strFilePath);
}

bool CMainFrame::OpenDataFile(const QString& path) {
    // On failure the method leaves before the redraw and the title change, so neither is touched
    // for a refused file.
    if (!OpenSharedDataFile(path)) {
        ShowRecordsMessage(this, "51331", QStringLiteral("\r\nFile format error."));
        return false;
    }
    RedrawChart();
    GetActiveDocument()->SetTitle(gInfo.m_strFileName);
    return true;
}

// This decoder and the next two share m_packageProgress, so package numbers carry over from one
// reply to the next, and a repeat or gap can be seen across calls.
int CMainFrame::DecodeLogRecords(int nBytes) {
    return DecodeDownloadBuffer(PackageDecoder::LogRecords, nBytes, m_packageProgress);
}

int CMainFrame::DownloadDmpV5(int nBytes) {
    return DecodeDownloadBuffer(PackageDecoder::DmpV5, nBytes, m_packageProgress);
}

int CMainFrame::DecodeLogRecords2(int nBytes) {
    return DecodeDownloadBuffer(PackageDecoder::LogRecords2, nBytes, m_packageProgress);
}

// Starts from fresh progress because DecodePackages never begins an answer again for ManualLogs:
// with progress left at package 1, the next reply's package 1 would be dropped as a repeat.
void CMainFrame::DecodeManualLogs(int nBytes) {
    PackageProgress one; // the one package of its reply
    DecodeDownloadBuffer(PackageDecoder::ManualLogs, nBytes, one);
}
