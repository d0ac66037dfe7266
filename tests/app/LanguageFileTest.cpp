// The shipped language file (our own Chinese texts) holds every text the
// program looks up: the keys written in the sources, and whatever the menus,
// panes and dialogs look up when they are shown with language 0.

#include "app/AboutDlg.h"
#include "app/DateModifyDlg.h"
#include "app/GraphSetupDlg.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/MsgDlg.h"
#include "app/PasswordDlg.h"
#include "app/RenameDlg.h"
#include "app/ShowChannelDlg.h"
#include "base/GlobalInfo.h"
#include "base/IniFile.h"
#include "base/TextLookup.h"
#include "setup/DSLCom.h"
#include "setup/DeleModeDlg.h"
#include "setup/DownModeDlg.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

const QString kShipped = QStringLiteral(QUENDA_SOURCE_DIR "/res/english.ini");

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keys written in the sources as a numeric text followed by its default.
QStringList KeysInSources() {
    static const QRegularExpression key(R"re("(\d{4,7})"\s*,)re");
    QStringList keys;
    QDirIterator it(QStringLiteral(QUENDA_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString text = QString::fromUtf8(ReadAll(it.next()));
        for (auto m = key.globalMatch(text); m.hasNext();) {
            QString k = m.next().captured(1);
            if (!keys.contains(k)) keys.append(k);
        }
    }
    return keys;
}

TEST(ShippedLanguageFile, HoldsEveryKeyOfTheSources) {
    const QStringList keys = KeysInSources();
    ASSERT_GT(keys.size(), 100); // the scan found the texts
    QStringList missing;
    for (const QString& k : keys)
        if (IniFile::Read(kShipped, "QuendaMSGBOX", k).isEmpty()) missing.append(k);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
}

TEST(ShippedLanguageFile, IsOurOwnChineseWithoutPlaceholders) {
    QByteArray bytes = ReadAll(kShipped);
    EXPECT_FALSE(bytes.contains("*************"));
    EXPECT_EQ(IniFile::Read(kShipped, "QuendaMSGBOX", "33136"), QString::fromUtf8("查询"));
}

// Starts the program with language 0 and the shipped file, shows what a user
// reaches without a logger, and leaves the lookups that missed in the file.
TEST(ShippedLanguageFile, Language0ShowsChineseEverywhereWithoutPlaceholder) {
    TempProgramFolder home;
    PromptsRecorder prompts;
    UseTestProgramFolder(home, "[SystemSet]\nLanguage=0\n[Quenda]\nUIStyle=0\n");
    home.Write("english.ini", ReadAll(kShipped));
    ASSERT_TRUE(theApp.InitInstance({"quenda"}));
    CMainFrame* frame = MainFrame();
    frame->OnViewQuery();
    frame->OnSerialTrace();
    frame->OnLogDataList();
    frame->OnLogFileList();
    {
        CMsgDlg msg(frame);
        msg.DoModal();
        CPasswordDlg password(frame);
        password.DoModal();
        CRenameDlg rename(frame);
        rename.DoModal();
        CShowChannelDlg channels(frame);
        channels.DoModal();
        CDateModifyDlg modify(frame);
        modify.DoModal();
        CDSLCom port(frame);
        port.DoModal();
        CDownModeDlg down(frame);
        down.DoModal();
        CDeleModeDlg del(frame);
        del.DoModal();
        CGraphSetupDlg options(frame);
        options.DoModal();
        // The about box of every company text.
        for (const char* company : {"", "Vireo"}) {
            gInfo.m_strCompanyName = QString::fromLatin1(company);
            CAboutDlg about(frame);
            about.DoModal();
        }
        gInfo.m_strCompanyName.clear();
    }
    for (const QString& k : KeysInSources())
        GetMsgBoxText(k.toStdString(), "x");
    EXPECT_EQ(frame->statusBar()->findChildren<QWidget*>().isEmpty(), false);
    StopProgram();

    QByteArray after = home.Read("english.ini");
    QStringList missing;
    for (const QByteArray& line : after.split('\n'))
        if (line.contains("*************") || line.startsWith('[')) missing.append(QString::fromUtf8(line));
    // Only section headers may remain in the list.
    missing.erase(
        std::remove_if(missing.begin(), missing.end(), [](const QString& l) { return l.startsWith('['); }),
        missing.end());
    if (!missing.isEmpty()) {
        QFile out(QStringLiteral(QUENDA_BINARY_DIR "/english-missing.ini"));
        if (out.open(QIODevice::WriteOnly)) out.write(after);
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
    ClearLanguageFile();
}

} // namespace
