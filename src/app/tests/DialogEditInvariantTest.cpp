// Every edit takes or refuses, never drops, in the project page's grid and in the dialogs: the add-position
// dialog, the project data dialog and the texts of the settings dialog. Each text field gets each text of a
// table (letters of the language, spaces at both ends, signs, a long text, an empty one), is left by Tab,
// Enter or a click on another field, and the dialog is confirmed: the text is kept exactly and comes back
// when the dialog opens again and, for the project's texts, from the saved project. The lists of a dialog
// show the entry its binder holds, the settings dialog's check boxes come back as they were left, and the
// quantity cells of the grid take the numbers of the fields' table.
// The fields are found by walking the dialogs, so a new field is covered without a new row.
#include "EditInvariantInputs.h"
#include "InvariantProgram.h"

#include "foundation/GetResources.h"
#include "input/CustomEingabeFenster.h"
#include "input/EingabeProjekt.h"
#include "input/FormAddPosition.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DialogService.h"
#include "shell/EingabeEinstellungen.h"
#include "shell/FastriMain.h"
#include "shell/ZRBStartForm.h"
#include "ui/kit/Actions.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Control.h"
#include "ui/kit/Editors.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/NavigationBar.h"
#include "ui/kit/PushButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace dialog_invariants {

using namespace invariants;

// The texts typed into the text fields.
QStringList typedTexts() {
    return {QStringLiteral("Væg 12"), QStringLiteral("  Søjle 4  "),
            QStringLiteral("Ø28/15 \"A\" 'b' <c> & d; e\\f ½ %1 #"),
            QStringLiteral("Bygningsdel ").repeated(25), QString()};
}

// The dialog's text fields: one-line text edits and memos, by object name.
std::vector<QWidget*> textFieldsOf(const QWidget& aDialog) {
    std::vector<QWidget*> fields;
    for (QWidget* w : aDialog.findChildren<QWidget*>())
        if ((dynamic_cast<kit::TextEdit*>(w) || dynamic_cast<kit::MemoEdit*>(w)) && usable(w) &&
            !w->objectName().isEmpty())
            fields.push_back(w);
    return fields;
}

QString fieldText(const QWidget* aField) {
    if (auto* memo = dynamic_cast<const kit::MemoEdit*>(aField)) return memo->text();
    return dynamic_cast<const QLineEdit*>(aField)->text();
}

using FieldTexts = std::map<QString, QString>;

// Another control of the dialog that takes the focus by a click (the next field, else any other).
QWidget* otherControlOf(const QWidget& aDialog, const QWidget& aField) {
    const std::vector<QWidget*> fields = textFieldsOf(aDialog);
    const auto at = std::find(fields.begin(), fields.end(), &aField);
    if (fields.size() > 1 && at != fields.end()) return at + 1 == fields.end() ? fields.front() : *(at + 1);
    for (QWidget* w : aDialog.findChildren<QWidget*>())
        if (w != &aField && usable(w) && (w->focusPolicy() & Qt::ClickFocus) && kit::Control::ownedBy(w))
            return w;
    return nullptr;
}

// OK clicked with the mouse, as a user confirms the dialog.
void clickOK(input::TfrmCustomEingabeFenster& aDialog) {
    QTest::mouseClick(aDialog.btnOK, Qt::LeftButton, {}, aDialog.btnOK->rect().center());
    settle();
}

FieldTexts textsOf(const QWidget& aDialog) {
    FieldTexts texts;
    for (QWidget* field : textFieldsOf(aDialog))
        texts[field->objectName()] = fieldText(field);
    return texts;
}

// Types aText into every text field of the dialog, each left in the entry's way (a memo keeps Tab and Enter
// as its text: it is left by a click). The texts the fields must keep: the one typed, or the old one where
// leaving a field closed the dialog before the field was reached.
FieldTexts typeIntoEveryTextField(QWidget& aDialog, const QString& aText, size_t aEntry) {
    FieldTexts expected = textsOf(aDialog);
    const std::vector<QWidget*> fields = textFieldsOf(aDialog);
    for (size_t f = 0; f < fields.size() && aDialog.isVisible(); ++f) {
        QWidget* field = fields[f];
        const Leave leave = dynamic_cast<kit::MemoEdit*>(field) ? Leave::Click : leaveOf(aEntry + f);
        field->setFocus(Qt::TabFocusReason);
        replaceText(field, aText);
        leaveBy(leave, field, otherControlOf(aDialog, *field));
        expected[field->objectName()] = aText;
    }
    return expected;
}

void expectTheSame(const FieldTexts& aShown, const FieldTexts& aExpected, const std::string& aWhere) {
    for (const auto& [name, text] : aExpected) {
        const auto found = aShown.find(name);
        ASSERT_NE(found, aShown.end()) << aWhere << ": " << name.toStdString() << " is not shown";
        EXPECT_EQ(found->second, text) << aWhere << ": " << name.toStdString();
    }
}

