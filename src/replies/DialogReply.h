#pragma once
// How a reply handler reaches an open setup dialog: through the pointer the
// dialog publishes in gInfo while it is open. The dialog takes the message
// in its invokable OnReplyMessage(int message, int wParam, int lParam),
// called at once on the user-interface thread. A closed dialog (a null
// pointer) receives nothing.

#include <QObject>

inline constexpr int WM_VA_REPLY = 0x4F1;

// False when no dialog is open or it takes no reply messages.
bool SendDialogReply(QObject* dialog, int message, int wParam, int lParam);
