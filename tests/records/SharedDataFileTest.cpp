/*
 * Saves the record table held in the global gInfo to data files in a temporary folder, opens them
 * again and checks what each step leaves in gInfo. Saving puts the chosen name and path into
 * gInfo, and opening takes its path from there, so a test has to save or set m_strFilePath before
 * it opens. Between the two steps the tests overwrite gInfo with other values, so that a match
 * afterwards can come from nowhere but the file. The failure cases check the opposite: what was in
 * gInfo before the call is still there.
 */
#include "RecordsFixtures.h"
#include "SharedTableFixture.h"
#include "base/ChannelKinds.h"
#include "records/DataFileName.h"
#include "records/SharedRecords.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own folder and a
// freshly filled gInfo, whatever the test before it changed.
class SharedDataFile : public ::testing::Test {
  protected:
    void SetUp() override { FillShared(folder.Path()); }
    // Without a name this gives the folder itself, ending in a slash. The parts are joined as they
    // are, so Path() has to end in a slash too.
    QString Logfiles(const QString& name = QString()) const { return folder.Path() + "Logfiles/" + name; }
    TempProgramFolder folder;
};

TEST_F(SharedDataFile, SavesUnderSerialAndLastRecordTimeWithoutReplacing) {
    SaveResult first = SaveSharedRecords(false);
    EXPECT_EQ(first.status, SaveStatus::Saved);
    EXPECT_EQ(gInfo.m_strFileName, "ABCDEFGHIJ_20240131_2359.qnda");
    EXPECT_EQ(gInfo.m_strFilePath, Logfiles("ABCDEFGHIJ_20240131_2359.qnda"));
    EXPECT_EQ(first.progressText, "Save the logs to ABCDEFGHIJ_20240131_2359.qnda, please wait...");
    EXPECT_EQ(gInfo.m_nLoadedMark, 4u);
    QFile file(gInfo.m_strFilePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), EncodeDataFile(SharedDataFileSource(), DataFileLayout::Marked));

    // Serial and last record time are unchanged, so the first name is taken and the second save
    // moves on to _2.
    EXPECT_EQ(SaveSharedRecords(false).status, SaveStatus::Saved);
    EXPECT_EQ(gInfo.m_strFileName, "ABCDEFGHIJ_20240131_2359_2.qnda");

    // Converted copies are numbered on their own: the first gets no number although the plain _2
    // exists, and the second becomes _2_C because _C is taken.
    SaveResult converted = SaveSharedRecords(true);
    EXPECT_EQ(converted.status, SaveStatus::Saved);
    EXPECT_EQ(gInfo.m_strFileName, "ABCDEFGHIJ_20240131_2359_C.qnda");
    EXPECT_EQ(converted.progressText, "Save the logs to ABCDEFGHIJ_20240131_2359_C.qnda ,please wait...");
    EXPECT_EQ(SaveSharedRecords(true).status, SaveStatus::Saved);
    EXPECT_EQ(gInfo.m_strFileName, "ABCDEFGHIJ_20240131_2359_2_C.qnda");
    EXPECT_TRUE(IsConvertedCopyPath(gInfo.m_strFilePath));
    EXPECT_EQ(QDir(Logfiles()).entryList(QDir::Files).size(), 4);
}

// The save has to stop before it touches anything: the name and path from SetUp stay, and not even
// the folder is created.
TEST_F(SharedDataFile, EmptyTableWritesNothing) {
    gInfo.LOGNUM = 0;
    EXPECT_EQ(SaveSharedRecords(false).status, SaveStatus::NothingToSave);
    EXPECT_EQ(gInfo.m_strFileName, "previous name");
    EXPECT_EQ(gInfo.m_strFilePath, "previous path");
    EXPECT_FALSE(QDir(Logfiles()).exists());
}

// Unlike a plain save, a converted one does not create Logfiles. The name is already set when the
// write fails, but the path changes on success alone.
TEST_F(SharedDataFile, ConvertedCopyNeedsTheFolder) {
    const SaveResult r = SaveSharedRecords(true);
    EXPECT_EQ(r.status, SaveStatus::Failed);
    EXPECT_EQ(gInfo.m_strFileName, "ABCDEFGHIJ_20240131_2359_C.qnda");
    EXPECT_EQ(gInfo.m_strFilePath, "previous path");
}

