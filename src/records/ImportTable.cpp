/*
 * Cell lookups share one path: a range check on the column, a split of that row's bytes, then
 * decoding of the one field wanted.
 */
#include "records/ImportTable.h"

#include "base/TextCodec.h"
#include "records/SpreadSheet.h"

namespace {

QString FieldText(const std::vector<std::string_view>& rows, char separator, size_t row, int field) {
    if (row >= rows.size() || field < 0) return {};
    std::vector<std::string_view> fields;
    SplitLine(rows[row], separator, fields);
    if (size_t(field) >= fields.size()) return {};
    return DecodeFileText(QByteArray(fields[size_t(field)].data(), qsizetype(fields[size_t(field)].size())));
}

} // namespace

QString IMPORT_TABLE::ValueText(int channel, size_t row) const {
    if (channel < 0 || channel >= channelCount) return {};
    // Values follow the three record columns, so channel 0 is field 3 and channel 15 is field 18.
    return FieldText(dataRows, separator, row, 3 + channel);
}

QString IMPORT_TABLE::RecordText(int column, size_t row) const {
    if (column < 0 || column > 2) return {};
    return FieldText(dataRows, separator, row, column);
}

void IMPORT_TABLE::Clear() {
    header.clear();
    row5.clear();
    for (auto& row : text)
        for (QString& cell : row)
            cell = QStringLiteral("0");
    // The row views point into data, so they are dropped before its bytes are.
    dataRows.clear();
    data.clear();
    separator = ',';
    channelCount = 0;
}
