// The VR263 pane (family 18, and device code 22 of families 5 and 6):
// identity, intervals, storage and the CH1 offset in whole units.

#include "app/ResourceIds.h"
#include "base/TextCodec.h"
#include "panes/PaneBlocks.h"
#include "panes/PaneTables.h"
#include "setup/ConfigWriter.h"

using namespace PaneBlocks;

namespace {

// Family 6 sends eight model characters.
QString Model(const DEVICE_SETTINGS& s) {
    return DecodeFixedField(s.m_modelText, s.PROP_PANE_TYPE == LOGGER_K247_B ? 8 : 6);
}

// Only family 6 reports a sampling interval.
QString Sampling(const DEVICE_SETTINGS& s) {
    return s.PROP_PANE_TYPE == LOGGER_K247_B ? QString::number(s.m_sampleInterval) : QString();
}

int WholeUnits(const DEVICE_SETTINGS&) {
    return 0;
}

const ConfigWriter* WriterOf(const DEVICE_SETTINGS&) {
    return &kConfigWriter_VR263;
}

} // namespace

const PaneTable kPaneTable_VR263 = [] {
    PaneTable t{IDP_SETUP_VR263,
                {"51215", "Setup (VR263 V1.0)"},
                {},
                nullptr,
                WriterOf,
                PaneButtons::SyncTime,
                {"51454", "Read configuration from logger"},
                {"51455", "Synchronize new configuration to logger."}};
    // Anyone may change the serial here; it goes out with the next Write.
    t.categories.push_back(SystemCategory({.model = PaneBindings::Fixed(Model),
                                           .serialSecond = true,
                                           .serialReadOnly = false,
                                           .firmware = false}));
    // The VR263 write carries no sampling interval: shown only.
    PropertyCategorySpec sampling = SamplingCategory();
    sampling.items[0].bind = PaneBindings::Fixed(Sampling);
    sampling.items[0].readOnly = true;
    t.categories.push_back(std::move(sampling));
    t.categories.push_back(StorageCategory());
    t.categories.push_back({{"52064", "D.Offset"}, OffsetItems(1, WholeUnits)});
    return t;
}();
