// A full rebuild of the 3D drawing of a position (every draw step, the builder's concrete and dimension
// chains) for a default wall position and a general bracket, beside one off-screen render of the finished
// document at 1024 x 768. Users wait for a rebuild after every input change; target: the rebuild takes no
// longer than the render. Needs a display (xvfb-run).
#include "position_rebuild.h"

#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculationServices.h"
#include "catalog/CatalogFiles.h"
#include "catalog/CatalogSource.h"
#include "catalog/DBRail.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

const QString key = QStringLiteral("00112233445566778899aabbccddeeff");

// The demonstration catalog, written once and loaded into dmZRB's lists.
TCatalogListsAdapter& catalog() {
    static QTemporaryDir dir;
    static TCatalogListsAdapter* lists = [] {
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        CatalogSource::WriteCatalog({QStringLiteral(FASTRION_CATALOG_SOURCE), dir.path(), key, 0});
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

// A European position on the first channel of the catalog, 800 mm long, with edges c1,1, c2,1 and c2,2.
std::unique_ptr<TZRBPosition> position(TChannelPosition aChannelPosition) {
    TCatalogListsAdapter& lists = catalog();
    auto p = std::make_unique<TZRBPosition>();
    p->SetProductMode(pmEurope);
    TParameterChannel& channel = p->Channel();
    channel.FTyp = lists.Rails()->GetItem(0)->GUID();
    channel.FLaenge = XLengthRecord(800, OwnCustomUnits::lu_mm);
    channel.FChannelLength = clUser;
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
    dmZRB->SetCurrentPosition(p.get());
    dmZRB->UpdateDatabaseProductMode();
    return p;
}

void rebuild(benchmark::State& state, TChannelPosition aChannelPosition) {
    const std::unique_ptr<TZRBPosition> p = position(aChannelPosition);
    positionrebuild::Drawing drawing;
    drawing.SetPosition(p.get());
    drawing.ReBuildAll();
    for (auto _ : state)
        drawing.ReBuildAll();
}

void BM_RebuildWall(benchmark::State& state) {
    rebuild(state, cpWand);
}
BENCHMARK(BM_RebuildWall)->Unit(benchmark::kMillisecond);

void BM_RebuildGeneralBracket(benchmark::State& state) {
    rebuild(state, cpGeneralBracket);
}
BENCHMARK(BM_RebuildGeneralBracket)->Unit(benchmark::kMillisecond);

void BM_RenderWall(benchmark::State& state) {
    const std::unique_ptr<TZRBPosition> p = position(cpWand);
    positionrebuild::Drawing drawing;
    if (!drawing.HasGL()) {
        state.SkipWithError("no GL context");
        return;
    }
    drawing.SetPosition(p.get());
    drawing.ReBuildAll();
    drawing.Render(1024, 768);
    for (auto _ : state) {
        QImage picture = drawing.Render(1024, 768);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_RenderWall)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    positionrebuild::PrepareGL();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dmZRB.reset();
    return 0;
}
