#pragma once
// The nineteen docking panes of the main frame, one QDockWidget per pane id.
// A pane's window is created the first time the pane is shown, and the pane
// takes its title from the language texts at that moment; closing a pane
// keeps its window for the next showing.

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QDockWidget;
class QMainWindow;
class QWidget;

class CDockPaneManager : public QObject {
    Q_OBJECT
  public:
    using Factory = std::function<QWidget*(QWidget* parent)>;

    struct PaneInfo {
        int id;
        const char* titleKey;
        const char* titleDefault;
    };

    // The panes with their title keys, in the order of the pane table.
    static const std::vector<PaneInfo>& Table();
    static const PaneInfo* Info(int id);

    explicit CDockPaneManager(QMainWindow* frame);

    // Builds the nineteen docks in their creation order with their sides and
    // initial sizes; every pane starts without a window.
    void CreatePanes();

    // The window behind a pane: built by its factory, or a plain placeholder
    // while the subsystem of the pane has none. Set before the first showing.
    void SetFactory(int id, Factory factory);

    void ShowPane(int id);
    void ClosePane(int id);
    void CloseAllPanes();
    bool IsVisible(int id) const;

    QDockWidget* Dock(int id) const;
    // The pane's window, nullptr until the pane was first shown.
    QWidget* Window(int id) const;
    // How many times a pane's window was created (at most once).
    int WindowCreations(int id) const;

    // The ids in creation order.
    std::vector<int> PaneIds() const;

  signals:
    // A pane's window was just created.
    void PaneWindowCreated(int id, QWidget* window);

  private:
    struct Pane {
        QDockWidget* dock = nullptr;
        QWidget* window = nullptr;
        Factory factory;
        int creations = 0;
    };
    // The pane is about to show: create and attach its window once.
    void OnPaneShowing(int id);

    QMainWindow* m_frame;
    std::map<int, Pane> m_panes;
    std::vector<int> m_order;
};
