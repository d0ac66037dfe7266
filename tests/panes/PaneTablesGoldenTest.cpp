// Every pane table dumped whole (items, captions, kinds, options, ranges,
// value texts for two loggers, each edit's outcome, and the states the
// rules give) and compared to the text kept beside this test, so a table
// assembled from shared blocks is proven to be the table it replaces.
#include "base/TextLookup.h"
#include "panes/PaneTable_K792.h"
#include "panes/PaneTables.h"
#include "panes/PendingEdits.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

// Turns every listed pane table into one long text and compares it with a stored copy, so any
// change in a table's content or behaviour appears as a text difference. DumpAll walks the tables,
// DumpTable their categories, and DumpItem each item with its sample values and trial edits;
// DumpStates then adds which rows are hidden or read-only. All of them append to a single string,
// so order matters as much as content. Sample supplies fixed settings, and the global variant
// index and pending serial are reset before each use to keep the text repeatable.
DEVICE_SETTINGS Sample(int code, int variant) {
    DEVICE_SETTINGS s{};
    s.m_deviceType = uint16_t(code);
    std::strcpy(s.m_deviceName, variant ? "Cold room 7" : "Freezer");
    std::memcpy(s.m_deviceSN, "AB12345678", 10);
    std::memcpy(s.m_modelText, "K247ABCDEFGHIJ", 14);
    std::memcpy(s.m_firmware, "V1.23", 5);
    s.m_usbWorkState = uint8_t(1 + variant);
    s.m_opState = uint8_t(1 + 2 * variant);
    s.m_usbRepeatStart = uint8_t(variant);
    s.m_battery = uint8_t(variant);
    s.m_sampleInterval = uint8_t(2 + variant);
    s.m_logInterval = 60 + variant;
    s.m_uploadInterval = 300;
    s.m_downMode = uint8_t(variant);
    s.m_startMode = uint8_t(1 - variant);
    s.m_stopMode = uint8_t(variant);
    s.m_delayTime = 45;
    s.m_logCount = 1234;
    s.m_logCapacity = 32000;
    s.m_manualCount = 200;
    s.m_chargeThreshold = 80;
    s.m_lcdMode = uint8_t(variant);
    s.m_startupMode = uint8_t(1 - variant);
    s.m_soundAlarm = uint8_t(variant);
    s.m_displayMode = uint8_t(1 - variant);
    s.m_powerMode = uint8_t(variant);
    s.m_tempUnit = uint8_t(variant);
    s.m_fireRate = 95;
    s.m_startOption = uint8_t(variant ? 5 : 1);
    s.m_startValue = 170000;
    s.m_alarmDelay = 7;
    s.m_nK247SubType = variant ? 40 : 20;
    for (int ch = 0; ch < 8; ++ch) {
        // Variant 1 shifts the offsets down by 3.5, so channel 1 goes from 1.25 to -2.25 and
        // negative values are formatted too.
        s.m_chOffset[ch] = 1.25 * (ch + 1) - variant * 3.5;
        s.CHNAME[ch] = QStringLiteral("N%1").arg(ch + 1);
    }
    for (int ch = 0; ch < 4; ++ch) {
        // The integer and float limits differ on purpose in value, 30 against 30.25 for channel 1,
        // so the dump tells which field a row reads.
        s.m_chHigh[ch] = 30 + ch;
        s.m_chLow[ch] = -10 - ch;
        s.m_chHighF[ch] = 30.25f + ch;
        s.m_chLowF[ch] = -10.75f - ch;
    }
    s.m_usbStartTemp[0] = 21.5f;
    s.m_usbStartTemp[1] = -5.5f;
    s.m_usbStartTemp[2] = 8.25f;
    return s;
}

// A text without a lookup key prints "-" in its place, so losing or gaining a key changes the dump
// even when the default text stays the same.
QString Ref(const TextRef& t) {
    return QStringLiteral("[%1|%2]").arg(QString::fromLatin1(t.key ? t.key : "-"),
                                         QString::fromUtf8(t.defaultText));
}

// 17 significant digits are enough to tell any two doubles apart, so even the smallest change to a
// range limit shows.
QString Num(double d) {
    return QString::number(d, 'g', 17);
}

// Indexed by the numeric value of PropertyKind, so the order must follow that enum and a new kind
// needs a name here.
const char* const kKinds[] = {"Text", "Number", "List", "DateTime", "Check"};

