#pragma once
// The voice command table "VoiceConfig.csv": for each phrase the answer
// spoken and shown, or the address a phrase opens. Read once at start-up
// on a worker of its own; the file is only read, never written.
//
// Each row after the title row: number, text, first phrase, its answer,
// second phrase, its answer; fields split at every comma, no quoting. A
// short row fills what it has; a later row with the same phrase overwrites
// the fields it carries.

#include "base/GlobalInfo.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <map>
#include <string>

inline constexpr const char* kVoiceConfigFileName = "VoiceConfig.csv";

struct VoiceConfigRead {
    bool found = false;  // the file exists
    bool opened = false; // it gave at least one row
    int rows = 0;        // data rows read (the title row not counted)
    QList<int> noPhrase; // numbers of rows (1-based) that carry no phrase
    QList<int> noAnswer; // rows with a phrase that needs an answer but has none
    std::map<std::string, VOICE_CONFIG_ITEM> items;
    bool stopped = false; // the keep-reading flag was cleared
};

// Reads the table; keepReading (when given) is tested before every row.
VoiceConfigRead ReadVoiceConfigFile(const QString& path, const std::atomic<int32_t>* keepReading = nullptr);

// The table to read: the base folder's, else the program folder's, else
// the one the program ships in its data folder. Empty when none exists.
QString VoiceConfigPath(const QString& baseDir, const QString& programDir, const QString& dataDir);

// What to tell the user about a table that was found but is damaged;
// empty when it read well (or was not found).
QString VoiceConfigProblem(const QString& path, const VoiceConfigRead& read);

// The start-up read: takes the spreadsheet busy flag (waiting while the
// spreadsheet import holds it, until stop is set), reads the table of
// path, fills map and gives the flag back. Returns what was read.
VoiceConfigRead ReadVoiceConfig_ExcelValue(const QString& path, LockedVoiceMap& map,
                                           const std::atomic<bool>& stop);
