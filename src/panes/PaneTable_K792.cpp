// The K792 pane: identity and the device-type choice, sampling, storage
// with the temperature unit and alarm delay of some device codes, alarm
// limits and offsets shown by channel count and device code. Items whose
// value the chosen writer does not carry are read-only.

#include "panes/PaneTable_K792.h"

#include "app/ResourceIds.h"
#include "base/ChannelKinds.h"
#include "panes/PaneBlocks.h"
#include "setup/ConfigWriter_K792.h"

using namespace PaneBlocks;

namespace {

enum : int {
    ID_DEVICE_TYPE = 32913,
    ID_ALARM_DELAY = 248,
};

// The device index is the position here plus one, and kDeviceKinds must keep the same order. These
// strings are also the lookup keys: ChooseK792DeviceType compares the picked text with them
// exactly.
const char* const kDeviceTypes[7] = {"1.K792-ET-T",   "2.K792-DT-TT",    "3.K792-EX-TH",   "4.K792-EX-THD",
                                     "5.K792-ET-TTT", "6.K792-ET4-THTH", "7.K792-ET4-TTTT"};

// The channel kinds of each variant (0 temperature, 1 humidity).
const std::vector<uint8_t> kDeviceKinds[7] = {{0},       {0, 0},       {0, 1},      {0, 1, 0},
                                              {0, 0, 0}, {0, 1, 0, 1}, {0, 0, 0, 0}};

// Gives a variant whose kinds fit the channel count: 3 gives index 4, whose kinds are temperature,
// humidity, temperature. Two channels, and any count without a case, give index 3, temperature and
// humidity.
int IndexForChannels(uint32_t chnum) {
    switch (chnum) {
    case 1:
        return 1;
    case 3:
        return 4;
    case 4:
        return 6;
    default:
        return 3;
    }
}

// Both directions work on gInfo and ignore the settings passed in. Storing has no refusal: text
// that matches no variant falls back to the channel count.
PropertyBinding DeviceTypeBinding() {
    PropertyBinding b;
    b.text = [](const DEVICE_SETTINGS&) { return K792DeviceTypeText(gInfo.m_nK792DeviceIndex); };
    b.store = [](DEVICE_SETTINGS&, const QString& value, const QString&) {
        ChooseK792DeviceType(value);
        return QString();
    };
    return b;
}

QString Battery(const DEVICE_SETTINGS& s) {
    return s.m_battery == 1 ? WriterText({"52142", "Power saving"}) : WriterText({"52141", "Normal"});
}

// The channels whose limits and offsets the writer for this logger sends.
struct Carried {
    int limits;
    int offsets;
};
// The writer is looked up first, so its counts win over the device code. The address comparison
// works because K792WriterFor returns a reference to the one writer object. Without that writer,
// code 8 gives {3, 3} with three channels and {2, 2} with two.
Carried CarriedChannels(uint16_t code, uint32_t chnum) {
    if (&K792WriterFor(code, gInfo.m_nK792DeviceIndex) == &kConfigWriter_K792_Dev97) return {2, 8};
    if (code == 69) return {4, 4};
    if (code == 66 || code == 48 || (code == 8 && chnum == 3)) return {3, 3};
    return {2, 2};
}

// Channels count from 0 and the end is exclusive: from 1 to 4 covers channels 2, 3 and 4.
void ShowLimits(PropertyModel& m, int from, int to, bool hidden) {
    for (int ch = from; ch < to; ++ch)
        m.SetHidden({kLimitIds[ch][0], kLimitIds[ch][1]}, hidden);
}

void ShowOffsets(PropertyModel& m, int from, int to, bool hidden) {
    for (int ch = from; ch < to; ++ch)
        m.SetHidden({kOffsetIds[ch]}, hidden);
}

void Rules(PropertyModel& m, const DEVICE_SETTINGS& s, const PaneContext& ctx) {
    const uint16_t code = s.m_deviceType;
    const uint32_t n = ctx.chnum;
    m.SetHidden({ID_UNIT}, !(code == 107 || (code >= 144 && code <= 147)));
    m.SetHidden({ID_ALARM_DELAY}, code != 76);
    // A three-channel code-8 logger sends its offsets as code 66 does.
    const bool threeChannels = n == 3 && (code == 66 || code == 8);

    if (n == 1) {
        ShowLimits(m, 1, 4, true);
    } else if (threeChannels) {
        ShowLimits(m, 0, 3, false);
        ShowLimits(m, 3, 4, true);
    } else if (n == 4 && code == 69) {
        ShowLimits(m, 0, 4, false);
    } else {
        // Also taken by two channels, and by three or four channels whose device code has no
        // branch above.
        ShowLimits(m, 1, 2, false);
        ShowLimits(m, 2, 4, true);
    }

    // Eight channels match no branch in this chain, so their offsets keep the visibility they
    // already have.
    if (n == 1) {
        ShowOffsets(m, 1, 8, true);
    } else if (n == 2) {
        ShowOffsets(m, 1, 2, false);
        ShowOffsets(m, 2, 8, true);
    } else if (threeChannels) {
        ShowOffsets(m, 0, 3, false);
        ShowOffsets(m, 3, 8, true);
    } else if (n == 4 && code == 69) {
        ShowOffsets(m, 0, 4, false);
        ShowOffsets(m, 4, 8, true);
    } else if (n != 8) {
        ShowOffsets(m, 1, 2, false);
        ShowOffsets(m, 2, 4, true);
    }

    // What the write would not send cannot be edited.
    const Carried carried = CarriedChannels(code, n);
    for (int ch = carried.limits; ch < 4; ++ch)
        m.SetReadOnly({kLimitIds[ch][0], kLimitIds[ch][1]}, true);
    // With the counts {2, 8} this loop starts at its end and locks nothing, while the limits of
    // channels 3 and 4 are locked above.
    for (int ch = carried.offsets; ch < 8; ++ch)
        m.SetReadOnly({kOffsetIds[ch]}, true);
}

// Must use the same device code and index as CarriedChannels, or the locked rows would no longer
// agree with what is sent.
const ConfigWriter* WriterOf(const DEVICE_SETTINGS& s) {
    return &K792WriterFor(s.m_deviceType, gInfo.m_nK792DeviceIndex);
}

using K = PropertyKind;

// The option has no text id. A translated text would not equal its entry in kDeviceTypes, and the
// pick would then fall back to the channel count.
PropertyOption Literal(const char* text, int code) {
    return {{nullptr, text}, code};
}

PaneTable Build() {
    PaneTable t{IDP_SETUP_K792, {"51216", "Data Logger Setup"}, {}, Rules, WriterOf};
    std::vector<PropertyOption> types;
    for (int i = 0; i < 7; ++i)
        types.push_back(Literal(kDeviceTypes[i], i + 1));
    // This text is not in kDeviceTypes, so picking it lets the channel count decide: with three
    // channels it ends as index 4, and code 8 never becomes the device index.
    types.push_back(Literal("xx", 8));
    // The write carries no serial: shown only.
    PropertyCategorySpec system = SystemCategory({});
    system.items.insert(system.items.begin(),
                        ListItem(ID_DEVICE_TYPE, {"52052", "DeviceType"}, DeviceTypeBinding(), types));
    t.categories.push_back(std::move(system));
    t.categories.push_back({{"52062", "B.Sampling"},
                            {WorkModeItem(), BatteryItem(Battery), SampleItem(), LogItem(" "), DownModeItem(),
                             UnitItem(PANE_FIELD(m_tempUnit), true)}});
    t.categories.push_back(
        {{"52063", "C.Storage"},
         {StartModeItem(PANE_FIELD(m_startMode), {{{"52101", "No delay"}, 0}, {kDelayToStart, 1}}),
          StopModeItem(),
          DelayTimeItem(),
          {ID_ALARM_DELAY, {"54317", "Alarm Delay"}, K::Number, PANE_FIELD(m_alarmDelay), false, true},
          LogsItem(),
          TotalItem()}});
    t.categories.push_back(AlarmCategory());
    t.categories.push_back({{"52074", "E.Offset"}, TenthsOffsetItems(8)});
    return t;
}

} // namespace

