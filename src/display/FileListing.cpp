/*
 * Finds, sorts and groups the data file names for the list, and decides from a text alone what may
 * be opened, offered a menu or used as a new name. The functions keep no state: names go from
 * FindDataFiles through SortFileNames to GroupFileNames, which needs them sorted. A new name goes
 * through CheckNewFileName before RenameDataFile touches the disk.
 */
#include "display/FileListing.h"

#include "base/GlobalInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Eight is the length of "a_b.qnda". Listing, opening and renaming share this limit, so a renamed
// file does not drop out of the list for being too short.
constexpr int kShortestListedName = 8;
constexpr int kMaxGroupText = 255;

} // namespace

QString DataFilePattern(int programMode) {
    return programMode == PROGRAM_MODE_PAGED ? QStringLiteral("*_*.csv") : QStringLiteral("*_*.qnda");
}

QStringList FindDataFiles(const QString& folder, int programMode) {
    // Without QDir::CaseSensitive the pattern ignores letter case, as the
    // data folder always has.
    QDir dir(folder);
    return dir.entryList({DataFilePattern(programMode)}, QDir::Files, QDir::NoSort);
}

void SortFileNames(QStringList& names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        if (folded != 0) return folded < 0;
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
}

std::vector<FileGroup> GroupFileNames(const QStringList& sortedNames) {
    std::vector<FileGroup> groups;
    for (const QString& name : sortedNames) {
        if (name.size() < kShortestListedName) continue;
        const qsizetype underscore = name.indexOf(QLatin1Char('_'));
        const QString text =
            name.left(std::min<qsizetype>(underscore < 0 ? name.size() : underscore, kMaxGroupText));
        // Only the last group is compared, so names of one group have to be neighbours:
        // "A1_1.qnda", "A1_2.qnda", "B7_1.qnda" make group A1 with two files and B7 with one.
        if (groups.empty() || groups.back().text != text) groups.push_back({text, {}});
        groups.back().files.push_back(name);
    }
    return groups;
}

bool IsFileItemText(const QString& text) {
    // A group text is cut before its first "_", so it cannot pass.
    return text.size() >= kShortestListedName && text.indexOf(QLatin1Char('_')) > 0;
}

bool HasFileContextMenu(const QString& text) {
    return text.indexOf(QLatin1String("qnda")) > 0;
}

NewNameCheck CheckNewFileName(const QString& name) {
    // indexOf gives -1 for a missing part and 0 for one at the very start; both are refused.
    if (name.indexOf(QLatin1Char('_')) <= 0 || name.indexOf(QLatin1String(".qnda")) <= 0)
        return NewNameCheck::Invalid;
    // A name the list would not show ("a_.qnda", "a_b.qnda.bak") would make
    // the file vanish from the program.
    if (!name.endsWith(QLatin1String(".qnda")) || name.size() < kShortestListedName)
        return NewNameCheck::Invalid;
    for (QChar c : name) {
        if (c.unicode() < 0x20) return NewNameCheck::NotConforming;
        switch (c.unicode()) {
        case '*':
        // A separator would turn the name into a path to another folder.
        case '\\':
        case '/':
        case '?':
        case '|':
        case '<':
        case '>':
            return NewNameCheck::NotConforming;
        default:
            break;
        }
    }
    return NewNameCheck::Ok;
}

RenameOutcome RenameDataFile(const QString& folder, const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty()) return RenameOutcome::Failed;
    const QDir dir(folder);
    const QString target = dir.filePath(to);
    if (QFileInfo::exists(target)) return RenameOutcome::TargetExists;
    // QFile::rename refuses an existing target too, should one appear now.
    if (!QFile::rename(dir.filePath(from), target))
        return QFileInfo::exists(target) ? RenameOutcome::TargetExists : RenameOutcome::Failed;
    return RenameOutcome::Renamed;
}