// The dialog's usable lists.
std::vector<kit::ListCombo*> listsOf(const QWidget& aDialog) {
    std::vector<kit::ListCombo*> lists;
    for (QWidget* w : aDialog.findChildren<QWidget*>())
        if (auto* list = dynamic_cast<kit::ListCombo*>(w); list && usable(list) && list->count() > 1)
            lists.push_back(list);
    return lists;
}

class DialogEditInvariant : public ::testing::Test {
protected:
    void SetUp() override {
        program.Main().activateWindow();
        QApplication::setActiveWindow(&program.Main());
        settle();
    }
    input::TfrmEingabeProjekt& projectPage() const {
        return dynamic_cast<input::TfrmEingabeProjekt&>(program.ProjectPage());
    }
    // Opens the dialog with the command and hands it to aHandler (which must close it).
    void runDialog(kit::Action& aCommand, std::function<void(input::TfrmCustomEingabeFenster&)> aHandler) {
        bool shown = false;
        program.OnModal([&](QWidget& aForm) {
            shown = true;
            auto& dialog = dynamic_cast<input::TfrmCustomEingabeFenster&>(aForm);
            settle();
            aHandler(dialog);
            if (dialog.isVisible()) dialog.btnCancel->click();
        });
        aCommand.execute();
        program.OnModal({});
        settle();
        EXPECT_TRUE(shown) << aCommand.objectName().toStdString() << " showed no dialog";
    }
    // The texts of the dialog as the command opens it again.
    FieldTexts textsShownBy(kit::Action& aCommand,
                            std::function<void(input::TfrmCustomEingabeFenster&)> aBefore = {}) {
        FieldTexts texts;
        runDialog(aCommand, [&](input::TfrmCustomEingabeFenster& aDialog) {
            if (aBefore) aBefore(aDialog);
            texts = textsOf(aDialog);
        });
        return texts;
    }
    void saveAndOpen() {
        const QString file = program.File(QStringLiteral("dialogs.tqm"));
        dmZRB->Project()->SaveToFile(file);
        ASSERT_TRUE(program.Main().OpenProjectFile(file, 0, false));
        settle();
    }
    // A widget of the main window outside aField that takes the focus by a click (the drawing, the hints).
    QWidget* focusableOutside(const QWidget& aField) const {
        for (QWidget* w : program.Main().findChildren<QWidget*>())
            if (usable(w) && (w->focusPolicy() & Qt::ClickFocus) && w != &aField && !aField.isAncestorOf(w) &&
                !w->isAncestorOf(&aField))
                return w;
        return nullptr;
    }
    // Types into the cell of the position's row and leaves it; the text the cell shows afterwards.
    QString typeIntoCell(TZRBPosition& aPosition, int aColumn, const QString& aText, Leave aLeave) {
        shell::TFastriMainForm& main = program.Main();
        main.nbMain->expand(main.nbg[shell::mgProjektverwaltung], true);
        settle();
        auto& page = projectPage();
        kit::GridView& view = *page.gtvPositions;
        page.grdPositions->setFocus(Qt::MouseFocusReason);
        page.grdPositions->editCell(view.rowOfObject(&aPosition), aColumn);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        EXPECT_NE(editor, nullptr) << "no cell editor";
        if (!editor) return QString();
        replaceText(editor, aText);
        QWidget* elsewhere = focusableOutside(*page.grdPositions);
        EXPECT_TRUE(elsewhere || aLeave != Leave::Click) << "nothing to click outside the grid";
        leaveBy(elsewhere || aLeave != Leave::Click ? aLeave : Leave::Tab, editor, elsewhere);
        page.grdPositions->postEdits();
        settle();
        return view.displayText(view.rowOfObject(&aPosition), aColumn);
    }
    // The text of the position's cell after the page is bound again from the model.
    QString cellFromTheModel(TZRBPosition& aPosition, int aColumn) {
        auto& page = projectPage();
        page.InitEditoren();
        const int row = page.gtvPositions->rowOfObject(&aPosition);
        return row < 0 ? QStringLiteral("<no row>") : page.gtvPositions->displayText(row, aColumn);
    }

    InvariantProgram program;
};

} // namespace dialog_invariants

using namespace dialog_invariants;

