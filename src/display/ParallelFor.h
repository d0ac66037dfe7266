#pragma once
// Runs body(0) .. body(count - 1) on the chart's own worker threads and the
// calling thread, and returns when all have ended. The workers are kept
// apart from the application's global pool, so a drawing that already runs
// on a pool thread cannot wait on itself.

#include <functional>

void ParallelFor(int count, const std::function<void(int)>& body);

// How many pieces a job is best cut into on this machine.
int ParallelWidth();
