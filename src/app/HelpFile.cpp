/*
 * Picks the user guide page by language and folder, and the path to name when there is none.
 */
#include "app/HelpFile.h"

#include "base/GlobalInfo.h"
#include "base/PictureFiles.h"
#include "base/ProgramFolder.h"

HelpFileChoice FindHelpFile(int language, const QStringList& folders) {
    QStringList names = {QStringLiteral("quenda_en.html")};
    if (language != 1) names.prepend(QStringLiteral("quenda_zh.html"));
    HelpFileChoice choice;
    for (const QString& folder : folders)
        if (!folder.isEmpty()) {
            choice.expected = WithTrailingSlash(folder) + names.first();
            break;
        }
    // Language goes before folder: a Chinese page in the last folder beats an English one in the
    // first.
    for (const QString& name : names) {
        choice.found = FirstFileIn(folders, name);
        if (!choice.found.isEmpty()) break;
    }
    return choice;
}

QStringList HelpFolders() {
    return ProgramFileFolders(gInfo.m_strBaseDir);
}
