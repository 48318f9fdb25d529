/*
 * Runs the bolt checks for tension, shear and shear with lever arm on prepared records and
 * compares the printed rows. SetUp fills one record per check plus the geometry of the position; a
 * check formats these stored values, while fire duration and channel position choose the symbols
 * and the form of the lines. A test alters single fields and prints again, usually into a new
 * ENChecksReport so that the rows of two runs stay apart.
 */
#include "EN1992_4ChecksFixture.h"

#include "model/DesignLoad.h"

namespace {

class BoltChecksTest : public ENChecksTest {
protected:
    void SetUp() override {
        ENChecksTest::SetUp();
        // 15 / 1.5 = 10 and 4 / 10 = 40 percent; the checks print such stored figures, so a
        // changed input needs its results changed by hand.
        TZugSchraubeEN1992_4& n = *load.FZugSchraube;
        n.FNWGefuehrt = true;
        n.FEta = 40;
        n.FNEd_cb = 4;
        n.FNrks = 15;
        n.FGammaMs = 1.5;
        n.FNRds = 10;
        TQuerSchraubeEN1992_4& v = *load.FQuerSchraube;
        v.FNWGefuehrt = true;
        v.FEta = 25;
        v.FVEd_cb = 2;
        v.FVrks = 12;
        v.FGammaMsv = 1.5;
        v.FVrds = 8;
        // The bending resistance is reduced by the tension: 1200 · (1 - 4 / 10) = 720, printed as
        // 120.00 and 72.00 kNcm. Then 6 / 1.5 = 4 and 2 / 4 = 50 percent.
        TQuerMitHebelarmEN1992_4& h = *load.FQuerMitHebelarm;
        h.FNWGefuehrt = true;
        h.FEta = 50;
        h.FVEd_cb = 2;
        h.FNEd_cb = 4;
        h.FNRds = 10;
        h.FMrks0 = 1200;
        h.FMrks = 720;
        h.FVrks = 6;
        h.FGammaMsv = 1.5;
        h.FVrds = 4;
        position->Geometry().FAlphaM = 2;
        position->Geometry().FAbstand = xmm(20);
        position->Geometry().FAnbauteildicke = xmm(15);
    }
    TDesignLoadEN1992_4 load;
};

} // namespace

TEST_F(BoltChecksTest, TensionLinesAndTheirFireForm) {
    m->NachweisSchraubeN(QStringLiteral(" (L1)"), &load);
    EXPECT_EQ(m->rows(), QStringList({u8("«1340» (L1) | «300002»"), u8("  NcbEd | = 4.00 kN"),
                                      u8("  NRd,s | = NRk,s / γMs = 15.00 kN / 1.50 = 10.00 kN"),
                                      u8("  βN | = NcbEd / NRd,s = 0.40 ≤ 1")}));

    auto r90 = std::make_unique<ENChecksReport>();
    // Set after the report was created: the fire form is chosen when the check runs.
    fire(fwdR90);
    r90->NachweisSchraubeN(QString(), &load);
    EXPECT_EQ(r90->rows(), QStringList({u8("«1340» | «300002»"), u8("  NcbEd | = 4.00 kN"),
                                        u8("  NRd,s,fi | = NRk,s,fi / γMs,fi = 15.00 kN / 1.50 = 10.00 kN"),
                                        u8("  βN | = NcbEd / NRd,s,fi = 0.40 ≤ 1")}));
    // The load keeps its raised form; the indices of the resistance are subscripts.
    ASSERT_EQ(r90->level4().size(), 3u);
    // rows() flattens the scripts to NcbEd, so whether an index is raised or lowered can be seen
    // on the cell alone.
    EXPECT_EQ(r90->level4()[0]->s1, cell("N^{cb}_{Ed}"));
    EXPECT_EQ(r90->level4()[1]->s1, cell("N_{Rd,s,fi}"));
}

TEST_F(BoltChecksTest, UnperformedAbsentAndMissingRecords) {
    load.FZugSchraube->FNWGefuehrt = false;
    load.FQuerSchraube->FNWGefuehrt = false;
    load.FQuerMitHebelarm->FNWGefuehrt = false;
    m->NachweisSchraubeN(QString(), &load);
    m->NachweisSchraubeV(QString(), &load);
    m->NachweisSchraubeVHebelarm(QString(), &load);
    // Three checks ran, yet the heading and «1335» come from the tension check alone; the two
    // shear checks print nothing when not performed.
    EXPECT_EQ(m->rows(), QStringList({u8("«1340» | "), u8("  «1335» | ")}));

    // A missing tension record: the row alone; a missing shear record: nothing.
    auto missing = std::make_unique<ENChecksReport>();
    load.FZugSchraube.reset();
    load.FQuerSchraube.reset();
    missing->NachweisSchraubeN(QString(), &load);
    missing->NachweisSchraubeV(QString(), &load);
    EXPECT_EQ(missing->rows(), QStringList({u8("«1340» | ")}));

    // Without a design load nothing at all.
    auto none = std::make_unique<ENChecksReport>();
    none->NachweisSchraubeN(QString(), nullptr);
    none->NachweisSchraubeV(QString(), nullptr);
    none->NachweisSchraubeVHebelarm(QString(), nullptr);
    EXPECT_TRUE(none->rows().isEmpty());
}

