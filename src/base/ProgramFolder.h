#pragma once
// Where the program keeps its own files (settings, SysConfig.ini, the
// language file, crash reports). Always ends with '/'.

#include <QString>
#include <string>

// $QUENDA_HOME when set; otherwise the executable's folder when writable;
// otherwise the per-user data folder.
QString ProgramFolder();

// The program folder as a std::string, with the trailing '/'.
std::string GetModuleFolder();

// The program folder without the trailing '/'.
QString GetExeDir();

// Appends '/' when the path does not end with one.
QString WithTrailingSlash(const QString& path);
