/*
 * Switches the loaded temperature records between Celsius and Fahrenheit in place. Each
 * temperature channel goes by its own kind, which is flipped along with its values, so a second
 * call converts back. Values pass through single precision each way, so a round trip may differ in
 * the last digits.
 */
#include "display/CfConversion.h"

#include "base/ChannelKinds.h"
#include "base/Diagnostics.h"
#include "base/GlobalInfo.h"

#include <algorithm>

namespace {

enum class Direction { None, ToFahrenheit, ToCelsius };

constexpr int kDewPointSlot = 2;

void ConvertValues(int channel, Direction direction, uint32_t records) {
    for (uint32_t r = 0; r < records; ++r) {
        float& v = gInfo.LOGDATA[r][channel];
        if (direction == Direction::ToCelsius)
            v = float((v - 32.0f) / 1.8); // the subtraction in single precision
        else
            v = float(double(v) * 1.8 + 32);
    }
}

} // namespace

bool CfConversionEnabled() {
    // Needs loaded records and no realtime mode; a single channel of another kind than Celsius
    // also disables the conversion.
    if (gInfo.LOGNUM == 0 || gInfo.m_bFileLoaded != 1 || gInfo.m_bRealtime) return false;
    const int channels = int(std::min<uint32_t>(gInfo.CHNUM, MAX_CHANNELS));
    for (int c = 0; c < channels; ++c)
        if (gInfo.CHTYPES[c] != CHTYPE_TEMP_C) return false;
    return true;
}

int ConvertCelsiusFahrenheit() {
    // Both counts are capped at the array limits, as they index LOGDATA and CHTYPES directly.
    const uint32_t records = std::min<uint32_t>(gInfo.LOGNUM, MAX_LOGS);
    const int channels = int(std::min<uint32_t>(gInfo.CHNUM, MAX_CHANNELS));
    Direction first = Direction::None;
    int converted = 0;
    for (int c = 0; c < channels; ++c) {
        const int old = gInfo.CHTYPES[c];
        Direction d = Direction::None;
        if (old == CHTYPE_TEMP_F) {
            QDIAG << QStringLiteral("[ CLoggerView::OnOthersCf ] 1-1 theApp.gInfo.CHTYPES=%1 ").arg(old);
            d = Direction::ToCelsius;
            gInfo.CHTYPES[c] = CHTYPE_TEMP_C;
        } else if (old == CHTYPE_TEMP_C) {
            QDIAG << QStringLiteral("[ CLoggerView::OnOthersCf ] 2-1 theApp.gInfo.CHTYPES=%1 ").arg(old);
            d = Direction::ToFahrenheit;
            gInfo.CHTYPES[c] = CHTYPE_TEMP_F;
        } else {
            continue;
        }
        ConvertValues(c, d, records);
        SetChannelType(c, char(gInfo.CHTYPES[c]));
        // Remembered for the dew point, whose kind does not tell its unit; it follows the first
        // converted channel.
        if (first == Direction::None) first = d;
        ++converted;
    }
    // The dew point is a temperature too; its kind stays.
    if (first != Direction::None && channels > kDewPointSlot &&
        gInfo.CHTYPES[kDewPointSlot] == CHTYPE_DEW_POINT) {
        ConvertValues(kDewPointSlot, first, records);
        ++converted;
    }
    return converted;
}
