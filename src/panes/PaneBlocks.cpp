#include "panes/PaneBlocks.h"

#include "base/TextCodec.h"

namespace PaneBlocks {

using K = PropertyKind;

QString DataLoggerType(const DEVICE_SETTINGS&) {
    return QStringLiteral("Data Logger");
}

QString LowerDataLoggerType(const DEVICE_SETTINGS&) {
    return QStringLiteral("data logger");
}

PropertyBinding FixedSerial() {
    return PaneBindings::Fixed([](const DEVICE_SETTINGS& s) { return DecodeFixedField(s.m_deviceSN, 10); });
}

std::vector<PropertyItemSpec> SystemItems(const SystemParts& parts) {
    const PropertyItemSpec serial{ID_SN, {"54304", "SN"}, K::Text, parts.serial, true};
    std::vector<PropertyItemSpec> items{{ID_NAME, {"54301", "Name"}, K::Text, parts.name}};
    if (parts.serialSecond) items.push_back(serial);
    items.push_back({ID_TYPE, {"54302", "Type"}, K::Text, PaneBindings::Fixed(parts.type), true});
    items.push_back({ID_MODEL, {"54303", "Model"}, K::Text, parts.model, parts.modelReadOnly});
    if (!parts.serialSecond) items.push_back(serial);
    if (parts.firmware)
        items.push_back({ID_FIRMWARE, {"54305", "Firmware"}, K::Text, PaneBindings::Firmware(), true});
    return items;
}

PropertyCategorySpec SystemCategory(const SystemParts& parts, std::vector<PropertyItemSpec> more) {
    PropertyCategorySpec c{{"52061", "A.System"}, SystemItems(parts)};
    for (PropertyItemSpec& item : more)
        c.items.push_back(std::move(item));
    return c;
}

PropertyItemSpec UnitItem(PropertyBinding bind, bool hidden) {
    return {ID_UNIT, {"54306", "Temperature Type"},  K::List, bind, false,
            hidden,  PaneBindings::TempUnitOptions()};
}

} // namespace PaneBlocks
