#pragma once
// The zoom cut of the record table.

#include <cstdint>

// Keeps records first .. last - 1, moved to the front of the table, and
// recomputes the statistics. `last` is limited to the record count; an
// empty or reversed range changes nothing. The caller redraws.
void ZoomToRecords(uint32_t first, uint32_t last);
