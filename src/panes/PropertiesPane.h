#pragma once
// A settings pane: a property grid with Menu, Read and Write buttons over
// it, driven by the pane's table (PaneTables.h). The pane never talks to the
// logger: Read runs the frame's property read, Write the family's
// configuration writer, Menu goes back to the Menu List.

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

// The panes of Parts of the same shape keep their own class names.
class CPropertiesPane_VR536 : public CPropertiesPane {
    Q_OBJECT
  public:
    explicit CPropertiesPane_VR536(QWidget* parent = nullptr);
};

class CPropertiesPane_K617 : public CPropertiesPane {
    Q_OBJECT
  public:
    explicit CPropertiesPane_K617(QWidget* parent = nullptr);
};

class CPropertiesPane_K247 : public CPropertiesPane {
    Q_OBJECT
  public:
    explicit CPropertiesPane_K247(QWidget* parent = nullptr);
};

class CPropertiesPane_K468T8 : public CPropertiesPane {
    Q_OBJECT
  public:
    explicit CPropertiesPane_K468T8(QWidget* parent = nullptr);
};

class CPropertiesPane_VR263 : public CPropertiesPane {
    Q_OBJECT
  public:
    explicit CPropertiesPane_VR263(QWidget* parent = nullptr);
};

class CPropertiesPane_VR6291 : public CPropertiesPane {
    Q_OBJECT
  public:
    explicit CPropertiesPane_VR6291(QWidget* parent = nullptr);
};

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
