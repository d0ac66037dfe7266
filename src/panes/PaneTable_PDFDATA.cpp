// The USB-disk logger's pane (family 23): the basic layout with a read-only
// working state, the log mode, six start types (three of them temperature
// starts with a threshold or a "low;high" range). Write runs the VR295
// writer, which hands over to the USB-disk settings write.

#include "app/ResourceIds.h"
#include "base/TextCodec.h"
#include "base/TextLookup.h"
#include "panes/PaneBasicLayout.h"
#include "panes/PaneTables.h"
#include "setup/ConfigWriter.h"
#include "setup/DialogRequests.h"

#include <cmath>

using namespace BasicLayout;

namespace {

using K = PropertyKind;

constexpr int kNameBytes = 10; // the settings message carries ten name bytes
constexpr TextRef kStartAndStop = {"52046", "Start And Stop"};
constexpr TextRef kRepeatStartAndStop = {"52047", "Repeat Start And Stop"};
constexpr TextRef kTempBetween = {"52110", "Temp Between Start"};

const ConfigWriter* WriterOf(const DEVICE_SETTINGS&) {
    return &ConfigWriter_VR295();
}

// The two directions use different lengths: reading decodes a field of 24 bytes, while a typed
// name is held to kNameBytes.
PropertyBinding ShortName() {
    PropertyBinding b;
    b.text = [](const DEVICE_SETTINGS& s) { return DecodeFixedField(s.m_deviceName, 24); };
    b.store = [](DEVICE_SETTINGS& s, const QString& value, const QString& caption) {
        return StoreFixedText(s.m_deviceName, sizeof s.m_deviceName, kNameBytes, value, caption);
    };
    return b;
}

// There is no store function, as the state is only reported; the table marks its row read-only to
// match. Any value other than 0 and 1 reads as recording.
PropertyBinding WorkState() {
    PropertyBinding b;
    b.text = [](const DEVICE_SETTINGS& s) {
        if (s.m_usbWorkState == 0) return WriterText({"52044", "Shut Down"});
        if (s.m_usbWorkState == 1) return WriterText({"52043", "Standby"});
        return WriterText({"52045", "Recording"});
    };
    return b;
}

// The choice comes back as displayed text, so it is compared with the same WriterText result that
// the option list is built from. Any text other than the first option stores 1.
PropertyBinding LogMode() {
    PropertyBinding b;
    b.text = [](const DEVICE_SETTINGS& s) {
        return WriterText(s.m_usbRepeatStart == 0 ? kStartAndStop : kRepeatStartAndStop);
    };
    b.store = [](DEVICE_SETTINGS& s, const QString& value, const QString&) {
        s.m_usbRepeatStart = value == WriterText(kStartAndStop) ? 0 : 1;
        return QString();
    };
    return b;
}

// One side of the range: empty is 0.0, as the logger's own display has it.
bool RangeSide(const QString& text, float& out) {
    // Blanks around the number are dropped before the empty test, so a side of blanks alone also
    // counts as 0.0. On failure out is left untouched.
    const QString t = text.trimmed();
    int64_t tenths = 0;
    if (!t.isEmpty()) {
        // Scaling by one decimal makes 20.5 into 205. The accepted range is therefore -3276.8 to
        // 3276.7.
        const std::optional<int64_t> scaled = ScaledDecimal(t, 1);
        // The message carries tenths in 16 bits.
        if (!scaled || *scaled < -32768 || *scaled > 32767) return false;
        tenths = *scaled;
    }
    out = float(double(tenths) / 10.0);
    return true;
}

// "low;high" of the temperature-between start.
PropertyBinding StartRange() {
    // Elements 1 and 2 of m_usbStartTemp hold the low and high ends; element 0 is the single
    // threshold of the other two temperature starts.
    PropertyBinding b;
    b.text = [](const DEVICE_SETTINGS& s) {
        return QString::asprintf("%3.1f;%3.1f", double(s.m_usbStartTemp[1]), double(s.m_usbStartTemp[2]));
    };
    b.store = [](DEVICE_SETTINGS& s, const QString& value, const QString&) {
        const QString field = WriterText(kTempBetween);
        const qsizetype at = value.indexOf(QLatin1Char(';'));
        float low = 0, high = 0;
        // The first semicolon splits the text: "20.5;30" gives 20.5 and 30.0, and ";" alone gives
        // 0.0 twice. Both sides are parsed into locals before either is stored, so a refused entry
        // leaves the old range whole.
        if (at < 0 || !RangeSide(value.left(at), low) || !RangeSide(value.mid(at + 1), high)) {
            QString t = GetMsgBoxText("59275", "%1: type the two temperatures as low;high, e.g. 20.5;30");
            return t.replace(QStringLiteral("%1"), field);
        }
        s.m_usbStartTemp[1] = low;
        s.m_usbStartTemp[2] = high;
        return QString();
    };
    return b;
}

// Types 1 and 2 show the delay item, 3 and 4 the threshold, 5 the range, and 0 none of them. A
// type above 5 returns early and leaves the visibility as it was.
void ShowStartItems(PropertyModel& m, int startType) {
    if (startType > 5) return;
    m.SetHidden({ID_DELAY}, startType != 1 && startType != 2);
    m.SetHidden({ID_START_TEMP}, startType != 3 && startType != 4);
    m.SetHidden({ID_START_RANGE}, startType != 5);
}

// The serial can be edited only when the gate is open and the logger is not connected as a USB
// disk; either condition alone locks it.
void Rules(PropertyModel& m, const DEVICE_SETTINGS& s, const PaneContext& ctx) {
    // The USB-disk settings record carries no serial; the serial link's write does.
    m.SetReadOnly({ID_SN}, !ctx.gateOpen || ctx.usbDisk);
    ShowStartItems(m, s.m_startOption);
    if (ctx.chnum == 1) m.SetHidden({ID_CH2_HIGH, ID_CH2_LOW}, true);
}

// Only the start mode affects other rows, so other edits return at once. The visibility is worked
// out again with the same function Rules uses, then the three dependent items are reformatted from
// the settings.
void Edited(PropertyModel& m, int id, DEVICE_SETTINGS& s) {
    if (id != ID_START_MODE) return;
    ShowStartItems(m, s.m_startOption);
    m.Reformat({ID_DELAY, ID_START_TEMP, ID_START_RANGE}, s);
}

} // namespace

