#pragma once
// The GPRS server dialog: remote IP, port and APN, read from the logger and
// written back; "4Bit" chooses a port field of 4 or 5 characters.

#include "setup/SetupDialogKit.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// Published in gInfo.m_hGprsDlg while it runs.
class CGprsDlg : public CSetupDialog {
    Q_OBJECT
  public:
    explicit CGprsDlg(QWidget* parent = nullptr);

    void OnRead();
    void OnWrite();
    void On4Bit();
    // WM_GPRS_INFO with lParam 9: the texts the reply stored.
    Q_INVOKABLE void OnReplyMessage(int message, int wParam, int lParam);

    QPushButton* m_btnRead = nullptr;
    QPushButton* m_btnWrite = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QCheckBox* m_chk4Bit = nullptr;
    QLineEdit* m_edIp = nullptr;
    QLineEdit* m_edPort = nullptr;
    QLineEdit* m_edApn = nullptr;

  protected:
    void OnInitDialog() override;
};
