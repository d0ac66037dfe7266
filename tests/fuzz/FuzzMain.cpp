/*
 * Writes the target's seeds to numbered files and exits when a seed folder is set; otherwise
 * returns 0, and the fuzzing run goes ahead.
 */
#include "FuzzSeeds.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const QByteArray folder = qgetenv("QUENDA_FUZZ_SEEDS");
    if (folder.isEmpty()) return 0;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    int n = 0;
    for (const QByteArray& seed : FuzzSeeds()) {
        QFile file(QString::fromLocal8Bit(folder) + QStringLiteral("/seed-%1").arg(n++));
        if (!file.open(QIODevice::WriteOnly) || file.write(seed) != seed.size()) std::exit(1);
    }
    std::exit(0);
}
