#include "records/BiffWorkbook.h"

#include "base/BoundedFile.h"

#include <QFile>

#include <freexl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFEu;
constexpr uint32_t kFree = 0xFFFFFFFFu;
constexpr int kHeaderBytes = 512;
constexpr qsizetype kMaxRecordBytes = 8224; // the longest record BIFF8 allows

uint32_t U16(const QByteArray& b, qsizetype at) {
    if (at < 0 || at + 2 > b.size()) return 0;
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8;
}
uint32_t U32(const QByteArray& b, qsizetype at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}

// The compound file's sectors, read as the library reads them.
class Container {
  public:
    explicit Container(const QByteArray& bytes) : m_bytes(bytes) {}

    WorkbookRefusal Open() {
        static const char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (!m_bytes.startsWith(QByteArray::fromRawData(kSignature, 8))) return WorkbookRefusal::NotWorkbook;
        if (m_bytes.size() < kHeaderBytes) return WorkbookRefusal::Damaged;
        const uint32_t shift = U16(m_bytes, 0x1E);
        if (shift != 9 && shift != 12) return WorkbookRefusal::Damaged;
        m_sectorBytes = qsizetype(1) << shift;
        m_sectors = uint32_t((m_bytes.size() + m_sectorBytes - 1) / m_sectorBytes - 1);
        const uint32_t fatSectors = U32(m_bytes, 0x2C);
        const uint32_t miniFatSectors = U32(m_bytes, 0x40);
        const uint32_t difatSectors = U32(m_bytes, 0x48);
        // Every table claims sectors of the file itself: more is a claim
        // the library would allocate for.
        if (fatSectors > m_sectors || miniFatSectors > m_sectors || difatSectors > m_sectors)
            return WorkbookRefusal::Damaged;

        // The table of table sectors: the library reads every entry that is
        // not free, so an entry beyond the count must be free.
        std::vector<uint32_t> fat;
        for (uint32_t i = 0; i < 109; ++i) {
            const uint32_t entry = U32(m_bytes, 0x4C + 4 * i);
            if (i < fatSectors)
                fat.push_back(entry);
            else if (entry != kFree)
                return WorkbookRefusal::Damaged;
        }
        uint32_t difat = U32(m_bytes, 0x44);
        const uint32_t perSector = uint32_t(m_sectorBytes / 4);
        for (uint32_t d = 0; d < difatSectors; ++d) {
            if (difat >= m_sectors) return WorkbookRefusal::Damaged;
            const qsizetype base = Offset(difat);
            for (uint32_t i = 0; i + 1 < perSector; ++i) {
                const uint32_t entry = U32(m_bytes, base + 4 * i);
                if (fat.size() < fatSectors)
                    fat.push_back(entry);
                else if (entry != kFree)
                    return WorkbookRefusal::Damaged;
            }
            difat = U32(m_bytes, base + 4 * (perSector - 1));
        }
        if (fat.size() < fatSectors) return WorkbookRefusal::Damaged;
        m_fat.reserve(size_t(fatSectors) * perSector);
        for (uint32_t s : fat) {
            if (s >= m_sectors) return WorkbookRefusal::Damaged;
            for (uint32_t i = 0; i < perSector; ++i)
                m_fat.push_back(U32(m_bytes, Offset(s) + 4 * i));
        }
        return WorkbookRefusal::None;
    }

    // The bytes of a chain of sectors; false when it leaves the file or
    // loops.
    bool Chain(uint32_t start, QByteArray& out) const {
        out.clear();
        for (uint32_t s = start, steps = 0; s != kEndOfChain; s = m_fat[s], ++steps) {
            if (s >= m_sectors || s >= m_fat.size() || steps >= m_sectors) return false;
            out.append(m_bytes.constData() + Offset(s), std::min(m_sectorBytes, m_bytes.size() - Offset(s)));
        }
        return true;
    }

