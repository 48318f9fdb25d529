/*
 * Checks the values TPreCalculation derives from a channel, a bolt and a position: depths, member
 * thickness, anchor counts, load tolerance and bolt spacing. Each test fills only the catalog data
 * sets it needs, calls the functions with an explicit design code and compares the result with a
 * figure worked out by hand. A code without a data set of its own, such as pmEN1992_4, is expected
 * to give zero or an empty text. Lengths are mostly compared in millimetres; where the unit itself
 * matters, the raw value and unit are checked.
 */
#include "PreCalculationFixture.h"

#include "catalog/DBRailData.h"

// The fixture stays in European mode throughout, so the differing results come from the design
// code passed in the call. Each data set gets a different height, which shows at once if the wrong
// one is read: Australia and the UK variant share the 32 of the EN1992_4 set.
TEST_F(PreCalculationTest, CatalogValuesFollowTheCallersDesignCode) {
    rail.CEN()->SetProfilHoehe(31);
    rail.EN1992_4()->SetProfilHoehe(32);
    rail.US_imperial()->SetProfilHoehe(1.25);
    rail.CA()->Setstypical(200);
    rail.CEN()->SetCmin(75);

    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetProfilHoehe(pmEurope, &rail)), 31);
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetProfilHoehe(pmAustralia, &rail)), 32);
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetProfilHoehe(pmEN1992_4_2018_UK, &rail)), 32);
    const LengthRecord imperial = TPreCalculation::GetProfilHoehe(pmUSA_imperial, &rail);
    EXPECT_EQ(imperial.FUnit, lu_in);
    EXPECT_DOUBLE_EQ(imperial.FValue, 1.25);
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetStypical(pmCanada, &rail)), 200);
    EXPECT_EQ(TPreCalculation::GetProfilHoehe(pmEN1992_4, &rail).FValue, 0);
    EXPECT_EQ(TPreCalculation::GetProfilHoehe(pmEurope, nullptr).FValue, 0);

    // Edge distances only in the European family: North America gives 0 in.
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetRailCMin(pmEurope, &rail)), 75);
    const LengthRecord canada = TPreCalculation::GetRailCMin(pmCanada, &rail);
    EXPECT_EQ(canada.FValue, 0);
    EXPECT_EQ(canada.FUnit, lu_in);
}

// A user depth counts only when it is switched on and lies below the catalog depth; then it is
// clamped to minhef and maxhef.
TEST_F(PreCalculationTest, EffectiveDepthIsTheUserDepthWithinTheCatalogLimits) {
    rail.CEN()->Sethef(120);
    rail.CEN()->Setminhef(60);
    // Set below the catalog depth of 120 on purpose: the gap from 100 to 120 separates a depth
    // that is clamped (110 gives 100) from one that is ignored (130 gives 120).
    rail.CEN()->Setmaxhef(100);
    struct Case {
        bool userDepth;
        double u, expected;
        bool nutzerdefiniert;
    };
    const Case cases[] = {
        {false, 70, 120, false}, // switched off: the catalog depth, whatever the user depth
        {true, 50, 60, true},    // below minhef
        {true, 80, 80, true},    // within the range
        {true, 110, 100, true},  // between maxhef and the catalog depth
        {true, 130, 120, false}, // above the catalog depth
        {true, 120, 120, false}, // equal to the catalog depth above maxhef
    };
    for (const Case& c : cases) {
        const TUserHefInfo info = hefInfo(c.userDepth, c.u);
        EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetProfilHef(pmEurope, info)), c.expected) << c.u;
        EXPECT_EQ(TPreCalculation::IsNutzerdefiniertHef(pmEurope, info), c.nutzerdefiniert) << c.u;
        // The short-anchor answer must agree with the user-defined one, also at 120, where the
        // user depth equals the catalog depth and neither applies.
        EXPECT_EQ(TPreCalculation::IsKurzeAnker(&rail, pmEurope, info), c.nutzerdefiniert) << c.u;
    }
}

// The short text is the depth in whole millimetres, padded to three digits. It stays in
// millimetres when the design code works in inches.
TEST_F(PreCalculationTest, DepthTexts) {
    rail.CEN()->Sethef(75);
    EXPECT_EQ(TPreCalculation::GetProfilHefAsString2(pmEurope, hefInfo()), "075");
    rail.CEN()->Sethef(150);
    EXPECT_EQ(TPreCalculation::GetProfilHefAsString2(pmEurope, hefInfo()), "150");
    EXPECT_EQ(TPreCalculation::GetProfilHefAsString2(pmEN1992_4, hefInfo()), QString());
    EXPECT_TRUE(TPreCalculation::GetProfilHefAsString(pmEurope, hefInfo()).startsWith("hef = 150"));

    mode(pmUSA_imperial);
    rail.US_imperial()->Sethef(3);
    EXPECT_EQ(TPreCalculation::GetProfilHefAsString2(pmUSA_imperial, hefInfo()), "076"); // 3 in = 76.2 mm
}

