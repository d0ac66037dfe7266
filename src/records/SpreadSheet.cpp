/*
 * Loads a spreadsheet data file into one byte buffer and gives access to its rows, numbered from
 * 1. Text files are split at newlines, while a workbook's rows arrive as offsets into the sheet's
 * data. Either way the row list holds views into the buffer, which must stay unchanged while they
 * are in use. ReadRow and ReadCell return decoded text; RowBytes, RowLine and RowFields return
 * undecoded views.
 */
#include "records/SpreadSheet.h"

#include "base/AtomicFile.h"
#include "base/BoundedFile.h"
#include "base/TextCodec.h"

#include <cstring>

CSpreadSheet::CSpreadSheet(const QString& file, const QString& sheetOrSeparator, bool backup, qint64 maxBytes)
    : m_strFile(file), m_strSeparator(sheetOrSeparator) {
    // The last four characters of the name choose the reader. For a workbook, m_strSeparator holds
    // the sheet name that ReadWorkbook looks for.
    m_bWorkbook = file.right(4) == QStringLiteral(".xls");
    if (m_bWorkbook) {
        ReadWorkbook(maxBytes);
        return;
    }
    BoundedRead in = ReadBoundedFile(file, maxBytes);
    if (!in.Ok()) {
        // The error text is the same as for a file that cannot be opened, so only this flag tells
        // the two apart.
        m_bTooLarge = in.status == BoundedOpen::TooLarge;
        m_strLastError = QStringLiteral("Error in opening file\n");
        return;
    }
    m_data = std::move(in.bytes);
    SplitRows();
    // A file past the bound was never opened, so its copy is never written.
    if (m_bOpened && backup) Commit();
}

void CSpreadSheet::ReadWorkbook(qint64 maxBytes) {
    // The rows the reader can use: the head rows and MAX_LOGS data rows.
    WorkbookSheetRows sheet = ReadWorkbookSheet(m_strFile, m_strSeparator, maxBytes, long(MAX_LOGS) + 64);
    m_refusal = sheet.refusal;
    m_workbookSheets = sheet.sheets;
    if (m_refusal != WorkbookRefusal::None) {
        m_bTooLarge = m_refusal == WorkbookRefusal::TooLarge;
        m_strLastError = m_refusal == WorkbookRefusal::CannotOpen || m_bTooLarge
                             ? QStringLiteral("Error in opening file\n")
                             : QStringLiteral("Error reading row\n");
        return;
    }
    // The offsets count from the start of this buffer, so it must be in its final place before the
    // views are made.
    m_data = std::move(sheet.data);
    m_rows.reserve(sheet.rows.size());
    for (const auto& [offset, length] : sheet.rows)
        m_rows.emplace_back(m_data.constData() + offset, size_t(length));
    // A sheet without rows counts as not opened, just like an empty text file.
    m_bOpened = !m_rows.empty();
}

CSpreadSheet CSpreadSheet::FromBytes(const QByteArray& data) {
    CSpreadSheet sheet;
    sheet.m_strSeparator = QStringLiteral(",");
    sheet.m_data = data;
    sheet.SplitRows();
    // Returning the object keeps the byte array's data block, so the row views stay valid.
    return sheet;
}

// For example, "a\r\n\nb" gives the rows "a", "" and "b". Empty lines are kept, so row numbers
// match the file's lines, and a final newline adds no row.
void CSpreadSheet::SplitRows() {
    const char* p = m_data.constData();
    const char* end = p + m_data.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(memchr(p, '\n', size_t(end - p)));
        const char* lineEnd = eol ? eol : end;
        size_t n = size_t(lineEnd - p);
        if (n > 0 && p[n - 1] == '\r') --n;
        m_rows.emplace_back(p, n);
        p = eol ? eol + 1 : end;
    }
    m_bOpened = !m_rows.empty();
}

