// The GAS and DMP_V5 writers: clock, name and device code, then a settings
// block, the alarm limits and the channel offsets, each shaped by the
// device code.

#include "setup/ConfigWriter_GAS.h"

#include "replies/WireLayout.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

bool Is(uint16_t code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), int(code)) != codes.end();
}
bool Code133(uint16_t c) {
    return Is(c, {133, 134});
}
bool Code102(uint16_t c) {
    return Is(c, {102, 103});
}
bool Code114(uint16_t c) {
    return Is(c, {114, 115, 116});
}
bool Code70(uint16_t c) {
    return Is(c, {70, 71, 72});
}

// The writer's own scale of an offset when no reply said otherwise.
double TableScale(GasWriterKind kind, uint16_t code, int ch) {
    // A result of 0 means that the block carries no offset for this channel; GasOffsetCount and
    // GasOffsetWireScale both rely on it.
    if (ch < 0 || ch > 4) return 0;
    if (Code133(code)) return ch < 3 ? 10 : 0;
    // Two channels in tenths, then three in thousandths: 1.5 becomes 15 on channel 1 and 1500 on
    // channel 3.
    if (Code70(code)) return ch < 2 ? 10 : 1000;
    // The codes from here on have four channels at most, so the fifth drops out.
    if (ch > 3) return 0;
    if (Is(code, {65, 128})) return ch == 0 ? 100 : 10;
    if (code == 66) return ch == 0 ? 1000 : 10;
    // The two lists differ in 52, 55 and 56, which have offsets for Gas but none for DmpV5. A code
    // in neither list sends no offsets.
    if (kind == GasWriterKind::Gas)
        return Is(code, {52, 55, 56, 57, 64, 98, 101, 102, 103, 114, 115, 116, 129}) ? 10 : 0;
    return Is(code, {57, 98, 101, 102, 103, 64, 129, 114, 115, 116}) ? 10 : 0;
}

#define CH_BINDINGS(member)                                                                                  \
    {                                                                                                        \
        QUENDA_BIND(member[0]), QUENDA_BIND(member[1]), QUENDA_BIND(member[2]), QUENDA_BIND(member[3]),      \
            QUENDA_BIND(member[4])                                                                           \
    }
// One binding per channel lets Block choose a setting by index. Limits exist in two sets of
// members, and the decimal flag in Block picks between them.
const FieldBinding kOffset[5] = CH_BINDINGS(m_chOffset);
const FieldBinding kHigh[5] = CH_BINDINGS(m_chHigh);
const FieldBinding kLow[5] = CH_BINDINGS(m_chLow);
const FieldBinding kHighF[5] = CH_BINDINGS(m_chHighF);
const FieldBinding kLowF[5] = CH_BINDINGS(m_chLowF);
#undef CH_BINDINGS

// The fifth channel has no text key, so its default caption is shown unchanged.
const TextRef kHighLabels[5] = {{"54341", "CH1 High"},
                                {"54343", "CH2 High"},
                                {"54345", "CH3 High"},
                                {"54347", "CH4 High"},
                                {nullptr, "CH5 High"}};
const TextRef kLowLabels[5] = {{"54342", "CH1 Low"},
                               {"54344", "CH2 Low"},
                               {"54346", "CH3 Low"},
                               {"54348", "CH4 Low"},
                               {nullptr, "CH5 Low"}};

QString OffsetLabel(GasWriterKind kind, uint16_t code, int ch) {
    // The caption depends on kind as well as code: 64 reads "E.Offset" for Gas and "G.Offset" for
    // DmpV5.
    const TextRef category = kind == GasWriterKind::Gas && code == 64 ? TextRef{"52074", "E.Offset"}
                                                                      : TextRef{"52072", "G.Offset"};
    return WriterText(category) + QStringLiteral(" CH") + QString::number(ch + 1);
}

QString Shown(double value) {
    return QString::number(value, 'g', 12);
}

