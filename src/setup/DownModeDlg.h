#pragma once
// Asks before a download whether the logger's automatic ("Auto") or manual
// ("Manu") records are meant; only returns the choice.

#include <QDialog>

class QPushButton;

class CDownModeDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int IDC_AUTO = 1036;
    static constexpr int IDC_MANU = 1037;

    explicit CDownModeDlg(QWidget* parent = nullptr);

    // 1036 Auto, 1037 Manu, 2 (IDCANCEL) for Exit, Esc and the close box.
    int DoModal();
    void OnInitDialog();

    QPushButton* m_btnAuto = nullptr;
    QPushButton* m_btnManu = nullptr;
    QPushButton* m_btnCancel = nullptr;

  public slots:
    void reject() override;
};
