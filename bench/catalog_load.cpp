// Loading a large synthetic catalog (500 channels with their lengths and connections, and the bolts) through
// the catalog lists, against only reading, deciphering and expanding the same four store files.
// Target: the catalog load takes at most twice the store load.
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

} // namespace
