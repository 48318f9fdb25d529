// Every edit takes or refuses, never drops: in each design code family, every numeric edit of every input
// page (the bracket pages too) and every value cell of the load grid gets each text of a table typed into it
// and is left by Tab, Enter or a click on another field. Afterwards the field shows a number in its own
// format, the number the reading rules give (a refused text keeps the old value), and the position holds it:
// binding the page again from the model, and opening the saved project, change no text. The fields are found
// by walking the pages, so a new field is covered without a new row.
#include "ProgramWorld.h"

#include "foundation/CustomUnitsRecords.h"
#include "input/CustomEingabe.h"
#include "input/ZRBSchieneDirektLastenForm.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DelphiFormat.h"
#include "platform/SettingsStore.h"
#include "shell/FastriMain.h"
#include "shell/ZRBStartForm.h"
#include "ui/CustomForm.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Control.h"
#include "ui/kit/Gallery.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/NavigationBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

namespace {

struct InvariantCode {
    const char* Name;
    TProductMode Mode;
};

const InvariantCode kInvariantCodes[] = {
    {"EN1992_4_2018", pmEN1992_4_2018}, {"Europe", pmEurope}, {"HongKong", pmHongKong},
    {"Australia", pmAustralia},         {"Canada", pmCanada}, {"USA_imperial", pmUSA_imperial}};

enum class Leave { Tab, Enter, Click };

// How a text reads: a number (clamped to the field's limits afterwards), the old value kept, or 0 (the load
// grid's empty text and lone minus).
struct Reading {
    enum Kind { Number, KeepsOld, Zero } kind;
    double number = 0;
};

// One entry of the table. `%d` and `%o` stand for the program's decimal separator and the other one, `%u`
// for the field's own unit and `%w` for another unit of the same kind.
struct Entry {
    const char* Text;
    Reading InEdit;
    Reading InGrid;
};

const Entry kEntries[] = {
    {"12", {Reading::Number, 12}, {Reading::Number, 12}},
    {"12%d5", {Reading::Number, 12.5}, {Reading::Number, 12.5}},
    // A single separator that cannot group thousands is the decimal separator meant.
    {"7%o5", {Reading::Number, 7.5}, {Reading::Number, 7.5}},
    // The field's own unit reads as the number, in the edits (their suffix) and in the grid (its header's).
    {"2%d5 %u", {Reading::Number, 2.5}, {Reading::Number, 2.5}},
    {"2%d5 %w", {Reading::KeepsOld}, {Reading::KeepsOld}},
    {"4 1/2", {Reading::KeepsOld}, {Reading::KeepsOld}},
    {"5/8", {Reading::KeepsOld}, {Reading::KeepsOld}},
    {"-3", {Reading::Number, -3}, {Reading::Number, -3}},
    {"0", {Reading::Number, 0}, {Reading::Number, 0}},
    {"987654321", {Reading::Number, 987654321}, {Reading::Number, 987654321}},
    {"abc", {Reading::KeepsOld}, {Reading::KeepsOld}},
    {"", {Reading::KeepsOld}, {Reading::Zero}},
    {"-", {Reading::KeepsOld}, {Reading::Zero}},
    {"9", {Reading::Number, 9}, {Reading::Number, 9}},
};

QChar otherSeparator() {
    return platform::FormatSettings::current().DecimalSeparator == u',' ? u'.' : u',';
}

// The unit of a suffix (" mm" gives "mm") and another of the same kind.
QString otherUnitOf(const QString& aUnit) {
    static const std::map<QString, QString> others = {
        {QStringLiteral("mm"), QStringLiteral("cm")},       {QStringLiteral("in"), QStringLiteral("ft")},
        {QStringLiteral("kN"), QStringLiteral("kipf")},     {QStringLiteral("kipf"), QStringLiteral("lbf")},
        {QStringLiteral("lbf"), QStringLiteral("kipf")},    {QStringLiteral("N/mm²"), QStringLiteral("psi")},
        {QStringLiteral("psi"), QStringLiteral("N/mm²")},   {QStringLiteral("MPa"), QStringLiteral("psi")},
        {QStringLiteral("kg/m³"), QStringLiteral("lb/ft³")}};
    const auto found = others.find(aUnit);
    return found == others.end() ? QStringLiteral("m") : found->second;
}

QString textOf(const Entry& aEntry, const QString& aUnit) {
    QString text = QString::fromUtf8(aEntry.Text);
    text.replace(QLatin1String("%d"), platform::FormatSettings::current().DecimalSeparator);
    text.replace(QLatin1String("%o"), otherSeparator());
    text.replace(QLatin1String("%u"), aUnit);
    text.replace(QLatin1String("%w"), otherUnitOf(aUnit));
    return text;
}

void settle() {
    QApplication::processEvents();
}

void leaveBy(Leave aLeave, QWidget* aField, QWidget* aElsewhere) {
    switch (aLeave) {
    case Leave::Tab:
        QTest::keyClick(aField, Qt::Key_Tab);
        break;
    case Leave::Enter:
        QTest::keyClick(aField, Qt::Key_Return);
        break;
    case Leave::Click:
        QTest::mouseClick(aElsewhere, Qt::LeftButton, {}, aElsewhere->rect().center());
        break;
    }
    settle();
}

// Selects the field's text and types the new one over it (an empty one deletes it).
void replaceText(QWidget* aField, const QString& aText) {
    QTest::keyClick(aField, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(aField, Qt::Key_Delete);
    QTest::keyClicks(aField, aText);
}

Leave leaveOf(size_t aEntryIndex) {
    return Leave(aEntryIndex % 3);
}

const char* leaveName(Leave aLeave) {
    return aLeave == Leave::Tab ? "Tab" : aLeave == Leave::Enter ? "Enter" : "a click elsewhere";
}

bool usable(const QWidget* aWidget) {
    return aWidget->isVisible() && aWidget->isEnabled() && aWidget->focusPolicy() != Qt::NoFocus;
}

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
    // Ticks the page's check boxes, so that the fields behind them show.
    void tickEveryBox(input::TfrmCustomEingabe& aPage) {
        for (kit::CheckBox* box : aPage.findChildren<kit::CheckBox*>())
            if (usable(box) && !box->isChecked()) {
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
                settle();
            }
    }
    std::vector<kit::NumericEdit*> editsOf(input::TfrmCustomEingabe& aPage) const {
        std::vector<kit::NumericEdit*> edits;
        for (kit::NumericEdit* edit : aPage.findChildren<kit::NumericEdit*>())
            if (usable(edit) && !edit->isReadOnly() && !qobject_cast<kit::Grid*>(edit->parentWidget()) &&
                edit->objectName() != QLatin1String("GrafikEdit"))
                edits.push_back(edit);
        return edits;
    }

    // Types each entry into the edit and leaves it; the shown text, the value and the model agree.
    void walkEdit(input::TfrmCustomEingabe& aPage, kit::NumericEdit* aEdit, QWidget* aElsewhere,
                  const QString& aWhere) {
        const QString unit = aEdit->suffix().trimmed();
        const QString original = aEdit->text();
        for (size_t i = 0; i < std::size(kEntries); ++i) {
            if (!usable(aEdit)) return; // an entry may hide the field's row
            const Entry& entry = kEntries[i];
            const QString typed = textOf(entry, unit);
            const double old = aEdit->value();
            aEdit->setFocus(Qt::TabFocusReason);
            replaceText(aEdit, typed);
            leaveBy(leaveOf(i), aEdit, aElsewhere);
            const std::string what = (aWhere + QStringLiteral(" \"") + typed + QStringLiteral("\" left by ") +
                                      QString::fromLatin1(leaveName(leaveOf(i))))
                                         .toStdString();
            EXPECT_EQ(aEdit->text(), aEdit->displayText(aEdit->value()))
                << what << ": a number in its format";
            std::optional<double> expected;
            if (entry.InEdit.kind == Reading::KeepsOld) {
                expected = old;
            } else {
                const double number = aEdit->format() == kit::NumericEdit::Format::Integer
                                          ? std::round(entry.InEdit.number)
                                          : entry.InEdit.number;
                expected = aEdit->clamped(number);
            }
            EXPECT_EQ(aEdit->text(), aEdit->displayText(*expected)) << what;
            const QString shown = aEdit->text();
            aPage.InitEditoren();
            EXPECT_EQ(aEdit->text(), shown) << what << ": the position holds another number";
        }
        aEdit->setFocus(Qt::TabFocusReason);
        replaceText(aEdit, original);
        leaveBy(Leave::Tab, aEdit, aElsewhere);
    }

    static QWidget* focusableOutsideTheGrid(input::TfrmCustomEingabe& aPage) {
        auto* grid = aPage.findChild<kit::Grid*>(QStringLiteral("grdLoads"));
        for (QWidget* w : aPage.findChildren<QWidget*>())
            if (usable(w) && (w->focusPolicy() & Qt::ClickFocus) && kit::Control::ownedBy(w) &&
                !(grid && grid->isAncestorOf(w)) && w != grid)
                return w;
        return nullptr;
    }

    // Every value cell of the first row of the load grid's view.
    void walkLoadGrid(input::TfrmCustomEingabe& aPage, QWidget* aElsewhere) {
        auto* grid = aPage.findChild<kit::Grid*>(QStringLiteral("grdLoads"));
        if (!grid || !grid->activeView() || !grid->isVisible()) return;
        for (int column = 0; column < grid->activeView()->columnCount(); ++column) {
            kit::GridView* view = grid->activeView();
            const kit::GridColumn& c = view->column(column);
            if (!c.visible || !c.editable() || c.kind != kit::GridColumnKind::Currency ||
                view->recordCount() == 0)
                continue;
            for (size_t i = 0; i < std::size(kEntries); ++i) {
                view = grid->activeView();
                const Entry& entry = kEntries[i];
                const QString typed = textOf(entry, ForceRecord::GetUnitSuffix());
                const double old = view->value(0, column).toDouble();
                grid->setFocus(Qt::MouseFocusReason);
                grid->editCell(0, column);
                auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                ASSERT_NE(editor, nullptr) << "no editor in " << c.name.toStdString();
                replaceText(editor, typed);
                leaveBy(leaveOf(i), editor, aElsewhere);
                grid->postEdits();
                settle();
                const std::string what = QStringLiteral("load grid %1 \"%2\" left by %3")
                                             .arg(c.name, typed, QString::fromLatin1(leaveName(leaveOf(i))))
                                             .toStdString();
                double expected = old;
                if (entry.InGrid.kind == Reading::Zero) expected = 0;
                if (entry.InGrid.kind == Reading::Number) {
                    expected = entry.InGrid.number;
                    if (c.hasMinimum && expected < c.minimum) expected = c.minimum;
                    if (c.hasMaximum && expected > c.maximum) expected = c.maximum;
                }
                view = grid->activeView();
                const QString shown = view->displayText(0, column);
                EXPECT_DOUBLE_EQ(view->value(0, column).toDouble(), expected) << what;
                aPage.InitEditoren();
                EXPECT_EQ(grid->activeView()->displayText(0, column), shown)
                    << what << ": the position holds another number";
            }
        }
    }

    // Walks the pages the position shows; the texts shown at the end, by page and field.
    std::map<QString, QString> walkPages(const std::vector<shell::TMainGroup>& aGroups) {
        std::map<QString, QString> shown;
        for (shell::TMainGroup group : aGroups) {
            input::TfrmCustomEingabe* page = openGroup(group);
            if (!page) continue;
            tickEveryBox(*page);
            const std::vector<kit::NumericEdit*> edits = editsOf(*page);
            for (size_t e = 0; e < edits.size(); ++e) {
                QWidget* elsewhere = edits.size() > 1 ? edits[(e + 1) % edits.size()] : nullptr;
                if (!elsewhere) continue;
                walkEdit(*page, edits[e], elsewhere,
                         page->objectName() + QLatin1Char('.') + edits[e]->objectName());
                if (HasFatalFailure()) return shown;
            }
            if (group == shell::mgBelastung)
                if (QWidget* elsewhere = focusableOutsideTheGrid(*page)) walkLoadGrid(*page, elsewhere);
            for (kit::NumericEdit* edit : editsOf(*page))
                shown[page->objectName() + QLatin1Char('.') + edit->objectName()] = edit->text();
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
        for (shell::TMainGroup group : aGroups)
            if (input::TfrmCustomEingabe* page = openGroup(group))
                for (kit::NumericEdit* edit : editsOf(*page))
                    reopened[page->objectName() + QLatin1Char('.') + edit->objectName()] = edit->text();
        for (const auto& [field, text] : aShown) {
            const auto found = reopened.find(field);
            if (found == reopened.end()) continue;
            EXPECT_EQ(found->second, text) << field.toStdString() << " in the saved project";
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
    if (!channelPositionItem(cpTopOfSlabBracket)) GTEST_SKIP() << "no bracket here";
    chooseChannelPosition(cpTopOfSlabBracket);
    const std::vector<shell::TMainGroup> groups = {shell::mgBracket, shell::mgBelastung};
    const std::map<QString, QString> shown = walkPages(groups);
    expectTheSavedProjectShows(shown, groups);
}

INSTANTIATE_TEST_SUITE_P(Codes, EditInvariant, ::testing::ValuesIn(kInvariantCodes),
                         [](const ::testing::TestParamInfo<InvariantCode>& aInfo) {
                             return aInfo.param.Name;
                         });
