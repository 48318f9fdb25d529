// The load settings page of a channel without bracket and its embedded load grid.
#include "calculation/CatalogListsAdapter.h"
#include "catalog/DBRail.h"
#include "input/EingabeBelastungEditoren.h"
#include "input/EingabeSchieneDirekt.h"
#include "input/InputPageRegistry.h"
#include "input/ZRBSchieneDirektLastenForm.h"
#include "input/tests/InputPageFixture.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"
#include "platform/DialogService.h"
#include "ui/kit/Actions.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/ScreenTips.h"

#include "QStringPrinter.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <vector>

using namespace input;

namespace {

// Both the catalog entry and the channel in openNonRegular carry this GUID. That match is how the
// page finds the overhang, so the two uses must stay the same.
const QString kRail = QStringLiteral("{00000000-0000-0000-0000-000000000001}");

// One catalog channel whose end overhang is 25 mm.
std::unique_ptr<TCatalogLists> loadCatalog() {
    auto lists = std::make_unique<TCatalogListsAdapter>();
    // The lists are created before the first entry goes in. The channel list alone is filled here.
    for (TCatalogKind kind : {ckRailsLength, ckRails, ckScrews, ckScrewConnections})
        lists->Recreate(kind);
    TDBRail* rail = lists->Rails()->NewItem();
    rail->SetID(1);
    rail->SetGUID(kRail);
    rail->SetBezeichnung(QStringLiteral("P28/15"));
    rail->CEN()->SetSchienenueberstand(25);
    return lists;
}

// Opens the page on a position prepared by the test, then compares three things: the loads in the
// model, what the grid shows, and the item numbers in env->delivered.
class LoadPage : public InputPageFixture<TfrmEingabeSchieneDirekt> {
protected:
    TfrmZRBSchieneDirektLasten& grid() const { return *page->FormLoads(); }
    // Hands out the live loads of the position, so a test sees what the page wrote and can also
    // change the model behind the page's back.
    TParameterChannelLoad& loads() const { return position().Loads(); }
    // A non-regular list with loads at the positions on a channel of length 1000.
    void openNonRegular(std::vector<double> aXs, bool aDesign = true) {
        open(
            pmEurope,
            [=](TZRBPosition& p) {
                p.Channel().FTyp = kRail;
                p.Channel().FLaenge.SetValueInGlobalUnit(1000, true);
                // The type is set before LoadList() is asked for, because the class of the list
                // goes with the type: a non-regular position has a TLoadNonRegular.
                p.Loads().SetLoadType(ltNonregular);
                p.Loads().FBemessungslasten = aDesign;
                auto& list = *p.Loads().LoadList();
                // The list already holds one load after the type is set, so the first position
                // overwrites it and the others are added. {200, 600} thus gives two loads, not
                // three. aXs must not be empty, as its first value is read unchecked.
                list.Items(0).Fx.SetValueInGlobalUnit(aXs[0], true);
                for (size_t i = 1; i < aXs.size(); ++i)
                    list.Add().Fx.SetValueInGlobalUnit(aXs[i], true);
            },
            loadCatalog());
        page->NotifyChange(1);
    }
    // Returns the positions in the order of the model's list, not of the grid rows, so an expected
    // {600, 800} proves that the list itself was sorted.
    std::vector<double> xs() const {
        std::vector<double> values;
        for (int i = 0; i < loads().LoadList()->Count(); ++i)
            values.push_back(loads().LoadList()->Items(i).Fx.GetValue());
        return values;
    }
    // Stands in for typing and leaving the field: the value is set silently and the exit handler
    // is called directly. The tests call InitValidateEdit for the edit first; the number given
    // there is the one that gets delivered.
    void enter(kit::NumericEdit* aEdit, double aValue) {
        aEdit->setValueSilently(aValue);
        page->Editoren().ValidateEditExit(aEdit);
    }
    // Types a text into a cell of the active view and posts it.
    void typeCell(int aRow, const QString& aColumn, const QString& aText) {
        // The column name must belong to the view that is active now, or the index is negative. A
        // failed ASSERT leaves just this helper, so the calling test still runs on to its own
        // checks.
        kit::Grid* g = grid().grdLoads;
        const int column = g->activeView()->columnOfName(aColumn);
        ASSERT_GE(column, 0) << aColumn.toStdString();
        g->editCell(aRow, column);
        // The editor is fetched after editCell, since indexWidget returns null for a cell without
        // an open editor. The text reaches the load when postEdits runs.
        auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(g->activeView()->index(aRow, column)));
        ASSERT_NE(editor, nullptr);
        editor->setText(aText);
        g->postEdits();
    }
    // Asks whether the row would be visible if the page were, so the answer does not depend on the
    // host window being on screen.
    bool shown(QWidget* aRow) const { return aRow->isVisibleTo(page.get()); }
    // Reads the load numbers from column 0 of the active view. A view must be active, so this
    // cannot be used for a bracket load type.
    std::vector<int> ids() const {
        std::vector<int> values;
        kit::GridView* v = grid().grdLoads->activeView();
        for (int r = 0; r < v->recordCount(); ++r)
            values.push_back(v->value(r, 0).toInt());
        return values;
    }
};

} // namespace

