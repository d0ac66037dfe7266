// The query pane in the started program: the date boxes with their
// calendar, the checks of the Query button with their message, and the
// records a query keeps.

#include "display/DatePickerDlg.h"
#include "app/MainFrame.h"
#include "base/GlobalInfo.h"
#include "display/LeftPanesFixture.h"
#include "display/PopupPlacement.h"
#include "display/Sidebar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

// Four records on three days, two of them on the first day, so that a query can cut within a day
// as well as between days.
const QByteArray kThreeDays = FixtureDataFile({{0, 1}}, {{"20240301080000", {1.0f}},
                                                         {"20240301180000", {2.0f}},
                                                         {"20240302120000", {3.0f}},
                                                         {"20240303090000", {4.0f}}});

// Each test gets a new fixture object and with it a newly started program with the three-day file
// open. The query pointer is borrowed from the program and never deleted here.
class DatePickerTest : public ::testing::Test {
  protected:
    // A fatal failure in here keeps the test body from running, so the tests can use query without
    // checking it for null.
    void SetUp() override {
        app.WriteLogfile("Q1_20240303_0900.qnda", kThreeDays);
        ASSERT_TRUE(app.OpenLogfile("Q1_20240303_0900.qnda"));
        query = app.Query();
        ASSERT_NE(query, nullptr);
    }
    // Writes the dates straight into the edit fields without the calendar, which lets a test enter
    // texts that are no dates. The times must match HH:mm:ss, since QTime::fromString gives an
    // invalid time for other texts.
    void Set(const char* from, const char* fromTime, const char* to, const char* toTime) {
        query->m_cbFrom->setEditText(from);
        query->m_dtFromTime->setTime(QTime::fromString(fromTime, "HH:mm:ss"));
        query->m_cbTo->setEditText(to);
        query->m_dtToTime->setTime(QTime::fromString(toTime, "HH:mm:ss"));
    }
    StartedApp app;
    CDatePickerDlg* query = nullptr;
};

TEST_F(DatePickerTest, QueryChecksTheDatesAndKeepsTheRecordsBetween) {
    const QString pleaseSelect = "Please select date and time first.";
    struct Case {
        const char* from;
        const char* fromTime;
        const char* to;
        const char* toTime;
        uint32_t records; // LOGNUM after the query
        QString message;  // "" for none
    };
    // In the first case the range starts after the 08:00 record and ends one second after the one
    // at 12:00:00 on the second day, which leaves 2 of 4. Where a message is expected, the records
    // stay at 4, so a refused or empty query must not touch them. "2024031" is one digit short,
    // and "10000000" has eight digits but month 00.
    const Case cases[] = {
        {"20240301", "12:00:00", "20240302", "12:00:01", 2, ""},
        // The same day with the To time before the From time passes the check.
        {"20240301", "18:00:00", "20240301", "08:00:00", 4, "No matched logs."},
        {"20240302", "00:00:00", "20240301", "23:59:59", 4, pleaseSelect}, // To before From
        {"Please select date", "00:00:00", "20240303", "00:00:00", 4, pleaseSelect},
        {"2024031", "00:00:00", "20240303", "00:00:00", 4, pleaseSelect},
        {"10000000", "00:00:00", "20240303", "00:00:00", 4, pleaseSelect},
        {"20240301", "00:00:00", "", "00:00:00", 4, pleaseSelect},
        {"20240303", "00:00:00", "20240303", "23:59:59", 1, ""},
    };
    for (const Case& c : cases) {
        // A successful query leaves fewer records behind, 2 after the first case, so the file is
        // opened again to start each case with all four.
        ASSERT_TRUE(app.OpenLogfile("Q1_20240303_0900.qnda"));
        app.prompts.shown.clear();
        // Set to 0 so that the 1 expected below must come from this click. It is expected in every
        // case, also when the dates are refused.
        gInfo.m_bSkipNextSheetRead = 0;
        Set(c.from, c.fromTime, c.to, c.toTime);
        // Goes through the button, so its connection to the query is tested too; further down
        // OnQuery is called directly.
        query->m_btnQuery->click();
        EXPECT_EQ(gInfo.LOGNUM, c.records) << c.from << " " << c.to;
        EXPECT_EQ(gInfo.m_bSkipNextSheetRead, 1);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(app.prompts.shown.empty()) << c.from;
        } else {
            // Must be fatal, because the next line reads the first prompt.
            ASSERT_EQ(app.prompts.shown.size(), 1u) << c.from;
            EXPECT_EQ(app.prompts.shown[0].text, c.message);
        }
    }
    // The failed checks show the error icon; the values are those handed on.
    Set("20240301", "18:00:00", "20240301", "08:00:00");
    query->OnQuery();
    // The times are handed on as the number HHMMSS, so 08:00:00 becomes 80000 without its leading
    // zero. The date is the number YYYYMMDD in the same way.
    EXPECT_EQ(query->m_nFromTime, 180000);
    EXPECT_EQ(query->m_nToTime, 80000);
    EXPECT_EQ(query->m_nFromDate, 20240301);
    Set("20240302", "00:00:00", "20240301", "00:00:00");
    // The query above found nothing and left its own prompt, which would otherwise be counted with
    // the one expected next.
    app.prompts.shown.clear();
    query->OnQuery();
    ASSERT_EQ(app.prompts.shown.size(), 1u);
    EXPECT_EQ(app.prompts.shown[0].icon, Prompts::Icon::Error);
}

