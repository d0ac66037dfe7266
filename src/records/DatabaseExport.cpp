#include "records/DatabaseExport.h"

#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"
#include "records/DataFileName.h"
#include "records/OdbcConnectionFile.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Rows of one transaction while the database refuses none. PostgreSQL
// keeps a lock for every savepoint that wrote until its transaction ends
// (drivers may set one around each statement), so no transaction holds
// many rows: a shared server's lock table is not ours to fill.
constexpr uint32_t kBatchRows = 200;
// After a refusal each row goes behind a savepoint of its own, because some
// databases (PostgreSQL) abort the whole transaction on a refused row.
constexpr uint32_t kSavepointRows = 50;

class RowWriter {
  public:
    RowWriter(QSqlDatabase& db, const QString& table) : m_db(db), m_insert(db), m_control(db) {
        m_insert.setForwardOnly(true);
        m_prepared =
            m_insert.prepare(QStringLiteral("INSERT INTO ") + table +
                             QStringLiteral(" (LOGS_TIME, LOGS_CHONE, LOGS_CHTWO) VALUES (?, ?, ?)"));
        if (!m_prepared) QDIAG << "WriteDatabase: prepare:" << m_insert.lastError().databaseText();
    }

    bool Prepared() const { return m_prepared; }

    // Rows kept of records first .. last - 1.
    int Write(uint32_t first, uint32_t last) {
        if (std::optional<int> kept = Batch(first, last)) return *kept;
        int kept = 0;
        for (uint32_t from = first; from < last; from += kSavepointRows) {
            const uint32_t to = std::min(last, from + kSavepointRows);
            std::optional<int> part = Savepoints(from, to);
            kept += part ? *part : OneByOne(from, to);
        }
        return kept;
    }

  private:
    // All rows in one transaction; nothing kept when one is refused.
    std::optional<int> Batch(uint32_t first, uint32_t last) {
        if (!m_transactions || !m_db.transaction()) {
            m_transactions = false;
            return std::nullopt;
        }
        for (uint32_t r = first; r < last; ++r)
            if (!Insert(r)) {
                m_db.rollback();
                return std::nullopt;
            }
        if (!Commit()) return std::nullopt;
        return int(last - first);
    }

    // One transaction, each row behind a savepoint: a kept row's savepoint
    // is released and a new one set for the next row; a refused row is
    // rolled back to it, which keeps it for the next row. The last one is
    // released before the commit.
    std::optional<int> Savepoints(uint32_t first, uint32_t last) {
        if (!m_transactions || !m_savepoints || !m_db.transaction()) return std::nullopt;
        if (!Control("SAVEPOINT quenda_row")) {
            m_savepoints = false;
            m_db.rollback();
            return std::nullopt;
        }
        int kept = 0;
        for (uint32_t r = first; r < last; ++r) {
            const bool inserted = Insert(r);
            const bool next = inserted
                                  ? Control("RELEASE SAVEPOINT quenda_row") && Control("SAVEPOINT quenda_row")
                                  : Control("ROLLBACK TO SAVEPOINT quenda_row");
            if (!next) {
                m_db.rollback();
                return std::nullopt;
            }
            kept += inserted;
        }
        if (!Control("RELEASE SAVEPOINT quenda_row")) {
            m_db.rollback();
            return std::nullopt;
        }
        if (!Commit()) return std::nullopt;
        return kept;
    }

    // Each row a statement of its own (autocommit).
    int OneByOne(uint32_t first, uint32_t last) {
        int kept = 0;
        for (uint32_t r = first; r < last; ++r)
            kept += Insert(r);
        return kept;
    }

    bool Commit() {
        if (m_db.commit()) return true;
        QDIAG << "WriteDatabase: commit:" << m_db.lastError().databaseText();
        m_db.rollback();
        return false;
    }

    bool Control(const char* sql) { return m_control.exec(QString::fromLatin1(sql)); }

    bool Insert(uint32_t r) {
        m_insert.bindValue(0, DatabaseTimeText(gInfo.LOGTIME[r]));
        m_insert.bindValue(1, RoundToTenth(gInfo.LOGDATA[r][0]));
        m_insert.bindValue(2, gInfo.CHNUM == 1 ? 0.0 : RoundToTenth(gInfo.LOGDATA[r][1]));
        return m_insert.exec();
    }

    QSqlDatabase& m_db;
    QSqlQuery m_insert;
    QSqlQuery m_control;
    bool m_prepared = false;
    bool m_transactions = true;
    bool m_savepoints = true;
};

} // namespace

QString DatabaseTableName() {
    return QStringLiteral("logs_") +
           CleanNameText(QByteArray(gInfo.m_deviceSN, qsizetype(strnlen(gInfo.m_deviceSN, 10))));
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
        if (!db.open()) {
            QDIAG << "WriteDatabase: open:" << db.lastError().databaseText();
        } else {
            result.opened = true;
            const QString table = db.driver()->escapeIdentifier(DatabaseTableName(), QSqlDriver::TableName);
            const uint32_t records = std::min<uint32_t>(gInfo.LOGNUM, MAX_LOGS);
            {
                RowWriter writer(db, table);
                for (uint32_t first = 0; writer.Prepared() && first < records; first += kBatchRows) {
                    const uint32_t last = std::min(records, first + kBatchRows);
                    result.written += writer.Write(first, last);
                    if (progress) progress(int(last), int(records));
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return result;
}
