#pragma once
// The serial trace: every frame sent to the logger and every block read
// back, as rows of a list coloured by direction.

#include "display/LineColorListCtrl.h"

#include <QWidget>

class CSerialTracePane : public QWidget {
    Q_OBJECT
  public:
    explicit CSerialTracePane(QWidget* parent = nullptr);

    // Adds one frame: for a read the length bytes of gInfo.m_rxFrame, for a
    // write the m_txLen bytes of m_txFrame (length is ignored). A list of
    // more than 512 rows is emptied first, so a frame is never split.
    void AddTrace(bool read, int length);

    // Empties the list (the Serial Trace command does this on showing it).
    void ClearTrace();

    CLineColorListCtrl* TraceList() const { return m_wndTraceList; }
    int TraceRows() const { return m_nTraceRows; }

  private:
    CLineColorListCtrl* m_wndTraceList;
    int m_nTraceRows = 0;
};
