#pragma once
// Local time of the 14-digit record stamps ("YYYYMMDDhhmmss"), read the way
// the chart's time axis reads them: fields as numbers, a month of 0 taken
// as January, a day of 0 as 1 January 2015, an impossible time as 0.
// Consecutive stamps mostly share their hour, so the costly local-time
// conversion runs once per hour seen.

#include "base/DateTimeText.h"

class LogTimeClock {
  public:
    CTime Seconds(const char* stamp);

  private:
    int64_t m_hourKey = -1;
    CTime m_hourStart = 0;
};

// The six numeric fields of a stamp (each read up to its first non-digit).
void LogTimeFields(const char* stamp, int fields[6]);
