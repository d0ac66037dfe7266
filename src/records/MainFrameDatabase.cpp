// The database export command: the records of the shared table as rows of
// the database that "ODBC.INI" of the program folder names.

#include "app/MainFrame.h"
#include "app/Prompts.h"
#include "base/GlobalInfo.h"
#include "base/ProgramFolder.h"
#include "base/TextLookup.h"
#include "records/DatabaseExport.h"
#include "records/OdbcConnectionFile.h"

namespace {

void ShowPlain(CMainFrame* frame, const QString& text) {
    GetPrompts().Message(frame, text, QString(), Prompts::Icon::None);
}

} // namespace

void CMainFrame::OnWriteDatabase() {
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
    const QString connection = OdbcConnectionString(file, gInfo.m_strBaseDir, ProgramFolder());
    if (connection.isEmpty()) {
        ShowPlain(this, noOdbc);
        return;
    }
    const DatabaseExportResult result = WriteRecordsToDatabase(connection);
    if (!result.opened) {
        ShowPlain(this, noOdbc);
        return;
    }
    ShowPlain(this, GetMsgBoxText("51388", "in total") + QString::number(gInfo.LOGNUM.load()) +
                        GetMsgBoxText("51389", "Data, write success") + QString::number(result.written) +
                        GetMsgBoxText("51390", "strip"));
}
