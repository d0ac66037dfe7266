#pragma once
// The ".qnda" data file: head (device name 24, firmware 5, int32 record
// count, int32 channel count, int32 chart mode), in the marked layout four
// uint16 words equal to the device type, then the serial (10), one type byte
// or one length-prefixed name per channel, 8-byte unit texts, int32 decimal
// places, and the records (14-digit time, one float32 per channel). All
// numbers little-endian.

#include "records/RecordTable.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

enum class DataFileLayout { Marked, Plain };

inline constexpr int kDataFileHeadSize = 41;
inline constexpr int kDataFileMarkerSize = 8;
inline constexpr int kMaxStoredTextBytes = 1024;

struct DataFileChannel {
    uint8_t type = 0;
    QString name;
    QString unit;
    int32_t decimals = 0;
};

struct DataFileHead {
    QByteArray deviceName; // 24 bytes as held
    QByteArray firmware;   // 5 bytes
    int32_t diagramMode = 0;
    uint16_t deviceType = 0; // the marker word; a plain file gets the last word its marker test read
    QByteArray serial;       // 10 bytes
};

// Whether the channels are described by name instead of type byte.
bool StoresChannelNames(DataFileLayout layout, int channelCount, uint16_t deviceType);

struct DataFileSource {
    DataFileHead head;
    int channelCount = 0;
    DataFileChannel channels[MAX_CHANNELS];
    const RecordTime* times = nullptr;
    const RecordValues* values = nullptr;
    uint32_t recordCount = 0;
};

QByteArray EncodeDataFile(const DataFileSource& source, DataFileLayout layout);

// A file that read well. The records stay in the file bytes until copied.
struct DataFileContent {
    DataFileLayout layout = DataFileLayout::Marked;
    DataFileHead head;
    uint32_t recordCount = 0;
    int channelCount = 0;
    bool namesStored = false;
    DataFileChannel channels[MAX_CHANNELS];

    const char* Time(uint32_t record) const;
    float Value(uint32_t record, int channel) const;
    // Copies the records into rows 0 to recordCount - 1 of table.
    void CopyRecords(RecordTableRef table) const;

    QByteArray bytes;
    qsizetype recordOffset = 0;
};

// Reads either layout: the marked one when the four marker words are equal
// and the file reads whole that way, else the plain one. Nothing is returned
// unless the file is complete and exactly as long as it declares, with 1 to
// 17 channels, at most MAX_LOGS records and names of at most 1024 bytes. A
// file that stores names gets each channel's kind from its unit text.
std::optional<DataFileContent> DecodeDataFile(const QByteArray& bytes);

// Length-prefixed text as the file stores names (UTF-8 bytes).
void AppendPrefixedText(QByteArray& out, const QByteArray& text);
