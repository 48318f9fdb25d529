// Journeys that once crashed the running program: a bracket kind and a design code chosen from the ribbon's
// menus with Canada stored, and bracket geometry typed faster than the program answers each field.
#include "Journey.h"
#include "JourneySteps.h"

#include "input/EingabeBracket.h"
#include "shell/FastriMain.h"
#include "ui/kit/LineEdits.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <dlfcn.h>

#include <gtest/gtest.h>

using journey::Journey;

namespace {

// Watches a ribbon button for being freed while an event loop runs under it: the menu of a drop-down
// button runs in a nested event loop under the button's mouse press.
class FreedUnderItsPress {
public:
    explicit FreedUnderItsPress(QToolButton* aButton) {
        EXPECT_NE(aButton, nullptr);
        if (aButton)
            QObject::connect(aButton, &QObject::destroyed, &FContext,
                             [this] { FFreed = FFreed || QThread::currentThread()->loopLevel() > 0; });
    }
    bool operator()() const { return FFreed; }

private:
    QObject FContext;
    bool FFreed = false;
};

TEST(JourneyCrashes, TheBracketMenuAndTheDesignCodeMenuWithCanadaStored) {
    Journey::Options options;
    options.StoredDesignCode = int(pmCanada);
    Journey j(options);
    journey::Steps steps(j);
    ASSERT_EQ(steps.DesignCodeShown(), journey::DesignCodeCaption(pmCanada));
    ASSERT_EQ(steps.ChannelPositionShown(), journey::ChannelPositionCaption(cpWand));
    {
        const FreedUnderItsPress freed(j.RibbonButtonOf(QStringLiteral("rgiLasteinleitung")));
        steps.ChooseChannelPosition(cpTopOfSlabBracket);
        EXPECT_FALSE(freed()) << "the bracket menu's button was freed while its menu ran";
    }
    EXPECT_EQ(steps.ChannelPositionShown(), journey::ChannelPositionCaption(cpTopOfSlabBracket));
    EXPECT_TRUE(steps.BracketPageShown());
    EXPECT_TRUE(steps.DrawingShown());
    {
        const FreedUnderItsPress freed(j.RibbonButtonOf(QStringLiteral("bsiDesignMethod")));
        steps.SwitchDesignCode(pmUSA_metric);
        EXPECT_FALSE(freed()) << "the design code menu's button was freed while its menu ran";
    }
    EXPECT_EQ(steps.DesignCodeShown(), journey::DesignCodeCaption(pmUSA_metric));
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("crash-bracket-menu-canada")));
}

// A user's keys and clicks as the X server delivers them (its test extension): they wait in the program's
// window-system queue while the program is busy, as keys typed ahead do. Available on an X display only.
class XInput {
public:
    XInput() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        FX11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        FXTest = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!FX11 || !FXTest) return;
        resolve(FX11, "XOpenDisplay", FOpenDisplay);
        resolve(FX11, "XCloseDisplay", FCloseDisplay);
        resolve(FX11, "XStringToKeysym", FStringToKeysym);
        resolve(FX11, "XKeysymToKeycode", FKeysymToKeycode);
        resolve(FX11, "XSync", FSync);
        resolve(FXTest, "XTestFakeKeyEvent", FFakeKey);
        resolve(FXTest, "XTestFakeButtonEvent", FFakeButton);
        resolve(FXTest, "XTestFakeMotionEvent", FFakeMotion);
        if (FOpenDisplay && FCloseDisplay && FStringToKeysym && FKeysymToKeycode && FSync && FFakeKey &&
            FFakeButton && FFakeMotion)
            FDisplay = FOpenDisplay(nullptr);
    }
    ~XInput() {
        if (FDisplay) FCloseDisplay(FDisplay);
        for (void* library : {FXTest, FX11})
            if (library) dlclose(library);
    }
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    bool IsAvailable() const { return FDisplay != nullptr; }
    void Click(const QWidget& aWidget) {
        const QPoint at = aWidget.mapToGlobal(aWidget.rect().center());
        FFakeMotion(FDisplay, -1, at.x(), at.y(), 0);
        FFakeButton(FDisplay, 1, 1, 0);
        FFakeButton(FDisplay, 1, 0, 0);
    }
    void Type(const QString& aText) {
        for (const QChar c : aText)
            Key(QString(c).toLatin1().constData());
    }
    // A key by its X name ("Tab", "1").
    void Key(const char* aName) {
        const unsigned int code = FKeysymToKeycode(FDisplay, FStringToKeysym(aName));
        FFakeKey(FDisplay, code, 1, 0);
        FFakeKey(FDisplay, code, 0, 0);
    }
    // Waits until the server has taken every event (it hands them on to the program at once).
    void Sync() { FSync(FDisplay, 0); }

private:
    template <class Function> static void resolve(void* aLibrary, const char* aName, Function& aFunction) {
        aFunction = reinterpret_cast<Function>(dlsym(aLibrary, aName));
    }

    void* FX11 = nullptr;
    void* FXTest = nullptr;
    void* FDisplay = nullptr;
    void* (*FOpenDisplay)(const char*) = nullptr;
    int (*FCloseDisplay)(void*) = nullptr;
    unsigned long (*FStringToKeysym)(const char*) = nullptr;
    unsigned char (*FKeysymToKeycode)(void*, unsigned long) = nullptr;
    int (*FSync)(void*, int) = nullptr;
    int (*FFakeKey)(void*, unsigned int, int, unsigned long) = nullptr;
    int (*FFakeButton)(void*, unsigned int, int, unsigned long) = nullptr;
    int (*FFakeMotion)(void*, int, int, int, unsigned long) = nullptr;
};

TEST(JourneyCrashes, BracketGeometryTypedWithoutPausesBetweenTheFields) {
    Journey j; // the program's first design code, EN 1992-4
    journey::Steps steps(j);
    steps.ChooseChannelPosition(cpTopOfSlabBracket);
    ASSERT_TRUE(steps.BracketPageShown());
    auto* page = dynamic_cast<input::TfrmCustomEingabeBracket*>(j.MainWindow().Page(shell::mgBracket));
    ASSERT_NE(page, nullptr);
    const QPointer<QWidget> pageAlive = page;

    XInput input;
    if (!input.IsAvailable()) GTEST_SKIP() << "typing ahead needs the X display's test extension";
    j.MainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j.MainWindow()));

    // a_r2 = 160 Tab, b = 250 Tab, d_s = 120 Tab, all of it typed before the program answers the first.
    const std::pair<kit::NumericEdit*, const char*> fields[] = {
        {page->edtUeberstandVorn, "160"}, {page->edtBreite, "250"}, {page->edtSchraubenabstand, "120"}};
    for (const auto& [edit, text] : fields) {
        ASSERT_NE(edit, nullptr);
        input.Click(*edit);
        input.Type(QString::fromLatin1(text));
        input.Key("Tab");
    }
    input.Sync();
    // The program works through the queued keys; the last field's value ends it.
    Journey::WaitFor(
        [&] {
            return pageAlive.isNull() ||
                   page->edtSchraubenabstand->value() == QString::fromLatin1(fields[2].second).toDouble();
        },
        5000);
    Journey::Settle(50);
    ASSERT_FALSE(pageAlive.isNull());
    for (const auto& [edit, text] : fields)
        EXPECT_DOUBLE_EQ(edit->value(), QString::fromLatin1(text).toDouble())
            << edit->objectName().toStdString();
    EXPECT_TRUE(steps.DrawingShown());
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("crash-bracket-typing")));
}

} // namespace
