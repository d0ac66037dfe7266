#pragma once
// Types into a property grid as a user does: opens the item's editor, picks
// the option (lists) or types the text, presses Enter, and waits until the
// grid shows what the pane took.

#include "panes/PropertyGridView.h"
#include "support/EventLoopWait.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

// A value typed into a grid item (the option picked, for a list) and what
// the grid shows once the pane took it.
struct GridEdit {
    int id;
    QString typed;
    QString shown;
};

inline void TypeIntoGrid(CPropertyGridView* grid, int id, const QString& typed, const QString& shown) {
    QTreeWidget* tree = grid->Tree();
    QTreeWidgetItem* row = grid->Row(id);
    ASSERT_NE(row, nullptr) << id;
    ASSERT_FALSE(row->isHidden()) << id;
    ASSERT_TRUE(row->flags() & Qt::ItemIsEditable) << id;
    tree->setCurrentItem(row, 1);
    tree->editItem(row, 1);
    QWidget* editor = tree->indexWidget(tree->currentIndex());
    ASSERT_NE(editor, nullptr) << "no editor for " << id;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int at = combo->findText(typed);
        ASSERT_GE(at, 0) << id << " offers no " << typed.toStdString();
        combo->setCurrentIndex(at);
    } else {
        auto* line = qobject_cast<QLineEdit*>(editor);
        ASSERT_NE(line, nullptr) << id;
        line->selectAll();
        line->insert(typed);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    EXPECT_TRUE(
        RunUntil([&] { return !tree->indexWidget(tree->currentIndex()) && row->text(1) == shown; }, 3000))
        << id << " shows " << row->text(1).toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void TypeIntoGrid(CPropertyGridView* grid, const GridEdit& e) {
    TypeIntoGrid(grid, e.id, e.typed, e.shown);
}
