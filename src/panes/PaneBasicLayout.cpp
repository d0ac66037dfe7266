/*
 * Builds the "Basic" category by joining the system rows with the interval, count and unit rows,
 * and stores texts into fixed byte fields.
 */
#include "panes/PaneBasicLayout.h"

#include "setup/ConfigWriter.h"

#include <cstring>

namespace BasicLayout {

PropertyCategorySpec BasicCategory(const BasicParts& parts) {
    // Only the long logging id gets a range as its help text.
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
    // The limit counts UTF-8 bytes, not characters: with maxBytes 10, "Kühlraum 1" has 10
    // characters but 11 bytes and is refused, the field still untouched. maxBytes must not exceed
    // fieldSize, or the copy would run past the field.
    if (bytes.size() > maxBytes) return TooLongText(caption, maxBytes);
    std::memset(field, 0, fieldSize);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
    return QString();
}

} // namespace BasicLayout
