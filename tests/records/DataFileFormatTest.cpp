/*
 * Encodes small record sets to data files, compares them with bytes assembled by hand, and decodes
 * such files again. Set builds the source for the encoder, and Fixed, Int32 and Float build the
 * expected bytes without using it, so a mistake in the encoder cannot cancel itself out. The
 * offsets follow from the file's order: name 24, firmware 5, three 4-byte numbers, four marker
 * words from 41, the serial from 49 and the channel part from 59. In the plain layout the marker
 * words are absent, so what follows lies 8 bytes earlier. The later tests change single fields of
 * a good file to check what the decoder refuses.
 */
#include "records/DataFileFormat.h"
#include "RecordsFixtures.h"
#include "base/ChannelKinds.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pads with zero bytes up to width and also cuts longer text, so the result is exactly width
// bytes. Text that fills the field has no zero at its end.
QByteArray Fixed(const QByteArray& text, int width) {
    return text.leftJustified(width, '\0', true);
}

// The cast keeps the bits of a negative number, so -1 becomes FF FF FF FF.
QByteArray Int32(int32_t v) {
    QByteArray b;
    PutLE(b, uint32_t(v), 4);
    return b;
}

QByteArray Float(float v) {
    QByteArray b;
    PutFloat(b, v);
    return b;
}

// A set of records to write: the table plus head and channels.
struct Set {
    // The table gets at least one row, even for a file without records, while recordCount stays 0.
    Set(int channels, int records, uint16_t deviceType) : table(uint32_t(std::max(records, 1))) {
        src.head.deviceName = "VR536";
        src.head.firmware = "V1.02";
        src.head.diagramMode = 3;
        src.head.deviceType = deviceType;
        src.head.serial = "ABCDEFGHIJ";
        src.channelCount = channels;
        src.recordCount = uint32_t(records);
        src.times = table.times.get();
        src.values = table.values.get();
        for (int r = 0; r < records; ++r) {
            // The seconds are 50 + r, giving 14 characters as long as r is below 50. The tests use
            // at most four records, so 50 to 53.
            const QByteArray time = QByteArray("202401312359") + QByteArray::number(50 + r);
            std::memcpy(table.times[r], time.constData(), 14);
            // Gives each cell its own value, 21.25 for record 2 and channel 1, so swapped rows or
            // channels show. Quarters are exact in a float, which allows comparing with ==.
            for (int ch = 0; ch < channels; ++ch)
                table.values[r][ch] = float(r * 10 + ch) + 0.25f;
        }
    }
    QByteArray Encode(DataFileLayout layout = DataFileLayout::Marked) const {
        return EncodeDataFile(src, layout);
    }
    OwnedTable table;
    DataFileSource src;
};

TEST(DataFile, OneChannelByteForByte) {
    Set s(1, 2, 6);
    s.src.channels[0] = {CHTYPE_TEMP_C, "", "oC", 1};
    s.table.values[0][0] = 21.5f;
    s.table.values[1][0] = -5.25f;
    const QByteArray expected = Fixed("VR536", 24) + "V1.02" + Int32(2) + Int32(1) + Int32(3) +
                                QByteArray::fromHex("0600060006000600") + "ABCDEFGHIJ" + QByteArray(1, '\0') +
                                Fixed("oC", 8) + Int32(1) + "20240131235950" +
                                QByteArray::fromHex("0000AC41") + "20240131235951" +
                                QByteArray::fromHex("0000A8C0");
    EXPECT_EQ(s.Encode(), expected);
    // 49 bytes up to the serial, 10 of serial, then per channel 1 + 8 + 4 for kind, unit and
    // decimals, then two records of 14 + 4: 108 bytes.
    EXPECT_EQ(expected.size(), 49 + 10 + 13 * 1 + 2 * (14 + 4 * 1));
    // The plain layout is the same without the four marker words.
    EXPECT_EQ(s.Encode(DataFileLayout::Plain), QByteArray(expected).remove(41, 8));
}

