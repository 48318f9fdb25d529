#include "SanitizerBuild.h"
#include "app/FastrionApplication.h"
#include "app/ProgramStart.h"

#include "QStringPrinter.h"

#include "input/InputPageRegistry.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DialogService.h"
#include "platform/Exception.h"
#include "platform/PostedMessages.h"
#include "platform/SettingsStore.h"
#include "reports/ReportModuleRegistry.h"
#include "ui/QtDialogService.h"

#include <QTemporaryDir>

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if FASTRION_ASAN
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Qt's widget event delivery does not free what it holds (the mouse events it copies, the button's press
// state, accessibility objects) when an error unwinds through it; those blocks are Qt's, so the leak check
// leaves out what a click road allocates.
struct QtUnwindAllocations {
#if FASTRION_ASAN
    QtUnwindAllocations() {
        __lsan_disable();
    }
    ~QtUnwindAllocations() {
        __lsan_enable();
    }
#endif
};

app::TFastrionApplication& application() {
    return *static_cast<app::TFastrionApplication*>(QCoreApplication::instance());
}

class ApplicationErrors : public ::testing::Test {
protected:
    void SetUp() override {
        auto dialogs = std::make_unique<platform::ScriptedDialogService>();
        FDialogs = dialogs.get();
        platform::DialogService::install(std::move(dialogs));
    }
    void TearDown() override { platform::DialogService::install(nullptr); }

    platform::ScriptedDialogService* FDialogs = nullptr;
};

// How an escaping exception reaches the event loop: a click's handler, a posted message, a timer.
struct Road {
    const char* name;
    std::function<void(std::function<void()>)> run;
};

void throwing(const std::function<void()>& raise) {
    raise();
}

const Road kRoads[] = {
    {"action",
     [](std::function<void()> raise) {
         [[maybe_unused]] QtUnwindAllocations unwinding;
         QAction action(QStringLiteral("Test"));
         QObject::connect(&action, &QAction::triggered, [&] { throwing(raise); });
         QToolButton button;
         button.setDefaultAction(&action);
         button.show();
         QTest::mouseClick(&button, Qt::LeftButton);
     }},
    {"click",
     [](std::function<void()> raise) {
         [[maybe_unused]] QtUnwindAllocations unwinding;
         QPushButton button;
         QObject::connect(&button, &QPushButton::clicked, [&] { throwing(raise); });
         button.show();
         QTest::mouseClick(&button, Qt::LeftButton);
     }},
    {"posted message",
     [](std::function<void()> raise) {
         platform::MessageReceiver receiver([&](uint32_t, intptr_t, intptr_t) { throwing(raise); });
         platform::postMessage(receiver.handle(), 1030, 0, 0);
         QCoreApplication::processEvents();
     }},
    {"timer",
     [](std::function<void()> raise) {
         bool fired = false;
         QTimer::singleShot(0, [&] {
             fired = true;
             throwing(raise);
         });
         while (!fired)
             QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
     }},
};

} // namespace

