// The about box in its variants (the default company text, the maker's
// text with and without the QR picture, and a language file with longer
// texts): OK always inside the box and every text whole, checked on the
// laid-out widgets, with a screenshot of each in the build folder; a move
// of the pointer over the box hides the popup menus.

#include "app/AboutDlg.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/PictureEx.h"
#include "app/PopUpMenuDlg1.h"
#include "app/PopupMenus.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// One case of the layout test. The name serves twice, as the suffix of the generated test name and
// in the screenshot's file name; company overwrites the global company name after start-up,
// whatever sysConfig says.
struct Variant {
    const char* name;
    const char* sysConfig;
    const char* company;
    bool qrPicture;
    QByteArray languageFile; // empty: none
    std::vector<int> shown;  // control ids that must show
};

// Looks for the control id and not the caption, so a translated OK is found too. Null when no push
// button of the dialog carries the id.
QPushButton* OkButton(QDialog* d) {
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (ControlId(b) == IDOK) return b;
    return nullptr;
}

// The rectangle of w in the dialog's coordinates.
QRect InDialog(QWidget* w, QDialog* d) {
    return QRect(w->mapTo(d, QPoint(0, 0)), w->size());
}

// Checks a label against the dialog and also against its direct parent, because a child widget is
// clipped at its parent's edge even where the dialog has room left.
void ExpectWholeTexts(QDialog* d) {
    for (QLabel* label : d->findChildren<QLabel*>()) {
        // isVisibleTo asks whether the label would show along with the dialog, so labels hidden on
        // purpose in a variant are passed over.
        if (!label->isVisibleTo(d) || label->text().isEmpty()) continue;
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_TRUE(d->rect().contains(InDialog(label, d)));
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()));
        // A wrapped label can be narrow and still whole if it is tall enough for its present
        // width; a label on one line needs the full width and height of its size hint.
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        } else {
            EXPECT_GE(label->width(), label->sizeHint().width());
            EXPECT_GE(label->height(), label->sizeHint().height());
        }
    }
}

class AboutBoxLayout : public ::testing::TestWithParam<Variant> {};

