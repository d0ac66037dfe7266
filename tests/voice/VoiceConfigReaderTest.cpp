// The voice command table: the shipped table answers every phrase that
// needs an answer, every row is kept (the last ones too), nothing is
// written beside the file, and a damaged file says what is wrong.
#include "voice/VoiceConfigReader.h"
#include "base/GlobalInfo.h"
#include "base/TextCodec.h"
#include "support/TempProgramFolder.h"
#include "voice/VoicePhraseTable.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The macro is a string literal that the compiler joins to the rest of the path, so the tests read
// the table in the source tree and not a copy.
const QString kShipped = QStringLiteral(QUENDA_SOURCE_DIR "/res/VoiceConfig.csv");

TEST(VoiceConfigReader, TheShippedTableAnswersEveryPhrase) {
    const VoiceConfigRead read = ReadVoiceConfigFile(kShipped);
    ASSERT_TRUE(read.opened);
    EXPECT_TRUE(read.noPhrase.isEmpty());
    EXPECT_TRUE(read.noAnswer.isEmpty());
    EXPECT_EQ(VoiceConfigProblem(kShipped, read), QString());
    for (const VoicePhraseGroup& g : VoicePhraseGroups()) {
        // The Chinese video phrases answer with a text of their own.
        if (g.kind == VoiceGroupKind::Given) continue;
        // Pointers to the two lists, because an initializer list of vectors would copy them.
        for (const auto* forms : {&g.chinese, &g.english})
            for (const std::string& form : *forms) {
                auto it = read.items.find(form);
                // Has to be an ASSERT, since the iterator is dereferenced just below.
                ASSERT_NE(it, read.items.end()) << form;
                EXPECT_FALSE(it->second.strAnswer.empty()) << form;
                EXPECT_EQ(it->second.strPhrase, form);
                EXPECT_EQ(it->second.nNumber, g.number) << form;
            }
    }
    // Openings name web addresses only.
    for (const std::string& form : VoicePhraseGroups()[55].english)
        EXPECT_EQ(read.items.at(form).strAnswer.rfind("https://", 0), 0u) << form;
}

TEST(VoiceConfigReader, KeepsEveryRowAndWritesNothing) {
    TempProgramFolder folder;
    // Short rows fill what they have; a later row overwrites only the
    // fields it carries; the last two rows are read like the others.
    folder.Write("VoiceConfig.csv", "Number,Command,Phrase 1,Answer 1,Phrase 2,Answer 2\r\n"
                                    "2,maximise,最大化,窗口已最大化,Maximize,The window is maximized\r\n"
                                    "\r\n"
                                    "7,open,Open file,Choose a file\r\n"
                                    "8,list,Maximize\r\n"
                                    "\"42,about,About,About Quenda\"\r\n"
                                    "5,settings,System settings,Reading the settings,");
    const QString path = folder.File("VoiceConfig.csv");
    // Taken before the read, so that the last check can show the file is unchanged byte for byte.
    const QByteArray before = folder.Read("VoiceConfig.csv");
    const VoiceConfigRead read = ReadVoiceConfigFile(path);
    // Rows 2, 7, 8, 42 and 5 count; the title and the blank line do not.
    EXPECT_EQ(read.rows, 5);
    EXPECT_EQ(read.items.at("最大化").strAnswer, "窗口已最大化");
    // "Maximize" stands in two rows. Row 2 gives number 2 and an answer, then row 8 replaces
    // number and text but ends before an answer, so the earlier answer stays.
    EXPECT_EQ(read.items.at("Maximize").nNumber, 8);
    EXPECT_EQ(read.items.at("Maximize").strText, "list");
    EXPECT_EQ(read.items.at("Maximize").strAnswer, "The window is maximized");
    EXPECT_EQ(read.items.at("Open file").strAnswer, "Choose a file");
    // Quotes enclose this whole row, and its fields are still split at the commas.
    EXPECT_EQ(read.items.at("About").strAnswer, "About Quenda");
    // The last row ends in a comma with no line break, and neither costs it its answer.
    EXPECT_EQ(read.items.at("System settings").strAnswer, "Reading the settings");
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList{"VoiceConfig.csv"});
    EXPECT_EQ(folder.Read("VoiceConfig.csv"), before);
}

TEST(VoiceConfigReader, ReadsTablesOfTheWindowsProgram) {
    TempProgramFolder folder;
    // These bytes are GB18030 and not UTF-8, while the lookups below use UTF-8 keys. They succeed
    // only if the reader recognises the encoding and converts it.
    folder.Write("VoiceConfig.csv",
                 EncodeText(QStringLiteral("No,Text,P1,A1,P2,A2\r\n"
                                           "12,download,下载数据,开始下载数据,Download data,"
                                           "Downloading\r\n"),
                            FileEncoding::Gb18030));
    const VoiceConfigRead read = ReadVoiceConfigFile(folder.File("VoiceConfig.csv"));
    EXPECT_EQ(read.items.at("下载数据").strAnswer, "开始下载数据");
    EXPECT_EQ(read.items.at("Download data").strAnswer, "Downloading");
}

