#pragma once
// The Menu List pane: the data files of the data folder as a tree grouped
// by logger serial. A double click opens a file, a right click offers
// Rename and Delete; the tree is filled again after each. In the new user
// interface the navigation sidebar sits above the tree.

#include <QString>
#include <QWidget>

class CNavigationSidebar;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

inline constexpr int ID_FILE_RENAME = 32859;
inline constexpr int ID_FILE_DELETE = 32860;

class CFileListPane : public QWidget {
    Q_OBJECT
  public:
    explicit CFileListPane(QWidget* parent = nullptr);

    // Rebuilds the tree from the data folder.
    void FillFileList();

    // A double click on the selected item: opens a file item's data file.
    void OnFileDblClk();
    // A right click on item (nullptr: the selected item) at the global
    // position pos: shows Rename and Delete for a data file.
    void OnFileRClick(QTreeWidgetItem* item, const QPoint& pos);
    // The context menu of the right-clicked file, or nullptr when the item
    // has none; the caller owns it.
    QMenu* PrepareContextMenu(QTreeWidgetItem* item);
    void OnRenameFile();
    void OnDeleteFile();

    void EnableSidebar(bool enable);

    QTreeWidget* Tree() const { return m_treeFiles; }
    CNavigationSidebar* Sidebar() const { return m_sidebar; }
    QString m_strSelectedFile;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QTreeWidget* m_treeFiles;
    CNavigationSidebar* m_sidebar;
};
