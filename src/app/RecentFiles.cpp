/*
 * Keeps the recent paths in memory and mirrors them to QSettings. Add() and Remove() edit
 * m_entries and then rewrite the stored group through Store(), so Load() has to run first: an
 * Add() on a list not yet loaded replaces what was stored.
 */
#include "app/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const char* const kSection = "Recent File List";

QString Key(int i) {
    return QStringLiteral("File%1").arg(i + 1);
}

// One spelling per file, so a file opened by two paths is listed once.
QString Normal(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

void RecentFileList::Load() {
    m_entries.clear();
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kSection));
    for (int i = 0; i < kMaxEntries; ++i) {
        const QString path = settings.value(Key(i)).toString();
        // A gap or a repeated path is skipped, so later entries move up.
        if (!path.isEmpty() && !m_entries.contains(path)) m_entries << path;
    }
}

void RecentFileList::Add(const QString& path) {
    const QString p = Normal(path);
    m_entries.removeAll(p);
    m_entries.prepend(p);
    while (m_entries.size() > kMaxEntries)
        m_entries.removeLast();
    Store();
}

void RecentFileList::Remove(const QString& path) {
    if (m_entries.removeAll(Normal(path)) > 0) Store();
}

void RecentFileList::Store() const {
    QSettings settings;
    // Without this, shrinking from five entries to four would leave File5 behind for the next
    // Load().
    settings.remove(QString::fromLatin1(kSection));
    settings.beginGroup(QString::fromLatin1(kSection));
    for (int i = 0; i < m_entries.size(); ++i)
        settings.setValue(Key(i), m_entries.at(i));
}

RecentFileList& RecentFiles() {
    static RecentFileList list;
    return list;
}
