#include "records/XlsxSheet.h"

#include "base/BoundedFile.h"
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
bool ParseCellRef(QStringView ref, int& row, int& column) {
    int i = 0;
    column = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (column > 16384) return false;
        ++i;
    }
    row = 0;
    while (i < ref.size() && ref[i].isDigit()) {
        row = row * 10 + (ref[i].unicode() - '0');
        if (row > 1048576) return false;
        ++i;
    }
    return i == ref.size() && column > 0 && row > 0;
}

// Text of the <t> elements inside the current element (a shared string
// item or an inline string), rich-text runs joined, phonetic runs skipped.
QString ReadStringItem(QXmlStreamReader& xml) {
    QString text;
    const QString end = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && !phonetic)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return text;
}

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
    if (e.size <= bound) return true;
    read.failure = Failure::PartTooLarge;
    read.detail = e.name;
    return false;
}

// A part read whole (the small ones: workbook, relations, styles).
bool ReadSmallPart(ZipArchive& zip, const QString& name, qint64 bound, QByteArray& out, XlsxRead& read) {
    out.clear();
    const ZipEntry* e = zip.Find(name);
    if (!e || !PartWithin(*e, bound, read)) return false;
    QString why;
    auto member = zip.OpenMember(*e, &why);
    if (member) out = member->readAll();
    if (!member || member->Failed()) {
        read.failure = Failure::Unreadable;
        read.detail = member ? member->errorString() : why;
        return false;
    }
    return true;
}

} // namespace

class XlsxSheetBuilder {
  public:
    XlsxSheetBuilder(XlsxSheet& sheet, const XlsxLimits& limits) : m_sheet(sheet), m_limits(limits) {
        m_maxEntries = qint64(limits.lastRow) * (limits.lastColumn + 1);
    }

    void AddShared(const QString& text) {
        const QByteArray bytes = text.toUtf8();
        m_sheet.m_sharedAt.emplace_back(uint32_t(m_sheet.m_shared.size()), int32_t(bytes.size()));
        m_sheet.m_shared += bytes;
    }
    size_t SharedCount() const { return m_sheet.m_sharedAt.size(); }

    // A cell of the current row; false when it refuses the workbook.
    bool Add(int row, int column, const QString& text, qint64 sharedIndex, XlsxRead& read) {
        if (row != m_extentRow) {
            if (!Budget(read)) return false;
            m_sheet.m_extents.push_back({row, 0});
            m_extentRow = row;
        }
        const bool blank =
            sharedIndex < 0 ? text.isEmpty() : m_sheet.m_sharedAt[size_t(sharedIndex)].second == 0;
        if (column > m_limits.lastColumn) {
            if (blank) return true; // formatting only
            read.failure = Failure::ValueBeyond;
            read.detail = ColumnName(column) + QString::number(row);
            return false;
        }
        int32_t& extent = m_sheet.m_extents.back().columns;
        extent = std::max(extent, column);
        if (blank) return true;
        if (!Budget(read)) return false;
        if (sharedIndex >= 0) {
            m_sheet.m_cells.push_back({row, column, uint32_t(sharedIndex), -1});
        } else {
            const QByteArray bytes = text.toUtf8();
            m_sheet.m_cells.push_back({row, column, uint32_t(m_sheet.m_texts.size()), int32_t(bytes.size())});
            m_sheet.m_texts += bytes;
        }
        return true;
    }

    int CurrentExtent(int row) const {
        return row == m_extentRow && !m_sheet.m_extents.empty() ? m_sheet.m_extents.back().columns : 0;
    }

    // Sorts the cells; a cell written twice keeps its last value.
    void Finish() {
        auto& cells = m_sheet.m_cells;
        std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        std::vector<XlsxSheet::Text> kept;
        kept.reserve(cells.size());
        for (const auto& c : cells) {
            if (!kept.empty() && kept.back().row == c.row && kept.back().column == c.column)
                kept.back() = c;
            else
                kept.push_back(c);
        }
        cells.swap(kept);
        auto& extents = m_sheet.m_extents;
        std::stable_sort(extents.begin(), extents.end(),
                         [](const auto& a, const auto& b) { return a.row < b.row; });
        std::vector<XlsxSheet::Extent> merged;
        for (const auto& e : extents) {
            if (!merged.empty() && merged.back().row == e.row)
                merged.back().columns = std::max(merged.back().columns, e.columns);
            else
                merged.push_back(e);
        }
        extents.swap(merged);
    }

  private:
    static QString ColumnName(int column) {
        QString name;
        for (; column > 0; column = (column - 1) / 26)
            name.prepend(QChar('A' + (column - 1) % 26));
        return name;
    }
    bool Budget(XlsxRead& read) {
        if (++m_entries <= m_maxEntries) return true;
        read.failure = Failure::TooManyCells;
        return false;
    }

    XlsxSheet& m_sheet;
    const XlsxLimits& m_limits;
    qint64 m_entries = 0;
    qint64 m_maxEntries = 0;
    int m_extentRow = 0;
};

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

int XlsxSheet::UsedCellsInRow(int row) const {
    const auto first =
        std::lower_bound(m_cells.begin(), m_cells.end(), row, [](const Text& t, int r) { return t.row < r; });
    int used = 0;
    for (auto it = first; it != m_cells.end() && it->row == row; ++it)
        used += TextOf(*it).isEmpty() ? 0 : 1;
    return used;
}

