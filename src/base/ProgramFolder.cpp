#include "base/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {

QString ExecutableFolder() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return QString();
    buf[n] = 0;
    return QFileInfo(QString::fromLocal8Bit(buf)).absolutePath();
}

} // namespace

QString WithTrailingSlash(const QString& path) {
    if (path.isEmpty() || path.endsWith('/')) return path;
    return path + '/';
}

QString ProgramFolder() {
    QByteArray home = qgetenv("QUENDA_HOME");
    if (!home.isEmpty()) return WithTrailingSlash(QDir::cleanPath(QString::fromLocal8Bit(home)));
    QString exe = ExecutableFolder();
    if (!exe.isEmpty() && access(QFile::encodeName(exe).constData(), W_OK) == 0)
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
