#pragma once
// A settings pane: a property grid with Menu, Read and Write buttons over
// it, driven by the pane's table (PaneTables.h). The pane never talks to the
// logger: Read runs the frame's property read, Write the family's
// configuration writer, Menu goes back to the Menu List.

#include "panes/PaneTables.h"
#include "panes/PropertyModel.h"

#include <QWidget>

#include <functional>

class CPropertyGridView;
class QToolButton;

class CPropertiesPane : public QWidget {
    Q_OBJECT
  public:
    CPropertiesPane(const PaneTable& table, QWidget* parent = nullptr);

    // FALSE builds the grid (once), TRUE refreshes it from DEVICE_SETTINGS;
    // a refresh before the grid is built does nothing.
    void FillProperties(bool refresh);

    // An item edited in the grid (the notify case of "value changed").
    void OnGridNotify(int id, const QString& text);
    void OnReadSetup();
    void OnWriteSetup();
    void OnBackToMenu();
    // The fourth button: the clock, or the pane's own action (WIFI).
    void OnExtraButton();
    std::function<void()> m_onWifi;

    // The pane's layout for a client size: grid rectangle and button x.
    struct Layout {
        QRect grid;
        int menuX, readX, writeX, extraX;
    };
    static Layout LayoutFor(int cx, int cy, bool fourButtons = false);

    PropertyModel& Model() { return m_model; }
    CPropertyGridView* Grid() const { return m_wndPropertyGrid; }
    QToolButton* ReadButton() const { return m_btnRead; }
    QToolButton* WriteButton() const { return m_btnWrite; }
    QToolButton* MenuButton() const { return m_btnMenu; }
    QToolButton* ExtraButton() const { return m_btnExtra; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* MakeButton(const char* icon, const TextRef& tip);

    PropertyModel m_model;
    QToolButton* m_btnRead = nullptr;
    QToolButton* m_btnWrite = nullptr;
    QToolButton* m_btnMenu = nullptr;
    QToolButton* m_btnExtra = nullptr;
    CPropertyGridView* m_wndPropertyGrid = nullptr;
};

// A pane that is its table and nothing more. Such panes keep their own
// type names; they are reached as CPropertiesPane.
template <const PaneTable& Table> class CTablePane : public CPropertiesPane {
  public:
    explicit CTablePane(QWidget* parent = nullptr) : CPropertiesPane(Table, parent) {}
};

using CPropertiesPane_VR536 = CTablePane<kPaneTable_VR536>;
using CPropertiesPane_K617 = CTablePane<kPaneTable_K617>;
using CPropertiesPane_K247 = CTablePane<kPaneTable_K247>;
using CPropertiesPane_K468T8 = CTablePane<kPaneTable_K468T8>;
using CPropertiesPane_VR263 = CTablePane<kPaneTable_VR263>;
using CPropertiesPane_VR6291 = CTablePane<kPaneTable_VR6291>;

// Panes found by their own type (qobject_cast) have a meta-object of
// their own.
class CPropertiesPane_K375 : public CPropertiesPane {
    Q_OBJECT
  public:
    explicit CPropertiesPane_K375(QWidget* parent = nullptr);
};

// Its fourth button runs m_onWifi: the WIFI dialog.
class CPropertiesPane_K931 : public CPropertiesPane {
    Q_OBJECT
  public:
    explicit CPropertiesPane_K931(QWidget* parent = nullptr);
};

// The pane context of the connected logger: family, channel count and the
// management gate.
PaneContext CurrentPaneContext();
