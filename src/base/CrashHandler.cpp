/*
 * Writes a text report when the process dies from a fatal signal or an unhandled exception, then
 * ends it. InstallCrashHandler fills g_state and registers both entry points, OnSignal and
 * OnTerminate, which meet in WriteReportAndExit. The report path is put together there from
 * g_state, not looked up again. g_writing lets one thread write while others wait for the process
 * to exit.
 */
#include "base/CrashHandler.h"

#include "base/ProgramFolder.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

// Long folder names are cut rather than overflow the fixed buffers.
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wformat-truncation"
#endif

namespace {

// Everything the signal handler needs is prepared before a crash, so the
// handler itself only formats into fixed buffers and writes.
struct CrashState {
    // Joined to the program name with no separator, so the text has to end in a slash.
    char folder[4096];
    char program[256];
    bool installed;
};

CrashState g_state;
std::atomic_flag g_writing = ATOMIC_FLAG_INIT;
alignas(16) char g_altStack[64 * 1024];

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void WriteText(int fd, const char* text) {
    size_t len = strlen(text);
    while (len > 0) {
        ssize_t n = write(fd, text, len);
        if (n <= 0) return;
        text += n;
        len -= size_t(n);
    }
}

void CopyFileTo(int fd, const char* path) {
    int in = open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0) return;
    char buf[4096];
    ssize_t n;
    while ((n = read(in, buf, sizeof buf)) > 0) {
        if (write(fd, buf, size_t(n)) != n) break;
    }
    close(in);
}

[[noreturn]] void WriteReportAndExit(int sig, const char* what) {
    if (g_writing.test_and_set()) {
        // Another thread is writing its report; it ends the process.
        for (;;)
            pause();
    }
    time_t now = time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // The 32 spare bytes hold the 19 characters of ".YYYYMMDDhhmmss.dmp" and the terminator.
    char name[sizeof g_state.folder + sizeof g_state.program + 32];
    snprintf(name, sizeof name, "%s%s.%04d%02d%02d%02d%02d%02d.dmp", g_state.folder, g_state.program,
             tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        char line[512];
        snprintf(line, sizeof line, "Quenda crash report\nprogram: %s%s\nsignal: %d (%s)\n", g_state.folder,
                 g_state.program, sig, strsignal(sig));
        WriteText(fd, line);
        if (what) {
            WriteText(fd, "exception: ");
            WriteText(fd, what);
            WriteText(fd, "\n");
        }
        snprintf(line, sizeof line, "time: %04d-%02d-%02d %02d:%02d:%02d\n\nbacktrace:\n", tm.tm_year + 1900,
                 tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
        WriteText(fd, line);
        void* frames[64];
        int count = backtrace(frames, 64);
        backtrace_symbols_fd(frames, count, fd);
        WriteText(fd, "\nmemory map:\n");
        CopyFileTo(fd, "/proc/self/maps");
        close(fd);
    }
    // _exit skips static destructors and atexit handlers, which could touch damaged state;
    // SIGSEGV, 11, gives status 139.
    _exit(128 + sig);
}

void OnSignal(int sig) {
    WriteReportAndExit(sig, nullptr);
}

void OnTerminate() {
    const char* what = "unknown exception";
    static char text[512];
    // Rethrowing gives access to the exception's type; its message is copied to a static buffer
    // because e is out of scope once its handler ends.
    if (std::exception_ptr p = std::current_exception()) {
        try {
            std::rethrow_exception(p);
        } catch (const std::exception& e) {
            snprintf(text, sizeof text, "%s", e.what());
            what = text;
        } catch (...) {
        }
    } else {
        what = "terminate called without an active exception";
    }
    WriteReportAndExit(SIGABRT, what);
}

} // namespace

// Repeats the name pattern that WriteReportAndExit formats into a fixed buffer, so the two must
// change together.
std::string CrashReportName(const std::string& folder, const std::string& program, const std::tm& tm) {
    char stamp[32];
    snprintf(stamp, sizeof stamp, ".%04d%02d%02d%02d%02d%02d.dmp", tm.tm_year + 1900, tm.tm_mon + 1,
             tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return folder + program + stamp;
}

void InstallCrashHandler() {
    std::string folder = GetModuleFolder();
    snprintf(g_state.folder, sizeof g_state.folder, "%s", folder.c_str());
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    // readlink adds no terminator, hence the byte kept free above; on failure the text becomes
    // empty and the name falls back to "quenda".
    exe[n > 0 ? n : 0] = 0;
    const char* base = strrchr(exe, '/');
    snprintf(g_state.program, sizeof g_state.program, "%s", base ? base + 1 : (n > 0 ? exe : "quenda"));
    // Reads the time zone rules early, ahead of localtime_r in the handler.
    tzset();
    void* warm[1];
    backtrace(warm, 1); // loads the unwinder now, not inside the handler

    stack_t ss{};
    ss.ss_sp = g_altStack;
    ss.ss_size = sizeof g_altStack;
    sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    // The separate stack lets the handler run after a stack overflow on this thread. SA_RESETHAND
    // restores the default action on entry, so a repeat of the same signal does not enter the
    // handler again.
    sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (int sig : kSignals)
        sigaction(sig, &sa, nullptr);
    std::set_terminate(OnTerminate);
    g_state.installed = true;
}
