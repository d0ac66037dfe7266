// The K375 pane (family 21): identity, state, intervals, modes, alarm
// limits (raw integers) and offsets (kept in tenths, shown in units) of up
// to four channels, shown by channel count and device code.

#include "app/ResourceIds.h"
#include "panes/PaneBlocks.h"
#include "panes/PaneTables.h"
#include "setup/ConfigWriter.h"

#include <cmath>

using namespace PaneBlocks;

namespace {

using K = PropertyKind;

int OneDecimal(const DEVICE_SETTINGS&) {
    return 1;
}

// The logger keeps offsets in tenths; the pane shows units with one decimal
// and stores whole tenths, as the writer sends them.
#define TENTHS(ch)                                                                                           \
    PropertyBinding {                                                                                        \
        FieldBinding{[](const DEVICE_SETTINGS& s) { return s.m_chOffset[ch] / 10.0; },                       \
                     [](DEVICE_SETTINGS& s, double v) { s.m_chOffset[ch] = std::round(v * 10.0); }},         \
            -3276.8, 3276.7, OneDecimal                                                                      \
    }

QString Battery(const DEVICE_SETTINGS& s) {
    return s.m_battery == 0 ? WriterText({"52151", "Normal"}) : WriterText({"52152", "Low"});
}

const ConfigWriter* WriterOf(const DEVICE_SETTINGS&) {
    return &kConfigWriter_K375;
}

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
    t.categories.push_back({{"52072", "G.Offset"},
                            {
                                {ID_OFF1, {"54371", "CH1"}, K::Number, TENTHS(0)},
                                {ID_OFF2, {"54372", "CH2"}, K::Number, TENTHS(1)},
                                {ID_OFF3, {"54373", "CH3"}, K::Number, TENTHS(2)},
                                {ID_OFF4, {"54374", "CH4"}, K::Number, TENTHS(3)},
                            }});
    return t;
}();
