#pragma once
// INI files with the semantics of Windows profile strings: sections and keys
// match case-insensitively, values are kept as written (commas included), a
// missing key reads as the default, a new key is appended to its section and
// a missing section to the file, and the file is created when missing.
// One lock serves the whole process; parsed files are cached and reread when
// they change on disk.

#include <QString>

#include <vector>

namespace IniFile {

// Value of key in section of the file at path, or defaultValue when the key
// (or the file) is missing.
QString Read(const QString& path, const QString& section, const QString& key,
             const QString& defaultValue = QString());

// True when the key exists in the section (its value may be empty).
bool Contains(const QString& path, const QString& section, const QString& key);

// Writes key=value into section; returns false when the file cannot be written.
bool Write(const QString& path, const QString& section, const QString& key, const QString& value);

struct Entry {
    QString section;
    QString key;
    QString value;
};

// Writes every entry in one atomic rewrite of the file, in the file's own
// encoding; lines that no entry names keep their bytes.
bool WriteMany(const QString& path, const std::vector<Entry>& entries);

// Every key the file holds, in file order, with the value a Read gives
// (the first of a repeated key or section counts).
std::vector<Entry> Entries(const QString& path);

// Forgets every cached file (tests that swap program folders use it).
void ClearCache();

} // namespace IniFile