bool CSpreadSheet::ReadRow(QStringList& values, long row) {
    // Row 0 means the cursor's row and advances the cursor, even when the read then fails; an
    // explicit row leaves it where it is.
    if (row == 0) row = m_nCurrentRow++;
    if (row < 1 || row > TotalRows()) {
        m_strLastError = QStringLiteral("Desired row is greater than total number of rows in spreadsheet\n");
        return false;
    }
    const std::string_view bytes = m_rows[size_t(row - 1)];
    // A workbook row is split into its fields. A text row comes back as one value, the whole line
    // without its outer quotes, so ReadCell finds nothing beyond column 1 there.
    if (m_bWorkbook) {
        values.clear();
        std::vector<std::string_view> fields;
        SplitLine(bytes, kWorkbookFieldSeparator, fields);
        for (std::string_view f : fields)
            values << DecodeFileText(QByteArray::fromRawData(f.data(), qsizetype(f.size())));
        return true;
    }
    QString text = DecodeFileText(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"')) text = text.mid(1, text.size() - 2);
    values = QStringList{text};
    return true;
}

bool CSpreadSheet::ReadCell(QString& value, short column, long row) {
    QStringList values;
    if (!ReadRow(values, row)) return false;
    // A column outside the row gives a null string and still returns true; false means that the
    // row does not exist.
    value = column >= 1 && column <= values.size() ? values[column - 1] : QString();
    return true;
}

std::string_view CSpreadSheet::RowBytes(long row) const {
    // A row out of range looks the same as an empty line.
    return row >= 1 && row <= TotalRows() ? m_rows[size_t(row - 1)] : std::string_view();
}

std::string_view CSpreadSheet::RowLine(long row) const {
    const std::string_view line = RowBytes(row);
    // The length check keeps a line of one single quote from matching as both the opening and the
    // closing one.
    if (!m_bWorkbook && line.size() >= 2 && line.front() == '"' && line.back() == '"')
        return line.substr(1, line.size() - 2);
    return line;
}

// The vector is cleared and refilled, so one vector can serve row after row and its old fields are
// lost.
void CSpreadSheet::RowFields(long row, std::vector<std::string_view>& fields) const {
    SplitLine(RowLine(row), FieldSeparator(), fields);
}

bool CSpreadSheet::Commit() {
    if (m_bWorkbook) { // a workbook is only read
        m_strLastError = QStringLiteral("Error writing file\n");
        return false;
    }
    QByteArray out;
    // The bytes of m_data already cover a bare newline per row; the extra byte per row is for the
    // added \r.
    out.reserve(m_data.size() + qsizetype(m_rows.size()));
    for (std::string_view row : m_rows) {
        out.append(row.data(), qsizetype(row.size()));
        out.append("\r\n");
    }
    // The copy goes beside the source under the added .bak ending; the source itself is not
    // written.
    if (!WriteFileAtomically(m_strFile + QStringLiteral(".bak"), out)) {
        m_strLastError = QStringLiteral("Error writing file\n");
        return false;
    }
    return true;
}

namespace {

// Empty fields between separators are kept, but nothing is added after a final one: "a,,b," gives
// "a", "" and "b", and an empty line gives no fields. Callers must therefore check the count
// before indexing. Quotes have no effect, so a separator inside them still splits.
template <typename Text, typename Piece, typename Char>
void SplitAt(const Text& line, Char separator, std::vector<Piece>& fields) {
    fields.clear();
    size_t start = 0;
    const size_t n = size_t(line.size());
    for (size_t i = 0; i < n; ++i) {
        if (line[i] != separator) continue;
        fields.push_back(Piece(line.data() + start, decltype(line.size())(i - start)));
        start = i + 1;
    }
    if (start < n) fields.push_back(Piece(line.data() + start, decltype(line.size())(n - start)));
}

} // namespace

// These fields are copies and may outlive line.
std::vector<QString> SplitLine(const QString& line) {
    std::vector<QString> fields;
    SplitAt(line, QChar(','), fields);
    return fields;
}

// These fields point into the characters of line, which must outlive them.
std::vector<std::string_view> SplitLine(std::string_view line) {
    std::vector<std::string_view> fields;
    SplitAt(line, ',', fields);
    return fields;
}

void SplitLine(std::string_view line, std::vector<std::string_view>& fields) {
    SplitAt(line, ',', fields);
}

void SplitLine(std::string_view line, char separator, std::vector<std::string_view>& fields) {
    SplitAt(line, separator, fields);
}
