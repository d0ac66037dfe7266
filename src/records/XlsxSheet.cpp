/*
 * Reads one worksheet of an xlsx workbook into compact, sorted cell stores and gives up as soon as
 * a limit is passed. ReadXlsxSheet takes the zip parts in the order they are needed: the workbook
 * for the sheet and date system, the relations for the sheet's path, the shared strings, the
 * styles, and last the worksheet, streamed cell by cell. XlsxSheetBuilder fills the stores, and
 * its Finish has to run before the sheet is queried, because the lookups are binary searches. The
 * outcome is an XlsxRead that holds either a sheet or a failure with its detail.
 */
#include "records/XlsxSheet.h"

#include "base/BoundedFile.h"
#include "records/XlsxXml.h"
#include "records/ZipArchive.h"

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

using Failure = XlsxRead::Failure;

// "B12" -> column 2 (1-based), row 12; false when malformed.
bool ParseCellRef(QByteArrayView ref, int& row, int& column) {
    // Letters are digits of base 26 running from 1 to 26: in "AB12" A gives 1, then 1 * 26 + 2 =
    // 28, and the row is 12. The bounds are checked at each digit, so a long reference cannot
    // overflow. "B" fails for want of a row, "B12x" because characters are left over.
    qsizetype i = 0;
    column = 0;
    while (i < ref.size() && QChar::isLetter(uchar(ref[i])) && uchar(ref[i]) < 0x80) {
        column = column * 26 + (QChar::toUpper(uchar(ref[i])) - 'A' + 1);
        if (column > 16384) return false;
        ++i;
    }
    row = 0;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9') {
        row = row * 10 + (ref[i] - '0');
        if (row > 1048576) return false;
        ++i;
    }
    return i == ref.size() && column > 0 && row > 0;
}

// The reverse of ParseCellRef. One is taken off before each division because the letters have no
// zero: 28 gives 27 % 26 = 1, "B", then 27 / 26 = 1, "A", so "AB".
QString CellName(int row, int column) {
    QString name;
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar('A' + (column - 1) % 26));
    return name + QString::number(row);
}

// The UTF-8 text of a value or string item, gathered piece by piece up to
// `cap` characters: past it the text is dropped and only marked too long.
struct CappedText {
    explicit CappedText(int cap) : cap(cap) {}
    void Add(QByteArrayView piece) {
        if (tooLong) return;
        // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are left out, so a
        // two-byte letter counts once, even if its bytes arrive in two pieces.
        for (char b : piece)
            chars += (uchar(b) & 0xC0) != 0x80;
        if (chars > cap) {
            tooLong = true;
            // squeeze gives the memory back, and the early return above keeps later pieces from
            // filling it again.
            bytes.clear();
            bytes.squeeze();
            return;
        }
        bytes.append(piece);
    }
    void Reset() {
        chars = 0;
        tooLong = false;
        bytes.clear();
    }
    qint64 cap;
    qint64 chars = 0;
    bool tooLong = false;
    QByteArray bytes;
};

// The text of the <t> elements inside the element just started (a shared
// string item or an inline string), rich-text runs joined, phonetic runs
// skipped. With `stopWhenTooLong` it returns as soon as the text passes its
// cap; else it reads to the element's end. False on damaged XML.
bool ReadStringItem(XlsxXmlReader& xml, CappedText& out, bool stopWhenTooLong) {
    // The depth of the element just started. Its own end tag is the one that brings the depth
    // below this value, which ends the loop.
    const int depth = xml.Depth();
    int phonetic = 0;
    int inText = 0;
    for (;;) {
        switch (xml.Next()) {
        case XlsxXmlReader::Token::StartElement:
            if (xml.Name() == "rPh")
                ++phonetic;
            else if (xml.Name() == "t" && !phonetic)
                ++inText;
            break;
        case XlsxXmlReader::Token::EndElement:
            if (xml.Depth() < depth) return true;
            if (xml.Name() == "rPh")
                --phonetic;
            else if (xml.Name() == "t" && inText)
                --inText;
            break;
        case XlsxXmlReader::Token::Text:
            if (inText && !phonetic) {
                out.Add(xml.Text());
                // The reader is left in the middle of the element here, so a caller that asks for
                // this has to give up the sheet and not read on.
                if (out.tooLong && stopWhenTooLong) return true;
            }
            break;
        default:
            return false;
        }
    }
}

