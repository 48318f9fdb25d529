// One fixture dumped through the AS 5216 and the EN 1992-4 module: the check rows are the same, the formula
// lines differ only in the notation of the design action (⁕ against Ed) and of the design resistance
// (ϕ · R_k against R_k / γ).
#include "CheckRecords.h"
#include "CheckRows.h"

namespace {

// Both modules read the same TAnchorLoadAS5216 record, so a difference between the two dumps comes
// from the module and not from the data.
class CrossModuleDumpTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        fillAnchorSteelTension(anchor);
        fillCone(*anchor.FZugBetonausbruch);
        // The numbers fit together: 20 / 1.25 = 16 and 4 / 16 = 0.25, given as 25 percent. The AS
        // lines turn 1.25 into ϕ = 1 / 1.25 = 0.8.
        auto& x = *anchor.FQuerAnkerX;
        x.FNWGefuehrt = true;
        x.FEta = 25;
        x.FVEda = 4;
        x.FVRksa = 20;
        x.FGammaMsav = 1.25;
        x.FVrdsa = 16;
    }
    // Rows and lines of the fixture's checks through one module, in the order of the tree.
    template <class M> QStringList dump() {
        // The four checks run on one module, which gathers their output in call order, so
        // reordering the calls changes both expected lists. All rows stand before all lines in the
        // result.
        M m;
        m.setRail(rail);
        m.NachweisAnkerN(suffix, &anchor);
        m.NachweisVerbindungN(suffix, &anchor);
        m.NachweisBetonausbruchN(suffix, &anchor);
        m.NachweisAnkerVx(suffix, &anchor, TInteraktionResultEN1992_4{});
        return m.rows() + m.lines();
    }

    TAnchorLoadAS5216 anchor;
    const QString suffix = QStringLiteral(" (A1)");
};

} // namespace

TEST_F(CrossModuleDumpTest, SameChecksInTheNotationOfEachCode) {
    // Compared with both dumps, which makes equal rows for the two codes part of the test.
    const QStringList rows = Lines(
        {"«1337» (A1)|«300002»", "«1338» (A1)|«300002»", "«1343» (A1)|«300002»", "«1337» X  (A1)|«300002»"});
    // The printed ϕ is rounded and the result does not follow from it: 0.67 · 30.00 would be
    // 20.10, but the line shows 20.00, which is 30 / 1.5.
    EXPECT_EQ(dump<AS>(),
              rows + Lines({"Na,⁕ | = 8.00 kN", "NRd,s,a | = ϕMs,sa · NRk,s,a = 0.67 · 30.00 kN = 20.00 kN",
                            "βN | = Na,⁕ / NRd,s,a = 0.40 ≤ 1", "Na,⁕ | = 8.00 kN",
                            "NRd,s,c | = ϕMs,ca · NRk,s,c = 0.8 · 24.00 kN = 19.20 kN",
                            "βN | = Na,⁕ / NRd,s,c = 0.50 ≤ 1", "Na,⁕ | = 8.00 kN",
                            "N0Rk,c | = k1 · fc0.5 · hef1.5 = 8.9 · 250.5 · 1001.5 = 22.25 kN",
                            "NRd,c | = ϕMc · N0Rk,c · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N",
                            " | = 0.67 · 22.25 kN · 0.80 · 1.00 · 0.90 · 1.00 = 10.00 kN",
                            "βN | = Na,⁕ / NRd,c = 0.40 ≤ 1", "Vax,⁕ | = 4.00 kN",
                            "VxRd,s,a | = ϕMs · VxRk,s,a = 0.8 · 20.00 kN = 16.00 kN",
                            "βxV | = Vax,⁕ / VxRd,s,a = 0.25 ≤ 1"}));
    // The same results with γ as divisor: 24.00 / 1.25 = 19.20 kN here stands for 0.8 · 24.00 =
    // 19.20 kN above.
    EXPECT_EQ(dump<EN>(),
              rows + Lines({"NaEd | = 8.00 kN", "NRd,s,a | = NRk,s,a / γMs,sa = 30.00 kN / 1.50 = 20.00 kN",
                            "βN | = NaEd / NRd,s,a = 0.40 ≤ 1", "NaEd | = 8.00 kN",
                            "NRd,s,c | = NRk,s,c / γMs,ca = 24.00 kN / 1.25 = 19.20 kN",
                            "βN | = NaEd / NRd,s,c = 0.50 ≤ 1", "NaEd | = 8.00 kN",
                            "N0Rk,c | = k1 · fck0.5 · hef1.5 = 8.9 · 250.5 · 1001.5 = 22.25 kN",
                            "NRd,c | = N0Rk,c · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N / γMc",
                            " | = 22.25 kN · 0.80 · 1.00 · 0.90 · 1.00 / 1.50 = 10.00 kN",
                            "βN | = NaEd / NRd,c = 0.40 ≤ 1", "VaxEd | = 4.00 kN",
                            "VxRd,s,a | = VxRk,s,a / γMs = 20.00 kN / 1.25 = 16.00 kN",
                            "βxV | = VaxEd / VxRd,s,a = 0.25 ≤ 1"}));
}
