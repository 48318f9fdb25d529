// The concrete checks under tension of the AS 5216 and EN 1992-4 modules: pull-out, cone and splitting by
// concrete, fire class and channel position.
#include "CheckRecords.h"
#include "CheckRows.h"

namespace {

// The record carries finished results, and the expected texts print these beside the factors, not
// the product of the factors. In the R60 pull-out case 0.67 · 0.25 · 7.5 · 200 · 25 would be about
// 6.3 kN, yet the line ends with the stored 25.00 kN. A case therefore changes symbols and
// factors, while the results stay those of SetUp.
class ConcreteTensionChecksTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The values agree with the case without fire: 7.5 · 200 mm² · 25 N/mm² = 37.5 kN, divided
        // by 1.5 gives FNrdp = 25. FEta is a percentage printed as 0.40. It is not 8 / 25 = 0.32,
        // so a module that computed the ratio itself would be noticed.
        auto& p = *anchor.FZugHerausziehen;
        p.FNWGefuehrt = true;
        p.FEta = 40;
        p.FNEda = 8;
        p.FGammaMp = 1.5;
        p.Fk2 = 7.5;
        p.FAh = 200;
        p.Ffck = 25;
        p.FNrdp = 25;
        fillCone(*anchor.FZugBetonausbruch);
        // FNrkc0 is the value with the factor hef / 200: 0.5 · 8.9 · 25^0.5 · 100^1.5 = 22250 N.
        // The cases without that factor print the same 22.25 kN, as it is read from the record.
        auto& s = *anchor.FZugSpalten;
        s.FNWGefuehrt = true;
        s.FEta = 40;
        s.FNEda = 8;
        s.Fk1 = 8.9;
        s.Ffck = 25;
        s.Fhef = 100;
        s.FNrkc0 = 22.25;
        s.Fk2 = 7.5;
        s.FAh = 200;
        s.FNrkp = 37.5;
        s.FNrk0 = 22.25;
        s.FGammamsp = 1.5;
        s.FPsiAN = 0.5;
        s.FPsi_ch_sN = 0.8;
        s.FPsi_ch_eN = 1;
        s.FPsi_ch_cN = 0.9;
        s.FPsi_ren = 1;
        s.FPsi_hsp = 1.2;
        s.FNRdsp = 12;
    }
    // Fire class, lightweight concrete (λ 1800 / 1200 - 0.83 → "0.7") and channel position of the position.
    void setup(TFeuerwiderstandsdauer aFire, bool aLightweight, TChannelPosition aChannelPosition) {
        // All three settings are written on every call, so a case inherits nothing from the one
        // before it in the same table.
        setConcrete(*position, aFire, aLightweight, aChannelPosition);
    }

    // googletest builds a new fixture for each test, so the splitting test can switch FNWGefuehrt
    // off at its end without touching the others.
    TAnchorLoadAS5216 anchor;
    const QString suffix = QStringLiteral(" (A1)");
};

// The member lines holds the whole expected output, so an additional, dropped or reordered line
// fails as well as a wrong one. Exponents lose their raised position in the plain text: fc0.5 is
// fc to the power 0.5, 250.5 is 25^0.5 and 1001.5 is 100^1.5.
struct Case {
    const char* name;
    TFeuerwiderstandsdauer fire;
    bool lightweight;
    TChannelPosition channelPosition;
    QStringList lines;
};

} // namespace

