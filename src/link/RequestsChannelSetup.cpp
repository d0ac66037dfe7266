/*
 * Builds the read and write requests of the channel setup. For the write, six unit characters are
 * turned into segment patterns and scattered over 11 bytes through a bit table, and the numeric
 * settings are then stored at fixed frame offsets. Values that do not fit are collected as texts
 * rather than stopping at the first one, except for a unit text of the wrong length, which ends
 * the work at once. The request is filled in even when values were refused, so the refused list
 * has to be checked before anything is sent.
 */
#include "link/RequestsChannelSetup.h"

#include "base/TextLookup.h"
#include "setup/ConfigWriter.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int kReadTimeoutMs = 1300;
constexpr int kWriteTimeoutMs = 2600;
constexpr char kBlankPattern[] = "00000000000000";

// Every character in the first string shares the one pattern; upper and lower case are separate
// unless both are listed, as in "Kk".
struct SegmentRow {
    const char* characters;
    const char* pattern;
};
constexpr SegmentRow kSegments[] = {
    {"%", "00100111011101"},  {"/", "00000000010001"}, {"0DO", "11111100000000"}, {"1i", "00000000100010"},
    {"2", "11011010001000"},  {"3", "11110010001000"}, {"4", "01100110001000"},   {"5Ss", "10110110001000"},
    {"6", "10111110001000"},  {"7", "11100000000000"}, {"8B", "11111110001000"},  {"9g", "11110110001000"},
    {"A", "11101110001000"},  {"C", "10011100000000"}, {"EG", "10011110001000"},  {"F", "10001110001000"},
    {"H", "01101110001000"},  {"I", "10010000100010"}, {"Jj", "11110000000000"},  {"Kk", "00000000110110"},
    {"Ll", "00011100000000"}, {"M", "01101101010000"}, {"N", "01101100001001"},   {"Pp", "11001110001000"},
    {"Q", "11111100000100"},  {"R", "11001110001100"}, {"T", "10000000100010"},   {"U", "01111100000000"},
    {"V", "01100001000100"},  {"W", "01101100000101"}, {"Xx", "00000001010101"},  {"Y", "00000001010010"},
    {"Z", "10010000010001"},  {"a", "00011010000010"}, {"b", "00111110001000"},   {"c", "00011010001000"},
    {"d", "01111010001000"},  {"e", "11011110001000"}, {"f", "00000010011010"},   {"h", "00101110001000"},
    {"m", "00101010001010"},  {"n", "00100000001010"}, {"o", "01000000011000"},   {"q", "11100110001000"},
    {"r", "00001010000000"},  {"t", "00000001010110"}, {"u", "00000011010000"},   {"v", "00000001010000"},
    {"w", "01000110101000"},  {"y", "01110000101000"}, {"z", "10010000001001"},
};

// Bytes 16 to 26 of the write, bit 7 first: character (1 to 6) times 100
// plus its segment; -1 is a bit that stays 0.
constexpr int kBitTable[11][8] = {
    {112, 113, 108, 100, 104, 106, 107, 105}, {204, 102, 101, 205, 103, 111, 110, 109},
    {203, 212, 208, 209, 213, 206, 207, 200}, {304, 306, 307, 305, 202, 211, 210, 201},
    {-1, 311, 310, 309, 312, 313, 308, 300},  {404, 406, 407, 405, -1, 303, 302, 301},
    {403, 411, 410, 409, 412, 413, 408, 400}, {513, 506, 507, 500, 504, 402, 401, 505},
    {502, 511, 510, 501, 503, 512, 508, 509}, {612, 613, 608, 600, 604, 606, 607, 605},
    {-1, 603, 602, 601, -1, 611, 610, 609},
};

// Stores v low byte first at frame offset `at`; the parameters begin at offset 15, hence the
// subtraction. The unsigned cast keeps the bits of negative values: -2 in four bytes becomes FE FF
// FF FF.
void Le(std::vector<uint8_t>& p, int at, int64_t v, int size) {
    for (int i = 0; i < size; ++i)
        p[size_t(at - 15 + i)] = uint8_t(uint64_t(v) >> (8 * i));
}

QString Caption(int channel, const char* label) {
    const TextRef group = channel == 0 ? TextRef{nullptr, "Channels One"} : TextRef{nullptr, "Channels Two"};
    return WriterText(group) + QStringLiteral(" ") + QString::fromLatin1(label);
}

} // namespace

const char* LcdSegmentPattern(char character) {
    // strchr also finds the terminating zero, so without this test a zero character would match
    // the first row and show as '%'.
    if (character == 0) return kBlankPattern;
    for (const SegmentRow& row : kSegments)
        if (std::strchr(row.characters, character)) return row.pattern;
    return kBlankPattern;
}

