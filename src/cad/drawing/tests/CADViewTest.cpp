// The view's state and events, run against both forms.
#include "ViewTestSupport.h"

#include "cad/drawing/CADCamera.h"
#include "cad/scene/CADEngineGlobals.h"
#include "cad/scene/GLLightSource.h"
#include "cad/scene/GLScene.h"
#include "cad/scene/GLSceneBuffer.h"
#include "platform/PostedMessages.h"

#include <QScrollBar>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

namespace {

// Each test runs once per ViewForm on a fresh fixture, so no state carries over from one form or
// test to the next. Tests reach the Qt widgets through Widget() and skip those checks where it is
// null, while the checks on the view's own state hold for both forms.
class CADViewForms : public testing::TestWithParam<ViewForm> {
protected:
    // The size is fixed here because the geometry of the strips follows from it; tests that look
    // at resizing set another size themselves.
    void SetUp() override { view.SetSize(300, 200); }
    // Must stay declared before view, which is bound to the object it holds; members are
    // initialised in order of declaration.
    ViewInForm form{GetParam()};
    RecordingView& view = *form.view;
    bool shown() const { return GetParam() == ViewForm::Shown; }
};

TEST_P(CADViewForms, StartsWithAllButtonsAndCentredBars) {
    EXPECT_TRUE(view.Initialized());
    // 511 is 2^9 - 1, one set bit for each of the nine buttons.
    EXPECT_EQ(view.VisibleZoomButtons(), 511);
    // Buttons stand 15 apart in the order of their bits. Pan is bit 5 (value 32), so with all nine
    // shown five stand before it: 5 * 15 = 75.
    EXPECT_EQ(view.PanSBtn.Left(), 75);
    EXPECT_EQ(view.PanSBtn.Width(), TCAD_View::ButtonWidth);
    EXPECT_EQ(view.PanSBtn.Height(), view.ScrollPanelUnten().Height());
    for (TCADViewScrollBar* bar : {&view.ScrollBarRechts(), &view.ScrollBarUnten()}) {
        EXPECT_TRUE(bar->Visible());
        EXPECT_EQ(bar->Min(), 0);
        EXPECT_EQ(bar->Max(), 1000);
        EXPECT_EQ(bar->Position(), 500);
        EXPECT_EQ(bar->LargeChange(), 917);
        // The cast gives null when the bar has no widget. Where there is one, it must carry the
        // same range, page step and value as the view's own bar object.
        if (auto* widget = qobject_cast<QScrollBar*>(bar->Widget())) {
            EXPECT_EQ(widget->value(), 500);
            EXPECT_EQ(widget->pageStep(), 917);
            EXPECT_EQ(widget->maximum(), 1000);
        }
    }
    EXPECT_EQ(view.ViewStatus(), vsNothing);
    EXPECT_EQ(view.ClientAreaColor(), clWhite);
    EXPECT_EQ(view.CameraFocallength(), 100);
    EXPECT_EQ(view.ZoomSchrittweite(), 1.25);
    EXPECT_EQ(view.ClientAreaCamera().CameraStyle(), csOrthogonal);
    EXPECT_EQ(view.ClientAreaCamera().Position()[2], 1000);
    // Camera and root object hang side by side under the scene's objects, so the camera is no part
    // of the root's subtree.
    EXPECT_EQ(view.ClientAreaCamera().Parent(), view.ClientAreaScene().Objects());
    EXPECT_EQ(view.RootGLObject().Parent(), view.ClientAreaScene().Objects());
    // The three buttons with a non-zero group are those that stay down after a click in
    // ButtonClicksRaiseTheirEvents. Each has a group of its own; group 0 goes with a button that
    // comes straight up again.
    EXPECT_EQ(view.ZoomFensterSBtn.GroupIndex(), 1);
    EXPECT_EQ(view.PanSBtn.GroupIndex(), 2);
    EXPECT_EQ(view.RotateSBtn.GroupIndex(), 3);
    EXPECT_EQ(view.OriginSBtn.GroupIndex(), 0);
    EXPECT_EQ(view.PanSBtn.Hint(), "Pan|Verschiebung des Anzeigebereiches");
}

TEST_P(CADViewForms, VisibleZoomButtonsLaysOutTheChosenButtons) {
    // Bits 0, 5 and 6 pick ZoomAlles, Pan and Rotate. The chosen buttons close up without gaps, so
    // Pan moves from 75 to 15 and Rotate follows at 30.
    view.SetVisibleZoomButtons(1 + 32 + 64);
    EXPECT_EQ(view.VisibleZoomButtons(), 97);
    struct Expected {
        TCADViewButton* button;
        bool visible;
        // Compared for visible buttons only; the rows of hidden ones leave it at zero.
        int left = 0;
    };
    const Expected table[] = {
        {&view.ZoomAllesSBtn, true, 0}, {&view.PanSBtn, true, 15},      {&view.RotateSBtn, true, 30},
        {&view.ZoomVorherSBtn, false},  {&view.ZoomFensterSBtn, false}, {&view.ZoomGroesserSBtn, false},
        {&view.ZoomKleinerSBtn, false}, {&view.OriginSBtn, false},      {&view.SpecialSBtn, false}};
    for (const Expected& e : table) {
        EXPECT_EQ(e.button->Visible(), e.visible) << e.button->GlyphName().toStdString();
        if (e.visible) {
            EXPECT_EQ(e.button->Left(), e.left) << e.button->GlyphName().toStdString();
        }
        if (QWidget* widget = e.button->Widget()) {
            // isHidden() rather than isVisible(), since the latter is also false for a shown child
            // whose window is not on screen.
            EXPECT_EQ(!widget->isHidden(), e.visible) << e.button->GlyphName().toStdString();
            if (e.visible) {
                EXPECT_EQ(widget->x(), e.left);
            }
        }
    }
    // Ties the form to the widgets: a shown view has them, an off-screen one has none. Without
    // this check the widget tests above could be skipped unnoticed.
    EXPECT_EQ(shown(), view.PanSBtn.Widget() != nullptr);
    // The bar does not close up to the buttons: the last one starts at 30, yet the bar begins at
    // 76.
    EXPECT_EQ(view.ScrollBarUnten().Left(), 76);
    if (QWidget* bar = view.ScrollBarUnten().Widget()) {
        EXPECT_EQ(bar->x(), 76);
    }
}

// The two strips take their share first and the client area gets the rest. The right strip ends
// where the bottom strip begins, so the corner belongs to the bottom one.
TEST_P(CADViewForms, ResizeGivesTheViewerWhatTheStripsLeave) {
    view.SetVisibleZoomButtons(1 + 32 + 64);
    view.SetSize(400, 300);
    const int right = view.ScrollPanelRechts().Width();
    const int bottom = view.ScrollPanelUnten().Height();
    // With a width of zero the subtractions below would hold even if the strip were ignored.
    EXPECT_GT(right, 0);
    EXPECT_EQ(view.ClientArea().Width(), 400 - right);
    EXPECT_EQ(view.ClientArea().Height(), 300 - bottom);
    // The bottom bar gets what is left between its fixed start at 76 and the right strip.
    EXPECT_EQ(view.ScrollBarUnten().Width(), 400 - right - 76);
    EXPECT_EQ(view.ScrollBarUnten().Height(), bottom);
    EXPECT_EQ(view.ScrollPanelUnten().Top(), 300 - bottom);
    EXPECT_EQ(view.ScrollPanelRechts().Left(), 400 - right);
    EXPECT_EQ(view.ScrollPanelRechts().Height(), 300 - bottom);
    // The scene buffer is checked only when the view has one; it must follow the client area and
    // not the whole view.
    if (TGLSceneBuffer* buffer = view.Buffer()) {
        EXPECT_EQ(buffer->Width(), 400 - right);
    }

    // With neither bars nor buttons both strips give up their space, and the client area is as
    // large as the view.
    view.SetScrollsVisible(false);
    view.SetVisibleZoomButtons(0);
    view.SetSize(400, 300);
    EXPECT_EQ(view.ClientArea().Width(), 400);
    EXPECT_EQ(view.ClientArea().Height(), 300);
}

// The bottom strip carries both buttons and a bar, so it goes only when both are absent. The right
// strip carries no buttons and follows the scroll setting alone: {false, 4} keeps the bottom strip
// but hides its bar and the right strip.
TEST_P(CADViewForms, BottomStripStaysForButtonsOrBars) {
    struct Case {
        bool scrollsVisible;
        int buttons;
        bool stripVisible;
    };
    for (const Case c :
         {Case{false, 0, false}, Case{true, 0, true}, Case{false, 4, true}, Case{true, 511, true}}) {
        view.SetScrollsVisible(c.scrollsVisible);
        view.SetVisibleZoomButtons(c.buttons);
        EXPECT_EQ(view.ScrollPanelUnten().Visible(), c.stripVisible) << c.scrollsVisible << " " << c.buttons;
        EXPECT_EQ(view.ScrollPanelRechts().Visible(), c.scrollsVisible);
        EXPECT_EQ(view.ScrollBarUnten().Visible(), c.scrollsVisible);
        if (QWidget* strip = view.ScrollPanelUnten().Widget()) {
            EXPECT_EQ(!strip->isHidden(), c.stripVisible);
        }
    }
}

// The brackets nest. Two BeginUpdate calls need two EndUpdate calls, and the pair gives one
// invalidation at the last of them, not one for each.
TEST_P(CADViewForms, EndUpdateInvalidatesWhenTheOutermostBracketCloses) {
    view.BeginUpdate();
    view.BeginUpdate();
    EXPECT_TRUE(view.IsUpdating());
    view.EndUpdate();
    EXPECT_EQ(view.invalidations, 0);
    EXPECT_TRUE(view.IsUpdating());
    view.EndUpdate();
    EXPECT_EQ(view.invalidations, 1);
    EXPECT_FALSE(view.IsUpdating());
}

struct MoveCase {
    const char* name;
    TCADViewStatus status;
    bool force;
    // Both lists hold the whole log of the row up to that move, not just what the move added.
    std::vector<std::string> afterFirst, afterSecond;
};

// While panning, the first move only fixes the start point and the second one pans. The pan gets
// the pointer's position, 13,25, and not the distance 3,5. The host hears of moves outside a pan,
// or during one when the force flag is set.
TEST_P(CADViewForms, MouseMovesReachThePanOrTheHost) {
    const MoveCase table[] = {
        {"plain", vsNothing, false, {"move 10,20"}, {"move 10,20", "move 13,25"}},
        {"plain, forced", vsNothing, true, {"move 10,20"}, {"move 10,20", "move 13,25"}},
        {"pan", vsPan, false, {}, {"pan 13,25"}},
        {"pan, forced", vsPan, true, {"move 10,20"}, {"move 10,20", "move 13,25", "pan 13,25"}},
    };
    // Writes into the same log as the pan entries, so the forced row also checks the order: the
    // host hears of the move before the pan does.
    view.OnMouseMove = [this](const void*, TShiftState, int X, int Y) {
        view.log.push_back("move " + std::to_string(X) + "," + std::to_string(Y));
    };
    for (const MoveCase& c : table) {
        view.log.clear();
        view.SetForceMouseMoveEvent(c.force);
        // Writing the status also ends a drag left by the row before, even when the value stays
        // vsPan. Otherwise the first move of the last row would already pan, from the old start
        // point.
        view.SetViewStatus(c.status);
        view.Mouse_Move(&view, {}, 10, 20);
        EXPECT_EQ(view.log, c.afterFirst) << c.name;
        if (c.status == vsPan) {
            EXPECT_TRUE(view.PanActive()) << c.name;
            EXPECT_EQ(view.AktPanStartpunkt(), QPoint(10, 20)) << c.name;
        }
        view.Mouse_Move(&view, {}, 13, 25);
        EXPECT_EQ(view.log, c.afterSecond) << c.name;
    }
    // The table ended in the middle of a drag; writing the same status once more has to drop it.
    view.SetViewStatus(vsPan);
    EXPECT_FALSE(view.PanActive()) << "writing the status did not end the drag";
}

TEST_P(CADViewForms, MouseButtonsAndDoubleClicksAreForwarded) {
    std::vector<std::string> log;
    view.OnMouseDown = [&](const void* sender, Qt::MouseButton button, TShiftState shift, int X, int Y) {
        // The host gets the view as sender, and the shift state arrives with the keys it was sent
        // with.
        EXPECT_EQ(sender, &view);
        EXPECT_TRUE(shift.Keys & Qt::ShiftModifier);
        log.push_back("down " + std::to_string(int(button)) + " " + std::to_string(X) + "," +
                      std::to_string(Y));
    };
    view.OnMouseUp = [&](const void*, Qt::MouseButton button, TShiftState, int, int) {
        log.push_back("up " + std::to_string(int(button)));
    };
    view.OnDblClick = [&](const void*) { log.push_back("double"); };
    // The shift state lists the buttons held at that moment: the left one on the press, none on
    // the release. Qt::LeftButton has the value 1, hence "down 1".
    view.Mouse_Down(&view, Qt::LeftButton, {Qt::ShiftModifier, Qt::LeftButton}, 4, 5);
    view.Mouse_Up(&view, Qt::LeftButton, {Qt::ShiftModifier, {}}, 4, 5);
    view.Dbl_Click(&view);
    EXPECT_EQ(log, (std::vector<std::string>{"down 1 4,5", "up 1", "double"}));
}

// One row of the click table. The members are pointers to members, so the row names a button and
// its event without being tied to one view object.
struct ButtonCase {
    TCADViewButton TCAD_View::*button;
    TCADNotifyEvent TCAD_View::*event;
    // True when the event passes the view as its sender, false when it passes the button.
    bool senderIsView;
    // True when the click stores the current view in the camera's memory before any handler runs.
    bool remembers;
    // True when OnCancelZoom is raised ahead of the button's own event.
    bool cancels;
    bool staysDown;
};

// A click works in a fixed order: store the view, cancel a running zoom, raise the event. Both
// handlers log the memory count they find, so "cancel, memory 1" shows that storing came first.
// Origin stores without cancelling.
TEST_P(CADViewForms, ButtonClicksRaiseTheirEvents) {
    const ButtonCase table[] = {
        {&TCAD_View::ZoomAllesSBtn, &TCAD_View::OnZoomAllesBtnClick, false, false, false, false},
        {&TCAD_View::ZoomVorherSBtn, &TCAD_View::OnZoomVorherBtnClick, false, false, false, false},
        {&TCAD_View::ZoomFensterSBtn, &TCAD_View::OnZoomFensterClick, true, true, true, true},
        {&TCAD_View::ZoomGroesserSBtn, &TCAD_View::OnZoomGroesserBtnClick, false, false, false, false},
        {&TCAD_View::ZoomKleinerSBtn, &TCAD_View::OnZoomKleinerBtnClick, false, false, false, false},
        {&TCAD_View::PanSBtn, &TCAD_View::OnPanClick, true, true, true, true},
        {&TCAD_View::RotateSBtn, &TCAD_View::OnRotateClick, true, true, true, true},
        {&TCAD_View::OriginSBtn, &TCAD_View::OnZoomOriginBtnClick, false, true, false, false},
        {&TCAD_View::SpecialSBtn, &TCAD_View::OnZoomSpecialBtnClick, false, false, false, false},
    };
    TViewMemory& memory = view.ClientAreaCamera().Viewmemory();
    for (const ButtonCase& c : table) {
        TCADViewButton& button = view.*c.button;
        const std::string name = button.GlyphName().toStdString();
        // Emptied for each row, so the count is 0 or 1 whatever the rows before have stored.
        memory.Clear();
        std::vector<std::string> log;
        view.OnCancelZoom = [&](const void* sender) {
            EXPECT_EQ(sender, &view);
            log.push_back("cancel, memory " + std::to_string(memory.Count()));
        };
        view.*c.event = [&](const void* sender) {
            EXPECT_EQ(sender, c.senderIsView ? static_cast<const void*>(&view) : &button) << name;
            log.push_back("event, memory " + std::to_string(memory.Count()));
        };
        std::vector<std::string> expected;
        const std::string held = c.remembers ? "1" : "0";
        if (c.cancels) expected.push_back("cancel, memory " + held);
        expected.push_back("event, memory " + held);

        // With a widget the click comes in through Qt and has to reach the same handlers as a
        // direct Click().
        if (auto* widget = qobject_cast<QToolButton*>(button.Widget()))
            widget->click();
        else
            button.Click();
        EXPECT_EQ(log, expected) << name;
        EXPECT_EQ(button.Down(), c.staysDown) << name;
        if (auto* widget = qobject_cast<QToolButton*>(button.Widget())) {
            EXPECT_EQ(widget->isChecked(), c.staysDown);
        }
        // Buttons that stay down toggle, so a second click must bring them up. The others are up
        // already and stay so. The log is not compared again after this.
        button.Click();
        EXPECT_FALSE(button.Down()) << name << ": a second click did not raise the button";
        // The handler holds references to this row's log and name and must be gone before they
        // are.
        view.*c.event = nullptr;
    }
}

// Each step gives two events: the action with the position it aims at, then scEndScroll with the
// position the bar has come to rest at.
TEST_P(CADViewForms, ScrollHandlerSeesTheNewPositionFirst) {
    TCADViewScrollBar& bar = view.ScrollBarUnten();
    if (auto* widget = qobject_cast<QScrollBar*>(bar.Widget())) {
        // A single step goes from 500 to 501. The page step of 917 would reach 1418 and is cut to
        // the maximum of 1000.
        widget->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        widget->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(widget->value(), 700);
    } else {
        // Without a widget the test passes in the positions that the Qt bar works out for itself
        // in the other branch.
        bar.Scroll(scLineDown, 501);
        bar.EndScroll();
        bar.Scroll(scPageDown, 1000);
        bar.EndScroll();
    }
    // The page step is reported at 1000, but its end event already says 700. That is the value the
    // bar keeps, in the view as in the widget.
    EXPECT_EQ(view.log, (std::vector<std::string>{"bottom scLineDown 501", "bottom scEndScroll 501",
                                                  "bottom scPageDown 1000", "bottom scEndScroll 700"}));
    EXPECT_EQ(view.ScrollPosUnten(), 700);
    // The other bar stays centred: the two positions are independent.
    EXPECT_EQ(view.ScrollPosRechts(), 500);

    view.log.clear();
    bar.SetPosition(1200); // from code: clamped, and no scroll event
    EXPECT_EQ(bar.Position(), 1000);
    if (auto* widget = qobject_cast<QScrollBar*>(bar.Widget())) {
        EXPECT_EQ(widget->value(), 1000);
    }
    EXPECT_TRUE(view.log.empty());
}

TEST_P(CADViewForms, LightSourcesLiveUnderTheRootAndLeaveTogether) {
    TGLKVBBaseRootClass& root = view.RootGLObject();
    // A child of another type, there to show that only the lights are taken out of the root.
    auto* other = root.AddNewChild<TGLSceneObject>();
    view.AddLightSource(std::make_unique<TGLLightSource>());
    view.AddLightSource(std::make_unique<TGLLightSource>());
    EXPECT_EQ(root.ChildrenOfType<TGLLightSource>().size(), 2u);
    // The scene keeps a list of its lights, which must fill although they were added under the
    // root and not to the scene directly.
    EXPECT_EQ(view.ClientAreaScene().Lights().size(), 2u);
    view.RemoveAllLightSources();
    EXPECT_TRUE(root.ChildrenOfType<TGLLightSource>().empty());
    // Stops here if the count is wrong, since the next line reads child 0.
    ASSERT_EQ(root.Count(), 1);
    EXPECT_EQ(root.Children(0), other);
}

TEST_P(CADViewForms, StopDrawingMessageSetsTheFlag) {
    // The flag is shared by the whole program, so the test clears it before and after, and the
    // second form does not start with it set.
    StopDrawingFlag() = false;
    // Another message of the same family must be left unhandled and must not touch the flag.
    EXPECT_FALSE(view.WndProc(CADEngineMessages().PX_DRAW, 0, 0));
    EXPECT_FALSE(StopDrawingFlag());
    ASSERT_TRUE(platform::postMessage(view.Handle(), CADEngineMessages().StopDrawingMessage, 0, 0));
    // Posting only queues the message, so the flag is set some time later and the test has to wait
    // for it.
    EXPECT_TRUE(waitFor([] { return StopDrawingFlag().load(); }));
    StopDrawingFlag() = false;
}

TEST_P(CADViewForms, CursorAndFocalLengthReachTheirTargets) {
    view.SetCursorId(-21);
    EXPECT_EQ(view.CursorId(), -21);
    view.SetCameraFocallength(35);
    // Read from the camera itself, so a value merely remembered by the view would not pass.
    EXPECT_EQ(view.ClientAreaCamera().FocalLength(), 35);
    view.SetClientAreaColor(0x00F0F0F0);
    EXPECT_EQ(view.ClientAreaColor(), 0x00F0F0F0);
}

INSTANTIATE_TEST_SUITE_P(BothForms, CADViewForms, testing::Values(ViewForm::Shown, ViewForm::Offscreen),
                         formName);

// --- the view lock

TEST(CADViewLock, TryLockFailsAtOnceWhileAnyoneHoldsOrWaits) {
    // A plain view without a form is enough, as the lock needs neither size nor window.
    TCAD_View view;
    using namespace std::chrono;

    EXPECT_TRUE(view.TryLock());
    EXPECT_FALSE(view.TryLock()) << "the holder itself may not take it again";
    view.UnLock();

    // held tells the test that the other thread really has the lock; release keeps it there until
    // the test lets go. Without the first, TryLock below could win the race.
    std::latch held(1), release(1);
    std::thread holder([&] {
        view.Lock();
        held.count_down();
        release.wait();
        view.UnLock();
    });
    held.wait();
    const auto start = steady_clock::now();
    // The holder waits for a latch that is counted down further on, so a TryLock that blocked
    // would never return. The time limit catches one that waits for a while before it gives up.
    EXPECT_FALSE(view.TryLock());
    EXPECT_LT(duration_cast<milliseconds>(steady_clock::now() - start).count(), 500);

    // A second thread queues behind the holder; after the holder leaves, it is the one that holds.
    std::atomic<bool> waiterHolds{false};
    std::latch waiterDone(1);
    std::thread waiter([&] {
        view.Lock();
        waiterHolds = true;
        waiterDone.wait();
        view.UnLock();
    });
    // Gives the second thread time to reach Lock(). Should it be slower, the check still holds, as
    // it cannot get the lock before release.
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_FALSE(waiterHolds);
    release.count_down();
    holder.join();
    // Waking the queued thread takes a moment after the holder has gone, so its flag is polled.
    EXPECT_TRUE(waitFor([&] { return waiterHolds.load(); }));
    EXPECT_FALSE(view.TryLock());
    // The waiter keeps the lock until this point, which is why the TryLock just before has to
    // fail.
    waiterDone.count_down();
    waiter.join();

    // After both threads have unlocked, nothing of the queue may remain and the lock can be taken
    // again.
    EXPECT_TRUE(view.TryLock());
    view.UnLock();
}

} // namespace
