/*
 * Checks how a channel's type code becomes its unit and title in the global gInfo, and how a unit
 * text is turned back into a code. SetChannelType fills both texts, which can come from the
 * language file once SetLanguageFile has been called. Further cases cover the unit label and the
 * models for which m_bShowTHCombined is cleared, down to the byte stored in the settings file.
 * Since gInfo is shared, the tests set the fields they depend on before the call.
 */
#include "base/ChannelKinds.h"
#include "base/GlobalInfo.h"
#include "base/SettingsFile.h"
#include "base/TextLookup.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ChannelKinds, TypeTable) {
    TempProgramFolder home;
    // Code 18 takes both its unit and its title from this field, so it is filled before the table
    // runs.
    gInfo.m_strCsUnit[1] = "cnt";
    struct Case {
        int code;
        const char* unit;
        const char* title;
    };
    // Codes 2, 15 and 16 share one text, and the codes without a kind of their own give Un for
    // both unit and title.
    const Case cases[] = {
        {0, "oC", "Temp(oC)"},
        {1, "%RH", "Humi(%RH)"},
        {2, "PPM", "PPM"},
        {15, "PPM", "PPM"},
        {16, "PPM", "PPM"},
        {5, "oF", "Temp(oF)"},
        {7, "DP", "Dew Point"},
        {9, "uw/cm2", "紫外(uw/cm2)"},
        {13, "ug/m3", "PressureDifference(ug/m3)"},
        {14, "CO2", "CO2(ppm)"},
        {18, "cnt", "cnt"},
        {55, "lx", "Illumination(lx)"},
        {66, "PPM", "Formaldehyde(ppm)"},
        {8, "Un", "Un"},
        {23, "Un", "Un"},
        {54, "Un", "Un"},
        {56, "Un", "Un"},
        {64, "Un", "Un"},
        {67, "Un", "Un"},
        {200, "Un", "Un"}, // a signed byte: -56
    };
    for (const Case& c : cases) {
        // Where char is signed the cast turns 200 into -56, so a negative code is covered as well.
        SetChannelType(3, char(c.code));
        EXPECT_EQ(gInfo.CHUNIT[3], QString::fromUtf8(c.unit)) << c.code;
        EXPECT_EQ(gInfo.CHTITLE[3], QString::fromUtf8(c.title)) << c.code;
    }
}

TEST(ChannelKinds, ChannelOutsideRangeChangesNothing) {
    TempProgramFolder home;
    // The channels in range first get a known type, so a stray write for channel 17 or -1 would
    // show as a unit other than Lux.
    for (int i = 0; i < MAX_CHANNELS; ++i)
        SetChannelType(i, 4);
    SetChannelType(17, 0);
    SetChannelType(-1, 0);
    for (int i = 0; i < MAX_CHANNELS; ++i)
        EXPECT_EQ(gInfo.CHUNIT[i], "Lux");
}

TEST(ChannelKinds, KeyedTextsFollowTheLanguageFile) {
    TempProgramFolder home;
    // The file holds the title's key alone; the unit has no entry there and is expected with a row
    // of asterisks behind it.
    home.Write("english.ini", "[QuendaMSGBOX]\n54001=Temperatur(oC)\n");
    home.Write("SysConfig.ini", "[SystemSet]\nLanguage=0\n");
    SetLanguageFile();
    SetChannelType(0, 0);
    EXPECT_EQ(gInfo.CHTITLE[0], "Temperatur(oC)");
    EXPECT_EQ(gInfo.CHUNIT[0], "oC *************");
}

TEST(ChannelKinds, UnitTextToType) {
    // The order of the rules shows in the mixed texts: "DP oC" gives 0, so oC goes before DP, and
    // "DPF" gives 7, so DP goes before F. An empty text gets 17, the same code as Pa.
    const std::pair<const char*, int> cases[] =
        {
            {"oC", 0},
            {"Temp(oC)", 0},
            {"℃", 0},
            {"%RH", 1},
            {"DP", 7},
            {"Temp(oF)", 5},
            {"℉", 5},
            {"Lux", 4},
            {"uw/cm2", 9},
            {"Pa", 17},
            {"DP oC", 0},
            {"DPF", 7},
            {"Formaldehyde(ppm)", 5}, // the substring rule, kept as written
            {"", 17},
        };
    for (auto [text, code] : cases)
        EXPECT_EQ(UnitTextToChannelType(QString::fromUtf8(text)), code) << text;
}

TEST(ChannelKinds, UnitLabel) {
    QString out;
    // With 1 the degree sign is spelled out and the leading spaces go; with 0 the text passes
    // through unchanged.
    FormatUnitLabel(out, 1, "  ℃");
    EXPECT_EQ(out, "oC");
    FormatUnitLabel(out, 1, " ℉");
    EXPECT_EQ(out, "oF");
    FormatUnitLabel(out, 1, "  %RH");
    EXPECT_EQ(out, "%RH");
    FormatUnitLabel(out, 0, "  ℃");
    EXPECT_EQ(out, "  ℃");
}

TEST(ChannelKinds, SuspendCombinedTH) {
    TempProgramFolder home;
    struct Case {
        uint16_t type;
        const char* serial;
        int expected;
    };
    // The type or the serial number can clear the flag. For type 3 the serial decides, and its
    // case matters: VIREOS01 clears the flag, vireos01 leaves it.
    const Case cases[] = {
        {2, "AB12345678", 1}, {5, "AB12345678", 0}, {21569, "X", 0},    {14129, "X", 0},
        {13, "", 0},          {3, "xxK247yy", 0},   {3, "VIREOS01", 0}, {3, "vireos01", 1},
    };
    for (const Case& c : cases) {
        // Set again for each case, because a 0 left by the case before would hide a call that
        // clears nothing.
        gInfo.m_bShowTHCombined = 1;
        gInfo.m_deviceType = c.type;
        SuspendCombinedTHForModel(c.serial);
        EXPECT_EQ(gInfo.m_bShowTHCombined, c.expected) << c.type << " " << c.serial;
    }
    // Once cleared, the settings file stores it off for the next start.
    gInfo.m_bShowTHCombined = 1;
    gInfo.m_deviceType = 5;
    SuspendCombinedTHForModel("");
    gInfo.m_strSettingsFile = "quenda.ini";
    gInfo.m_strBaseDir = home.Path();
    ASSERT_EQ(WriteSettingsFile(home.Path()), SettingsWriteResult::Ok);
    // The flag is stored at offset 7, the eighth byte of the settings file.
    EXPECT_EQ(home.Read("quenda.ini")[7], '\0');
    gInfo.m_deviceType = 0;
}

} // namespace