// Looks for a date or time letter outside quoted text, square brackets and the character after a
// backslash, '_' or '*'. So 0.0"days" and [Red]0.00 are plain numbers, while yyyy-mm-dd is a date.
bool IsDateFormatCode(const QString& code) {
    bool quoted = false, bracket = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '[')
            bracket = true;
        else if (c == ']')
            bracket = false;
        else if (bracket)
            continue;
        else if (c == '\\' || c == '_' || c == '*')
            ++i;
        else if (QStringLiteral("dmyhsDMYHS").contains(c))
            return true;
    }
    return false;
}

// An m stands for months unless an h or s is in the code, when it is taken as minutes: "mm-yy" has
// a date part, "mm:ss" has none. The h in "[h]:mm" counts as well, so that code is a time without
// a date.
bool HasDatePart(const QString& code) {
    return code.contains('d', Qt::CaseInsensitive) || code.contains('y', Qt::CaseInsensitive) ||
           (code.contains('m', Qt::CaseInsensitive) && !code.contains('h', Qt::CaseInsensitive) &&
            !code.contains('s', Qt::CaseInsensitive));
}

bool HasTimePart(const QString& code) {
    return code.contains('h', Qt::CaseInsensitive) || code.contains('s', Qt::CaseInsensitive);
}

// False (the read failed with the part's name) when the part unpacks to
// more than bound.
bool PartWithin(const ZipEntry& e, qint64 bound, XlsxRead& read) {
    // Goes by the size the archive entry gives, so a part that is too large is refused before it
    // is unpacked.
    if (e.size <= bound) return true;
    read.failure = Failure::PartTooLarge;
    read.detail = e.name;
    return false;
}

// A part read whole (the small ones: workbook, relations, styles).
bool ReadSmallPart(ZipArchive& zip, const QString& name, qint64 bound, QByteArray& out, XlsxRead& read) {
    out.clear();
    const ZipEntry* e = zip.Find(name);
    // False has two meanings for the callers: with read.failure still None the part is simply
    // absent, which the relations and styles may be; otherwise the failure is set and the read has
    // to end.
    if (!e || !PartWithin(*e, bound, read)) return false;
    QString why;
    auto member = zip.OpenMember(*e, &why);
    if (member) out = member->readAll();
    // readAll reports no error of its own, so the member is asked afterwards; a part that broke
    // off would otherwise pass as a short one.
    if (!member || member->Failed()) {
        read.failure = Failure::Unreadable;
        read.detail = member ? member->errorString() : why;
        return false;
    }
    return true;
}

// Makes room for `more` items, doubling as usual but never past `most`
// while that is enough: a store filled up to its limit never holds room
// for twice the limit.
template <typename Store> void GrowWithin(Store& store, qint64 more, qint64 most) {
    // With room for 1024 items, 1 more wanted and a limit of 1500, doubling gives 2048 and the
    // limit brings it down to 1500. When the items needed exceed the limit it is ignored, so the
    // room is there in any case; refusing them is the caller's task.
    const qint64 size = qint64(store.size()), capacity = qint64(store.capacity());
    if (size + more <= capacity) return;
    qint64 wanted = std::max<qint64>(capacity * 2, 1024);
    if (size + more <= most) wanted = std::min(wanted, most);
    store.reserve(decltype(store.size())(std::max(wanted, size + more)));
}

} // namespace

