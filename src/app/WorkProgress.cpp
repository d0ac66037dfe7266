#include "app/WorkProgress.h"

#include "app/FrameServices.h"

#include <QCoreApplication>

QString WorkProgressText(const QString& text, int done, int total) {
    // One pass over all values: a "%" in a language text stays as it is.
    return QStringLiteral("%1 %2 / %3").arg(text, QString::number(done), QString::number(total));
}

void ShowWorkProgress(const QString& text, int done, int total) {
    FrameServices* frame = Frame();
    if (!frame) return;
    frame->ShowProgress(WorkProgressText(text, done, total));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
