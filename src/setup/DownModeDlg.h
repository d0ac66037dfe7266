#pragma once
// Asks before a download whether the logger's automatic ("Auto") or manual
// ("Manu") records are meant; only returns the choice.

#include "setup/ModeChoiceDlg.h"

class CDownModeDlg : public CModeChoiceDlg {
    Q_OBJECT
  public:
    static constexpr int IDC_AUTO = 1036;
    static constexpr int IDC_MANU = 1037;

    // DoModal gives 1036 Auto, 1037 Manu, 2 (IDCANCEL) for Exit, Esc and the close box.
    explicit CDownModeDlg(QWidget* parent = nullptr);
};
