// The anchor-load rules: reinforcement variants, concrete and steel interactions, maxima and the list.
#include "model/AnchorLoad.h"
#include "CheckTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(AnchorLoadEU, ConcreteInteractionWithoutReinforcement) {
    struct Case {
        double betaN, betaVy;
        double value;
        TNachweisFormat format;
    };
    // With L = (betaN + betaVy) / 1.2 and P the sum with exponent 1.5, the smaller one is
    // expected: in the first row L is 45.8 and P 28.93. In the second row the tension of 15 is so
    // small that the larger single value, 25, stands alone. In the last row L would be 166.7 and P
    // is about 200.7, yet P is expected, because 110 already exceeds 100.
    const Case cases[] = {
        {30, 25, 100 * (std::pow(0.3, 1.5) + std::pow(0.25, 1.5)),
         nfFormel3ThermePowerAlpha}, // P ≈ 28.93 < L
        {15, 25, 25, nfOhneInteraktion20},
        {90, 90, 100 * 1.8 / 1.2, nfFormel3ThermeDiv1_2}, // L = 150 < P ≈ 170.8
        {110, 90, 100 * (std::pow(1.1, 1.5) + std::pow(0.9, 1.5)),
         nfFormel3ThermePowerAlpha}, // beyond the limit
    };
    for (const Case& c : cases) {
        TAnchorLoadEU load;
        perform(*load.FZugBetonausbruch, c.betaN);
        perform(*load.FQuerBetonkantenbruch1_1, c.betaVy);
        TInteraktionResultEU r;
        load.GetInteraktion(bvCEN, 100, r);
        EXPECT_NEAR(r.ValueAnchorBeton, c.value, 1e-9) << c.betaN;
        EXPECT_EQ(r.NachweisFormatBeton, c.format) << c.betaN;
        EXPECT_EQ(r.alphaAnchorBeton, 1.5);
    }
    // The maximum also covers the single checks: the tension utilisation of 30 exceeds the
    // interaction value of 28.93 and so decides.
    TAnchorLoadEU load;
    perform(*load.FZugBetonausbruch, 30);
    perform(*load.FQuerBetonkantenbruch1_1, 25);
    EXPECT_NEAR(load.GetMaxAuslastung(bvCEN, 100, false), 30, 1e-9);
}

// Two variants compete: without reinforcement, concrete breakout and edge failure interact with
// exponent 1.5; with it, the reinforcement's bond check replaces breakout and the exponent is 1.
// The variant with the lower interaction value is reported, and FBewehrungMassgebendN records
// whether it is the reinforced one.
TEST(AnchorLoadEU, TheSmallerVariantGovernsAndNoReinforcementWinsTies) {
    TAnchorLoadEU load;
    perform(*load.FZugBetonausbruch, 30);
    perform(*load.FQuerBetonkantenbruch1_1, 25);
    perform(*load.FZugZulagebewehrung, 10); // tension reinforcement present
    perform(*load.FZugVerbundversagen, 90); // variant (1, 0): alpha 1, 100 * (0.9 + 0.25) = 115
    TInteraktionResultEU r;
    load.GetInteraktion(bvCEN, 100, r);
    EXPECT_FALSE(load.FBewehrungMassgebendN);
    EXPECT_NEAR(r.ValueAnchorBeton, 28.93, 0.005);

    load.FZugVerbundversagen->FEta = 2; // (1, 0): 100 * (0.02 + 0.25) = 27 < 28.93
    // Cleared so that the true expected below can only come from the next call.
    load.FBewehrungMassgebendN = false;
    load.GetInteraktion(bvCEN, 100, r);
    EXPECT_TRUE(load.FBewehrungMassgebendN);
    EXPECT_NEAR(r.ValueAnchorBeton, 27, 1e-9);
    EXPECT_EQ(r.alphaAnchorBeton, 1.0);
    // Once the reinforced variant governs, the breakout utilisation of 30 no longer counts;
    // otherwise the maximum would be 30 and not 27.
    EXPECT_NEAR(load.GetMaxAuslastung(bvCEN, 100, false), 27,
                1e-9); // the governing reinforcement's raw 10 is less
}

TEST(AnchorLoadEU, SteelInteractionAndTheNaNOfAMaximum) {
    TAnchorLoadEU load;
    perform(*load.FZugAnker, 60);
    perform(*load.FQuerAnkerY, 50);
    TInteraktionResultEU r;
    load.GetInteraktion(bvCEN, 100, r);
    EXPECT_EQ(r.NachweisFormatStahl, nfFormel3ThermePowerAlpha);
    // Steel interacts with exponent 2: 0.36 + 0.25 = 0.61.
    EXPECT_NEAR(r.ValueAnchorStahl, 61, 1e-9);
    // Comparisons with NaN are false, so a maximum built on a plain greater-than test could lose
    // it. The result has to be NaN all the same.
    load.FDynamicBetonausbruch->FEta = std::nan("");
    load.FQuerRebarTailsVerbund->FEta = std::nan("");
    EXPECT_TRUE(std::isnan(load.GetMaxAuslastung(bvCEN, 100, false)));
}

