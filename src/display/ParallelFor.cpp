#include "display/ParallelFor.h"

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

#include <sched.h>

namespace {

constexpr int kMostThreads = 16;

QThreadPool& Workers() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(kMostThreads - 1);
        return p;
    }();
    return *pool;
}

} // namespace

int ParallelWidth() {
    // Asked each time: a process pinned to fewer CPUs (taskset, a
    // container's quota set as affinity) gains nothing from more threads.
    cpu_set_t set;
    CPU_ZERO(&set);
    int cpus = 1;
    if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = CPU_COUNT(&set);
    return std::clamp(cpus, 1, kMostThreads);
}

void ParallelFor(int count, const std::function<void(int)>& body) {
    if (count <= 0) return;
    const int helpers = std::min(count, ParallelWidth()) - 1;
    if (helpers <= 0) {
        for (int i = 0; i < count; ++i)
            body(i);
        return;
    }
    // Pieces are taken in order by whoever is free, this thread included.
    std::atomic<int> next{0};
    auto drain = [&] {
        for (int i = next++; i < count; i = next++)
            body(i);
    };
    QSemaphore done;
    for (int h = 0; h < helpers; ++h)
        Workers().start([&] {
            drain();
            done.release();
        });
    drain();
    done.acquire(helpers);
}
