#pragma once
// Runs the workbook import's reading on a thread of its own: the workbook
// is read within the import's limits and turned into the records to
// import there, and the result is handed to this object's thread at the
// end, so the window answers while a large workbook is read and the shown
// records change only when the result is applied.

#include "records/WorkbookImport.h"
#include "records/XlsxSheet.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

struct WorkbookReadResult {
    XlsxRead read; // its sheet is dropped once the records are taken
    WorkbookImport import;
};

class CWorkbookReader : public QObject {
    Q_OBJECT
  public:
    using Done = std::function<void(WorkbookReadResult&)>;
    using Progress = std::function<void(int percent)>;

    explicit CWorkbookReader(QObject* parent = nullptr);
    // Stops a running read and waits for it; its result is dropped.
    ~CWorkbookReader() override;

    bool Busy() const { return m_busy; }
    // Starts reading path unless a read runs (false then). progress and
    // done run on this object's thread.
    bool Start(const QString& path, Progress progress, Done done);

  private:
    void Deliver(std::shared_ptr<WorkbookReadResult> result);

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_shownPercent{-1};
    bool m_busy = false;
    Progress m_progress;
    Done m_done;
};
