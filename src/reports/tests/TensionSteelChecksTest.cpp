// The steel checks under tension of the AS 5216 and EN 1992-4 modules.
#include "CheckRecords.h"
#include "CheckRows.h"
#include "catalog/DBRailData.h"

namespace {

// Holds one set of filled check records that the AS 5216 and EN 1992-4 modules both print. The
// results are set by hand, so the tests look at the printed formulas and verdicts and not at the
// calculation.
class TensionSteelChecksTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        fillAnchorSteelTension(anchor);
        auto& l = *load.FZugProfilschenkel;
        l.FNWGefuehrt = true;
        // The printed ratio is taken from FEta: the lip lines end in 0.60, although 6 / 7.2 would
        // be 0.83.
        l.FEta = 60;
        l.FNEd_cb = 6;
        l.FNrks_l = 12;
        l.FNrks_l_0 = 14;
        l.FPsilN = 0.9;
        l.FGammaMsl = 1.5;
        l.FNRds_l = 7.2;
        auto& b = *load.FZugSchraube;
        b.FNWGefuehrt = true;
        // Here the numbers agree with each other: 25 / 1.25 = 20 kN and 6 / 20 = 0.30.
        b.FEta = 30;
        b.FNEd_cb = 6;
        b.FGammaMs = 1.25;
        b.FNrks = 25;
        b.FNRds = 20;
        auto& f = *load.FZugBiegungSchiene;
        f.FNWGefuehrt = true;
        f.FEta = 70;
        // Moments are stored in the unit they are printed in, Nm: 750 / 1.5 = 500 and 350 / 500 =
        // 0.70.
        f.FMEd_ch = 350;
        f.FMRks_flex = 750;
        f.FGammaMs_flex = 1.5;
        f.FMRds_flex = 500;
    }
    // The duration belongs to the position and not to the check record, so it has to be set before
    // a check is printed.
    void setFire(TFeuerwiderstandsdauer aDuration) { position->Loads().FFeuerwiderstandsdauer = aDuration; }

    TAnchorLoadAS5216 anchor;
    TDesignLoadAS5216 load;
    const QString suffix = QStringLiteral(" (A1)");
};

} // namespace

TEST_F(TensionSteelChecksTest, RecordStatesGiveRowLinesAndVerdict) {
    // Not performed: the row and the single «1335» line.
    anchor.FZugAnker->FNWGefuehrt = false;
    AS m;
    m.NachweisAnkerN(suffix, &anchor);
    EXPECT_EQ(m.rows(), QStringList{QStringLiteral("«1337» (A1)|")});
    EXPECT_EQ(m.lines(), QStringList{QStringLiteral("«1335» | ")});
    // No anchor record: nothing. No check record: the row alone.
    m.NachweisAnkerN(suffix, nullptr);
    // The module collects rows over several calls, so the counts here are running totals: a null
    // anchor record leaves the total at 1.
    EXPECT_EQ(m.rows().size(), 1);
    // Removing the connection record while the anchor remains still adds a row, but no detail
    // line, so the line count stays at 1.
    anchor.FZugAnkerSchiene.reset();
    m.NachweisVerbindungN(suffix, &anchor);
    EXPECT_EQ(m.rows().size(), 2);
    EXPECT_EQ(m.lines().size(), 1);
    // A check that was not performed or has no record does not count as failed.
    EXPECT_TRUE(m.allOK());

    // Over the limit: «1334» on the row, FAllOK cleared and only the last line with a verdict.
    anchor.FZugAnker->FNWGefuehrt = true;
    // 125 contradicts 8 kN against 20 kN on purpose: the last line must print 1.25 > 1 from FEta.
    anchor.FZugAnker->FEta = 125;
    EN e;
    e.NachweisAnkerN(suffix, &anchor);
    EXPECT_EQ(e.rows(), QStringList{QStringLiteral("«1337» (A1)|«1334»")});
    EXPECT_FALSE(e.allOK());
    EXPECT_EQ(e.lines(),
              Lines({"NaEd | = 8.00 kN", "NRd,s,a | = NRk,s,a / γMs,sa = 30.00 kN / 1.50 = 20.00 kN",
                     "βN | = NaEd / NRd,s,a = 1.25 > 1"}));
}

