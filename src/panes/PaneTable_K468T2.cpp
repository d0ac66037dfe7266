// The K468T2 pane (family 16): the basic layout with an editable model
// text, a start mode without visibility rules and the two channel names.
// Written by the K468T2 writer.

#include "app/ResourceIds.h"
#include "panes/PaneBasicLayout.h"
#include "panes/PaneTables.h"
#include "setup/ConfigWriter.h"

using namespace BasicLayout;

namespace {

using K = PropertyKind;

constexpr int kModelBytes = 8; // the write carries eight model bytes

const ConfigWriter* WriterOf(const DEVICE_SETTINGS&) {
    return &ConfigWriter_K468T2();
}

QString TwoChannelTemp(const DEVICE_SETTINGS&) {
    return QStringLiteral("2 channel temp.");
}

PropertyBinding EditableModel() {
    PropertyBinding b = PaneBindings::ModelText(kModelBytes);
    b.store = [](DEVICE_SETTINGS& s, const QString& value, const QString& caption) {
        return StoreFixedText(s.m_modelText, sizeof s.m_modelText, kModelBytes, value, caption);
    };
    return b;
}

// The name is kept whole; the writer says when it is too long.
template <int channel> PropertyBinding ChannelName() {
    PropertyBinding b;
    b.text = [](const DEVICE_SETTINGS& s) { return s.CHNAME[channel]; };
    b.store = [](DEVICE_SETTINGS& s, const QString& value, const QString&) {
        s.CHNAME[channel] = value;
        return QString();
    };
    return b;
}

void Rules(PropertyModel& m, const DEVICE_SETTINGS&, const PaneContext& ctx) {
    m.SetReadOnly({ID_SN}, !ctx.gateOpen);
}

} // namespace

QString K468T2ChannelNameCaption(int channel) {
    return WriterText({"54391", "Name"}) + QString::number(channel);
}

const PaneTable kPaneTable_K468T2 = [] {
    PaneTable t{IDP_SETUP_K468T2, {"51213", "K468-T2 Setup"}, {}, Rules, WriterOf, PaneButtons::SyncTime};
    t.categories.push_back(
        BasicCategory({TwoChannelTemp, PaneBindings::DeviceName(), EditableModel(), true}));
    t.categories.push_back(
        {{"54334", "Log Mode"},
         {StartModeItem({{kNoDelay, 0}, {kDelayToStart, 1}, {kTimingToStart, 2}}), DelayItem()}});
    t.categories.push_back({{"52064", "D.Offset"}, OffsetItems(2, OneDecimal)});
    // The captions get their channel number when the pane is made.
    t.categories.push_back({{"52073", "Channel Name"},
                            {{ID_NAME1, {"54391", "Name"}, K::Text, ChannelName<0>()},
                             {ID_NAME2, {"54391", "Name"}, K::Text, ChannelName<1>()}}});
    return t;
}();
