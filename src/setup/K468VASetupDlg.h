#pragma once
// The K468 VA analog input dialog: per input the input type, thermocouple
// type, measuring range, the display range it maps to and a unit symbol of
// up to 3 characters, read from the logger and written ("Sync").

#include "setup/DialogRequests.h"

#include "setup/SetupDialogKit.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Published in gInfo.m_hVaSetupDlg while it runs.
class CK468VASetupDlg : public CSetupDialog {
    Q_OBJECT
  public:
    explicit CK468VASetupDlg(QWidget* parent = nullptr);

    void OnRead();
    void OnSync();
    // WM_VA_REPLY: lParam 0xB1 after a read, 0xB3 after a write (the
    // acknowledgement itself still in m_rxFrame).
    Q_INVOKABLE void OnReplyMessage(int message, int wParam, int lParam);

    QPushButton* m_btnRead = nullptr;
    QPushButton* m_btnSync = nullptr;
    QPushButton* m_btnCancel = nullptr;
    struct Input {
        QComboBox* type = nullptr;
        QComboBox* thermo = nullptr;
        QLineEdit* measureLow = nullptr;
        QLineEdit* measureHigh = nullptr;
        QLineEdit* displayLow = nullptr;
        QLineEdit* displayHigh = nullptr;
        QLineEdit* unit = nullptr;
        QGroupBox* group = nullptr;
        QString caption; // the input's name in messages, as translated
    };
    Input m_inputs[VA_INPUTS];

  protected:
    void OnInitDialog() override;

  private:
    // What the last Sync sent; it becomes the settings once the logger
    // confirms it.
    VaWritten m_pending;
    bool m_bPending = false;
};
