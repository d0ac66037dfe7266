// The K468T8 pane (family 17): identity, intervals, storage, eight offsets
// behind the management gate and eight channel names; Write runs the
// writer of the device code.

#include "app/ResourceIds.h"
#include "panes/PaneBlocks.h"
#include "panes/PaneTables.h"
#include "setup/ConfigWriter.h"

using namespace PaneBlocks;

namespace {

constexpr int kNameBytes = 16;

using K = PropertyKind;

// Channel name ch: typed blanks are dropped; a name the logger's 16 bytes
// cannot hold is refused.
template <int ch> PropertyBinding ChannelName() {
    PropertyBinding b;
    b.text = [](const DEVICE_SETTINGS& s) { return s.CHNAME[ch]; };
    b.store = [](DEVICE_SETTINGS& s, const QString& value, const QString& caption) {
        QString name = value;
        name.remove(QLatin1Char(' '));
        if (name.toUtf8().size() > kNameBytes) return TooLongText(caption, kNameBytes);
        s.CHNAME[ch] = name;
        return QString();
    };
    return b;
}

void Rules(PropertyModel& m, const DEVICE_SETTINGS& s, const PaneContext& ctx) {
    const uint16_t code = s.m_deviceType;
    // Only code 81's write carries the unit.
    m.SetHidden({ID_UNIT}, code != 81);
    for (int id : kOffsetIds)
        m.SetReadOnly({id}, !ctx.gateOpen);
    if (ctx.chnum == 2)
        for (int i = 2; i < 8; ++i)
            m.SetHidden({kOffsetIds[i]}, true);
    const int names = code == 80 || code == 81 ? 8 : code == 112 ? 2 : 0;
    for (int i = 0; i < 8; ++i)
        m.SetHidden({ID_NAME1 + i}, i >= names);
}

const ConfigWriter* WriterOf(const DEVICE_SETTINGS& s) {
    return &ConfigWriter_K468T8ForCode(s.m_deviceType);
}

} // namespace

const PaneTable kPaneTable_K468T8 = [] {
    PaneTable t{IDP_SETUP_K468T8, {"51214", "Setup (K468-T8 V1.0)"}, {}, Rules, WriterOf};
    t.categories.push_back(SystemCategory(
        {.type = LowerDataLoggerType, .model = PaneBindings::ModelText(8), .serialSecond = true},
        {UnitItem(PaneBindings::TempUnitFC(), true)}));
    t.categories.push_back(SamplingCategory());
    t.categories.push_back(StorageCategory());
    PropertyCategorySpec d{{"52064", "D.Offset"}, OffsetItems(8, OneDecimal)};
    for (PropertyItemSpec& item : d.items)
        item.readOnly = true;
    t.categories.push_back(std::move(d));
    const PropertyBinding names[8] = {ChannelName<0>(), ChannelName<1>(), ChannelName<2>(), ChannelName<3>(),
                                      ChannelName<4>(), ChannelName<5>(), ChannelName<6>(), ChannelName<7>()};
    PropertyCategorySpec e{{"52073", "E.Channel Name"}, {}};
    for (int i = 0; i < 8; ++i)
        e.items.push_back({ID_NAME1 + i, {"54391", "Name"}, K::Text, names[i], false, true, {}, "", i + 1});
    t.categories.push_back(std::move(e));
    return t;
}();