// Without a user depth the catalog thickness of 140 is returned as it stands. A user depth
// replaces it by a sum: 80 + 40 = 120.
TEST_F(PreCalculationTest, MinimumMemberThickness) {
    rail.CEN()->Sethinst(140);
    rail.CEN()->Sethef(120);
    rail.CEN()->Setminhef(60);
    rail.CEN()->Setmaxhef(100);
    rail.CEN()->Setdeltahmin(40);
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetRailHinst(pmEurope, hefInfo())), 140);
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetRailHinst(pmEurope, hefInfo(true, 80))),
                     120); // user hef + deltahmin
    EXPECT_EQ(TPreCalculation::GetRailHinst(pmEurope, TUserHefInfo{}).FValue, 0);

    // For this anchor type the thickness comes from the parts and no longer from the stored 140:
    // profile height 30 + bar length 200 + 25 = 255 mm. In inches the sum is 1.5 + 8 + 1 = 10.5.
    rail.SetAnkertyp(atRT);
    rail.CEN()->SetProfilHoehe(30);
    rail.CEN()->SetRebarAnchor_lb(200);
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetRailHinst(pmEurope, hefInfo())), 255);
    rail.US_imperial()->SetProfilHoehe(1.5);
    rail.US_imperial()->SetRebarAnchor_lb(8);
    const LengthRecord imperial = TPreCalculation::GetRailHinst(pmUSA_imperial, hefInfo());
    EXPECT_EQ(imperial.FUnit, lu_in);
    EXPECT_DOUBLE_EQ(imperial.FValue, 10.5); // + 1 in, not 25 mm
    EXPECT_EQ(TPreCalculation::GetRailHinst(pmEN1992_4, hefInfo()).FValue, 0);
}

// A standard length takes its count from the first row with the same channel ID and length, and
// ignores a fixed count. A user length is computed from what remains between the two overhangs of
// 25 mm.
TEST_F(PreCalculationTest, AnchorCountOfStandardAndUserLengths) {
    rail.CEN()->SetSchienenueberstand(25);
    rail.CEN()->Setstypical(250);
    standardLength(1050, 5, 9); // another channel's row
    standardLength(1050, 4);
    standardLength(1050, 6); // a later row of the same length is not used
    auto count = [&](TChannelLength kind, double L, bool fixed, int n) {
        return TPreCalculation::GetAnkerAnzahl(&rail, &lengths, kind, pmEurope, mm(L), fixed, n);
    };
    EXPECT_EQ(count(clStandard, 1050, false, 0), 4);
    EXPECT_EQ(count(clStandard, 1050, true, 9), 4);
    EXPECT_EQ(count(clStandard, 1250, false, 0), 0); // missing from the list
    EXPECT_EQ(count(clUser, 1050, false, 0), 5);     // ceil(1000 / 250) + 1
    // 1100 - 2 x 25 = 1050, and 1050 / 250 = 4.2 is rounded up to 5 gaps, hence 6 anchors.
    EXPECT_EQ(count(clUser, 1100, false, 0), 6);
    EXPECT_EQ(count(clUser, 1100, true, 1), 6); // a fixed count below 2 is recomputed
    EXPECT_EQ(count(clUser, 1100, true, 3), 3);
    EXPECT_EQ(count(clUser, 50, false, 0), 1); // nothing left between the overhangs
    EXPECT_EQ(count(clUser, 20, false, 0), 1);

    // The spacing is the length between the overhangs divided by the gaps: 1000 / 4 = 250 here,
    // and 1050 / 2 = 525 with three fixed anchors. A single anchor has no gap, so its spacing is 0
    // and not a division by zero.
    EXPECT_DOUBLE_EQ(
        inMm(TPreCalculation::GetAnkerabstand(&rail, &lengths, clUser, pmEurope, mm(1050), false, 0)), 250);
    EXPECT_DOUBLE_EQ(
        inMm(TPreCalculation::GetAnkerabstand(&rail, &lengths, clUser, pmEurope, mm(1100), true, 3)), 525);
    EXPECT_EQ(TPreCalculation::GetAnkerabstand(&rail, &lengths, clUser, pmEurope, mm(50), false, 0).FValue,
              0);

    rail.CEN()->Setstypical(0); // broken catalog data: no anchors rather than a division by zero
    EXPECT_EQ(count(clUser, 1100, false, 0), 0);
}

// The row must be found by its inch length: 40 in is 1016 mm, so a comparison with the row's 1000
// mm would miss it.
TEST_F(PreCalculationTest, ImperialStandardLengthsMatchInInches) {
    mode(pmUSA_imperial);
    rail.US_imperial()->SetSchienenueberstand(1);
    standardLength(1000, 4); // 40 in
    EXPECT_EQ(TPreCalculation::GetAnkerAnzahl(&rail, &lengths, clStandard, pmUSA_imperial,
                                              XLengthRecord(40, OwnCustomUnits::lu_in), false, 0),
              4);
}