TEST_P(AboutBoxLayout, OkInsideAndNoTextCut) {
    const Variant& v = GetParam();
    TempProgramFolder home;
    UseTestProgramFolder(home, v.sysConfig);
    if (!v.languageFile.isEmpty()) home.Write("english.ini", v.languageFile);
    PromptsRecorder prompts;
    ASSERT_TRUE(theApp.InitInstance({"quenda"}));
    // Set after InitInstance, so that it replaces what the start left there, and before the
    // command that opens the box.
    gInfo.m_strCompanyName = QString::fromLatin1(v.company);
    gInfo.m_fScale = 1.0f;
    if (v.qrPicture) {
        // QImage::save does not create folders, so pic has to exist first; mkpath also succeeds
        // when it is already there.
        QDir().mkpath(gInfo.m_strBaseDir + "pic");
        QImage qr(96, 96, QImage::Format_RGB32);
        qr.fill(Qt::black);
        ASSERT_TRUE(qr.save(gInfo.m_strBaseDir + "pic/vireo_video_QR_code.bmp"));
    }
    // Without this flag the test would pass unchecked if the command opened no dialog, since the
    // expectations sit inside the script.
    bool ran = false;
    prompts.dialogScripts.push_back([&](QDialog* d) {
        ran = true;
        d->show();
        // Lets the pending show and layout events run, so the geometries read below are the final
        // ones.
        QApplication::processEvents();
        QPushButton* ok = OkButton(d);
        EXPECT_NE(ok, nullptr);
        // The script returns an int, so the ASSERT macros, which return nothing, cannot be used in
        // it; a missing button is reported with EXPECT and the script then leaves by hand.
        if (!ok) return int(QDialog::Rejected);
        EXPECT_TRUE(ok->isVisibleTo(d));
        EXPECT_TRUE(d->rect().contains(ok->geometry()))
            << "OK at " << ok->geometry().x() << ',' << ok->geometry().y() << " in " << d->width() << 'x'
            << d->height();
        EXPECT_GE(ok->width(), ok->sizeHint().width());
        ExpectWholeTexts(d);
        for (int id : v.shown) {
            QWidget* part = nullptr;
            // The search goes on after a match, so of several widgets with the same id the last
            // one is checked.
            for (QWidget* w : d->findChildren<QWidget*>())
                if (ControlId(w) == id) part = w;
            EXPECT_NE(part, nullptr) << id;
            if (!part) continue;
            EXPECT_TRUE(part->isVisibleTo(d)) << id;
            EXPECT_TRUE(d->rect().contains(InDialog(part, d))) << id;
        }
        const QImage shot = d->grab().toImage();
        const QString path = QStringLiteral(QUENDA_SCREENSHOT_DIR "/about-%1.png").arg(v.name);
        EXPECT_TRUE(shot.save(path, "PNG")) << path.toStdString();
        // Holds at a device pixel ratio of 1; on a scaled display the grabbed image has more
        // pixels than the dialog has units.
        EXPECT_EQ(shot.size(), d->size());
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(MainFrame()->RunCommand(ID_APP_ABOUT));
    EXPECT_TRUE(ran);
    // gInfo is global and outlives the test, so the name set above is cleared for the next one.
    gInfo.m_strCompanyName.clear();
    StopProgram();
    ClearLanguageFile();
}

// Longer texts than the template's for the company line (label 1002) and
// the mail label (1007).
const QByteArray kLongTexts = QStringLiteral("[QuendaAboutBoxDlg]\n"
                                             "0003EA=\u7ef4\u96f7\u5965\u6570\u636e\u8bb0\u5f55"
                                             "\u4eea\u6709\u9650\u516c\u53f8 (Vireo Data Loggers Co., "
                                             "Ltd., Service and Calibration)\n"
                                             "0003EF=\u7535\u5b50\u90ae\u7bb1\uff08E-mail\uff09:\n")
                                  .toUtf8();

INSTANTIATE_TEST_SUITE_P(
    Variants, AboutBoxLayout,
    ::testing::Values(
        Variant{"default", "[SystemSet]\nLanguage=1\n[Quenda]\nUIStyle=0\n", "", false, {}, {1161}},
        Variant{"maker-english",
                "[SystemSet]\nLanguage=1\n[Quenda]\nUIStyle=0\nCompanyName=Vireo\n",
                "Vireo",
                true,
                {},
                {1161, 1082, 1081, 1080, 1087, 1171}},
        Variant{"maker-chinese",
                "[SystemSet]\nLanguage=0\n[Quenda]\nUIStyle=0\nCompanyName=Vireo\n",
                "Vireo",
                true,
                kLongTexts,
                {1161, 1082, 1081, 1080}}),
    [](const testing::TestParamInfo<Variant>& info) {
        // Test names may hold only letters, digits and underscores, so maker-english becomes
        // maker_english here, while its screenshot keeps the hyphen.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(AboutBox, PointerOverTheBoxHidesThePopupMenus) {
    TempProgramFolder home;
    UseTestProgramFolder(home, "[SystemSet]\nLanguage=1\n[Quenda]\nUIStyle=1\n");
    PromptsRecorder prompts;
    ASSERT_TRUE(theApp.InitInstance({"quenda"}));
    PopupMenus* popups = Popups();
    ASSERT_NE(popups, nullptr);
    // The popup is made by hand and put into slot 0 of the shared popups, so that one is open
    // before the box appears.
    auto* options = new CPopUpMenuDlg1();
    options->Create(MainFrame());
    popups->Options(0) = options;
    options->show();
    ASSERT_TRUE(options->isVisible());

    {
        // The inner block destroys the box before StopProgram runs.
        CAboutDlg about(MainFrame());
        prompts.dialogScripts.push_back([&](QDialog* d) {
            d->show();
            // Over the version line, a part of the box, as a user would.
            QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), d->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            // sendEvent delivers at once, so the popup can be checked on the next line. The event
            // goes to a child widget, which covers moves that do not reach the dialog itself
            // first.
            QCoreApplication::sendEvent(about.m_version, &move);
            EXPECT_FALSE(options->isVisible());
            return int(QDialog::Accepted);
        });
        about.DoModal();
        EXPECT_FALSE(options->isVisible());
    }
    StopProgram();
}

} // namespace
