/*
 * Builds a complete 16-bit BMP file in memory: the headers first, then the image's rows from
 * bottom to top. Numbers are stored little-endian whatever the host's byte order.
 */
#include "display/BmpFile.h"

#include <QImage>
#include <QtEndian>

namespace {

constexpr int kHeaderBytes = 54;

void Put16(char* at, uint16_t v) {
    qToLittleEndian(v, at);
}

void Put32(char* at, uint32_t v) {
    qToLittleEndian(v, at);
}

} // namespace

QByteArray EncodeBmp555(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB555);
    const int w = image.width();
    const int h = image.height();
    // Rounds two bytes per pixel up to a multiple of four: a width of 3 gives 6 bytes, padded to
    // 8.
    const int rowBytes = (w * 2 + 3) / 4 * 4;
    const uint32_t pixelBytes = uint32_t(rowBytes) * uint32_t(h);

    // The zero fill supplies the row padding and the header fields that are not set below.
    QByteArray file(kHeaderBytes + qsizetype(pixelBytes), '\0');
    char* p = file.data();
    p[0] = 'B';
    p[1] = 'M';
    Put32(p + 2, kHeaderBytes + pixelBytes);
    Put32(p + 10, kHeaderBytes);
    Put32(p + 14, 40);
    Put32(p + 18, uint32_t(w));
    Put32(p + 22, uint32_t(h)); // positive: bottom-up rows
    Put16(p + 26, 1);
    Put16(p + 28, 16);
    // Compression, image size, resolutions and colour counts stay 0.

    char* row = p + kHeaderBytes;
    // The file starts with the lowest row, so y runs downwards while row moves forward.
    for (int y = h - 1; y >= 0; --y, row += rowBytes) {
        const auto* pixels = reinterpret_cast<const uint16_t*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            Put16(row + 2 * x, pixels[x]);
    }
    return file;
}
