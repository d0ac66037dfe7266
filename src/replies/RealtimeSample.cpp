/*
 * Turns a live-sample reply into channel values and prepares the texts that show them.
 * DecodeRealtimeSample finds the family's decoder in the traits, gives it zeroed slots and returns
 * them only if the decoder accepts the reply. The decoders here choose a layout by reply length,
 * and some also by device code or channel count, then scale raw integers into the slots. Some
 * slots are not read from the reply but computed as dew points from the two before them. Nothing
 * here keeps state between calls: the context, the held day and the display settings come from the
 * caller.
 */
#include "replies/RealtimeSample.h"

#include "base/ChannelKinds.h"
#include "base/DateTimeText.h"
#include "base/LittleEndian.h"
#include "families/FamilyTraits.h"
#include "records/DewPoint.h"

#include <QDateTime>

namespace {

// A field that does not lie wholly inside the n bytes reads as zero. The
// family-21 reply reads a value across the check byte, so the bound is the
// whole reply.
using SampleBytes = LeReader;

float Div(double value, double by) {
    return float(value / by);
}

// The 31-byte sample of families 1, 9 and 13 and the six-channel row that
// family 12 always uses.
void ThermoHygro(const SampleBytes& b, const RealtimeContext& c, bool sixChannels, RealtimeSlots& s) {
    s[0] = Div(b.I32(16), 10);
    // Device 6 with three channels skips this branch: its third slot is computed below, not read
    // from byte 22.
    if (!sixChannels && !(c.deviceType == 6 && c.channelCount == 3)) {
        s[1] = Div(b.I16(20), 10);
        s[2] = Div(b.I16(22), 10);
        s[3] = Div(b.I16(24), 10);
        return;
    }
    s[1] = Div(b.I16(20), 10);
    s[2] = DewPoint(s[0], s[1]);
    if (!sixChannels) return;
    // The four values sent become six slots: bytes 22 and 24 move to slots 3 and 4 to leave slot 2
    // for the first dew point.
    s[3] = Div(b.I16(22), 10);
    s[4] = Div(b.I16(24), 10);
    s[5] = DewPoint(s[3], s[4]);
}

// The device code decides which bytes are read and how they are scaled. A code not listed leaves
// the slots as they came, which is zero when called through DecodeRealtimeSample.
bool Gas37(const SampleBytes& b, uint16_t device, RealtimeSlots& s) {
    switch (device) {
    case 64:
    case 129:
        for (int i = 0; i < 3; ++i)
            s[size_t(i)] = Div(b.I32(16 + 4 * i), 10000);
        return true;
    case 70:
        s[0] = Div(b.U16(20), 1000);
        s[1] = Div(b.U16(22), 1000);
        s[2] = float(b.U16(24));
        return true;
    case 71:
        // Codes 71 and 72 differ only in the source of slot 0, byte 20 or byte 22. A raw 20900
        // there gives 20.9.
        s[0] = Div(b.U16(20), 1000);
        s[1] = Div(b.U16(16), 10);
        s[2] = Div(b.U16(18), 10);
        return true;
    case 72:
        s[0] = Div(b.U16(22), 1000);
        s[1] = Div(b.U16(16), 10);
        s[2] = Div(b.U16(18), 10);
        return true;
    default:
        return true; // stored without values
    }
}

bool K792(const SampleBytes& b, int n, const RealtimeContext& c, RealtimeSlots& s) {
    // The length alone selects the layout below, so other lengths are refused before a slot is
    // written.
    if (n != 29 && n != 33 && n != 37) return false;
    s[0] = Div(b.I32(16), 10);
    s[1] = Div(b.I16(20), 10);
    if (n == 29) {
        s[2] = Div(b.I16(22), 10);
        if (c.channelCount >= 2 && c.channelTypes[2] == CHTYPE_DEW_POINT) s[2] = DewPoint(s[0], s[1]);
    } else if (n == 33) {
        // In this length slot 2 comes from byte 24; bytes 22 and 23 are not used.
        s[2] = Div(b.I16(24), 10);
        s[3] = Div(b.I16(26), 10);
    } else {
        // Slot 2 is not written for 37 bytes and keeps its initial zero; the two wide values go to
        // slots 3 and 4.
        s[3] = Div(b.I32(24), 10);
        s[4] = Div(b.I32(28), 10);
    }
    return true;
}

} // namespace

bool HandlesRealtimeSamples(int family) {
    return TraitsOf(family).realtime != nullptr;
}

bool StartsRealtimeByItself(int family, int n) {
    const int length = TraitsOf(family).selfStartingSample;
    // A length of 0 means the family has no such sample. Without that test an empty reply, n = 0,
    // would match it.
    return length != 0 && n == length;
}

