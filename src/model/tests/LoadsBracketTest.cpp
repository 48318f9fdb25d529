/*
 * Checks the load, bracket, geometry, settings and link inputs by filling their fields, calling a
 * derived getter or Assign, and reading the result back. TParameterChannelLoad holds a list whose
 * class depends on the load type, so the tests fetch it through LoadList and cast it. Getters
 * called without a unit answer in the global display unit, which all tests of the process share.
 * Tests that depend on it use the MetricUnits fixture.
 */
#include "foundation/DisplayUnits.h"
#include "model/ParameterBracket.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterRevit.h"

#include <gtest/gtest.h>

namespace {
ForceRecord kN(double v) {
    return ForceRecord(v, fu_kN);
}
// Bracket and spacing lengths use their own record type and unit set, separate from LengthRecord
// with lu_mm.
XLengthRecord customMm(double v) {
    return XLengthRecord(v, OwnCustomUnits::lu_mm);
}

// Sets metric display units before each test and again afterwards, so a test that switches to
// inches cannot disturb the ones that follow.
class MetricUnits : public ::testing::Test {
protected:
    void SetUp() override { ApplyProductModeDisplayUnits(pmEurope); }
    void TearDown() override { ApplyProductModeDisplayUnits(pmEurope); }
};
} // namespace

// The last argument chooses the source: false combines the permanent and variable parts with their
// factors, true returns the entered design value.
TEST(Loads, DesignValuesFromTheirParts) {
    TLoad load;
    load.FNg = kN(10);
    load.FNq = kN(5);
    load.FNdesign = kN(7);
    load.FVyg = ForceRecord(1000, fu_N);
    load.FVyq = kN(2);
    load.FDeltaNek = kN(4);
    // 1.35 * 10 + 1.5 * 5 = 21 kN; with true the entered 7 kN is returned and the factors play no
    // part.
    EXPECT_NEAR(load.Nd(1.35, 1.5, false).GetValueIn(fu_kN), 21, 1e-12);
    EXPECT_NEAR(load.Nd(1.35, 1.5, true).GetValueIn(fu_kN), 7, 1e-12);
    // The parts have different units: 1.2 * 1000 N + 1.6 * 2 kN gives 1200 + 3200 = 4400 N.
    const ForceRecord vyd = load.Vyd(1.2, 1.6, false);
    EXPECT_EQ(vyd.FUnit, fu_N); // in the unit of the permanent part
    EXPECT_NEAR(vyd.FValue, 1200 + 3200, 1e-9);
    EXPECT_NEAR(load.DeltaNEd(1.2, false).GetValueIn(fu_kN), 4.8, 1e-12);
    load.FNdesign = kN(3);
    // The factor applies to the design value: 2.5 * 3 = 7.5 kN.
    EXPECT_NEAR(load.GetNOmega(2.5).GetValueIn(fu_kN), 7.5, 1e-12);
}

TEST(Loads, SetLoadTypeStartsAFreshListWithPresets) {
    TParameterChannelLoad loads;
    EXPECT_EQ(loads.LoadList(), nullptr);
    loads.SetLoadType(ltPair);
    auto* pair = dynamic_cast<TLoadPair*>(loads.LoadList());
    ASSERT_NE(pair, nullptr);
    pair->FDistanceLoads = customMm(250);
    pair->Items(0).FNdesign = kN(5);
    // Setting the same type again still replaces the list, so the spacing returns from 250 to the
    // preset 100 and the entered force to 0.
    loads.SetLoadType(ltPair);
    // The pointer is fetched again because the earlier one belonged to the replaced list.
    pair = dynamic_cast<TLoadPair*>(loads.LoadList());
    ASSERT_EQ(pair->Count(), 1);
    EXPECT_DOUBLE_EQ(pair->FDistanceLoads.GetValueIn(OwnCustomUnits::lu_mm), 100);
    EXPECT_DOUBLE_EQ(pair->Items(0).FNdesign.FValue, 0);

    struct Case {
        TLoadType type;
        int count;
    };
    // A bracket list starts empty; the other types start with one load, ready for input.
    for (const Case& c : {Case{ltSingle, 1}, Case{ltRegular, 1}, Case{ltNonregular, 1}, Case{ltBracket, 0}}) {
        loads.SetLoadType(c.type);
        EXPECT_EQ(loads.LoadList()->Count(), c.count) << enumName(c.type);
    }
    loads.SetLoadType(ltRegular);
    // The row keeps one load and a number of repetitions, so FNumberOfLoads is 2 while Count is 1.
    EXPECT_EQ(dynamic_cast<TLoadRegular&>(*loads.LoadList()).FNumberOfLoads, 2);
}

