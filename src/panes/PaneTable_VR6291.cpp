// The VR6291 pane (family 4, the infrared logger): every item in one
// category; the start rows edit the start setting the writer sends.

#include "app/ResourceIds.h"
#include "panes/PaneTables.h"
#include "setup/ConfigWriter.h"

namespace {

enum : int {
    ID_NAME = 106,
    ID_TYPE = 107,
    ID_MODEL = 108,
    ID_SN = 109,
    ID_FIRMWARE = 110,
    ID_SAMPLE = 113,
    ID_LOG = 114,
    ID_START = 118,
    ID_DELAY = 120,
    ID_LOGS = 121,
    ID_TOTAL = 122,
    ID_OFF1 = 151,
    ID_UNIT = 165,
    ID_FIRE = 174,
};

using K = PropertyKind;

const TextRef kNoDelay = {"52105", "No delay"};
const TextRef kDelay = {"52104", "Delay to Start"};

QString IrLogger(const DEVICE_SETTINGS&) {
    return QStringLiteral("IR Logger");
}

int OneDecimal(const DEVICE_SETTINGS&) {
    return 1;
}

// Start type 0 is "No delay", any other "Delay to Start"; a type the list
// does not name stays as it is until the user picks one.
PropertyBinding StartMode() {
    PropertyBinding b;
    b.text = [](const DEVICE_SETTINGS& s) { return WriterText(s.m_startOption ? kDelay : kNoDelay); };
    b.store = [](DEVICE_SETTINGS& s, const QString& value, const QString&) {
        const bool delay = value == WriterText(kDelay);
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
    PropertyBinding offset = PANE_FIELD(m_chOffset[0]);
    offset.decimals = OneDecimal;
    t.categories.push_back(
        {{"52060", "A.System"},
         {
             {ID_NAME, {"54301", "Name"}, K::Text, PaneBindings::DeviceName()},
             {ID_TYPE, {"54302", "Type"}, K::Text, PaneBindings::Fixed(IrLogger), true},
             {ID_MODEL, {"54303", "Model"}, K::Text, PaneBindings::ModelText(6), true},
             {ID_SN, {"54304", "SN"}, K::Text, PaneBindings::PendingSerialNumber(), true},
             {ID_FIRMWARE, {"54305", "Firmware"}, K::Text, PaneBindings::Firmware(), true},
             {ID_SAMPLE,
              {"54310", "Sampling Interval(s)"},
              K::Number,
              PANE_FIELD(m_sampleInterval),
              false,
              false,
              {},
              " 1-240"},
             {ID_LOG, {"54311", "Logging Interval(s)"}, K::Number, PANE_FIELD(m_logInterval)},
             {ID_START,
              {"54335", "Start Mode"},
              K::List,
              StartMode(),
              false,
              false,
              {{kNoDelay, 0}, {kDelay, 1}}},
             {ID_DELAY, {"54315", "Delay Time(s)"}, K::Number, PANE_FIELD(m_startValue)},
             {ID_LOGS, {"54321", "Logs"}, K::Text, PANE_FIELD(m_logCount), true},
             {ID_TOTAL, {"54322", "Total"}, K::Text, PANE_FIELD(m_logCapacity), true},
             {ID_UNIT,
              {"54306", "Temperature Type"},
              K::List,
              PaneBindings::TempUnitFC(),
              false,
              false,
              PaneBindings::TempUnitOptions()},
             {ID_FIRE, {nullptr, "Firerate"}, K::Number, PANE_FIELD(m_fireRate)},
             {ID_OFF1, {"54371", "CH1"}, K::Number, offset},
         }});
    return t;
}();
