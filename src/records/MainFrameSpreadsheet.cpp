// The main frame's spreadsheet members: start a read with the progress
// window up, and apply its result on the user-interface thread.

#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/Prompts.h"
#include "app/RecentFiles.h"
#include "base/TextLookup.h"
#include "records/LoggerDoc.h"
#include "records/SpreadsheetReader.h"
#include "setup/CommProgressDlg.h"

#include <QFileInfo>

bool CMainFrame::OpenSpreadsheetDataFile() {
    return ReadSpreadsheetFile(gInfo.m_strFilePath, gInfo.m_strSheetName, false);
}

bool CMainFrame::OpenSpreadsheetFile(const QString& path, const QString& sheetName) {
    return ReadSpreadsheetFile(path, sheetName, true);
}

bool CMainFrame::ReadSpreadsheetFile(const QString& path, const QString& sheetName, bool firstPage) {
    if (gInfo.m_bSkipNextSheetRead) {
        gInfo.m_bSkipNextSheetRead = 0;
        return true;
    }
    // A read in progress keeps its file; the shown columns stay until a
    // new read has ended.
    if (gInfo.m_bSheetReadBusy) return false;
    StartSpreadsheetRead(path, sheetName);
    m_bSheetReadFirstPage = firstPage;
    return true;
}

void CMainFrame::StartSpreadsheetRead(const QString& path, const QString& sheetName) {
    if (!m_pSheetReader) m_pSheetReader = new CSpreadsheetReader(this);
    if (!m_pSheetReader->Start(path, sheetName, [this](SpreadsheetRead& read) { OnSpreadsheetRead(read); }))
        return;
    // The running read's file, taken as the current one when it ends well.
    m_strSheetReadPath = path;
    m_strSheetReadName = sheetName;
    ShowCommProgress(GetMsgBoxText("51363", "Reading data, please wait..."));
}

void CMainFrame::OnSpreadsheetRead(SpreadsheetRead& read) {
    HideCommProgress();
    const QString failure = ApplySpreadsheetRead(read, theApp.m_importTable);
    if (!failure.isEmpty()) {
        // A file opened by name is listed among the recent files before its
        // read ends; one refused leaves that list as a refused ".qnda" does.
        if (m_bSheetReadFirstPage) RecentFiles().Remove(m_strSheetReadPath);
        GetPrompts().Message(this, failure, QString(), Prompts::Icon::None);
        return;
    }
    if (read.outcome == SpreadsheetRead::Outcome::Cancelled) return;
    gInfo.m_strFilePath = m_strSheetReadPath;
    gInfo.m_strFileName = QFileInfo(m_strSheetReadPath).fileName();
    gInfo.m_strSheetName = m_strSheetReadName;
    if (m_bSheetReadFirstPage) gInfo.m_nChartPage = 0;
    gInfo.m_bStripBuilt = 0;
    RedrawChart();
    GetActiveDocument()->SetTitle(gInfo.m_strFileName);
}