TEST(AnchorLoadUS, ConcreteInteractionBands) {
    // The sum p is about 10.6, and about 11.8 after the division by 0.9 for atRT. Both are below
    // 25, the sum of the two shear utilisations, so the power formats are expected for both types.
    const double p = 100 * (std::pow(0.15, 5.0 / 3) + std::pow(0.15, 5.0 / 3) + std::pow(0.10, 5.0 / 3));
    for (TAnkertyp type : {atR, atRT}) {
        TAnchorLoadUS load(type);
        perform(*load.FZugBetonausbruch, 15);
        perform(*load.FQuerXPryout, 10);
        perform(*load.FQuerBetonkantenbruch1_1, 15);
        TInteraktionResultUS r;
        load.GetInteraktion(bvCEN, 100, false, r);
        const double power = type == atRT ? p / 0.9 : p;
        EXPECT_NEAR(r.ValueAnchorBeton, std::min(25.0, power), 1e-9);
        EXPECT_EQ(r.NachweisFormatBeton,
                  power < 25 ? (type == atRT ? nfFormel3ThermePowerAlphaDiv0_9 : nfFormel3ThermePowerAlpha)
                             : nfInteraktionOhneN0_2);
    }
    TAnchorLoadUS rt(atRT);
    perform(*rt.FZugBetonausbruch, 10);
    // The expected value is about 3.15, less than the tension utilisation of 10 by itself: small
    // utilisations do not switch atRT to the larger single value.
    perform(*rt.FQuerBetonkantenbruch1_1, 5); // both at most 20: the power sum divided by 0.9
    TInteraktionResultUS r;
    rt.GetInteraktion(bvCEN, 100, false, r);
    EXPECT_NEAR(r.ValueAnchorBeton, 100 * (std::pow(0.1, 5.0 / 3) + std::pow(0.05, 5.0 / 3)) / 0.9, 1e-9);
    EXPECT_EQ(r.NachweisFormatBeton, nfFormel3ThermePowerAlphaDiv0_9);

    // With shear at only 10, the default anchor type reports the tension value alone. The power
    // sum would be about 23.9, so this result is not the smaller of the two.
    TAnchorLoadUS tension;
    perform(*tension.FZugBetonausbruch, 40);
    perform(*tension.FQuerBetonkantenbruch1_1, 10);
    tension.GetInteraktion(bvCEN, 100, false, r);
    EXPECT_EQ(r.ValueAnchorBeton, 40);
    EXPECT_EQ(r.NachweisFormatBeton, nfOhneInteraktionV0_2);
}

TEST(AnchorLoadUS, SteelVariantTieGivesVariantOne) {
    TAnchorLoadUS load;
    perform(*load.FZugAnker, 40);
    perform(*load.FQuerYAnker1, 30);
    perform(*load.FQuerYAnker2, 30);
    // With exponent 2 both shear variants give 0.16 + 0.09 = 0.25, a tie that has to go to the
    // first variant.
    load.FQuerYAnker1->FAlpha = 2;
    load.FQuerYAnker2->FAlpha = 2;
    TInteraktionResultUS r;
    load.GetInteraktion(bvCEN, 100, false, r);
    EXPECT_EQ(r.NachweisAnchorStahl, tna1);
    EXPECT_EQ(r.NachweisFormatStahl, nfLaengs);
    EXPECT_NEAR(r.ValueAnchorStahl, 25, 1e-9);
}

// Exactly 100 percent of longitudinal steel shear already counts as infinite, and the infinity has
// to reach the overall maximum, although the tension utilisation is only 30.
TEST(AnchorLoadEN1992_4, SteelShearAlongOfHundredIsInfinite) {
    TAnchorLoadEN1992_4 load;
    perform(*load.FZugAnker, 30);
    perform(*load.FQuerAnkerX, 100);
    TInteraktionResultEN1992_4 r;
    load.GetInteraktion(bvCEN, 100, r);
    EXPECT_EQ(r.NachweisFormatStahl, nfLaengsTR17080Infinite);
    EXPECT_TRUE(std::isinf(load.GetMaxAuslastung(bvCEN, 100, false)));
}

