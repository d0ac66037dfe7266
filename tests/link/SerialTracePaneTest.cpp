/*
 * Feeds frames to the serial trace pane through AddTrace and reads the outcome back from its list:
 * cell texts, colours by model role, painted pixels, model signals and keyboard focus. Bytes
 * travel through the global gInfo: a write takes its bytes and length from m_txFrame and m_txLen,
 * a read takes its bytes from m_rxFrame and its length from the argument. So SetTx or SetRx has to
 * run before the AddTrace that shows the frame. The buffers outlive a test, while the pane is
 * built anew in each.
 */
#include "link/SerialTracePane.h"

#include "base/GlobalInfo.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstring>

#include "support/QtPrinters.h"

namespace {

const QColor kWriteBack(255, 178, 92);
const QColor kReadBack(21, 154, 231);

// Byte i holds i, so a cell shows its own index in hex. The whole buffer is zeroed first so that a
// longer earlier frame leaves nothing behind; n must fit m_txFrame.
void SetTx(int n) {
    std::memset(gInfo.m_txFrame, 0, sizeof gInfo.m_txFrame);
    for (int i = 0; i < n; ++i)
        gInfo.m_txFrame[i] = uint8_t(i);
    gInfo.m_txLen = n;
}

// Byte i holds 0xA0 + i cut to eight bits, so byte 32 reads c0 and the pattern wraps to 00 at byte
// 96. No length is stored; the caller passes it to AddTrace.
void SetRx(int n) {
    for (int i = 0; i < n; ++i)
        gInfo.m_rxFrame[i] = uint8_t(0xA0 + i);
}

QString Cell(const CLineColorListCtrl* list, int row, int col) {
    return list->ItemText(row, col);
}

QColor Colour(const CLineColorListCtrl* list, int row, int col, Qt::ItemDataRole role) {
    return list->model()->index(row, col).data(role).value<QBrush>().color();
}

TEST(SerialTracePane, Columns) {
    CSerialTracePane pane;
    CLineColorListCtrl* list = pane.TraceList();
    // Three leading columns and 32 byte columns make 35. Byte i of a frame lands in column 3 + i %
    // 32, which the cell checks of the other tests rely on.
    ASSERT_EQ(list->model()->columnCount(), 35);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Time");
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "Type");
    EXPECT_EQ(list->model()->headerData(2, Qt::Horizontal).toString(), "Total");
    EXPECT_EQ(list->model()->headerData(3, Qt::Horizontal).toString(), "1");
    EXPECT_EQ(list->model()->headerData(34, Qt::Horizontal).toString(), "32");
    EXPECT_EQ(list->columnWidth(0), 80);
    EXPECT_EQ(list->columnWidth(1), 60);
    EXPECT_EQ(list->columnWidth(2), 60);
    EXPECT_EQ(list->columnWidth(20), 32);
}

TEST(SerialTracePane, WriteAndReadRowsWithTheirColours) {
    CSerialTracePane pane;
    CLineColorListCtrl* list = pane.TraceList();
    SetTx(20);
    pane.AddTrace(false, 999); // the length of a write is m_txLen
    ASSERT_EQ(list->RowCount(), 1);
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d \\d\\d\\d$").match(Cell(list, 0, 0)).hasMatch())
        << Cell(list, 0, 0).toStdString();
    EXPECT_EQ(Cell(list, 0, 1), "Write");
    EXPECT_EQ(Cell(list, 0, 2), "20");
    EXPECT_EQ(Cell(list, 0, 3), "00");
    // Byte 19, the last of 20, sits in column 3 + 19 = 22 and reads 13 in hex. Column 23 is the
    // first one left empty.
    EXPECT_EQ(Cell(list, 0, 22), "13");
    EXPECT_EQ(Cell(list, 0, 23), "");
    // The colours belong to the row, so the empty cells behind the last byte must carry them too.
    for (int c = 0; c < 35; ++c) {
        EXPECT_EQ(Colour(list, 0, c, Qt::BackgroundRole), kWriteBack) << c;
        EXPECT_EQ(Colour(list, 0, c, Qt::ForegroundRole), QColor(Qt::black)) << c;
    }

    SetRx(64);
    pane.AddTrace(true, 64);
    // 64 bytes at 32 a row need two rows, on top of the one the write made.
    ASSERT_EQ(list->RowCount(), 3);
    EXPECT_EQ(Cell(list, 1, 1), "Read");
    EXPECT_EQ(Cell(list, 1, 2), "64");
    EXPECT_EQ(Cell(list, 1, 3), "a0");
    // A continuation row leaves the time empty and goes on with byte 32 (c0) up to byte 63 (df).
    EXPECT_EQ(Cell(list, 2, 0), "");
    EXPECT_EQ(Cell(list, 2, 3), "c0");
    EXPECT_EQ(Cell(list, 2, 34), "df");
    EXPECT_EQ(Colour(list, 2, 30, Qt::BackgroundRole), kReadBack);
    EXPECT_EQ(Colour(list, 2, 30, Qt::ForegroundRole), QColor(Qt::white));

    // A frame without bytes adds no row, not even one with a time.
    SetTx(0);
    pane.AddTrace(false, 0);
    EXPECT_EQ(list->RowCount(), 3);
    EXPECT_EQ(pane.TraceRows(), 3);

    // What the user sees: an empty cell of a read row painted in the read colour.
    pane.resize(1400, 200);
    // The columns take 80 + 60 + 60 + 32 * 32 = 1224 pixels, so a width of 1400 shows them without
    // scrolling. The viewport is grabbed, not the list, because visualRect answers in viewport
    // coordinates.
    QImage shot = list->viewport()->grab().toImage();
    QRect cell = list->visualRect(list->model()->index(2, 30));
    EXPECT_EQ(QColor(shot.pixel(cell.topLeft() + QPoint(3, 3))), kReadBack);
    // Column 30 would be byte 27, past the 20 bytes written, so no text covers the centre of this
    // cell.
    cell = list->visualRect(list->model()->index(0, 30));
    EXPECT_EQ(QColor(shot.pixel(cell.center())), kWriteBack);
}

