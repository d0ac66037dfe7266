// The property grid's editors for each kind, used as a user would: the
// drop-down, the check box, the date/time editor; read-only rows greyed and
// closed to editing.
#include "panes/PropertyGridView.h"
#include "panes/PropertyModel.h"
#include "support/EventLoopWait.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Row 202 keeps its value here instead of in a DEVICE_SETTINGS member: the two lambdas in the
// table read and write this string, so the test can compare it directly after an edit.
QString g_when = "2026-01-02 03:04:05";

// One category with one row for each editor kind. A List choice pairs its label with the number
// stored, so picking "Celsius" puts 1 in m_tempUnit. The trailing true on row 203 is what makes it
// read-only.
const PaneTable kTable{0,
                       {nullptr, "test"},
                       {{{nullptr, "Kinds"},
                         {
                             {200,
                              {nullptr, "Unit"},
                              PropertyKind::List,
                              PANE_FIELD(m_tempUnit),
                              false,
                              false,
                              {{{nullptr, "Fahrenheit"}, 0}, {{nullptr, "Celsius"}, 1}}},
                             {201, {nullptr, "Sound"}, PropertyKind::Check, PANE_FIELD(m_soundAlarm)},
                             {202,
                              {nullptr, "Start"},
                              PropertyKind::DateTime,
                              {{},
                               0,
                               0,
                               nullptr,
                               [](const DEVICE_SETTINGS&) { return g_when; },
                               [](DEVICE_SETTINGS&, const QString& v, const QString&) {
                                   g_when = v;
                                   return QString();
                               }}},
                             {203, {nullptr, "Logs"}, PropertyKind::Text, PANE_FIELD(m_logCount), true},
                         }}}};

// Sends Return straight to the open editor. Qt's item delegate commits the value through the event
// loop, after the key press has been handled, so callers wait with RunUntil before they look at
// the result.
void Enter(QWidget* editor) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
}

} // namespace

TEST(PropertyGridView, EditorsByKind) {
    // Zeroed settings make the unit 0, which is why row 200 first reads "Fahrenheit".
    DEVICE_SETTINGS s{};
    s.m_logCount = 42;
    PropertyModel model(kTable);
    model.Build();
    CPropertyGridView view;
    view.resize(300, 400);
    view.SetModel(&model);
    model.Refresh(s, {});
    view.Sync();
    // The view only reports an edit. This handler stores it in s through the model, then syncs the
    // view, so the row text is already up to date once s has changed.
    QObject::connect(&view, &CPropertyGridView::ValueEdited, [&](int id, const QString& text) {
        model.SetValue(id, text, s);
        view.Sync();
    });
    QTreeWidget* tree = view.Tree();
    EXPECT_EQ(view.Row(200)->text(1), "Fahrenheit");

    tree->setCurrentItem(view.Row(200), 1);
    tree->editItem(view.Row(200), 1);
    // The editor is looked up through the current index, so the cell has to be made current before
    // it is opened.
    auto* combo = qobject_cast<QComboBox*>(tree->indexWidget(tree->currentIndex()));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    combo->setCurrentIndex(1);
    Enter(combo);
    EXPECT_TRUE(RunUntil([&] { return s.m_tempUnit == 1; }, 2000));
    EXPECT_EQ(view.Row(200)->text(1), "Celsius");

    // A check box has no editor to commit: changing the state reports the edit at once, so no wait
    // is needed before the next check.
    view.Row(201)->setCheckState(1, Qt::Checked);
    EXPECT_EQ(s.m_soundAlarm, 1);

    tree->setCurrentItem(view.Row(202), 1);
    tree->editItem(view.Row(202), 1);
    auto* when = qobject_cast<QDateTimeEdit*>(tree->indexWidget(tree->currentIndex()));
    ASSERT_NE(when, nullptr);
    EXPECT_EQ(when->dateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    when->setDateTime(QDateTime(QDate(2027, 6, 7), QTime(8, 9, 10)));
    Enter(when);
    EXPECT_TRUE(RunUntil([&] { return g_when == "2027-06-07 08:09:10"; }, 2000));

    QTreeWidgetItem* logs = view.Row(203);
    EXPECT_EQ(logs->text(1), "42");
    EXPECT_FALSE(logs->flags() & Qt::ItemIsEditable);
    // Compared with an editable row instead of a fixed colour, so the check holds under any
    // palette that tells the two apart.
    EXPECT_NE(logs->foreground(1).color(), view.Row(200)->foreground(1).color());
    tree->setCurrentItem(logs, 1);
    tree->editItem(logs, 1);
    EXPECT_EQ(tree->indexWidget(tree->currentIndex()), nullptr);
}
