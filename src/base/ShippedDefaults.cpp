/*
 * Locates the folder of shipped files and fills a program folder from it in two steps: missing
 * files are copied whole, then settings missing from an existing SysConfig.ini are added one by
 * one. Neither step replaces what is already in the program folder. The same folder serves single
 * texts of the shipped english.ini, which the language lookups use when their own file lacks a
 * key. The folder search runs once and is remembered, but an override, when set, is asked first.
 */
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
// Guarded by g_mutex; while it is not empty it wins over the folder search.
QString g_override;

const QString kSysConfig = QStringLiteral("SysConfig.ini");

QString FindShippedFolder() {
    const QString installed = InstalledDataFolder();
    if (!installed.isEmpty()) return installed;
    const QString exe = ExecutableFolder();
    if (!exe.isEmpty() && QFile::exists(exe + "/" + kSysConfig)) return WithTrailingSlash(exe);
    return QString();
}

// The canonical path resolves links and is empty for a file that does not exist, so two missing
// files never count as the same one.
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
    // Searched on the first call without an override and then kept for the life of the process,
    // even when the result is empty.
    static const QString folder = FindShippedFolder();
    return folder;
}

void SetShippedDefaultsFolder(const QString& folder) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_override = WithTrailingSlash(folder);
}

QStringList ShippedFileNames(const QString& from) {
    QStringList names{kSysConfig, QStringLiteral("english.ini"), QStringLiteral("VoiceConfig.csv")};
    if (from.isEmpty()) return names;
    const QDir pictures(WithTrailingSlash(from) + "pic");
    for (const QString& name : pictures.entryList(QDir::Files, QDir::Name))
        names.append(QStringLiteral("pic/") + name);
    return names;
}

QStringList CopyShippedDefaults(const QString& from, const QString& to) {
    QStringList copied;
    if (from.isEmpty() || to.isEmpty()) return copied;
    for (const QString& name : ShippedFileNames(from)) {
        QString source = WithTrailingSlash(from) + name, target = WithTrailingSlash(to) + name;
        if (!QFile::exists(source) || QFileInfo::exists(target) || SameFile(source, target)) continue;
        // QFile::copy creates no folders, so a name such as "pic/a.png" needs its "pic" folder
        // made first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy never replaces a file that exists.
        if (!QFile::copy(source, target)) continue;
        // A copy takes over the permissions of its source, which may be read-only in an
        // installation; the owner must be able to write here for settings to be saved.
        QFile::setPermissions(target,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        copied.append(name);
    }
    // These files appeared without going through IniFile, so its cache is dropped before anyone
    // reads them.
    if (!copied.isEmpty()) IniFile::ClearCache();
    return copied;
}

QStringList MergeShippedSettings(const QString& from, const QString& to) {
    QStringList added;
    if (from.isEmpty() || to.isEmpty()) return added;
    const QString source = WithTrailingSlash(from) + kSysConfig, target = WithTrailingSlash(to) + kSysConfig;
    if (!QFile::exists(source) || !QFile::exists(target) || SameFile(source, target)) return added;
    std::vector<IniFile::Entry> missing;
    for (const IniFile::Entry& entry : IniFile::Entries(source)) {
        if (IniFile::Contains(target, entry.section, entry.key)) continue;
        missing.push_back(entry);
        added.append(entry.section + '/' + entry.key);
    }
    // The names were collected before the write, so a failed write has to empty the list again.
    if (!IniFile::WriteMany(target, missing)) added.clear();
    return added;
}

void InstallShippedDefaults() {
    // Any program folder, $QUENDA_HOME too: a first start is English.
    const QString from = ShippedDefaultsFolder(), to = ProgramFolder();
    CopyShippedDefaults(from, to);
    // A SysConfig.ini made before the first start (a password set at once)
    // still gets the shipped language and UI style.
    MergeShippedSettings(from, to);
}

QString ShippedLanguageText(const QString& section, const QString& key) {
    QString folder = ShippedDefaultsFolder();
    if (folder.isEmpty()) return QString();
    QString shipped = folder + "english.ini";
    // When the shipped file is itself the language file in use, the caller has already looked
    // there in vain; the empty result makes it fall back to the marked default.
    if (!QFile::exists(shipped) || SameFile(shipped, QString::fromStdString(LanguageFilePath())))
        return QString();
    return IniFile::Read(shipped, section, key);
}