// Each character unfit for a file name becomes one underscore, so the serial cannot lead out of
// the folder. The eight characters given here become ___x_y_z; of the three underscores after
// them, one is the separator before the date and two fill the serial up to ten places.
TEST_F(SharedDataFile, SerialIsCleanedForTheName) {
    SetSerial(QByteArray("../x\\y.z", 8));
    ASSERT_EQ(SaveSharedRecords(false).status, SaveStatus::Saved);
    EXPECT_EQ(gInfo.m_strFileName, "___x_y_z___20240131_2359.qnda");
    EXPECT_TRUE(QFile::exists(Logfiles(gInfo.m_strFileName)));
    EXPECT_EQ(CleanNameText("A-z_0\xE6/"), "A-z_0__");
}

TEST_F(SharedDataFile, OpensWhatItSaved) {
    ASSERT_EQ(SaveSharedRecords(false).status, SaveStatus::Saved);
    const QString path = gInfo.m_strFilePath;
    // Each field gets a value that differs from the saved one, so a field the open forgets to
    // restore fails below.
    gInfo.LOGNUM = 1;
    gInfo.CHNUM = 5;
    gInfo.LOGDATA[2][1] = 0.0f;
    gInfo.m_deviceType = 0;
    gInfo.CHUNIT[1] = "changed";
    gInfo.CHSHOW[4] = 1;
    gInfo.m_nFileOpenState = FILE_STATE_FRAME;
    gInfo.m_bFileLoaded = 0;

    ASSERT_TRUE(OpenSharedDataFile());
    EXPECT_EQ(gInfo.LOGNUM, 3u);
    EXPECT_EQ(gInfo.CHNUM, 2u);
    EXPECT_EQ(gInfo.m_deviceType, 6);
    EXPECT_FLOAT_EQ(gInfo.LOGDATA[2][1], 48.0f);
    EXPECT_EQ(QByteArray(gInfo.LOGTIME[2], 14), "20240131235959");
    EXPECT_EQ(gInfo.CHUNIT[1], "%RH");
    EXPECT_EQ(gInfo.CHTITLE[1], ChannelTextsForType(CHTYPE_HUMIDITY).title);
    EXPECT_EQ(gInfo.m_nLoadedMark, 4u);
    EXPECT_EQ(gInfo.CHSHOW[0] + gInfo.CHSHOW[1], 2);
    // Channel 4 was switched on above but the file has two channels, so a leftover choice beyond
    // the count must be cleared.
    EXPECT_EQ(gInfo.CHSHOW[4], 0);
    EXPECT_EQ(gInfo.CHSHOWNUM, 2);
    EXPECT_EQ(gInfo.DIAGRAMMODE, 4); // statistics ran: mixed kinds
    EXPECT_FLOAT_EQ(gInfo.CHMAX[0], 22.0f);
    EXPECT_EQ(gInfo.m_nFileOpenState, FILE_STATE_LOADED);
    EXPECT_EQ(gInfo.m_bFileLoaded, 1);

    // A converted copy does not offer the conversion again; a kept channel
    // choice stays.
    ASSERT_EQ(SaveSharedRecords(true).status, SaveStatus::Saved);
    // The first open switched both channels on. With the keep flag set, the 0 given here has to
    // survive the second one.
    gInfo.CHSHOW[1] = 0;
    gInfo.m_bKeepChannelChoice = 1;
    ASSERT_TRUE(OpenSharedDataFile());
    EXPECT_EQ(gInfo.m_bFileLoaded, 0);
    EXPECT_EQ(gInfo.CHSHOW[1], 0);
    // Shows that the second open read the converted copy and not the first file again.
    EXPECT_NE(gInfo.m_strFilePath, path);
}

TEST_F(SharedDataFile, NamedChannelsGetTheirKindFromTheUnit) {
    gInfo.CHNUM = 8;
    for (int ch = 0; ch < 8; ++ch) {
        gInfo.CHTYPES[ch] = uint8_t(ch % 2);
        gInfo.CHUNIT[ch] = ch % 2 ? "%RH" : QString(QChar(0x2103));
        gInfo.CHNAME[ch] = QString("Sensor %1").arg(ch);
    }
    ASSERT_EQ(SaveSharedRecords(false).status, SaveStatus::Saved);
    // The names must come back from the file, and type 9 must be replaced by the kind that the
    // unit implies: channel 3 has %RH and gets 1, channel 2 has the degree Celsius sign and gets
    // 0.
    for (int ch = 0; ch < 8; ++ch) {
        gInfo.CHNAME[ch].clear();
        gInfo.CHTYPES[ch] = 9;
    }
    ASSERT_TRUE(OpenSharedDataFile());
    for (int ch = 0; ch < 8; ++ch) {
        EXPECT_EQ(gInfo.CHNAME[ch], QString("Sensor %1").arg(ch));
        EXPECT_EQ(gInfo.CHTYPES[ch], ch % 2);
    }
}

