// The VR536 pane (families 1, 9, 10, 12) and its reduced form, the K617
// pane (family 13): identity, intervals, record counts, alarm limits and
// channel offsets, written by the VR536 writer.

#include "app/ResourceIds.h"
#include "panes/PaneBlocks.h"
#include "panes/PaneTable_K792.h"
#include "panes/PaneTables.h"
#include "setup/ConfigWriter.h"

using namespace PaneBlocks;

namespace {

// Handed to OffsetItems as a callback, so the number of decimals comes from the settings at hand
// and is not fixed when the table is built: device code 54 gives 2, other codes 1. Offsets 5 to 8
// do not use it; they are built with OneDecimal.
int OffsetDecimals(const DEVICE_SETTINGS& s) {
    return s.m_deviceType == 54 ? 2 : 1;
}

// Both tables below share this lookup. It goes by family because one table serves several; the
// pane calls it at each press of Write, so the writer follows the logger connected then.
const ConfigWriter* WriterOf(const DEVICE_SETTINGS& s) {
    return ConfigWriterOfFamily(s.PROP_PANE_TYPE);
}

using K = PropertyKind;

constexpr std::initializer_list<int> kAllLimitIds = {ID_CH1_HIGH, ID_CH1_LOW, ID_CH2_HIGH, ID_CH2_LOW,
                                                     ID_CH3_HIGH, ID_CH3_LOW, ID_CH4_HIGH, ID_CH4_LOW};

// Later steps override earlier ones, so their order matters: limits are hidden by channel count,
// then by device code; offsets are locked by gate and code, and last opened or hidden by channel
// count. With the gate closed, code 2 and 2 channels, OFF1 to OFF4 are first locked, then OFF1 and
// OFF2 are opened and OFF3 and OFF4 hidden.
void RulesVR536(PropertyModel& m, const DEVICE_SETTINGS& s, const PaneContext& ctx) {
    const int f = ctx.family;
    m.SetHidden({ID_MANU}, f == LOGGER_VR536_B || f == LOGGER_VR536_C || f == LOGGER_K468VA);

    switch (ctx.chnum) {
    case 1:
        m.SetHidden({ID_CH2_HIGH, ID_CH2_LOW, ID_CH3_HIGH, ID_CH3_LOW, ID_CH4_HIGH, ID_CH4_LOW}, true);
        break;
    case 2:
        m.SetHidden({ID_CH3_HIGH, ID_CH3_LOW, ID_CH4_HIGH, ID_CH4_LOW}, true);
        break;
    case 3:
        m.SetHidden({ID_CH4_HIGH, ID_CH4_LOW}, true);
        break;
    default:
        break;
    }
    const uint16_t code = s.m_deviceType;
    if (code == 54) m.SetHidden(kAllLimitIds, true);

    if (ctx.gateOpen) {
        m.SetReadOnly({ID_OFF1, ID_OFF2, ID_OFF3, ID_OFF4, ID_OFF5, ID_OFF6, ID_OFF7, ID_OFF8}, false);
    } else {
        // With the gate closed, codes 4 and 6 leave OFF1 to OFF4 editable, code 1 only OFF1, other
        // codes none.
        m.SetReadOnly({ID_OFF1}, !(code == 1 || code == 4 || code == 6));
        m.SetReadOnly({ID_OFF2, ID_OFF3, ID_OFF4}, !(code == 4 || code == 6));
        m.SetReadOnly({ID_OFF5, ID_OFF6, ID_OFF7, ID_OFF8}, true);
    }
    if (code == 1) m.SetHidden({ID_OFF2, ID_OFF3, ID_OFF4, ID_OFF5, ID_OFF6, ID_OFF7, ID_OFF8}, true);

    // The channel count opens the offsets of the channels the logger has.
    const int offsets[4] = {ID_OFF1, ID_OFF2, ID_OFF3, ID_OFF4};
    // A count outside 1 to 4, such as 0, leaves the offsets as the gate and device code set them.
    if (ctx.chnum >= 1 && ctx.chnum <= 4) {
        for (uint32_t ch = 0; ch < 4; ++ch) {
            if (ch < ctx.chnum)
                m.SetReadOnly({offsets[ch]}, false);
            else
                m.SetHidden({offsets[ch]}, true);
        }
        m.SetHidden({ID_OFF5, ID_OFF6, ID_OFF7, ID_OFF8}, true);
    }
}

// Unlike RulesVR536, this ignores channel count and device code: the gate alone locks or opens the
// four offsets.
void RulesK617(PropertyModel& m, const DEVICE_SETTINGS&, const PaneContext& ctx) {
    m.SetReadOnly({ID_OFF1, ID_OFF2, ID_OFF3, ID_OFF4}, !ctx.gateOpen);
}

} // namespace