// The fields of a block in order, each with the caption it is refused by.
class BlockFields {
  public:
    // at is an offset in the whole frame, not in the block that is cut from it later.
    explicit BlockFields(int at) : m_at(at) {}
    void Add(WireType type, double scale, FieldBinding bind, QString label) {
        // The wire field's own name stays empty because refusals take their caption from m_labels.
        m_fields.push_back({m_at, type, scale, bind, ""});
        m_labels.push_back(std::move(label));
        // Each field starts where the one before it ended, so the order of the Add calls is the
        // wire layout. A U8 at 48 puts a following I32 at 49 and the next field at 53.
        m_at += WireTypeSize(type);
    }
    // Leaves room for bytes the caller writes into the frame itself; without it the next field
    // would overwrite them.
    void Skip(int bytes) { m_at += bytes; }
    int End() const { return m_at; }
    // Finds the label by the violation's position in m_fields. The leading blank is needed because
    // the list format of these writers puts none after the number.
    void Write(const DEVICE_SETTINGS& s, uint8_t* frame, int size, std::vector<QString>& refused) const {
        for (const WireViolation& bad : WriteWireLayout(m_fields, s, frame, size))
            refused.push_back(
                QStringLiteral(" ") +
                OutOfRangeText(m_labels[size_t(bad.field - m_fields.data())], Shown(bad.value)));
    }

  private:
    int m_at;
    // The two vectors run in parallel: entry i of m_labels names entry i of m_fields, so both must
    // grow together.
    std::vector<WireField> m_fields;
    std::vector<QString> m_labels;
};

// Packs four settings into one byte, any nonzero value counting as set. Sound alarm and LCD mode
// on, the others off, give 1 | 4 = 5.
uint8_t FlagByte(const DEVICE_SETTINGS& s) {
    return uint8_t((s.m_soundAlarm ? 1 : 0) | (s.m_startupMode ? 2 : 0) | (s.m_lcdMode ? 4 : 0) |
                   (s.m_stopMode ? 8 : 0));
}

// Lays the block out in a whole frame at absolute offsets: head, settings, limits, then offsets.
// Values are written in one pass at the end, once all fields are known.
std::vector<uint8_t> Block(GasWriterKind kind, const WriterInput& in, std::vector<QString>& refused) {
    const DEVICE_SETTINGS& s = in.settings;
    const uint16_t code = s.m_deviceType;
    // Room for the longest layout, that of codes 133 and 134, which ends at 84. Check this size
    // when adding fields.
    constexpr int kFrameRoom = 128;
    std::vector<uint8_t> frame(size_t(kFrameRoom), 0);
    const std::array<uint8_t, 7> clock = WriterClockBytes(in.now);
    // The clock takes bytes 16 to 22, the name 23 to 46 and the low byte of the code 47, which is
    // why the fields start at 48.
    std::memcpy(frame.data() + 16, clock.data(), clock.size());
    std::memcpy(frame.data() + 23, s.m_deviceName, 24);
    frame[47] = uint8_t(code);

    // Only the caption differs by kind; both send m_sampleInterval.
    const QString sample = WriterText(kind == GasWriterKind::Gas ? TextRef{"54310", "Sampling Interval(s)"}
                                                                 : TextRef{"54312", "Uploading Interval(s)"});
    const QString log = WriterText({"54311", "Logging Interval(s)"});
    BlockFields f(48);
    // These codes have their own 14 settings bytes, 48 to 61. The others start with the sampling
    // byte and the logging interval, 48 to 52, and some add one or two bytes.
    if (Code133(code)) {
        f.Add(WireType::U8, 1, QUENDA_BIND(m_tempUnit), WriterText({"54306", "Temperature Type"}));
        f.Add(WireType::U8, 1, QUENDA_BIND(m_sampleInterval), sample);
        f.Add(WireType::I32, 1, QUENDA_BIND(m_logInterval), log);
        f.Add(WireType::I32, 1, QUENDA_BIND(m_uploadInterval),
              WriterText({"54312", "Uploading Interval(s)"}));
        f.Add(WireType::U8, 1, QUENDA_BIND(m_stopMode), WriterText({"54323", "Stop Mode"}));
        f.Add(WireType::U8, 1, QUENDA_BIND(m_soundAlarm), WriterText({"54331", "Sound Alarm"}));
        f.Add(WireType::U8, 1, QUENDA_BIND(m_lcdMode), WriterText({"54332", "LCD"}));
        f.Add(WireType::U8, 1, QUENDA_BIND(m_chargeThreshold), WriterText({nullptr, "Charging Threshold"}));
    } else {
        f.Add(WireType::U8, 1, QUENDA_BIND(m_sampleInterval), sample);
        f.Add(WireType::I32, 1, QUENDA_BIND(m_logInterval), log);
        if (Code102(code)) {
            // The packed byte combines several settings, which a single binding cannot express, so
            // it is stored directly and then skipped.
            frame[size_t(f.End())] = FlagByte(s);
            f.Skip(1);
        } else if (Code114(code)) {
            f.Add(WireType::U8, 1, QUENDA_BIND(m_soundAlarm), WriterText({"54331", "Sound Alarm"}));
            f.Add(WireType::U8, 1, QUENDA_BIND(m_tempUnit), WriterText({"54306", "Temperature Type"}));
        }
    }

    // Adds the high limit before the low one; that order is part of the layout.
    auto limits = [&](int ch, WireType type, double scale, bool decimal) {
        f.Add(type, scale, decimal ? kHighF[ch] : kHigh[ch], WriterText(kHighLabels[ch]));
        f.Add(type, scale, decimal ? kLowF[ch] : kLow[ch], WriterText(kLowLabels[ch]));
    };
    if (Code133(code)) {
        // The first channel goes out in hundredths in four bytes, the next two in tenths in two
        // bytes: 25.5 becomes 2550 and 255.
        limits(0, WireType::I32, 100, true);
        limits(1, WireType::I16, 10, true);
        limits(2, WireType::I16, 10, true);
    } else if (Code70(code)) {
        // The property reply reads these limits as decimals; they go back
        // in the same units (tenths, then thousandths).
        for (int ch = 0; ch < 5; ++ch)
            limits(ch, WireType::I16, ch < 2 ? 10 : 1000, true);
    } else {
        // Here decimal only selects the members to read: m_chHighF and m_chLowF for Gas, m_chHigh
        // and m_chLow for DmpV5. The scale is 1 for both kinds.
        const bool decimal = kind == GasWriterKind::Gas;
        limits(0, WireType::I32, 1, decimal);
        for (int ch = 1; ch < 4; ++ch)
            limits(ch, WireType::I16, 1, decimal);
    }

    const int offsets = GasOffsetCount(kind, code);
    // The count comes from the same table as the scales, so no offset is added here with a scale
    // of 0.
    for (int ch = 0; ch < offsets; ++ch)
        f.Add(WireType::I16, GasOffsetWireScale(kind, s, ch), kOffset[ch], OffsetLabel(kind, code, ch));

    f.Write(s, frame.data(), kFrameRoom, refused);
    // The head's first 16 bytes are left out and the block stops at the last field. For code 133
    // that is 84 - 16 = 68 bytes.
    return std::vector<uint8_t>(frame.begin() + 16, frame.begin() + f.End());
}

