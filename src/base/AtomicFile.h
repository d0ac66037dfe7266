#pragma once
// Files that must never be left half-written (settings, data files, exports)
// are written to a temporary file beside them and renamed over the old one.

#include <QByteArray>
#include <QString>

// False when the file cannot be created, written, flushed to the disk or put
// in place (a full disk, a file-size limit, a read-only folder or file); the
// old file then stays as it was and no temporary file is left behind.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);
