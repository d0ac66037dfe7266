// A spreadsheet read bound to the shared model.

#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "records/ChannelStatistics.h"
#include "records/SpreadSheet.h"
#include "records/SpreadsheetFile.h"

#include <QDir>

#include <algorithm>
#include <cstring>

namespace {

// Rows from `first` on are emptied; the rows before are written next.
void EmptyRecordTable(uint32_t first = 0) {
    // The cap keeps the unsigned MAX_LOGS - first from wrapping; at MAX_LOGS nothing is cleared.
    first = std::min<uint32_t>(first, MAX_LOGS);
    std::memset(gInfo.LOGTIME + first, 0, sizeof gInfo.LOGTIME[0] * (MAX_LOGS - first));
    std::memset(gInfo.LOGDATA + first, 0, sizeof gInfo.LOGDATA[0] * (MAX_LOGS - first));
}

// The text is cut twice: to the given number of characters, then to width - 1 UTF-8 bytes, so that
// a terminating zero remains. In an 11-byte field, ten characters of two bytes each keep the first
// five.
void CopyText(char* field, size_t width, const QString& text, int characters) {
    std::memset(field, 0, width);
    const QByteArray bytes = text.left(characters).toUtf8().left(qsizetype(width - 1));
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

} // namespace

// The first line of the text names the file, the second gives the reason chosen by refusal; None
// returns an empty text at once.
QString WorkbookRefusalText(WorkbookRefusal refusal, const QString& file, const QString& sheet,
                            const QStringList& sheets) {
    QString reason;
    switch (refusal) {
    case WorkbookRefusal::None:
        return {};
    case WorkbookRefusal::CannotOpen:
        reason = GetMsgBoxText("59506", "It cannot be opened.");
        break;
    case WorkbookRefusal::TooLarge:
        reason = GetMsgBoxText("59505", "It is larger than") + ' ' +
                 QString::number(kMaxSpreadsheetFileBytes / (1024 * 1024)) + QStringLiteral(" MB.");
        break;
    case WorkbookRefusal::NotWorkbook:
        reason = GetMsgBoxText("59501", "It is not an Excel 97-2003 workbook.");
        break;
    case WorkbookRefusal::NoSheet: {
        const QString sheet1 = QStringLiteral("Sheet1");
        reason = GetMsgBoxText("59502", "It has no sheet named") + QStringLiteral(" \"") + sheet + '"';
        // Sheet1 is offered as the alternative only when it is not the requested sheet, whatever
        // its letter case.
        if (sheet.compare(sheet1, Qt::CaseInsensitive) != 0)
            reason += ' ' + GetMsgBoxText("59507", "or") + QStringLiteral(" \"") + sheet1 + '"';
        reason += '.';
        // A few names are enough to see which sheet the file lacks.
        constexpr qsizetype kNamed = 10;
        // With 12 sheets the first 10 are named and an ellipsis follows. join puts quotes only
        // between names, so the opening and closing quotes come from the texts around it.
        if (!sheets.isEmpty())
            reason += ' ' + GetMsgBoxText("59508", "Its sheets:") + QStringLiteral(" \"") +
                      sheets.first(std::min(kNamed, sheets.size())).join(QStringLiteral("\", \"")) +
                      (sheets.size() > kNamed ? QStringLiteral("\", ...") : QStringLiteral("\"."));
        break;
    }
    case WorkbookRefusal::Protected:
        reason = GetMsgBoxText("59503", "It is protected by a password.");
        break;
    case WorkbookRefusal::Damaged:
        reason = GetMsgBoxText("59504", "It is damaged, incomplete or larger than the program reads.");
        break;
    }
    return GetMsgBoxText("59500", "The workbook was not read:") + ' ' + QDir::toNativeSeparators(file) + '\n' +
           reason;
}

// Takes a finished read into gInfo and returns the text to show when it failed. Cancelled, Refused
// and FormatError return before anything changes. The other outcomes move the table out of read,
// so a read can be applied only once. An empty result does not mean that records were loaded:
// cancelling, Placeholder and NothingLoaded return one too.
QString ApplySpreadsheetRead(SpreadsheetRead& read, IMPORT_TABLE& table) {
    using Outcome = SpreadsheetRead::Outcome;
    if (read.outcome == Outcome::Cancelled) return {};
    // Nothing of a file not read is taken, not even the emptied table: the
    // shown records keep the names and units the paged chart reads there.
    if (read.outcome == Outcome::Refused)
        return WorkbookRefusalText(read.refusal, read.file, read.sheet, read.sheets);
    if (read.outcome == Outcome::FormatError) {
        // Two keys have messages of their own; any other key gets the general format message with
        // read.message, the reader's detail, at its end.
        if (read.errorKey == QStringLiteral("59371"))
            return GetMsgBoxText("59371", "The file was not read: a spreadsheet data file holds at most") +
                   ' ' + QString::number(kMaxSpreadsheetFileBytes / (1024 * 1024)) + QStringLiteral(" MB.");
        if (read.errorKey == QStringLiteral("54504"))
            return GetMsgBoxText("54504",
                                 "The file format is incorrect, and the number of channels cannot be 0.");
        return GetMsgBoxText("54502", "The file format is incorrect,please check") + read.message;
    }
    // After the move, names, units and header must be read from table, no longer from read.
    table = std::move(read.table);
    const int n = read.channels;
    gInfo.m_nFirstPagedChannel = 16 - n;
    const uint32_t count = std::min<uint32_t>(read.rowCount, MAX_LOGS);
    // Loaded overwrites the rows below count, so only the rest needs clearing; Placeholder and
    // NothingLoaded write no rows and clear the whole table.
    EmptyRecordTable(read.outcome == SpreadsheetRead::Outcome::Loaded ? count : 0);

    // A placeholder counts as one record whose row stays all zeros. CHNUM and the channel settings
    // are not replaced, so the file's names are taken, and the statistics computed, only when the
    // channel count already matches.
    if (read.outcome == Outcome::Placeholder) {
        gInfo.LOGNUM = 1;
        if (gInfo.CHNUM == uint32_t(n)) {
            for (int c = 0; c < n; ++c)
                gInfo.CHNAME[c] = table.text[1][c];
            ComputeChannelStatistics();
        }
        return {};
    }
    if (read.outcome == Outcome::NothingLoaded) {
        gInfo.LOGNUM = 0;
        return {};
    }

    for (uint32_t r = 0; r < count; ++r) {
        std::memcpy(gInfo.LOGTIME[r], read.times[r].data(), 14);
        // The full width of MAX_CHANNELS floats is copied whatever the file's channel count, so
        // each row of read.values must be that wide.
        std::memcpy(gInfo.LOGDATA[r], read.values[r].data(), sizeof gInfo.LOGDATA[r]);
    }
    gInfo.LOGNUM = count;
    // One header entry fills both device fields, cut to 10 characters for the serial and 24 for
    // the name.
    const QString serial = table.header.value(5);
    CopyText(gInfo.m_deviceSN, sizeof gInfo.m_deviceSN, serial, 10);
    CopyText(gInfo.m_deviceName, sizeof gInfo.m_deviceName, serial, 24);
    gInfo.CHNUM = uint32_t(n);
    // Diagram mode, device type, channel types and decimals are fixed for a spreadsheet; the file
    // gives only the names (text row 1) and units (text row 3).
    gInfo.DIAGRAMMODE = 4;
    gInfo.m_deviceType = 225;
    for (int c = 0; c < n; ++c) {
        gInfo.CHNAME[c] = table.text[1][c];
        gInfo.CHTYPES[c] = 0;
        gInfo.CHUNIT[c] = table.text[3][c];
        gInfo.CHTITLE[c] = table.text[3][c];
        gInfo.CHDECIMAL[c] = 2;
    }
    gInfo.m_nLoadedMark = gInfo.LOGNUM + 1;
    for (int c = 0; c < MAX_CHANNELS; ++c) {
        if (c >= n)
            gInfo.CHSHOW[c] = 0; // slots beyond the file never stay shown from an older file
        else if (!gInfo.m_bKeepChannelChoice)
            gInfo.CHSHOW[c] = 1;
    }
    gInfo.CHSHOWNUM = n;
    // Comes last because it works from the counts, types, names and shown flags set above.
    ComputeChannelStatistics();
    return {};
}
