#include "display/ViewMessages.h"

#include "app/MainFrame.h"
#include "display/LoggerView.h"

#include <QCoreApplication>

CViewMessageEvent::CViewMessageEvent(int m, int w, int l)
    : QEvent(EventType()), message(m), wParam(w), lParam(l) {}

QEvent::Type CViewMessageEvent::EventType() {
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool PostViewMessage(int message, int wParam, int lParam) {
    CMainFrame* frame = MainFrame();
    if (!frame) return false;
    auto* view = qobject_cast<CLoggerView*>(frame->centralWidget());
    if (!view) return false;
    QCoreApplication::postEvent(view, new CViewMessageEvent(message, wParam, lParam));
    return true;
}
