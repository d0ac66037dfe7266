/*
 * Runs a separate child program that ends in a chosen way, then checks its exit status and the
 * report files in its home folder. The crash needs its own process because it would otherwise end
 * the test program. RunChild passes the folder through QUENDA_HOME and gathers an Outcome once the
 * child has ended. Each run gets a new folder, so the reports found there belong to that run.
 */
#include "base/CrashHandler.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode;
    QStringList reports;
    QByteArray firstReport;
};

Outcome RunChild(const TempProgramFolder& home, const QString& how) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUENDA_HOME", home.Path());
    // The sanitizer's own handlers would answer first.
    env.insert("ASAN_OPTIONS",
               "handle_segv=0:handle_abort=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0");
    child.setProcessEnvironment(env);
    child.start(CRASH_CHILD, {how});
    child.waitForFinished(30000);
    Outcome o;
    // A child killed by the signal itself counts as -1. The expected 128 + signal, such as 139 for
    // SIGSEGV (11), therefore needs a handler that exits normally.
    o.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    o.reports = QDir(home.Path()).entryList({"quenda_crash_child.*.dmp"}, QDir::Files);
    if (!o.reports.isEmpty()) o.firstReport = home.Read(o.reports.first());
    return o;
}

TEST(CrashReport, NameFormat) {
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 mean March 2024.
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mon = 2;
    tm.tm_mday = 2;
    tm.tm_hour = 14;
    tm.tm_min = 5;
    tm.tm_sec = 9;
    EXPECT_EQ(CrashReportName("/opt/apps/", "quenda", tm), "/opt/apps/quenda.20240302140509.dmp");
}

TEST(CrashReport, CrashLeavesReportAndFailureStatus) {
    // An uncaught exception ends in std::terminate, which aborts; hence "throw" shares the status
    // of "abort".
    const std::pair<const char*, int> cases[] = {
        {"segv", 128 + SIGSEGV}, {"abort", 128 + SIGABRT}, {"throw", 128 + SIGABRT}};
    for (auto [how, code] : cases) {
        TempProgramFolder home;
        Outcome o = RunChild(home, how);
        EXPECT_EQ(o.exitCode, code) << how;
        ASSERT_EQ(o.reports.size(), 1) << how;
        EXPECT_TRUE(
            QRegularExpression("^quenda_crash_child\\.\\d{14}\\.dmp$").match(o.reports.first()).hasMatch());
        EXPECT_TRUE(o.firstReport.contains("backtrace:")) << how;
        EXPECT_TRUE(o.firstReport.contains("memory map:")) << how;
        if (QByteArray(how) == "throw") {
            EXPECT_TRUE(o.firstReport.contains("records table corrupted"));
        }
    }
}

TEST(CrashReport, CleanExitLeavesNothing) {
    TempProgramFolder home;
    Outcome o = RunChild(home, "fine");
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_TRUE(o.reports.isEmpty());
}

} // namespace
