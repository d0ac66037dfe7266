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
    // An installed program never writes beside itself, not even for root,
    // who may write everywhere: its files would mix with other programs'.
    QString exe = ExecutableFolder();
    if (!exe.isEmpty() && InstalledDataFolder().isEmpty() &&
        access(QFile::encodeName(exe).constData(), W_OK) == 0)
        return WithTrailingSlash(exe);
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
