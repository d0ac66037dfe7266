// The VR295, USB-disk and K468T2 pane tables on the pane model: the start
// mode and what it shows, channel items by channel count, the range text,
// and edits taken or refused by name.
#include "base/TextLookup.h"
#include "panes/PaneTables.h"
#include "panes/PendingEdits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

namespace {

DEVICE_SETTINGS Logger(int family) {
    DEVICE_SETTINGS s{};
    s.PROP_PANE_TYPE = family;
    std::strcpy(s.m_deviceName, "Freezer");
    std::memcpy(s.m_deviceSN, "AB12345678", 10);
    std::memcpy(s.m_modelText, "VR295XYZ", 8);
    s.m_sampleInterval = 2;
    s.m_logInterval = 60;
    s.m_tempUnit = 1;
    return s;
}

class BasicPanes : public ::testing::Test {
  protected:
    void SetUp() override { ClearLanguageFile(); }

    PropertyModel& Open(const PaneTable& table, uint32_t chnum = 2) {
        model = std::make_unique<PropertyModel>(table);
        model->Build();
        Refresh(chnum);
        return *model;
    }
    void Refresh(uint32_t chnum = 2) { model->Refresh(s, {s.PROP_PANE_TYPE, chnum, false}); }
    bool Shown(int id) const { return !model->Find(id)->hidden; }
    QString Value(int id) const { return model->Find(id)->value; }
    PropertyModel::Edit Set(int id, const QString& text) { return model->SetValue(id, text, s); }

    DEVICE_SETTINGS s = Logger(LOGGER_VR295);
    std::unique_ptr<PropertyModel> model;
};

} // namespace

TEST_F(BasicPanes, VR295ShowsTheItemOfItsStartType) {
    s.m_startOption = 2;
    s.m_startValue = 83000;
    Open(kPaneTable_VR295);
    EXPECT_EQ(Value(118), "Timing to Start");
    EXPECT_TRUE(Shown(263));
    EXPECT_EQ(Value(263), "83000");
    EXPECT_FALSE(Shown(120));
    EXPECT_EQ(Value(107), "Data Logger");
    EXPECT_EQ(Value(108), "VR295X");
    EXPECT_EQ(Value(165), "C");
}

// A delay and a start time do not overwrite each other while the user
// switches; the items show the value that will be sent.
TEST_F(BasicPanes, VR295RemembersDelayAndStartTime) {
    Open(kPaneTable_VR295);
    EXPECT_TRUE(Set(118, "Delay to Start").taken);
    EXPECT_EQ(s.m_startValue, 0); // no refresh has seen a delay
    s.m_startOption = 1;
    s.m_startValue = 600;
    Refresh();
    EXPECT_TRUE(Shown(120));
    EXPECT_FALSE(Shown(263));
    EXPECT_TRUE(Set(118, "Timing to Start").taken);
    EXPECT_TRUE(Set(263, "170000").taken);
    EXPECT_EQ(s.m_startOption, 2);
    EXPECT_EQ(s.m_startValue, 170000);
    EXPECT_TRUE(Set(118, "Delay to Start").taken);
    EXPECT_EQ(s.m_startValue, 600);
    EXPECT_EQ(Value(120), "600");
    EXPECT_TRUE(Set(120, "900").taken);
    EXPECT_TRUE(Set(118, "No delay").taken);
    EXPECT_EQ(s.m_startOption, 0);
    EXPECT_FALSE(Shown(120));
    EXPECT_FALSE(Shown(263));
    EXPECT_TRUE(Set(118, "Delay to Start").taken);
    EXPECT_EQ(s.m_startValue, 900); // the typed delay was kept
    EXPECT_TRUE(Set(118, "Timing to Start").taken);
    EXPECT_EQ(s.m_startValue, 170000);
    EXPECT_EQ(Value(263), "170000");
}

