#pragma once
// Starting and ending the real application object inside a test, against the
// test's own program folder.

#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "link/PortCatalog.h"
#include "support/TempProgramFolder.h"

#include <QSettings>

// English texts, classic user interface.
inline constexpr const char* kEnglishClassicConfig = "[SystemSet]\nLanguage=1\n[Quenda]\nUIStyle=0\n";

// Writes SysConfig.ini into the test's program folder and keeps the user
// settings (command bars, layout) there too, away from the real ones.
inline void UseTestProgramFolder(const TempProgramFolder& home,
                                 const QByteArray& sysConfig = kEnglishClassicConfig) {
    home.Write("SysConfig.ini", sysConfig);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.Path() + "settings");
}

// Closes the main window and ends the application as the program does at exit.
inline void StopProgram() {
    delete theApp.m_pMainWnd.data();
    theApp.ExitInstance(0);
}

// The frame scans only the ports listed in QUENDA_EXTRA_PORTS, whatever
// this machine has.
inline void UseOnlyTestPorts(CMainFrame* frame) {
    frame->m_portCatalog = [] { return BuildPortCatalog({}, qEnvironmentVariable(EXTRA_PORTS_VARIABLE)); };
}
