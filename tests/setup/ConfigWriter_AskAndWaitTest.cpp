// What each writer asks, how it tells violations, what it waits for and
// what the progress window says: the frame tests check the bytes, this
// table the words around them.
#include "base/TextLookup.h"
#include "setup/ConfigWriter.h"
#include "setup/ConfigWriter_K792.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

// Holds one row of expectations per writer and compares it with the writer's own fields: the
// question, the style of its messages, the heading, the timeout, the expected reply and the
// progress text. Texts are looked up by key through WriterText, with the language file cleared so
// that the defaults come out. The first test walks the table; the second compares the full
// question texts, because the table holds only their keys. No frame is built here. A change to a
// writer's wording or waiting time has to be matched in its row.
struct Words {
    const ConfigWriter* writer;
    const char* name;
    const char* questionKey;
    ViolationStyle style;
    const char* headingKey; // nullptr: no heading
    bool listSpaced;
    int timeoutMs;
    std::optional<uint8_t> reply;
    const char* progressKey; // nullptr: the default as it is
    const char* progress;
};

constexpr auto kFirst = ViolationStyle::FirstViolation;
constexpr auto kList = ViolationStyle::List;
constexpr auto kAsIs = ViolationStyle::FirstAsIs;
const char* const kSyncing = "Synchronizing the configuration to the logger...";
const char* const kSetting = "Begin to set new configuration to the logger...";

// In these rows a heading key goes with the kList style and with no other, and listSpaced is false
// only in list rows. For the reply, std::nullopt and uint8_t(0) are different expectations: the
// first means that no code is named, the second names the code 0.
const Words kWords[] = {
    {&kConfigWriter_VR536, "SyncConfig_VR536", "51318", kFirst, nullptr, true, 2600, std::nullopt, nullptr,
     kSyncing},
    {&kConfigWriter_VR295, "SetNewConfig_VR295", "51340", kList, "51341", false, 3900, uint8_t('V'), "51356",
     kSetting},
    {&kConfigWriter_K468T2, "SetNewConfig_K468T2", "51357", kAsIs, nullptr, true, 3900, uint8_t('V'), "51356",
     kSetting},
    {&kConfigWriter_K247_10, "SyncConfig_K247_10", "51367", kList, "51368", true, 2600, uint8_t(0), "51372",
     kSyncing},
    {&kConfigWriter_K247_20, "SyncConfig_K247_20", "51373", kFirst, nullptr, true, 2600, uint8_t(0), "51372",
     kSyncing},
    {&kConfigWriter_K247_40, "SyncConfig_K247_40", "51373", kList, "51368", true, 2600, uint8_t(0), "51372",
     kSyncing},
    {&kConfigWriter_K247_50, "SyncConfig_K247_50", "51373", kFirst, nullptr, true, 2600, uint8_t(0), "51372",
     kSyncing},
    {&kConfigWriter_K247, "SyncConfig_K247", "51373", kFirst, nullptr, true, 2600, uint8_t(0), "51372",
     kSyncing},
    {&kConfigWriter_K468T8, "SyncConfig_K468T8", "51318", kAsIs, nullptr, true, 2600, std::nullopt, "51322",
     kSyncing},
    {&kConfigWriter_K468T8_Dev81, "SyncConfig_K468T8_Dev81", "51318", kAsIs, nullptr, true, 2600,
     std::nullopt, "51322", kSyncing},
    {&kConfigWriter_K468T8_Dev80, "SyncConfig_K468T8_Dev80", "51318", kAsIs, nullptr, true, 2600,
     std::nullopt, "51322", kSyncing},
    {&kConfigWriter_VR263, "SyncConfig_VR263", "51373", kFirst, nullptr, true, 2600, uint8_t(0), "51372",
     kSyncing},
    {&kConfigWriter_VR6291, "SetNewConfig_VR6291", "51340", kAsIs, nullptr, true, 2600, uint8_t('V'), "51356",
     kSetting},
    {&kConfigWriter_K375, "SyncConfig_K375", "51373", kList, "51341", true, 2600, uint8_t(0), "51372",
     kSyncing},
    {&kConfigWriter_K931, "SyncConfig_K931", "51373", kList, "51368", true, 2600, uint8_t(0), "51372",
     kSyncing},
    {&kConfigWriter_K792, "SyncConfig_K792", "51367", kList, "51368", false, 2600, uint8_t(0), "51372",
     kSyncing},
    {&kConfigWriter_K792_Dev97, "SyncConfig_K792_Dev97", "51373", kList, "51368", false, 2600, uint8_t(0),
     "51372", kSyncing},
};

