// The bolt checks under shear (AS 5216) and the flexure of the QEV channel in y.
#include "CheckRows.h"

namespace {

class BoltShearChecksTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The values fit together: 12.5 kN / 1.25 = 10 kN, and 3 kN / 10 kN gives the 30 percent
        // of FEta. The expected texts show 1 / 1.25 as the factor 0.80.
        auto& b = *load.FQuerSchraube;
        b.FNWGefuehrt = true;
        b.FEta = 30;
        b.FVEd_cb = 3;
        b.FGammaMsv = 1.25;
        b.FVrks = 12.5;
        b.FVrds = 10;
        // The normal force reduces the moment: 1200 · (1 - 2 / 8) = 900, printed as 120.00 and
        // 90.00 kNcm. The resistance is 6.25 / 1.25 = 5 kN, so 3 / 5 gives 60 percent.
        auto& h = *load.FQuerMitHebelarm;
        h.FNWGefuehrt = true;
        h.FEta = 60;
        h.FVEd_cb = 3;
        h.FNEd_cb = 2;
        h.FNRds = 8;
        h.FMrks0 = 1200;
        h.FMrks = 900;
        h.FGammaMsv = 1.25;
        h.FVrks = 6.25;
        h.FVrds = 5;
        // 750 Nm / 1.5 = 500 Nm, and 200 / 500 gives the 40 percent of FEta.
        auto& q = *load.FQuerYBiegungQEV;
        q.FNWGefuehrt = true;
        q.FEta = 40;
        q.FMuay = 200;
        q.FGammaS = 1.5;
        q.FMRky = 750;
        q.FMRdy = 500;
        position->Geometry().FAlphaM = 2;
        position->Geometry().FAnbauteildicke = xmm(15);
        position->Geometry().FAbstand = xmm(40);
    }
    void setup(TFeuerwiderstandsdauer aFire, TChannelPosition aChannelPosition) {
        position->Loads().FFeuerwiderstandsdauer = aFire;
        position->Geometry().FChannelPosition = aChannelPosition;
    }

    TDesignLoadAS5216 load;
    const QString suffix = QStringLiteral(" (L1)");
};

} // namespace

