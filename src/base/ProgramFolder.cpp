#include "base/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

QString ExecutableFolder() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return QString();
    buf[n] = 0;
    return QFileInfo(QString::fromLocal8Bit(buf)).absolutePath();
}

QString InstalledDataFolder() {
    // The executable does not move while it runs: looked up once.
    static const QString folder = [] {
        const QString exe = ExecutableFolder();
        if (exe.isEmpty()) return QString();
        const QString shared = QDir::cleanPath(exe + "/../share/quenda");
        return QFileInfo::exists(shared + "/SysConfig.ini") ? WithTrailingSlash(shared) : QString();
    }();
    return folder;
}

QString WithTrailingSlash(const QString& path) {
    if (path.isEmpty() || path.endsWith('/')) return path;
    return path + '/';
}

QString ProgramFolder() {
    QByteArray home = qgetenv("QUENDA_HOME");
    if (!home.isEmpty()) return WithTrailingSlash(QDir::cleanPath(QString::fromLocal8Bit(home)));
    // Never beside the executable, installed or in a build tree: the user's
    // settings and data must outlive a reinstall and a "make clean", and an
    // installed program's files would mix with other programs'.
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quenda";
    QDir().mkpath(data);
    return WithTrailingSlash(data);
}

std::string GetModuleFolder() {
    return ProgramFolder().toStdString();
}

QString GetExeDir() {
    QString folder = ProgramFolder();
    folder.chop(1);
    return folder;
}