TEST_F(BasicPanes, ChannelItemsByChannelCount) {
    struct Case {
        const PaneTable* table;
        uint32_t chnum;
        bool limits2, offset2;
    } cases[] = {
        {&kPaneTable_VR295, 1, false, false}, {&kPaneTable_VR295, 2, true, true},
        {&kPaneTable_VR295, 3, true, true},   {&kPaneTable_PDFDATA, 1, false, true},
        {&kPaneTable_PDFDATA, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.table->paneId << " " << c.chnum);
        Open(*c.table, 1);
        Refresh(c.chnum); // what one logger hid is shown again for the next
        EXPECT_EQ(Shown(129), c.limits2);
        EXPECT_EQ(Shown(130), c.limits2);
        EXPECT_EQ(Shown(152), c.offset2);
        EXPECT_TRUE(Shown(126));
    }
}

TEST_F(BasicPanes, SharedEditsTakeOrRefuseByName) {
    Open(kPaneTable_VR295);
    EXPECT_TRUE(Set(165, "F").taken);
    EXPECT_EQ(s.m_tempUnit, 0);
    EXPECT_TRUE(Set(165, "C").taken);
    EXPECT_EQ(s.m_tempUnit, 1);
    EXPECT_TRUE(Set(126, "-12").taken);
    EXPECT_EQ(s.m_chHigh[0], -12);
    EXPECT_EQ(Set(126, "abc").refusal, "CH1 High: \"abc\" is not a number.");
    EXPECT_EQ(s.m_chHigh[0], -12);
    EXPECT_TRUE(Set(151, "1.25").taken);
    EXPECT_DOUBLE_EQ(s.m_chOffset[0], 1.3); // kept as shown
    EXPECT_EQ(Value(151), "1.3");
    // The serial is gated; with the gate open a short one is refused and the
    // address stays.
    EXPECT_TRUE(model->Find(109)->readOnly);
    model->Refresh(s, {LOGGER_VR295, 2, true});
    EXPECT_FALSE(Set(109, "ABC").refusal.isEmpty());
    EXPECT_EQ(std::string(s.m_deviceSN, 10), "AB12345678");
    EXPECT_TRUE(PendingSerial().isEmpty());
}

TEST_F(BasicPanes, UsbDiskStartTypesAndRange) {
    s = Logger(LOGGER_USB_DISK);
    s.m_startOption = 4;
    s.m_usbStartTemp[0] = -5.0f;
    s.m_usbStartTemp[1] = 2.0f;
    s.m_usbStartTemp[2] = 8.0f;
    s.m_startValue = 1200;
    Open(kPaneTable_PDFDATA);
    EXPECT_EQ(Value(118), "Temp Low Start");
    EXPECT_EQ(Value(264), "-5.0");
    EXPECT_EQ(model->Find(264)->caption, "Set Start Time");
    EXPECT_FALSE(Shown(120));
    EXPECT_FALSE(Shown(266));
    EXPECT_EQ(Value(32912), "60");
    EXPECT_EQ(model->Find(114), nullptr);

    EXPECT_TRUE(Set(118, "Temp Between Start").taken);
    EXPECT_EQ(s.m_startOption, 5);
    EXPECT_TRUE(Shown(266));
    EXPECT_FALSE(Shown(264));
    EXPECT_EQ(Value(266), "2.0;8.0");
    EXPECT_TRUE(Set(266, "20.5;30").taken);
    EXPECT_FLOAT_EQ(s.m_usbStartTemp[1], 20.5f);
    EXPECT_FLOAT_EQ(s.m_usbStartTemp[2], 30.0f);
    EXPECT_EQ(Value(266), "20.5;30.0");
    // Without ';' nothing is stored, and the grid shows the values again.
    EXPECT_FALSE(Set(266, "20.5").refusal.isEmpty());
    EXPECT_EQ(Value(266), "20.5;30.0");
    EXPECT_TRUE(Set(266, ";30").taken);
    EXPECT_FLOAT_EQ(s.m_usbStartTemp[1], 0.0f);

    EXPECT_TRUE(Set(118, "Timing to Start").taken);
    EXPECT_TRUE(Shown(120));
    EXPECT_EQ(Value(120), "1200");
    EXPECT_EQ(s.m_startValue, 1200);

    // The range rounds on its typed digits; beyond 16 bits of tenths it is refused.
    EXPECT_TRUE(Set(118, "Temp Between Start").taken);
    EXPECT_TRUE(Set(266, "-0.05;3276.7").taken);
    EXPECT_FLOAT_EQ(s.m_usbStartTemp[1], -0.1f);
    EXPECT_FLOAT_EQ(s.m_usbStartTemp[2], 3276.7f);
    EXPECT_FALSE(Set(266, "0;3276.75").refusal.isEmpty());
}

