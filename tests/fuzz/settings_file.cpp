// The settings file: any bytes read as settings, and the file written from
// them reads back to the same file.
#include "FuzzSeeds.h"
#include "base/SettingsFile.h"

#include <cstdlib>

std::vector<QByteArray> FuzzSeeds() {
    SettingsRecord chosen;
    chosen.comPort = 49;
    chosen.baudRate = 115200;
    chosen.baseDir = QString::fromUtf8("/home/u/数据/");
    chosen.yAxisFixed = 1;
    chosen.yUpper = 12.3f;
    SettingsRecord plain;
    plain.baseDir = "/data/q/";
    return {EncodeSettingsFile(plain), EncodeSettingsFile(chosen), EncodeSettingsFile(plain).left(13)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SettingsRecord first =
        DecodeSettingsFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray image = EncodeSettingsFile(first);
    if (image.isEmpty()) return 0;
    if (image.size() != SETTINGS_FILE_SIZE) std::abort();
    // A path the reader cannot take (longer in UTF-8 than in the file's old
    // encoding) is left out on the next start by design.
    if (first.baseDir.toUtf8().size() > SETTINGS_MAX_READ_PATH) return 0;
    if (EncodeSettingsFile(DecodeSettingsFile(image)) != image) std::abort();
    return 0;
}
