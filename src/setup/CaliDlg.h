#pragma once
// The calibration dialog: for up to four channels and five points each, the
// reference standard ("STD") and the logger's reading ("Meter"), written to
// the logger. Read is guarded by the management password, Sync by the
// calibration password; each is asked at most once per run.

#include "setup/SetupDialogKit.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// Published in gInfo.m_hCaliDlg while it runs.
class CCaliDlg : public CSetupDialog {
    Q_OBJECT
  public:
    explicit CCaliDlg(QWidget* parent = nullptr);

    void OnRead();
    void OnSync();
    // WM_CALI_INFO: lParam 9 fills the edits from gInfo, 10 tells success,
    // 11 failure.
    Q_INVOKABLE void OnReplyMessage(int message, int wParam, int lParam);

    QPushButton* m_btnRead = nullptr;
    QPushButton* m_btnSync = nullptr;
    QPushButton* m_btnExit = nullptr;
    QLineEdit* m_edChannels = nullptr; // 1019
    QComboBox* m_cmbPoints = nullptr;  // 1047
    // STD and Meter edits of channel c, point k at 5c + k.
    QLineEdit* m_edStd[20] = {};
    QLineEdit* m_edMeter[20] = {};

  protected:
    void OnInitDialog() override;

  private:
    // The password dialog until the typed text matches the stored secret
    // (once per run, remembered in flag); false when refused or cancelled.
    bool PasswordGate(int32_t& flag, const char* secret, const QString& refusedText);
};
