/*
 * Checks the rows printed for supplementary reinforcement and for rebar tails from hand-filled
 * records. The supplementary checks read the anchor load alone and run as a group of four through
 * supplementary(). The rebar tails exist on the anchor load and on the design load;
 * NachweiseKantenbewehrung prints one steel and bond pair of them, and the suffix in the titles
 * tells which. The bar diameter of the tails comes from the channel set on m, so a test that calls
 * fresh() sets the channel again before it expects a diameter.
 */
#include "EN1992_4ChecksFixture.h"

#include "catalog/DBRailData.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"

#include <cmath>

namespace {

// FVed is derived from eta so that load and utilisation agree in the printed row: 40 gives 40 ·
// 34.78 / 100 = 13.91 kN and 13.91 / 34.78 = 0.40. The resistance is 50 / 1.15 / 1.25 = 34.78.
// Sets FNWGefuehrt, so a test that wants the record unperformed clears it after this call.
void fillSteel(TQuerRebarTailsStahlEN1992_4& r, double eta) {
    r.FNWGefuehrt = true;
    r.FEta = eta;
    r.FAs_Fyk = 50;
    r.FGammaMsre = 1.15;
    r.Fx = 1.25;
    r.FV_Rdre = 34.78;
    r.FVed = eta * 34.78 / 100;
}

// Sample values that are printed as they stand and do not all follow from each other. The closing
// row shows eta, for example 0.60, although 236.11 / 250 beside it is 0.94. FNa_Ed = 10 · 1.25 and
// Ffbd = 2.25 · 1.2 do agree with their factors.
void fillBond(TQuerRebarTailsVerbundEN1992_4& r, double eta) {
    r.FNWGefuehrt = true;
    r.FEta = eta;
    r.FIsNormalBeton = true;
    r.FVed = 10;
    r.Fx = 1.25;
    r.FNa_Ed = 12.5;
    r.FEta1 = 1;
    r.FEta2 = 1;
    r.Ffctd = 1.2;
    r.Ff_lctd = 0.9;
    r.Ffbd = 2.7;
    r.FSigma_sd = 300;
    r.FSigmaRd = 435;
    r.Fl_b_rqd = 277.78;
    r.Fc_d = 30;
    r.FAlpha2 = 0.9;
    r.Fl_bd = 236.11;
    r.Fl_bMin = 100;
    r.Flb = 250;
}

class ReinforcementChecksTest : public ENChecksTest {
protected:
    void SetUp() override {
        ENChecksTest::SetUp();
        m->channel() = rail;
        // The 8.00 mm in the rebar tail rows is this value; the tail records hold no diameter of
        // their own.
        rail->EN1992_4()->SetRebartail_ds(8);
        TZugZulageBewehrungEN1992_4& zn = *anchor.FZugZulagebewehrung;
        zn.FNWGefuehrt = true;
        zn.FEta = 50;
        // The four supplementary records have results that fit their factors, here 23 / 1.15 = 20,
        // and the utilisations 50, 40, 30 and 20, which tell the checks apart where two of them
        // share a title.
        zn.FNEdrea = 10;
        zn.FNRkre = 23;
        zn.FGammaMsre = 1.15;
        zn.FNRdre = 20;
        TZugVerbundversagenEN1992_4& vn = *anchor.FZugVerbundversagen;
        vn.FNWGefuehrt = true;
        vn.FEta = 40;
        vn.FNEdrea = 10;
        vn.FNrda = 25;
        TQuerZulageBewehrungEN1992_4& zv = *anchor.FQuerZulagebewehrung;
        zv.FNWGefuehrt = true;
        zv.FEta = 30;
        zv.FVeda = 6;
        zv.FAnzahlWirksam = 2;
        zv.FDiameter = 10;
        zv.Ffyk = 500;
        // 2 · π / 4 · 10² · 500 N = 78.54 kN, and FNrdrea below is 78.54 / 1.15 / 1.25 = 54.64.
        zv.FVrkre = 78.54;
        zv.FGammaMsre = 1.15;
        zv.FExzentrizitaet = 1.25;
        zv.FNrdrea = 54.64;
        TQuerVerbundversagenEN1992_4& vv = *anchor.FQuerVerbundversagen;
        vv.FNWGefuehrt = true;
        vv.FEta = 20;
        vv.FVeda = 6;
        vv.Fl_1 = 150;
        vv.FDiameter = 10;
        vv.Ffbd = 2.7;
        vv.FAlpha = 0.7;
        vv.FExzentrizitaet = 1.25;
        // 150 · π · 10 · 2.7 / 0.7 / 1.25 N = 14.54 kN.
        vv.FNrdrea = 14.54;
    }
    // The four supplementary-reinforcement checks in the order of the check tree.
    QStringList supplementary() {
        fresh().channel() = rail;
        m->NachweisZusatzbewehrungN(suffix, &anchor);
        m->NachweisVerankerungN(suffix, &anchor);
        m->NachweisZusatzbewehrungV(suffix, &anchor);
        m->NachweisVerankerungV(suffix, &anchor);
        return m->rows();
    }
    TAnchorLoadEN1992_4 anchor;
    TDesignLoadEN1992_4 load;
    const QString suffix = QStringLiteral(" (A1)");
    // Differs from the anchor suffix so that a title shows which of the two loads supplied the
    // tail records.
    const QString loadSuffix = QStringLiteral(" (L3)");
};

} // namespace

