// A working day in one process: the program's main window (real pages, drawing window, catalog of the
// machine folder) goes through 200 rounds of what an engineer repeats all day: open the 1, 10, 100 and
// 1000-position projects, the 10-position one again, make its position 1 current, raise N by 1 kN,
// calculate all candidates through the stand-in calculation, step through the result overview to the bolt
// step, print the full report to PDF, save the project and open the 1-position project again. Reports each
// step's median over the first and the last 20 rounds, the resident memory after rounds 1, 100 and 200, and
// each step against the same step in a fresh process (this binary with --fresh, run after each of the last
// 20 rounds so that the day and the fresh process alternate, and after each of the first 20 so that both
// windows find the caches alike): there every project is opened once before its timed open, and the steps on
// the 10-position project run once before the timed run.
// Needs a display (xvfb-run) and FASTRION_MACHINE_ROOT (default: the build's machine folder). Options:
// --rounds N (200), --pairs N (20: fresh processes, at most one after each round), --no-teardown (the
// process ends right after the report without freeing anything, so that a heap profiler lists everything
// the day still holds as not freed).
#include "app/DrawingWindow.h"
#include "app/FastrionApplication.h"
#include "app/ProgramStart.h"
#include "cad/scene/GLContext.h"
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculationServices.h"
#include "foundation/GetResources.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DialogService.h"
#include "platform/HeapPages.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "projectfile/ZRBFileIOUtils.h"
#include "shell/FastriMain.h"
#include "shell/ZRBPrintPreviewForm.h"
#include "ui/ModalRunner.h"
#include "ui/kit/BackstageView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

enum Step {
    OpenOne,
    OpenTen,
    OpenHundred,
    OpenThousand,
    OpenTenAgain,
    MakeFirstCurrent,
    RaiseN,
    Calculate,
    Overview,
    FullReport,
    Save,
    OpenOneAgain,
    kStepCount
};

const char* const kStepNames[kStepCount] = {
    "open 1 position",
    "open 10 positions",
    "open 100 positions",
    "open 1000 positions",
    "open 10 positions again",
    "position 1 current",
    "N + 1 kN",
    "calculate candidates",
    "overview to bolt step",
    "full report to PDF",
    "save",
    "open 1 position again",
};

using Times = std::array<double, kStepCount>; // ms

constexpr int kSizes[] = {1, 10, 100, 1000};

QString projectFile(const QString& aFolder, int aPositions) {
    return QDir(aFolder).filePath(QStringLiteral("day-%1.tqm").arg(aPositions));
}

// Answers file dialogs from a queue and every box with its default button, keeping nothing (a day of
// recorded questions would be memory of the benchmark's own); boxes are counted, since none should come.
class DayDialogs : public platform::DialogService {
public:
    platform::DialogButton messageBox(platform::MessageKind, const QString&, const QString& aText,
                                      platform::DialogButtons, platform::DialogButton aDefault) override {
        if (++FBoxes <= 3) std::fprintf(stderr, "a message box: %s\n", qPrintable(aText));
        return aDefault;
    }
    std::optional<QString> openFileName(const platform::FileDialogRequest&) override { return next(); }
    std::optional<QString> saveFileName(const platform::FileDialogRequest&) override { return next(); }
    void answerNextFile(const QString& aPath) { FFiles.push_back(aPath); }
    int Boxes() const { return FBoxes; }

private:
    std::optional<QString> next() {
        if (FFiles.empty()) return std::nullopt;
        QString path = FFiles.front();
        FFiles.pop_front();
        return path;
    }
    std::deque<QString> FFiles;
    int FBoxes = 0;
};

// Opens and starts nothing (a saved PDF is opened with the desktop's viewer).
class NoShell : public platform::Shell {
public:
    bool open(const QString&) override { return true; }
    bool start(const QString&, const QStringList&) override { return true; }
};