bool SameKey(const char* a, const char* b) {
    // A missing key equals only another missing key. This must come first, because strcmp may not
    // be given a null pointer.
    if (!a || !b) return a == b;
    // Compares the characters, since equal literals in different source files need not share an
    // address.
    return std::strcmp(a, b) == 0;
}

} // namespace

TEST(ConfigWriterWords, EachWriterAsksTellsAndWaitsAsItsLoggerExpects) {
    // A loaded language file could supply other texts for the same keys and fail the comparisons
    // with the English defaults.
    ClearLanguageFile();
    for (const Words& c : kWords) {
        SCOPED_TRACE(c.name);
        const ConfigWriter& w = *c.writer;
        EXPECT_STREQ(w.name, c.name);
        EXPECT_TRUE(SameKey(w.question.key, c.questionKey));
        EXPECT_EQ(w.style, c.style);
        EXPECT_TRUE(SameKey(w.heading.key, c.headingKey));
        // Rows without a heading have no text to look up. Both heading keys in the table, 51341
        // and 51368, must give the same default.
        if (c.headingKey) {
            EXPECT_EQ(WriterText(w.heading), "Configuration is invalid.");
        }
        EXPECT_EQ(w.listSpaced, c.listSpaced);
        EXPECT_EQ(w.timeoutMs, c.timeoutMs);
        // Compares two optionals, so a writer without a reply code does not match a row that
        // expects 0.
        EXPECT_EQ(w.expectedReply, c.reply);
        EXPECT_TRUE(SameKey(w.progress.key, c.progressKey));
        // Checked even where the progress key is null, as for VR536, whose default must then come
        // out without a lookup key.
        EXPECT_EQ(WriterText(w.progress), c.progress);
        EXPECT_TRUE(w.block);
        // The K247 short kind and the VR263 writer check nothing.
        const std::string name = c.name;
        // The name is a std::string here so that != compares text; on two char pointers it would
        // compare addresses. The test fails both when a listed writer gains a check and when
        // another loses its own.
        EXPECT_EQ(w.validate != nullptr, name != "SyncConfig_K247_50" && name != "SyncConfig_VR263");
        EXPECT_FALSE(w.stop);
    }
}

TEST(ConfigWriterWords, QuestionsKeepTheirOwnDefaults) {
    ClearLanguageFile();
    // The leading line break belongs to the default text, and it must survive the lookup. Writers
    // with the keys 51367 and 51373 share this wording, so the key alone does not tell which text
    // is shown.
    const QString sync = QStringLiteral("\r\nAre you sure to synchronize the configuration to the logger?");
    const QString set = QStringLiteral("Are you sure to set new configuration to the logger?");
    const struct {
        const ConfigWriter* writer;
        QString text;
    } cases[] = {
        {&kConfigWriter_VR536, QStringLiteral("Synchronize the configuration to the logger?")},
        {&kConfigWriter_K468T8, QStringLiteral("Synchronize the configuration to the logger?")},
        {&kConfigWriter_VR295, set},
        {&kConfigWriter_K468T2, set},
        {&kConfigWriter_VR6291, set},
        {&kConfigWriter_K247_10, sync},
        {&kConfigWriter_K247_20, sync},
        {&kConfigWriter_VR263, sync},
        {&kConfigWriter_K375, sync},
        {&kConfigWriter_K931, sync},
        {&kConfigWriter_K792, sync},
        {&kConfigWriter_K792_Dev97, sync},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer->name);
        // Looks the text up through the writer's own key and default, so a default changed in one
        // writer shows up under that writer's name in the trace.
        EXPECT_EQ(WriterText(c.writer->question), c.text);
    }
}
