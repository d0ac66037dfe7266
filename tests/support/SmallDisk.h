#pragma once
// A real full disk for one test: a tmpfs of a few kilobytes mounted on a
// temporary folder, unmounted at the end. Mounting needs the right to mount
// (root or CAP_SYS_ADMIN); without it Active() is false and the test skips.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

class SmallDisk {
  public:
    explicit SmallDisk(qint64 bytes) {
        const QByteArray where = QFile::encodeName(m_dir.path());
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        m_active = m_dir.isValid() &&
                   ::mount("quenda-test", where.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk() {
        if (m_active) ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Active() const { return m_active; }
    QString File(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    // Every name in the folder, hidden ones too.
    QStringList Entries() const {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

  private:
    QTemporaryDir m_dir;
    bool m_active = false;
};
