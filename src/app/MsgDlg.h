#pragma once
// The one dialog through which the program shows a result, an error, a
// question with OK and Cancel, or the running text of a long operation. It
// runs modally while the operation goes on underneath; progress reaches it
// through MsgDlgUpdate, addressed by gInfo.m_hMsgDlg (the message dialog
// opened last).

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

class CMsgDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CMsgDlg(QWidget* parent = nullptr);

    void SetMsgText(const QString& text) { m_strMsg = text; }

    // Opens the dialog (through the prompts) and returns IDOK or IDCANCEL.
    int DoModal();

    // The update: the whole text becomes gInfo.m_strProgressText; lParam 1
    // ends the operation (buttons enabled, m_bDownloading cleared).
    int OnMsgDlgUpdate(int wParam, int lParam);

    // The text shown in the text area.
    QString ShownText() const;

    QString m_strMsg;
    QPushButton* m_btnOK = nullptr;
    QPlainTextEdit* m_edMsg = nullptr;
    QPushButton* m_btnCancel = nullptr;
    // 0 before DoModal opens the dialog with both buttons disabled.
    int m_bButtonsEnabled = 1;

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void OnInitDialog();
};

// Sends the update to the message dialog opened last; nothing happens when
// none is open. Safe from any thread: a worker's call waits until the
// dialog has shown the text. With text, m_strProgressText is set first on
// the user-interface thread.
void MsgDlgUpdate(int lParam);
void MsgDlgUpdate(const QString& text, int lParam);
