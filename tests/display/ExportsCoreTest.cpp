// The exports' pure parts: value texts, the Excel text byte for byte (also
// under a locale with a decimal comma), the Celsius/Fahrenheit conversion
// and the database connection file.

#include "ChartFixture.h"

#include "base/ChannelKinds.h"
#include "base/GlobalInfo.h"
#include "display/CfConversion.h"
#include "display/ExcelText.h"
#include "display/RecordListSnapshot.h"
#include "records/ExportValue.h"
#include "records/OdbcConnectionFile.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>

namespace {

// Copies exactly 14 characters and no terminator, so the stamp must have at least that many.
void SetStamp(uint32_t r, const char* stamp) {
    std::memcpy(gInfo.LOGTIME[r], stamp, 14);
}

// Three records of a temperature (one decimal) and a humidity (none).
void MakeExcelTable() {
    SetIdentity();
    // Two channels and three records. The zero values and the times made here are only
    // placeholders, replaced in the loop below.
    FillRecords(2, 3, 60, [](uint32_t, int) { return 0.0f; });
    SetChannel(0, {CHTYPE_TEMP_C, "oC", "Temperature", 1});
    SetChannel(1, {CHTYPE_HUMIDITY, "%RH", "Humidity", 0});
    const char* stamps[] = {"20240501120000", "20240501120100", "20240501120200"};
    // The humidities have one, two and three digits, so the padding of the point form shows in
    // each width. 100.04 must come out as 100.0, rounded to its channel's one decimal.
    const float values[3][2] = {{21.5f, 5}, {-3.0f, 45}, {100.04f, 100}};
    for (uint32_t r = 0; r < 3; ++r) {
        SetStamp(r, stamps[r]);
        gInfo.LOGDATA[r][0] = values[r][0];
        gInfo.LOGDATA[r][1] = values[r][1];
    }
}

// Shared by both forms: the decimal comma changes only the values, not the heading. Columns are
// separated by tabs and lines end with CR LF.
const QByteArray kExcelHead = "Logger Name:\tTH Logger\r\n"
                              "Serial Number:\tABCDEFGHIJ\r\n"
                              "Logs Amount:\t3\r\n"
                              "SN\tDATE\tTIME\toC\t%RH\r\n";

// The point form pads each value on the left to at least three characters: 5 becomes "  5" and 45
// becomes " 45", while 100 and -3.0 are long enough already.
const QByteArray kExcelPoint = kExcelHead + "1\t2024-05-01\t12:00:00\t21.5\t  5\r\n"
                                            "2\t2024-05-01\t12:01:00\t-3.0\t 45\r\n"
                                            "3\t2024-05-01\t12:02:00\t100.0\t100\r\n";

// The comma form has no padding, so 5 stays a single character.
const QByteArray kExcelComma = kExcelHead + "1\t2024-05-01\t12:00:00\t21,5\t5\r\n"
                                            "2\t2024-05-01\t12:01:00\t-3,0\t45\r\n"
                                            "3\t2024-05-01\t12:02:00\t100,0\t100\r\n";

// A locale whose decimal separator is a comma, made for the test when the
// system has none; false when none can be had.
bool UseCommaLocale(QTemporaryDir& dir) {
    // On success the locale stays in force for the whole process; the caller has to set it back.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return true;
    const QString target = dir.filePath("de_DE.UTF-8");
    // localedef compiles the locale into a subfolder of the caller's directory. The result is
    // looked for there, so the directory has to live as long as the locale is used.
    if (QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", target}) != 0) return false;
    // LOCPATH tells the C library where to look for locales, so it has to be set before setlocale
    // is tried again.
    qputenv("LOCPATH", QFile::encodeName(dir.path()));
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

} // namespace

// Compares the two append functions with reference formatting over many values. Among them are
// numbers exactly between two results, such as 2.5 without decimals or 0.125 with two, and -0.04,
// which rounds to zero at one decimal.
TEST(ExportValue, MatchesThePrintfFormatsOfTheText) {
    const float values[] = {0.0f,   21.46f, -3.25f, 7.0f, 0.05f,  -0.04f,  1234.5678f, 99.95f, 1e7f,
                            -1e-3f, 0.5f,   -0.5f,  2.5f, 0.125f, -0.375f, 1.0625f,    9.5f,   -99.5f};
    for (float v : values) {
        for (int decimals : {-1, 0, 1, 2, 3, 4, 5}) {
            // Only 1 to 3 decimals are honoured; -1, 4 and 5 count as none, just like 0.
            const int n = decimals >= 1 && decimals <= 3 ? decimals : 0;
            std::string fixed;
            AppendFixedValue(fixed, v, decimals, 3);
            // The width of 3 is a minimum: 7 without decimals becomes "  7", and longer numbers
            // are not cut. QString::asprintf does not follow the C locale, so the reference always
            // has a decimal point.
            EXPECT_EQ(fixed, QString::asprintf("%3.*f", n, double(v)).toStdString()) << v << " " << decimals;
            // The comma form is the data list's cell text, byte for byte.
            std::string comma;
            AppendCommaValue(comma, v, decimals);
            EXPECT_EQ(QString::fromStdString(comma), FormatExportValue(v, decimals)) << v << " " << decimals;
        }
    }
    // The text starts with its own tab, so values can be appended to a line one after another
    // without a separator in between.
    EXPECT_EQ(FormatExportValue(21.46f, 1), "\t21,5");
    EXPECT_EQ(FormatExportValue(21.46f, 0), "\t21");
    EXPECT_EQ(FormatExportValue(-3.25f, 2), "\t-3,25");
    EXPECT_EQ(FormatExportValue(7.0f, 5), "\t7");
}

// The flag alone selects the form: false for the decimal point with padding, true for the comma.
// Both texts are built from the same table.
TEST(ExcelText, LinesAndValuesByteForByte) {
    MakeExcelTable();
    EXPECT_EQ(BuildExcelText(ExcelTextLabels(), false), kExcelPoint);
    EXPECT_EQ(BuildExcelText(ExcelTextLabels(), true), kExcelComma);
}

// The text must not depend on the locale of the process. A formatter that follows it would put
// commas into the point form as well.
TEST(ExcelText, SameBytesUnderACommaLocale) {
    QTemporaryDir dir;
    if (!UseCommaLocale(dir)) GTEST_SKIP() << "no locale with a decimal comma";
    char probe[16];
    // Without this check the test could pass under a locale with a decimal point and prove
    // nothing.
    std::snprintf(probe, sizeof probe, "%.1f", 21.5);
    EXPECT_STREQ(probe, "21,5"); // the locale is really in force
    MakeExcelTable();
    // Both texts are built while the comma locale is in force and compared only after it is set
    // back to "C", so the checks and the tests that follow run under the normal locale.
    const QByteArray point = BuildExcelText(ExcelTextLabels(), false);
    const QByteArray comma = BuildExcelText(ExcelTextLabels(), true);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(point, kExcelPoint);
    EXPECT_EQ(comma, kExcelComma);
}

TEST(ExcelText, NamedChannelsAndNoChannels) {
    MakeExcelTable();
    // With this device type and names for the channels, a column title is the name, a hyphen and
    // the unit, as in CH1-oC.
    gInfo.m_deviceType = 39;
    gInfo.CHNAME[0] = "CH1";
    gInfo.CHNAME[1] = "CH2";
    EXPECT_TRUE(BuildExcelText(ExcelTextLabels(), false).contains("SN\tDATE\tTIME\tCH1-oC\tCH2-%RH\r\n"));
    // A full name and serial field have no terminator.
    std::memset(gInfo.m_deviceName, 'N', sizeof gInfo.m_deviceName);
    // Without channels the records are still listed, each line ending after the time with no tab
    // behind it.
    gInfo.CHNUM = 0;
    const QByteArray text = BuildExcelText(ExcelTextLabels(), false);
    // The name fills its field of 24 characters completely, so reading has to stop at the field's
    // size instead of looking for a zero byte.
    EXPECT_TRUE(text.startsWith("Logger Name:\t" + QByteArray(24, 'N') + "\r\n"));
    EXPECT_TRUE(text.endsWith("SN\tDATE\tTIME\r\n1\t2024-05-01\t12:00:00\r\n2\t2024-05-01\t12:01:00\r\n"
                              "3\t2024-05-01\t12:02:00\r\n"));
}

// The first case meets all the conditions and each later one changes a single condition, so a
// failure points to the condition that is not honoured. One channel that is not Celsius is enough
// to disable the conversion.
TEST(CfConversion, EnableRule) {
    struct Case {
        const char* name;
        uint32_t records;
        int fileLoaded;
        int realtime;
        uint8_t secondKind;
        bool enabled;
    };
    const Case cases[] = {
        {"two Celsius channels of a data file", 10, 1, 0, CHTYPE_TEMP_C, true},
        {"no records", 0, 1, 0, CHTYPE_TEMP_C, false},
        {"a converted copy", 10, 0, 0, CHTYPE_TEMP_C, false},
        {"real-time sampling", 10, 1, 1, CHTYPE_TEMP_C, false},
        {"a humidity channel", 10, 1, 0, CHTYPE_HUMIDITY, false},
        {"a Fahrenheit channel", 10, 1, 0, CHTYPE_TEMP_F, false},
    };
    for (const Case& c : cases) {
        // Fills the table anew for each case; the record count and the flags are overwritten
        // afterwards with those of the case.
        FillRecords(2, 10, 60, [](uint32_t, int) { return 20.0f; });
        gInfo.LOGNUM = c.records;
        gInfo.m_bFileLoaded = c.fileLoaded;
        gInfo.m_bRealtime = c.realtime;
        gInfo.CHTYPES[0] = CHTYPE_TEMP_C;
        gInfo.CHTYPES[1] = c.secondKind;
        EXPECT_EQ(CfConversionEnabled(), c.enabled) << c.name;
    }
    // gInfo outlives the test, so a flag left set would reach the tests that run later.
    gInfo.m_bRealtime = 0;
}

TEST(CfConversion, BothDirectionsAndTheDewPoint) {
    // Temperature and dew point start with the same values, 25 to 28, so after the conversion they
    // must still agree. The humidity is 50 in every record.
    FillRecords(3, 4, 60, [](uint32_t r, int c) { return c == 1 ? 50.0f : 25.0f + float(r); });
    SetChannel(0, {CHTYPE_TEMP_C, "oC", "", 1});
    SetChannel(1, {CHTYPE_HUMIDITY, "%RH", "", 1});
    SetChannel(2, {CHTYPE_DEW_POINT, "DP", "", 1});
    // The conversion runs although a humidity channel is present, so it does not apply the rule of
    // CfConversionEnabled itself; its callers have to ask first. Channels 0 and 2 change their
    // values here, and the result is 2.
    EXPECT_EQ(ConvertCelsiusFahrenheit(), 2);
    EXPECT_EQ(gInfo.LOGDATA[0][0], 77.0f);
    // 28 * 1.8 + 32 = 82.4 is calculated in double and narrowed to float once at the end. The
    // comparison is exact, so calculating in float could already fail in the last bit.
    EXPECT_EQ(gInfo.LOGDATA[3][0], float(28.0 * 1.8 + 32));
    EXPECT_EQ(gInfo.LOGDATA[0][1], 50.0f); // humidity untouched
    EXPECT_EQ(gInfo.LOGDATA[0][2], 77.0f); // the dew point follows once
    // The type of the temperature channel decides the direction of the next call: now Fahrenheit,
    // it will be converted back. The dew point keeps its type and follows the temperature, so its
    // unit cannot be told from its own type.
    EXPECT_EQ(gInfo.CHTYPES[0], CHTYPE_TEMP_F);
    EXPECT_EQ(gInfo.CHTYPES[2], CHTYPE_DEW_POINT);
    // Unit and title are replaced by the standard texts of the new type, so the empty title given
    // above does not survive.
    EXPECT_EQ(gInfo.CHUNIT[0], ChannelTextsForType(CHTYPE_TEMP_F).unit);
    EXPECT_EQ(gInfo.CHTITLE[0], ChannelTextsForType(CHTYPE_TEMP_F).title);

    // And back: the subtraction in single precision, the division in double.
    gInfo.LOGDATA[1][0] = 100.3f;
    EXPECT_EQ(ConvertCelsiusFahrenheit(), 2);
    // The first value makes the full round trip: 25 * 1.8 + 32 = 77, and (77 - 32) / 1.8 = 25.
    EXPECT_EQ(gInfo.LOGDATA[0][0], 25.0f);
    EXPECT_EQ(gInfo.LOGDATA[1][0], float((100.3f - 32.0f) / 1.8));
    EXPECT_EQ(gInfo.LOGDATA[0][2], 25.0f);
    EXPECT_EQ(gInfo.CHTYPES[0], CHTYPE_TEMP_C);

    // No temperature: nothing converted, the dew point neither.
    gInfo.CHTYPES[0] = CHTYPE_HUMIDITY;
    EXPECT_EQ(ConvertCelsiusFahrenheit(), 0);
    EXPECT_EQ(gInfo.LOGDATA[0][2], 25.0f);
}

TEST(OdbcConnectionFile, FieldsAndConnectionStrings) {
    // Byte 0 holds the kind, followed by text fields of 16 bytes each: the data source at 1, the
    // user at 17 and the password at 33. Each replace puts in as many bytes as it takes out, so
    // the later offsets stay valid.
    QByteArray bytes(128, '\0');
    bytes[0] = 1;
    bytes.replace(1, 16, "quenda_pg_source"); // 16 characters, no terminator
    bytes.replace(17, 6, "lab;x}");
    bytes.replace(33, 8, "pw;DSN=x");
    const OdbcConnectionFile f = ParseOdbcConnectionFile(bytes);
    EXPECT_EQ(f.kind, 1);
    // The name fills its field to the last byte and the user follows at once, so reading must stop
    // after 16 bytes even without a zero byte.
    EXPECT_EQ(f.dataSource, "quenda_pg_source");
    EXPECT_EQ(f.userId, "lab;x}");
    EXPECT_EQ(f.password, "pw;DSN=x");
    // A value with special characters is put in braces and each closing brace in it is doubled, so
    // lab;x} becomes {lab;x}}}. The ";DSN=x" in the password thus stays part of the value and does
    // not start another entry.
    EXPECT_EQ(OdbcConnectionString(f, "/base/"), "DSN=quenda_pg_source;UID={lab;x}}};PWD={pw;DSN=x}");

    OdbcConnectionFile other = f;
    other.kind = 2;
    EXPECT_TRUE(OdbcConnectionString(other, "/base/").endsWith("};Mars_Connection=yes"));
    // Kind 0 and unknown kinds: the data folder's database.
    for (uint8_t kind : {0, 7}) {
        other.kind = kind;
        EXPECT_EQ(OdbcConnectionString(other, "/base/"), "DSN=quillbrae8;Database=/base/quillbrae8.db");
    }
    // The kind is still 7 from the loop, so this is again the data folder's database. The
    // semicolon in the folder's name makes the whole path need braces.
    EXPECT_EQ(OdbcConnectionString(other, "/da;ta/"), "DSN=quillbrae8;Database={/da;ta/quillbrae8.db}");
    // A leading space also calls for braces, although the value has no other special character.
    EXPECT_EQ(QuoteOdbcValue(" lab"), "{ lab}");
    other.kind = ODBC_KIND_NONE;
    EXPECT_EQ(OdbcConnectionString(other, "/base/"), "");

    // A short file: the missing bytes are zero bytes.
    const OdbcConnectionFile shortFile = ParseOdbcConnectionFile(QByteArray("\x01"
                                                                            "abc",
                                                                            4));
    // Of the data source only three bytes are there, and the password's offset, 33, lies far
    // beyond the end; both must be read without running past the four bytes.
    EXPECT_EQ(shortFile.dataSource, "abc");
    EXPECT_EQ(shortFile.password, "");
}

// Qt's ODBC driver puts "DSN=" before a name that holds neither "DRIVER="
// nor "SERVER=", and makes one that holds ".dsn" a file data source: the
// name handed to it must come out as the connection string itself.
TEST(OdbcConnectionFile, QtReceivesANameThatBecomesTheStringItself) {
    // Where Qt would add "DSN=", the name has it cut off. Where a DRIVER= or server= inside a
    // value keeps Qt from adding it, the string stays whole, otherwise it would arrive without its
    // "DSN=". An empty name means that no form would arrive unchanged.
    const struct {
        const char* connection;
        const char* name; // "" refused
    } cases[] = {
        {"DSN=lab;UID=quenda;PWD=secret", "lab;UID=quenda;PWD=secret"},
        {"DSN=quillbrae8;Database=/base/quillbrae8.db", "quillbrae8;Database=/base/quillbrae8.db"},
        // Handed on whole by Qt: the string is already what it gets.
        {"DSN=lab;UID=quenda;PWD={a;DRIVER=/tmp/x.so}", "DSN=lab;UID=quenda;PWD={a;DRIVER=/tmp/x.so}"},
        {"DSN=lab;UID=server=1;PWD=x", "DSN=lab;UID=server=1;PWD=x"},
        // Would become FILEDSN=...: refused, in any case of letters.
        {"DSN=lab;UID=quenda;PWD=my.dsn", ""},
        {"DSN=quillbrae8;Database=/home/u/Old.DSN/quillbrae8.db", ""},
        // Not a data source string of the program.
        {"DRIVER={SQLite3};Database=/x.db", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtOdbcDatabaseName(QString::fromLatin1(c.connection)), QString::fromLatin1(c.name))
            << c.connection;
}

TEST(OdbcConnectionFile, UsedOnlyWhileOnlyItsOwnerMayReadIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ODBC.INI");
    OdbcConnectionFile f;
    // A file that does not exist has a status of its own, apart from one that is refused.
    EXPECT_EQ(ReadOdbcConnectionFile(path, f), OdbcFileStatus::Missing);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The literal is split because a hex escape takes in all the hex digits that follow: "\x02dsn"
    // would begin with the single byte 0x2d. The length 4 is the kind and three letters.
    file.write(QByteArray("\x02"
                          "dsn",
                          4));
    file.close();
    // One additional read permission, for others, is enough for the file to be refused.
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    EXPECT_EQ(ReadOdbcConnectionFile(path, f), OdbcFileStatus::Shared);
    // A refused file leaves the result as it was, so nothing of its content reaches the caller.
    EXPECT_EQ(f.dataSource, "");
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    // The same bytes are accepted once only the owner has access, so the refusal above was due to
    // the permissions alone.
    EXPECT_EQ(ReadOdbcConnectionFile(path, f), OdbcFileStatus::Ok);
    EXPECT_EQ(f.kind, 2);
    EXPECT_EQ(f.dataSource, "dsn");
}

TEST(DatabaseExportValues, TimeWithoutSecondsAndOneDecimal) {
    // The seconds are cut off, not rounded: 14:07:59 becomes 14:07:00 and not 14:08:00.
    EXPECT_EQ(DatabaseTimeText("20240305140759"), "2024-03-05 14:07:00");
    EXPECT_EQ(RoundToTenth(21.46f), 21.5);
    // -3.25 is exactly representable and lies halfway between two tenths; it has to go away from
    // zero, to -3.3.
    EXPECT_EQ(RoundToTenth(-3.25f), -3.3);
    EXPECT_EQ(RoundToTenth(7.0f), 7.0);
}

TEST(DatabaseExportErrors, ClassifiedByStateAndTheSqliteResultCode) {
    // Without the SQLite flag the state decides: class 23 is a refused record, while class 08 and
    // 57P01 mean a lost connection. With it the native code decides, because the states HY000 and
    // S1000 only say that there was an error. Extended codes count by their low byte: 2067 - 8 *
    // 256 = 19, the constraint error. The same 19 without the flag is Other, since native numbers
    // differ between databases.
    const struct {
        const char* state;
        int native;
        bool sqlite;
        DatabaseErrorKind kind;
    } cases[] = {
        {"23505", 1, false, DatabaseErrorKind::Refused}, // unique key (PostgreSQL)
        {"23514", 1, false, DatabaseErrorKind::Refused}, // check
        {"23000", 2627, false, DatabaseErrorKind::Refused},
        {"42P01", 1, false, DatabaseErrorKind::Other}, // no such table
        {"42S02", 208, false, DatabaseErrorKind::Other},
        {"42501", 1, false, DatabaseErrorKind::Other}, // no permission
        {"08S01", 1, false, DatabaseErrorKind::Lost},
        {"08003", 0, false, DatabaseErrorKind::Lost},
        {"57P01", 1, false, DatabaseErrorKind::Lost}, // server shut down
        {"HY000", 19, false, DatabaseErrorKind::Other},
        {"S1000", 19, true, DatabaseErrorKind::Refused},   // SQLITE_CONSTRAINT
        {"HY000", 2067, true, DatabaseErrorKind::Refused}, // SQLITE_CONSTRAINT_UNIQUE
        {"S1000", 20, true, DatabaseErrorKind::Refused},   // SQLITE_MISMATCH
        {"S1000", 1, true, DatabaseErrorKind::Other},      // no such table
        {"S1000", 13, true, DatabaseErrorKind::Other},     // disk full
        {"", 0, true, DatabaseErrorKind::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyDatabaseError(c.state, c.native, c.sqlite), c.kind) << c.state << " " << c.native;
}
