#pragma once
// The GSM alarm dialog: up to three administrator telephone numbers and the
// alarm interval, read from the logger and written back to it.

#include "setup/SetupDialogKit.h"

class QLineEdit;
class QPushButton;

// Published in gInfo.m_hGsmDlg while it runs.
class CGsmDlg : public CSetupDialog {
    Q_OBJECT
  public:
    explicit CGsmDlg(QWidget* parent = nullptr);

    void OnReadConfig();
    void OnSyncConfig();
    // WM_GSM_INFO with lParam 9: the numbers and interval the reply stored.
    Q_INVOKABLE void OnReplyMessage(int message, int wParam, int lParam);

    QPushButton* m_btnRead = nullptr;
    QPushButton* m_btnWrite = nullptr;
    QPushButton* m_btnExit = nullptr;
    QLineEdit* m_edPhone[3] = {};
    QLineEdit* m_edInterval = nullptr;

  protected:
    void OnInitDialog() override;
};
