// The spreadsheet data file of program mode 1500: whatever the text holds,
// the read ends with an outcome whose channel count, rows and columns fit
// the record table and the import table.
#include "FuzzSeeds.h"
#include "base/Diagnostics.h"
#include "records/SpreadSheet.h"
#include "records/SpreadsheetFile.h"

#include <QStringList>

#include <cstdlib>

namespace {

// Reads arbitrary text as a spreadsheet and checks that the result is consistent with its own
// outcome, channel count and row count. Sheet builds seeds in a fixed line order: seven opening
// lines, one line per channel, two dividers, one limit line per channel, two more dividers, then
// the records. Sheet(2, 1) therefore has 16 lines.
QByteArray Sheet(int channels, int records, const char* serial = "ST0000001") {
    QStringList rows{"Station export,",
                     QStringLiteral("Model,Site,V1,COM3,60,%1,Owner,").arg(serial),
                     "x,",
                     "x,",
                     "Start,Stop,Count,Mode,",
                     "x,",
                     "x,"};
    for (int c = 1; c <= channels; ++c)
        rows << QStringLiteral("%1,Temp%1,Probe,degC,a,b,c,d,e,f,g,").arg(c);
    rows << "0,end,"
         << "x,";
    for (int c = 1; c <= channels; ++c)
        rows << QStringLiteral("%1,low,high,off,").arg(c);
    rows << "x,"
         << "x,";
    for (int r = 0; r < records; ++r) {
        // The minute is padded to two digits and wraps after 59, so the fourth record reads
        // "4,2024-03-05,10:03:00,".
        QString line = QStringLiteral("%1,2024-03-05,10:%2:00,").arg(r + 1).arg(r % 60, 2, 10, QChar('0'));
        for (int c = 0; c < channels; ++c)
            line += QString::number(20.5 + r + c) + ',';
        rows << line;
    }
    return rows.join("\r\n").toUtf8() + "\r\n";
}

} // namespace

std::vector<QByteArray> FuzzSeeds() {
    // The seeds cover the 16-channel limit, no channels, no records with an empty serial, and a
    // single quoted field holding commas.
    return {Sheet(1, 3),
            Sheet(3, 4),
            Sheet(16, 2),
            Sheet(2, 1),
            Sheet(0, 2),
            Sheet(2, 0, ""),
            QByteArray("\"a,b,c,d,e,f,g,\"\n")};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression switches diagnostic output off once, on the first input, and then
    // yields true for the static.
    static const bool quiet = (EnableDiagnosticOutput(false), true);
    (void)quiet;
    const CSpreadSheet sheet =
        CSpreadSheet::FromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const std::unique_ptr<SpreadsheetRead> r = ReadSpreadsheetRows(sheet);
    using Outcome = SpreadsheetRead::Outcome;
    if (r->outcome == Outcome::Cancelled) std::abort();
    // A format error ends the checks here, so the sizes below are not demanded of such a result.
    if (r->outcome == Outcome::FormatError) return 0;
    if (r->channels < 0 || r->channels > 16 || r->rowCount > uint32_t(MAX_LOGS)) std::abort();
    if (r->times.size() != r->rowCount || r->values.size() != r->rowCount) std::abort();
    if (r->table.header.size() != 7 || r->table.row5.size() != 4) std::abort();
    // Zero channels or rows pass the range check above but may not be reported as Loaded.
    if (r->outcome == Outcome::Loaded && (r->channels == 0 || r->rowCount == 0)) std::abort();
    // Stamps must be bare digits; a date or time separator left in one aborts.
    for (const auto& stamp : r->times)
        for (char c : stamp)
            if (c < '0' || c > '9') std::abort();
    return 0;
}
