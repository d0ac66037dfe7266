#pragma once
// Waits in tests while the program's event loop keeps running (timers,
// queued blocks from the comm thread, nested dialogs).

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <thread>

// Runs the event loop until done() is true; false after timeoutMs.
template <class Done> bool RunUntil(Done done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Runs the event loop for ms milliseconds.
inline void RunFor(int ms) {
    RunUntil([] { return false; }, ms);
}
