// Record layouts of the package-stream completions.

#include "base/ChannelKinds.h"
#include "records/CompletionsInternal.h"
#include "records/DewPoint.h"
#include "records/RecordValues.h"

#include <QtEndian>

namespace {

bool HasDewPointChannel(const CompletionContext& c) {
    return c.channelCount >= 2 && c.channelTypes[2] == CHTYPE_DEW_POINT;
}

StreamLayoutChoice ChooseK792Layout(const CompletionContext& c) {
    const uint16_t type = c.deviceType;
    const uint8_t* kinds = c.channelTypes.data();
    switch (type) {
    case 102:
        return {StreamLayout::K792_102, 8};
    case 78:
        return {StreamLayout::K792_78, 20};
    case 77:
        return {StreamLayout::K792_77, 20};
    case 97:
        return {StreamLayout::K792_97, 32};
    case 70:
        return {StreamLayout::K792_70, 14};
    case 71:
        return {StreamLayout::K792_71, 14};
    case 72:
        return {StreamLayout::K792_72, 14};
    case 129:
    case 57:
        return {StreamLayout::K792_Int32x4, 20};
    default:
        break;
    }
    if (c.channelCount == 4 && type == 69) return {StreamLayout::K792_69, 14};
    if (c.channelCount == 4 && type == 96) return {StreamLayout::K792_96, 20};
    if (c.channelCount == 3) {
        const bool allCelsius =
            kinds[0] == CHTYPE_TEMP_C && kinds[1] == CHTYPE_TEMP_C && kinds[2] == CHTYPE_TEMP_C;
        if (kinds[0] == CHTYPE_MBAR || allCelsius) return {StreamLayout::K792_TH3, 12};
        if (kinds[2] == CHTYPE_MBAR) return {StreamLayout::K792_TH3Back, 12};
    }
    if (type >= 144 && type <= 147) return {StreamLayout::K792_TwoOnly, 12};
    return {StreamLayout::K792_Other, 12};
}

} // namespace

double CoordinateDegrees(int32_t raw) {
    // Whole degrees-and-minutes and the four minute decimals straight from
    // the integer, so no rounding of a float can shift the last digit.
    const int64_t whole = raw / 100000;      // degrees * 100 + whole minutes
    const int64_t tenThousandths = raw / 10; // the same times 10000
    return double(whole % 100) / 60 + double(whole / 100) + double(tenThousandths % 10000) / 600000;
}

StreamLayoutChoice ChooseStreamLayout(Completion c, const CompletionContext& context) {
    switch (c) {
    case Completion::T2: {
        const bool pairs = context.channelCount >= 2;
        const int length = context.family == LOGGER_VR6291 || pairs ? 8 : 6;
        if (pairs && context.family != LOGGER_VR6291) return {StreamLayout::T2Pair, length};
        return {StreamLayout::T2Single, length};
    }
    case Completion::T20:
        return {StreamLayout::T20, 16};
    case Completion::T21:
        return {StreamLayout::T21, 12};
    case Completion::T18:
        return {StreamLayout::T18, 10};
    case Completion::K247_10:
    case Completion::K247:
        return {StreamLayout::K247Pair, 10};
    case Completion::K247_50:
    case Completion::PackedFrame:
        return {StreamLayout::Pair, 8};
    case Completion::T7:
        return ChooseK792Layout(context);
    default:
        return {StreamLayout::T2Single, 6};
    }
}

