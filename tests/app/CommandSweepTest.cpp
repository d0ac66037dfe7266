// Every way a user has to a command (menu items, toolbar buttons, and in
// the new user interface the sidebar and the two popup menus), pressed in
// each state a user meets: nothing loaded, a data file open, a simulated
// logger connected, sampling in real time, program mode 1500 with several
// pages, and the new user interface. Whatever is enabled must do something
// the user can see: a message or question, a dialog or file chooser, a
// request to the logger, or a change of what is shown or kept.

#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/PopUpMenuDlg1.h"
#include "app/PopupMenuDlg2.h"
#include "app/PopupMenuRules.h"
#include "app/PopupMenus.h"
#include "app/ResourceIds.h"
#include "base/GlobalInfo.h"
#include "display/FileListPane.h"
#include "display/Sidebar.h"
#include "display/SidebarRules.h"
#include "link/FrameCodec.h"
#include "records/ChannelStatistics.h"
#include "records/SharedRecords.h"
#include "setup/CommProgressDlg.h"
#include "support/LoggerFrameFixture.h"
#include "support/UrlCatcher.h"

#include "../records/SpreadsheetFixture.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDirIterator>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include <cstring>
#include <set>

namespace {

// The prompts a user sees, and the file and folder choosers too.
class SweepPrompts : public ShownPrompts {
  public:
    QString OpenFileName(QWidget* p, const QString& c, const QString& d, const QString& f) override {
        ++choosers;
        return ShownPrompts::OpenFileName(p, c, d, f);
    }
    QString SaveFileName(QWidget* p, const QString& c, const QString& d, const QString& f) override {
        ++choosers;
        return ShownPrompts::SaveFileName(p, c, d, f);
    }
    QString ExistingDirectory(QWidget* p, const QString& c, const QString& d) override {
        ++choosers;
        return ShownPrompts::ExistingDirectory(p, c, d);
    }
    // Counts the choosers opened, so that a command whose chooser is cancelled still leaves a
    // trace in Seen.
    int choosers = 0;
};

// Closing the window is an effect; the test keeps its window.
class CloseCatcher : public QObject {
  public:
    // Returning true keeps the close event from the window, and ignore tells the caller that the
    // close was refused. Other events pass through.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Close) return false;
        ++closes;
        e->ignore();
        return true;
    }
    int closes = 0;
};

// The flags tell Establish what to build. Sampling needs a logger, so a state that sets sampling
// sets connected too.
struct SweepState {
    const char* name;
    bool newUi;
    bool connected; // the K792 logger of device type 107 (the one that takes the factory reset)
    bool sampling;
    bool file;  // a data file open, cut by a zoom
    bool paged; // program mode 1500 with a three-page spreadsheet data file
};

// Found by GoogleTest when it prints the parameter, so a failure shows the state's name and not
// its raw bytes.
void PrintTo(const SweepState& s, std::ostream* os) {
    *os << s.name;
}

// One way to a command.
struct Way {
    QString name;
    // More than a query: for the sidebar and the popups it first brings them up, so it has to run
    // shortly before press.
    std::function<bool()> enabled;
    std::function<void()> press;
};

