// The main window answering one edit (change item 3: the candidates anew, their plausibility, the result
// panel, the drawing, visibilities and caption) on a slab position against a large synthetic catalog (500
// channels), beside the plausibility run alone over the same candidates. Stand-in pages and drawing, and once
// with the program's pages (BM_HandleChangeItem3WithProgramPages).
// Target: the edit takes at most 1.5 times the plausibility run (the pair BM_HandleChangeVsPlausibility runs
// both interleaved).
#include "Anchor.h"
#include "BenchPosition.h"

#include "calculation/CheckPlausibility.h"
#include "input/InputPageRegistry.h"
#include "model/ParameterChannel.h"
#include "model/ParameterResult.h"
#include "shell/FastriMain.h"
#include "shell/ZRBResultForm.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kChannels = 500;

// Keeps the synthetic catalog dmZRB holds instead of reading the machine's files.
class BenchMainForm : public shell::TFastriMainForm {
public:
    void LoadDatabases() override {}
    bool PrivacyConsentGiven() override { return true; }
};

struct Fixture {
    QTemporaryDir dir;
    TCatalogListsAdapter* lists = nullptr;
    std::unique_ptr<BenchMainForm> form;
    bool programPages;

    explicit Fixture(bool aProgramPages) : programPages(aProgramPages) {
        if (programPages) {
            input::RegisterInputPages();
            shell::RegisterShellPages();
        }
        auto adapter = std::make_unique<TCatalogListsAdapter>();
        lists = adapter.get();
        dmZRB = std::make_unique<TdmZRB>(std::move(adapter),
                                         std::make_shared<TPreCalculationBoltLengthServices>());
        benchposition::WriteAndLoadCatalog(dir.path(), kChannels, *lists);
        form = std::make_unique<BenchMainForm>();
        form->Create(QStringList{});
        TZRBPosition& position = *dmZRB->CurrentPosition();
        position.SetProductMode(pmEN1992_4_2018);
        position.Geometry().FChannelPosition = cpDecke;
        position.Loads().SetLoadType(ltSingle);
        position.Channel().FEinzelSchiene = false;
        dmZRB->UpdateDatabaseProductMode();
        form->CreateResults();
    }
    ~Fixture() {
        form->Destroy();
        form.reset();
        dmZRB.reset();
        if (programPages)
            for (const QString& name : input::RegisteredInputPages())
                input::UnregisterInputPage(name);
    }
};

// Made on first use (again where the pages differ) and freed before the application object goes.
std::unique_ptr<Fixture> gFixture;
Fixture& fixture(bool aProgramPages = false) {
    if (gFixture && gFixture->programPages != aProgramPages) gFixture.reset();
    if (!gFixture) gFixture = std::make_unique<Fixture>(aProgramPages);
    return *gFixture;
}

void BM_PlausibilityOfTheCandidates(benchmark::State& state) {
    Fixture& f = fixture();
    TZRBPosition& position = *dmZRB->CurrentPosition();
    TCheckPlausibility checker;
    for (auto _ : state)
        checker.CheckPlausibilities(f.lists->Rails(), f.lists->RailsLengths(), f.lists->Screws(),
                                    f.lists->Connections(), position);
    state.counters["candidates"] = position.Result().ResultList().Count();
}
BENCHMARK(BM_PlausibilityOfTheCandidates)->Unit(benchmark::kMillisecond);

void BM_HandleChangeItem3(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        f.form->HandleChange(3);
    state.counters["candidates"] = dmZRB->CurrentPosition()->Result().ResultList().Count();
}
BENCHMARK(BM_HandleChangeItem3)->Unit(benchmark::kMillisecond);

void BM_HandleChangeItem3WithProgramPages(benchmark::State& state) {
    Fixture& f = fixture(true);
    for (auto _ : state)
        f.form->HandleChange(3);
}
BENCHMARK(BM_HandleChangeItem3WithProgramPages)->Unit(benchmark::kMillisecond);

void BM_HandleChangeVsPlausibility(benchmark::State& state) {
    Fixture& f = fixture();
    TZRBPosition& position = *dmZRB->CurrentPosition();
    TCheckPlausibility checker;
    f.form->HandleChange(3);
    benchanchor::RunPair(
        state, [&] { f.form->HandleChange(3); },
        [&] {
            checker.CheckPlausibilities(f.lists->Rails(), f.lists->RailsLengths(), f.lists->Screws(),
                                        f.lists->Connections(), position);
        });
    state.counters["candidates"] = position.Result().ResultList().Count();
}
BENCHMARK(BM_HandleChangeVsPlausibility)->Apply(benchanchor::AnchorPair);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RegisterPositionTypes();
    platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                     platform::SettingsStore::inMemory());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gFixture.reset();
    return 0;
}
