// Every dialog of the program, opened as its command opens it, in English
// and in Chinese: no text wider than its control, no control outside its
// parent, no two visible sibling controls overlapping, combo boxes at their
// natural height, and the whole window no larger than the smallest screen it
// must fit. The same program runs a second time at 200 %
// (QT_SCALE_FACTOR=2, which must be set before the application exists).
// Each leaves a screenshot in the build folder.

#include "app/AboutDlg.h"
#include "app/DateModifyDlg.h"
#include "app/GraphSetupDlg.h"
#include "app/MsgDlg.h"
#include "app/PasswordDlg.h"
#include "app/RenameDlg.h"
#include "app/ShowChannelDlg.h"
#include "app/TranslateDialog.h"
#include "base/GlobalInfo.h"
#include "base/SysConfig.h"
#include "base/TextLookup.h"
#include "display/DatePickerDlg.h"
#include "replies/DialogReply.h"
#include "replies/VaConfigReply.h"
#include "setup/CaliDlg.h"
#include "setup/CalibrateCO2.h"
#include "setup/CommProgressDlg.h"
#include "setup/DSLCom.h"
#include "setup/DeleModeDlg.h"
#include "setup/DownModeDlg.h"
#include "setup/GprsDlg.h"
#include "setup/GprsPrintDlg.h"
#include "setup/GsmDlg.h"
#include "setup/K247adjustDlg.h"
#include "setup/K468VASetupDlg.h"
#include "setup/K931WIFIDlg.h"
#include "support/PromptsRecorder.h"
#include "support/TempProgramFolder.h"
#include "voice/SREngine.h"
#include "voice/SpeechMainDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSize>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Opens the dialog; `look` runs while it is open and shown.
using Look = std::function<void(QDialog*)>;
using Opener = std::function<void(PromptsRecorder&, const Look&)>;

struct Row {
    const char* name;
    Opener open;
};

// A dialog that runs through the prompts: look at it when it runs.
template <class Dlg> void Run(PromptsRecorder& prompts, Dlg& dlg, const Look& look) {
    prompts.dialogScripts.push_back([&look](QDialog* d) {
        look(d);
        return int(QDialog::Rejected);
    });
    dlg.DoModal();
}

template <class Dlg> Opener Modal() {
    return [](PromptsRecorder& prompts, const Look& look) {
        Dlg dlg;
        Run(prompts, dlg, look);
    };
}

// A dialog shown without the prompts.
void Shown(QDialog* dlg, const Look& look) {
    look(dlg);
}

