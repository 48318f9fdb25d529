// make-catalog: writes the four catalog files from the readable catalog source.
//
//   make-catalog --source <folder> --target <folder> [--synthetic <channels>]
//
// The files are packed and enciphered with the catalog key of the machine scope (FASTRION_MACHINE_ROOT).
// --synthetic repeats the source's channels, with their lengths and connections, up to that many channels
// (a large catalog for benchmarks).
#include "catalog/CatalogFiles.h"
#include "catalog/CatalogSource.h"
#include "objectstore/UniCommon.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {
int usage() {
    std::fputs("usage: make-catalog --source <folder> --target <folder> [--synthetic <channels>]\n", stderr);
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    CatalogSource::Options options;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (i + 1 >= args.size()) return usage();
        const QString value = args[++i];
        if (a == "--source")
            options.sourceDir = value;
        else if (a == "--target")
            options.targetDir = value;
        else if (a == "--synthetic") {
            bool ok = false;
            options.syntheticChannels = value.toInt(&ok);
            if (!ok || options.syntheticChannels < 0) return usage();
        } else
            return usage();
    }
    if (options.sourceDir.isEmpty() || options.targetDir.isEmpty()) return usage();
    UniShowErrorMessages = false; // store errors raise, and are printed below
    try {
        options.key = CatalogFiles::CatalogKey();
        CatalogSource::WriteCatalog(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-catalog: %s\n", e.what());
        return 1;
    }
    return 0;
}