int XlsxSheet::CellsInRow(int row) const {
    const auto it = std::lower_bound(m_extents.begin(), m_extents.end(), row,
                                     [](const Extent& e, int r) { return e.row < r; });
    return it != m_extents.end() && it->row == row ? it->columns : 0;
}

int XlsxSheet::LastRow() const {
    for (auto it = m_extents.rbegin(); it != m_extents.rend(); ++it)
        if (it->columns > 0) return it->row;
    return 0;
}

QString XlsxNumberText(double value, int id, const QString& code, bool date1904) {
    bool date = false, datePart = false, timePart = false;
    if ((id >= 14 && id <= 17) || id == 22) date = datePart = true;
    if ((id >= 18 && id <= 21) || id == 22 || (id >= 45 && id <= 47)) date = timePart = true;
    if (!date && id >= 164 && IsDateFormatCode(code)) {
        date = true;
        datePart = HasDatePart(code);
        timePart = HasTimePart(code);
    }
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
    case BoundedOpen::Missing:
        break;
    }
    read.failure = Failure::Unreadable;
    read.detail = QStringLiteral("cannot be opened");
    return read;
}

XlsxRead ReadXlsxSheet(QIODevice* device, const XlsxLimits& limits, const XlsxProgress& progress) {
    XlsxRead read;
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
    const QString sheetId = sheetIds[size_t(std::clamp<int>(activeTab, 0, int(sheetIds.size()) - 1))];

    QString sheetPath = QStringLiteral("xl/worksheets/sheet1.xml");
    if (ReadSmallPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), smallBound, bytes, read)) {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != u"Relationship") continue;
            if (xml.attributes().value("Id") != sheetId) continue;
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
    if (const ZipEntry* e = zip.Find(QStringLiteral("xl/sharedStrings.xml"))) {
        if (!PartWithin(*e, std::min(partBound, limits.sharedBytes), read)) return read;
        auto member = zip.OpenMember(*e, &why);
        if (!member) return fail(why);
        QXmlStreamReader xml(member.get());
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"si") builder.AddShared(ReadStringItem(xml));
            if (progress.stop && *progress.stop) {
                read.failure = Failure::Stopped;
                return read;
            }
        }
        if (member->Failed()) return fail(member->errorString());
    }

    // Styles: the number format of each cell style.
    std::map<int, QString> formatCodes;
    std::vector<int> styleFormats;
    if (ReadSmallPart(zip, QStringLiteral("xl/styles.xml"), smallBound, bytes, read)) {
        QXmlStreamReader xml(bytes);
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

    const ZipEntry* sheetEntry = zip.Find(sheetPath);
    if (!sheetEntry) return fail(QStringLiteral("no worksheet part"));
    if (!PartWithin(*sheetEntry, partBound, read)) return read;
    auto member = zip.OpenMember(*sheetEntry, &why);
    if (!member) return fail(why);
    QXmlStreamReader xml(member.get());
    int currentRow = 0;
    int lastPercent = -1;
    qint64 steps = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if ((++steps & 1023) == 0) {
            if (progress.stop && *progress.stop) {
                read.failure = Failure::Stopped;
                return read;
            }
            const int percent = int(member->Progress() * 100);
            if (progress.percent && percent != lastPercent) progress.percent(lastPercent = percent);
        }
        if (xml.name() == u"row") {
            const int r = xml.attributes().value("r").toInt();
            currentRow = r > 0 ? r : currentRow + 1;
            if (currentRow > limits.lastRow) break; // rows the import never uses
            continue;
        }
        if (xml.name() != u"c") continue;
        const auto a = xml.attributes();
        int row = std::max(currentRow, 1), column = 0;
        if (a.hasAttribute("r") && !ParseCellRef(a.value("r"), row, column))
            return fail(QStringLiteral("bad cell"));
        if (row > limits.lastRow) break;
        const QString type = a.value("t").toString();
        const int style = a.value("s").toInt();
        QString value, inlineText;
        bool hasInline = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"v")
                value = xml.readElementText();
            else if (xml.isStartElement() && xml.name() == u"is") {
                inlineText = ReadStringItem(xml);
                hasInline = true;
            } else if (xml.isEndElement() && xml.name() == u"c")
                break;
        }
        if (column == 0) column = builder.CurrentExtent(row) + 1;
        QString text;
        qint64 sharedIndex = -1;
        if (type == u"s") {
            bool ok = false;
            const qint64 i = value.toLongLong(&ok);
            if (ok && i >= 0 && size_t(i) < builder.SharedCount()) sharedIndex = i;
        } else if (type == u"inlineStr")
            text = hasInline ? inlineText : value;
        else if (type == u"str" || type == u"e")
            text = value;
        else if (type == u"b")
            text = value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        else if (!value.isEmpty()) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            const int fmt =
                style >= 0 && size_t(style) < styleFormats.size() ? styleFormats[size_t(style)] : 0;
            const auto code = formatCodes.find(fmt);
            text = ok ? XlsxNumberText(number, fmt, code != formatCodes.end() ? code->second : QString(),
                                       date1904)
                      : value;
        }
        if (!builder.Add(row, column, text, sharedIndex, read)) return read;
        currentRow = row;
    }
    if (member->Failed()) return fail(member->errorString());
    if (xml.hasError()) return fail(QStringLiteral("damaged worksheet part"));
    builder.Finish();
    if (progress.percent) progress.percent(100);
    read.sheet = std::move(sheet);
    return read;
}