QAbstractButton* buttonWithText(const QWidget& aWithin, const QString& aCaption) {
    for (QAbstractButton* button : aWithin.findChildren<QAbstractButton*>()) {
        QString shown = button->text();
        shown.remove(QLatin1Char('&'));
        if (button->isVisible() && shown.trimmed() == aCaption) return button;
    }
    return nullptr;
}

// Lets events run until aDone holds; throws after two minutes.
void waitFor(const std::function<bool()>& aDone, const char* aWhat) {
    const QDeadlineTimer deadline(120000);
    QTimer tick; // wakes the wait below now and then
    tick.start(20);
    while (!aDone()) {
        if (deadline.hasExpired()) throw std::runtime_error(std::string("waited in vain for ") + aWhat);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void settle() {
    QCoreApplication::processEvents();
}

// What the event loop does between two of the user's steps: the events due, then the objects whose deletion
// was deferred to it (no event loop runs here, so nothing else deletes them).
void idle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double msSince(Clock::time_point aStart) {
    return std::chrono::duration<double, std::milli>(Clock::now() - aStart).count();
}

// The program's services over a scratch user folder, and the shown main window.
class Day {
public:
    Day() {
        if (!FUserFolder.isValid()) throw std::runtime_error("no scratch folder");
        qputenv("FASTRION_USER_ROOT", FUserFolder.path().toUtf8());
        platform::SettingsStore::install(nullptr, nullptr);
        app::InstallProgramServices();
        auto dialogs = std::make_unique<DayDialogs>();
        FDialogs = dialogs.get();
        platform::DialogService::install(std::move(dialogs));
        platform::Shell::install(std::make_unique<NoShell>());
        FRunner.emplace([this](QWidget& aForm) { runModal(aForm); });
        dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>(),
                                         std::make_shared<TPreCalculationBoltLengthServices>());
        FMain = app::CreateMainWindow();
        FMain->resize(1260, 980);
        FMain->show();
        const QDeadlineTimer shown(2000); // the after-show messages: the drawing window, the privacy consent
        while (!shown.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ~Day() {
        FMain->Destroy();
        app::ReleaseMainWindow();
        FMain.reset();
        settle();
        FRunner.reset();
        dmZRB.reset();
        platform::Shell::install(nullptr);
        platform::DialogService::install(nullptr);
        platform::SettingsStore::install(nullptr, nullptr);
    }

    QString ScratchFile(const QString& aName) const { return FUserFolder.filePath(aName); }
    int Boxes() const { return FDialogs->Boxes(); }

    // The 1, 10, 100 and 1000-position projects in aFolder: copies of the program's default position on
    // the demonstration catalog, each with a single load of N = 10 kN and Vy = 5 kN.
    void WriteProjects(const QString& aFolder) const {
        const QString position = dmZRB->CurrentPosition()->ToJSON();
        for (int size : kSizes) {
            TProject project;
            project.FBauteil = QStringLiteral("Hall 4");
            for (int i = 0; i < size; ++i) {
                TZRBPosition* p = project.Positions().NewPosition();
                if (!p->FromJSON(position)) throw std::runtime_error("the default position does not copy");
                p->FNumber = QStringLiteral("Pos %1").arg(i + 1);
                p->Loads().SetLoadType(ltSingle);
                TLoad& load = p->Loads().LoadList()->Items(0);
                load.FNg.SetValueAndUnit(10, fu_kN, true);
                load.FVyg.SetValueAndUnit(5, fu_kN, true);
            }
            TZRBFileIOUtils(&project).SaveToFile(projectFile(aFolder, size));
        }
    }

    double Open(const QString& aFile) {
        const auto start = Clock::now();
        FDialogs->answerNextFile(aFile);
        FMain->OpenProject();
        idle();
        const double ms = msSince(start);
        if (QFileInfo(FMain->FProject->FFileName) != QFileInfo(aFile))
            throw std::runtime_error("the project did not open: " + aFile.toStdString());
        return ms;
    }

    // The steps on the open 10-position project, from position 1 current to the save.
    void WorkOnProject(Times& aTimes) {
        TPositions& positions = FMain->FProject->Positions();
        auto start = Clock::now();
        // As the project page does for the row the user clicks.
        dmZRB->SetCurrentPosition(positions.Items(0));
        dmZRB->QueueNotifyChange(1, true);
        dmZRB->QueueNotifyChange(8, true);
        dmZRB->QueueNotifyChange(7, true);
        idle();
        aTimes[MakeFirstCurrent] = msSince(start);

        start = Clock::now();
        TLoad& load = dmZRB->CurrentPosition()->Loads().LoadList()->Items(0);
        // As the load page writes an edited cell.
        load.FNg.SetValueAndUnit(ForceRecord::ConvertValue(load.FNg.FValue, load.FNg.FUnit, fu_kN) + 1, fu_kN,
                                 false);
        dmZRB->SetChanged(true);
        idle();
        aTimes[RaiseN] = msSince(start);

        FOverviewDone = false;
        start = Clock::now();
        FCalcStart = start;
        FMain->Calc();
        waitFor([this] { return FOverviewDone && FMain->isEnabled(); }, "the calculation and the overview");
        idle();
        aTimes[Calculate] = FCalcMs;
        aTimes[Overview] = msSince(start) - FCalcMs;

        const QString pdf = ScratchFile(QStringLiteral("report.pdf"));
        QFile::remove(pdf);
        start = Clock::now();
        FMain->ShowPrintPreview(rtLang);
        auto* preview = dynamic_cast<shell::TfrmZRBPrintPreview*>(FMain->FFormPrintPreview.get());
        if (!preview) throw std::runtime_error("no print page");
        waitFor(
            [&] { return preview->Document() && preview->Document()->pageCount() > 0 && FMain->isEnabled(); },
            "the report");
        FDialogs->answerNextFile(pdf);
        preview->btnSavePDF->click();
        waitFor([&] { return QFileInfo(pdf).size() > 0; }, "the PDF");
        FMain->rbvMain->closeUp();
        idle();
        aTimes[FullReport] = msSince(start);

        start = Clock::now();
        FMain->SaveProject();
        idle();
        aTimes[Save] = msSince(start);
    }

private:
    void runModal(QWidget& aForm) {
        settle();
        if (aForm.objectName() == QLatin1String("frmDatenschutz")) { // the first start: agree
            if (auto* agree = aForm.findChild<QAbstractButton*>(QStringLiteral("btnAgree"))) agree->click();
            return;
        }
        if (aForm.objectName() != QLatin1String("frmResultOverview")) {
            std::fprintf(stderr, "a form nobody expected: %s\n", qPrintable(aForm.objectName()));
            aForm.close();
            return;
        }
        FCalcMs = msSince(FCalcStart);
        const QString next = GetResText(1457);
        // The channel step; the bolt step calculates with the bolt first and enables Videre when done.
        QAbstractButton* button = buttonWithText(aForm, next);
        if (!button) throw std::runtime_error("the overview has no Videre");
        button->click();
        waitFor(
            [&] {
                QAbstractButton* b = buttonWithText(aForm, next);
                return (b && b->isEnabled()) || !aForm.isVisible();
            },
            "the bolt step");
        if (QAbstractButton* b = buttonWithText(aForm, next); b && aForm.isVisible()) b->click();
        waitFor([&] { return !aForm.isVisible(); }, "the overview to close");
        FOverviewDone = true;
    }

    QTemporaryDir FUserFolder;
    DayDialogs* FDialogs = nullptr;
    std::optional<ui::ScopedModalRunner> FRunner;
    std::unique_ptr<shell::TFastriMainForm> FMain;
    Clock::time_point FCalcStart;
    double FCalcMs = 0;
    bool FOverviewDone = false;
};

double residentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

double mallocInUseMiB() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1 << 20);
}

double median(std::vector<double> aValues) {
    if (aValues.empty()) return 0;
    std::sort(aValues.begin(), aValues.end());
    const size_t n = aValues.size();
    return n % 2 ? aValues[n / 2] : (aValues[n / 2 - 1] + aValues[n / 2]) / 2;
}

std::vector<double> column(const std::vector<Times>& aRows, size_t aFrom, size_t aTo, int aStep) {
    std::vector<double> values;
    for (size_t i = aFrom; i < aTo && i < aRows.size(); ++i)
        values.push_back(aRows[i][size_t(aStep)]);
    return values;
}

// Copies the projects into a folder of its own.
void copyProjects(const QString& aFrom, const QString& aTo) {
    for (int size : kSizes) {
        QFile::remove(projectFile(aTo, size));
        if (!QFile::copy(projectFile(aFrom, size), projectFile(aTo, size)))
            throw std::runtime_error("the projects do not copy");
    }
}

// The fresh process: each project opened once before its timed open, then the steps on the 10-position
// project once before the timed run (the project restored before each). Prints the times on one line.
int runFresh(const QString& aProjects) {
    Day day;
    const QString folder = day.ScratchFile(QStringLiteral("projects"));
    QDir().mkpath(folder);
    copyProjects(aProjects, folder);
    Times times{};
    const Step opens[] = {OpenOne, OpenTen, OpenHundred, OpenThousand};
    for (int i = 0; i < 4; ++i) {
        day.Open(projectFile(folder, kSizes[i]));
        times[opens[i]] = day.Open(projectFile(folder, kSizes[i]));
    }
    times[OpenTenAgain] = times[OpenTen];
    times[OpenOneAgain] = times[OpenOne];
    for (int run = 0; run < 2; ++run) {
        copyProjects(aProjects, folder);
        day.Open(projectFile(folder, 10));
        day.WorkOnProject(times);
    }
    for (double ms : times)
        std::printf("%.4f ", ms);
    std::printf("\n");
    return day.Boxes() == 0 ? 0 : 1;
}

std::optional<Times> freshProcess(const QString& aProjects) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--fresh"), aProjects});
    if (!child.waitForFinished(300000) || child.exitCode() != 0) return std::nullopt;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != kStepCount) return std::nullopt;
    Times times{};
    for (int i = 0; i < kStepCount; ++i)
        times[size_t(i)] = fields[i].toDouble();
    return times;
}

