// The program started from its build tree as `make run` does, without
// $QUENDA_HOME: its files go to the per-user folder, as an installed
// program's do, and never into the build tree, so `make clean` (which
// removes the build tree) keeps them; the first start copies the defaults
// built beside the executable there, so it is English.

#include "base/IniFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file's modification time, or -1 when it is missing.
qint64 Stamp(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1;
}

TEST(BuildTreeProgram, KeepsItsFilesInThePerUserFolderOutsideTheBuildTree) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString home = tmp.path() + "/home";
    ASSERT_TRUE(QDir().mkpath(home));
    const QString build = QStringLiteral(QUENDA_BINARY_DIR "/");
    const QString user = home + "/.local/share/Quenda/";
    // What the program writes at its first start; a build tree of an older
    // version may hold some of them already.
    const QStringList written{"quenda.ini", "Logfiles", "SysConfig.ini", "english.ini", "VoiceConfig.csv"};
    std::vector<qint64> before;
    for (const QString& name : written)
        before.push_back(Stamp(build + name));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QUENDA_HOME");
    env.remove("XDG_DATA_HOME");
    env.remove("XDG_CONFIG_HOME");
    env.insert("HOME", home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(QUENDA_BINARY_DIR);
    program.start(build + "quenda", QStringList());
    ASSERT_TRUE(program.waitForStarted());
    // The settings file is written last at start-up.
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(user + "quenda.ini") && clock.elapsed() < 40000 && program.state() == QProcess::Running)
        QThread::msleep(50);
    QThread::msleep(500);
    program.terminate();
    if (!program.waitForFinished(10000)) program.kill();
    program.waitForFinished();
    const std::string errors = program.readAllStandardError().toStdString();

    ASSERT_TRUE(QFile::exists(user + "quenda.ini")) << errors;
    EXPECT_TRUE(QFileInfo(user + "Logfiles").isDir());
    for (const char* name : {"SysConfig.ini", "english.ini", "VoiceConfig.csv", "pic/log.bmp", "pic/mike_normal.bmp"})
        EXPECT_EQ(ReadAll(user + name), ReadAll(build + name)) << name;
    EXPECT_FALSE(ReadAll(user + "SysConfig.ini").isEmpty());
    EXPECT_EQ(IniFile::Read(user + "SysConfig.ini", "SystemSet", "Language"), "1");
    // The settings file names the per-user folder as the data folder.
    EXPECT_TRUE(ReadAll(user + "quenda.ini").contains(QFile::encodeName(user)));
    for (int i = 0; i < written.size(); ++i)
        EXPECT_EQ(Stamp(build + written[i]), before[size_t(i)]) << written[i].toStdString();
}

} // namespace