const PaneTable kPaneTable_PDFDATA = [] {
    PaneTable t{IDP_SETUP_PDFDATA, {"51211", "Setup"}, {}, Rules, WriterOf};
    t.edited = Edited;
    t.categories.push_back(
        BasicCategory({DataLoggerType, ShortName(), PaneBindings::ModelText(6), false, ID_LOG_LONG}));
    // The field binding is copied so that its decimals can be set for this row. One stored value
    // serves both the temperature-up and the temperature-low start.
    PropertyBinding threshold = PANE_FIELD(m_usbStartTemp[0]);
    threshold.decimals = OneDecimal;
    // The start codes 0 to 5 below are the numbers ShowStartItems tests, so a new or renumbered
    // start type needs a change there too. Its early return for values above 5 would otherwise
    // leave the rows of the previous type showing.
    t.categories.push_back({{"52095", "Log Mode"},
                            {
                                {ID_WORK_STATE, {"54333", "Work Mode"}, K::List, WorkState(), true},
                                {ID_LOG_MODE,
                                 {"54334", "Log Mode"},
                                 K::List,
                                 LogMode(),
                                 false,
                                 false,
                                 {{kStartAndStop, 0}, {kRepeatStartAndStop, 1}}},
                                StartModeItem({{{"52107", "Button to Start"}, 0},
                                               {kDelayToStart, 1},
                                               {kTimingToStart, 2},
                                               {{"52108", "Temp Up Start"}, 3},
                                               {{"52109", "Temp Low Start"}, 4},
                                               {kTempBetween, 5}}),
                                DelayItem(),
                                // The threshold keeps the start time's caption.
                                {ID_START_TEMP, {"54316", "Set Start Time"}, K::Number, threshold},
                                {ID_START_RANGE, {nullptr, ""}, K::Text, StartRange()},
                            }});
    // Limits for two channels are built in every case; Rules hides the second pair when the logger
    // has one channel.
    t.categories.push_back({{"52070", "Alarm Threashold"}, LimitItems(2)});
    t.categories.push_back({{"52064", "D.Offset"}, OffsetItems(2, OneDecimal)});
    return t;
}();
