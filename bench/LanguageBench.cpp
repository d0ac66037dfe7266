// Start-up against a 10 MB GB18030 language file: every key start-up finds
// missing is written back, all of them in one rewrite of the file.

#include "base/IniFile.h"
#include "base/TextCodec.h"
#include "base/TextLookup.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// About 10 MB: translated texts in many sections.
QByteArray LargeLanguageFile() {
    QString text;
    const QString value = QString::fromUtf8("温度湿度露点记录仪数据下载删除实时采集");
    for (int section = 0; text.size() < 6'300'000; ++section) {
        text += QStringLiteral("[Section%1]\r\n").arg(section);
        for (int k = 0; k < 100; ++k)
            text += QStringLiteral("%1=%2 %3\r\n").arg(50000 + k).arg(value).arg(section);
    }
    return EncodeText(text, FileEncoding::Gb18030);
}

struct LanguageFolder {
    LanguageFolder() {
        qputenv("QUENDA_HOME", dir.path().toLocal8Bit());
        bytes = LargeLanguageFile();
        Restore();
        SetLanguageFile();
    }
    void Restore() const {
        QFile f(dir.filePath("english.ini"));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        IniFile::ClearCache();
    }
    QTemporaryDir dir;
    QByteArray bytes;
};

// The missing keys of one start-up: 200 texts and menu captions.
void BM_StartupWriteBack10MB(benchmark::State& state) {
    static LanguageFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        folder.Restore();
        state.ResumeTiming();
        {
            LanguageWriteBatch batch;
            for (int k = 0; k < 200; ++k)
                GetMsgBoxText(std::to_string(51000 + k), QStringLiteral("Text %1").arg(k));
        }
    }
    state.counters["file_MB"] = double(folder.bytes.size()) / 1e6;
}
BENCHMARK(BM_StartupWriteBack10MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// One lookup that misses outside a batch: one rewrite of the file.
void BM_SingleWriteBack10MB(benchmark::State& state) {
    static LanguageFolder folder;
    int k = 0;
    for (auto _ : state)
        GetMsgBoxText(std::to_string(60000 + k++), QStringLiteral("Text"));
}
BENCHMARK(BM_SingleWriteBack10MB)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
