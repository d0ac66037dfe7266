// Every picture the started program reads (the logo, each microphone
// picture and animation, the about box's QR code at each scale) may be a
// pipe, a link to an endless device or a huge file: the window keeps
// answering, the program keeps running and no such file is ever shown.

#include "app/AboutDlg.h"
#include "app/Log.h"
#include "app/MsgDlg.h"
#include "app/PictureEx.h"
#include "base/GlobalInfo.h"
#include "base/PictureFiles.h"
#include "support/PromptsRecorder.h"
#include "support/StartedProgram.h"
#include "voice/SpeechDlg.h"
#include "voice/SpeechDlgRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kMakerConfig = "[SystemSet]\nLanguage=1\n[Quenda]\nUIStyle=0\nCompanyName=Vireo\n";

const char* const kPictures[] = {
    "pic/log.bmp",         "pic/mike_normal.bmp", "pic/mike_hover.bmp",
    "pic/mike_ing.gif",    "pic/mike_off.gif",    "pic/mike_off.bmp",
    "pic/vireo_video_QR_code.bmp", "pic/vireo_video_QR_code125.bmp", "pic/vireo_video_QR_code150.bmp",
};

enum class Hostile { Pipe, EndlessDevice, HugeFile };

// Puts the hostile kind of file at path.
bool Place(Hostile kind, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Hostile::Pipe:
        return ::mkfifo(name.constData(), 0600) == 0;
    case Hostile::EndlessDevice:
        return ::symlink("/dev/zero", name.constData()) == 0;
    case Hostile::HugeFile: {
        // Sparse: 64 GB that take no disk.
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(64LL << 30);
    }
    }
    return false;
}

std::string KindName(Hostile kind) {
    switch (kind) {
    case Hostile::Pipe:
        return "Pipe";
    case Hostile::EndlessDevice:
        return "EndlessDevice";
    case Hostile::HugeFile:
        return "HugeFile";
    }
    return "";
}

class HostilePictures : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostilePictures, LeaveTheWindowAnsweringAndAreNeverShown) {
    TempProgramFolder home;
    UseTestProgramFolder(home, kMakerConfig);
    PromptsRecorder prompts;
    ASSERT_TRUE(theApp.InitInstance({"quenda"}));
    CMainFrame* frame = MainFrame();
    const QString folder = gInfo.m_strBaseDir + "pic/";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : kPictures)
        ASSERT_TRUE(Place(GetParam(), gInfo.m_strBaseDir + name)) << name;
    const auto notHostile = [&](const QString& shown) { return !shown.startsWith(folder); };

    // The logo and the microphone are read when painted.
    frame->grab();
    EXPECT_TRUE(notHostile(frame->m_logSplash->PictureFile()));
    CSpeechDlg* box = frame->m_speechDlg;
    for (int state : {MIKE_STATE_NORMAL, MIKE_STATE_HOVER, MIKE_STATE_LISTENING, MIKE_STATE_NO_MICROPHONE}) {
        box->SetMikePicture(state);
        box->grab();
        EXPECT_TRUE(notHostile(box->PictureFile())) << state;
    }
    gInfo.m_bOffSpeech = 1;
    box->SetMikePicture(MIKE_STATE_NORMAL);
    EXPECT_TRUE(notHostile(box->PictureFile()));
    gInfo.m_bOffSpeech = 0;

    // The about box with the QR code of each scale.
    gInfo.m_strLanguageText = "1";
    gInfo.m_strCompanyName = "Vireo";
    for (float scale : {1.0f, 1.2f, 1.5f}) {
        gInfo.m_fScale = scale;
        CAboutDlg about(frame);
        prompts.dialogScripts.push_back([&](QDialog*) {
            EXPECT_TRUE(about.m_picQr->Shown().isNull()) << scale;
            EXPECT_FALSE(about.m_picQr->IsLoaded()) << scale;
            return int(QDialog::Accepted);
        });
        EXPECT_EQ(about.DoModal(), IDOK);
    }
    gInfo.m_fScale = 1.0f;
    gInfo.m_strCompanyName = "";

    // The picture control itself, given each path.
    CPictureEx control;
    for (const char* name : kPictures)
        EXPECT_FALSE(control.LoadFromFile(gInfo.m_strBaseDir + name)) << name;
    EXPECT_TRUE(ReadPictureFile(gInfo.m_strBaseDir + kPictures[0]).isEmpty());

    // The event loop still turns.
    bool answered = false;
    QTimer::singleShot(0, frame, [&] { answered = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(answered);
    frame->grab();
    StopProgram();
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, HostilePictures,
                         ::testing::Values(Hostile::Pipe, Hostile::EndlessDevice, Hostile::HugeFile),
                         [](const auto& info) { return KindName(info.param); });

} // namespace
