#pragma once
// The BMP export's picture format: a 16-bit uncompressed file, five bits per
// colour, rows stored bottom-up, with the 14-byte file header and the
// 40-byte info header in front of the pixels.

#include <QByteArray>

class QImage;

// The whole file of the image (converted to 5-5-5 colours first); rows are
// padded with zero bytes to a multiple of four.
QByteArray EncodeBmp555(const QImage& image);
