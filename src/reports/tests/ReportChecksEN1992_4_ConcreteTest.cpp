/*
 * Checks the text rows that the pull-out, pry-out and splitting checks of EN 1992-4 write for
 * hand-filled result records. SetUp fills the records of one anchor load; a test changes flags,
 * utilisations, fire class, concrete type or channel position, runs a check on m and compares
 * m->rows() with literal strings. Rows accumulate over calls on the same m, so fresh() comes
 * before a run that is to be compared on its own. Printed results are the stored values: changing
 * fire or concrete changes symbols and factors, while the result figures stay the same.
 */
#include "CheckRecords.h"
#include "EN1992_4ChecksFixture.h"

#include "model/AnchorLoad.h"

namespace {

// Derives the fourth argument from nrkc with the 2.00 for k8 and the 1.50 for γMc that the
// expected rows print: 16 gives 16 · 2 / 1.5 = 21.33, and 12 gives 16.00. A change of those two
// factors in the records has to be followed here.
void fillPryout(TCustomQuerPryOutEN1992_4& r, double eta, double nrkc) {
    fillPryout(r, eta, nrkc, nrkc * 2 / 1.5);
}

class ConcreteChecksTest : public ENChecksTest {
protected:
    // The base SetUp runs first because the tests use the m and position of the base fixture. The
    // figures below are printed as stored and need not recompute: 7.5 · 100 · 25 / 1.5 would be
    // 12.5 kN, but the pull-out row shows the 20.00 of FNrdp. The utilisations are percentages, so
    // FEta = 30 prints as 0.30.
    void SetUp() override {
        ENChecksTest::SetUp();
        TZugHerausziehenEN1992_4& p = *anchor.FZugHerausziehen;
        p.FNWGefuehrt = true;
        p.FEta = 30;
        p.FNEda = 6;
        p.Fk2 = 7.5;
        p.FAh = 100;
        p.Ffck = 25;
        p.FGammaMp = 1.5;
        p.FNrdp = 20;
        fillPryout(*anchor.FQuerYPryout, 20, 16);
        // The four pry-out records get different loads (3, 1, 7 and 8) and different utilisations
        // (20, 10, 60 and 70), so a printed row tells which record it was read from. Keep them
        // distinct, or a mix-up of directions or of plain and reinforced records would go
        // unnoticed.
        anchor.FQuerYPryout->FVeday = 3;
        fillPryout(*anchor.FQuerXPryout, 10, 16);
        anchor.FQuerXPryout->FVedax = 1;
        fillPryout(*anchor.FQuerYPryoutWithReinforcement, 60, 12);
        anchor.FQuerYPryoutWithReinforcement->FVeday = 7;
        fillPryout(*anchor.FQuerXPryoutWithReinforcement, 70, 12);
        anchor.FQuerXPryoutWithReinforcement->FVedax = 8;
        TZugSpaltenEN1992_4& s = *anchor.FZugSpalten;
        s.FNWGefuehrt = true;
        s.FEta = 45;
        s.FNEda = 6;
        s.Fk1 = 8.9;
        s.Ffck = 25;
        s.Fhef = 100;
        // 8.9 · 25^0.5 · 100^1.5 N is 44.5 kN, and the factor 100 / 200 of the R60 form halves it
        // to this 22.25 kN. The plain and the λ form print the same 22.25, since the figure is
        // read and not worked out from the factors beside it.
        s.FNrkc0 = 22.25;
        s.Fk2 = 7.5;
        s.FAh = 100;
        s.FNrkp = 18.75;
        // The smaller of FNrkp and FNrkc0, as the min row prints it: min(18.75; 22.25) = 18.75. If
        // either of them changes, this value has to be set again by hand.
        s.FNrk0 = 18.75;
        s.FPsiAN = 0.5;
        s.FPsi_ch_sN = 0.9;
        s.FPsi_ch_eN = 1;
        s.FPsi_ch_cN = 0.8;
        s.FPsi_ren = 1;
        s.FPsi_hsp = 1.2;
        s.FGammamsp = 1.5;
        // 18.75 · 0.90 · 1.00 · 0.80 · 1.00 · 1.20 / 1.50 = 10.80, without FPsiAN. The two-rail
        // form prints the additional factor 0.50 and still ends in 10.80.
        s.FNRdsp = 10.8;
    }
    // GoogleTest builds a new fixture object for each test, so changes to these records do not
    // reach the next test. Within one test they last, also across fresh(), and have to be set back
    // by hand.
    TAnchorLoadEN1992_4 anchor;
    const QString suffix = QStringLiteral(" (A2)");
};

} // namespace

