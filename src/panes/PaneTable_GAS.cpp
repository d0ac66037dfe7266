// The GAS pane (family 19, and family 21 after its 100-byte property reply)
// and the DMP_V5 pane (family 24). Which items exist depends on the device
// code, so each code group has its own table and the pane is rebuilt when
// the connected logger's code needs another one.

#include "app/ResourceIds.h"
#include "base/TextLookup.h"
#include "panes/PaneBlocks.h"
#include "panes/PaneTables.h"
#include "setup/ConfigWriter_GAS.h"
#include "setup/DialogRequests.h"

#include <algorithm>
#include <cmath>

using namespace PaneBlocks;

namespace {

// Ids local to this file; they must differ from those in PaneBlocks.h, because the rules name rows
// by id.
enum : int {
    ID_SWITCH = 269,
    ID_CHARGE = 274,
};

// The groups of device codes whose grids differ.
enum class Variant { Other, Code64, Code102, Code114, Code129, Code133 };

// The result serves as an index into the pane table arrays, so the order of the enumerators
// matters: code 115 gives Code114, slot 3. Code 64 has its own group for the Gas kind only; with
// DmpV5 it falls to Other, as an unlisted code does.
Variant VariantOf(uint16_t code, GasWriterKind kind) {
    if (code == 133 || code == 134) return Variant::Code133;
    if (code == 102 || code == 103) return Variant::Code102;
    if (code >= 114 && code <= 116) return Variant::Code114;
    if (code == 129) return Variant::Code129;
    if (code == 64 && kind == GasWriterKind::Gas) return Variant::Code64;
    return Variant::Other;
}

constexpr TextRef kOn = {"52081", "On"};
constexpr TextRef kOff = {"52082", "Off"};
// The same English words as above under other keys, so a translation may differ. A store must
// compare with the very constants its option list offers, or a picked text would not match.
constexpr TextRef kOnSwitch = {"52083", "On"};
constexpr TextRef kOffSwitch = {"52084", "Off"};
constexpr TextRef kFifo = {"52091", "FIFO"};
constexpr TextRef kStopWhenFull = {"52092", "Stop when full"};

// A two-way choice shown by its text: nonzeroText for a nonzero flag; the
// text of storedAs1 stores 1, any other 0.
#define FLAG_BINDING(member, nonzeroText, zeroText, storedAs1)                                               \
    [] {                                                                                                     \
        PropertyBinding b;                                                                                   \
        b.text = [](const DEVICE_SETTINGS& s) { return WriterText(s.member ? nonzeroText : zeroText); };     \
        b.store = [](DEVICE_SETTINGS& s, const QString& v, const QString&) {                                 \
            s.member = v == WriterText(storedAs1) ? 1 : 0;                                                   \
            return QString();                                                                                \
        };                                                                                                   \
        return b;                                                                                            \
    }()

// Keeps the id, caption and options of SoundAlarmItem and replaces the binding. A logger value of
// 2 shows On, and storing On writes 1.
PropertyItemSpec SoundItem() {
    // "Off" stores 0, anything else 1.
    PropertyBinding b;
    b.text = [](const DEVICE_SETTINGS& s) { return WriterText(s.m_soundAlarm ? kOn : kOff); };
    b.store = [](DEVICE_SETTINGS& s, const QString& v, const QString&) {
        s.m_soundAlarm = v == WriterText(kOff) ? 0 : 1;
        return QString();
    };
    PropertyItemSpec item = SoundAlarmItem();
    item.bind = b;
    return item;
}

PropertyItemSpec LcdItem() {
    PropertyBinding b;
    b.text = [](const DEVICE_SETTINGS& s) { return WriterText(s.m_lcdMode ? kOnSwitch : kOffSwitch); };
    b.store = [](DEVICE_SETTINGS& s, const QString& v, const QString&) {
        s.m_lcdMode = v == WriterText(kOffSwitch) ? 0 : 1;
        return QString();
    };
    return ListItem(ID_LCD, {"54332", "LCD"}, b, {{kOnSwitch, 1}, {kOffSwitch, 0}});
}

// The option values follow the inverted flag: 1 shows Off and picking Off stores 1, while On
// stores 0.
PropertyItemSpec SwitchItem() {
    // A nonzero startup mode means switched off.
    PropertyBinding b = FLAG_BINDING(m_startupMode, kOffSwitch, kOnSwitch, kOffSwitch);
    return ListItem(ID_SWITCH, {"54338", "Switch on and off"}, b, {{kOnSwitch, 0}, {kOffSwitch, 1}});
}

PropertyItemSpec StopItem() {
    PropertyBinding b = FLAG_BINDING(m_stopMode, kStopWhenFull, kFifo, kStopWhenFull);
    PropertyItemSpec item = StopModeItem();
    item.bind = b;
    return item;
}

#undef FLAG_BINDING

// Limits: shown with one decimal where the logger keeps decimals (and for
// code 64, as its loggers show them), else whole; an edit is kept to what
// the block carries and goes into both the whole and the decimal limit.
bool LimitsShownDecimal(const DEVICE_SETTINGS& s) {
    return GasLimitsDecimal(s.m_deviceType) || s.m_deviceType == 64;
}

// Reads the decimal member or the whole one, whichever fits the display; StoreLimit writes both,
// so either is current after an edit. A decimal limit of 25.44 shows as 25.4.
template <int Ch, bool High> QString LimitText(const DEVICE_SETTINGS& s) {
    if (LimitsShownDecimal(s))
        return QString::asprintf("%3.1f", double(High ? s.m_chHighF[Ch] : s.m_chLowF[Ch]));
    return QString::number(High ? s.m_chHigh[Ch] : s.m_chLow[Ch]);
}

// Works on a whole count of tenths or of units. A scaled 255 in tenths gives v 25.5, which puts 26
// into the whole limit, since lround rounds halves away from zero, and 25.5 into the decimal one.
// An error text is returned before either member changes; an empty string means stored.
template <int Ch, bool High>
QString StoreLimit(DEVICE_SETTINGS& s, const QString& text, const QString& caption) {
    const bool tenths = GasLimitsDecimal(s.m_deviceType);
    const std::optional<int64_t> scaled = ScaledDecimal(text, tenths ? 1 : 0);
    if (!scaled) return NotANumberText(caption, text);
    const double v = tenths ? double(*scaled) / 10 : double(*scaled);
    // Must come before the narrowing below: a value outside int32_t has no defined conversion.
    if (v < FieldLowest<int32_t>() || v > FieldHighest<int32_t>())
        return OutOfRangeText(caption, text.trimmed());
    (High ? s.m_chHigh[Ch] : s.m_chLow[Ch]) = int32_t(std::lround(v));
    (High ? s.m_chHighF[Ch] : s.m_chLowF[Ch]) = float(v);
    return QString();
}

template <int Ch, bool High> PropertyBinding LimitBinding() {
    PropertyBinding b;
    b.text = LimitText<Ch, High>;
    b.store = StoreLimit<Ch, High>;
    return b;
}

// Gives High then Low for each channel. The kind is Text rather than the default Number, as the
// binding formats and parses the value itself.
std::vector<PropertyItemSpec> Limits(bool four) {
    static const PropertyBinding bindings[4][2] = {{LimitBinding<0, true>(), LimitBinding<0, false>()},
                                                   {LimitBinding<1, true>(), LimitBinding<1, false>()},
                                                   {LimitBinding<2, true>(), LimitBinding<2, false>()},
                                                   {LimitBinding<3, true>(), LimitBinding<3, false>()}};
    std::vector<PropertyItemSpec> items;
    for (int ch = 0; ch < (four ? 4 : 3); ++ch)
        for (bool high : {true, false})
            items.push_back(LimitItem(ch, high, bindings[ch][high ? 0 : 1], PropertyKind::Text));
    return items;
}

// Offsets show the decimals they are sent with: the logger's unit.
template <int Ch, GasWriterKind Kind> int OffsetDecimals(const DEVICE_SETTINGS& s) {
    const double scale = GasOffsetWireScale(Kind, s, Ch);
    // A scale of zero or less means the offset is not sent and has no usable logarithm, so the
    // decimals are fixed here.
    if (scale <= 0) return s.m_deviceType == 104 ? 3 : 1;
    // Scale 1000 gives 3 decimals and 10 gives 1; rounding absorbs a logarithm that lands just
    // under a whole number.
    return int(std::lround(std::log10(scale)));
}

// All four rows are made whatever the channel count; ChannelRules hides the surplus later.
template <GasWriterKind Kind> std::vector<PropertyItemSpec> Offsets() {
    return {OffsetItem(0, OffsetField(0, OffsetDecimals<0, Kind>)),
            OffsetItem(1, OffsetField(1, OffsetDecimals<1, Kind>)),
            OffsetItem(2, OffsetField(2, OffsetDecimals<2, Kind>)),
            OffsetItem(3, OffsetField(3, OffsetDecimals<3, Kind>))};
}

bool In(Variant v, std::initializer_list<Variant> vs) {
    return std::find(vs.begin(), vs.end(), v) != vs.end();
}

// Hides first, then shows, so an id in both lists ends up visible. Ids in neither list keep the
// state they had, which is why the order of calls in ChannelRules counts.
void ShowOnly(PropertyModel& m, std::initializer_list<int> hide, std::initializer_list<int> show = {}) {
    m.SetHidden(hide, true);
    m.SetHidden(show, false);
}

// Hidden states by channel count, in the order the refresh sets them.
void ChannelRules(PropertyModel& m, uint16_t code, uint32_t chnum) {
    // The kind passed here makes no difference: only code 64 depends on it, and no rule below
    // tests for that group.
    const Variant v = VariantOf(code, GasWriterKind::DmpV5);
    // The bare numbers are the limit rows: 129 and 130 for CH2, 148 and 147 for CH3, 149 and 150
    // for CH4.
    if (v == Variant::Code133) {
        if (chnum == 1) ShowOnly(m, {ID_OFF2, ID_OFF3, ID_OFF4, 129, 130, 148, 147, 149, 150});
        if (chnum == 2) ShowOnly(m, {ID_OFF3, ID_OFF4, 148, 147, 149, 150}, {ID_OFF2, 129, 130});
    }
    if (v == Variant::Code102 || v == Variant::Code129) {
        if (chnum == 1) ShowOnly(m, {129, 130});
        // Code 129 loses the CH3 and CH4 limits at any count, the 102 group only with one or two
        // channels.
        if (chnum == 1 || chnum == 2 || v == Variant::Code129) ShowOnly(m, {148, 147, 149, 150});
    }
    // Runs for every group, also after the branches above. With one channel code 129 takes this
    // first branch; a count outside 1 to 4, 0 included, is treated as two channels.
    if (chnum == 1)
        ShowOnly(m, {ID_OFF2, ID_OFF3, ID_OFF4});
    else if (chnum == 2 || v == Variant::Code129)
        ShowOnly(m, {ID_OFF3, ID_OFF4}, {ID_OFF2});
    else if (chnum == 3)
        ShowOnly(m, {ID_OFF4}, {ID_OFF2, ID_OFF3});
    else if (chnum == 4)
        ShowOnly(m, {}, {ID_OFF1, ID_OFF2, ID_OFF3, ID_OFF4});
    else
        ShowOnly(m, {ID_OFF3, ID_OFF4}, {ID_OFF2});
    // Must follow the chain above, whose result it overrides: with 3 channels the chain shows
    // ID_OFF3 and this hides it, leaving two offsets; with 2 it hides ID_OFF2 again, leaving one.
    if (v == Variant::Code114) {
        if (chnum == 3) ShowOnly(m, {148, 147, 149, 150, ID_OFF3, ID_OFF4}, {ID_OFF2});
        if (chnum == 2) ShowOnly(m, {129, 130, 148, 147, 149, 150, ID_OFF2, ID_OFF3, ID_OFF4});
        if (chnum == 1) ShowOnly(m, {129, 130, 148, 147, 149, 150});
    }
}

// What the block does not carry cannot be edited.
template <GasWriterKind Kind> void UnsentReadOnly(PropertyModel& m, const DEVICE_SETTINGS& s) {
    const int offsets[4] = {ID_OFF1, ID_OFF2, ID_OFF3, ID_OFF4};
    // A scale of zero or less is the same not-sent test as in OffsetDecimals.
    for (int ch = 0; ch < 4; ++ch)
        if (GasOffsetWireScale(Kind, s, ch) <= 0) m.SetReadOnly({offsets[ch]}, true);
    if (!GasLimitsSent(s.m_deviceType, 3)) m.SetReadOnly({ID_CH4_HIGH, ID_CH4_LOW}, true);
}

void RulesGas(PropertyModel& m, const DEVICE_SETTINGS& s, const PaneContext& ctx) {
    // Goes first, because with four channels it shows ID_OFF3 and ID_OFF4, which the rule for code
    // 57 must be able to hide again.
    ChannelRules(m, s.m_deviceType, ctx.chnum);
    // The two-channel variant of code 57 has two offsets.
    if (s.m_deviceType == 57 && ctx.n39Controls == 1) ShowOnly(m, {ID_OFF3, ID_OFF4});
    UnsentReadOnly<GasWriterKind::Gas>(m, s);
}

void RulesDmpV5(PropertyModel& m, const DEVICE_SETTINGS& s, const PaneContext& ctx) {
    ChannelRules(m, s.m_deviceType, ctx.chnum);
    UnsentReadOnly<GasWriterKind::DmpV5>(m, s);
}

const ConfigWriter* WriterGas(const DEVICE_SETTINGS&) {
    return &kConfigWriter_GAS;
}
const ConfigWriter* WriterDmpV5(const DEVICE_SETTINGS&) {
    return &kConfigWriter_DMP_V5;
}

using K = PropertyKind;

// Builds the whole table from the kind and the group alone; the live channel count matters only
// later, in the rules.
template <GasWriterKind Kind> PaneTable MakeTable(Variant v) {
    const bool gas = Kind == GasWriterKind::Gas;
    PaneTable t{gas ? IDP_SETUP_GAS : IDP_SETUP_DMP_V5,
                {"51211", "Setup (USB Normal)"},
                {},
                gas ? RulesGas : RulesDmpV5,
                gas ? WriterGas : WriterDmpV5};

    PropertyCategorySpec system = SystemCategory({.model = PaneBindings::ModelText(9)});
    if (In(v, {Variant::Code114, Variant::Code133})) system.items.push_back(UnitItem());
    t.categories.push_back(std::move(system));

    const TextRef sampleCaption =
        gas ? TextRef{"54310", "Sampling Interval(s)"} : TextRef{"54312", "Uploading Interval(s)"};
    PropertyCategorySpec sampling = SamplingCategory();
    // Only the caption changes; the row keeps ID_SAMPLE and its binding to m_sampleInterval.
    sampling.items[0].caption = sampleCaption;
    if (v == Variant::Code133) sampling.items.push_back(UploadItem());
    t.categories.push_back(std::move(sampling));

    PropertyCategorySpec storage = StorageCategory();
    if (In(v, {Variant::Code102, Variant::Code133})) storage.items.push_back(StopItem());
    t.categories.push_back(std::move(storage));

    if (v == Variant::Code133)
        t.categories.push_back(
            {{"52065", "D.Startup"},
             {SoundItem(),
              LcdItem(),
              {ID_CHARGE, {nullptr, "Charging Threshold"}, K::Number, PANE_FIELD(m_chargeThreshold)}}});
    if (In(v, {Variant::Code102, Variant::Code114}))
        t.categories.push_back({{"52068", "D.Alarm"}, {SoundItem()}});
    if (v == Variant::Code102) t.categories.push_back({{"52069", "E.Startup"}, {SwitchItem(), LcdItem()}});
    if (In(v, {Variant::Code102, Variant::Code114, Variant::Code129, Variant::Code133}))
        t.categories.push_back({{"52071", "F.Alarm Threashold"}, Limits(true)});
    // This group occurs only in the Gas tables. It gets three channels of limits, and its captions
    // carry on with D and E because no startup or alarm category comes before them.
    if (v == Variant::Code64) {
        t.categories.push_back({{"52070", "D.Alarm Threashold"}, Limits(false)});
        t.categories.push_back({{"52074", "E.Offset"}, Offsets<Kind>()});
    } else {
        t.categories.push_back({{"52072", "G.Offset"}, Offsets<Kind>()});
    }
    return t;
}

// The returned pointer leads into a global array, so it stays valid while the program runs.
const PaneTable* GasVariant(const DEVICE_SETTINGS& s) {
    return &kPaneTables_GAS[int(VariantOf(s.m_deviceType, GasWriterKind::Gas))];
}
const PaneTable* DmpV5Variant(const DEVICE_SETTINGS& s) {
    return &kPaneTables_DMP_V5[int(VariantOf(s.m_deviceType, GasWriterKind::DmpV5))];
}

// Gives each table the function that finds the right table of the same pane for a device code.
template <GasWriterKind Kind> PaneTable Table(Variant v) {
    PaneTable t = MakeTable<Kind>(v);
    t.variant = Kind == GasWriterKind::Gas ? GasVariant : DmpV5Variant;
    return t;
}

} // namespace

// The slots must follow the order of the Variant enumerators, since GasVariant indexes by their
// value.
const PaneTable kPaneTables_GAS[6] = {
    Table<GasWriterKind::Gas>(Variant::Other),   Table<GasWriterKind::Gas>(Variant::Code64),
    Table<GasWriterKind::Gas>(Variant::Code102), Table<GasWriterKind::Gas>(Variant::Code114),
    Table<GasWriterKind::Gas>(Variant::Code129), Table<GasWriterKind::Gas>(Variant::Code133),
};
// The second slot repeats Other to keep the later ones in step: VariantOf does not return Code64
// for this kind, but Code102 must still sit at index 2.
const PaneTable kPaneTables_DMP_V5[6] = {
    Table<GasWriterKind::DmpV5>(Variant::Other),   Table<GasWriterKind::DmpV5>(Variant::Other),
    Table<GasWriterKind::DmpV5>(Variant::Code102), Table<GasWriterKind::DmpV5>(Variant::Code114),
    Table<GasWriterKind::DmpV5>(Variant::Code129), Table<GasWriterKind::DmpV5>(Variant::Code133),
};
