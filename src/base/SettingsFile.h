#pragma once
// The settings file "quenda.ini": 1024 bytes of fixed binary layout in the
// program folder (port, baud rate, display options, data folder, fixed Y axis).

#include <QByteArray>
#include <QString>

#include <cstdint>

constexpr int SETTINGS_FILE_SIZE = 1024;
constexpr int SETTINGS_MAX_READ_PATH = 255;  // longest path the reader takes
constexpr int SETTINGS_MAX_WRITE_PATH = 260; // longest path the writers store

struct SettingsRecord {
    int32_t comPort = 3;
    uint32_t baudRate = 19200;
    uint8_t reservedByte5 = 10;
    int32_t showDewPoint = 1;
    int32_t showTHCombined = 1;
    int32_t showHighLowLines = 0;
    int32_t showDeleteDialog = 1;
    int32_t excelComma = 0;
    QString baseDir; // empty: keep the program folder
    int32_t yAxisFixed = 0;
    float yUpper = 100.0f;
    float yLower = -100.0f;
};

// The 1024-byte image of the record; empty when the path is too long.
QByteArray EncodeSettingsFile(const SettingsRecord& settings);

// Reads an image of any length; missing bytes read as zero. An image shorter
// than the 12-byte header is treated as no file (the defaults).
SettingsRecord DecodeSettingsFile(const QByteArray& image);

// Copies between the record and gInfo. Applying keeps the base folder when
// the record holds none.
SettingsRecord SettingsFromGlobal();
void ApplySettingsToGlobal(const SettingsRecord& settings);

enum class SettingsWriteResult { Ok, PathTooLong, CannotWrite };

// Reads folder/quenda.ini into gInfo; the defaults when it cannot be read.
// Returns true when a file was read.
bool ReadSettingsFile(const QString& folder);

// Writes gInfo's settings to folder/quenda.ini atomically.
SettingsWriteResult WriteSettingsFile(const QString& folder);
