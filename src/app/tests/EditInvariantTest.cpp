// Every edit takes or refuses, never drops: in six design codes, every numeric edit, typed combo, list and
// grid cell of the position pages and the bracket pages (top of slab, general with its bolt grid, two rails
// with its slotted-hole pictures) gets each text of a table typed into it (a list: its next entries picked)
// and is left by Tab, Enter or a click on another field. Afterwards the field shows a number in its own
// format, the number the reading rules give (a refused text keeps the old value), and the position holds it:
// binding the page again from the model, and opening the saved project, change nothing shown. The fields are
// found by walking the pages, so a new field is covered without a new row. The settings dialog's typed yield
// strength follows its own rule.
#include "EditInvariantInputs.h"
#include "ProgramWorld.h"

#include "foundation/CustomUnitsRecords.h"
#include "input/CustomEingabe.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "model/ZeltorRegistryOptions.h"
#include "platform/DelphiFormat.h"
#include "platform/DelphiRound.h"
#include "platform/SettingsStore.h"
#include "shell/EingabeEinstellungen.h"
#include "shell/EingabeEinstellungenEditoren.h"
#include "shell/FastriMain.h"
#include "shell/ZRBStartForm.h"
#include "ui/CustomForm.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Control.h"
#include "ui/kit/Gallery.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/NavigationBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

using namespace invariants;

struct InvariantCode {
    const char* Name;
    TProductMode Mode;
};

const InvariantCode kInvariantCodes[] = {
    {"EN1992_4_2018", pmEN1992_4_2018}, {"Europe", pmEurope}, {"HongKong", pmHongKong},
    {"Australia", pmAustralia},         {"Canada", pmCanada}, {"USA_imperial", pmUSA_imperial}};

// The texts typed into the combos that read numbers out of free text: the number starts at the first digit
// and ends where a thousands group does not go on (the decimal separator starts a fraction where the combo
// reads real numbers); a text without a digit changes nothing.
struct ComboEntry {
    const char* Text;
    std::optional<double> Real;    // what a combo of real numbers reads
    std::optional<double> Integer; // what a combo of whole numbers reads
};

const ComboEntry kComboEntries[] = {
    {"1200", 1200, 1200},
    {"1200%d5", 1200.5, 1200},
    {"1300%o5", 1300, 1300},
    {"1400 %u", 1400, 1400},
    {"1500 %w", 1500, 1500}, // the number followed by a unit reads as the number
    {"1 600", 1600, 1600},   // a thousands group
    {"1 60", 1, 1},          // an unrelated run of digits ends the number
    {"4 1/2", 4, 4},
    {"5/8", 5, 5},
    {"-1700", 1700, 1700},
    {"abc", std::nullopt, std::nullopt},
    {"", std::nullopt, std::nullopt},
    {"1800", 1800, 1800},
};

// The entries picked in each list (the next ones from the one shown).
constexpr int kListPicks = 2;
// The lists that switch the position's kind or family, whose resets are the Parts' own: the channel position
// and the length type (a catalog length is a pick from the length list, walked with the other lists).
const QStringList kSkippedLists = {QStringLiteral("cbSchienenPosition"), QStringLiteral("cbLaengenTyp")};

