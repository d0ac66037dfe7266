/*
 * Checks the values and buffer sizes that the global gInfo starts with, and that a LockedFlagMap
 * reads false for a key never set and can be shared by two threads.
 */
#include "base/GlobalInfo.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(GlobalInfo, StartValues) {
    EXPECT_FLOAT_EQ(gInfo.m_fScale, 1.0f);
    EXPECT_EQ(gInfo.m_nFileOpenState, FILE_STATE_START);
    EXPECT_EQ(gInfo.LOGNUM, 0u);
    EXPECT_EQ(sizeof gInfo.LOGTIME[0], 14u);
    EXPECT_EQ(sizeof gInfo.m_txFrame, 1452u);
    EXPECT_EQ(sizeof gInfo.m_downloadBuf, 2097152u);
    EXPECT_EQ(sizeof gInfo.m_deviceName, 25u);
    EXPECT_EQ(sizeof gInfo.m_firmware, 5u);
}

TEST(GlobalInfo, FlagMapAbsentKeyIsDisabledAndSharedSafely) {
    LockedFlagMap map;
    EXPECT_FALSE(map.Get("ID_LOG_CONNECT"));
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i)
            map.Set("ID_LOG_CONNECT", i % 2 == 0);
    });
    for (int i = 0; i < 2000; ++i)
        (void)map.Get("ID_LOG_CONNECT");
    writer.join();
    // The last write has i = 1999, which is odd, so it stores false. The join makes sure it came
    // before this read.
    EXPECT_FALSE(map.Get("ID_LOG_CONNECT"));
    map.Set("ID_LOG_DATALIST", true);
    EXPECT_TRUE(map.Get("ID_LOG_DATALIST"));
}

} // namespace