// Lines of the list shown as "\r\n%d. %s" carry their blank themselves:
// the writer's list format is "\r\n%d.%s".
QString Spaced(const TextRef& t) {
    return QStringLiteral(" ") + WriterText(t);
}

// Adds a text for each check that fails, and the order of the checks is the order of the numbers
// shown. Sampling 5 and logging 5 with atLeastTen gives two texts: below ten, and logging not
// above sampling.
void IntervalChecks(const DEVICE_SETTINGS& s, bool atLeastTen, std::vector<QString>& v) {
    const uint32_t sample = s.m_sampleInterval;
    // As unsigned, a negative interval becomes very large: -1 passes the comparison with sample
    // but fails the upper bound of 86400.
    const uint32_t log = uint32_t(s.m_logInterval);
    if (sample == 0 || sample > 240)
        v.push_back(Spaced({"51374", "Sampling interval is invalid, and it must be between 1 and 240."}));
    // A sampling interval of 0 fails this check as well as the one before, so both texts are
    // listed.
    if (atLeastTen && sample < 10)
        v.push_back(WriterText({"51490", "The sampling interval cannot be less than 10, please reset it!"}));
    // Equal intervals fail too, unlike with SampleNotAboveLog.
    if (log <= sample)
        v.push_back(WriterText(
            {"51360",
             "Invalid configuration. The Log interval must be more than that of Sampling interval."}));
    if (log < 2 || log > 86400) v.push_back(Spaced({"51370", "Log interval must be between 2 and 86400."}));
}

std::vector<QString> ValidateGas(const WriterInput& in) {
    const DEVICE_SETTINGS& s = in.settings;
    std::vector<QString> v;
    IntervalChecks(s, true, v);
    // Only the offsets the block carries are checked.
    const int sent = std::min(3, GasOffsetCount(GasWriterKind::Gas, s.m_deviceType));
    // In tenths, 3276 becomes 32760, which still fits 16 bits. With larger scales the field holds
    // less, and the refusal then comes from BlockFields::Write. Each failing channel adds the same
    // text again.
    for (int ch = 0; ch < sent; ++ch)
        if (s.m_chOffset[ch] < -3276.0 || s.m_chOffset[ch] > 3276.0)
            v.push_back(Spaced(
                {"51491", "The deviation value range should be between -3276 and 3276. Please reset it."}));
    return v;
}