    // The workbook stream ("Workbook", or "Book" of older files).
    WorkbookRefusal Workbook(QByteArray& stream) const {
        QByteArray directory;
        if (!Chain(U32(m_bytes, 0x30), directory) || directory.size() < 128) return WorkbookRefusal::Damaged;
        const QByteArray root = directory.left(128);
        // One workbook stream only: which of several the library takes is
        // its own affair.
        qsizetype entry = -1;
        for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
            // The library converts every entry's name by its stated length.
            const uint32_t nameBytes = U16(directory, at + 0x40);
            if (nameBytes > 64) return WorkbookRefusal::Damaged;
            const QString name =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(directory.constData() + at),
                                   qsizetype(nameBytes / 2))
                    .remove(QChar(0));
            if (uint8_t(directory[at + 0x42]) != 2) continue;
            if (name.compare(QStringLiteral("Workbook"), Qt::CaseInsensitive) == 0 ||
                name.compare(QStringLiteral("Book"), Qt::CaseInsensitive) == 0) {
                if (entry >= 0) return WorkbookRefusal::Damaged;
                entry = at;
            }
        }
        if (entry < 0) return WorkbookRefusal::NotWorkbook;
        const uint32_t start = U32(directory, entry + 0x74);
        const uint32_t size = U32(directory, entry + 0x78);
        if (size < U32(m_bytes, 0x38)) {
            // A small stream lives in 64-byte sectors of the root's stream.
            QByteArray miniFat, mini;
            if (!Chain(U32(m_bytes, 0x3C), miniFat) || !Chain(U32(root, 0x74), mini))
                return WorkbookRefusal::Damaged;
            stream.clear();
            const uint32_t miniSectors = uint32_t(mini.size() / 64);
            for (uint32_t s = start, steps = 0; s != kEndOfChain;
                 s = U32(miniFat, qsizetype(s) * 4), ++steps) {
                if (s >= miniSectors || steps >= miniSectors) return WorkbookRefusal::Damaged;
                stream.append(mini.constData() + qsizetype(s) * 64, 64);
            }
            if (stream.size() != (qsizetype(size) + 63) / 64 * 64) return WorkbookRefusal::Damaged;
        } else if (!Chain(start, stream) ||
                   stream.size() != (qsizetype(size) + m_sectorBytes - 1) / m_sectorBytes * m_sectorBytes) {
            return WorkbookRefusal::Damaged;
        }
        // The library reads the chain to its end: the records are checked
        // over all of it, the last sector's rest included.
        return WorkbookRefusal::None;
    }

  private:
    qsizetype Offset(uint32_t sector) const { return (qsizetype(sector) + 1) * m_sectorBytes; }

    const QByteArray& m_bytes;
    qsizetype m_sectorBytes = 512;
    uint32_t m_sectors = 0;
    std::vector<uint32_t> m_fat;
};

// The records the library sizes its tables by: every sheet's dimensions
// (read both as BIFF8 and as BIFF5 lays them out, the larger counting; at
// most one per sheet, as the library keeps only the last) and the string
// table's count; an encrypted workbook is refused here. The records are
// walked from the start and from each sheet's recorded place, as the
// library may reach them either way.
class RecordCheck {
  public:
    explicit RecordCheck(const QByteArray& stream) : m_stream(stream) {}

    WorkbookRefusal Run() {
        std::vector<uint32_t> sheets;
        if (const WorkbookRefusal r = Walk(0, false, &sheets); r != WorkbookRefusal::None) return r;
        for (uint32_t place : sheets)
            if (const WorkbookRefusal r = Walk(place, true, nullptr); r != WorkbookRefusal::None) return r;
        return WorkbookRefusal::None;
    }

  private:
    WorkbookRefusal Walk(qsizetype at, bool oneSheet, std::vector<uint32_t>* sheets) {
        bool inSheet = false;
        int dimensions = 0;
        for (; at >= 0 && at + 4 <= m_stream.size(); at += 4 + qsizetype(U16(m_stream, at + 2))) {
            const uint32_t id = U16(m_stream, at);
            const qsizetype data = at + 4;
            // The library copies a record by its stated length.
            const qsizetype length = qsizetype(U16(m_stream, at + 2));
            if (length > kMaxRecordBytes || data + length > m_stream.size()) return WorkbookRefusal::Damaged;
            switch (id) {
            case 0x002F: // FILEPASS
                return WorkbookRefusal::Protected;
            case 0x0009:
            case 0x0209:
            case 0x0409:
            case 0x0809: // BOF
                if (!m_versionKnown) {
                    m_versionKnown = true;
                    m_biff8 = U16(m_stream, data) == 0x0600;
                }
                inSheet = true;
                dimensions = 0;
                break;
            case 0x000A: // EOF
                if (oneSheet) return WorkbookRefusal::None;
                inSheet = false;
                break;
            case 0x0085: // BOUNDSHEET
                if (!TextFits(data, length, 6, 1)) return WorkbookRefusal::Damaged;
                if (sheets && sheets->size() < 0x10000) sheets->push_back(U32(m_stream, data));
                break;
            case 0x041E: // FORMAT
                if (!TextFits(data, length, 2, m_biff8 ? 2 : 1)) return WorkbookRefusal::Damaged;
                break;
            case 0x0204: // LABEL
            case 0x00D6: // RSTRING
                if (!TextFits(data, length, 6, 2)) return WorkbookRefusal::Damaged;
                break;
            case 0x00FC: // SST
                if (oneSheet || ++m_stringTables > 1 || !StringsFit(at)) return WorkbookRefusal::Damaged;
                break;
            case 0x0000:
            case 0x0200: { // DIMENSIONS (BIFF2, BIFF3 and later)
                if (!inSheet) break;
                if (++dimensions > 1) return WorkbookRefusal::Damaged;
                const qint64 biff8 = qint64(U32(m_stream, data + 4)) * U16(m_stream, data + 10);
                const qint64 biff5 = qint64(U16(m_stream, data + 2)) * U16(m_stream, data + 6);
                m_cells += std::max(biff8, biff5);
                if (m_cells > kMaxWorkbookCells) return WorkbookRefusal::Damaged;
                break;
            }
            default:
                break;
            }
        }
        return WorkbookRefusal::None;
    }

