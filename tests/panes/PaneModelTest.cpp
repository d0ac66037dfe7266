// The VR536 and K617 pane tables on the pane model: items, hidden and
// read-only states for channel counts, device codes and the gate; edits
// taken into DEVICE_SETTINGS or refused by name.
#include "base/TextLookup.h"
#include "panes/PaneTables.h"
#include "panes/PendingEdits.h"
#include "setup/ConfigWriter.h"
#include "support/PaneStates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Item ids in the order Build creates them, compared one to one with the model. High comes before
// Low, which is why 148 (CH3 High) stands ahead of 147; sorting this list would break the check.
const std::vector<int> kVR536Order = {106, 109, 107, 108, 110, 113, 114, 121, 155, 122, 126, 127, 129,
                                      130, 148, 147, 149, 150, 151, 152, 153, 154, 169, 170, 171, 172};
const std::vector<int> kLimits = {126, 127, 129, 130, 148, 147, 149, 150};
const std::vector<int> kOffsets = {151, 152, 153, 154, 169, 170, 171, 172};

// Fills a settings struct the way a logger of the given family and device code could report it.
// The struct starts value-initialised, so the texts copied by memcpy without a terminator are
// followed by zero bytes, and fields not set here read as zero.
DEVICE_SETTINGS Logger(int family, int code) {
    DEVICE_SETTINGS s{};
    s.PROP_PANE_TYPE = family;
    s.m_deviceType = uint16_t(code);
    std::strcpy(s.m_deviceName, "Freezer");
    std::memcpy(s.m_deviceSN, "AB12345678", 10);
    std::memcpy(s.m_modelText, "VR536XYZ", 8);
    std::memcpy(s.m_firmware, "V1.23", 5);
    s.m_sampleInterval = 2;
    s.m_logInterval = 60;
    // Read as a signed byte, 0xFF is -1, the text the first test expects for item 155.
    s.m_manualCount = 0xFF;
    // 0.12 tells the two precisions apart: it shows as "0.1" with one decimal and as "0.12" with
    // two.
    s.m_chOffset[0] = 0.12;
    return s;
}

// Takes the ids by value, so the caller's list stays whole, and keeps the order of what remains.
// An id in drop that the list does not hold is passed over.
std::vector<int> Without(std::vector<int> ids, const std::vector<int>& drop) {
    std::erase_if(ids, [&](int id) { return std::find(drop.begin(), drop.end(), id) != drop.end(); });
    return ids;
}

// Clears the language file before each test, so the captions and refusals compared here do not
// depend on a language loaded earlier.
class PaneModelTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearLanguageFile(); }
};

} // namespace

// Build makes the categories and items, Refresh fills in their values and states. The test keeps
// to that order once it has shown that a Refresh on an unbuilt model adds no categories.
TEST_F(PaneModelTest, VR536ItemsAndValues) {
    PropertyModel m(PaneTable_VR536());
    DEVICE_SETTINGS s = Logger(LOGGER_VR536, 5);
    m.Refresh(s, {LOGGER_VR536, 4, false}); // before the build: nothing
    EXPECT_TRUE(m.Categories().empty());
    m.Build();
    std::vector<QString> categories;
    std::vector<int> order;
    for (const auto& c : m.Categories()) {
        categories.push_back(c.caption);
        for (const auto& item : c.items)
            order.push_back(item.spec->id);
    }
    EXPECT_EQ(categories,
              (std::vector<QString>{"A.System", "B.Sampling", "C.Storage", "Alarm Threashold", "D.Offset"}));
    EXPECT_EQ(order, kVR536Order);
    EXPECT_EQ(m.Find(148)->caption, "CH3 High");
    m.Refresh(s, {LOGGER_VR536, 4, false});
    // Texts that follow from Logger(): 108 shows the first six of the eight bytes "VR536XYZ", 151
    // rounds 0.12 to one decimal, and 169 stands for an offset left at zero.
    struct {
        int id;
        QString value;
    } values[] = {{106, "Freezer"}, {109, "AB12345678"}, {107, "data logger"}, {108, "VR536X"},
                  {110, "V1.23"},   {113, "2"},          {114, "60"},          {155, "-1"},
                  {151, "0.1"},     {169, "0.0"}};
    for (const auto& v : values)
        EXPECT_EQ(m.Find(v.id)->value, v.value) << v.id;
}

