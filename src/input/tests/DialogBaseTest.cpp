/*
 * Drives the modal input dialog with synthetic key presses, mouse clicks and close calls, and
 * checks its result, close query, initial focus, button panel and captions. A small derived dialog
 * adds two bound edits, records the result seen at each close query and can veto OK. The modal
 * tests go through runDialog, which installs a runner, calls ShowModal and hands the shown window
 * to the test's action; the others show the dialog plainly or not at all. Every test creates its
 * page environment before the dialog, so the dialog is destroyed first.
 */
#include "foundation/GetResources.h"
#include "input/CustomEditoren.h"
#include "input/CustomEingabeFenster.h"
#include "input/tests/support/PageTestSupport.h"
#include "input/tests/support/WidgetTestSupport.h"
#include "ui/ModalRunner.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/PushButton.h"

#include "QStringPrinter.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace input;

namespace {

// A dialog with one bound edit and a close query that may refuse OK.
class TestDialog : public TfrmCustomEingabeFenster {
public:
    // Two edits are needed because the Enter test starts in the first and expects the focus to
    // arrive in the second.
    explicit TestDialog(QWidget* aOwner = nullptr) : TfrmCustomEingabeFenster(aOwner) {
        setWindowTitle(QStringLiteral("Project data"));
        auto* layout = new QVBoxLayout(Content());
        auto* lc = new kit::LayoutControl(Content());
        layout->addWidget(lc);
        edit = new kit::NumericEdit;
        lc->root()->addItem(QStringLiteral("Quantity"), edit);
        other = new kit::NumericEdit;
        lc->root()->addItem(QStringLiteral("Number"), other);
        lc->root()->addStretch();
        binder.InitValidateEdit(edit, 1044);
        binder.InitValidateEdit(other, 1045);
        resize(320, 200);
    }
    void NotifyChange(int) override {}
    // The base runs first, so the veto is the last word on CanClose. The result is recorded before
    // the veto, which is why a refused OK also appears in queried.
    void FormCloseQuery(QObject* Sender, bool& CanClose) override {
        TfrmCustomEingabeFenster::FormCloseQuery(Sender, CanClose);
        queried.push_back(ModalResult());
        if (refuseOk && ModalResult() == ui::mrOk) CanClose = false;
    }

    // As a member it is destroyed before the base class part, so it is gone by the time the
    // QWidget destructor deletes the child widgets.
    TCustomEditoren binder;
    kit::NumericEdit* edit;
    kit::NumericEdit* other;
    bool refuseOk = false;
    // One modal result per close query, in order. Tests compare the whole vector, so a surplus
    // query fails them as well.
    std::vector<int> queried;
};

// Runs the dialog modally through a runner that activates it and then acts on it.
int runDialog(TestDialog& aDialog, const std::function<void(TestDialog&)>& aAct) {
    // Has to exist before ShowModal is called and lives until that call has returned. Capturing by
    // reference is enough, since both captured objects outlive this function's locals.
    ui::ScopedModalRunner runner([&aDialog, &aAct](QWidget& shown) {
        EXPECT_EQ(&shown, &aDialog);
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(shown.windowModality(), Qt::ApplicationModal);
        // Qt reports keyboard focus only in an active window, so activation has to come before the
        // action that sets or checks the focus.
        showActive(&shown);
        aAct(aDialog);
    });
    return aDialog.ShowModal();
}

} // namespace

