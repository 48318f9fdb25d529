// Utilisation helpers and the design-load rules of the three families.
#include "model/DesignLoad.h"
#include "CheckTestSupport.h"
#include "model/Utilisation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// NaN is unequal even to itself, so results that should be NaN are tested with std::isnan and
// never with EXPECT_EQ.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Infinity compares equal to itself, so EXPECT_EQ works for it, whereas EXPECT_NEAR would have to
// subtract two infinities.
const double kInf = std::numeric_limits<double>::infinity();
} // namespace

// The rule is that of a > b ? a : b. Any comparison with NaN is false, so the right operand is
// returned: (1, NaN) gives NaN, but (NaN, 1) gives 1. The order of the arguments therefore decides
// whether a NaN survives a maximum.
TEST(Utilisation, LargerOfKeepsTheLeftOnlyWhenStrictlyGreater) {
    struct Case {
        double a, b, expected;
        // When set, the value in expected is ignored, because no equality test could match a NaN.
        bool expectNaN;
    };
    const Case cases[] = {
        {2, 1, 2, false},    {1, 2, 2, false},       {1, 1, 1, false},     {1, kNaN, 0, true},
        {kNaN, 1, 1, false}, {kInf, 5, kInf, false}, {-kInf, 0, 0, false},
    };
    for (const Case& c : cases) {
        const double r = LargerOf(c.a, c.b);
        if (c.expectNaN)
            EXPECT_TRUE(std::isnan(r)) << c.a << " " << c.b;
        else
            EXPECT_EQ(r, c.expected) << c.a << " " << c.b;
    }
}

// CheckUtilisation counts a check only if it was performed and is not negative, and gives 0 for a
// null pointer. RawUtilisation returns the stored value without asking whether the check was
// performed.
TEST(Utilisation, CheckAndGroupUtilisation) {
    TZugSchraubeEU performed, notPerformed, negative, nan;
    perform(performed, 40);
    // Only the value is written, so this check carries 80 without counting as performed.
    notPerformed.FEta = 80;
    perform(negative, -5);
    perform(nan, kNaN);
    EXPECT_EQ(CheckUtilisation(&performed), 40);
    EXPECT_EQ(CheckUtilisation(&notPerformed), 0);
    EXPECT_EQ(CheckUtilisation(&negative), 0);
    EXPECT_EQ(CheckUtilisation(nullptr), 0);
    EXPECT_EQ(RawUtilisation(&notPerformed), 80);
    // The 80 of the check that was not performed counts as 0, so the group gives 40 and not 80.
    EXPECT_EQ(GroupUtilisation({&notPerformed, &performed}), 40);
    EXPECT_EQ(GroupUtilisation({&notPerformed, &notPerformed}), 0);
    EXPECT_TRUE(std::isnan(GroupUtilisation({&performed, &nan})));
}

TEST(Utilisation, TextOfAUtilisation) {
    // The format settings are shared state, so they are saved here and put back at the end. The
    // EXPECT macros do not leave the test early, which means the last line is reached even after a
    // mismatch.
    const auto saved = platform::FormatSettings::current();
    platform::FormatSettings::setCurrent({u'.', u','});
    EXPECT_EQ(UtilisationText(85.374), QString("85.37 %"));
    // Both infinities give the same text, without a sign.
    EXPECT_EQ(UtilisationText(kInf), QString::fromUtf8("∞ %"));
    EXPECT_EQ(UtilisationText(-kInf), QString::fromUtf8("∞ %"));
    platform::FormatSettings::setCurrent({u',', u'.'});
    EXPECT_EQ(UtilisationText(85.374), QString("85,37 %"));
    platform::FormatSettings::setCurrent(saved);
}

// With tension alone there is nothing to combine: the interaction value stays 0, and the maximum
// of 60 comes from the single check. Adding shear across the channel switches the formula on.
TEST(DesignLoadEU, ChannelInteractionNeedsTwoBetas) {
    TDesignLoadEU load;
    perform(*load.FZugProfilschenkel, 60);
    TInteraktionResultEU r;
    load.GetInteraktion(true, r);
    EXPECT_EQ(r.NachweisFormatRail, nfOhneInteraktion);
    EXPECT_EQ(r.ValueLoadRail, 0);
    EXPECT_EQ(load.GetMaxAuslastung(true, 100, false), 60);

    perform(*load.FQuerYAufbiegungSchiene, 50);
    load.GetInteraktion(true, r);
    EXPECT_EQ(r.NachweisFormatRail, nfFormel3ThermePowerAlpha);
    // With exponent 2 the sum is 100 * (0.6² + 0.5²) = 36 + 25 = 61, which is more than either
    // single check and so becomes the maximum too.
    EXPECT_NEAR(r.ValueLoadRail, 61, 1e-9);
    EXPECT_NEAR(load.GetMaxAuslastung(true, 100, false), 61, 1e-9);
}

