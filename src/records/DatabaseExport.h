#pragma once
// Writes every record of the shared table as one row (LOGS_TIME,
// LOGS_CHONE, LOGS_CHTWO) into the table "logs_<serial>" of an ODBC
// database through Qt's ODBC driver. Rows go in short transactions for
// speed; a row the database refuses is left out and every row it accepts
// is kept, whatever it refused before.

#include <QString>

#include <functional>

struct DatabaseExportResult {
    bool opened = false;  // the connection opened
    bool refused = false; // the connection string cannot be handed on as it is
    int written = 0;      // rows the database kept
};

// The table name of the current serial: "logs_" and the serial with every
// byte but A-Z a-z 0-9 - _ made '_'.
QString DatabaseTableName();

// progress(done, total) is called now and then with the records written so
// far (kept or refused).
DatabaseExportResult WriteRecordsToDatabase(const QString& connectionString,
                                            const std::function<void(int, int)>& progress = {});
