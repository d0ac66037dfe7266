/*
 * Turns a pane table into a window and carries data between gInfo, the model and the grid. The
 * constructor builds the rows once; each later refresh reads gInfo into the model, applies the
 * current context and then redraws the grid. An edit goes the other way: the view emits text,
 * SetValue applies it to gInfo or refuses it, and Sync shows the outcome. The buttons only pass
 * requests to the frame, which may be absent, so each handler tests for it.
 */
#include "panes/PropertiesPane.h"

#include "app/FrameServices.h"
#include "app/Prompts.h"
#include "app/ResourceIds.h"
#include "base/GlobalInfo.h"
#include "base/Secrets.h"
#include "panes/PaneTables.h"
#include "panes/PropertyGridView.h"
#include "setup/ConfigWriter.h"

#include <QIcon>
#include <QToolButton>
#include <QTreeWidget>

// Taken afresh for each refresh, so a gate opened or a logger changed in between reaches the
// table's rules.
PaneContext CurrentPaneContext() {
    return {gInfo.PROP_PANE_TYPE, gInfo.CHNUM, Secrets::ManagementGateOpen(), gInfo.m_n39Controls,
            gInfo.m_bUsbDiskPresent == 1};
}

CPropertiesPane::CPropertiesPane(const PaneTable& table, QWidget* parent) : QWidget(parent), m_model(table) {
    m_wndPropertyGrid = new CPropertyGridView(this);
    m_wndPropertyGrid->setGeometry(0, 35, 200, 565);
    m_btnRead = MakeButton(":/icons/property.svg", table.readTip);
    m_btnWrite = MakeButton(":/icons/save.svg", table.writeTip);
    if (table.buttons == PaneButtons::SyncTime)
        m_btnExtra = MakeButton(":/icons/realtime.svg", {"51456", "Synchronize PC time to logger."});
    if (table.buttons == PaneButtons::Wifi)
        m_btnExtra = MakeButton(":/icons/connect.svg", {"51450", "Wifi Config information."});
    // Back to the Menu List, named as its pane is.
    m_btnMenu = MakeButton(":/icons/filelist.svg", {"33135", "Menu List"});
    if (m_btnExtra) connect(m_btnExtra, &QToolButton::clicked, this, &CPropertiesPane::OnExtraButton);
    connect(m_btnRead, &QToolButton::clicked, this, &CPropertiesPane::OnReadSetup);
    connect(m_btnWrite, &QToolButton::clicked, this, &CPropertiesPane::OnWriteSetup);
    connect(m_btnMenu, &QToolButton::clicked, this, &CPropertiesPane::OnBackToMenu);
    // Queued: a refusal's message must not open inside the editor's commit.
    connect(m_wndPropertyGrid, &CPropertyGridView::ValueEdited, this, &CPropertiesPane::OnGridNotify,
            Qt::QueuedConnection);
    setFocusProxy(m_wndPropertyGrid->Tree());
    // Building here gives derived constructors finished rows to work on; CPropertiesPane_K468T2
    // renames two of them.
    FillProperties(false);
}

QToolButton* CPropertiesPane::MakeButton(const char* icon, const TextRef& tip) {
    auto* b = new QToolButton(this);
    b->setAutoRaise(true);
    b->setIcon(QIcon(QString::fromLatin1(icon)));
    b->setIconSize(QSize(24, 24));
    // A starting size only; resizeEvent places the buttons.
    b->setGeometry(0, 0, 22, 22);
    // A picture alone says nothing to a screen reader: the button's text,
    // never drawn beside the picture, is its name and its tooltip.
    const QString text = WriterText(tip);
    b->setText(text);
    b->setToolTip(text);
    b->setAccessibleName(text);
    return b;
}

