#pragma once
// A private PostgreSQL server for one test: a fresh cluster in a temporary
// folder, reached through a unix socket in that folder, stopped and removed
// at the end. As root the server runs as the "postgres" user, which
// PostgreSQL requires.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class PostgresServer {
  public:
    PostgresServer();
    ~PostgresServer();

    // False (with the reason in Error()) when no server binary is installed
    // or the server did not start.
    bool Start();
    bool Installed() const { return !m_bin.isEmpty(); }
    // Stops the server as an administrator does (open sessions are ended),
    // and starts it again on the same port and data.
    bool Stop();
    bool StartAgain();
    QString Error() const { return m_error; }

    QString SocketFolder() const { return m_dir.path(); }
    int Port() const { return m_port; }
    // The superuser the cluster was made with.
    static QString User() { return QStringLiteral("quenda"); }

    // What the server wrote to its log so far.
    QString LogText() const;

    // Runs SQL through psql on database "postgres"; the output (unaligned,
    // tuples only), or a null string when psql failed.
    QString Sql(const QString& sql) const;

  private:
    QString LogPath() const { return m_dir.filePath(QStringLiteral("server.log")); }
    bool Run(const QString& program, const QStringList& arguments, QString* output = nullptr) const;
    bool Launch();

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_error;
    int m_port = 0;
    bool m_started = false;
};
