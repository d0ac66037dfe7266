/*
 * Leads two sources of file paths, drops on the frame and entries of the File menu, into
 * OpenDocumentFile, which passes the path to the active document and updates the recent files by
 * the outcome. InstallDocumentPaths connects both. It looks for the File menu once, so the menu
 * bar and its Exit command must exist before the call; without them only dropping works.
 */
#include "app/DocumentPaths.h"

#include "app/MainFrame.h"
#include "app/RecentFiles.h"
#include "records/LoggerDoc.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

namespace {

// Web addresses and other remote URLs are left out, so a drag holding nothing else gives an empty
// list and is not accepted.
QStringList LocalFiles(const QMimeData* mime) {
    QStringList files;
    if (!mime) return files;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

// Takes the drags and drops of files that reach the frame.
class FileDropFilter : public QObject {
  public:
    // The frame is the parent and so deletes the filter with itself; m_frame needs no check.
    explicit FileDropFilter(CMainFrame* frame) : QObject(frame), m_frame(frame) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_frame) return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (LocalFiles(drag->mimeData()).isEmpty()) return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList files = LocalFiles(drop->mimeData());
            if (files.isEmpty()) return false;
            drop->acceptProposedAction();
            // One document: each file replaces the one before, as the
            // framework opens them in turn.
            for (const QString& file : files)
                OpenDocumentFile(m_frame, file);
            return true;
        }
        default:
            return false;
        }
    }

  private:
    CMainFrame* m_frame;
};

// The File menu of the menu bar, nullptr without one (new user interface).
QMenu* FileMenu(CMainFrame* frame) {
    // The menu is recognized by the Exit action it contains, not by its title, so a translated
    // title makes no difference.
    auto* bar = frame->findChild<QMenuBar*>();
    if (!bar) return nullptr;
    for (QAction* a : bar->actions())
        if (a->menu() && a->menu()->actions().contains(frame->Commands().Action(ID_APP_EXIT)))
            return a->menu();
    return nullptr;
}

// The recent files before Exit, refreshed each time the menu opens.
void ListRecentFiles(CMainFrame* frame, QMenu* menu) {
    QAction* exit = frame->Commands().Action(ID_APP_EXIT);
    // actions() returns a copy of the list, so entries can be removed from the menu during the
    // loop. The "recentFile" property marks the items added here on an earlier opening.
    for (QAction* a : menu->actions())
        if (a->property("recentFile").isValid()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    const QStringList& files = RecentFiles().Entries();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        // An "&" of the path is shown, not taken for the item's shortcut.
        const QString shown = QDir::toNativeSeparators(path).replace('&', QStringLiteral("&&"));
        // The first entry gets the shortcut 1 and the id ID_FILE_MRU_FILE1, the second 2 and the
        // id after it.
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), menu);
        action->setProperty("recentFile", path);
        action->setData(ID_FILE_MRU_FILE1 + i);
        // The path is captured by value, because opening a file changes the recent list.
        QObject::connect(action, &QAction::triggered, frame,
                         [frame, path] { OpenDocumentFile(frame, path); });
        menu->insertAction(exit, action);
    }
    if (!files.isEmpty()) {
        QAction* separator = new QAction(menu);
        separator->setSeparator(true);
        // An empty string is still a valid property value, so the next refresh removes the
        // separator too.
        separator->setProperty("recentFile", QString());
        menu->insertAction(exit, separator);
    }
}

} // namespace

bool OpenDocumentFile(CMainFrame* frame, const QString& path) {
    const bool opened = frame->GetActiveDocument()->OnOpenDocument(path);
    if (opened)
        RecentFiles().Add(path);
    else
        RecentFiles().Remove(path);
    return opened;
}

void InstallDocumentPaths(CMainFrame* frame) {
    RecentFiles().Load();
    frame->setAcceptDrops(true);
    frame->installEventFilter(new FileDropFilter(frame));
    if (QMenu* menu = FileMenu(frame))
        QObject::connect(menu, &QMenu::aboutToShow, frame, [frame, menu] { ListRecentFiles(frame, menu); });
}