TEST_F(DialogEditInvariant, TheProjectDataDialogKeepsEveryTextTyped) {
    kit::Action& command = *projectPage().actShowProjectData;
    const QStringList texts = typedTexts();
    for (int i = 0; i < texts.size(); ++i) {
        const std::string where = "\"" + texts[i].toStdString() + "\"";
        FieldTexts expected;
        runDialog(command, [&](input::TfrmCustomEingabeFenster& aDialog) {
            expected = typeIntoEveryTextField(aDialog, texts[i], size_t(i));
            if (aDialog.isVisible()) clickOK(aDialog);
        });
        ASSERT_FALSE(expected.empty()) << "the dialog has no text field";
        expectTheSame(textsShownBy(command), expected, where + " opened again");
        saveAndOpen();
        expectTheSame(textsShownBy(command), expected, where + " from the saved project");
    }
}

TEST_F(DialogEditInvariant, TheAddPositionDialogKeepsTheNameTypedAndTheListsChosen) {
    kit::Action& command = *projectPage().actAddPosition;
    const QStringList texts = typedTexts();
    for (int i = 0; i < texts.size(); ++i) {
        const std::string where = "\"" + texts[i].toStdString() + "\"";
        FieldTexts expected;
        int expectedIndex = -1;
        bool refused = false;
        runDialog(command, [&](input::TfrmCustomEingabeFenster& aDialog) {
            auto& dialog = dynamic_cast<input::TFormAddPosition&>(aDialog);
            // Each list gets its next entry, left by Tab; the binder holds what the list shows.
            for (kit::ListCombo* list : listsOf(dialog)) {
                list->setFocus(Qt::TabFocusReason);
                QTest::keyClick(list, list->currentIndex() + 1 < list->count() ? Qt::Key_Down : Qt::Key_Home);
                leaveBy(Leave::Tab, list, nullptr);
            }
            std::map<QString, QString> chosen;
            for (kit::ListCombo* list : listsOf(dialog))
                chosen[list->objectName()] = list->currentText();
            dialog.InitEditoren();
            for (kit::ListCombo* list : listsOf(dialog))
                EXPECT_EQ(list->currentText(), chosen[list->objectName()])
                    << where << ": " << list->objectName().toStdString() << " from its binder";
            expected = typeIntoEveryTextField(dialog, texts[i], size_t(i));
            if (dialog.isVisible()) {
                for (kit::ListCombo* list : listsOf(dialog))
                    EXPECT_EQ(list->currentText(), chosen[list->objectName()])
                        << where << ": " << list->objectName().toStdString() << " after the name";
            }
            const TPositions& positions = dmZRB->Project()->Positions();
            int reference = -1;
            for (int p = 0; p < positions.Count(); ++p)
                if (positions.Items(p) == dialog.GetPosition()) reference = p;
            expectedIndex = std::min(reference + (dialog.GetDirection() == After ? 1 : 0), positions.Count());
            expectedIndex = std::max(expectedIndex, 0);
            if (!dialog.isVisible()) return;
            // A name a position has already cannot be confirmed: a warning, and the dialog stays.
            refused = positions.IsPositionName(expected.begin()->second);
            const size_t asked = program.Dialogs().asked().size();
            clickOK(dialog);
            EXPECT_EQ(dialog.isVisible(), refused) << where;
            EXPECT_EQ(program.Dialogs().asked().size(), asked + (refused ? 1 : 0)) << where;
        });
        if (refused) continue;
        ASSERT_EQ(expected.size(), 1u) << "the dialog's name field";
        const QString name = expected.begin()->second;
        TZRBPosition* added = dmZRB->CurrentPosition();
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->FNumber, name) << where;
        const TPositions& positions = dmZRB->Project()->Positions();
        ASSERT_LT(expectedIndex, positions.Count()) << where;
        EXPECT_EQ(positions.Items(expectedIndex), added) << where << ": placed where the lists said";
        EXPECT_EQ(cellFromTheModel(*added, input::TfrmEingabeProjekt::colName), name) << where;
        saveAndOpen();
        TZRBPosition* reopened = dmZRB->Project()->Positions().Items(expectedIndex);
        EXPECT_EQ(reopened->FNumber, name) << where << " in the saved project";
        EXPECT_EQ(cellFromTheModel(*reopened, input::TfrmEingabeProjekt::colName), name)
            << where << " in the saved project";
    }
}