TEST(SerialTracePane, ClearsAbove512RowsBeforeAFrame) {
    CSerialTracePane pane;
    CLineColorListCtrl* list = pane.TraceList();
    SetTx(20);
    for (int i = 0; i < 512; ++i)
        pane.AddTrace(false, 0);
    SetRx(64);
    pane.AddTrace(true, 64); // 512 rows: still added, never split
    // The limit is compared with the rows already there, before the frame goes in. 512 is not
    // above 512, so the list grows to 514; the next frame finds 514, empties the list and leaves
    // just its own two rows.
    EXPECT_EQ(list->RowCount(), 514);
    pane.AddTrace(true, 64);
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(pane.TraceRows(), 2);
    EXPECT_EQ(Cell(list, 0, 1), "Read");
    EXPECT_EQ(Colour(list, 0, 0, Qt::BackgroundRole), kReadBack);

    pane.ClearTrace();
    SetTx(20);
    pane.AddTrace(false, 0);
    ASSERT_EQ(list->RowCount(), 1);
    EXPECT_EQ(Cell(list, 0, 1), "Write");
}

// A reply frame longer than one read of the line is shown whole.
TEST(SerialTracePane, AReplyFrameLongerThanARead) {
    CSerialTracePane pane;
    CLineColorListCtrl* list = pane.TraceList();
    SetRx(2566); // a package of 100 records of 25 bytes
    pane.AddTrace(true, 2566);
    // 80 full rows hold 2560 bytes and the last 6 go to row 80, columns 3 to 8, which makes 81
    // rows.
    ASSERT_EQ(list->RowCount(), 81);
    EXPECT_EQ(Cell(list, 0, 2), "2566");
    // 2560 is a multiple of 256, so the pattern is back at a0 here and ends with a5 at byte 2565.
    EXPECT_EQ(Cell(list, 80, 3), QString::asprintf("%02x", (0xA0 + 2560) & 0xFF));
    EXPECT_EQ(Cell(list, 80, 8), QString::asprintf("%02x", (0xA0 + 2565) & 0xFF));
    EXPECT_EQ(Cell(list, 80, 9), "");
}

// With a screen reader's bridge on, every change of the list is told to it:
// a frame is one insertion and emptying a full list one reset, never a
// message per row or per cell.
int g_accessibleUpdates = 0;
// Asking for the name makes the handler query the element as a bridge would. The counter is global
// because Qt takes a plain function pointer, which can't capture.
void CountUpdate(QAccessibleEvent* event) {
    ++g_accessibleUpdates;
    if (QAccessibleInterface* iface = event->accessibleInterface()) iface->text(QAccessible::Name);
}

TEST(SerialTracePane, FramesAndClearingAreSingleChangesForTheAccessibilityBridge) {
    // Handler and active state apply to the whole process, so both are put back at the end. The
    // inner block destroys the pane before that.
    QAccessible::installUpdateHandler(CountUpdate);
    QAccessible::setActive(true);
    {
        CSerialTracePane pane;
        pane.resize(1400, 300);
        pane.show();
        CLineColorListModel* model = pane.TraceList()->Model();
        int inserted = 0, removed = 0, resets = 0;
        QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
        QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++resets; });
        SetRx(1452);
        // 1452 bytes fill 45 rows and 12 cells of another. The twelfth frame still finds 11 * 46 =
        // 506 rows, below the limit, so nothing is cleared inside the loop.
        for (int i = 0; i < 12; ++i)
            pane.AddTrace(true, 1452); // 46 rows each
        EXPECT_EQ(inserted, 12);
        EXPECT_EQ(pane.TraceRows(), 552);
        // Pending show and layout events are delivered first, so the count that follows belongs to
        // the next AddTrace alone.
        QApplication::processEvents();
        g_accessibleUpdates = 0;
        pane.AddTrace(true, 20); // empties 552 rows first
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(removed, 0);
        EXPECT_EQ(pane.TraceList()->RowCount(), 1);
        // The bound leaves room for a few events but not for one per row, which would be 552.
        EXPECT_LT(g_accessibleUpdates, 10);
    }
    QAccessible::setActive(false);
    QAccessible::installUpdateHandler(nullptr);
}

TEST(SerialTracePane, NeverTakesTheKeyboardFocus) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* pane = new CSerialTracePane(&window);
    layout->addWidget(edit);
    layout->addWidget(pane);
    window.show();
    // Qt reports a focus widget only within the active window, so the window is activated before
    // the edit gets the focus. The ASSERT below confirms this start, without which the final
    // comparison would prove nothing.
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
