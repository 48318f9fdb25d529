// Journeys through faults met walking AS 5216, Hong Kong and the brackets by hand: the position grid with a
// long position name.
#include "Journey.h"
#include "JourneySteps.h"

#include "foundation/GetResources.h"
#include "model/ZRBDataModule.h"
#include "shell/FastriMain.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LineEdits.h"

#include <QAbstractButton>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

using journey::Journey;

namespace {

// A position added with a long name: the grid's flag and quantity columns keep the width their content
// needs ("1 stk." read "1…" beside the long name, which took their room), the name takes what is left.
TEST(JourneyWalkAp, TheQuantityAndFlagOfEveryPositionShowBesideALongName) {
    Journey j;
    journey::Steps steps(j);
    shell::TFastriMainForm& main = j.MainWindow();
    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgProjektverwaltung).CaptionId));
    const QString name =
        QStringLiteral("Konsol akse B/12 nordfacade niveau +3 med et meget langt positionsnavn");
    j.OnModal(QStringLiteral("FormAddPosition"), [&](QWidget& aDialog) {
        auto* edit = aDialog.findChild<kit::TextEdit*>(QStringLiteral("edtName"));
        ASSERT_NE(edit, nullptr);
        Journey::Click(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, name);
        Journey::Click(aDialog.findChild<QAbstractButton*>(QStringLiteral("btnOK")));
    });
    j.ClickButton(GetResText(20000675), &main);
    Journey::Settle(200);
    ASSERT_TRUE(j.WasShown(QStringLiteral("FormAddPosition")));
    ASSERT_EQ(dmZRB->CurrentPosition()->FNumber, name);

    auto* grid = main.findChild<kit::Grid*>(QStringLiteral("grdPositions"));
    ASSERT_NE(grid, nullptr);
    const kit::GridView& view = *grid->activeView();
    ASSERT_EQ(view.recordCount(), 2);
    const int quantity = view.columnOfName(QStringLiteral("gcPositionQuantity"));
    const int flag = view.columnOfName(QStringLiteral("gcPositionIcon"));
    const int named = view.columnOfName(QStringLiteral("gcPositionName"));
    // The room a cell's text needs: its advance and the view's text margins on both sides.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (int row = 0; row < view.recordCount(); ++row) {
        const QString shown = view.displayText(row, quantity);
        EXPECT_GE(grid->columnWidth(quantity), grid->fontMetrics().horizontalAdvance(shown) + margins)
            << shown.toStdString() << " is cut short in row " << row;
    }
    EXPECT_GE(grid->columnWidth(flag), view.column(flag).width) << "the flag is cut short";
    EXPECT_GT(grid->columnWidth(named), grid->columnWidth(quantity)) << "the name keeps the rest";
    EXPECT_LE(grid->columnWidth(flag) + grid->columnWidth(named) + grid->columnWidth(quantity),
              grid->viewport()->width())
        << "the columns fill the grid, no more";
    steps.ExpectNoMissingTexts();
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("walk-ap-long-position-name")));
}

} // namespace