TEST_F(LoadPage, IsRegisteredWithItsGrid) {
    RegisterInputPages();
    EXPECT_TRUE(IsInputPageRegistered(QStringLiteral("TfrmEingabeSchieneDirekt")));
    EXPECT_TRUE(IsInputPageRegistered(QStringLiteral("TfrmZRBSchieneDirektLasten")));
}

TEST_F(LoadPage, AddingPlacesTheLoadHalfwayToTheEndLessTheOverhang) {
    openNonRegular({500});
    EXPECT_TRUE(grid().barMainView->isVisibleTo(&grid()));
    grid().actAddLoad->execute();
    // The midpoint between the load at 500 and the channel end at 1000 is 750, and the overhang of
    // 25 comes off after the halving: 725. Shortening the channel first would give (500 + 975) / 2
    // = 737.5.
    EXPECT_EQ(xs(), (std::vector<double>{500, 725}));
    EXPECT_EQ(grid().gtvDesignLoadsUser->recordCount(), 2);
    // One number for the whole action: inserting the load and refilling the grid must not raise
    // further notifications.
    EXPECT_EQ(env->delivered, std::vector<int>{6017});
}

TEST_F(LoadPage, AddingWithoutACatalogChannelTakesNoOverhang) {
    openNonRegular({500});
    // No catalog entry has this type, so the overhang counts as 0 and the new load stays at the
    // plain midpoint, (500 + 1000) / 2 = 750.
    position().Channel().FTyp = QStringLiteral("{unknown}");
    grid().actAddLoad->execute();
    EXPECT_EQ(xs(), (std::vector<double>{500, 750}));
}

TEST_F(LoadPage, DeletingNeedsTwoLoadsAndAYes) {
    openNonRegular({200, 600});
    // The record is selected silently, so the state of the delete action is brought up to date by
    // an explicit UpdateVisibilities.
    grid().grdLoads->selectRecordSilently(1);
    page->UpdateVisibilities();
    EXPECT_TRUE(grid().actDeleteLoad->isEnabled());

    // The answer is queued before the action runs, because the question is asked and answered
    // inside execute().
    env->dialogs().answerNext(platform::dbNo);
    grid().actDeleteLoad->execute();
    EXPECT_EQ(xs(), (std::vector<double>{200, 600})) << "declined";
    EXPECT_EQ(grid().gtvDesignLoadsUser->recordCount(), 2);
    EXPECT_TRUE(env->delivered.empty());

    env->dialogs().answerNext(platform::dbYes);
    grid().actDeleteLoad->execute();
    // Both attempts asked, the declined one included. This is an ASSERT because the next line
    // reads the second entry.
    ASSERT_EQ(env->dialogs().asked().size(), 2u);
    EXPECT_EQ(env->dialogs().asked()[1].kind, platform::MessageKind::Warning);
    EXPECT_EQ(xs(), (std::vector<double>{200}));
    EXPECT_EQ(ids(), std::vector<int>{1});
    // Row 1 went with its load, so the focus has to land on the remaining row 0.
    EXPECT_EQ(grid().grdLoads->focusedRecord(), 0);
    EXPECT_EQ(env->delivered, std::vector<int>{6018});
    EXPECT_FALSE(grid().actDeleteLoad->isEnabled()) << "the last load stays";
}

