// INI files (system configuration, language file): any file content is
// read, and a key written into it reads back as written.
#include "FuzzSeeds.h"
#include "base/IniFile.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <unistd.h>

namespace {

// In memory where the machine has it: every write syncs its file.
QString ScratchFile() {
    // The process number keeps fuzzers that run side by side apart; within one process each input
    // overwrites the same file.
    static const QString path =
        (QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath()) +
        QStringLiteral("/quenda-fuzz-%1.ini").arg(qint64(::getpid()));
    return path;
}

} // namespace

std::vector<QByteArray> FuzzSeeds() {
    // A quoted value with outer spaces, a byte order mark with CRLF and an empty value, then
    // broken lines: no equals sign, no key, an unclosed section.
    return {"[SystemSet]\nLanguage=0\nCommDlg=123\n[Quenda]\nUIStyle=1\nCompanyName=\"  Acme, Inc \"\n",
            "\xEF\xBB\xBF[QuendaMSGBOX]\r\n51311=Paket "
            "%1\r\n51003=\r\n\r\n[QuendaMainFrm]\r\n32771=Verbinden\r\n",
            "[quendamsgbox]\nx\n=y\n[ ]\n[QuendaMSGBOX\n51311 = a = b\n"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    static const char* const sections[] = {"SystemSet", "QuendaMSGBOX", "Quenda", "S"};
    static const char* const keys[] = {"Language", "51311", "UIStyle", "k"};
    // The first two bytes choose section and key; the rest becomes the file.
    const QString section = QString::fromLatin1(sections[in.Byte() % 4]);
    const QString key = QString::fromLatin1(keys[in.Byte() % 4]);
    const QString path = ScratchFile();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(in.Rest()), qint64(in.RestSize()));
    }
    // The path is the same for every input, so cached content of the previous one could be read
    // instead.
    IniFile::ClearCache();
    IniFile::Read(path, section, key, QStringLiteral("default"));
    IniFile::Contains(path, QStringLiteral("QuendaMainFrm"), QStringLiteral("32771"));
    // The value holds "%1" and a comma, which must come back unchanged whatever stood in the file.
    if (!IniFile::Write(path, section, key, QStringLiteral("v1 %1, written"))) std::abort();
    if (IniFile::Read(path, section, key) != QStringLiteral("v1 %1, written")) std::abort();
    return 0;
}
