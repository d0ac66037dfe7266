#pragma once
// File Open: a data file chosen anywhere is copied into the "Logfiles"
// folder, where the file list shows it. A file of the same name there is
// never replaced.

#include <QString>

enum class ImportStatus {
    Cancelled, // no file chosen
    Copied,
    NameTaken, // "Logfiles" already holds a file of that name
    Failed,    // the folder could not be made or the copy failed
};

struct ImportResult {
    ImportStatus status = ImportStatus::Cancelled;
    QString target; // the path in "Logfiles"
};

ImportResult CopyIntoLogfiles(const QString& source, const QString& baseDir);

// The file chooser's filter and caption.
QString OpenDataFileFilter();
QString OpenDataFileCaption();

// What File Open says about a file it did not copy; empty when there is
// nothing to say.
QString ImportResultText(const ImportResult& result);
