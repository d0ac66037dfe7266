/*
 * Fills a tree with the data files of the log folder and carries out what the user does to them:
 * open, rename, delete. FillFileList takes the names through find, sort and group and rebuilds the
 * whole tree. Item texts are the plain file names, so a click is judged by its text alone.
 * PrepareContextMenu stores the clicked name in m_strSelectedFile, and OnRenameFile and
 * OnDeleteFile work on that stored name, so the menu has to come first. The folder, program mode,
 * language and busy flags come from the shared gInfo.
 */
#include "display/FileListPane.h"

#include "app/FrameServices.h"
#include "app/ResourceIds.h"
#include "app/MsgDlg.h"
#include "app/PopupMenus.h"
#include "app/RenameDlg.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "base/ProgramFolder.h"
#include "base/TextLookup.h"
#include "display/FileListing.h"
#include "display/PaneResources.h"
#include "display/Sidebar.h"
#include "display/SidebarRules.h"
#include "records/DataFileName.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>

#include <memory>

namespace {

constexpr int kTreeId = 133;

QString LogfilesPath(const QString& name) {
    return QDir(LogfilesFolder(gInfo.m_strBaseDir)).filePath(name);
}

void ShowMsg(QWidget* parent, const QString& text) {
    CMsgDlg dlg(parent);
    dlg.SetMsgText(text);
    dlg.DoModal();
}

// The tree paints a selected item with the icon's Selected mode, so the second picture replaces
// the first on a highlighted row.
QIcon FileIcon() {
    QIcon icon = PaneIcon("tree-file");
    icon.addFile(QStringLiteral(":/panes/tree-file-selected.svg"), QSize(), QIcon::Selected);
    return icon;
}

} // namespace

CFileListPane::CFileListPane(QWidget* parent) : QWidget(parent), m_treeFiles(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("CFileListPane"));
    gInfo.m_strSheetName = QStringLiteral("Sheet1");

    m_treeFiles->setObjectName(QStringLiteral("fileTree"));
    SetControlId(m_treeFiles, kTreeId);
    m_treeFiles->setColumnCount(1);
    m_treeFiles->header()->hide();
    m_treeFiles->setRootIsDecorated(true);
    m_treeFiles->setIconSize(QSize(16, 16));
    m_treeFiles->setFrameShape(QFrame::StyledPanel);
    // customContextMenuRequested is emitted only under this policy. Its position is in viewport
    // coordinates, so itemAt takes it unchanged and the viewport maps it to the screen.
    m_treeFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_treeFiles, &QTreeWidget::itemDoubleClicked, this, [this] { OnFileDblClk(); });
    connect(m_treeFiles, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        OnFileRClick(m_treeFiles->itemAt(pos), m_treeFiles->viewport()->mapToGlobal(pos));
    });
    FillFileList();

    m_sidebar = new CNavigationSidebar(this, PANE_FILE_LIST);
    // Base is the colour behind the items, Text that of the names. The handler is set before
    // Build, so a scheme reported while building would reach the tree too.
    m_sidebar->m_onSchemeChosen = [this](const QColor& face, const QColor& text) {
        QPalette pal = m_treeFiles->palette();
        pal.setColor(QPalette::Base, face);
        pal.setColor(QPalette::Text, text);
        pal.setColor(QPalette::WindowText, text);
        m_treeFiles->setPalette(pal);
    };
    m_sidebar->Build();
}

void CFileListPane::FillFileList() {
    if (gInfo.m_strBaseDir.isEmpty()) gInfo.m_strBaseDir = ProgramFolder();
    QStringList names = FindDataFiles(LogfilesFolder(gInfo.m_strBaseDir), gInfo.m_nLoggType);

    m_treeFiles->setUpdatesEnabled(false);
    // Deletes all items, so a QTreeWidgetItem pointer from before a refill must not be used after
    // it.
    m_treeFiles->clear();
    auto* root = new QTreeWidgetItem(QStringList{GetMsgBoxText("33137", "Files")});
    root->setIcon(0, PaneIcon("tree-root"));
    QFont bold = root->font(0);
    bold.setBold(true);
    root->setFont(0, bold);
    m_treeFiles->addTopLevelItem(root);

    // With no files the root is still shown, without children.
    if (!names.isEmpty()) {
        SortFileNames(names);
        const QIcon groupIcon = PaneIcon("tree-group");
        const QIcon fileIcon = FileIcon();
        QList<QTreeWidgetItem*> groupItems;
        for (const FileGroup& group : GroupFileNames(names)) {
            auto* groupItem = new QTreeWidgetItem(QStringList{group.text});
            groupItem->setIcon(0, groupIcon);
            QList<QTreeWidgetItem*> files;
            files.reserve(group.files.size());
            for (const QString& name : group.files) {
                auto* item = new QTreeWidgetItem(QStringList{name});
                item->setIcon(0, fileIcon);
                files.push_back(item);
            }
            groupItem->addChildren(files);
            groupItems.push_back(groupItem);
        }
        // Expanding works only on items that already belong to a tree, so the groups are attached
        // to the root before setExpanded is called on them.
        root->addChildren(groupItems);
        for (QTreeWidgetItem* groupItem : groupItems)
            groupItem->setExpanded(true);
        root->setExpanded(true);
    }
    m_treeFiles->setUpdatesEnabled(true);
}

