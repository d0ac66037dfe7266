// The program installed into a temporary prefix and started by an ordinary
// user whose program folder is the per-user one: the shipped defaults and
// pictures are copied there at the first start, never over the user's own
// files, a password set before the first start keeps the shipped settings,
// neither language writes a placeholder text, the pictures are drawn from
// there, and nothing is ever written beside the installed executable. The
// install itself, by root or by an ordinary user, writes only under its
// prefix.

#include "base/IniFile.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstring>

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

// The files an install wrote, as `cmake --install` lists them (the lines of
// its manifest).
QStringList InstalledPaths(const QByteArray& output) {
    QStringList paths;
    for (const QByteArray& line : output.split('\n'))
        for (const char* head : {"-- Installing: ", "-- Up-to-date: "})
            if (line.startsWith(head)) paths.append(QString::fromLocal8Bit(line.mid(int(strlen(head)))));
    return paths;
}

// The paths that are not inside folder.
QStringList Outside(const QStringList& paths, const QString& folder) {
    QStringList outside;
    for (const QString& path : paths)
        if (!QDir::cleanPath(path).startsWith(QDir::cleanPath(folder) + "/")) outside.append(path);
    return outside;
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
        installed = InstalledPaths(install.readAllStandardOutput());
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

    QProcessEnvironment UserEnvironment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QUENDA_HOME");
        env.remove("XDG_DATA_HOME");
        env.remove("XDG_CONFIG_HOME");
        env.insert("HOME", Home());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        return env;
    }

    // Starts the installed program with arguments as the ordinary user (or
    // as the test's own user), its standard input given.
    void Start(QProcess& program, const QStringList& arguments, bool ownUser = false) {
        StartAs(program, Prefix() + "/bin/quenda", arguments, ownUser);
    }

    // Starts exe with arguments as the ordinary user (or as the test's own).
    void StartAs(QProcess& program, const QString& exe, const QStringList& arguments, bool ownUser = false) {
        program.setProcessEnvironment(UserEnvironment());
        if (asRoot && !ownUser)
            program.start("setpriv",
                          QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", exe} + arguments);
        else
            program.start(exe, arguments);
        ASSERT_TRUE(program.waitForStarted());
    }

    // "424242" as the debug console's code, set with the installed program.
    void SetDebugConsolePassword() {
        QProcess set;
        Start(set, {"--set-password", "DebugConsole"});
        set.write("424242\n424242\n");
        set.closeWriteChannel();
        ASSERT_TRUE(set.waitForFinished(30000));
        ASSERT_EQ(set.exitCode(), 0) << set.readAllStandardError().toStdString();
    }

    virtual QString Prefix() const { return tmp.path() + "/prefix"; }
    QString Home() const { return tmp.path() + "/home"; }
    QString UserFolder() const { return Home() + "/.local/share/Quenda/"; }

    // Starts the installed program, waits for the end of its start-up (the
    // settings file is written last) and ends it. Returns what it wrote on
    // standard error.
    QString RunOnce(bool ownUser = false) {
        QFile::remove(UserFolder() + "quenda.ini");
        QProcess program;
        Start(program, {}, ownUser);
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(UserFolder() + "quenda.ini") && clock.elapsed() < 40000 &&
               program.state() == QProcess::Running)
            QThread::msleep(50);
        QThread::msleep(500); // the write-back of start-up ends with it, and the first paint
        program.terminate();
        if (!program.waitForFinished(10000)) program.kill();
        program.waitForFinished();
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_TRUE(QFile::exists(UserFolder() + "quenda.ini")) << errors.toStdString();
        return errors;
    }

    // The files beside the installed executable.
    QStringList BinFiles() const {
        QStringList files;
        QDirIterator it(Prefix() + "/bin", QDir::AllEntries | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next().mid(Prefix().size() + 5));
        files.sort();
        return files;
    }

    QTemporaryDir tmp;
    bool asRoot = false;
    // What the install wrote.
    QStringList installed;
};

