#pragma once
// One entry per command: id, resource name, action, enabled predicate and
// handler. Qt has no idle-time update of menus and toolbars, so one refresh
// evaluates every predicate, sets the actions and records the states that
// the voice-command thread and the popup menus read in m_cmdEnabledMap.
// It runs on a short timer, before a menu opens and after each command.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>
#include <string>

class LockedFlagMap;
class QAction;
class QMenu;

class CommandTable : public QObject {
    Q_OBJECT
  public:
    using Predicate = std::function<bool()>;
    using Handler = std::function<void()>;

    struct Entry {
        int id = 0;
        QString name; // resource name, e.g. "ID_LOG_CONNECT"
        QAction* action = nullptr;
        Predicate enabled;  // the update rule; none: enabled when handled
        Predicate checked;  // check mark; none: not checkable
        Handler handler;    // none: the command does nothing
        std::string mapKey; // key in the command-enabled map; empty: none
        bool hasHandler = false;
    };

    CommandTable(LockedFlagMap& enabledMap, QObject* parent = nullptr);

    // The action of a command, created on first use (owned by the table).
    QAction* Action(int id);

    // Gives a command its resource name (shown nowhere; used for the map
    // and diagnostics).
    void SetName(int id, const QString& name);

    // The command's effect. A command with neither handler nor update rule
    // is disabled, like an unhandled menu item.
    void SetHandler(int id, Handler handler);

    // The update rule; with a map key the state is also stored under it.
    void SetUpdate(int id, Predicate enabled, const std::string& mapKey = {});
    void SetChecked(int id, Predicate checked);

    // Everything at once.
    void Add(int id, const QString& name, Handler handler, Predicate enabled = {},
             const std::string& mapKey = {});

    // Runs a command as a menu click would: only when enabled after a fresh
    // update; the table is refreshed afterwards. Returns true when it ran.
    bool Run(int id);

    // Re-evaluates every command.
    void Refresh();

    // Refreshes before the menu (and its submenus) open.
    void WatchMenu(QMenu* menu);

    void StartRefreshTimer(int intervalMs);
    void StopRefreshTimer();

    const Entry* Find(int id) const;
    bool IsEnabled(int id) const;
    // The one enable rule's ground: a command without a handler does
    // nothing, so every way to reach it (menu, toolbar, popup, sidebar) is
    // disabled; its update rule decides only once a handler is set.
    bool Handled(int id) const;

  private:
    Entry& EntryFor(int id);
    void UpdateEntry(Entry& e);

    LockedFlagMap& m_enabledMap;
    std::map<int, Entry> m_entries;
    QTimer m_timer;
};
