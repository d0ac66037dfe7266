#pragma once
// The GPRS printer dialog: three groups of print settings that the logger
// reads and writes separately, each with its own Read and Write button.

#include "setup/DialogRequests.h"

#include "setup/SetupDialogKit.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// Published in gInfo.m_hGprsPrintDlg while it runs.
class CGprsPrintDlg : public CSetupDialog {
    Q_OBJECT
  public:
    explicit CGprsPrintDlg(QWidget* parent = nullptr);

    void OnRead1();
    void OnRead2();
    void OnRead3();
    void OnWrite1();
    void OnWrite2();
    void OnWrite3();
    // WM_GPRS_PRINT_REPLY: wParam the reply code (9: the code of the reply
    // still in m_rxFrame); the group it names is taken from the reply, then
    // every control shows its member.
    Q_INVOKABLE void OnReplyMessage(int message, int wParam, int lParam);

    // The framework's data exchange: controls to members (true) or back.
    void UpdateData(bool fromControls);

    QPushButton* m_btnRead1 = nullptr;
    QPushButton* m_btnWrite1 = nullptr;
    QPushButton* m_btnRead2 = nullptr;
    QPushButton* m_btnWrite2 = nullptr;
    QPushButton* m_btnRead3 = nullptr;
    QPushButton* m_btnWrite3 = nullptr;
    GprsPrintFields m_fields; // m_strGroup*Field*, m_nGroup1Check

    QLineEdit* m_edGroup1[3] = {};    // 1019, 1020, 1023
    QCheckBox* m_chkGroup1 = nullptr; // 1109
    QLineEdit* m_edGroup2 = nullptr;  // 1021
    QLineEdit* m_edGroup3[3] = {};    // 1022, 1025, 1024

  protected:
    void OnInitDialog() override;
};
