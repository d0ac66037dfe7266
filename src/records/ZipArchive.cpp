/*
 * Reads the parts of a ZIP file from a random-access device, unpacking each only as far as it is
 * read. Open() finds the end record and loads the directory into m_entries, and must succeed
 * before Find() and OpenMember() are of use. OpenMember() checks an entry and its local header and
 * returns a device whose readData() copies or inflates the bytes. Members share the archive's
 * device but keep their own position and seek before reading, so they can be read in turn. Size
 * and checksum are compared at a member's end, so a reader that stops early has not had them
 * checked.
 */
#include "records/ZipArchive.h"

#include "base/LittleEndian.h"

#include <QByteArray>

#include <algorithm>
#include <limits>
#include <zlib.h>

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEntrySignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr int kEndSize = 22;
constexpr int kEntrySize = 46;
constexpr int kLocalSize = 30;
constexpr qint64 kChunk = 64 * 1024;

// Callers have checked that the field lies inside b.
uint16_t U16(const QByteArray& b, qsizetype at) {
    return LeU16(reinterpret_cast<const uint8_t*>(b.constData() + at));
}
uint32_t U32(const QByteArray& b, qsizetype at) {
    return LeU32(reinterpret_cast<const uint8_t*>(b.constData() + at));
}
uint64_t U64(const QByteArray& b, qsizetype at) {
    return uint64_t(U32(b, at)) | uint64_t(U32(b, at + 4)) << 32;
}

// A short read counts as a failure, so after true the callers can index all n bytes of out.
bool ReadAt(QIODevice* device, qint64 at, qint64 n, QByteArray& out) {
    if (at < 0 || n < 0 || !device->seek(at)) return false;
    out = device->read(n);
    return out.size() == n;
}

// The 64-bit sizes and offset of an entry whose 32-bit fields are full.
bool ReadZip64Extra(const QByteArray& extra, ZipEntry& e, bool sizeFull, bool packedFull, bool offsetFull) {
    // The extra data is a chain of blocks, each with a 2-byte id, a 2-byte length and its content.
    // A block that runs past the end gives false before its content is touched.
    for (qsizetype at = 0; at + 4 <= extra.size();) {
        const uint16_t id = U16(extra, at), length = U16(extra, at + 2);
        if (at + 4 + length > extra.size()) return false;
        if (id == 0x0001) {
            qsizetype p = at + 4;
            const qsizetype end = p + length;
            // Only fields whose 32-bit value is full are in the block, in the order size, packed
            // size, offset. With packedFull alone, its first 8 bytes are therefore the packed
            // size. The order of the calls below must stay as it is.
            auto take = [&](qint64& field) {
                if (p + 8 > end) return false;
                const uint64_t v = U64(extra, p);
                // A larger value would turn negative in the signed field.
                if (v > uint64_t(std::numeric_limits<qint64>::max())) return false;
                field = qint64(v);
                p += 8;
                return true;
            };
            return (!sizeFull || take(e.size)) && (!packedFull || take(e.compressedSize)) &&
                   (!offsetFull || take(e.localOffset));
        }
        at += 4 + length;
    }
    return false;
}

} // namespace

// Kept behind a pointer so that its address stays fixed, since zlib's internal state points back
// to its z_stream. inflateEnd may run only after a successful start, which ready records.
struct ZipMemberDevice::Inflater {
    z_stream z{};
    bool ready = false;
    QByteArray input;
    ~Inflater() {
        if (ready) inflateEnd(&z);
    }
};

ZipMemberDevice::ZipMemberDevice(QIODevice* archive, const ZipEntry& entry, qint64 dataOffset)
    : m_archive(archive), m_entry(entry), m_next(dataOffset), m_packedLeft(entry.compressedSize) {
    m_crc = uint32_t(crc32(0, nullptr, 0));
    if (entry.method == 8) {
        m_inflater = std::make_unique<Inflater>();
        // Negative window bits select raw deflate data: a ZIP member has no zlib header or
        // trailer, so readData() has to compute the checksum itself.
        m_inflater->ready = inflateInit2(&m_inflater->z, -MAX_WBITS) == Z_OK;
    }
}

// Defined here because deleting an Inflater needs its full definition, which only this source has.
ZipMemberDevice::~ZipMemberDevice() = default;

