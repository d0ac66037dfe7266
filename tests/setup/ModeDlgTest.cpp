// The download and delete mode dialogs: each way of ending them and the
// code it returns; their texts from the language file.
#include "app/MsgDlg.h"
#include "base/TextLookup.h"
#include "app/TranslateDialog.h"
#include "setup/DeleModeDlg.h"
#include "setup/DownModeDlg.h"
#include "support/PromptsRecorder.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Searches nested children too and gives null for an unknown id. Click uses the result straight
// away, so its id must belong to a button of the dialog.
QPushButton* ButtonById(QDialog* d, int id) {
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (ControlId(b) == id) return b;
    return nullptr;
}

// How the user ends the dialog once it is open.
using Ending = std::function<void(QDialog*)>;

// The id is captured by value because the action runs long after this call has returned.
Ending Click(int id) {
    return [id](QDialog* d) { ButtonById(d, id)->click(); };
}
Ending Escape() {
    return [](QDialog* d) {
        // The event can live on the stack: sendEvent delivers it at once and does not take
        // ownership, unlike postEvent. Sending it straight to the dialog also avoids depending on
        // keyboard focus.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d, &esc);
    };
}
Ending CloseBox() {
    return [](QDialog* d) { d->close(); };
}

// Runs the dialog for real, ended by the user's action.
template <typename Dlg> int RunEndedBy(const Ending& ending) {
    PromptsRecorder prompts;
    prompts.dialogScripts.push_back([ending](QDialog* d) {
        // exec blocks until the dialog ends, so the user's action is queued beforehand and fires
        // inside exec's own event loop. Called directly, it would act before the dialog is
        // running.
        QTimer::singleShot(0, d, [d, ending] { ending(d); });
        return d->exec();
    });
    Dlg dlg;
    return dlg.DoModal();
}

TEST(ModeDialogs, EachEndingReturnsItsCode) {
    TempProgramFolder home;
    // The two mode buttons return their own ids; Cancel, Escape and the close box all give 2.
    EXPECT_EQ(RunEndedBy<CDownModeDlg>(Click(1036)), 1036);
    EXPECT_EQ(RunEndedBy<CDownModeDlg>(Click(1037)), 1037);
    EXPECT_EQ(RunEndedBy<CDownModeDlg>(Click(IDCANCEL)), 2);
    EXPECT_EQ(RunEndedBy<CDownModeDlg>(Escape()), 2);
    EXPECT_EQ(RunEndedBy<CDownModeDlg>(CloseBox()), 2);
    EXPECT_EQ(RunEndedBy<CDeleModeDlg>(Click(1038)), 1038);
    EXPECT_EQ(RunEndedBy<CDeleModeDlg>(Click(1039)), 1039);
    EXPECT_EQ(RunEndedBy<CDeleModeDlg>(Click(IDCANCEL)), 2);
    EXPECT_EQ(RunEndedBy<CDeleModeDlg>(Escape()), 2);
    EXPECT_EQ(RunEndedBy<CDeleModeDlg>(CloseBox()), 2);

    // A run that ends any other way counts as Exit.
    PromptsRecorder prompts;
    CDownModeDlg down;
    EXPECT_EQ(down.DoModal(), 2);
    CDeleModeDlg dele;
    EXPECT_EQ(dele.DoModal(), 2);
    // The recorded names are the ones that serve as section names in the language file below.
    EXPECT_EQ(prompts.dialogsRun, (std::vector<QString>{"QuendaDownModeDlg", "QuendaDeleteModeDlg"}));
}

TEST(ModeDialogs, TemplateTexts) {
    TempProgramFolder home;
    PromptsRecorder prompts;
    CDownModeDlg down;
    down.DoModal();
    EXPECT_EQ(down.windowTitle(), "Download Logs");
    EXPECT_EQ(down.m_btnAuto->text(), "Auto");
    EXPECT_EQ(down.m_btnManu->text(), "Manu");
    EXPECT_EQ(down.m_btnCancel->text(), "Exit");
    EXPECT_FALSE(down.m_btnAuto->icon().isNull());
    CDeleModeDlg dele;
    dele.DoModal();
    EXPECT_EQ(dele.windowTitle(), "Delete");
    EXPECT_EQ(dele.findChild<QLabel*>()->text(), "Please make sure to delete the logs from the logger.");
    EXPECT_EQ(dele.m_btnCancel->text(), "Cancel");
}

TEST(ModeDialogs, TextsFromTheLanguageFile) {
    TempProgramFolder home;
    // The keys are control ids in six hexadecimal digits: 00040C is 1036, the Auto button, and
    // 00040F is 1039. 000000 stands for the window title and 000002 for the cancel button.
    home.Write("english.ini", "[QuendaDownModeDlg]\n000000=Herunterladen\n00040C=Automatisch\n000002=Ende\n"
                              "[QuendaDeleteModeDlg]\n0003E8=Wirklich loeschen?\n00040F=Manuell\n");
    SetLanguageFile();
    PromptsRecorder prompts;
    CDownModeDlg down;
    down.DoModal();
    EXPECT_EQ(down.windowTitle(), "Herunterladen");
    EXPECT_EQ(down.m_btnAuto->text(), "Automatisch");
    EXPECT_EQ(down.m_btnCancel->text(), "Ende");
    // A missing entry keeps the template text.
    EXPECT_EQ(down.m_btnManu->text(), "Manu");
    CDeleModeDlg dele;
    dele.DoModal();
    // This section has no 000000 entry, so the title keeps its template text while the label and
    // the button change.
    EXPECT_EQ(dele.windowTitle(), "Delete");
    EXPECT_EQ(dele.findChild<QLabel*>()->text(), "Wirklich loeschen?");
    EXPECT_EQ(dele.m_btnManu->text(), "Manuell");
    // The loaded texts are shared state and would otherwise reach the tests that run after this
    // one.
    ClearLanguageFile();
}

} // namespace
