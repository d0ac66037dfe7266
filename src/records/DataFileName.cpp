/*
 * Cleans the serial and time bytes, joins them into a stem, then numbers that stem until its path
 * matches no existing file.
 */
#include "records/DataFileName.h"

#include <QDir>
#include <QFileInfo>

QString CleanNameText(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_';
        out.append(keep ? QChar(c) : QChar('_'));
    }
    return out;
}

QString DataFileStem(const QByteArray& serial, const char lastTime[14]) {
    QByteArray serial10 = serial.left(10);
    // The NUL padding turns into '_' when cleaned, so the serial part always has 10 characters:
    // "AB12" gives "AB12______".
    if (serial10.size() < 10) serial10.append(10 - serial10.size(), '\0');
    return CleanNameText(serial10) + '_' + CleanNameText(QByteArray(lastTime, 8)) + '_' +
           CleanNameText(QByteArray(lastTime + 8, 4));
}

QString LogfilesFolder(const QString& baseDir) {
    return QDir(baseDir).filePath("Logfiles");
}

QString UniqueDataFilePath(const QString& folder, const QString& stem, bool converted) {
    const QString ending = converted ? QStringLiteral("_C.qnda") : QStringLiteral(".qnda");
    const QDir dir(folder);
    QString path = dir.filePath(stem + ending);
    // The stem stops at the minute, so a second file for the same serial and minute gets "_2".
    for (int k = 2; QFileInfo::exists(path); ++k)
        path = dir.filePath(stem + '_' + QString::number(k) + ending);
    return path;
}

bool IsConvertedCopyPath(const QString& path) {
    // indexOf gives -1 for no match, so > 0 rejects that and a path starting with the ending.
    return path.indexOf(QStringLiteral("_C.qnda")) > 0;
}