// Measured in unpacked bytes: 50 of 200 gives 0.25. An empty part counts as finished, which also
// avoids a division by zero.
double ZipMemberDevice::Progress() const {
    if (m_entry.size <= 0) return 1.0;
    return std::min(1.0, double(m_produced) / double(m_entry.size));
}

// The failure is final: readData() gives -1 from then on.
qint64 ZipMemberDevice::Fail(const QString& why) {
    m_failed = true;
    setErrorString(why);
    return -1;
}

// Called when zlib has used up its input, because f.input owns the bytes next_in points to and is
// replaced here. False when no packed bytes are left or the archive cannot supply them.
bool ZipMemberDevice::Refill() {
    Inflater& f = *m_inflater;
    const qint64 n = std::min(kChunk, m_packedLeft);
    if (n <= 0 || !m_archive->seek(m_next)) return false;
    f.input = m_archive->read(n);
    if (f.input.size() != n) return false;
    m_next += n;
    m_packedLeft -= n;
    f.z.next_in = reinterpret_cast<Bytef*>(f.input.data());
    f.z.avail_in = uInt(n);
    return true;
}

qint64 ZipMemberDevice::readData(char* data, qint64 maxSize) {
    if (m_failed) return -1;
    if (m_done || maxSize <= 0) return 0;
    const QString damaged = QStringLiteral("damaged part ") + m_entry.name;
    // Never more than the entry declares: a member cannot grow in memory
    // beyond what was checked before it was opened.
    const qint64 room = std::min(maxSize, m_entry.size - m_produced + 1);
    qint64 got = 0;
    if (m_entry.method == 0) {
        const qint64 n = std::min(room, m_packedLeft);
        if (n > 0) {
            // Another member may have moved the shared device since the last call.
            if (!m_archive->seek(m_next)) return Fail(damaged);
            got = m_archive->read(data, n);
            if (got != n) return Fail(damaged);
            m_next += n;
            m_packedLeft -= n;
        }
        if (m_packedLeft == 0) m_done = true;
    } else {
        Inflater& f = *m_inflater;
        if (!f.ready) return Fail(damaged);
        // zlib counts in 32 bits, so a larger request is served in part.
        const uInt want = uInt(std::min<qint64>(room, 1 << 30));
        // The output is set anew for each call, while input left over from the last one stays in
        // next_in and avail_in.
        f.z.next_out = reinterpret_cast<Bytef*>(data);
        f.z.avail_out = want;
        // Until some bytes can be handed over or the stream ends.
        while (f.z.avail_out == want && !m_done) {
            if (f.z.avail_in == 0 && !Refill()) return Fail(damaged);
            const int rc = inflate(&f.z, Z_NO_FLUSH);
            if (rc == Z_STREAM_END)
                m_done = true;
            else if (rc != Z_OK)
                return Fail(damaged);
        }
        got = qint64(want - f.z.avail_out);
    }
    m_produced += got;
    m_crc = uint32_t(crc32(m_crc, reinterpret_cast<const Bytef*>(data), uInt(got)));
    // room allows one byte more than the entry still declares, so a stream that unpacks to too
    // much shows itself here by that byte.
    if (m_produced > m_entry.size) return Fail(damaged);
    // Checked before the last bytes are handed over; earlier ones are already with the caller, who
    // must drop them if a later read gives -1.
    if (m_done && (m_produced != m_entry.size || m_crc != m_entry.crc)) return Fail(damaged);
    return got;
}

