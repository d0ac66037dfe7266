#pragma once
// The K804 CO2 calibration dialog: the logger's one calibration value, read
// and written ("Syns").

#include "setup/SetupDialogKit.h"

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

// Published in gInfo.m_hCo2CaliDlg while it runs.
class CCalibrateCO2 : public CSetupDialog {
    Q_OBJECT
  public:
    explicit CCalibrateCO2(QWidget* parent = nullptr);

    void OnRead();
    void OnSyns();
    // WM_CO2_CALI_REPLY: lParam 0x11 after a read, 0x13 after a write
    // (wParam its status); the reply itself is still in m_rxFrame.
    Q_INVOKABLE void OnReplyMessage(int message, int wParam, int lParam);

    QPushButton* m_btnRead = nullptr;
    QPushButton* m_btnSyns = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QLineEdit* m_edValue = nullptr; // 1019
    QLabel* m_lblValue = nullptr;
    int32_t m_nCaliValue = 0;

  protected:
    void OnInitDialog() override;
};
