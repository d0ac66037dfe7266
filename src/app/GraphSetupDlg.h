#pragma once
// The options dialog "System": the five display options, the fixed Y axis,
// the data folder and the management password typed for this run. The
// caller preloads the members and, on IDOK, takes them back.

#include <QDialog>
#include <QString>

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPushButton;

class CGraphSetupDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CGraphSetupDlg(QWidget* parent = nullptr);

    // IDOK (members read from the controls) or IDCANCEL.
    int DoModal();

    // Shows the folder browser; a chosen folder becomes the data folder at
    // once (its "Logfiles" folder is made), whatever the dialog's result.
    void OnBrowseFolder();

    int32_t m_nOption[5] = {}; // dew point, TH combined, high/low lines, delete dialog, Excel comma
    QString m_strPassword;     // typed text; empty when nothing was typed
    QString m_strFolder;       // the data folder's "Logfiles" path
    float m_fYAxisUpper = 0;
    float m_fYAxisLower = 0;
    int32_t m_bYAxisUse = 0;

  private:
    void OnInitDialog();
    void OnOK();
    QCheckBox* Box(int id) const;

    QCheckBox* m_chkOption[5] = {};
    QCheckBox* m_chkYAxisUse = nullptr;
    QLineEdit* m_edYUpper = nullptr;
    QLineEdit* m_edYLower = nullptr;
    QLineEdit* m_edPassword = nullptr;
    QPushButton* m_btnBrowse = nullptr;
};
