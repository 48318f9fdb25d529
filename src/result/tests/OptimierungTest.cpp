// The edge-distance optimisation, with the utilisation faked from the edge distances: each request of the
// fake starter is answered with the utilisation the test's rule gives for the edge at that moment.
#include "OverviewFixture.h"

#include "catalog/DBRailData.h"
#include "model/ParameterGeometry.h"
#include "ui/kit/BarItems.h"

#include <functional>

namespace result {
namespace {

// Runs the form's search for a smaller or larger edge distance against a faked calculation.
// openWithEdges sets up a position with two candidates, a click on an edge button starts the
// search, and run answers each pending request with the rule's value for the present c1,1 until
// the form stops calculating. The inherited list starts tells a request for one channel, an index
// from 0, from a request for all candidates, -1. trials and sums collect the edges tried, and a
// test that starts a second run must clear trials and starts first.
class OptimierungTest : public OverviewTest {
protected:
    // A position on the galvanised channel with the edges given (mm; 0: absent) and results for two
    // candidates.
    void openWithEdges(TProductMode aMode, double c11, double c12, double c21 = 0, double c22 = 0,
                       double aLimit = 100) {
        open(
            aMode,
            [&](TZRBPosition& p) {
                p.Channel().FTyp = kGalvanised;
                TParameterGeometry& g = p.Geometry();
                // An edge counts as present when its distance is above 0. The numbers are in the
                // unit of the design code: with pmUSA_imperial an 8 is shown as 8.000 in.
                g.FHasC1_1 = c11 > 0, g.FHasC1_2 = c12 > 0, g.FHasC2_1 = c21 > 0, g.FHasC2_2 = c22 > 0;
                g.FC1_1Schiene.SetValueInGlobalUnit(c11, true);
                g.FC1_2Schiene.SetValueInGlobalUnit(c12, true);
                g.FC2_1Schiene.SetValueInGlobalUnit(c21, true);
                g.FC2_2Schiene.SetValueInGlobalUnit(c22, true);
            },
            aLimit);
        // The channel allows any edge distance (and the default anchor spacing), so only the faked
        // utilisation steers the search.
        TDBRail* rail = catalog().Rails()->GetRailByGUID(kGalvanised);
        // The limits are lifted for each design code, so one helper serves all modes; a rail
        // without data for a code is skipped. The list type is spelled out because the three
        // pointers may differ in type and could not be deduced together.
        for (TCustomDBRailData_EU* d :
             std::initializer_list<TCustomDBRailData_EU*>{rail->CEN(), rail->HK(), rail->EN1992_4()})
            if (d) d->SetCmin(0), d->SetCmin_T(0), d->SetCmin_fi_1(0), d->SetCmin_fi_n(0), d->Setsmax(1000);
        for (TDBRailData_US* d : {rail->US_imperial(), rail->US_metrisch(), rail->CA()})
            if (d)
                d->Setcamin(0), d->Setcamin_T(0), d->Setcamin_slwc(0), d->Setcamin_slwc_T(0),
                    d->Setsmax(1000);
        // The second candidate matters: with more than one, a finished search ends with a request
        // for all of them. The galvanised result is the one for the position's channel, and the
        // tests set its starting utilisation themselves.
        addResult(kStainless, 30);
        addResult(kGalvanised, 0);
    }
    double c11() const { return position->Geometry().FC1_1Schiene.GetValue(); }
    double c12() const { return position->Geometry().FC1_2Schiene.GetValue(); }

    // Answers every request until the run is over: a single-channel request with rule(c1,1) as the channel's
    // utilisation, a request for all candidates as it is. Records c1,1 of every single-channel trial.
    void run(const std::function<double(double)>& aRule, int32_t aCodeAt = -1, int32_t aCode = 0) {
        // The bound of 400 turns a search that never ends into a failed assertion instead of a
        // hanging test.
        for (int i = 0; i < 400 && form->Calculating(); ++i) {
            if (starts.back() >= 0) {
                trials.push_back(c11());
                sums.push_back(c11() + c12());
                // The form has already moved the edge when it sends the request, so c11() is the
                // value under trial.
                const double u = aRule(c11());
                setUtilisation(*channelResult(), u, false, u); // the concrete edge governs
            }
            // aCodeAt counts trials from 0, so 2 answers the third trial with aCode. A request for
            // all candidates right after it gets the same code, because trials has not grown.
            answer(int(trials.size()) - 1 == aCodeAt ? aCode : 0);
        }
        ASSERT_FALSE(form->Calculating());
    }
    // A positive step means the edge became smaller, a negative one that it grew. From 200, the
    // trials 100 and 50 give the steps 100 and 50.
    static std::vector<double> stepsOf(double aStart, const std::vector<double>& aTrials) {
        std::vector<double> steps;
        double previous = aStart;
        for (double t : aTrials)
            steps.push_back(previous - t), previous = t;
        return steps;
    }

