// Menu bar and "Standard" toolbar of the main frame, chosen by language and
// UI style, with the toolbar pictures and keyboard shortcuts.

#include "app/CommandBarLayout.h"
#include "app/CommandTexts.h"
#include "base/GlobalInfo.h"
#include "app/MainFrame.h"
#include "base/TextLookup.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QToolBar>

namespace {

// The caption without its mnemonic marker and shortcut column, as tooltips
// and toolbar texts show it.
QString PlainCaption(const QString& caption) {
    // For example, "Save && E&xit\tAlt+F4" loses its shortcut column here, becomes "Save \x01
    // Exit" while the double ampersand is parked, and ends as "Save & Exit".
    QString text = caption.section('\t', 0, 0);
    // Must come before the single ampersands are dropped: "(&O)" would otherwise leave "(O)" in
    // the text.
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove('&');
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text.trimmed();
}

// Gives an empty icon when the name is null or the SVG cannot be loaded, so a command without a
// picture still gets its button.
QIcon ToolbarIcon(const char* name, QSize size) {
    QIcon icon;
    if (!name) return icon;
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
    if (!renderer.isValid()) return icon;
    // One pixmap for normal and one for double density screens: a 36 x 32 icon is drawn at 36 x 32
    // and at 72 x 64 pixels, the second marked with ratio 2 so that Qt still lays it out as 36 x
    // 32.
    for (int scale : {1, 2}) {
        QPixmap pm(size * scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        renderer.render(&p);
        p.end();
        pm.setDevicePixelRatio(scale);
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace

void CMainFrame::CreateMenuBar() {
    const bool english = gInfo.m_nLanguage == 1;
    m_pMenuBar = new QMenuBar(this);
    m_pMenuBar->setObjectName(QStringLiteral("Menu Bar"));
    for (const MenuLayout& layout : MenuLayouts()) {
        QMenu* menu = m_pMenuBar->addMenu(QString::fromUtf8(english ? layout.english : layout.chinese));
        // TranslateMenuBar reads this id back to look up the title of the menu.
        menu->menuAction()->setData(layout.id);
        for (int id : layout.items) {
            if (id == 0) {
                menu->addSeparator();
                continue;
            }
            // Menu and toolbar share the one action the command table holds for an id, so text,
            // icon and enabled state set on either side show in both.
            QAction* action = m_commands.Action(id);
            if (const CommandText* t = FindCommandText(id)) {
                action->setText(QString::fromUtf8(english ? t->english : t->chinese));
                m_commands.SetName(id, QString::fromLatin1(t->name));
            }
            menu->addAction(action);
        }
        m_commands.WatchMenu(menu);
    }
    setMenuBar(m_pMenuBar);
}

// Needs m_nToolbarId to be set and, where the style has a menu bar, CreateMenuBar to have run
// first: an action whose text is already filled keeps its menu caption.
void CMainFrame::CreateToolBar() {
    const bool english = gInfo.m_nLanguage == 1;
    const ButtonSize size = ToolbarButtonSize(m_nToolbarId);
    m_pStandardBar = new QToolBar(QStringLiteral("Standard"), this);
    m_pStandardBar->setObjectName(QStringLiteral("Standard"));
    m_pStandardBar->setProperty("resourceId", m_nToolbarId);
    // Buttons 32 wide get square icons; every other width gets 36 x 32.
    const QSize iconSize = size.width == 32 ? QSize(32, 32) : QSize(36, 32);
    m_pStandardBar->setIconSize(iconSize);
    m_pStandardBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int id : ToolbarCommands(m_nToolbarId)) {
        if (id == 0) {
            m_pStandardBar->addSeparator();
            continue;
        }
        QAction* action = m_commands.Action(id);
        if (const CommandText* t = FindCommandText(id)) {
            // Without a menu bar the toolbar is the only place of the caption.
            if (action->text().isEmpty())
                action->setText(QString::fromUtf8(english ? t->english : t->chinese));
            // A null button text leaves the tooltip alone.
            const char* button = english ? t->button : t->buttonCn;
            if (button) action->setToolTip(QString::fromUtf8(button));
            action->setIcon(ToolbarIcon(t->icon, iconSize));
            m_commands.SetName(id, QString::fromLatin1(t->name));
        }
        m_pStandardBar->addAction(action);
    }
    // The button widgets exist only after their actions were added, so the fixed size is applied
    // in a second pass that leaves out separators.
    for (QAction* a : m_pStandardBar->actions())
        if (QWidget* w = m_pStandardBar->widgetForAction(a); w && !a->isSeparator())
            w->setFixedSize(size.width, size.height);
    addToolBar(Qt::TopToolBarArea, m_pStandardBar);

    // Shortcuts work with or without a menu bar, so they live on the frame.
    std::map<int, QList<QKeySequence>> keys;
    // Grouped by command first because setShortcuts replaces the whole list: with two keys for one
    // command, setting them one at a time would keep only the second.
    for (const Accelerator& a : Accelerators())
        keys[a.commandId].append(QKeySequence(QString::fromLatin1(a.keys)));
    for (auto& [id, list] : keys) {
        QAction* action = m_commands.Action(id);
        action->setShortcuts(list);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
}

// Looks up each caption by its decimal id and passes the present text along with it. Without a
// menu bar nothing is translated, and the toolbar keeps the captions and tooltips CreateToolBar
// gave it.
void CMainFrame::TranslateMenuBar() {
    if (!m_pMenuBar) return;
    // A std::function, since the lambda has to call itself by name for submenus.
    std::function<void(QMenu*)> translateItems = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            if (a->menu()) {
                translateItems(a->menu());
                continue;
            }
            const int id = a->data().toInt();
            QString text = GetMainFrmText(std::to_string(id), a->text());
            a->setText(text);
            // The action is shared with the toolbar, so for a command found in both this replaces
            // the tooltip set by CreateToolBar.
            a->setToolTip(PlainCaption(text));
        }
    };
    for (QAction* top : m_pMenuBar->actions()) {
        const int id = top->data().toInt();
        QString text = GetMainFrmText(std::to_string(id), top->text());
        top->setText(text);
        if (top->menu()) translateItems(top->menu());
    }
}
