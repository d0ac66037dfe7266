/*
 * Runs one spreadsheet read at a time on a worker thread and passes its result back through the Qt
 * event queue. Start takes the busy flag, ReadExcelValue reads and posts, and Deliver calls the
 * callback and frees the flag.
 */
#include "records/SpreadsheetReader.h"

#include "base/GlobalInfo.h"
#include "records/SpreadSheet.h"

#include <chrono>

CSpreadsheetReader::CSpreadsheetReader(QObject* parent) : QObject(parent) {}

CSpreadsheetReader::~CSpreadsheetReader() {
    if (!m_hSheetReadThread.joinable()) return;
    // The thread never waits on this one, so a plain join cannot block.
    gInfo.m_bSheetReadGo = 0;
    m_hSheetReadThread.join();
    // A Deliver still queued is dropped with this object, so the flag must be given back here.
    gInfo.m_bSheetReadBusy = 0;
}

bool CSpreadsheetReader::Start(const QString& path, const QString& sheetName, Done done) {
    int32_t idle = 0;
    if (!gInfo.m_bSheetReadBusy.compare_exchange_strong(idle, 1)) return false;
    if (m_hSheetReadThread.joinable()) m_hSheetReadThread.join();
    // Set before the thread starts, which would otherwise find 0 and report Cancelled.
    gInfo.m_bSheetReadGo = 1;
    m_done = std::move(done);
    m_hSheetReadThread = std::thread([this, path, sheetName] { ReadExcelValue(path, sheetName); });
    return true;
}

void CSpreadsheetReader::ReadExcelValue(QString path, QString sheetName) {
    // A load that follows at once (a double click) may still call it off.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::shared_ptr<SpreadsheetRead> read;
    if (!gInfo.m_bSheetReadGo) {
        read = std::make_shared<SpreadsheetRead>();
        read->outcome = SpreadsheetRead::Outcome::Cancelled;
    } else {
        CSpreadSheet sheet(path, sheetName, true);
        read = ReadSpreadsheetRows(sheet, &gInfo.m_bSheetReadGo);
    }
    QMetaObject::invokeMethod(
        this, [this, read] { Deliver(read); }, Qt::QueuedConnection);
}

void CSpreadsheetReader::Deliver(std::shared_ptr<SpreadsheetRead> read) {
    if (m_hSheetReadThread.joinable()) m_hSheetReadThread.join();
    Done done = std::move(m_done);
    if (done) done(*read);
    gInfo.m_bSheetReadGo = 0;
    // Cleared last: done cannot start another read, and a new read's go flag is not wiped.
    gInfo.m_bSheetReadBusy = 0;
}
