#pragma once
// Files the program reads from outside (data files, spreadsheets, the
// voice table, the database connection file, workbooks) are opened only
// when they are regular files of at most a given size: a device, a pipe or
// an endless file is refused before a byte is read, and opening a pipe
// never waits for its writer.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/types.h>

enum class BoundedOpen {
    Opened,
    Missing,    // absent or not readable
    NotRegular, // a folder, device, pipe or socket
    TooLarge,   // larger than the bound
};

// Opens path for reading into `file` (which must be closed) when it is a
// regular file of at most maxBytes. `mode` (when given) receives its
// permission bits.
BoundedOpen OpenBoundedFile(const QString& path, qint64 maxBytes, QFile& file, mode_t* mode = nullptr);

struct BoundedRead {
    BoundedOpen status = BoundedOpen::Missing;
    mode_t mode = 0;
    QByteArray bytes; // empty unless Opened
    bool Ok() const { return status == BoundedOpen::Opened; }
};

// The whole file read through OpenBoundedFile; a read error or a file that
// grew past the bound while read is Missing or TooLarge.
BoundedRead ReadBoundedFile(const QString& path, qint64 maxBytes);
