#include "base/PictureFiles.h"

#include "base/ProgramFolder.h"
#include "base/ShippedDefaults.h"

#include <QDir>
#include <QFileInfo>

QString FirstFileIn(const QStringList& folders, const QString& relative) {
    for (const QString& folder : folders) {
        if (folder.isEmpty()) continue;
        const QString path = QDir(folder).filePath(relative);
        if (QFileInfo(path).isFile()) return path;
    }
    return QString();
}

QString PicturePath(const QString& baseDir, const QString& relative) {
    // A data folder of the user's own choosing has no pictures of its own.
    return FirstFileIn({baseDir, ProgramFolder(), ShippedDefaultsFolder()}, relative);
}

FileStamp StampOf(const QString& path) {
    FileStamp stamp;
    stamp.path = path;
    if (path.isEmpty()) return stamp;
    const QFileInfo info(path);
    if (!info.isFile()) return stamp;
    stamp.size = info.size();
    stamp.modifiedMs = info.lastModified().toMSecsSinceEpoch();
    return stamp;
}