TEST_F(ConcreteChecksTest, PullOutByConcreteAndFireClass) {
    // The number in a member name is the index of its row in rows(): row 0 is the title, row 1 the
    // load, line2 the resistance and beta the closing utilisation row. The case structs further
    // down follow the same numbering.
    struct Case {
        TFeuerwiderstandsdauer fire;
        bool lightweight;
        const char* line2;
        const char* beta;
    };
    // R60 and R120 differ in the leading factor, 0.25 against 0.20, and both switch the symbols to
    // their fi form. The lightweight case is run at R90 to show that λ then takes the place of the
    // fire factor. λ prints as 0.67 here but as 0.7 in the pry-out and splitting rows.
    const Case cases[] = {
        {fwdNone, false, "  NRd,p | = k2 · Ah · fck / γMp = 7.5 · 100.00 mm2 · 25.00 N/mm2 / 1.50 = 20.00 kN",
         "  βN | = NaEd / NRd,p = 0.30 ≤ 1"},
        {fwdR60, false,
         "  NRd,p,fi | = 0.25 · k2 · Ah · fck / γMc,fi = 0.25 · 7.5 · 100.00 mm2 · 25.00 N/mm2 / 1.50 = "
         "20.00 kN",
         "  βN | = NaEd / NRd,p,fi = 0.30 ≤ 1"},
        {fwdR120, false,
         "  NRd,p,fi | = 0.20 · k2 · Ah · fck / γMc,fi = 0.20 · 7.5 · 100.00 mm2 · 25.00 N/mm2 / 1.50 = "
         "20.00 kN",
         "  βN | = NaEd / NRd,p,fi = 0.30 ≤ 1"},
        // Lightweight concrete: the λ form of the resistance, the fire form of the utilisation.
        {fwdR90, true,
         "  NRd,p | = λ · k2 · Ah · fck / γMp = 0.67 · 7.5 · 100.00 mm2 · 25.00 N/mm2 / 1.50 = 20.00 kN",
         "  βN | = NaEd / NRd,p,fi = 0.30 ≤ 1"},
    };
    // Fire class and concrete type are both set in each pass, so nothing is left over from the
    // case before. Comparing the whole list also catches a missing or an additional row.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fire));
        fire(c.fire);
        lightweight(c.lightweight);
        fresh().NachweisHerausziehen(suffix, &anchor);
        EXPECT_EQ(m->rows(), QStringList({u8("«1342» (A2) | «300002»"), u8("  NaEd | = 6.00 kN"), u8(c.line2),
                                          u8(c.beta)}));
    }
}

