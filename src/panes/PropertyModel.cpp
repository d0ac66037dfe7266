/*
 * Turns a pane's table into rows of caption, text and state, and turns edited texts back into
 * DEVICE_SETTINGS. Build must run before Refresh, which formats each item and then lets the
 * table's rules adjust the states. SetValue takes one edit through the item's binding, formats the
 * item again from the settings and then calls the table's edited hook. The bindings at the end
 * supply the text and store functions that FormatValue and SetValue call; the serial's goes
 * through a pending value shared outside the model.
 */
#include "panes/PropertyModel.h"

#include "base/TextCodec.h"
#include "base/TextLookup.h"
#include "panes/PendingEdits.h"
#include "setup/ConfigWriter.h"
#include "setup/DialogRequests.h"

#include <QStringList>

#include <cmath>
#include <cstring>

namespace {

double Power10(int decimals) {
    return std::pow(10.0, decimals);
}

} // namespace

QString NotANumberText(const QString& field, const QString& value) {
    // The field goes in before the value, so a "%1" typed by the user stays as typed.
    QString t = GetMsgBoxText("59155", "%1: \"%2\" is not a number.");
    return t.replace(QStringLiteral("%1"), field).replace(QStringLiteral("%2"), value);
}

void PropertyModel::Build() {
    if (m_built) return;
    for (const PropertyCategorySpec& c : m_table->categories) {
        Category cat{WriterText(c.caption), {}};
        for (const PropertyItemSpec& spec : c.items) {
            Item item;
            // Items point into the table rather than copy it, so the table must outlive the model
            // and its item lists must not change.
            item.spec = &spec;
            item.caption = WriterText(spec.caption);
            if (spec.captionNumber) item.caption += QString::number(spec.captionNumber);
            item.hidden = spec.hidden;
            item.readOnly = spec.readOnly;
            cat.items.push_back(item);
        }
        m_categories.push_back(std::move(cat));
    }
    m_built = true;
}

void PropertyModel::Rebuild(const PaneTable& table) {
    m_table = &table;
    m_categories.clear();
    // Without this reset Build would return at once and leave the model empty. Remembered values
    // are kept, but Item pointers from Find are invalid from here on.
    m_built = false;
    Build();
}

QStringList PropertyModel::OptionTexts(const PropertyItemSpec& spec) {
    QStringList texts;
    for (const PropertyOption& o : spec.options)
        texts << WriterText(o.text);
    return texts;
}

QString PropertyModel::FormatValue(const PropertyItemSpec& spec, const DEVICE_SETTINGS& s) {
    const PropertyBinding& b = spec.bind;
    // A text function wins over the field whatever the kind, so a list item bound that way shows
    // its text without a look at the option codes.
    if (b.text) return b.text(s);
    if (!b.field.get) return {};
    const double v = b.field.get(s);
    switch (spec.kind) {
    case PropertyKind::List:
        for (const PropertyOption& o : spec.options)
            if (o.code == int(v)) return WriterText(o.text);
        // A code that matches no option shows as empty text.
        return {};
    case PropertyKind::Check:
        return v != 0 ? QStringLiteral("1") : QStringLiteral("0");
    default:
        break;
    }
    // Pads to at least three characters: 5 with no decimals becomes "  5", with one decimal "5.0".
    // SetValue trims typed numbers, so the padding does no harm on the way back.
    if (b.decimals) return QString::asprintf("%3.*f", b.decimals(s), v);
    return QString::number(qlonglong(v));
}

// Every refresh starts from the table's states, so what one logger hid is
// shown again for the next.
void PropertyModel::Refresh(const DEVICE_SETTINGS& s, const PaneContext& ctx) {
    if (!m_built) return;
    // Must come before the values are formatted, or the serial's binding would show the old
    // pending text instead of the field.
    ClearPendingSerial();
    for (Category& c : m_categories)
        for (Item& item : c.items) {
            item.value = FormatValue(*item.spec, s);
            item.hidden = item.spec->hidden;
            item.readOnly = item.spec->readOnly;
        }
    if (m_table->rules) m_table->rules(*this, s, ctx);
}

PropertyModel::Edit PropertyModel::SetValue(int id, const QString& text, DEVICE_SETTINGS& s) {
    Item* item = Find(id);
    if (!item || item->readOnly || item->hidden) return {};
    const PropertyItemSpec& spec = *item->spec;
    const PropertyBinding& b = spec.bind;
    // Puts the field's present text back in the item, dropping what was typed. An empty reason
    // refuses without a message.
    auto refuse = [&](const QString& why) {
        item->value = FormatValue(spec, s);
        return Edit{false, why};
    };
    if (b.store) {
        const QString why = b.store(s, text, item->caption);
        if (!why.isEmpty()) return refuse(why);
    } else if (b.field.set) {
        double v = 0;
        if (spec.kind == PropertyKind::List) {
            const QStringList texts = OptionTexts(spec);
            const qsizetype at = texts.indexOf(text);
            if (at < 0) return refuse({});
            // OptionTexts keeps the order of the options, so the position found also selects the
            // code; of equal texts the first wins.
            v = spec.options[size_t(at)].code;
        } else if (spec.kind == PropertyKind::Check) {
            v = text == QStringLiteral("1") ? 1 : 0;
        } else {
            const QString t = text.trimmed();
            bool ok = false;
            if (b.decimals) {
                // Rounded on the typed digits, as the pane shows it, so the
                // logger gets what the user saw ("1.005" is 1.01, never 1.00).
                const int decimals = b.decimals(s);
                const std::optional<int64_t> scaled = ScaledDecimal(t, decimals);
                ok = scaled.has_value();
                // The digits are scaled to a whole number first: "1.005" with two decimals gives
                // 101, and 101 / 100 is stored as 1.01.
                if (ok) v = double(*scaled) / Power10(decimals);
            } else {
                // Takes whole numbers only: "12.5" leaves ok false and is refused.
                v = double(t.toLongLong(&ok));
            }
            if (!ok) return refuse(NotANumberText(item->caption, text));
            // Both limits are allowed values. They default to 0, so a typed number whose binding
            // sets no range can only be 0.
            if (v < b.min || v > b.max) return refuse(OutOfRangeText(item->caption, t));
        }
        b.field.set(s, v);
    } else {
        // A binding with neither store nor setter is display only: nothing is taken and no message
        // is given.
        return {};
    }
    item->value = FormatValue(spec, s);
    // Runs after the item's own text is set, so the hook sees the new settings and may replace
    // that text.
    if (m_table->edited) m_table->edited(*this, id, s);
    return {true, {}};
}

