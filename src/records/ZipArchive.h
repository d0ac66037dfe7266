#pragma once
// Members of a zip archive (the container of a workbook) read from a
// random-access device. The central directory is read once and checked
// against the archive's size; a member is inflated as a stream that never
// yields more than the size its entry declares, and a member whose bytes
// do not match its entry (size or CRC) ends in an error.

#include <QIODevice>
#include <QString>

#include <map>
#include <memory>

struct ZipEntry {
    QString name;
    uint16_t flags = 0;
    uint16_t method = 0; // 0 stored, 8 deflated
    uint32_t crc = 0;
    qint64 compressedSize = 0;
    qint64 size = 0;
    qint64 localOffset = 0;
};

// A member being read: a sequential device of its unpacked bytes.
class ZipMemberDevice : public QIODevice {
  public:
    ~ZipMemberDevice() override;
    bool isSequential() const override { return true; }
    // Share of the member's unpacked bytes read so far, 0 to 1 (packed
    // bytes would not move while a well-packed part is read).
    double Progress() const;
    // True when reading stopped on damaged data (errorString() says why).
    bool Failed() const { return m_failed; }

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    friend class ZipArchive;
    ZipMemberDevice(QIODevice* archive, const ZipEntry& entry, qint64 dataOffset);
    qint64 Fail(const QString& why);
    bool Refill();

    QIODevice* m_archive;
    ZipEntry m_entry;
    qint64 m_next; // archive position of the next packed byte
    qint64 m_packedLeft;
    qint64 m_produced = 0;
    uint32_t m_crc = 0;
    bool m_done = false;
    bool m_failed = false;
    struct Inflater;
    std::unique_ptr<Inflater> m_inflater;
};

class ZipArchive {
  public:
    // Limits of a directory that no workbook comes near.
    static constexpr int kMaxEntries = 4096;
    static constexpr int kMaxNameBytes = 1024;

    // device: open for reading and random access; it must outlive this.
    explicit ZipArchive(QIODevice* device) : m_device(device) {}

    // Reads and checks the central directory; false (error says why) when
    // the device holds no readable archive.
    bool Open(QString* error);
    // The entry of a name, compared without case; null when absent.
    const ZipEntry* Find(const QString& name) const;
    // The member's bytes; null (error says why) when its entry does not
    // fit the archive or uses a method other than stored or deflated.
    std::unique_ptr<ZipMemberDevice> OpenMember(const ZipEntry& entry, QString* error);

  private:
    QIODevice* m_device;
    qint64 m_directoryStart = 0;
    std::map<QString, ZipEntry> m_entries; // by lower-case name
};