std::optional<RealtimeSlots> DecodeRealtimeSample(const uint8_t* frame, int n, const RealtimeContext& c) {
    const RealtimeDecoder decode = TraitsOf(c.family).realtime;
    RealtimeSlots s{};
    // A family without a decoder and a reply its decoder refuses both give an empty result, so
    // partly filled slots never get out.
    if (!decode || !decode(frame, n, c, s)) return std::nullopt;
    return s;
}

bool RealtimeVR536(const uint8_t* frame, int n, const RealtimeContext& c, RealtimeSlots& s) {
    if (n != 31) return false;
    // Six channels apply only to device 6 with a count other than 3 or 4. A count of 3 gives two
    // values and a dew point, a count of 4 the four values as sent.
    ThermoHygro(SampleBytes(frame, n), c, c.deviceType == 6 && c.channelCount != 3 && c.channelCount != 4, s);
    return true;
}

bool RealtimeK468VA(const uint8_t* frame, int n, const RealtimeContext& c, RealtimeSlots& s) {
    const SampleBytes b(frame, n);
    if (n == 31) {
        ThermoHygro(b, c, true, s);
        return true;
    }
    if (n != 37) return false;
    for (int i = 0; i < 4; ++i)
        s[size_t(i)] = Div(b.I32(16 + 4 * i), 10000);
    return true;
}

bool RealtimeK468T8(const uint8_t* frame, int n, const RealtimeContext& c, RealtimeSlots& s) {
    if (n != 37) return false;
    const SampleBytes b(frame, n);
    for (uint32_t i = 0; i < c.channelCount && i < uint32_t(MAX_CHANNELS); ++i) {
        // Read unsigned because values from 32768 to 60000 count as positive: 40000 gives 4000.0,
        // while 65436 becomes -100 and gives -10.0.
        int raw = b.U16(16 + 2 * int(i));
        // The logger sends negative values above 60000.
        if (raw > 60000) raw -= 65536;
        s[i] = Div(raw, 10);
    }
    return true;
}

bool RealtimeK375(const uint8_t* frame, int n, const RealtimeContext&, RealtimeSlots& s) {
    if (n != 29) return false;
    const SampleBytes b(frame, n);
    // The values start at 17, not 16 as in the other decoders here, and bytes 19 and 20 are
    // skipped.
    s[0] = Div(b.I16(17), 10);
    s[1] = Div(b.I16(21), 10);
    s[2] = Div(b.I16(23), 10);
    return true;
}

bool RealtimeGas(const uint8_t* frame, int n, const RealtimeContext& c, RealtimeSlots& s) {
    const SampleBytes b(frame, n);
    if (n == 29) {
        s[0] = Div(b.U16(16), 100);
        s[1] = Div(b.I16(20), 10);
        s[2] = Div(b.I16(22), 10);
        return true;
    }
    if (n != 37) return false;
    // The sample counts as decoded whatever the device code, even when no slot was filled.
    Gas37(b, c.deviceType, s);
    return true;
}

bool RealtimeK792(const uint8_t* frame, int n, const RealtimeContext& c, RealtimeSlots& s) {
    return K792(SampleBytes(frame, n), n, c, s);
}

QString RealtimeTimeText(const QDateTime& now) {
    return FormatStampText(now);
}

RealtimeDayStep DecideRealtimeDay(uint32_t logCount, int realtimeDay, int today) {
    // A held day of 0 means none is held. With records present, held day 14 and today 15 give
    // {true, 0}; a next call with that 0 gives {false, 15}.
    if (logCount > 0 && realtimeDay != 0 && today != realtimeDay) return {true, 0};
    return {false, today};
}

// units and decimals need an entry for each channel shown. The comparison text joins the time and
// the channel texts without separators; the diagnostic adds a prefix and spaces.
Family17Readout MakeFamily17Readout(const QDateTime& now, const RealtimeSlots& values, uint32_t channelCount,
                                    const QString* units, const int32_t* decimals) {
    Family17Readout r;
    r.timeText = FormatTimeText(now);
    r.comparison = r.timeText;
    r.diagnostic = QStringLiteral("RS232_PROC_K468_T8_V1: ") + r.timeText + QStringLiteral(" : ");
    for (uint32_t i = 0; i < channelCount && i < uint32_t(MAX_CHANNELS); ++i) {
        // QString::asprintf takes %s as UTF-8, and this array must outlive the call that uses its
        // pointer.
        const QByteArray unit = units[i].toUtf8();
        // Only a setting of 2 shows two decimals; every other value shows one, so 23.456 appears
        // as 23.46 or 23.5.
        const QString text = decimals[i] == 2
                                 ? QString::asprintf("%3.2f %s", double(values[i]), unit.constData())
                                 : QString::asprintf("%3.1f %s", double(values[i]), unit.constData());
        r.channel.push_back(text);
        r.comparison += text;
        r.diagnostic += text + QLatin1Char(' ');
    }
    return r;
}