class EditInvariant : public ::testing::TestWithParam<InvariantCode> {
protected:
    void SetUp() override {
        platform::SettingsStore::user().setDWord(QStringLiteral("Software\\Brakvik"),
                                                 QStringLiteral("Bemessung"), uint32_t(GetParam().Mode));
        form = ui::createForm<shell::TFastriMainForm>();
        form->resize(1260, 980);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        activate();
        ASSERT_EQ(dmZRB->CurrentPosition()->ProductMode(), GetParam().Mode);
    }
    void TearDown() override {
        if (form) form->Destroy();
        form.reset();
    }
    void activate() {
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        settle();
    }
    kit::GalleryItem* channelPositionItem(TChannelPosition aPosition) const {
        auto* start = dynamic_cast<shell::TfrmZRBStart*>(form->FFormStart.get());
        return start ? start->rgiLasteinleitung->findByTag(int(aPosition)) : nullptr;
    }
    void chooseChannelPosition(TChannelPosition aPosition) {
        world.Dialogs().answerNext(platform::dbYes);
        auto* start = dynamic_cast<shell::TfrmZRBStart*>(form->FFormStart.get());
        start->rgiLasteinleitung->clickItem(channelPositionItem(aPosition));
        settle();
    }
    input::TfrmCustomEingabe* openGroup(shell::TMainGroup aGroup) {
        kit::NavBarGroup* group = form->nbg[aGroup];
        if (!group || !group->isGroupVisible()) return nullptr;
        form->nbMain->expand(group, true);
        settle();
        input::TfrmCustomEingabe* page = form->Page(aGroup);
        return page && page->isVisible() ? page : nullptr;
    }
    // Ticks the page's check boxes and radio buttons, so that the fields behind them show (of a group of
    // radio buttons the last stays on); the channel gets a length of the user's.
    void tickEveryBox(input::TfrmCustomEingabe& aPage) {
        for (QAbstractButton* box : aPage.findChildren<QAbstractButton*>())
            if ((dynamic_cast<kit::CheckBox*>(box) || dynamic_cast<kit::RadioButton*>(box)) && usable(box) &&
                !box->isChecked()) {
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
                settle();
            }
        for (kit::ListCombo* lengthType : fieldsOf<kit::ListCombo>(aPage))
            if (lengthType->objectName() == QLatin1String("cbLaengenTyp") && usable(lengthType)) {
                lengthType->setFocus(Qt::TabFocusReason);
                QTest::keyClick(lengthType, Qt::Key_End);
                QTest::keyClick(lengthType, Qt::Key_Tab);
                settle();
            }
    }
    std::vector<kit::ListCombo*> typedCombosOf(input::TfrmCustomEingabe& aPage) const {
        std::vector<kit::ListCombo*> combos;
        for (kit::ListCombo* combo : fieldsOf<kit::ListCombo>(aPage))
            if (usable(combo) && combo->isEditable() && combo->lineEdit() && !combo->lineEdit()->isReadOnly())
                combos.push_back(combo);
        return combos;
    }

    // Types each entry into the combo and leaves it: the number it shows is the one the text reads, clamped
    // to the combo's limits (found by typing 0 and a huge number), and the position holds it.
    void walkCombo(shell::TMainGroup aGroup, const QString& aName, const QString& aElsewhereName) {
        kit::ListCombo* combo = findField<kit::ListCombo>(aGroup, aName);
        QWidget* elsewhere = findField<QWidget>(aGroup, aElsewhereName);
        if (!combo || !elsewhere) return;
        input::TfrmCustomEingabe& page = *form->Page(aGroup);
        const QString where = page.objectName() + QLatin1Char('.') + aName;
        const auto type = [&](const QString& aText, Leave aLeave) {
            combo->setFocus(Qt::TabFocusReason);
            replaceText(combo->lineEdit(), aText);
            leaveBy(aLeave, combo->lineEdit(), elsewhere);
            return firstNumberOf(combo->currentText());
        };
        const QString original = combo->currentText();
        const std::optional<double> low = type(QStringLiteral("0"), Leave::Tab);
        const std::optional<double> high = type(QStringLiteral("987654321"), Leave::Tab);
        ASSERT_TRUE(low && high) << where.toStdString() << " shows no number";
        const bool real = combo->currentText().contains(platform::FormatSettings::current().DecimalSeparator);
        QString unit = combo->currentText();
        unit.remove(QRegularExpression(QStringLiteral("^[\\d.,\\s]+")));
        for (size_t i = 0; i < std::size(kComboEntries); ++i) {
            if (!usable(combo)) return;
            const ComboEntry& entry = kComboEntries[i];
            const QString typed = textOf(entry.Text, unit.trimmed());
            const std::optional<double> old = firstNumberOf(combo->currentText());
            const std::optional<double> shown = type(typed, leaveOf(i));
            const std::string what = (where + QStringLiteral(" \"") + typed + QStringLiteral("\" left by ") +
                                      QString::fromLatin1(leaveName(leaveOf(i))))
                                         .toStdString();
            const std::optional<double> reads = real ? entry.Real : entry.Integer;
            const double expected = reads ? std::clamp(*reads, *low, *high) : *old;
            ASSERT_TRUE(shown.has_value()) << what << ": shows " << combo->currentText().toStdString();
            EXPECT_NEAR(*shown, expected, real ? 0.0005 : 0) << what;
            // The same number: leaving writes "%.3f" inches, the list shows a whole inch length without
            // decimals.
            page.InitEditoren();
            EXPECT_EQ(firstNumberOf(combo->currentText()), shown)
                << what << ": the position holds another number";
        }
        type(original, Leave::Tab);
    }
    // The field of that name on the group's page as it is now (a change may have made the page anew).
    template <class Field> Field* findField(shell::TMainGroup aGroup, const QString& aName) const {
        input::TfrmCustomEingabe* page = form->Page(aGroup);
        if (!page || aName.isEmpty()) return nullptr;
        for (QWidget* widget : page->findChildren<QWidget*>(aName))
            if (auto* field = dynamic_cast<Field*>(widget)) return field;
        return nullptr;
    }
    // The kit's controls are no meta-object classes of their own: found by their C++ class.
    template <class Field> static std::vector<Field*> fieldsOf(const QWidget& aPage) {
        std::vector<Field*> fields;
        for (QWidget* widget : aPage.findChildren<QWidget*>())
            if (auto* field = dynamic_cast<Field*>(widget)) fields.push_back(field);
        return fields;
    }
    std::vector<kit::NumericEdit*> editsOf(input::TfrmCustomEingabe& aPage) const {
        std::vector<kit::NumericEdit*> edits;
        for (kit::NumericEdit* edit : fieldsOf<kit::NumericEdit>(aPage))
            if (usable(edit) && !edit->isReadOnly() && !qobject_cast<kit::Grid*>(edit->parentWidget()) &&
                edit->objectName() != QLatin1String("GrafikEdit"))
                edits.push_back(edit);
        return edits;
    }