TEST_F(LoadPage, AnXPastTheNextLoadResortsOnce) {
    openNonRegular({200, 600});
    // The address is kept to show that sorting moves the load object itself. Copying values
    // between loads would leave this pointer at index 0 and break whoever still refers to the
    // load.
    TLoad* first = &loads().LoadList()->Items(0);
    typeCell(0, QStringLiteral("gcDesignLoadsUserX"), QStringLiteral("800"));
    EXPECT_EQ(xs(), (std::vector<double>{600, 800}));
    EXPECT_EQ(&loads().LoadList()->Items(1), first);
    // Numbers follow the sorted order and do not travel with the load: the one moved from first to
    // second place now shows 2.
    EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
    kit::GridView* view = grid().gtvDesignLoadsUser;
    EXPECT_EQ(view->object(1), first);
    EXPECT_EQ(view->value(0, view->columnOfName(QStringLiteral("gcDesignLoadsUserX"))).toDouble(), 600);
    // The edit and the sorting it causes count as one change. A second entry here would mean that
    // the sort reported itself.
    EXPECT_EQ(env->delivered, std::vector<int>{6016});
}

// Tab out of that x goes on to the next row's first value, in the load that row showed, with its editor open.
TEST_F(LoadPage, TabOutOfAnXPastTheNextLoadGoesOnToTheNextLoad) {
    openNonRegular({200, 600});
    // Remembered before the edit, because this load changes its row: it starts in row 1 and is in
    // row 0 once 800 has been posted.
    TLoad* second = &loads().LoadList()->Items(1);
    kit::Grid* g = grid().grdLoads;
    kit::GridView* view = grid().gtvDesignLoadsUser;
    const int x = view->columnOfName(QStringLiteral("gcDesignLoadsUserX"));
    g->editCell(0, x);
    auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(view->index(0, x)));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("800"));
    // Tab posts the 800, which sorts the list while the grid is moving to the next row. The target
    // therefore has to be kept as a load and not as a row number: row 1 would lead back to the
    // load just edited.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(xs(), (std::vector<double>{600, 800}));
    EXPECT_EQ(g->focusedRecord(), 0);
    EXPECT_EQ(view->object(0), second);
    EXPECT_EQ(g->focusedColumn(), view->columnOfName(QStringLiteral("gcDesignLoadsUserNd")));
    EXPECT_NE(g->indexWidget(view->index(0, g->focusedColumn())), nullptr) << "its editor is open";
    EXPECT_EQ(env->delivered, std::vector<int>{6016});
}

TEST_F(LoadPage, AnEmptiedCellStoresZero) {
    open(pmEurope, [](TZRBPosition& p) {
        p.Loads().SetLoadType(ltSingle);
        p.Loads().FBemessungslasten = true;
        // Starts at 12 so that the 0 checked below can come from nothing but the emptied cell.
        p.Loads().LoadList()->Items(0).FNdesign.SetValueInGlobalUnit(12, true);
    });
    // A single load uses the view without the User suffix, and its column names differ
    // accordingly. Non-regular loads use the User views, which also have an x column.
    EXPECT_EQ(grid().grdLoads->activeView(), grid().gtvDesignLoads);
    typeCell(0, QStringLiteral("gcDesignLoadsNd"), QString());
    EXPECT_EQ(loads().LoadList()->Items(0).FNdesign.GetValue(), 0);
    EXPECT_EQ(env->delivered, std::vector<int>{6016});
}

