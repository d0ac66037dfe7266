#pragma once
// Writes every record of the shared table as one row (LOGS_TIME,
// LOGS_CHONE, LOGS_CHTWO) into the table "logs_<serial>" of an ODBC
// database through Qt's ODBC driver. The rows go in one transaction for
// speed; a row the database refuses is left out without losing the others.

#include <QString>

struct DatabaseExportResult {
    bool opened = false; // the connection opened
    int written = 0;     // rows the database kept
};

// The table name of the current serial: "logs_" and the serial with every
// byte but A-Z a-z 0-9 - _ made '_'.
QString DatabaseTableName();

DatabaseExportResult WriteRecordsToDatabase(const QString& connectionString);
