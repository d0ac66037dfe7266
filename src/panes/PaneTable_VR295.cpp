// The VR295 pane (families 2 and 3): the basic layout, a start mode whose
// delay and start time are remembered apart, and the channel items shown
// by the channel count. Written by the VR295 writer.

#include "app/ResourceIds.h"
#include "panes/PaneBasicLayout.h"
#include "panes/PaneTables.h"
#include "setup/ConfigWriter.h"

using namespace BasicLayout;

namespace {

using K = PropertyKind;

// Keys of the values the pane remembers per start type.
enum : int { kSavedDelayTime = 1, kSavedStartTime = 2 };

const ConfigWriter* WriterOf(const DEVICE_SETTINGS&) {
    return &ConfigWriter_VR295();
}

void ShowStartItems(PropertyModel& m, int startType) {
    switch (startType) {
    case 0:
        m.SetHidden({ID_START_TIME, ID_DELAY}, true);
        break;
    case 1:
        m.SetHidden({ID_DELAY}, false);
        m.SetHidden({ID_START_TIME}, true);
        break;
    case 2:
        m.SetHidden({ID_START_TIME}, false);
        m.SetHidden({ID_DELAY}, true);
        break;
    default:
        break;
    }
}

void Rules(PropertyModel& m, const DEVICE_SETTINGS& s, const PaneContext& ctx) {
    m.SetReadOnly({ID_SN}, !ctx.gateOpen);
    if (s.m_startOption == 1) m.Remembered(kSavedDelayTime) = s.m_startValue;
    if (s.m_startOption == 2) m.Remembered(kSavedStartTime) = s.m_startValue;
    ShowStartItems(m, s.m_startOption);
    if (ctx.chnum == 1) m.SetHidden({ID_CH2_HIGH, ID_CH2_LOW, ID_OFF2}, true);
}

// A new start type brings back the value remembered for it, so a delay and
// a start time do not overwrite each other; the items show what is sent.
void Edited(PropertyModel& m, int id, DEVICE_SETTINGS& s) {
    switch (id) {
    case ID_START_MODE:
        if (s.m_startOption == 1) s.m_startValue = m.Remembered(kSavedDelayTime);
        if (s.m_startOption == 2) s.m_startValue = m.Remembered(kSavedStartTime);
        ShowStartItems(m, s.m_startOption);
        m.Reformat({ID_DELAY, ID_START_TIME}, s);
        break;
    case ID_DELAY:
        m.Remembered(kSavedDelayTime) = s.m_startValue;
        break;
    case ID_START_TIME:
        m.Remembered(kSavedStartTime) = s.m_startValue;
        break;
    default:
        break;
    }
}

} // namespace

const PaneTable kPaneTable_VR295 = [] {
    PaneTable t{IDP_SETUP_VR295, {"51211", "Setup"}, {}, Rules, WriterOf};
    t.edited = Edited;
    t.categories.push_back(
        BasicCategory({DataLoggerType, PaneBindings::DeviceName(), PaneBindings::ModelText(6)}));
    PropertyItemSpec startTime{
        ID_START_TIME, {"54316", "Set Start Time"}, K::Number, PANE_FIELD(m_startValue)};
    startTime.help = " HHMMSS e.g 170000 means 17:00:00";
    t.categories.push_back(
        {{"52095", "Log Mode"},
         {StartModeItem({{kNoDelay, 0}, {kDelayToStart, 1}, {kTimingToStart, 2}}), DelayItem(), startTime}});
    t.categories.push_back({{"52071", "F.Alarm Threashold"}, LimitItems(2)});
    // The offsets keep their plain captions in every language.
    std::vector<PropertyItemSpec> offsets = OffsetItems(2, OneDecimal);
    offsets[0].caption = {nullptr, "CH1"};
    offsets[1].caption = {nullptr, "CH2"};
    t.categories.push_back({{"52072", "G.Offset"}, std::move(offsets)});
    return t;
}();
