// A full rebuild of the 3D drawing of a position (every draw step, the builder's concrete and dimension
// chains) for a default wall position and a general bracket, beside one off-screen render of the finished
// document at 1024 x 768 (the view sized and zoomed to the extents once, outside the timing). Users wait for
// a rebuild after every input change; target: the rebuild takes no longer than the render. Needs a display
// (xvfb-run).
#include "position_rebuild.h"
#include "BenchPosition.h"

#include "catalog/DBRail.h"
#include "model/ParameterChannel.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

// A European position on the first channel of the catalog, 800 mm long, with edges c1,1, c2,1 and c2,2.
std::unique_ptr<TZRBPosition> position(TChannelPosition aChannelPosition) {
    TCatalogListsAdapter& lists = benchposition::Catalog(0);
    auto p = std::make_unique<TZRBPosition>();
    p->SetProductMode(pmEurope);
    TParameterChannel& channel = p->Channel();
    channel.FTyp = lists.Rails()->GetItem(0)->GUID();
    channel.FLaenge = XLengthRecord(800, OwnCustomUnits::lu_mm);
    channel.FChannelLength = clUser;
    benchposition::SetUpMemberAndLoads(*p, aChannelPosition);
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
    drawing.ZoomAll(1024, 768);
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