// Buttons stand on a grid of ninths of the width. At 200 pixels u is 22: four buttons start at 22,
// 66, 110 and 154, three at 22, 88 and 154. With three, extraX merely repeats writeX, as there is
// no extra button to place. The max calls keep a very small pane from giving the grid a negative
// size.
CPropertiesPane::Layout CPropertiesPane::LayoutFor(int cx, int cy, bool fourButtons) {
    const int u = cx / 9;
    // The grid fills the client area below the buttons.
    const QRect grid(2, 39, std::max(0, cx - 2), std::max(0, cy - 41));
    if (fourButtons) return {grid, u * 1, u * 3, u * 5, u * 7};
    return {grid, u * 1, u * 4, u * 7, u * 7};
}

void CPropertiesPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const Layout l = LayoutFor(width(), height(), m_model.Table().buttons != PaneButtons::Three);
    m_wndPropertyGrid->setGeometry(l.grid);
    m_btnMenu->setGeometry(l.menuX, 5, 29, 29);
    m_btnRead->setGeometry(l.readX, 5, 29, 29);
    m_btnWrite->setGeometry(l.writeX, 5, 29, 29);
    if (m_btnExtra) m_btnExtra->setGeometry(l.extraX, 5, 29, 29);
}

void CPropertiesPane::FillProperties(bool refresh) {
    const PaneTable& table = m_model.Table();
    const PaneTable* variant = table.variant ? table.variant(gInfo) : nullptr;
    // The first call only builds: the variant must be chosen before Build, and values arrive with
    // the next refresh.
    if (!refresh) {
        if (m_model.Built()) return;
        if (variant) m_model.Rebuild(*variant);
        m_model.Build();
        m_wndPropertyGrid->SetModel(&m_model);
        return;
    }
    if (!m_model.Built()) return;
    // Items that depend on the device code follow the logger connected now.
    if (variant && variant != &table) {
        // Comparing addresses spares a rebuild when the variant is the table in use. The model
        // changes first, since the grid makes its new rows from it; Refresh then fills them.
        m_model.Rebuild(*variant);
        m_wndPropertyGrid->Rebuild();
    }
    m_model.Refresh(gInfo, CurrentPaneContext());
    m_wndPropertyGrid->Sync();
}

void CPropertiesPane::OnGridNotify(int id, const QString& text) {
    const PropertyModel::Edit edit = m_model.SetValue(id, text, gInfo);
    // Sync runs after a refusal too, and before the message: a check box has already flipped in
    // the tree and must go back to the model's value.
    m_wndPropertyGrid->Sync();
    if (!edit.refusal.isEmpty()) GetPrompts().Warning(this, edit.refusal, QString());
}

void CPropertiesPane::OnReadSetup() {
    if (gInfo.m_bRealtime) return;
    if (FrameServices* frame = Frame()) frame->ReadProperties();
}

void CPropertiesPane::OnWriteSetup() {
    if (gInfo.m_bRealtime) return;
    const PaneTable& table = m_model.Table();
    // Chosen at the click, not at construction, so it suits the logger connected now. A table
    // without a writer makes Write do nothing.
    const ConfigWriter* writer = table.writer ? table.writer(gInfo) : nullptr;
    FrameServices* frame = Frame();
    if (writer && frame) frame->RunConfigWriter(*writer);
}

void CPropertiesPane::OnBackToMenu() {
    if (FrameServices* frame = Frame()) frame->ShowFileList();
}

void CPropertiesPane::OnExtraButton() {
    // The extra button exists only for Wifi and SyncTime, so whatever is not Wifi sends the time.
    if (m_model.Table().buttons == PaneButtons::Wifi) {
        if (m_onWifi) m_onWifi();
        return;
    }
    if (FrameServices* frame = Frame()) frame->SendTimeSync();
}

CPropertiesPane_K375::CPropertiesPane_K375(QWidget* parent) : CPropertiesPane(kPaneTable_K375, parent) {}

CPropertiesPane_K931::CPropertiesPane_K931(QWidget* parent) : CPropertiesPane(kPaneTable_K931, parent) {}
