// The bolt-position grid of the general and two-rail bracket pages.
#include "input/EingabeBracket.h"
#include "input/ZRBGeneralBracketSchrauben.h"
#include "input/tests/InputPageFixture.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "platform/DialogService.h"
#include "ui/kit/Actions.h"
#include "ui/kit/Grid.h"

#include "QStringPrinter.h"

#include <QLineEdit>
#include <QTest>

#include <vector>

using namespace input;

namespace {

// Fixture for a general bracket page with a known set of bolts. The tests compare three records of
// the same action: xs() reads the model list, rows() reads the grid, and env->delivered holds the
// change items that were reported.
class BracketGrid : public InputPageFixture<TfrmEingabeGeneralBracket> {
protected:
    // A general bracket with bolts at the positions (mm).
    void openWithBolts(std::vector<double> aXs) {
        open(pmEurope, [=](TZRBPosition& p) {
            p.Geometry().FChannelPosition = cpGeneralBracket;
            p.Loads().SetLoadType(ltBracket);
            p.Channel().FLaenge.SetValueInGlobalUnit(300, true);
            TBracketScrewPositionList& list = p.Bracket().ScrewPositions();
            // Cleared first, so the list holds exactly the given bolts and the expected numbers
            // and positions can be written out in full.
            list.Clear();
            for (double x : aXs)
                list.NewItem()->Fx.SetValueInGlobalUnit(x, true);
        });
        // Item 1 fills the grid from the list. The record of items is emptied after it, so a test
        // sees just what its own action reports.
        page->NotifyChange(1);
        env->delivered.clear();
    }
    TfrmZRBGeneralBracketSchrauben& grid() const { return *page->FormScrews(); }
    std::vector<double> xs() const {
        std::vector<double> values;
        const TBracketScrewPositionList& list = position().Bracket().ScrewPositions();
        for (int i = 0; i < list.Count(); ++i)
            values.push_back(list.Items(i).Fx.GetValue());
        return values;
    }
    // The rows as (number, x), with the row's reference checked against the list.
    std::vector<std::pair<int, double>> rows() const {
        std::vector<std::pair<int, double>> values;
        kit::GridView* v = grid().gtvScrews;
        const TBracketScrewPositionList& list = position().Bracket().ScrewPositions();
        for (int r = 0; r < v->recordCount(); ++r) {
            // A surplus row is compared with null, so the list is not indexed past its end. A
            // missing row is not noticed here; it shows when the caller compares the returned
            // pairs.
            EXPECT_EQ(v->object(r), r < list.Count() ? &list.Items(r) : nullptr) << "row " << r;
            values.push_back({v->value(r, 0).toInt(), v->value(r, 1).toDouble()});
        }
        return values;
    }
    void typeX(int aRow, const QString& aText) {
        kit::Grid* g = grid().grdScrews;
        // Takes the way of a typed value: open the cell's editor, find the line edit the grid
        // placed on that cell, set its text and post it. A failed ASSERT leaves this helper but
        // not the calling test.
        g->editCell(aRow, 1);
        auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(grid().gtvScrews->index(aRow, 1)));
        ASSERT_NE(editor, nullptr);
        editor->setText(aText);
        g->postEdits();
    }
};

using Rows = std::vector<std::pair<int, double>>;

} // namespace

TEST_F(BracketGrid, AddingPutsABoltAtHalfTheFirstAndRenumbers) {
    openWithBolts({25, 175});
    EXPECT_EQ(rows(), (Rows{{1, 25}, {2, 175}}));
    // The first bolt is at 25, so the new one goes to 25 / 2 = 12.5 in front of it, and the old
    // rows 1 and 2 become 2 and 3.
    grid().actAddScrew->execute();
    EXPECT_EQ(xs(), (std::vector<double>{12.5, 25, 175}));
    EXPECT_EQ(rows(), (Rows{{1, 12.5}, {2, 25}, {3, 175}}));
    EXPECT_EQ(env->delivered, (std::vector<int>{6, 6016}));
}

TEST_F(BracketGrid, AddingToAnEmptyListGivesOneBoltAtZero) {
    openWithBolts({});
    EXPECT_EQ(grid().gtvScrews->recordCount(), 0);
    // There is no first position to halve, so the new bolt starts at 0.
    grid().actAddScrew->execute();
    EXPECT_EQ(xs(), std::vector<double>{0});
    EXPECT_EQ(rows(), (Rows{{1, 0}}));
}

