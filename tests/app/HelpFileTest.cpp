// The user guide: made from docs/USING.md at build time, installed with the
// shipped defaults, found by language, and opened by F1 in the desktop's
// browser from an installed prefix.

#include "app/HelpFile.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "base/GlobalInfo.h"
#include "base/ShippedDefaults.h"
#include "support/EventLoopWait.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"
#include "support/UrlCatcher.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads the same as an empty one, which is why the guide is checked
// for being non-empty before its text is searched.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(HelpFile, FoundByLanguageInTheFirstFolderThatHasIt) {
    TempProgramFolder data, program, shipped;
    // The order here is the order of the search. In the third case both data and shipped hold the
    // English page, and the one in data wins.
    const QStringList folders = {data.Path(), program.Path(), shipped.Path()};
    struct Case {
        const char* name;
        std::vector<QString> files; // present before the lookup
        int language;
        QString found;
    };
    // Language 0 takes the zh page and falls back to the en page, while language 1 takes the en
    // page or nothing.
    const std::vector<Case> cases = {
        {"nothing anywhere", {}, 1, QString()},
        {"shipped English", {shipped.File("quenda_en.html")}, 1, shipped.File("quenda_en.html")},
        {"the data folder's own page first",
         {data.File("quenda_en.html"), shipped.File("quenda_en.html")},
         1,
         data.File("quenda_en.html")},
        {"Chinese page for Chinese texts",
         {shipped.File("quenda_en.html"), shipped.File("quenda_zh.html")},
         0,
         shipped.File("quenda_zh.html")},
        {"English page when there is no Chinese one",
         {program.File("quenda_en.html")},
         0,
         program.File("quenda_en.html")},
        {"Chinese page not for English texts", {shipped.File("quenda_zh.html")}, 1, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folders are shared by all cases, so pages left by the case before are removed first.
        // The names are joined without a separator, so Path() has to end in a slash.
        for (const QString& folder : folders)
            for (const QString& name : QDir(folder).entryList({"*.html"}))
                QFile::remove(folder + name);
        // The files are created empty, because the lookup is judged by which path it returns and
        // not by what the page says.
        for (const QString& file : c.files) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // Both results are checked in each case, found or not. With language 0 and just program's
        // English page, found is that page while expected is still quenda_zh.html in the data
        // folder.
        const HelpFileChoice choice = FindHelpFile(c.language, folders);
        EXPECT_EQ(choice.found, c.found);
        // When nothing is found the message names the first page looked for.
        EXPECT_EQ(choice.expected, data.File(c.language == 1 ? "quenda_en.html" : "quenda_zh.html"));
    }
}

TEST(HelpFile, TheGuideIsMadeFromTheMarkdownText) {
    const QByteArray html = ReadAll(QUENDA_BINARY_DIR "/quenda_en.html");
    ASSERT_FALSE(html.isEmpty());
    EXPECT_TRUE(html.contains("<title>Using Quenda on Linux</title>"));
    EXPECT_TRUE(html.contains("Serial ports"));
    EXPECT_TRUE(html.contains("charset=\"utf-8\"") || html.contains("charset=utf-8"));
    // A Markdown mark never shows in the page as it is.
    EXPECT_FALSE(html.contains("# Using Quenda"));
}

TEST(HelpFile, F1OpensTheInstalledGuide) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString prefix = tmp.path() + "/prefix";
    QProcess install;
    install.start("cmake", {"--install", QUENDA_BINARY_DIR, "--prefix", prefix});
    // Allows two minutes, as the default wait of QProcess is 30 seconds and an install may take
    // longer.
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    const QString guide = prefix + "/share/quenda/quenda_en.html";
    ASSERT_EQ(ReadAll(guide), ReadAll(QUENDA_BINARY_DIR "/quenda_en.html"));

    // The program as installed: its shipped defaults (and the guide) in
    // the prefix, its own files in a program folder of the user's.
    SetShippedDefaultsFolder(prefix + "/share/quenda");
    TempProgramFolder home;
    UseTestProgramFolder(home);
    PromptsRecorder prompts;
    ASSERT_TRUE(theApp.InitInstance({"quenda"}));
    CMainFrame* frame = MainFrame();
    ASSERT_NE(frame, nullptr);
    UrlCatcher catcher;
    // From here on QDesktopServices hands file URLs to the Open slot of catcher, so no browser
    // starts and the address can be compared.
    QDesktopServices::setUrlHandler("file", &catcher, "Open");

    frame->show();
    frame->activateWindow();
    // The key is sent once the frame is the active window, and the test stops here if that does
    // not happen within 5 seconds.
    ASSERT_TRUE(RunUntil([&] { return QApplication::activeWindow() == frame; }, 5000));
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent returns after the event has been handled, so the URL can be checked on the next
    // line without waiting.
    QCoreApplication::sendEvent(frame, &f1);

    ASSERT_EQ(catcher.urls.size(), 1u);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(guide));
    EXPECT_TRUE(prompts.shown.empty()) << "no message: the guide is there";

    // The handler is registered for the whole process but catcher is local to this test, so it
    // must be removed before catcher is destroyed.
    QDesktopServices::unsetUrlHandler("file");
    StopProgram();
    // Also set for the whole process: later tests must not look for defaults in the prefix, which
    // is deleted together with tmp.
    SetShippedDefaultsFolder(QString());
}

} // namespace