TEST_F(DialogEditInvariant, TheProjectGridKeepsEveryNameAndTakesOrRefusesEveryQuantity) {
    using E = input::TfrmEingabeProjekt;
    TZRBPosition* position = dmZRB->CurrentPosition();
    ASSERT_NE(position, nullptr);
    const QStringList texts = typedTexts();
    for (int i = 0; i < texts.size(); ++i) {
        const std::string what =
            "name \"" + texts[i].toStdString() + "\" left by " + leaveName(leaveOf(size_t(i)));
        const QString shown = typeIntoCell(*position, E::colName, texts[i], leaveOf(size_t(i)));
        EXPECT_EQ(shown, texts[i]) << what;
        EXPECT_EQ(position->FNumber, texts[i]) << what;
        EXPECT_EQ(cellFromTheModel(*position, E::colName), shown)
            << what << ": the position holds another name";
    }
    // The quantity is a whole number of pieces, at least 0. No rule of this grid reads a unit, the empty text
    // or a lone minus: they keep the old number, as every unreadable text does.
    const kit::GridColumn quantity = projectPage().gtvPositions->column(E::colQuantity);
    ASSERT_TRUE(quantity.hasMinimum);
    for (size_t i = 0; i < std::size(kEntries); ++i) {
        const Entry& entry = kEntries[i];
        const QString typed = textOf(entry.Text, quantity.caption);
        const std::string what = "quantity \"" + typed.toStdString() + "\" left by " + leaveName(leaveOf(i));
        const int32_t old = position->FAnzahl;
        const QString shown = typeIntoCell(*position, E::colQuantity, typed, leaveOf(i));
        const bool withUnit = QByteArray(entry.Text).contains("%u") && !quantity.caption.trimmed().isEmpty();
        const int32_t expected =
            entry.InGrid.kind == Reading::Number && !withUnit
                ? std::max(int32_t(std::lround(entry.InGrid.number)), int32_t(quantity.minimum))
                : old;
        EXPECT_EQ(position->FAnzahl, expected) << what << ": shows " << shown.toStdString();
        EXPECT_EQ(cellFromTheModel(*position, E::colQuantity), shown)
            << what << ": the position holds another number";
    }
    const QString name = position->FNumber;
    const QString shownQuantity = cellFromTheModel(*position, E::colQuantity);
    saveAndOpen();
    TZRBPosition* reopened = dmZRB->Project()->Positions().Items(0);
    EXPECT_EQ(cellFromTheModel(*reopened, E::colName), name) << "in the saved project";
    EXPECT_EQ(cellFromTheModel(*reopened, E::colQuantity), shownQuantity) << "in the saved project";
}

// The settings dialog's texts of the printed pages: kept exactly; an empty one comes back as its default. Its
// check boxes, each clicked in every round, come back as they were left.
TEST_F(DialogEditInvariant, TheSettingsDialogKeepsEveryTextTypedAndEveryBoxTicked) {
    kit::Action& command = *program.Start().actShowSettings;
    const auto showTab = [](input::TfrmCustomEingabeFenster& aDialog, bool aPrint) {
        auto& settings = dynamic_cast<shell::TfrmEingabeEinstellungen&>(aDialog);
        settings.pcMain->setCurrentWidget(aPrint ? settings.tsReport : settings.tsAllgemein);
        settle();
    };
    const auto showPrintTab = [&](input::TfrmCustomEingabeFenster& aDialog) { showTab(aDialog, true); };
    const auto boxesOf = [](const QWidget& aDialog) {
        std::map<QString, kit::CheckBox*> boxes;
        for (QWidget* w : aDialog.findChildren<QWidget*>())
            if (auto* box = dynamic_cast<kit::CheckBox*>(w); box && usable(box))
                boxes[box->objectName()] = box;
        return boxes;
    };
    const FieldTexts defaults = textsShownBy(command, [&](input::TfrmCustomEingabeFenster& aDialog) {
        showPrintTab(aDialog);
        aDialog.NotifyChange(1063); // the print defaults
    });
    ASSERT_FALSE(defaults.empty()) << "the dialog has no text field";
    const QStringList texts = typedTexts();
    for (int i = 0; i < texts.size(); ++i) {
        const std::string where = "\"" + texts[i].toStdString() + "\"";
        FieldTexts expected;
        std::map<QString, bool> ticked;
        runDialog(command, [&](input::TfrmCustomEingabeFenster& aDialog) {
            showTab(aDialog, false);
            for (const auto& [name, box] : boxesOf(aDialog)) {
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
                ticked[name] = box->isChecked();
            }
            showPrintTab(aDialog);
            expected = typeIntoEveryTextField(aDialog, texts[i], size_t(i));
            if (!aDialog.isVisible()) return;
            program.Dialogs().answerNext(platform::dbYes); // every position takes the yield strength
            clickOK(aDialog);
        });
        ASSERT_FALSE(ticked.empty()) << "the dialog has no check box";
        for (auto& [name, text] : expected)
            if (text.isEmpty()) text = defaults.at(name);
        expectTheSame(textsShownBy(command, showPrintTab), expected, where + " opened again");
        runDialog(command, [&](input::TfrmCustomEingabeFenster& aDialog) {
            showTab(aDialog, false);
            for (const auto& [name, box] : boxesOf(aDialog))
                EXPECT_EQ(box->isChecked(), ticked[name])
                    << where << ": " << name.toStdString() << " opened again";
        });
        EXPECT_TRUE(program.Dialogs().scriptExhausted()) << where;
    }
}
