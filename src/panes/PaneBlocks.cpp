/*
 * Builds the rows and categories of the settings panes as plain values. An item joins an id, a
 * caption with its text key, a kind and a binding that reads or stores the setting; the category
 * builders chain such items and append the caller's extra rows. Bindings that differ by channel
 * sit in static tables made on first use and are copied out. Channel numbers start at 0 and index
 * these tables unchecked, so the caller must keep them in range.
 */
#include "panes/PaneBlocks.h"

#include "base/TextCodec.h"
#include "setup/ConfigWriter.h"

#include <cmath>

namespace PaneBlocks {

namespace {

using K = PropertyKind;

// Both lists are taken by value, so their rows can be moved; the extra rows keep their order and
// follow the standard ones.
PropertyCategorySpec Category(TextRef caption, std::vector<PropertyItemSpec> items,
                              std::vector<PropertyItemSpec> more) {
    for (PropertyItemSpec& item : more)
        items.push_back(std::move(item));
    return {caption, std::move(items)};
}

QString WorkModeText(const DEVICE_SETTINGS& s) {
    switch (s.m_opState) {
    case 1:
        return WriterText({"52041", "Log"});
    case 2:
        return WriterText({"52043", "Standby"});
    case 3:
        return WriterText({"52042", "Stop"});
    default:
        return WriterText({"52048", "Unknown"});
    }
}

// Ch is a template argument so that the two lambdas need no capture. A stored 15 shows as 1.5;
// typing 1.26 gives 12.6, which rounds to 13 and then shows as 1.3.
template <int Ch> PropertyBinding Tenths() {
    PropertyBinding b;
    b.field = {[](const DEVICE_SETTINGS& s) { return s.m_chOffset[Ch] / 10.0; },
               [](DEVICE_SETTINGS& s, double v) { s.m_chOffset[Ch] = std::round(v * 10.0); }};
    // Times ten, the bounds are -32768 and 32767, the limits of a signed 16-bit number.
    b.min = -3276.8;
    b.max = 3276.7;
    b.decimals = OneDecimal;
    return b;
}

// Turns a run-time channel into one of the eight compiled bindings; ch must be 0 to 7.
PropertyBinding TenthsOffset(int ch) {
    static const PropertyBinding kTenths[8] = {Tenths<0>(), Tenths<1>(), Tenths<2>(), Tenths<3>(),
                                               Tenths<4>(), Tenths<5>(), Tenths<6>(), Tenths<7>()};
    return kTenths[ch];
}

} // namespace

QString DataLoggerType(const DEVICE_SETTINGS&) {
    return QStringLiteral("Data Logger");
}

QString LowerDataLoggerType(const DEVICE_SETTINGS&) {
    return QStringLiteral("data logger");
}

PropertyBinding FixedSerial() {
    return PaneBindings::Fixed([](const DEVICE_SETTINGS& s) { return DecodeFixedField(s.m_deviceSN, 10); });
}

// The serial row is built once and added at exactly one of two places, after Name or after Model.
// Type and Firmware are read-only whatever parts says, while Model and SN follow their flags.
std::vector<PropertyItemSpec> SystemItems(const SystemParts& parts) {
    // Fields go by position: id, caption, kind, binding, read-only, then hidden, options and help
    // where given.
    const PropertyItemSpec serial{ID_SN, {"54304", "SN"}, K::Text, parts.serial, parts.serialReadOnly};
    std::vector<PropertyItemSpec> items{{ID_NAME, {"54301", "Name"}, K::Text, parts.name}};
    if (parts.serialSecond) items.push_back(serial);
    items.push_back({ID_TYPE, {"54302", "Type"}, K::Text, PaneBindings::Fixed(parts.type), true});
    items.push_back({ID_MODEL, {"54303", "Model"}, K::Text, parts.model, parts.modelReadOnly});
    if (!parts.serialSecond) items.push_back(serial);
    if (parts.firmware)
        items.push_back({ID_FIRMWARE, {"54305", "Firmware"}, K::Text, PaneBindings::Firmware(), true});
    return items;
}

PropertyCategorySpec SystemCategory(const SystemParts& parts, std::vector<PropertyItemSpec> more) {
    return Category({"52061", "A.System"}, SystemItems(parts), std::move(more));
}

PropertyItemSpec UnitItem(PropertyBinding bind, bool hidden) {
    return {ID_UNIT, {"54306", "Temperature Type"},  K::List, bind, false,
            hidden,  PaneBindings::TempUnitOptions()};
}

PropertyItemSpec SampleItem(TextRef caption) {
    return {ID_SAMPLE, caption, K::Number, PANE_FIELD(m_sampleInterval), false, false, {}, " 1-240"};
}

// Whatever the id, the row edits m_logInterval; passing ID_LOG_LONG changes only the id that rules
// see.
PropertyItemSpec LogItem(const char* help, int id) {
    return {id,  {"54311", "Logging Interval(s)"}, K::Number, PANE_FIELD(m_logInterval), false, false, {},
            help};
}

PropertyItemSpec UploadItem(const char* help) {
    return {ID_UPLOAD, {"54312", "Uploading Interval(s)"},
            K::Number, PANE_FIELD(m_uploadInterval),
            false,     false,
            {},        help};
}

// The sampling row must stay first: MakeTable in PaneTable_GAS.cpp renames items[0].
PropertyCategorySpec SamplingCategory() {
    return {{"52062", "B.Sampling"}, {SampleItem(), LogItem()}};
}

PropertyItemSpec LogsItem() {
    return {ID_LOGS, {"54321", "Logs"}, K::Text, PANE_FIELD(m_logCount), true};
}

PropertyItemSpec TotalItem() {
    return {ID_TOTAL, {"54322", "Total"}, K::Text, PANE_FIELD(m_logCapacity), true};
}

PropertyCategorySpec StorageCategory(std::vector<PropertyItemSpec> more) {
    return Category({"52063", "C.Storage"}, {LogsItem(), TotalItem()}, std::move(more));
}

PropertyItemSpec HiddenReadOnly(PropertyItemSpec item) {
    item.readOnly = item.hidden = true;
    return item;
}

PropertyItemSpec ListItem(int id, TextRef caption, PropertyBinding bind,
                          std::vector<PropertyOption> options) {
    return {id, caption, K::List, bind, false, false, std::move(options)};
}

PropertyItemSpec StartModeItem(std::vector<PropertyOption> options) {
    return StartModeItem(PANE_FIELD(m_startOption), std::move(options));
}

PropertyItemSpec StartModeItem(PropertyBinding bind, std::vector<PropertyOption> options) {
    return ListItem(ID_START_MODE, {"54335", "Start Mode"}, bind, std::move(options));
}

// Shares ID_DELAY with DelayTimeItem but edits m_startValue, not m_delayTime, so the two rows are
// not interchangeable.
PropertyItemSpec DelayItem() {
    return {ID_DELAY, {"54315", "Delay Time(s)"}, K::Number, PANE_FIELD(m_startValue)};
}

PropertyItemSpec DelayTimeItem(TextRef caption) {
    return {ID_DELAY, caption, K::Number, PANE_FIELD(m_delayTime)};
}

PropertyItemSpec StopModeItem() {
    return ListItem(ID_STOP_MODE, {"54323", "Stop Mode"}, PANE_FIELD(m_stopMode),
                    {{{"52091", "FIFO"}, 0}, {{"52092", "Stop when full"}, 1}});
}

PropertyItemSpec DownModeItem() {
    return ListItem(ID_DOWN_MODE, {"54336", "Down Mode"}, PANE_FIELD(m_downMode),
                    {{{"52131", "Save always"}, 0}, {{"52132", "Delete after downloading"}, 1}});
}

PropertyItemSpec SoundAlarmItem() {
    return ListItem(ID_SOUND, {"54331", "Sound Alarm"}, PANE_FIELD(m_soundAlarm),
                    {{{"52081", "On"}, 1}, {{"52082", "Off"}, 0}});
}

// The values run opposite to the sound alarm, where On is 1, so the two cannot share an option
// list.
PropertyItemSpec DisplayModeItem() {
    return ListItem(ID_DISPLAY, {"54337", "Display Mode"}, PANE_FIELD(m_displayMode),
                    {{{"52085", "On"}, 0}, {{"52086", "Off"}, 1}});
}

PropertyItemSpec PowerModeItem() {
    return ListItem(ID_POWER, {"54402", "Power Mode"}, PANE_FIELD(m_powerMode),
                    {{{"52141", "Normal"}, 0}, {{"52142", "Power saving"}, 1}});
}

PropertyItemSpec WorkModeItem() {
    return {ID_WORK_MODE, {"54333", "Work Mode"}, K::Text, PaneBindings::Fixed(WorkModeText), true};
}

PropertyItemSpec BatteryItem(TextOf text) {
    return {ID_BATTERY, {"54401", "Battery State"}, K::Text, PaneBindings::Fixed(text), true};
}

// Ids and captions are both indexed with High at 0 and Low at 1, so the two tables must keep that
// order. Channel 2 with high true gives id 148 and "CH3 High". The ids follow no formula, as CH3
// alone has its Low id before its High id.
PropertyItemSpec LimitItem(int ch, bool high, PropertyBinding bind, PropertyKind kind) {
    static constexpr TextRef kCaptions[4][2] = {{{"54341", "CH1 High"}, {"54342", "CH1 Low"}},
                                                {{"54343", "CH2 High"}, {"54344", "CH2 Low"}},
                                                {{"54345", "CH3 High"}, {"54346", "CH3 Low"}},
                                                {{"54347", "CH4 High"}, {"54348", "CH4 Low"}}};
    return {kLimitIds[ch][high ? 0 : 1], kCaptions[ch][high ? 0 : 1], kind, bind};
}

// A count of 0 gives an empty list; the most allowed is 4, the rows of kFields.
std::vector<PropertyItemSpec> LimitItems(int channels) {
    static const PropertyBinding kFields[4][2] = {{PANE_FIELD(m_chHigh[0]), PANE_FIELD(m_chLow[0])},
                                                  {PANE_FIELD(m_chHigh[1]), PANE_FIELD(m_chLow[1])},
                                                  {PANE_FIELD(m_chHigh[2]), PANE_FIELD(m_chLow[2])},
                                                  {PANE_FIELD(m_chHigh[3]), PANE_FIELD(m_chLow[3])}};
    std::vector<PropertyItemSpec> items;
    for (int ch = 0; ch < channels; ++ch) {
        items.push_back(LimitItem(ch, true, kFields[ch][0]));
        items.push_back(LimitItem(ch, false, kFields[ch][1]));
    }
    return items;
}

PropertyCategorySpec AlarmCategory() {
    return Category({"52068", "D.Alarm"}, {SoundAlarmItem(), DisplayModeItem(), PowerModeItem()},
                    LimitItems(4));
}

// Has the Decimals signature, so it can be passed wherever a binding or builder wants a decimals
// function.
int OneDecimal(const DEVICE_SETTINGS&) {
    return 1;
}

// The id table is needed because the ids jump from 154 for CH4 to 169 for CH5.
PropertyItemSpec OffsetItem(int ch, PropertyBinding bind) {
    static constexpr TextRef kCaptions[8] = {{"54371", "CH1"}, {"54372", "CH2"}, {"54373", "CH3"},
                                             {"54374", "CH4"}, {"54375", "CH5"}, {"54376", "CH6"},
                                             {"54377", "CH7"}, {"54378", "CH8"}};
    return {kOffsetIds[ch], kCaptions[ch], K::Number, bind};
}

PropertyBinding OffsetField(int ch, Decimals decimals) {
    static const PropertyBinding kFields[8] = {PANE_FIELD(m_chOffset[0]), PANE_FIELD(m_chOffset[1]),
                                               PANE_FIELD(m_chOffset[2]), PANE_FIELD(m_chOffset[3]),
                                               PANE_FIELD(m_chOffset[4]), PANE_FIELD(m_chOffset[5]),
                                               PANE_FIELD(m_chOffset[6]), PANE_FIELD(m_chOffset[7])};
    // Copied so that setting the decimals leaves the shared table alone; panes with different
    // decimals can then use the same channel.
    PropertyBinding b = kFields[ch];
    b.decimals = decimals;
    return b;
}

std::vector<PropertyItemSpec> OffsetItems(int channels, Decimals decimals) {
    std::vector<PropertyItemSpec> items;
    for (int ch = 0; ch < channels; ++ch)
        items.push_back(OffsetItem(ch, OffsetField(ch, decimals)));
    return items;
}

// Differs from OffsetItems in the binding: TenthsOffset divides by ten to show and multiplies to
// store, so a stored 25 appears as 2.5.
std::vector<PropertyItemSpec> TenthsOffsetItems(int channels) {
    std::vector<PropertyItemSpec> items;
    for (int ch = 0; ch < channels; ++ch)
        items.push_back(OffsetItem(ch, TenthsOffset(ch)));
    return items;
}

} // namespace PaneBlocks
