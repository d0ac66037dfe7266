#pragma once
// Asks for a new data-file name; the caller presets m_strNewName and checks
// the answer.

#include <QDialog>
#include <QString>

class QLineEdit;

class CRenameDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CRenameDlg(QWidget* parent = nullptr);

    // IDOK with m_strNewName set from the edit, or IDCANCEL.
    int DoModal();

    QString m_strNewName;

  private:
    QLineEdit* m_edName;
};