const PaneTable kPaneTable_VR536 = [] {
    PaneTable t{IDP_SETUP_VR536, {"51209", "Setup"}, {}, RulesVR536, WriterOf};
    t.categories.push_back(SystemCategory({.type = LowerDataLoggerType, .serialSecond = true}));
    t.categories.push_back(SamplingCategory());
    t.categories.push_back({{"52063", "C.Storage"},
                            {LogsItem(),
                             {ID_MANU, {"54324", "Manu"}, K::Text, PaneBindings::ManualCount(), true},
                             TotalItem()}});
    // This category's caption is shown as it is, in every language.
    t.categories.push_back({{nullptr, "Alarm Threashold"}, LimitItems(4)});
    PropertyCategorySpec offsets{{"52064", "D.Offset"}, OffsetItems(4, OffsetDecimals)};
    // Channel indexes start at 0, so 4 to 7 are offsets 5 to 8. RulesVR536 addresses these rows by
    // id.
    for (int ch = 4; ch < 8; ++ch)
        offsets.items.push_back(HiddenReadOnly(OffsetItem(ch, OffsetField(ch, OneDecimal))));
    t.categories.push_back(std::move(offsets));
    return t;
}();

const PaneTable kPaneTable_K617 = [] {
    PaneTable t{IDP_SETUP_K617, {"51210", "Light/gas/particle Setup"}, {}, RulesK617, WriterOf};
    t.categories.push_back(SystemCategory({.type = LowerDataLoggerType, .serialSecond = true}));
    t.categories.push_back(SamplingCategory());
    t.categories.push_back(StorageCategory());
    t.categories.push_back({{"52064", "D.Offset"}, OffsetItems(4, OneDecimal)});
    return t;
}();

// An id with no case gives nullptr, so callers must test for it. For GAS and DMP_V5 the first of
// six tables is returned; a pane can swap tables later through the variant callback.
const PaneTable* PaneTableOfPane(int paneId) {
    switch (paneId) {
    case IDP_SETUP_VR536:
        return &PaneTable_VR536();
    case IDP_SETUP_K617:
        return &PaneTable_K617();
    case IDP_SETUP_VR295:
        return &kPaneTable_VR295;
    case IDP_SETUP_PDFDATA:
        return &kPaneTable_PDFDATA;
    case IDP_SETUP_K468T2:
        return &kPaneTable_K468T2;
    case IDP_SETUP_K247:
        return &kPaneTable_K247;
    case IDP_SETUP_K468T8:
        return &kPaneTable_K468T8;
    case IDP_SETUP_VR263:
        return &kPaneTable_VR263;
    case IDP_SETUP_VR6291:
        return &kPaneTable_VR6291;
    case IDP_SETUP_K792:
        return &PaneTable_K792();
    case IDP_SETUP_GAS:
        return &PaneTable_GAS();
    case IDP_SETUP_DMP_V5:
        return &PaneTable_DMP_V5();
    case IDP_SETUP_K375:
        return &kPaneTable_K375;
    case IDP_SETUP_K931:
        return &kPaneTable_K931;
    default:
        return nullptr;
    }
}