TEST_F(BracketGrid, DeleteNeedsThreeBoltsAndAFocusedRow) {
    openWithBolts({25, 175});
    // Two bolts are the minimum, so the action is off although the grid has rows.
    EXPECT_FALSE(grid().actDeleteScrew->isEnabled());
    grid().actDeleteScrew->execute(); // a disabled action does nothing
    EXPECT_EQ(xs().size(), 2u);

    openWithBolts({25, 100, 175});
    page->UpdateVisibilities();
    ASSERT_NE(grid().FocusedScrew(), nullptr);
    EXPECT_TRUE(grid().actDeleteScrew->isEnabled());
    // An invalid index takes the focus from the grid. Three bolts would allow a deletion, but no
    // row says which one.
    grid().grdScrews->setCurrentIndex(QModelIndex());
    page->UpdateVisibilities();
    EXPECT_FALSE(grid().actDeleteScrew->isEnabled()) << "no focused row";
}

TEST_F(BracketGrid, DeleteAsksAndNoChangesNothing) {
    openWithBolts({25, 100, 175});
    // Focuses the middle bolt at x = 100, so the lists below show which one was removed.
    grid().grdScrews->selectRecordSilently(1);
    page->UpdateVisibilities();
    // The answer is queued before the action runs, because the question is asked and answered
    // inside execute().
    env->dialogs().answerNext(platform::dbNo);
    grid().actDeleteScrew->execute();
    ASSERT_EQ(env->dialogs().asked().size(), 1u);
    EXPECT_EQ(env->dialogs().asked()[0].kind, platform::MessageKind::Warning);
    EXPECT_EQ(env->dialogs().asked()[0].text, GetResText(1604));
    EXPECT_EQ(xs(), (std::vector<double>{25, 100, 175}));
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_TRUE(env->delivered.empty());

    env->dialogs().answerNext(platform::dbYes);
    // Removing 100 from 25, 100, 175 leaves two bolts, renumbered 1 and 2. The focus ends on row
    // 0, and the action is off again without a call to UpdateVisibilities by the test.
    grid().actDeleteScrew->execute();
    EXPECT_EQ(xs(), (std::vector<double>{25, 175}));
    EXPECT_EQ(rows(), (Rows{{1, 25}, {2, 175}}));
    EXPECT_EQ(grid().grdScrews->focusedRecord(), 0);
    EXPECT_EQ(env->delivered, (std::vector<int>{6, 6016}));
    EXPECT_FALSE(grid().actDeleteScrew->isEnabled()) << "two bolts stay";
}

TEST_F(BracketGrid, AnEditedXResortsTheRowsAndReportsOnlyAChange) {
    openWithBolts({25, 175});
    // 25 becomes 200 and passes 175, so the edited bolt moves from the first row to the second.
    typeX(0, QStringLiteral("200"));
    EXPECT_EQ(xs(), (std::vector<double>{175, 200}));
    EXPECT_EQ(rows(), (Rows{{1, 175}, {2, 200}}));
    EXPECT_EQ(env->delivered, std::vector<int>{7047});

    env->delivered.clear();
    // After the sort row 1 holds the 200, so this posts the value that is already there.
    typeX(1, QStringLiteral("200"));
    EXPECT_TRUE(env->delivered.empty()) << "the same x again";
    typeX(0, QString()); // an empty text is 0
    EXPECT_EQ(xs(), (std::vector<double>{0, 200}));
}

TEST_F(BracketGrid, ItemEightEmptiesTheGridUntilTheNextFill) {
    openWithBolts({25, 175});
    // The list keeps its bolts: the fill by item 1 below brings both rows back.
    page->NotifyChange(8);
    EXPECT_EQ(grid().gtvScrews->recordCount(), 0);
    page->NotifyChange(1);
    EXPECT_EQ(grid().gtvScrews->recordCount(), 2);
}

TEST_F(BracketGrid, TheXHeaderIsAFormulaPicture) {
    loadTexts();
    openWithBolts({25, 175});
    EXPECT_EQ(grid().HeaderFormula(), QStringLiteral("\\normal{\\binom{x}{[mm]}"));
    const kit::GridColumn& x = grid().gtvScrews->column(1);
    // The picture takes the place of the text, so the caption has to be empty.
    EXPECT_TRUE(x.caption.isEmpty());
    ASSERT_FALSE(x.headerGlyph.isNull());
    EXPECT_TRUE(isDrawn(x.headerGlyph.toImage()));
    // The picture's height counts device pixels, the header's does not, hence the division: 40
    // pixels at a ratio of 2 take up a height of 20.
    EXPECT_GT(grid().gtvScrews->options().headerHeight,
              x.headerGlyph.height() / x.headerGlyph.devicePixelRatio());
    EXPECT_EQ(grid().gtvScrews->column(0).caption, GetResText(1588));
    EXPECT_EQ(grid().actAddScrew->tag(), 7048);
    EXPECT_EQ(grid().actDeleteScrew->tag(), 7049);
}
