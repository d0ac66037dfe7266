#include "base/Utf8Fields.h"

#include "base/TextCodec.h"

#include <cstring>

namespace {

// Bytes of a complete UTF-8 head of data[0..n): a lead byte whose sequence
// runs past n is dropped with its continuation bytes.
int CompleteUtf8Prefix(const uint8_t* data, int n) {
    int start = n;
    // At most three continuation bytes precede the last lead byte.
    while (start > 0 && n - start < 3 && (data[start - 1] & 0xC0) == 0x80)
        --start;
    if (start == 0) return n;
    const uint8_t lead = data[start - 1];
    int need = 1;
    if ((lead & 0xE0) == 0xC0)
        need = 2;
    else if ((lead & 0xF0) == 0xE0)
        need = 3;
    else if ((lead & 0xF8) == 0xF0)
        need = 4;
    else if ((lead & 0x80) == 0)
        return n; // ASCII: the bytes after it are no sequence of it
    return (n - (start - 1)) < need ? start - 1 : n;
}

} // namespace

QString CutToUtf8Bytes(const QString& text, int maxBytes) {
    QString out;
    int used = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is one character and is kept or dropped whole.
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString ch = text.mid(i, len);
        const int bytes = int(ch.toUtf8().size());
        if (used + bytes > maxBytes) break;
        out += ch;
        used += bytes;
        i += len;
    }
    return out;
}

QString DecodeUtf8Field(const uint8_t* data, int width) {
    int n = 0;
    while (n < width && data[n] != 0)
        ++n;
    n = CompleteUtf8Prefix(data, n);
    return DecodeFileText(QByteArray(reinterpret_cast<const char*>(data), n));
}

bool EncodeUtf8Field(const QString& text, uint8_t* out, int width) {
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > width) return false;
    std::memset(out, 0, size_t(width));
    std::memcpy(out, bytes.constData(), size_t(bytes.size()));
    return true;
}
