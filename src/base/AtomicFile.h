#pragma once
// Files that must never be left half-written (settings, data files, exports)
// are written to a temporary file and renamed over the old one.

#include <QByteArray>
#include <QString>

// False when the file cannot be created, written or put in place; the old
// file then stays as it was.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);
