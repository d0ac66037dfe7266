// The K375 pane (family 21): identity, state, intervals, modes, alarm
// limits (raw integers) and offsets (kept in tenths, shown in units) of up
// to four channels, shown by channel count and device code.

#include "app/ResourceIds.h"
#include "panes/PaneBlocks.h"
#include "panes/PaneTables.h"
#include "setup/ConfigWriter.h"

using namespace PaneBlocks;

namespace {

QString Battery(const DEVICE_SETTINGS& s) {
    return s.m_battery == 0 ? WriterText({"52151", "Normal"}) : WriterText({"52152", "Low"});
}

const ConfigWriter* WriterOf(const DEVICE_SETTINGS&) {
    return &kConfigWriter_K375;
}

// One call handles one group, either the limits or the offsets, so Rules has to call it once for
// each. Channel 1 is in neither list and keeps the state it has. Each flag is written both ways,
// so a channel hidden by an earlier run shows again when its flag is true.
void ShowChannels(PropertyModel& m, bool ch2, bool ch3, bool ch4, bool limits) {
    if (limits) {
        m.SetHidden({ID_CH2_HIGH, ID_CH2_LOW}, !ch2);
        m.SetHidden({ID_CH3_HIGH, ID_CH3_LOW}, !ch3);
        m.SetHidden({ID_CH4_HIGH, ID_CH4_LOW}, !ch4);
    } else {
        m.SetHidden({ID_OFF2}, !ch2);
        m.SetHidden({ID_OFF3}, !ch3);
        m.SetHidden({ID_OFF4}, !ch4);
    }
}

// The device code counts only for three or four channels, and the last branch takes every pair not
// named before it. A four-channel logger with code 69 shows all four channels, but one with code
// 66 shows just channels 1 and 2.
void Rules(PropertyModel& m, const DEVICE_SETTINGS& s, const PaneContext& ctx) {
    const uint16_t code = s.m_deviceType;
    for (bool limits : {true, false}) {
        if (ctx.chnum == 1)
            ShowChannels(m, false, false, false, limits);
        else if (ctx.chnum == 3 && (code == 66 || code == 8))
            ShowChannels(m, true, true, false, limits);
        else if (ctx.chnum == 4 && code == 69)
            ShowChannels(m, true, true, true, limits);
        else
            ShowChannels(m, true, false, false, limits);
    }
}

} // namespace

const PaneTable kPaneTable_K375 = [] {
    PaneTable t{IDP_SETUP_K375, {"51211", "Setup (USB Normal)"}, {}, Rules, WriterOf, PaneButtons::FourEmpty};
    t.readTip = {"51454", "Read configuration from logger"};
    t.writeTip = {"51455", "Synchronize new configuration to logger."};
    t.categories.push_back(SystemCategory({.serial = FixedSerial()}));
    t.categories.push_back(
        {{"52062", "B.Sampling"},
         {WorkModeItem(), BatteryItem(Battery), SampleItem(), LogItem(" "), DownModeItem()}});
    t.categories.push_back(
        {{"52063", "C.Storage"},
         {StartModeItem(PANE_FIELD(m_startMode), {{kNoDelay, 0}, {kDelayToStart, 1}}), StopModeItem(),
          DelayTimeItem({nullptr, "Delay Time(s)"}), LogsItem(), TotalItem()}});
    t.categories.push_back(AlarmCategory());
    // Four offset rows are built whatever the logger has; Rules hides the surplus ones by channel
    // count and device code.
    t.categories.push_back({{"52072", "G.Offset"}, TenthsOffsetItems(4)});
    return t;
}();
