/*
 * Keeps one dock per pane id and puts off building the pane's real window until it is needed.
 * CreatePanes makes the docks from kPlacements with an empty widget inside. The first showing,
 * whether it comes from ShowPane or from Qt's visibility signal, leads to OnPaneShowing, which
 * takes the title from Table and swaps in the window. m_panes holds the state of each id and
 * m_order the order of creation. CreatePanes is meant to run once: a second run would build
 * further docks and list each id twice.
 */
#include "app/DockPanes.h"

#include "app/ResourceIds.h"
#include "base/TextLookup.h"

#include <QDockWidget>
#include <QMainWindow>

namespace {

// The size is a starting value; which of its two dimensions reaches the main window depends on the
// side.
struct Placement {
    int id;
    Qt::DockWidgetArea side;
    QSize size;
};

// Creation order, sides and initial sizes. The Menu List's rectangle is
// taken by its width only (its height runs backwards).
const Placement kPlacements[] = {
    {IDP_QUERY, Qt::LeftDockWidgetArea, {330, 200}},
    {IDP_DATA_LIST, Qt::LeftDockWidgetArea, {300, 200}},
    {IDP_SERIAL_TRACE, Qt::BottomDockWidgetArea, {600, 250}},
    {IDP_MENU_LIST, Qt::LeftDockWidgetArea, {250, 200}},
    {IDP_SETUP_VR536, Qt::LeftDockWidgetArea, {300, 200}},
    {IDP_SETUP_K617, Qt::LeftDockWidgetArea, {300, 200}},
    {IDP_SETUP_VR295, Qt::LeftDockWidgetArea, {300, 200}},
    {IDP_SETUP_PDFDATA, Qt::LeftDockWidgetArea, {300, 200}},
    {IDP_SETUP_GAS, Qt::LeftDockWidgetArea, {300, 200}},
    {IDP_SETUP_K931, Qt::LeftDockWidgetArea, {300, 200}},
    {IDP_SETUP_K792, Qt::LeftDockWidgetArea, {300, 200}},
    {IDP_SETUP_K247, Qt::LeftDockWidgetArea, {300, 200}},
    {IDP_SETUP_VR6291, Qt::LeftDockWidgetArea, {300, 200}},
    {IDP_SETUP_K468T2, Qt::LeftDockWidgetArea, {300, 200}},
    {IDP_SETUP_K468T8, Qt::LeftDockWidgetArea, {300, 200}},
    {IDP_SETUP_VR263, Qt::LeftDockWidgetArea, {300, 200}},
    {IDP_SETUP_K375, Qt::LeftDockWidgetArea, {300, 200}},
    {IDP_SETUP_DMP_V5, Qt::LeftDockWidgetArea, {300, 200}},
    {IDP_CHANNELS_SETUP, Qt::LeftDockWidgetArea, {300, 200}},
};

} // namespace

// The table is built on the first call and stays for the program's run, so the pointers that Info
// returns into it remain valid.
const std::vector<CDockPaneManager::PaneInfo>& CDockPaneManager::Table() {
    static const std::vector<PaneInfo> table = {
        {IDP_MENU_LIST, "33135", "Menu List"},
        {IDP_QUERY, "33136", "Query"},
        {IDP_SETUP_VR295, "51211", "Setup (USB Normal)"},
        {IDP_SETUP_K792, "51216", "Data Logger Setup"},
        {IDP_SETUP_K247, "51217", "K247 Data Logger Setup"},
        {IDP_SETUP_VR6291, "51218", "IR Data Logger Setup"},
        {IDP_SETUP_K617, "51210", "Light/gas/particle Setup"},
        {IDP_SERIAL_TRACE, "51208", "Serial Trace"},
        {IDP_SETUP_K468T2, "51213", "Setup (K468-T2)"},
        {IDP_SETUP_K468T8, "51214", "Setup (K468-T8 V1.0)"},
        {IDP_SETUP_GAS, "51211", "Setup (USB Normal)"},
        {IDP_SETUP_K375, "51211", "Setup (USB Normal)"},
        {IDP_CHANNELS_SETUP, "51212", "Channels Setup"},
        {IDP_SETUP_PDFDATA, "51211", "Setup (USB Normal)"},
        {IDP_SETUP_K931, "51211", "Setup (USB Normal)"},
        {IDP_SETUP_DMP_V5, "51211", "Setup (USB Normal)"},
        {IDP_DATA_LIST, "51207", "Data List"},
        {IDP_SETUP_VR536, "51209", "Setup"},
        {IDP_SETUP_VR263, "51215", "Setup (VR263 V1.0)"},
    };
    return table;
}

// Returns nullptr for an id without a row; OnPaneShowing then leaves the pane as it is. Titles may
// repeat between rows, ids must not, since the first match wins.
const CDockPaneManager::PaneInfo* CDockPaneManager::Info(int id) {
    for (const auto& p : Table())
        if (p.id == id) return &p;
    return nullptr;
}

// The frame is also the QObject parent, so the manager is deleted along with it.
CDockPaneManager::CDockPaneManager(QMainWindow* frame) : QObject(frame), m_frame(frame) {}

