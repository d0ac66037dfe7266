/*
 * Fetches texts from the language file and configuration values from INI files of the program
 * folder. A lookup tries the language file first, then the texts pending in a batch, and at last
 * writes the missing key back, using the shipped translation or the marked default. Inside a
 * LanguageWriteBatch these write-backs queue up in shared state, and the end of the outermost
 * batch writes them in one go. An empty language file path turns all of this off, and defaults
 * come back unchanged.
 */
#include "base/TextLookup.h"

#include "base/GlobalInfo.h"
#include "base/IniFile.h"
#include "base/ProgramFolder.h"
#include "base/ShippedDefaults.h"

#include <QHash>

#include <mutex>
#include <vector>

namespace {

std::mutex g_pathMutex;
// Guarded by g_pathMutex; readers take a copy through CurrentLangPath, so the lock is not held
// during file access.
std::string g_langPath;

// Missing keys met inside a write-back batch, written when it ends.
std::mutex g_batchMutex;
// The depth and the two containers below are guarded by g_batchMutex and shared by all threads, so
// a batch also collects keys that other threads miss.
int g_batchDepth = 0;
std::vector<IniFile::Entry> g_pending;
QHash<QString, QString> g_pendingValues; // lower-case "section\nkey" -> value

// Lower case makes keys that differ just in case share one entry: "QuendaMSGBOX" and "A1" give
// "quendamsgbox\na1".
QString PendingId(const QString& section, const QString& key) {
    return section.toLower() + '\n' + key.toLower();
}

// A missing key gets the shipped translation when there is one, else the
// default with the marker.
QString WriteBackText(const QString& section, const QString& key, const QString& defaultText) {
    QString shipped = ShippedLanguageText(section, key);
    return shipped.isEmpty() ? defaultText + kMissingTextMarker : shipped;
}

void WriteBack(const QString& section, const QString& key, const QString& value) {
    {
        std::lock_guard<std::mutex> lock(g_batchMutex);
        if (g_batchDepth > 0) {
            QString id = PendingId(section, key);
            // A key is queued once however often it is met, and the queue keeps the order in which
            // keys were first missed.
            if (!g_pendingValues.contains(id)) g_pending.push_back({section, key, value});
            g_pendingValues.insert(id, value);
            return;
        }
    }
    WriteLangString(section, key, value);
}

std::string CurrentLangPath() {
    std::lock_guard<std::mutex> lock(g_pathMutex);
    return g_langPath;
}

// Cuts text to at most maxBytes of UTF-8 without splitting a character.
QString TruncateUtf8(const QString& text, int maxBytes) {
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes) return text;
    int cut = maxBytes;
    // Steps back over continuation bytes (10xxxxxx) to the start of a character. "a€" is 61 E2 82
    // AC; with maxBytes 3 the cut moves from 3 to 1 and "a" remains.
    while (cut > 0 && (uint8_t(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    return QString::fromUtf8(bytes.left(cut));
}

} // namespace

std::string LanguageFilePath() {
    return CurrentLangPath();
}

void SetLanguageFile() {
    gInfo.m_strBaseDir = ProgramFolder();
    std::lock_guard<std::mutex> lock(g_pathMutex);
    g_langPath = (ProgramFolder() + "english.ini").toStdString();
}

void ClearLanguageFile() {
    std::lock_guard<std::mutex> lock(g_pathMutex);
    g_langPath.clear();
}

int ReadLangString(const QString& section, const QString& key, const QString& defaultValue, QString& out,
                   int size) {
    std::string path = CurrentLangPath();
    if (path.empty() || size <= 0) return 0;
    // The size counts a terminating zero as a C buffer would, so 512 leaves room for 511 bytes of
    // text.
    out = TruncateUtf8(IniFile::Read(QString::fromStdString(path), section, key, defaultValue), size - 1);
    return int(out.toUtf8().size());
}

bool WriteLangString(const QString& section, const QString& key, const QString& value) {
    std::string path = CurrentLangPath();
    if (path.empty()) return false;
    return IniFile::Write(QString::fromStdString(path), section, key, value);
}

QString LookupLanguageText(const QString& section, const QString& key, const QString& defaultText,
                           int bufferSize) {
    if (CurrentLangPath().empty()) return defaultText;
    QString value;
    // A length of 0 covers both an absent key and an empty value; either one is treated as
    // missing.
    if (ReadLangString(section, key, QString(), value, bufferSize) > 0) return value;
    {
        // The lock must end with this block: WriteBackMissingText takes the same non-recursive
        // mutex and would otherwise deadlock.
        std::lock_guard<std::mutex> lock(g_batchMutex);
        auto pending = g_pendingValues.constFind(PendingId(section, key));
        if (pending != g_pendingValues.constEnd()) return *pending;
    }
    return WriteBackMissingText(section, key, defaultText);
}

QString WriteBackMissingText(const QString& section, const QString& key, const QString& defaultText) {
    QString text = WriteBackText(section, key, defaultText);
    WriteBack(section, key, text);
    return text;
}

LanguageWriteBatch::LanguageWriteBatch() {
    std::lock_guard<std::mutex> lock(g_batchMutex);
    ++g_batchDepth;
}

LanguageWriteBatch::~LanguageWriteBatch() {
    std::vector<IniFile::Entry> entries;
    {
        std::lock_guard<std::mutex> lock(g_batchMutex);
        if (--g_batchDepth > 0) return;
        // The queue is taken over under the lock and written after its release, so other threads'
        // lookups do not wait for the file.
        entries.swap(g_pending);
        g_pendingValues.clear();
    }
    std::string path = CurrentLangPath();
    // If the language file was turned off during the batch, the collected entries are dropped.
    if (!path.empty()) IniFile::WriteMany(QString::fromStdString(path), entries);
}

QString GetMsgBoxText(const std::string& key, const QString& defaultText) {
    return LookupLanguageText("QuendaMSGBOX", QString::fromStdString(key), defaultText, 512);
}

QString GetMainFrmText(const std::string& key, const QString& defaultText) {
    return LookupLanguageText("QuendaMainFrm", QString::fromStdString(key), defaultText, 512);
}

QString ReadIniString(const QString& section, const QString& key, const QString& fileName) {
    return TruncateUtf8(IniFile::Read(ProgramFolder() + fileName, section, key, QString()), 259);
}

QString ReadSysConfig(const QString& section, const QString& key) {
    return ReadIniString(section, key, "SysConfig.ini");
}

bool WriteSysConfig(const QString& section, const QString& key, const QString& value) {
    return IniFile::Write(GetExeDir() + "/SysConfig.ini", section, key, value);
}

int ParseConfigInt(const QString& text) {
    QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    long long value = 0;
    // isDigit() also accepts digits of other scripts, for which subtracting '0' would give
    // nonsense; the limit of 128 keeps to ASCII.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        value = value * 10 + (t[i].unicode() - '0');
        // Capping after each digit keeps value from overflowing however long the text is.
        // "99999999999" ends as 2147483647, and with a minus sign the cap is one higher, giving
        // -2147483648.
        if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL + (negative ? 1 : 0);
    }
    return int(negative ? -value : value);
}
