/*
 * Runs TfrmCustom and TfrmCommonProgress as real Qt windows and checks which hooks run, in what
 * order, and what they can change through their reference arguments. RecordingForm calls the base
 * hook first and then notes what it was given, and the tests read those notes after sending keys,
 * wheel turns, resizes and closes. createForm returns a form whose InitComponents has already run
 * and whose events are wired. Tests that need focus or a visible form call showActive before they
 * send input.
 */
#include "ui/CustomForm.h"
#include "ui/CommonProgressForm.h"
#include "ui/kit/LineEdits.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Records its hooks in the order they run.
class RecordingForm : public TfrmCustom {
public:
    // The order of the two edits matters: the Enter-to-Tab test expects focus to move from edit to
    // other.
    explicit RecordingForm(QWidget* owner = nullptr) : TfrmCustom(owner) {
        edit = new kit::TextEdit;
        other = new kit::TextEdit;
        lgMain->addItem(QStringLiteral("&Name"), edit);
        lgMain->addItem(QStringLiteral("Other"), other);
    }

    void InitComponents() override {
        TfrmCustom::InitComponents();
        wiredInInitComponents = EventsWired();
        log << QStringLiteral("InitComponents");
        resize(400, 300); // not seen by FormResize: the events are not wired yet
    }
    void FormShow(QObject* sender) override {
        TfrmCustom::FormShow(sender);
        log << QStringLiteral("FormShow");
    }
    void FormResize(QObject* sender) override {
        TfrmCustom::FormResize(sender);
        log << QStringLiteral("FormResize");
    }
    // The key goes into keys before it is cleared, so a test still finds 27 there after Escape.
    // Setting key to 0 consumes it, and close() then goes through FormCloseQuery and FormClose.
    void FormKeyDown(QObject* sender, quint16& key, Qt::KeyboardModifiers shift) override {
        TfrmCustom::FormKeyDown(sender, key, shift);
        keys.push_back(key);
        if (key == 27) {
            key = 0;
            close();
        }
    }
    void FormCloseQuery(QObject* sender, bool& canClose) override {
        TfrmCustom::FormCloseQuery(sender, canClose);
        log << QStringLiteral("FormCloseQuery");
        // Replaces whatever the base hook answered, so allowClose alone decides.
        canClose = allowClose;
    }
    void FormClose(QObject* sender, TCloseAction& action) override {
        TfrmCustom::FormClose(sender, action);
        log << QStringLiteral("FormClose");
    }

    void FormMouseWheel(QObject* sender, Qt::KeyboardModifiers shift, int delta, QPoint position,
                        bool& handled) override {
        TfrmCustom::FormMouseWheel(sender, shift, delta, position, handled);
        wheelDeltas.push_back(delta);
        // Marks the turn as used; the wheel test sees this as an accepted event.
        handled = true;
    }

    kit::TextEdit* edit;
    kit::TextEdit* other;
    std::vector<int> wheelDeltas;
    QStringList log;
    std::vector<quint16> keys;
    // Starts as true so that the test fails if InitComponents never runs and never writes it.
    bool wiredInInitComponents = true;
    bool allowClose = true;
};

// Keyboard focus needs an active window. The result of the wait is dropped, so a window that does
// not become active shows up only in the expectations that follow.
void showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window);
}

} // namespace

TEST(TfrmCustom, InitComponentsRunsBeforeTheEventsAreWired) {
    auto form = createForm<RecordingForm>();
    EXPECT_FALSE(form->wiredInInitComponents);
    EXPECT_TRUE(form->EventsWired());
    EXPECT_EQ(form->log, QStringList{QStringLiteral("InitComponents")});
    showActive(form.get());
    EXPECT_TRUE(form->log.contains(QStringLiteral("FormShow")));
    // Showing the form may log hooks too, so the log is emptied before the exact comparison. The
    // new size must differ from the 400 x 300 set in InitComponents, because resizing to the same
    // size sends no event.
    form->log.clear();
    form->resize(500, 320);
    EXPECT_EQ(form->log, QStringList{QStringLiteral("FormResize")});
}

TEST(TfrmCustom, KeyPreviewHandsTheKeysOfTheControlsToFormKeyDownFirst) {
    auto form = createForm<RecordingForm>();
    showActive(form.get());
    form->edit->setFocus();
    QTest::keyClick(form->edit, Qt::Key_A);
    EXPECT_TRUE(form->keys.empty()) << "without key preview the edit keeps its keys";

    form->SetKeyPreview(true);
    QTest::keyClick(form->edit, Qt::Key_B);
    ASSERT_EQ(form->keys.size(), 1u);
    // The hook gets the key code, 66 for the B key, while the edit receives the lower-case text.
    // The "a" typed before key preview was on is still there, hence "ab".
    EXPECT_EQ(form->keys[0], 66);
    EXPECT_EQ(form->edit->text(), QStringLiteral("ab")) << "the key still reaches the edit";

    // A control added later is previewed too; Escape is cleared by the hook and closes the form.
    auto* late = new kit::TextEdit;
    form->lgMain->addItem(QStringLiteral("Late"), late);
    // A child added to a form that is already visible stays hidden until it is shown, and a hidden
    // widget cannot take the focus.
    late->show();
    late->setFocus();
    QTest::keyClick(late, Qt::Key_Escape);
    EXPECT_EQ(form->keys.back(), 27);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->log.contains(QStringLiteral("FormClose")));
}

