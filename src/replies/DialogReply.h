#pragma once
// How a reply handler reaches an open setup dialog: through the pointer the
// dialog publishes in gInfo while it is open. The dialog takes the message
// in its invokable OnReplyMessage(int message, int wParam, int lParam),
// called at once on the user-interface thread. A closed dialog (a null
// pointer) receives nothing.

#include <QObject>

// The messages the reply handlers send to the setup dialogs.
inline constexpr int WM_GSM_INFO = 0x417;
inline constexpr int WM_GPRS_INFO = 0x418;
inline constexpr int WM_CALI_INFO = 0x419;
inline constexpr int WM_CS_INFO = 0x41C;
inline constexpr int WM_GPRS_PRINT_REPLY = 0x41E;
inline constexpr int WM_CO2_CALI_REPLY = 0x424;
inline constexpr int WM_WIFI_REPLY = 0x426;
inline constexpr int WM_VA_REPLY = 0x4F1;

// lParam of WM_CALI_INFO: the logger's answer to the calibration dialog's
// read or write (wParam the reply code).
inline constexpr int CALI_REPLY_SUCCESS = 10;
inline constexpr int CALI_REPLY_FAILED = 11;

// False when no dialog is open or it takes no reply messages.
bool SendDialogReply(QObject* dialog, int message, int wParam, int lParam);