// Fills the stores of an XlsxSheet and turns a passed limit into a failure. The shared strings
// have to be added before the cells, because Add looks up their lengths. It keeps references to
// the sheet and the limits, so both must outlive it.
class XlsxSheetBuilder {
  public:
    XlsxSheetBuilder(XlsxSheet& sheet, const XlsxLimits& limits) : m_sheet(sheet), m_limits(limits) {
        // One entry for each cell and one more for each row: 10 rows of 3 columns allow 10 * 4 =
        // 40. The cast comes first so that the product is formed in 64 bits.
        m_maxEntries = qint64(limits.lastRow) * (limits.lastColumn + 1);
    }

    // A shared string; a text past the cap is kept as a mark only. False
    // when the workbook holds more strings than cells the import reads.
    bool AddShared(const CappedText& text, XlsxRead& read) {
        if (qint64(SharedCount()) >= m_maxEntries) {
            read.failure = Failure::PartTooLarge;
            read.detail = QStringLiteral("xl/sharedStrings.xml");
            return false;
        }
        GrowWithin(m_sheet.m_sharedAt, 1, m_maxEntries);
        GrowWithin(m_sheet.m_shared, text.bytes.size(), m_limits.sharedBytes);
        // Stored as offset and length, with -1 for a text past the cap. Such a text still takes
        // its place in the list; otherwise the indexes of all later strings would be off by one.
        m_sheet.m_sharedAt.emplace_back(uint32_t(m_sheet.m_shared.size()),
                                        text.tooLong ? -1 : int32_t(text.bytes.size()));
        m_sheet.m_shared += text.bytes;
        return true;
    }
    size_t SharedCount() const { return m_sheet.m_sharedAt.size(); }

    // A cell of the current row (text: its own UTF-8 text, or
    // sharedIndex); false when it refuses the workbook.
    bool Add(int row, int column, const QByteArray& text, qint64 sharedIndex, XlsxRead& read) {
        // A new row entry starts whenever the row differs from the last one. A row that comes back
        // later gets a second entry, which Finish merges.
        if (row != m_extentRow) {
            if (!Budget(read)) return false;
            GrowWithin(m_sheet.m_extents, 1, m_limits.lastRow);
            m_sheet.m_extents.push_back({row, 0});
            m_extentRow = row;
        }
        // A length of -1 is not blank, so a shared text past the cap still counts as a value in
        // the checks that follow.
        const int32_t sharedLength = sharedIndex < 0 ? 0 : m_sheet.m_sharedAt[size_t(sharedIndex)].second;
        const bool blank = sharedIndex < 0 ? text.isEmpty() : sharedLength == 0;
        // Checked before the text's length, so a text that is both too long and outside the
        // columns is reported as outside them.
        if (column > m_limits.lastColumn) {
            if (blank) return true; // formatting only
            read.failure = Failure::ValueBeyond;
            read.detail = CellName(row, column);
            return false;
        }
        // An overlong shared string is refused here, where a cell within the columns uses it, and
        // not when the strings are read; one that no such cell uses does no harm.
        if (sharedLength < 0) {
            read.failure = Failure::TextTooLong;
            read.detail = CellName(row, column);
            return false;
        }
        // A blank cell widens the row's extent but is not stored, so CellsInRow sees it and Cell
        // returns an empty text for it.
        int32_t& extent = m_sheet.m_extents.back().columns;
        extent = std::max(extent, column);
        if (blank) return true;
        if (!Budget(read)) return false;
        GrowWithin(m_sheet.m_cells, 1, m_maxEntries);
        if (sharedIndex >= 0) {
            // In a cell, a length of -1 means that the offset is an index into the shared strings.
            // TextOf tells the two forms apart by it.
            m_sheet.m_cells.push_back({row, column, uint32_t(sharedIndex), -1});
        } else {
            // Tested before the append, so m_texts stays within textBytes.
            if (m_sheet.m_texts.size() + text.size() > m_limits.textBytes) {
                read.failure = Failure::PartTooLarge;
                read.detail = m_sheetPart;
                return false;
            }
            GrowWithin(m_sheet.m_texts, text.size(), m_limits.textBytes);
            m_sheet.m_cells.push_back({row, column, uint32_t(m_sheet.m_texts.size()), int32_t(text.size())});
            m_sheet.m_texts += text;
        }
        return true;
    }