// The fixture of the sweep. Ways lists what can be pressed, Establish restores the state before a
// press, Settle waits for its result and Seen describes the program, so that two descriptions can
// be compared.
class CommandSweep : public LoggerFrameFixture, public ::testing::WithParamInterface<SweepState> {
  protected:
    // Done in the constructor because GoogleTest calls SetUp after it, and the user interface
    // style must be known by then.
    CommandSweep() {
        if (GetParam().newUi) sysConfig = "[SystemSet]\nLanguage=1\n[Quenda]\nUIStyle=1\n";
    }
    void SetUp() override {
        LoggerFrameFixture::SetUp();
        frame->m_linkTimeScale = 0.25;
        gInfo.m_bShowDeleteDialog = 0;
        frame->installEventFilter(&closeCatcher);
        // File addresses go to the catcher's Open slot and not to the desktop, so opening one is
        // counted and starts no other program.
        QDesktopServices::setUrlHandler("file", &urls, "Open");
        // The present callback is copied first and called from the new one. Filling a list again
        // with the same rows changes nothing else that Seen reads, so the counter is what makes it
        // visible.
        const auto fileList = frame->m_fillFileList;
        frame->m_fillFileList = [this, fileList] {
            ++fileListFills;
            if (fileList) fileList();
        };
        const auto recordList = frame->m_fillRecordList;
        frame->m_fillRecordList = [this, recordList] {
            ++recordListFills;
            if (recordList) recordList();
        };
    }
    // The event filter and the URL handler point to members of this fixture, so both are taken off
    // before those members are destroyed.
    void TearDown() override {
        frame->removeEventFilter(&closeCatcher);
        QDesktopServices::unsetUrlHandler("file");
        theApp.CancelRestart();
        LoggerFrameFixture::TearDown();
    }

    // Saves 20 hourly records, rising from 20.0 to 39.0, through the program's own save and
    // remembers the path for Establish.
    void WriteDataFile() {
        // Eleven bytes: the ten characters of the serial number and its closing null.
        std::memcpy(gInfo.m_deviceSN, "SWP0000001", 11);
        gInfo.CHNUM = 1;
        gInfo.CHTYPES[0] = 0;
        gInfo.CHDECIMAL[0] = 1;
        for (int i = 0; i < 20; ++i) {
            // The record's number is its hour: i = 5 gives 20240101050000, the 14 characters
            // copied on the next line.
            const QByteArray t = QString::asprintf("20240101%02d0000", i).toLatin1();
            std::memcpy(gInfo.LOGTIME[i], t.constData(), 14);
            gInfo.LOGDATA[i][0] = 20.0f + float(i);
        }
        gInfo.LOGNUM = 20;
        gInfo.CHSHOW[0] = 1;
        gInfo.CHSHOWNUM = 1;
        ComputeChannelStatistics();
        ASSERT_EQ(SaveSharedRecords(false).status, SaveStatus::Saved);
        m_dataFile = gInfo.m_strFilePath;
    }

    // Brings the program back into the state after a command changed it.
    void Establish() {
        // Each step acts on a difference from the wanted state. The order matters: sampling stops
        // while the link is still up, a logger is connected before sampling starts, and data files
        // are opened after that.
        const SweepState& s = GetParam();
        theApp.CancelRestart();
        gInfo.m_nLoggType = s.paged ? PROGRAM_MODE_PAGED : PROGRAM_MODE_NORMAL;
        // A command may have dropped the link during sampling. The flag is then stale, and unless
        // it is cleared the step that starts sampling again would be skipped.
        if (s.sampling && gInfo.m_bRealtime && !frame->m_bConnected) gInfo.m_bRealtime = 0;
        if (!s.sampling && gInfo.m_bRealtime) {
            frame->RunCommand(ID_COMM_STOPREAL);
            Settle();
        }
        if (s.connected && !frame->m_bConnected) {
            sim::SimProfile p = LoggerProfile(LOGGER_K792, 107);
            p.samples = {{215, 450}};
            ConnectQuiet(p, 0.1, 300);
            // Set again after connecting, so the presses run at the same time scale as SetUp
            // chose.
            frame->m_linkTimeScale = 0.25;
        }
        if (!s.connected && frame->m_bConnected) Disconnect();
        if (s.sampling && !gInfo.m_bRealtime) {
            // A made-up clock that moves on one second per call from 08:00:00, so sample times do
            // not depend on the real time.
            frame->m_realtimeClock = [n = 0]() mutable {
                return QDateTime(QDate(2024, 5, 1), QTime(8, 0)).addSecs(n++);
            };
            ASSERT_TRUE(frame->RunCommand(ID_COMM_REALTIME));
            // Waits for two records, so that the commands meet a running series and not an empty
            // one.
            ASSERT_TRUE(RunUntil([] { return gInfo.LOGNUM >= 2; }, 10000));
        }
        // A count of 8 is the sign that the cut file is still loaded. After "100% view" the count
        // is 20 again, so the file is opened and cut anew.
        if (s.file && gInfo.LOGNUM != 8) {
            // Written once and found again through m_dataFile, because a command may point
            // m_strFilePath elsewhere.
            if (m_dataFile.isEmpty()) WriteDataFile();
            gInfo.m_strFilePath = m_dataFile;
            ASSERT_TRUE(frame->OpenDataFile());
            frame->ZoomToRecords(2, 10); // the cut "100% view" undoes
        }
        if (s.paged && (gInfo.LOGNUM != 30 || gInfo.m_nChartPages != 2)) {
            home.Write("Logfiles/ST_1.csv", SheetBytes(SheetOf(5, 30)));
            gInfo.m_strFilePath = home.File("Logfiles/ST_1.csv");
            gInfo.m_strFileName = "ST_1.csv";
            ASSERT_TRUE(frame->OpenSpreadsheetDataFile());
            // The sheet is still being read after the open call returns, so the page count is
            // checked once the busy flag has dropped.
            ASSERT_TRUE(RunUntil([] { return gInfo.m_bSheetReadBusy == 0; }, 10000));
            ASSERT_EQ(gInfo.m_nChartPages, 2) << "Temperature and Humidity pages";
        }
        // In the states without data, records that the last command loaded are dropped.
        if (!s.file && !s.paged && !s.sampling) gInfo.LOGNUM = 0;
        frame->Commands().Refresh();
    }

