// File Open of the application: the chosen data file is copied into the
// "Logfiles" folder and opened from the file list from there.

#include "app/FileImport.h"
#include "app/LoggerApp.h"
#include "app/MainFrame.h"
#include "app/Prompts.h"

QString CLoggerApp::PromptOpenFileName() {
    // The chooser starts in the current folder.
    return GetPrompts().OpenFileName(MainFrame(), OpenDataFileCaption(), QString(), OpenDataFileFilter());
}

void CLoggerApp::OnFileOpen() {
    const ImportResult result = CopyIntoLogfiles(PromptOpenFileName(), gInfo.m_strBaseDir);
    CMainFrame* frame = MainFrame();
    if (frame) frame->ShowFileListAfterOperation();
    const QString text = ImportResultText(result);
    if (!text.isEmpty()) GetPrompts().Warning(frame, text);
}