const PaneTable kPaneTable_K792 = Build();

QString K792DeviceTypeText(int index) {
    // An index of 0 or above 7 gives an empty text instead of reading outside the array.
    if (index < 1 || index > 7) return {};
    return QString::fromLatin1(kDeviceTypes[index - 1]);
}

void ChooseK792DeviceType(const QString& option) {
    int index = 0;
    for (int i = 0; i < 7 && index == 0; ++i)
        if (option == QLatin1String(kDeviceTypes[i])) index = i + 1;
    // From here on the index is between 1 and 7, which the lookup in kDeviceKinds relies on.
    if (index == 0) index = IndexForChannels(gInfo.CHNUM);
    gInfo.m_nK792DeviceIndex = index;
    const std::vector<uint8_t>& kinds = kDeviceKinds[index - 1];
    // Only as many entries are written as the variant has kinds; later ones keep their values.
    // Index 1 sets just the first.
    for (size_t i = 0; i < kinds.size(); ++i)
        gInfo.CHTYPES[i] = kinds[i];
    // Has to follow the copy above, since it passes on the new kinds. It goes by the logger's
    // channel count, not the variant's, and stops at the array size.
    for (uint32_t i = 0; i < gInfo.CHNUM && i < uint32_t(MAX_CHANNELS); ++i)
        SetChannelType(int(i), char(gInfo.CHTYPES[i]));
}