TEST_F(TensionSteelChecksTest, AnchorSteelLinesOfBothFamilies) {
    struct Case {
        const char* name;
        bool en;
        TFeuerwiderstandsdauer fire;
        TAnkertyp type;
        double gamma;
        QStringList line2;
    };
    // The AS lines print the factor as 1/γ: 1.5 gives 0.67, 1.25 gives 0.8, and 0 gives "–"
    // because there is nothing to divide by. The resistance stays 20.00 kN, as it is read from the
    // record. In fire the rebar formula gives way to the plain force of 30.00 kN.
    const Case cases[] = {
        {"AS γ 1.5", false, fwdNone, atR, 1.5,
         Lines({"NRd,s,a | = ϕMs,sa · NRk,s,a = 0.67 · 30.00 kN = 20.00 kN"})},
        {"AS γ 1.25", false, fwdNone, atR, 1.25,
         Lines({"NRd,s,a | = ϕMs,sa · NRk,s,a = 0.8 · 30.00 kN = 20.00 kN"})},
        {"AS γ 0", false, fwdNone, atR, 0, Lines({"NRd,s,a | = ϕMs,sa · NRk,s,a = – · 30.00 kN = 20.00 kN"})},
        {"AS rebar", false, fwdNone, atRT, 1.5,
         Lines({"NRd,s,a | = ϕMs,R · NRk,s,a = 0.67 · π / 4 · 12.02 · 500.00 N/mm² = 20.00 kN"})},
        {"AS rebar R30", false, fwdR30, atRT, 1.5,
         Lines({"NRd,s,a,fi | = ϕMs,fi · NRk,s,a,fi = 0.67 · 30.00 kN = 20.00 kN"})},
        {"AS R120", false, fwdR120, atR, 1.5,
         Lines({"NRd,s,a,fi | = ϕMs,fi · NRk,s,a,fi = 0.67 · 30.00 kN = 20.00 kN"})},
        {"EN rebar", true, fwdNone, atRT, 1.5,
         Lines({"NRd,s,a | = NRk,s,a / γMs,R = π / 4 · 12.02 · 500.00 N/mm² / 1.50 = 20.00 kN"})},
        {"EN rebar R60", true, fwdR60, atRT, 1.5,
         Lines({"NRd,s,a,fi | = NRk,s,a,fi / γMs,fi = 30.00 kN / 1.50 = 20.00 kN"})},
    };
    // The diameter shows up as "12.02" in the rebar lines: 12.0 followed by the raised 2 of the
    // square, which loses its height in plain text.
    rail->EN1992_4()->SetRebarAnchor_ds(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFire(c.fire);
        rail->SetAnkertyp(c.type);
        anchor.FZugAnker->FGammaMs = c.gamma;
        // Any duration other than fwdNone switches the symbols to the "fi" form; its length makes
        // no difference here.
        const bool fire = c.fire != fwdNone;
        const QString rd = QString::fromUtf8(fire ? "NRd,s,a,fi" : "NRd,s,a");
        QStringList lines;
        if (c.en) {
            EN m;
            m.setRail(rail);
            m.NachweisAnkerN(suffix, &anchor);
            lines = m.lines();
            EXPECT_EQ(lines.value(0), QString::fromUtf8("NaEd | = 8.00 kN"));
            // 8 / 20 = 0.40 for both families; they differ in the symbol of the action, which is
            // why the first and last lines are checked per branch.
            EXPECT_EQ(lines.value(2), QString::fromUtf8("βN | = NaEd / %1 = 0.40 ≤ 1").arg(rd));
        } else {
            AS m;
            m.setRail(rail);
            m.NachweisAnkerN(suffix, &anchor);
            lines = m.lines();
            EXPECT_EQ(lines.value(0), QString::fromUtf8("Na,⁕ | = 8.00 kN"));
            EXPECT_EQ(lines.value(2), QString::fromUtf8("βN | = Na,⁕ / %1 = 0.40 ≤ 1").arg(rd));
        }
        // Ends the test before lines[1] is read from a list that is too short.
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[1], c.line2.value(0));
    }
}