TEST_F(PaneModelTest, VR536StatesByChannelsCodeAndGate) {
    // The ten items that come ahead of the limits and offsets. Cases without 155 strip it again
    // with Without, which leaves the rest in build order.
    const std::vector<int> head = {106, 109, 107, 108, 110, 113, 114, 121, 155, 122};
    auto with = [&](std::vector<int> more) {
        std::vector<int> all = head;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const std::set<int> base = {106, 113, 114};
    // Adds the name and the two intervals, which stay editable in all these cases, so a case lists
    // just what its channels, code and gate open.
    auto editable = [&](std::set<int> more) {
        more.insert(base.begin(), base.end());
        return more;
    };
    // Limits come as a pair per channel, so two channels give 126, 127, 129 and 130 next to the
    // offsets 151 and 152. With five channels, family 1 code 5 keeps its offsets read-only until
    // the gate is true, while family 12 code 4 has them open without it. Code 54 shows no limits
    // even with four channels.
    struct Case {
        const char* what;
        int family, code;
        uint32_t chnum;
        bool gate;
        std::vector<int> shown;
        std::set<int> editable;
    } cases[] = {
        {"two channels, code 5, no password", 1, 5, 2, false, with({126, 127, 129, 130, 151, 152}),
         editable({126, 127, 129, 130, 151, 152})},
        {"code 1: only CH1's offset", 1, 1, 1, false, with({126, 127, 151}), editable({126, 127, 151})},
        {"code 54: no limits", 9, 54, 4, false, Without(with({151, 152, 153, 154}), {155}),
         editable({151, 152, 153, 154})},
        {"five channels, no password", 1, 5, 5, false,
         with({126, 127, 129, 130, 148, 147, 149, 150, 151, 152, 153, 154, 169, 170, 171, 172}),
         editable({126, 127, 129, 130, 148, 147, 149, 150})},
        {"five channels, password", 1, 5, 5, true,
         with({126, 127, 129, 130, 148, 147, 149, 150, 151, 152, 153, 154, 169, 170, 171, 172}),
         editable({126, 127, 129, 130, 148, 147, 149, 150, 151, 152, 153, 154})},
        {"five channels, code 4", 12, 4, 5, false,
         Without(with({126, 127, 129, 130, 148, 147, 149, 150, 151, 152, 153, 154, 169, 170, 171, 172}),
                 {155}),
         editable({126, 127, 129, 130, 148, 147, 149, 150, 151, 152, 153, 154})},
        {"three channels, family 10", 10, 40, 3, false,
         Without(with({126, 127, 129, 130, 148, 147, 151, 152, 153}), {155}),
         editable({126, 127, 129, 130, 148, 147, 151, 152, 153})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model for each case keeps one case's states out of the next; the carry-over
        // between refreshes has its own test below.
        PropertyModel m(PaneTable_VR536());
        m.Build();
        m.Refresh(Logger(c.family, c.code), {c.family, c.chnum, c.gate});
        const PaneStates st = StatesOf(m);
        // Items 169 to 172 are always hidden; with a password they open underneath.
        std::vector<int> expected = Without(c.shown, {169, 170, 171, 172});
        // The shown ids are a list, so their order counts here; the editable ids are a set and
        // compare by membership alone.
        EXPECT_EQ(st.shown, expected);
        EXPECT_EQ(st.editable, c.editable);
    }
}

// What one logger hid is shown again for the next one.
TEST_F(PaneModelTest, VR536StatesStartAfreshAtEachRefresh) {
    PropertyModel m(PaneTable_VR536());
    m.Build();
    // One channel leaves 126, 127 and 151 in view. The other nine of the twelve ids checked below
    // are hidden at this point and must come back with the second Refresh.
    m.Refresh(Logger(1, 1), {1, 1, false});
    m.Refresh(Logger(1, 4), {1, 4, false});
    const PaneStates st = StatesOf(m);
    for (int id : {126, 127, 129, 130, 148, 147, 149, 150, 151, 152, 153, 154})
        EXPECT_TRUE(st.editable.count(id)) << id;
}

TEST_F(PaneModelTest, OffsetsShowTheDecimalsTheyAreSentWith) {
    PropertyModel m(PaneTable_VR536());
    m.Build();
    DEVICE_SETTINGS s = Logger(9, 54);
    m.Refresh(s, {9, 4, false});
    EXPECT_EQ(m.Find(151)->value, "0.12");
    // SetValue rounds before it stores: "0.155" becomes 0.16 in m_chOffset[1] and in the item's
    // text alike, with no Refresh in between.
    EXPECT_TRUE(m.SetValue(152, "0.155", s).taken);
    EXPECT_DOUBLE_EQ(s.m_chOffset[1], 0.16);
    EXPECT_EQ(m.Find(152)->value, "0.16");

    PropertyModel k(PaneTable_K617());
    k.Build();
    DEVICE_SETTINGS t = Logger(13, 54);
    // The gate is true because K617 offsets are read-only without it. This table works in tenths,
    // so 0.12 shows as "0.1" and -1.55 rounds away from zero to -1.6.
    k.Refresh(t, {13, 4, true});
    EXPECT_EQ(k.Find(151)->value, "0.1");
    EXPECT_TRUE(k.SetValue(151, "-1.55", t).taken);
    EXPECT_DOUBLE_EQ(t.m_chOffset[0], -1.6);
}

// Decimals round on the typed digits, half away from zero, never on the
// binary value ("1.005" is 1.00499... as a double), and the writer sends
// the integer the pane shows.
TEST_F(PaneModelTest, DecimalsRoundOnTheTypedDigits) {
    PropertyModel m(PaneTable_VR536());
    m.Build();
    DEVICE_SETTINGS s = Logger(9, 54); // offsets in hundredths
    m.Refresh(s, {9, 4, true});
    // The last number is the rounded value in hundredths: "1.005" shows as "1.01" and goes out as
    // 101. The blanks around " 2.5 " are dropped and the text is filled up to two decimals.
    const struct {
        const char* typed;
        const char* shown;
        int sent;
    } cases[] = {
        {"1.005", "1.01", 101}, {"0.285", "0.29", 29}, {"-1.005", "-1.01", -101}, {" 2.5 ", "2.50", 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A refused edit ends the test here, since the shown text and the frame bytes below would
        // then belong to an older value.
        ASSERT_TRUE(m.SetValue(151, c.typed, s).taken);
        EXPECT_EQ(m.Find(151)->value, c.shown);
        const ConfigWrite w =
            PrepareConfigWrite(ConfigWriter_VR536(), {s, QDateTime::currentDateTime(), {}, 4});
        // The message is built only when the check fails, that is when violations has an entry, so
        // front() is never called on an empty list.
        ASSERT_TRUE(w.violations.empty()) << w.violations.front().toStdString();
        // CH1 offset at frame offset 73, int16 little-endian.
        const std::vector<uint8_t>& p = w.op.request.params;
        // The params begin 15 bytes into the frame, which puts frame offset 73 at index 58. For
        // -101 the two bytes are 0x9B and 0xFF; joined they give 65435, and the cast to int16_t
        // turns that into -101.
        EXPECT_EQ(int16_t(p[58] | p[59] << 8), c.sent);
    }
    // Exponent notation is refused although it is a valid way to write a floating-point number;
    // the refusal names the item and quotes the typed text.
    EXPECT_EQ(m.SetValue(151, "1e2", s).refusal, "CH1: \"1e2\" is not a number.");
}

TEST_F(PaneModelTest, K617ItemsAndGate) {
    PropertyModel m(PaneTable_K617());
    m.Build();
    std::vector<int> order;
    for (const auto& c : m.Categories())
        for (const auto& item : c.items)
            order.push_back(item.spec->id);
    EXPECT_EQ(order, (std::vector<int>{106, 109, 107, 108, 110, 113, 114, 121, 122, 151, 152, 153, 154}));
    // The same model is refreshed with the gate shut and then open. Nothing is hidden either way,
    // so the build order serves as the expected list; the gate changes only whether the four
    // offsets can be edited.
    for (bool gate : {false, true}) {
        m.Refresh(Logger(13, 54), {13, 4, gate});
        const PaneStates st = StatesOf(m);
        EXPECT_EQ(st.shown, order);
        std::set<int> editable = {106, 113, 114};
        if (gate) editable.insert({151, 152, 153, 154});
        EXPECT_EQ(st.editable, editable);
    }
}

TEST_F(PaneModelTest, EditsTakenOrRefusedByName) {
    // The cases run in order on one settings struct, so a refusal must also leave earlier edits
    // standing: the 30-letter name follows "Cold room", which has to survive it. 2147483648 is one
    // more than the largest signed 32-bit number.
    struct Case {
        int id;
        QString text;
        QString refusal; // empty: taken
    } cases[] = {
        {106, "Cold room", {}},
        {106, QString(30, 'x'), "Name: the text is too long, the logger takes at most 24 bytes."},
        {113, "300", "Sampling Interval(s): the value 300 cannot be sent to the logger."},
        {113, "-1", "Sampling Interval(s): the value -1 cannot be sent to the logger."},
        {113, "240", {}},
        {114, "86400", {}},
        {126, "2147483648", "CH1 High: the value 2147483648 cannot be sent to the logger."},
        {129, "-250", {}},
        {151, "abc", "CH1: \"abc\" is not a number."},
        {151, "-2.5", {}},
    };
    PropertyModel m(PaneTable_VR536());
    m.Build();
    DEVICE_SETTINGS s = Logger(1, 5);
    m.Refresh(s, {1, 4, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A copy from before the edit, to show that a refusal leaves the stored fields as they
        // were.
        const DEVICE_SETTINGS before = s;
        const PropertyModel::Edit e = m.SetValue(c.id, c.text, s);
        EXPECT_EQ(e.taken, c.refusal.isEmpty());
        EXPECT_EQ(e.refusal, c.refusal);
        if (!e.taken) {
            // 25 bytes cover the longest name of 24 bytes and its terminator.
            EXPECT_EQ(std::memcmp(before.m_deviceName, s.m_deviceName, 25), 0);
            EXPECT_EQ(before.m_sampleInterval, s.m_sampleInterval);
            EXPECT_EQ(before.m_chHigh[0], s.m_chHigh[0]);
        }
    }
    EXPECT_STREQ(s.m_deviceName, "Cold room");
    EXPECT_EQ(s.m_sampleInterval, 240);
    EXPECT_EQ(s.m_logInterval, 86400);
    EXPECT_EQ(s.m_chHigh[1], -250);
    EXPECT_DOUBLE_EQ(s.m_chOffset[0], -2.5);
    // The item's text follows the edit at once, without another Refresh.
    EXPECT_EQ(m.Find(113)->value, "240");
    // Read-only items take nothing: the serial is the logger's address.
    EXPECT_FALSE(m.SetValue(109, "ZZ12345678", s).taken);
    // The refused serial must not be left waiting as a pending one either.
    EXPECT_EQ(PendingSerial(), QString());
}

// A serial edit on a pane that allows it waits for Write; the address stays.
TEST_F(PaneModelTest, SerialEditsStayPending) {
    // A table with a single serial item and no rule that makes it read-only, so the edit reaches
    // the pending binding. It is static so that it outlives the model, whose items hold pointers
    // to their specs.
    static const PaneTable table{
        0,
        {nullptr, "t"},
        {{{nullptr, "A"},
          {{109, {"54304", "SN"}, PropertyKind::Text, PaneBindings::PendingSerialNumber()}}}}};
    PropertyModel m(table);
    m.Build();
    DEVICE_SETTINGS s = Logger(1, 5);
    m.Refresh(s, {});
    // Five characters are refused and the ten of the next edit are taken, since the length must
    // match exactly.
    EXPECT_EQ(m.SetValue(109, "SHORT", s).refusal, "The serial number must be exactly 10 characters long.");
    EXPECT_TRUE(m.SetValue(109, "NEW4567890", s).taken);
    EXPECT_EQ(PendingSerial(), "NEW4567890");
    // The edit goes to the pending serial and the item's text, while the settings keep the serial
    // the logger answers to now.
    EXPECT_STREQ(s.m_deviceSN, "AB12345678");
    EXPECT_EQ(m.Find(109)->value, "NEW4567890");
    m.Refresh(s, {}); // a property reply brings the logger's own again
    EXPECT_EQ(PendingSerial(), QString());
    EXPECT_EQ(m.Find(109)->value, "AB12345678");
}
