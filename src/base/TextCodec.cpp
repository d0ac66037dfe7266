/*
 * Converts between byte texts and QString, choosing UTF-8 whenever the bytes are valid UTF-8 and
 * GB18030 otherwise. Single texts and fixed fields are judged on their own, while a file is judged
 * once by DetectFileEncoding and the result is passed to DecodeLines and EncodeText, so that its
 * lines all share one encoding. GB18030 goes through iconv, with a fallback for systems where that
 * converter cannot be opened.
 */
#include "base/TextCodec.h"

#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

bool IsValidUtf8(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end an error instead of a remainder kept for a
    // next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() works lazily; storing its result in a QString runs the conversion, and hasError()
    // means nothing before that.
    QString s = decoder.decode(bytes);
    return !decoder.hasError();
}

// One iconv converter, closed with the object.
class Converter {
  public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (Ok()) iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Ok() const { return m_cd != iconv_t(-1); }

    // Undecodable bytes become '?' and the conversion goes on.
    QByteArray Convert(const QByteArray& bytes) {
        // Returns the converter to its initial state, so nothing left from the previous text
        // affects this one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        QByteArray in = bytes;
        // Four bytes for each input byte cover the worst case, a two-byte UTF-8 character that
        // takes four bytes in GB18030.
        QByteArray out(in.size() * 4 + 4, '\0');
        char* inPtr = in.data();
        size_t inLeft = size_t(in.size());
        char* outPtr = out.data();
        size_t outLeft = size_t(out.size());
        while (inLeft > 0) {
            if (iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
                if (errno == E2BIG) break;
                // iconv stops with inPtr at the input it could not take; skipping one byte
                // guarantees progress, and the loop tries again from the next.
                ++inPtr;
                --inLeft;
                if (outLeft > 0) {
                    *outPtr++ = '?';
                    --outLeft;
                }
            }
        }
        out.truncate(int(outPtr - out.data()));
        return out;
    }

  private:
    iconv_t m_cd;
};

QString FromGb18030(const QByteArray& bytes) {
    Converter converter("UTF-8", "GB18030");
    // Latin-1 maps each byte to one character, so the text stays readable in its ASCII part.
    if (!converter.Ok()) return QString::fromLatin1(bytes);
    return QString::fromUtf8(converter.Convert(bytes));
}

} // namespace

QString DecodeFileText(const QByteArray& bytes) {
    if (IsValidUtf8(bytes)) return QString::fromUtf8(bytes);
    return FromGb18030(bytes);
}

QString DecodeFixedField(const char* data, int width) {
    int n = 0;
    // The width bounds the search, since a full field has no zero byte.
    while (n < width && data[n] != 0)
        ++n;
    return DecodeFileText(QByteArray(data, n));
}

QString Utf8ToAnsi(const char* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

FileEncoding DetectFileEncoding(const QByteArray& bytes) {
    return IsValidUtf8(bytes) ? FileEncoding::Utf8 : FileEncoding::Gb18030;
}

QStringList DecodeLines(const QList<QByteArray>& lines, FileEncoding encoding) {
    QStringList out;
    out.reserve(lines.size());
    if (encoding == FileEncoding::Utf8) {
        for (const QByteArray& line : lines)
            out.append(QString::fromUtf8(line));
        return out;
    }
    Converter converter("UTF-8", "GB18030");
    for (const QByteArray& line : lines)
        out.append(converter.Ok() ? QString::fromUtf8(converter.Convert(line)) : QString::fromLatin1(line));
    return out;
}

QByteArray EncodeText(const QString& text, FileEncoding encoding) {
    if (encoding == FileEncoding::Utf8) return text.toUtf8();
    Converter converter("GB18030", "UTF-8");
    if (!converter.Ok()) return text.toUtf8();
    return converter.Convert(text.toUtf8());
}