    void SetSheetPart(const QString& name) { m_sheetPart = name; }

    // The last column taken so far in the row being filled, or 0 when the row has no cells yet, so
    // that a first cell without a reference lands in column 1.
    int CurrentExtent(int row) const {
        return row == m_extentRow && !m_sheet.m_extents.empty() ? m_sheet.m_extents.back().columns : 0;
    }

    // Sorts the cells; a cell written twice keeps its last value. Rows
    // come in order in almost every workbook: no copy is made then.
    void Finish() {
        auto& cells = m_sheet.m_cells;
        const auto byPlace = [](const auto& a, const auto& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        };
        // The stable sort leaves cells of the same place in file order, which the pass below
        // relies on to let the later one win.
        if (!std::is_sorted(cells.begin(), cells.end(), byPlace))
            std::stable_sort(cells.begin(), cells.end(), byPlace);
        // Closes up the list in place: kept is the length of the finished part, and a cell at the
        // same place as the last kept one replaces it. B2 = 1 followed by B2 = 5 leaves one cell,
        // 5.
        size_t kept = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (kept > 0 && cells[kept - 1].row == cells[i].row && cells[kept - 1].column == cells[i].column)
                cells[kept - 1] = cells[i];
            else
                cells[kept++] = cells[i];
        }
        cells.resize(kept);
        auto& extents = m_sheet.m_extents;
        const auto byRow = [](const auto& a, const auto& b) { return a.row < b.row; };
        if (!std::is_sorted(extents.begin(), extents.end(), byRow))
            std::stable_sort(extents.begin(), extents.end(), byRow);
        // Entries of the same row merge to the widest: 3 and 5 columns give 5.
        kept = 0;
        for (size_t i = 0; i < extents.size(); ++i) {
            if (kept > 0 && extents[kept - 1].row == extents[i].row)
                extents[kept - 1].columns = std::max(extents[kept - 1].columns, extents[i].columns);
            else
                extents[kept++] = extents[i];
        }
        extents.resize(kept);
    }

  private:
    // Cells and row entries draw on one budget, counted before duplicates are merged, so a
    // workbook that repeats the same cell over and over is stopped as well.
    bool Budget(XlsxRead& read) {
        if (++m_entries <= m_maxEntries) return true;
        read.failure = Failure::TooManyCells;
        return false;
    }

    XlsxSheet& m_sheet;
    const XlsxLimits& m_limits;
    qint64 m_entries = 0;
    qint64 m_maxEntries = 0;
    // 0 before the first cell; rows start at 1, so the first cell opens a row entry.
    int m_extentRow = 0;
    QString m_sheetPart;
};

// Needs the order by row, then column, that Finish sets up. The pointer leads into m_cells; null
// means no text is stored at that place.
const XlsxSheet::Text* XlsxSheet::Find(int row, int column) const {
    const auto it = std::lower_bound(m_cells.begin(), m_cells.end(), std::make_pair(row, column),
                                     [](const Text& t, const std::pair<int, int>& at) {
                                         return t.row != at.first ? t.row < at.first : t.column < at.second;
                                     });
    return it != m_cells.end() && it->row == row && it->column == column ? &*it : nullptr;
}

QString XlsxSheet::TextOf(const Text& t) const {
    if (t.length < 0) {
        const auto& [offset, length] = m_sharedAt[t.offset];
        return QString::fromUtf8(m_shared.constData() + offset, length);
    }
    return QString::fromUtf8(m_texts.constData() + t.offset, t.length);
}

QString XlsxSheet::Cell(int row, int column) const {
    const Text* t = Find(row, column);
    return t ? TextOf(*t) : QString();
}

// Counts the filled cells wherever they stand: with only A4 and D4 filled the result is 2, while
// CellsInRow gives 4.
int XlsxSheet::UsedCellsInRow(int row) const {
    const auto first =
        std::lower_bound(m_cells.begin(), m_cells.end(), row, [](const Text& t, int r) { return t.row < r; });
    int used = 0;
    for (auto it = first; it != m_cells.end() && it->row == row; ++it)
        used += TextOf(*it).isEmpty() ? 0 : 1;
    return used;
}