TEST(TfrmCustom, CloseQueryCanKeepTheFormOpen) {
    auto form = createForm<RecordingForm>();
    showActive(form.get());
    form->allowClose = false;
    form->close();
    EXPECT_TRUE(form->isVisible());
    // A refused query ends the close before FormClose, so the log has no entry for it.
    EXPECT_FALSE(form->log.contains(QStringLiteral("FormClose")));
    form->allowClose = true;
    form->close();
    EXPECT_FALSE(form->isVisible());
}

TEST(TfrmCustom, TabAndEnterHandlersSwapTheKeys) {
    auto form = createForm<RecordingForm>();
    showActive(form.get());
    // The handler gets the key by reference before the edit acts on it, so turning Enter into Tab
    // there makes the focus move on.
    form->BindKeyDown(form->edit, [f = form.get()](QObject* s, quint16& k, Qt::KeyboardModifiers m) {
        f->TabOnEnterKeyDown(s, k, m);
    });
    form->edit->setFocus();
    QTest::keyClick(form->edit, Qt::Key_Return);
    EXPECT_TRUE(form->other->hasFocus()) << "Enter became Tab";

    // The opposite handler is called directly: 9 (Tab) becomes 13 (Enter), and another key such as
    // 65 passes unchanged.
    quint16 key = 9;
    form->EnterOnTabKeyDown(nullptr, key, {});
    EXPECT_EQ(key, 13);
    key = 65;
    form->EnterOnTabKeyDown(nullptr, key, {});
    EXPECT_EQ(key, 65);
}

TEST(TfrmCustom, WheelTurnsReachFormMouseWheel) {
    auto form = createForm<RecordingForm>();
    QWheelEvent wheel(QPointF(5, 5), form->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Qt events start out accepted. Ignoring this one first makes the final check depend on the
    // handled flag set by the hook.
    wheel.ignore();
    QApplication::sendEvent(form.get(), &wheel);
    EXPECT_EQ(form->wheelDeltas, std::vector<int>{-120});
    EXPECT_TRUE(wheel.isAccepted()) << "handled by the hook";
}

TEST(TfrmCustom, UsualSizeIsTheFormsSizeUntilTheLayoutRan) {
    auto form = createForm<RecordingForm>();
    form->resize(333, 222);
    EXPECT_EQ(form->UsualWidth(), 333);
    EXPECT_EQ(form->UsualHeight(), 222);
    showActive(form.get());
    EXPECT_EQ(form->UsualWidth(), form->lcMain->naturalWidth());
    EXPECT_EQ(form->UsualHeight(), form->lcMain->naturalHeight());
    // The natural height of two rows is below 222, so this fails if the form's own height were
    // still returned.
    EXPECT_LT(form->UsualHeight(), 222);
}

TEST(TfrmCommonProgress, TaskbarProgressFollowsShowAndClose) {
    auto progress = createForm<TfrmCommonProgress>();
    EXPECT_EQ(progress->LabelCaption(), QStringLiteral("Status_"));
    EXPECT_FALSE(progress->tbpProgress.Active);
    progress->SetProgressMin(0);
    progress->SetProgressMax(100);
    progress->SetProgressCurrent(40);
    EXPECT_EQ(progress->ProgressCurrent(), 40.0);
    EXPECT_EQ(progress->tbpProgress.Position, 40.0);

    progress->show();
    EXPECT_TRUE(progress->tbpProgress.Active);
    progress->hide();
    // hide() sends no close event, so only close() ends the taskbar progress.
    EXPECT_TRUE(progress->tbpProgress.Active) << "hiding without closing leaves it active";
    progress->show();
    progress->close();
    EXPECT_FALSE(progress->tbpProgress.Active);
    progress->show();
    EXPECT_TRUE(progress->tbpProgress.Active) << "showing again restarts it";

    // A QProgressBar whose range is 0 to 0 shows a busy indicator. Leaving marquee mode has to
    // bring back the maximum of 100 and the value of 40 set earlier.
    progress->SetProgressMarquee(true);
    EXPECT_EQ(progress->pbProgress->maximum(), 0);
    progress->SetProgressMarquee(false);
    EXPECT_EQ(progress->pbProgress->maximum(), 100);
    EXPECT_EQ(progress->pbProgress->value(), 40);
}