    // Types each entry into the edit and leaves it; the shown text, the value and the model agree.
    void walkEdit(shell::TMainGroup aGroup, const QString& aName, const QString& aElsewhere) {
        const auto field = [&] { return findField<kit::NumericEdit>(aGroup, aName); };
        if (!field()) return;
        const QString unit = field()->suffix().trimmed();
        const QString original = field()->text();
        const QString where = form->Page(aGroup)->objectName() + QLatin1Char('.') + aName;
        for (size_t i = 0; i < std::size(kEntries); ++i) {
            // An entry may hide the field's row or make the page anew.
            kit::NumericEdit* edit = field();
            QWidget* elsewhere = findField<QWidget>(aGroup, aElsewhere);
            if (!edit || !usable(edit) || !elsewhere) return;
            input::TfrmCustomEingabe& page = *form->Page(aGroup);
            const Entry& entry = kEntries[i];
            const QString typed = textOf(entry.Text, unit);
            const double old = edit->value();
            edit->setFocus(Qt::TabFocusReason);
            replaceText(edit, typed);
            leaveBy(leaveOf(i), edit, elsewhere);
            const std::string what = (where + QStringLiteral(" \"") + typed + QStringLiteral("\" left by ") +
                                      QString::fromLatin1(leaveName(leaveOf(i))))
                                         .toStdString();
            EXPECT_EQ(edit->text(), edit->displayText(edit->value())) << what << ": a number in its format";
            std::optional<double> expected;
            if (entry.InEdit.kind == Reading::KeepsOld) {
                expected = old;
            } else {
                const double number = edit->format() == kit::NumericEdit::Format::Integer
                                          ? std::round(entry.InEdit.number)
                                          : entry.InEdit.number;
                expected = edit->clamped(number);
            }
            EXPECT_EQ(edit->text(), edit->displayText(*expected)) << what;
            const QString shown = edit->text();
            page.InitEditoren();
            EXPECT_EQ(edit->text(), shown) << what << ": the position holds another number";
        }
        if (kit::NumericEdit* edit = field(); edit && usable(edit)) {
            edit->setFocus(Qt::TabFocusReason);
            replaceText(edit, original);
            leaveBy(Leave::Tab, edit, nullptr);
        }
    }