TEST(AnchorLoadEN1992_4, QEVEdgeSwitchesTheConcreteExponent) {
    TAnchorLoadAS5216 load;
    perform(*load.FZugBetonausbruch, 40);
    perform(*load.FQuerBetonkantenbruch1_1, 30);
    TInteraktionResultEN1992_4 r;
    load.GetInteraktion(bvCEN, 100, r);
    EXPECT_EQ(r.alphaAnchorBeton, 1.5);
    // The flag alone switches the exponent; this check is not marked as performed. The lower
    // exponent is the stricter one: 40 and 30 percent give about 41.7 with 1.5 and about 54.0 with
    // 1.25.
    load.FQuerbetonkantenbruch1_1_QEV->FIsQEV = true;
    load.GetInteraktion(bvCEN, 100, r);
    EXPECT_EQ(r.alphaAnchorBeton, 1.25);
    EXPECT_NEAR(r.ValueAnchorBeton, 100 * (std::pow(0.4, 1.25) + std::pow(0.3, 1.25)), 1e-9);
}

TEST(AnchorLoadList, FamiliesCopiesAndListMaxima) {
    TAnchorLoadList list;
    // The retired design code yields no object and adds no entry either, so the next three loads
    // take the indices 0 to 2 used below.
    EXPECT_EQ(list.NewAnchorload(pmEN1992_4, atR, false), nullptr);
    EXPECT_NE(dynamic_cast<TAnchorLoadAS5216*>(list.NewAnchorload(pmAustralia, atR, false)), nullptr);
    EXPECT_NE(dynamic_cast<TAnchorLoadEN1992_4*>(list.NewAnchorload(pmEN1992_4_2018_CH, atR, false)),
              nullptr);
    auto* us = dynamic_cast<TAnchorLoadUS*>(list.NewAnchorload(pmUSA_metric, atT128, true));
    ASSERT_NE(us, nullptr);
    EXPECT_EQ(us->FAnkertyp, atT128);
    us->FQuerBetonkantenbruch1_1_CAN_QEV->FTCalc_max = 7; // raw value, not performed
    // The smaller value sits in another load of another class, so the 7 expected next shows that
    // the query compares across the whole list.
    static_cast<TAnchorLoadEN1992_4*>(list[1])->FQuerbetonkantenbruch1_1_QEV->FTCalc_max = 5;
    EXPECT_EQ(list.GetTMax_QEV(), 7);

    auto* as = static_cast<TAnchorLoadAS5216*>(list[0]);
    perform(*as->FZugVerbundversagen, 10);
    // Lengths are compared across units: 0.3 m is 300 mm and beats 250 mm, although the bare
    // number is smaller. The winner is returned in its own unit, metres.
    as->FZugVerbundversagen->Flb = LengthRecord(0.3, lu_m);
    perform(*us->FZugZulagebewehrung, 10);
    us->FZugZulagebewehrung->Flb = LengthRecord(250, lu_mm);
    us->FZugVerbundversagen->Flb = LengthRecord(900, lu_mm); // not performed: ignored
    const LengthRecord lb = list.GetMaxlb_Zug();
    EXPECT_EQ(lb.FUnit, lu_m);
    EXPECT_EQ(lb.FValue, 0.3);

    // The copy has to recreate each entry with its dynamic class, not just the common base, and
    // keep the anchor type the US load was created with.
    TAnchorLoadList copy;
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(typeid(*copy[0]), typeid(TAnchorLoadAS5216));
    EXPECT_EQ(static_cast<TAnchorLoadUS*>(copy[2])->FAnkertyp, atT128);

    TAnchorLoadUS target(atRT);
    target.Assign(*us);
    EXPECT_EQ(target.FAnkertyp, atRT); // Assign keeps the target's anchor type
    EXPECT_TRUE(target.FIsWDN);

    TAnchorLoadList european;
    european.NewAnchorload(pmEurope, atR, false);
    EXPECT_EQ(european.GetTMax_QEV(), 0);
}

TEST(AnchorLoadList, EachQuerySeesItsOwnFlagAndSkipsAbsentItems) {
    TAnchorLoadList list;
    // An empty entry at index 0 that each query has to step over; the loads added afterwards take
    // the indices 1 and 2.
    list.FItems.push_back(nullptr);
    list.NewAnchorload(pmEurope, atR, false)->FBewehrungMassgebendQuerX = true;
    EXPECT_FALSE(list.IsBewehrungMassgebendN());
    EXPECT_TRUE(list.IsBewehrungMassgebendQuerX());
    EXPECT_FALSE(list.IsBewehrungMassgebendQuerY());
    EXPECT_FALSE(list.HasLaengslast());
    // A single load with a longitudinal force is enough for HasLaengslast to turn true for the
    // list.
    list.NewAnchorload(pmEurope, atR, false)->FVxd_case2 = ForceRecord(3, ForceRecord::GetGlobalUnit());
    list[2]->FBewehrungMassgebendQuerY = true;
    EXPECT_FALSE(list.IsBewehrungMassgebendN());
    EXPECT_TRUE(list.IsBewehrungMassgebendQuerY());
    EXPECT_TRUE(list.HasLaengslast());
}