    std::vector<double> trials, sums;
};

TEST_F(OptimierungTest, AChannelWithReserveHalvesItsStepsTowardsTheLimit) {
    openWithEdges(pmEN1992_4_2018, 200, 0);
    setUtilisation(*channelResult(), 60);
    form->btnC1_1Click();
    EXPECT_EQ(form->Optimierung().Direction, odDown);
    // Within the limit down to 1 mm; 0 mm is over it.
    run([](double c) { return c >= 1 ? 60.0 : 150.0; });
    // The edges tried are 100, 50, 25, 13, 7, 4, 2, 1, 0 and 1. Each step down is half the present
    // edge, rounded down but at least 1: 25 gives 12, 13 gives 6. At 0 the rule returns 150, so
    // the last step goes back by 1.
    EXPECT_EQ(stepsOf(200, trials), (std::vector<double>{100, 50, 25, 12, 6, 3, 2, 1, 1, -1}));
    EXPECT_EQ(c11(), 1);
    EXPECT_EQ(form->Optimierung().Running, osOff);
    EXPECT_EQ(starts.back(), -1); // more than one candidate: all are recalculated at the end
    EXPECT_TRUE(dialogs->asked().empty());
}

// What c1,1 loses, c1,2 gains. The sum is 500 at the start and must stay so in each trial, not
// just at the end, where 10 and 490 remain.
TEST_F(OptimierungTest, TheOppositeEdgeKeepsTheSum) {
    openWithEdges(pmEN1992_4_2018, 200, 300);
    setUtilisation(*channelResult(), 60);
    form->btnC1_1Click();
    run([](double c) { return c >= 10 ? 60.0 : 150.0; });
    EXPECT_EQ(c11(), 10);
    EXPECT_EQ(c12(), 490);
    for (double s : sums)
        EXPECT_EQ(s, 500);
}

TEST_F(OptimierungTest, AnUpwardRunStopsWhereTheConcreteEdgeFallsToTheLimit) {
    struct Case {
        const char* name;
        std::function<double(double)> rule;
        double end;
    };
    // The limit is 100 and both rules start at 120. The falling one gives 111 at 109 and 90 at
    // 110, which is within the limit. The rising one gives 116 at 104 and 130 at 105, so 104 is
    // the best edge found.
    const Case cases[] = {
        // Falls below the limit at 110: the run ends there.
        {"falling", [](double c) { return c < 110 ? 120.0 - (c - 100) : 90.0; }, 110},
        // Rises again at 105: one minimum step back.
        {"rising", [](double c) { return c < 105 ? 120.0 - (c - 100) : 130.0; }, 104},
    };
    for (const Case& c : cases) {
        // Both cases share one fixture object, so the records of the first run would otherwise mix
        // with the second.
        trials.clear();
        starts.clear();
        openWithEdges(pmEN1992_4_2018, 100, 0);
        setUtilisation(*channelResult(), 120);
        form->btnC1_1Click();
        EXPECT_EQ(form->Optimierung().Direction, odUp) << c.name;
        run(c.rule);
        EXPECT_EQ(c11(), c.end) << c.name;
    }
}

TEST_F(OptimierungTest, AnUpwardRunStopsAfterAHundredStepsAtTheStart) {
    openWithEdges(pmEN1992_4_2018, 100, 0);
    setUtilisation(*channelResult(), 120);
    form->btnC1_1Click();
    // A flat 120 neither reaches the limit nor rises, so neither exit of the previous test applies
    // and the edge has to return to 100.
    run([](double) { return 120.0; });
    EXPECT_EQ(c11(), 100);
    // Over the limit at the end: the warning.
    ASSERT_FALSE(dialogs->asked().empty());
    EXPECT_EQ(dialogs->asked().front().kind, platform::MessageKind::Warning);
    EXPECT_EQ(dialogs->asked().front().text, GetResText(1623));
    EXPECT_EQ(form->Optimierung().Running, osOff);
}

TEST_F(OptimierungTest, ImperialStepsAreSixteenthsAndTheBarShowsInches) {
    openWithEdges(pmUSA_imperial, 8, 0);
    EXPECT_EQ(form->beiOptimierungC11->caption(), QStringLiteral("c1,1 = 8.000 in"));
    EXPECT_EQ(form->actOptimierungC22->caption(), QStringLiteral("c2,2"));
    EXPECT_FALSE(form->actOptimierungC22->isEnabled());
    setUtilisation(*channelResult(), 60);
    form->btnC1_1Click();
    run([](double c) { return c >= 1 ? 60.0 : 150.0; });
    // Sixteenths are exact in binary floating point, so the product can be compared with its
    // rounded value without a tolerance.
    for (double t : trials)
        EXPECT_EQ(t * 16, std::round(t * 16)) << t;
    EXPECT_EQ(c11(), 1);

    openWithEdges(pmEN1992_4_2018, 200, 0, 150, 0);
    EXPECT_EQ(form->beiOptimierungC11->caption(), QStringLiteral("c1,1 = 200 mm"));
    EXPECT_EQ(form->beiOptimierungC21->caption(), QStringLiteral("c2,1 = 150 mm"));
    EXPECT_EQ(form->beiOptimierungC12->caption(), QStringLiteral("c1,2"));
}

TEST_F(OptimierungTest, StartsAndBackDoNothingWhileACalculationRuns) {
    openWithEdges(pmEN1992_4_2018, 200, 300);
    setUtilisation(*channelResult(), 60);
    EXPECT_FALSE(form->actOptimizeBack->isEnabled());
    form->btnC1_1Click();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_FALSE(form->actOptimierungC11->isEnabled());
    EXPECT_FALSE(form->actOptimizeBack->isEnabled());
    // The first click has already moved c1,1 from 200 to 100 and its request is still unanswered.
    // These calls bypass the disabled actions, so the methods themselves must refuse to start
    // anything.
    form->btnc1_2Click();
    form->actOptimizeBackExecute();
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_EQ(c11(), 100);
}

TEST_F(OptimierungTest, BackRestoresTheInitialEdgesAndRecalculatesAll) {
    openWithEdges(pmEN1992_4_2018, 200, 300);
    setUtilisation(*channelResult(), 60);
    // A bolt stored before the search, so that its removal by the way back can be seen.
    channelResult()->FScrewGUID = QStringLiteral("{bolt}");
    form->btnC1_1Click();
    run([](double c) { return c >= 50 ? 60.0 : 150.0; });
    EXPECT_EQ(c11(), 50);
    ASSERT_TRUE(form->actOptimizeBack->isEnabled());
    int readyAll = 0;
    // Attached after the search has finished, so its end is not counted. The callback is expected
    // once the recalculation of all candidates has been answered.
    form->OnCalcReadyAll = [&] { ++readyAll; };
    starts.clear();
    form->actOptimizeBack->trigger();
    EXPECT_EQ(starts, std::vector<int>{-1});
    EXPECT_EQ(c11(), 200);
    EXPECT_EQ(c12(), 300);
    EXPECT_TRUE(channelResult()->FScrewGUID.isEmpty());
    answer(0);
    EXPECT_EQ(readyAll, 1);
}

TEST_F(OptimierungTest, AFailedTrialEndsTheRunAtTheStart) {
    openWithEdges(pmEN1992_4_2018, 200, 300);
    setUtilisation(*channelResult(), 60);
    // Gives the form its tree nodes, so that the failed channel's row can be read below.
    form->UpdateTree(&position->Result().ResultList(), kGalvanised);
    form->btnC1_1Click();
    // The third trial is answered with code 7. Both edges must return to their starting values
    // although the two trials before it were within the limit.
    run([](double) { return 60.0; }, 2, 7);
    EXPECT_EQ(trials.size(), 3u);
    EXPECT_EQ(c11(), 200);
    EXPECT_EQ(c12(), 300);
    EXPECT_EQ(form->Optimierung().Running, osOff);
    EXPECT_EQ(form->beiOptimierungC11->caption(), QStringLiteral("c1,1 = 200 mm"));
    ASSERT_EQ(dialogs->asked().size(), 1u);
    EXPECT_EQ(dialogs->asked().back().kind, platform::MessageKind::Error);
    QStandardItem* node = form->tlResults->root(1);
    EXPECT_EQ(form->tlResults->cellText(node, TfrmResultOverview::tlcAuslastung), QStringLiteral("-"));
    EXPECT_TRUE(form->btnOK->isEnabled());
}

TEST_F(OptimierungTest, AnImplausibleStartValueEndsTheRunThere) {
    openWithEdges(pmEN1992_4_2018, 200, 0);
    TDBRail* rail = catalog().Rails()->GetRailByGUID(kGalvanised);
    // Overrides the 1000 that openWithEdges has set, so it must come after that call.
    for (TCustomDBRailData_EU* d :
         std::initializer_list<TCustomDBRailData_EU*>{rail->CEN(), rail->HK(), rail->EN1992_4()})
        d->Setsmax(10); // every anchor spacing is too large
    setUtilisation(*channelResult(), 60);
    form->btnC1_1Click();
    run([](double) { return 60.0; });
    // The starting edge itself is calculated once, with no step to 100 as in a normal downward
    // run.
    EXPECT_EQ(trials, std::vector<double>{200});
    EXPECT_EQ(form->Optimierung().Running, osOff);
}

TEST_F(OptimierungTest, AStartWithoutAResultForTheChannelDoesNothing) {
    openWithEdges(pmEN1992_4_2018, 200, 0);
    // With the list empty there is no utilisation from which to choose a direction, so the click
    // must send no request and leave the search off.
    position->Result().ResultList().Clear();
    form->btnC1_1Click();
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(form->Optimierung().Running, osOff);
}

} // namespace
} // namespace result
