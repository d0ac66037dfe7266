#pragma once
// The USB-disk logger's download, package by package, into a table of its
// own; the caller hands the table to the user-interface thread at the end.

#include "link/UsbDiskTransport.h"

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

struct UsbDiskRow {
    std::array<char, 14> time{}; // "YYYYMMDDhhmmss"
    std::array<float, 2> values{};
};

enum class UsbDownloadEnd {
    Complete,     // every package arrived
    DiskGone,     // the disk could not be found or opened
    ExchangeFail, // a command failed or the answer had no head
    CrcExhausted, // one package failed its CRC on every fetch
    NotDelivered, // the logger said the package is not there
    BadPackage,   // another package number, or more records than fit
    TableFull,    // the record table has no more room
};

struct UsbDiskDownloadResult {
    UsbDownloadEnd end = UsbDownloadEnd::Complete;
    int packagesDone = 0;
    int packagesTotal = 1;
    std::vector<UsbDiskRow> rows;
    QString text; // the final text of the download dialog
    // True only for a complete download with records.
    bool Succeeded() const { return end == UsbDownloadEnd::Complete && !rows.empty(); }
};

inline constexpr int USB_PACKAGE_FETCHES = 5;

// Runs the download; progress gets each running text. maxRows bounds the
// table (MAX_LOGS in the program).
UsbDiskDownloadResult RunUsbDiskDownload(UsbDiskTransport& transport,
                                         const std::function<void(const QString&)>& progress,
                                         uint32_t maxRows);
