/*
 * Drives the password, rename, show-channels and date-modify dialogs without a user. Each test
 * queues a script in prompts.dialogScripts before it calls DoModal; the script receives the open
 * dialog, checks or changes its controls, and returns the result code that DoModal reports as IDOK
 * or IDCANCEL. Message texts are collected by the same recorder and checked afterwards. The
 * dialogs read their starting values from members or from gInfo, which outlives a single test, so
 * tests that depend on it fill it first.
 */
#include "app/DateModifyDlg.h"
#include "base/GlobalInfo.h"
#include "app/MsgDlg.h"
#include "app/PasswordDlg.h"
#include "app/RenameDlg.h"
#include "app/ShowChannelDlg.h"
#include "base/TextLookup.h"
#include "app/TranslateDialog.h"
#include "support/PromptsRecorder.h"
#include "support/TempProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Returns null when no line edit has the id. The callers use the result unchecked, so a changed id
// shows up as a crash rather than a failed expectation.
QLineEdit* EditWithId(QWidget* dialog, int id) {
    for (auto* edit : dialog->findChildren<QLineEdit*>())
        if (ControlId(edit) == id) return edit;
    return nullptr;
}

// Gives each test a fresh folder and recorder. It resets neither gInfo nor the loaded language
// file; a test that changes the language has to clear it itself.
class SmallDialogs : public ::testing::Test {
  protected:
    TempProgramFolder home;
    PromptsRecorder prompts;
};

} // namespace

TEST_F(SmallDialogs, PasswordIsHandedBackOnlyOnValidate) {
    // The script must be queued before DoModal, which runs it in place of the user. The password
    // is read from the member only after DoModal has returned.
    prompts.dialogScripts.push_back([](QDialog* dialog) {
        QLineEdit* edit = EditWithId(dialog, 1019);
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        edit->setText("s3cret");
        // "Validate" is the only button; the close box cancels.
        const auto buttons = dialog->findChildren<QPushButton*>();
        EXPECT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), "Validate");
        return int(QDialog::Accepted);
    });
    CPasswordDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Password");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strPassword, "s3cret");
    // Nothing of the typed text stays in the dialog's edit.
    EXPECT_TRUE(EditWithId(&dlg, 1019)->text().isEmpty());

    prompts.dialogScripts.push_back([](QDialog*) { return int(QDialog::Rejected); });
    CPasswordDlg closed;
    EXPECT_EQ(closed.DoModal(), IDCANCEL);
}

TEST_F(SmallDialogs, DialogsTakeTheirTextsFromTheLanguageFile) {
    // Within a dialog's section, 000000 is the password dialog's title and 000001 its button,
    // while 00043E is the first channel box.
    home.Write("english.ini", "[QuendaPasswordDlg]\n000000=Kennwort\n000001=Pruefen\n"
                              "[QuendaShowChannelDlg]\n00043E=Kanal 1\n");
    // Loaded only after the file is written, and before the dialogs are built, whose texts are
    // checked while they are open.
    SetLanguageFile();
    prompts.dialogScripts.push_back([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Kennwort");
        EXPECT_EQ(dialog->findChildren<QPushButton*>()[0]->text(), "Pruefen");
        return int(QDialog::Rejected);
    });
    CPasswordDlg password;
    password.DoModal();
    prompts.dialogScripts.push_back([](QDialog* dialog) {
        EXPECT_EQ(static_cast<CShowChannelDlg*>(dialog)->ChannelBox(0)->text(), "Kanal 1");
        return int(QDialog::Rejected);
    });
    CShowChannelDlg channels;
    channels.DoModal();
    // The language texts are shared by the whole test process; left in place, they would break
    // later checks such as the one for the title "Password".
    ClearLanguageFile();
}

TEST_F(SmallDialogs, RenameStartsFromThePreset) {
    prompts.dialogScripts.push_back([](QDialog* dialog) {
        QLineEdit* edit = EditWithId(dialog, 1019);
        EXPECT_EQ(edit->text(), "*_*.qnda");
        bool found = false;
        for (auto* label : dialog->findChildren<QLabel*>())
            found |= label->text() ==
                     "Format: *_*.qnda  (* The asterisk part is replaced with a rename character)";
        EXPECT_TRUE(found);
        edit->setText("Kitchen_2024.qnda");
        return int(QDialog::Accepted);
    });
    CRenameDlg dlg;
    // The preset goes into the same member that later returns the result, so it must be set before
    // DoModal fills the edit from it.
    dlg.m_strNewName = "*_*.qnda";
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strNewName, "Kitchen_2024.qnda");

    prompts.dialogScripts.push_back([](QDialog* dialog) {
        // The edit is changed and the dialog then rejected: the typed name must not reach
        // m_strNewName, which keeps the preset.
        EditWithId(dialog, 1019)->setText("other_name.qnda");
        return int(QDialog::Rejected);
    });
    CRenameDlg cancelled;
    cancelled.m_strNewName = "*_*.qnda";
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.m_strNewName, "*_*.qnda");
}