void CDockPaneManager::CreatePanes() {
    for (const auto& place : kPlacements) {
        auto* dock = new QDockWidget(m_frame);
        // QMainWindow tells docks apart by object name when it saves and restores its layout, so
        // the name is derived from the id and is unique.
        dock->setObjectName(QStringLiteral("pane_%1").arg(place.id));
        dock->setAllowedAreas(Qt::AllDockWidgetAreas);
        // The size hint of the empty pane sets the initial dock size.
        auto* empty = new QWidget(dock);
        empty->setMinimumSize(40, 40);
        empty->resize(place.size);
        dock->setWidget(empty);
        m_frame->addDockWidget(place.side, dock);
        // Docks at the left or right are given a width, others a height: the query pane starts 330
        // wide, the serial trace 250 high.
        if (place.side == Qt::LeftDockWidgetArea || place.side == Qt::RightDockWidgetArea)
            m_frame->resizeDocks({dock}, {place.size.width()}, Qt::Horizontal);
        else
            m_frame->resizeDocks({dock}, {place.size.height()}, Qt::Vertical);

        const int id = place.id;
        // Clicking a tab shows a pane without going through ShowPane; this signal makes sure its
        // window is created then too. The id is captured by value because the signal fires long
        // after the loop has ended.
        connect(dock, &QDockWidget::visibilityChanged, this, [this, id](bool visible) {
            if (visible) OnPaneShowing(id);
        });
        m_panes[id].dock = dock;
        m_order.push_back(id);
    }
    // Panes on the same side share it as tabs, like a docking pane manager
    // that stacks panes of one side.
    QDockWidget* firstLeft = nullptr;
    // A separate pass once all docks are placed: the first left pane, IDP_QUERY, becomes the
    // anchor, and the other left ones join it as tabs. The serial trace at the bottom is skipped.
    for (int id : m_order) {
        QDockWidget* d = m_panes[id].dock;
        if (m_frame->dockWidgetArea(d) != Qt::LeftDockWidgetArea) continue;
        if (!firstLeft)
            firstLeft = d;
        else
            m_frame->tabifyDockWidget(firstLeft, d);
    }
}

// Also works before CreatePanes: the entry is made here without a dock, and CreatePanes later adds
// the dock to the same entry. After the first showing a new factory has no effect, since the
// window exists by then.
void CDockPaneManager::SetFactory(int id, Factory factory) {
    m_panes[id].factory = std::move(factory);
}

// May be called repeatedly for the same pane. ShowPane calls it directly and the dock's signal can
// call it again, but once pane.window is set it returns early.
void CDockPaneManager::OnPaneShowing(int id) {
    auto it = m_panes.find(id);
    if (it == m_panes.end() || !it->second.dock) return;
    Pane& pane = it->second;
    const PaneInfo* info = Info(id);
    if (!info || pane.window) return;
    pane.dock->setWindowTitle(GetMsgBoxText(info->titleKey, QString::fromUtf8(info->titleDefault)));
    QWidget* window = pane.factory ? pane.factory(pane.dock) : nullptr;
    if (!window) {
        // A pane whose window cannot be made shows empty.
        window = new QWidget(pane.dock);
        window->setObjectName(QStringLiteral("placeholder_%1").arg(id));
    }
    // Set before the dock receives the widget, so a visibility signal during the swap finds the
    // window and does not build a second one.
    pane.window = window;
    ++pane.creations;
    // QDockWidget does not delete the widget it held when it gets a new one, so the old one is
    // fetched first and deleted after the swap.
    QWidget* old = pane.dock->widget();
    pane.dock->setWidget(window);
    delete old;
    // Emitted last, so a receiver finds the window both in Window and in its dock.
    emit PaneWindowCreated(id, window);
}

void CDockPaneManager::ShowPane(int id) {
    auto it = m_panes.find(id);
    if (it == m_panes.end() || !it->second.dock) return;
    // Create the window before the dock shows, so the first paint has it.
    OnPaneShowing(id);
    it->second.dock->show();
    // show alone can leave the pane behind another tab of the same side; raise brings its tab to
    // the front.
    it->second.dock->raise();
}

void CDockPaneManager::ClosePane(int id) {
    auto it = m_panes.find(id);
    if (it != m_panes.end() && it->second.dock) it->second.dock->hide();
}

void CDockPaneManager::CloseAllPanes() {
    for (int id : m_order)
        ClosePane(id);
}

// Asks whether the dock is hidden, not whether it can be seen: a shown pane lying behind another
// tab still counts as visible.
bool CDockPaneManager::IsVisible(int id) const {
    auto it = m_panes.find(id);
    return it != m_panes.end() && it->second.dock && !it->second.dock->isHidden();
}

QDockWidget* CDockPaneManager::Dock(int id) const {
    auto it = m_panes.find(id);
    return it == m_panes.end() ? nullptr : it->second.dock;
}

QWidget* CDockPaneManager::Window(int id) const {
    auto it = m_panes.find(id);
    return it == m_panes.end() ? nullptr : it->second.window;
}

int CDockPaneManager::WindowCreations(int id) const {
    auto it = m_panes.find(id);
    return it == m_panes.end() ? 0 : it->second.creations;
}

std::vector<int> CDockPaneManager::PaneIds() const {
    return m_order;
}