int runDay(int aRounds, int aPairs, bool aNoTeardown) {
    Day day;
    QTemporaryDir pristine;
    day.WriteProjects(pristine.path());
    const QString folder = day.ScratchFile(QStringLiteral("projects"));
    QDir().mkpath(folder);
    copyProjects(pristine.path(), folder);

    const auto dayStart = Clock::now();
    std::vector<Times> rounds;
    std::vector<Times> fresh;
    double freshMs = 0;
    std::vector<std::pair<int, std::pair<double, double>>> memory; // round, resident and malloc's MiB
    for (int round = 1; round <= aRounds; ++round) {
        // Every round raises N from the same stored value.
        QFile::remove(projectFile(folder, 10));
        QFile::copy(projectFile(pristine.path(), 10), projectFile(folder, 10));
        Times times{};
        times[OpenOne] = day.Open(projectFile(folder, 1));
        times[OpenTen] = day.Open(projectFile(folder, 10));
        times[OpenHundred] = day.Open(projectFile(folder, 100));
        times[OpenThousand] = day.Open(projectFile(folder, 1000));
        times[OpenTenAgain] = day.Open(projectFile(folder, 10));
        day.WorkOnProject(times);
        times[OpenOneAgain] = day.Open(projectFile(folder, 1));
        rounds.push_back(times);
        if (round == 1 || round == 100 || round == aRounds)
            memory.push_back({round, {residentMiB(), mallocInUseMiB()}});
        // Fresh processes after the first rounds too, so that both windows pay alike for the caches a fresh
        // process takes over; only those beside the last rounds are compared.
        if (round <= aPairs || round > aRounds - aPairs) {
            const auto freshStart = Clock::now();
            const auto f = freshProcess(pristine.path());
            freshMs += msSince(freshStart);
            if (!f)
                std::fprintf(stderr, "a fresh process failed\n");
            else if (round > aRounds - aPairs)
                fresh.push_back(*f);
        }
        if (round % 20 == 0)
            std::fprintf(stderr, "round %d, %.0f s, resident %.1f MiB, malloc in use %.1f MiB\n", round,
                         msSince(dayStart) / 1000, residentMiB(), mallocInUseMiB());
    }
    const size_t n = rounds.size();
    const size_t window = std::min<size_t>(20, n);
    std::printf("%d rounds in %.0f s, besides %d fresh processes in %.0f s; %d message boxes\n", aRounds,
                (msSince(dayStart) - freshMs) / 1000, std::min(2 * aPairs, aRounds), freshMs / 1000,
                day.Boxes());
    std::printf("%-26s %12s %12s %10s %12s %10s\n", "step (median ms)", "first 20", "last 20", "last/first",
                "fresh", "last/fresh");
    for (int s = 0; s < kStepCount; ++s) {
        const double first = median(column(rounds, 0, window, s));
        const double last = median(column(rounds, n - window, n, s));
        const double freshMs = median(column(fresh, 0, fresh.size(), s));
        std::printf("%-26s %12.3f %12.3f %9.2fx %12.3f %9.2fx\n", kStepNames[s], first, last,
                    first > 0 ? last / first : 0, freshMs, freshMs > 0 ? last / freshMs : 0);
    }
    // The pairs one by one: the day's round beside the fresh process after it.
    std::vector<double> pairRatios[kStepCount];
    for (size_t i = 0; i < fresh.size(); ++i)
        for (int s = 0; s < kStepCount; ++s)
            if (fresh[i][size_t(s)] > 0)
                pairRatios[s].push_back(rounds[n - fresh.size() + i][size_t(s)] / fresh[i][size_t(s)]);
    std::printf("median of the pairs' ratios (day / fresh):");
    for (int s = 0; s < kStepCount; ++s)
        std::printf(" %.2f", median(pairRatios[s]));
    std::printf("\n");
    for (const auto& [round, mib] : memory)
        std::printf("after round %d: resident %.1f MiB, malloc in use %.1f MiB\n", round, mib.first,
                    mib.second);
    if (aNoTeardown) {
        std::fflush(stdout);
        _exit(0);
    }
    return day.Boxes() == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("FASTRION_MACHINE_ROOT"))
        qputenv("FASTRION_MACHINE_ROOT", FASTRION_BENCH_MACHINE_ROOT);
    // Started as the program starts (app::RunProgram).
    platform::AdviseHugeHeapPages();
    PrepareGLApplication(GLShareContextTime::OnFirstUse);
    // The options are the benchmark's own: the main window takes a program argument for a file to open.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int programArgc = 1;
    app::TFastrionApplication application(programArgc, argv);
    try {
        if (arguments.size() == 3 && arguments[1] == QLatin1String("--fresh")) return runFresh(arguments[2]);
        int rounds = 200, pairs = 20;
        for (int i = 1; i + 1 < arguments.size(); ++i) {
            if (arguments[i] == QLatin1String("--rounds")) rounds = std::max(1, arguments[i + 1].toInt());
            if (arguments[i] == QLatin1String("--pairs")) pairs = std::max(0, arguments[i + 1].toInt());
        }
        return runDay(rounds, std::min(pairs, rounds), arguments.contains(QLatin1String("--no-teardown")));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_workday: %s\n", e.what());
        return 2;
    }
}