TEST_F(SmallDialogs, ShowChannelsCarriesTheUpperSlotsThrough) {
    std::memset(gInfo.CHSHOW, 0, sizeof gInfo.CHSHOW);
    // Slot 9 has no check in the script; it stands for the upper slots, which the dialog must hand
    // back as it found them.
    gInfo.CHSHOW[0] = gInfo.CHSHOW[2] = gInfo.CHSHOW[9] = 1;
    prompts.dialogScripts.push_back([](QDialog* dialog) {
        auto* dlg = static_cast<CShowChannelDlg*>(dialog);
        EXPECT_EQ(dlg->windowTitle(), "Show Channels");
        EXPECT_EQ(dlg->ChannelBox(7)->text(), "Channel 8th");
        EXPECT_TRUE(dlg->ChannelBox(0)->isChecked());
        EXPECT_FALSE(dlg->ChannelBox(1)->isChecked());
        EXPECT_TRUE(dlg->ChannelBox(2)->isChecked());
        dlg->ChannelBox(0)->setChecked(false);
        dlg->ChannelBox(1)->setChecked(true);
        return int(QDialog::Accepted);
    });
    CShowChannelDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Slot 0 was switched off and slot 1 on, slot 2 stays as it was, and slot 9 is carried over.
    // Entries not listed are 0.
    const int32_t expected[MAX_CHANNELS] = {0, 1, 1, 0, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < MAX_CHANNELS; ++i)
        EXPECT_EQ(dlg.m_nShow[i], expected[i]) << i;
    EXPECT_EQ(gInfo.CHSHOW[0], 1); // the caller decides what to keep
}

namespace {

// Ten records of three channels from the logger ABCDEFGHIJ, one a minute
// from 2024-05-01 08:00:00.
void MakeTable(const QString& baseDir) {
    std::memset(gInfo.m_deviceName, 0, sizeof gInfo.m_deviceName);
    // Copies nine characters without a terminator; the memset before it supplies the NUL. The
    // serial number below is copied with its own, hence 11 bytes for ten letters.
    std::memcpy(gInfo.m_deviceName, "TH Logger", 9);
    std::memcpy(gInfo.m_deviceSN, "ABCDEFGHIJ", 11);
    gInfo.m_deviceType = 1;
    gInfo.CHNUM = 3;
    gInfo.CHSHOWNUM = 3;
    gInfo.DIAGRAMMODE = 3;
    for (int c = 0; c < MAX_CHANNELS; ++c) {
        gInfo.CHSHOW[c] = c < 3;
        gInfo.CHTYPES[c] = 0;
        gInfo.CHUNIT[c] = "oC";
        gInfo.CHTITLE[c] = "Temp(oC)";
        gInfo.CHDECIMAL[c] = 1;
    }
    for (int r = 0; r < 10; ++r) {
        const QByteArray stamp =
            QDateTime(QDate(2024, 5, 1), QTime(8, r, 0)).toString("yyyyMMddHHmmss").toLatin1();
        // Only the 14 digits are copied, with no terminator, which is why the tests build their
        // strings with an explicit length of 14.
        std::memcpy(gInfo.LOGTIME[r], stamp.constData(), 14);
        // Each value tells where it came from: record 4, channel 2 holds 24.2. After a cut, the
        // first value shows which record became the first.
        for (int c = 0; c < 3; ++c)
            gInfo.LOGDATA[r][c] = float(20 + r + c / 10.0);
    }
    gInfo.LOGNUM = 10;
    gInfo.m_strBaseDir = baseDir;
    // The range lies a month after the records' own times, so a stamp that was not rewritten is
    // easy to tell from a new one.
    gInfo.m_queryFrom = MakeLocalTime(2024, 6, 1, 12, 0, 0);
    gInfo.m_queryTo = MakeLocalTime(2024, 6, 1, 13, 30, 0);
    gInfo.m_nModifyInterval = 4; // 30 minutes
}

// Runs the dialog, lets `change` set its controls, presses Modify, closes.
void RunModify(PromptsRecorder& prompts, std::function<void(CDateModifyDlg*)> change = {}) {
    // The callback is captured by value because the script is stored in the recorder. An empty one
    // leaves the dialog's presets alone.
    prompts.dialogScripts.push_back([change](QDialog* dialog) {
        auto* dlg = static_cast<CDateModifyDlg*>(dialog);
        if (change) change(dlg);
        // The click does the whole modification while the dialog is still open; the code returned
        // afterwards only closes it, and RunModify ignores it.
        dlg->m_btnModify->click();
        return int(QDialog::Accepted);
    });
    CDateModifyDlg dlg;
    dlg.DoModal();
}

} // namespace

