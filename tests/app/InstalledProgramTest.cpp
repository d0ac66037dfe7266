// The program installed into a temporary prefix and started by an ordinary
// user whose program folder is the per-user one: the shipped defaults are
// copied there at the first start, never over the user's own files, and
// neither language writes a placeholder text.

#include "base/IniFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Chown(const QString& path) {
    EXPECT_EQ(chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
}

class InstalledProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        QFile::setPermissions(tmp.path(), QFile::Permissions(0x7755));
        QProcess install;
        install.start("cmake", {"--install", QUENDA_BINARY_DIR, "--prefix", Prefix()});
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
        ASSERT_TRUE(QFile::exists(Prefix() + "/share/quenda/english.ini"));
        QDir().mkpath(Home());
        // Root ignores file modes: the program then runs as nobody, whom the
        // installed bin folder does not let write.
        asRoot = geteuid() == 0;
        if (asRoot)
            Chown(Home());
        else
            QFile::setPermissions(Prefix() + "/bin", QFile::Permissions(0x5555));
    }
    void TearDown() override { QFile::setPermissions(Prefix() + "/bin", QFile::Permissions(0x7755)); }

    QString Prefix() const { return tmp.path() + "/prefix"; }
    QString Home() const { return tmp.path() + "/home"; }
    QString UserFolder() const { return Home() + "/.local/share/Quenda/"; }

    // Starts the installed program, waits for the end of its start-up (the
    // settings file is written last) and ends it.
    void RunOnce() {
        QFile::remove(UserFolder() + "quenda.ini");
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QUENDA_HOME");
        env.remove("XDG_DATA_HOME");
        env.remove("XDG_CONFIG_HOME");
        env.insert("HOME", Home());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        program.setProcessEnvironment(env);
        QString exe = Prefix() + "/bin/quenda";
        if (asRoot)
            program.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", exe});
        else
            program.start(exe, {});
        ASSERT_TRUE(program.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(UserFolder() + "quenda.ini") && clock.elapsed() < 40000 &&
               program.state() == QProcess::Running)
            QThread::msleep(50);
        QThread::msleep(300); // the write-back of start-up ends with it
        EXPECT_TRUE(QFile::exists(UserFolder() + "quenda.ini"))
            << program.readAllStandardError().toStdString();
        program.terminate();
        if (!program.waitForFinished(10000)) program.kill();
        program.waitForFinished();
    }

    QTemporaryDir tmp;
    bool asRoot = false;
};

TEST_F(InstalledProgram, FirstStartOfAnOrdinaryUserFindsTheDefaultsInBothLanguages) {
    RunOnce();
    const QString shipped = Prefix() + "/share/quenda/";
    EXPECT_EQ(ReadAll(UserFolder() + "SysConfig.ini"), ReadAll(shipped + "SysConfig.ini"));
    EXPECT_EQ(IniFile::Read(UserFolder() + "SysConfig.ini", "SystemSet", "Language"), "1");
    // English: the language file is not used, so it stays as shipped.
    EXPECT_EQ(ReadAll(UserFolder() + "english.ini"), ReadAll(shipped + "english.ini"));

    // Language 0: Chinese texts for everything start-up looks up.
    QFile sys(UserFolder() + "SysConfig.ini");
    ASSERT_TRUE(sys.open(QIODevice::WriteOnly));
    sys.write("[SystemSet]\nLanguage=0\n[Quenda]\nUIStyle=0\n");
    sys.close();
    RunOnce();
    QByteArray lang = ReadAll(UserFolder() + "english.ini");
    EXPECT_FALSE(lang.isEmpty());
    EXPECT_FALSE(lang.contains("*************")) << lang.toStdString();
    // The user's own file was kept.
    EXPECT_TRUE(ReadAll(UserFolder() + "SysConfig.ini").contains("Language=0"));
    EXPECT_FALSE(QFile::exists(Prefix() + "/bin/quenda.ini"));
}

} // namespace