TEST(DesignLoadEU, NotPerformedChecksCountOnlyAsRawValues) {
    TDesignLoadEU load;
    load.FZugProfilschenkel->FEta = 80;    // not performed: no beta
    perform(*load.FZugBiegungSchiene, -3); // performed but negative: 0
    EXPECT_EQ(load.GetBetaNLoadRail(), 0);
    EXPECT_EQ(load.GetMaxAuslastung(true, 100, false), 0);
    load.FQuerRebarTailsVerbund->FEta = 70; // raw value enters although not performed
    EXPECT_EQ(load.GetMaxAuslastung(false, 100, false), 70);
    load.FDynamicStahlversagen->FEta = kNaN;                 // a NaN raw value is taken by the maximum
    EXPECT_EQ(load.GetMaxAuslastung(false, 100, false), 70); // the later rebar-tail steps replace the NaN
    // The NaN now sits in one of the last steps themselves, so no number replaces it and it
    // reaches the result.
    load.FQuerRebarTailsVerbund->FEta = kNaN;
    EXPECT_TRUE(std::isnan(load.GetMaxAuslastung(false, 100, false)));
}

TEST(DesignLoadEU, BoltsCountOnlyWithIncludeScrews) {
    TDesignLoadEU load;
    perform(*load.FZugSchraube, 30);
    perform(*load.FQuerSchraube, 40);
    TInteraktionResultEU r;
    load.GetInteraktion(true, r);
    EXPECT_EQ(r.NachweisFormatScrew, nfFormel44_2);
    // 100 * (0.3² + 0.4²) = 25, which is below the shear check of 40. The maximum in the next line
    // is therefore the single check and not the interaction.
    EXPECT_NEAR(r.ValueLoadScrew, 25, 1e-9);
    EXPECT_NEAR(load.GetMaxAuslastung(true, 100, false), 40, 1e-9);
    // The same result record is used again on purpose: the 25 from the first call must be
    // overwritten with 0.
    load.GetInteraktion(false, r);
    EXPECT_EQ(r.ValueLoadScrew, 0);
    EXPECT_EQ(r.alphaLoadScrew, 2.0);
    EXPECT_EQ(load.GetMaxAuslastung(false, 100, false), 0);
}

// The two shear checks across the channel are alternatives. The variant with the smaller
// interaction sum is taken, and variant 1 if the sums are equal.
TEST(DesignLoadUS, VariantOneWinsTiesAndWithoutTensionAndShearAlong) {
    TDesignLoadUS load;
    perform(*load.FZugProfilschenkel, 40);
    perform(*load.FQuerYAufbiegungSchiene1, 50);
    perform(*load.FQuerYAufbiegungSchiene2, 50);
    // Both exponents are set to 2, so S1 and S2 are both 16 + 25 = 41 and the tie rule decides.
    load.FQuerYAufbiegungSchiene1->FAlpha = 2;
    load.FQuerYAufbiegungSchiene2->FAlpha = 2;
    TInteraktionResultUS r;
    load.GetInteraktion(true, false, r);
    EXPECT_EQ(r.NachweisLoadRail, tna1); // equal sums
    EXPECT_EQ(r.NachweisFormatRail, nfLaengs);
    EXPECT_NEAR(r.ValueLoadRail, 41, 1e-9);

    // S2 falls to 16 + 9 = 25 while S1 stays at 41.
    load.FQuerYAufbiegungSchiene2->FEta = 30; // S1 > S2: variant 2
    load.GetInteraktion(true, false, r);
    EXPECT_EQ(r.NachweisLoadRail, tna2);
    EXPECT_EQ(r.betaVyLoadRail, 30);

    load.FZugProfilschenkel->FEta = 0; // betaN = betaVx = 0: variant 1 although S1 > S2
    load.GetInteraktion(true, false, r);
    EXPECT_EQ(r.NachweisLoadRail, tna1);
    EXPECT_EQ(r.NachweisFormatRail, nfOhneInteraktion);
    // Here the value without interaction is the shear utilisation itself, while the EU family
    // reports 0 for that format.
    EXPECT_EQ(r.ValueLoadRail, 50);
    EXPECT_EQ(load.GetMaxAuslastung(true, 100, false), 50);
}

// The formula divides by (1 - betaVx / 100)^α, which is 0 at 100. That case has its own format and
// yields infinity, which must also come through the maximum unchanged.
TEST(DesignLoadEN1992_4, ShearAlongOfHundredIsInfinite) {
    TDesignLoadEN1992_4 load;
    load.FProductMode = pmEN1992_4_2018;
    perform(*load.FZugProfilschenkel, 40);
    perform(*load.FQuerXAufbiegungSchiene, 100);
    TInteraktionResultEN1992_4 r;
    load.GetInteraktion(true, 100, r);
    EXPECT_EQ(r.NachweisFormatRail, nfLaengsTR17080Infinite);
    EXPECT_EQ(r.ValueLoadRail, kInf);
    EXPECT_EQ(load.GetMaxAuslastung(true, 100, false), kInf);

    load.FQuerXAufbiegungSchiene->FEta = 50; // 100 * 0.4^α / (1 - 0.5)^α with α = 1
    // Both variants get the same exponent, so the expected 80 does not depend on which one is
    // chosen.
    load.FQuerYAufbiegungSchiene1->FAlpha = 1;
    load.FQuerYAufbiegungSchiene2->FAlpha = 1;
    load.GetInteraktion(true, 100, r);
    EXPECT_EQ(r.NachweisFormatRail, nfLaengsTR17080);
    EXPECT_NEAR(r.ValueLoadRail, 100 * 0.4 / 0.5, 1e-9);
}

