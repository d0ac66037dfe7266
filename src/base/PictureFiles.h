#pragma once
// The pictures the windows show ("pic/log.bmp", the microphone) are files of
// the data folder. They are looked up each time they are painted, so a data
// folder set after the window was made, or a picture put there later, shows
// at once; the stamp tells whether a file must be read again.

#include <QString>
#include <QStringList>

// The first folder of baseDir, the program folder and the shipped defaults
// folder that holds `relative` (e.g. "pic/log.bmp"); empty when none does.
QString PicturePath(const QString& baseDir, const QString& relative);

// Same, over the given folders (empty ones are skipped).
QString FirstFileIn(const QStringList& folders, const QString& relative);

// A file's identity as last read: path, size and modification time.
struct FileStamp {
    QString path;
    qint64 size = -1;
    qint64 modifiedMs = -1;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a file now; an empty path or a missing file gives an empty
// stamp with that path.
FileStamp StampOf(const QString& path);