TEST_F(BoltShearChecksTest, BoltWithoutAndWithLeverArm) {
    struct Case {
        const char* name;
        TFeuerwiderstandsdauer fire;
        TChannelPosition channelPosition;
        double vrds;
        QStringList bolt, leverArm;
    };
    // The bracket halves the distance (t + e/2), the ceiling halves the thickness (e + t/2). Fire
    // class R90 adds the index fi to the resistances, and with a resistance of 0 a plain
    // comparison takes the place of the ratio.
    const Case cases[] = {
        {"bracket", fwdNone, cpTopOfSlabBracket, 5,
         Lines({"Vcb,⁕ | = 3.00 kN", "VRd,s | = ϕMs · VRk,s = 0.80 · 12.50 kN = 10.00 kN",
                "βV | = Vcb,⁕ / VRd,s = 0.30 ≤ 1"}),
         Lines({"Vcb,⁕ | = 3.00 kN",
                "MRk,s | = M0Rk,s · (1 - Ncb,⁕/ NRd,s) = 120.00 kNcm · (1 - 2.00 / 8.00) = 90.00 kNcm",
                "VRk,s | = αM · MRk,s / (t + e/2) = 2.0 · 90.00 kNcm / (15.0 + 40.0 / 2) cm = 6.25 kN",
                "VRd,s | = ϕMs · VRk,s = 0.80 · 6.25 kN = 5.00 kN", "βV | = Vcb,⁕ / VRd,s = 0.60 ≤ 1"})},
        {"ceiling R90, zero resistance", fwdR90, cpDecke, 0,
         Lines({"Vcb,⁕ | = 3.00 kN", "VRd,s,fi | = ϕMs,fi · VRk,s,fi = 0.80 · 12.50 kN = 10.00 kN",
                "βV | = Vcb,⁕ / VRd,s,fi = 0.30 ≤ 1"}),
         Lines(
             {"Vcb,⁕ | = 3.00 kN",
              "MRk,s,fi | = M0Rk,s,fi · (1 - Ncb,⁕/ NRd,s,fi) = 120.00 kNcm · (1 - 2.00 / 8.00) = 90.00 kNcm",
              "VRk,s,fi | = αM · MRk,s,fi / (e + t/2) = 2.0 · 90.00 kNcm / (40.0 + 15.0 / 2) cm = 6.25 kN",
              "VRd,s,fi | = ϕMs,fi · VRk,s,fi = 0.8 · 6.25 kN = 0.00 kN",
              " | 3.00 kN = Vcb,⁕ > VRd,s,fi = 0 kN"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup(c.fire, c.channelPosition);
        // Only the lever arm check sees this value. The plain bolt check reads FQuerSchraube, so
        // it still prints 10.00 kN in the case with zero resistance.
        load.FQuerMitHebelarm->FVrds = c.vrds;
        AS m;
        m.NachweisSchraubeV(suffix, &load);
        EXPECT_EQ(m.lines(), c.bolt);
        AS h;
        h.NachweisSchraubeVHebelarm(suffix, &load);
        EXPECT_EQ(h.rows(), QStringList{QStringLiteral("«1340» (L1)|«300002»")});
        EXPECT_EQ(h.lines(), c.leverArm);
    }
    // Not performed: no row at all.
    load.FQuerSchraube->FNWGefuehrt = false;
    // Both flags are cleared because each check looks at its own part of the load, and both then
    // write into the same m, which must stay empty.
    load.FQuerMitHebelarm->FNWGefuehrt = false;
    AS m;
    m.NachweisSchraubeV(suffix, &load);
    m.NachweisSchraubeVHebelarm(suffix, &load);
    EXPECT_TRUE(m.rows().isEmpty());
    EXPECT_TRUE(m.lines().isEmpty());
}

// The same stored numbers in two notations: the first multiplies by 1 / 1.5 = 0.67, the second
// divides by 1.50, and both end at 500.00 Nm.
TEST_F(BoltShearChecksTest, QEVFlexureOnlyAtQEVBrackets) {
    setup(fwdNone, cpGeneralBracket_QEV);
    AS a;
    a.NachweisBiegungQEVy(suffix, &load);
    EXPECT_EQ(a.rows(), QStringList{QStringLiteral("«20010685» (L1), «20000191»|«300002»")});
    EXPECT_EQ(a.lines(), Lines({"Myua | = 200.00 Nm",
                                "MyRd,s,flex | = ϕMs,flex · MyRk,s,flex = 750.00 Nm · 0.67 = 500.00 Nm",
                                "βV | = Myua / MyRd,s,flex = 0.40 ≤ 1"}));
    // The expected symbols carry no index fi although a fire class is set, unlike those of the
    // bolt checks at R90.
    setup(fwdR30, cpTopOfSlabBracket_QEV);
    EN e;
    e.NachweisBiegungQEVy(suffix, &load);
    EXPECT_EQ(e.lines(),
              Lines({"Myua | = 200.00 Nm", "MyRd,flex | = MyRk,flex / γflex = 750.00 Nm / 1.50 = 500.00 Nm",
                     "βV | = Myua / MyRd,flex = 0.40 ≤ 1"}));
    // Not performed: row and «1335»; another position: nothing.
    load.FQuerYBiegungQEV->FNWGefuehrt = false;
    // The position is still the QEV bracket set above, so the missing check is reported instead of
    // left out.
    EN n;
    n.NachweisBiegungQEVy(suffix, &load);
    EXPECT_EQ(n.lines(), QStringList{QStringLiteral("«1335» | ")});
    // The check stays switched off here, so the position alone makes the difference between the
    // «1335» line and no row.
    setup(fwdNone, cpGeneralBracket);
    EN o;
    o.NachweisBiegungQEVy(suffix, &load);
    EXPECT_TRUE(o.rows().isEmpty());
}
