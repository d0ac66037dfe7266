#pragma once
// What the BMP, PDF and Excel exports share: the name of a file chosen
// without a dialog (an export started by voice), the extension rule of a
// chosen name, the question before a file is replaced, and the result
// message, shown or spoken.

#include <QString>

#include <functional>

class QWidget;

struct ExportKind {
    const char* extension;    // ".bmp"
    const char* filter;       // save dialog filter
    const char* spokenFormat; // filled with texts 51203, 51202, 512021
    const char* shownFormat;  // filled with texts 51203, 512022
    const char* savedDefault; // default of text 512022
};

extern const ExportKind kBmpExport;
extern const ExportKind kPdfExport;
extern const ExportKind kExcelExport;

// "<data folder>Logfiles/<data file name up to .qnda>_<yyyymmddhhmmss><ext>";
// the folder is made when missing.
QString MakeExportPath(const QString& extension);

// A path shorter than 5 characters or not ending in the extension
// (case-sensitive) gets it appended.
QString WithExportExtension(const QString& path, const QString& extension);

// The target of an export: for voice, the export's own name in "Logfiles"
// (never an existing file); otherwise the save dialog, then the question
// before replacing a file that the dialog did not ask about. Empty when
// the user cancelled.
QString ChooseExportPath(QWidget* parent, const ExportKind& kind, bool voice);

// The result message: spoken while voice runs the export (shown until a
// voice is set with SetExportSpeaker), otherwise shown with the
// information icon.
void ReportExportResult(const ExportKind& kind, bool voice);

// A failure: spoken or shown as an error.
void ReportExportFailure(const QString& text, bool voice);

// The voice that speaks export results (none: the text is shown).
void SetExportSpeaker(std::function<void(const QString&)> speak);
