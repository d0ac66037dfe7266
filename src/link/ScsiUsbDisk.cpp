// The USB-disk logger on Linux: found by its sysfs inquiry strings, spoken
// to with SG_IO on its generic SCSI node.

#include "link/UsbDiskTransport.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// A hung device must not freeze the program.
constexpr unsigned kCommandTimeoutMs = 5000;
constexpr uint8_t kWriteOpcode = 0xEF;
constexpr uint8_t kReadOpcode = 0xFE;

// A file that cannot be opened gives an empty text. Trimming matters because sysfs pads or ends
// these strings with white space that would break the comparison with the logger's names.
QString SysfsText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(f.read(256)).trimmed();
}

// Owns the descriptor from construction on and closes it when destroyed. Write and Read differ in
// opcode, command length and data direction; both end in Run.
class ScsiLink final : public UsbDiskLink {
  public:
    explicit ScsiLink(int fd) : m_fd(fd) {}
    ~ScsiLink() override { ::close(m_fd); }

    bool Write(std::span<const uint8_t> message) override {
        // The length travels in three bytes of the command, so 0xFFFFFF is the most it can state.
        if (message.size() > 0xFFFFFF) return false;
        uint8_t cdb[12] = {kWriteOpcode};
        // High byte first: 300 bytes are 0x00012C and go out as 00, 01, 2C.
        cdb[6] = uint8_t(message.size() >> 16);
        cdb[7] = uint8_t(message.size() >> 8);
        cdb[8] = uint8_t(message.size());
        // The SG header takes a non-const pointer, hence the copy of the message.
        std::vector<uint8_t> data(message.begin(), message.end());
        return Run(cdb, sizeof cdb, SG_DXFER_TO_DEV, data.data(), unsigned(data.size()), 32);
    }

    bool Read(std::vector<uint8_t>& answer, int length) override {
        // Here the length has a single command byte, so 256 would be sent as 0.
        if (length <= 0 || length > 255) return false;
        uint8_t cdb[16] = {kReadOpcode};
        cdb[8] = uint8_t(length);
        // The caller's vector is resized and zeroed before the command runs, so its old content is
        // gone even when the read fails.
        answer.assign(size_t(length), 0);
        return Run(cdb, sizeof cdb, SG_DXFER_FROM_DEV, answer.data(), unsigned(length), 24);
    }

  private:
    // senseLen must not exceed the 32 bytes of the local sense buffer, which the driver fills.
    bool Run(uint8_t* cdb, int cdbLen, int direction, uint8_t* data, unsigned len, int senseLen) {
        uint8_t sense[32] = {};
        sg_io_hdr_t io;
        std::memset(&io, 0, sizeof io);
        io.interface_id = 'S';
        io.cmd_len = uint8_t(cdbLen);
        io.cmdp = cdb;
        io.mx_sb_len = uint8_t(senseLen);
        io.sbp = sense;
        io.dxfer_direction = direction;
        io.dxfer_len = len;
        io.dxferp = data;
        io.timeout = kCommandTimeoutMs;
        if (::ioctl(m_fd, SG_IO, &io) < 0) return false;
        // A successful ioctl means that the command was carried out, not that the device accepted
        // it; the driver's verdict is in info.
        return (io.info & SG_INFO_OK_MASK) == SG_INFO_OK;
    }

    int m_fd;
};

class ScsiTransport final : public UsbDiskTransport {
  public:
    ScsiTransport(std::string sysfsRoot, std::string devRoot)
        : m_sysfsRoot(std::move(sysfsRoot)), m_devRoot(std::move(devRoot)) {}

    bool Present() override { return !FindUsbLoggerDisk(m_sysfsRoot, m_devRoot).empty(); }

    // Searches anew on each call, since a replugged disk may come back under another sg number.
    std::unique_ptr<UsbDiskLink> Open() override {
        const std::string node = FindUsbLoggerDisk(m_sysfsRoot, m_devRoot);
        return node.empty() ? nullptr : OpenScsiUsbDiskLink(node);
    }

  private:
    std::string m_sysfsRoot;
    std::string m_devRoot;
};

} // namespace

std::string FindUsbLoggerDisk(const std::string& sysfsRoot, const std::string& devRoot) {
    QDir generic(QString::fromStdString(sysfsRoot) + QStringLiteral("/class/scsi_generic"));
    // Sorted as text, so sg10 is tried before sg2; with several matching disks the first in this
    // order wins.
    QStringList nodes = generic.entryList({QStringLiteral("sg*")},
                                          QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& node : nodes) {
        const QString device = generic.filePath(node) + QStringLiteral("/device/");
        if (SysfsText(device + QStringLiteral("vendor"))
                .compare(QLatin1String(USB_LOGGER_VENDOR), Qt::CaseInsensitive) != 0)
            continue;
        if (SysfsText(device + QStringLiteral("model"))
                .compare(QLatin1String(USB_LOGGER_MODEL), Qt::CaseInsensitive) != 0)
            continue;
        return devRoot + "/" + node.toStdString();
    }
    return std::string();
}

std::unique_ptr<UsbDiskLink> OpenScsiUsbDiskLink(const std::string& node) {
    // O_NONBLOCK keeps open from waiting while another program holds the node exclusively.
    const int fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::make_unique<ScsiLink>(fd);
}

std::unique_ptr<UsbDiskTransport> MakeScsiUsbDiskTransport(const std::string& sysfsRoot,
                                                           const std::string& devRoot) {
    return std::make_unique<ScsiTransport>(sysfsRoot, devRoot);
}
