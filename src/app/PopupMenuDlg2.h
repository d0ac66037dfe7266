#pragma once
// The Record Operation popup of the new user interface: start logging,
// standby, stop logging and factory reset of the connected logger. The
// opening pane sets which buttons can be pressed; the popup hides itself
// when a button is pressed or the pointer leaves it.

#include "app/PopupMenuFrame.h"

// Its buttons have the control ids 1000 to 1003 and 1076.
class CPopupMenuDlg2 : public CPopupMenuFrame {
    Q_OBJECT
  public:
    CPopupMenuDlg2();

    // What pressing a button does (hides all Record Operation popups first).
    void OnButton(int control) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void OnInitDialog() override;
    void HideOwnKind() override;
    void CloseByPointer() override;
};