// The tolerance is how far the loads can shift before one reaches an overhang. One load in the
// middle gives 1000 / 2 - 25 = 475.
TEST_F(PreCalculationTest, ToleranceByLoadTypeIsNeverNegative) {
    rail.CEN()->SetSchienenueberstand(25);
    channel.FLaenge = mm(1000);
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetToleranz(&rail, position)), 475);

    loads.SetLoadType(ltPair);
    // The cast relies on the load type set just before, so the list has to be fetched again after
    // each SetLoadType.
    static_cast<TLoadPair*>(loads.LoadList())->FDistanceLoads = mm(200);
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetToleranz(&rail, position)), 375);
    // The usable 150 mm are shorter than the load distance of 200, so (150 - 200) / 2 would be
    // -25; the result stops at 0.
    channel.FLaenge = mm(200);
    EXPECT_EQ(TPreCalculation::GetToleranz(&rail, position).FValue, 0);

    channel.FLaenge = mm(1000);
    loads.SetLoadType(ltRegular);
    auto* regular = static_cast<TLoadRegular*>(loads.LoadList());
    regular->FNumberOfLoads = 3;
    regular->FDistanceLoads = mm(300);
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetToleranz(&rail, position)), 175); // (950 - 600) / 2

    loads.SetLoadType(ltNonregular);
    auto* list = static_cast<TLoadNonRegular*>(loads.LoadList());
    list->Add().Fx = mm(300);
    list->Add().Fx = mm(100); // the last one in list order, not the largest x
    // The first load lies 300 from the start and the last one 1000 - 100 = 900 from the end; the
    // larger distance counts, less the overhang.
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetToleranz(&rail, position)), 875); // max(300, 900) - 25
    // With this switch on, the entered tolerance replaces the computed 875, and a negative entry
    // is still raised to 0.
    loads.FVerschiebebereich = true;
    list->FToleranz = mm(40);
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetToleranz(&rail, position)), 40);
    list->FToleranz = mm(-5);
    EXPECT_EQ(TPreCalculation::GetToleranz(&rail, position).FValue, 0);
}

// The European value comes from the catalog, the US one from the bolt diameter. For the
// edge-reinforced channel the largest of several lower limits governs.
TEST_F(PreCalculationTest, BoltSpacing) {
    screw.CEN()->Setcmin_smin(60);
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetScrewCMinSMin(pmEurope, &screw)), 60);
    EXPECT_DOUBLE_EQ(inMm(TPreCalculation::GetScrewCMinSMin(pmUSA_metric, &screw)), 36); // 3 x 12 mm
    EXPECT_EQ(TPreCalculation::GetScrewCMinSMin(pmEN1992_4, &screw).FValue, 0);

    // Edge-reinforced channel: 4 anchors at 300 mm, c1,1 = 100 mm, M12.
    mode(pmEN1992_4_2018);
    rail.EN1992_4()->SetSchienenueberstand(50);
    rail.EN1992_4()->Setstypical(300);
    channel.FChannelLength = clUser;
    channel.FLaenge = mm(1000);
    geometry.FC1_1Schiene = LengthRecord(100, lu_mm);
    auto smin = [&](TProductMode m) {
        return inMm(TPreCalculation::GetScrewSmin_QEV(&rail, &lengths, m, &screw, position));
    };
    EXPECT_DOUBLE_EQ(smin(pmEN1992_4_2018), 200); // max(300 - 100, 150, 60)
    // The first term drops to 300 - 250 = 50, so half the anchor spacing takes over.
    geometry.FC1_1Schiene = LengthRecord(250, lu_mm);
    EXPECT_DOUBLE_EQ(smin(pmEN1992_4_2018), 150); // s/2 with more than two anchors
    EXPECT_EQ(TPreCalculation::GetScrewSmin_QEV(&rail, &lengths, pmEN1992_4_2018_CH, &screw, position).FValue,
              0);
    // (400 - 2 x 50) / 300 + 1 gives two anchors, which leaves max(50, 60).
    channel.FLaenge = mm(400); // two anchors: s/2 does not count
    EXPECT_DOUBLE_EQ(smin(pmEN1992_4_2018), 60);
}

// Plate width and bar distance are read from the data set of the code passed in, so pmEN1992_4
// yields a zero width although the European set is filled.
TEST_F(PreCalculationTest, EdgeReinforcedChannelParameters) {
    rail.CEN()->SetPlatteBreite_QEV(120);
    rail.CEN()->SetStabAbstand_QEV(80);
    const TQEVParameter p = TPreCalculation::GetQEVParameter(pmEurope, &rail);
    EXPECT_DOUBLE_EQ(inMm(p.B_platte), 120);
    EXPECT_DOUBLE_EQ(inMm(p.a_staebe), 80);
    EXPECT_EQ(TPreCalculation::GetQEVParameter(pmEN1992_4, &rail).B_platte.FValue, 0);
}