TEST_F(DatePickerTest, CalendarChoiceOrNoneFillsTheDateBox) {
    // The script stands in for the user and has to be queued before the popup opens. Its return
    // value is the dialog's result; with Accepted the selected date goes into the box as YYYYMMDD.
    app.prompts.dialogScripts.push_back([](QDialog* dlg) {
        dlg->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2024, 3, 2));
        return int(QDialog::Accepted);
    });
    query->m_cbFrom->showPopup();
    EXPECT_EQ(query->m_cbFrom->currentText(), "20240302");

    // The only script has been used by the first popup, so this one ends without a date and the
    // box keeps its prompt text.
    query->m_cbTo->showPopup(); // closed without a choice
    EXPECT_EQ(query->m_cbTo->currentText(), "Please select date");
    // The From box holds a valid date by now, so the message is due to the To box alone.
    query->OnQuery();
    ASSERT_EQ(app.prompts.shown.size(), 1u);
    EXPECT_EQ(app.prompts.shown[0].text, "Please select date and time first.");
}

// Opens the real calendar with the box at the left edge of the screen and checks where the dialog
// was placed. The placement arithmetic alone is covered by the PopupPlacement test.
TEST_F(DatePickerTest, CalendarStaysWholeOnTheScreenOfItsBox) {
    QWidget* window = query->window();
    // A maximized window would not simply follow move(), so it is made normal first. The events
    // are processed so that the box has its final screen position before the popup is placed from
    // it.
    window->showNormal();
    window->move(0, 0); // the query pane at the left edge of the screen
    QApplication::processEvents();
    QRect shown, screen;
    app.prompts.dialogScripts.push_back([&](QDialog* dlg) {
        // The geometry is read inside the script, while the dialog exists, and before show(), so
        // it is the place chosen by the popup code and not one adjusted by the window system.
        shown = dlg->geometry();
        screen = query->m_cbFrom->screen()->availableGeometry();
        dlg->show();
        QApplication::processEvents();
        EXPECT_TRUE(dlg->grab().save(QStringLiteral(QUENDA_TEST_OUTPUT_DIR "/calendar-popup.png"), "PNG"));
        return int(QDialog::Rejected);
    });
    query->m_cbFrom->showPopup();
    // If the script never ran, the rectangle is still the empty default, and the checks below
    // would mean nothing.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(screen.contains(shown))
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    // Still directly under the box.
    const QPoint boxBottom = query->m_cbFrom->mapToGlobal(QPoint(0, query->m_cbFrom->height()));
    // The point at y = height() is the first pixel row below the box, so the popup touches the box
    // without covering it.
    EXPECT_EQ(shown.top(), boxBottom.y());
}

TEST(PopupPlacement, KeepsThePopupOnTheScreen) {
    const QRect area(0, 0, 1000, 700);
    const QRect owner(10, 300, 150, 25);
    // With a screen of 1000 x 700, a popup at x 850 and 300 wide would end at 1150 and moves to
    // 1000 - 300 = 700. One at y 500 and 250 high would end at 750; it goes above the box, whose
    // top is 300, to y 50, and so does not cover the box.
    struct Case {
        QRect wanted, expected;
    } cases[] = {
        {{100, 325, 300, 250}, {100, 325, 300, 250}}, // fits: unchanged
        {{-140, 325, 300, 250}, {0, 325, 300, 250}},  // past the left edge
        {{850, 325, 300, 250}, {700, 325, 300, 250}}, // past the right edge
        {{100, 500, 300, 250}, {100, 50, 300, 250}},  // past the bottom: above the box
        {{-50, 325, 1200, 250}, {0, 325, 1200, 250}}, // wider than the screen: left edge shown
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepOnScreen(c.wanted, owner, area), c.expected) << c.wanted.x() << "," << c.wanted.y();
}

// Each style is tested in its own block, so the first program is gone before the second one
// starts.
TEST(DatePickerLayout, ClassicPlacesAndNewPlacesBelowTheSidebar) {
    {
        StartedApp app(0);
        CDatePickerDlg* query = app.Query();
        EXPECT_EQ(query->m_cbFrom->geometry(), QRect(42, 20, 150, 30));
        EXPECT_EQ(query->m_dtToTime->geometry(), QRect(197, 50, 90, 25));
        EXPECT_EQ(query->m_btnQuery->geometry(), QRect(100, 100, 120, 30));
        EXPECT_FALSE(query->Sidebar()->Built());
    }
    {
        StartedApp app(1);
        CDatePickerDlg* query = app.Query();
        EXPECT_TRUE(query->Sidebar()->Built());
        // The list's type is spelled out because the pointers have different widget classes, from
        // which no common element type could be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{query->m_cbFrom, query->m_cbTo, query->m_dtFromTime,
                                                          query->m_dtToTime, query->m_btnQuery})
            EXPECT_GE(w->y(), SIDEBAR_HEIGHT);
    }
}

} // namespace
