#include "panes/PaneBlocks.h"

#include "base/TextCodec.h"

namespace PaneBlocks {

namespace {

using K = PropertyKind;

PropertyCategorySpec Category(TextRef caption, std::vector<PropertyItemSpec> items,
                              std::vector<PropertyItemSpec> more) {
    for (PropertyItemSpec& item : more)
        items.push_back(std::move(item));
    return {caption, std::move(items)};
}

} // namespace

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
    return Category({"52061", "A.System"}, SystemItems(parts), std::move(more));
}

PropertyItemSpec UnitItem(PropertyBinding bind, bool hidden) {
    return {ID_UNIT, {"54306", "Temperature Type"},  K::List, bind, false,
            hidden,  PaneBindings::TempUnitOptions()};
}

PropertyItemSpec SampleItem(TextRef caption) {
    return {ID_SAMPLE, caption, K::Number, PANE_FIELD(m_sampleInterval), false, false, {}, " 1-240"};
}

PropertyItemSpec LogItem(const char* help, int id) {
    return {id,  {"54311", "Logging Interval(s)"}, K::Number, PANE_FIELD(m_logInterval), false, false, {},
            help};
}

PropertyCategorySpec SamplingCategory() {
    return {{"52062", "B.Sampling"}, {SampleItem(), LogItem()}};
}

PropertyItemSpec LogsItem() {
    return {ID_LOGS, {"54321", "Logs"}, K::Text, PANE_FIELD(m_logCount), true};
}

PropertyItemSpec TotalItem() {
    return {ID_TOTAL, {"54322", "Total"}, K::Text, PANE_FIELD(m_logCapacity), true};
}

PropertyCategorySpec StorageCategory(std::vector<PropertyItemSpec> more) {
    return Category({"52063", "C.Storage"}, {LogsItem(), TotalItem()}, std::move(more));
}

} // namespace PaneBlocks
