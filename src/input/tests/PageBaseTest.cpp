/*
 * Exercises the base class of the input pages with small pages built on the spot: creation and
 * destruction, fitting into a host widget, wheel scrolling, mouse press hooks, drawing requests,
 * change delivery and the page registry. Each test constructs a PageTestEnvironment before its
 * pages, so the environment and the dmZRB behind it outlive them. TestPage writes the calls it
 * receives to log and pressed, which lets a test compare their exact order. HostedPage embeds such
 * a page in a window too small for it, giving the scroll and press tests a real viewport.
 */
#include "calculation/CatalogListsAdapter.h"
#include "input/CustomEingabe.h"
#include "input/InputPageRegistry.h"
#include "input/InputServices.h"
#include "input/tests/support/PageTestSupport.h"
#include "input/tests/support/WidgetTestSupport.h"
#include "model/ZRBDataModule.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"

#include "QStringPrinter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace input;

namespace {

// A page with a layout control: an edit, a label, a nested group holding a check box and an image combo.
class TestPage : public TfrmCustomEingabe {
public:
    // Builds a page taller than its host: the minimum height of 1000 set on Content() stands
    // against a host of 200 pixels, so the scroll bar gets the range that the wheel tests depend
    // on.
    explicit TestPage(QWidget* aOwner = nullptr) : TfrmCustomEingabe(aOwner) {
        auto* layout = new QVBoxLayout(Content());
        layout->setContentsMargins(0, 0, 0, 0);
        lcMain = new kit::LayoutControl(Content());
        layout->addWidget(lcMain);
        edit = new kit::NumericEdit;
        lgMain = lcMain->root();
        lgMain->addItem(QStringLiteral("Member thickness"), edit);
        label = new QLabel(QStringLiteral("Edge distances"));
        lgMain->addItem(QString(), label);
        // The check box and the combo sit two groups below the root, so a press that arrives from
        // the check box shows that HookControlMouseDown() descends through nested groups.
        kit::LayoutGroup* outer =
            lgMain->addGroup(QStringLiteral("lgOuter"), kit::LayoutGroup::Orientation::Vertical);
        kit::LayoutGroup* inner =
            outer->addGroup(QStringLiteral("lgInner"), kit::LayoutGroup::Orientation::Horizontal);
        check = new kit::CheckBox(QStringLiteral("Cracked concrete"));
        inner->addItem(QString(), check);
        combo = new kit::ImageCombo;
        for (int i = 0; i < 200; ++i)
            combo->addImageItem(QStringLiteral("Grade %1").arg(i), -1, i);
        combo->setMaxVisibleItems(5); // a list longer than the screen scrolls in every style
        // Index 2 has entries on both sides, so a wheel step that reached the closed combo would
        // change the selection in either direction.
        combo->setCurrentIndex(2);
        inner->addItem(QStringLiteral("Grade"), combo);
        lgMain->addStretch();
        Content()->setMinimumHeight(1000);
        // Must stay the last statement of the constructor: AfterCreate() copies this flag, and
        // true then means that the whole body had run.
        constructed = true;
    }

    // Needs the finished page, because check is set by the constructor above. A virtual call from
    // the base's constructor would not reach this override, so creation has to call it after
    // construction.
    void AfterCreate() override {
        TfrmCustomEingabe::AfterCreate();
        afterCreateSawConstructor = constructed;
        check->setTag(4711);
    }
    // The base runs before the entry is logged, so whatever the base calls appears in the log
    // ahead of "FormShow".
    void FormShow(QObject* Sender) override {
        TfrmCustomEingabe::FormShow(Sender);
        log << QStringLiteral("FormShow");
    }
    // Logs without calling the base, as NotifyChange() does, so the log holds the bare sequence of
    // calls.
    void UpdateVisibilities() override { log << QStringLiteral("UpdateVisibilities"); }
    void NotifyChange(int aLastChangedItem) override {
        log << QStringLiteral("NotifyChange %1").arg(aLastChangedItem);
    }
    // Keeps just the sender; the press test compares the senders and their order, not buttons or
    // positions.
    void ControlMouseDown(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) override {
        pressed.push_back(Sender);
    }
    // Takes both routes to the drawing: a direct call on the window, which is skipped while there
    // is none, and two update requests that go out in this order.
    void ConstructionClicked(int aSortOrder) override {
        WithGraphicWindow([aSortOrder](TGraphicWindow& window) { window.HighlightConstuction(aSortOrder); });
        DoSetGrafikUpdateAction(uaUpdate);
        DoSetGrafikUpdateAction(uaZoomSchiene);
    }