// The serial opens with the gate, except while the USB-disk logger is on
// its USB link: its settings record carries no serial, only the serial
// link's write does.
TEST_F(BasicPanes, UsbDiskSerialOnlyWhereAWriteCarriesIt) {
    s = Logger(LOGGER_USB_DISK);
    Open(kPaneTable_PDFDATA);
    for (const auto& [gate, usb, readOnly] :
         {std::tuple{false, false, true}, std::tuple{true, false, false}, std::tuple{true, true, true}}) {
        PaneContext ctx{LOGGER_USB_DISK, 2, gate};
        ctx.usbDisk = usb;
        model->Refresh(s, ctx);
        EXPECT_EQ(model->Find(109)->readOnly, readOnly) << gate << usb;
    }
}

TEST_F(BasicPanes, UsbDiskWorkStateLogModeAndName) {
    s = Logger(LOGGER_USB_DISK);
    const std::pair<int, const char*> states[] = {{0, "Shut Down"}, {1, "Standby"}, {7, "Recording"}};
    Open(kPaneTable_PDFDATA);
    for (const auto& [state, text] : states) {
        s.m_usbWorkState = uint8_t(state);
        Refresh();
        EXPECT_EQ(Value(267), text);
    }
    EXPECT_TRUE(model->Find(267)->readOnly);
    EXPECT_TRUE(Set(268, "Repeat Start And Stop").taken);
    EXPECT_EQ(s.m_usbRepeatStart, 1);
    EXPECT_TRUE(Set(268, "Start And Stop").taken);
    EXPECT_EQ(s.m_usbRepeatStart, 0);
    // The logger takes ten name bytes.
    EXPECT_TRUE(Set(106, "Ten bytes!").taken);
    EXPECT_EQ(Set(106, "Eleven byte").refusal,
              "Name: the text is too long, the logger takes at most 10 bytes.");
    EXPECT_STREQ(s.m_deviceName, "Ten bytes!");
}

TEST_F(BasicPanes, K468T2ModelNamesAndStartMode) {
    s = Logger(LOGGER_K468T2);
    s.m_startOption = 2;
    s.m_startValue = 83000;
    s.CHNAME[0] = "Inlet";
    Open(kPaneTable_K468T2);
    EXPECT_EQ(Value(107), "2 channel temp.");
    EXPECT_EQ(Value(108), "VR295XYZ");
    EXPECT_EQ(Value(118), "Timing to Start");
    EXPECT_EQ(Value(120), "83000"); // shown whatever the start type
    EXPECT_EQ(Value(176), "Inlet");
    EXPECT_EQ(K468T2ChannelNameCaption(2), "Name2");
    EXPECT_FALSE(model->Find(108)->readOnly);
    for (const auto& c : model->Categories())
        for (const auto& item : c.items)
            EXPECT_FALSE(item.hidden) << item.spec->id;

    EXPECT_TRUE(Set(108, "T2-AB").taken);
    EXPECT_EQ(std::string(s.m_modelText, 16), std::string("T2-AB") + std::string(11, '\0'));
    EXPECT_EQ(Set(108, "K468T2-EXTRA").refusal,
              "Model: the text is too long, the logger takes at most 8 bytes.");
    EXPECT_TRUE(Set(118, "Delay to Start").taken);
    EXPECT_EQ(s.m_startOption, 1);
    EXPECT_EQ(s.m_startValue, 83000);
    // Stored whole; the writer says when it is too long.
    EXPECT_TRUE(Set(177, "A name of twenty chr").taken);
    EXPECT_EQ(s.CHNAME[1], "A name of twenty chr");
}