TEST_F(ReinforcementChecksTest, SupplementaryChecksWithAndWithoutFire) {
    const QStringList plain = supplementary();
    EXPECT_EQ(plain, QStringList({
                         u8("«1344» (A1) | «300002»"),
                         u8("  NEd,re | = 10.00 kN"),
                         u8("  NRd,re | = NRk,re / γMs,re = 23.00 kN / 1.15 = 20.00 kN"),
                         u8("  βN | = NEd,re / NRd,re = 0.50 ≤ 1"),
                         u8("«1345» (A1) | «300002»"),
                         u8("  NEd,re | = 10.00 kN"),
                         u8("  NRd,a | = 25.00 kN"),
                         u8("  βN | = NEd,re / NRd,a = 0.40 ≤ 1"),
                         u8("«1344» (A1) | «300002»"),
                         u8("  VEd,re | = 6.00 kN"),
                         u8("  NRk,re,a | = nre * π  / 4 * ø2 * fyk"),
                         u8("   | = 2 · π / 4 · (10 mm)2 · 500.00 N/mm2 = 78.54 kN"),
                         u8("  NRd,re,a | = NRk,re,a / γMs,re / x = 78.54 kN / 1.15 / 1.250 = 54.64 kN"),
                         u8("  βV | = VEd,re / NRd,re = 0.30 ≤ 1"),
                         u8("«1345» (A1) | «300002»"),
                         u8("  VEd,re | = 6.00 kN"),
                         u8("  NRd,a | = l1 · π · ø · fbd / α / x "),
                         u8("   | = 150.00 mm · π · 10 mm · 2.70 N/mm2 / 0.70 / 1.250 = 14.54 kN"),
                         u8("  βV | = VEd,re / NRd,a = 0.20 ≤ 1"),
                     }));

    fire(fwdR30);
    // Fire changes nine rows, those with resistance symbols. Titles, loads and the rows of plain
    // numbers, 11 and 17, stay as they are, and so do the results, because the records are the
    // same.
    QStringList expected = plain;
    expected[2] = u8("  NRd,re,fi | = NRk,re,fi / γMs,fi = 23.00 kN / 1.15 = 20.00 kN");
    expected[3] = u8("  βN | = NEd,re / NRd,re,fi = 0.50 ≤ 1");
    expected[6] = u8("  NRd,a,fi | = 25.00 kN");
    expected[7] = u8("  βN | = NEd,re / NRd,a,fi = 0.40 ≤ 1");
    expected[10] = u8("  NRk,re,a,fi | = nre * π  / 4 * ø2 * fyk");
    expected[12] = u8("  NRd,re,a,fi | = NRk,re,a,fi / γMs,fi / x = 78.54 kN / 1.15 / 1.250 = 54.64 kN");
    expected[13] = u8("  βV | = VEd,re / NRd,re,fi = 0.30 ≤ 1");
    expected[16] = u8("  NRd,a,fi | = l1 · π · ø · fbd / α / x ");
    expected[18] = u8("  βV | = VEd,re / NRd,a,fi = 0.20 ≤ 1");
    EXPECT_EQ(supplementary(), expected);
}

TEST_F(ReinforcementChecksTest, SupplementaryRecordsNotPerformedOrFailing) {
    anchor.FZugZulagebewehrung->FNWGefuehrt = false;
    // An empty pointer and a record that was not performed both print nothing here, not even a
    // title. What remains is four rows of the second check and six of the third, hence the size of
    // 10 and the title of the third at index 4.
    anchor.FQuerVerbundversagen.reset();
    anchor.FQuerZulagebewehrung->FEta = 120;
    const QStringList rows = supplementary();
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[0], u8("«1345» (A1) | «300002»"));
    EXPECT_EQ(rows[4], u8("«1344» (A1) | «1334»"));
    EXPECT_EQ(rows[9], u8("  βV | = VEd,re / NRd,re = 1.20 > 1"));
    EXPECT_FALSE(m->allOK());
    fresh().NachweisZusatzbewehrungN(suffix, nullptr);
    m->NachweisVerankerungV(suffix, nullptr);
    EXPECT_TRUE(m->rows().isEmpty());
}

