#include "records/OdbcConnectionFile.h"

#include "base/BoundedFile.h"
#include "base/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <sys/stat.h>

namespace {

constexpr int kFileBytes = 128;
constexpr int kTextBytes = 16;
constexpr qint64 kMaxFileBytes = 64 * 1024;
constexpr const char* kDatabaseFile = "quillbrae8.db";

// The data source "quillbrae8" names the SQLite driver; the database file
// is always the one of the data folder, whatever the data source says.
QString SqliteConnection(const QString& folder) {
    return QStringLiteral("DSN=quillbrae8;Database=") +
           QuoteOdbcValue(QDir(folder).filePath(QString::fromLatin1(kDatabaseFile)));
}

} // namespace

OdbcConnectionFile ParseOdbcConnectionFile(const QByteArray& bytes) {
    QByteArray b = bytes.left(kFileBytes);
    b.append(QByteArray(kFileBytes - b.size(), '\0'));
    OdbcConnectionFile f;
    f.kind = uint8_t(b[0]);
    f.dataSource = DecodeFixedField(b.constData() + 1, kTextBytes);
    f.userId = DecodeFixedField(b.constData() + 1 + kTextBytes, kTextBytes);
    f.password = DecodeFixedField(b.constData() + 1 + 2 * kTextBytes, kTextBytes);
    return f;
}

OdbcFileStatus ReadOdbcConnectionFile(const QString& path, OdbcConnectionFile& out) {
    // A pipe or device in its place is no connection file; the layout
    // leaves no reason for a file larger than a few of its records.
    QFile file;
    mode_t mode = 0;
    if (OpenBoundedFile(path, kMaxFileBytes, file, &mode) != BoundedOpen::Opened)
        return OdbcFileStatus::Missing;
    if ((mode & (S_IRWXG | S_IRWXO)) != 0) return OdbcFileStatus::Shared;
    out = ParseOdbcConnectionFile(file.read(kFileBytes));
    return OdbcFileStatus::Ok;
}

QString OdbcConnectionString(const OdbcConnectionFile& file, const QString& dataDir) {
    switch (file.kind) {
    case ODBC_KIND_NONE:
        return QString();
    case 1:
    case 2: {
        QString s = QStringLiteral("DSN=") + QuoteOdbcValue(file.dataSource) + QStringLiteral(";UID=") +
                    QuoteOdbcValue(file.userId) + QStringLiteral(";PWD=") + QuoteOdbcValue(file.password);
        if (file.kind == 2) s += QStringLiteral(";Mars_Connection=yes");
        return s;
    }
    default:
        return SqliteConnection(dataDir);
    }
}

QString QtOdbcDatabaseName(const QString& connection) {
    const QString dsn = QStringLiteral("DSN=");
    if (!connection.startsWith(dsn) || connection.contains(QStringLiteral(".dsn"), Qt::CaseInsensitive))
        return QString();
    if (connection.contains(QStringLiteral("DRIVER="), Qt::CaseInsensitive) ||
        connection.contains(QStringLiteral("SERVER="), Qt::CaseInsensitive))
        return connection; // handed on as it is
    return connection.mid(dsn.size());
}

QString QuoteOdbcValue(const QString& value) {
    // Some drivers (SQLite, PostgreSQL) take braces as part of a plain
    // value, so only a value that could end its attribute is quoted.
    static const QRegularExpression special(QStringLiteral("[;{}]|^\\s|\\s$"));
    if (!value.contains(special)) return value;
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString DatabaseTimeText(const char t[14]) {
    const char text[19] = {t[0], t[1], t[2], t[3], '-',   t[4],  t[5], '-', t[6], t[7],
                           ' ',  t[8], t[9], ':',  t[10], t[11], ':',  '0', '0'};
    return QString::fromLatin1(text, sizeof text);
}

double RoundToTenth(float value) {
    return std::round(double(value) * 10) / 10;
}

DatabaseErrorKind ClassifyDatabaseError(const QString& sqlState, int nativeCode, bool sqliteDriver) {
    if (sqlState.startsWith(QStringLiteral("23"))) return DatabaseErrorKind::Refused;
    if (sqlState.startsWith(QStringLiteral("08")) || sqlState == QStringLiteral("57P01") ||
        sqlState == QStringLiteral("57P02") || sqlState == QStringLiteral("57P03"))
        return DatabaseErrorKind::Lost;
    // SQLITE_CONSTRAINT and SQLITE_MISMATCH, extended codes included.
    const bool generalState = sqlState == QStringLiteral("HY000") || sqlState == QStringLiteral("S1000");
    if (sqliteDriver && generalState && ((nativeCode & 0xff) == 19 || (nativeCode & 0xff) == 20))
        return DatabaseErrorKind::Refused;
    return DatabaseErrorKind::Other;
}
