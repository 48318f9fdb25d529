/*
 * Pins down behaviour that callers of the shared records and double lists can observe: which
 * fields a Clear resets, which source wins a maximum, and what a scan returns for an empty list.
 * The records are filled with values that differ from the expected cleared ones, so a field that
 * Clear skips shows up as kept. The result records and lists are tested on their own, while the
 * load record also depends on the display units in force when Clear runs.
 */
#include "QuantityTestSupport.h"

#include "foundation/DoubleList.h"
#include "foundation/ZeltorRecords.h"

TEST(SharedRecords, ClearKeepsWhatEachRecordSpecifies) {
    TInteraktionResultEN1992_4 en;
    en.AnchorID = 3;
    en.ValueLoadRail = 80;
    en.NachweisLoadRail = tna2;
    en.NachweisAnchorStahl = tna1;
    en.NachweisFormatRail = nfFormel44_2;
    // Clear brings the ids to -1 and the load value from 80 to 0, but both tna fields and the
    // format keep what was set.
    en.Clear();
    EXPECT_EQ(en.AnchorID, -1);
    EXPECT_EQ(en.LoadID, -1);
    EXPECT_EQ(en.ValueLoadRail, 0.0);
    EXPECT_EQ(en.NachweisLoadRail, tna2);
    EXPECT_EQ(en.NachweisAnchorStahl, tna1);
    EXPECT_EQ(en.NachweisFormatRail, nfFormel44_2);

    TInteraktionResultUS us;
    us.ValueFlextureRail = 55;
    us.betaMFlextureRail = 12;
    us.NachweisFlextureRail = tna1;
    us.NachweisLoadRail = tna2;
    us.ValueAnchorBeton = 40;
    us.NachweisFormatScrew = nfLaengs;
    // This record differs from the one above: NachweisLoadRail goes back to tnaNone, while the
    // three FlextureRail fields keep 55, 12 and tna1. One common Clear for both types would break
    // these expectations.
    us.Clear();
    EXPECT_EQ(us.ValueFlextureRail, 55.0);
    EXPECT_EQ(us.betaMFlextureRail, 12.0);
    EXPECT_EQ(us.NachweisFlextureRail, tna1);
    EXPECT_EQ(us.NachweisLoadRail, tnaNone);
    EXPECT_EQ(us.ValueAnchorBeton, 0.0);
    EXPECT_EQ(us.NachweisFormatScrew, nfLaengs);

    TInteraktionResultEU eu;
    eu.betaVLoadScrew = 1;
    eu.NachweisFormatBeton = nfFormel45_2;
    eu.Clear();
    EXPECT_EQ(eu.betaVLoadScrew, 0.0);
    EXPECT_EQ(eu.NachweisFormatBeton, nfFormel45_2);
}

TEST(SharedRecords, MaxInteraktionTieGoesToTheLaterValue) {
    struct Case {
        double beton, stahl, rail, screw, value;
        TInteraktionType type;
    };
    // The order is beton, stahl, rail, screw. In the first case stahl and rail both hold 0.8 and
    // rail wins as the later one; with four times 2.0 the screw wins.
    const Case cases[] = {
        {0.5, 0.8, 0.8, 0.3, 0.8, itLastSchiene},  {0.9, 0.8, 0.8, 0.3, 0.9, itAnkerBeton},
        {0.1, 0.2, 0.3, 0.4, 0.4, itLastSchraube}, {1.0, 1.0 + 1e-13, 0, 0, 1.0 + 1e-13, itAnkerStahl},
        {2.0, 2.0, 2.0, 2.0, 2.0, itLastSchraube},
    };
    for (const Case& c : cases) {
        TInteraktionResultUS us;
        us.ValueAnchorBeton = c.beton;
        us.ValueAnchorStahl = c.stahl;
        us.ValueLoadRail = c.rail;
        us.ValueLoadScrew = c.screw;
        us.ValueFlextureRail = 99; // takes no part
        const TInteraktion m = us.MaxInteraktion();
        EXPECT_EQ(m.Value, c.value);
        EXPECT_EQ(m.InteraktionType, c.type);
        TInteraktionResultEU eu;
        eu.ValueAnchorBeton = c.beton;
        eu.ValueAnchorStahl = c.stahl;
        eu.ValueLoadRail = c.rail;
        eu.ValueLoadScrew = c.screw;
        EXPECT_EQ(eu.MaxInteraktion().InteraktionType, c.type);
    }
}

TEST_F(QuantityTest, LFRecordClearUsesTheCurrentForceUnit) {
    int calls = 0;
    TLFRecord r;
    r.LF1 = ForceRecord(5, fu_kN, [&] { ++calls; });
    r.LF2 = ForceRecord(6, fu_kN);
    // The units must change before Clear: the records were made in fu_kN, and the expected fu_lbf
    // can only come from the units current at that moment.
    ApplyProductModeDisplayUnits(pmUSA_imperial);
    r.Clear();
    EXPECT_EQ(r.LF1.FUnit, fu_lbf);
    EXPECT_EQ(r.LF3.FUnit, fu_lbf);
    EXPECT_EQ(r.LF2.FValue, 0.0);
    // Clear reports the change of LF1 once and leaves its callback in place, which is why Assign
    // can still hand it to the copy.
    EXPECT_EQ(calls, 1);
    TLFRecord copy;
    copy.Assign(r);
    EXPECT_TRUE(copy.LF1.FOnChange);

    TUserHefInfo hef;
    EXPECT_FALSE(hef.IsPossible());
    hef.IsChecked = true;
    EXPECT_TRUE(hef.IsPossible());
    EXPECT_EQ(hef.Rail, nullptr);
}

// The start limit is also the answer for an empty list, and it caps the result: 3e9 lies above the
// start of 2147483647, so MinValue returns the start. In the count of non-zero values 1e-13 passes
// for zero, which leaves -2 and 3.
TEST(DoubleLists, ScansStartFromTheirLimits) {
    EXPECT_EQ(TGenericDoubleList({-5, -3}).MaxValue(), -3.0);
    EXPECT_EQ(TGenericDoubleList().MaxValue(), -2147483647.0);
    EXPECT_EQ(TGenericDoubleList({7, 2, 9}).MinValue(), 2.0);
    EXPECT_EQ(TGenericDoubleList().GetFirstValue(), 0.0);
    EXPECT_EQ(TGenericDoubleList({4, 1}).GetFirstValue(), 4.0);
    EXPECT_EQ(TValueDoublelist({0, 1e-13, -2, 3}).AnzahlValuesUngleichNull(), 2);
    EXPECT_EQ(TValueDoublelist().AnzahlValuesUngleichNull(), 0);
    EXPECT_EQ(TValueDoublelist().MinValue(), 2147483647.0);
    EXPECT_EQ(TValueDoublelist({5, -1, 7}).MinValue(), -1.0);
    EXPECT_EQ(TValueDoublelist({3e9}).MinValue(), 2147483647.0);
    TValueDoublelist list;
    EXPECT_EQ(list.Add(2.5), 0);
    EXPECT_EQ(list.Add(1.5), 1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], 1.5);
}
