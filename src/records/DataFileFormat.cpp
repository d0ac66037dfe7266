#include "records/DataFileFormat.h"

#include "base/ChannelKinds.h"
#include "base/TextCodec.h"

#include <QtEndian>
#include <cstring>

namespace {

constexpr int kSerialSize = 10;
constexpr int kUnitSize = 8;
constexpr int kTimeSize = 14;

void AppendFixed(QByteArray& out, const QByteArray& field, int width) {
    out.append(field.left(width));
    if (field.size() < width) out.append(width - field.size(), '\0');
}

template <typename T> void AppendLE(QByteArray& out, T value) {
    char buf[sizeof(T)];
    qToLittleEndian<T>(value, buf);
    out.append(buf, sizeof(T));
}

// UTF-8 of text cut to at most maxBytes without splitting a character.
QByteArray Utf8Prefix(const QString& text, int maxBytes) {
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= maxBytes) return utf8;
    int cut = maxBytes;
    while (cut > 0 && (uint8_t(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    return utf8.left(cut);
}

// Bounds-checked reading of the file bytes.
class ByteReader {
  public:
    explicit ByteReader(const QByteArray& bytes) : m_data(bytes.constData()), m_size(bytes.size()) {}

    bool Take(qsizetype n, const char*& out) {
        if (n < 0 || m_size - m_pos < n) return false;
        out = m_data + m_pos;
        m_pos += n;
        return true;
    }
    bool Bytes(qsizetype n, QByteArray& out) {
        const char* p;
        if (!Take(n, p)) return false;
        out = QByteArray(p, n);
        return true;
    }
    template <typename T> bool Number(T& out) {
        const char* p;
        if (!Take(sizeof(T), p)) return false;
        out = qFromLittleEndian<T>(p);
        return true;
    }
    qsizetype Pos() const { return m_pos; }
    qsizetype Left() const { return m_size - m_pos; }

  private:
    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

// Length of a prefixed text: one byte below 0xFF, else a uint16 below
// 0xFFFF, else a uint32. The uint16 0xFFFE tags a wide text whose length
// follows in the same form.
bool ReadTextLength(ByteReader& in, uint32_t& length, bool& wide) {
    uint8_t b;
    if (!in.Number(b)) return false;
    if (b < 0xFF) {
        length = b;
        return true;
    }
    uint16_t w;
    if (!in.Number(w)) return false;
    if (w == 0xFFFE) {
        if (wide) return false; // a second tag
        wide = true;
        return ReadTextLength(in, length, wide);
    }
    if (w < 0xFFFF) {
        length = w;
        return true;
    }
    return in.Number(length);
}

bool ReadPrefixedText(ByteReader& in, QString& text) {
    uint32_t length = 0;
    bool wide = false;
    if (!ReadTextLength(in, length, wide)) return false;
    const uint64_t bytes = uint64_t(length) * (wide ? 2 : 1);
    if (bytes > uint64_t(kMaxStoredTextBytes)) return false;
    const char* p;
    if (!in.Take(qsizetype(bytes), p)) return false;
    if (wide) {
        QString s(qsizetype(length), Qt::Uninitialized);
        for (uint32_t i = 0; i < length; ++i)
            s[i] = QChar(qFromLittleEndian<uint16_t>(p + 2 * i));
        text = s;
    } else {
        text = DecodeFileText(QByteArray(p, qsizetype(bytes)));
    }
    return true;
}

// The marker test: reads the four words until one differs from the word
// before it. word is the last one read; a plain file keeps it as its device
// type, as files of the Windows program did (some model rules rely on it).
bool MarkerWordsEqual(const QByteArray& bytes, uint16_t& word) {
    if (bytes.size() < kDataFileHeadSize + kDataFileMarkerSize) return false;
    const char* p = bytes.constData() + kDataFileHeadSize;
    word = qFromLittleEndian<uint16_t>(p);
    for (int i = 1; i < 4; ++i) {
        const uint16_t next = qFromLittleEndian<uint16_t>(p + 2 * i);
        const bool same = next == word;
        word = next;
        if (!same) return false;
    }
    return true;
}

std::optional<DataFileContent> DecodeLayout(const QByteArray& bytes, DataFileLayout layout) {
    DataFileContent c;
    c.layout = layout;
    ByteReader in(bytes);
    int32_t records = 0, channels = 0;
    if (!in.Bytes(24, c.head.deviceName) || !in.Bytes(5, c.head.firmware) || !in.Number(records) ||
        !in.Number(channels) || !in.Number(c.head.diagramMode))
        return std::nullopt;
    if (records < 0 || records > MAX_LOGS || channels < 1 || channels > MAX_CHANNELS) return std::nullopt;
    c.recordCount = uint32_t(records);
    c.channelCount = channels;
    if (layout == DataFileLayout::Marked) {
        const char* markers;
        if (!in.Take(kDataFileMarkerSize, markers)) return std::nullopt;
        c.head.deviceType = qFromLittleEndian<uint16_t>(markers);
    }
    if (!in.Bytes(kSerialSize, c.head.serial)) return std::nullopt;

    c.namesStored = StoresChannelNames(layout, channels, c.head.deviceType);
    for (int ch = 0; ch < channels; ++ch) {
        if (c.namesStored) {
            if (!ReadPrefixedText(in, c.channels[ch].name)) return std::nullopt;
        } else if (!in.Number(c.channels[ch].type)) {
            return std::nullopt;
        }
    }
    for (int ch = 0; ch < channels; ++ch) {
        const char* unit;
        if (!in.Take(kUnitSize, unit)) return std::nullopt;
        c.channels[ch].unit = DecodeFixedField(unit, kUnitSize);
        // Files that store names carry no kind; the unit text tells it.
        if (c.namesStored) c.channels[ch].type = UnitTextToChannelType(c.channels[ch].unit);
    }
    for (int ch = 0; ch < channels; ++ch)
        if (!in.Number(c.channels[ch].decimals)) return std::nullopt;

    const qsizetype recordBytes = qsizetype(records) * (kTimeSize + 4 * channels);
    if (in.Left() != recordBytes) return std::nullopt;
    c.recordOffset = in.Pos();
    c.bytes = bytes;
    return c;
}

bool AllTimesAreDigits(const DataFileContent& c) {
    for (uint32_t r = 0; r < c.recordCount; ++r) {
        const char* t = c.Time(r);
        for (int i = 0; i < kTimeSize; ++i)
            if (t[i] < '0' || t[i] > '9') return false;
    }
    return true;
}

} // namespace

bool StoresChannelNames(DataFileLayout layout, int channelCount, uint16_t deviceType) {
    return layout == DataFileLayout::Marked && (channelCount == 8 || deviceType == 39);
}

void AppendPrefixedText(QByteArray& out, const QByteArray& text) {
    const uint32_t n = uint32_t(text.size());
    if (n < 0xFF) {
        AppendLE<uint8_t>(out, uint8_t(n));
    } else if (n < 0xFFFE) {
        AppendLE<uint8_t>(out, 0xFF);
        AppendLE<uint16_t>(out, uint16_t(n));
    } else {
        AppendLE<uint8_t>(out, 0xFF);
        AppendLE<uint16_t>(out, 0xFFFF);
        AppendLE<uint32_t>(out, n);
    }
    out.append(text);
}

QByteArray EncodeDataFile(const DataFileSource& s, DataFileLayout layout) {
    const int n = s.channelCount;
    const qsizetype recordSize = kTimeSize + 4 * n;
    QByteArray out;
    out.reserve(kDataFileHeadSize + kDataFileMarkerSize + kSerialSize + n * (13 + 1 + kMaxStoredTextBytes) +
                qsizetype(s.recordCount) * recordSize);
    AppendFixed(out, s.head.deviceName, 24);
    AppendFixed(out, s.head.firmware, 5);
    AppendLE<int32_t>(out, int32_t(s.recordCount));
    AppendLE<int32_t>(out, n);
    AppendLE<int32_t>(out, s.head.diagramMode);
    if (layout == DataFileLayout::Marked)
        for (int i = 0; i < 4; ++i)
            AppendLE<uint16_t>(out, s.head.deviceType);
    AppendFixed(out, s.head.serial, kSerialSize);
    const bool names = StoresChannelNames(layout, n, s.head.deviceType);
    for (int ch = 0; ch < n; ++ch) {
        if (names)
            AppendPrefixedText(out, Utf8Prefix(s.channels[ch].name, kMaxStoredTextBytes));
        else
            AppendLE<uint8_t>(out, s.channels[ch].type);
    }
    for (int ch = 0; ch < n; ++ch)
        AppendFixed(out, Utf8Prefix(s.channels[ch].unit, kUnitSize), kUnitSize);
    for (int ch = 0; ch < n; ++ch)
        AppendLE<int32_t>(out, s.channels[ch].decimals);

    // The records are most of the file: fill them in place.
    const qsizetype base = out.size();
    out.resize(base + qsizetype(s.recordCount) * recordSize);
    char* p = out.data() + base;
    for (uint32_t r = 0; r < s.recordCount; ++r) {
        std::memcpy(p, s.times[r], kTimeSize);
        p += kTimeSize;
        const float* row = s.values[r];
        for (int ch = 0; ch < n; ++ch, p += 4)
            qToLittleEndian<float>(row[ch], p);
    }
    return out;
}

std::optional<DataFileContent> DecodeDataFile(const QByteArray& bytes) {
    uint16_t word = 0;
    const bool markersEqual = MarkerWordsEqual(bytes, word);
    if (markersEqual)
        if (auto marked = DecodeLayout(bytes, DataFileLayout::Marked)) return marked;
    auto plain = DecodeLayout(bytes, DataFileLayout::Plain);
    if (!plain) return plain;
    // Equal marker words that did not read as a marked file: either a plain
    // file whose serial starts with equal words, or a marked file cut short
    // by exactly 8 bytes. Only the first has real time texts where the
    // plain layout puts them.
    if (markersEqual && !AllTimesAreDigits(*plain)) return std::nullopt;
    plain->head.deviceType = word;
    return plain;
}

const char* DataFileContent::Time(uint32_t record) const {
    return bytes.constData() + recordOffset + qsizetype(record) * (kTimeSize + 4 * channelCount);
}

float DataFileContent::Value(uint32_t record, int channel) const {
    return qFromLittleEndian<float>(Time(record) + kTimeSize + 4 * channel);
}

void DataFileContent::CopyRecords(RecordTableRef table) const {
    const char* p = bytes.constData() + recordOffset;
    const uint32_t count = std::min(recordCount, table.capacity);
    for (uint32_t r = 0; r < count; ++r) {
        std::memcpy(table.times[r], p, kTimeSize);
        p += kTimeSize;
        float* row = table.values[r];
        for (int ch = 0; ch < channelCount; ++ch, p += 4)
            row[ch] = qFromLittleEndian<float>(p);
    }
}
