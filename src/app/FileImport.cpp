/*
 * Copies a chosen file under its own name into the Logfiles folder and puts the outcome into words
 * for the user.
 */
#include "app/FileImport.h"

#include "base/TextLookup.h"
#include "records/DataFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ImportResult CopyIntoLogfiles(const QString& source, const QString& baseDir) {
    ImportResult result;
    // No source keeps the default status Cancelled, for which ImportResultText returns an empty
    // text.
    if (source.isEmpty()) return result;
    const QString folder = LogfilesFolder(baseDir);
    result.target = QDir(folder).filePath(QFileInfo(source).fileName());
    // Checked before copying so that a taken name is reported as such; QFile::copy would only
    // return false, which could not be told from other failures.
    if (QFileInfo::exists(result.target)) {
        result.status = ImportStatus::NameTaken;
        return result;
    }
    // The copy goes through a temporary file and never replaces a file that
    // appeared meanwhile.
    const bool copied = QDir().mkpath(folder) && QFile::copy(source, result.target);
    result.status = copied ? ImportStatus::Copied : ImportStatus::Failed;
    return result;
}

QString OpenDataFileFilter() {
    return QStringLiteral("qnda ") + GetMsgBoxText("51481", "file") + QStringLiteral("(*.qnda)");
}

QString OpenDataFileCaption() {
    return GetMsgBoxText("51485", "Select icon file");
}

QString ImportResultText(const ImportResult& result) {
    const QString name = QFileInfo(result.target).fileName();
    switch (result.status) {
    case ImportStatus::NameTaken:
        return GetMsgBoxText("59081",
                             "The Logfiles folder already holds a file of this name; it was not replaced:") +
               ' ' + name;
    case ImportStatus::Failed:
        return GetMsgBoxText("59082", "The file could not be copied into the Logfiles folder:") + ' ' + name;
    default:
        return {};
    }
}