// With three channels of type 4 the channel part is one kind byte each, 00 01 0E, and the name
// "ignored" must not appear in the file.
TEST(DataFile, MixedKindsByteForByte) {
    Set s(3, 1, 4);
    s.src.channels[0] = {CHTYPE_TEMP_C, "ignored", "oC", 1};
    s.src.channels[1] = {CHTYPE_HUMIDITY, "", "%RH", 1};
    s.src.channels[2] = {CHTYPE_CO2, "", "CO2", 0};
    const QByteArray marked = s.Encode();
    const QByteArray expected = Fixed("VR536", 24) + "V1.02" + Int32(1) + Int32(3) + Int32(3) +
                                QByteArray::fromHex("0400040004000400") + "ABCDEFGHIJ" +
                                QByteArray::fromHex("00010E") + Fixed("oC", 8) + Fixed("%RH", 8) +
                                Fixed("CO2", 8) + Int32(1) + Int32(1) + Int32(0) + "20240131235950" +
                                Float(0.25f) + Float(1.25f) + Float(2.25f);
    EXPECT_EQ(marked, expected);
    EXPECT_EQ(s.Encode(DataFileLayout::Plain), QByteArray(expected).remove(41, 8));
}

TEST(DataFile, UnitTextsAreUtf8CutAtACharacter) {
    Set s(2, 0, 4);
    s.src.channels[0] = {CHTYPE_TEMP_C, "", QString::fromUtf8("ab℃℃"), 0};  // exactly 8 bytes
    s.src.channels[1] = {CHTYPE_TEMP_C, "", QString::fromUtf8("abc℃℃"), 0}; // 9 bytes
    const QByteArray file = s.Encode();
    // Offset 61 is 59 plus the two kind bytes; the second unit starts 8 bytes later. There a cut
    // at 8 bytes would split the last sign, so the whole sign goes and two zeros fill the field.
    EXPECT_EQ(file.mid(61, 8), QByteArray("ab\xE2\x84\x83\xE2\x84\x83"));
    EXPECT_EQ(file.mid(69, 8), Fixed("abc\xE2\x84\x83", 8));
}

TEST(DataFile, EightChannelsWithNamesByteForByte) {
    Set s(8, 1, 97);
    const QByteArray longName(300, 'n');
    for (int ch = 0; ch < 8; ++ch)
        s.src.channels[ch] = {uint8_t(ch % 2), "", ch % 2 ? "%RH" : "oC", 1};
    s.src.channels[0].name = "T1";
    s.src.channels[1].name = QString::fromUtf8("湿度");
    s.src.channels[2].name = QString::fromLatin1(longName);
    const QByteArray file = s.Encode();
    // Each name has its length in bytes before it. Lengths too big for that byte are written as FF
    // and two more bytes, low one first: 300 is 2C01. The five zeros are the empty names of the
    // remaining channels.
    QByteArray names = QByteArray::fromHex("02") + "T1" + QByteArray::fromHex("06") +
                       "\xE6\xB9\xBF\xE5\xBA\xA6" + QByteArray::fromHex("FF2C01") + longName +
                       QByteArray(5, '\0');
    EXPECT_EQ(file.mid(59, names.size()), names);
    QByteArray units;
    for (int ch = 0; ch < 8; ++ch)
        units += Fixed(ch % 2 ? "%RH" : "oC", 8);
    EXPECT_EQ(file.mid(59 + names.size(), 64), units);
    EXPECT_EQ(file.size(), 59 + names.size() + 8 * 12 + 14 + 32);

    // Read back: names restored, kinds from the unit texts.
    const auto content = DecodeDataFile(file);
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->namesStored);
    EXPECT_EQ(content->channels[1].name, QString::fromUtf8("湿度"));
    EXPECT_EQ(content->channels[2].name, QString::fromLatin1(longName));
    // The names take the place of the kind bytes, so the kinds must come from the units: "oC"
    // gives 0 and "%RH" gives 1.
    for (int ch = 0; ch < 8; ++ch)
        EXPECT_EQ(content->channels[ch].type, ch % 2) << ch;

    // Device type 39 stores names whatever the count; the plain layout never.
    Set t(2, 1, 39);
    t.src.channels[0].name = "A";
    t.src.channels[1].name = "B";
    // The literal is split because "\x01A" would be read as the single hex escape 1A.
    EXPECT_EQ(t.Encode().mid(59, 4), QByteArray("\x01"
                                                "A\x01"
                                                "B"));
    EXPECT_EQ(t.Encode(DataFileLayout::Plain).mid(51, 2), QByteArray(2, '\0'));
}