void DecodeStreamValues(StreamLayout layout, const CompletionContext& context, const uint8_t* r, float* s) {
    switch (layout) {
    case StreamLayout::T2Single:
        s[0] = I16(r, 4);
        break;
    case StreamLayout::T2Pair:
        s[0] = I16(r, 4);
        s[1] = I16(r, 6);
        s[2] = DewPoint(s[0], s[1]);
        break;
    case StreamLayout::T20:
        s[0] = I32(r, 4, 100);
        s[1] = I16(r, 8);
        s[2] = I16(r, 10);
        break;
    case StreamLayout::T21:
        s[0] = I16(r, 4);
        s[1] = I16(r, 8);
        s[2] = float(qFromLittleEndian<int16_t>(r + 10));
        break;
    case StreamLayout::T18:
        s[0] = I32(r, 4);
        break;
    case StreamLayout::K247Pair:
        s[0] = I16(r, 4);
        s[1] = I16(r, 6);
        if (context.channelCount >= 2) s[2] = DewPoint(s[0], s[1]);
        break;
    case StreamLayout::Pair:
    case StreamLayout::K792_102:
        s[0] = I16(r, 4);
        s[1] = I16(r, 6);
        break;
    case StreamLayout::K792_78:
        s[0] = I32(r, 4);
        s[1] = I16(r, 8);
        if (HasDewPointChannel(context)) s[2] = DewPoint(s[0], s[1]);
        break;
    case StreamLayout::K792_77:
        // A temperature in ten-thousandths; its fraction is kept.
        s[0] = I32(r, 4, 10000);
        break;
    case StreamLayout::K792_97: {
        s[0] = I16(r, 4);
        s[1] = I16(r, 6);
        for (int i = 0; i < 6; ++i)
            s[2 + i] = I16(r, 16 + 2 * i);
        break;
    }
    case StreamLayout::K792_70:
        s[0] = U16(r, 8, 1000);
        s[1] = U16(r, 10, 1000);
        s[2] = float(qFromLittleEndian<uint16_t>(r + 12));
        break;
    case StreamLayout::K792_71:
        s[1] = I16(r, 4);
        s[2] = I16(r, 6);
        s[0] = U16(r, 8, 1000);
        break;
    case StreamLayout::K792_72:
        s[1] = I16(r, 4);
        s[2] = I16(r, 6);
        s[0] = U16(r, 10, 1000);
        break;
    case StreamLayout::K792_Int32x4:
        for (int i = 0; i < 4; ++i)
            s[i] = I32(r, 4 + 4 * i, 10000);
        break;
    case StreamLayout::K792_69: {
        int64_t v = qFromLittleEndian<uint32_t>(r + 4);
        if (v >= 32768) v -= 65536;
        s[0] = float(v / 10.0);
        s[1] = I16(r, 8);
        s[2] = I16(r, 10);
        s[3] = U16(r, 12, 10);
        break;
    }
    case StreamLayout::K792_96:
        s[0] = I32(r, 4);
        s[1] = I16(r, 8);
        s[2] = float(CoordinateDegrees(qFromLittleEndian<int32_t>(r + 12)));
        s[3] = float(CoordinateDegrees(qFromLittleEndian<int32_t>(r + 16)));
        break;
    case StreamLayout::K792_TH3:
        s[0] = I32(r, 4);
        s[1] = I16(r, 8);
        s[2] = I16(r, 10);
        break;
    case StreamLayout::K792_TH3Back:
        s[2] = I32(r, 4);
        s[0] = I16(r, 8);
        s[1] = I16(r, 10);
        break;
    case StreamLayout::K792_TwoOnly:
        s[0] = I32(r, 4);
        s[1] = I16(r, 8);
        break;
    case StreamLayout::K792_Other: {
        // The logger sends Celsius; a Fahrenheit channel shows both the
        // temperature and its dew point in Fahrenheit.
        const bool fahrenheit = context.channelTypes[0] == CHTYPE_TEMP_F;
        const float celsius = I32(r, 4);
        s[0] = fahrenheit ? CelsiusToFahrenheit(celsius) : celsius;
        s[1] = I16(r, 8);
        if (HasDewPointChannel(context)) {
            const float dp = DewPoint(celsius, s[1]);
            s[2] = fahrenheit ? CelsiusToFahrenheit(dp) : dp;
        }
        break;
    }
    }
}
