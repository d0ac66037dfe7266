#include "display/ParallelFor.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

namespace {

QThreadPool& Workers() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::max(1, ParallelWidth() - 1));
        return p;
    }();
    return *pool;
}

} // namespace

int ParallelWidth() {
    return std::clamp(QThread::idealThreadCount(), 1, 16);
}

void ParallelFor(int count, const std::function<void(int)>& body) {
    if (count <= 0) return;
    if (count == 1) {
        body(0);
        return;
    }
    // Pieces are taken in order by whoever is free, this thread included.
    std::atomic<int> next{0};
    auto drain = [&] {
        for (int i = next++; i < count; i = next++)
            body(i);
    };
    const int helpers = std::min(count - 1, Workers().maxThreadCount());
    QSemaphore done;
    for (int h = 0; h < helpers; ++h)
        Workers().start([&] {
            drain();
            done.release();
        });
    drain();
    done.acquire(helpers);
}
