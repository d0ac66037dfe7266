#pragma once
// The files the program ships (SysConfig.ini, the language file english.ini,
// the voice command table VoiceConfig.csv and the pictures of "pic/") live in
// the installation's data folder, or beside the executable of a build tree;
// a program folder that lacks them gets copies at start-up, so a first start
// by any user, or in a new $QUENDA_HOME, finds its defaults.

#include <QString>
#include <QStringList>

// "<prefix>/share/quenda/" for an executable in "<prefix>/bin", or the
// executable's own folder in a build tree; empty when neither holds a
// SysConfig.ini. Ends with '/'.
QString ShippedDefaultsFolder();

// Points the lookup somewhere else (tests); an empty text restores it.
void SetShippedDefaultsFolder(const QString& folder);

// The shipped files of `from`, relative to it: the two INI files, the voice
// command table and every file of its "pic" folder.
QStringList ShippedFileNames(const QString& from);

// Copies each shipped file of `from` that `to` lacks; a file already in `to`
// is never replaced. Returns the names copied.
QStringList CopyShippedDefaults(const QString& from, const QString& to);

// Adds to the SysConfig.ini of `to` every key of the shipped one that it
// lacks; a key the file has keeps its value. Returns the "section/key" names
// added.
QStringList MergeShippedSettings(const QString& from, const QString& to);

// Start-up: fills the program folder from the shipped folder (missing files
// copied, missing settings merged); a program without a shipped folder (a
// test program) leaves it as it is.
void InstallShippedDefaults();

// The shipped language file's text for a key, when that file is not itself
// the language file in use; empty when it has none.
QString ShippedLanguageText(const QString& section, const QString& key);
