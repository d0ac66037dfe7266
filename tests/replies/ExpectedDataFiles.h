#pragma once
// Logged records for the simulated loggers and the data file the program
// must write for them, byte for byte.

#include "records/DataFileFormat.h"
#include "records/SharedRecords.h"

#include "SimFamilies.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

// A logger's raw integer as the program's float.
inline float Div(int32_t raw, double by) {
    return float(raw / by);
}

// Record i is logged i minutes after 2024-03-05 10:00:00 (the tests run
// in UTC).
inline QDateTime LogTime(int i) {
    return QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC).addSecs(60 * qint64(i));
}

// Record i with these raw values, as the logger holds it.
inline sim::SimRecord LoggedRecord(int i, std::vector<int32_t> values) {
    const QDateTime t = LogTime(i);
    const QDate d = t.date();
    return {sim::PackTime(d.year(), d.month(), d.day(), t.time().hour(), t.time().minute(), 0),
            std::move(values)};
}

// Records one minute apart from 2024-03-05 10:00:00; values(i) gives
// record i's raw values.
inline std::vector<sim::SimRecord> Records(int count,
                                           const std::function<std::vector<int32_t>(int)>& values) {
    std::vector<sim::SimRecord> out;
    for (int i = 0; i < count; ++i)
        out.push_back(LoggedRecord(i, values(i)));
    return out;
}

// The time of record i in the data file.
inline QByteArray TimeText(int i) {
    return LogTime(i).toString("yyyyMMddhhmmss").toLatin1();
}

inline QByteArray RealtimeStamp(const QDateTime& t) {
    return t.toString("yyyyMMddhhmmss").toLatin1();
}

struct Expected {
    QByteArray time;
    std::vector<float> values;
};

// The whole data file the program writes for these records: its head and
// channels as the program holds them, the records as expected here.
inline QByteArray ExpectedDataFile(const std::vector<Expected>& records) {
    DataFileSource s = SharedDataFileSource();
    std::vector<RecordTime> times(records.size());
    std::vector<RecordValues> values(records.size());
    for (size_t r = 0; r < records.size(); ++r) {
        EXPECT_EQ(records[r].time.size(), 14);
        std::memcpy(times[r], records[r].time.constData(), 14);
        std::fill(std::begin(values[r]), std::end(values[r]), 0.0f);
        EXPECT_EQ(int(records[r].values.size()), s.channelCount);
        std::copy(records[r].values.begin(), records[r].values.end(), values[r]);
    }
    s.times = times.data();
    s.values = values.data();
    s.recordCount = uint32_t(records.size());
    return EncodeDataFile(s, DataFileLayout::Marked);
}
