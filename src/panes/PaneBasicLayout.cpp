#include "panes/PaneBasicLayout.h"

#include "setup/ConfigWriter.h"

#include <cstring>

namespace BasicLayout {

using K = PropertyKind;

PropertyCategorySpec BasicCategory(const BasicParts& parts) {
    const char* logHelp = parts.logId == ID_LOG_LONG ? " 2-43200" : " ";
    PropertyCategorySpec c{{"52089", "Basic"},
                           SystemItems({.type = parts.type,
                                        .name = parts.name,
                                        .model = parts.model,
                                        .firmware = false,
                                        .modelReadOnly = !parts.modelEditable})};
    c.items.insert(c.items.end(),
                   {SampleItem(), LogItem(logHelp, parts.logId), LogsItem(), TotalItem(), UnitItem()});
    return c;
}

QString StoreFixedText(char* field, size_t fieldSize, int maxBytes, const QString& value,
                       const QString& caption) {
    const QByteArray bytes = value.toUtf8();
    if (bytes.size() > maxBytes) return TooLongText(caption, maxBytes);
    std::memset(field, 0, fieldSize);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
    return QString();
}

int OneDecimal(const DEVICE_SETTINGS&) {
    return 1;
}

std::vector<PropertyItemSpec> OffsetItems(TextRef ch1, TextRef ch2) {
    PropertyBinding first = PANE_FIELD(m_chOffset[0]);
    PropertyBinding second = PANE_FIELD(m_chOffset[1]);
    first.decimals = second.decimals = OneDecimal;
    return {{ID_OFF1, ch1, K::Number, first}, {ID_OFF2, ch2, K::Number, second}};
}

} // namespace BasicLayout