    // A record's text lies within it, as the library copies the text by its
    // stated length: the character count at `countAt` (of `countBytes`),
    // in BIFF8 followed by a width flag.
    bool TextFits(qsizetype data, qsizetype length, qsizetype countAt, int countBytes) const {
        if (countAt + countBytes > length) return false;
        const qsizetype count =
            qsizetype(countBytes == 1 ? uint8_t(m_stream[data + countAt]) : U16(m_stream, data + countAt));
        if (!m_biff8) return countAt + countBytes + count <= length;
        if (countAt + countBytes + 1 > length) return false;
        const qsizetype width = (uint8_t(m_stream[data + countAt + countBytes]) & 0x01) ? 2 : 1;
        return countAt + countBytes + 1 + count * width <= length;
    }

    // The shared strings of the table at `at` lie within it and the
    // CONTINUE records after it, as the library copies them by their stated
    // lengths: a character run that goes on in the next record starts there
    // with its own width flag.
    bool StringsFit(qsizetype at) const {
        std::vector<std::pair<qsizetype, qsizetype>> parts; // [begin, end) of record data
        for (qsizetype r = at; r + 4 <= m_stream.size(); r += 4 + qsizetype(U16(m_stream, r + 2))) {
            if (r != at && U16(m_stream, r) != 0x003C) break;
            const qsizetype begin = r + 4, end = begin + qsizetype(U16(m_stream, r + 2));
            if (end > m_stream.size()) return false;
            parts.emplace_back(begin, end);
        }
        const uint32_t count = U32(m_stream, parts[0].first + 4);
        if (count > uint32_t(kMaxWorkbookCells)) return false;
        size_t part = 0;
        qsizetype pos = parts[0].first + 8;
        auto take = [&](qsizetype n) { // bytes that may run on into the next record
            while (n > 0) {
                if (pos == parts[part].second) {
                    if (++part == parts.size()) return false;
                    pos = parts[part].first;
                }
                const qsizetype step = std::min(n, parts[part].second - pos);
                pos += step;
                n -= step;
            }
            return true;
        };
        for (uint32_t i = 0; i < count; ++i) {
            if (pos == parts[part].second) {
                if (++part == parts.size()) return false;
                pos = parts[part].first;
            }
            if (pos + 3 > parts[part].second) return false;
            qsizetype chars = qsizetype(U16(m_stream, pos));
            uint32_t flags = uint8_t(m_stream[pos + 2]);
            pos += 3;
            qsizetype runs = 0, extra = 0;
            if (flags & 0x08) {
                if (pos + 2 > parts[part].second) return false;
                runs = qsizetype(U16(m_stream, pos));
                pos += 2;
            }
            if (flags & 0x04) {
                if (pos + 4 > parts[part].second) return false;
                extra = qsizetype(U32(m_stream, pos));
                pos += 4;
            }
            while (chars > 0) {
                const qsizetype width = (flags & 0x01) ? 2 : 1;
                const qsizetype room = parts[part].second - pos;
                const qsizetype now = std::min(chars, room / width);
                pos += now * width;
                chars -= now;
                if (chars == 0) break;
                if (pos != parts[part].second || ++part == parts.size()) return false;
                pos = parts[part].first;
                if (pos >= parts[part].second) return false;
                flags = uint8_t(m_stream[pos++]);
            }
            if (!take(4 * runs) || !take(extra)) return false;
        }
        return true;
    }

    const QByteArray& m_stream;
    qint64 m_cells = 0; // over all walks
    int m_stringTables = 0;
    bool m_versionKnown = false;
    bool m_biff8 = true;
};

struct FreexlHandle {
    const void* handle = nullptr;
    ~FreexlHandle() {
        if (handle) freexl_close(handle);
    }
};

} // namespace

WorkbookRefusal CheckWorkbookContainer(const QByteArray& bytes) {
    Container container(bytes);
    if (const WorkbookRefusal r = container.Open(); r != WorkbookRefusal::None) return r;
    QByteArray stream;
    if (const WorkbookRefusal r = container.Workbook(stream); r != WorkbookRefusal::None) return r;
    return RecordCheck(stream).Run();
}

