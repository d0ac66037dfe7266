/*
 * Prompts twice, compares the two entries and passes the first to Secrets::Store. The name is
 * checked before any prompt. The result is 0 when the password was stored or cleared, 1 when the
 * entries differ or the store fails, and 2 for an unknown name.
 */
#include "app/PasswordCommand.h"

#include "base/Secrets.h"

#include <termios.h>
#include <unistd.h>

namespace {

// Reads one line with echo off when the input is a terminal.
QString ReadSecretLine(FILE* in, FILE* out, const char* prompt) {
    fputs(prompt, out);
    fflush(out);
    int fd = fileno(in);
    termios old{};
    bool tty = isatty(fd) && tcgetattr(fd, &old) == 0;
    // Input that is no terminal, such as a pipe, is read without touching any settings.
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    char buf[1024];
    QString line;
    if (fgets(buf, sizeof buf, in)) line = QString::fromUtf8(buf);
    if (tty) {
        tcsetattr(fd, TCSAFLUSH, &old);
        // The Enter key was not echoed either, so the line break is written here.
        fputs("\n", out);
    }
    // Strips the line ending, CR LF included, so that it does not become part of the password.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

int RunSetPasswordCommand(const QString& name, FILE* in, FILE* out) {
    if (!Secrets::IsKnownName(name)) {
        fprintf(out, "Unknown password name \"%s\". Use one of: %s, %s, %s, %s.\n", name.toUtf8().constData(),
                Secrets::kManagement, Secrets::kCalibration, Secrets::kAdjustment, Secrets::kDebugConsole);
        return 2;
    }
    QString first = ReadSecretLine(in, out, "New password (empty clears it): ");
    QString second = ReadSecretLine(in, out, "Repeat the password: ");
    if (first != second) {
        fputs("The two entries differ; nothing was changed.\n", out);
        return 1;
    }
    if (!Secrets::Store(name, first)) {
        fputs("SysConfig.ini could not be written; nothing was changed.\n", out);
        return 1;
    }
    fputs(first.isEmpty() ? "Password cleared.\n" : "Password stored.\n", out);
    return 0;
}