TEST_F(ConcreteChecksTest, UnperformedAndOverTheLimit) {
    // A record that was not performed still prints its title, with an empty verdict, and the
    // «1335» row. A null anchor load prints nothing.
    anchor.FZugHerausziehen->FNWGefuehrt = false;
    m->NachweisHerausziehen(suffix, &anchor);
    EXPECT_EQ(m->rows(), QStringList({u8("«1342» (A2) | "), u8("  «1335» | ")}));
    fresh().NachweisHerausziehen(suffix, nullptr);
    EXPECT_TRUE(m->rows().isEmpty());

    anchor.FZugHerausziehen->FNWGefuehrt = true;
    // 100.4 is chosen because 1.004 prints as 1.00 and yet exceeds the limit. The verdict, the >
    // sign and allOK() therefore have to come from the unrounded utilisation and not from the
    // printed figure.
    anchor.FZugHerausziehen->FEta = 100.4;
    fresh().NachweisHerausziehen(suffix, &anchor);
    EXPECT_EQ(m->rows().first(), u8("«1342» (A2) | «1334»"));
    EXPECT_EQ(m->rows().last(), u8("  βN | = NaEd / NRd,p = 1.00 > 1"));
    EXPECT_FALSE(m->allOK());
    // With this option the same 100.4 passes: the title turns to «300002», the sign to ≈ and
    // allOK() to true. The option is set after fresh(), and without fresh() the first row would
    // still be the failed title of the run before.
    fresh().registry().Auslastung105 = true;
    m->NachweisHerausziehen(suffix, &anchor);
    EXPECT_EQ(m->rows().first(), u8("«1342» (A2) | «300002»"));
    EXPECT_EQ(m->rows().last(), u8("  βN | = NaEd / NRd,p = 1.00 ≈ 1.00"));
    EXPECT_TRUE(m->allOK());
}

TEST_F(ConcreteChecksTest, PryoutLinesInBothDirections) {
    m->NachweisPryoutY(suffix, &anchor);
    m->NachweisPryoutX(suffix, &anchor);
    // rows() shows exponents without their markup, so 250.5 stands for 25^0.5 and 1001.5 for
    // 100^1.5. That is why the last check of this test looks for ^{0.5} in the raw text of the
    // row. Both directions write to the same m, seven rows each, y first.
    EXPECT_EQ(m->rows(),
              QStringList({u8("«20000034» Y  (A2) | «300002»"), u8("  VayEd | = 3.00 kN"),
                           u8("  N0Rk,c | = k1 · fck0.5 · hef1.5 = 8.9 · 250.5 · 1001.5 = 22.25 kN"),
                           u8("  NRk,c | = N0Rk,c · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N"),
                           u8("   | = 22.25 kN · 0.90 · 1.00 · 0.80 · 1.00  = 16.00 kN"),
                           u8("  VRd,cp | = k8 · NRk,c / γMc = 2.00 · 16.00 kN / 1.50 = 21.33 kN"),
                           u8("  βV | = VaEd / VRd,cp = 0.20 ≤ 1"), u8("«20000034» X  (A2) | «300002»"),
                           u8("  VaxEd | = 1.00 kN"),
                           u8("  N0Rk,c | = k1 · fck0.5 · hef1.5 = 8.9 · 250.5 · 1001.5 = 22.25 kN"),
                           u8("  NRk,c | = N0Rk,c · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N"),
                           u8("   | = 22.25 kN · 0.90 · 1.00 · 0.80 · 1.00  = 16.00 kN"),
                           u8("  VRd,cp | = k8 · NRk,c / γMc = 2.00 · 16.00 kN / 1.50 = 21.33 kN"),
                           u8("  βV | = VaEd / VRd,cp = 0.10 ≤ 1")}));
    // The exponents are superscripts of the symbolic and of the numeric half.
    EXPECT_EQ(m->level4()[1]->s2.count(m->Notation(QStringLiteral("^{0.5}"))), 2);
}

