/*
 * Downloads the logger's records package by package and turns them into rows of time text and two
 * values. RunUsbDiskDownload asks for the package after the last one taken, fetches it over a link
 * opened for that exchange, checks the answer, and only then advances its counters. A CRC error
 * may lead to another fetch of the same package; other failures end the loop. Rows gathered before
 * a failure stay in the result, and the end reason selects the final text.
 */
#include "link/UsbDiskDownload.h"

#include "base/TextLookup.h"
#include "link/UsbDiskFrame.h"
#include "link/UsbDiskRecords.h"

namespace {

QString ProgressText(int done, int total) {
    // One pass over all values: a "%" in a language text stays as it is.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(GetMsgBoxText("51014", QStringLiteral("\r\nDownloading")), QString::number(done),
             GetMsgBoxText("51015", QStringLiteral("packages, total")), QString::number(total),
             GetMsgBoxText("51313", QStringLiteral("packages...")));
}

QString EndText(const UsbDiskDownloadResult& r) {
    switch (r.end) {
    case UsbDownloadEnd::Complete:
        return r.rows.empty() ? GetMsgBoxText("51022", QStringLiteral("\r\n no data..."))
                              : GetMsgBoxText("51019", QStringLiteral("\r\nSuccess."));
    case UsbDownloadEnd::DiskGone:
        return GetMsgBoxText("51013", QStringLiteral("\r\n USB communication anomaly..."));
    case UsbDownloadEnd::ExchangeFail:
        return GetMsgBoxText("51017", QStringLiteral("\r\n USB communication anomaly..."));
    case UsbDownloadEnd::CrcExhausted:
        return GetMsgBoxText("51020", QStringLiteral("\r\n data packet download exception..."));
    case UsbDownloadEnd::NotDelivered:
        // Refusal of package 1 or 2 reads as no data; from package 3 on it reads as a download
        // exception.
        return r.packagesDone > 1
                   ? GetMsgBoxText("51021", QStringLiteral("\r\n data packet download exception..."))
                   : GetMsgBoxText("51022", QStringLiteral("\r\n no data..."));
    case UsbDownloadEnd::BadPackage:
    case UsbDownloadEnd::TableFull:
        return GetMsgBoxText("51021", QStringLiteral("\r\n data packet download exception..."));
    }
    return QString();
}

// One exchange on a freshly opened disk; the disk is closed before return.
UsbDownloadEnd FetchPackage(UsbDiskTransport& transport, uint16_t number, std::vector<uint8_t>& answer) {
    std::unique_ptr<UsbDiskLink> link = transport.Open();
    if (!link) return UsbDownloadEnd::DiskGone;
    // The answer is read only after the request was written; either failure gives the same end
    // reason.
    if (!link->Write(UsbDiskReadPackageRequest(number)) || !link->Read(answer, USB_PACKAGE_ANSWER_SIZE))
        return UsbDownloadEnd::ExchangeFail;
    return UsbDownloadEnd::Complete;
}

} // namespace

UsbDiskDownloadResult RunUsbDiskDownload(UsbDiskTransport& transport,
                                         const std::function<void(const QString&)>& progress,
                                         uint32_t maxRows) {
    UsbDiskDownloadResult r;
    int fetchesLeft = USB_PACKAGE_FETCHES;
    std::vector<uint8_t> answer;
    // The total starts at 1, so the loop runs at least once; the real total is known only from the
    // first accepted answer.
    while (r.packagesDone < r.packagesTotal) {
        if (!transport.Present()) {
            r.end = UsbDownloadEnd::DiskGone;
            break;
        }
        progress(ProgressText(r.packagesDone, r.packagesTotal));
        const uint16_t wanted = uint16_t(r.packagesDone + 1);
        // This also sets r.end back to Complete after a good exchange, so leaving through the loop
        // condition means success.
        r.end = FetchPackage(transport, wanted, answer);
        if (r.end != UsbDownloadEnd::Complete) break;
        UsbDiskPackage package;
        const UsbPackageParse parsed = ParseUsbDiskPackage(answer, package);
        if (parsed == UsbPackageParse::NoHead) {
            r.end = UsbDownloadEnd::ExchangeFail;
            break;
        }
        if (parsed == UsbPackageParse::BadCrc) {
            if (--fetchesLeft > 0) {
                progress(GetMsgBoxText("51018", QStringLiteral("\r\n USB CRC detection abnormal...")));
                // The counters have not moved, so the next round asks for the same package number.
                continue;
            }
            r.end = UsbDownloadEnd::CrcExhausted;
            break;
        }
        if (parsed == UsbPackageParse::TooManyRecords) {
            r.end = UsbDownloadEnd::BadPackage;
            break;
        }
        if (package.status != 1) {
            r.end = UsbDownloadEnd::NotDelivered;
            break;
        }
        // Taking another number than asked would fetch packages for ever.
        if (package.number != wanted || package.total < wanted) {
            r.end = UsbDownloadEnd::BadPackage;
            break;
        }
        // The total is taken anew from each accepted package, so the loop follows the latest one.
        r.packagesDone = package.number;
        r.packagesTotal = package.total;
        for (const UsbDiskRecord& record : package.records) {
            if (r.rows.size() >= maxRows) {
                r.end = UsbDownloadEnd::TableFull;
                // Leaves only the record loop; the test after it leaves the package loop. The
                // package already counts as done although just part of its records may be stored.
                break;
            }
            UsbDiskRow row;
            record.time.ToText(row.time.data());
            row.values = {float(record.ch1Tenths) / 10.0f, float(record.ch2Tenths) / 10.0f};
            r.rows.push_back(row);
        }
        if (r.end == UsbDownloadEnd::TableFull) break;
    }
    // Chosen after the loop because the text depends on the final end reason, row count and
    // package count.
    r.text = EndText(r);
    return r;
}
