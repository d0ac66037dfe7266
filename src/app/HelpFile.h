#pragma once
// Where Help Topics and F1 find the user guide: "quenda_en.html" (English
// texts) or "quenda_zh.html" (Chinese texts, the English page when there is
// none), in the data folder (a page the user put there), the program folder
// or the folder of the shipped defaults, in that order.

#include <QString>
#include <QStringList>

struct HelpFileChoice {
    QString found;    // the page to open; empty when there is none
    QString expected; // the page looked for first, named when none is found
};

// language: the language setting (1 English, anything else Chinese).
HelpFileChoice FindHelpFile(int language, const QStringList& folders);

// The folders the program looks in now.
QStringList HelpFolders();
