/*
 * Turns the cells of a read worksheet into logger records, and separately makes such records the
 * shown ones. ImportWorkbookRows fills a WorkbookImport and writes nothing to gInfo itself;
 * ApplyWorkbookImport is the step that overwrites gInfo. The failure texts quote the numbers of
 * WorkbookImportLimits, so they agree with a read that was given those limits.
 */
#include "records/WorkbookImport.h"

#include "base/ChannelKinds.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

QString WithoutBlanks(QString text) {
    return text.remove(' ');
}

// The whole text has to be a number: "12.7" gives 12, but "12 records" gives 0, as do zero,
// negative values and NaN. The cap of 2e9 keeps the conversion within the range of int.
int LeadingInt(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value > 0 ? int(std::min(value, 2e9)) : 0;
}

} // namespace

void ParseImportedRow(const QString& text, char stamp[14]) {
    // The parts between '-', '/', ':' and blanks; one that is no integer
    // reads as 0.
    int v[6] = {};
    // The loop runs one step past the last character so that the final part is closed too. Empty
    // parts are passed over without using up a place. "2024-3-7 8:05:00" gives 2024, 3, 7, 8, 5, 0
    // and so the stamp 20240307080500.
    int count = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size() && count < 6; ++i) {
        const bool end =
            i == text.size() || text[i] == '-' || text[i] == '/' || text[i] == ':' || text[i] == ' ';
        if (!end) continue;
        if (i > start) {
            v[count] = std::clamp(QStringView(text).mid(start, i - start).toInt(), 0, count == 0 ? 9999 : 99);
            ++count;
        }
        start = i + 1;
    }
    // The clamping above holds the year to four digits and the other parts to two, so the text is
    // exactly 14 digits and its terminator. The stamp gets the digits without the terminator.
    char digits[15];
    std::snprintf(digits, sizeof digits, "%04d%02d%02d%02d%02d%02d", v[0], v[1], v[2], v[3], v[4], v[5]);
    std::memcpy(stamp, digits, 14);
}

XlsxLimits WorkbookImportLimits() {
    XlsxLimits limits;
    // Four head rows come before the records and columns A to C before the channels. The messages
    // below spell out 17 channels, columns A to T and 140004 rows as plain text, so a change of
    // these bounds has to be carried there.
    limits.lastRow = 4 + MAX_LOGS;
    limits.lastColumn = 3 + MAX_CHANNELS;
    return limits;
}

QString WorkbookReadFailureText(const XlsxRead& read) {
    using Failure = XlsxRead::Failure;
    const XlsxLimits limits = WorkbookImportLimits();
    const auto mb = [](qint64 bytes) {
        return QString::number(bytes / (1024 * 1024)) + QStringLiteral(" MB");
    };
    switch (read.failure) {
    case Failure::FileTooLarge:
        return GetMsgBoxText("59372", "The workbook was not imported: the file is larger than") + ' ' +
               mb(limits.fileBytes) + '.';
    case Failure::PartTooLarge:
        return GetMsgBoxText("59373", "The workbook was not imported: this part of it unpacks to more than "
                                      "a workbook of the records the program keeps can hold:") +
               ' ' + read.detail;
    case Failure::ValueBeyond:
        return GetMsgBoxText("59374",
                             "The workbook was not imported: the import reads columns A to T (the "
                             "date, the time and at most 17 channels), but this cell holds a value:") +
               ' ' + read.detail;
    case Failure::TextTooLong:
        return GetMsgBoxText("59600", "The workbook was not imported: the import reads texts of at most") + ' ' +
               QString::number(limits.cellChars) + ' ' +
               GetMsgBoxText("59601", "characters, but this cell holds a longer one:") + ' ' + read.detail;
    case Failure::TooManyCells:
        return GetMsgBoxText("59375", "The workbook was not imported: it holds more cells than 140004 rows "
                                      "of columns A to T.");
    default:
        return GetMsgBoxText("59251", "The workbook cannot be read:") + ' ' + read.detail;
    }
}

