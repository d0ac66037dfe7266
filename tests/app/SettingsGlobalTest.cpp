// The settings record and the global fields it is kept in: every field goes
// over in both directions, and a record without a data folder keeps the one
// in use.
#include "base/GlobalInfo.h"
#include "base/SettingsFile.h"

#include <gtest/gtest.h>

namespace {

SettingsRecord Distinct(const QString& baseDir) {
    SettingsRecord r;
    r.comPort = 11;
    r.baudRate = 115200;
    r.reservedByte5 = 42;
    r.showDewPoint = 0;
    r.showTHCombined = 2;
    r.showHighLowLines = 3;
    r.showDeleteDialog = 0;
    r.excelComma = 4;
    r.baseDir = baseDir;
    r.yAxisFixed = 1;
    r.yUpper = 37.5f;
    r.yLower = -12.5f;
    return r;
}

} // namespace

TEST(SettingsGlobal, EveryFieldGoesOverBothWays) {
    const struct {
        const char* what;
        QString recordDir;
        QString inUse;
        QString kept;
    } cases[] = {
        {"with a data folder", "/data/loggers/", "/home/quenda/", "/data/loggers/"},
        {"without one", "", "/home/quenda/", "/home/quenda/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gInfo.m_strBaseDir = c.inUse;
        const SettingsRecord r = Distinct(c.recordDir);
        ApplySettingsToGlobal(r);
        EXPECT_EQ(gInfo.m_strBaseDir, c.kept);
        SettingsRecord expected = r;
        expected.baseDir = c.kept;
        EXPECT_EQ(EncodeSettingsFile(SettingsFromGlobal()), EncodeSettingsFile(expected));
        EXPECT_EQ(gInfo.m_baudRate, 115200);
        EXPECT_EQ(gInfo.m_nSettingsByte5, 42);
        EXPECT_EQ(gInfo.m_fYLower, -12.5f);
    }
}
