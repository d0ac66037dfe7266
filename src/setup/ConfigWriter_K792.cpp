// The K792 writers: the same checks and head (clock, name, device code,
// intervals, down mode), then the modes and the limits and offsets as the
// device code lays them out. Limits travel as their raw integers, offsets
// (held in tenths) rounded to whole tenths; a value its field cannot carry
// is refused, never cut.

#include "setup/ConfigWriter_K792.h"

#include "base/TextCodec.h"
#include "replies/WireLayout.h"
#include "setup/ConfigWriterFields.h"
#include "setup/ConfigWriterKinds.h"

#include <cstring>

namespace {

// Builds frames whose field positions are computed, not tabled: lists of labeled fields start with
// offset 0, and Lay gives them consecutive positions and returns where the next list begins. Head
// fills the bytes up to 53, then the mode fields and the limits and offsets follow. BlockK792
// picks its lists by device code and sums their widths for the frame size, while BlockDev97 uses
// one fixed layout. K792WriterFor chooses between the two writers, which share Checks with small
// differences in the texts.
#define K792_FIELD(member, type)                                                                             \
    { 0, WireType::type, 1, QUENDA_BIND(member), #member }

const TextRef kOffsetCategory = {"52074", "E.Offset"};

// The table turns a channel number known at run time into a binding, one per array element. It has
// four entries, so ch must be 0 to 3; Low works the same way.
LabeledField High(int ch, WireType type) {
    static const FieldBinding b[4] = {QUENDA_BIND(m_chHigh[0]), QUENDA_BIND(m_chHigh[1]),
                                      QUENDA_BIND(m_chHigh[2]), QUENDA_BIND(m_chHigh[3])};
    return {{0, type, 1, b[ch], "m_chHigh"}, kHighCaptions[ch]};
}

LabeledField Low(int ch, WireType type) {
    static const FieldBinding b[4] = {QUENDA_BIND(m_chLow[0]), QUENDA_BIND(m_chLow[1]),
                                      QUENDA_BIND(m_chLow[2]), QUENDA_BIND(m_chLow[3])};
    return {{0, type, 1, b[ch], "m_chLow"}, kLowCaptions[ch]};
}

// Lay recognises an offset by the name "m_chOffset" and puts the category before its label, so the
// name must stay as it is. Here ch may be 0 to 7.
LabeledField Offset(int ch, WireType type = WireType::I16) {
    static const TextRef labels[8] = {{"54371", "CH1"}, {"54372", "CH2"}, {"54373", "CH3"}, {"54374", "CH4"},
                                      {"54375", "CH5"}, {"54376", "CH6"}, {"54377", "CH7"}, {"54378", "CH8"}};
    return {{0, type, 1, OffsetBinding(ch), "m_chOffset"}, labels[ch]};
}

using W = WireType;

// The limits and offsets of the device-code writer. A three-channel code-8
// logger sends its offsets too, in the three-channel layout of code 66.
std::vector<LabeledField> LimitFields(uint16_t code, uint32_t chnum) {
    switch (code) {
    case 69:
        return {High(0, W::I32), Low(0, W::I32), High(1, W::I16), Low(1, W::I16), Offset(0), Offset(1),
                High(2, W::I16), Low(2, W::I16), High(3, W::I16), Low(3, W::I16), Offset(2), Offset(3)};
    case 48:
        return {High(0, W::I16), Low(0, W::I16),   High(1, W::I16),  Low(1, W::I16),  High(2, W::I16),
                Low(2, W::I16),  Offset(0, W::I8), Offset(1, W::I8), Offset(2, W::I8)};
    case 8:
        // Without exactly three channels, code 8 leaves the switch and gets the two-channel list
        // at the end.
        if (chnum != 3) break;
        [[fallthrough]];
    case 66:
        return {High(0, W::I32), Low(0, W::I32), High(1, W::I16), Low(1, W::I16), High(2, W::I16),
                Low(2, W::I16),  Offset(0),      Offset(1),       Offset(2)};
    default:
        break;
    }
    return {High(0, W::I32), Low(0, W::I32), High(1, W::I16), Low(1, W::I16), Offset(0), Offset(1)};
}

// Two limit pairs take 12 bytes and eight offsets 16. Behind the 54 bytes up to the down mode and
// 9 bytes of modes they end at byte 90, inside the 96 of BlockDev97.
std::vector<LabeledField> Dev97Fields() {
    std::vector<LabeledField> f = {High(0, W::I32), Low(0, W::I32), High(1, W::I16), Low(1, W::I16)};
    for (int ch = 0; ch < 8; ++ch)
        f.push_back(Offset(ch));
    return f;
}

// Nine bytes in all: five single bytes and the four of the delay. BlockK792 counts them as the 9
// in its size, so a field added here must be added there too.
std::vector<LabeledField> ModeFields() {
    return {{K792_FIELD(m_startMode, U8), kStartModeCaption},
            {K792_FIELD(m_stopMode, U8), {"54323", "Stop Mode"}},
            {K792_FIELD(m_delayTime, I32), kDelayCaption},
            {K792_FIELD(m_soundAlarm, U8), {"54331", "Sound Alarm"}},
            {K792_FIELD(m_displayMode, U8), {"54337", "Display Mode"}},
            {K792_FIELD(m_powerMode, U8), {"54402", "Power Mode"}}};
}

QString Label(const TextRef& label, bool offset) {
    if (!offset) return WriterText(label);
    return WriterText(kOffsetCategory) + ' ' + WriterText(label);
}

// Lays the fields one after the other from offset at; returns the end.
int Lay(const std::vector<LabeledField>& fields, int at, const DEVICE_SETTINGS& s,
        std::vector<uint8_t>& frame, std::vector<QString>& refused) {
    std::vector<WireField> wires;
    // Positions are settled before anything is written, so a refused field still keeps its room
    // and the ones behind it do not shift.
    for (const LabeledField& f : fields) {
        wires.push_back(f.wire);
        wires.back().offset = at;
        at += WireTypeSize(f.wire.type);
    }
    const auto caption = [&fields](size_t i) {
        // The wires were built in the order of fields, so one index serves both. strcmp needs a
        // name on each field passed in; K792_FIELD, High, Low and Offset supply one.
        return Label(fields[i].caption, std::strcmp(fields[i].wire.name, "m_chOffset") == 0);
    };
    PutCaptionedFields(wires, s, frame, caption, refused);
    return at;
}

// The list joins "\r\n<n>." to each text; the blank after the point is the
// text's own, as the one check without it shows.
QString Spaced(const TextRef& t) {
    return ' ' + WriterText(t);
}

// Collects the violations in a fixed order. The flag changes only the blank before the order text
// and the text number of the delay check.
std::vector<QString> Checks(const WriterInput& in, bool dev97) {
    const DEVICE_SETTINGS& s = in.settings;
    std::vector<QString> v;
    if (!SampleIntervalOk(s)) v.push_back(Spaced(kSampleRangeText));
    if (!SampleBelowLog(s)) v.push_back(dev97 ? Spaced(kOrderText) : WriterText(kOrderText));
    if (!LogIntervalOk(s)) v.push_back(Spaced(kLogRangeText));
    if (s.m_delayTime < 0 || s.m_delayTime > 43200)
        v.push_back(Spaced({dev97 ? "51377" : "51371", "Delay time must be between 0 and 43200."}));
    return v;
}

std::vector<QString> ValidateK792(const WriterInput& in) {
    return Checks(in, false);
}

std::vector<QString> ValidateDev97(const WriterInput& in) {
    return Checks(in, true);
}

// Clock, name, device code, intervals and down mode (bytes 16 to 53).
void Head(const WriterInput& in, bool utf16Name, std::vector<uint8_t>& frame, std::vector<QString>& refused) {
    const DEVICE_SETTINGS& s = in.settings;
    PutWriterClock(in.now, frame, 16);
    if (utf16Name) {
        const QString name = DecodeFixedField(s.m_deviceName, 24);
        // The length counts UTF-16 units, so a character outside the basic plane takes two. A
        // longer name is refused, yet its first 12 units are still written; the bound in the loop
        // keeps them within bytes 23 to 46, clear of the code at 47.
        if (name.size() > 12) refused.push_back(TooLongText(WriterText({"54301", "Name"}), 24));
        for (qsizetype i = 0; i < name.size() && i < 12; ++i) {
            frame[size_t(23 + 2 * i)] = uint8_t(name.at(i).unicode());
            frame[size_t(24 + 2 * i)] = uint8_t(name.at(i).unicode() >> 8);
        }
    } else {
        PutDeviceName(s, frame, 23);
    }
    // One byte carries the code, so just its low eight bits are sent; the codes named in these
    // writers are below 256.
    frame[47] = uint8_t(s.m_deviceType);
    Lay({{K792_FIELD(m_sampleInterval, U8), kSampleCaption},
         {K792_FIELD(m_logInterval, I32), kLogCaption},
         {K792_FIELD(m_downMode, U8), {"54336", "Down Mode"}}},
        48, s, frame, refused);
}

// The extra unit byte sits at 54 and moves the modes to 55. BlockK792 asks this twice, for the
// size and for the placement, and both must give the same answer.
bool TemperatureByte(uint16_t code) {
    return code == 107 || code == 144;
}

std::vector<uint8_t> BlockK792(const WriterInput& in, std::vector<QString>& refused) {
    const DEVICE_SETTINGS& s = in.settings;
    const uint16_t code = s.m_deviceType;
    const std::vector<LabeledField> limits = LimitFields(code, gInfo.CHNUM);
    // Code 48 closes its one-byte offsets with a zero byte.
    const int pad = code == 48 ? 1 : 0;
    // Adds up the fixed parts, with five bytes left zero after the last field; the loop adds the
    // limits. Code 48 gives 54 + 9 + 1 + 5 + 15 = 84, and code 76 gives 54 + 9 + 2 + 5 + 16 = 86.
    int size = 54 + (TemperatureByte(code) ? 1 : 0) + 9 + pad + (code == 76 ? 2 : 0) + 5;
    for (const LabeledField& f : limits)
        size += WireTypeSize(f.wire.type);
    std::vector<uint8_t> frame(size_t(size), 0);
    Head(in, K792NameIsUtf16(code), frame, refused);
    int at = 54;
    if (TemperatureByte(code)) at = Lay({{K792_FIELD(m_tempUnit, U8), kUnitCaption}}, at, s, frame, refused);
    at = Lay(ModeFields(), at, s, frame, refused);
    at = Lay(limits, at, s, frame, refused) + pad;
    // The alarm delay follows the offsets: 54 + 9 + 16 puts it at bytes 79 and 80.
    if (code == 76) Lay({{K792_FIELD(m_alarmDelay, I16), {"54317", "Alarm Delay"}}}, at, s, frame, refused);
    return BlockOfFrame(frame);
}

std::vector<uint8_t> BlockDev97(const WriterInput& in, std::vector<QString>& refused) {
    const DEVICE_SETTINGS& s = in.settings;
    std::vector<uint8_t> frame(96, 0);
    Head(in, false, frame, refused);
    const int at = Lay(ModeFields(), 54, s, frame, refused);
    Lay(Dev97Fields(), at, s, frame, refused);
    return BlockOfFrame(frame);
}

// Refusals join the list with the blank the checks carry.
std::vector<uint8_t> SpacedRefusals(std::vector<uint8_t> (*block)(const WriterInput&, std::vector<QString>&),
                                    const WriterInput& in, std::vector<QString>& refused) {
    // A separate list lets the blank go before this block's refusals alone, leaving entries
    // already in refused untouched.
    std::vector<QString> own;
    std::vector<uint8_t> b = block(in, own);
    for (const QString& r : own)
        refused.push_back(' ' + r);
    return b;
}

std::vector<uint8_t> SpacedK792(const WriterInput& in, std::vector<QString>& refused) {
    return SpacedRefusals(BlockK792, in, refused);
}

std::vector<uint8_t> SpacedDev97(const WriterInput& in, std::vector<QString>& refused) {
    return SpacedRefusals(BlockDev97, in, refused);
}

#undef K792_FIELD

} // namespace

// Each check text brings its own blank after the number.
constinit const ConfigWriter kConfigWriter_K792 =
    SyncListWriter("SyncConfig_K792", ValidateK792, SpacedK792, kInvalidHeading, kSyncQuestionFirst, false);
constinit const ConfigWriter kConfigWriter_K792_Dev97 = SyncListWriter(
    "SyncConfig_K792_Dev97", ValidateDev97, SpacedDev97, kInvalidHeading, kSyncQuestion, false);

const ConfigWriter& K792WriterFor(uint16_t deviceCode, int deviceIndex) {
    // Code 69 with choice 2 goes to the plain writer and its four-channel layout; with choice 1 it
    // goes to the eight-offset one. Code 97 with choice 2, 6 or 7 also takes the plain writer,
    // where LimitFields has no case for it and gives two channels.
    const bool pickedPlain = deviceIndex == 2 || deviceIndex == 6 || deviceIndex == 7;
    if ((deviceCode == 97 || deviceCode == 69) && !pickedPlain) return kConfigWriter_K792_Dev97;
    return kConfigWriter_K792;
}

// None of these codes is 97 or 69, which agrees with BlockDev97 passing false for the name format.
bool K792NameIsUtf16(uint16_t deviceCode) {
    return deviceCode == 74 || deviceCode == 75 || deviceCode == 77;
}