TEST_F(BoltChecksTest, UtilisationAtAndOverTheLimit) {
    struct Case {
        double eta;
        bool option105;
        const char* verdict;
        const char* beta;
        bool allOK;
    };
    // 100.5 percent is printed as 1.00 like 100, so just the sign and the verdict tell them apart.
    // With the 105 percent option the sign becomes ≈ and the check passes.
    const Case cases[] = {
        {100.0, false, "«300002»", "= NcbEd / NRd,s = 1.00 ≤ 1", true},
        {100.5, false, "«1334»", "= NcbEd / NRd,s = 1.00 > 1", false},
        {100.5, true, "«300002»", "= NcbEd / NRd,s = 1.00 ≈ 1.00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eta);
        auto r = std::make_unique<ENChecksReport>();
        // Starts from true so that a false at the end can come only from the check.
        r->allOK() = true;
        r->registry().Auslastung105 = c.option105;
        load.FZugSchraube->FEta = c.eta;
        r->NachweisSchraubeN(QString(), &load);
        const QStringList rows = r->rows();
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(rows[0], u8("«1340» | ") + u8(c.verdict));
        EXPECT_EQ(rows[3], u8("  βN | ") + u8(c.beta));
        EXPECT_EQ(r->allOK(), c.allOK);
    }
}

TEST_F(BoltChecksTest, ShearWithoutLeverArm) {
    fire(fwdR30);
    m->NachweisSchraubeV(QStringLiteral(" (L2)"), &load);
    EXPECT_EQ(m->rows(), QStringList({u8("«1340» (L2) | «300002»"), u8("  VcbEd | = 2.00 kN"),
                                      u8("  VRd,s,fi | = VRk,s,fi / γMs,fi = 12.00 kN / 1.50 = 8.00 kN"),
                                      u8("  βV | = VcbEd / VRd,s,fi = 0.25 ≤ 1")}));
}

TEST_F(BoltChecksTest, LeverArmAtBracketsAndElsewhere) {
    struct Case {
        TChannelPosition where;
        const char* line3;
    };
    // t is the part thickness of 15 mm and e the distance of 20 mm, both printed in cm. The slab
    // bracket halves e, giving 1.5 + 2.0 / 2, and cpDecke halves t, giving 2.0 + 1.5 / 2; the
    // stored 6.00 kN is the same in both.
    const Case cases[] = {
        {cpTopOfSlabBracket,
         "  VRk,s | = αM · MRk,s / (t + e/2) = 2.0 · 72.00 kNcm / (1.5 + 2.0 / 2) cm = 6.00 kN"},
        {cpDecke, "  VRk,s | = αM · MRk,s / (e + t/2) = 2.0 · 72.00 kNcm / (2.0 + 1.5 / 2) cm = 6.00 kN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.where));
        position->Geometry().FChannelPosition = c.where;
        auto r = std::make_unique<ENChecksReport>();
        r->NachweisSchraubeVHebelarm(QString(), &load);
        EXPECT_EQ(
            r->rows(),
            QStringList({u8("«1340» | «300002»"), u8("  VcbEd | = 2.00 kN"),
                         u8("  MRk,s | = M0Rk,s · (1 - NcbEd/ NRd,s) = 120.00 kNcm · (1 - 4.00 / 10.00) = "
                            "72.00 kNcm"),
                         u8(c.line3), u8("  VRd,s | = VRk,s / γMs = 6.00 kN / 1.50 = 4.00 kN"),
                         u8("  βV | = VcbEd / VRd,s = 0.50 ≤ 1")}));
    }
}

TEST_F(BoltChecksTest, LeverArmWithZeroResistanceAndUnderFire) {
    // With a resistance of zero there is no ratio to print: the last line turns into the
    // comparison of 2.00 kN with 0 kN. FEta is a separate stored value, so it is raised over 100
    // here as well.
    load.FQuerMitHebelarm->FVrds = 0;
    load.FQuerMitHebelarm->FEta = 200;
    fire(fwdR60);
    m->NachweisSchraubeVHebelarm(QString(), &load);
    const QStringList rows = m->rows();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], u8("«1340» | «1334»"));
    EXPECT_EQ(rows[2],
              u8("  MRk,s,fi | = M0Rk,s,fi · (1 - NcbEd/ NRd,s,fi) = 120.00 kNcm · (1 - 4.00 / 10.00) = "
                 "72.00 kNcm"));
    // The first 30 characters end at the division sign; the divisor depends on the channel
    // position, which the test before this one covers.
    EXPECT_EQ(rows[3].left(30), u8("  VRk,s,fi | = αM · MRk,s,fi /"));
    EXPECT_EQ(rows[4], u8("  VRd,s,fi | = VRk,s,fi / γMs,fi = 6.00 kN / 1.50 = 0.00 kN"));
    EXPECT_EQ(rows[5], u8("   | 2.00 kN = VcbEd > VRd,s,fi = 0 kN"));
    EXPECT_EQ(m->level4().back()->s1, m->Rich(QString()));
    EXPECT_FALSE(m->allOK());
}