TEST_F(ReinforcementChecksTest, RebarTailLines) {
    fillSteel(*load.FQuerRebarTailsStahl, 40);
    fillBond(*load.FQuerRebarTailsVerbund, 60);
    // The anchor's tail records are not filled in this test, so the pair of the design load is
    // printed and both titles carry (L3). Six steel rows are followed by fourteen bond rows.
    m->NachweiseKantenbewehrung(suffix, loadSuffix, &anchor, &load);
    EXPECT_EQ(m->rows(),
              QStringList({
                  u8("«20000442» (L3) | «300002»"),
                  u8("  As · fyk | = 50.00 kN"),
                  u8("  VRd,re | = As · fyk / γMs,re / x"),
                  u8("   | = 50.00 kN / 1.15 / 1.25  = 34.78 kN"),
                  u8("  max VEd | = 13.91 kN"),
                  u8("  βV | = max VEd / VRd,re = 13.91 kN / 34.78 kN = 0.40 ≤ 1"),
                  u8("«20000443» (L3) | «300002»"),
                  u8("  NaEd | = max VEd · x  = 10.00 kN · 1.25 = 12.50 kN"),
                  u8("  fbd | = 2.25 · η1 · η2 · fctd = 2.25 · 1.0 · 1.0 · 1.20 N/mm2 = 2.70 N/mm2"),
                  u8("  σsd | = NaEd / ( π / 4 · (db )2) = 12.50 kN / ( π / 4 · ( 8.00 mm )2= 300.00 N/mm2 ≤ "
                     "435.00 "
                     "N/mm2"),
                  u8("  lb,rqd | = db/ 4 · σsd / fbd = 8.00 mm / 4 · 300.00 N/mm2 / 2.70 N/mm2 = 277.78 mm"),
                  u8("  cd | = 30.00 mm"),
                  u8("  0.70 ≤ α2≤ 1.0 | "),
                  u8("  α2 | = 1 - 0.15 · ( cd - db) / db"),
                  u8("   | = 0.90"),
                  u8("  lbd | = α1 · α2 · α3 · α4 · α5 · lb,rqd"),
                  u8("   |  = 1.0 · 0.9 · 1.0 · 1.0 · 1.0 · 277.78 mm = 236.11 mm"),
                  u8("  lb,min | = max( 0.3 · lb,rqd; 10 · db; 100 mm) = max( 0.3 · 277.78 mm; 10 · 8.00 mm; "
                     "100 mm)"),
                  u8("   | = 100.00 mm"),
                  u8("  βV | = max( σsd / σRd; lbd / lb)= max( 300.00 N/mm2 / 435.00 N/mm2 ; 236.11 mm / "
                     "250.00 mm ) = "
                     "0.60 ≤ 1"),
              }));
    // The two headlines open the steel and the bond part.
    ASSERT_EQ(m->level2().size(), 2u);
    // The headlines are held in level2() and do not appear in rows(). Comparing the end leaves
    // open what stands before the text id.
    EXPECT_TRUE(m->level2()[0]->s1.endsWith(u8("«20000440»")));
    EXPECT_TRUE(m->level2()[1]->s1.endsWith(u8("«20000441»")));
}