// `make install PREFIX=$HOME/.local` by an ordinary user, who may write only
// in his home and his build tree.
class OrdinaryUserInstall : public InstalledProgram {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        QFile::setPermissions(tmp.path(), QFile::Permissions(0x7755));
        ASSERT_TRUE(QDir().mkpath(Home()));
        asRoot = geteuid() == 0;
        if (asRoot) {
            Chown(Home());
            // Of his build tree, the install writes only its manifest.
            QFile manifest(QUENDA_BINARY_DIR "/install_manifest.txt");
            if (!manifest.exists()) ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
            manifest.close();
            Chown(manifest.fileName());
        }
        QProcess install;
        StartAs(install, "cmake", {"--install", QUENDA_BINARY_DIR, "--prefix", Prefix()});
        ASSERT_TRUE(install.waitForFinished(120000));
        installOutput = install.readAllStandardOutput();
        installErrors = install.readAllStandardError();
        installed = InstalledPaths(installOutput);
    }
    QString Prefix() const override { return Home() + "/.local"; }

    QByteArray installOutput, installErrors;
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
    EXPECT_EQ(BinFiles(), QStringList{"quenda"});
}

// A password set before the first start: the user's file gets the shipped
// settings beside it (English stays English), the pictures are copied, and
// the first paint draws the logo and the microphone from the user's folder.
TEST_F(InstalledProgram, APasswordSetBeforeTheFirstStartKeepsTheDefaultsAndThePicturesShow) {
    ASSERT_NO_FATAL_FAILURE(SetDebugConsolePassword());
    const QString sys = UserFolder() + "SysConfig.ini";
    EXPECT_EQ(IniFile::Read(sys, "SystemSet", "Language"), "1");
    EXPECT_EQ(IniFile::Read(sys, "Quenda", "UIStyle"), "0");
    EXPECT_FALSE(IniFile::Read(sys, "Quenda", "DebugConsolePasswordHash").isEmpty());

    // The debug console shows what is drawn; the maker's text shows the logo.
    IniFile::Write(sys, "SystemSet", "CommDlg", "424242");
    IniFile::Write(sys, "Quenda", "CompanyName", "Vireo");
    if (asRoot) Chown(sys);
    const QString errors = RunOnce();
    const QString shipped = Prefix() + "/share/quenda/pic/";
    for (const char* name : {"log.bmp", "mike_normal.bmp", "mike_ing.gif", "mike_off.bmp"})
        EXPECT_EQ(ReadAll(UserFolder() + "pic/" + name), ReadAll(shipped + name)) << name;
    EXPECT_TRUE(errors.contains("[CLog] picture " + UserFolder() + "pic/log.bmp")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("[CSpeechDlg] picture " + UserFolder() + "pic/mike_normal.bmp"))
        << errors.toStdString();
    // The user's settings were kept.
    EXPECT_EQ(IniFile::Read(sys, "Quenda", "CompanyName"), "Vireo");
    EXPECT_EQ(BinFiles(), QStringList{"quenda"});
}