    // Picks the next entries of a list with the keyboard and leaves it: the entry shown is the one the
    // position holds (binding the page again shows it too).
    void walkList(shell::TMainGroup aGroup, const QString& aName, const QString& aElsewhereName) {
        for (int pick = 0; pick < kListPicks; ++pick) {
            kit::ListCombo* combo = findField<kit::ListCombo>(aGroup, aName);
            QWidget* elsewhere = findField<QWidget>(aGroup, aElsewhereName);
            if (!combo || !usable(combo) || !elsewhere || combo->count() < 2) return;
            const std::string what = (form->Page(aGroup)->objectName() + QLatin1Char('.') + aName +
                                      QStringLiteral(" entry %1 left by ").arg(combo->currentIndex() + 1) +
                                      QString::fromLatin1(leaveName(leaveOf(size_t(pick)))))
                                         .toStdString();
            combo->setFocus(Qt::TabFocusReason);
            QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Home);
            leaveBy(leaveOf(size_t(pick)), combo, elsewhere);
            combo = findField<kit::ListCombo>(aGroup, aName);
            if (!combo || !usable(combo)) return;
            const QString shown = combo->currentText();
            form->Page(aGroup)->InitEditoren();
            combo = findField<kit::ListCombo>(aGroup, aName);
            ASSERT_NE(combo, nullptr) << what;
            EXPECT_EQ(combo->currentText(), shown) << what << ": the position holds another entry";
        }
    }
    std::vector<kit::ListCombo*> listsOf(input::TfrmCustomEingabe& aPage) const {
        std::vector<kit::ListCombo*> lists;
        for (kit::ListCombo* combo : fieldsOf<kit::ListCombo>(aPage))
            if (usable(combo) &&
                (!combo->isEditable() || (combo->lineEdit() && combo->lineEdit()->isReadOnly())) &&
                !kSkippedLists.contains(combo->objectName()))
                lists.push_back(combo);
        return lists;
    }

    static QWidget* focusableOutside(const QWidget& aPage, const QWidget& aField) {
        for (QWidget* w : aPage.findChildren<QWidget*>())
            if (usable(w) && (w->focusPolicy() & Qt::ClickFocus) && kit::Control::ownedBy(w) &&
                !aField.isAncestorOf(w) && w != &aField && !w->objectName().isEmpty())
                return w;
        return nullptr;
    }

    // Every value cell of the first row of each grid the page shows (the load grid, the bracket's bolt grid).
    // The row is followed by the object it shows: a typed x re-sorts the rows.
    void walkGrids(shell::TMainGroup aGroup) {
        input::TfrmCustomEingabe* page = form->Page(aGroup);
        for (kit::Grid* grid : fieldsOf<kit::Grid>(*page)) {
            QWidget* elsewhere = focusableOutside(*page, *grid);
            if (!elsewhere || !grid->activeView() || !grid->isVisible() ||
                grid->activeView()->recordCount() == 0)
                continue;
            for (int column = 0; column < grid->activeView()->columnCount(); ++column) {
                const kit::GridColumn c = grid->activeView()->column(column);
                if (!c.visible || !c.editable() || c.kind != kit::GridColumnKind::Currency) continue;
                const QString unit =
                    c.name.endsWith(u'X') ? XLengthRecord::GetUnitSuffix() : ForceRecord::GetUnitSuffix();
                const void* object = grid->activeView()->object(0);
                for (size_t i = 0; i < std::size(kEntries); ++i)
                    typeIntoCell(*page, *grid, object, c, kEntries[i], textOf(kEntries[i].Text, unit),
                                 leaveOf(i), elsewhere);
            }
        }
    }

    void typeIntoCell(input::TfrmCustomEingabe& aPage, kit::Grid& aGrid, const void* aObject,
                      const kit::GridColumn& aColumn, const Entry& aEntry, const QString& aTyped,
                      Leave aLeave, QWidget* aElsewhere) {
        const std::string what = QStringLiteral("%1 \"%2\" left by %3")
                                     .arg(aColumn.name, aTyped, QString::fromLatin1(leaveName(aLeave)))
                                     .toStdString();
        kit::GridView* view = aGrid.activeView();
        const int column = view->columnOfName(aColumn.name);
        const int row = view->rowOfObject(aObject);
        ASSERT_TRUE(column >= 0 && row >= 0) << what;
        const double old = view->value(row, column).toDouble();
        aGrid.setFocus(Qt::MouseFocusReason);
        aGrid.editCell(row, column);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << what << ": no editor";
        replaceText(editor, aTyped);
        leaveBy(aLeave, editor, aElsewhere);
        aGrid.postEdits();
        settle();
        double expected = old;
        if (aEntry.InGrid.kind == Reading::Zero) expected = 0;
        if (aEntry.InGrid.kind == Reading::Number) {
            expected = aEntry.InGrid.number;
            if (aColumn.hasMinimum && expected < aColumn.minimum) expected = aColumn.minimum;
            if (aColumn.hasMaximum && expected > aColumn.maximum) expected = aColumn.maximum;
        }
        view = aGrid.activeView();
        const int shownRow = view->rowOfObject(aObject);
        ASSERT_GE(shownRow, 0) << what;
        const QString shown = view->displayText(shownRow, column);
        EXPECT_DOUBLE_EQ(view->value(shownRow, column).toDouble(), expected) << what;
        aPage.InitEditoren();
        view = aGrid.activeView();
        ASSERT_GE(view->rowOfObject(aObject), 0) << what;
        EXPECT_EQ(view->displayText(view->rowOfObject(aObject), column), shown)
            << what << ": the position holds another number";
    }

    // Walks the pages the position shows; the texts shown at the end, by page and field.
    std::map<QString, QString> walkPages(const std::vector<shell::TMainGroup>& aGroups) {
        std::map<QString, QString> shown;
        for (shell::TMainGroup group : aGroups) {
            input::TfrmCustomEingabe* page = openGroup(group);
            if (!page) continue;
            tickEveryBox(*page);
            QStringList edits;
            for (kit::NumericEdit* edit : editsOf(*page))
                edits << edit->objectName();
            for (int e = 0; e < edits.size() && edits.size() > 1; ++e) {
                walkEdit(group, edits[e], edits[(e + 1) % edits.size()]);
                if (HasFatalFailure()) return shown;
            }
            QStringList combos;
            for (kit::ListCombo* combo : typedCombosOf(*form->Page(group)))
                combos << combo->objectName();
            for (const QString& combo : combos) {
                if (edits.isEmpty()) break;
                walkCombo(group, combo, edits.front());
                if (HasFatalFailure()) return shown;
            }
            QStringList lists;
            for (kit::ListCombo* combo : listsOf(*form->Page(group)))
                lists << combo->objectName();
            for (const QString& list : lists) {
                kit::ListCombo* combo = findField<kit::ListCombo>(group, list);
                QWidget* elsewhere = combo ? focusableOutside(*form->Page(group), *combo) : nullptr;
                if (!elsewhere) continue;
                walkList(group, list, elsewhere->objectName());
                if (HasFatalFailure()) return shown;
            }
            walkGrids(group);
            if (HasFatalFailure()) return shown;
            page = form->Page(group);
            for (kit::NumericEdit* edit : editsOf(*page))
                shown[page->objectName() + QLatin1Char('.') + edit->objectName()] = edit->text();
            for (kit::ListCombo* combo : typedCombosOf(*page))
                shown[page->objectName() + QLatin1Char('.') + combo->objectName()] = combo->currentText();
        }
        return shown;
    }

    // Saves the project, opens it again and compares the texts of the fields.
    void expectTheSavedProjectShows(const std::map<QString, QString>& aShown,
                                    const std::vector<shell::TMainGroup>& aGroups) {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("typed.tqm"));
        dmZRB->Project()->SaveToFile(file);
        ASSERT_TRUE(form->OpenProjectFile(file, 0, false));
        settle();
        std::map<QString, QString> reopened;
        for (shell::TMainGroup group : aGroups) {
            input::TfrmCustomEingabe* page = openGroup(group);
            if (!page) continue;
            for (kit::NumericEdit* edit : editsOf(*page))
                reopened[page->objectName() + QLatin1Char('.') + edit->objectName()] = edit->text();
            for (kit::ListCombo* combo : typedCombosOf(*page))
                reopened[page->objectName() + QLatin1Char('.') + combo->objectName()] = combo->currentText();
        }
        for (const auto& [field, text] : aShown) {
            const auto found = reopened.find(field);
            if (found == reopened.end()) continue;
            EXPECT_EQ(firstNumberOf(found->second), firstNumberOf(text))
                << field.toStdString() << " in the saved project";
        }
    }

    ProgramWorld world;
    std::unique_ptr<shell::TFastriMainForm> form;
};

