#include "base/IniFile.h"

#include "base/AtomicFile.h"
#include "base/BoundedFile.h"
#include "base/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <optional>

namespace {

struct Line {
    QString raw;
    QByteArray bytes; // the line as read; empty for a line written by us
    QString section;  // set for a section header line
    QString key;      // set for a key line
    QString value;
    bool isSection = false;
    bool isKey = false;
};

struct ParsedFile {
    bool exists = false;
    qint64 size = -1;
    qint64 mtimeNs = -1;
    bool crlf = false;
    bool bom = false;
    FileEncoding encoding = FileEncoding::Utf8;
    std::vector<Line> lines;
    // Lower-case "section\nkey" of the first matching section -> key line.
    QHash<QString, size_t> keys;
    // Lower-case section of its first occurrence -> index after its last
    // non-blank line.
    QHash<QString, size_t> sectionEnds;
};

std::mutex g_mutex;
std::map<QString, ParsedFile> g_cache;

QString IndexKey(const QString& section, const QString& key) {
    return section.toLower() + '\n' + key.toLower();
}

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

// Only the first section of a name counts, and its first key of a name.
void BuildIndex(ParsedFile& file) {
    file.keys.clear();
    file.sectionEnds.clear();
    QString current;
    bool indexing = false;
    for (size_t i = 0; i < file.lines.size(); ++i) {
        const Line& l = file.lines[i];
        if (l.isSection) {
            current = l.section.toLower();
            indexing = !file.sectionEnds.contains(current);
            if (indexing) file.sectionEnds.insert(current, i + 1);
            continue;
        }
        if (!indexing) continue;
        if (!l.raw.trimmed().isEmpty()) file.sectionEnds[current] = i + 1;
        if (l.isKey) file.keys.insert(current + '\n' + l.key.toLower(), i); // keeps the first
    }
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
    // The system configuration and language files are a few kilobytes.
    BoundedRead in;
    if (exists) in = ReadBoundedFile(path, 8 * 1024 * 1024);
    if (in.Ok()) {
        QByteArray data = std::move(in.bytes);
        parsed.bom = data.startsWith("\xEF\xBB\xBF");
        if (parsed.bom) data.remove(0, 3);
        parsed.crlf = data.contains("\r\n");
        parsed.encoding = DetectFileEncoding(data);
        QList<QByteArray> rows = data.split('\n');
        if (!rows.isEmpty() && rows.back().isEmpty()) rows.removeLast();
        for (QByteArray& row : rows)
            if (row.endsWith('\r')) row.chop(1);
        QStringList texts = DecodeLines(rows, parsed.encoding);
        parsed.lines.reserve(size_t(rows.size()));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            parsed.lines.push_back(ParseLine(texts[i]));
            parsed.lines.back().bytes = rows[i];
        }
    }
    BuildIndex(parsed);
    return g_cache[path] = std::move(parsed);
}

QString Sanitize(QString s) {
    s.replace('\r', ' ');
    s.replace('\n', ' ');
    return s;
}

// Puts every entry into the parsed file: a key that exists is replaced in
// place, a new key goes after the last line of its section, a new section
// goes to the end. The order of the entries is kept.
void Apply(ParsedFile& file, const std::vector<IniFile::Entry>& entries) {
    // Node-based containers: the pointers in `added` stay valid.
    std::map<size_t, std::deque<Line>> insertions; // before line index
    std::list<std::pair<QString, std::deque<Line>>> newSections;
    QHash<QString, Line*> added;
    for (const IniFile::Entry& e : entries) {
        Line line = ParseLine(Sanitize(e.key) + "=" + Sanitize(e.value));
        QString id = IndexKey(e.section, e.key);
        if (auto found = file.keys.find(id); found != file.keys.end()) {
            file.lines[*found] = line;
        } else if (Line* again = added.value(id)) {
            *again = line;
        } else if (auto end = file.sectionEnds.find(e.section.toLower()); end != file.sectionEnds.end()) {
            auto& list = insertions[*end];
            list.push_back(line);
            added.insert(id, &list.back());
        } else {
            auto section = std::find_if(newSections.begin(), newSections.end(), [&](const auto& s) {
                return s.first.compare(e.section, Qt::CaseInsensitive) == 0;
            });
            if (section == newSections.end()) {
                newSections.push_back({e.section, {}});
                section = std::prev(newSections.end());
            }
            section->second.push_back(line);
            added.insert(id, &section->second.back());
        }
    }
    if (insertions.empty() && newSections.empty()) return;
    std::vector<Line> lines;
    lines.reserve(file.lines.size() + entries.size() * 2);
    auto next = insertions.begin();
    for (size_t i = 0; i <= file.lines.size(); ++i) {
        if (next != insertions.end() && next->first == i) {
            for (Line& l : next->second)
                lines.push_back(std::move(l));
            ++next;
        }
        if (i < file.lines.size()) lines.push_back(std::move(file.lines[i]));
    }
    for (auto& [name, list] : newSections) {
        lines.push_back(ParseLine("[" + Sanitize(name) + "]"));
        for (Line& l : list)
            lines.push_back(std::move(l));
    }
    file.lines = std::move(lines);
}

QByteArray Serialize(const ParsedFile& file) {
    QByteArray eol = file.crlf ? "\r\n" : "\n";
    QByteArray out;
    if (file.bom) out += "\xEF\xBB\xBF";
    for (const Line& l : file.lines) {
        // Lines read from the file go back byte for byte.
        out += l.bytes.isEmpty() && !l.raw.isEmpty() ? EncodeText(l.raw, file.encoding) : l.bytes;
        out += eol;
    }
    return out;
}

} // namespace

namespace IniFile {

QString Read(const QString& path, const QString& section, const QString& key, const QString& defaultValue) {
    std::lock_guard<std::mutex> lock(g_mutex);
    const ParsedFile& file = Load(path);
    auto it = file.keys.find(IndexKey(section, key));
    return it != file.keys.end() ? file.lines[*it].value : defaultValue;
}

bool Contains(const QString& path, const QString& section, const QString& key) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return Load(path).keys.contains(IndexKey(section, key));
}

bool Write(const QString& path, const QString& section, const QString& key, const QString& value) {
    return WriteMany(path, {{section, key, value}});
}

bool WriteMany(const QString& path, const std::vector<Entry>& entries) {
    if (entries.empty()) return true;
    std::lock_guard<std::mutex> lock(g_mutex);
    // A read-only file stays as it is (the rename would replace it anyway).
    QFileInfo info(path);
    if (info.exists() && !info.isWritable()) return false;
    ParsedFile file = Load(path); // a copy: the cache changes only after a good write
    Apply(file, entries);
    if (!WriteFileAtomically(path, Serialize(file))) return false;
    // The written state is the cached one, so a large file is not read again.
    BuildIndex(file);
    Stat(path, file.exists, file.size, file.mtimeNs);
    g_cache[path] = std::move(file);
    return true;
}

std::vector<Entry> Entries(const QString& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    const ParsedFile& file = Load(path);
    std::vector<Entry> entries;
    QString section;
    for (size_t i = 0; i < file.lines.size(); ++i) {
        const Line& line = file.lines[i];
        if (line.isSection) section = line.section;
        if (!line.isKey) continue;
        auto it = file.keys.find(IndexKey(section, line.key));
        if (it != file.keys.end() && *it == i) entries.push_back({section, line.key, line.value});
    }
    return entries;
}

void ClearCache() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cache.clear();
}

} // namespace IniFile