TEST_F(LoadPage, FatigueHidesTheCharacteristicVxColumnsAndShowsTheRange) {
    // The page is opened afresh for both states, so the second pass does not depend on what the
    // first one left hidden.
    for (bool fatigue : {false, true}) {
        open(pmEurope, [=](TZRBPosition& p) {
            p.Loads().SetLoadType(ltNonregular);
            p.Loads().FBemessungslasten = false;
            p.Loads().FDynamischeBelastung = fatigue;
        });
        kit::GridView* user = grid().gtvCharacteristicLoadsUser;
        EXPECT_EQ(grid().grdLoads->activeView(), user);
        auto hidden = [&](kit::GridView* aView, const char* aName) {
            // This is the state of the grid widget. The view keeps its own visible flag for the
            // column, which is checked separately at the end of the loop; the two must agree.
            return grid().grdLoads->isColumnHidden(aView->columnOfName(QLatin1String(aName)));
        };
        EXPECT_EQ(hidden(user, "gcCharacteristicLoadsUserVxg"), fatigue);
        EXPECT_EQ(hidden(user, "gcCharacteristicLoadsUserVxq"), fatigue);
        EXPECT_EQ(hidden(user, "gcCharacteristicLoadsUserDeltaNEk"), !fatigue);
        kit::Grid* g = grid().grdLoads;
        const int nq = user->columnOfName(QStringLiteral("gcCharacteristicLoadsUserNq"));
        const int next = fatigue ? nq + 1 : nq + 2; // the range column, or Vyg behind the hidden range
        EXPECT_EQ(g->columnViewportPosition(next), g->columnViewportPosition(nq) + g->columnWidth(nq))
            << "a hidden column leaves no gap";
        EXPECT_EQ(user->column(user->columnOfName(QStringLiteral("gcCharacteristicLoadsUserVxg"))).visible,
                  !fatigue);
    }
}

TEST_F(LoadPage, EuropeanDesignHeaderIsARedBinomWithTheForceUnit) {
    open(pmEurope);
    // The formula text is compared rather than the picture, as pixels depend on the fonts. For the
    // picture it is enough that something was drawn.
    const TfrmZRBSchieneDirektLasten::THeaderFormula* header = grid().HeaderFormula(grid().gtvDesignLoads, 0);
    ASSERT_NE(header, nullptr);
    // The symbol stands above the unit in brackets. The unit is read from ForceRecord, so the
    // expectation follows the force unit in use.
    EXPECT_EQ(header->formula, QStringLiteral("\\normal{\\binom{N_d}{[") + ForceRecord::GetUnitSuffix() +
                                   QStringLiteral("]}"));
    EXPECT_EQ(header->color, QColor(Qt::red));
    const kit::GridColumn& column = grid().gtvDesignLoads->column(0);
    ASSERT_FALSE(column.headerGlyph.isNull());
    EXPECT_TRUE(isDrawn(column.headerGlyph.toImage()));
    // The header is drawn from the glyph, so the column must carry no caption text beside it.
    EXPECT_TRUE(column.caption.isEmpty());
    // The Vx column is the palette's green, half intensity (full intensity is lime, hard to read on white).
    EXPECT_EQ(grid().HeaderFormula(grid().gtvDesignLoads, 1)->color, QColor(0, 0, 255));
    EXPECT_EQ(grid().HeaderFormula(grid().gtvDesignLoads, 2)->color, QColor(0, 128, 0));
}

