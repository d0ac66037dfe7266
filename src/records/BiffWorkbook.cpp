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
constexpr int kHeaderBytes = 512;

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

        std::vector<uint32_t> fat;
        for (uint32_t i = 0; i < fatSectors && i < 109; ++i)
            fat.push_back(U32(m_bytes, 0x4C + 4 * i));
        uint32_t difat = U32(m_bytes, 0x44);
        const uint32_t perSector = uint32_t(m_sectorBytes / 4);
        for (uint32_t d = 0; d < difatSectors && fat.size() < fatSectors; ++d) {
            if (difat >= m_sectors) return WorkbookRefusal::Damaged;
            const qsizetype base = Offset(difat);
            for (uint32_t i = 0; i + 1 < perSector && fat.size() < fatSectors; ++i)
                fat.push_back(U32(m_bytes, base + 4 * i));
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
            out.append(m_bytes.constData() + Offset(s),
                       std::min(m_sectorBytes, m_bytes.size() - Offset(s)));
        }
        return true;
    }

    // The workbook stream ("Workbook", or "Book" of older files).
    WorkbookRefusal Workbook(QByteArray& stream) const {
        QByteArray directory;
        if (!Chain(U32(m_bytes, 0x30), directory) || directory.size() < 128) return WorkbookRefusal::Damaged;
        const QByteArray root = directory.left(128);
        qsizetype entry = -1;
        for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
            const uint32_t nameBytes = std::min<uint32_t>(U16(directory, at + 0x40), 64);
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(directory.constData() + at),
                                                    qsizetype(nameBytes / 2))
                                     .remove(QChar(0));
            if (uint8_t(directory[at + 0x42]) != 2) continue;
            if (name.compare(QStringLiteral("Workbook"), Qt::CaseInsensitive) == 0 ||
                name.compare(QStringLiteral("Book"), Qt::CaseInsensitive) == 0) {
                entry = at;
                break;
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
            for (uint32_t s = start, steps = 0; s != kEndOfChain && stream.size() < qsizetype(size);
                 s = U32(miniFat, qsizetype(s) * 4), ++steps) {
                if (s >= miniSectors || steps >= miniSectors) return WorkbookRefusal::Damaged;
                stream.append(mini.constData() + qsizetype(s) * 64, 64);
            }
        } else if (!Chain(start, stream)) {
            return WorkbookRefusal::Damaged;
        }
        if (stream.size() < qsizetype(size)) return WorkbookRefusal::Damaged;
        stream.truncate(qsizetype(size));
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
// (read both as BIFF8 and as BIFF5 lays them out, the larger counting)
// and the string table's count; an encrypted workbook is refused here.
WorkbookRefusal CheckRecords(const QByteArray& stream) {
    qint64 cells = 0;
    for (qsizetype at = 0; at + 4 <= stream.size(); at += 4 + qsizetype(U16(stream, at + 2))) {
        const uint32_t id = U16(stream, at);
        const qsizetype data = at + 4;
        if (id == 0x002F) return WorkbookRefusal::Protected; // FILEPASS
        if (id == 0x0200) {                                 // DIMENSIONS
            const qint64 biff8 = qint64(U32(stream, data + 4)) * U16(stream, data + 10);
            const qint64 biff5 = qint64(U16(stream, data + 2)) * U16(stream, data + 6);
            cells += std::max(biff8, biff5);
        } else if (id == 0x00FC && U32(stream, data + 4) > uint32_t(kMaxWorkbookCells)) { // SST
            return WorkbookRefusal::Damaged;
        }
        if (cells > kMaxWorkbookCells) return WorkbookRefusal::Damaged;
    }
    return WorkbookRefusal::None;
}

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
    return CheckRecords(stream);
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
    const QByteArray bytes = file.read(maxBytes + 1);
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
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        out.refusal = WorkbookRefusal::Protected;
        return out;
    }
    unsigned int sheets = 0;
    freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    int found = -1;
    for (unsigned int i = 0; i < sheets && i <= 0xFFFF && found < 0; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xls.handle, static_cast<unsigned short>(i), &name) == FREEXL_OK && name &&
            QString::fromUtf8(name).compare(sheetName, Qt::CaseInsensitive) == 0)
            found = int(i);
    }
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
    const int usedColumns = std::min<int>(columns, kWorkbookColumns);

    size_t shownRows = 0; // rows up to the last one that shows something
    std::string cell;
    for (unsigned int r = 0; r < rows; ++r) {
        const qsizetype start = out.data.size();
        qsizetype end = start; // just after the last non-empty cell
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
            if (c > 0) out.data.append(kWorkbookFieldSeparator);
            out.data.append(cell.data(), qsizetype(cell.size()));
            if (!cell.empty()) end = out.data.size();
        }
        out.data.truncate(end);
        out.rows.emplace_back(start, end - start);
        if (end > start) shownRows = out.rows.size();
    }
    out.rows.resize(shownRows);
    return out;
}
