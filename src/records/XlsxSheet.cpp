#include "records/XlsxSheet.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Members larger than this are refused: a workbook of the records the
// program holds is far smaller, and a crafted archive must not exhaust
// memory.
constexpr qint64 kMaxMemberBytes = 512LL * 1024 * 1024;

bool ReadMember(QuaZip& zip, const QString& name, QByteArray& out) {
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive)) return false;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly)) return false;
    if (file.usize() > kMaxMemberBytes) return false;
    out.clear();
    char buffer[65536];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0) return false;
        if (n == 0) break;
        if (out.size() + n > kMaxMemberBytes) return false;
        out.append(buffer, n);
    }
    file.close();
    return file.getZipError() == UNZ_OK;
}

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

} // namespace

QString XlsxSheet::Cell(int row, int column) const {
    if (row < 1 || size_t(row) > rows.size()) return {};
    const auto& r = rows[size_t(row - 1)];
    return column >= 1 && size_t(column) <= r.size() ? r[size_t(column - 1)] : QString();
}

int XlsxSheet::UsedCellsInRow(int row) const {
    if (row < 1 || size_t(row) > rows.size()) return 0;
    int used = 0;
    for (const QString& cell : rows[size_t(row - 1)])
        used += cell.isEmpty() ? 0 : 1;
    return used;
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
    const QDateTime base(date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    const qint64 seconds = std::llround(value * 86400.0);
    const QDateTime at = base.addSecs(seconds);
    QStringList parts;
    if (datePart) parts << at.toString(QStringLiteral("yyyy-MM-dd"));
    if (timePart) parts << at.toString(QStringLiteral("HH:mm:ss"));
    return parts.join(' ');
}

std::optional<XlsxSheet> ReadXlsxSheet(const QString& path, QString* error) {
    auto fail = [&](const QString& why) -> std::optional<XlsxSheet> {
        if (error) *error = why;
        return std::nullopt;
    };
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) return fail(QStringLiteral("not a zip archive"));

    // The workbook: the sheet shown first, its relation id, the date system.
    QByteArray bytes;
    if (!ReadMember(zip, QStringLiteral("xl/workbook.xml"), bytes))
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
    if (ReadMember(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), bytes)) {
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

    std::vector<QString> shared;
    if (ReadMember(zip, QStringLiteral("xl/sharedStrings.xml"), bytes)) {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"si") shared.push_back(ReadStringItem(xml));
        }
    }

    // Styles: the number format of each cell style.
    std::map<int, QString> formatCodes;
    std::vector<int> styleFormats;
    if (ReadMember(zip, QStringLiteral("xl/styles.xml"), bytes)) {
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

    if (!ReadMember(zip, sheetPath, bytes)) return fail(QStringLiteral("no worksheet part"));
    XlsxSheet sheet;
    QXmlStreamReader xml(bytes);
    int nextRow = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"row") {
            const int r = xml.attributes().value("r").toInt();
            nextRow = r > 0 ? r : nextRow;
            continue;
        }
        if (xml.name() != u"c") continue;
        const auto a = xml.attributes();
        int row = nextRow, column = 0;
        if (a.hasAttribute("r") && !ParseCellRef(a.value("r"), row, column))
            return fail(QStringLiteral("bad cell"));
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
        if (column == 0) {
            const auto& current =
                size_t(row) <= sheet.rows.size() ? sheet.rows[size_t(row - 1)] : std::vector<QString>();
            column = int(current.size()) + 1;
        }
        QString text;
        if (type == u"s") {
            const qsizetype i = value.toLongLong();
            text = i >= 0 && size_t(i) < shared.size() ? shared[size_t(i)] : QString();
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
        if (size_t(row) > sheet.rows.size()) sheet.rows.resize(size_t(row));
        auto& cells = sheet.rows[size_t(row - 1)];
        if (size_t(column) > cells.size()) cells.resize(size_t(column));
        cells[size_t(column - 1)] = text;
        nextRow = row;
    }
    if (xml.hasError()) return fail(QStringLiteral("damaged worksheet part"));
    while (!sheet.rows.empty() && sheet.rows.back().empty())
        sheet.rows.pop_back();
    return sheet;
}
