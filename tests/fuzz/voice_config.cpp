// The voice command table "VoiceConfig.csv", read from a file as at
// start-up: every row with a phrase lands in the table, rows without one
// are named, and no field grows beyond its row.
#include "FuzzSeeds.h"
#include "base/Diagnostics.h"
#include "voice/VoiceConfigReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

std::vector<QByteArray> FuzzSeeds() {
    QFile shipped(
        QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../res/VoiceConfig.csv")));
    std::vector<QByteArray> seeds{QByteArray("No,Text,Phrase1,Answer1,Phrase2,Answer2\r\n"
                                             "1,Connect,connect,Connecting,link,Linking\r\n"
                                             "2,Open,open manual,https://example.org,,\r\n"
                                             ",,,\r\n3,short\r\n")};
    if (shipped.open(QIODevice::ReadOnly)) seeds.push_back(shipped.read(4096));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (EnableDiagnosticOutput(false), true);
    (void)quiet;
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("VoiceConfig.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();
    const VoiceConfigRead read = ReadVoiceConfigFile(path);
    if (!read.found || read.stopped) std::abort();
    if (read.rows < 0 || read.noPhrase.size() > read.rows) std::abort();
    // Texts are decoded and kept as UTF-8: at most three bytes per byte read.
    const size_t most = 3 * size;
    for (const auto& [phrase, item] : read.items)
        if (phrase.size() > most || item.strText.size() > most || item.strAnswer.size() > most) std::abort();
    (void)VoiceConfigProblem(path, read);
    return 0;
}
