/*
 * Registers the compiled-in pane pictures once, on first need, so that PaneIcon can load them by
 * resource path.
 */
#include "display/PaneResources.h"

#include <QIcon>
#include <QString>

static void InitPanesResourceOnce() {
    Q_INIT_RESOURCE(panes);
}

void InitPaneResources() {
    static bool done = false;
    if (done) return;
    done = true;
    InitPanesResourceOnce();
}

QIcon PaneIcon(const char* name) {
    InitPaneResources();
    return QIcon(QStringLiteral(":/panes/%1.svg").arg(QLatin1String(name)));
}