TEST_F(LoadPage, AmericanSeismicHeadersAndTips) {
    // The seismic category adds the E to the symbols of the American design loads, in the headers
    // as well as in the tips.
    open(pmUSA_metric, [](TZRBPosition& p) { p.Loads().FSeismicKategorieType = seikCDEF; });
    const QString force = ForceRecord::GetUnitSuffix() + QStringLiteral("]}");
    const char* symbols[] = {"N_{uE}", "V_{yuE}", "V_{xuE}"};
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid().HeaderFormula(grid().gtvDesignLoads, c)->formula,
                  QStringLiteral("\\normal{\\binom{") + QLatin1String(symbols[c]) + QStringLiteral("}{[") +
                      force);
    // In the User views the first force is in column 1, not 0, and its symbol is written without a
    // subscript.
    EXPECT_EQ(grid().HeaderFormula(grid().gtvDesignLoadsUser, 1)->formula,
              QStringLiteral("\\normal{\\binom{NuE}{[") + force);
    EXPECT_EQ(grid().stN->header, QStringLiteral("NuE"));
    EXPECT_EQ(grid().stVy->header, QStringLiteral("VuE"));
    EXPECT_EQ(grid().stVx->header, QStringLiteral("VxuE"));
}

TEST_F(LoadPage, ABracketLoadTypeShowsNoViewAndAnotherPositionEmptiesAllViews) {
    openNonRegular({200, 600});
    EXPECT_EQ(grid().gtvDesignLoadsUser->recordCount(), 2);
    // The position still has its two loads at this point; the notification alone empties the
    // views. The inactive ones are checked too, so that no stale rows appear when the active view
    // changes.
    grid().NotifyChange(8);
    for (kit::GridView* v : {grid().gtvDesignLoads, grid().gtvCharacteristicLoads, grid().gtvDesignLoadsUser,
                             grid().gtvCharacteristicLoadsUser})
        EXPECT_EQ(v->recordCount(), 0) << v->name().toStdString();
    // The type is written straight into the model, which the grid does not see by itself, so
    // InitEditoren is called to choose the view again. For a bracket the result is null, and code
    // using activeView() must expect that.
    loads().SetLoadType(ltBracket);
    grid().InitEditoren();
    EXPECT_EQ(grid().grdLoads->activeView(), nullptr);
}

TEST_F(LoadPage, ANonRegularToleranceSurvivesThePositionDocument) {
    RegisterPositionTypes(); // as the program does at start
    openNonRegular({500});
    page->Editoren().InitValidateEdit(page->edtToleranzfeld, 6015);
    enter(page->edtToleranzfeld, 35);
    // A cast to a reference throws if the list has another class. The pointer cast on the copy
    // below gives null instead, which the ASSERT reports.
    EXPECT_EQ(dynamic_cast<TLoadNonRegular&>(*loads().LoadList()).FToleranz.GetValue(), 35);
    const QString json = position().ToJSON();
    EXPECT_TRUE(json.contains(QStringLiteral("\"FToleranz\"")));
    // No load type is set on the copy, so both the class of its list and the tolerance have to
    // come out of the JSON.
    TZRBPosition copy;
    ASSERT_TRUE(copy.FromJSON(json));
    auto* list = dynamic_cast<TLoadNonRegular*>(copy.Loads().LoadList());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->FToleranz.GetValue(), 35);
}

TEST_F(LoadPage, FatigueInEuropeSwitchesToCharacteristicLoads) {
    open(pmEurope, [](TZRBPosition& p) { p.Loads().FBemessungslasten = true; });
    EXPECT_TRUE(shown(page->lgBemessungslasten));
    EXPECT_FALSE(shown(page->lgGammaG));
    // setChecked changes the box without a click, so the click handler is called by hand
    // afterwards.
    page->chkDynamischeBelastung->setChecked(true);
    page->Editoren().CheckBoxClick(page->chkDynamischeBelastung);
    EXPECT_TRUE(loads().FDynamischeBelastung);
    EXPECT_FALSE(loads().FBemessungslasten);
    EXPECT_FALSE(shown(page->lgBemessungslasten));
    for (QWidget* row : {page->lgGammaG, page->lgGammaQ, page->lgGammaFfat, page->lgLastwechselzahl})
        EXPECT_TRUE(shown(row)) << row->objectName().toStdString();
    // The click changes two fields, FDynamischeBelastung and, as a consequence, FBemessungslasten.
    // Just the first is reported; reporting the second as well would send the listeners round
    // twice.
    EXPECT_EQ(env->delivered, std::vector<int>{6001}) << "the reaction's write raises nothing";
    EXPECT_EQ(grid().grdLoads->activeView(), grid().gtvCharacteristicLoads);
}