// Returns the first item with the id, hidden or not. The pointer holds until the next Rebuild.
PropertyModel::Item* PropertyModel::Find(int id) {
    for (Category& c : m_categories)
        for (Item& item : c.items)
            if (item.spec->id == id) return &item;
    return nullptr;
}

const PropertyModel::Item* PropertyModel::Find(int id) const {
    return const_cast<PropertyModel*>(this)->Find(id);
}

void PropertyModel::SetHidden(std::initializer_list<int> ids, bool hidden) {
    // Ids the current table lacks are skipped, so one rule can serve tables with different items.
    for (int id : ids)
        if (Item* item = Find(id)) item->hidden = hidden;
}

void PropertyModel::SetReadOnly(std::initializer_list<int> ids, bool readOnly) {
    for (int id : ids)
        if (Item* item = Find(id)) item->readOnly = readOnly;
}

void PropertyModel::Reformat(std::initializer_list<int> ids, const DEVICE_SETTINGS& s) {
    for (int id : ids)
        if (Item* item = Find(id)) item->value = FormatValue(*item->spec, s);
}

namespace PaneBindings {

PropertyBinding DeviceName() {
    PropertyBinding b;
    b.text = [](const DEVICE_SETTINGS& s) { return DecodeFixedField(s.m_deviceName, 24); };
    b.store = [](DEVICE_SETTINGS& s, const QString& value, const QString& caption) {
        const QByteArray bytes = value.toUtf8();
        // The limit counts UTF-8 bytes, not characters: eight characters of three bytes fit, nine
        // make 27 and are refused.
        if (bytes.size() > 24) return TooLongText(caption, 24);
        // Clears the whole field first, so a shorter name leaves no tail of the old one.
        std::memset(s.m_deviceName, 0, sizeof s.m_deviceName);
        std::memcpy(s.m_deviceName, bytes.constData(), size_t(bytes.size()));
        return QString();
    };
    return b;
}

PropertyBinding PendingSerialNumber() {
    PropertyBinding b;
    b.text = [](const DEVICE_SETTINGS& s) {
        // The pending text wins over the field, so an accepted edit shows although the settings
        // are unchanged.
        const QString pending = PendingSerial();
        return pending.isEmpty() ? DecodeFixedField(s.m_deviceSN, 10) : pending;
    };
    b.store = [](DEVICE_SETTINGS&, const QString& value, const QString&) {
        // Both lengths are 10 only for plain ASCII: nine letters and an "é" are 10 characters but
        // 11 bytes, and are refused.
        if (value.toUtf8().size() != 10 || value.size() != 10)
            return GetMsgBoxText("59154", "The serial number must be exactly 10 characters long.");
        SetPendingSerial(value);
        return QString();
    };
    return b;
}

PropertyBinding ModelText(int chars) {
    PropertyBinding b;
    // A lambda that captures chars could not convert to the plain function pointer, so each width
    // has its own; any width other than 8 or 9 reads 6.
    switch (chars) {
    case 8:
        b.text = [](const DEVICE_SETTINGS& s) { return DecodeFixedField(s.m_modelText, 8); };
        break;
    case 9:
        b.text = [](const DEVICE_SETTINGS& s) { return DecodeFixedField(s.m_modelText, 9); };
        break;
    default:
        b.text = [](const DEVICE_SETTINGS& s) { return DecodeFixedField(s.m_modelText, 6); };
        break;
    }
    return b;
}

PropertyBinding Firmware() {
    PropertyBinding b;
    b.text = [](const DEVICE_SETTINGS& s) { return DecodeFixedField(s.m_firmware, 5); };
    return b;
}

PropertyBinding Fixed(QString (*text)(const DEVICE_SETTINGS&)) {
    PropertyBinding b;
    b.text = text;
    return b;
}

PropertyBinding TempUnitFC() {
    PropertyBinding b;
    b.text = [](const DEVICE_SETTINGS& s) {
        return s.m_tempUnit ? QStringLiteral("C") : QStringLiteral("F");
    };
    b.store = [](DEVICE_SETTINGS& s, const QString& value, const QString&) {
        s.m_tempUnit = value == QStringLiteral("F") ? 0 : 1;
        return QString();
    };
    return b;
}

std::vector<PropertyOption> TempUnitOptions() {
    // These texts must stay equal to the literals in TempUnitFC, which compares and shows the text
    // and never uses the codes.
    return {{{nullptr, "F"}, 0}, {{nullptr, "C"}, 1}};
}

PropertyBinding ManualCount() {
    PropertyBinding b;
    // A stored byte of 255 shows as -1, and 127 stays 127.
    b.text = [](const DEVICE_SETTINGS& s) { return QString::number(int8_t(s.m_manualCount)); };
    return b;
}

} // namespace PaneBindings