TEST_F(SharedDataFile, PlainSaveWritesStandardUnitsAndReadsBack) {
    gInfo.CHUNIT[0] = "custom";
    const QString path = folder.File("plain.qnda");
    ASSERT_TRUE(SaveSharedRecordsPlain(path));
    // The save changes the table as well as the file: the custom unit is gone from gInfo
    // afterwards.
    EXPECT_EQ(gInfo.CHUNIT[0], ChannelTextsForType(CHTYPE_TEMP_C).unit);
    const QByteArray bytes = folder.Read("plain.qnda");
    // For two channels and three records the sum is 143 bytes.
    EXPECT_EQ(bytes.size(), 49 + 10 + 13 * 2 + 3 * 22 - 8);
    gInfo.m_strFilePath = path;
    gInfo.LOGNUM = 0;
    ASSERT_TRUE(OpenSharedDataFile());
    EXPECT_EQ(gInfo.LOGNUM, 3u);
    EXPECT_FLOAT_EQ(gInfo.LOGDATA[1][0], 21.0f);
    // A missing folder is not created here; the save reports failure.
    EXPECT_FALSE(SaveSharedRecordsPlain(folder.File("missing/plain.qnda")));
}

// Bad files leave every shown record and channel as it was.
TEST_F(SharedDataFile, RefusedFilesKeepTheShownData) {
    ASSERT_EQ(SaveSharedRecords(false).status, SaveStatus::Saved);
    const QByteArray good = folder.Read("Logfiles/" + gInfo.m_strFileName);
    QByteArray n0 = good, n18 = good, oversized = good;
    // Four bytes replace four, so the length stays right and the count alone is wrong. The number
    // is stored low byte first: 12 00 00 00 is 0x12, or 18 channels.
    n0.replace(33, 4, QByteArray::fromHex("00000000"));
    n18.replace(33, 4, QByteArray::fromHex("12000000"));
    oversized.replace(29, 4, QByteArray::fromHex("E1220200")); // 140,001 records
    const std::pair<const char*, QByteArray> files[] = {
        {"empty", {}},
        {"truncated", good.left(good.size() - 1)},
        {"N=0", n0},
        {"N=18", n18},
        {"oversized", oversized},
    };
    // These values differ from those in the good file, so even a partly applied load would show.
    gInfo.LOGNUM = 2;
    gInfo.CHNUM = 1;
    gInfo.LOGDATA[0][0] = 7.0f;
    std::memcpy(gInfo.LOGTIME[0], "20000101000000", 14);
    gInfo.m_nFileOpenState = FILE_STATE_FRAME;
    for (const auto& [name, bytes] : files) {
        folder.Write("bad.qnda", bytes);
        gInfo.m_strFilePath = folder.File("bad.qnda");
        EXPECT_FALSE(OpenSharedDataFile()) << name;
        EXPECT_EQ(gInfo.LOGNUM, 2u) << name;
        EXPECT_EQ(gInfo.CHNUM, 1u) << name;
        EXPECT_EQ(gInfo.LOGDATA[0][0], 7.0f) << name;
        EXPECT_EQ(QByteArray(gInfo.LOGTIME[0], 14), "20000101000000") << name;
        EXPECT_EQ(gInfo.m_nFileOpenState, FILE_STATE_FRAME) << name;
    }
    gInfo.m_strFilePath = folder.File("no such file.qnda");
    EXPECT_FALSE(OpenSharedDataFile());
    EXPECT_EQ(gInfo.LOGNUM, 2u);
}

// Endless or blocking sources are refused at once, not read until memory
// runs out or a writer appears.
TEST_F(SharedDataFile, DevicesPipesAndFoldersAreNoDataFiles) {
    // Opening a pipe for reading normally blocks until a writer opens it, and none does here. If
    // mkfifo failed, the path would be a missing file and prove nothing, hence the ASSERT.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.File("pipe.qnda")).constData(), 0600), 0);
    for (const QString& path :
         {QString("/dev/zero"), QString("/dev/urandom"), folder.File("pipe.qnda"), folder.Path()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(ReadDataFile(path));
    }
}

} // namespace
