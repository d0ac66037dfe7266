/*
 * Pins down the binary settings image, its decoder, and the way the image travels between gInfo
 * and the disk; a last test covers the merge of shipped SysConfig.ini keys. The image is 1024
 * bytes: 12 fixed bytes, a UTF-8 path of variable length, a 01 marker, a flag and two
 * little-endian limits, with zeros after them. Everything behind the path therefore moves with the
 * path's length. The tests that go through gInfo set the file name and base folder first, because
 * the read and write functions take only the folder as argument.
 */
#include "base/SettingsFile.h"
#include "base/GlobalInfo.h"
#include "base/ShippedDefaults.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

TEST(SettingsFile, DefaultsEncodeByteForByte) {
    SettingsRecord s;
    s.baseDir = "/data/q/";
    QByteArray b = EncodeSettingsFile(s);
    ASSERT_EQ(b.size(), 1024);
    // Byte 0 is port 3, bytes 1 to 4 are 19200 (0x4B00) with the low byte first, and byte 5 is the
    // reserved byte. The last byte, 01, says that a path follows.
    EXPECT_EQ(b.left(12), Hex("03004B0000 0A 01 01 00 01 00 01"));
    EXPECT_EQ(b.mid(12, 8), QByteArray("/data/q/"));
    // After the eight path bytes come the marker 01, the flag 00 for an axis that is not fixed,
    // then 1000 and -1000, which are the limits 100.0 and -100.0 times ten.
    EXPECT_EQ(b.mid(20, 10), Hex("01 00 E8030000 18FCFFFF"));
    EXPECT_EQ(b.mid(30), QByteArray(1024 - 30, '\0'));
}

TEST(SettingsFile, ChosenValuesRoundTrip) {
    SettingsRecord s;
    s.comPort = 49;
    s.baudRate = 115200;
    s.reservedByte5 = 77;
    s.showDewPoint = 0;
    s.showTHCombined = 0;
    s.showHighLowLines = 1;
    s.showDeleteDialog = 0;
    s.excelComma = 1;
    s.baseDir = QString::fromUtf8("/home/u/数据/");
    s.yAxisFixed = 1;
    s.yUpper = 12.34f;
    s.yLower = -7.89f;
    QByteArray b = EncodeSettingsFile(s);
    // Limits are stored x10 and truncated toward zero.
    int n = int(s.baseDir.toUtf8().size());
    // The offset needs the UTF-8 length, not the character count: this path has 11 characters but
    // 15 bytes, so the marker sits at 27. 123.4 becomes 123 (7B) and -78.9 becomes -78 (B2FFFFFF).
    EXPECT_EQ(b.mid(12 + n, 10), Hex("01 01 7B000000 B2FFFFFF"));
    EXPECT_EQ(uint8_t(b[4]), 0); // the fourth baud byte is always 0

    SettingsRecord r = DecodeSettingsFile(b);
    EXPECT_EQ(r.comPort, 49);
    EXPECT_EQ(r.baudRate, 115200u);
    EXPECT_EQ(r.reservedByte5, 77);
    EXPECT_EQ(r.showHighLowLines, 1);
    EXPECT_EQ(r.excelComma, 1);
    EXPECT_EQ(r.baseDir, s.baseDir);
    EXPECT_EQ(r.yAxisFixed, 1);
    EXPECT_FLOAT_EQ(r.yUpper, 12.3f);
    EXPECT_FLOAT_EQ(r.yLower, -7.8f);
}

TEST(SettingsFile, ScaledLimitsUseFloatArithmetic) {
    SettingsRecord s;
    s.baseDir = "/x/";
    s.yUpper = 2.3f; // 22.99999 in double, 23 in float
    s.yLower = -0.05f;
    QByteArray b = EncodeSettingsFile(s);
    // The path takes offsets 12 to 14, the marker 15 and the flag 16, so the limits start at 17.
    // The lower one, -0.5 after scaling, truncates to 0.
    EXPECT_EQ(b.mid(17, 8), Hex("17000000 00000000"));
}

TEST(SettingsFile, ReaderCornerCases) {
    struct Case {
        const char* name;
        QByteArray image;
        QString baseDir;
        int yFixed;
        float yUpper;
    };
    // Byte 12 holds AA here and is skipped unchecked; the flag is read at 13 and 0x64 = 100 gives
    // 10.0.
    QByteArray noPathFlag = Hex("03004B00000A010100010000") + Hex("AA 01 64000000 9CFFFFFF");
    QByteArray flagTwo = Hex("03004B00000A010100010001") + QByteArray("/d/") + Hex("01 02 0A000000");
    // Without a marker the path runs to the end of the image, and the limits come out as 0, not as
    // the defaults.
    QByteArray noMarker = Hex("03004B00000A010100010001") + QByteArray("/half");
    QByteArray noSlash = Hex("03004B00000A010100010001") + QByteArray("/data") + Hex("01 01 14000000");
    // The 258 path bytes are dropped, yet the reader still finds the marker behind them: 0x1E = 30
    // gives 3.0.
    QByteArray longPath = Hex("03004B00000A010100010001") + QByteArray(258, 'p') + Hex("01 01 1E000000");
    const Case cases[] = {
        // byte 11 not 1: no path, the Y fields start at offset 13
        {"no path flag", noPathFlag, QString(), 1, 10.0f},
        {"flag byte 2 is off", flagTwo, "/d/", 0, 1.0f},
        {"path without marker", noMarker, "/half/", 0, 0.0f},
        {"path gets its slash", noSlash, "/data/", 1, 2.0f},
        {"overlong path ignored", longPath, QString(), 1, 3.0f},
    };
    for (const Case& c : cases) {
        SettingsRecord r = DecodeSettingsFile(c.image);
        EXPECT_EQ(r.baseDir, c.baseDir) << c.name;
        EXPECT_EQ(r.yAxisFixed, c.yFixed) << c.name;
        EXPECT_FLOAT_EQ(r.yUpper, c.yUpper) << c.name;
    }
}

