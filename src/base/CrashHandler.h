#pragma once
// Crash reports: a fatal signal or an uncaught exception writes a text
// report (signal, time, backtrace, memory map) next to the program as
// "<folder><program>.YYYYMMDDhhmmss.dmp" and ends the process with a
// non-zero status.

#include <ctime>
#include <string>

// Installs the handlers; call first thing in main. The report folder and
// program name are fixed at this moment.
void InstallCrashHandler();

// The report name for a crash at local time tm.
std::string CrashReportName(const std::string& folder, const std::string& program, const std::tm& tm);
