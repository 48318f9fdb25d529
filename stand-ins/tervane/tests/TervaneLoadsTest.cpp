// The loads as the stand-in takes them: the shear along the channel with its check, the loads of a bracket
// shared among its bolts, and the bolt of each candidate.
#include "BracketPosition.h"
#include "TervaneFixture.h"

#include "foundation/EnumNames.h"
#include "model/AnchorLoad.h"
#include "model/BracketResult.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterBracket.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"

#include <cmath>
#include <functional>
#include <type_traits>

namespace {

const TProductMode kCodes[] = {pmEurope,           pmHongKong,        pmUSA_imperial,  pmUSA_metric,
                               pmCanada,           pmAustralia,       pmEN1992_4_2018, pmEN1992_4_2018_D,
                               pmEN1992_4_2018_CH, pmEN1992_4_2018_UK};

struct Sums {
    double n = 0, vy = 0, vx = 0;
};
template <class List> Sums sumOf(const List& aList) {
    Sums s;
    for (int i = 0; i < aList.Count(); ++i) {
        s.n += aList[i]->FNd.GetValueIn(fu_kN);
        s.vy += aList[i]->FVyd.GetValueIn(fu_kN);
        if constexpr (std::is_same_v<List, TDesignLoadList>)
            s.vx += aList[i]->FVxd.GetValueIn(fu_kN);
        else
            s.vx += aList[i]->FVxd_case1.GetValueIn(fu_kN);
    }
    return s;
}
void expectSums(const Sums& aSums, double aN, double aVy, double aVx, const char* aWhat) {
    SCOPED_TRACE(aWhat);
    EXPECT_NEAR(aSums.n, aN, 1e-6 * std::max(1.0, std::fabs(aN)));
    EXPECT_NEAR(aSums.vy, aVy, 1e-6 * std::max(1.0, std::fabs(aVy)));
    EXPECT_NEAR(aSums.vx, aVx, 1e-6 * std::max(1.0, std::fabs(aVx)));
}

class TervaneLoadsTest : public TervaneTest {
protected:
    // The position of aMode with one candidate, its own channel.
    void initWithOwnChannel(TProductMode aMode, double aN, double aVy) {
        FPosition.Loads().SetLoadType(ltSingle);
        FPosition.Geometry().FChannelPosition = cpWand;
        InitPosition(aMode, aN, aVy);
        addCandidate(FPosition.Channel().FTyp);
    }
    const TCustomLaststellung& loadPosition() {
        const TParameterResult& result = *FPosition.Result().ResultList()[0];
        EXPECT_EQ(result.LaststellungsList().Count(), 1);
        return *result.LaststellungsList()[0];
    }
    double utilisation() {
        return FPosition.Result().ResultList()[0]->GetMaxAuslastung(true, FPosition.GetProductMode());
    }
};

TEST_F(TervaneLoadsTest, TheShearAlongTheChannelReachesTheLoadTablesAndAHugeOneFails) {
    for (TProductMode mode : kCodes) {
        SCOPED_TRACE(enumName(mode));
        double previous = 0;
        for (const double vx : {0.0, 1.5, 1e9}) {
            SCOPED_TRACE(vx);
            initWithOwnChannel(mode, 6, 3);
            FPosition.Loads().LoadList()->Items(0).FVxdesign = ForceRecord(vx, fu_kN);
            ASSERT_EQ(calculateDirectly(), tervane::CodeDone);
            const TCustomLaststellung& ls = loadPosition();
            expectSums(sumOf(ls.Bemessungslasten()), 6, 3, vx, "design loads");
            expectSums(sumOf(ls.Ankerlasten()), 6, 3, vx, "anchor loads");
            EXPECT_GE(utilisation(), previous);
            if (vx > 1e6) {
                EXPECT_GT(utilisation(), 100);
            }
            previous = utilisation();
        }
    }
}

TEST_F(TervaneLoadsTest, TheLoadsOfABracketAreSharedAmongItsBolts) {
    for (TProductMode mode : kCodes) {
        SCOPED_TRACE(enumName(mode));
        double previous = 0;
        for (const double scale : {1.0, 2.0}) {
            initWithOwnChannel(mode, 0, 0);
            MakeTopOfSlabBracket(FPosition, 10 * scale, 5 * scale, 2 * scale);
            // Through the program's calculation thread, which copies the returned bracket loads.
            const std::optional<intptr_t> code = calculateThroughThread();
            ASSERT_TRUE(code);
            ASSERT_EQ(*code, CalcCodeDone);
            // The loads come back as the design loads at the bolts: x = startX + the bolt's x.
            const TLoadList& loads = *FPosition.Loads().LoadList();
            ASSERT_EQ(loads.Count(), 2);
            const double startX = FPosition.Bracket().FstartX.GetValueIn(OwnCustomUnits::lu_mm);
            EXPECT_NEAR(loads.Items(0).Fx.GetValueIn(OwnCustomUnits::lu_mm), startX + 50, 1e-9);
            EXPECT_NEAR(loads.Items(1).Fx.GetValueIn(OwnCustomUnits::lu_mm), startX + 150, 1e-9);
            // The load point 20 mm left of the centroid: the left bolt takes 0.5 + 20 / 100 of N.
            EXPECT_NEAR(loads.Items(0).FNdesign.GetValueIn(fu_kN), 0.7 * 10 * scale, 1e-9);
            EXPECT_NEAR(loads.Items(0).FVxdesign.GetValueIn(fu_kN), 0.5 * 2 * scale, 1e-9);
            const TCustomLaststellung& ls = loadPosition();
            expectSums(sumOf(ls.Bemessungslasten()), 10 * scale, 5 * scale, 2 * scale, "design loads");
            expectSums(sumOf(ls.Ankerlasten()), 10 * scale, 5 * scale, 2 * scale, "anchor loads");
            const TBracketResult& bracket = *ls.FBracketResult;
            EXPECT_EQ(bracket.BracketScrewPositionResultList().Count(), 2);
            EXPECT_NEAR(bracket.GetN(etDesign).GetValueIn(fu_kN), 10 * scale, 1e-9);
            EXPECT_NEAR(bracket.GetVz(etDesign).GetValueIn(fu_kN), 5 * scale, 1e-9);
            EXPECT_NEAR(bracket.GetVy(etDesign).GetValueIn(fu_kN), 2 * scale, 1e-9);
            EXPECT_GT(utilisation(), previous);
            previous = utilisation();
        }
    }
}

// A load pair and regular loads are that many loads of the first one's values, a spacing apart from its x:
// each stands in the design loads and the anchors share them all (only the first was taken).
TEST_F(TervaneLoadsTest, EveryLoadOfAPairAndOfRegularLoadsIsADesignLoad) {
    struct Case {
        TLoadType type;
        int count;
    };
    for (const Case c : {Case{ltPair, 2}, Case{ltRegular, 3}}) {
        SCOPED_TRACE(enumName(c.type));
        initWithOwnChannel(pmEN1992_4_2018, 0, 0);
        FPosition.Loads().SetLoadType(c.type);
        auto& group = dynamic_cast<TLoadPair&>(*FPosition.Loads().LoadList());
        group.FDistanceLoads = XLengthRecord(80, OwnCustomUnits::lu_mm);
        if (auto* regular = dynamic_cast<TLoadRegular*>(&group)) regular->FNumberOfLoads = uint8_t(c.count);
        TLoad& first = group.Items(0);
        first.FNdesign = ForceRecord(6, fu_kN);
        first.FVydesign = ForceRecord(3, fu_kN);
        first.Fx = XLengthRecord(50, OwnCustomUnits::lu_mm);
        FPosition.Loads().FBemessungslasten = true;
        ASSERT_EQ(calculateDirectly(), tervane::CodeDone);
        const TCustomLaststellung& ls = loadPosition();
        const TDesignLoadList& design = ls.Bemessungslasten();
        ASSERT_EQ(design.Count(), c.count);
        const double start = design[0]->Fx.GetValueIn(OwnCustomUnits::lu_mm);
        for (int i = 0; i < c.count; ++i)
            EXPECT_NEAR(design[i]->Fx.GetValueIn(OwnCustomUnits::lu_mm), start + 80 * i, 1e-9) << i;
        expectSums(sumOf(design), 6 * c.count, 3 * c.count, 0, "design loads");
        expectSums(sumOf(ls.Ankerlasten()), 6 * c.count, 3 * c.count, 0, "anchor loads");
    }
}

// What the stand-in cannot share it refuses: the calculation fails instead of passing the bracket.
TEST_F(TervaneLoadsTest, ABracketLoadTheStandInCannotShareFailsTheCalculation) {
    struct Case {
        const char* what;
        std::function<void(TZRBPosition&)> change;
    };
    const Case cases[] = {
        {"moment about the channel's axis pressing an edge without overhang",
         [](TZRBPosition& p) {
             p.Bracket().FMy = MomentRecord(-1, mu_kNm);
             p.Bracket().FUe = LengthRecord(0, lu_mm);
         }},
        {"eccentric load on one bolt",
         [](TZRBPosition& p) {
             p.Bracket().ScrewPositions().Clear();
             p.Bracket().ScrewPositions().NewItem()->Fx = XLengthRecord(100, OwnCustomUnits::lu_mm);
         }},
        {"two channels without a spacing",
         [](TZRBPosition& p) {
             p.Geometry().FChannelPosition = cpTwoRailsBracket;
             p.Channel().FAbstand = LengthRecord(0, lu_mm);
         }},
        {"no bolt", [](TZRBPosition& p) { p.Bracket().ScrewPositions().Clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        initWithOwnChannel(pmEN1992_4_2018, 0, 0);
        MakeTopOfSlabBracket(FPosition, 10, 5, 0);
        c.change(FPosition);
        EXPECT_EQ(calculateDirectly(), tervane::CodeBracketNotDistributed);
    }
}

// A bracket on two channels: each bolt position has a bolt in each channel, the rigid bolt group shares N
// over both (the load point 45 mm from the group's centroid towards the first channel), each channel gets its
// own load position and the bracket result holds the bolts of both.
TEST_F(TervaneLoadsTest, ABracketOnTwoChannelsSharesItsLoadsBetweenThem) {
    for (TProductMode mode : kCodes) {
        SCOPED_TRACE(enumName(mode));
        initWithOwnChannel(mode, 0, 0);
        MakeTwoRailBracket(FPosition, 10, 5, 2);
        ASSERT_EQ(calculateDirectly(), tervane::CodeDone);
        const TParameterResult& result = *FPosition.Result().ResultList()[0];
        ASSERT_EQ(result.LaststellungsList().Count(), 1);
        ASSERT_EQ(result.LaststellungsList2().Count(), 1);
        const TCustomLaststellung& first = *result.LaststellungsList()[0];
        const TCustomLaststellung& second = *result.LaststellungsList2()[0];
        // N / 4 ± 10 · 20 · 50 / 10000 (x1 20 mm left) ± 10 · 45 · 75 / 22500 (45 mm towards channel 1).
        ASSERT_EQ(first.Bemessungslasten().Count(), 2);
        ASSERT_EQ(second.Bemessungslasten().Count(), 2);
        EXPECT_NEAR(first.Bemessungslasten()[0]->FNd.GetValueIn(fu_kN), 5, 1e-9);
        EXPECT_NEAR(first.Bemessungslasten()[1]->FNd.GetValueIn(fu_kN), 3, 1e-9);
        EXPECT_NEAR(second.Bemessungslasten()[0]->FNd.GetValueIn(fu_kN), 2, 1e-9);
        EXPECT_NEAR(second.Bemessungslasten()[1]->FNd.GetValueIn(fu_kN), 0, 1e-9);
        Sums both = sumOf(first.Ankerlasten()), two = sumOf(second.Ankerlasten());
        both.n += two.n;
        both.vy += two.vy;
        both.vx += two.vx;
        expectSums(both, 10, 5, 2, "anchor loads of both channels");
        EXPECT_NEAR(two.vy, 2.5, 1e-9); // V across in equal parts, its torsion in pairs along x
        EXPECT_GT(result.LaststellungsList2().GetMaxAuslastung(true), 0);
        for (const TCustomLaststellung* ls : {&first, &second}) {
            const TBracketResult& bracket = *ls->FBracketResult;
            ASSERT_EQ(bracket.BracketScrewPositionResultList().Count(), 4);
            EXPECT_NEAR(bracket.BracketScrewPositionResultList().FItems[3]->Fy.GetValueIn(lu_mm), -150, 1e-9);
            EXPECT_NEAR(bracket.GetN(etDesign).GetValueIn(fu_kN), 10, 1e-9);
            EXPECT_NEAR(bracket.GetVz(etDesign).GetValueIn(fu_kN), 5, 1e-9);
            EXPECT_NEAR(bracket.GetVy(etDesign).GetValueIn(fu_kN), 2, 1e-9);
        }
    }
}

// The moments on a bracket: M_y (`Mz`) as pairs of N and M_z (`Mx`) as pairs of V across over the bolts' x,
// M_x (`My`) on two channels as a pair of N between them, on one as the tension that tips the bracket about
// its front edge.
TEST_F(TervaneLoadsTest, TheMomentsOnABracketBecomePairsOfBoltForces) {
    struct Case {
        const char* what;
        bool twoRails;
        MomentRecord TParameterBracket::*moment;
        double n0, n1, across0, across1; // the first channel's bolts (at 50 and 150 mm)
    };
    // 0.5 kNm = 500 kN·mm over the bolts' offsets ±50 mm: ± 500 · 50 / 5000 = ± 5 kN.
    const Case cases[] = {
        {"M_y", false, &TParameterBracket::FMz, -5, 5, 0, 0},
        {"M_z", false, &TParameterBracket::FMx, 0, 0, -5, 5},
        // One channel: the front overhang d − Ue = 150 mm is the lever, 500 / 150 in equal parts.
        {"M_x on one channel", false, &TParameterBracket::FMy, 500.0 / 150 / 2, 500.0 / 150 / 2, 0, 0},
        // Two channels: ± 500 · 75 / 22500 of N on each channel's bolts; the torsion over the polar moment.
        {"M_x on two channels", true, &TParameterBracket::FMy, 500.0 * 75 / 22500, 500.0 * 75 / 22500, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        initWithOwnChannel(pmEN1992_4_2018, 0, 0);
        if (c.twoRails)
            MakeTwoRailBracket(FPosition, 0, 0, 0);
        else
            MakeTopOfSlabBracket(FPosition, 0, 0, 0);
        for (auto moment : {&TParameterBracket::FMx, &TParameterBracket::FMy, &TParameterBracket::FMz})
            FPosition.Bracket().*moment = MomentRecord(moment == c.moment ? 0.5 : 0, mu_kNm);
        ASSERT_EQ(calculateDirectly(), tervane::CodeDone);
        const TCustomLaststellung& ls = *FPosition.Result().ResultList()[0]->LaststellungsList()[0];
        const TDesignLoadList& design = ls.Bemessungslasten();
        ASSERT_EQ(design.Count(), 2);
        EXPECT_NEAR(design[0]->FNd.GetValueIn(fu_kN), c.n0, 1e-9);
        EXPECT_NEAR(design[1]->FNd.GetValueIn(fu_kN), c.n1, 1e-9);
        EXPECT_NEAR(design[0]->FVyd.GetValueIn(fu_kN), c.across0, 1e-9);
        EXPECT_NEAR(design[1]->FVyd.GetValueIn(fu_kN), c.across1, 1e-9);
        const TBracketResult& bracket = *ls.FBracketResult;
        EXPECT_NEAR(bracket.GetN(etDesign).GetValueIn(fu_kN), c.twoRails ? 0 : c.n0 + c.n1, 1e-9);
        EXPECT_NEAR(bracket.GetVz(etDesign).GetValueIn(fu_kN), 0, 1e-9);
        const auto& bolt = *bracket.BracketScrewPositionResultList().FItems[1];
        EXPECT_NEAR(bolt.GetVizMx(etDesign).GetValueIn(fu_kN), c.across1, 1e-9);
    }
}

// A single load stands at its governing place along the channel (on an anchor), not at the stored x = 0,
// and the load position tells its shift from the centre; no other place within the range is more utilised.
TEST_F(TervaneLoadsTest, TheLoadsStandAtTheirGoverningPlaceAlongTheChannel) {
    for (TProductMode mode : {pmEN1992_4_2018, pmEurope, pmUSA_metric}) {
        SCOPED_TRACE(enumName(mode));
        initWithOwnChannel(mode, 6, 3);
        FPosition.Loads().LoadList()->Items(0).Fx = XLengthRecord(0, OwnCustomUnits::lu_mm);
        ASSERT_EQ(calculateDirectly(), tervane::CodeDone);
        const TCustomLaststellung& ls = loadPosition();
        const double length = FPosition.Channel().FLaenge.GetValueIn(OwnCustomUnits::lu_mm);
        const double x = ls.Bemessungslasten()[0]->Fx.GetValueIn(OwnCustomUnits::lu_mm);
        EXPECT_GE(x, 25 - 1e-9);
        EXPECT_LE(x, length - 25 + 1e-9);
        EXPECT_NEAR(ls.FDeltaX.GetValueIn(OwnCustomUnits::lu_mm), x - length / 2, 1e-9);
        bool onAnchor = false;
        for (int a = 0; a < ls.Ankerlasten().Count(); ++a)
            onAnchor |= std::fabs(ls.Ankerlasten()[a]->Fx.GetValueIn(OwnCustomUnits::lu_mm) - x) < 1e-9;
        EXPECT_TRUE(onAnchor) << x;
        const double governing = utilisation();
        for (const double place : {25.0, length / 2, length - 25}) {
            FPosition.Loads().SetLoadType(ltNonregular); // a load that stays where it is entered
            FPosition.Loads().FBemessungslasten = true;
            TLoadList& list = *FPosition.Loads().LoadList();
            if (list.Count() == 0) list.Add();
            TLoad& load = list.Items(0);
            load.FNdesign = ForceRecord(6, fu_kN);
            load.FVydesign = ForceRecord(3, fu_kN);
            load.Fx = XLengthRecord(place, OwnCustomUnits::lu_mm);
            ASSERT_EQ(calculateDirectly(), tervane::CodeDone);
            EXPECT_LE(utilisation(), governing + 1e-9) << place;
            EXPECT_NEAR(loadPosition().Bemessungslasten()[0]->Fx.GetValueIn(OwnCustomUnits::lu_mm), place,
                        1e-9);
        }
    }
}

// The position's bolt belongs to its own channel; every other candidate is calculated with the bolt the
// stand-in chooses, whatever bolt the position holds.
TEST_F(TervaneLoadsTest, OnlyTheCandidateOfThePositionsChannelTakesThePositionsBolt) {
    for (TProductMode mode : {pmEurope, pmAustralia, pmUSA_metric}) {
        SCOPED_TRACE(enumName(mode));
        InitPosition(mode);
        QStringList rails = calculableRails();
        rails.removeAll(FPosition.Channel().FTyp);
        ASSERT_FALSE(rails.isEmpty());
        const auto calculateBoth = [&](const QString& aBolt) {
            FPosition.Result().ResultList().Clear();
            addCandidate(FPosition.Channel().FTyp);
            addCandidate(rails.first());
            FPosition.Channel().FScrew = aBolt;
            EXPECT_EQ(calculateDirectly(), tervane::CodeDone);
            const auto& results = FPosition.Result().ResultList();
            return std::pair{results[0]->FScrewGUID, results[1]->FScrewGUID};
        };
        const auto [ownChannelDefault, otherDefault] = calculateBoth(QString());
        const double otherUtilisation = FPosition.Result().ResultList()[1]->GetMaxAuslastung(true, mode);
        // The last bolt of the catalog: another one than the stand-in's own choice.
        const QString chosen = FScrews.GetItem(FScrews.ItemCount() - 1)->GUID();
        ASSERT_NE(chosen, ownChannelDefault);
        const auto [ownChannel, other] = calculateBoth(chosen);
        EXPECT_EQ(ownChannel, chosen);
        EXPECT_EQ(other, otherDefault);
        EXPECT_DOUBLE_EQ(FPosition.Result().ResultList()[1]->GetMaxAuslastung(true, mode), otherUtilisation);
    }
}

} // namespace
