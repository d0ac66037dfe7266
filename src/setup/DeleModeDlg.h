#pragma once
// Asks before a delete whether the logger's automatic ("Auto") or manual
// ("Manu") records are meant; only returns the choice.

#include <QDialog>

class QPushButton;

class CDeleModeDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int IDC_AUTO = 1038;
    static constexpr int IDC_MANU = 1039;

    explicit CDeleModeDlg(QWidget* parent = nullptr);

    // 1038 Auto, 1039 Manu, 2 (IDCANCEL) for Cancel, Esc and the close box.
    int DoModal();
    void OnInitDialog();

    QPushButton* m_btnAuto = nullptr;
    QPushButton* m_btnManu = nullptr;
    QPushButton* m_btnCancel = nullptr;

  public slots:
    void reject() override;
};