TEST_F(TensionSteelChecksTest, PhiFollowsTheDecimalSeparator) {
    // Sets comma as the decimal sign and point as the other separator before the module formats
    // its numbers.
    platform::FormatSettings::setCurrent({u',', u'.'});
    AS m;
    m.NachweisAnkerN(suffix, &anchor);
    // The factor ϕ is formatted apart from the forces, so it is checked that it too reads 0,67 and
    // not 0.67.
    EXPECT_EQ(m.lines().value(1), Lines({"NRd,s,a | = ϕMs,sa · NRk,s,a = 0,67 · 30,00 kN = 20,00 kN"})[0]);
    // The raised and lowered parts of the AS action and the EN action are separate fragments.
    EXPECT_EQ(m.level4()[0]->s1, m.notationRich("N^{a,⁕}"));
    EN e;
    e.NachweisAnkerN(suffix, &anchor);
    EXPECT_EQ(e.level4()[0]->s1, e.notationRich("N^{a}_{Ed}"));
    // The second line names the resistance; its subscript is one fragment, while the action above
    // has a raised and a lowered part.
    EXPECT_EQ(e.level4()[1]->s1, e.notationRich("N_{Rd,s,a}"));
}

TEST_F(TensionSteelChecksTest, ConnectionLipBoltAndFlexureLines) {
    struct Case {
        const char* name;
        bool en;
        TFeuerwiderstandsdauer fire;
        // A plain function pointer, so the lambdas below must stay without captures. A null AS
        // pointer tells them to print with the EN module.
        void (*build)(AS*, EN*, const QString&, const TAnchorLoadAS5216&, const TDesignLoadAS5216&);
        QStringList lines;
    };
    const auto connection = [](AS* a, EN* e, const QString& s, const TAnchorLoadAS5216& r,
                               const TDesignLoadAS5216&) {
        a ? a->NachweisVerbindungN(s, &r) : e->NachweisVerbindungN(s, &r);
    };
    const auto lip = [](AS* a, EN* e, const QString& s, const TAnchorLoadAS5216&,
                        const TDesignLoadAS5216& l) {
        a ? a->NachweisLippeN(s, &l) : e->NachweisLippeN(s, &l);
    };
    // Has no EN branch and uses the AS pointer directly, so cases with this function must keep en
    // at false.
    const auto bolt = [](AS* a, EN*, const QString& s, const TAnchorLoadAS5216&, const TDesignLoadAS5216& l) {
        a->NachweisSchraubeN(s, &l);
    };
    const auto flexure = [](AS* a, EN* e, const QString& s, const TAnchorLoadAS5216&,
                            const TDesignLoadAS5216& l) {
        a ? a->NachweisSchienenbiegung(s, &l) : e->NachweisSchienenbiegung(s, &l);
    };
    // The connection shows 0.8 · 24 = 19.20 kN, and its ratio 0.50 is again the stored one, as 8 /
    // 19.2 would be 0.42. The EN lip lines print 14.00 kN beside an unchanged 7.20 kN, which
    // proves the resistance is not recalculated.
    const Case cases[] = {
        {"AS connection", false, fwdNone, connection,
         Lines({"Na,⁕ | = 8.00 kN", "NRd,s,c | = ϕMs,ca · NRk,s,c = 0.8 · 24.00 kN = 19.20 kN",
                "βN | = Na,⁕ / NRd,s,c = 0.50 ≤ 1"})},
        {"AS connection R90", false, fwdR90, connection,
         Lines({"Na,⁕ | = 8.00 kN", "NRd,s,c,fi | = ϕMs,fi · NRk,s,c,fi = 0.8 · 24.00 kN = 19.20 kN",
                "βN | = Na,⁕ / NRd,s,c,fi = 0.50 ≤ 1"})},
        {"EN connection R30", true, fwdR30, connection,
         Lines({"NaEd | = 8.00 kN", "NRd,s,c,fi | = NRk,s,c,fi / γMs,fi = 24.00 kN / 1.25 = 19.20 kN",
                "βN | = NaEd / NRd,s,c,fi = 0.50 ≤ 1"})},
        {"AS lip", false, fwdNone, lip,
         Lines({"Ncb,⁕ | = 6.00 kN", "NRd,s,l | = ϕMs,l · N0Rk,s,l · ψl,N = 0.67 · 12.00 · 0.90 kN = 7.20 kN",
                "βN | = Ncb,⁕ / NRd,s,l = 0.60 ≤ 1"})},
        {"AS lip R120", false, fwdR120, lip,
         Lines({"Ncb,⁕ | = 6.00 kN",
                "NRd,s,l,fi | = ϕMs,fi · N0Rk,s,l,fi · ψl,N = 0.67 · 12.00 kN · 0.90 = 7.20 kN",
                "βN | = Ncb,⁕ / NRd,s,l,fi = 0.60 ≤ 1"})},
        {"EN lip", true, fwdNone, lip,
         Lines({"NcbEd | = 6.00 kN", "NRd,s,l | = N0Rk,s,l · ψl,N / γMs,l = 14.00 kN · 0.90 / 1.50 = 7.20 kN",
                "βN | = NcbEd / NRd,s,l = 0.60 ≤ 1"})},
        {"EN lip R60", true, fwdR60, lip,
         Lines({"NcbEd | = 6.00 kN",
                "NRd,s,l,fi | = N0Rk,s,l,fi · ψl,N / γMs,fi = 14.00 kN · 0.90 / 1.50 = 7.20 kN",
                "βN | = NcbEd / NRd,s,l,fi = 0.60 ≤ 1"})},
        {"AS bolt", false, fwdNone, bolt,
         Lines({"Ncb,⁕ | = 6.00 kN", "NRd,s | = ϕMs · NRk,s = 0.80 · 25.00 kN = 20.00 kN",
                "βN | = Ncb,⁕ / NRd,s = 0.30 ≤ 1"})},
        {"AS bolt R30", false, fwdR30, bolt,
         Lines({"Ncb,⁕ | = 6.00 kN", "NRd,s,fi | =  ϕMs,fi · NRk,s,fi = 0.80 · 25.00 kN = 20.00 kN",
                "βN | = Ncb,⁕ / NRd,s,fi = 0.30 ≤ 1"})},
        {"AS flexure", false, fwdNone, flexure,
         Lines({"Mch,⁕ | = 350.00 Nm", "MRd,s,flex | = ϕMs,flex · MRk,s,flex = 0.67 · 750.00 Nm = 500.00 Nm",
                "βN | = Mch,⁕ / MRd,s,flex = 0.70 ≤ 1"})},
        {"EN flexure R120", true, fwdR120, flexure,
         Lines({"MchEd | = 350.00 Nm",
                "MRd,s,flex,fi | = MRk,s,flex,fi / γMs,fi = 750.00 Nm / 1.50 = 500.00 Nm",
                "βN | = MchEd / MRd,s,flex,fi = 0.70 ≤ 1"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFire(c.fire);
        // New modules for each case keep the lines of earlier cases out; the one that is not
        // chosen stays empty.
        AS a;
        EN e;
        c.build(c.en ? nullptr : &a, &e, suffix, anchor, load);
        EXPECT_EQ(c.en ? e.lines() : a.lines(), c.lines);
    }
    // The AS bolt's 1/γ with γ = 0 prints "–"; the verdict still follows FEta.
    setFire(fwdNone);
    load.FZugSchraube->FGammaMs = 0;
    AS a;
    a.NachweisSchraubeN(suffix, &load);
    EXPECT_EQ(a.lines().value(1), Lines({"NRd,s | = ϕMs · NRk,s = – · 25.00 kN = 20.00 kN"})[0]);
    // The row still carries the text of a fulfilled check, since FEta is 30 and the missing factor
    // affects only the printed formula.
    EXPECT_EQ(a.rows(), QStringList{QStringLiteral("«1340» (A1)|«300002»")});
}