const Row kRows[] = {
    {"K468VASetup",
     [](PromptsRecorder& prompts, const Look& look) {
         // After a read of the widest values its edits can show.
         for (int i = 0; i < VA_INPUTS; ++i) {
             gInfo.m_vaInputType[i] = 3;
             gInfo.m_vaTcType[i] = 0;
             gInfo.m_vaMeasureLow[i] = -32.768;
             gInfo.m_vaMeasureHigh[i] = -32.768;
             gInfo.m_vaDisplayLow[i] = -32.768;
             gInfo.m_vaDisplayHigh[i] = -2147483.648;
             gInfo.CHUNIT[i] = QStringLiteral("kPa");
         }
         CK468VASetupDlg dlg;
         prompts.dialogScripts.push_back([&look](QDialog* d) {
             SendDialogReply(gInfo.m_hVaSetupDlg, WM_VA_REPLY, VA_REPLY_READ, VA_REPLY_READ);
             look(d);
             return int(QDialog::Rejected);
         });
         dlg.DoModal();
     }},
    {"Calibration", Modal<CCaliDlg>()},
    {"GsmSet", Modal<CGsmDlg>()},
    {"GprsSet", Modal<CGprsDlg>()},
    {"GprsPrint", Modal<CGprsPrintDlg>()},
    {"CalibrateCO2", Modal<CCalibrateCO2>()},
    {"DownloadMode", Modal<CDownModeDlg>()},
    {"DeleteMode", Modal<CDeleModeDlg>()},
    {"PortChoice",
     [](PromptsRecorder& prompts, const Look& look) {
         CDSLCom dlg;
         dlg.m_portSource = [] {
             return std::vector<PortEntry>{{3, "/dev/ttyUSB0"},
                                           {12, "/dev/serial/by-id/usb-Vireo_Logger-if00"}};
         };
         Run(prompts, dlg, look);
     }},
    {"WifiSettings",
     [](PromptsRecorder&, const Look& look) {
         CK931WIFIDlg dlg;
         Shown(&dlg, look);
     }},
    {"WifiList",
     [](PromptsRecorder&, const Look& look) {
         CK931WIFIDlg settings;
         CK931WIFIListDlg list(&settings);
         Shown(&list, look);
     }},
    {"K247Adjust",
     [](PromptsRecorder&, const Look& look) {
         CK247adjustDlg dlg;
         dlg.Fill(K247AdjustValues{});
         Shown(&dlg, look);
     }},
    {"CommProgress",
     [](PromptsRecorder&, const Look& look) {
         CCommProgressDlg dlg(QStringLiteral("Download Manu-logs..."));
         dlg.SetText(QStringLiteral("Download Manu-logs..."));
         Shown(&dlg, look);
     }},
    {"Message",
     [](PromptsRecorder& prompts, const Look& look) {
         CMsgDlg dlg;
         dlg.SetMsgText(QStringLiteral("Download complete."));
         Run(prompts, dlg, look);
     }},
    {"About", Modal<CAboutDlg>()},
    {"Options", Modal<CGraphSetupDlg>()},
    {"Password", Modal<CPasswordDlg>()},
    {"Rename", Modal<CRenameDlg>()},
    {"ShowChannels", Modal<CShowChannelDlg>()},
    {"DateModify", Modal<CDateModifyDlg>()},
    {"DatePicker",
     [](PromptsRecorder& prompts, const Look& look) {
         CDatePickerCombo box;
         prompts.dialogScripts.push_back([&look](QDialog* d) {
             look(d);
             return int(QDialog::Rejected);
         });
         box.OnDropDown();
     }},
    {"PrintSetup",
     [](PromptsRecorder&, const Look& look) {
         QPrinter printer(QPrinter::HighResolution);
         QPageSetupDialog dlg(&printer);
         Shown(&dlg, look);
     }},
    {"Print",
     [](PromptsRecorder&, const Look& look) {
         QPrinter printer(QPrinter::HighResolution);
         QPrintDialog dlg(&printer);
         Shown(&dlg, look);
     }},
    {"VoiceWakeUp",
     [](PromptsRecorder&, const Look& look) {
         CSREngine engine;
         CSpeechMainDlg dlg(engine);
         Shown(&dlg, look);
     }},
};

struct Case {
    const Row* row;
    int language; // 1 English, 0 Chinese
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.row->name << (c.language == 1 ? " in English" : " in Chinese");
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Row& row : kRows)
        for (int language : {1, 0})
            cases.push_back({&row, language});
    return cases;
}

QString Describe(const QWidget* w) {
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(w)) text = group->title();
    return QStringLiteral("%1 %2 \"%3\" id %4 at %5,%6 %7x%8")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
        .arg(ControlId(w))
        .arg(w->x())
        .arg(w->y())
        .arg(w->width())
        .arg(w->height());
}

// Widgets whose children are the dialog's own controls; the parts of a
// compound control (a spin box's edit, a list's scroll bars) are its own.
bool HoldsControls(const QWidget* w) {
    if (qobject_cast<const QDialog*>(w) || qobject_cast<const QGroupBox*>(w)) return true;
    const char* name = w->metaObject()->className();
    return qstrcmp(name, "QWidget") == 0 || qstrcmp(name, "QFrame") == 0;
}

// An edit shows its whole text when, with the cursor at the end, the start
// has not scrolled away (the edit scrolls while it paints).
bool ShowsWholeText(QLineEdit* edit) {
    edit->setCursorPosition(0);
    edit->grab();
    const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    edit->setCursorPosition(int(edit->text().size()));
    edit->grab();
    const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    return end - start >= edit->fontMetrics().horizontalAdvance(edit->text()) - 1;
}

