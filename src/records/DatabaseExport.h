#pragma once
// Writes every record of the shared table as one row (LOGS_TIME,
// LOGS_CHONE, LOGS_CHTWO) into the table "logs_<serial>" of an ODBC
// database through Qt's ODBC driver. The rows go in one transaction; a row
// the database refuses (an integrity error) is left out and every row it
// accepts is kept. Any other error ends the export: its transaction is
// rolled back, so the database keeps only rows of committed transactions.

#include <QString>

#include <functional>

enum class DatabaseExportStop {
    None,  // every record was tried
    Lost,  // the connection to the database was lost
    Error, // the database reported an error that is not a refused row
};

struct DatabaseExportResult {
    bool opened = false;  // the connection opened
    bool refused = false; // the connection string cannot be handed on as it is
    int written = 0;      // rows the database confirmed kept (committed)
    DatabaseExportStop stop = DatabaseExportStop::None;
    QString reason; // the driver's text of the error that ended the export
};

// The table name of the current serial: "logs_" and the serial with every
// byte but A-Z a-z 0-9 - _ made '_'.
QString DatabaseTableName();

// progress(done, total) is called now and then with the records written so
// far (kept or refused).
DatabaseExportResult WriteRecordsToDatabase(const QString& connectionString,
                                            const std::function<void(int, int)>& progress = {});

// Tests: handle every driver as one the export knows nothing of (a refused
// row may have ended the transaction), as it does drivers other than
// SQLite's and PostgreSQL's.
void SetDatabaseDriversUnknownForTest(bool unknown);
