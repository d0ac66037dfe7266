#include "app/HelpFile.h"

#include "base/GlobalInfo.h"
#include "base/ProgramFolder.h"
#include "base/ShippedDefaults.h"

#include <QFileInfo>

HelpFileChoice FindHelpFile(int language, const QStringList& folders) {
    QStringList names = {QStringLiteral("quenda_en.html")};
    if (language != 1) names.prepend(QStringLiteral("quenda_zh.html"));
    HelpFileChoice choice;
    for (const QString& name : names)
        for (const QString& folder : folders) {
            if (folder.isEmpty()) continue;
            const QString path = WithTrailingSlash(folder) + name;
            if (choice.expected.isEmpty()) choice.expected = path;
            if (QFileInfo(path).isFile()) {
                choice.found = path;
                return choice;
            }
        }
    return choice;
}

QStringList HelpFolders() {
    return {gInfo.m_strBaseDir, ProgramFolder(), ShippedDefaultsFolder()};
}
