// The K468T8 writers (family 17), one per device code: the eight-channel
// block of code 50, and the blocks with eight channel names of codes 81
// (with the unit byte) and 80 and 112.

#include "setup/ConfigWriter.h"
#include "setup/ConfigWriterBytes.h"
#include "setup/ConfigWriterFields.h"
#include "setup/ConfigWriterKinds.h"

namespace {

// Provides three writers that share the question, progress text and violation style but differ in
// checks and block layout. ConfigWriter_K468T8ForCode picks one by device code; its check returns
// at the first violation, and its block function starts from ClockNameCodeFrame, collects labeled
// fields, writes them in one call and, for the layouts with channel names, adds the names behind
// them. The start positions passed to Intervals, Offsets and Names must follow from the widths
// before them, because nothing here computes them.
constexpr TextRef kQuestion = {"51318", "Synchronize the configuration to the logger?"};
// This and the question are constexpr because K468T8Writer reads them during constant
// initialization, which a plain const object of such a type would not allow.
constexpr TextRef kProgress = {"51322", "Synchronizing the configuration to the logger..."};
const TextRef kHeading = {"51319", "Configuration is invalid."};
const TextRef kSample = {"51320", "The refresh interval is invalid, and it must be in [1,240]."};
// The text brings its own leading blank, unlike kOrderText, which ValidateDev80 uses for the same
// check.
const TextRef kOrderBlank = {"51350", " Log interval must be more than Sampling interval."};
const TextRef kChannel = {"51361", "channel"};
const TextRef kName = {"51362",
                       "Invalid configuration.The channel name  is invalid, and it must be in [1,16] Byte"};
const TextRef kOffset = {
    "51386", "Invalid configuration.The channel offset  is invalid, and it must be in [-100,100]"};

constexpr int kNameBytes = 16;

QString Headed(const QString& dot, const TextRef& t) {
    return WriterText(kHeading) + FirstNumbered(t, dot);
}
// "channel-<n>" then the dot and the text.
QString OfChannel(int n, const QString& dot, const TextRef& t) {
    // With the texts as written here, n = 3 and a dot of ". " give "channel-3. Invalid
    // configuration...". The number counts from 1, while CHNAME and m_chOffset count from 0.
    return WriterText(kChannel) + QStringLiteral("-") + QString::number(n) + dot + WriterText(t);
}

// The names the pane shows for the code: a hidden name, stale from another
// logger, must not stop the write.
int ShownNames(const DEVICE_SETTINGS& s) {
    // The count limits the check alone; Names still puts eight names into the frame.
    return s.m_deviceType == 112 ? 2 : 8;
}

bool NameOk(const QString& name) {
    // The limit applies to UTF-8 bytes, not characters: eight two-byte letters make 16 and pass,
    // nine make 18 and fail. An empty name fails too, and a name of 16 bytes fills its field with
    // no zero after it.
    const qsizetype bytes = name.toUtf8().size();
    return bytes >= 1 && bytes <= kNameBytes;
}

std::vector<QString> ValidateDefault(const WriterInput& in) {
    const DEVICE_SETTINGS& s = in.settings;
    if (!SampleIntervalOk(s)) return {Headed(". ", kSample)};
    // One text for both: the logger's order text also stands for the range.
    if (!SampleNotAboveLog(s) || !LogIntervalOk(s)) return {Headed(". ", kRefreshOrderText)};
    return {};
}

// The order of the checks decides which text appears when several things are wrong, since the
// first failure returns.
std::vector<QString> ValidateDev81(const WriterInput& in) {
    const DEVICE_SETTINGS& s = in.settings;
    if (!SampleIntervalOk(s)) return {Headed(".", kSample)};
    if (!LogIntervalOk(s)) return {FirstNumbered(kLogRangeBlankText)};
    if (!SampleNotAboveLog(s)) return {FirstNumbered(kOrderBlank)};
    for (int n = 1; n <= ShownNames(s); ++n)
        if (!NameOk(s.CHNAME[n - 1])) return {OfChannel(n, ".", kName)};
    // Both ends are allowed. The range is tested for being met and then negated, so a NaN, which
    // fails both comparisons, is reported as well.
    for (int n = 1; n <= 8; ++n)
        if (!(s.m_chOffset[n - 1] >= -100.0 && s.m_chOffset[n - 1] <= 100.0))
            return {OfChannel(n, ". ", kOffset)};
    return {};
}

// Offsets are not range-checked here, unlike for code 81; one that its field cannot hold is left
// to the refusals of the block.
std::vector<QString> ValidateDev80(const WriterInput& in) {
    const DEVICE_SETTINGS& s = in.settings;
    if (!SampleIntervalOk(s)) return {Headed(". ", kSample)};
    if (!LogIntervalOk(s)) return {FirstNumbered(kLogRangeBlankText)};
    if (!SampleNotAboveLog(s)) return {FirstNumbered(kOrderText)};
    for (int n = 1; n <= ShownNames(s); ++n)
        if (!NameOk(s.CHNAME[n - 1])) return {OfChannel(n, ". ", kName)};
    return {};
}

// Takes five bytes from at: one for the sampling interval, four for the log interval. With at = 48
// the next free byte is 53, where BlockDev80 puts its offsets.
void Intervals(std::vector<LabeledField>& fields, int at) {
    fields.push_back({{at, WireType::U8, 1, QUENDA_BIND(m_sampleInterval)}, kSampleCaption});
    fields.push_back({{at + 1, WireType::I32, 1, QUENDA_BIND(m_logInterval)}, kLogCaption});
}

void Offsets(std::vector<LabeledField>& fields, int at) {
    for (int ch = 0; ch < 8; ++ch)
        fields.push_back(OffsetField(at + 2 * ch, ch));
}

// Eight names of 16 bytes, zero-padded; one that does not fit is refused.
void Names(const DEVICE_SETTINGS& s, std::vector<uint8_t>& frame, int at, std::vector<QString>& refused) {
    for (int ch = 0; ch < 8; ++ch)
        PutTextField(s.CHNAME[ch].toUtf8(), WriterText({"54391", "Name"}) + QString::number(ch + 1),
                     frame.data() + at + kNameBytes * ch, kNameBytes, refused);
}

std::vector<uint8_t> BlockDefault(const WriterInput& in, std::vector<QString>& refused) {
    std::vector<uint8_t> frame = ClockNameCodeFrame(in, 106);
    std::vector<LabeledField> fields;
    Intervals(fields, 48);
    Offsets(fields, 85);
    WriteLabeledFields(fields, in.settings, frame, refused);
    // These fixed bytes lie between the log interval, which ends at 52, and the offsets, which
    // start at 85. The loop sets 61, 65, 69, 73, 77 and 81; byte 57, on the same step of four, is
    // not set.
    frame[53] = 100;
    for (int i = 0; i < 6; ++i)
        frame[size_t(61 + 4 * i)] = 100;
    return BlockOfFrame(frame);
}

std::vector<uint8_t> BlockDev81(const WriterInput& in, std::vector<QString>& refused) {
    std::vector<uint8_t> frame = ClockNameCodeFrame(in, 203);
    // The unit byte at 48 pushes everything behind it one byte further than in BlockDev80:
    // intervals at 49, offsets at 54, names at 70. Eight names take 128 bytes and end at 197,
    // which leaves five bytes of the 203.
    std::vector<LabeledField> fields = {{{48, WireType::U8, 1, QUENDA_BIND(m_tempUnit)}, kUnitCaption}};
    Intervals(fields, 49);
    Offsets(fields, 54);
    WriteLabeledFields(fields, in.settings, frame, refused);
    Names(in.settings, frame, 70, refused);
    return BlockOfFrame(frame);
}

std::vector<uint8_t> BlockDev80(const WriterInput& in, std::vector<QString>& refused) {
    std::vector<uint8_t> frame = ClockNameCodeFrame(in, 202);
    std::vector<LabeledField> fields;
    Intervals(fields, 48);
    Offsets(fields, 53);
    WriteLabeledFields(fields, in.settings, frame, refused);
    Names(in.settings, frame, 69, refused);
    return BlockOfFrame(frame);
}

// Every code's writer shows its first check's text as the check shaped it.
constexpr ConfigWriter K468T8Writer(const char* name, WriterChecks validate, WriterBlock block) {
    return {.name = name,
            .question = kQuestion,
            .style = ViolationStyle::FirstAsIs,
            .expectedReply = std::nullopt,
            .progress = kProgress,
            .validate = validate,
            .block = block};
}

} // namespace

constinit const ConfigWriter kConfigWriter_K468T8 =
    K468T8Writer("SyncConfig_K468T8", ValidateDefault, BlockDefault);
constinit const ConfigWriter kConfigWriter_K468T8_Dev81 =
    K468T8Writer("SyncConfig_K468T8_Dev81", ValidateDev81, BlockDev81);
constinit const ConfigWriter kConfigWriter_K468T8_Dev80 =
    K468T8Writer("SyncConfig_K468T8_Dev80", ValidateDev80, BlockDev80);

// Codes 80 and 112 share a writer, and the difference in shown names is decided later from
// m_deviceType in the settings, so that value must agree with the argument. Other codes than 80,
// 81 and 112 get the default writer.
const ConfigWriter& ConfigWriter_K468T8ForCode(int deviceType) {
    if (deviceType == 81) return kConfigWriter_K468T8_Dev81;
    if (deviceType == 80 || deviceType == 112) return kConfigWriter_K468T8_Dev80;
    return kConfigWriter_K468T8;
}