TEST_F(ConcreteChecksTest, PryoutByConcreteFireAndChannelPosition) {
    struct Case {
        TFeuerwiderstandsdauer fire;
        bool lightweight;
        bool twoRails;
        const char* line2;
        const char* line3;
        const char* line4;
        const char* line5;
        const char* beta;
    };
    // The cases separate the three influences. Fire alone puts hef / 200 in front, with another
    // 0.8 at R120. Two rails alone, in the last case, add ψA,N and its 0.50 to rows 3 and 4. The
    // R90 case combines lightweight concrete with two rails: row 2 takes λ and has no fi symbol,
    // while the rows after it keep theirs.
    const Case cases[] = {
        {fwdR60, false, false,
         "  N0Rk,c,fi | = hef / 200 · k1 · fck0.5 · hef1.5 = 100.00 / 200 · 8.9 · 250.5 · 1001.5 = 22.25 kN",
         "  NRk,c,fi | = N0Rk,c,fi · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N",
         "   | = 22.25 kN · 0.90 · 1.00 · 0.80 · 1.00  = 16.00 kN",
         "  VRd,cp,fi | = k8 · NRk,c,fi / γMc,fi = 2.00 · 16.00 kN / 1.50 = 21.33 kN",
         "  βV | = VaEd / VRd,cp,fi = 0.20 ≤ 1"},
        {fwdR120, false, false,
         "  N0Rk,c,fi | = 0.8 · hef / 200 · k1 · fck0.5 · hef1.5 = 0.8 · 100.00 / 200 · 8.9 · 250.5 · 1001.5 "
         "= 22.25 "
         "kN",
         "  NRk,c,fi | = N0Rk,c,fi · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N",
         "   | = 22.25 kN · 0.90 · 1.00 · 0.80 · 1.00  = 16.00 kN",
         "  VRd,cp,fi | = k8 · NRk,c,fi / γMc,fi = 2.00 · 16.00 kN / 1.50 = 21.33 kN",
         "  βV | = VaEd / VRd,cp,fi = 0.20 ≤ 1"},
        {fwdR90, true, true, "  N0Rk,c | = λ · k1 · fck0.5 · hef1.5 = 0.7 · 8.9 · 250.5 · 1001.5 = 22.25 kN",
         "  NRk,c,fi | = N0Rk,c,fi · ψA,N · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N",
         "   | = 22.25 kN · 0.50 · 0.90 · 1.00 · 0.80 · 1.00  = 16.00 kN",
         "  VRd,cp,fi | = k8 · NRk,c,fi / γMc,fi = 2.00 · 16.00 kN / 1.50 = 21.33 kN",
         "  βV | = VaEd / VRd,cp,fi = 0.20 ≤ 1"},
        {fwdNone, false, true, "  N0Rk,c | = k1 · fck0.5 · hef1.5 = 8.9 · 250.5 · 1001.5 = 22.25 kN",
         "  NRk,c | = N0Rk,c · ψA,N · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N",
         "   | = 22.25 kN · 0.50 · 0.90 · 1.00 · 0.80 · 1.00  = 16.00 kN",
         "  VRd,cp | = k8 · NRk,c / γMc = 2.00 · 16.00 kN / 1.50 = 21.33 kN",
         "  βV | = VaEd / VRd,cp = 0.20 ≤ 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fire));
        fire(c.fire);
        lightweight(c.lightweight);
        // Set in both branches, so that a two-rail case does not carry over into a later one.
        position->Geometry().FChannelPosition = c.twoRails ? cpTwoRailsBracket : cpDecke;
        fresh().NachweisPryoutY(suffix, &anchor);
        const QStringList y = m->rows();
        EXPECT_EQ(y, QStringList({u8("«20000034» Y  (A2) | «300002»"), u8("  VayEd | = 3.00 kN"), u8(c.line2),
                                  u8(c.line3), u8(c.line4), u8(c.line5), u8(c.beta)}));
        // The x check prints the same lines on its own record.
        fresh().NachweisPryoutX(suffix, &anchor);
        const QStringList x = m->rows();
        ASSERT_EQ(x.size(), 7);
        // Rows 2 to 5 are the resistance. The title, the load (3.00 against 1.00 kN) and the
        // utilisation (0.20 against 0.10) differ by direction and are left out.
        EXPECT_EQ(x.mid(2, 4), y.mid(2, 4));
    }
}

TEST_F(ConcreteChecksTest, PryoutWithGoverningReinforcement) {
    anchor.FBewehrungMassgebendQuerY = true;
    anchor.FQuerYPryoutWithReinforcement->FHasSupplementaryReinforcement = true;
    anchor.FQuerXPryoutWithReinforcement->FHasSupplementaryReinforcement = true;
    // 120 fails while the reinforced x record, at 70, passes. The x part thus shows a failed title
    // above a utilisation row of 0.70 ≤ 1, which proves that the two come from different records.
    anchor.FQuerXPryout->FEta = 120; // the x title's verdict
    m->NachweisPryoutY(suffix, &anchor);
    m->NachweisPryoutX(suffix, &anchor);
    const QStringList rows = m->rows();
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(rows[0], u8("«20000034» Y  (A2) | «300002»"));
    EXPECT_EQ(rows[1], u8("  VayEd | = 7.00 kN"));
    // The 0.75 appears in the formula, but the result is the stored 12 · 2 / 1.5 = 16.00, the same
    // figure as in the x row without that factor.
    EXPECT_EQ(rows[5], u8("  VRd,cp | = 0.75 · k8 · NRk,c / γMc = 0.75 · 2.00 · 12.00 kN / 1.50 = 16.00 kN"));
    EXPECT_EQ(rows[6], u8("  βV | = VaEd / VRd,cp = 0.60 ≤ 1"));
    // x: the title from the plain record, the lines from the reinforced one, never the 0.75 form.
    EXPECT_EQ(rows[7], u8("«20000034» X  (A2) | «1334»"));
    EXPECT_EQ(rows[8], u8("  VaxEd | = 8.00 kN"));
    EXPECT_EQ(rows[12], u8("  VRd,cp | = k8 · NRk,c / γMc = 2.00 · 12.00 kN / 1.50 = 16.00 kN"));
    EXPECT_EQ(rows[13], u8("  βV | = VaEd / VRd,cp = 0.70 ≤ 1"));
    EXPECT_FALSE(m->allOK());

    // The reinforced y record not performed: its title and the not-governing line.
    anchor.FQuerYPryoutWithReinforcement->FNWGefuehrt = false;
    // The plain y record is still performed at this point, so the empty verdict shows that the y
    // title follows the reinforced record. For x it is the plain record that decides.
    fresh().NachweisPryoutY(suffix, &anchor);
    EXPECT_EQ(m->rows(), QStringList({u8("«20000034» Y  (A2) | "), u8("  «1335» | ")}));
    // The plain x record not performed: nothing follows its title.
    anchor.FQuerXPryout->FNWGefuehrt = false;
    fresh().NachweisPryoutX(suffix, &anchor);
    EXPECT_EQ(m->rows(), QStringList({u8("«20000034» X  (A2) | "), u8("  «1335» | ")}));
}

TEST_F(ConcreteChecksTest, SplittingLines) {
    m->NachweisSpaltenN(suffix, &anchor);
    EXPECT_EQ(m->rows(),
              QStringList({u8("«20000801» (A2) | «300002»"), u8("  NaEd | = 6.00 kN"),
                           u8("  N0Rk,c | = k1 · fck0.5 · hef1.5 = 8.9 · 250.5 · 1001.5 = 22.25 kN"),
                           u8("  NRk,p | = k2 · Ah · fck = 7.5 · 100.00 mm2 · 25.00 N/mm2 = 18.75 kN"),
                           u8("  N0Rk | min(NRk,p; N0Rk,c)"), u8("   | min(18.75 kN; 22.25 kN) = 18.75 kN"),
                           u8("  NRd,sp | = N0Rk · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N · ψh,sp / γMsp"),
                           u8("   | = 18.75 kN · 0.90 · 1.00 · 0.80 · 1.00 · 1.20 / 1.50 = 10.80 kN"),
                           u8("  βN | = NaEd / NRd,sp = 0.45 ≤ 1")}));

    anchor.FZugSpalten->FNWGefuehrt = false;
    fresh().NachweisSpaltenN(suffix, &anchor);
    EXPECT_EQ(m->rows(), QStringList({u8("«20000801» (A2) | "), u8("  «1335» | ")}));
    fresh().NachweisSpaltenN(suffix, nullptr);
    EXPECT_TRUE(m->rows().isEmpty());

    anchor.FZugSpalten->FNWGefuehrt = true;
    anchor.FZugSpalten->FEta = 100.4;
    // Here 100.4 is run with the option on, and again the printed 1.00 gets the ≈ sign and a
    // passing title.
    fresh().registry().Auslastung105 = true;
    m->NachweisSpaltenN(suffix, &anchor);
    EXPECT_EQ(m->rows().first(), u8("«20000801» (A2) | «300002»"));
    EXPECT_EQ(m->rows().last(), u8("  βN | = NaEd / NRd,sp = 1.00 ≈ 1.00"));
}

TEST_F(ConcreteChecksTest, SplittingByConcreteFireAndChannelPosition) {
    struct Case {
        TFeuerwiderstandsdauer fire;
        bool lightweight;
        bool twoRails;
        const char* line2;
        const char* line3;
        const char* line6;
        const char* line7;
        const char* beta;
    };
    // Rows 4 and 5, the minimum, are missing from the table because they read the same in each
    // case, without fi even under fire. With λ, rows 2 and 3 lose their fi as well, while the
    // design resistance and the utilisation keep it. Two rails put ψch,A,N and its 0.50 in front
    // of the other factors.
    const Case cases[] = {
        {fwdR60, false, false,
         "  N0Rk,c,fi | = hef / 200 · k1 · fck0.5 · hef1.5 = 100.00 / 200 · 8.9 · 250.5 · 1001.5 = 22.25 kN",
         "  NRk,p,fi | = 0.25 · k2 · Ah · fck = 0.25 · 7.5 · 100.00 mm2 · 25.00 N/mm2 = 18.75 kN",
         "  NRd,sp,fi | = N0Rk,fi · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N · ψh,sp / γMsp,fi",
         "   | = 18.75 kN · 0.90 · 1.00 · 0.80 · 1.00 · 1.20 / 1.50 = 10.80 kN",
         "  βN | = NaEd / NRd,sp,fi = 0.45 ≤ 1"},
        {fwdR120, false, false,
         "  N0Rk,c,fi | = 0.8 · hef / 200 · k1 · fck0.5 · hef1.5 = 0.8 · 100.00 / 200 · 8.9 · 250.5 · 1001.5 "
         "= 22.25 "
         "kN",
         "  NRk,p,fi | = 0.20 · k2 · Ah · fck = 0.20 · 7.5 · 100.00 mm2 · 25.00 N/mm2 = 18.75 kN",
         "  NRd,sp,fi | = N0Rk,fi · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N · ψh,sp / γMsp,fi",
         "   | = 18.75 kN · 0.90 · 1.00 · 0.80 · 1.00 · 1.20 / 1.50 = 10.80 kN",
         "  βN | = NaEd / NRd,sp,fi = 0.45 ≤ 1"},
        {fwdR90, true, true, "  N0Rk,c | = λ · k1 · fck0.5 · hef1.5 = 0.7 · 8.9 · 250.5 · 1001.5 = 22.25 kN",
         "  NRk,p | = λ · k2 · Ah · fck = 0.7 · 7.5 · 100.00 mm2 · 25.00 N/mm2 = 18.75 kN",
         "  NRd,sp,fi | = N0Rk,fi · ψch,A,N · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N · ψh,sp / γMsp,fi",
         "   | = 18.75 kN · 0.50 · 0.90 · 1.00 · 0.80 · 1.00 · 1.20 / 1.50 = 10.80 kN",
         "  βN | = NaEd / NRd,sp,fi = 0.45 ≤ 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fire));
        fire(c.fire);
        lightweight(c.lightweight);
        position->Geometry().FChannelPosition = c.twoRails ? cpTwoRailsBracket : cpDecke;
        fresh().NachweisSpaltenN(suffix, &anchor);
        EXPECT_EQ(m->rows(), QStringList({u8("«20000801» (A2) | «300002»"), u8("  NaEd | = 6.00 kN"),
                                          u8(c.line2), u8(c.line3), u8("  N0Rk | min(NRk,p; N0Rk,c)"),
                                          u8("   | min(18.75 kN; 22.25 kN) = 18.75 kN"), u8(c.line6),
                                          u8(c.line7), u8(c.beta)}));
    }
}
