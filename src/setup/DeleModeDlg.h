#pragma once
// Asks before a delete whether the logger's automatic ("Auto") or manual
// ("Manu") records are meant; only returns the choice.

#include "setup/ModeChoiceDlg.h"

class CDeleModeDlg : public CModeChoiceDlg {
    Q_OBJECT
  public:
    static constexpr int IDC_AUTO = 1038;
    static constexpr int IDC_MANU = 1039;

    // DoModal gives 1038 Auto, 1039 Manu, 2 (IDCANCEL) for Cancel, Esc and the close box.
    explicit CDeleModeDlg(QWidget* parent = nullptr);
};
