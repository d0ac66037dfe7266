#include "base/CrashHandler.h"
#include "app/LoggerApp.h"
#include "app/PasswordCommand.h"

#include <QApplication>

#include <clocale>
#include <cstring>

int main(int argc, char** argv) {
    InstallCrashHandler();
    if (argc == 3 && std::strcmp(argv[1], "--set-password") == 0)
        return RunSetPasswordCommand(QString::fromLocal8Bit(argv[2]));

    QApplication app(argc, argv);
    // Numbers in files, frames and labels never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    if (!theApp.InitInstance(QCoreApplication::arguments())) return 1;
    int code = app.exec();
    return theApp.ExitInstance(code);
}
