#pragma once
// The started program for the left-pane tests: its own program folder, a
// chosen user interface style and colour scheme, data files written into
// "Logfiles" from their byte layout, and every prompt recorded.

#include "support/PromptsRecorder.h"
#include "support/TempProgramFolder.h"

#include <QByteArray>
#include <QString>

#include <vector>

class CMainFrame;
class CFileListPane;
class CDataListPane;
class CDatePickerDlg;

struct FixtureChannel {
    uint8_t type;
    int32_t decimals;
};

struct FixtureRecord {
    const char* time; // 14 digits
    std::vector<float> values;
};

// A data file in the marked layout with these channels and records.
QByteArray FixtureDataFile(const std::vector<FixtureChannel>& channels,
                           const std::vector<FixtureRecord>& records, const char* serial = "SN00000001");

class StartedApp {
  public:
    // uiStyle 0 classic, 1 new; scheme: LeftMenuBackColor.
    explicit StartedApp(int uiStyle = 1, int scheme = 0);
    ~StartedApp();

    CMainFrame* Frame() const;
    // The panes' windows; the data list and query panes are shown first.
    CFileListPane* FileList() const;
    CDataListPane* DataList() const;
    CDatePickerDlg* Query() const;

    QString LogfilesPath(const QString& name) const;
    void WriteLogfile(const QString& name, const QByteArray& bytes) const;
    // Opens a data file of Logfiles as a double click in the file list does.
    bool OpenLogfile(const QString& name) const;

    TempProgramFolder home;
    PromptsRecorder prompts;
    bool started = false;
};

// Resets the shared fields these tests change.
void ResetPaneState();
