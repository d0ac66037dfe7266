#pragma once
// Names of the data files the program writes: the logger serial, the date
// and the hour and minute of the last record, "SSSSSSSSSS_YYYYMMDD_hhmm.qnda"
// ("..._C.qnda" for a converted copy), in the "Logfiles" folder.

#include <QByteArray>
#include <QString>

// Keeps A-Z a-z 0-9 - _; every other byte (a NUL, '/', '.', any non-ASCII
// byte) becomes '_', so outside input cannot leave the folder.
QString CleanNameText(const QByteArray& bytes);

// The name stem without suffix: serial (10 bytes), '_', the first 8 time
// characters, '_', the next 4.
QString DataFileStem(const QByteArray& serial, const char lastTime[14]);

// The "Logfiles" folder under the data folder.
QString LogfilesFolder(const QString& baseDir);

// A path in folder for stem that names no existing file: stem + ".qnda", else
// stem + "_2", "_3", ...; a converted copy ends with "_C.qnda" after that
// number, so it is still known as one.
QString UniqueDataFilePath(const QString& folder, const QString& stem, bool converted);

// Whether a path names a converted copy ("_C.qnda" after its first character).
bool IsConvertedCopyPath(const QString& path);