// The text of w is whole where w stands.
void ExpectWholeText(QWidget* w) {
    SCOPED_TRACE(Describe(w).toStdString());
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty()) return;
        if (label->wordWrap())
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        else {
            EXPECT_GE(label->width(), label->sizeHint().width());
            EXPECT_GE(label->height(), label->sizeHint().height());
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->text().isEmpty()) return;
        EXPECT_GE(button->width(), button->sizeHint().width());
        EXPECT_GE(button->height(), button->fontMetrics().height());
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (group->title().isEmpty()) return;
        EXPECT_GE(group->width(), group->minimumSizeHint().width());
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (!edit->text().isEmpty()) EXPECT_TRUE(ShowsWholeText(edit)) << edit->text().toStdString();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        EXPECT_LE(combo->height(), combo->sizeHint().height());
        EXPECT_GE(combo->height(), combo->minimumSizeHint().height());
        EXPECT_GE(combo->width(), combo->minimumSizeHint().width());
    }
}

void ExpectReadable(QWidget* parent, QDialog* dialog) {
    std::vector<QWidget*> children;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisibleTo(dialog)) children.push_back(child);
    for (size_t i = 0; i < children.size(); ++i) {
        QWidget* child = children[i];
        ExpectWholeText(child);
        EXPECT_TRUE(parent->rect().contains(child->geometry()))
            << Describe(child).toStdString() << " outside " << Describe(parent).toStdString();
        for (size_t j = i + 1; j < children.size(); ++j)
            EXPECT_FALSE(child->geometry().intersects(children[j]->geometry()))
                << Describe(child).toStdString() << " overlaps " << Describe(children[j]).toStdString();
        if (HoldsControls(child)) ExpectReadable(child, dialog);
    }
}

// A 1920 x 1080 screen at 200 %, in logical pixels; checked at every
// scale, as a dialog's size in logical pixels hardly changes with it.
constexpr QSize kSmallestScreen(960, 540);

void ExpectFitsSmallestScreen(const QDialog* d) {
    const QSize frame = d->frameGeometry().size();
    SCOPED_TRACE(testing::Message() << "window " << frame.width() << "x" << frame.height());
    EXPECT_LE(frame.width(), kSmallestScreen.width());
    EXPECT_LE(frame.height(), kSmallestScreen.height());
}

// In Chinese every text of the dialog was found in the language file: a
// label made out of its template's order would miss its key.
void ExpectTranslated(QDialog* d) {
    for (QWidget* w : d->findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
        EXPECT_FALSE(text.endsWith(QLatin1String(kMissingTextMarker))) << Describe(w).toStdString();
    }
}

class DialogLayout : public ::testing::TestWithParam<Case> {};

TEST_P(DialogLayout, EveryTextWholeAndNoControlOverAnother) {
    const Case& c = GetParam();
    TempProgramFolder home;
    // Chinese texts come from the shipped language file, as a user's
    // data folder is seeded with it.
    if (c.language == 0) {
        QFile shipped(QStringLiteral(QUENDA_SOURCE_DIR "/res/english.ini"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        home.Write("english.ini", shipped.readAll());
    }
    home.Write("SysConfig.ini",
               QStringLiteral("[SystemSet]\nLanguage=%1\n[Quenda]\nUIStyle=0\n").arg(c.language).toLatin1());
    ReadSystemConfiguration();
    const int scale = qRound(qApp->devicePixelRatio() * 100);
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        ASSERT_EQ(scale, qRound(qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() * 100));
    }
    const QString tag = QStringLiteral("%1-%2-%3")
                            .arg(QString::fromLatin1(c.row->name))
                            .arg(c.language == 1 ? "en" : "zh")
                            .arg(scale);
    PromptsRecorder prompts;
    bool looked = false;
    c.row->open(prompts, [&](QDialog* d) {
        looked = true;
        d->show();
        QApplication::processEvents();
        ExpectReadable(d, d);
        ExpectFitsSmallestScreen(d);
        const QString path = QStringLiteral(QUENDA_SCREENSHOT_DIR "/dialog-%1.png").arg(tag);
        EXPECT_TRUE(d->grab().save(path, "PNG")) << path.toStdString();
        if (c.language == 0) ExpectTranslated(d);
        d->hide();
    });
    EXPECT_TRUE(looked) << tag.toStdString();
    ClearLanguageFile();
}

INSTANTIATE_TEST_SUITE_P(AllDialogs, DialogLayout, ::testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.row->name) +
                                    (info.param.language == 1 ? "_English" : "_Chinese");
                         });

} // namespace