TEST_F(SmallDialogs, DateModifySavesTheRetimedTableAsANewFile) {
    MakeTable(home.Path());
    // A file of the name the result gets exists already: it is kept.
    QDir(home.Path()).mkpath("Logfiles");
    // The name is built from the serial number and the time of the last remaining record, 13:00.
    // Since it is taken, the result gets the suffix _2.
    home.Write("Logfiles/ABCDEFGHIJ_20240601_1300.qnda", "older file");

    RunModify(prompts, [](CDateModifyDlg* dlg) {
        EXPECT_EQ(dlg->m_ctlDateFrom->date(), QDate(2024, 6, 1));
        EXPECT_EQ(dlg->m_ctlTimeFrom->time(), QTime(12, 0, 0));
        EXPECT_EQ(dlg->m_ctlTimeTo->time(), QTime(13, 30, 0));
        EXPECT_EQ(dlg->m_ctlInterval->count(), 7);
        EXPECT_EQ(dlg->m_ctlInterval->currentText(), "30 minutes");
        EXPECT_EQ(dlg->m_ctlFrom->text(), "1");
        EXPECT_EQ(dlg->m_ctlTo->text(), "10");
    });
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0], "Modification completed");

    // Records 1 to 9 re-timed at 30 minutes for 90 minutes: three remain,
    // read back from the new file.
    EXPECT_EQ(gInfo.LOGNUM, 3u);
    EXPECT_EQ(std::string(gInfo.LOGTIME[0], 14), "20240601120000");
    // The stamps are 12:00, 12:30 and 13:00. A fourth would fall on 13:30, the end of the range,
    // which is excluded.
    EXPECT_EQ(std::string(gInfo.LOGTIME[2], 14), "20240601130000");
    // The segment preset 1 to 10 counts from zero and leaves out its end, so record 0 (20.0) is
    // dropped and record 1 (21.0) comes first.
    EXPECT_FLOAT_EQ(gInfo.LOGDATA[0][0], 21.0f);
    EXPECT_EQ(gInfo.m_strFilePath, home.File("Logfiles/ABCDEFGHIJ_20240601_1300_2.qnda"));
    EXPECT_TRUE(QFile::exists(gInfo.m_strFilePath));
    EXPECT_EQ(home.Read("Logfiles/ABCDEFGHIJ_20240601_1300.qnda"), "older file");
    // The choices are remembered for the next dialog.
    EXPECT_EQ(gInfo.m_nModifyInterval, 4);
    EXPECT_EQ(gInfo.m_queryTo, MakeLocalTime(2024, 6, 1, 13, 30, 0));
}

TEST_F(SmallDialogs, DateModifyRefusesWithoutChangingAnything) {
    // Equal times are refused like reversed ones. 11 lies beyond the ten records and -1 before the
    // first, while 4 to 4 is within bounds but empty, because the end is not included.
    const struct {
        std::function<void(CDateModifyDlg*)> change;
        const char* text;
    } cases[] = {
        {[](CDateModifyDlg* d) { d->m_ctlTimeTo->setTime(QTime(12, 0, 0)); },
         "The start time is greater than the end time"},
        {[](CDateModifyDlg* d) { d->m_ctlTo->setText("11"); }, "Data segment problem of Screenshot"},
        {[](CDateModifyDlg* d) { d->m_ctlFrom->setText("-1"); }, "Data segment problem of Screenshot"},
        {[](CDateModifyDlg* d) { d->m_ctlFrom->setText("4"), d->m_ctlTo->setText("4"); },
         "The segment or the time range holds no record. Nothing was changed."},
    };
    for (const auto& c : cases) {
        // Rebuilt for each case, so that a change let through by one case cannot affect the next.
        MakeTable(home.Path());
        // The recorder keeps texts across cases; without clearing, the count of one message would
        // fail from the second case on.
        prompts.shown.clear();
        RunModify(prompts, c.change);
        ASSERT_EQ(prompts.Texts().size(), 1u) << c.text;
        EXPECT_EQ(prompts.Texts()[0], c.text);
        EXPECT_EQ(gInfo.LOGNUM, 10u);
        EXPECT_EQ(std::string(gInfo.LOGTIME[0], 14), "20240501080000");
        // An empty Logfiles folder is accepted; what must not appear is a file in it.
        EXPECT_FALSE(QDir(home.File("Logfiles")).exists() && !QDir(home.File("Logfiles")).isEmpty());
    }
}
