/*
 * Calls a dialog's reply method by name, so senders need no dialog class.
 */
#include "replies/DialogReply.h"

#include "base/Diagnostics.h"

bool SendDialogReply(QObject* dialog, int message, int wParam, int lParam) {
    if (!dialog) return false;
    const bool sent = QMetaObject::invokeMethod(dialog, "OnReplyMessage", Qt::DirectConnection,
                                                Q_ARG(int, message), Q_ARG(int, wParam), Q_ARG(int, lParam));
    // False here means the class has no invokable OnReplyMessage taking three ints.
    if (!sent)
        QDIAG << "reply message" << Qt::hex << message << "not taken by" << dialog->metaObject()->className();
    return sent;
}
