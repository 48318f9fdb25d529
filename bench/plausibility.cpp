// Checking every candidate of a position (one per channel) against a large synthetic catalog (500 channels
// with their lengths and connections, and the bolts), written by the catalog writer and loaded through the
// data module's catalog lists. Target: at most 20 µs per candidate (the counter per_candidate).
#include "BenchPosition.h"
#include "calculation/CheckPlausibility.h"
#include "catalog/DBRail.h"
#include "model/ParameterChannel.h"
#include "model/ParameterResult.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kChannels = 500;

// A position of the default design code with a candidate result for every channel of the catalog.
std::unique_ptr<TZRBPosition> position(TChannelPosition aChannelPosition) {
    TCatalogListsAdapter& lists = benchposition::Catalog(kChannels);
    auto p = std::make_unique<TZRBPosition>();
    p->SetProductMode(pmEN1992_4_2018);
    TParameterChannel& channel = p->Channel();
    channel.FLaenge = XLengthRecord(800, OwnCustomUnits::lu_mm);
    channel.FChannelLength = clStandard;
    benchposition::SetUpMemberAndLoads(*p, aChannelPosition);
    for (int i = 0; i < lists.Rails()->ItemCount(); ++i)
        p->Result().ResultList().NewResult()->FRailGUID = lists.Rails()->GetItem(i)->GUID();
    dmZRB->SetCurrentPosition(p.get());
    dmZRB->UpdateDatabaseProductMode();
    return p;
}

void checkAll(benchmark::State& state, TChannelPosition aChannelPosition) {
    TCatalogListsAdapter& lists = benchposition::Catalog(kChannels);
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
