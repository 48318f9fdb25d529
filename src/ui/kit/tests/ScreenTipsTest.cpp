/*
 * Tests the tip popup, the controller that shows and hides it and the repository that keeps tips
 * by name, without waiting for real time. The controller is given a timer that merely records its
 * pause and callback in a state held by the fixture, and a test fires that callback through
 * advance. Hovering is played by sending a tooltip event straight to a control, so a linked tip
 * appears through event handling and not through a direct call to the controller.
 */
#include "FormShot.h"
#include "KitTestSupport.h"

#include "ui/kit/ScreenTips.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kit;

namespace {

// A hide-pause timer the test fires by hand.
class ManualTimer : public TipTimer {
public:
    struct State {
        // -1 means that no pause is running; the tests read it to see that hiding a tip stopped
        // the timer.
        int milliseconds = -1;
        std::function<void()> timeout;
    };
    // The controller takes ownership of the timer, so the state lives outside it, where the test
    // can still read it and fire the callback.
    explicit ManualTimer(State& state) : FState(state) {}
    void start(int milliseconds, std::function<void()> timeout) override {
        FState.milliseconds = milliseconds;
        FState.timeout = std::move(timeout);
    }
    // Clearing the whole state drops the callback too, so an advance after a stop fires nothing.
    void stop() override { FState = State(); }

private:
    State& FState;
};

void advance(ManualTimer::State& state, int milliseconds) {
    // The time counts from the start of the pause and is not added up over calls: with a pause of
    // 2000, advance(1999) changes nothing and a later advance(2000) fires.
    if (state.timeout && milliseconds >= state.milliseconds) {
        // The callback is moved out and the state cleared before the call, because the callback
        // may itself start or stop the timer and would otherwise overwrite the function that is
        // running.
        auto timeout = std::move(state.timeout);
        state = ManualTimer::State();
        timeout();
    }
}

ScreenTip pictureTip() {
    QPixmap picture(48, 32);
    picture.fill(QColor(40, 90, 160));
    return {QStringLiteral("Edge distance"),
            QStringLiteral("Distance from the channel axis to the concrete edge."), picture};
}

struct TipFixture {
    ScreenTipRepository repository;
    ScreenTipController controller;
    ManualTimer::State timer;

    TipFixture() { controller.setTimer(std::make_unique<ManualTimer>(timer)); }

    void hover(QWidget* control) {
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
        // sendEvent delivers at once, so the caller can check the controller right after hover
        // returns.
        QApplication::sendEvent(control, &event);
    }
};

} // namespace

// A tip's picture file is read when the tip is shown, so a file written after the tip was made shows; a
// picture set on the tip comes first.
TEST(ScreenTips, APictureFileIsReadWhenTheTipShows) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ScreenTip tip{QStringLiteral("Chamfer"), QString(), QPixmap(),
                  folder.filePath(QStringLiteral("tip.png"))};
    EXPECT_TRUE(tip.shownPicture().isNull()) << "no file yet";
    QPixmap drawn(30, 20);
    drawn.fill(QColor(200, 40, 40));
    ASSERT_TRUE(drawn.save(tip.pictureFile));
    EXPECT_EQ(tip.shownPicture().size(), QSize(30, 20));
    ScreenTipPopup popup;
    popup.setTip(tip);
    EXPECT_TRUE(popup.hasPicture());
    // The 30 by 20 file is still on disk, so the size 48 by 32 can come only from the picture set
    // here.
    tip.picture = pictureTip().picture;
    EXPECT_EQ(tip.shownPicture().size(), QSize(48, 32));
}

TEST(ScreenTips, ATipShowsAtItsPositionAndHidesAfterThePause) {
    TipFixture f;
    const ScreenTip* tip = f.repository.add(QStringLiteral("stpRandabstand"), pictureTip());
    // Set before the tip is shown, because showing it starts the timer with the pause known by
    // then.
    f.controller.setHidePause(2000);
    f.controller.showTip(tip, QPoint(300, 200));
    ASSERT_TRUE(f.controller.isTipShowing());
    ScreenTipPopup* popup = f.controller.popup();
    EXPECT_EQ(popup->pos(), QPoint(300, 200));
    EXPECT_EQ(popup->header(), QStringLiteral("Edge distance"));
    EXPECT_TRUE(popup->text().startsWith(QStringLiteral("Distance")));
    EXPECT_TRUE(popup->hasPicture());
    EXPECT_EQ(f.timer.milliseconds, 2000);
    EXPECT_FALSE(isBlank(grabShot(*popup, QStringLiteral("screen-tip"))));

    advance(f.timer, 1999);
    EXPECT_TRUE(f.controller.isTipShowing()) << "not before the pause";
    advance(f.timer, 2000);
    EXPECT_FALSE(f.controller.isTipShowing());
    EXPECT_FALSE(popup->isVisible());

    const ScreenTip* plain =
        f.repository.add(QStringLiteral("stN"), {QStringLiteral("N"), QString(), QPixmap()});
    // The tip shown before had a picture, so one left over in the popup would be noticed here.
    f.controller.showTip(plain, QPoint(10, 10));
    EXPECT_FALSE(f.controller.popup()->hasPicture()) << "a tip without picture shows none";
    f.controller.showTip(nullptr, QPoint(10, 10));
    EXPECT_FALSE(f.controller.isTipShowing());
    EXPECT_EQ(f.timer.milliseconds, -1) << "hiding by code stops the pause";
}

TEST(ScreenTips, ALinkedControlShowsItsTipOnlyWhileItShowsHints) {
    TipFixture f;
    ActiveWindow w;
    auto* withHints = w.add(new QLineEdit);
    auto* withoutHints = w.add(new QLineEdit);
    auto* unlinked = w.add(new QLineEdit);
    const ScreenTip* tip = f.repository.add(QStringLiteral("stpBetonfase"), pictureTip());
    f.controller.link(tip, withHints);
    f.controller.link(tip, withoutHints);
    // Switched off after linking, so a setting looked at only while linking would be missed.
    setShowHint(withoutHints, false);
    w.show();

    // The two hovers that must show nothing come first, while no tip is up, so a false result
    // cannot come from hiding an earlier tip.
    f.hover(withoutHints);
    EXPECT_FALSE(f.controller.isTipShowing()) << "hints off";
    f.hover(unlinked);
    EXPECT_FALSE(f.controller.isTipShowing()) << "no tip linked";

    f.hover(withHints);
    ASSERT_TRUE(f.controller.isTipShowing());
    EXPECT_EQ(f.controller.shownTip(), tip);
    EXPECT_EQ(f.timer.milliseconds, 5000) << "the default hide pause";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(withHints, &leave);
    EXPECT_FALSE(f.controller.isTipShowing()) << "leaving the control hides its tip";
}

TEST(ScreenTips, TheRepositoryReplacesATipInPlace) {
    ScreenTipRepository repository;
    ScreenTip* first = repository.add(QStringLiteral("stN"), {QStringLiteral("Ned"), QString(), QPixmap()});
    ScreenTip* again = repository.add(QStringLiteral("stN"), {QStringLiteral("NuE"), QString(), QPixmap()});
    EXPECT_EQ(first, again) << "links to the tip stay valid";
    // The equal pointers would also result if the second add were ignored; the new header shows
    // that the content was replaced.
    EXPECT_EQ(repository.find(QStringLiteral("stN"))->header, QStringLiteral("NuE"));
    EXPECT_EQ(repository.find(QStringLiteral("stX")), nullptr);
}
