#pragma once
// Asks for a password (the calibration dialog compares it with its stored
// one). Checks nothing itself and keeps the text only in m_strPassword.

#include <QDialog>
#include <QString>

class QLineEdit;

class CPasswordDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CPasswordDlg(QWidget* parent = nullptr);

    // IDOK with m_strPassword set, or IDCANCEL (the close box).
    int DoModal();

    QString m_strPassword;

  private:
    QLineEdit* m_edPassword;
};
