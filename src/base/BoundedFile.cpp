/*
 * Opens a path once and checks the descriptor, so the file tested is the file read.
 * OpenBoundedFile then passes the descriptor to the caller's QFile. ReadBoundedFile builds on it
 * and tests the size again as chunks arrive.
 */
#include "base/BoundedFile.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BoundedOpen OpenBoundedFile(const QString& path, qint64 maxBytes, QFile& file, mode_t* mode) {
    // O_NONBLOCK: opening a pipe would otherwise wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return BoundedOpen::Missing;
    struct stat info {};
    BoundedOpen status = BoundedOpen::Opened;
    if (::fstat(fd, &info) != 0)
        status = BoundedOpen::Missing;
    else if (!S_ISREG(info.st_mode))
        status = BoundedOpen::NotRegular;
    else if (info.st_size > maxBytes)
        status = BoundedOpen::TooLarge;
    else if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        status = BoundedOpen::Missing;
    // Until file.open succeeds the descriptor still belongs to this function, so a refusal closes
    // it here; afterwards the QFile closes it.
    if (status != BoundedOpen::Opened) {
        ::close(fd);
        return status;
    }
    if (mode) *mode = info.st_mode;
    return status;
}

BoundedRead ReadBoundedFile(const QString& path, qint64 maxBytes) {
    BoundedRead read;
    QFile file;
    read.status = OpenBoundedFile(path, maxBytes, file, &read.mode);
    if (!read.Ok()) return read;
    // The file may change while it is read: never more than the bound.
    read.bytes.reserve(qsizetype(std::min(file.size(), maxBytes)));
    char chunk[65536];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0) {
            read.status = BoundedOpen::Missing;
            break;
        }
        if (n == 0) break;
        // Tested before appending: with a bound of 100000, 65536 bytes held and 40000 more read
        // make 105536, which is TooLarge.
        if (read.bytes.size() + n > maxBytes) {
            read.status = BoundedOpen::TooLarge;
            break;
        }
        read.bytes.append(chunk, qsizetype(n));
    }
    if (!read.Ok()) read.bytes.clear();
    return read;
}