// The smaller variant wins as in the US family, but a tie goes to variant 2 here and to variant 1
// there.
TEST(DesignLoadEN1992_4, EqualVariantsGiveVariantTwo) {
    TDesignLoadEN1992_4 load;
    perform(*load.FZugProfilschenkel, 40);
    perform(*load.FQuerYAufbiegungSchiene1, 30);
    perform(*load.FQuerYAufbiegungSchiene2, 30);
    load.FQuerYAufbiegungSchiene1->FAlpha = 1.5;
    load.FQuerYAufbiegungSchiene2->FAlpha = 1.5;
    TInteraktionResultEN1992_4 r;
    load.GetInteraktion(true, 100, r);
    EXPECT_EQ(r.NachweisLoadRail, tna2);
    load.FQuerYAufbiegungSchiene2->FEta = 35; // variant 2 larger: variant 1
    load.GetInteraktion(true, 100, r);
    EXPECT_EQ(r.NachweisLoadRail, tna1);
    EXPECT_EQ(r.betaVyLoadRail, 30);
}

// Tension 60 and shear with lever arm 50 are the same in both runs; only the product mode differs.
// In 2018 mode the maximum stays at 60, while pmAustralia combines them to 36 + 25 = 61.
TEST(DesignLoadEN1992_4, LeverArmSwitchesOffTheBoltInteractionOnlyFor2018Codes) {
    for (TProductMode mode : {pmEN1992_4_2018, pmAustralia}) {
        TDesignLoadEN1992_4 load;
        load.FProductMode = mode;
        perform(*load.FZugSchraube, 60);
        perform(*load.FQuerMitHebelarm, 50);
        TInteraktionResultEN1992_4 r;
        load.GetInteraktion(true, 100, r);
        if (mode == pmEN1992_4_2018) {
            EXPECT_EQ(r.NachweisFormatScrew, nfOhneInteraktion);
            EXPECT_EQ(r.ValueLoadScrew, 0);
            EXPECT_EQ(load.GetMaxAuslastung(true, 100, false), 60);
        } else {
            EXPECT_EQ(r.NachweisFormatScrew, nfFormel44_2);
            EXPECT_NEAR(r.ValueLoadScrew, 61, 1e-9);
        }
    }
}

TEST(DesignLoadList, FamiliesByDesignCodeAndCopiesByClass) {
    TDesignLoadList list;
    EXPECT_EQ(list.SummeVxd().GetValue(), 0);
    // A design code without a family returns null and must not leave an empty entry in the list,
    // hence the count check that follows.
    EXPECT_EQ(list.NewDesignload(pmEN1992_4, false), nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_NE(dynamic_cast<TDesignLoadEN1992_4*>(list.NewDesignload(pmAustralia, true)), nullptr);
    EXPECT_NE(dynamic_cast<TDesignLoadEU*>(list.NewDesignload(pmHongKong, false)), nullptr);
    EXPECT_NE(dynamic_cast<TDesignLoadUS*>(list.NewDesignload(pmCanada, false)), nullptr);
    // Put into the list directly, so that the copy below also meets a class that none of the calls
    // above was checked for.
    list.FItems.push_back(std::make_unique<TDesignLoadAS5216>());
    list[0]->FVxd = ForceRecord(2, fu_kN);
    perform(*static_cast<TDesignLoadEN1992_4*>(list[0])->FZugSchraube, 12);
    EXPECT_TRUE(list.HasLaengslast());

    TDesignLoadList copy;
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), 4);
    // typeid demands the exact class, while a dynamic_cast would also accept a derived one.
    EXPECT_EQ(typeid(*copy[0]), typeid(TDesignLoadEN1992_4));
    EXPECT_EQ(typeid(*copy[3]), typeid(TDesignLoadAS5216));
    EXPECT_TRUE(copy[0]->FIsWDN);
    EXPECT_EQ(copy[0]->FProductMode, pmAustralia);
    EXPECT_EQ(static_cast<TDesignLoadEN1992_4*>(copy[0])->FZugSchraube->FEta, 12);
    // Different addresses show that the copy holds its own check objects, so changing one list
    // cannot alter the other.
    EXPECT_NE(static_cast<TDesignLoadEN1992_4*>(copy[0])->FZugSchraube.get(),
              static_cast<TDesignLoadEN1992_4*>(list[0])->FZugSchraube.get());
    EXPECT_NEAR(copy.SummeVxd().GetValueIn(fu_kN), 2, 1e-12);
}
