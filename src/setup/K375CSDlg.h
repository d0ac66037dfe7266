#pragma once
// The K375 counter/rate channel setup: two current inputs mapped to display
// ranges and a counting third channel, each with its unit symbol. Get reads
// them from the logger, Sys writes them; the reply handler tells the dialog
// about a read reply with WM_CS_INFO. Lives in its docking pane as long as
// the frame.

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

class CK375_CSDlg : public QWidget {
    Q_OBJECT
  public:
    explicit CK375_CSDlg(QWidget* parent = nullptr);
    ~CK375_CSDlg() override;

    void OnGet();
    void OnSys();
    // WM_CS_INFO: lParam 9 refills the controls from gInfo; returns 1.
    int OnChannelInfo(int wParam, int lParam);
    Q_INVOKABLE void OnReplyMessage(int message, int wParam, int lParam);

    // Channel ch (0, 1): current low, current high, display low, display
    // high, unit symbol.
    QLineEdit* m_edChannel[2][5] = {};
    QComboBox* m_cbWorkMode = nullptr;   // 1091
    QLineEdit* m_edUnit3 = nullptr;      // 1035
    QLineEdit* m_edMultiplier = nullptr; // 1036
    QPushButton* m_btnGet = nullptr;     // 1000
    QPushButton* m_btnSys = nullptr;     // 1076

  private:
    void FillControls();
};
