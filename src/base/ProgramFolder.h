#pragma once
// Where the program keeps its own files (settings, SysConfig.ini, the
// language file, crash reports). Always ends with '/'.

#include <QString>
#include <string>

// $QUENDA_HOME when set; otherwise the per-user data folder
// (~/.local/share/Quenda), for an installed program and a build tree alike.
QString ProgramFolder();

// "<prefix>/share/quenda/" when the executable runs from "<prefix>/bin" of an
// installation (that folder holds the shipped SysConfig.ini); empty for a
// build tree.
QString InstalledDataFolder();

// The folder of the running executable, without a trailing '/'.
QString ExecutableFolder();

// The program folder as a std::string, with the trailing '/'.
std::string GetModuleFolder();

// The program folder without the trailing '/'.
QString GetExeDir();

// Appends '/' when the path does not end with one.
QString WithTrailingSlash(const QString& path);
