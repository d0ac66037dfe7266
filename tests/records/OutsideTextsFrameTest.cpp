// Paths, file and sheet names shown by the started program as they are:
// what looks like markup is never drawn as markup.

#include "SharedTableFixture.h"
#include "XlsWriter.h"
#include "app/DocumentPaths.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/RecentFiles.h"
#include "records/DataFileFormat.h"
#include "records/SharedRecords.h"
#include "support/EventLoopWait.h"
#include "support/RealBoxes.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct StartedWithRealBoxes {
    StartedWithRealBoxes() {
        UseTestProgramFolder(home);
        started = theApp.InitInstance({"quenda"});
    }
    ~StartedWithRealBoxes() { StopProgram(); }
    TempProgramFolder home;
    RealBoxes boxes;
    bool started = false;
};

// A menu item's text as drawn: "&&" is an "&", a lone "&" marks the shortcut.
QString SeenMenuText(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove('&');
    return text.replace('\x01', '&');
}

// The real box of a workbook refused in a folder named "m<i>q" shows the
// path and sheet as they are, with the line break; so does the box of a
// ".qnda" file from there that File Open does not copy, the window title
// of a file opened from there, the recent file of the File menu and the
// data folder's tooltip in the options.
TEST(OutsideTexts, ARefusalForAPathHoldingMarkupShowsThePathAsItIs) {
    TempProgramFolder scratch;
    FillShared(scratch.Path());
    const QByteArray dataFile = EncodeDataFile(SharedDataFileSource(), DataFileLayout::Marked);
    StartedWithRealBoxes app;
    ASSERT_TRUE(app.started);
    CMainFrame* frame = MainFrame();
    const QString folder = QDir(app.home.Path()).absoluteFilePath(QStringLiteral("m<i>q"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString workbook = folder + QStringLiteral("/AB_2.xls");
    ASSERT_EQ(WriteXls(workbook, {{"S<b>1", {{XlsText("Logger Name")}}}}), "");
    app.home.Write("m<i>q/m<i>q.qnda", "chosen");
    app.home.Write("Logfiles/m<i>q.qnda", "kept");
    const auto readEnded = [] { return RunUntil([] { return gInfo.m_bSheetReadBusy == 0; }, 10000); };

    struct Case {
        const char* name;
        std::function<void()> refuse;
        QString shown;
    } cases[] = {
        {"a workbook in program mode 1500",
         [&] {
             ASSERT_TRUE(frame->RunCommand(ID_LOGGTYPE_1500));
             OpenDocumentFile(frame, workbook);
             ASSERT_TRUE(readEnded());
             gInfo.m_nLoggType = PROGRAM_MODE_NORMAL;
         },
         "The workbook was not read: " + workbook +
             "\nIt has no sheet named \"AB_2\" or \"Sheet1\". Its sheets: \"S<b>1\"."},
        {"a data file File Open does not copy",
         [&] {
             app.boxes.chosenPaths.push_back(folder + QStringLiteral("/m<i>q.qnda"));
             ASSERT_TRUE(frame->RunCommand(ID_FILE_OPEN));
         },
         "The Logfiles folder already holds a file of this name; it was not replaced: m<i>q.qnda"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.boxes.shown.clear();
        app.boxes.seen.clear();
        c.refuse();
        EXPECT_EQ(app.boxes.Texts(), std::vector<QString>{c.shown});
        EXPECT_EQ(app.boxes.seen, std::vector<QString>{c.shown});
    }

    // Other places that show a path or a file's name.
    app.home.Write("m<i>q/R[*]1.qnda", dataFile);
    ASSERT_TRUE(OpenDocumentFile(frame, folder + QStringLiteral("/R[*]1.qnda")));
    ASSERT_NE(frame->windowHandle(), nullptr);
    const QString title = frame->windowHandle()->title();

    const QString recent = folder + QStringLiteral("/R&D <b>1</b>.qnda");
    RecentFiles().Add(recent);
    QMenu* fileMenu = nullptr;
    for (QAction* a : frame->menuBar()->actions())
        if (a->menu() && a->menu()->actions().contains(frame->Commands().Action(ID_APP_EXIT)))
            fileMenu = a->menu();
    ASSERT_NE(fileMenu, nullptr);
    emit fileMenu->aboutToShow();
    QString recentShown;
    for (QAction* a : fileMenu->actions())
        if (a->property("recentFile").toString() == recent) recentShown = SeenMenuText(a->text());

    QString folderTip;
    app.boxes.chosenPaths.push_back(folder);
    app.boxes.dialogScripts.push_back([&](QDialog* options) {
        for (QPushButton* b : options->findChildren<QPushButton*>())
            if (b->text() == "Data folder...") {
                b->click();
                folderTip = SeenText(Qt::AutoText, b->toolTip());
            }
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(frame->RunCommand(ID_OPTIONS));

    const std::pair<QString, QString> places[] = {
        {"R[*]1.qnda - Quenda", title},
        {"1 " + recent, recentShown},
        {folder + QStringLiteral("/Logfiles"), folderTip},
    };
    for (const auto& [expected, seen] : places)
        EXPECT_EQ(seen, expected);
}

} // namespace
