// Journeys through faults met walking AS 5216, Hong Kong and the brackets by hand: the position grid with a
// long position name, the add-position dialog after it; longitudinal tension after another channel.
#include "BracketJourneySteps.h"
#include "Journey.h"
#include "JourneySteps.h"

#include "foundation/GetResources.h"
#include "input/EingabeLaengszug.h"
#include "model/ParameterLaengszug.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "shell/FastriMain.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LineEdits.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using journey::Journey;

namespace {

const QString kLongName =
    QStringLiteral("Konsol akse B/12 nordfacade niveau +3 med et meget langt positionsnavn");

// Adds a position through "Tilføj position" and its dialog, typing aName; aLook looks at the dialog first.
void addPosition(Journey& aJourney, const QString& aName, const std::function<void(QWidget&)>& aLook = {}) {
    aJourney.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgProjektverwaltung).CaptionId));
    aJourney.OnModal(QStringLiteral("FormAddPosition"), [&](QWidget& aDialog) {
        if (aLook) aLook(aDialog);
        auto* edit = aDialog.findChild<kit::TextEdit*>(QStringLiteral("edtName"));
        ASSERT_NE(edit, nullptr);
        Journey::Click(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, aName);
        Journey::Click(aDialog.findChild<QAbstractButton*>(QStringLiteral("btnOK")));
    });
    aJourney.ClickButton(GetResText(20000675), &aJourney.MainWindow());
    Journey::Settle(200);
    ASSERT_TRUE(aJourney.WasShown(QStringLiteral("FormAddPosition")));
    ASSERT_EQ(dmZRB->CurrentPosition()->FNumber, aName);
}

// A position added with a long name: the grid's flag and quantity columns keep the width their content
// needs ("1 stk." read "1…" beside the long name, which took their room), the name takes what is left.
TEST(JourneyWalkAp, TheQuantityAndFlagOfEveryPositionShowBesideALongName) {
    Journey j;
    journey::Steps steps(j);
    shell::TFastriMainForm& main = j.MainWindow();
    addPosition(j, kLongName);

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

// The add-position dialog after a position with a long name: the list of the reference positions no longer
// asks for the long name's width, so the dialog shows its name edit, both lists and its buttons whole,
// without a scroll bar (the row grew wider than the dialog, which scrolled the name edit half out of view).
TEST(JourneyWalkAp, TheAddPositionDialogFitsBesideALongPositionName) {
    Journey j;
    journey::Steps steps(j);
    addPosition(j, kLongName);
    addPosition(j, QStringLiteral("Konsol akse C"), [&](QWidget& aDialog) {
        for (const QScrollBar* bar : aDialog.findChildren<QScrollBar*>())
            EXPECT_FALSE(bar->isVisible()) << "the dialog scrolls";
        for (const char* name : {"edtName", "cbInsert", "cbPosition", "btnOK", "btnCancel"}) {
            const auto* control = aDialog.findChild<QWidget*>(QLatin1String(name));
            ASSERT_NE(control, nullptr) << name;
            const QRect shown(control->mapTo(&aDialog, QPoint(0, 0)), control->size());
            EXPECT_TRUE(aDialog.rect().contains(shown)) << name << " lies beyond the dialog";
            EXPECT_TRUE(control->visibleRegion().boundingRect() == control->rect()) << name << " is cut";
        }
        j.Grab(aDialog, QStringLiteral("walk-ap-add-position-dialog"));
    });
    steps.ExpectNoMissingTexts();
}

// Longitudinal tension after CEN/TR 17080 ticked for 40/22 at 550 mm (3 anchors), then 28/15 picked, which
// keeps the length at 4 anchors: the option goes off as it does after a length with 4 anchors (it stayed on,
// greyed and ticked, and the position went on to the calculation with it).
TEST(JourneyWalkAp, LongitudinalTensionGoesOffWhenAnotherChannelHasFourAnchors) {
    Journey::Options options;
    options.StoredDesignCode = int(pmEN1992_4_2018);
    Journey j(options);
    journey::ChannelSteps channel(j);
    channel.ChooseChannel(QStringLiteral("ZRB W 40/22-fv"));
    channel.ChooseLength(QStringLiteral("550 mm"));
    ASSERT_EQ(channel.AnchorCountShown(), QStringLiteral("3"));
    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgLaengszug).CaptionId));
    auto* page = dynamic_cast<input::TfrmEingabeLaengszug*>(j.MainWindow().Page(shell::mgLaengszug));
    ASSERT_NE(page, nullptr);
    Journey::Click(page->chkTR17080);
    Journey::Settle(100);
    ASSERT_TRUE(dmZRB->CurrentPosition()->Laengszug().FIsTR17080);

    channel.ChooseChannel(QStringLiteral("ZRB W 28/15-fv"));
    Journey::Settle(100);
    ASSERT_EQ(channel.AnchorCountShown(), QStringLiteral("4"));
    EXPECT_FALSE(dmZRB->CurrentPosition()->Laengszug().FIsTR17080);
    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgLaengszug).CaptionId));
    EXPECT_FALSE(page->chkTR17080->isChecked());
    EXPECT_FALSE(page->chkTR17080->isEnabled());
}

} // namespace
