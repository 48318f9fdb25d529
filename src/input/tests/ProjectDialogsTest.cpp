/*
 * Runs the project data dialog and the add-position dialog the way a user would and checks what
 * reaches the project, the settings and the change queue. A test fills the project with
 * makePositions(), creates a dialog, loads it with Init() and passes it to run(), where a lambda
 * edits and closes it. The answers are read from the dialog after it has closed, so the dialog
 * object has to outlive run(). Reported items collect in env->delivered and messages in
 * env->dialogs(), both shared through the fixture.
 */
#include "input/EingabeProjektDaten.h"
#include "input/tests/ProjectPageFixture.h"
#include "model/ZeltorRegistryOptions.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Editors.h"
#include "ui/kit/LineEdits.h"

#include "QStringPrinter.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace input;

namespace {

// Adds two helpers to the fixture: one to run a dialog modally, one to prepare an add-position
// dialog.
class ProjectDialogs : public ProjectFixture {
protected:
    // Runs the dialog modally; aAct acts on it while it is shown.
    template <class Dialog> int run(Dialog& aDialog, const std::function<void(Dialog&)>& aAct) {
        // Takes over modal dialogs for as long as it is in scope, so it has to be declared before
        // ShowModal(). The address check fails if some other window is shown modally. Callers
        // spell out the dialog type, because it cannot be deduced from a lambda through
        // std::function.
        ui::ScopedModalRunner runner([&](QWidget& aShown) {
            EXPECT_EQ(&aShown, &aDialog);
            showActive(&aShown);
            aAct(aDialog);
        });
        return aDialog.ShowModal();
    }
    // An empty name is allowed: the dialog then answers with the default name, which is
    // DefaultPositionName(4) when three positions exist.
    TPagePtr<TFormAddPosition> addDialog(const QString& aName = QString()) {
        auto dialog = createPage<TFormAddPosition>();
        dialog->SetPositionName(aName);
        dialog->Init();
        return dialog;
    }
};

} // namespace

TEST_F(ProjectDialogs, ProjectDataOkWritesTheTextsAndTheDefaultsAndKeepsTheNumber) {
    makePositions({"A"});
    project->FBauvorhaben = QStringLiteral("Old");
    project->FProjektnummer = QStringLiteral("P-17"); // from a project file
    auto dialog = createPage<TfrmEingabeProjektDaten>();
    dialog->Init();
    EXPECT_EQ(dialog->edtBauvorhaben->text(), QStringLiteral("Old"));
    EXPECT_EQ(dialog->windowTitle(), GetResText(300006));
    EXPECT_EQ(dialog->lblAnschrift->text(), GetResText(300009));
    // Drops whatever the preparation has reported, so the exact comparison with item 10 covers the
    // OK click alone.
    env->delivered.clear();
    const int result = run<TfrmEingabeProjektDaten>(*dialog, [](TfrmEingabeProjektDaten& d) {
        d.edtBauvorhaben->setText(QStringLiteral("Bridge"));
        d.edtBauteil->setText(QStringLiteral("Pier 2"));
        // The line break checks that a multi-line text survives both the project field and the
        // settings store.
        d.mmoAnschrift->setPlainText(QStringLiteral("Office\nMain street 1"));
        d.edtBearbeiter->setText(QStringLiteral("J. Doe"));
        EXPECT_TRUE(isDrawn(grabShot(d, QStringLiteral("project-data-dialog"))));
        d.btnOK->click();
    });
    EXPECT_EQ(result, ui::mrOk);
    EXPECT_EQ(project->FBauvorhaben, QStringLiteral("Bridge"));
    EXPECT_EQ(project->FBauteil, QStringLiteral("Pier 2"));
    EXPECT_EQ(project->FAnschrift, QStringLiteral("Office\nMain street 1"));
    EXPECT_EQ(project->FBearbeiter, QStringLiteral("J. Doe"));
    EXPECT_EQ(project->FProjektnummer, QStringLiteral("P-17"));
    EXPECT_EQ(env->delivered, std::vector<int>{10});
    // A new settings object loads from the store, which proves that OK has saved the two defaults
    // and not merely kept them in the dialog.
    TZeltorRegistry settings;
    settings.LoadFromRegistry();
    EXPECT_EQ(settings.Anschrift, QStringLiteral("Office\nMain street 1"));
    EXPECT_EQ(settings.Bearbeiter, QStringLiteral("J. Doe"));

    // Unchanged: still reported.
    env->delivered.clear();
    dialog->Init();
    run<TfrmEingabeProjektDaten>(*dialog, [](TfrmEingabeProjektDaten& d) { d.btnOK->click(); });
    EXPECT_EQ(env->delivered, std::vector<int>{10});
    EXPECT_EQ(project->FBauteil, QStringLiteral("Pier 2"));
}