std::string WorkbookNumberText(double value) {
    char text[64];
    const double magnitude = std::fabs(value);
    if (std::isfinite(value) && magnitude < 1e15 && value == std::trunc(value))
        return std::to_string(static_cast<long long>(value));
    std::to_chars_result r;
    if (magnitude >= 1e-5 && magnitude < 1e15)
        r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    else
        r = std::to_chars(text, text + sizeof text, value);
    return std::string(text, r.ptr);
}

int WorkbookSheetChoice(const QStringList& sheets, const QString& named) {
    // A converter names its one sheet after the file it read.
    for (const QString& wanted : {named, named + QStringLiteral(".csv"), QStringLiteral("Sheet1")}) {
        for (qsizetype i = 0; i < sheets.size(); ++i)
            if (sheets[i].compare(wanted, Qt::CaseInsensitive) == 0) return int(i);
    }
    return -1;
}

WorkbookSheetRows ReadWorkbookSheet(const QString& path, const QString& sheetName, qint64 maxBytes,
                                    long maxRows) {
    WorkbookSheetRows out;
    QFile file;
    switch (OpenBoundedFile(path, maxBytes, file)) {
    case BoundedOpen::Opened:
        break;
    case BoundedOpen::TooLarge:
        out.refusal = WorkbookRefusal::TooLarge;
        return out;
    default:
        out.refusal = WorkbookRefusal::CannotOpen;
        return out;
    }
    // The size was checked on opening; a file grown since is too large.
    const QByteArray bytes = file.readAll();
    if (bytes.size() > maxBytes) {
        out.refusal = WorkbookRefusal::TooLarge;
        return out;
    }
    out.refusal = CheckWorkbookContainer(bytes);
    if (out.refusal != WorkbookRefusal::None) return out;

    // The library reads the very file checked, through its descriptor.
    const QByteArray fdPath = "/proc/self/fd/" + QByteArray::number(file.handle());
    FreexlHandle xls;
    const int opened = freexl_open(fdPath.constData(), &xls.handle);
    if (opened != FREEXL_OK) {
        out.refusal = opened == FREEXL_BIFF_WORKBOOK_NOT_FOUND ? WorkbookRefusal::NotWorkbook
                                                               : WorkbookRefusal::Damaged;
        return out;
    }
    unsigned int info = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
        out.refusal = WorkbookRefusal::Protected;
        return out;
    }
    unsigned int sheets = 0;
    freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    for (unsigned int i = 0; i < sheets && i <= 0xFFFF; ++i) {
        const char* name = nullptr;
        freexl_get_worksheet_name(xls.handle, static_cast<unsigned short>(i), &name);
        out.sheets << (name ? QString::fromUtf8(name) : QString());
    }
    const int found = WorkbookSheetChoice(out.sheets, sheetName);
    if (found < 0) {
        out.refusal = WorkbookRefusal::NoSheet;
        return out;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(xls.handle, static_cast<unsigned short>(found)) != FREEXL_OK ||
        freexl_worksheet_dimensions(xls.handle, &rows, &columns) != FREEXL_OK) {
        out.refusal = WorkbookRefusal::Damaged;
        return out;
    }
    rows = uint32_t(std::min<qint64>(rows, std::max<long>(maxRows, 0)));
    // A spreadsheet program keeps no cell for an empty one, but the line of
    // a data file has a field for it (a channel that gave nothing): every
    // row reaches the sheet's last column.
    const int usedColumns = std::min<int>(columns, kWorkbookColumns);

    size_t shownRows = 0; // rows up to the last one that shows something
    std::string cell;
    for (unsigned int r = 0; r < rows; ++r) {
        const qsizetype start = out.data.size();
        bool shows = false;
        for (int c = 0; c < usedColumns; ++c) {
            FreeXL_CellValue value{};
            cell.clear();
            if (freexl_get_cell_value(xls.handle, r, static_cast<unsigned short>(c), &value) == FREEXL_OK) {
                switch (value.type) {
                case FREEXL_CELL_INT:
                    cell = std::to_string(value.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell = WorkbookNumberText(value.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (value.value.text_value) cell = value.value.text_value;
                    break;
                default:
                    break;
                }
            }
            out.data.append(cell.data(), qsizetype(cell.size()));
            out.data.append(kWorkbookFieldSeparator);
            shows = shows || !cell.empty();
        }
        if (!shows) out.data.truncate(start); // a row that shows nothing is an empty line
        out.rows.emplace_back(start, out.data.size() - start);
        if (shows) shownRows = out.rows.size();
    }
    out.rows.resize(shownRows);
    return out;
}
