#pragma once
// The K247 channel adjustment dialog: twelve adjustment values and the
// adjustment password. Its send button stores the values and has the frame
// send them; it stays open so the user can send again.

#include "setup/K247Adjust.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

class CK247adjustDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CK247adjustDlg(QWidget* parent = nullptr);

    // Shows the stored values (tenths) and an empty password.
    void Fill(const K247AdjustValues& tenths);

    // The send button: the password, then the values; a wrong password or
    // a value the logger cannot take is said and nothing is stored or sent.
    void OnAdjust();

    std::array<QLineEdit*, kK247AdjustCount> m_editAdjust{};
    QLineEdit* m_editPassword = nullptr;
    QPushButton* m_btnAdjust = nullptr;
};