TEST_F(LoadPage, HongKongDisablesFatigueAndCarriesTheSuffix) {
    loadTexts();
    open(pmHongKong);
    EXPECT_FALSE(page->lgDynamischeBelastung->isEnabled());
    // The expected text is built from the same resources as the caption, so the test holds in
    // whichever language is loaded.
    EXPECT_EQ(page->chkDynamischeBelastung->text(),
              GetResText(1392) + QStringLiteral(" - ") + GetResText(20000625));
    EXPECT_FALSE(shown(page->lgLastwechselzahl));
}

TEST_F(LoadPage, APairShowsItsDistance) {
    loadTexts();
    open(pmEurope, [](TZRBPosition& p) { p.Loads().SetLoadType(ltSingle); });
    EXPECT_FALSE(shown(page->lgLastabstand));
    // The notifying setter runs the page's reaction to a new selection. Index 1 of the box is the
    // pair.
    page->cbLasttyp->setItemIndexNotifying(1);
    EXPECT_EQ(loads().LoadType(), ltPair);
    EXPECT_TRUE(shown(page->lgLastabstand));
    EXPECT_EQ(page->liLastabstand1->caption(), GetResText(1406));
    // The test sets no distance, so the 100 is what a new pair starts with.
    EXPECT_EQ(page->edtLastabstand->value(), 100);
}

TEST_F(LoadPage, AmericanMetricHidesFactorsDesignLoadsAndFatigue) {
    open(pmUSA_metric);
    for (QWidget* row : {page->lgGammaG, page->lgGammaQ, page->lgGammaFfat, page->lgBemessungslasten,
                         page->lgDynamischeBelastung, page->lgLastwechselzahl, page->lgLastschwingbreite,
                         page->lgBrandbelastung})
        EXPECT_FALSE(shown(row)) << row->objectName().toStdString();
}

TEST_F(LoadPage, TheOldCodeKeepsItsValuesAndItsCaption) {
    open(pmEN1992_4, [](TZRBPosition& p) {
        // 333 and 1.1 differ from the defaults that InitValues sets for other codes, such as 240
        // and 1.35 in Europe, so an overwrite would be noticed.
        p.Geometry().FBetonDicke.SetValueInGlobalUnit(333, true);
        p.Loads().FGammag = 1.1;
    });
    // A text that no resource contains shows that LoadResourceStrings leaves this caption alone
    // under this code.
    page->chkBemessungslasten->setText(QStringLiteral("kept"));
    page->InitValues();
    page->LoadResourceStrings();
    EXPECT_EQ(position().Geometry().FBetonDicke.GetValue(), 333);
    EXPECT_EQ(loads().FGammag, 1.1);
    EXPECT_EQ(page->chkBemessungslasten->text(), QStringLiteral("kept"));
}

TEST_F(LoadPage, LongitudinalTensionHidesFireAndResetsTheClass) {
    open(pmEN1992_4_2018, [](TZRBPosition& p) {
        p.Loads().FFeuerwiderstandsdauer = fwdR60;
        p.Loads().FBrandbeanspruchungTyp = brMehrseitig;
    });
    // Both rows are checked as shown first; otherwise the hidden state at the end would prove
    // nothing.
    EXPECT_TRUE(shown(page->lgBrandbelastung));
    EXPECT_TRUE(shown(page->lgFeuerwiderstandsdauer));
    position().Laengszug().FIsTR17080 = true;
    // 11001 is the number the longitudinal tension page delivers when its box is ticked. Here the
    // option is written directly and the change reported by hand, so the load page is tested
    // without the other one.
    dmZRB->ProjectChanged(11001);
    // Hiding the rows is not enough: a class left at fwdR60 would remain in the position with no
    // field to change it.
    EXPECT_EQ(loads().FFeuerwiderstandsdauer, fwdNone);
    EXPECT_EQ(loads().FBrandbeanspruchungTyp, brEinseitig);
    for (QWidget* row : {page->lgBrandbelastung, page->lgFeuerwiderstandsdauer, page->lgBeflammungsrichtung})
        EXPECT_FALSE(shown(row));
}

