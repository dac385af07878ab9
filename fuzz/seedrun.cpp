// Runs a fuzz target once over each input, without libFuzzer: over the generated seed
// corpus (seeds.cpp) when no argument is given, otherwise over the files given and the
// files of the folders given (for instance a crash input written by a fuzzing run).
// Built with the normal and the sanitized test builds and registered as a test, so every
// target's inputs pass through the readers under AddressSanitizer and
// UndefinedBehaviorSanitizer in each run of the test command. A failing input ends the
// program through the sanitizer or the target's own abort.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

#include "seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv)
{
    QVector<FuzzSeed> inputs;
    if (argc < 2) {
        inputs = fuzzSeeds();
    } else {
        for (int i = 1; i < argc; ++i) {
            const QFileInfo arg(QString::fromLocal8Bit(argv[i]));
            const QFileInfoList files = arg.isDir()
                                            ? QDir(arg.filePath()).entryInfoList(QDir::Files, QDir::Name)
                                            : QFileInfoList{arg};
            for (const QFileInfo &fi : files) {
                QFile f(fi.filePath());
                if (!f.open(QIODevice::ReadOnly)) {
                    std::fprintf(stderr, "cannot read %s\n", qPrintable(fi.filePath()));
                    return 1;
                }
                inputs.append({fi.fileName(), f.readAll()});
            }
        }
    }
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }
    for (const FuzzSeed &in : inputs) {
        std::printf("%s (%d bytes)\n", qPrintable(in.name), in.bytes.size());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(in.bytes.constData()),
                               size_t(in.bytes.size()));
    }
    std::printf("%d passed, 0 failed\n", int(inputs.size()));
    return 0;
}