TEST_F(ProjectDialogs, ProjectDataCancelAndEscWriteNothing) {
    makePositions({"A"});
    project->FBauteil = QStringLiteral("Wall");
    auto dialog = createPage<TfrmEingabeProjektDaten>();
    // Both ways of closing run on the same dialog. Init() starts each round from the project's
    // text again, so "Changed" from the first round does not leak into the second.
    for (bool esc : {false, true}) {
        dialog->Init();
        env->delivered.clear();
        const int result = run<TfrmEingabeProjektDaten>(*dialog, [esc](TfrmEingabeProjektDaten& d) {
            d.edtBauteil->setText(QStringLiteral("Changed"));
            // Puts the focus into the edited field, so that Escape is pressed where the text has
            // been changed but not yet accepted.
            d.edtBauteil->setFocus();
            if (esc)
                QTest::keyClick(d.edtBauteil, Qt::Key_Escape);
            else
                d.btnCancel->click();
        });
        EXPECT_EQ(result, ui::mrCancel);
        EXPECT_EQ(project->FBauteil, QStringLiteral("Wall"));
        EXPECT_TRUE(env->delivered.empty());
    }
    // Item 1 shows the project's texts again.
    project->FBauteil = QStringLiteral("Slab");
    dialog->NotifyChange(1);
    EXPECT_EQ(dialog->edtBauteil->text(), QStringLiteral("Slab"));
}

TEST_F(ProjectDialogs, AddDialogDefaultsAndTheReferenceList) {
    makePositions({"A", "", "C"});
    auto dialog = addDialog(QStringLiteral("Pos X"));
    EXPECT_EQ(dialog->windowTitle(), GetResText(300000));
    EXPECT_EQ(dialog->edtName->text(), QStringLiteral("Pos X"));
    ASSERT_EQ(dialog->cbPosition->count(), 3);
    // The second position has an empty name and is listed under a substitute text, so that its row
    // is not blank.
    EXPECT_EQ(dialog->cbPosition->itemText(1), GetResText(400122));
    EXPECT_EQ(dialog->cbPosition->itemIndex(), 2);
    ASSERT_EQ(dialog->cbInsert->count(), 2);
    EXPECT_EQ(dialog->cbInsert->itemText(0), GetResText(20000458));
    EXPECT_EQ(dialog->cbInsert->itemIndex(), 1);
    EXPECT_FALSE(dialog->cbInsert->isEditable());
    EXPECT_EQ(run<TFormAddPosition>(*dialog,
                                    [](TFormAddPosition& d) {
                                        EXPECT_TRUE(
                                            isDrawn(grabShot(d, QStringLiteral("add-position-dialog"))));
                                        d.btnOK->click();
                                    }),
              ui::mrOk);
    EXPECT_EQ(dialog->GetPositionName(), QStringLiteral("Pos X"));
    // The defaults together mean "append": After, with the last of the three positions, at(2), as
    // reference.
    EXPECT_EQ(dialog->GetDirection(), After);
    EXPECT_EQ(dialog->GetPosition(), at(2));

    // The binder's own defaults, and the default name of an empty text.
    EXPECT_EQ(TAddPositionEditoren().PositionName(), GetResText(400122));
    EXPECT_EQ(addDialog()->GetPositionName(), DefaultPositionName(4));
    positions().Clear();
    EXPECT_EQ(TAddPositionEditoren().Position(), nullptr);
}

