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

// The connection string of the file's kind; empty for kind 111. Kinds 1
// and 2 name a data source with the file's user and password. Kind 0 uses
// the database "quillbrae8.db" of the data folder and any unknown kind the
// one of the program folder, both through the SQLite ODBC driver.
QString OdbcConnectionString(const OdbcConnectionFile& file, const QString& baseDir,
                             const QString& programDir);

// A value of a connection string. One that could end its attribute early
// (';', '{', '}', blanks at either end) becomes {value} with every '}'
// doubled; others stay as they are.
QString QuoteOdbcValue(const QString& value);

// LOGS_TIME of a record: "YYYY-MM-DD hh:mm:00" (the seconds always 00).
QString DatabaseTimeText(const char logTime[14]);

// A channel value rounded to one decimal place.
double RoundToTenth(float value);
