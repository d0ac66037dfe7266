#pragma once
// The document: the data shown in the main frame as one set of records. It
// opens a data file from any path the user gives (command line, a drop,
// Save As files), writes the plain layout when the user saves with Save As,
// and clears the records for a new, empty document.

#include <QObject>
#include <QString>

class CMainFrame;

class CLoggerDoc : public QObject {
    Q_OBJECT
  public:
    explicit CLoggerDoc(CMainFrame* frame);

    // A new, empty document: title " ", no records, the data list shown.
    bool OnNewDocument();

    // Reads a data file of either layout through the one reader. A refused
    // file shows "File format error." and leaves the shown data as they
    // were; returns false then. In program mode 1500 the file is a
    // spreadsheet data file, read by the frame's spreadsheet reader.
    bool OnOpenDocument(const QString& path);

    // Writes the record table in the plain layout; on failure a message is
    // shown and false returned.
    bool OnSaveDocument(const QString& path);

    // Save As: asks for the file name, then saves.
    void OnFileSaveAs();
    // Save does nothing of its own: every save goes through Save As.
    void OnFileSave() {}

    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    bool IsModified() const { return m_bModified; }

    // The title, also shown in the frame's caption.
    void SetTitle(const QString& title);
    QString GetTitle() const { return m_strTitle; }

  private:
    bool OnOpenSpreadsheetDocument(const QString& path);

    CMainFrame* m_pFrame;
    QString m_strTitle;
    bool m_bModified = false;
};

// Shows a text in the message dialog and waits for it to be closed.
void ShowRecordsMessage(QWidget* parent, const char* key, const QString& defaultText);