bool ZipArchive::Open(QString* error) {
    auto fail = [&](const char* why) {
        if (error) *error = QString::fromLatin1(why);
        return false;
    };
    const qint64 size = m_device->size();
    if (size < kEndSize) return fail("not a zip archive");
    // The end record lies within the last 64 KB and its own 22 bytes.
    const qint64 tail = std::min<qint64>(size, kEndSize + 0xFFFF);
    QByteArray b;
    if (!ReadAt(m_device, size - tail, tail, b)) return fail("not a zip archive");
    qsizetype end = -1;
    // Searches backwards, as the record stands at the end with only a comment behind it. A match
    // whose comment would run past the file is passed over as chance bytes.
    for (qsizetype at = b.size() - kEndSize; at >= 0; --at)
        if (U32(b, at) == kEndSignature && at + kEndSize + U16(b, at + 20) <= b.size()) {
            end = at;
            break;
        }
    if (end < 0) return fail("not a zip archive");
    const int count = U16(b, end + 10);
    const qint64 directorySize = U32(b, end + 12);
    const qint64 directoryStart = U32(b, end + 16);
    // Turns the position in b into one in the file: with 1,000,000 bytes, tail is 65,557, and a
    // record at 65,535 in b starts at 999,978.
    const qint64 endAt = size - tail + end;
    if (count > kMaxEntries) return fail("too many parts in the zip directory");
    // The directory has to end before the end record. The bound by count keeps a false size from
    // loading far more than that many entries could fill.
    if (directoryStart + directorySize > endAt ||
        directorySize > qint64(count) * (kEntrySize + kMaxNameBytes + 2 * 0xFFFF))
        return fail("damaged zip directory");
    QByteArray d;
    if (!ReadAt(m_device, directoryStart, directorySize, d)) return fail("damaged zip directory");
    m_directoryStart = directoryStart;
    qsizetype at = 0;
    for (int i = 0; i < count; ++i) {
        // The fixed part must lie inside d before its fields are read; the variable lengths it
        // gives are checked below, before the name is taken.
        if (at + kEntrySize > d.size() || U32(d, at) != kEntrySignature) return fail("damaged zip directory");
        ZipEntry e;
        e.flags = U16(d, at + 8);
        e.method = U16(d, at + 10);
        e.crc = U32(d, at + 16);
        e.compressedSize = U32(d, at + 20);
        e.size = U32(d, at + 24);
        const int nameLength = U16(d, at + 28), extraLength = U16(d, at + 30),
                  commentLength = U16(d, at + 32);
        e.localOffset = U32(d, at + 42);
        // A name longer than any path of a workbook means a damaged entry.
        if (nameLength > kMaxNameBytes ||
            at + kEntrySize + nameLength + extraLength + commentLength > d.size())
            return fail("damaged zip directory");
        const QByteArray name = d.mid(at + kEntrySize, nameLength);
        e.name = (e.flags & 0x0800) ? QString::fromUtf8(name) : QString::fromLatin1(name);
        const bool sizeFull = e.size == 0xFFFFFFFF, packedFull = e.compressedSize == 0xFFFFFFFF,
                   offsetFull = e.localOffset == 0xFFFFFFFF;
        if ((sizeFull || packedFull || offsetFull) &&
            !ReadZip64Extra(d.mid(at + kEntrySize + nameLength, extraLength), e, sizeFull, packedFull,
                            offsetFull))
            return fail("damaged zip directory");
        // Keyed in lower case, as Find() looks names up, so "XL/Workbook.xml" and
        // "xl/workbook.xml" are the same part.
        m_entries.emplace(e.name.toLower(), e);
        at += kEntrySize + nameLength + extraLength + commentLength;
    }
    return true;
}

const ZipEntry* ZipArchive::Find(const QString& name) const {
    const auto it = m_entries.find(name.toLower());
    return it == m_entries.end() ? nullptr : &it->second;
}

// The returned device reads through m_device, which must outlive it. On failure the result is null
// and error, if given, says why.
std::unique_ptr<ZipMemberDevice> ZipArchive::OpenMember(const ZipEntry& e, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return nullptr;
    };
    const QString damaged = QStringLiteral("damaged part ") + e.name;
    if (e.flags & 0x0001) return fail(QStringLiteral("encrypted part ") + e.name);
    if (e.method != 0 && e.method != 8) return fail(QStringLiteral("unknown packing of part ") + e.name);
    // Method 0 stores the bytes unpacked, so both sizes must agree.
    if (e.method == 0 && e.compressedSize != e.size) return fail(damaged);
    QByteArray local;
    if (!ReadAt(m_device, e.localOffset, kLocalSize, local) || U32(local, 0) != kLocalSignature)
        return fail(damaged);
    // The name and extra lengths come from the local header, as its extra data may differ in
    // length from the directory's.
    const qint64 dataOffset = e.localOffset + kLocalSize + U16(local, 26) + U16(local, 28);
    // Packed bytes lie before the directory.
    if (dataOffset + e.compressedSize > m_directoryStart) return fail(damaged);
    auto member = std::unique_ptr<ZipMemberDevice>(new ZipMemberDevice(m_device, e, dataOffset));
    member->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return member;
}
