#pragma once
// A view of a record table: time texts and value rows with the shared
// table's stride, so the same code fills the shared table and a test's own.

#include "base/GlobalInfo.h"

#include <cstdint>

using RecordTime = char[14];
using RecordValues = float[MAX_CHANNELS];

struct RecordTableRef {
    RecordTime* times = nullptr;
    RecordValues* values = nullptr;
    uint32_t capacity = 0; // rows the arrays hold
};

// The shared record table of gInfo (MAX_LOGS rows).
inline RecordTableRef SharedRecordTable() {
    return {gInfo.LOGTIME, gInfo.LOGDATA, MAX_LOGS};
}