TEST(VoiceConfigReader, ADamagedTableIsReported) {
    TempProgramFolder folder;
    struct Case {
        const char* name;
        QByteArray bytes;
        QString detail; // the message's last line; "" no message
    };
    const Case cases[] = {
        {"empty", "", "The file format is incorrect,please check"},
        {"title only", "Number,Command,Phrase 1,Answer 1\n", "The file format is incorrect,please check"},
        {"rows without phrases", "N,T,P1,A1\n1,exit\n2,maximise,Maximize,Bigger\n3\n",
         "Rows without a phrase: 2, 4"},
        // A phrase without its answer would be run in silence; the Chinese
        // video phrases answer with the program's own text and need none.
        {"rows without answers",
         "N,T,P1,A1,P2,A2\n2,maximise,Maximize\n4,restore,Zoom out,Smaller,Window Zoom out, \n"
         "57,video,播放维瑞奥视频,,维瑞奥视频,\n5,settings,System settings,Reading\n",
         "Rows without an answer: 2, 3"},
        {"both", "N,T,P1,A1\n1,exit\n7,open,Open file,\n",
         "Rows without a phrase: 2\nRows without an answer: 3"},
        {"good", "N,T,P1,A1\n2,maximise,Maximize,Bigger\n", ""},
    };
    for (const Case& c : cases) {
        folder.Write("VoiceConfig.csv", c.bytes);
        const QString path = folder.File("VoiceConfig.csv");
        const QString problem = VoiceConfigProblem(path, ReadVoiceConfigFile(path));
        // A good table gives an empty message, which the three checks below would reject.
        if (c.detail.isEmpty()) {
            EXPECT_EQ(problem, QString()) << c.name;
            continue;
        }
        EXPECT_TRUE(problem.startsWith("The voice command table could not be read completely")) << c.name;
        EXPECT_TRUE(problem.contains(path)) << c.name;
        EXPECT_TRUE(problem.endsWith(c.detail)) << c.name << " " << problem.toStdString();
    }
    // No table at all is no damage: the phrases run without answers.
    const QString missing = folder.File("none.csv");
    EXPECT_EQ(VoiceConfigProblem(missing, ReadVoiceConfigFile(missing)), QString());
}

// The files are created from the lowest rank to the highest: data folder, program folder, base
// folder. Each new one must take over from those already there, which a single check with all
// three present would not show.
TEST(VoiceConfigReader, TheBaseFolderTableComesBeforeTheShippedOne) {
    TempProgramFolder base;
    QTemporaryDir program, data;
    // Creates an empty file, as the choice of path depends on the file being there and not on its
    // content. The lambda returns nothing because ASSERT_TRUE needs a void function.
    const auto write = [](const QString& folder) {
        QFile f(QDir(folder).filePath("VoiceConfig.csv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(VoiceConfigPath(base.Path(), program.path(), data.path()), QString());
    write(data.path());
    EXPECT_EQ(VoiceConfigPath(base.Path(), program.path(), data.path()), data.filePath("VoiceConfig.csv"));
    write(program.path());
    // With an empty base folder name the search goes on to the program folder.
    EXPECT_EQ(VoiceConfigPath("", program.path(), data.path()), program.filePath("VoiceConfig.csv"));
    EXPECT_EQ(VoiceConfigPath(base.Path(), program.path(), data.path()), program.filePath("VoiceConfig.csv"));
    write(base.Path());
    EXPECT_EQ(VoiceConfigPath(base.Path(), program.path(), data.path()), base.File("VoiceConfig.csv"));
}

TEST(VoiceConfigReader, WaitsForTheSpreadsheetImportInsteadOfGivingUp) {
    TempProgramFolder folder;
    folder.Write("VoiceConfig.csv", "N,T,P1,A1\n2,maximise,Maximize,Bigger\n");
    LockedVoiceMap map;
    // Stays false, so the end of the import is the only thing that lets the reader go on.
    std::atomic<bool> stop{false};
    // Raised before the reader starts; otherwise it could read the table before it saw the flag.
    gInfo.m_bSheetReadBusy = 1; // an import runs
    std::thread reader([&] { ReadVoiceConfig_ExcelValue(folder.File("VoiceConfig.csv"), map, stop); });
    // Gives a reader that ignores the flag time to fill the map, which the next check would
    // notice.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(map.Get("Maximize").strAnswer, "");
    gInfo.m_bSheetReadBusy = 0; // the import ends
    // The map is complete only once the reader has returned, so the join comes before the checks.
    reader.join();
    EXPECT_EQ(map.Get("Maximize").strAnswer, "Bigger");
    // The reader must leave the flag clear, or a later import or table read would find it busy.
    EXPECT_EQ(gInfo.m_bSheetReadBusy, 0);
}

} // namespace
