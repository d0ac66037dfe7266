#include "base/TextCodec.h"

#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

bool IsValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = decoder.decode(bytes);
    return !decoder.hasError();
}

QString FromGb18030(const QByteArray& bytes) {
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == iconv_t(-1)) return QString::fromLatin1(bytes);
    QByteArray in = bytes;
    QByteArray out(in.size() * 4 + 4, '\0');
    char* inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
            if (errno == E2BIG) break;
            // An undecodable byte becomes '?' and decoding goes on.
            ++inPtr;
            --inLeft;
            if (outLeft > 0) {
                *outPtr++ = '?';
                --outLeft;
            }
        }
    }
    iconv_close(cd);
    return QString::fromUtf8(out.constData(), int(outPtr - out.data()));
}

} // namespace

QString DecodeFileText(const QByteArray& bytes) {
    if (IsValidUtf8(bytes)) return QString::fromUtf8(bytes);
    return FromGb18030(bytes);
}

QString DecodeFixedField(const char* data, int width) {
    int n = 0;
    while (n < width && data[n] != 0)
        ++n;
    return DecodeFileText(QByteArray(data, n));
}

QString Utf8ToAnsi(const char* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QString();
}
