#include "link/SerialTracePane.h"

#include "base/GlobalInfo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <cstring>

#include "support/QtPrinters.h"

namespace {

const QColor kWriteBack(255, 178, 92);
const QColor kReadBack(21, 154, 231);

void SetTx(int n) {
    std::memset(gInfo.m_txFrame, 0, sizeof gInfo.m_txFrame);
    for (int i = 0; i < n; ++i)
        gInfo.m_txFrame[i] = uint8_t(i);
    gInfo.m_txLen = n;
}

void SetRx(int n) {
    for (int i = 0; i < n; ++i)
        gInfo.m_rxFrame[i] = uint8_t(0xA0 + i);
}

QString Cell(const QTableWidget* list, int row, int col) {
    auto* item = list->item(row, col);
    return item ? item->text() : QString();
}

TEST(SerialTracePane, Columns) {
    CSerialTracePane pane;
    QTableWidget* list = pane.TraceList();
    ASSERT_EQ(list->columnCount(), 35);
    EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "Time");
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "Type");
    EXPECT_EQ(list->horizontalHeaderItem(2)->text(), "Total");
    EXPECT_EQ(list->horizontalHeaderItem(3)->text(), "1");
    EXPECT_EQ(list->horizontalHeaderItem(34)->text(), "32");
    EXPECT_EQ(list->columnWidth(0), 80);
    EXPECT_EQ(list->columnWidth(1), 60);
    EXPECT_EQ(list->columnWidth(2), 60);
    EXPECT_EQ(list->columnWidth(20), 32);
}

TEST(SerialTracePane, WriteAndReadRowsWithTheirColours) {
    CSerialTracePane pane;
    QTableWidget* list = pane.TraceList();
    SetTx(20);
    pane.AddTrace(false, 999); // the length of a write is m_txLen
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d \\d\\d\\d$").match(Cell(list, 0, 0)).hasMatch())
        << Cell(list, 0, 0).toStdString();
    EXPECT_EQ(Cell(list, 0, 1), "Write");
    EXPECT_EQ(Cell(list, 0, 2), "20");
    EXPECT_EQ(Cell(list, 0, 3), "00");
    EXPECT_EQ(Cell(list, 0, 22), "13");
    EXPECT_EQ(Cell(list, 0, 23), "");
    for (int c = 0; c < 35; ++c) {
        EXPECT_EQ(list->item(0, c)->background().color(), kWriteBack) << c;
        EXPECT_EQ(list->item(0, c)->foreground().color(), QColor(Qt::black)) << c;
    }

    SetRx(64);
    pane.AddTrace(true, 64);
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(Cell(list, 1, 1), "Read");
    EXPECT_EQ(Cell(list, 1, 2), "64");
    EXPECT_EQ(Cell(list, 1, 3), "a0");
    EXPECT_EQ(Cell(list, 2, 0), "");
    EXPECT_EQ(Cell(list, 2, 3), "c0");
    EXPECT_EQ(Cell(list, 2, 34), "df");
    EXPECT_EQ(list->item(2, 30)->background().color(), kReadBack);
    EXPECT_EQ(list->item(2, 30)->foreground().color(), QColor(Qt::white));

    SetTx(0);
    pane.AddTrace(false, 0);
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_EQ(pane.TraceRows(), 3);

    // What the user sees: an empty cell of a read row painted in the read colour.
    pane.resize(1400, 200);
    QImage shot = list->viewport()->grab().toImage();
    QRect cell = list->visualRect(list->model()->index(2, 30));
    EXPECT_EQ(QColor(shot.pixel(cell.topLeft() + QPoint(3, 3))), kReadBack);
    cell = list->visualRect(list->model()->index(0, 30));
    EXPECT_EQ(QColor(shot.pixel(cell.center())), kWriteBack);
}

TEST(SerialTracePane, ClearsAbove512RowsBeforeAFrame) {
    CSerialTracePane pane;
    QTableWidget* list = pane.TraceList();
    SetTx(20);
    for (int i = 0; i < 512; ++i)
        pane.AddTrace(false, 0);
    SetRx(64);
    pane.AddTrace(true, 64); // 512 rows: still added, never split
    EXPECT_EQ(list->rowCount(), 514);
    pane.AddTrace(true, 64);
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(pane.TraceRows(), 2);
    EXPECT_EQ(Cell(list, 0, 1), "Read");
    EXPECT_EQ(list->item(0, 0)->background().color(), kReadBack);

    pane.ClearTrace();
    SetTx(20);
    pane.AddTrace(false, 0);
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(Cell(list, 0, 1), "Write");
}

TEST(SerialTracePane, NeverTakesTheKeyboardFocus) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* pane = new CSerialTracePane(&window);
    layout->addWidget(edit);
    layout->addWidget(pane);
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    SetTx(40);
    for (int i = 0; i < 5; ++i)
        pane->AddTrace(false, 0);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(pane->TraceList()->focusPolicy(), Qt::NoFocus);
}

} // namespace
