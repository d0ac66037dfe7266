#pragma once
// The values of SysConfig.ini that the program keeps in gInfo.

#include <QString>

// Reads [SystemSet] "Language" and the [Quenda] values into gInfo, and turns
// the language file on when the language setting is 0. The program mode
// always starts as 0 whatever the file holds.
void ReadSystemConfiguration();

// True when [SystemSet] "CommDlg" equals the debug-console access code
// setting; an unset code never matches.
bool DebugConsoleRequested();

// The language setting as a number: 0 language file, 1 built-in English,
// anything else built-in texts with the Chinese menus.
int LanguageSettingFromText(const QString& text);
