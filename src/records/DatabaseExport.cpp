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

namespace {

// How the rows go in. One transaction is the fast way. Some databases
// (PostgreSQL) abort the whole transaction on a refused row, so after a
// refusal the rows go again, each behind a savepoint; a database without
// savepoints gets one transaction per row.
enum class Mode { Batch, Savepoints, RowByRow };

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

    // Rows written, or -1 when this mode cannot go on (nothing kept then).
    int Run(Mode mode, uint32_t records) {
        if (mode != Mode::RowByRow && !m_db.transaction()) return -1;
        int written = 0;
        for (uint32_t r = 0; r < records; ++r) {
            switch (mode) {
            case Mode::Batch:
                if (!Insert(r)) {
                    m_db.rollback();
                    return -1;
                }
                ++written;
                break;
            case Mode::Savepoints:
                if (!m_control.exec(QStringLiteral("SAVEPOINT quenda_row"))) {
                    m_db.rollback();
                    return -1;
                }
                if (Insert(r)) {
                    m_control.exec(QStringLiteral("RELEASE SAVEPOINT quenda_row"));
                    ++written;
                } else {
                    m_control.exec(QStringLiteral("ROLLBACK TO SAVEPOINT quenda_row"));
                }
                break;
            case Mode::RowByRow:
                if (Insert(r)) ++written;
                break;
            }
        }
        if (mode != Mode::RowByRow && !m_db.commit()) {
            QDIAG << "WriteDatabase: commit:" << m_db.lastError().databaseText();
            m_db.rollback();
            return 0;
        }
        return written;
    }

  private:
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
};

} // namespace

QString DatabaseTableName() {
    return QStringLiteral("logs_") +
           CleanNameText(QByteArray(gInfo.m_deviceSN, qsizetype(strnlen(gInfo.m_deviceSN, 10))));
}

DatabaseExportResult WriteRecordsToDatabase(const QString& connectionString) {
    DatabaseExportResult result;
    const QString connectionName =
        QStringLiteral("quenda-export-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
        // Qt's driver puts "DSN=" in front of a name without a driver or
        // server in it.
        QString name = connectionString;
        if (name.startsWith(QStringLiteral("DSN="))) name.remove(0, 4);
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
                int written = -1;
                for (Mode mode : {Mode::Batch, Mode::Savepoints, Mode::RowByRow}) {
                    if (!writer.Prepared()) break;
                    written = writer.Run(mode, records);
                    if (written >= 0) break;
                }
                result.written = std::max(written, 0);
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return result;
}
