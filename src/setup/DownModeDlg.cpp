/*
 * Gives CModeChoiceDlg one constant layout of captions, control ids, icon and rectangles; the
 * class itself adds no behaviour of its own.
 */
#include "setup/DownModeDlg.h"

namespace {

const CModeChoiceDlg::Layout kLayout = {
    "QuendaDownModeDlg",
    "Download Logs",
    nullptr,
    QRect(),
    "Exit",
    ":/icons/download.svg",
    CDownModeDlg::IDC_AUTO,
    CDownModeDlg::IDC_MANU,
    QRect(0, 0, 254, 57),
    {QRect(10, 21, 67, 19), QRect(94, 21, 67, 19), QRect(177, 21, 67, 19)},
};

} // namespace

CDownModeDlg::CDownModeDlg(QWidget* parent) : CModeChoiceDlg(kLayout, parent) {}
