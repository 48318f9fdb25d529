// The window as a whole: captions, the steps' visibility, the factory, and the rendered window.
#include "OverviewFixture.h"

#include "input/tests/support/WidgetTestSupport.h"
#include "ui/kit/Ribbon.h"

#include <QLabel>
#include <QTimer>

namespace result {
namespace {

// The factory is held outside the fixture, so the test installs it itself and clears it at the
// end; one left behind would serve later tests in the same process. The cast shows that the
// interface pointer carries the form built by the lambda.
TEST_F(OverviewTest, TheFactoryCreatesTheForm) {
    SetResultOverviewFactory(
        []() -> std::unique_ptr<IResultOverview> { return ui::createForm<TfrmResultOverview>(); });
    std::unique_ptr<IResultOverview> overview = CreateResultOverview();
    ASSERT_NE(dynamic_cast<TfrmResultOverview*>(overview.get()), nullptr);
    SetResultOverviewFactory({});
}

TEST_F(OverviewTest, InitLoadsTheTextsAndTheApprovalColumnFollowsTheDesignCode) {
    open(pmEN1992_4_2018);
    EXPECT_EQ(form->windowTitle(), GetResText(1202));
    EXPECT_EQ(form->btnOK->text(), GetResText(1457));
    EXPECT_EQ(form->barOptimierung->caption(), GetResText(1605));
    EXPECT_EQ(form->actExpandResults->hint(), GetResText(1239));
    EXPECT_EQ(form->actExpandResults->tag(), 10004);
    EXPECT_EQ(form->actCollapseResults->tag(), 10005);
    EXPECT_FALSE(form->tmrUnitTest->isActive());
    EXPECT_GE(form->minimumWidth(), 800);
    EXPECT_GE(form->minimumHeight(), 600);
    EXPECT_FALSE(form->tlResults->isColumnHidden(TfrmResultOverview::tlcZulassung));
    // The change goes to the position alone; the column then follows through UpdateVisibilities,
    // which takes the design code from the position without another Init.
    position->SetProductMode(pmUSA_metric);
    form->UpdateVisibilities();
    EXPECT_TRUE(form->tlResults->isColumnHidden(TfrmResultOverview::tlcZulassung));
}

TEST_F(OverviewTest, TheOverviewWithAFilledTreeRenders) {
    open(pmEN1992_4_2018, [](TZRBPosition& p) {
        p.Channel().FTyp = kProfile40;
        TParameterGeometry& g = p.Geometry();
        g.FHasC1_1 = g.FHasC2_1 = true;
    });
    // Against the default limit of 100 the rows differ in state: 64.3 and 87.5 lie within it,
    // while 103.25 lies above it and carries an error message as well.
    addResult(kGalvanised, 64.3);
    addResult(kStainless, 103.25).PlausibilityList().NewPlausibility(101, ptLokalError);
    addResult(kProfile40, 87.5);
    form->UpdateTree(&position->Result().ResultList(), kProfile40);
    form->tlResults->expandAllNodes();
    form->resize(1000, 640);
    input::showActive(form.get());
    const QImage channels = input::grabShot(*form, QStringLiteral("overview-channels"));
    EXPECT_TRUE(input::isDrawn(channels));
    // The edge bar: each button with its value beside it, one row per edge.
    QWidget* bar = form->rtMain->group(0)->control();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(input::isDrawn(input::grabShot(*bar, QStringLiteral("overview-optimierung-bar"))));
    // Finds the widget that stands for a bar item through its kitBarItem property and maps its
    // corner into the bar's coordinates, so that widgets with different parents can be compared.
    // An unknown name gives a null rectangle.
    auto rectOf = [bar](const char* aName) {
        for (QWidget* view : bar->findChildren<QWidget*>())
            if (auto* item = view->property("kitBarItem").value<QObject*>();
                item && item->objectName() == QLatin1String(aName))
                return QRect(view->mapTo(bar, QPoint(0, 0)), view->size());
        return QRect();
    };
    EXPECT_LT(rectOf("btnOptimierungC11").right(), rectOf("beiOptimierungC11").left());
    EXPECT_LT(rectOf("beiOptimierungC11").bottom(), rectOf("btnOptimierungC12").top());
    EXPECT_LT(rectOf("btnOptimierungC12").bottom(), rectOf("btnOptimierungC21").top());
    EXPECT_LT(rectOf("beiOptimierungC21").right(), rectOf("btnOptimierungC22").left());

    // Confirming the channel step asks for a calculation, which the fake starter only records. The
    // utilisation is written before answer(0) posts the message, as a finished calculation would
    // have left it; answer also fails if no request was made.
    form->btnOKClick();
    setUtilisation(*channelResult(), 87.5);
    answer(0);
    const QImage bolts = input::grabShot(*form, QStringLiteral("overview-bolts"));
    EXPECT_TRUE(input::isDrawn(bolts));
    EXPECT_FALSE(form->lblErgebnisSchieneAnzeige->text().isEmpty());
}

} // namespace
} // namespace result