void CFileListPane::OnFileDblClk() {
    HidePanePopups(PANE_FILE_LIST);
    // While m_bChartBusy is 1 nothing is opened and a connection is left as it is; only the popups
    // have gone.
    if (gInfo.m_bChartBusy == 1) return;
    QTreeWidgetItem* item = m_treeFiles->currentItem();
    const QString text = item ? item->text(0) : QString();
    FrameServices* frame = Frame();
    if (IsFileItemText(text)) {
        gInfo.m_bZoomed = 0;
        gInfo.m_bDataFileOpened = 1;
        // The file becomes the current one (path, name, sheet, the chart
        // from its first page) only once it was read: a refused file is
        // never the one reread.
        if (frame) {
            if (gInfo.m_nLoggType == PROGRAM_MODE_PAGED) {
                // Dropping four characters takes off ".csv": "A1_7.csv" is passed on with "A1_7".
                if (!gInfo.m_bSheetReadBusy) frame->OpenSpreadsheetFile(LogfilesPath(text), text.chopped(4));
            } else if (frame->OpenDataFile(LogfilesPath(text))) {
                gInfo.m_strSheetName = text.chopped(4);
                gInfo.m_nChartPage = 0;
            }
        }
        EnableSidebar(true);
        EnablePanePopupButtons(PANE_FILE_LIST);
    }
    // Opening from the list ends a connection; the port is closed and any
    // real-time sampling stopped properly, never left running unseen.
    if (frame && frame->Connected()) frame->Disconnect();
}

QMenu* CFileListPane::PrepareContextMenu(QTreeWidgetItem* item) {
    HidePanePopups(PANE_FILE_LIST);
    // A click on empty space gives no item; the current one then stands in.
    if (!item) item = m_treeFiles->currentItem();
    const QString text = item ? item->text(0) : QString();
    if (!HasFileContextMenu(text)) return nullptr;
    // Kept as text because the rename and delete handlers run later and take the name from here.
    m_strSelectedFile = text;
    const bool english = gInfo.m_nLanguage == 1;
    auto* menu = new QMenu(english ? QStringLiteral("Operation") : QStringLiteral("操作"), this);
    QAction* rename = menu->addAction(english ? QStringLiteral("Rename") : QStringLiteral("重命名"));
    rename->setData(ID_FILE_RENAME);
    connect(rename, &QAction::triggered, this, &CFileListPane::OnRenameFile);
    QAction* remove = menu->addAction(english ? QStringLiteral("Delete") : QStringLiteral("删除"));
    remove->setData(ID_FILE_DELETE);
    connect(remove, &QAction::triggered, this, &CFileListPane::OnDeleteFile);
    return menu;
}

void CFileListPane::OnFileRClick(QTreeWidgetItem* item, const QPoint& pos) {
    // The handlers of the menu run inside exec, so the menu is freed only after a rename or
    // delete, with its dialogs, has finished. A null menu means the clicked text offers neither.
    std::unique_ptr<QMenu> menu(PrepareContextMenu(item));
    if (menu) menu->exec(pos);
}

void CFileListPane::OnRenameFile() {
    CRenameDlg dlg(this);
    // The preset shows the expected form but cannot be accepted as it stands: it passes the checks
    // for "_", ".qnda" and length (8 characters), then its "*" gives NotConforming.
    dlg.m_strNewName = QStringLiteral("*_*.qnda");
    if (dlg.DoModal() != IDOK) return;
    const QString newName = dlg.m_strNewName;
    switch (CheckNewFileName(newName)) {
    case NewNameCheck::Invalid:
        ShowMsg(this, GetMsgBoxText("51486", "Invalid new file name."));
        return;
    case NewNameCheck::NotConforming:
        ShowMsg(this,
                GetMsgBoxText("51487", "File name does not conform to the naming format, please enter the "
                                       "correct format file name!"));
        return;
    case NewNameCheck::Ok:
        break;
    }
    // Only Renamed goes on to the refill; the other outcomes show a message and leave the tree as
    // it was.
    switch (RenameDataFile(LogfilesFolder(gInfo.m_strBaseDir), m_strSelectedFile, newName)) {
    case RenameOutcome::TargetExists:
        ShowMsg(this,
                GetMsgBoxText("59111", "A file of this name already exists. Please enter another name:") +
                    ' ' + newName);
        return;
    case RenameOutcome::Failed:
        ShowMsg(this, GetMsgBoxText("59112", "The file could not be renamed:") + ' ' + m_strSelectedFile);
        return;
    case RenameOutcome::Renamed:
        break;
    }
    FillFileList();
}

void CFileListPane::OnDeleteFile() {
    // Empty until a context menu was prepared; without a name LogfilesPath would give the folder
    // itself.
    if (m_strSelectedFile.isEmpty()) return;
    CMsgDlg dlg(this);
    dlg.SetMsgText(GetMsgBoxText("51478", "Are you sure to delete the log file") + ' ' + m_strSelectedFile +
                   '?');
    if (dlg.DoModal() != IDOK) return;
    QFile::remove(LogfilesPath(m_strSelectedFile));
    // The folder is read again, so a file that could not be removed shows up once more.
    FillFileList();
}

void CFileListPane::EnableSidebar(bool enable) {
    m_sidebar->EnableSidebar(enable);
}

void CFileListPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // In the new style the top SIDEBAR_HEIGHT pixels are left to the sidebar. A pane lower than
    // that gives the tree a height of 0, not a negative one.
    if (gInfo.m_nUIStyle > 0)
        m_treeFiles->setGeometry(0, SIDEBAR_HEIGHT, width(), std::max(0, height() - SIDEBAR_HEIGHT));
    else
        m_treeFiles->setGeometry(0, 0, width(), height());
    HidePanePopups(PANE_FILE_LIST);
}

void CFileListPane::leaveEvent(QEvent* event) {
    // The pointer went to another window: the Options popups go, as over
    // the chart. Nothing is done for each move.
    HideOptionsPopups();
    QWidget::leaveEvent(event);
}
