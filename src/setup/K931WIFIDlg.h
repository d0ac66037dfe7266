#pragma once
// The WIFI settings of a K931 logger: Read asks the logger, Set writes the
// edited settings, Search asks it to scan and lists the networks it found
// in CK931WIFIListDlg, where picking one takes its name and security mode.
// Replies arrive as WM_WIFI_REPLY through gInfo.m_hWifiDlg while it is open.

#include <QDialog>

#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class CK931WIFIDlg;
struct DialogRequest;

class CK931WIFIListDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CK931WIFIListDlg(CK931WIFIDlg* settings);

    // The rows of a scan reply of n bytes; returns the number of networks.
    int FillList(const uint8_t* frame, int n);
    void OnItemChanged();
    void OnFlush();

    QTreeWidget* m_list = nullptr;      // 1123
    QPushButton* m_btnFlush = nullptr;  // 1124
    QPushButton* m_btnCancel = nullptr; // 2
    int32_t m_nScanCount = 0;
    int32_t m_nScanSel = -1;
    QString m_strPickSsid;
    QString m_strPickSecurity;

  private:
    CK931WIFIDlg* m_settings;
};

class CK931WIFIDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CK931WIFIDlg(QWidget* parent = nullptr);
    ~CK931WIFIDlg() override;

    void OnRead();
    void OnSet();
    void OnSearch();
    void OnDhcpModeChange();
    // wParam the reply code (0x8F, 0x97), lParam its length; returns 1.
    int OnWifiReply(int wParam, int lParam);
    Q_INVOKABLE void OnReplyMessage(int message, int wParam, int lParam);
    // A network picked in the list: its name and its mode.
    void ApplyScanPick(const QString& ssid, const QString& security);
    // Asks the logger to scan (Search, and Flush in the list).
    void SendScan();

    QComboBox* m_cbMode = nullptr; // 1105
    QComboBox* m_cbDhcp = nullptr; // 1115
    QLineEdit* m_edSsid = nullptr; // 1111
    QLineEdit* m_edKey = nullptr;  // 1112
    QLineEdit* m_edServer = nullptr;
    QLineEdit* m_edPort = nullptr;
    QLineEdit* m_edIp = nullptr;
    QLineEdit* m_edNetmask = nullptr;
    QLineEdit* m_edGateway = nullptr;
    QPushButton* m_btnRead = nullptr;   // 1119
    QPushButton* m_btnSet = nullptr;    // 1120
    QPushButton* m_btnSearch = nullptr; // 1121
    QPushButton* m_btnCancel = nullptr; // 2
    CK931WIFIListDlg* m_listDlg = nullptr;

  protected:
    void done(int result) override;

  private:
    void Send(const DialogRequest& request);
};
