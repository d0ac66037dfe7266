#pragma once
// The GSM alarm dialog: up to three administrator telephone numbers and the
// alarm interval, read from the logger and written back to it.

#include <QDialog>

class QLineEdit;
class QPushButton;

class CGsmDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CGsmDlg(QWidget* parent = nullptr);

    // Runs the dialog; it is published in gInfo.m_hGsmDlg while it runs.
    int DoModal();
    void OnInitDialog();
    void OnReadConfig();
    void OnSyncConfig();
    // WM_GSM_INFO with lParam 9: the numbers and interval the reply stored.
    Q_INVOKABLE void OnReplyMessage(int message, int wParam, int lParam);

    QPushButton* m_btnRead = nullptr;
    QPushButton* m_btnWrite = nullptr;
    QPushButton* m_btnExit = nullptr;
    QLineEdit* m_edPhone[3] = {};
    QLineEdit* m_edInterval = nullptr;
};