TEST(Loads, AssignBuildsTheSourceListClass) {
    TParameterChannelLoad source;
    source.SetLoadType(ltRegular);
    auto& row = dynamic_cast<TLoadRegular&>(*source.LoadList());
    row.FNumberOfLoads = 4;
    row.FDistanceLoads = customMm(250);
    row.Items(0).FNg = kN(3);
    source.FGammag = 1.35;
    TParameterChannelLoad copy;
    // The target starts with another list class, so Assign has to replace the list and not just
    // copy into it.
    copy.SetLoadType(ltSingle);
    copy.Assign(source);
    auto* copied = dynamic_cast<TLoadRegular*>(copy.LoadList());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->FNumberOfLoads, 4);
    EXPECT_DOUBLE_EQ(copied->FDistanceLoads.FValue, 250);
    ASSERT_EQ(copied->Count(), 1);
    EXPECT_DOUBLE_EQ(copied->Items(0).FNg.FValue, 3);
    EXPECT_DOUBLE_EQ(copy.FGammag, 1.35);
    // Changing the source afterwards shows that the copy owns its loads.
    row.Items(0).FNg = kN(9);
    EXPECT_DOUBLE_EQ(copied->Items(0).FNg.FValue, 3);
}

// The flag selects which set of values is read, design or characteristic. Values entered in the
// other set are ignored, so the same list can give opposite answers.
TEST_F(MetricUnits, ShearTestsReadTheSelectedValues) {
    TLoadNonRegular list;
    list.NewLoad()->FVxg = kN(2);
    EXPECT_FALSE(list.HasQuerlast(true)); // design values on, only characteristic shears entered
    EXPECT_TRUE(list.HasQuerlast(false));
    EXPECT_TRUE(list.HasLaengslast(false));
    EXPECT_TRUE(list.HasPositiveQuerlastX(false));
    EXPECT_FALSE(list.HasNegativeQuerlastX(false));
    list.NewLoad()->FVydesign = kN(-1);
    EXPECT_TRUE(list.HasNegativeQuerlastY(true));
    EXPECT_FALSE(list.HasLaengslast(true));

    TParameterChannelLoad loads;
    // Without a list there is no load towards any edge, and the query must cope with that.
    EXPECT_FALSE(loads.HasLoadsRichtungBauteilrand(brC11));
    loads.SetLoadType(ltSingle);
    loads.LoadList()->Items(0).FVydesign = kN(1);
    EXPECT_TRUE(loads.HasLoadsRichtungBauteilrand(brC11));
    EXPECT_FALSE(loads.HasLoadsRichtungBauteilrand(brC12));
    EXPECT_FALSE(loads.HasLoadsRichtungBauteilrand(brC21));
}

TEST_F(MetricUnits, BracketListMaxyOfEmptyList) {
    TLoadBracket list;
    // An empty list returns the start value of the search, the smallest 32-bit integer, as
    // millimetres.
    EXPECT_DOUBLE_EQ(list.Maxy().GetValueIn(lu_mm), -2147483648.0);
    list.NewLoad()->Fy = LengthRecord(20, lu_mm);
    list.NewLoad()->Fy = LengthRecord(3, lu_cm);
    // 3 cm beats 20 mm, so lengths are compared and not their bare numbers.
    EXPECT_DOUBLE_EQ(list.Maxy().GetValueIn(lu_mm), 30);
}

TEST_F(MetricUnits, ScrewPositionsArrangeAndMeasure) {
    TParameterBracket bracket;
    auto& screws = bracket.ScrewPositions();
    // With fewer than two screws there is no distance, and -1 says so.
    EXPECT_DOUBLE_EQ(screws.GetFirstDistance().GetValue(), -1);
    EXPECT_DOUBLE_EQ(screws.SchwerpunktX().GetValue(), 0);
    screws.NewItem();
    screws.Arrange(300, 100);
    EXPECT_DOUBLE_EQ(screws.Items(0).Fx.GetValue(), 150);
    EXPECT_DOUBLE_EQ(screws.GetFirstDistance().GetValue(), -1);
    screws.NewItem();
    screws.NewItem();
    // Three screws 100 apart span 200, which leaves (300 - 200) / 2 = 50 at each end: 50, 150 and
    // 250.
    screws.Arrange(300, 100);
    EXPECT_DOUBLE_EQ(screws.Items(0).Fx.GetValue(), 50);
    EXPECT_DOUBLE_EQ(screws.Items(1).Fx.GetValue(), 150);
    EXPECT_DOUBLE_EQ(screws.Items(2).Fx.GetValue(), 250);
    EXPECT_DOUBLE_EQ(screws.GetFirstDistance().GetValue(), 100);
    EXPECT_DOUBLE_EQ(screws.SchwerpunktX().GetValue(), 150);

    TParameterBracket copy;
    copy.Assign(bracket);
    screws.Items(0).Fx = customMm(0);
    EXPECT_DOUBLE_EQ(copy.ScrewPositions().Items(0).Fx.GetValue(), 50);
}

