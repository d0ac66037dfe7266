/*
 * Checks the chain from ini text to translated strings. IniFile reads and edits single lines of a
 * file, ReadSystemConfiguration fills gInfo from SysConfig.ini and selects the language file, and
 * the text lookups then answer from that file. A lookup that finds nothing writes its default back
 * with a row of asterisks, so reading can change the file. The configuration therefore has to be
 * read after the fixture files are written and before the first lookup.
 */
#include "base/TextLookup.h"
#include "base/GlobalInfo.h"
#include "base/IniFile.h"
#include "base/SysConfig.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Sections and keys match without regard to case. Blanks around an unquoted value are dropped, so
// "x = 5 " reads as "5", while quotes are removed and protect the blanks inside them. A missing
// key or file gives the default, which is empty if none is passed.
TEST(IniFile, WindowsProfileSemantics) {
    TempProgramFolder home;
    home.Write("a.ini", "\xEF\xBB\xBF[One]\r\nKey=Connect failed: not search the logger,please check\r\n"
                        "Quoted=\"  padded \"\r\n\r\n[two]\r\nx = 5 \r\n");
    QString path = home.File("a.ini");
    EXPECT_EQ(IniFile::Read(path, "one", "KEY"), "Connect failed: not search the logger,please check");
    EXPECT_EQ(IniFile::Read(path, "One", "Quoted"), "  padded ");
    EXPECT_EQ(IniFile::Read(path, "TWO", "X"), "5");
    EXPECT_EQ(IniFile::Read(path, "Two", "missing", "dflt"), "dflt");
    EXPECT_EQ(IniFile::Read(home.File("none.ini"), "s", "k"), "");

    // The new key goes behind the last filled line of [One], before the blank line that separates
    // it from [two].
    ASSERT_TRUE(IniFile::Write(path, "ONE", "new", "v1"));  // appended to its section
    // The whole line is rebuilt with the caller's spelling, so "x = 5 " becomes "X=6".
    ASSERT_TRUE(IniFile::Write(path, "two", "X", "6"));     // replaced in place
    ASSERT_TRUE(IniFile::Write(path, "Three", "k", "a,b")); // new section at the end
    // The byte order mark stays, as every line that was not written.
    EXPECT_EQ(home.Read("a.ini"),
              QByteArray("\xEF\xBB\xBF[One]\r\nKey=Connect failed: not search the logger,please check\r\n"
                         "Quoted=\"  padded \"\r\nnew=v1\r\n\r\n[two]\r\nX=6\r\n"
                         "[Three]\r\nk=a,b\r\n"));
    EXPECT_EQ(IniFile::Read(path, "three", "K"), "a,b");
}

TEST(IniFile, CreatesMissingFileAndSeesOutsideChanges) {
    TempProgramFolder home;
    QString path = home.File("new.ini");
    ASSERT_TRUE(IniFile::Write(path, "S", "k", "1"));
    // A file made from nothing has plain LF line ends and no byte order mark, whereas the edited
    // file above kept its CRLF.
    EXPECT_EQ(home.Read("new.ini"), QByteArray("[S]\nk=1\n"));
    EXPECT_EQ(IniFile::Read(path, "S", "k"), "1");
    // The text grows from 8 to 9 bytes. That difference matters, since both versions may be
    // written within the same moment.
    home.Write("new.ini", "[S]\nk=22\n"); // edited by hand: the cache notices the size change
    EXPECT_EQ(IniFile::Read(path, "S", "k"), "22");
}

TEST(IniFile, ReadOnlyFileIsLeftAlone) {
    TempProgramFolder home;
    home.Write("ro.ini", "[S]\nk=1\n");
    QFile::setPermissions(home.File("ro.ini"), QFile::ReadOwner);
    // A privileged user can write in spite of the mode, and then the refusal expected below would
    // not happen.
    if (QFileInfo(home.File("ro.ini")).isWritable())
        GTEST_SKIP() << "running with rights that ignore file modes";
    EXPECT_FALSE(IniFile::Write(home.File("ro.ini"), "S", "k", "2"));
    EXPECT_EQ(home.Read("ro.ini"), QByteArray("[S]\nk=1\n"));
}

