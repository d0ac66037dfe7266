/*
 * Writes the whole export into one string from the shared record table: information lines, a
 * header line, then one line per record. The header and the record lines loop over the same
 * limited channel count, so their columns match. Labels come in from outside, so the text lookup
 * can be done separately from the build.
 */
#include "display/ExcelText.h"

#include "base/GlobalInfo.h"
#include "base/TextCodec.h"
#include "base/TextLookup.h"
#include "records/ExportValue.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

void AppendText(std::string& out, const QString& text) {
    out += text.toStdString();
}

void AppendInfoLine(std::string& out, const QString& label, const std::string& value) {
    AppendText(out, label);
    out += ":\t";
    out += value;
    out += "\r\n";
}

// Bytes of a record stamp, picked as "%c%c%c%c-%c%c-%c%c\t%c%c:%c%c:%c%c".
void AppendStamp(std::string& out, const char t[14]) {
    // The 14 bytes ABCDEFGHIJKLMN become ABCD-EF-GH, a tab and IJ:KL:MN, 19 bytes in all. The tab
    // splits date and time into the two columns of the header. The array has no terminator, so its
    // size is passed along.
    const char text[19] = {t[0], t[1], t[2], t[3], '-',   t[4],  t[5], '-',   t[6], t[7],
                           '\t', t[8], t[9], ':',  t[10], t[11], ':',  t[12], t[13]};
    out.append(text, sizeof text);
}

} // namespace

ExcelTextLabels LookUpExcelTextLabels() {
    ExcelTextLabels l;
    // Each default label is passed in as the fallback text and then overwritten with the result.
    l.loggerName = GetMsgBoxText("54421", l.loggerName);
    l.serialNumber = GetMsgBoxText("54422", l.serialNumber);
    l.logsAmount = GetMsgBoxText("54423", l.logsAmount);
    l.sn = GetMsgBoxText("52031", l.sn);
    l.date = GetMsgBoxText("52032", l.date);
    l.time = GetMsgBoxText("52033", l.time);
    return l;
}

QByteArray BuildExcelText(const ExcelTextLabels& labels, bool comma) {
    // Limits the rows to what the table can hold. The number is taken once, so the loop's end
    // stays fixed during the build.
    const uint32_t records = std::min<uint32_t>(gInfo.LOGNUM, MAX_LOGS);
    const int channels = int(std::min<uint32_t>(gInfo.CHNUM, MAX_CHANNELS));
    std::string out;
    // About ten bytes a value and twenty for number, date and time.
    out.reserve(size_t(records) * (24 + 10 * size_t(channels)) + 512);

    // The name and serial fields carry no terminator when full.
    AppendInfoLine(out, labels.loggerName, DecodeFixedField(gInfo.m_deviceName, 24).toStdString());
    AppendInfoLine(out, labels.serialNumber, DecodeFixedField(gInfo.m_deviceSN, 10).toStdString());
    AppendInfoLine(out, labels.logsAmount, std::to_string(gInfo.LOGNUM.load()));

    AppendText(out, labels.sn);
    out += '\t';
    AppendText(out, labels.date);
    out += '\t';
    AppendText(out, labels.time);
    // These devices get headings of name, dash and unit; others show the unit alone.
    const bool named = gInfo.CHNUM == 8 || gInfo.m_deviceType == 39;
    for (int c = 0; c < channels; ++c) {
        out += '\t';
        if (named) {
            AppendText(out, gInfo.CHNAME[c]);
            out += '-';
        }
        AppendText(out, gInfo.CHUNIT[c]);
    }
    out += "\r\n";

    for (uint32_t k = 0; k < records; ++k) {
        char number[12];
        // Numbers start at 1. Twelve bytes are enough for a 32-bit number's ten digits, and
        // to_chars adds no terminator, so r.ptr marks the end.
        const auto r = std::to_chars(number, number + sizeof number, k + 1);
        out.append(number, r.ptr);
        out += '\t';
        AppendStamp(out, gInfo.LOGTIME[k]);
        const float* values = gInfo.LOGDATA[k];
        for (int c = 0; c < channels; ++c) {
            if (comma) {
                AppendCommaValue(out, values[c], gInfo.CHDECIMAL[c]);
            } else {
                out += '\t';
                AppendFixedValue(out, values[c], gInfo.CHDECIMAL[c], 3);
            }
        }
        out += "\r\n";
    }
    return QByteArray::fromStdString(out);
}
