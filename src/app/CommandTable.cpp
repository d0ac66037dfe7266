/*
 * Keeps one entry per command id and derives the state of its QAction from predicates. Setters
 * create or change an entry and update it at once; Refresh does the same for the whole table, on
 * the timer, before a watched menu opens and at the end of Run. Clicks on an action go through
 * Run, so the state is checked again just before the handler is called.
 */
#include "app/CommandTable.h"

#include "base/GlobalInfo.h"

#include <QAction>
#include <QMenu>

CommandTable::CommandTable(LockedFlagMap& enabledMap, QObject* parent)
    : QObject(parent), m_enabledMap(enabledMap) {
    connect(&m_timer, &QTimer::timeout, this, &CommandTable::Refresh);
}

// Creates a missing entry with a disabled action. The returned reference stays valid when more
// commands are added, because std::map doesn't move its elements.
CommandTable::Entry& CommandTable::EntryFor(int id) {
    auto it = m_entries.find(id);
    if (it != m_entries.end()) return it->second;
    Entry& e = m_entries[id];
    e.id = id;
    e.action = new QAction(this);
    e.action->setData(id);
    e.action->setEnabled(false);
    connect(e.action, &QAction::triggered, this, [this, id] {
        // A click on a stale action must not run a command whose state
        // changed since the last refresh.
        Run(id);
    });
    return e;
}

QAction* CommandTable::Action(int id) {
    return EntryFor(id).action;
}

void CommandTable::SetName(int id, const QString& name) {
    EntryFor(id).name = name;
}

void CommandTable::SetHandler(int id, Handler handler) {
    Entry& e = EntryFor(id);
    // Read before the move, which leaves the source handler unspecified.
    e.hasHandler = bool(handler);
    e.handler = std::move(handler);
    UpdateEntry(e);
}

void CommandTable::SetUpdate(int id, Predicate enabled, const std::string& mapKey) {
    Entry& e = EntryFor(id);
    e.enabled = std::move(enabled);
    e.mapKey = mapKey;
    UpdateEntry(e);
}

void CommandTable::SetChecked(int id, Predicate checked) {
    Entry& e = EntryFor(id);
    e.checked = std::move(checked);
    e.action->setCheckable(bool(e.checked));
    UpdateEntry(e);
}

void CommandTable::Add(int id, const QString& name, Handler handler, Predicate enabled,
                       const std::string& mapKey) {
    Entry& e = EntryFor(id);
    e.name = name;
    e.hasHandler = bool(handler);
    e.handler = std::move(handler);
    e.enabled = std::move(enabled);
    e.mapKey = mapKey;
    UpdateEntry(e);
}

// The update rule decides alone when there is one; without it, having a handler is enough.
void CommandTable::UpdateEntry(Entry& e) {
    bool on;
    if (e.enabled)
        on = e.enabled();
    else
        on = e.hasHandler;
    e.action->setEnabled(on);
    if (e.checked) e.action->setChecked(e.checked());
    if (!e.mapKey.empty()) {
        // The checked commands record their check state, the others whether
        // they are enabled.
        m_enabledMap.Set(e.mapKey, e.checked ? e.checked() : on);
    }
}

void CommandTable::Refresh() {
    for (auto& [id, e] : m_entries)
        UpdateEntry(e);
}

bool CommandTable::Run(int id) {
    auto it = m_entries.find(id);
    if (it == m_entries.end()) return false;
    Entry& e = it->second;
    UpdateEntry(e);
    bool ran = false;
    // Both tests are needed: an update rule can enable a command that has no handler.
    if (e.action->isEnabled() && e.handler) {
        // A handler may run a nested event loop (a modal dialog) that opens
        // a menu or fires the timer; keep a copy so reassigning the entry
        // meanwhile cannot free the running function.
        Handler h = e.handler;
        h();
        ran = true;
    }
    // Also done when nothing ran. A click toggles a checkable action by itself, and this puts the
    // mark back to what its predicate says.
    Refresh();
    return ran;
}

// Covers the submenus present now; one added later needs its own call.
void CommandTable::WatchMenu(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, &CommandTable::Refresh);
    for (QAction* a : menu->actions())
        if (a->menu()) WatchMenu(a->menu());
}

void CommandTable::StartRefreshTimer(int intervalMs) {
    m_timer.start(intervalMs);
}

void CommandTable::StopRefreshTimer() {
    m_timer.stop();
}

// Doesn't create an entry, unlike Action, so asking about an unknown id leaves the table
// unchanged.
const CommandTable::Entry* CommandTable::Find(int id) const {
    auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : &it->second;
}

bool CommandTable::IsEnabled(int id) const {
    const Entry* e = Find(id);
    return e && e->action->isEnabled();
}

bool CommandTable::Handled(int id) const {
    const Entry* e = Find(id);
    return e && e->hasHandler;
}
