/*
 * Turns record stamps into local time by converting the start of an hour once, keeping it for
 * following stamps of that hour and adding minutes and seconds.
 */
#include "display/LogTimeClock.h"

namespace {

int Field(const char* p, int width) {
    int v = 0;
    for (int i = 0; i < width && p[i] >= '0' && p[i] <= '9'; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

} // namespace

void LogTimeFields(const char* stamp, int fields[6]) {
    fields[0] = Field(stamp, 4);
    // The offsets run from 4 for the month to 12 for the seconds, so stamp needs 14 readable
    // characters.
    for (int i = 1; i < 6; ++i)
        fields[i] = Field(stamp + 2 + 2 * i, 2);
}

CTime LogTimeClock::Seconds(const char* stamp) {
    int f[6];
    LogTimeFields(stamp, f);
    if (f[1] == 0) f[1] = 1;
    if (f[2] == 0) {
        f[0] = 2015;
        f[2] = 1;
    }
    // MakeLocalTime gets zeros for minutes and seconds, so their range is checked here.
    if (f[4] > 59 || f[5] > 59) return 0;
    const int64_t key = ((int64_t(f[0]) * 100 + f[1]) * 100 + f[2]) * 100 + f[3];
    if (key != m_hourKey) {
        m_hourKey = key;
        m_hourStart = MakeLocalTime(f[0], f[1], f[2], f[3], 0, 0);
    }
    if (m_hourStart == 0) return 0;
    return m_hourStart + f[4] * 60 + f[5];
}
