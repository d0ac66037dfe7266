#include "records/DatabaseExport.h"

#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "records/DataFileName.h"
#include "records/OdbcConnectionFile.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QUuid>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>

namespace {

// How often the progress is told, in records.
constexpr uint32_t kProgressRows = 200;

bool gDriversUnknown = false;

// The raw ODBC handle behind a Qt handle, or null.
SQLHANDLE OdbcHandle(const QVariant& handle) {
    if (!handle.isValid() || handle.metaType().sizeOf() != int(sizeof(SQLHANDLE))) return nullptr;
    return *static_cast<const SQLHANDLE*>(handle.constData());
}

// The SQLSTATE and native code of a handle's first diagnostic record.
DatabaseErrorKind ClassifyDiagnostic(SQLSMALLINT type, SQLHANDLE handle, bool sqlite) {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[8];
    SQLSMALLINT length = 0;
    if (!handle ||
        !SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length)))
        return DatabaseErrorKind::Other;
    return ClassifyDatabaseError(QString::fromLatin1(reinterpret_cast<const char*>(state)), int(native), sqlite);
}

// A driver may report a connection that went away as the failure of its
// own next step (the PostgreSQL driver: "internal SAVEPOINT failed").
bool ConnectionDead(SQLHANDLE dbc) {
    SQLUINTEGER dead = SQL_CD_FALSE;
    return dbc && SQL_SUCCEEDED(SQLGetConnectAttr(dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
           dead == SQL_CD_TRUE;
}

QString InfoText(SQLHANDLE dbc, SQLUSMALLINT item) {
    char text[256] = {};
    SQLSMALLINT length = 0;
    if (!dbc || !SQL_SUCCEEDED(SQLGetInfo(dbc, item, text, sizeof text, &length))) return QString();
    return QString::fromLatin1(text);
}

enum class DriverKind { Other, Sqlite, PostgreSql };

DriverKind IdentifyDriver(const QSqlDatabase& db) {
    const QString name = InfoText(OdbcHandle(db.driver()->handle()), SQL_DRIVER_NAME);
    if (name.contains(QStringLiteral("sqlite"), Qt::CaseInsensitive)) return DriverKind::Sqlite;
    if (name.startsWith(QStringLiteral("psqlodbc"), Qt::CaseInsensitive)) return DriverKind::PostgreSql;
    return DriverKind::Other;
}

class RowWriter {
  public:
    // statementAtomic: a refused row undoes only its own statement and the
    // transaction goes on (SQLite; the PostgreSQL driver at its statement
    // level of rollback). Otherwise a refusal may have ended the
    // transaction, which is then rolled back and started again without it.
    RowWriter(QSqlDatabase& db, const QString& table, bool sqlite, bool statementAtomic,
              DatabaseExportResult& result)
        : m_db(db), m_insert(db), m_sqlite(sqlite), m_atomic(statementAtomic), m_result(result) {
        m_insert.setForwardOnly(true);
        m_prepared =
            m_insert.prepare(QStringLiteral("INSERT INTO ") + table +
                             QStringLiteral(" (LOGS_TIME, LOGS_CHONE, LOGS_CHTWO) VALUES (?, ?, ?)"));
    }

    void Run(uint32_t records, const std::function<void(int, int)>& progress) {
        if (!m_prepared) {
            StopAtStatement();
            return;
        }
        bool transactions = m_db.driver()->hasFeature(QSqlDriver::Transactions);
        bool open = false;
        uint32_t first = 0; // first record of the open transaction
        int pending = 0;    // rows taken in the open transaction
        for (uint32_t r = 0; r < records;) {
            if (transactions && !open) {
                open = m_db.transaction();
                transactions = open;
                first = r;
                pending = 0;
            }
            const Outcome outcome = Insert(r);
            if (outcome == Outcome::Stopped) {
                if (open) m_db.rollback();
                return;
            }
            if (outcome == Outcome::Kept) {
                if (open)
                    ++pending;
                else
                    ++m_result.written;
            } else if (open && !m_atomic) {
                m_db.rollback();
                open = false;
                if (!Redo(first, r)) return;
            }
            ++r;
            if (progress && (r % kProgressRows == 0 || r == records)) progress(int(r), int(records));
        }
        if (open && Commit()) m_result.written += pending;
    }

  private:
    enum class Outcome { Kept, Refused, Stopped };

    // Rows first .. last - 1, all taken before, once more in a transaction
    // of their own, committed. False when the export stops.
    bool Redo(uint32_t first, uint32_t last) {
        if (first == last) return true;
        if (m_db.transaction()) {
            bool whole = true;
            for (uint32_t r = first; r < last && whole; ++r) {
                const Outcome outcome = Insert(r);
                if (outcome == Outcome::Stopped) {
                    m_db.rollback();
                    return false;
                }
                whole = outcome == Outcome::Kept;
            }
            if (whole) {
                if (!Commit()) return false;
                m_result.written += int(last - first);
                return true;
            }
            // The table changed meanwhile: each row on its own.
            m_db.rollback();
        }
        for (uint32_t r = first; r < last; ++r) {
            const Outcome outcome = Insert(r);
            if (outcome == Outcome::Stopped) return false;
            m_result.written += outcome == Outcome::Kept;
        }
        return true;
    }

    bool Commit() {
        if (m_db.commit()) return true;
        const QString reason = m_db.lastError().databaseText();
        const DatabaseErrorKind kind =
            ClassifyDiagnostic(SQL_HANDLE_DBC, OdbcHandle(m_db.driver()->handle()), m_sqlite);
        Stop(kind, reason);
        m_db.rollback();
        return false;
    }

    Outcome Insert(uint32_t r) {
        m_insert.bindValue(0, DatabaseTimeText(gInfo.LOGTIME[r]));
        m_insert.bindValue(1, RoundToTenth(gInfo.LOGDATA[r][0]));
        m_insert.bindValue(2, gInfo.CHNUM == 1 ? 0.0 : RoundToTenth(gInfo.LOGDATA[r][1]));
        if (m_insert.exec()) return Outcome::Kept;
        return StopAtStatement() ? Outcome::Stopped : Outcome::Refused;
    }

    // True (the export stopped) unless the statement's error is a refused row.
    bool StopAtStatement() {
        const DatabaseErrorKind kind =
            ClassifyDiagnostic(SQL_HANDLE_STMT, OdbcHandle(m_insert.result()->handle()), m_sqlite);
        if (kind == DatabaseErrorKind::Refused) return false;
        Stop(kind, m_insert.lastError().databaseText());
        return true;
    }

    void Stop(DatabaseErrorKind kind, const QString& reason) {
        const bool lost =
            kind == DatabaseErrorKind::Lost || ConnectionDead(OdbcHandle(m_db.driver()->handle()));
        m_result.stop = lost ? DatabaseExportStop::Lost : DatabaseExportStop::Error;
        m_result.reason = reason.trimmed();
        QDIAG << "WriteDatabase: stopped:" << m_result.reason;
    }

    QSqlDatabase& m_db;
    QSqlQuery m_insert;
    const bool m_sqlite;
    const bool m_atomic;
    DatabaseExportResult& m_result;
    bool m_prepared = false;
};

} // namespace

QString DatabaseTableName() {
    return QStringLiteral("logs_") +
           CleanNameText(QByteArray(gInfo.m_deviceSN, qsizetype(strnlen(gInfo.m_deviceSN, 10))));
}

void SetDatabaseDriversUnknownForTest(bool unknown) {
    gDriversUnknown = unknown;
}

DatabaseExportResult WriteRecordsToDatabase(const QString& connectionString,
                                            const std::function<void(int, int)>& progress) {
    DatabaseExportResult result;
    const QString name = QtOdbcDatabaseName(connectionString);
    if (name.isEmpty()) {
        result.refused = true;
        return result;
    }
    const QString connectionName =
        QStringLiteral("quenda-export-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
        db.setDatabaseName(name);
        // Never the connection string in a log line: it holds the password.
        bool opened = db.open();
        const DriverKind kind = opened ? IdentifyDriver(db) : DriverKind::Other;
        const bool statementAtomic = kind != DriverKind::Other && !gDriversUnknown;
        if (kind == DriverKind::PostgreSql && statementAtomic) {
            // The PostgreSQL driver's level of rollback on errors comes from
            // the data source: a refused row must undo only its own statement,
            // so the level is set on this connection whatever the source says.
            db.close();
            db.setDatabaseName(QtOdbcDatabaseName(connectionString + QStringLiteral(";Protocol=7.4-2")));
            opened = db.open();
        }
        if (!opened) {
            QDIAG << "WriteDatabase: open:" << db.lastError().databaseText();
        } else {
            result.opened = true;
            const QString table = db.driver()->escapeIdentifier(DatabaseTableName(), QSqlDriver::TableName);
            const uint32_t records = std::min<uint32_t>(gInfo.LOGNUM, MAX_LOGS);
            {
                RowWriter writer(db, table, kind == DriverKind::Sqlite, statementAtomic, result);
                writer.Run(records, progress);
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return result;
}
