#pragma once
// The record operations bound to the shared model (gInfo): what the main
// frame's members and the document call. The work itself is done by the
// pure functions of this folder.

#include "records/DataFileFormat.h"
#include "records/PackageDecoder.h"

#include <QString>
#include <optional>

// Decodes the first nBytes of the download buffer into the record table
// (LOGNUM, PGECUL, PGETOTAL); progress is the download's, from package to
// package. Returns 1, or 0 when records were lost on the way
// (PackageProgress::missing).
int DecodeDownloadBuffer(PackageDecoder decoder, int nBytes, PackageProgress& progress);

// The table, head and channel descriptions of gInfo as a file source.
DataFileSource SharedDataFileSource();

enum class SaveStatus { NothingToSave, Failed, Saved };

struct SaveResult {
    SaveStatus status = SaveStatus::NothingToSave;
    QString progressText; // the progress window's text line
};

// Writes the record table as a marked data file named from the serial and
// the last record's time (a converted copy with "_C"), never replacing a
// file. Sets m_strFileName (also on failure); on success m_strFilePath and
// m_nLoadedMark. The converted copy does not create the folder.
SaveResult SaveSharedRecords(bool convertedCopy);

// Writes the record table in the plain layout to path; each channel's unit
// and title become the standard ones of its kind first.
bool SaveSharedRecordsPlain(const QString& path);

// Reads a whole data file; nothing for a missing, empty or malformed one.
std::optional<DataFileContent> ReadDataFile(const QString& path);

// Makes a file that read well the shown data: head, channels, records, shown
// flags, statistics, file state. m_strFilePath must name the file.
void ApplyDataFile(const DataFileContent& content);

// Reads m_strFilePath into the shared model; false (and nothing changed)
// when the file cannot be read or is malformed.
bool OpenSharedDataFile();
// The same for the file at path, which becomes m_strFilePath (and names
// m_strFileName) once it was read; a refused one changes neither.
bool OpenSharedDataFile(const QString& path);
