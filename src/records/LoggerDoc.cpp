/*
 * Moves records between data files and the shared globals in gInfo, and keeps the frame's title
 * and the modified flag in step with them. A spreadsheet open only hands the path to the frame's
 * reader, while any other data file is read completely before a global changes, so a refused file
 * leaves the shown data alone. Open and save report a failure in a modal message before they
 * return false.
 */
#include "records/LoggerDoc.h"

#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/Prompts.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "records/DataFileName.h"
#include "records/SharedRecords.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

void ShowRecordsMessage(QWidget* parent, const char* key, const QString& defaultText) {
    CMsgDlg dlg(parent);
    dlg.SetMsgText(GetMsgBoxText(key, defaultText));
    dlg.DoModal();
}

CLoggerDoc::CLoggerDoc(CMainFrame* frame) : QObject(frame), m_pFrame(frame) {}

void CLoggerDoc::SetTitle(const QString& title) {
    m_strTitle = title;
    m_pFrame->SetDocumentTitle(title);
}

bool CLoggerDoc::OnNewDocument() {
    SetTitle(QStringLiteral(" "));
    gInfo.LOGNUM = 0;
    // The data list command empties the list and fills it from the now
    // empty table.
    m_pFrame->RunCommandHandler(ID_LOG_DATALIST);
    return true;
}

bool CLoggerDoc::OnOpenSpreadsheetDocument(const QString& path) {
    const QFileInfo info(path);
    // QFileInfo gives size 0 for a file that does not exist as well as for an empty one, so both
    // are refused here, before the frame changes.
    if (info.size() == 0) {
        ShowRecordsMessage(m_pFrame, "51023", QStringLiteral("File format error."));
        return false;
    }
    m_pFrame->ShowFileListAfterOperation();
    gInfo.m_bDataFileOpened = 1;
    // The sheet's name as the file list gives it: the name without its
    // extension. The file becomes the current one (its chart from the first
    // page) when its read ends well.
    const QString name = info.fileName();
    // Four characters are dropped, so "data.xls" gives "data". The min keeps the count within the
    // name, as chopped() requires: a name of three characters gives an empty one.
    if (!gInfo.m_bSheetReadGo)
        m_pFrame->OpenSpreadsheetFile(info.absoluteFilePath(), name.chopped(std::min<qsizetype>(4, name.size())));
    return true;
}

bool CLoggerDoc::OnOpenDocument(const QString& path) {
    // Program mode 1500 shows spreadsheet data files only.
    if (gInfo.m_nLoggType == PROGRAM_MODE_PAGED) return OnOpenSpreadsheetDocument(path);
    const std::optional<DataFileContent> content = ReadDataFile(path);
    if (!content) {
        ShowRecordsMessage(m_pFrame, "51023", QStringLiteral("File format error."));
        return false;
    }
    m_pFrame->ShowFileListAfterOperation();
    const QFileInfo info(path);
    gInfo.m_strFileName = info.fileName();
    gInfo.m_strFilePath = info.absoluteFilePath();
    ApplyDataFile(*content);
    gInfo.m_bStatsPending = 1;
    SetTitle(gInfo.m_strFileName);
    SetModifiedFlag(false);
    m_pFrame->RedrawChart();
    return true;
}

bool CLoggerDoc::OnSaveDocument(const QString& path) {
    if (!SaveSharedRecordsPlain(path)) {
        ShowRecordsMessage(m_pFrame, "51446", QStringLiteral("\r\n Failed."));
        return false;
    }
    // Title and modified flag change only after the write succeeded, so a failed save leaves the
    // document marked as it was.
    SetTitle(QFileInfo(path).fileName());
    SetModifiedFlag(false);
    return true;
}

void CLoggerDoc::OnFileSaveAs() {
    // Trimming turns the " " title of a new document into an empty name, and the dialog then
    // starts with the folder alone.
    const QString proposed = QDir(LogfilesFolder(gInfo.m_strBaseDir)).filePath(m_strTitle.trimmed());
    QString path = GetPrompts().SaveFileName(m_pFrame, QStringLiteral("Save As"), proposed,
                                             QStringLiteral("Quenda Files (*.qnda)"));
    if (path.isEmpty()) return;
    // Only a name without any suffix gets one: "run1" becomes "run1.qnda", while "run1.txt" stays.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".qnda");
    OnSaveDocument(path);
}