WorkbookImport ImportWorkbookRows(const XlsxSheet& sheet) {
    WorkbookImport out;
    out.name = WithoutBlanks(sheet.Cell(1, 2)).left(24);
    const QString serial = WithoutBlanks(sheet.Cell(2, 2));
    // Judged before the cut to 10 characters. The rows are still read when it is set, so acting on
    // it is left to the caller.
    out.serialTooShort = serial.size() < 9;
    out.serial = serial.left(10);
    const int count = LeadingInt(sheet.Cell(3, 2));
    // Counts on A4 to C4 being filled: with five units after them the row has 8 filled cells, and
    // 8 - 3 = 5 channels.
    out.channels = std::clamp(sheet.UsedCellsInRow(4) - 3, 0, MAX_CHANNELS);
    for (int i = 0; i < out.channels; ++i)
        out.types[i] = UnitTextToChannelType(WithoutBlanks(sheet.Cell(4, 4 + i)));
    const int rows = sheet.LastRow();
    // The smaller of the stated count and the rows below the head: a count of 100 with the last
    // row at 54 gives 50. A sheet of fewer than 4 rows would give a negative number, hence the
    // lower bound.
    const int records = std::clamp(std::min(count, rows - 4), 0, MAX_LOGS);
    for (int r = 0; r < records; ++r) {
        // A row that does not reach column C ends the import, even when further rows follow.
        if (sheet.CellsInRow(5 + r) < 3) break;
        std::array<char, 14>& stamp = out.times.emplace_back();
        ParseImportedRow(WithoutBlanks(sheet.Cell(5 + r, 2)) + ' ' + sheet.Cell(5 + r, 3), stamp.data());
        std::array<float, MAX_CHANNELS>& values = out.values.emplace_back();
        values.fill(0.0f);
        for (int i = 0; i < out.channels; ++i) {
            bool ok = false;
            const float value = sheet.Cell(5 + r, 4 + i).trimmed().toFloat(&ok);
            values[size_t(i)] = ok ? value : 0.0f;
        }
    }
    return out;
}

void ApplyWorkbookImport(const WorkbookImport& in) {
    std::memset(gInfo.m_deviceName, 0, sizeof gInfo.m_deviceName);
    // Cut again, this time in bytes, since 24 characters can take more than 24 bytes in UTF-8.
    const QByteArray name = in.name.toUtf8().left(24);
    std::memcpy(gInfo.m_deviceName, name.constData(), size_t(name.size()));
    std::memset(gInfo.m_deviceSN, 0, sizeof gInfo.m_deviceSN);
    const QByteArray serial = in.serial.toUtf8().left(10);
    std::memcpy(gInfo.m_deviceSN, serial.constData(), size_t(serial.size()));
    const uint32_t n = uint32_t(std::min<size_t>(in.times.size(), MAX_LOGS));
    for (uint32_t r = 0; r < n; ++r) {
        std::memcpy(gInfo.LOGTIME[r], in.times[r].data(), 14);
        std::memcpy(gInfo.LOGDATA[r], in.values[r].data(), sizeof gInfo.LOGDATA[r]);
    }
    gInfo.LOGNUM = n;
    gInfo.CHNUM = uint32_t(in.channels);
    // Stays true without channels, so an import with none gets the same layout as one with a
    // single kind.
    bool sameKind = true;
    for (int i = 0; i < in.channels; ++i) {
        gInfo.CHTYPES[i] = in.types[i];
        SetChannelType(i, char(in.types[i]));
        gInfo.CHDECIMAL[i] = 1;
        gInfo.CHSHOW[i] = 1;
        sameKind = sameKind && in.types[i] == in.types[0];
    }
    gInfo.DIAGRAMMODE = sameKind ? 3 : 4;
}