TEST_F(LoadPage, SeismicRowsOnlyForCategoryCDEF) {
    // seikAB is included because it is a category and still must not show the rows.
    for (TSeismicKategorieType category : {seikNone, seikAB, seikCDEF}) {
        open(pmUSA_metric, [=](TZRBPosition& p) { p.Loads().FSeismicKategorieType = category; });
        for (QWidget* row : {page->lgSeis_Option_B, page->lgSeis_Option_C, page->lgSeis_Option_D})
            EXPECT_EQ(shown(row), category == seikCDEF) << int(category);
    }
}

TEST_F(LoadPage, TheFatigueRangeRaisesNq) {
    struct Case {
        double nq, range, after;
    };
    // Nq ends as the larger of its old value and the range: 2 with a range of 5 becomes 5, while 7
    // stays 7. It is raised but not lowered.
    for (const Case& c : {Case{2, 5, 5}, Case{7, 5, 7}}) {
        open(pmEurope, [](TZRBPosition& p) {
            p.Loads().SetLoadType(ltSingle);
            p.Loads().FBemessungslasten = true;
            p.Loads().FDynamischeBelastung = true;
        });
        TLoad& load = loads().LoadList()->Items(0);
        load.FNq.SetValueInGlobalUnit(c.nq, true);
        page->Editoren().InitValidateEdit(page->edtLastschwingbreite, 6023);
        enter(page->edtLastschwingbreite, c.range);
        EXPECT_EQ(load.FDeltaNEdesign.GetValue(), c.range);
        EXPECT_EQ(load.FNq.GetValue(), c.after) << c.nq;
        // Raising Nq is a side effect of the entry and adds no number of its own.
        EXPECT_EQ(env->delivered, std::vector<int>{6023});
    }
}

TEST_F(LoadPage, DesignCodeDefaults) {
    struct Case {
        TProductMode mode;
        TChannelPosition channel;
        double c11, c12, c21, c22, h;
        double gammaG, gammaQ;
    };
    const Case cases[] = {{pmEurope, cpDecke, 500, 500, 750, 750, 240, 1.35, 1.5},
                          {pmUSA_imperial, cpStirnseitig, 4, 4, 30, 30, 50, 1.2, 1.6},
                          {pmCanada, cpWand, 500, 500, 500, 500, 240, 1.2, 1.6}};
    for (const Case& c : cases) {
        open(c.mode, [&](TZRBPosition& p) {
            p.Geometry().FChannelPosition = c.channel;
            // The flag starts as the opposite of what is expected below, so the check passes only
            // if InitValues really writes it: cpStirnseitig starts with false and must end with
            // true.
            p.Geometry().FHasC1_1 = !(c.channel == cpStirnseitig);
        });
        page->InitValues();
        const TParameterGeometry& g = position().Geometry();
        EXPECT_EQ(g.FC1_1Schiene.GetValue(), c.c11) << int(c.mode);
        EXPECT_EQ(g.FC1_2Schiene.GetValue(), c.c12);
        EXPECT_EQ(g.FC2_1Schiene.GetValue(), c.c21);
        EXPECT_EQ(g.FC2_2Schiene.GetValue(), c.c22);
        EXPECT_EQ(g.FBetonDicke.GetValue(), c.h);
        EXPECT_EQ(g.FHasC1_1, c.channel == cpStirnseitig);
        EXPECT_FALSE(g.FHasC2_1);
        EXPECT_EQ(loads().FGammag, c.gammaG);
        EXPECT_EQ(loads().FGammaq, c.gammaQ);
        EXPECT_TRUE(loads().FBemessungslasten);
    }
    open(pmEurope);
    page->InitValues();
    EXPECT_EQ(loads().FGammaFfat, 1.2);
}

