// The VR6291 pane (family 4, the infrared logger): every item in one
// category; the start rows edit the start setting the writer sends.

#include "app/ResourceIds.h"
#include "panes/PaneBlocks.h"
#include "panes/PaneTables.h"
#include "setup/ConfigWriter.h"

using namespace PaneBlocks;

namespace {

enum : int {
    ID_FIRE = 174,
};

using K = PropertyKind;

QString IrLogger(const DEVICE_SETTINGS&) {
    return QStringLiteral("IR Logger");
}

// Start type 0 is "No delay", any other "Delay to Start"; a type the list
// does not name stays as it is until the user picks one.
PropertyBinding StartMode() {
    PropertyBinding b;
    b.text = [](const DEVICE_SETTINGS& s) { return WriterText(s.m_startOption ? kDelayToStart : kNoDelay); };
    b.store = [](DEVICE_SETTINGS& s, const QString& value, const QString&) {
        const bool delay = value == WriterText(kDelayToStart);
        if (delay != (s.m_startOption != 0)) s.m_startOption = delay ? 1 : 0;
        return QString();
    };
    return b;
}

const ConfigWriter* WriterOf(const DEVICE_SETTINGS&) {
    return &kConfigWriter_VR6291;
}

} // namespace

const PaneTable kPaneTable_VR6291 = [] {
    PaneTable t{IDP_SETUP_VR6291, {"51218", "IR Data Logger Setup"}, {}, nullptr, WriterOf};
    PropertyCategorySpec all{{"52060", "A.System"}, SystemItems({.type = IrLogger})};
    all.items.insert(all.items.end(), {SampleItem(),
                                       LogItem(),
                                       StartModeItem(StartMode(), {{kNoDelay, 0}, {kDelayToStart, 1}}),
                                       DelayItem(),
                                       LogsItem(),
                                       TotalItem(),
                                       UnitItem(),
                                       {ID_FIRE, {nullptr, "Firerate"}, K::Number, PANE_FIELD(m_fireRate)},
                                       OffsetItem(0, OffsetField(0, OneDecimal))});
    t.categories.push_back(std::move(all));
    return t;
}();
