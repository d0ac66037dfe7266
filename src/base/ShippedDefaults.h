#pragma once
// The files the program ships (SysConfig.ini and the language file
// english.ini) live in the installation's data folder; a program folder that
// lacks them gets copies at start-up, so a first start of an installed
// program by any user finds its defaults.

#include <QString>
#include <QStringList>

// "<prefix>/share/quenda/" for an executable in "<prefix>/bin", or the
// executable's own folder in a build tree; empty when neither holds a
// SysConfig.ini. Ends with '/'.
QString ShippedDefaultsFolder();

// Points the lookup somewhere else (tests); an empty text restores it.
void SetShippedDefaultsFolder(const QString& folder);

// The names of the shipped files.
QStringList ShippedFileNames();

// Copies each shipped file of `from` that `to` lacks; a file already in `to`
// is never replaced. Returns the names copied.
QStringList CopyShippedDefaults(const QString& from, const QString& to);

// Start-up: fills the program folder from the shipped folder, unless the
// folder was chosen with $QUENDA_HOME.
void InstallShippedDefaults();

// The shipped language file's text for a key, when that file is not itself
// the language file in use; empty when it has none.
QString ShippedLanguageText(const QString& section, const QString& key);