// A SysConfig.ini that holds only the user's own keys before the first
// start (as an earlier "--set-password" left it): the start adds the
// shipped keys it lacks, so English stays English, and keeps every line of
// the user's as it was.
TEST_F(InstalledProgram, TheFirstStartAddsTheShippedSettingsToTheUsersOwnFile) {
    const QByteArray own = "[Quenda]\nDebugConsolePasswordHash=c2FsdA$aGFzaA\nUIStyle=1\n";
    ASSERT_TRUE(QDir().mkpath(UserFolder()));
    QFile file(UserFolder() + "SysConfig.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(own);
    file.close();
    if (asRoot)
        for (const QString& path :
             {Home() + "/.local", Home() + "/.local/share", UserFolder(), file.fileName()})
            Chown(path);
    RunOnce();
    const QByteArray merged = ReadAll(file.fileName());
    EXPECT_TRUE(merged.startsWith(own)) << merged.toStdString();
    const QString sys = file.fileName();
    EXPECT_EQ(IniFile::Read(sys, "SystemSet", "Language"), "1");
    EXPECT_EQ(IniFile::Read(sys, "Quenda", "UIStyle"), "1") << "the user's key is never replaced";
    EXPECT_EQ(IniFile::Read(sys, "Quenda", "DebugConsolePasswordHash"), "c2FsdA$aGFzaA");
}

// Started by a user who may write into the installed bin folder (root may
// write everywhere): the program folder is still the per-user one.
TEST_F(InstalledProgram, AUserWhoMayWriteTheBinFolderStillUsesThePerUserFolder) {
    QFile::setPermissions(Prefix() + "/bin", QFile::Permissions(0x7755));
    RunOnce(true);
    EXPECT_TRUE(QFile::exists(UserFolder() + "Logfiles"));
    EXPECT_EQ(BinFiles(), QStringList{"quenda"});
}

// Root may write everywhere: the install still writes only under its prefix.
TEST_F(InstalledProgram, EveryInstalledFileLiesUnderThePrefix) {
    EXPECT_TRUE(installed.contains(Prefix() + "/bin/quenda")) << installed.join('\n').toStdString();
    EXPECT_TRUE(installed.contains(Prefix() + "/share/quenda/VoiceConfig.csv")) << installed.join('\n').toStdString();
    EXPECT_EQ(Outside(installed, Prefix()), QStringList());
}

// The whole install succeeds without rights outside the prefix, every file
// lies under it, and the installed program reads its voice command table
// (copied into the user's folder at the first start).
TEST_F(OrdinaryUserInstall, InstallsEverythingUnderThePrefixAndTheProgramFindsItsVoiceTable) {
    ASSERT_TRUE(installErrors.isEmpty()) << installErrors.toStdString();
    ASSERT_FALSE(installed.isEmpty()) << installOutput.toStdString();
    EXPECT_EQ(Outside(installed, Prefix()), QStringList());
    for (const char* name : {"/bin/quenda", "/share/quenda/SysConfig.ini", "/share/quenda/english.ini",
                             "/share/quenda/VoiceConfig.csv", "/share/quenda/pic/log.bmp",
                             "/share/applications/quenda.desktop"})
        EXPECT_TRUE(installed.contains(Prefix() + name)) << name;
    for (const QString& path : installed)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();

    // With the debug console open, the diagnostic output shows the rows read.
    ASSERT_NO_FATAL_FAILURE(SetDebugConsolePassword());
    const QString sys = UserFolder() + "SysConfig.ini";
    IniFile::Write(sys, "SystemSet", "CommDlg", "424242");
    if (asRoot) Chown(sys);
    const QString errors = RunOnce();
    const QString table = UserFolder() + "VoiceConfig.csv";
    EXPECT_EQ(ReadAll(table), ReadAll(Prefix() + "/share/quenda/VoiceConfig.csv"));
    EXPECT_FALSE(ReadAll(table).isEmpty());
    EXPECT_FALSE(errors.contains("[Quenda][VoiceConfig.csv] no table")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("[Quenda][VoiceConfig.csv]") && errors.contains("Exit Quenda"))
        << errors.toStdString();
    EXPECT_EQ(BinFiles(), QStringList{"quenda"});
}

// --help prints the options and starts no window (there is no display).
TEST_F(InstalledProgram, HelpPrintsTheOptionsAndStartsNoWindow) {
    QProcess help;
    QProcessEnvironment env = UserEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    help.setProcessEnvironment(env);
    help.start(Prefix() + "/bin/quenda", {"--help"});
    ASSERT_TRUE(help.waitForFinished(30000));
    EXPECT_EQ(help.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(help.readAllStandardOutput());
    EXPECT_TRUE(out.startsWith("Usage: quenda")) << out.toStdString();
    EXPECT_TRUE(out.contains("--set-password NAME")) << out.toStdString();
    EXPECT_FALSE(QFile::exists(UserFolder() + "quenda.ini"));
}

// The desktop learns at install which program opens ".qnda" files.
TEST_F(InstalledProgram, InstallTellsTheDesktopWhichProgramOpensDataFiles) {
    const QByteArray cache = ReadAll(Prefix() + "/share/applications/mimeinfo.cache");
    EXPECT_TRUE(cache.contains("quenda.desktop")) << "update-desktop-database did not run";
}

} // namespace
