// Data import: records kept in a workbook become a data file of the
// "Logfiles" folder, which is then opened.

#include "app/MainFrame.h"
#include "app/Prompts.h"
#include "base/GlobalInfo.h"
#include "base/TextLookup.h"
#include "records/WorkbookImport.h"

void CMainFrame::OnDataImport() {
    const QString path =
        GetPrompts().OpenFileName(this, QString(), QString(), QStringLiteral("Excel File(*.xlsx)"));
    if (path.isEmpty()) return;
    const QString caption = GetMsgBoxText("5139201", "Error message!");
    QString why;
    const std::optional<XlsxSheet> sheet = ReadXlsxSheet(path, &why);
    if (!sheet) {
        GetPrompts().Error(this, GetMsgBoxText("59251", "The workbook cannot be read:") + ' ' + why, caption);
        return;
    }
    // Everything is checked before the shown records change.
    const WorkbookImport import = ImportWorkbookRows(*sheet);
    if (import.serialTooShort) {
        GetPrompts().Error(
            this,
            GetMsgBoxText("59252",
                          "The logger serial in cell B2 has fewer than 9 characters. Nothing was imported."),
            caption);
        return;
    }
    // A data file holds 1 to 17 channels; records without one could not
    // be read back.
    if (import.channels == 0) {
        GetPrompts().Error(
            this,
            GetMsgBoxText("59258", "Row 4 of the workbook names no channel units. Nothing was imported."),
            caption);
        return;
    }
    if (import.times.empty()) {
        GetPrompts().Error(
            this, GetMsgBoxText("59253", "The workbook holds no records. Nothing was imported."), caption);
        return;
    }
    ApplyWorkbookImport(import);
    if (!SaveLogsToFile()) return; // the failure was shown; the records stay on screen
    OpenDataFile();
    GetPrompts().Information(this, GetMsgBoxText("5139301", "Import succeeded"));
}