TEST(DialogBase, EscInsideAnEditCancels) {
    PageTestEnvironment env;
    auto dialog = createPage<TestDialog>();
    dialog->Init();
    const int result = runDialog(*dialog, [](TestDialog& d) {
        d.edit->setFocus();
        // The key goes to the edit and not to the dialog, so this covers Esc while a child has the
        // focus. The dialog must be hidden before the action returns, not only after ShowModal.
        QTest::keyClick(d.edit, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(result, ui::mrCancel);
}

TEST(DialogBase, OkAndCancelAndTheCloseButton) {
    struct Case {
        const char* how;
        std::function<void(TestDialog&)> act;
        int result;
    };
    // The close() case presses no button, yet the query still has to see mrCancel: the result must
    // be set before the query runs.
    const Case cases[] = {
        {"OK", [](TestDialog& d) { QTest::mouseClick(d.btnOK, Qt::LeftButton); }, ui::mrOk},
        {"Cancel", [](TestDialog& d) { QTest::mouseClick(d.btnCancel, Qt::LeftButton); }, ui::mrCancel},
        {"close button", [](TestDialog& d) { d.close(); }, ui::mrCancel},
        {"OK by its key",
         [](TestDialog& d) {
             // Space presses the button that has the focus, hence setFocus first.
             d.btnOK->setFocus();
             QTest::keyClick(d.btnOK, Qt::Key_Space);
         },
         ui::mrOk},
    };
    for (const Case& c : cases) {
        PageTestEnvironment env;
        auto dialog = createPage<TestDialog>();
        dialog->Init();
        // One counter serves both actions; expecting 0 shows that neither was triggered, whichever
        // way the dialog was closed.
        int actions = 0;
        QObject::connect(dialog->actOK, &QAction::triggered, [&actions] { ++actions; });
        QObject::connect(dialog->actCancel, &QAction::triggered, [&actions] { ++actions; });
        EXPECT_EQ(runDialog(*dialog, c.act), c.result) << c.how;
        EXPECT_FALSE(dialog->isVisible()) << c.how;
        EXPECT_EQ(dialog->queried, std::vector<int>{c.result})
            << c.how << ": the close query sees the result";
        EXPECT_EQ(actions, 0) << c.how << ": the buttons run their click handlers, not the actions";
    }
}

TEST(DialogBase, EnterInABoundEditMovesTheFocusAndKeepsTheDialogOpen) {
    PageTestEnvironment env;
    auto dialog = createPage<TestDialog>();
    const int result = runDialog(*dialog, [](TestDialog& d) {
        d.edit->setFocus();
        // Return must be used up by the edit. The Cancel click afterwards is what ends the modal
        // run, and the result mrCancel confirms that Return did not accept the dialog.
        QTest::keyClick(d.edit, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.other->hasFocus());
        QTest::mouseClick(d.btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(result, ui::mrCancel);
}

TEST(DialogBase, ShownTheFocusGoesToOkElseCancelElseStays) {
    struct Case {
        bool ok;
        bool cancel;
        const char* focused;
    };
    for (const Case& c : {Case{true, true, "btnOK"}, Case{false, true, "btnCancel"},
                          Case{false, false, "edit"}, Case{true, false, "btnOK"}}) {
        PageTestEnvironment env;
        auto dialog = createPage<TestDialog>();
        dialog->ShowButtonOK(c.ok);
        dialog->ShowButtonCancel(c.cancel);
        // The focus starts in the edit, so the first two and the last case prove that showing
        // moves it, while the case without buttons proves that it stays.
        dialog->edit->setFocus();
        showActive(dialog.get());
        QWidget* focus = QApplication::focusWidget();
        // Fatal on purpose, because the next check dereferences the pointer.
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName() == QLatin1String("btnOK")       ? "btnOK"
                  : focus->objectName() == QLatin1String("btnCancel") ? "btnCancel"
                  : focus == dialog->edit                             ? "edit"
                                                                      : "other",
                  std::string(c.focused));
    }
}

TEST(DialogBase, ARefusedOkKeepsTheDialogOpenWithoutResultAndCancelThenCloses) {
    PageTestEnvironment env;
    auto dialog = createPage<TestDialog>();
    dialog->refuseOk = true;
    const int result = runDialog(*dialog, [](TestDialog& d) {
        // The query sees mrOk, refuses, and the result falls back to 0. The veto covers mrOk
        // alone, so the Cancel click gets through and queried ends as {mrOk, mrCancel}.
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.ModalResult(), 0);
        QTest::mouseClick(d.btnCancel, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(result, ui::mrCancel);
    EXPECT_EQ(dialog->queried, (std::vector<int>{ui::mrOk, ui::mrCancel}));
}

TEST(DialogBase, ShowButtonsHidesTheWholePanel) {
    PageTestEnvironment env;
    auto dialog = createPage<TestDialog>();
    dialog->ShowButtons(false);
    // isHidden reads the panel's own flag; isVisible would be false either way, as the dialog is
    // not shown here.
    EXPECT_TRUE(dialog->pnlBottom->isHidden());
    dialog->ShowButtons(true);
    EXPECT_FALSE(dialog->pnlBottom->isHidden());
    EXPECT_TRUE(dialog->KeyPreview());
    EXPECT_FALSE(dialog->AlignClient());
    // Declared before the dialog so that it outlives it: a QWidget deletes its children when it is
    // destroyed.
    QWidget owner;
    auto owned = createPage<TestDialog>(&owner);
    EXPECT_TRUE(owned->isWindow()) << "a dialog with an owner is still its own window";
}

TEST(DialogBase, InitLoadsTheButtonCaptionsFromTheTextsAndRendersOffscreen) {
    PageTestEnvironment env;
    InitGetResources(1030); // the build's language library
    auto dialog = createPage<TestDialog>();
    dialog->Init();
    EXPECT_EQ(dialog->actOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog->actCancel->text(), QStringLiteral("Afbryd"));
    EXPECT_EQ(dialog->btnCancel->text(), QStringLiteral("Afbryd")) << "the button shows its action's caption";
    showActive(dialog.get());
    EXPECT_TRUE(isDrawn(grabShot(*dialog, QStringLiteral("input-test-dialog"))));
    // The texts are global and would carry over into later tests. The checks above are non-fatal,
    // so a failing one still reaches this line.
    GlobalResources.reset();
}
