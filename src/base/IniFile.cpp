#include "base/IniFile.h"

#include "base/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <map>
#include <mutex>
#include <optional>

namespace {

struct Line {
    QString raw;
    QString section; // set for a section header line
    QString key;     // set for a key line
    QString value;
    bool isSection = false;
    bool isKey = false;
};

struct ParsedFile {
    bool exists = false;
    qint64 size = -1;
    qint64 mtimeNs = -1;
    bool crlf = false;
    std::vector<Line> lines;
};

std::mutex g_mutex;
std::map<QString, ParsedFile> g_cache;

Line ParseLine(const QString& raw) {
    Line line;
    line.raw = raw;
    QString t = raw.trimmed();
    if (t.startsWith('[')) {
        int close = t.indexOf(']');
        if (close > 0) {
            line.isSection = true;
            line.section = t.mid(1, close - 1).trimmed();
            return line;
        }
    }
    int eq = t.indexOf('=');
    if (eq > 0) {
        line.isKey = true;
        line.key = t.left(eq).trimmed();
        line.value = t.mid(eq + 1).trimmed();
        // A value enclosed in one pair of quotes reads without them.
        if (line.value.size() >= 2) {
            QChar f = line.value.front(), b = line.value.back();
            if ((f == '"' && b == '"') || (f == '\'' && b == '\''))
                line.value = line.value.mid(1, line.value.size() - 2);
        }
    }
    return line;
}

void Stat(const QString& path, bool& exists, qint64& size, qint64& mtime) {
    QFileInfo info(path);
    exists = info.exists();
    size = exists ? info.size() : -1;
    mtime = exists ? info.lastModified().toMSecsSinceEpoch() : -1;
}

ParsedFile& Load(const QString& path) {
    bool exists;
    qint64 size, mtime;
    Stat(path, exists, size, mtime);
    auto it = g_cache.find(path);
    if (it != g_cache.end() && it->second.exists == exists && it->second.size == size &&
        it->second.mtimeNs == mtime)
        return it->second;

    ParsedFile parsed;
    parsed.exists = exists;
    parsed.size = size;
    parsed.mtimeNs = mtime;
    QFile file(path);
    if (exists && file.open(QIODevice::ReadOnly)) {
        QByteArray data = file.readAll();
        if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
        parsed.crlf = data.contains("\r\n");
        QString text = QString::fromUtf8(data);
        text.replace("\r\n", "\n");
        QStringList rows = text.split('\n');
        if (!rows.isEmpty() && rows.back().isEmpty()) rows.removeLast();
        for (const QString& row : rows)
            parsed.lines.push_back(ParseLine(row));
    }
    return g_cache[path] = std::move(parsed);
}

// Index of the key line of section/key, or nullopt; sectionEnd receives the
// index after the last non-blank line of the section (or -1 without section).
std::optional<size_t> Find(const ParsedFile& file, const QString& section, const QString& key,
                           long* sectionEnd) {
    bool inSection = false;
    bool found = false;
    long end = -1;
    for (size_t i = 0; i < file.lines.size(); ++i) {
        const Line& l = file.lines[i];
        if (l.isSection) {
            if (inSection) break; // only the first matching section counts
            inSection = l.section.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection) {
                found = true;
                end = long(i) + 1;
            }
            continue;
        }
        if (!inSection) continue;
        if (!l.raw.trimmed().isEmpty()) end = long(i) + 1;
        if (l.isKey && l.key.compare(key, Qt::CaseInsensitive) == 0) {
            if (sectionEnd) *sectionEnd = end;
            return i;
        }
    }
    if (sectionEnd) *sectionEnd = found ? end : -1;
    return std::nullopt;
}

QString Sanitize(QString s) {
    s.replace('\r', ' ');
    s.replace('\n', ' ');
    return s;
}

} // namespace

namespace IniFile {

QString Read(const QString& path, const QString& section, const QString& key, const QString& defaultValue) {
    std::lock_guard<std::mutex> lock(g_mutex);
    const ParsedFile& file = Load(path);
    auto idx = Find(file, section, key, nullptr);
    return idx ? file.lines[*idx].value : defaultValue;
}

bool Contains(const QString& path, const QString& section, const QString& key) {
    std::lock_guard<std::mutex> lock(g_mutex);
    const ParsedFile& file = Load(path);
    return Find(file, section, key, nullptr).has_value();
}

bool Write(const QString& path, const QString& section, const QString& key, const QString& value) {
    std::lock_guard<std::mutex> lock(g_mutex);
    ParsedFile file = Load(path); // a copy: the cache changes only after a good write
    QString entry = Sanitize(key) + "=" + Sanitize(value);
    long sectionEnd = -1;
    auto idx = Find(file, section, key, &sectionEnd);
    if (idx) {
        file.lines[*idx] = ParseLine(entry);
    } else if (sectionEnd >= 0) {
        file.lines.insert(file.lines.begin() + sectionEnd, ParseLine(entry));
    } else {
        file.lines.push_back(ParseLine("[" + Sanitize(section) + "]"));
        file.lines.push_back(ParseLine(entry));
    }

    QString eol = file.crlf ? "\r\n" : "\n";
    QString text;
    for (const Line& l : file.lines)
        text += l.raw + eol;

    // A read-only file stays as it is (the rename would replace it anyway).
    QFileInfo info(path);
    if (info.exists() && !info.isWritable()) return false;
    if (!WriteFileAtomically(path, text.toUtf8())) return false;
    g_cache.erase(path);
    return true;
}

void ClearCache() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cache.clear();
}

} // namespace IniFile
