#pragma once
// Runs body(0) .. body(count - 1) on the chart's own worker threads and the
// calling thread, and returns when all have ended. The workers are kept
// apart from the application's global pool, so a drawing that already runs
// on a pool thread cannot wait on itself. No more threads take part than
// the calling thread may run on at once (its CPU affinity): on one core the
// pieces run in turn on the calling thread, with no hand-over at all.

#include <functional>

void ParallelFor(int count, const std::function<void(int)>& body);

// How many pieces a job is best cut into now: the CPUs the calling thread
// may run on (1 to 16).
int ParallelWidth();
