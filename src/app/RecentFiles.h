#pragma once
// The list of recently used data files: up to eight paths, the latest
// first, kept in the user settings under "Recent File List" ("File1" ...).

#include <QString>
#include <QStringList>

class RecentFileList {
  public:
    static constexpr int kMaxEntries = 8;

    // Reads the list from the user settings.
    void Load();
    // Puts the file first (once) and stores the list.
    void Add(const QString& path);
    // Drops the file and stores the list.
    void Remove(const QString& path);
    const QStringList& Entries() const { return m_entries; }

  private:
    void Store() const;
    QStringList m_entries;
};

// The program's one list.
RecentFileList& RecentFiles();
