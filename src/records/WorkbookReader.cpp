/*
 * Reads a workbook on a worker thread and brings progress and result back to the object's own
 * thread by queued calls. The worker posts Deliver as its last step; Deliver joins it, clears the
 * busy mark and calls the done callback. While the worker runs, the members both threads use are
 * the two atomics; the callbacks and m_busy belong to the object's thread.
 */
#include "records/WorkbookReader.h"

CWorkbookReader::CWorkbookReader(QObject* parent) : QObject(parent) {}

CWorkbookReader::~CWorkbookReader() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

bool CWorkbookReader::Start(const QString& path, Progress progress, Done done) {
    if (m_busy) return false;
    // Assigning to a std::thread that is still joinable ends the program, so an earlier thread is
    // joined first.
    if (m_thread.joinable()) m_thread.join();
    m_busy = true;
    m_stop = false;
    m_shownPercent = -1;
    m_progress = std::move(progress);
    m_done = std::move(done);
    m_thread = std::thread([this, path] {
        auto result = std::make_shared<WorkbookReadResult>();
        XlsxProgress watch;
        watch.stop = &m_stop;
        watch.percent = [this](int percent) {
            // One queued update per step, never a pile of them.
            if (m_shownPercent.exchange(percent) == percent) return;
            QMetaObject::invokeMethod(
                this,
                [this, percent] {
                    if (m_busy && m_progress) m_progress(percent);
                },
                Qt::QueuedConnection);
        };
        result->read = ReadXlsxSheet(path, WorkbookImportLimits(), watch);
        if (result->read.sheet) {
            result->import = ImportWorkbookRows(*result->read.sheet);
            result->read.sheet.reset();
        }
        QMetaObject::invokeMethod(
            this, [this, result] { Deliver(result); }, Qt::QueuedConnection);
    });
    return true;
}

void CWorkbookReader::Deliver(std::shared_ptr<WorkbookReadResult> result) {
    if (m_thread.joinable()) m_thread.join();
    m_busy = false;
    // Taken out before the call and after m_busy is cleared, so the callback can itself start the
    // next read.
    Done done = std::move(m_done);
    m_progress = nullptr;
    if (done) done(*result);
}