// Walks the output bit by bit and looks up which segment of which character belongs there. For 'A'
// as the first character, byte 0 reads its segments 12, 13, 8, 0, 4, 6, 7 and 5, which gives
// 00011101, or 0x1D.
std::array<uint8_t, 11> PackSegmentBits(const char (&units)[6]) {
    std::array<uint8_t, 11> out{};
    for (int byte = 0; byte < 11; ++byte)
        for (int bit = 0; bit < 8; ++bit) {
            const int cell = kBitTable[byte][bit];
            if (cell < 0) continue;
            // Cell 204 means character 2, segment 4: the hundreds count from 1, the array from 0.
            const char* pattern = LcdSegmentPattern(units[cell / 100 - 1]);
            if (pattern[cell % 100] == '1') out[size_t(byte)] |= uint8_t(0x80 >> bit);
        }
    return out;
}

// The limit counts UTF-8 bytes, not characters: a degree sign followed by C takes exactly three.
// On false, out is left untouched.
bool UnitSymbolBytes(const QString& unit, char (&out)[CHANNEL_UNIT_BYTES]) {
    const QByteArray bytes = unit.toUtf8();
    if (bytes.size() > CHANNEL_UNIT_BYTES) return false;
    std::memset(out, ' ', sizeof out);
    std::memcpy(out, bytes.constData(), size_t(bytes.size()));
    return true;
}

OperationRequest ChannelSetupReadRequest() {
    return {{CMD_CHSETUP_READ, SerialRule::Device, {}}, {TIMER_REPLY, kReadTimeoutMs, std::nullopt, 2}};
}

ChannelSetupWrite ChannelSetupWriteRequest(const DEVICE_SETTINGS& s, const QString& unitText) {
    ChannelSetupWrite out;
    const TextRef unitCaption = {nullptr, "Uint  Symbol:"};
    // The loop below reads exactly six characters, so another length cannot be processed and
    // returns with an empty request.
    if (unitText.size() != 6) {
        out.refused.push_back(OutOfRangeText(WriterText(unitCaption), unitText));
        return out;
    }
    // 46 parameter bytes, frame offsets 15 to 60; the multiplier at 57 fills the last four.
    std::vector<uint8_t> p(size_t(CHANNEL_SETUP_WRITE_SIZE - 20), 0);
    p[0] = 0x01;
    // Characters the display cannot show (beyond ASCII) light no segment.
    char units[6];
    for (int i = 0; i < 6; ++i)
        units[i] = unitText[i].unicode() < 0x80 ? char(unitText[i].unicode()) : ' ';
    const std::array<uint8_t, 11> bits = PackSegmentBits(units);
    std::memcpy(p.data() + 1, bits.data(), bits.size());
    for (int ch = 0; ch < 2; ++ch) {
        // Each channel takes ten bytes, from 27 and from 37: two single-byte currents, then the
        // low and high display values with four bytes each.
        const int at = 27 + 10 * ch;
        const int32_t currents[2] = {s.m_csCurrentLow[ch], s.m_csCurrentHigh[ch]};
        const char* labels[2] = {"Current(mA):Low", "Current(mA):High"};
        for (int i = 0; i < 2; ++i) {
            if (currents[i] < 0 || currents[i] > 255)
                out.refused.push_back(OutOfRangeText(Caption(ch, labels[i]), QString::number(currents[i])));
            else
                p[size_t(at + i - 15)] = uint8_t(currents[i]);
        }
        Le(p, at + 2, s.m_csDisplayLow[ch], 4);
        Le(p, at + 6, s.m_csDisplayHigh[ch], 4);
    }
    // 0xFF is refused as a work mode; the text shown for it carries no value.
    if (s.m_csWorkMode == 0xFF)
        out.refused.push_back(OutOfRangeText(WriterText({nullptr, "Work Mode:"}), QString()));
    p[size_t(47 - 15)] = s.m_csWorkMode;
    for (int i = 0; i < 3; ++i) {
        char bytes[CHANNEL_UNIT_BYTES];
        if (!UnitSymbolBytes(s.m_strCsUnit[i], bytes))
            out.refused.push_back(TooLongText(WriterText(unitCaption), CHANNEL_UNIT_BYTES));
        else
            std::memcpy(p.data() + (48 - 15 + 3 * i), bytes, sizeof bytes);
    }
    // The multiplier travels as a whole number of ten-thousandths, so 1.5 is sent as 15000.
    const double factor = std::round(double(s.m_csMultiplier) * 10000.0);
    // NaN would pass both range comparisons, so it needs the separate isfinite test; the check
    // must come before the cast, which is undefined for values that do not fit.
    if (!std::isfinite(factor) || factor < std::numeric_limits<int32_t>::min() ||
        factor > std::numeric_limits<int32_t>::max())
        out.refused.push_back(OutOfRangeText(WriterText({nullptr, "Multiplier Factor:"}),
                                             QString::number(double(s.m_csMultiplier), 'g', 12)));
    else
        Le(p, 57, int64_t(factor), 4);
    out.op = {{CMD_CHSETUP_WRITE, SerialRule::ZeroForK931, std::move(p)},
              {TIMER_REPLY, kWriteTimeoutMs, std::nullopt, 2}};
    return out;
}
