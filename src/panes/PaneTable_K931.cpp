// The K931 pane (family 20, WIFI loggers): identity and unit, logging and
// uploading intervals, modes, and the decimal thresholds and offsets of
// channels 1 to 3, channel 1 in hundredths and the others in tenths (the
// logger's units, so what the pane shows is what is written).

#include "app/ResourceIds.h"
#include "panes/PaneBlocks.h"
#include "panes/PaneTables.h"
#include "setup/ConfigWriter.h"

#include <cmath>

using namespace PaneBlocks;

namespace {

using K = PropertyKind;

int Hundredths(const DEVICE_SETTINGS&) {
    return 2;
}

// Hundredths stay exact in a float below this.
constexpr double kFloatHundredths = 80000.0;

// A threshold keeps its decimal value for the writer and its whole part in
// the integer limits the rest of the program reads.
#define THRESHOLD(member, intMember, ch, limit, decimals)                                                    \
    PropertyBinding {                                                                                        \
        FieldBinding{[](const DEVICE_SETTINGS& s) { return double(s.member[ch]); },                          \
                     [](DEVICE_SETTINGS& s, double v) {                                                      \
                         s.member[ch] = float(v);                                                            \
                         s.intMember[ch] = int32_t(std::trunc(v));                                           \
                     }},                                                                                     \
            -(limit), (limit), decimals                                                                      \
    }

PropertyBinding Offset(int ch, double limit, int (*decimals)(const DEVICE_SETTINGS&)) {
    PropertyBinding b = OffsetField(ch, decimals);
    b.min = -limit;
    b.max = limit;
    return b;
}

QString DataLogger(const DEVICE_SETTINGS&) {
    return WriterText({"52096", "Data Logger"});
}

const ConfigWriter* WriterOf(const DEVICE_SETTINGS&) {
    return &kConfigWriter_K931;
}

void Rules(PropertyModel& m, const DEVICE_SETTINGS&, const PaneContext& ctx) {
    if (ctx.chnum == 1) {
        m.SetHidden({ID_CH2_HIGH, ID_CH2_LOW, ID_CH3_HIGH, ID_CH3_LOW, ID_OFF2, ID_OFF3}, true);
    } else if (ctx.chnum == 2) {
        m.SetHidden({ID_CH3_HIGH, ID_CH3_LOW, ID_OFF3}, true);
    }
}

} // namespace

const PaneTable kPaneTable_K931 = [] {
    PaneTable t{IDP_SETUP_K931, {"51211", "Setup (USB Normal)"}, {}, Rules, WriterOf, PaneButtons::Wifi};
    t.categories.push_back(
        SystemCategory({.type = DataLogger, .serial = FixedSerial()}, {UnitItem(PANE_FIELD(m_tempUnit))}));
    t.categories.push_back({{"52062", "B.Sampling"},
                            {
                                LogItem(" "),
                                UploadItem(" "),
                            }});
    t.categories.push_back(StorageCategory({StopModeItem()}));
    t.categories.push_back({{"52065", "D.Startup"},
                            {
                                SoundAlarmItem(),
                                ListItem(ID_LCD, {"54332", "LCD"}, PANE_FIELD(m_lcdMode),
                                         {{{"52083", "On"}, 1}, {{"52084", "Off"}, 0}}),
                            }});
    // No layout carries a fourth channel: its rows stay hidden and read-only.
    t.categories.push_back(
        {{"52071", "F.Alarm Threashold"},
         {
             LimitItem(0, true, THRESHOLD(m_chHighF, m_chHigh, 0, kFloatHundredths, Hundredths)),
             LimitItem(0, false, THRESHOLD(m_chLowF, m_chLow, 0, kFloatHundredths, Hundredths)),
             LimitItem(1, true, THRESHOLD(m_chHighF, m_chHigh, 1, 3276.7, OneDecimal)),
             LimitItem(1, false, THRESHOLD(m_chLowF, m_chLow, 1, 3276.7, OneDecimal)),
             LimitItem(2, true, THRESHOLD(m_chHighF, m_chHigh, 2, 3276.7, OneDecimal)),
             LimitItem(2, false, THRESHOLD(m_chLowF, m_chLow, 2, 3276.7, OneDecimal)),
             HiddenReadOnly(LimitItem(3, true, PANE_FIELD(m_chHigh[3]))),
             HiddenReadOnly(LimitItem(3, false, PANE_FIELD(m_chLow[3]))),
         }});
    t.categories.push_back({{"52075", "F.Offset"},
                            {
                                OffsetItem(0, Offset(0, 327.67, Hundredths)),
                                OffsetItem(1, Offset(1, 3276.7, OneDecimal)),
                                OffsetItem(2, Offset(2, 3276.7, OneDecimal)),
                                HiddenReadOnly(OffsetItem(3, Offset(3, 3276.7, OneDecimal))),
                            }});
    return t;
}();
