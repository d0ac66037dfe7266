// Saves on a disk that fills up: a write that fails at any point keeps the
// old file whole, leaves no temporary file and is reported.

#include "app/FileImport.h"
#include "base/AtomicFile.h"
#include "base/GlobalInfo.h"
#include "base/IniFile.h"
#include "base/SettingsFile.h"
#include "support/FileSizeLimit.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Hidden files are listed too, so a leftover temporary file with a leading dot would be seen.
// Sorting by name lets the tests compare the whole list.
QStringList FilesIn(const TempProgramFolder& home) {
    return QDir(home.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(AtomicFile, AWriteBeyondTheDiskKeepsTheOldFile) {
    // Sizes below and above the buffers of buffered writers.
    for (int size : {1, 1024, 4096, 16 * 1024, 64 * 1024}) {
        SCOPED_TRACE(size);
        TempProgramFolder home;
        home.Write("data.qnda", "old contents");
        {
            // The limit is one byte short of the data: 4096 bytes meet a limit of 4095, and the
            // single byte meets 0, so the write cannot complete.
            FileSizeLimit limit(size - 1 > 0 ? rlim_t(size - 1) : 0);
            ASSERT_TRUE(limit.Active());
            // The first write has an old file to keep; the second has none, so it must leave
            // nothing behind under the new name.
            EXPECT_FALSE(WriteFileAtomically(home.File("data.qnda"), QByteArray(size, 'n')));
            EXPECT_FALSE(WriteFileAtomically(home.File("new.qnda"), QByteArray(size, 'n')));
        }
        // Checked after the block, when the limit object is gone.
        EXPECT_EQ(home.Read("data.qnda"), "old contents");
        EXPECT_EQ(FilesIn(home), QStringList{"data.qnda"});
    }
}

TEST(AtomicFile, AGoodWriteReplacesTheFileAndKeepsItsMode) {
    TempProgramFolder home;
    home.Write("a.ini", "old");
    QFile::setPermissions(home.File("a.ini"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    {
        // The limit equals the length of the data, 100 bytes, so a write that just fits must
        // succeed.
        FileSizeLimit limit(100);
        EXPECT_TRUE(WriteFileAtomically(home.File("a.ini"), QByteArray(100, 'x')));
    }
    EXPECT_EQ(home.Read("a.ini"), QByteArray(100, 'x'));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(home.File("a.ini")).constData(), &info), 0);
    // 0640 is the mode set above: read and write for the owner, read for the group.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(home), QStringList{"a.ini"});
    // Two failures that need no full disk: the parent folder does not exist, and the target is
    // itself a folder.
    EXPECT_FALSE(WriteFileAtomically(home.File("missing folder/a.ini"), "x"));
    EXPECT_FALSE(WriteFileAtomically(home.Path(), "x")) << "a folder is never replaced";
}

TEST(AtomicFile, IniAndSettingsWritesReportAFullDisk) {
    TempProgramFolder home;
    // The comment line of 200 semicolons brings the file to 209 bytes, so writing it again with
    // another value cannot fit into the limit of 100.
    const QByteArray ini = "[S]\nk=1\n" + QByteArray(200, ';') + "\n";
    home.Write("SysConfig.ini", ini);
    // Read before the failed write and again after it, so that a reader which remembered the new
    // value would be caught.
    EXPECT_EQ(IniFile::Read(home.File("SysConfig.ini"), "S", "k"), "1");
    gInfo.m_strSettingsFile = "quenda.ini";
    gInfo.m_strBaseDir = home.Path();
    ASSERT_EQ(WriteSettingsFile(home.Path()), SettingsWriteResult::Ok);
    const QByteArray settings = home.Read("quenda.ini");
    gInfo.m_comPort = 77;
    {
        FileSizeLimit limit(100);
        EXPECT_FALSE(IniFile::Write(home.File("SysConfig.ini"), "S", "k", "2"));
        EXPECT_EQ(WriteSettingsFile(home.Path()), SettingsWriteResult::CannotWrite);
    }
    EXPECT_EQ(home.Read("SysConfig.ini"), ini);
    EXPECT_EQ(IniFile::Read(home.File("SysConfig.ini"), "S", "k"), "1");
    EXPECT_EQ(home.Read("quenda.ini"), settings);
    EXPECT_EQ(FilesIn(home), (QStringList{"SysConfig.ini", "quenda.ini"}));
}

TEST(AtomicFile, AnImportOnAFullDiskIsAFailure) {
    TempProgramFolder home;
    // Written before the limit starts; its 11000 bytes are then too many for a copy under 4096.
    home.Write("source.qnda", QByteArray(11000, 'd'));
    ImportResult result;
    {
        FileSizeLimit limit(4096);
        result = CopyIntoLogfiles(home.File("source.qnda"), home.Path());
    }
    EXPECT_EQ(result.status, ImportStatus::Failed);
    // The list is also empty when the Logfiles folder does not exist, so either outcome passes as
    // long as no partial copy is left.
    EXPECT_TRUE(QDir(home.File("Logfiles")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
