// The main window's construction and first show (stand-in pages and drawing) beside the catalog load alone,
// and the same construction and show against a plain main window holding the same widgets by Qt class.
#include "Anchor.h"
#include "PlainWindow.h"
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculationServices.h"
#include "foundation/GetResources.h"
#include "input/CustomEingabe.h"
#include "input/InputPageRegistry.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/SettingsStore.h"
#include "shell/FastriMain.h"
#include "shell/ZRBResultForm.h"
#include "ui/CustomForm.h"
#include "ui/ModalRunner.h"
#include "ui/kit/Actions.h"
#include "ui/kit/NavigationBar.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <typeinfo>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using benchplain::PlainWidget;
using benchplain::plainShapeOf;
using benchplain::plainWindow;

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

// A new data module and the main window on it, created and shown (of aSize where one is given).
std::unique_ptr<shell::TFastriMainForm> shownMainWindow(QSize aSize = QSize()) {
    freshDataModule();
    auto form = ui::createForm<shell::TFastriMainForm>();
    if (aSize.isValid()) form->resize(aSize);
    form->show();
    QApplication::processEvents();
    return form;
}

void closeMainWindow(std::unique_ptr<shell::TFastriMainForm>& aForm) {
    aForm->Destroy();
    aForm.reset();
    dmZRB.reset();
}

void BM_MainWindowCreateAndShow(benchmark::State& state) {
    for (auto _ : state) {
        auto form = shownMainWindow();
        state.PauseTiming();
        closeMainWindow(form);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowCreateAndShow)->Unit(benchmark::kMillisecond);

// The same with the program's pages in the navigation groups instead of the stand-ins (unregistered after).
void BM_MainWindowWithProgramPagesCreateAndShow(benchmark::State& state) {
    input::RegisterInputPages();
    shell::RegisterShellPages();
    for (auto _ : state) {
        auto form = shownMainWindow();
        state.PauseTiming();
        closeMainWindow(form);
        state.ResumeTiming();
    }
    for (const QString& name : input::RegisteredInputPages())
        input::UnregisterInputPage(name);
}
BENCHMARK(BM_MainWindowWithProgramPagesCreateAndShow)->Unit(benchmark::kMillisecond);

// Ours as BM_MainWindowCreateAndShow times it, against the plain window of its widgets built and shown the
// same way (the shape is read from one window of ours before the pairs).
void mainWindowVsPlainWindow(benchmark::State& state) {
    std::vector<PlainWidget> shape;
    QSize size;
    {
        auto form = shownMainWindow();
        shape = plainShapeOf(*form);
        size = form->size();
        closeMainWindow(form);
    }
    std::unique_ptr<shell::TFastriMainForm> form;
    std::unique_ptr<QMainWindow> plain;
    benchanchor::RunPair(
        state, [&] { form = shownMainWindow(); },
        [&] {
            plain = plainWindow(shape, size);
            plain->show();
            QApplication::processEvents();
        },
        [&] {
            closeMainWindow(form);
            plain.reset();
        });
    state.counters["widgets"] = double(shape.size());
}

void BM_MainWindowVsPlainWindow(benchmark::State& state) {
    mainWindowVsPlainWindow(state);
}
BENCHMARK(BM_MainWindowVsPlainWindow)->Apply(benchanchor::AnchorPair);

// The same with the program's pages, the window a user meets, against the plain window of its widgets.
void BM_MainWindowWithProgramPagesVsPlainWindow(benchmark::State& state) {
    input::RegisterInputPages();
    shell::RegisterShellPages();
    mainWindowVsPlainWindow(state);
    for (const QString& name : input::RegisteredInputPages())
        input::UnregisterInputPage(name);
}
BENCHMARK(BM_MainWindowWithProgramPagesVsPlainWindow)->Apply(benchanchor::AnchorPair);

// The shown main window with the program's pages (not the stand-ins of the benchmarks), every page (the
// forms of ours, hosted or not) and the window with each navigation group opened as PNG files in aFolder,
// named by class, object name and size, so that two builds can be compared picture for picture
// (bench/compare-grabs.sh).
int writeGrabs(const QString& aFolder) {
    QDir().mkpath(aFolder);
    input::RegisterInputPages();
    shell::RegisterShellPages();
    auto form = shownMainWindow(QSize(1200, 900));
    std::vector<std::pair<QString, QWidget*>> pages;
    for (QWidget* widget : QApplication::allWidgets())
        if (dynamic_cast<ui::TfrmCustom*>(widget) || dynamic_cast<input::TfrmCustomEingabe*>(widget))
            pages.emplace_back(QStringLiteral("%1-%2-%3x%4")
                                   .arg(QString::fromLatin1(typeid(*widget).name()), widget->objectName())
                                   .arg(widget->width())
                                   .arg(widget->height()),
                               widget);
    // Pages of one name (two forms of a class at one size) sort by their pictures, since the order in which
    // they are found changes from run to run.
    // The main window first, as the pages are grabbed after it.
    const auto png = [](QWidget& widget) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        widget.grab().save(&buffer, "PNG");
        return bytes;
    };
    std::vector<std::pair<QString, QByteArray>> pictures{{QStringLiteral("0-main-window"), png(*form)}};
    for (const auto& [name, widget] : pages)
        pictures.emplace_back(name, png(*widget));
    std::sort(pictures.begin() + 1, pictures.end());
    // Then the window with each group opened in turn, its page shown at the size the user sees.
    for (kit::NavBarGroup* group : form->nbMain->groups()) {
        if (!group->isGroupVisible()) continue;
        form->nbMain->expand(group, true);
        QApplication::processEvents();
        pictures.emplace_back(QStringLiteral("1-group-%1").arg(group->objectName()), png(*form));
    }
    int failures = 0;
    QString previous;
    int repeat = 0;
    for (const auto& [name, bytes] : pictures) {
        repeat = name == previous ? repeat + 1 : 0;
        previous = name;
        QFile file(QStringLiteral("%1/%2-%3.png").arg(aFolder, name).arg(repeat));
        if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) ++failures;
    }
    closeMainWindow(form);
    return failures == 0 ? 0 : 1;
}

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
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--grab"))
        return writeGrabs(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
