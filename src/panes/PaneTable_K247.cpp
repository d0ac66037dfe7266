// The K247 pane (families 5 and 6): identity, unit, intervals, storage and
// two offsets; Write runs the writer of the logger's sub-code.

#include "app/ResourceIds.h"
#include "panes/PaneBlocks.h"
#include "panes/PaneTables.h"
#include "setup/ConfigWriter.h"

using namespace PaneBlocks;

namespace {

void Rules(PropertyModel& m, const DEVICE_SETTINGS& s, const PaneContext& ctx) {
    const int sub = s.m_nK247SubType;
    m.SetHidden({ID_SAMPLE}, !(sub == 10 || sub == 40));
    m.SetHidden({ID_OFF2}, ctx.chnum == 1);
    // The serial goes out with the next Write, behind the management gate.
    m.SetReadOnly({ID_SN}, !ctx.gateOpen);
}

const ConfigWriter* WriterOf(const DEVICE_SETTINGS& s) {
    return &ConfigWriter_K247ForSubCode(s.m_nK247SubType);
}

} // namespace

const PaneTable kPaneTable_K247 = [] {
    PaneTable t{IDP_SETUP_K247,
                {"51217", "K247 Data Logger Setup"},
                {},
                Rules,
                WriterOf,
                PaneButtons::SyncTime,
                {"51454", "Read configuration from logger"},
                {"51455", "Synchronize new configuration to logger."}};
    t.categories.push_back(SystemCategory(
        {.model = PaneBindings::ModelText(8), .serialSecond = true, .firmware = false}, {UnitItem()}));
    t.categories.push_back(SamplingCategory());
    t.categories.push_back(StorageCategory());
    t.categories.push_back({{"52064", "D.Offset"}, OffsetItems(2, OneDecimal)});
    return t;
}();