TEST(IniFile, Gb18030FileStaysGb18030AndKeepsItsBytes) {
    TempProgramFolder home;
    // "温度" in GB18030, then a line with a byte no encoding decodes.
    const QByteArray temperature = "\xCE\xC2\xB6\xC8";
    // 0x81 opens a multi-byte character, but 0x20 cannot continue one. Decoding the file and
    // encoding it again would damage this line, so a write has to carry over the original bytes of
    // lines it does not touch.
    const QByteArray original = "[QuendaMSGBOX]\r\n54001=" + temperature + "\r\nodd=\x81\x20x\r\n";
    home.Write("lang.ini", original);
    QString path = home.File("lang.ini");
    EXPECT_EQ(IniFile::Read(path, "QuendaMSGBOX", "54001"), QString::fromUtf8("温度"));

    // Entries are sorted into their sections, not written in list order: 54003 comes last here,
    // yet lands directly behind 54002, ahead of the new [QuendaMainFrm].
    ASSERT_TRUE(IniFile::WriteMany(path, {{"QuendaMSGBOX", "54002", QString::fromUtf8("湿度")},
                                          {"QuendaMainFrm", "57601", QString::fromUtf8("打开")},
                                          {"QuendaMSGBOX", "54003", "CO2"}}));
    // Lines that were there keep their bytes; new ones are GB18030 too.
    EXPECT_EQ(home.Read("lang.ini"), original + "54002=\xCA\xAA\xB6\xC8\r\n54003=CO2\r\n"
                                                "[QuendaMainFrm]\r\n57601=\xB4\xF2\xBF\xAA\r\n");
    EXPECT_EQ(IniFile::Read(path, "quendamainfrm", "57601"), QString::fromUtf8("打开"));
}

// The configuration is not read here, so no language file is chosen. The default then comes back
// without asterisks and nothing is created.
TEST(TextLookup, WithoutLanguageFileGivesDefault) {
    TempProgramFolder home;
    EXPECT_EQ(GetMsgBoxText("51001", "Real time sampling"), "Real time sampling");
    EXPECT_FALSE(QFile::exists(home.File("english.ini")));
}

TEST(TextLookup, LanguageFileAnswersAndMissingKeysAreWrittenBack) {
    TempProgramFolder home;
    home.Write("english.ini",
               "[QuendaMSGBOX]\n51002=Hallo, Welt\n51003=\n[QuendaMainFrm]\n32771=Verbinden\n");
    home.Write("SysConfig.ini", "[SystemSet]\nLanguage=0\n");
    // Language 0 selects english.ini. The same call sets the base folder to the program folder.
    ReadSystemConfiguration();
    ASSERT_EQ(gInfo.m_nLanguage, 0);
    EXPECT_EQ(gInfo.m_strBaseDir, home.Path());

    EXPECT_EQ(GetMsgBoxText("51002", "Hello"), "Hallo, Welt"); // the comma survives
    EXPECT_EQ(GetMainFrmText("32771", "Connect"), "Verbinden");
    // Missing and empty values both count as missing.
    EXPECT_EQ(GetMsgBoxText("51001", "Busy!"), "Busy! *************");
    // The key exists with an empty value, so its line is filled in place, while 51001 is added at
    // the end of the section.
    EXPECT_EQ(GetMsgBoxText("51003", "Empty"), "Empty *************");
    // The second request finds the stored text and returns it as it stands. The asterisks are not
    // added twice.
    EXPECT_EQ(GetMsgBoxText("51001", "Busy!"), "Busy! *************");
    EXPECT_EQ(home.Read("english.ini"),
              QByteArray("[QuendaMSGBOX]\n51002=Hallo, Welt\n51003=Empty *************\n"
                         "51001=Busy! *************\n[QuendaMainFrm]\n32771=Verbinden\n"));
}

