#pragma once
// How the program reaches the USB-disk logger: a transport finds the disk,
// an opened link carries one exchange (a write command with the request,
// then a read command for the answer) and closes the disk when destroyed.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class UsbDiskLink {
  public:
    virtual ~UsbDiskLink() = default;
    // Data-out command carrying a whole message.
    virtual bool Write(std::span<const uint8_t> message) = 0;
    // Data-in command fetching an answer of length bytes.
    virtual bool Read(std::vector<uint8_t>& answer, int length) = 0;
};

class UsbDiskTransport {
  public:
    virtual ~UsbDiskTransport() = default;
    // True while the logger's disk is attached; sends nothing to any disk.
    virtual bool Present() = 0;
    // The logger's disk opened, or nullptr when it is absent or refuses.
    virtual std::unique_ptr<UsbDiskLink> Open() = 0;
};

// The logger's inquiry data as sysfs shows it (blanks trimmed, any case).
inline constexpr const char* USB_LOGGER_VENDOR = "Holtek";
inline constexpr const char* USB_LOGGER_MODEL = "DataLogger";

// The generic SCSI node (devRoot/sgN) of the disk whose sysfs vendor and
// model are the logger's, from sysfsRoot/class/scsi_generic; "" for none.
// Only sysfs is read: no other disk is opened.
std::string FindUsbLoggerDisk(const std::string& sysfsRoot, const std::string& devRoot);

// Linux SG_IO on the node found above, with a time-out of a few seconds.
std::unique_ptr<UsbDiskTransport> MakeScsiUsbDiskTransport(const std::string& sysfsRoot = "/sys",
                                                           const std::string& devRoot = "/dev");

// The vendor commands on an opened generic SCSI node; nullptr when the node
// does not open for reading and writing.
std::unique_ptr<UsbDiskLink> OpenScsiUsbDiskLink(const std::string& node);
