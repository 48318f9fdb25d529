// Checking every candidate of a position (one per channel) against a large synthetic catalog (500 channels
// with their lengths and connections, and the bolts), written by the catalog writer and loaded through the
// data module's catalog lists. Target: at most 20 µs per candidate (the counter per_candidate).
#include "calculation/CatalogListsAdapter.h"
#include "calculation/CheckPlausibility.h"
#include "calculation/PreCalculationServices.h"
#include "catalog/CatalogFiles.h"
#include "catalog/CatalogSource.h"
#include "catalog/DBRail.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

const QString key = QStringLiteral("00112233445566778899aabbccddeeff");
constexpr int kChannels = 500;

// The synthetic catalog, written once and loaded into dmZRB's lists.
TCatalogListsAdapter& catalog() {
    static QTemporaryDir dir;
    static TCatalogListsAdapter* lists = [] {
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        CatalogSource::WriteCatalog({QStringLiteral(FASTRION_CATALOG_SOURCE), dir.path(), key, kChannels});
        auto adapter = std::make_unique<TCatalogListsAdapter>();
        TCatalogListsAdapter* raw = adapter.get();
        dmZRB = std::make_unique<TdmZRB>(std::move(adapter),
                                         std::make_shared<TPreCalculationBoltLengthServices>());
        const char* const files[] = {CatalogFiles::RailsLengthFile, CatalogFiles::RailsFile,
                                     CatalogFiles::ScrewsFile, CatalogFiles::ScrewConnectFile};
        for (int i = 0; i < kCatalogKindCount; ++i) {
            raw->Recreate(TCatalogKind(i));
            raw->Initialize(TCatalogKind(i), QDir(dir.path()).filePath(QLatin1String(files[i])), key);
        }
        return raw;
    }();
    return *lists;
}

// A position of the default design code with a candidate result for every channel of the catalog.
std::unique_ptr<TZRBPosition> position(TChannelPosition aChannelPosition) {
    TCatalogListsAdapter& lists = catalog();
    auto p = std::make_unique<TZRBPosition>();
    p->SetProductMode(pmEN1992_4_2018);
    TParameterChannel& channel = p->Channel();
    channel.FLaenge = XLengthRecord(800, OwnCustomUnits::lu_mm);
    channel.FChannelLength = clStandard;
    TParameterGeometry& g = p->Geometry();
    g.FChannelPosition = aChannelPosition;
    g.FBetonDicke = LengthRecord(250, lu_mm);
    g.FBetondeckung = LengthRecord(30, lu_mm);
    g.FHasC1_1 = g.FHasC2_1 = g.FHasC2_2 = true;
    g.FC1_1Schiene = LengthRecord(150, lu_mm);
    g.FC2_1Schiene = g.FC2_2Schiene = XLengthRecord(200, OwnCustomUnits::lu_mm);
    g.FAnbauteildicke = XLengthRecord(10, OwnCustomUnits::lu_mm);
    if (g.IsKonsole()) {
        p->Loads().SetLoadType(ltBracket);
        TParameterBracket& b = p->Bracket();
        b.FstartX = XLengthRecord(100, OwnCustomUnits::lu_mm);
        b.Fb = XLengthRecord(300, OwnCustomUnits::lu_mm);
        b.Fd = LengthRecord(200, lu_mm);
        b.Fh = LengthRecord(150, lu_mm);
        b.FUe = LengthRecord(60, lu_mm);
        b.FN = ForceRecord(10, fu_kN);
        for (double x : {50.0, 250.0})
            b.ScrewPositions().NewItem()->Fx = XLengthRecord(x, OwnCustomUnits::lu_mm);
    } else {
        p->Loads().SetLoadType(ltSingle);
        TLoad& load = p->Loads().LoadList()->Items(0);
        load.FNg = ForceRecord(10, fu_kN);
        load.FVyg = ForceRecord(5, fu_kN);
    }
    for (int i = 0; i < lists.Rails()->ItemCount(); ++i)
        p->Result().ResultList().NewResult()->FRailGUID = lists.Rails()->GetItem(i)->GUID();
    dmZRB->SetCurrentPosition(p.get());
    dmZRB->UpdateDatabaseProductMode();
    return p;
}

void checkAll(benchmark::State& state, TChannelPosition aChannelPosition) {
    TCatalogListsAdapter& lists = catalog();
    const std::unique_ptr<TZRBPosition> p = position(aChannelPosition);
    TCheckPlausibility checker;
    const int candidates = p->Result().ResultList().Count();
    for (auto _ : state) {
        checker.CheckPlausibilities(lists.Rails(), lists.RailsLengths(), lists.Screws(), lists.Connections(),
                                    *p);
        benchmark::DoNotOptimize(p->Result().ResultList()[0]->PlausibilityList().Count());
    }
    state.counters["candidates"] = candidates;
    state.counters["per_candidate"] = benchmark::Counter(
        candidates, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PlausibilitySlab(benchmark::State& state) {
    checkAll(state, cpDecke);
}
BENCHMARK(BM_PlausibilitySlab)->Unit(benchmark::kMillisecond);

void BM_PlausibilityBracket(benchmark::State& state) {
    checkAll(state, cpGeneralBracket);
}
BENCHMARK(BM_PlausibilityBracket)->Unit(benchmark::kMillisecond);

} // namespace