TEST(TextLookup, FreshInstallCreatesLanguageFile) {
    TempProgramFolder home; // no SysConfig.ini: language 0
    ReadSystemConfiguration();
    EXPECT_EQ(GetMsgBoxText("54604", "Please open a data file first"),
              "Please open a data file first *************");
    EXPECT_EQ(home.Read("english.ini"),
              QByteArray("[QuendaMSGBOX]\n54604=Please open a data file first *************\n"));
}

TEST(TextLookup, MissingKeysOfABatchAreWrittenOnceAtItsEnd) {
    TempProgramFolder home;
    home.Write("english.ini", "[QuendaMSGBOX]\n51002=Hallo\n");
    home.Write("SysConfig.ini", "[SystemSet]\nLanguage=0\n");
    ReadSystemConfiguration();
    {
        // The batch lasts as long as the object. Batches nest, and the end of the inner one writes
        // nothing: the file is still unchanged when it is read before the outer one closes.
        LanguageWriteBatch outer;
        {
            LanguageWriteBatch inner;
            EXPECT_EQ(GetMsgBoxText("51001", "Busy!"), "Busy! *************");
        }
        EXPECT_EQ(GetMainFrmText("32771", "Connect"), "Connect *************");
        EXPECT_EQ(GetMsgBoxText("51001", "Busy!"), "Busy! *************"); // pending, asked again
        EXPECT_EQ(GetMsgBoxText("51002", "Hello"), "Hallo");
        EXPECT_EQ(home.Read("english.ini"), QByteArray("[QuendaMSGBOX]\n51002=Hallo\n")); // not yet
    }
    // 51001 was asked for twice but appears once, and the keys of both sections arrive together.
    EXPECT_EQ(home.Read("english.ini"), QByteArray("[QuendaMSGBOX]\n51002=Hallo\n51001=Busy! *************\n"
                                                   "[QuendaMainFrm]\n32771=Connect *************\n"));
    ClearLanguageFile();
}

TEST(SysConfig, ValuesAndLanguageChoice) {
    TempProgramFolder home;
    home.Write("SysConfig.ini", "[SystemSet]\nLanguage=2\n[Quenda]\nUIStyle=1\nLoggType=1500\n"
                                "CompanyName=Acme, Labs\n0x39Controls=1\nLeftMenuBackColor=2x\n"
                                "MaxMinDisplayTags=7\nVoiceTipsBoxShow=1\nOff_Speech=1\n");
    ReadSystemConfiguration();
    EXPECT_EQ(gInfo.m_nLanguage, 2);
    EXPECT_EQ(gInfo.m_strLanguageText, "2");
    // Only a selected language file has a path; language 2 leaves it empty, unlike language 0 in
    // the tests above.
    EXPECT_TRUE(LanguageFilePath().empty());
    EXPECT_EQ(gInfo.m_nLoggType, 0); // the mode always starts as 0
    EXPECT_EQ(gInfo.m_nUIStyle, 1);
    EXPECT_EQ(gInfo.m_strCompanyName, "Acme, Labs");
    EXPECT_EQ(gInfo.m_n39Controls, 1);
    // The value is "2x": the number ends at the first character that is not a digit.
    EXPECT_EQ(gInfo.m_clrLeftMenuBack, 2);
    EXPECT_EQ(gInfo.m_nMaxMinDisplayTags, 7);
    EXPECT_EQ(gInfo.m_bVoiceTipsBoxShow, 1);
    EXPECT_EQ(gInfo.m_bOffSpeech, 1);

    ASSERT_TRUE(WriteSysConfig("Quenda", "UIStyle", "0"));
    // Read back with different case, which shows that the lookup rules of IniFile hold for this
    // file too.
    EXPECT_EQ(ReadSysConfig("quenda", "uistyle"), "0");
}

// Leading blanks and a minus sign are accepted, digits count up to the first other character, and
// text that does not start with a number gives 0.
TEST(SysConfig, ConfigIntegers) {
    EXPECT_EQ(ParseConfigInt(""), 0);
    EXPECT_EQ(ParseConfigInt(" 12ab"), 12);
    EXPECT_EQ(ParseConfigInt("-3"), -3);
    EXPECT_EQ(ParseConfigInt("x1"), 0);
}

} // namespace
