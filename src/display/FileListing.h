#pragma once
// What the Menu List shows of the data folder: the data files of the
// program mode, sorted without regard to letter case and grouped by the
// logger serial in front of the first "_"; and the checks a new file name
// must pass before a data file is renamed.

#include <QString>
#include <QStringList>

#include <vector>

// "*_*.qnda", or "*_*.csv" in program mode 1500.
QString DataFilePattern(int programMode);

// Names of the files in folder that match the pattern of the program mode,
// letter case ignored as the pattern match always has; unsorted.
QStringList FindDataFiles(const QString& folder, int programMode);

// Alphabetical with letter case ignored; names equal but for case keep a
// fixed order (upper case first), so a refill never reorders them.
void SortFileNames(QStringList& names);

struct FileGroup {
    QString text; // the name's part before its first "_" (at most 255 characters)
    QStringList files;
};

// Walks sorted names: a name shorter than 8 characters is skipped; a group
// starts whenever a name's group text differs from the one before it
// (exact comparison, so "A1_..." and "a1_..." are two groups).
std::vector<FileGroup> GroupFileNames(const QStringList& sortedNames);

// A tree text that names a data file: at least 8 characters with a "_"
// after the first one. The root and the groups never qualify.
bool IsFileItemText(const QString& text);

// Whether a right click on this text offers Rename and Delete ("qnda" after
// the first character; never a ".csv" name).
bool HasFileContextMenu(const QString& text);

enum class NewNameCheck {
    Ok,
    Invalid,       // no "_" or ".qnda" after the first character, or the list would not show it
    NotConforming, // a character a file name may not hold
};

// The checks of a name typed in the rename dialog, in their order.
NewNameCheck CheckNewFileName(const QString& name);

enum class RenameOutcome { Renamed, TargetExists, Failed };

// Renames folder/from to folder/to; an existing file of the new name is
// never replaced.
RenameOutcome RenameDataFile(const QString& folder, const QString& from, const QString& to);
