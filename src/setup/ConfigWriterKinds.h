#pragma once
// The writer most loggers take: it asks whether to synchronize the
// configuration, waits 2.6 s for the logger's zero acknowledgement and says
// so in the progress window; it shows the first violation, or, in its list
// form, every violation numbered under a heading.

#include "setup/ConfigWriter.h"

inline constexpr TextRef kSyncQuestion = {"51373",
                                          "\r\nAre you sure to synchronize the configuration to the logger?"};
// The same question under the key of the first K247 kind and the K792 pane.
inline constexpr TextRef kSyncQuestionFirst = {
    "51367", "\r\nAre you sure to synchronize the configuration to the logger?"};
inline constexpr TextRef kSyncProgress = {"51372", "Synchronizing the configuration to the logger..."};
inline constexpr TextRef kInvalidHeading = {"51368", "Configuration is invalid."};

using WriterChecks = std::vector<QString> (*)(const WriterInput&);
using WriterBlock = std::vector<uint8_t> (*)(const WriterInput&, std::vector<QString>&);

constexpr ConfigWriter SyncWriter(const char* name, WriterChecks validate, WriterBlock block) {
    return {.name = name,
            .question = kSyncQuestion,
            .expectedReply = uint8_t(0),
            .progress = kSyncProgress,
            .validate = validate,
            .block = block};
}

// listSpaced false: each text brings its own blank after the number.
constexpr ConfigWriter SyncListWriter(const char* name, WriterChecks validate, WriterBlock block,
                                      TextRef heading = kInvalidHeading, TextRef question = kSyncQuestion,
                                      bool listSpaced = true) {
    ConfigWriter w = SyncWriter(name, validate, block);
    w.question = question;
    w.style = ViolationStyle::List;
    w.heading = heading;
    w.listSpaced = listSpaced;
    return w;
}
