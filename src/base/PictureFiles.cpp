/*
 * Finds a relative file name in an ordered list of folders and tells when the file behind it has
 * changed. PictureSource::Changed repeats the lookup, stamps the result and compares it with the
 * stamp kept from the previous call. Path() and Exists() only report that stamp, so Changed has to
 * run before them.
 */
#include "base/PictureFiles.h"

#include "base/BoundedFile.h"
#include "base/ProgramFolder.h"
#include "base/ShippedDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

FileStamp StampOf(const QString& path) {
    FileStamp stamp;
    stamp.path = path;
    if (path.isEmpty()) return stamp;
    const QFileInfo info(path);
    // The path is kept, but size stays -1, which Exists() tests.
    if (!info.isFile()) return stamp;
    stamp.size = info.size();
    stamp.modifiedMs = info.lastModified().toMSecsSinceEpoch();
    return stamp;
}

} // namespace

QStringList ProgramFileFolders(const QString& baseDir) {
    // A data folder of the user's own choosing holds none of the shipped
    // files: the program's own folders follow it.
    return {baseDir, ProgramFolder(), ShippedDefaultsFolder()};
}

QString FirstFileIn(const QStringList& folders, const QString& relative) {
    for (const QString& folder : folders) {
        if (folder.isEmpty()) continue;
        const QString path = QDir(folder).filePath(relative);
        if (QFileInfo(path).isFile()) return path;
    }
    return QString();
}

QString PicturePath(const QString& baseDir, const QString& relative) {
    return FirstFileIn(ProgramFileFolders(baseDir), relative);
}

bool PictureSource::Changed(const QString& baseDir, const QString& relative) {
    FileStamp now = StampOf(PicturePath(baseDir, relative));
    // A lookup that finds nothing equals the initial stamp, so a picture missing from the start
    // reports no change.
    if (now == m_stamp) return false;
    m_stamp = std::move(now);
    return true;
}

QByteArray ReadPictureFile(const QString& path) {
    if (path.isEmpty()) return QByteArray();
    return ReadBoundedFile(path, kMaxPictureFileBytes).bytes;
}