// Has no minimum of ten for sampling and does not look at the offsets; StopDmpV5 limits those for
// some codes.
std::vector<QString> ValidateDmpV5(const WriterInput& in) {
    std::vector<QString> v;
    IntervalChecks(in.settings, false, v);
    return v;
}

QString StopGas(const WriterInput& in) {
    const DEVICE_SETTINGS& s = in.settings;
    // An empty text lets the write go on, so limits of these codes are not compared here.
    if (Code70(s.m_deviceType) || Code133(s.m_deviceType)) return {};
    for (int ch = 0; ch < 3; ++ch) {
        const float high = s.m_chHighF[ch], low = s.m_chLowF[ch];
        // A pair is compared only when both limits are nonzero: low 5 with high 0 passes, while
        // low 5 with high 5 stops the write.
        if (low >= high && low != 0 && high != 0)
            return WriterText({"51488",
                               "The upper limit must be greater than the lower limit. Please check the "
                               "configuration and reset it!"});
    }
    return {};
}

QString StopDmpV5(const WriterInput& in) {
    const DEVICE_SETTINGS& s = in.settings;
    // Codes outside this list pass without an offset check. Those in it send four offsets, which
    // the loop covers.
    if (!Is(s.m_deviceType, {57, 98, 101, 102, 103})) return {};
    // The bounds themselves are allowed, and the first offset beyond them ends the check, so one
    // message appears however many are wrong.
    for (int ch = 0; ch < 4; ++ch)
        if (s.m_chOffset[ch] < -10.0 || s.m_chOffset[ch] > 10.0)
            return WriterText({"51473", "The deviation ranges from -10 to 10. Set the value again!"});
    return {};
}

// ConfigWriter holds plain function pointers with no place for a kind, so each kind has its own
// small function around Block.
std::vector<uint8_t> BlockGas(const WriterInput& in, std::vector<QString>& refused) {
    return Block(GasWriterKind::Gas, in, refused);
}

std::vector<uint8_t> BlockDmpV5(const WriterInput& in, std::vector<QString>& refused) {
    return Block(GasWriterKind::DmpV5, in, refused);
}

constexpr TextRef kQuestion = {"51373", "\r\nAre you sure to synchronize the configuration to the logger?"};
constexpr TextRef kHeading = {"51368", "Configuration is invalid."};
constexpr TextRef kProgress = {"51372", "Synchronizing the configuration to the logger..."};

} // namespace

int GasOffsetCount(GasWriterKind kind, uint16_t code) {
    if (Code133(code)) return 3;
    if (Code70(code)) return 5;
    // Channel 0 can answer for all four because TableScale gives these codes either four scales or
    // none. Code 52 yields 4 for Gas and 0 for DmpV5.
    return TableScale(kind, code, 0) > 0 ? 4 : 0;
}

double GasOffsetWireScale(GasWriterKind kind, const DEVICE_SETTINGS& s, int ch) {
    const double table = TableScale(kind, s.m_deviceType, ch);
    // The table decides first whether the offset exists, so a scale from a reply cannot add one
    // the block does not carry. It also keeps ch within 0 to 4 before the array is read.
    if (table <= 0) return 0;
    const double replied = s.m_chOffsetScale[ch];
    // For code 65, channel 0, an offset of 1.5 goes out as 150 by the table, but as 15 when the
    // stored scale is 10.
    return replied > 0 ? replied : table;
}

// True for the codes whose limits Block scales by 10, 100 or 1000; change the two together.
bool GasLimitsDecimal(uint16_t code) {
    return Code133(code) || Code70(code);
}

// Mirrors the channels Block passes to limits: three, five or four.
bool GasLimitsSent(uint16_t code, int ch) {
    if (Code133(code)) return ch < 3;
    if (Code70(code)) return ch < 5;
    return ch < 4;
}

// The values are positional and must follow the member order of ConfigWriter: false is listSpaced
// and uint8_t(0) the expected reply. The last member, sent, keeps its null default, so sending
// changes no settings.
const ConfigWriter kConfigWriter_GAS = {
    "SyncConfig_GAS", kQuestion, ViolationStyle::List, kHeading, false,   2600,
    uint8_t(0),       kProgress, ValidateGas,          BlockGas, StopGas,
};

// Differs from the GAS writer only in its name and its three functions.
const ConfigWriter kConfigWriter_DMP_V5 = {
    "SyncConfig_DMP_V5", kQuestion, ViolationStyle::List, kHeading,   false,     2600,
    uint8_t(0),          kProgress, ValidateDmpV5,        BlockDmpV5, StopDmpV5,
};
