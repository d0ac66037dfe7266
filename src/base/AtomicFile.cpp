#include "base/AtomicFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Qt's buffered writers hand a full disk's error to the final close, which
// nobody asks; every write, the sync and the close are checked here instead.
bool WriteAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

int CreateTemporary(const QByteArray& target, mode_t mode, QByteArray& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp" + QByteArray::number(qint64(::getpid())) + '_' + QByteArray::number(attempt);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void SyncFolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd); // the rename is done; a folder that cannot sync loses nothing now
    ::close(fd);
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    if (target.isEmpty()) return false;
    mode_t mode = 0666; // narrowed by the umask
    struct stat old {};
    if (::stat(target.constData(), &old) == 0) {
        // An existing file that may not be written stays, as its owner wants.
        if (!S_ISREG(old.st_mode) || ::access(target.constData(), W_OK) != 0) return false;
        mode = old.st_mode & 07777;
    }
    QByteArray temporary;
    const int fd = CreateTemporary(target, mode, temporary);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes.constData(), bytes.size());
    if (ok && old.st_mode != 0) ok = ::fchmod(fd, mode) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        return false;
    }
    SyncFolderOf(target);
    return true;
}
