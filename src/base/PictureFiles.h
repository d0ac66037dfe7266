#pragma once
// The files the windows show or open (the logo "pic/log.bmp", the
// microphone, the user guide) are looked up in the data folder, then the
// program folder, then the folder of the shipped defaults. Pictures are
// looked up each time they are painted, so a data folder set after the
// window was made, or a picture put there later, shows at once; a
// PictureSource tells whether its file must be read again.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The folders looked in, in order: baseDir (the data folder), the program
// folder and the shipped defaults folder.
QStringList ProgramFileFolders(const QString& baseDir);

// The first of ProgramFileFolders(baseDir) that holds `relative` (e.g.
// "pic/log.bmp"); empty when none does.
QString PicturePath(const QString& baseDir, const QString& relative);

// Same, over the given folders (empty ones are skipped).
QString FirstFileIn(const QStringList& folders, const QString& relative);

// The largest picture file read: far above any picture the windows show.
inline constexpr qint64 kMaxPictureFileBytes = 16LL * 1024 * 1024;

// A picture file's bytes, read only when it is a regular file of at most
// kMaxPictureFileBytes (a pipe or a device is never waited on nor read
// without end); empty otherwise. Every picture goes through here: image
// readers get these bytes, never the path.
QByteArray ReadPictureFile(const QString& path);

// A file's identity as last read: path, size and modification time; an
// empty path or a missing file has size -1.
struct FileStamp {
    QString path;
    qint64 size = -1;
    qint64 modifiedMs = -1;
    bool operator==(const FileStamp&) const = default;
};

// The file one picture was last read from.
class PictureSource {
  public:
    // Looks the picture up now (PicturePath); true when it is another file
    // than last time, or the same file changed or went: read it again then.
    // A file that could not be read is not tried again until it changes.
    bool Changed(const QString& baseDir, const QString& relative);
    // The file found by the last Changed(); empty when there is none.
    QString Path() const { return Exists() ? m_stamp.path : QString(); }
    bool Exists() const { return m_stamp.size >= 0; }

  private:
    FileStamp m_stamp;
};
