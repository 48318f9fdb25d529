// The main window's construction and first show (stand-in pages and drawing) beside the catalog load alone.
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculationServices.h"
#include "foundation/GetResources.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/SettingsStore.h"
#include "shell/FastriMain.h"
#include "ui/ModalRunner.h"
#include "ui/kit/Actions.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void freshDataModule() {
    dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>(),
                                     std::make_shared<TPreCalculationBoltLengthServices>());
}

void BM_LoadDatabases(benchmark::State& state) {
    freshDataModule();
    for (auto _ : state)
        dmZRB->LoadDatabases();
    dmZRB.reset();
}
BENCHMARK(BM_LoadDatabases)->Unit(benchmark::kMillisecond);

void BM_MainWindowCreateAndShow(benchmark::State& state) {
    for (auto _ : state) {
        freshDataModule();
        auto form = ui::createForm<shell::TFastriMainForm>();
        form->show();
        QApplication::processEvents();
        state.PauseTiming();
        form->Destroy();
        form.reset();
        dmZRB.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowCreateAndShow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RegisterPositionTypes();
    platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                     platform::SettingsStore::inMemory());
    // The first start asks for the privacy consent; agreeing once keeps it from every later show.
    ui::ScopedModalRunner agree([](QWidget& form) {
        if (auto* action = form.findChild<kit::Action*>(QStringLiteral("actAgree"))) action->execute();
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