// The highest column the row reaches, blank cells included, not a count of its values; 0 for a row
// without an entry.
int XlsxSheet::CellsInRow(int row) const {
    const auto it = std::lower_bound(m_extents.begin(), m_extents.end(), row,
                                     [](const Extent& e, int r) { return e.row < r; });
    return it != m_extents.end() && it->row == row ? it->columns : 0;
}

int XlsxSheet::LastRow() const {
    // From the end, passing over rows whose extent stayed 0: their cells were all blank and right
    // of the columns read.
    for (auto it = m_extents.rbegin(); it != m_extents.rend(); ++it)
        if (it->columns > 0) return it->row;
    return 0;
}

QString XlsxNumberText(double value, int id, const QString& code, bool date1904) {
    bool date = false, datePart = false, timePart = false;
    // The built-in formats are known by their ids alone, and 22 is both date and time. Ids from
    // 164 on are the workbook's own, so their code is examined.
    if ((id >= 14 && id <= 17) || id == 22) date = datePart = true;
    if ((id >= 18 && id <= 21) || id == 22 || (id >= 45 && id <= 47)) date = timePart = true;
    if (!date && id >= 164 && IsDateFormatCode(code)) {
        date = true;
        datePart = HasDatePart(code);
        timePart = HasTimePart(code);
    }
    // Values that cannot be a date are written as numbers; 2958465 is 9999-12-31 in the 1900
    // system. Whole numbers below 1e15 get no exponent or decimals; the others get 15 significant
    // digits, which hides binary rounding such as 0.30000000000000004.
    if (!date || !std::isfinite(value) || value < 0 || value > 2958465) {
        if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
            return QString::number(qint64(value));
        return QString::number(value, 'g', 15);
    }
    // Plain arithmetic: a workbook of records has a date or time in every
    // row, and date-time objects made per cell cost more than the rest of
    // the read.
    static const qint64 base1900 = QDate(1899, 12, 30).toJulianDay(),
                        base1904 = QDate(1904, 1, 1).toJulianDay();
    // Rounded to whole seconds before the split into day and time, so 23:59:59.7 carries into the
    // next day. 45292.5 is 3913272000 seconds: 45292 days, 2024-01-01, and 43200 seconds left,
    // 12:00:00.
    const qint64 seconds = std::llround(value * 86400.0);
    const QDate day = QDate::fromJulianDay((date1904 ? base1904 : base1900) + seconds / 86400);
    const int second = int(seconds % 86400);
    char text[64];
    int n = 0;
    if (datePart) n = std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year(), day.month(), day.day());
    if (datePart && timePart) text[n++] = ' ';
    if (timePart)
        n += std::snprintf(text + n, sizeof text - size_t(n), "%02d:%02d:%02d", second / 3600,
                           second / 60 % 60, second % 60);
    return QString::fromLatin1(text, n);
}

XlsxRead ReadXlsxSheet(const QString& path, const XlsxLimits& limits, const XlsxProgress& progress) {
    XlsxRead read;
    QFile file;
    switch (OpenBoundedFile(path, limits.fileBytes, file)) {
    case BoundedOpen::Opened:
        return ReadXlsxSheet(&file, limits, progress);
    case BoundedOpen::TooLarge:
        read.failure = Failure::FileTooLarge;
        return read;
    case BoundedOpen::NotRegular:
        read.failure = Failure::Unreadable;
        read.detail = QStringLiteral("not a file");
        return read;
    // Goes on to the common failure below the switch.
    case BoundedOpen::Missing:
        break;
    }
    read.failure = Failure::Unreadable;
    read.detail = QStringLiteral("cannot be opened");
    return read;
}