TEST(DataFile, ReadsBothLayoutsBack) {
    Set s(3, 4, 6);
    s.src.channels[0] = {CHTYPE_TEMP_C, "", "oC", 1};
    s.src.channels[1] = {CHTYPE_HUMIDITY, "", "%RH", 2};
    s.src.channels[2] = {CHTYPE_DEW_POINT, "", "DP", 3};
    for (DataFileLayout layout : {DataFileLayout::Marked, DataFileLayout::Plain}) {
        const auto c = DecodeDataFile(s.Encode(layout));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->layout, layout);
        // The name comes back with its zero padding, at the full 24 bytes.
        EXPECT_EQ(c->head.deviceName, Fixed("VR536", 24));
        EXPECT_EQ(c->head.firmware, "V1.02");
        EXPECT_EQ(c->head.serial, "ABCDEFGHIJ");
        EXPECT_EQ(c->head.diagramMode, 3);
        EXPECT_EQ(c->recordCount, 4u);
        EXPECT_EQ(c->channelCount, 3);
        EXPECT_FALSE(c->namesStored);
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(c->channels[ch].type, s.src.channels[ch].type);
            EXPECT_EQ(c->channels[ch].unit, s.src.channels[ch].unit);
            EXPECT_EQ(c->channels[ch].decimals, ch + 1);
        }
        OwnedTable back(4);
        c->CopyRecords(back.Ref());
        for (uint32_t r = 0; r < 4; ++r) {
            EXPECT_EQ(back.Time(r), s.table.Time(r));
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_EQ(back.values[r][ch], s.table.values[r][ch]);
            EXPECT_EQ(back.values[r][3], 99.0f);
        }
    }
    EXPECT_EQ(DecodeDataFile(s.Encode())->head.deviceType, 6);
    // A plain file keeps the word its marker test stopped at ("DC").
    EXPECT_EQ(DecodeDataFile(s.Encode(DataFileLayout::Plain))->head.deviceType, 0x4443);
}

// The first eight characters form four equal words, just like a marker, so that test alone would
// choose the wrong layout and take the serial from the wrong place.
TEST(DataFile, PlainFileWithEqualWordsInItsSerialReadsAsPlain) {
    Set s(1, 2, 6);
    s.src.head.serial = "AAAAAAAAIJ";
    const auto c = DecodeDataFile(s.Encode(DataFileLayout::Plain));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->layout, DataFileLayout::Plain);
    EXPECT_EQ(c->head.serial, "AAAAAAAAIJ");
    EXPECT_EQ(c->Value(1, 0), s.table.values[1][0]);
}

// A marked file of type 97, which is 0x61, with eight channels and no records. firstName is
// inserted raw, its length prefix included, so a test can use any form of it.
QByteArray EightChannelHead(const QByteArray& firstName) {
    QByteArray file = Fixed("K792", 24) + "V1.00" + Int32(0) + Int32(8) + Int32(4) +
                      QByteArray::fromHex("6100610061006100") + "K792000001" + firstName;
    for (int ch = 1; ch < 8; ++ch)
        file += QByteArray(1, '\0');
    for (int ch = 0; ch < 8; ++ch)
        file += Fixed(ch == 0 ? "\xA1\xE6" : "%RH", 8); // GB18030 sign of degrees C
    for (int ch = 0; ch < 8; ++ch)
        file += Int32(1);
    return file;
}

