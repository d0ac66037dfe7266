#pragma once
// The framework's ways to a data file besides the file list: files dropped
// on the main window and the recent files of the File menu. Both open
// through the document, that is through the one data-file reader.

class CMainFrame;
class QString;

// Lets the frame take dropped files and lists the recent files in its File
// menu (classic user interface), ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE8.
void InstallDocumentPaths(CMainFrame* frame);

// Opens a data file as the document paths do; the recent files list gains
// it, or loses it when it cannot be read.
bool OpenDocumentFile(CMainFrame* frame, const QString& path);