TEST_F(ApplicationErrors, AnEscapingExceptionGivesOneErrorBoxWithItsMessage) {
    struct Raise {
        std::function<void()> raise;
        QString text;
    };
    const Raise raises[] = {
        {[] { throw Exception(QStringLiteral("Die Datei fehlt.")); }, QStringLiteral("Die Datei fehlt.")},
        {[] { throw std::runtime_error("bad length"); }, QStringLiteral("bad length")},
        {[] { throw 42; }, QStringLiteral("Der opstod en uventet fejl.")},
    };
    for (const Road& road : kRoads) {
        for (const Raise& raise : raises) {
            const size_t before = FDialogs->asked().size();
            road.run(raise.raise);
            ASSERT_EQ(FDialogs->asked().size(), before + 1) << road.name;
            const auto& box = FDialogs->asked().back();
            EXPECT_EQ(box.kind, platform::MessageKind::Error) << road.name;
            EXPECT_EQ(box.text, raise.text) << road.name;
            EXPECT_EQ(box.buttons, platform::DialogButtons(platform::dbOK)) << road.name;
        }
    }
    // The program goes on: the next click runs.
    QPushButton button;
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

namespace {

// A box that, while it is shown, lets a posted message run whose handler raises as well.
class ReenteringDialogs : public platform::ScriptedDialogService {
public:
    platform::DialogButton messageBox(platform::MessageKind kind, const QString& caption, const QString& text,
                                      platform::DialogButtons buttons, platform::DialogButton def) override {
        platform::MessageReceiver receiver(
            [](uint32_t, intptr_t, intptr_t) { throw Exception(QStringLiteral("second")); });
        platform::postMessage(receiver.handle(), 1027, 0, 0);
        QCoreApplication::processEvents();
        return ScriptedDialogService::messageBox(kind, caption, text, buttons, def);
    }
};

} // namespace

TEST(ApplicationErrorBox, AnExceptionWhileTheBoxIsShownIsOnlyLogged) {
    auto dialogs = std::make_unique<ReenteringDialogs>();
    ReenteringDialogs* asked = dialogs.get();
    platform::DialogService::install(std::move(dialogs));
    const int before = application().ErrorBoxesShown();
    platform::MessageReceiver receiver(
        [](uint32_t, intptr_t, intptr_t) { throw Exception(QStringLiteral("first")); });
    platform::postMessage(receiver.handle(), 1027, 0, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(asked->asked().size(), 1u);
    EXPECT_EQ(asked->asked()[0].text, "first");
    EXPECT_EQ(application().ErrorBoxesShown(), before + 1);
    platform::DialogService::install(nullptr);
}

// A bound on the address space of the process, lifted again at the end of the scope.
class AddressSpaceBound {
public:
    explicit AddressSpaceBound(rlim_t aLimit) {
        getrlimit(RLIMIT_AS, &FBefore);
        const rlimit bound{aLimit, FBefore.rlim_max};
        FSet = setrlimit(RLIMIT_AS, &bound) == 0;
    }
    ~AddressSpaceBound() { setrlimit(RLIMIT_AS, &FBefore); }
    bool set() const { return FSet; }

private:
    rlimit FBefore{};
    bool FSet = false;
};

// The handler builds the text of what() first; when there is no memory for it (the error of a calculation
// that ran out of memory), the box shows the fixed text and the program goes on.
TEST_F(ApplicationErrors, AnErrorWhoseTextFindsNoMemoryStillGivesItsBox) {
    if (FASTRION_ASAN) GTEST_SKIP() << "the sanitizers' allocators reserve beyond any bound";
    const std::runtime_error error(std::string(size_t(32) << 20, 'x'));
    const size_t before = FDialogs->asked().size();
    {
        // 16 MiB beyond what is mapped now: too little for the 64 MiB of the text in UTF-16.
        std::ifstream status("/proc/self/status");
        long sizeKb = -1;
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmSize:", 0) == 0) sizeKb = std::stol(line.substr(7));
        ASSERT_GT(sizeKb, 0);
        const AddressSpaceBound bound((rlim_t(sizeKb) << 10) + (rlim_t(16) << 20));
        ASSERT_TRUE(bound.set());
        platform::MessageReceiver receiver([&](uint32_t, intptr_t, intptr_t) { throw error; });
        platform::postMessage(receiver.handle(), 1027, 0, 0);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(FDialogs->asked().size(), before + 1);
    EXPECT_EQ(FDialogs->asked().back().text, QStringLiteral("Der opstod en uventet fejl."));
}

TEST(ProgramStart, FloatingPointExceptionsAreMasked) {
    feenableexcept(FE_DIVBYZERO);
    ASSERT_NE(fegetexcept(), 0);
    EXPECT_TRUE(app::MaskFloatingPointExceptions());
    volatile double zero = 0;
    EXPECT_TRUE(std::isinf(1 / zero));
}

TEST(ProgramStart, InstallsTheDialogServiceAndTheProjectFileFormat) {
    platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                     platform::SettingsStore::inMemory());
    app::InstallProgramServices();
    EXPECT_NE(dynamic_cast<ui::QtDialogService*>(&platform::DialogService::instance()), nullptr);
    // The result panel and every report module, the program block's European one included, are registered.
    EXPECT_TRUE(input::IsInputPageRegistered(QStringLiteral("TfrmZRBResult")));
    for (const char* module : {"TDataModulReport_EU", "TDataModulReport_AS5216", "TDataModulReport_EN1992_4",
                               "TDataModulReport_CustomEU"})
        EXPECT_TRUE(IsReportModuleRegistered(QLatin1String(module))) << module;

    // A project the project-file module writes loads back through the project.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Halle 3.zrb"));
    TProject written;
    written.FBauvorhaben = QStringLiteral("Halle 3");
    written.Positions().NewPosition()->FNumber = QStringLiteral("Pos. 7");
    written.SaveToFile(file);
    TProject read;
    ASSERT_TRUE(read.LoadFromFile(file));
    EXPECT_EQ(read.FBauvorhaben, "Halle 3");
    ASSERT_EQ(read.Positions().Count(), 1);
    EXPECT_EQ(read.Positions().Items(0)->FNumber, "Pos. 7");
    EXPECT_EQ(read.Positions().Items(0)->ToJSON(), written.Positions().Items(0)->ToJSON());

    platform::DialogService::install(nullptr);
    platform::SettingsStore::install(nullptr, nullptr);
}

// A save beyond the file-size limit (ulimit -f) fails with the save error instead of ending the program with
// SIGXFSZ, and the old file stays. Run in a forked child, which takes the limit and the signal's setting.
TEST(ProgramStart, ASaveBeyondTheFileSizeLimitFailsAndKeepsTheOldFile) {
    platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                     platform::SettingsStore::inMemory());
    app::InstallProgramServices();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Halle 3.zrb"));
    TProject written;
    for (int i = 0; i < 20; ++i)
        written.Positions().NewPosition()->FNumber = QStringLiteral("Pos. %1").arg(i);
    written.SaveToFile(file);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    ASSERT_GT(before.size(), 2048);
    written.Positions().NewPosition()->FNumber = QStringLiteral("Pos. 21");

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        app::IgnoreFileSizeLimitSignal();
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        int outcome = 3;
        try {
            written.SaveToFile(file);
            outcome = 1;
        } catch (const Exception& e) {
            outcome = e.message().startsWith(QStringLiteral("Kan ikke skrive \"") + file) ? 0 : 2;
        }
        _exit(outcome);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved, 2: another error, 3: no error";
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    platform::DialogService::install(nullptr);
    platform::SettingsStore::install(nullptr, nullptr);
}