    void Settle() {
        // The short run gives a pressed command time to begin; without it Idle could be true
        // before the work has started.
        RunFor(40);
        // Sampling keeps the link at work, so there the wait is a fixed time and not until idle.
        if (GetParam().sampling)
            RunFor(300);
        else
            RunUntil([&] { return Idle() && gInfo.m_bSheetReadBusy == 0; }, 8000);
    }

    // What a user can see or what the program keeps, as one text.
    QStringList Seen() {
        // The texts are only compared for equality, so a new kind of effect is covered by adding
        // its line here. A value that changes by itself must stay out, or a command without effect
        // would pass.
        const bool sampling = GetParam().sampling;
        QStringList seen;
        seen << QString("prompts %1 dialogs %2 choosers %3")
                    .arg(prompts.events.size())
                    .arg(prompts.dialogsRun.size())
                    .arg(prompts.choosers);
        // Real-time requests go out without a press and are left out of the count. The logger is
        // null while none was connected.
        int requests = 0;
        if (logger)
            for (const auto& r : logger->Requests())
                if (r.code != CMD_REALTIME) ++requests;
        // The last frame is added as hex, so a request that differs only in its contents is
        // noticed too.
        seen << QString("requests %1 tx %2")
                    .arg(requests)
                    .arg(QString::fromLatin1(
                        QByteArray(reinterpret_cast<const char*>(gInfo.m_txFrame), gInfo.m_txLen).toHex()));
        QString panes;
        for (int id : frame->PaneManager().PaneIds())
            if (frame->PaneManager().IsVisible(id)) panes += QString::number(id) + ' ';
        seen << "panes " + panes << QString("current pane %1").arg(gInfo.m_nCurrentPane);
        seen << QString("file list %1").arg(fileListFills);
        seen << QString("mode %1 realtime %2 opState %3 connected %4 trace %5 page %6 record command %7")
                    .arg(gInfo.m_nLoggType)
                    .arg(gInfo.m_bRealtime)
                    .arg(gInfo.m_opState)
                    .arg(frame->m_bConnected)
                    .arg(frame->m_bTraceOn)
                    .arg(gInfo.m_nChartPage)
                    .arg(gInfo.m_nRecordCommand);
        seen << QString("closes %1 restart %2 opened %3")
                    .arg(closeCatcher.closes)
                    .arg(theApp.RestartRequested())
                    .arg(urls.urls.size());
        if (!sampling) {
            // Samples change these all the time.
            seen << QString("records %1 kind %2 list %3")
                        .arg(gInfo.LOGNUM)
                        .arg(gInfo.CHTYPES[0])
                        .arg(recordListFills);
            seen << "title " + frame->windowTitle();
            seen << QString("progress %1").arg(frame->CommProgress()->isVisible());
            // The files are hashed, so a file saved again under the same name with other contents
            // counts as a change.
            QDirIterator files(home.Path(), QDir::Files, QDirIterator::Subdirectories);
            QStringList names;
            while (files.hasNext()) {
                const QString path = files.next();
                QFile f(path);
                f.open(QIODevice::ReadOnly);
                names << path + ' ' +
                             QString::fromLatin1(
                                 QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
            }
            // QDirIterator gives no fixed order, and an unsorted list could differ between two
            // calls with nothing changed.
            names.sort();
            seen << names;
        }
        return seen;
    }

    // Menu items and toolbar buttons; in the new user interface also the
    // Menu List's sidebar and its two popup menus.
    std::vector<Way> Ways() {
        std::vector<Way> ways;
        std::set<QAction*> actions;
        // Skips separators and entries that just open a submenu. The set takes an action once, so
        // a toolbar button that shares its action with a menu item is listed under the menu. The
        // command id goes into the name, where the test looks for it.
        auto addAction = [&](QAction* a, const QString& where) {
            if (a->isSeparator() || a->menu() || !actions.insert(a).second) return;
            ways.push_back({where + ' ' + a->text() + QString(" (%1)").arg(a->data().toInt()),
                            [this, a] {
                                // The enabled flag may date from before the last change of state,
                                // so it is brought up to date first.
                                frame->Commands().Refresh();
                                return a->isEnabled();
                            },
                            [a] { a->trigger(); }});
        };
        // A std::function because the lambda calls itself for submenus, which it could not do by
        // an auto name.
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->menu())
                    walk(a->menu());
                else
                    addAction(a, "menu");
            }
        };
        if (auto* bar = qobject_cast<QMenuBar*>(frame->menuWidget()))
            for (QAction* top : bar->actions())
                if (top->menu()) walk(top->menu());
        for (QAction* a : frame->StandardBar()->actions())
            addAction(a, "toolbar");
        if (!GetParam().newUi) return ways;

        // A missing pane is reported and the ways found so far are returned, since the entries
        // below need its sidebar.
        auto* fileList = qobject_cast<CFileListPane*>(frame->PaneManager().Window(IDP_MENU_LIST));
        EXPECT_NE(fileList, nullptr);
        if (!fileList) return ways;
        CNavigationSidebar* sidebar = fileList->Sidebar();
        // Positions without a button give null and are skipped, so the groups may differ in
        // length.
        for (int g = 0; g < 4; ++g)
            for (int p = 1; p < 8; ++p) // every button a group has
                if (QPushButton* b = sidebar->Button(g, p))
                    ways.push_back({"sidebar " + b->text().trimmed(),
                                    [this, b] {
                                        ShowMenuList();
                                        return b->isEnabled() && b->isVisibleTo(b->window());
                                    },
                                    [b] { b->click(); }});
        for (int control :
             {POPUP_TITLE, POPUP_BTN_K468VA, POPUP_BTN_CO2, POPUP_BTN_GPRS, POPUP_BTN_GSM, POPUP_BTN_CF,
              POPUP_BTN_COM, POPUP_BTN_IMPORT, POPUP_BTN_SERIAL, POPUP_BTN_UI_STYLE}) {
            // The check opens the popup and press then clicks in it. The button is looked up anew
            // both times and not kept from when the list was made.
            ways.push_back({QString("options popup %1").arg(control),
                            [this, control] {
                                ShowMenuList();
                                Sidebar()->OnSidebarOptions();
                                QPushButton* b = Popups()->Options(PANE_FILE_LIST)->Button(control);
                                return b->isEnabled() && b->isVisibleTo(b->window());
                            },
                            [control] { Popups()->Options(PANE_FILE_LIST)->Button(control)->click(); }});
        }
        // Follows the same pattern as the options popup, but opened through the record operation
        // of the sidebar.
        for (int control : {RECORD_BTN_START, RECORD_BTN_STANDBY, RECORD_BTN_STOP, RECORD_BTN_RESET}) {
            ways.push_back({QString("record popup %1").arg(control),
                            [this, control] {
                                ShowMenuList();
                                Sidebar()->OnSidebarRecordOperation();
                                return Popups()->Record(PANE_FILE_LIST)->Button(control)->isEnabled();
                            },
                            [control] { Popups()->Record(PANE_FILE_LIST)->Button(control)->click(); }});
        }
        return ways;
    }

    // Relies on the pane being there; the ways that call this are added after Ways has found it.
    CNavigationSidebar* Sidebar() {
        return qobject_cast<CFileListPane*>(frame->PaneManager().Window(IDP_MENU_LIST))->Sidebar();
    }
    // The sidebar and popups a user reaches are those of the pane shown.
    void ShowMenuList() {
        // An earlier command may have hidden the pane or made another one current, so both are put
        // right before a button is looked up.
        if (!frame->PaneManager().IsVisible(IDP_MENU_LIST)) frame->ShowFileListAfterOperation();
        gInfo.m_nCurrentPane = PANE_FILE_LIST;
        if (GetParam().file || GetParam().paged) Sidebar()->EnableSidebar(true);
        // Closes what an earlier way left open, so the popup about to be used is the one just
        // opened.
        HideOptionsPopups();
        HideRecordPopups();
    }

    SweepPrompts prompts;
    CloseCatcher closeCatcher;
    UrlCatcher urls;
    int fileListFills = 0;
    int recordListFills = 0;
    QString m_dataFile;
};