TEST(SettingsFile, ShortOrEmptyFileGivesDefaults) {
    // The two-byte image starts with 05, but port 3 is expected: a header that is cut short is
    // ignored as a whole, not used in part.
    for (const QByteArray& image : {QByteArray(), Hex("0500")}) {
        SettingsRecord r = DecodeSettingsFile(image);
        EXPECT_EQ(r.comPort, 3);
        EXPECT_EQ(r.baudRate, 19200u);
        EXPECT_EQ(r.showDewPoint, 1);
        EXPECT_FLOAT_EQ(r.yLower, -100.0f);
    }
}

TEST(SettingsFile, GarbageNeverCrashes) {
    QByteArray junk;
    // 12 ends right after the path flag, 13 leaves a single path byte, and 5000 exceeds the size
    // the writer produces.
    for (int len : {12, 13, 40, 1024, 5000}) {
        junk.resize(len);
        for (int i = 0; i < len; ++i)
            junk[i] = char((i * 37 + len) & 0xFF);
        // Forces the path flag on, so that each length also runs through the path reader.
        junk[11] = 1;
        SettingsRecord r = DecodeSettingsFile(junk);
        EXPECT_LE(r.baseDir.toUtf8().size(), 256);
    }
}

TEST(SettingsFile, WriteAndReadThroughGlobal) {
    TempProgramFolder home;
    gInfo.m_strSettingsFile = "quenda.ini";
    gInfo.m_strBaseDir = home.Path();
    ASSERT_FALSE(ReadSettingsFile(home.Path())); // missing: defaults
    EXPECT_EQ(gInfo.m_comPort, 3);
    EXPECT_EQ(gInfo.m_strBaseDir, home.Path());

    gInfo.m_comPort = 7;
    gInfo.m_strBaseDir = home.Path() + "data/";
    ASSERT_EQ(WriteSettingsFile(home.Path()), SettingsWriteResult::Ok);
    QByteArray b = home.Read("quenda.ini");
    ASSERT_EQ(b.size(), 1024);
    EXPECT_EQ(uint8_t(b[0]), 7);

    // Both fields are changed after writing, so the values checked below can only come from the
    // file.
    gInfo.m_comPort = 0;
    gInfo.m_strBaseDir = home.Path();
    ASSERT_TRUE(ReadSettingsFile(home.Path()));
    EXPECT_EQ(gInfo.m_comPort, 7);
    EXPECT_EQ(gInfo.m_strBaseDir, home.Path() + "data/");
}

TEST(SettingsFile, OverlongPathWritesNothing) {
    TempProgramFolder home;
    gInfo.m_strSettingsFile = "quenda.ini";
    home.Write("quenda.ini", "old");
    // 262 bytes with both slashes. The refusal has to come before the existing file is touched,
    // which the "old" content shows.
    gInfo.m_strBaseDir = "/" + QString(260, 'a') + "/";
    EXPECT_EQ(WriteSettingsFile(home.Path()), SettingsWriteResult::PathTooLong);
    EXPECT_EQ(home.Read("quenda.ini"), QByteArray("old"));
    // 260 bytes are still written; the reader then keeps the program folder.
    gInfo.m_strBaseDir = "/" + QString(258, 'a') + "/";
    EXPECT_EQ(WriteSettingsFile(home.Path()), SettingsWriteResult::Ok);
    gInfo.m_strBaseDir = home.Path();
    ReadSettingsFile(home.Path());
    EXPECT_EQ(gInfo.m_strBaseDir, home.Path());
}

// A user's SysConfig.ini gets the shipped keys it lacks; what it has, its
// own values and lines, stays as it is.
TEST(ShippedSettings, MergeAddsOnlyTheKeysTheUserLacks) {
    TempProgramFolder shipped, user;
    shipped.Write("SysConfig.ini", "[SystemSet]\nLanguage=1\n[Quenda]\nUIStyle=0\nLeftMenuBackColor=2\n");
    user.Write("SysConfig.ini", "; mine\n[SystemSet]\nLanguage=0\n[Quenda]\nManagement=salt$hash\n");
    // Language is in both files with different values, so it is neither reported nor changed. The
    // missing keys are listed as section/key in shipped order and go in after the user's own lines
    // of that section.
    EXPECT_EQ(MergeShippedSettings(shipped.Path(), user.Path()),
              (QStringList{"Quenda/UIStyle", "Quenda/LeftMenuBackColor"}));
    EXPECT_EQ(user.Read("SysConfig.ini"),
              QByteArray("; mine\n[SystemSet]\nLanguage=0\n[Quenda]\n"
                         "Management=salt$hash\nUIStyle=0\nLeftMenuBackColor=2\n"));
    // Nothing left to add: the file is not written again.
    EXPECT_TRUE(MergeShippedSettings(shipped.Path(), user.Path()).isEmpty());
}

} // namespace
