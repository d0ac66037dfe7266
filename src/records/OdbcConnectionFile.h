#pragma once
// The database export's connection file "ODBC.INI" of the program folder:
// 128 bytes, the connection kind in byte 0 and three 16-byte texts (data
// source name, user id, password). The program never writes it. Because it
// holds a password, it is used only while no one but its owner may read it.

#include <QByteArray>
#include <QString>

#include <cstdint>

struct OdbcConnectionFile {
    uint8_t kind = 0;
    QString dataSource;
    QString userId;
    QString password;
};

// No database is set up.
inline constexpr uint8_t ODBC_KIND_NONE = 111;

enum class OdbcFileStatus { Ok, Missing, Shared };

// The fields of the file's first 128 bytes; missing bytes read as zero.
OdbcConnectionFile ParseOdbcConnectionFile(const QByteArray& bytes);

// Reads the file: Missing when it cannot be read, Shared when its group or
// others have any access to it (nothing is read then).
OdbcFileStatus ReadOdbcConnectionFile(const QString& path, OdbcConnectionFile& out);

// The connection string of the file's kind; empty for kind 111. Every
// string names its data source first with an explicit "DSN=". Kinds 1 and 2
// name the file's data source with its user and password; kind 0 and any
// unknown kind the data source "quillbrae8" (the SQLite ODBC driver) with
// the database "quillbrae8.db" of the data folder.
QString OdbcConnectionString(const OdbcConnectionFile& file, const QString& dataDir);

// What Qt's ODBC driver must be given as the database name for the driver
// manager to receive `connection` as it is. Qt puts "DSN=" in front of a
// name unless it holds "DRIVER=" or "SERVER=", and makes any name that
// holds ".dsn" a file data source: such a string is refused (empty result),
// as is one that does not begin with "DSN=".
QString QtOdbcDatabaseName(const QString& connection);

// A value of a connection string. One that could end its attribute early
// (';', '{', '}', blanks at either end) becomes {value} with every '}'
// doubled; others stay as they are.
QString QuoteOdbcValue(const QString& value);

// LOGS_TIME of a record: "YYYY-MM-DD hh:mm:00" (the seconds always 00).
QString DatabaseTimeText(const char logTime[14]);

// A channel value rounded to one decimal place.
double RoundToTenth(float value);

// What an error of the database export's insert or commit means, from its
// SQLSTATE (and, for the SQLite driver, which reports every error as the
// general state, from SQLite's own result code): Refused is a row the
// table does not take (integrity, class 23); Lost a connection that is
// gone (class 08, or the server shutting down); Other anything else (no
// such table, no permission, ...), which ends the export.
enum class DatabaseErrorKind { Refused, Lost, Other };
DatabaseErrorKind ClassifyDatabaseError(const QString& sqlState, int nativeCode, bool sqliteDriver);
