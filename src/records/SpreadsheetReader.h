#pragma once
// Runs the spreadsheet reader on a thread of its own. The thread reads into
// a result that it hands to this object's thread when it ends, so the
// shown data are never seen half-filled. One read at a time: the shared
// busy flag (m_bSheetReadBusy) is taken when a read starts and given back
// when its result has been handed over.

#include "records/SpreadsheetFile.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <thread>

class CSpreadsheetReader : public QObject {
    Q_OBJECT
  public:
    using Done = std::function<void(SpreadsheetRead&)>;

    explicit CSpreadsheetReader(QObject* parent = nullptr);
    // Stops a running read (it ends at its next row) and waits for it.
    ~CSpreadsheetReader() override;

    // Starts reading unless a read runs (false then, nothing started).
    // `done` runs on this object's thread with the result.
    bool Start(const QString& path, const QString& sheetName, Done done);

  private:
    void ReadExcelValue(QString path, QString sheetName);
    void Deliver(std::shared_ptr<SpreadsheetRead> read);

    std::thread m_hSheetReadThread;
    Done m_done;
};
