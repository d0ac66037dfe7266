#include "base/ShippedDefaults.h"

#include "base/IniFile.h"
#include "base/ProgramFolder.h"
#include "base/TextLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace {

std::mutex g_mutex;
QString g_override;

QString ExecutableFolder() {
    return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath();
}

QString FindShippedFolder() {
    QString exe = ExecutableFolder();
    if (exe.isEmpty()) return QString();
    for (const QString& candidate : {exe + "/../share/quenda", exe}) {
        QString folder = QDir::cleanPath(candidate);
        if (QFile::exists(folder + "/SysConfig.ini")) return WithTrailingSlash(folder);
    }
    return QString();
}

bool SameFile(const QString& a, const QString& b) {
    QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

} // namespace

QString ShippedDefaultsFolder() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_override.isEmpty()) return g_override;
    }
    static const QString folder = FindShippedFolder();
    return folder;
}

void SetShippedDefaultsFolder(const QString& folder) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_override = WithTrailingSlash(folder);
}

QStringList ShippedFileNames() {
    return {QStringLiteral("SysConfig.ini"), QStringLiteral("english.ini")};
}

QStringList CopyShippedDefaults(const QString& from, const QString& to) {
    QStringList copied;
    if (from.isEmpty() || to.isEmpty()) return copied;
    for (const QString& name : ShippedFileNames()) {
        QString source = WithTrailingSlash(from) + name, target = WithTrailingSlash(to) + name;
        if (!QFile::exists(source) || QFileInfo::exists(target) || SameFile(source, target)) continue;
        // QFile::copy never replaces a file that exists.
        if (!QFile::copy(source, target)) continue;
        QFile::setPermissions(target,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        copied.append(name);
    }
    if (!copied.isEmpty()) IniFile::ClearCache();
    return copied;
}

void InstallShippedDefaults() {
    if (!qEnvironmentVariableIsEmpty("QUENDA_HOME")) return;
    CopyShippedDefaults(ShippedDefaultsFolder(), ProgramFolder());
}

QString ShippedLanguageText(const QString& section, const QString& key) {
    QString folder = ShippedDefaultsFolder();
    if (folder.isEmpty()) return QString();
    QString shipped = folder + "english.ini";
    if (!QFile::exists(shipped) || SameFile(shipped, QString::fromStdString(LanguageFilePath())))
        return QString();
    return IniFile::Read(shipped, section, key);
}