// The bolts' centre lies at (40 + 140) / 2 = 90. With true, Mx or a Vz away from that centre
// counts as longitudinal load, so moving Fx1 from 90 to 100 is enough.
TEST_F(MetricUnits, BracketLongitudinalLoad) {
    TParameterBracket bracket;
    bracket.ScrewPositions().NewItem()->Fx = customMm(40);
    bracket.ScrewPositions().NewItem()->Fx = customMm(140);
    bracket.FVz = kN(5);
    bracket.Fx1 = customMm(90);
    bracket.FMx = MomentRecord(1, mu_kNm);
    EXPECT_FALSE(bracket.HasLaengslast(false));
    EXPECT_TRUE(bracket.HasLaengslast(true)); // Mx
    bracket.FMx = MomentRecord(0, mu_kNm);
    EXPECT_FALSE(bracket.HasLaengslast(true)); // Vz at the bolts' centre
    bracket.Fx1 = customMm(100);
    EXPECT_TRUE(bracket.HasLaengslast(true));
    EXPECT_TRUE(bracket.HasQuerlast());
    bracket.FN = ForceRecord(2000, fu_N);
    // LoadRecord holds plain numbers, with forces converted to kN.
    EXPECT_DOUBLE_EQ(bracket.LoadRecord().N, 2);
    EXPECT_DOUBLE_EQ(bracket.LoadRecord().x, 100);
}

TEST_F(MetricUnits, SettingsSwitchDisplayUnitsAssignDoesNot) {
    TParameterEinstellungen settings;
    settings.SetBemessungsverfahren(pmUSA_imperial);
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_in);
    EXPECT_EQ(XLengthRecord::GetGlobalUnit(), OwnCustomUnits::lu_in);
    EXPECT_EQ(TForceValue::GlobalUnit, fu_lbf);
    TParameterEinstellungen metric;
    // The field is written directly, which bypasses the setter and leaves the display units alone.
    // Assign behaves the same way: the settings become Canadian while the units stay in inches.
    metric.FBemessungsverfahren = pmCanada;
    settings.Assign(metric);
    EXPECT_EQ(settings.Bemessungsverfahren(), pmCanada);
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_in);
    settings.SetBemessungsverfahren(pmEurope);
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_mm);
    EXPECT_TRUE(settings.IsEuropa());
    // This mode belongs to none of the three regions, so code must not treat "not Europe" as
    // meaning America or Australia.
    settings.FBemessungsverfahren = pmEN1992_4;
    EXPECT_FALSE(settings.IsEuropa() || settings.IsAmerica() || settings.IsAustralia());
}

TEST(Geometry, EdgesAndFarEdgeTest) {
    TParameterGeometry g;
    g.FC1_1Schiene = LengthRecord(1000, lu_mm);
    // A distance on its own does not make an edge.
    EXPECT_FALSE(g.HasEdge());
    g.FChannelPosition = cpTwoRailsEqualLoads;
    EXPECT_FALSE(g.IsKonsole());
    g.FChannelPosition = cpGeneralBracket_QEV;
    EXPECT_TRUE(g.IsKonsole());
    // 10 hef = 1000 >= 60 dnom: equal is near.
    EXPECT_FALSE(g.IsFernSchieneC1_1(10, 15, 100, false));
    // 100.1 cm is 1001 mm, just above 10 * 100 = 1000, so the edge now counts as far.
    g.FC1_1Schiene = LengthRecord(100.1, lu_cm);
    EXPECT_TRUE(g.IsFernSchieneC1_1(10, 15, 100, false));
    EXPECT_FALSE(g.IsFernSchieneC1_1(20, 15, 100, true)); // 60 × 20 = 1200
}

TEST(RevitLink, AssignKeepsTheTargetsDecisiveFlag) {
    TParameterRevit link;
    // -1 is the initial id, before any element is linked.
    EXPECT_EQ(link.FElementId, -1);
    link.FElementId = 42;
    link.FHost = QStringLiteral("Wall 1");
    link.FDecisive = true;
    TParameterRevit target;
    target.Assign(link);
    EXPECT_EQ(target.FElementId, 42);
    EXPECT_EQ(target.FHost, QStringLiteral("Wall 1"));
    // The flag belongs to the target and is not taken over from the source.
    EXPECT_FALSE(target.FDecisive);
}
