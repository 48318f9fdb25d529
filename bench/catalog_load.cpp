// Loading a large synthetic catalog (500 channels with their lengths and connections, and the bolts) through
// the catalog lists, against only reading, deciphering and expanding the same four store files.
// Target: the catalog load takes at most twice the store load.
// Writing the catalog from its source (100 to 1000 channels) beside saving the same four stores alone
// (packed, enciphered, version 17), in one run: target at most 1.2 times, and linear in the channels.
#include "Anchor.h"
#include "catalog/CatalogFiles.h"
#include "catalog/CatalogSource.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "catalog/DBScrewConnection.h"
#include "objectstore/UniversalList.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

const QString key = QStringLiteral("00112233445566778899aabbccddeeff");
const char* const files[] = {CatalogFiles::RailsLengthFile, CatalogFiles::RailsFile, CatalogFiles::ScrewsFile,
                             CatalogFiles::ScrewConnectFile};

const QTemporaryDir& catalogDir() {
    static QTemporaryDir dir;
    static const bool written = [] {
        CatalogSource::WriteCatalog({QStringLiteral(FASTRION_CATALOG_SOURCE), dir.path(), key, 500});
        return true;
    }();
    (void)written;
    return dir;
}

QString file(const char* name) {
    return QDir(catalogDir().path()).filePath(QLatin1String(name));
}

void BM_StoreLoad(benchmark::State& state) {
    catalogDir();
    for (auto _ : state) {
        for (const char* name : files) {
            TUniversalList list;
            list.LoadFrom_File(file(name), key, false);
            benchmark::DoNotOptimize(list.Count());
        }
    }
}
BENCHMARK(BM_StoreLoad)->Unit(benchmark::kMillisecond);

void BM_CatalogLoad(benchmark::State& state) {
    catalogDir();
    for (auto _ : state) {
        TDBRailsLengthlist lengths;
        TDBRailsList rails;
        TDBScrewslist screws;
        TDBScrewConnectionlist connections;
        lengths.Initialize(file(CatalogFiles::RailsLengthFile), key);
        rails.Initialize(file(CatalogFiles::RailsFile), key);
        screws.Initialize(file(CatalogFiles::ScrewsFile), key);
        connections.Initialize(file(CatalogFiles::ScrewConnectFile), key);
        rails.SetProductMode(pmEN1992_4_2018);
        screws.SetProductMode(pmEN1992_4_2018);
        connections.SetProductMode(pmEN1992_4_2018);
        benchmark::DoNotOptimize(rails.Count() + lengths.Count() + screws.Count() + connections.Count());
    }
}
BENCHMARK(BM_CatalogLoad)->Unit(benchmark::kMillisecond);

// The catalog of `channels` channels written once; its stores are loaded for the anchor to save again.
struct WrittenCatalog {
    QTemporaryDir written, saved;
    std::vector<std::unique_ptr<TUniversalList>> stores;
    explicit WrittenCatalog(int channels) {
        CatalogSource::WriteCatalog({QStringLiteral(FASTRION_CATALOG_SOURCE), written.path(), key, channels});
        for (const char* name : files) {
            stores.push_back(std::make_unique<TUniversalList>());
            stores.back()->LoadFrom_File(QDir(written.path()).filePath(QLatin1String(name)), key, false);
        }
    }
};

void BM_CatalogWriteVsStoreSave(benchmark::State& state) {
    const int channels = int(state.range(0));
    WrittenCatalog catalog(channels);
    QTemporaryDir target;
    benchanchor::RunPair(
        state,
        [&] {
            CatalogSource::WriteCatalog(
                {QStringLiteral(FASTRION_CATALOG_SOURCE), target.path(), key, channels});
        },
        [&] {
            for (size_t i = 0; i < catalog.stores.size(); ++i)
                catalog.stores[i]->SaveTo_File(QDir(catalog.saved.path()).filePath(QLatin1String(files[i])),
                                               true, key, false, 17);
        });
    state.counters["channels"] = channels;
}
BENCHMARK(BM_CatalogWriteVsStoreSave)
    ->Apply(benchanchor::AnchorPair)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000);

} // namespace