TEST_F(LoadPage, APressOnTheGridCellsActivatesTheLoadGroup) {
    open(pmEurope);
    // Another group is made active first, so that the press has something to change.
    dmZRB->SetActiveNavBarGroup(Beton);
    // Mouse events for the cells arrive at the viewport of an item view, not at the grid widget,
    // so the click is sent there.
    QWidget* cells = grid().grdLoads->viewport();
    QTest::mouseClick(cells, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dmZRB->ActiveNavBarGroup(), Belastung);
    EXPECT_EQ(env->graphic().calls,
              (QStringList{QStringLiteral("UpdateGraphic"), QStringLiteral("ZoomLasten")}));
    // The record is cleared so that the second click is judged alone: with the group already
    // active it must neither redraw nor zoom.
    env->graphic().calls.clear();
    QTest::mouseClick(cells, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(env->graphic().calls.isEmpty()) << "the group is active already";
}

TEST_F(LoadPage, RendersOffscreen) {
    loadTexts();
    open(pmEurope, [](TZRBPosition& p) {
        p.Loads().SetLoadType(ltNonregular);
        p.Loads().FBemessungslasten = false;
        p.Loads().FVerschiebebereich = true;
        p.Loads().LoadList()->Add().Fx.SetValueInGlobalUnit(300, true);
    });
    host.resize(460, 700);
    // Gives the event loop time for the pending layout and paint events; a shot taken straight
    // after the resize could still show the old layout.
    QTest::qWait(20);
    const QImage shot = grabShot(host, QStringLiteral("load-page-nonregular"));
    EXPECT_TRUE(isDrawn(shot));
    open(pmEurope, [](TZRBPosition& p) { p.Loads().SetLoadType(ltRegular); });
    host.resize(460, 700);
    QTest::qWait(20);
    EXPECT_TRUE(isDrawn(grabShot(host, QStringLiteral("load-page-regular"))));
}

TEST_F(LoadPage, AHeaderShowsTheTipOfItsColumnGroupForTwoSeconds) {
    open(pmEurope, [](TZRBPosition& p) {
        p.Loads().SetLoadType(ltSingle);
        p.Loads().FBemessungslasten = true;
    });
    kit::Grid* g = grid().grdLoads;
    QHeaderView* header = g->horizontalHeader();
    auto moveTo = [&](QWidget* aWidget, QPoint aPoint) {
        QMouseEvent move(QEvent::MouseMove, aPoint, aWidget->mapToGlobal(aPoint), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers at once, so the tip can be checked on the next line. It does not take
        // ownership, which is why the event may live on the stack; postEvent would not allow that.
        QApplication::sendEvent(aWidget, &move);
    };
    const int vy = 1;
    // Five pixels inside the left edge of the section. The position is relative to the visible
    // header, so it stays right if the grid is scrolled.
    moveTo(header, QPoint(header->sectionViewportPosition(vy) + 5, header->height() / 2));
    EXPECT_EQ(grid().hscMain->shownTip(), grid().stVy);
    EXPECT_TRUE(grid().tmrScreenTip->isActive());
    // The interval is read instead of waiting the two seconds out.
    EXPECT_EQ(grid().tmrScreenTip->interval(), 2000);
    moveTo(header, QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    EXPECT_EQ(grid().hscMain->shownTip(), grid().stN);
    // Moving onto the cells has to take the tip away at once, without waiting for the timer.
    moveTo(g->viewport(), QPoint(5, 5));
    EXPECT_FALSE(grid().hscMain->isTipShowing()) << "outside the headers";
}