TEST(DataFile, NamesInWideFormAndGb18030) {
    // FF FEFF announces wide characters and 02 counts characters, not bytes: 296E and A65E are
    // U+6E29 and U+5EA6, low byte first.
    const QByteArray wide = QByteArray::fromHex("FFFEFF02") + QByteArray::fromHex("296EA65E");
    auto c = DecodeDataFile(EightChannelHead(wide));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->channels[0].name, QString::fromUtf8("温度"));
    EXPECT_EQ(c->channels[0].unit, QString(QChar(0x2103)));
    EXPECT_EQ(c->channels[0].type, CHTYPE_TEMP_C);
    EXPECT_EQ(c->channels[1].type, CHTYPE_HUMIDITY);

    // Four bytes that are not valid UTF-8, since B6 cannot begin a character, so they have to be
    // read as GB18030.
    c = DecodeDataFile(EightChannelHead(QByteArray::fromHex("04CAAAB6C8")));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->channels[0].name, QString::fromUtf8("湿度"));

    // The longest names a file may hold: 1024 bytes, or 512 wide characters.
    EXPECT_TRUE(DecodeDataFile(EightChannelHead(QByteArray::fromHex("FF0004") + QByteArray(1024, 'x'))));
    EXPECT_FALSE(DecodeDataFile(EightChannelHead(QByteArray::fromHex("FF0104") + QByteArray(1025, 'x'))));
    EXPECT_TRUE(
        DecodeDataFile(EightChannelHead(QByteArray::fromHex("FFFEFFFF0002") + QByteArray(1024, 'x'))));
    EXPECT_FALSE(
        DecodeDataFile(EightChannelHead(QByteArray::fromHex("FFFEFFFF0102") + QByteArray(1026, 'x'))));
    EXPECT_FALSE(DecodeDataFile(EightChannelHead(QByteArray::fromHex("FFFFFFFFFFFFFF"))));
}

TEST(DataFile, RefusesMalformedFiles) {
    Set s(2, 3, 6);
    const QByteArray good = s.Encode();
    ASSERT_TRUE(DecodeDataFile(good));
    // No shorter piece may pass, not even one that ends exactly behind a record, because the
    // record count in the head fixes the size.
    for (qsizetype n = 0; n < good.size(); ++n)
        EXPECT_FALSE(DecodeDataFile(good.left(n))) << "cut at " << n;
    EXPECT_FALSE(DecodeDataFile(good + 'x'));

    // Replaces both counts, at offsets 29 and 33, and leaves the rest of the file as it was.
    auto withCounts = [&](int32_t records, int32_t channels) {
        return QByteArray(good).replace(29, 8, Int32(records) + Int32(channels));
    };
    EXPECT_FALSE(DecodeDataFile(withCounts(3, 0)));
    EXPECT_FALSE(DecodeDataFile(withCounts(3, 18)));
    EXPECT_FALSE(DecodeDataFile(withCounts(-1, 2)));
    EXPECT_FALSE(DecodeDataFile(withCounts(0, 2)));
    // A record of two channels is 14 + 2 * 4 = 22 bytes. With the three records removed, a count
    // of 0 fits the size again and is accepted.
    EXPECT_TRUE(DecodeDataFile(good.left(good.size() - 3 * 22).replace(29, 4, Int32(0))));
}

TEST(DataFile, RecordCountBoundIsMaxLogs) {
    for (int records : {MAX_LOGS, MAX_LOGS + 1}) {
        Set s(1, 0, 6);
        QByteArray file = s.Encode();
        file.replace(29, 4, Int32(records));
        // 18 bytes per record, 14 of time and one float, so the size matches the count in both
        // runs and only the bound can refuse the larger one.
        file.append(QByteArray(qsizetype(records) * 18, '0'));
        EXPECT_EQ(bool(DecodeDataFile(file)), records == MAX_LOGS) << records;
    }
}

} // namespace
