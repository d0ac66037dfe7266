#pragma once
// Chooses which of the first eight channels the chart shows. Slots 8 to 16
// are carried through unchanged.

#include "base/GlobalInfo.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

class CShowChannelDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CShowChannelDlg(QWidget* parent = nullptr);

    // Fills m_nShow from CHSHOW, runs the dialog and on OK reads the eight
    // boxes into slots 0 to 7. IDOK or IDCANCEL.
    int DoModal();

    int32_t m_nShow[MAX_CHANNELS] = {};

    QCheckBox* ChannelBox(int slot) const { return m_boxes[slot]; }
    QPushButton* OkButton() const { return m_btnOK; }

  private:
    void OnInitDialog();

    QCheckBox* m_boxes[8];
    QPushButton* m_btnOK;
    QPushButton* m_btnCancel;
};