TEST_F(ReinforcementChecksTest, RebarTailMarksIgnoreTheOption) {
    struct Case {
        double eta;
        double sigma;
        const char* steelEnd;
        const char* sigmaMark;
    };
    const double nan = std::nan("");
    // Both limits are inclusive: 100 and 435 still get ≤. 100.5 prints as 1.00 but is marked >,
    // even with the option on. A NaN prints as – and is marked >, so a missing value does not
    // pass. The last case shows that the stress mark and the utilisation are judged separately.
    const Case cases[] = {
        {100, 300, "= 1.00 ≤ 1", "N/mm2 ≤ 435.00"},
        {100.5, 435, "= 1.00 > 1", "N/mm2 ≤ 435.00"},
        {nan, 436, "= – > 1", "N/mm2 > 435.00"},
        {50, nan, "= 0.50 ≤ 1", "N/mm2 > 435.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eta);
        fillSteel(*load.FQuerRebarTailsStahl, c.eta);
        fillBond(*load.FQuerRebarTailsVerbund, c.eta);
        load.FQuerRebarTailsVerbund->FSigma_sd = c.sigma;
        fresh().channel() = rail;
        // Belongs after fresh(), since it is meant for the m that prints next. The rows must come
        // out as if it were off.
        m->registry().Auslastung105 = true;
        m->NachweiseKantenbewehrung(suffix, loadSuffix, &anchor, &load);
        const QStringList rows = m->rows();
        ASSERT_EQ(rows.size(), 20);
        EXPECT_TRUE(rows[5].endsWith(u8(c.steelEnd))) << rows[5].toStdString();
        EXPECT_TRUE(rows[19].endsWith(u8(c.steelEnd))) << rows[19].toStdString();
        EXPECT_TRUE(rows[9].contains(u8(c.sigmaMark))) << rows[9].toStdString();
    }
}

TEST_F(ReinforcementChecksTest, RebarTailPairChoice) {
    struct Case {
        double anchorMax, loadMax;
        bool loadPresent;
        const char* suffix;
    };
    const Case cases[] = {
        {80, 80, true, " (L3)"}, // equal maxima: the design load
        {81, 80, true, " (A1)"}, // the larger anchor maximum
        {79, 80, true, " (L3)"},
        {80, 0, false, " (A1)"}, // no design load: the anchor pair alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchorMax);
        // The larger part is the steel for the anchor and the bond for the design load, so
        // comparing a single part would choose wrongly. With 79 against 80, steel alone is 79 to
        // 40 and would pick the anchor, yet the design load is expected. With 81 against 80, bond
        // alone is 40.5 to 80 and would pick the design load.
        fillSteel(*anchor.FQuerRebarTailsStahl, c.anchorMax);
        fillBond(*anchor.FQuerRebarTailsVerbund, c.anchorMax / 2);
        fillSteel(*load.FQuerRebarTailsStahl, c.loadMax / 2);
        fillBond(*load.FQuerRebarTailsVerbund, c.loadMax);
        fresh().channel() = rail;
        m->NachweiseKantenbewehrung(suffix, loadSuffix, &anchor, c.loadPresent ? &load : nullptr);
        const QStringList rows = m->rows();
        ASSERT_EQ(rows.size(), 20);
        // Both titles are checked because steel and bond are taken from the same load, never
        // mixed.
        EXPECT_EQ(rows[0], u8("«20000442»") + u8(c.suffix) + u8(" | «300002»"));
        EXPECT_EQ(rows[6], u8("«20000443»") + u8(c.suffix) + u8(" | «300002»"));
    }
    // Neither pair performed: nothing, not even the headlines.
    anchor.FQuerRebarTailsStahl->FNWGefuehrt = false;
    anchor.FQuerRebarTailsVerbund->FNWGefuehrt = false;
    load.FQuerRebarTailsStahl->FNWGefuehrt = false;
    load.FQuerRebarTailsVerbund->FNWGefuehrt = false;
    fresh().NachweiseKantenbewehrung(suffix, loadSuffix, &anchor, &load);
    EXPECT_TRUE(m->rows().isEmpty());
    EXPECT_TRUE(m->level2().empty());
}

TEST_F(ReinforcementChecksTest, RebarTailsOnlyBondPerformedLightweightAndNoDiameter) {
    fillSteel(*load.FQuerRebarTailsStahl, 40);
    // Has to follow fillSteel, which sets the flag. The steel part shrinks to its title and the
    // «1335» row, so the bond rows start at index 2, four earlier than in the full output, and the
    // total is 2 + 14 = 16.
    load.FQuerRebarTailsStahl->FNWGefuehrt = false;
    fillBond(*load.FQuerRebarTailsVerbund, 60);
    // Switches the fbd row from fctd with 1.20 to flctd with 0.90; the result stays at the stored
    // 2.70.
    load.FQuerRebarTailsVerbund->FIsNormalBeton = false;
    fire(fwdR30); // the rebar tails have no fire form
    fresh().channel() = nullptr;
    m->NachweiseKantenbewehrung(suffix, loadSuffix, &anchor, &load);
    const QStringList rows = m->rows();
    ASSERT_EQ(rows.size(), 16);
    EXPECT_EQ(m->level2().size(), 2u);
    EXPECT_EQ(rows[0], u8("«20000442» (L3) | "));
    EXPECT_EQ(rows[1], u8("  «1335» | "));
    EXPECT_EQ(rows[2], u8("«20000443» (L3) | «300002»"));
    EXPECT_EQ(rows[4], u8("  fbd | = 2.25 · η1 · η2 · flctd= 2.25 · 1.0 · 1.0 · 0.90 N/mm2 = 2.70 N/mm2"));
    // Without channel data the bar diameter is missing and prints "–".
    EXPECT_TRUE(rows[5].contains(u8("( – mm )2"))) << rows[5].toStdString();
    EXPECT_TRUE(rows[6].contains(u8("= – mm / 4"))) << rows[6].toStdString();
}
