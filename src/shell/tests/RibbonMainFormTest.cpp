/*
 * Drives the ribbon main window and its base form through real Qt events and compares what their
 * hooks recorded. Most tests get a RecordingMain from createMain(), send it keys, wheel turns,
 * drops or a merge, and then read its log, keys, wheelDeltas or dropped lists. A StartForm serves
 * as the source whose groups are merged into the main window, so both forms must be alive while
 * the merged tab is used. The logo tests need no window, and the text tests swap process-wide
 * resources that their fixture puts back.
 */
#include "ShellTestSupport.h"

#include "QStringPrinter.h"
#include "ui/BrakvikSkin.h"
#include "ui/CommonUtils.h"
#include "ui/kit/Cursors.h"

#include <QLabel>

#include "foundation/GetResources.h"
#include "platform/SettingsStore.h"
#include "ui/kit/Gallery.h"
#include "ui/kit/KitTexts.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/NavigationBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>

using namespace shell;

namespace {

// Construction takes two steps: the object is made first, then Create() runs the building hooks
// with the command line. A form that has been constructed without Create() would have an empty log
// and no parent handle from the arguments.
std::unique_ptr<RecordingMain> createMain(const QStringList& arguments = {}) {
    auto main = std::make_unique<RecordingMain>();
    main->Create(arguments);
    return main;
}

// Searches the descendants at any depth and needs the exact text; null when no button has it, so
// callers assert the result before they click.
QToolButton* buttonWithText(QWidget* parent, const QString& text) {
    for (auto* button : parent->findChildren<QToolButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

// Imitates a drag as Qt delivers it, with the enter event ahead of the drop. sendEvent returns
// after the event was handled, so the mime data may live on the stack.
void drop(QWidget& target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

} // namespace

TEST(RibbonMainForm, BuildsInOrderAndWiresTheEventsLast) {
    auto main = createMain();
    // The comparison is exact, so a show or resize hook that fired while the form was being built
    // would fail here too.
    EXPECT_EQ(main->log, (QStringList{"BeforeCreate", "InitComponents", "Init"}));
    EXPECT_EQ(main->minimumSize(), QSize(1024, 768));
    EXPECT_FALSE(main->ParentHidden());
    // Cleared so that the log holds just what showing the window causes.
    main->log.clear();
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    // Checked before the order, because indexOf gives -1 for a missing entry and -1 would pass as
    // earlier than FormShow.
    EXPECT_TRUE(main->log.contains("RestoreWindowState"));
    EXPECT_LT(main->log.indexOf("RestoreWindowState"), main->log.indexOf("FormShow"));
    // False after construction and true after the first show, so the caller's window is treated as
    // hidden from that point on.
    EXPECT_TRUE(main->ParentHidden());
    main->log.clear();
    // Larger than the minimum of 1024 x 768, so the size really changes and a resize event
    // follows.
    main->resize(1200, 900);
    QApplication::processEvents();
    EXPECT_TRUE(main->log.contains("FormResize"));
}

TEST(RibbonMainForm, CloseQueryKeysAndTheWheelReachTheHooks) {
    auto main = createMain();
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    main->allowClose = false;
    // A refusal from the close query makes close() return false, and the window must stay on
    // screen.
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    main->allowClose = true;

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // A new key event counts as accepted. Ignoring it first makes the later isAccepted() check
    // prove that the form swallowed the key.
    escape.ignore();
    QApplication::sendEvent(main.get(), &escape);
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(main.get(), &f5);
    EXPECT_EQ(main->keys, (std::vector<int>{27, 116})); // virtual key codes
    EXPECT_TRUE(escape.isAccepted());                   // set to 0: swallowed

    // With key preview the keys of a focused control come first to the form.
    auto* edit = new kit::TextEdit;
    // The edit sits inside the form's layout, which makes it one of the controls that key preview
    // has to cover.
    main->lgMain->addItem(QStringLiteral("Name"), edit);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(edit, &typed);
    EXPECT_EQ(main->keys.size(), size_t(2)); // the edit took it
    main->SetKeyPreview(true);
    // The letter carries a text and Escape does not. Both must be recorded by the form, as 65 and
    // 27, and the letter must still arrive in the edit.
    for (int qtKey : {Qt::Key_A, Qt::Key_Escape}) {
        QKeyEvent key(QEvent::KeyPress, qtKey, Qt::NoModifier,
                      qtKey == Qt::Key_A ? QStringLiteral("b") : QString());
        QApplication::sendEvent(edit, &key);
    }
    EXPECT_EQ(main->keys, (std::vector<int>{27, 116, 65, 27}));
    // The "a" was typed without preview and the "b" with it, so preview lets a key through that
    // the hook leaves alone.
    EXPECT_EQ(edit->text(), QStringLiteral("ab"));

    // The form sees the wheel over any of its controls first; what it leaves, the control gets.
    main->rbMain->addTab(QStringLiteral("rtSecond"), QStringLiteral("Second"));
    // The delta is in eighths of a degree, so 120 is one notch of a common wheel; negative values
    // turn towards the user.
    auto wheelAt = [](QWidget* target, int delta) {
        QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    };
    wheelAt(main->lcMain, -120);
    wheelAt(main->rbMain, -120);
    // The second tab exists so that a step would be visible; the active tab stays because the hook
    // reported the wheel as handled.
    EXPECT_EQ(main->rbMain->activeTab(), main->rtStart); // handled by the form
    // The hook goes on recording but now leaves the event, which is why -240 appears in
    // wheelDeltas and the ribbon still moves.
    main->handleWheel = false;
    wheelAt(main->rbMain, -240);
    EXPECT_NE(main->rbMain->activeTab(), main->rtStart); // left to the ribbon, which steps
    EXPECT_EQ(main->wheelDeltas, (std::vector<int>{-120, -120, -240}));
    // Succeeds because allowClose was set back to true above; it also closes the window before the
    // form is destroyed.
    EXPECT_TRUE(main->close());
}

// The whole first argument has to parse as a signed 32-bit integer, otherwise the handle is 0.
// "12abc" is rejected rather than read as 12, and 99999999999 exceeds 2147483647. A number in
// second place is not considered.
TEST(RibbonMainForm, FirstArgumentIsTheCallersHandleOnlyWhenItIsAnInteger) {
    const struct {
        QStringList arguments;
        int handle;
    } cases[] = {
        {{}, 0},
        {{"4711"}, 4711},
        {{"4711", "project.fst"}, 4711},
        {{"-12"}, -12},
        {{"project.fst", "4711"}, 0},
        {{"12abc"}, 0},
        {{""}, 0},
        {{"99999999999"}, 0}, // beyond a 32-bit integer
        {{"1.5"}, 0},
    };
    // A new form is built for each row, since the arguments are read during Create().
    for (const auto& c : cases)
        EXPECT_EQ(createMain(c.arguments)->ParentHandle(), c.handle) << c.arguments.join(' ').toStdString();
}

TEST(RibbonMainForm, DroppedFilesReachTheHookWithTheFirstPath) {
    auto main = createMain();
    // Qt delivers drag events just to widgets that accept drops, so the two drops below depend on
    // this.
    EXPECT_TRUE(main->acceptDrops());
    drop(*main, {QUrl::fromLocalFile("/data/one.fst"), QUrl::fromLocalFile("/data/two.fst")});
    drop(*main, {QUrl(QStringLiteral("https://example.org/remote.fst"))}); // no local file in it
    // One entry for each drop, not for each file: of two files the first path is passed, and a
    // drop without a local file still calls the hook with an empty path.
    EXPECT_EQ(main->dropped, (QStringList{"/data/one.fst", QString()}));
}

TEST(RibbonMainForm, MergeTabCopiesTheGroupsAndSharesTheItems) {
    // Declared before main, so it is destroyed after it; the merged groups show items that belong
    // to this form.
    auto source = ui::createForm<StartForm>();
    auto main = createMain();
    // The main window has toolbars of its own, so later counts are compared with this number.
    const size_t toolbarsBefore = main->bmMain->toolbars().size();
    main->MergeTab(source->rtMain, main->rtStart, true);

    // Fatal, because the loop below indexes both groups.
    ASSERT_EQ(main->rtStart->groupCount(), 2);
    const struct {
        QString caption;
        kit::GroupSizeRestriction restriction;
        bool visible;
        int items;
    } expected[] = {
        {"Calculation", kit::GroupSizeRestriction::NoCollapse, true, 2},
        {"Edges", kit::GroupSizeRestriction::Collapsed, false, 2},
    };
    for (int i = 0; i < 2; ++i) {
        const kit::RibbonGroup* group = main->rtStart->group(i);
        ASSERT_TRUE(group->toolbar());
        // The toolbar is a new one under the main window's manager, while the item list equals
        // that of the source toolbar. Caption, size restriction and visibility are copied,
        // including the hidden state of "Edges".
        EXPECT_EQ(&group->toolbar()->manager(), main->bmMain);
        EXPECT_EQ(group->toolbar()->caption(), expected[i].caption);
        EXPECT_EQ(group->sizeRestriction(), expected[i].restriction);
        EXPECT_EQ(group->toolbar()->isVisible(), expected[i].visible);
        EXPECT_EQ(group->toolbar()->items(), source->rtMain->group(i)->toolbar()->items());
        EXPECT_EQ(int(group->toolbar()->items().size()), expected[i].items);
    }

    // A merged button runs the source form's action.
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    QToolButton* calculate = buttonWithText(main->rtStart->group(0)->control(), "Calculate");
    ASSERT_TRUE(calculate);
    calculate->click();
    // The click happens in the main window, but the action with number 7 is recorded by the source
    // form.
    EXPECT_EQ(source->executed, std::vector<int>{7});
    // The combo's one editor shows in the main window and stays there when the source form changes.
    EXPECT_EQ(source->code->editor()->window(), main.get());
    // The update pair and the caption touch the source side without altering its items. The source
    // toolbar must not take the shared editor back on such a refresh.
    source->bmMain->beginUpdate();
    source->bmMain->endUpdate();
    source->rtMain->group(0)->toolbar()->setCaption(QStringLiteral("Calculation"));
    EXPECT_EQ(source->code->editor()->window(), main.get());
    EXPECT_TRUE(source->code->editor()->isVisible());

    // Merging again with clearing replaces the groups and their toolbars; without clearing it appends.
    main->MergeTab(source->rtMain, main->rtStart, true);
    EXPECT_EQ(main->rtStart->groupCount(), 2);
    // Two more than at the start and not four: clearing has to remove the toolbars of the first
    // merge along with their groups.
    EXPECT_EQ(main->bmMain->toolbars().size(), toolbarsBefore + 2);
    main->MergeTab(source->rtMain, main->rtStart, false);
    // The two groups already there plus two appended copies.
    EXPECT_EQ(main->rtStart->groupCount(), 4);

    // The source form keeps its components.
    EXPECT_EQ(source->rtMain->groupCount(), 2);
    EXPECT_EQ(source->bmMain->toolbars().size(), size_t(3)); // its two and the quick-access toolbar
    EXPECT_EQ(source->rtMain->group(1)->toolbar()->items().size(), size_t(2));
}

// Clearing applies to the target even when the source has nothing to add, and clearing a tab
// without groups is harmless to the result.
TEST(RibbonMainForm, MergeWithClearingIntoAnEmptyTargetAndFromAnEmptySource) {
    auto source = ui::createForm<StartForm>();
    auto empty = ui::createForm<shell::TfrmCustomRibbon>();
    auto main = createMain();
    main->MergeTab(empty->rtMain, main->rtStart, true);
    EXPECT_EQ(main->rtStart->groupCount(), 0);
    // Fills the tab so that the next merge has groups to remove.
    main->MergeTab(source->rtMain, main->rtStart, true);
    main->MergeTab(empty->rtMain, main->rtStart, true);
    EXPECT_EQ(main->rtStart->groupCount(), 0);
}

TEST(RibbonMainForm, ContextMenuLosesTheCustomisingEntriesAndKeepsTheOthers) {
    auto main = createMain();
    QStringList names;
    for (QAction* entry : main->rbMain->contextMenu()->actions())
        names << entry->objectName();
    // Compares names and order, so an entry that is added, lost or moved shows up here.
    EXPECT_EQ(names,
              (QStringList{"rpmiItems", "rpmiQATPosition", "rpmiQATAddRemoveItem", "rpmiMinimizeRibbon"}));
    EXPECT_EQ(main->bmMain->skinName(), ui::kBrakvikSkin);
    EXPECT_FALSE(main->bmMain->isCustomizingPopupAllowed());
}

// Calls DoRibbonMouseWheel through the ribbon's hook, and so tests the form's handler itself,
// independent of the window-wide wheel handling.
TEST(RibbonMainForm, RibbonWheelIsSwallowed) {
    auto main = createMain();
    // Without a second tab the wheel would have nowhere to go and an unchanged active tab would
    // prove nothing.
    kit::RibbonTab* second = main->rbMain->addTab(QStringLiteral("rtSecond"), QStringLiteral("Second"));
    main->rtStart->setCaption(QStringLiteral("Start"));
    (void)second;
    main->rbMain->setWheelHook(
        [&main](QWheelEvent& event, bool& handled) { main->DoRibbonMouseWheel(event, handled); });
    for (int delta : {-120, 120}) {
        QWheelEvent wheel(QPointF(50, 10), QPointF(50, 10), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Starts as not accepted, so acceptance afterwards has to come from the handling.
        wheel.ignore();
        QApplication::sendEvent(main->rbMain, &wheel);
        EXPECT_TRUE(wheel.isAccepted()) << delta;
        EXPECT_EQ(main->rbMain->activeTab(), main->rtStart) << delta;
    }
}

// At 96 dpi the right margin is 30, the top offset 16, the wide logo 237 x 65 and the small one 65
// x 65. The wide logo needs 267 pixels right of the groups: a width of 567 with groups up to 300
// leaves exactly 267, while 566 leaves 266 and gets the small logo. That one needs 95, so 1260 -
// 1165 fits and 1260 - 1166 does not.
TEST(RibbonLogo, PlacementFollowsAreaGroupsAndResolution) {
    // The sizes scale with dpi / 96 and fractions go up: at 120 dpi the margin 37.5 becomes 38,
    // 237 becomes 296.25 and then 297, and 65 becomes 81.25 and then 82.
    const struct {
        QRect area;
        int groupsRight;
        double dpi;
        QRect logo;
        // False for the small logo and also for no logo; an empty rectangle tells the two apart.
        bool wide;
    } cases[] = {
        {QRect(0, 0, 1000, 96), 300, 96, QRect(1000 - 30 - 237, 16, 237, 65), true},
        {QRect(0, 0, 567, 96), 300, 96, QRect(567 - 30 - 237, 16, 237, 65), true}, // the wide logo just fits
        {QRect(0, 0, 566, 96), 300, 96, QRect(566 - 30 - 65, 16, 65, 65), false},  // one short
        {QRect(0, 0, 266, 96), 0, 96, QRect(266 - 30 - 65, 16, 65, 65), false},    // no groups
        {QRect(100, 8, 467, 96), 300, 96, QRect(567 - 30 - 237, 24, 237, 65), true}, // the right edge counts
        {QRect(0, 0, 1260, 96), 1165, 96, QRect(1165, 16, 65, 65), false}, // the small logo just fits
        {QRect(0, 0, 1260, 96), 1166, 96, QRect(), false},                 // no room: no logo
        {QRect(0, 0, 2000, 120), 100, 120, QRect(2000 - 38 - 297, 20, 297, 82), true},
        {QRect(0, 0, 300, 120), 100, 120, QRect(300 - 38 - 82, 20, 82, 82), false},
        {QRect(0, 0, 300, 120), 181, 120, QRect(), false},
    };
    for (const auto& c : cases) {
        const TRibbonLogoPlace place = RibbonLogoPlace(c.area, c.groupsRight, c.dpi);
        EXPECT_EQ(place.Rect, c.logo) << c.area.width() << " " << c.groupsRight << " " << c.dpi;
        EXPECT_EQ(place.Wide, c.wide) << c.area.width() << " " << c.groupsRight << " " << c.dpi;
    }
}

TEST(RibbonLogo, PainterDrawsTheChosenLogoAndNothingWithoutPictures) {
    TBrakvikRibbonPainter painter;
    // A new painter already has both pictures before SetLogos() is called.
    ASSERT_FALSE(painter.TabLogo().isNull());
    ASSERT_FALSE(painter.TabLogoIcon().isNull());
    // Plain colours let a single pixel tell which of the two logos was drawn.
    QPixmap red(10, 10), blue(10, 10);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    painter.SetLogos(red, blue);
    // Paints on white, a colour neither logo uses, and returns the image so that each check can
    // pick its own pixels.
    auto paint = [&painter](int width) {
        QImage image(width, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        painter.DrawTabGroupsArea(p, image.rect(), 96);
        return image;
    };
    // At width 600 the wide logo covers x from 333 to 569 and y from 16 to 80, so the pixel at
    // 560, 40 lies inside it.
    EXPECT_EQ(QColor(paint(600).pixel(600 - 40, 40)), QColor(Qt::red));
    // A width of 200 is below the 267 that the wide logo needs. The small one covers x from 105 to
    // 169, which includes 160.
    EXPECT_EQ(QColor(paint(200).pixel(200 - 40, 40)), QColor(Qt::blue));
    const QImage wide = paint(600);
    // Rows 0 and 99 are the first and last of the 100 rows and carry the border; row 50 shows the
    // plain background.
    EXPECT_EQ(QColor(wide.pixel(5, 0)), painter.BorderColor());
    EXPECT_EQ(QColor(wide.pixel(5, 99)), painter.BorderColor());
    EXPECT_EQ(QColor(wide.pixel(5, 50)), painter.BackgroundColor());
    painter.SetLogos(QPixmap(), QPixmap());
    // The pixel that was red before now shows the background, so empty pictures leave the area
    // painted but without a logo.
    EXPECT_EQ(QColor(paint(600).pixel(600 - 40, 40)), painter.BackgroundColor());
}

// Swaps the settings store, the machine root and the language resources for the length of one
// test.
class ReplacedTexts : public ::testing::Test {
protected:
    void SetUp() override {
        FSavedRoot = qgetenv("FASTRION_MACHINE_ROOT");
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        // Must be set before InitGetResources(), which loads the texts for the root in force.
        qputenv("FASTRION_MACHINE_ROOT", FASTRION_LETTER_MACHINE);
        InitGetResources(1031);
    }
    void TearDown() override {
        // The resources and the kit's texts are process-wide; left in place they would change the
        // captions seen by later tests.
        GlobalResources.reset();
        kit::resetKitTexts();
        platform::SettingsStore::install(nullptr, nullptr);
        qputenv("FASTRION_MACHINE_ROOT", FSavedRoot);
    }

private:
    QByteArray FSavedRoot;
};

TEST_F(ReplacedTexts, LanguageTextsWithTheirEndingsReplaceTheKitTexts) {
    // Shows that the test table is loaded, in which text number n reads "T" followed by n. The
    // other expectations build on this pattern.
    ASSERT_EQ(GetResText(1), QStringLiteral("T1"));
    auto main = createMain();
    main->LoadResStrings();
    EXPECT_EQ(ReplacedKitTexts().size(), size_t(102));
    // One more than the table of kit texts; the context menu entry checked next is a text outside
    // that table.
    EXPECT_EQ(main->ReplacedTextCount(), 103);
    EXPECT_EQ(main->rbMain->contextEntry(QStringLiteral("rpmiMinimizeRibbon"))->text(),
              QStringLiteral("T20000684"));
    using kit::TextArea;
    const struct {
        // The area is part of the key: "Print..." has one number in the document viewer and
        // another in printing.
        TextArea area;
        const char* defaultText;
        // An ending such as "..." or ":" is carried over from the default text, while the
        // ampersand and the surrounding blanks are dropped. "&Name:" therefore becomes
        // "T20000693:". A text without an entry comes back unchanged.
        const char* text;
    } cases[] = {
        {TextArea::DocumentViewer, "Print...", "T20000646..."},
        {TextArea::Printing, "Print...", "T20000718..."},
        {TextArea::Printing, "&Name:", "T20000693:"},
        {TextArea::Printing, " Orientation ", "T20000728"},
        {TextArea::Ribbon, "More Buttons", "T20000683"},
        {TextArea::Ribbon, "Customize Quick Access Toolbar", "T20000683"},
        {TextArea::Ribbon, "There are no pages to display", "T20000690"},
        {TextArea::Printing, "Cancel", "T20000719"},
        {TextArea::Ribbon, "More Commands...", "More Commands..."}, // not in the table
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::kitText(c.area, QString::fromUtf8(c.defaultText)), QString::fromUtf8(c.text))
            << c.defaultText;
}

TEST(RibbonForm, GalleryGroupsAndItems) {
    auto form = ui::createForm<shell::TfrmCustomRibbon>();
    auto* gallery = form->bmMain->add<kit::GalleryBarItem>(QStringLiteral("galPosition"));
    // The header follows from the caption: an empty one gives a group without a visible header.
    kit::GalleryGroup* named = form->AddGalleryGroup(gallery, QStringLiteral("Load"));
    kit::GalleryGroup* unnamed = form->AddGalleryGroup(gallery, QString());
    EXPECT_TRUE(named->headerVisible);
    EXPECT_EQ(named->caption, QStringLiteral("Load"));
    EXPECT_FALSE(unnamed->headerVisible);
    kit::GalleryItem* item =
        form->AddGalleryItem(named, QStringLiteral("Centre"), 3, QStringLiteral("In the middle"));
    EXPECT_EQ(item->caption, QStringLiteral("Centre"));
    // The item has no hint parameter of its own; its caption serves as the hint and the longer
    // text goes to the description.
    EXPECT_EQ(item->hint, QStringLiteral("Centre"));
    EXPECT_EQ(item->description, QStringLiteral("In the middle"));
    EXPECT_EQ(item->imageIndex, 3);
    EXPECT_EQ(gallery->groups().size(), size_t(2));
}

// With a selection the caption is the prefix, a blank and the item's caption, and an empty prefix
// leaves no leading blank. Without a selection the gallery shows its hint, ignores the prefix and
// has image index -1.
TEST(RibbonForm, ShowGalleryItemShowsTheSelectionOrTheHint) {
    auto form = ui::createForm<shell::TfrmCustomRibbon>();
    auto* gallery = form->bmMain->add<kit::GalleryBarItem>(QStringLiteral("galPosition"));
    gallery->setHint(QStringLiteral("Position"));
    kit::GalleryGroup* group = form->AddGalleryGroup(gallery, QStringLiteral("Load"));
    kit::GalleryItem* centre = form->AddGalleryItem(group, QStringLiteral("Centre"), 3, QString());
    const struct {
        kit::GalleryItem* selected;
        QString prefix;
        QString caption;
        int imageIndex;
    } cases[] = {
        {centre, QStringLiteral("P"), QStringLiteral("P Centre"), 3},
        {centre, QString(), QStringLiteral("Centre"), 3},
        {nullptr, QStringLiteral("P"), QStringLiteral("Position"), -1},
        {nullptr, QString(), QStringLiteral("Position"), -1},
    };
    for (const auto& c : cases) {
        // A leftover caption from the previous row would otherwise hide a call that changes
        // nothing.
        gallery->setCaption(QStringLiteral("stale"));
        gallery->setSelectedItem(c.selected);
        form->ShowGalleryItem(gallery, c.prefix);
        EXPECT_EQ(gallery->caption(), c.caption) << c.prefix.toStdString();
        EXPECT_EQ(gallery->imageIndex(), c.imageIndex) << c.prefix.toStdString();
    }
    // An item's own glyph shows at 32 pixels scaled to the screen.
    QPixmap glyph(64, 64);
    glyph.fill(Qt::green);
    centre->glyph = glyph;
    // The last row left the selection empty, so the item has to be selected again.
    gallery->setSelectedItem(centre);
    form->ShowGalleryItem(gallery, QString());
    // The expected side is computed for the current screen, since a fixed 32 would fail on a
    // scaled display. The picture is 64 pixels wide, so an unscaled glyph would differ on an
    // unscaled screen.
    const int side = ui::TCommonUtils::GetResolution(32);
    EXPECT_EQ(gallery->glyph().size(), QSize(side, side));
}

TEST(RibbonForm, ActionsReachActButtonExecuteAndTheHandCursorIsThePointingHand) {
    auto form = ui::createForm<StartForm>();
    form->actRight->execute();
    form->actRight->setEnabled(false);
    form->actRight->execute();
    // A single 9 for two calls: executing a disabled action must not reach the form.
    EXPECT_EQ(form->executed, std::vector<int>{9});
    EXPECT_EQ(kit::cursorForId(kit::crHandPoint).shape(), Qt::PointingHandCursor);
}

// Assembles a window from the parts a real one uses and checks that both the tab view and the
// backstage paint something.
TEST(RibbonMainForm, FormWithTabBackstageAndNavigationBarIsNotBlank) {
    auto source = ui::createForm<StartForm>();
    auto main = createMain();
    main->setWindowTitle(QStringLiteral("Fastrion"));
    main->rtStart->setCaption(QStringLiteral("Start"));
    main->MergeTab(source->rtMain, main->rtStart, true);
    // The merge copies the hidden state of the second group, so it is shown here to appear in the
    // picture.
    main->rtStart->group(1)->toolbar()->setVisible(true);
    main->rbMain->applicationButton()->setText(QStringLiteral("File"));
    kit::BackstageTab* recent =
        main->rbvMain->addTab(QStringLiteral("tsRecentFiles"), QStringLiteral("Recent"));
    auto* recentPage = new QLabel(QStringLiteral("Recent projects"));
    recent->setForm(recentPage);
    auto* navigation = new kit::NavigationBar;
    kit::NavBarGroup* project = navigation->addGroup(QStringLiteral("nbgProject"), QStringLiteral("Project"));
    project->setPage(new QLabel(QStringLiteral("Project data")));
    navigation->addGroup(QStringLiteral("nbgConcrete"), QStringLiteral("Concrete"))
        ->setPage(new QLabel("Concrete"));
    // Opens the project group so that its page, and not just the group headings, is visible in the
    // grab.
    navigation->expand(project, false);
    navigation->setFixedWidth(260);
    main->lgMain->addPage(navigation);
    main->rsbMain->addPanel(QStringLiteral("Ready"));
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    EXPECT_TRUE(grabNotBlank(*main, QStringLiteral("ribbon-main")));
    main->rbvMain->popup();
    // Lets the backstage finish its pending show and paint events before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(grabNotBlank(*main, QStringLiteral("ribbon-main-backstage")));
    main->rbvMain->closeUp();
}