const std::vector<shell::TMainGroup> kPositionGroups = {
    shell::mgSchieneSchraube,   shell::mgBeton,         shell::mgBewehrungFlaeche,
    shell::mgBewehrungZug,      shell::mgBewehrungQuer, shell::mgSupplementaryReinforcement,
    shell::mgEdgeReinforcement, shell::mgLaengszug,     shell::mgBelastung};

} // namespace

TEST_P(EditInvariant, EveryFieldOfThePositionPagesTakesOrRefuses) {
    const std::map<QString, QString> shown = walkPages(kPositionGroups);
    expectTheSavedProjectShows(shown, kPositionGroups);
}

TEST_P(EditInvariant, EveryFieldOfTheBracketPagesTakesOrRefuses) {
    // The top-of-slab bracket, the general one with its bolt grid and the two-rail one with its slotted-hole
    // pictures. The two-rail page has the general one's fields and loads page, walked in every code: it runs
    // in a metric code and in the imperial one.
    const bool twoRail = GetParam().Mode == pmEN1992_4_2018 || GetParam().Mode == pmUSA_imperial;
    for (TChannelPosition kind : {cpTopOfSlabBracket, cpGeneralBracket, cpTwoRailsBracket}) {
        SCOPED_TRACE(int(kind));
        if (!channelPositionItem(kind) || (kind == cpTwoRailsBracket && !twoRail)) continue;
        chooseChannelPosition(kind);
        std::vector<shell::TMainGroup> groups = {shell::mgBracket, shell::mgBelastung};
        if (kind == cpTwoRailsBracket) groups.pop_back();
        const std::map<QString, QString> shown = walkPages(groups);
        if (HasFatalFailure()) return;
        expectTheSavedProjectShows(shown, groups);
    }
}

