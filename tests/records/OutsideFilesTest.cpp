// Files the program reads from outside are opened only as regular files of
// a bounded size: a pipe in their place never blocks the reader, a device
// or folder is refused, and a file past its reader's bound is refused
// before it is read (and, for spreadsheets, never copied to ".bak").

#include "base/BoundedFile.h"
#include "base/GlobalInfo.h"
#include "base/IniFile.h"
#include "base/SettingsFile.h"
#include "base/TextLookup.h"
#include "records/OdbcConnectionFile.h"
#include "records/SharedRecords.h"
#include "records/SpreadSheet.h"
#include "records/SpreadsheetFile.h"
#include "support/TempProgramFolder.h"
#include "voice/VoiceConfigReader.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file of `size` bytes that takes no room on the disk.
void Sparse(const QString& path, qint64 size) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(size));
}

// A pipe nobody writes to: opening it for reading the usual way waits.
void Fifo(const QString& path) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

TEST(OutsideFiles, TheHelperOpensOnlyRegularFilesWithinTheBound) {
    TempProgramFolder home;
    home.Write("small.bin", "12345");
    Fifo(home.File("pipe"));
    Sparse(home.File("big.bin"), 1025);
    struct Case {
        const char* name;
        BoundedOpen status;
        QByteArray bytes;
    } cases[] = {
        {"small.bin", BoundedOpen::Opened, "12345"}, {"pipe", BoundedOpen::NotRegular, ""},
        {"big.bin", BoundedOpen::TooLarge, ""},      {"", BoundedOpen::NotRegular, ""}, // the folder itself
        {"absent", BoundedOpen::Missing, ""},        {"/dev/zero", BoundedOpen::NotRegular, ""},
    };
    for (const Case& c : cases) {
        const QString path = QString(c.name).startsWith('/') ? QString(c.name) : home.File(c.name);
        const BoundedRead read = ReadBoundedFile(path, 1024);
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(read.bytes, c.bytes) << c.name;
    }
}

TEST(OutsideFiles, APipeInPlaceOfAReadFileNeverBlocks) {
    TempProgramFolder home;
    Fifo(home.File("ODBC.INI"));
    OdbcConnectionFile odbc;
    EXPECT_EQ(ReadOdbcConnectionFile(home.File("ODBC.INI"), odbc), OdbcFileStatus::Missing);

    Fifo(home.File("ST_1.csv"));
    CSpreadSheet sheet(home.File("ST_1.csv"), ",", true);
    EXPECT_FALSE(sheet.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(home.File("ST_1.csv.bak")));

    Fifo(home.File("VoiceConfig.csv"));
    const VoiceConfigRead voice = ReadVoiceConfigFile(home.File("VoiceConfig.csv"));
    EXPECT_FALSE(voice.opened);
    EXPECT_TRUE(voice.items.empty());

    Fifo(home.File("data.qnda"));
    EXPECT_FALSE(ReadDataFile(home.File("data.qnda")));

    // The configuration and language files, and the settings file.
    Fifo(home.File("SysConfig.ini"));
    EXPECT_EQ(IniFile::Read(home.File("SysConfig.ini"), "SystemSet", "Language", "none"), "none");
    const QString settingsName = gInfo.m_strSettingsFile;
    gInfo.m_strSettingsFile = "quenda.ini";
    Fifo(home.File("quenda.ini"));
    EXPECT_FALSE(ReadSettingsFile(home.Path()));
    gInfo.m_strSettingsFile = settingsName;
}

TEST(OutsideFiles, AnOwnersConnectionFileIsStillRead) {
    TempProgramFolder home;
    QByteArray bytes(128, '\0');
    bytes[0] = 1;
    bytes.replace(1, 4, "logs");
    home.Write("ODBC.INI", bytes);
    ASSERT_EQ(::chmod(QFile::encodeName(home.File("ODBC.INI")).constData(), 0600), 0);
    OdbcConnectionFile odbc;
    ASSERT_EQ(ReadOdbcConnectionFile(home.File("ODBC.INI"), odbc), OdbcFileStatus::Ok);
    EXPECT_EQ(odbc.dataSource, "logs");
    ASSERT_EQ(::chmod(QFile::encodeName(home.File("ODBC.INI")).constData(), 0644), 0);
    EXPECT_EQ(ReadOdbcConnectionFile(home.File("ODBC.INI"), odbc), OdbcFileStatus::Shared);
}

TEST(OutsideFiles, ASpreadsheetPastItsBoundIsRefusedAndNeverCopied) {
    TempProgramFolder home;
    // 400 MB of nothing, as a sparse file: read whole it once cost 1.2 GB.
    Sparse(home.File("ST_1.csv"), 400LL * 1024 * 1024);
    CSpreadSheet sheet(home.File("ST_1.csv"), ",", true);
    EXPECT_FALSE(sheet.IsOpen());
    EXPECT_TRUE(sheet.TooLarge());
    EXPECT_FALSE(QFileInfo::exists(home.File("ST_1.csv.bak")));
    std::unique_ptr<SpreadsheetRead> read = ReadSpreadsheetRows(sheet);
    IMPORT_TABLE table;
    EXPECT_EQ(ApplySpreadsheetRead(*read, table),
              "The file was not read: a spreadsheet data file holds at most " +
                  QString::number(kMaxSpreadsheetFileBytes / (1024 * 1024)) + " MB.");

    // At its bound a file is read (and copied); one byte more is not.
    home.Write("ST_2.csv", QByteArray(1023, 'x') + '\n');
    CSpreadSheet atBound(home.File("ST_2.csv"), ",", true, 1024);
    EXPECT_TRUE(atBound.IsOpen());
    EXPECT_EQ(home.Read("ST_2.csv.bak"), QByteArray(1023, 'x') + "\r\n");
    home.Write("ST_3.csv", QByteArray(1024, 'x') + '\n');
    EXPECT_TRUE(CSpreadSheet(home.File("ST_3.csv"), ",", true, 1024).TooLarge());
    EXPECT_FALSE(QFileInfo::exists(home.File("ST_3.csv.bak")));

    // The voice table's bound is far smaller.
    Sparse(home.File("VoiceConfig.csv"), 2 * 1024 * 1024);
    EXPECT_FALSE(ReadVoiceConfigFile(home.File("VoiceConfig.csv")).opened);
}

} // namespace