// The ways are collected once, in the first established state, and whether one is enabled is asked
// again just before its turn.
TEST_P(CommandSweep, EveryEnabledCommandHasAnEffect) {
    Establish();
    std::vector<Way> ways = Ways();
    ASSERT_FALSE(ways.empty());
    QStringList pressed;
    for (const Way& way : ways) {
        Establish();
        // A failed ASSERT inside Establish leaves just that function, so the test has to stop here
        // itself.
        if (HasFatalFailure()) return;
        // Asked before the first snapshot, because opening the pane or a popup could change what
        // Seen reports and pass for an effect of the press.
        if (!way.enabled()) continue;
        SCOPED_TRACE(way.name.toStdString());
        // "100%" undoes a zoom: give it one to undo, as a drag over the
        // chart would (the data file's state comes cut already).
        if (way.name.endsWith(QStringLiteral("(32827)")) && gInfo.LOGNUM > 10) frame->ZoomToRecords(2, 10);
        // Taken after the zoom above, so that the zoom does not count as the command's own effect.
        const QStringList before = Seen();
        way.press();
        Settle();
        const QStringList after = Seen();
        EXPECT_NE(before, after) << "enabled, and nothing happened";
        pressed << way.name;
    }
    // Something was offered in every state.
    EXPECT_FALSE(pressed.isEmpty());
    // Puts the names of the pressed commands into the test report, where it can be seen what a
    // state offered.
    RecordProperty("pressed", pressed.join("; ").toStdString());
}

// The flags stand in the order newUi, connected, sampling, file, paged. The new user interface is
// tried with a file open and with a logger connected.
INSTANTIATE_TEST_SUITE_P(States, CommandSweep,
                         ::testing::Values(SweepState{"idle", false, false, false, false, false},
                                           SweepState{"file_open", false, false, false, true, false},
                                           SweepState{"connected", false, true, false, false, false},
                                           SweepState{"sampling", false, true, true, false, false},
                                           SweepState{"paged_mode", false, false, false, false, true},
                                           SweepState{"new_ui_file_open", true, false, false, true, false},
                                           SweepState{"new_ui_connected", true, true, false, false, false}),
                         [](const testing::TestParamInfo<SweepState>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
