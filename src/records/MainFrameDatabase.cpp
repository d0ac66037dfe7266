// The database export command: the records of the shared table as rows of
// the database that "ODBC.INI" of the program folder names.

#include "app/MainFrame.h"
#include "app/Prompts.h"
#include "app/WorkProgress.h"
#include "base/GlobalInfo.h"
#include "base/ProgramFolder.h"
#include "base/TextLookup.h"
#include "records/DatabaseExport.h"
#include "records/OdbcConnectionFile.h"

namespace {

// Tables longer than this show how far the export has come.
constexpr int kLongExport = 2000;

void ShowPlain(CMainFrame* frame, const QString& text) {
    GetPrompts().Message(frame, text, QString(), Prompts::Icon::None);
}

} // namespace

// Works in stages: read the connection file, build the connection string, export, report. A stage
// that fails shows its own message and ends the command, so the summary at the end appears only
// when the database was opened.
void CMainFrame::OnWriteDatabase() {
    // Shared by three endings: the file is missing, its kind gives no connection string, or the
    // database could not be opened.
    const QString noOdbc =
        GetMsgBoxText("51387", "No odbc was found. Please run MyODBC to configure ODBC first.");
    OdbcConnectionFile file;
    switch (ReadOdbcConnectionFile(ProgramFolder() + QStringLiteral("ODBC.INI"), file)) {
    case OdbcFileStatus::Missing:
        ShowPlain(this, noOdbc);
        return;
    case OdbcFileStatus::Shared:
        ShowPlain(this, GetMsgBoxText("59003", "ODBC.INI may be read by other users. Allow only its owner to "
                                               "read it (chmod 600) and try again."));
        return;
    case OdbcFileStatus::Ok:
        break;
    }
    const QString connection = OdbcConnectionString(file, gInfo.m_strBaseDir);
    // Kind 111 in the file means that no database is set up, and gives an empty string.
    if (connection.isEmpty()) {
        ShowPlain(this, noOdbc);
        return;
    }
    // The count is read once, so the progress total and the number in the final text agree even if
    // LOGNUM changes meanwhile.
    const int records = int(gInfo.LOGNUM.load());
    // 2000 records still run without progress; 2001 show it.
    const bool showProgress = records > kLongExport;
    const QString progressText = GetMsgBoxText("59245", "Writing the records to the database:");
    // Captures locals by reference, so it must not be kept or called after this method has
    // returned.
    const auto progress = [&](int done, int total) {
        if (showProgress) ShowWorkProgress(progressText, done, total);
    };
    // Puts the progress up at 0 before the export starts, so that time spent before its first
    // report is covered too.
    progress(0, records);
    const DatabaseExportResult result = WriteRecordsToDatabase(connection, progress);
    // Comes before the result is looked at, so each of the endings below shows its message with
    // the progress already gone.
    if (showProgress) HideCommProgress();
    // Tested before opened, so that a refused connection string is reported with its own reason
    // and not as missing ODBC.
    if (result.refused) {
        ShowPlain(this, GetMsgBoxText("59246", "A text in ODBC.INI or the data folder's name holds \".dsn\", "
                                               "which the ODBC driver would take for a file data source. "
                                               "Nothing was written."));
        return;
    }
    if (!result.opened) {
        ShowPlain(this, noOdbc);
        return;
    }
    // The multi-argument arg() replaces all places in one pass, so a "%1" inside a looked-up text
    // is left alone. With the default texts, 2500 records of which 2498 were written give "in
    // total2500Data, write success2498strip".
    QString text = QStringLiteral("%1%2%3%4%5")
                       .arg(GetMsgBoxText("51388", "in total"), QString::number(records),
                            GetMsgBoxText("51389", "Data, write success"), QString::number(result.written),
                            GetMsgBoxText("51390", "strip"));
    // An export that ended early says why; the count is what the database
    // confirmed it kept.
    if (result.stop == DatabaseExportStop::Lost)
        text += QLatin1Char('\n') +
                GetMsgBoxText("59700", "The connection to the database was lost. The rows counted were "
                                       "confirmed kept; the rest were not written. The database said:") +
                QLatin1Char('\n') + result.reason;
    else if (result.stop == DatabaseExportStop::Error)
        text += QLatin1Char('\n') +
                GetMsgBoxText("59701", "The export stopped at an error of the database. The rows counted "
                                       "were kept; the rest were not written. The database said:") +
                QLatin1Char('\n') + result.reason;
    ShowPlain(this, text);
}