TEST_F(ProjectDialogs, AddDialogChoicesReachTheAnswers) {
    makePositions({"A", "B", "C"});
    auto dialog = addDialog(QStringLiteral("N"));
    run<TFormAddPosition>(*dialog, [](TFormAddPosition& d) {
        // Both choices are the opposite of the defaults, After and the last position, so an answer
        // that ignored them would fail.
        d.cbInsert->setItemIndexNotifying(0);
        d.cbPosition->setItemIndexNotifying(0);
        d.edtName->setFocus();
        // Moves the cursor to the end without selecting, so the typed "ew" is added to "N". Typed
        // over a selection it would replace the letter.
        d.edtName->end(false);
        QTest::keyClicks(d.edtName, QStringLiteral("ew"));
        d.cbInsert->setFocus(); // leaving the edit takes the name
        d.btnOK->click();
    });
    EXPECT_EQ(dialog->GetDirection(), Before);
    EXPECT_EQ(dialog->GetPosition(), at(0));
    EXPECT_EQ(dialog->GetPositionName(), QStringLiteral("New"));
}

// The dialog opens with the focus in the name and the proposed name selected: a name typed at once is the one
// taken.
TEST_F(ProjectDialogs, AddDialogTakesANameTypedAtOnce) {
    makePositions({"A"});
    auto dialog = addDialog(QStringLiteral("Pos 2"));
    const int result = run<TFormAddPosition>(*dialog, [](TFormAddPosition& d) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, d.edtName) << (focus ? focus->objectName().toStdString() : "none");
        // Typing goes to the focused widget without touching the selection first. Were the
        // proposal not selected, the result would mix "Pos 2" with the typed text.
        QTest::keyClicks(focus, QStringLiteral("Wall 7"));
        // The button's click() does not move the focus, so the name has to be taken although the
        // edit was never left.
        d.btnOK->click();
    });
    EXPECT_EQ(result, ui::mrOk);
    EXPECT_EQ(dialog->GetPositionName(), QStringLiteral("Wall 7"));
}

TEST_F(ProjectDialogs, AnExistingNameInTheSameCaseCannotBeConfirmed) {
    makePositions({"Wall A", "B"});
    auto dialog = addDialog(QStringLiteral("Wall A"));
    bool stayedOpen = false;
    const int result = run<TFormAddPosition>(*dialog, [&](TFormAddPosition& d) {
        d.btnOK->click();
        // Read while the dialog is still up: the refused OK must neither hide it nor set a modal
        // result. The second try differs only in case and passes, so names are compared
        // case-sensitively.
        stayedOpen = d.isVisible();
        EXPECT_EQ(d.ModalResult(), 0);
        d.edtName->setText(QStringLiteral("wall a"));
        d.btnOK->click();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(result, ui::mrOk);
    EXPECT_EQ(dialog->GetPositionName(), QStringLiteral("wall a"));
    // A reference to the recorded messages, not a copy, so the last check also sees what the
    // second dialog adds: still one, as Cancel does not test the name.
    const auto& asked = env->dialogs().asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, platform::MessageKind::Warning);
    EXPECT_EQ(asked[0].text, GetResText(300005));
    EXPECT_EQ(asked[0].buttons, platform::dbOK);

    // Cancel closes with the existing name.
    auto other = addDialog(QStringLiteral("B"));
    EXPECT_EQ(run<TFormAddPosition>(*other, [](TFormAddPosition& d) { d.btnCancel->click(); }), ui::mrCancel);
    EXPECT_EQ(asked.size(), 1u);
}