    // The control pointers have no initial value; they are valid once the constructor body has
    // assigned them.
    kit::LayoutControl* lcMain;
    kit::LayoutGroup* lgMain;
    kit::NumericEdit* edit;
    QLabel* label;
    kit::CheckBox* check;
    kit::ImageCombo* combo;
    // Default member initializers run before the constructor body, so the flag reads false until
    // the body's last line.
    bool constructed = false;
    bool afterCreateSawConstructor = false;
    QStringList log;
    std::vector<QObject*> pressed;
};

// A page placed in a host window of 300 x 200 pixels.
struct HostedPage {
    // Declared before page because members are destroyed in reverse order: the page goes first.
    // The other way round the host would delete its child widget while page still owned it.
    QWidget host;
    TPagePtr<TestPage> page;
    HostedPage() : page(createPage<TestPage>(&host)) {
        host.resize(300, 200);
        showActive(&host);
    }
    QScrollBar* bar() const { return page->ScrollBox()->verticalScrollBar(); }
};

// Delivers the event straight to aTarget and returns after it was handled. The delta is in Qt's
// eighths of a degree: 120 is one notch of a common mouse wheel, and a negative value turns it
// down.
void turnWheel(QWidget* aTarget, int aDelta) {
    const QPointF at(5, 5);
    QWheelEvent wheel(at, aTarget->mapToGlobal(at), QPoint(), QPoint(0, aDelta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(aTarget, &wheel);
}

// A turn that the target leaves unhandled travels to its parents, as Qt does with the wheel of the mouse.
void turnWheelPropagating(QWidget* aTarget, int aDelta) {
    // Each level gets a new event, since the position has to be mapped from that widget and the
    // accepted state must not carry over from the level below. The walk ends at the first widget
    // that accepts, or after the one without a parent.
    for (QWidget* w = aTarget; w; w = w->parentWidget()) {
        const QPointF at(5, 5);
        QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, aDelta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &wheel);
        if (wheel.isAccepted()) return;
    }
}

} // namespace

// The log is compared after show() and holds exactly two entries, so creating the page has logged
// neither call. UpdateVisibilities comes first because TestPage::FormShow() runs its base before
// it logs.
TEST(PageBase, CreatePageRunsAfterCreateOnTheCompletePageAndConstructorEventsReachOverrides) {
    PageTestEnvironment env;
    auto page = createPage<TestPage>();
    EXPECT_TRUE(page->afterCreateSawConstructor) << "AfterCreate runs after the page's own constructor";
    EXPECT_EQ(page->check->tag(), 4711);
    EXPECT_FALSE(page->OnSetGrafikUpdateAction()) << "cleared at construction";
    page->resize(300, 200);
    page->show();
    EXPECT_EQ(page->log, (QStringList{QStringLiteral("UpdateVisibilities"), QStringLiteral("FormShow")}))
        << "the show event bound by the base runs the page's FormShow, whose base calls UpdateVisibilities";
}

TEST(PageBase, FreeingAPageRunsItsFormDestroyOverride) {
    struct DestroyedPage : TestPage {
        // Points to a variable outside the page, since a member could not be read after the page
        // is freed. It has to be set before page.reset(), as FormDestroy() dereferences it without
        // a check.
        bool* destroyed = nullptr;
        // A virtual call made from the base's destructor would no longer arrive here, so a flag
        // set to true shows that FormDestroy() runs while the page is still whole.
        void FormDestroy(QObject* Sender) override {
            TestPage::FormDestroy(Sender);
            *destroyed = true;
        }
    };
    PageTestEnvironment env;
    bool destroyed = false;
    auto page = createPage<DestroyedPage>();
    page->destroyed = &destroyed;
    page.reset();
    EXPECT_TRUE(destroyed);
}

TEST(PageBase, AnEmbeddedPageIsWhiteAndFillsItsHost) {
    PageTestEnvironment env;
    HostedPage hosted;
    EXPECT_EQ(hosted.page->geometry(), hosted.host.rect());
    // The new size differs from the initial 300 x 200 in both directions, so the match below can
    // only come from the page following its host.
    hosted.host.resize(420, 260);
    EXPECT_EQ(hosted.page->size(), QSize(420, 260));
    EXPECT_EQ(hosted.page->palette().color(QPalette::Window), QColor(Qt::white));
}

// The host gets the height the page's layout needs at the host's width, and again when a control grows after
// the fit (a button taking the skin's padding, rows added to an embedded page) and when a wrapping caption
// meets another width.
TEST(PageBase, TheFittedParentHeightFollowsTheContent) {
    // Derives from the base and not from TestPage, whose minimum height of 1000 would hide the
    // natural height of the layout.
    struct FittedPage : TfrmCustomEingabe {
        explicit FittedPage(QWidget* aOwner) : TfrmCustomEingabe(aOwner) {
            auto* layout = new QVBoxLayout(Content());
            layout->setContentsMargins(0, 0, 0, 0);
            lcMain = new kit::LayoutControl(Content());
            layout->addWidget(lcMain);
            radio = new kit::RadioButton(
                QStringLiteral("Yielding of the attached part (D.3.3.4.3 b and D.3.3.5.3 b) under the load"));
            // With word wrap the caption's height depends on its width, which is what makes the
            // fitted height change when the host gets narrower.
            radio->setWordWrap(true);
            lcMain->root()->addItem(QString(), radio);
            edit = new kit::NumericEdit;
            lcMain->root()->addItem(QStringLiteral("Thickness"), edit);
        }
        void NotifyChange(int) override {}
        kit::LayoutControl* lcMain;
        kit::RadioButton* radio;
        kit::NumericEdit* edit;
    };
    PageTestEnvironment env;
    QWidget window;
    // The host has no layout of its own, so its height changes through the test's resize calls and
    // through the page. Being a child of window, it also outlives the page, which is declared
    // later and freed first.
    auto* host = new QWidget(&window);
    host->resize(900, 100);
    auto page = createPage<FittedPage>(host);
    showActive(&window);
    page->FitParentHeight(*page->lcMain);
    const int wide = host->height();
    EXPECT_EQ(wide, page->lcMain->naturalHeight());
    EXPECT_EQ(page->radio->height(), page->radio->sizeHint().height()) << "one line";

    // Passes the current height back unchanged, so growth seen afterwards comes from the page. The
    // pending layout requests are handled in processEvents(), which therefore has to run before
    // the checks.
    host->resize(160, host->height());
    QApplication::processEvents();
    EXPECT_GT(host->height(), wide) << "the caption breaks into lines";
    EXPECT_LE(page->radio->width(), 160);
    // Together with the width limit this shows that the caption is wrapped and has room for all
    // its lines, not cut off at the host's edge.
    EXPECT_GE(page->radio->height(), page->radio->heightForWidth(page->radio->width()));
    EXPECT_FALSE(page->ScrollBox()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(page->ScrollBox()->horizontalScrollBar()->isVisible());

    const int narrow = host->height();
    // The edit is forced to grow by 40 pixels, and the host has to grow by the same 40: less would
    // clip the page, more would leave a gap.
    page->edit->setMinimumHeight(page->edit->height() + 40);
    QTest::qWait(50); // the layouts' requests travel up one level per pass
    EXPECT_EQ(host->height(), narrow + 40);
}

TEST(PageBase, AWheelStepMovesTenPixelsWithinTheScrollLimits) {
    PageTestEnvironment env;
    HostedPage hosted;
    // A scroll area receives the wheel on its viewport, so the event is sent there and not to the
    // scroll box itself.
    QWidget* viewport = hosted.page->ScrollBox()->viewport();
    const int maximum = hosted.bar()->maximum();
    // The cases start at up to 50 and also work from the bottom end. With a shorter range
    // setValue() would clamp the start values and the rows would no longer test what they say.
    ASSERT_GT(maximum, 100);
    struct Case {
        int start;
        int delta;
        int expected;
    };
    // The direction counts, not the size of the delta: -15 moves 50 to 60 just as -120 would. Near
    // the ends the result is clamped: 5 - 10 gives 0, and maximum - 4 + 10 gives maximum.
    const Case cases[] = {
        {0, -120, 10},                // down
        {50, 120, 40},                // up
        {0, 120, 0},                  // at the top
        {5, 120, 0},                  // clamped at the top
        {maximum, -120, maximum},     // at the bottom
        {maximum - 4, -120, maximum}, // clamped at the bottom
        {50, -15, 60},                // a fine wheel notch is still one step
    };
    for (const Case& c : cases) {
        hosted.bar()->setValue(c.start);
        turnWheel(viewport, c.delta);
        EXPECT_EQ(hosted.bar()->value(), c.expected) << "start " << c.start << " delta " << c.delta;
    }
}

TEST(PageBase, TheWheelOverAClosedImageComboScrollsThePageAndOverItsOpenListScrollsTheList) {
    PageTestEnvironment env;
    HostedPage hosted;
    kit::ImageCombo* combo = hosted.page->combo;
    hosted.bar()->setValue(0);
    // Starts at the combo and walks up its parents, so the step reaches the page only if the
    // closed combo leaves the event unaccepted.
    turnWheelPropagating(combo, -120);
    EXPECT_EQ(combo->itemIndex(), 2) << "a closed combo keeps its selection";
    EXPECT_EQ(hosted.bar()->value(), 10) << "the page behind scrolls";

    combo->showPopup();
    ASSERT_TRUE(combo->isDroppedDown());
    QScrollBar* listBar = combo->view()->verticalScrollBar();
    const int listBefore = listBar->value();
    // Sent to the list's viewport alone. The page's bar must stay at the 10 reached before, and
    // the selection must stay at 2, while the list moves.
    turnWheel(combo->view()->viewport(), -120);
    // How far a list moves per wheel step depends on style and settings, so any movement down is
    // enough here.
    EXPECT_GT(listBar->value(), listBefore) << "the open list scrolls";
    EXPECT_EQ(hosted.bar()->value(), 10);
    EXPECT_EQ(combo->itemIndex(), 2);
    combo->hidePopup();
}

TEST(PageBase, HookControlMouseDownReachesNestedControlsAndLabelsAsSender) {
    PageTestEnvironment env;
    HostedPage hosted;
    TestPage& page = *hosted.page;
    page.HookControlMouseDown(&page);
    // The senders are compared as an exact list below, so a second hook on the same controls would
    // show as repeated entries.
    page.HookControlMouseDown(&page); // hooking again adds nothing
    QTest::mousePress(page.check, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QTest::mousePress(page.label, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QTest::mousePress(page.edit, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    // Presses near the bottom right corner of the layout control. The stretch added last keeps the
    // items at the top, so the press hits the control itself and not a child.
    QTest::mousePress(page.lcMain, Qt::LeftButton, Qt::NoModifier,
                      QPoint(page.lcMain->width() - 2, page.lcMain->height() - 2));
    EXPECT_EQ(page.pressed, (std::vector<QObject*>{page.check, page.label, page.edit, page.lcMain}))
        << "a press the label leaves unhandled reaches no parent";
}

// One page is asked under every mode in turn, so IsLegacyDesignCode() has to read the mode at each
// call and not keep the one in force when the page was created. The two USA modes give different
// answers, so the country alone does not decide.
TEST(PageBase, LegacyDesignCodeAndMetricMode) {
    struct Case {
        TProductMode mode;
        bool legacy;
    };
    const Case cases[] = {
        {pmEurope, true},
        {pmUSA_imperial, false},
        {pmUSA_metric, true},
        {pmCanada, true},
        {pmHongKong, true},
        {pmAustralia, false},
        {pmEN1992_4_2018, false},
        {pmEN1992_4_2018_D, false},
        {pmEN1992_4_2018_CH, false},
        {pmEN1992_4_2018_UK, false},
    };
    PageTestEnvironment env;
    auto page = createPage<TestPage>();
    for (const Case& c : cases) {
        env.SetProductMode(c.mode);
        EXPECT_EQ(page->IsLegacyDesignCode(), c.legacy) << int(c.mode);
    }
}

TEST(PageBase, DrawingRequestsAndTheDrawingWindowThroughTheDataModule) {
    PageTestEnvironment env;
    auto page = createPage<TestPage>();
    page->ConstructionClicked(521); // no receiver, no window: nothing happens
    EXPECT_TRUE(env.graphic().calls.isEmpty());

    DrawingRequestRecorder collector;
    // Connected only now, after the call above has shown that a page without a receiver and
    // without a window can still be clicked.
    collector.Connect(*page);
    env.UseGraphicWindow();
    page->ConstructionClicked(521);
    page->ConstructionClicked(526);
    EXPECT_EQ(env.graphic().calls, (QStringList{QStringLiteral("HighlightConstuction 521"),
                                                QStringLiteral("HighlightConstuction 526")}));
    // Two clicks give four requests, kept in the order sent and with repeats, whereas pending is a
    // set in which the same four collapse to two.
    EXPECT_EQ(collector.received,
              (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomSchiene, uaUpdate, uaZoomSchiene}));
    EXPECT_EQ(collector.pending, (std::set<TGrafikUpdateAction>{uaUpdate, uaZoomSchiene}));
}

TEST(PageBase, TheHarnessDeliversTheChangeQueueToEveryPageThenUpdatesTheirVisibilities) {
    PageTestEnvironment env;
    auto first = createPage<TestPage>();
    auto second = createPage<TestPage>();
    env.Attach(*first);
    env.Attach(*second);
    env.UseGraphicWindow();
    // Neither page has been shown, so both logs are empty up to here and hold only what this
    // change brings. Although two pages and the drawing window receive item 2003, delivered lists
    // it once.
    dmZRB->ProjectChanged(2003);
    const QStringList expected{QStringLiteral("NotifyChange 2003"), QStringLiteral("UpdateVisibilities")};
    EXPECT_EQ(first->log, expected);
    EXPECT_EQ(second->log, expected);
    EXPECT_EQ(env.graphic().calls, QStringList{QStringLiteral("NotifyChange 2003")});
    EXPECT_EQ(env.delivered, std::vector<int>{2003});
}

TEST(PageRegistry, CreatesARegisteredPageByClassNameAndNothingForAnUnknownName) {
    PageTestEnvironment env;
    RegisterInputPageClass<TestPage>(QStringLiteral("TfrmEingabeTest"));
    auto page = CreateInputPage(QStringLiteral("TfrmEingabeTest"));
    ASSERT_NE(page, nullptr);
    auto* testPage = dynamic_cast<TestPage*>(page.get());
    ASSERT_NE(testPage, nullptr);
    // Shows that a page made by name goes through the same AfterCreate() step as one made by
    // createPage().
    EXPECT_TRUE(testPage->afterCreateSawConstructor);
    EXPECT_EQ(CreateInputPage(QStringLiteral("TfrmEingabeUnknown")), nullptr);
    EXPECT_EQ(CreateInputPage(QStringLiteral("tfrmeingabetest")), nullptr) << "class names match exactly";
    // Taking the class out again leaves the registry as the test found it and checks that the name
    // is gone.
    UnregisterInputPage(QStringLiteral("TfrmEingabeTest"));
    EXPECT_FALSE(IsInputPageRegistered(QStringLiteral("TfrmEingabeTest")));
}

TEST(PageBase, TheTypedCatalogListsExistOnlyWithTheProgramsCatalog) {
    {
        // The inner block ends this environment before the next one is built, because both set up
        // the same global dmZRB.
        PageTestEnvironment env;
        EXPECT_EQ(CatalogLists(), nullptr);
    }
    PageTestEnvironment env(pmEurope, std::make_unique<TCatalogListsAdapter>());
    ASSERT_NE(CatalogLists(), nullptr);
    // Compares addresses: CatalogLists() must hand out the data module's own catalog under its
    // concrete type, not a second object.
    EXPECT_EQ(CatalogLists(), dmZRB->Catalog());
}

TEST(PageBase, RendersOffscreen) {
    PageTestEnvironment env;
    HostedPage hosted;
    // Catches a page whose geometry is right but which paints nothing, something the size checks
    // above would not notice.
    EXPECT_TRUE(isDrawn(grabShot(hosted.host, QStringLiteral("input-test-page"))));
}
