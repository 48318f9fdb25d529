// A full AS 5216 report of a two-rail bracket under fatigue loading, over a position calculated by the
// stand-in calculation against the build's catalog: filling every row list of the report (the print flow the
// engine runs before it lays out), beside rendering the same report to PDF with the engine. Run with
// FASTRION_MACHINE_ROOT at the build's machine root (build/machine). The series fills the same report for a
// position of 1 to 64 non-regular design loads.
#include "TervaneCalculation.h"
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculationServices.h"
#include "foundation/GetResources.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DelphiFormat.h"
#include "platform/SettingsStore.h"
#include "report/engine/ReportLayout.h"
#include "report/render/PdfOutput.h"
#include "reports/DataModulReport_AS5216.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>

namespace {

TProject gProject;

// The position: two design loads on a two-rail bracket under fatigue loading, calculated for its channel.
bool prepare() {
    platform::FormatSettings::setCurrent({u'.', u','});
    platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                     platform::SettingsStore::inMemory());
    RegisterPositionTypes();
    TZRBPosition* position = gProject.Positions().NewPosition(pmAustralia);
    position->FNumber = QStringLiteral("B-1");
    auto& load = position->Loads().LoadList()->Items(0);
    position->Loads().FBemessungslasten = true;
    load.FNdesign = ForceRecord(6, fu_kN);
    load.FVydesign = ForceRecord(3, fu_kN);
    load.FVxdesign = ForceRecord(1, fu_kN);
    load.Fx = XLengthRecord(150, OwnCustomUnits::lu_mm);
    position->Result().ResultList().Clear();
    position->Result().ResultList().NewResult()->FRailGUID = position->Channel().FTyp;
    dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>(),
                                     std::make_shared<TPreCalculationBoltLengthServices>());
    dmZRB->SetProject(&gProject);
    dmZRB->SetCurrentPosition(position);
    dmZRB->LoadDatabases();
    QString answer;
    if (tervane::calculate(position->ToJSON(), -1, answer) != tervane::CodeDone ||
        !position->FromJSON(answer)) {
        std::fprintf(stderr,
                     "the stand-in calculation failed: is FASTRION_MACHINE_ROOT the build's machine?\n");
        return false;
    }
    position->Geometry().FChannelPosition = cpTwoRailsBracket;
    position->Loads().FDynamischeBelastung = true;
    InitGetResources(1030);
    return true;
}

// Fills the long report of the current position once per iteration.
void fillReport(benchmark::State& state) {
    TDataModulReport_AS5216 m;
    m.UpdateReport(nullptr);
    m.SetReportType(rtLang);
    for (auto _ : state) {
        m.ppReportMain().onBeforePrint();
        benchmark::DoNotOptimize(m.ppReportMain().pipeline("ppJITPipeNachweis4")->recordCount());
    }
    state.counters["check_lines"] = double(m.ppReportMain().pipeline("ppJITPipeNachweis4")->recordCount());
}

// A position like the first one with `loads` non-regular design loads 20 mm apart, calculated; null when the
// stand-in calculation refuses it.
TZRBPosition* positionWithLoads(int loads) {
    TZRBPosition* position = gProject.Positions().NewPosition(pmAustralia);
    position->FNumber = QStringLiteral("L-%1").arg(loads);
    position->Loads().SetLoadType(ltNonregular);
    position->Loads().FBemessungslasten = true;
    TLoadList& list = *position->Loads().LoadList();
    list.FItems.clear();
    for (int i = 0; i < loads; ++i) {
        TLoad& load = list.Add();
        load.FNdesign = ForceRecord(6, fu_kN);
        load.FVydesign = ForceRecord(3, fu_kN);
        load.FVxdesign = ForceRecord(1, fu_kN);
        load.Fx = XLengthRecord(100 + 20 * i, OwnCustomUnits::lu_mm);
    }
    position->Result().ResultList().Clear();
    position->Result().ResultList().NewResult()->FRailGUID = position->Channel().FTyp;
    QString answer;
    if (tervane::calculate(position->ToJSON(), -1, answer) != tervane::CodeDone ||
        !position->FromJSON(answer))
        return nullptr;
    position->Geometry().FChannelPosition = cpTwoRailsBracket;
    position->Loads().FDynamischeBelastung = true;
    return position;
}

void BM_FillAS5216ReportOfLoads(benchmark::State& state) {
    TZRBPosition* const first = dmZRB->CurrentPosition();
    TZRBPosition* position = positionWithLoads(int(state.range(0)));
    if (!position) {
        state.SkipWithError("the stand-in calculation refused the position");
        return;
    }
    dmZRB->SetCurrentPosition(position);
    fillReport(state);
    state.counters["loads"] = double(state.range(0));
    dmZRB->SetCurrentPosition(first);
}
BENCHMARK(BM_FillAS5216ReportOfLoads)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->RangeMultiplier(4)
    ->Range(1, 64);

void BM_FillAS5216Report(benchmark::State& state) {
    fillReport(state);
}
BENCHMARK(BM_FillAS5216Report)->Unit(benchmark::kMillisecond);

void BM_RenderAS5216ReportToPdf(benchmark::State& state) {
    TDataModulReport_AS5216 m;
    m.UpdateReport(nullptr);
    m.SetReportType(rtLang);
    size_t bytes = 0;
    for (auto _ : state)
        bytes = size_t(report::render::renderPdf(m.ppReportMain()).size());
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_RenderAS5216ReportToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM") : "offscreen");
    QGuiApplication app(argc, argv);
    if (!prepare()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dmZRB.reset();
    GlobalResources.reset();
    return 0;
}
