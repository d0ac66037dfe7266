/*
 * Runs TranslateDialog over a small dialog and checks which key each text gets in the language
 * file. Keys are numbers written as six hex digits, looked up in the section named by the caller.
 * Texts found there replace those on the widgets, and missing ones are added to the file.
 * SetLanguageFile has to run after the temporary folder exists and before the first translation.
 */
#include "app/TranslateDialog.h"
#include "base/TextLookup.h"
#include "support/TempProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A small dialog: two labels (one too short), a button, a "[ ]" checkbox
// and a combo box with an empty item.
struct FixtureDialog : QDialog {
    QLabel* port;
    // A text this short gets no key and uses up no number, so "Baud:" follows "Port:" directly as
    // 0003E9.
    QLabel* shortLabel;
    QLabel* baud;
    QPushButton* ok;
    QCheckBox* box;
    QComboBox* combo;
    FixtureDialog() {
        setWindowTitle("Port setup");
        // The layout makes the widgets children of the dialog, which deletes them with itself. The
        // order of adding is also the order in which the labels are numbered.
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(port = new QLabel("Port:"));
        layout->addWidget(shortLabel = new QLabel("x"));
        layout->addWidget(baud = new QLabel("Baud:"));
        layout->addWidget(ok = new QPushButton("OK"));
        SetControlId(ok, 1);
        // Stays untranslated: no key 000406 for id 1030 is written, and the text is unchanged
        // after both passes.
        layout->addWidget(box = new QCheckBox("[ ] Auto"));
        SetControlId(box, 1030);
        layout->addWidget(combo = new QComboBox);
        SetControlId(combo, 1001);
        // The key of an item is the id times 100 plus an offset of 0, 1, 2, 4 or 8 by position.
        // For id 1001 the base is 100100, or 0x18704. The empty item is skipped but keeps its
        // offset, so "Auto" gets 0x18708 and not 0x18706.
        combo->addItems({"Fast", "Slow", "", "Auto", "Off"});
        combo->setCurrentIndex(1);
    }
};

TEST(TranslateDialog, KeysAndWriteBack) {
    TempProgramFolder home;
    SetLanguageFile();
    {
        FixtureDialog dlg;
        TranslateDialog(&dlg, "QuendaDSLComDlg");
        // The asterisks go to the file only, unlike GetMsgBoxText, which returns them at once.
        EXPECT_EQ(dlg.windowTitle(), "Port setup"); // missing keys keep the text this time
    }
    // Caption 000000, statics from 1000 (0x3E8) skipping the short one,
    // the button by id, combo items at 1001*100 + 0, 1, (skip), 4, 8.
    EXPECT_EQ(home.Read("english.ini"), QByteArray("[QuendaDSLComDlg]\n"
                                                   "000000=Port setup *************\n"
                                                   "0003E8=Port: *************\n"
                                                   "0003E9=Baud: *************\n"
                                                   "000001=OK *************\n"
                                                   "018704=Fast *************\n"
                                                   "018705=Slow *************\n"
                                                   "018708=Auto *************\n"
                                                   "01870C=Off *************\n"));

    home.Write("english.ini", "[QuendaDSLComDlg]\n000000=Anschluss\n0003E8=Port-Nr.:\n0003E9=Rate:\n"
                              "000001=Gut\n018704=Schnell\n018705=Langsam\n018708=Selbst\n01870C=Aus\n");
    FixtureDialog dlg;
    TranslateDialog(&dlg, "QuendaDSLComDlg");
    EXPECT_EQ(dlg.windowTitle(), "Anschluss");
    EXPECT_EQ(dlg.port->text(), "Port-Nr.:");
    EXPECT_EQ(dlg.shortLabel->text(), "x");
    EXPECT_EQ(dlg.baud->text(), "Rate:");
    EXPECT_EQ(dlg.ok->text(), "Gut");
    EXPECT_EQ(dlg.box->text(), "[ ] Auto");
    EXPECT_EQ(dlg.combo->itemText(0), "Schnell");
    EXPECT_EQ(dlg.combo->itemText(3), "Selbst");
    EXPECT_EQ(dlg.combo->itemText(4), "Aus");
    // Replacing the item texts must not move the selection.
    EXPECT_EQ(dlg.combo->currentIndex(), 1);
}

// Both labels have the key 0003E8 and differ only by section. A count carried over from the first
// dialog would miss the second entry.
TEST(TranslateDialog, EachDialogNumbersItsStaticsFromOneThousand) {
    TempProgramFolder home;
    home.Write("english.ini", "[A]\n0003E8=first A\n[B]\n0003E8=first B\n");
    SetLanguageFile();
    FixtureDialog a, b;
    TranslateDialog(&a, "A");
    TranslateDialog(&b, "B");
    EXPECT_EQ(a.port->text(), "first A");
    EXPECT_EQ(b.port->text(), "first B");
}

TEST(TranslateDialog, NothingWithoutLanguageFileOrSection) {
    TempProgramFolder home;
    FixtureDialog dlg;
    TranslateDialog(&dlg, "QuendaDSLComDlg");
    SetLanguageFile();
    TranslateDialog(&dlg, "");
    EXPECT_EQ(dlg.windowTitle(), "Port setup");
    EXPECT_TRUE(home.Read("english.ini").isEmpty());
}

} // namespace
