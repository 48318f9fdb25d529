// The result overview's channel step: 60 candidates with 200 check rows each through AddTreeNode (wrapped
// texts, payloads, styles, best fit, one paint) beside a plain tree widget with the same texts and one best
// fit; and the pairs of the same step against the plain tree widget fitted to all rows, 1.2k to 120k rows.
#include "Anchor.h"
#include "platform/SettingsStore.h"
#include "result/ResultOverviewForm.h"
#include "ui/CustomForm.h"
#include "ui/kit/TreeList.h"

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int kChannels = 60, kRows = 200;

QString rowText(int i) {
    return QStringLiteral("Check row %1 of the anchor loads").arg(i);
}
QString noteText(int i) {
    return QStringLiteral("NEd = %1.50 kN ≤ NRd,s,l = 20.00 kN").arg(i % 20);
}
QString utilisationText(int i) {
    return QStringLiteral("%1.00 %").arg(i % 110);
}

void overviewChannelStep(result::TfrmResultOverview& form, int channels, int rows) {
    form.ClearTree();
    form.tlResults->beginUpdate();
    for (int c = 0; c < channels; ++c) {
        QStandardItem* channel = form.AddTreeNode(nullptr, QStringLiteral("Channel %1").arg(c), 100,
                                                  QStringLiteral(" - a note"), 50 + c % 60);
        for (int r = 0; r < rows; ++r)
            form.AddTreeNode(channel, rowText(r), 100, noteText(r), r % 110);
    }
    form.tlResults->endUpdate();
    form.tlResults->expandAllNodes();
    form.BestFitColumns();
    benchmark::DoNotOptimize(form.tlResults->viewport()->grab());
}

// The anchor: the same rows and columns with word wrap, every column fitted to all rows.
void plainTreeStep(QTreeWidget& tree, int channels, int rows) {
    tree.clear();
    for (int c = 0; c < channels; ++c) {
        auto* channel = new QTreeWidgetItem(&tree, {QStringLiteral("Channel %1").arg(c), utilisationText(c),
                                                    QString(), QStringLiteral(" - a note")});
        for (int r = 0; r < rows; ++r)
            new QTreeWidgetItem(channel, {rowText(r), utilisationText(r), QString(), noteText(r)});
    }
    tree.expandAll();
    for (int column = 0; column < 3; ++column)
        tree.resizeColumnToContents(column);
    benchmark::DoNotOptimize(tree.viewport()->grab());
}

std::unique_ptr<result::TfrmResultOverview> overviewForm() {
    auto form = ui::createForm<result::TfrmResultOverview>();
    form->Init(100);
    form->resize(1000, 700);
    return form;
}

void plainTree(QTreeWidget& tree) {
    tree.setColumnCount(4);
    tree.setWordWrap(true);
    tree.header()->setResizeContentsPrecision(-1);
    tree.resize(1000, 560);
}

void BM_OverviewChannelStep(benchmark::State& state) {
    auto form = overviewForm();
    for (auto _ : state)
        overviewChannelStep(*form, kChannels, kRows);
}
BENCHMARK(BM_OverviewChannelStep)->Unit(benchmark::kMillisecond);

void BM_PlainTreeWidget(benchmark::State& state) {
    QTreeWidget tree;
    plainTree(tree);
    for (auto _ : state)
        plainTreeStep(tree, kChannels, kRows);
}
BENCHMARK(BM_PlainTreeWidget)->Unit(benchmark::kMillisecond);

// 60 channels of 20, 200 and 2,000 rows: 1.2k, 12k and 120k rows.
void BM_OverviewVsPlainTree(benchmark::State& state) {
    const int channels = int(state.range(0)), rows = int(state.range(1));
    auto form = overviewForm();
    QTreeWidget tree;
    plainTree(tree);
    benchanchor::RunPair(
        state, [&] { overviewChannelStep(*form, channels, rows); },
        [&] { plainTreeStep(tree, channels, rows); });
    state.counters["rows"] = double(channels * rows);
}
BENCHMARK(BM_OverviewVsPlainTree)
    ->Apply(benchanchor::AnchorPair)
    ->Args({60, 20})
    ->Args({60, 200})
    ->Args({60, 2000});

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                     platform::SettingsStore::inMemory());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
