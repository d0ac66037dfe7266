#pragma once
// INI files with the semantics of Windows profile strings: sections and keys
// match case-insensitively, values are kept as written (commas included), a
// missing key reads as the default, a new key is appended to its section and
// a missing section to the file, and the file is created when missing.
// One lock serves the whole process; parsed files are cached and reread when
// they change on disk.

#include <QString>

namespace IniFile {

// Value of key in section of the file at path, or defaultValue when the key
// (or the file) is missing.
QString Read(const QString& path, const QString& section, const QString& key,
             const QString& defaultValue = QString());

// True when the key exists in the section (its value may be empty).
bool Contains(const QString& path, const QString& section, const QString& key);

// Writes key=value into section; returns false when the file cannot be written.
bool Write(const QString& path, const QString& section, const QString& key, const QString& value);

// Forgets every cached file (tests that swap program folders use it).
void ClearCache();

} // namespace IniFile
