/*
 * Tests the project page, which lists the positions in a grid and offers actions to add, rename,
 * duplicate, delete, count and reorder them. A test usually creates the positions, calls
 * openPage(), queues the answers and then triggers an action by its tag. Answers to the
 * add-position dialog and to message boxes must be queued beforehand, because an action returns
 * only after its dialogs have closed. The outcome is compared in up to three places that have to
 * agree: the project's positions, the grid's rows and current record, and the items in
 * env->delivered.
 */
#include "input/EingabeProjektDaten.h"
#include "input/InputPageRegistry.h"
#include "input/tests/ProjectPageFixture.h"
#include "platform/DelphiFormat.h"
#include "platform/DialogService.h"
#include "ui/CommonUtils.h"
#include "ui/ModalRunner.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Control.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"

#include "QStringPrinter.h"

#include <QApplication>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace input;

namespace {

// Tags by which runAction() finds an action. Add, duplicate and delete also report their change
// under the same number, which is why the tests pass these constants to delivered().
constexpr int kAdd = 1040, kDelete = 1041, kRename = 1042, kDuplicate = 1043, kQuantity = 1049;

// Extends the fixture with access to the grid. The helpers that touch the grid dereference page
// and so need openPage() first.
class ProjectPage : public ProjectFixture {
protected:
    kit::GridView& view() const { return *page->gtvPositions; }
    // Reads the names through the grid's view, while names() reads them from the project;
    // comparing the two shows that the grid has kept up.
    QStringList rowNames() const {
        QStringList result;
        for (int row = 0; row < view().recordCount(); ++row)
            result << view().value(row, 1).toString();
        return result;
    }
    // Looks for the item anywhere in the list, since one user action can report several items.
    // Clear env->delivered before the action, or an earlier report counts as well.
    bool delivered(int aItem) const {
        return std::find(env->delivered.begin(), env->delivered.end(), aItem) != env->delivered.end();
    }
    int focusedRowPosition() const {
        return positions().Count() ? std::max(0, view().rowOfObject(current())) : -1;
    }
    // Selects the rows as the user would (the first becomes the focused one).
    void selectRows(std::initializer_list<int> aRows) {
        // The first row becomes current, then each row is added to the selection without moving
        // the current one. The list must not be empty, as its first element is read unchecked.
        kit::Grid& grid = *page->grdPositions;
        grid.selectRecordSilently(*aRows.begin());
        for (int row : aRows)
            grid.selectionModel()->select(view().index(row, 1),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // In viewport coordinates, so the mouse events that use it have to go to the grid's viewport.
    QPoint cellCentre(int aRow) const {
        return page->grdPositions->visualRect(view().index(aRow, 1)).center();
    }
};

} // namespace

TEST_F(ProjectPage, RegisteredAndListsThePositionsWithTheActionTags) {
    RegisterInputPages();
    EXPECT_TRUE(IsInputPageRegistered(QStringLiteral("TfrmEingabeProjekt")));
    makePositions({"A", "B", "C"});
    openPage();
    EXPECT_EQ(rowNames(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(view().object(2), at(2));
    EXPECT_FALSE(view().column(TfrmEingabeProjekt::colObject).visible);
    EXPECT_EQ(page->grdPositions->focusedRecord(), 0);
    // The tags are fixed numbers that the actions are looked up by. The last action carries 0, so
    // it cannot be told apart by its tag.
    const std::pair<kit::Action*, int> tags[] = {
        {page->actShowProjectData, 9},   {page->actAddPosition, 1040},       {page->actDeletePosition, 1041},
        {page->actRenamePosition, 1042}, {page->actDuplicatePosition, 1043}, {page->actChangeQuantity, 1049},
        {page->actShowPositionData, 0}};
    for (const auto& [action, tag] : tags)
        EXPECT_EQ(action->tag(), tag) << action->objectName().toStdString();
    EXPECT_EQ(view().column(1).caption, GetResText(300004));
    EXPECT_TRUE(page->actDeletePosition->isEnabled());
}

TEST_F(ProjectPage, AddPlacesTheNewPositionByReferenceAndDirection) {
    struct Case {
        int reference; // -1: none
        TDirectionType direction;
        int index;
    };
    // After inserts at the reference's index plus one, Before at the index itself: {2, After}
    // appends at 3, {2, Before} gives 2. Without a reference the new position lands at 0 for
    // either direction.
    const Case cases[] = {{2, After, 3},  {0, Before, 0},  {0, After, 1},
                          {2, Before, 2}, {-1, Before, 0}, {-1, After, 0}};
    for (const Case& c : cases) {
        // The page is closed before the positions are cleared, so that no grid row outlives the
        // position it points to.
        closePage();
        positions().Clear();
        makePositions({"A", "B", "C"}, pmCanada);
        // Mode and language differ from the fixture's defaults, and only the first, current
        // position gets the language. The new position can therefore have 1031 only by taking it
        // over.
        at(0)->Einstellungen().FLanguageID = 1031;
        openPage();
        env->delivered.clear();
        script({ok([&](TFormAddPosition& d) {
            // Set through the editors and not the combo boxes, which lets a case pass no reference
            // at all. The index is resolved while the dialog is up, before the new position shifts
            // the others.
            d.Editors().SetPosition(c.reference < 0 ? nullptr : at(c.reference));
            d.Editors().SetDirection(c.direction);
            d.edtName->setText(QStringLiteral("New"));
        })});
        runAction(kAdd);
        ASSERT_EQ(positions().Count(), 4);
        TZRBPosition* created = at(c.index);
        EXPECT_EQ(created->FNumber, QStringLiteral("New")) << c.reference << "/" << int(c.direction);
        EXPECT_EQ(created->FAnzahl, 1);
        EXPECT_EQ(created->ProductMode(), pmCanada);
        EXPECT_EQ(created->Einstellungen().FLanguageID, 1031);
        EXPECT_EQ(current(), created);
        EXPECT_EQ(view().rowOfObject(created), page->grdPositions->focusedRecord());
        EXPECT_TRUE(delivered(kAdd));
    }
}

// The add-position dialog and the project data dialog open centred on the main window, not at the corner.
TEST_F(ProjectPage, ItsDialogsOpenCentredOnTheMainWindow) {
    makePositions({"A", "B"});
    openPage();
    // Large and away from the screen's origin, so a dialog placed at the corner cannot pass for a
    // centred one.
    host.setGeometry(260, 170, 1000, 720);
    showActive(&host);
    kit::setMainWindow(&host);
    QApplication::processEvents();
    // A bar item is not itself a widget, so the visible tool button is found by its caption. A
    // real mouse click on it covers the way from the bar to the dialog, which runAction() would
    // skip.
    auto toolButton = [this](const kit::BarButton* aItem) -> QToolButton* {
        for (QToolButton* button : page->findChildren<QToolButton*>())
            if (button->isVisible() && button->text() == aItem->caption()) return button;
        return nullptr;
    };
    auto expectCentred = [this](const QRect& aOpened, const char* aName) {
        ASSERT_TRUE(aOpened.isValid()) << aName << " opened";
        // Two pixels of tolerance absorb the rounding: QRect::center() works in whole pixels, and
        // dialog and window may differ in even and odd sizes.
        const QPoint offset = aOpened.center() - host.frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2) << aName << " at " << aOpened.x() << "," << aOpened.y();
    };

    QRect opened;
    script({[&opened](TFormAddPosition& d) {
        QApplication::processEvents();
        // Taken while the dialog is up and after pending events are handled, so it is the place
        // the user sees.
        opened = d.frameGeometry();
        EXPECT_TRUE(isDrawn(grabShot(d, QStringLiteral("add-position-dialog-centred"))));
        QTest::mouseClick(d.btnCancel, Qt::LeftButton);
    }});
    QToolButton* add = toolButton(page->btnAddPosition);
    ASSERT_NE(add, nullptr);
    runScripted([add] { QTest::mouseClick(add, Qt::LeftButton); });
    EXPECT_EQ(dialogsShown, 1);
    expectCentred(opened, "add-position dialog");

    // Back to an invalid rectangle, so that a second dialog that never opens fails the validity
    // check instead of passing with the first one's place.
    opened = QRect();
    {
        // Needs its own runner: the one in runScripted() acts on add-position dialogs only and
        // would leave this one without a click.
        ui::ScopedModalRunner runner([&opened](QWidget& aShown) {
            auto* dialog = dynamic_cast<TfrmEingabeProjektDaten*>(&aShown);
            ASSERT_NE(dialog, nullptr);
            showActive(dialog);
            opened = dialog->frameGeometry();
            QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
        });
        page->actShowProjectData->execute();
    }
    expectCentred(opened, "project data dialog");
    // The pointer is global and host belongs to this test, so it has to be cleared before host is
    // destroyed.
    kit::setMainWindow(nullptr);
}

TEST_F(ProjectPage, DefaultNamesCountOnWithoutAGapAfterACancel) {
    makePositions({"A"});
    openPage();
    QStringList offered;
    auto record = [&offered](TFormAddPosition& d) { offered << d.edtName->text(); };
    // One position exists, so the first add is offered name 2. The cancelled one is offered 3 and
    // does not use it up, so the third add is offered 3 again.
    script({ok(record),
            [&](TFormAddPosition& d) {
                record(d);
                d.btnCancel->click();
            },
            ok(record)});
    runAction(kAdd);
    // Removes the report of the first add, so that the check below can be met only by the
    // cancelled one.
    env->delivered.clear();
    runAction(kAdd);
    EXPECT_TRUE(delivered(kAdd)) << "a cancelled add still reports";
    EXPECT_EQ(positions().Count(), 2);
    runAction(kAdd);
    EXPECT_EQ(offered, (QStringList{DefaultPositionName(2), DefaultPositionName(3), DefaultPositionName(3)}));
    EXPECT_EQ(names(), (QStringList{"A", DefaultPositionName(2), DefaultPositionName(3)}));
}

TEST_F(ProjectPage, DuplicateCopiesTheFocusedPositionUnderTheNewName) {
    makePositions({"A", "B"});
    // Quantity 7 and the Australian mode differ from what makePositions() assigns, so finding them
    // in the new position proves a copy and not a newly made one.
    at(1)->FAnzahl = 7;
    at(1)->SetProductMode(pmAustralia);
    openPage();
    page->grdPositions->setCurrentIndex(view().index(1, 1)); // focus B as a click does
    ASSERT_EQ(current(), at(1));
    QString offered;
    script({ok([&](TFormAddPosition& d) {
        offered = d.edtName->text();
        d.edtName->setText(QStringLiteral("B copy"));
    })});
    env->delivered.clear();
    runAction(kDuplicate);
    EXPECT_EQ(offered, GetResText(1407) + QStringLiteral(" B"));
    ASSERT_EQ(names(), (QStringList{"A", "B", "B copy"}));
    EXPECT_EQ(at(2)->FAnzahl, 7);
    EXPECT_EQ(at(2)->ProductMode(), pmAustralia);
    EXPECT_EQ(current(), at(2));
    EXPECT_TRUE(delivered(kDuplicate));

    env->delivered.clear();
    script({cancel()});
    runAction(kDuplicate);
    EXPECT_EQ(positions().Count(), 3);
    // Unlike a cancelled add, which still reports its item, a cancelled duplicate reports nothing.
    EXPECT_TRUE(env->delivered.empty());
}

TEST_F(ProjectPage, DeleteAsksOnceAndOnlyYesDeletesTheSelectedRows) {
    makePositions({"only"});
    openPage();
    // The last remaining position cannot be deleted on its own, so the action is off with one row;
    // with three rows it is enabled.
    EXPECT_FALSE(page->actDeletePosition->isEnabled());
    closePage();
    positions().Clear();
    makePositions({"A", "B", "C", "D"});
    openPage();
    // Both ways of declining have to leave all four positions. The rows are selected anew in each
    // round, so no round depends on what the last one left.
    for (platform::DialogButton answer : {platform::dbNo, platform::dbCancel}) {
        selectRows({1, 3});
        env->dialogs().answerNext(answer);
        runAction(kDelete);
        EXPECT_EQ(positions().Count(), 4);
    }
    // Rows 1 and 3 are not neighbours: once B is gone, D moves from index 3 to 2, so deleting by
    // stale indexes would miss it.
    selectRows({1, 3});
    env->dialogs().answerNext(platform::dbYes);
    env->delivered.clear();
    runAction(kDelete);
    EXPECT_EQ(names(), (QStringList{"A", "C"}));
    EXPECT_EQ(rowNames(), names());
    ASSERT_NE(current(), nullptr);
    EXPECT_TRUE(delivered(kDelete));
    const auto& asked = env->dialogs().asked();
    ASSERT_EQ(asked.size(), 3u) << "one question per delete";
    EXPECT_EQ(asked.back().kind, platform::MessageKind::Confirmation);
    EXPECT_EQ(asked.back().text, GetResText(400045));
    EXPECT_EQ(asked.back().buttons, platform::dbYes | platform::dbNo | platform::dbCancel);
}

TEST_F(ProjectPage, DeletingTheCurrentPositionMakesTheFocusedRowCurrent) {
    makePositions({"A", "B", "C"});
    openPage();
    selectRows({0});
    env->dialogs().answerNext(platform::dbYes);
    runAction(kDelete);
    ASSERT_NE(current(), nullptr);
    // Either remaining neighbour may become current; what matters is that the data module and the
    // grid's focused record name the same one.
    EXPECT_TRUE(current() == at(0) || current() == at(1));
    EXPECT_EQ(view().rowOfObject(current()), page->grdPositions->focusedRecord());
}

TEST_F(ProjectPage, DeletingEveryPositionLeavesOneCurrentPosition) {
    // Deleting all rows brings up the add dialog. Confirmed, it yields the position "Fresh";
    // cancelled, one with a default name is there all the same, so the project never ends up
    // empty.
    for (bool confirmAdd : {false, true}) {
        closePage();
        positions().Clear();
        makePositions({"A", "B"}, pmHongKong);
        // Both positions get the same language and mode, so the result does not depend on which of
        // them the new position takes its settings from.
        at(0)->Einstellungen().FLanguageID = 1036;
        at(1)->Einstellungen().FLanguageID = 1036;
        openPage();
        selectRows({0, 1});
        env->dialogs().answerNext(platform::dbYes);
        if (confirmAdd)
            script({ok([](TFormAddPosition& d) {
                d.Editors().SetDirection(Before);
                d.edtName->setText(QStringLiteral("Fresh"));
            })});
        else
            script({cancel()});
        runAction(kDelete);
        ASSERT_EQ(positions().Count(), 1) << confirmAdd;
        EXPECT_EQ(current(), at(0));
        EXPECT_EQ(at(0)->ProductMode(), pmHongKong);
        EXPECT_EQ(at(0)->Einstellungen().FLanguageID, 1036);
        EXPECT_EQ(at(0)->FAnzahl, 1);
        EXPECT_EQ(at(0)->FNumber, confirmAdd ? QStringLiteral("Fresh") : DefaultPositionName(2));
        EXPECT_EQ(rowNames(), names());
        EXPECT_EQ(page->grdPositions->focusedRecord(), 0);
        EXPECT_EQ(dialogsShown, 1) << "the add dialog runs once";
        // The counter belongs to the fixture and would add up over the rounds, breaking the check
        // for a single dialog.
        dialogsShown = 0;
    }
}

TEST_F(ProjectPage, DraggingTheThirdRowOntoTheFirstMovesItToTheFront) {
    makePositions({"A", "B", "C"});
    openPage();
    // The pointer is kept to show that the drop moves the same object and does not put a copy in
    // its place.
    TZRBPosition* dragged = at(2);
    kit::Grid& grid = *page->grdPositions;
    QWidget* viewport = grid.viewport();
    env->delivered.clear();
    // Onto itself: refused.
    QTest::mousePress(viewport, Qt::LeftButton, {}, cellCentre(2));
    // Twelve pixels exceed Qt's usual drag distance of ten but stay in the same row, so a drag can
    // start and is dropped on its own row.
    QTest::mouseMove(viewport, cellCentre(2) + QPoint(12, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, cellCentre(2) + QPoint(12, 0));
    EXPECT_EQ(names(), (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(delivered(1048));

    // Taking C from index 2 to 0 shifts A and B down by one each, which gives C, A, B. The move is
    // reported as item 1048.
    QTest::mousePress(viewport, Qt::LeftButton, {}, cellCentre(2));
    QTest::mouseMove(viewport, cellCentre(1));
    QTest::mouseMove(viewport, cellCentre(0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, cellCentre(0));
    EXPECT_EQ(names(), (QStringList{"C", "A", "B"}));
    EXPECT_EQ(at(0), dragged);
    EXPECT_EQ(rowNames(), names());
    EXPECT_EQ(grid.focusedRecord(), 0);
    EXPECT_EQ(current(), dragged);
    EXPECT_TRUE(delivered(1048));
}

TEST_F(ProjectPage, EditedQuantityAndNameReachThePosition) {
    makePositions({"A", "B"});
    openPage();
    env->delivered.clear();
    // Writes through the model with the edit role, as a cell editor does when it commits. Column 2
    // holds the quantity and column 1 the name; both report item 1050.
    ASSERT_TRUE(view().setData(view().index(0, 2), 3, Qt::EditRole));
    EXPECT_EQ(at(0)->FAnzahl, 3);
    EXPECT_TRUE(delivered(1050));
    EXPECT_EQ(view().displayText(0, 2), QStringLiteral("3 ") + GetResText(1368));
    env->delivered.clear();
    ASSERT_TRUE(view().setData(view().index(1, 1), QStringLiteral("Wall"), Qt::EditRole));
    EXPECT_EQ(at(1)->FNumber, QStringLiteral("Wall"));
    EXPECT_TRUE(delivered(1050));
}

TEST(ProjectPageFormat, TheUnitWordPrintsAsItStands) {
    // The words contain characters that have a meaning in a number format: 0 and #, point, comma
    // and both kinds of quote. Unescaped, they would be read as part of the format and not
    // printed.
    const QString words[] = {QStringLiteral("pcs."), QStringLiteral("Stk 0#"), QStringLiteral("x,y"),
                             QStringLiteral("it's"), QStringLiteral("a \"b\"")};
    for (const QString& word : words) {
        const QString format = QuantityDisplayFormat(word);
        EXPECT_EQ(platform::FormatFloat(format, 3), QStringLiteral("3 ") + word) << format.toStdString();
        EXPECT_EQ(platform::FormatFloat(format, -2), QStringLiteral("-2 ") + word) << format.toStdString();
    }
    // Checks only the leading digits, which leaves open whether a thousands separator follows
    // them.
    EXPECT_TRUE(platform::FormatFloat(QuantityDisplayFormat(QStringLiteral("pcs")), 12345).startsWith("12"));
}

TEST_F(ProjectPage, FlagsPerDesignCode) {
    EXPECT_TRUE(DesignCodeFlag(pmEN1992_4).isEmpty());
    EXPECT_EQ(DesignCodeFlag(pmEurope), DesignCodeFlag(pmEN1992_4_2018));
    EXPECT_EQ(DesignCodeFlag(pmUSA_imperial), DesignCodeFlag(pmUSA_metric));
    // One mode from each pair that shares a flag is left out. The set drops repeats, so a size of
    // 8 means that no two of these eight modes have the same flag.
    const TProductMode distinct[] = {pmEurope,    pmUSA_imperial,    pmCanada,           pmHongKong,
                                     pmAustralia, pmEN1992_4_2018_D, pmEN1992_4_2018_CH, pmEN1992_4_2018_UK};
    QSet<QString> seen;
    for (TProductMode mode : distinct) {
        const QString flag = DesignCodeFlag(mode);
        EXPECT_TRUE(flag.startsWith(QStringLiteral("BM"))) << int(mode);
        seen.insert(flag);
    }
    EXPECT_EQ(seen.size(), 8);
    makePositions({"A", "B"});
    // A mode without a flag has to leave the first column of its row empty, while the row above it
    // still shows one.
    at(1)->SetProductMode(pmEN1992_4);
    openPage();
    EXPECT_FALSE(view().value(0, 0).toString().isEmpty());
    EXPECT_TRUE(view().value(1, 0).toString().isEmpty());
}

TEST_F(ProjectPage, FocusingAnotherRowMakesItsPositionCurrent) {
    makePositions({"A", "B", "C"});
    openPage();
    env->delivered.clear();
    page->grdPositions->setCurrentIndex(view().index(2, 1));
    EXPECT_EQ(current(), at(2));
    // The exact order matters here. Item 1 makes the page rebuild its rows, and the focus must
    // survive that, or the rebuild would make another position current.
    EXPECT_EQ(env->delivered, (std::vector<int>{1, 8, 7}));
    EXPECT_EQ(page->grdPositions->focusedRecord(), 2) << "the rebuild of item 1 keeps the row";
    env->delivered.clear();
    page->grdPositions->setCurrentIndex(view().index(2, 2));
    EXPECT_TRUE(env->delivered.empty()) << "another column of the same row";
}

TEST_F(ProjectPage, RenameAndQuantityEditTheFocusedCell) {
    makePositions({"A", "B"});
    openPage();
    // Starts in column 0, so that both actions have to move to their own column: the name in 1,
    // the quantity in 2.
    page->grdPositions->setCurrentIndex(view().index(1, 0));
    runAction(kRename);
    EXPECT_EQ(page->grdPositions->currentIndex(), view().index(1, 1));
    QWidget* editor = QApplication::focusWidget();
    // The editor is a child of the grid. The grid itself having the focus would mean that the cell
    // is current but not being edited.
    EXPECT_TRUE(editor && editor != page->grdPositions && page->grdPositions->isAncestorOf(editor))
        << "the cell's editor has the focus";
    runAction(kQuantity);
    EXPECT_EQ(page->grdPositions->currentIndex(), view().index(1, 2));
}

TEST_F(ProjectPage, CaptionsDisableSelectAndClear) {
    makePositions({"A", "B"});
    project->FBauvorhaben = QStringLiteral("Bridge");
    openPage();
    EXPECT_EQ(page->btnShowProjectDataValue->caption(), QStringLiteral("Bridge"));
    EXPECT_EQ(page->btnShowProjectDataMember->caption(), GetResText(20000773));
    // An empty project text shows a substitute caption, so the button stays readable.
    project->FBauvorhaben.clear();
    page->UpdateCaptions();
    EXPECT_EQ(page->btnShowProjectDataValue->caption(), GetResText(400000));

    page->SelectPosition(at(1));
    EXPECT_EQ(page->grdPositions->focusedRecord(), 1);
    EXPECT_EQ(page->grdPositions->selectedRecords(), std::vector<int>{1});
    // Never added to the project, so the grid has no row for it; selecting it must leave the focus
    // on row 1.
    TZRBPosition stranger;
    page->SelectPosition(&stranger);
    EXPECT_EQ(page->grdPositions->focusedRecord(), 1);

    page->SetDisable(true);
    EXPECT_FALSE(page->grdPositions->isEnabled());
    EXPECT_FALSE(page->actAddPosition->isEnabled());
    EXPECT_FALSE(page->actDuplicatePosition->isEnabled());
    page->SetDisable(false);
    EXPECT_TRUE(page->actAddPosition->isEnabled());

    // Empties the grid only. The project keeps its two positions, and item 11 brings both rows
    // back.
    page->ClearData();
    EXPECT_EQ(view().recordCount(), 0);
    env->delivered.clear();
    dmZRB->QueueNotifyChange(11, false);
    EXPECT_EQ(view().recordCount(), 2);
}

TEST_F(ProjectPage, TheParentGetsTwoBarRowsAndTheGrid) {
    makePositions({"A", "B", "C"});
    openPage();
    // openPage() gives the host a height of 360, so the expected height has to be set by the page:
    // two bar rows of 26 pixels, scaled to the resolution, plus what the grid's layout needs.
    EXPECT_EQ(host.height(), 2 * ui::TCommonUtils::GetResolution(26) + page->lgMain->naturalSize().height());
    EXPECT_TRUE(isDrawn(grabShot(host, QStringLiteral("project-page"))));
}

TEST_F(ProjectPage, APressOnThePageMakesTheProjectGroupActive) {
    makePositions({"A"});
    openPage();
    env->UseGraphicWindow();
    // Starts from another group, because the press redraws only when the active group changes.
    dmZRB->SetActiveNavBarGroup(Beton);
    page->ControlMouseDown(page->grdPositions, Qt::LeftButton, {}, 5, 5);
    EXPECT_EQ(dmZRB->ActiveNavBarGroup(), Projektverwaltung);
    EXPECT_EQ(env->graphic().calls, (QStringList{"UpdateGraphic", "ZoomBeton"}));
    // Cleared so that the last check sees the second press alone.
    env->graphic().calls.clear();
    page->ControlMouseDown(page->grdPositions, Qt::LeftButton, {}, 5, 5);
    EXPECT_TRUE(env->graphic().calls.isEmpty()) << "already the active group";
}