// The settings dialog's typed yield strength (an editable list where the code has no fixed choices): read as
// one number, rounded, raised to 1 at the least and lowered to 100000 at the most; a text without a digit
// changes nothing, nor does typing into a fixed list. The list shows the number the dialog will store.
TEST_P(EditInvariant, TheSettingsDialogsTypedYieldStrengthTakesOrRefuses) {
    input::TPagePtr<shell::TfrmEingabeEinstellungen> dialog =
        input::createPage<shell::TfrmEingabeEinstellungen>();
    dialog->Init();
    dialog->show();
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog.get());
    settle();
    kit::ListCombo* combo = dialog->cbStreckgrenze;
    const shell::TYieldChoices choices = shell::YieldChoicesOf(GetParam().Mode);
    ASSERT_NE(choices.Field, nullptr);
    const int32_t& stored = dialog->Editoren().Registry.*choices.Field;
    QString unit = combo->currentText();
    unit.remove(QRegularExpression(QStringLiteral("^[\\d.,\\s]+")));
    for (size_t i = 0; i < std::size(kComboEntries); ++i) {
        const ComboEntry& entry = kComboEntries[i];
        const QString typed = textOf(entry.Text, unit.trimmed());
        const int32_t old = stored;
        combo->setFocus(Qt::TabFocusReason);
        replaceText(combo->lineEdit(), typed);
        leaveBy(leaveOf(i), combo->lineEdit(), dialog->chkBetonsorten);
        const std::string what = (QStringLiteral("\"") + typed + QStringLiteral("\" left by ") +
                                  QString::fromLatin1(leaveName(leaveOf(i))))
                                     .toStdString();
        // A fixed list takes no typing.
        const int32_t expected = entry.Real && !choices.Fixed
                                     ? std::clamp<int32_t>(int32_t(platform::Round(*entry.Real)), 1, 100000)
                                     : old;
        EXPECT_EQ(stored, expected) << what;
        EXPECT_EQ(firstNumberOf(combo->currentText()), double(stored))
            << what << ": the list shows " << combo->currentText().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, EditInvariant, ::testing::ValuesIn(kInvariantCodes),
                         [](const ::testing::TestParamInfo<InvariantCode>& aInfo) {
                             return aInfo.param.Name;
                         });