// Picks inputs that reach both outcomes of an edit. Numbers get a fraction to round, a negative, a
// very large value and a non-number; lists get each of their options and one text that is none of
// them. The remaining kinds get a short text, a pair split by ';', a ten-character text and a
// thirty-character one.
std::vector<QString> Inputs(const PropertyItemSpec& item) {
    switch (item.kind) {
    case PropertyKind::Number:
        return {QStringLiteral("12.345"), QStringLiteral("-7"), QStringLiteral("99999999999"),
                QStringLiteral("x")};
    case PropertyKind::List: {
        std::vector<QString> in;
        for (const QString& o : PropertyModel::OptionTexts(item))
            in.push_back(o);
        in.push_back(QStringLiteral("bogus"));
        return in;
    }
    case PropertyKind::Check:
        return {QStringLiteral("1"), QStringLiteral("0")};
    default:
        return {QStringLiteral("Ab 12"), QStringLiteral("1.5;2.5"), QStringLiteral("XY98765432"),
                QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123")};
    }
}

// What typing each input into the item alone (editable, shown) does.
void DumpEdits(QString& out, const PropertyItemSpec& spec) {
    PropertyItemSpec alone = spec;
    // Works on a copy, so the real table keeps its flags while a read-only or hidden item can
    // still be tried.
    alone.readOnly = alone.hidden = false;
    // A table of one item and no rules, so nothing can hide or lock the item again.
    PaneTable single{0, {nullptr, ""}, {{{nullptr, ""}, {alone}}}};
    out += QStringLiteral("      edits");
    for (const QString& in : Inputs(alone)) {
        // State is renewed for each input, because an edit may change the settings or the globals
        // and would otherwise affect the next result.
        gInfo.m_nK792DeviceIndex = 2;
        ClearPendingSerial();
        DEVICE_SETTINGS s = Sample(54, 0);
        PropertyModel m(single);
        m.Build();
        const PropertyModel::Edit e = m.SetValue(spec.id, in, s);
        // "=" marks an edit that was taken and "~" a refused one, followed by the value as it
        // reads afterwards and the refusal text. Passing the strings in one arg call fills all
        // places at once, so a '%' inside an input is not taken for a placeholder.
        out += QStringLiteral(" \"%1\"%2\"%3\"%4")
                   .arg(in, e.taken ? QStringLiteral("=") : QStringLiteral("~"),
                        PropertyModel::FormatValue(alone, s), e.refusal);
    }
    out += QLatin1Char('\n');
}

void DumpItem(QString& out, const PropertyItemSpec& item) {
    const PropertyBinding& b = item.bind;
    out += QStringLiteral("    item %1 %2#%3 %4 ro=%5 hidden=%6 help=\"%7\"\n")
               .arg(item.id)
               .arg(Ref(item.caption))
               .arg(item.captionNumber)
               .arg(QString::fromLatin1(kKinds[int(item.kind)]))
               .arg(item.readOnly)
               .arg(item.hidden)
               .arg(QString::fromUtf8(item.help));
    for (const PropertyOption& o : item.options)
        out += QStringLiteral("      option %1 %2\n").arg(Ref(o.text)).arg(o.code);
    // Callbacks can only be printed as present or absent, so "field=10" means a getter without a
    // setter. What they do shows in the values and edits that follow.
    out += QStringLiteral("      bind range=%1..%2 field=%3%4 text=%5 store=%6\n")
               .arg(Num(b.min), Num(b.max))
               .arg(bool(b.field.get))
               .arg(bool(b.field.set))
               .arg(bool(b.text))
               .arg(bool(b.store));
    out += QStringLiteral("      values");
    // Three codes with two variants give six values per item. The number before each is the
    // decimals for that logger, or -1 when the item has no decimals callback.
    for (int code : {54, 64, 104}) {
        gInfo.m_nK792DeviceIndex = 3;
        ClearPendingSerial();
        for (int variant : {0, 1}) {
            const DEVICE_SETTINGS s = Sample(code, variant);
            out += QStringLiteral(" %1:\"%2\"")
                       .arg(b.decimals ? b.decimals(s) : -1)
                       .arg(PropertyModel::FormatValue(item, s));
        }
    }
    out += QLatin1Char('\n');
    DumpEdits(out, item);
}

// Lists hidden rows or read-only rows, depending on the flag. Ids come in table order, so equal
// sets give equal strings, which DumpStates relies on to group its cases.
QString Ids(const PropertyModel& m, bool hidden) {
    QStringList ids;
    for (const auto& c : m.Categories())
        for (const auto& item : c.items)
            if (hidden ? item.hidden : item.readOnly) ids << QString::number(item.spec->id);
    return ids.join(QLatin1Char(','));
}

// Each distinct set of states the rules give, once, with the cases
// (code/channels/gate) that give it.
void DumpStates(QString& out, const PaneTable& table) {
    std::vector<std::pair<QString, QStringList>> states;
    // Twelve codes, four channel counts and two gate settings make 96 cases per table, which is
    // why equal results are merged.
    for (int code : {1, 8, 54, 57, 66, 69, 81, 102, 112, 114, 129, 133})
        for (uint32_t chnum : {1u, 2u, 3u, 4u})
            for (bool gate : {false, true}) {
                gInfo.m_nK792DeviceIndex = 3;
                ClearPendingSerial();
                DEVICE_SETTINGS s = Sample(code, 0);
                // A new model per case keeps the states of one refresh out of the next.
                PropertyModel m(table);
                m.Build();
                m.Refresh(s, {LOGGER_VR536, chnum, gate, 1});
                const QString result = QStringLiteral("hidden=%1 ro=%2").arg(Ids(m, true), Ids(m, false));
                auto at = std::find_if(states.begin(), states.end(),
                                       [&](const auto& st) { return st.first == result; });
                // Results stay in the order they were first met, which keeps the text stable. The
                // iterator is taken from insert because growing the vector invalidates the old
                // one.
                if (at == states.end()) at = states.insert(states.end(), {result, {}});
                at->second << QStringLiteral("%1/%2/%3").arg(code).arg(chnum).arg(gate);
            }
    for (const auto& [result, cases] : states)
        out += QStringLiteral("  states %1 at %2\n").arg(result, cases.join(QLatin1Char(' ')));
}

// The optional callbacks appear here only as 1 or 0; the effect of the rules is written out by
// DumpStates at the end of the table.
void DumpTable(QString& out, const char* name, const PaneTable& t) {
    out += QStringLiteral("table %1 pane=%2 title=%3 buttons=%4 read=%5 write=%6 rules=%7 writer=%8 "
                          "edited=%9 variant=%10\n")
               .arg(QString::fromLatin1(name))
               .arg(t.paneId)
               .arg(Ref(t.title))
               .arg(int(t.buttons))
               .arg(Ref(t.readTip), Ref(t.writeTip))
               .arg(bool(t.rules))
               .arg(bool(t.writer))
               .arg(bool(t.edited))
               .arg(bool(t.variant));
    for (const PropertyCategorySpec& c : t.categories) {
        out += QStringLiteral("  category %1\n").arg(Ref(c.caption));
        for (const PropertyItemSpec& item : c.items)
            DumpItem(out, item);
    }
    DumpStates(out, t);
}

QString DumpAll() {
    // The order of this list is the order of the dump, so adding, moving or renaming an entry
    // changes the text and calls for a matching stored copy.
    const struct {
        const char* name;
        const PaneTable& table;
    } tables[] = {
        {"VR536", PaneTable_VR536()},    {"K617", PaneTable_K617()},      {"K247", kPaneTable_K247},
        {"K468T8", kPaneTable_K468T8},   {"VR263", kPaneTable_VR263},     {"VR6291", kPaneTable_VR6291},
        {"K375", kPaneTable_K375},       {"K931", kPaneTable_K931},       {"VR295", kPaneTable_VR295},
        {"PDFDATA", kPaneTable_PDFDATA}, {"K468T2", kPaneTable_K468T2},   {"K792", PaneTable_K792()},
        {"GAS0", kPaneTables_GAS[0]},    {"GAS1", kPaneTables_GAS[1]},    {"GAS2", kPaneTables_GAS[2]},
        {"GAS3", kPaneTables_GAS[3]},    {"GAS4", kPaneTables_GAS[4]},    {"GAS5", kPaneTables_GAS[5]},
        {"DMP0", kPaneTables_DMP_V5[0]}, {"DMP1", kPaneTables_DMP_V5[1]}, {"DMP2", kPaneTables_DMP_V5[2]},
        {"DMP3", kPaneTables_DMP_V5[3]}, {"DMP4", kPaneTables_DMP_V5[4]}, {"DMP5", kPaneTables_DMP_V5[5]},
    };
    QString out;
    for (const auto& t : tables)
        DumpTable(out, t.name, t.table);
    return out;
}

} // namespace

TEST(PaneTablesGoldenTest, EveryTableIsWhatItWas) {
    // Option and value texts go into the dump, so a loaded translation would make it differ.
    ClearLanguageFile();
    const QString actual = DumpAll();
    QFile golden(QStringLiteral(QUENDA_GOLDEN_DIR "/PaneTables.golden.txt"));
    // Opened without text mode, so line endings are compared as stored and must be a plain '\n'.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(golden.readAll());
    if (actual != expected) {
        // The dump that differs, to compare line by line.
        QFile out(QStringLiteral(QUENDA_ACTUAL_DIR "/PaneTables.actual.txt"));
        if (out.open(QIODevice::WriteOnly)) out.write(actual.toUtf8());
    }
    // Compares to a bool instead of using EXPECT_EQ, which would print both very long texts on a
    // mismatch.
    EXPECT_TRUE(actual == expected) << "see " QUENDA_ACTUAL_DIR "/PaneTables.actual.txt";
}
