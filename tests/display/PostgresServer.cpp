/*
 * Drives the PostgreSQL command-line tools as child processes. Start makes the cluster with initdb
 * and then calls Launch on random ports until one attempt works; StartAgain reuses Launch with the
 * port already chosen, and Sql sends its text through psql. The flag m_started links these steps:
 * Stop and the destructor do nothing without it, and StartAgain does nothing with it. The tools go
 * through Run, which changes the user when the test itself runs as root.
 */
#include "PostgresServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <unistd.h>

namespace {

// Goes through the version folders from the last name to the first, so of 14 and 16 it takes 16. A
// folder lacking pg_ctl or initdb is passed over; a null string means none fits.
QString FindServerBin() {
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = versions.rbegin(); it != versions.rend(); ++it) {
        const QString bin = root.filePath(*it + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/pg_ctl")) && QFile::exists(bin + QStringLiteral("/initdb")))
            return bin;
    }
    return QString();
}

} // namespace

PostgresServer::PostgresServer() : m_bin(FindServerBin()) {}

PostgresServer::~PostgresServer() {
    // The data is about to be deleted, so the immediate mode may skip an orderly shutdown. -w
    // waits for the server to end before m_dir, destroyed after this body, removes the folder.
    if (m_started)
        Run(m_bin + QStringLiteral("/pg_ctl"),
            {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-m"),
             QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
}

bool PostgresServer::Run(const QString& program, const QStringList& arguments, QString* output) const {
    QProcess p;
    // The "--" ends runuser's own options; without it the tool's -D or -U could be taken for them.
    if (::geteuid() == 0)
        p.start(QStringLiteral("runuser"),
                QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} +
                    arguments);
    else
        p.start(program, arguments);
    // Also false when the program could not be started. After a timeout the second wait lets the
    // killed process end before p is destroyed.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (output) *output = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PostgresServer::Start() {
    if (m_bin.isEmpty()) {
        m_error = QStringLiteral("no PostgreSQL server installed");
        return false;
    }
    if (::geteuid() == 0) {
        // The server refuses to run as root; its user must own the folder.
        if (QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres"), m_dir.path()}) != 0) {
            m_error = QStringLiteral("cannot hand the folder to the postgres user");
            return false;
        }
    }
    const QString data = m_dir.filePath(QStringLiteral("data"));
    if (!Run(m_bin + QStringLiteral("/initdb"),
             {QStringLiteral("-D"), data, QStringLiteral("-U"), User(), QStringLiteral("-A"),
              QStringLiteral("trust"), QStringLiteral("--no-sync")})) {
        m_error = QStringLiteral("initdb failed");
        return false;
    }
    for (int attempt = 0; attempt < 5 && !m_started; ++attempt) {
        // bounded(20000) gives 0 to 19999, so the port lies between 20000 and 39999, drawn anew
        // for each attempt.
        m_port = 20000 + int(QRandomGenerator::global()->bounded(20000));
        m_started = Launch();
    }
    if (!m_started) m_error = QStringLiteral("the server did not start");
    return m_started;
}

bool PostgresServer::Launch() {
    // The empty listen_addresses turns TCP off, which leaves the socket in the folder as the only
    // way in.
    const QString options =
        QStringLiteral("-k %1 -p %2 -c listen_addresses= -c fsync=off").arg(m_dir.path()).arg(m_port);
    return Run(m_bin + QStringLiteral("/pg_ctl"),
               {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-o"), options,
                QStringLiteral("-l"), LogPath(), QStringLiteral("-w"), QStringLiteral("start")});
}

bool PostgresServer::Stop() {
    if (!m_started) return false;
    // If pg_ctl fails, m_started stays true and the destructor tries to stop the server again.
    m_started = !Run(m_bin + QStringLiteral("/pg_ctl"),
                     {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-m"),
                      QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
    return !m_started;
}

bool PostgresServer::StartAgain() {
    if (!m_started) m_started = Launch();
    return m_started;
}

QString PostgresServer::Sql(const QString& sql) const {
    QString out;
    if (!Run(m_bin + QStringLiteral("/psql"),
             {QStringLiteral("-h"), m_dir.path(), QStringLiteral("-p"), QString::number(m_port),
              QStringLiteral("-U"), User(), QStringLiteral("-d"), QStringLiteral("postgres"),
              QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-At"),
              QStringLiteral("-c"), sql},
             &out))
        return QString();
    return out;
}

QString PostgresServer::LogText() const {
    QFile log(LogPath());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}