TEST_F(ConcreteTensionChecksTest, PullOutByFireClass) {
    // Fire adds a reduction factor in front of k2, 0.25 for R60 and 0.20 for R120, and the index
    // fi to the resistance in both the formula and the ratio line.
    const Case cases[] = {
        {"none", fwdNone, false, cpDecke,
         Lines({"Na,⁕ | = 8.00 kN",
                "NRd,p | = ϕMp · k2 · Ah · fc = 0.67 · 7.5 · 200.00 mm² · 25.00 N/mm² = 25.00 kN",
                "βN | = Na,⁕ / NRd,p = 0.40 ≤ 1"})},
        {"R60", fwdR60, false, cpDecke,
         Lines({"Na,⁕ | = 8.00 kN",
                "NRd,p,fi | = ϕMc,fi · 0.25 · k2 · Ah · fck = 0.67 · 0.25 · 7.5 · 200.00 mm² · 25.00 N/mm² = "
                "25.00 kN",
                "βN | = Na,⁕ / NRd,p,fi = 0.40 ≤ 1"})},
        {"R120", fwdR120, false, cpDecke,
         Lines({"Na,⁕ | = 8.00 kN",
                "NRd,p,fi | = ϕMc,fi · 0.20 · k2 · Ah · fc = 0.67 · 0.20 · 7.5 · 200.00 mm² · 25.00 N/mm² = "
                "25.00 kN",
                "βN | = Na,⁕ / NRd,p,fi = 0.40 ≤ 1"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup(c.fire, c.lightweight, c.channelPosition);
        // A module collects the output of all calls made on it, so each case starts with an empty
        // one.
        AS m;
        m.NachweisHerausziehen(suffix, &anchor);
        EXPECT_EQ(m.rows(), QStringList{QStringLiteral("«1342» (A1)|«300002»")});
        EXPECT_EQ(m.lines(), c.lines);
    }
}

TEST_F(ConcreteTensionChecksTest, ConeByConcreteFireAndPosition) {
    // The cases separate the influences. R60 and R120 bring hef / 200, R120 also the factor 0.8;
    // R30 with lightweight concrete has neither, though its resistance already carries fi. λ comes
    // with lightweight concrete and ψch,A,N with the two-rail position.
    const Case as[] = {
        {"AS normal", fwdNone, false, cpDecke,
         Lines({"Na,⁕ | = 8.00 kN", "N0Rk,c | = k1 · fc0.5 · hef1.5 = 8.9 · 250.5 · 1001.5 = 22.25 kN",
                "NRd,c | = ϕMc · N0Rk,c · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N",
                " | = 0.67 · 22.25 kN · 0.80 · 1.00 · 0.90 · 1.00 = 10.00 kN",
                "βN | = Na,⁕ / NRd,c = 0.40 ≤ 1"})},
        {"AS R60 two rails", fwdR60, false, cpTwoRailsBracket,
         Lines({"Na,⁕ | = 8.00 kN",
                "N0Rk,c,fi | = hef / 200 · k1 · fc0.5 · hef1.5 = 100.00 / 200 · 8.9 · 250.5 · 1001.5 = 22.25 "
                "kN",
                "NRd,c,fi | = ϕMc,fi · N0Rk,c,fi · ψch,A,N · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N",
                " | = 0.67 · 22.25 kN · 0.50 · 0.80 · 1.00 · 0.90 · 1.00 = 10.00 kN",
                "βN | = Na,⁕ / NRd,c,fi = 0.40 ≤ 1"})},
        {"AS R120", fwdR120, false, cpDecke,
         Lines({"Na,⁕ | = 8.00 kN",
                "N0Rk,c,fi | = 0.8 · hef / 200 · k1 · fc0.5 · hef1.5 = 0.8 · 100.00 / 200 · 8.9 · 250.5 · "
                "1001.5 = 22.25 kN",
                "NRd,c,fi | = ϕMc,fi · N0Rk,c,fi · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N",
                " | = 0.67 · 22.25 kN · 0.80 · 1.00 · 0.90 · 1.00 = 10.00 kN",
                "βN | = Na,⁕ / NRd,c,fi = 0.40 ≤ 1"})},
        {"AS lightweight R30", fwdR30, true, cpDecke,
         Lines({"Na,⁕ | = 8.00 kN",
                "N0Rk,c | = λ · k1 · fc0.5 · hef1.5 = 0.7 · 8.9 · 250.5 · 1001.5 = 22.25 kN",
                "NRd,c,fi | = ϕMc,fi · N0Rk,c,fi · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N",
                " | = 0.67 · 22.25 kN · 0.80 · 1.00 · 0.90 · 1.00 = 10.00 kN",
                "βN | = Na,⁕ / NRd,c,fi = 0.40 ≤ 1"})},
    };
    // The EN module divides by γMc = 1.50 at the end of the product where the AS module puts ϕMc =
    // 0.67 in front, and it writes fck for fc.
    const Case en[] = {
        {"EN lightweight", fwdNone, true, cpDecke,
         Lines({"NaEd | = 8.00 kN",
                "N0Rk,c | = λ · k1 · fck0.5 · hef1.5 = 0.7 · 8.9 · 250.5 · 1001.5 = 22.25 kN",
                "NRd,c | = N0Rk,c · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N / γMc",
                " | = 22.25 kN · 0.80 · 1.00 · 0.90 · 1.00 / 1.50 = 10.00 kN",
                "βN | = NaEd / NRd,c = 0.40 ≤ 1"})},
        {"EN R90 two rails", fwdR90, false, cpTwoRailsBracket,
         Lines({"NaEd | = 8.00 kN",
                "N0Rk,c,fi | = hef / 200 · k1 · fck0.5 · hef1.5 = 100.00 / 200 · 8.9 · 250.5 · 1001.5 = "
                "22.25 kN",
                "NRd,c,fi | = N0Rk,c,fi · ψch,A,N · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N / γMc,fi",
                " | = 22.25 kN · 0.50 · 0.80 · 1.00 · 0.90 · 1.00 / 1.50 = 10.00 kN",
                "βN | = NaEd / NRd,c,fi = 0.40 ≤ 1"})},
    };
    for (const Case& c : as) {
        SCOPED_TRACE(c.name);
        setup(c.fire, c.lightweight, c.channelPosition);
        AS m;
        m.NachweisBetonausbruchN(suffix, &anchor);
        EXPECT_EQ(m.lines(), c.lines);
    }
    for (const Case& c : en) {
        SCOPED_TRACE(c.name);
        setup(c.fire, c.lightweight, c.channelPosition);
        EN m;
        m.NachweisBetonausbruchN(suffix, &anchor);
        EXPECT_EQ(m.lines(), c.lines);
        // The symbolic resistance line has a symbol, the numeric one an empty cell.
        ASSERT_EQ(m.level4().size(), 5u);
        EXPECT_EQ(m.level4()[3]->s1, m.Rich(QString()));
    }
}

TEST_F(ConcreteTensionChecksTest, SplittingLines) {
    // The check lists both characteristic resistances, then their minimum, then the design value
    // built on it: min(37.50; 22.25) = 22.25 kN leads to the 12.00 kN of FNRdsp.
    const Case cases[] = {
        {"normal", fwdNone, false, cpDecke,
         Lines({"Na,⁕ | = 8.00 kN", "N0Rk,c | = k1 · fc0.5 · hef1.5 = 8.9 · 250.5 · 1001.5 = 22.25 kN",
                "NRk,p | = k2 · Ah · fc = 7.5 · 200.00 mm² · 25.00 N/mm² = 37.50 kN",
                "N0Rk | min(NRk,p; N0Rk,c)", " | min(37.50 kN; 22.25 kN) = 22.25 kN",
                "NRd,sp | = ϕMsp · N0Rk · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N · ψh,sp",
                " | = 0.67 · 22.25 kN · 0.80 · 1.00 · 0.90 · 1.00 · 1.20 = 12.00 kN",
                "βN | = Na,⁕ / NRd,sp = 0.40 ≤ 1"})},
        {"normal R120", fwdR120, false, cpDecke,
         Lines({"Na,⁕ | = 8.00 kN",
                "N0Rk,c,fi | = 0.8 · hef / 200 · k1 · fc0.5 · hef1.5 = 100.00 / 200 · 8.9 · 250.5 · 1001.5 = "
                "22.25 kN",
                "NRk,p,fi | = 0.20 · k2 · Ah · fc = 0.20 · 7.5 · 200.00 mm² · 25.00 N/mm² = 37.50 kN",
                "N0Rk | min(NRk,p; N0Rk,c)", " | min(37.50 kN; 22.25 kN) = 22.25 kN",
                "NRd,sp,fi | = ϕMsp,fi · N0Rk,fi · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N · ψh,sp",
                " | = 0.67 · 22.25 kN · 0.80 · 1.00 · 0.90 · 1.00 · 1.20 = 12.00 kN",
                "βN | = Na,⁕ / NRd,sp,fi = 0.40 ≤ 1"})},
        {"lightweight two rails R30", fwdR30, true, cpTwoRailsBracket,
         Lines({"Na,⁕ | = 8.00 kN",
                "N0Rk,c | = λ · k1 · fc0.5 · hef1.5 = 0.7 · 8.9 · 250.5 · 1001.5 = 22.25 kN",
                "NRk,p | = k2 · Ah · fc = 0.7 · 7.5 · 200.00 mm² · 25.00 N/mm² = 37.50 kN",
                "N0Rk | min(NRk,p; N0Rk,c)", " | min(37.50 kN; 22.25 kN) = 22.25 kN",
                "NRd,sp,fi | = ϕMsp,fi · N0Rk,fi · ψch,A,N · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N · ψh,sp",
                " | = 0.67 · 22.25 kN · 0.50 · 0.80 · 1.00 · 0.90 · 1.00 · 1.20 = 12.00 kN",
                "βN | = Na,⁕ / NRd,sp,fi = 0.40 ≤ 1"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup(c.fire, c.lightweight, c.channelPosition);
        AS m;
        m.NachweisSpaltenN(suffix, &anchor);
        EXPECT_EQ(m.lines(), c.lines);
    }
    // Not performed with its record: the row and «1335».
    anchor.FZugSpalten->FNWGefuehrt = false;
    // A module of its own, so that both lists hold just the output of this one call.
    AS m;
    m.NachweisSpaltenN(suffix, &anchor);
    EXPECT_EQ(m.rows(), QStringList{QStringLiteral("«20000801» (A1)|")});
    EXPECT_EQ(m.lines(), QStringList{QStringLiteral("«1335» | ")});
}