XlsxRead ReadXlsxSheet(QIODevice* device, const XlsxLimits& limits, const XlsxProgress& progress) {
    XlsxRead read;
    // Keeps a failure that a helper has already set, so a caller can give a general reason without
    // hiding the more exact one.
    auto fail = [&](const QString& why) {
        if (read.failure == Failure::None) {
            read.failure = Failure::Unreadable;
            read.detail = why;
        }
        return read;
    };
    if (device->size() > limits.fileBytes) {
        read.failure = Failure::FileTooLarge;
        return read;
    }
    ZipArchive zip(device);
    QString why;
    if (!zip.Open(&why)) return fail(why);
    // What any part may unpack to: a workbook of the records the program
    // keeps compresses far less than this.
    const qint64 partBound = std::max(limits.floorBytes, limits.expansion * device->size());
    // partBound is at least floorBytes, so the small parts are held to floorBytes however large
    // the file is.
    const qint64 smallBound = std::min(partBound, limits.floorBytes);

    // The workbook: the sheet shown first, its relation id, the date system.
    QByteArray bytes;
    if (!ReadSmallPart(zip, QStringLiteral("xl/workbook.xml"), smallBound, bytes, read))
        return fail(QStringLiteral("no workbook part"));
    bool date1904 = false;
    int activeTab = 0;
    std::vector<QString> sheetIds;
    {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            // The relation id carries a namespace prefix in the file, so it is found by its local
            // name; the sheet's own number is called sheetId and does not match.
            const auto a = xml.attributes();
            if (xml.name() == u"workbookPr")
                date1904 = a.value("date1904") == u"1" || a.value("date1904") == u"true";
            else if (xml.name() == u"workbookView")
                activeTab = a.value("activeTab").toInt();
            else if (xml.name() == u"sheet")
                for (const QXmlStreamAttribute& attr : a)
                    if (attr.name() == u"id") sheetIds.push_back(attr.value().toString());
        }
        if (xml.hasError()) return fail(QStringLiteral("damaged workbook part"));
    }
    if (sheetIds.empty()) return fail(QStringLiteral("no worksheet"));
    // A tab number outside the list is drawn to its nearest end: 5 with three sheets takes the
    // third. The list is known not to be empty here, which the clamp needs.
    const QString sheetId = sheetIds[size_t(std::clamp<int>(activeTab, 0, int(sheetIds.size()) - 1))];

    // The path used when the relations part is absent or gives no usable target for the sheet.
    QString sheetPath = QStringLiteral("xl/worksheets/sheet1.xml");
    if (ReadSmallPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), smallBound, bytes, read)) {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != u"Relationship") continue;
            if (xml.attributes().value("Id") != sheetId) continue;
            // A target is relative to xl/ unless it starts with a slash: worksheets/sheet2.xml and
            // /xl/worksheets/sheet2.xml both give xl/worksheets/sheet2.xml. A target with ".." in
            // it is passed over.
            QString target = xml.attributes().value("Target").toString();
            if (target.startsWith('/'))
                target = target.mid(1);
            else
                target = QStringLiteral("xl/") + target;
            if (!target.contains(QStringLiteral(".."))) sheetPath = target;
        }
    }
    if (read.failure != Failure::None) return read;

    XlsxSheet sheet;
    XlsxSheetBuilder builder(sheet, limits);
    const ZipEntry* sharedEntry = zip.Find(QStringLiteral("xl/sharedStrings.xml"));
    const ZipEntry* sheetEntry = zip.Find(sheetPath);
    if (!sheetEntry) return fail(QStringLiteral("no worksheet part"));
    builder.SetSheetPart(sheetEntry->name);
    // The progress is the share of the two large parts read; it moves with
    // every chunk, however few elements a part holds.
    const double sharedSize = sharedEntry ? double(sharedEntry->size) : 0.0;
    // At least 1, so that two empty parts do not lead to a division by zero.
    const double allSize = std::max(1.0, sharedSize + double(sheetEntry->size));
    int lastPercent = -1;
    // Builds the callback handed to the XML reader; returning false asks it to stop. With 300
    // bytes of strings and 700 of sheet, half of the sheet read gives (300 + 350) * 100 / 1000 =
    // 65. It ends at 99, as 100 is reported once the sheet is finished.
    const auto watch = [&](ZipMemberDevice* member, double before, double size) {
        return [&progress, &lastPercent, member, before, size, allSize] {
            if (progress.stop && *progress.stop) return false;
            const int percent = std::clamp(int((before + member->Progress() * size) * 100 / allSize), 0, 99);
            if (progress.percent && percent != lastPercent) progress.percent(lastPercent = percent);
            return true;
        };
    };
    // A stop also reaches the loops as an error, so it is sorted out first. After that an
    // unpacking error of the member takes precedence over the general text, being the more exact
    // cause.
    const auto xmlFailed = [&](const XlsxXmlReader& xml, const ZipMemberDevice& member, const QString& what) {
        if (xml.Stopped()) {
            read.failure = Failure::Stopped;
            return read;
        }
        return fail(member.Failed() ? member.errorString() : what);
    };
    if (sharedEntry) {
        if (!PartWithin(*sharedEntry, std::min(partBound, limits.sharedBytes), read)) return read;
        auto member = zip.OpenMember(*sharedEntry, &why);
        if (!member) return fail(why);
        XlsxXmlReader xml(member.get(), watch(member.get(), 0.0, sharedSize));
        CappedText item(limits.cellChars);
        for (auto t = xml.Next(); t != XlsxXmlReader::Token::End; t = xml.Next()) {
            if (t == XlsxXmlReader::Token::Error)
                return xmlFailed(xml, *member, QStringLiteral("damaged shared strings part"));
            if (t != XlsxXmlReader::Token::StartElement || xml.Name() != "si") continue;
            item.Reset();
            // Read to the end of the item even past the cap, since the loop goes on with the next
            // string.
            if (!ReadStringItem(xml, item, false))
                return xmlFailed(xml, *member, QStringLiteral("damaged shared strings part"));
            if (!builder.AddShared(item, read)) return read;
        }
        // Asked once more at the end: XML that closes properly does not prove that the member was
        // unpacked without error.
        if (member->Failed()) return fail(member->errorString());
    }

    // Styles: the number format of each cell style.
    std::map<int, QString> formatCodes;
    std::vector<int> styleFormats;
    if (ReadSmallPart(zip, QStringLiteral("xl/styles.xml"), smallBound, bytes, read)) {
        QXmlStreamReader xml(bytes);
        // A cell's style number counts the xf elements within cellXfs. The styles part has xf
        // elements in other lists too, and taking those in would shift the numbers.
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == u"numFmt")
                    formatCodes[xml.attributes().value("numFmtId").toInt()] =
                        xml.attributes().value("formatCode").toString();
                else if (xml.name() == u"cellXfs")
                    inCellXfs = true;
                else if (inCellXfs && xml.name() == u"xf")
                    styleFormats.push_back(xml.attributes().value("numFmtId").toInt());
            } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
                inCellXfs = false;
            }
        }
    }
    if (read.failure != Failure::None) return read;

    if (!PartWithin(*sheetEntry, partBound, read)) return read;
    auto member = zip.OpenMember(*sheetEntry, &why);
    if (!member) return fail(why);
    XlsxXmlReader xml(member.get(), watch(member.get(), sharedSize, double(sheetEntry->size)));
    const QString damaged = QStringLiteral("damaged worksheet part");
    int currentRow = 0;
    CappedText value(limits.cellChars), inlineText(limits.cellChars);
    for (auto t = xml.Next(); t != XlsxXmlReader::Token::End; t = xml.Next()) {
        if (t == XlsxXmlReader::Token::Error) return xmlFailed(xml, *member, damaged);
        if (t != XlsxXmlReader::Token::StartElement) continue;
        if (xml.Name() == "row") {
            const int r = xml.Attribute("r").toInt();
            // A row without a number follows the one before it.
            currentRow = r > 0 ? r : currentRow + 1;
            if (currentRow > limits.lastRow) break; // rows the import never uses
            continue;
        }
        if (xml.Name() != "c") continue;
        // A cell's own reference decides its place, over the row element it stands in.
        int row = std::max(currentRow, 1), column = 0;
        const QByteArrayView ref = xml.Attribute("r");
        if (!ref.isNull() && !ParseCellRef(ref, row, column)) return fail(QStringLiteral("bad cell"));
        if (row > limits.lastRow) break;
        // Without a reference the cell goes right after the widest one so far: after C5 the extent
        // is 3, so it becomes D5.
        if (column == 0) column = builder.CurrentExtent(row) + 1;
        // Held as a copy, because it is used after the reader has moved on through the cell's
        // content.
        const QByteArray type = xml.Attribute("t").toByteArray();
        const int style = xml.Attribute("s").toInt();
        value.Reset();
        inlineText.Reset();
        bool hasInline = false, inValue = false;
        const int depth = xml.Depth();
        // The cell's content, up to its end or the first text past the cap.
        while (!value.tooLong && !inlineText.tooLong) {
            t = xml.Next();
            if (t == XlsxXmlReader::Token::Error || t == XlsxXmlReader::Token::End)
                return xmlFailed(xml, *member, damaged);
            // Only a direct child of the cell counts as its value; a v deeper down is ignored.
            if (t == XlsxXmlReader::Token::StartElement && xml.Name() == "v" && xml.Depth() == depth + 1) {
                value.Reset();
                inValue = true;
            } else if (t == XlsxXmlReader::Token::StartElement && xml.Name() == "is") {
                inlineText.Reset();
                // Reads through the end of the is element, so this loop goes on behind it.
                if (!ReadStringItem(xml, inlineText, true)) return xmlFailed(xml, *member, damaged);
                hasInline = true;
            } else if (t == XlsxXmlReader::Token::EndElement) {
                if (xml.Depth() < depth) break;
                if (xml.Name() == "v") inValue = false;
            } else if (t == XlsxXmlReader::Token::Text && inValue) {
                value.Add(xml.Text());
            }
        }
        if (value.tooLong || inlineText.tooLong) {
            // A value right of the columns read says so first.
            read.failure = column > limits.lastColumn ? Failure::ValueBeyond : Failure::TextTooLong;
            read.detail = CellName(row, column);
            return read;
        }
        QByteArray text;
        qint64 sharedIndex = -1;
        const QByteArray& v = value.bytes;
        // An index that does not read or lies past the strings leaves the cell blank instead of
        // failing the workbook.
        if (type == "s") {
            bool ok = false;
            const qint64 i = v.trimmed().toLongLong(&ok);
            if (ok && i >= 0 && size_t(i) < builder.SharedCount()) sharedIndex = i;
        } else if (type == "inlineStr")
            text = hasInline ? inlineText.bytes : v;
        else if (type == "str" || type == "e")
            text = v;
        else if (type == "b")
            text = v.trimmed() == "1" ? QByteArrayLiteral("TRUE") : QByteArrayLiteral("FALSE");
        else if (!v.isEmpty()) {
            // Other types, or none, are read as numbers. What does not parse, such as an ISO date,
            // keeps its text as it stands. A style outside the list counts as format 0, which is
            // no date.
            bool ok = false;
            const double number = QString::fromUtf8(v).toDouble(&ok);
            const int fmt =
                style >= 0 && size_t(style) < styleFormats.size() ? styleFormats[size_t(style)] : 0;
            const auto code = formatCodes.find(fmt);
            text = ok ? XlsxNumberText(number, fmt, code != formatCodes.end() ? code->second : QString(),
                                       date1904)
                            .toUtf8()
                      : v;
        }
        if (!builder.Add(row, column, text, sharedIndex, read)) return read;
        // Follows the cell's reference, so that cells and rows without one continue from there.
        currentRow = row;
    }
    if (member->Failed()) return fail(member->errorString());
    // Sorting has to come before the sheet is handed over, which happens on this path alone; after
    // a failure read.sheet stays empty.
    builder.Finish();
    if (progress.percent) progress.percent(100);
    read.sheet = std::move(sheet);
    return read;
}
