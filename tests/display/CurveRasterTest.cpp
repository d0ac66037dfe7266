/*
 * Draws a few lines with RasterLines into tiny white buffers and checks the exact pixels. Buffer
 * owns the pixels and lends them out as a RasterTarget, Draw passes lines of one colour and width,
 * and the outcome is read back as a text picture or as single pixel values.
 */
#include "display/CurveRaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

struct Buffer {
    int w, h;
    std::vector<uint32_t> px;
    Buffer(int w, int h) : w(w), h(h), px(size_t(w) * h, kWhite) {}
    // Points into px, so it is valid only while the buffer lives; the second value is the row
    // length in pixels.
    RasterTarget Target() { return {px.data(), w, w, h}; }
    // The buffer as text: '#' for a changed pixel.
    std::string Picture() const {
        std::string out;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                out += px[size_t(y) * w + x] == kWhite ? '.' : '#';
            out += '\n';
        }
        return out;
    }
};

void Draw(Buffer& b, std::vector<QLine> lines, uint32_t argb, int width) {
    RasterLines(b.Target(), lines.data(), lines.size(), argb, width);
}

} // namespace

TEST(CurveRaster, ThinLinesIncludeBothEnds) {
    Buffer b(6, 5);
    Draw(b, {QLine(0, 0, 5, 2), QLine(1, 4, 1, 3), QLine(4, 4, 4, 4)}, 0xFF000000, 1);
    EXPECT_EQ(b.Picture(), "##....\n"
                           "..##..\n"
                           "....##\n"
                           ".#....\n"
                           ".#..#.\n");
}

TEST(CurveRaster, WidePensGrowAcrossTheLine) {
    Buffer b(6, 6);
    // Width 2 adds the row above or the column to the left and leaves the length alone. A single
    // point widens like an upright line.
    Draw(b, {QLine(1, 2, 4, 2), QLine(3, 4, 3, 5), QLine(5, 0, 5, 0)}, 0xFF000000, 2);
    EXPECT_EQ(b.Picture(), "....##\n"
                           ".####.\n"
                           ".####.\n"
                           "......\n"
                           "..##..\n"
                           "..##..\n");
}

TEST(CurveRaster, TranslucentColourBlendsOncePerLine) {
    Buffer b(4, 1);
    // (192, 255, 0, 0) over white: red stays 255, green and blue 63.
    Draw(b, {QLine(0, 0, 3, 0)}, 0xC0FF0000, 2);
    EXPECT_EQ(b.px[0], 0xFFFF3F3Fu);
    EXPECT_EQ(b.px[3], 0xFFFF3F3Fu);
    // A second line over it blends again.
    Draw(b, {QLine(0, 0, 0, 0)}, 0xC0FF0000, 1);
    // 63 * 63 / 255 is 15.6, rounded to 16 (0x10).
    EXPECT_EQ(b.px[0], 0xFFFF1010u);
    // Fully transparent: nothing.
    Draw(b, {QLine(0, 0, 3, 0)}, 0x00000000, 1);
    EXPECT_EQ(b.px[3], 0xFFFF3F3Fu);
}

TEST(CurveRaster, LinesFromFarOutsideAreClipped) {
    Buffer b(5, 5);
    // The third line lies wholly outside and must leave no mark.
    Draw(b, {QLine(-1000000, 2, 1000000, 2), QLine(2, -16777216, 2, 16777216), QLine(-50, -50, -10, -3)},
         0xFF000000, 1);
    EXPECT_EQ(b.Picture(), "..#..\n"
                           "..#..\n"
                           "#####\n"
                           "..#..\n"
                           "..#..\n");
}
