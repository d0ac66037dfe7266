/*
 * Chooses between three runs by the exact argument count and text: print the help, set a password,
 * or start the graphical program. The first two return before main builds a QApplication. In the
 * third, InitInstance gets the arguments, the event loop runs, and ExitInstance turns its code
 * into the exit status. Other command lines, a misspelt option included, go to the third run.
 */
#include "app/LoggerApp.h"
#include "app/PasswordCommand.h"
#include "base/CrashHandler.h"
#include "base/ShippedDefaults.h"

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] = "Usage: quenda [FILE.qnda]\n"
                      "       quenda --set-password NAME\n"
                      "       quenda --help\n"
                      "\n"
                      "Quenda manages battery-powered data loggers: it connects to a logger on a\n"
                      "serial port, downloads, shows, prints and exports its records. A data file\n"
                      "named on the command line is opened at start.\n"
                      "\n"
                      "Options:\n"
                      "  --set-password NAME  ask twice (without echo) for a password and store its\n"
                      "                       salted hash in SysConfig.ini of the program folder;\n"
                      "                       NAME is Management, Calibration, Adjustment or\n"
                      "                       DebugConsole; an empty password clears it\n"
                      "  -h, --help           print this text and exit\n"
                      "\n"
                      "Environment:\n"
                      "  QUENDA_HOME          the program folder (settings, SysConfig.ini, english.ini);\n"
                      "                       by default the per-user folder ~/.local/share/Quenda;\n"
                      "                       an empty one gets the shipped defaults at the start\n"
                      "  QUENDA_EXTRA_PORTS   more serial device paths, comma-separated (ports 49-64)\n";

// The whole argument must match, case included. Since main also asks for argc 2, "--help" followed
// by another argument does not print the text.
bool IsHelp(const char* argument) {
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

} // namespace

int main(int argc, char** argv) {
    InstallCrashHandler();
    if (argc == 2 && IsHelp(argv[1])) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--set-password") == 0) {
        // The password joins the shipped settings, never replaces them.
        InstallShippedDefaults();
        return RunSetPasswordCommand(QString::fromLocal8Bit(argv[2]));
    }

    // Built before the locale call below: on Unix the QApplication constructor loads the user's
    // locale, which would undo an earlier LC_NUMERIC setting.
    QApplication app(argc, argv);
    // Numbers in files, frames and labels never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    // A failed start returns 1 without entering the event loop or calling ExitInstance.
    if (!theApp.InitInstance(QCoreApplication::arguments())) return 1;
    int code = app.exec();
    return theApp.ExitInstance(code);
}
