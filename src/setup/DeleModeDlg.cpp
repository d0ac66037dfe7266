/*
 * Supplies the delete-mode dialog as pure data: a constant layout of texts, button ids and
 * rectangles that the base class constructor receives.
 */
#include "setup/DeleModeDlg.h"

namespace {

const CModeChoiceDlg::Layout kLayout = {
    "QuendaDeleteModeDlg",
    "Delete",
    "Please make sure to delete the logs from the logger.",
    QRect(16, 16, 194, 23),
    "Cancel",
    ":/icons/delete.svg",
    CDeleModeDlg::IDC_AUTO,
    CDeleModeDlg::IDC_MANU,
    QRect(0, 0, 233, 79),
    {QRect(12, 52, 57, 16), QRect(87, 52, 57, 16), QRect(165, 52, 57, 16)},
};

} // namespace

CDeleModeDlg::CDeleModeDlg(QWidget* parent) : CModeChoiceDlg(kLayout, parent) {}
