/*
 * Sends chart messages through Qt's event queue, so the poster goes on before the view handles
 * them.
 */
#include "display/ViewMessages.h"

#include "app/FrameServices.h"
#include "app/ResourceIds.h"
#include "display/LoggerView.h"

#include <QCoreApplication>

CViewMessageEvent::CViewMessageEvent(int m, int w, int l)
    : QEvent(EventType()), message(m), wParam(w), lParam(l) {}

QEvent::Type CViewMessageEvent::EventType() {
    // Registered once, on the first call, so sender and receiver compare the same number.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool PostViewMessage(int message, int wParam, int lParam) {
    FrameServices* frame = Frame();
    if (!frame) return false;
    auto* view = qobject_cast<CLoggerView*>(frame->CentralView());
    if (!view) return false;
    // The queue owns the event from here and deletes it after delivery.
    QCoreApplication::postEvent(view, new CViewMessageEvent(message, wParam, lParam));
    return true;
}
