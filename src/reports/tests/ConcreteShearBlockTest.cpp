// The concrete block of the shear section: the AS 5216 reinforcement checks under shear, the AS 5216
// rebar-tail checks and NachweiseBetonQuer of both modules (which edge rows and groups appear, in order).
#include "CheckRecords.h"
#include "CheckRows.h"
#include "catalog/DBRailData.h"
#include "model/ZRBProject.h"

namespace {

// The fields are entered, not calculated, and the module prints them as they are: 2 · π / 4 · 12²
// · 500 would give about 113 kN, yet the expected line ends in the stored 40.00 kN. The design
// value does fit: 0.8 · 40 / 1.25 = 25.6.
void fillSteel(TQuerZulageBewehrungAS5216& r, double phi) {
    r.FNWGefuehrt = true;
    // In percent: 4 / 25.6 = 15.6 %, printed as 0.16.
    r.FEta = 15.6;
    r.FVeda = 4;
    r.FExzentrizitaet = 1.25;
    r.FVrkre = 40;
    r.Fds = LengthRecord(12, lu_mm);
    r.Fn = 2;
    r.FNrdrea = 25.6;
    r.FPhist = phi;
    r.Ffyk = StressRecord(500, su_N_mm2);
}
// Values for the anchorage: 200 · π · 12 · 2.7 / 0.7 / 1.25 gives about 23.27 kN, and the stored
// 23.26 is what the lines show. 4 / 23.26 gives the utilisation of 17.2 %.
void fillBond(TQuerVerbundversagenAS5216& r) {
    r.FNWGefuehrt = true;
    r.FEta = 17.2;
    r.FVeda = 4;
    r.FExzentrizitaet = 1.25;
    r.Fl_1 = 200;
    r.Fds = LengthRecord(12, lu_mm);
    r.Ffbd = StressRecord(2.7, su_N_mm2);
    r.FAlpha = 0.7;
    r.FNrdrea = 23.26;
}
// The utilisation is a parameter because the choice between anchor set and load set compares it.
// The other values belong to 30 %: 0.8 · 50 / 1.2 = 33.33 kN, and 10 / 33.33 = 0.30.
void fillRebarSteel(TQuerRebarTailsStahlAs5216& s, double eta) {
    s.FNWGefuehrt = true;
    s.FEta = eta;
    s.FAs_Fyk = 50;
    s.FPhi = 0.8;
    s.Fx = 1.2;
    s.FV_Rdre = 33.33;
    s.FVed = 10;
}
void fillRebarBond(TQuerRebarTailsVerbundAS5216& b, double eta) {
    b.FNWGefuehrt = true;
    b.FEta = eta;
    b.FVed = 10;
    b.Fx = 1.25;
    b.FNa_Ed = 12.5;
    b.FEta1 = 1;
    b.FEta2 = 1;
    b.Ffctd = 1.2;
    b.Ffbd = 2.7;
    b.FSigma_sd = 110.5;
    b.FSigmaRd = 435;
    b.Fl_b_rqd = 122.78;
    b.Fc_d = 30;
    b.FAlpha2 = 0.7;
    b.Fl_bd = 85.94;
    // The largest of 0.3 · 122.78 = 36.8 mm, 10 · 12 = 120 mm and 100 mm.
    b.Fl_bMin = 120;
    b.Flb = 150;
}

// Fills the edge records of an AS 5216 and an EN 1992-4 anchor alike, so that any difference in
// the rows comes from the module and not from the data. Tests then switch off single records or
// change flags and compare the rows the block writes.
class ConcreteShearBlockTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The casts to the common base are needed because the elements of a braced list in a
        // range-for must have one type.
        for (auto* a :
             {static_cast<TCustomAnchorLoadEN1992_4*>(&as), static_cast<TCustomAnchorLoadEN1992_4*>(&en)}) {
            for (auto* e : {a->FQuerBetonkantenbruch1_1.get(), a->FQuerBetonkantenbruch1_2.get(),
                            a->FQuerBetonkantenbruch2_1.get(), a->FQuerBetonkantenbruch2_2.get()})
                fillEdge(*e);
            for (auto* p : {a->FQuerBetonkantenbruchPar1_1.get(), a->FQuerBetonkantenbruchPar1_2.get(),
                            a->FQuerBetonkantenbruchPar2_1.get(), a->FQuerBetonkantenbruchPar2_2.get()})
                fillParallel(*p);
        }
        // The QEV form reads a record of its own, which the loop over the four regular edges does
        // not reach.
        fillEdge(*as.FQuerbetonkantenbruch1_1_QEV);
        fillEdge(*en.FQuerbetonkantenbruch1_1_QEV);
        // The reinforcement records are filled on the AS 5216 anchor only. They are filled as
        // performed, so whether their rows appear depends on the governing flags and on the
        // listing.
        for (auto* s : {as.FQuerZulageBewehrungStahlX.get(), as.FQuerZulageBewehrungStahlY.get(),
                        as.FQuerRandBewehrungStahlX.get(), as.FQuerRandBewehrungStahlY.get()})
            fillSteel(*s, 0.8);
        for (auto* b : {as.FQuerZulageBewehrungVerbundX.get(), as.FQuerZulageBewehrungVerbundY.get(),
                        as.FQuerRandBewehrungVerbundX.get(), as.FQuerRandBewehrungVerbundY.get()})
            fillBond(*b);
        // The bar diameter comes from the rail and not from the bond record. It is the 12.00 mm in
        // the expected rebar-tail lines.
        rail->EN1992_4()->SetRebartail_ds(12);
    }
    // With the project flag set, performed checks that do not govern are listed as well.
    void listed(bool aListed) { project.FNotDecisiveProofChecked = aListed; }
    // Titles and verdicts of the rows the block writes through a module.
    template <class M, class A, class L> QStringList block(const A& aAnchor, const L& aLoad) {
        // A new module for each call, so rows never add up over several calls. The rail is set
        // before the block is written, as the form of the first edge row depends on it.
        M m;
        m.setRail(rail);
        m.NachweiseBetonQuer(anchorSuffix, loadSuffix, &aAnchor, &aLoad);
        return m.rows();
    }
    // Builds the expected rows from the edge marks alone, all with a fulfilled verdict: " par,c12"
    // becomes "«1348» par,c12 (A1)|«300002»".
    static QStringList edgeRows(std::initializer_list<const char*> aMarks) {
        QStringList out;
        for (const char* mark : aMarks)
            out << QStringLiteral("«1348»") + QString::fromUtf8(mark) + QStringLiteral(" (A1)|«300002»");
        return out;
    }

    TAnchorLoadAS5216 as;
    TAnchorLoadEN1992_4 en;
    TDesignLoadAS5216 asLoad;
    TDesignLoadEN1992_4 enLoad;
    const QString anchorSuffix = QStringLiteral(" (A1)");
    const QString loadSuffix = QStringLiteral(" (L2)");
};

} // namespace

TEST_F(ConcreteShearBlockTest, ReinforcementUnderShearLines) {
    // The edge steel check goes straight to this line, whereas the supplementary steel check first
    // derives NRk,re,a in two lines of its own.
    const char* const steel = "NRd,re,a | = ϕMs,re · NRk,re,a / x = 0.8 · 40.00 kN / 1.250 = 25.60 kN";
    struct Case {
        const char* name;
        TFeuerwiderstandsdauer fire;
        // A pointer to member lets one loop drive builders that share a signature but write
        // different checks.
        void (TDataModulReport_AS5216::*builder)(const QString&, const TAnchorLoadAS5216*);
        QStringList tree;
    };
    // The direction in the title comes from the builder called, and the values are the same for x
    // and y. All steel rows end in 0.16 from 15.6 %, all bond rows in 0.17 from 17.2 %, with or
    // without fire.
    const Case cases[] = {
        {"supplementary steel x", fwdNone, &AS::NachweisZusatzbewehrungVx,
         Lines({"«1344» X (A1)|«300002»", "  Vx,re⁕ | = 4.00 kN", "  NRk,re,a | = nre * π  / 4 * ø² * fyk",
                "   | = 2 · π / 4 · (12 mm)² · 500.00 N/mm² = 40.00 kN",
                "  NRd,re,a | = ϕMs,re · NRk,re,a / x = 0.8 · 40.00 kN / 1.250 = 25.60 kN",
                "  βVx | = Vx,re⁕ / NRd,re = 0.16 ≤ 1"})},
        // Fire renames the symbols only; the supplementary checks lose the direction of their β action.
        {"supplementary steel y R60", fwdR60, &AS::NachweisZusatzbewehrungV,
         Lines({"«1344» Y (A1)|«300002»", "  Vy,re⁕ | = 4.00 kN", "  NRk,re,a,fi | = nre * π  / 4 * ø² * fyk",
                "   | = 2 · π / 4 · (12 mm)² · 500.00 N/mm² = 40.00 kN",
                "  NRd,re,a,fi | = ϕMs,fi · NRk,re,a,fi / x = 0.8 · 40.00 kN / 1.250 = 25.60 kN",
                "  βVy | = Vre⁕ / NRd,re,fi = 0.16 ≤ 1"})},
        {"anchorage y", fwdNone, &AS::NachweisVerankerungVy,
         Lines({"«1345» Y (A1)|«300002»", "  Vy,re⁕ | = 4.00 kN", "  NRd,a | = l1 · π · ø · fbd / α / x ",
                "   | = 200.00 mm · π · 12 mm · 2.70 N/mm² / 0.70 / 1.250 = 23.26 kN",
                "  βVy | = Vy,re⁕ / NRd,a = 0.17 ≤ 1"})},
        {"anchorage x R30", fwdR30, &AS::NachweisVerankerungV,
         Lines({"«1345» X (A1)|«300002»", "  Vx,re⁕ | = 4.00 kN", "  NRd,a,fi | = l1 · π · ø · fbd / α / x ",
                "   | = 200.00 mm · π · 12 mm · 2.70 N/mm² / 0.70 / 1.250 = 23.26 kN",
                "  βVx | = Vre⁕ / NRd,a,fi = 0.17 ≤ 1"})},
        {"edge steel x", fwdNone, &AS::NachweisRandbewehrungStahlVx,
         Lines({"«1344» X (A1)|«300002»", "  Vx,re⁕ | = 4.00 kN", (QByteArray("  ") + steel).constData(),
                "  βVx | = Vre⁕ / NRd,re = 0.16 ≤ 1"})},
        {"edge bond y R120", fwdR120, &AS::NachweisRandbewehrungVerbundVy,
         Lines({"«1345» Y (A1)|«300002»", "  Vy,re⁕ | = 4.00 kN", "  NRd,re,a,fi | = 23.26 kN",
                "  βVy | = Vre⁕ / NRd,a,fi = 0.17 ≤ 1"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case because the position is shared; otherwise a case without fire
        // would inherit the symbols of the one before.
        position->Loads().FFeuerwiderstandsdauer = c.fire;
        // These builders are called without a rail: their lines depend on the anchor record and
        // the fire rating only.
        AS m;
        (m.*c.builder)(anchorSuffix, &as);
        EXPECT_EQ(m.tree(), c.tree);
    }
    // ϕ 0.8333 prints "0.83"; a failing check: «1334», FAllOK cleared, " > 1" on the last line only.
    position->Loads().FFeuerwiderstandsdauer = fwdNone;
    // Only the factor changes; the design value stays at 25.60 kN. That shows the line prints
    // stored values and does not work out 0.8333 · 40 / 1.25.
    fillSteel(*as.FQuerRandBewehrungStahlY, 0.8333);
    // The verdict follows this percentage and not the ratio of the printed forces, which would
    // still be 0.16.
    as.FQuerRandBewehrungStahlY->FEta = 130;
    AS m;
    m.NachweisRandbewehrungStahlVy(anchorSuffix, &as);
    EXPECT_EQ(m.tree(), Lines({"«1344» Y (A1)|«1334»", "  Vy,re⁕ | = 4.00 kN",
                               "  NRd,re,a | = ϕMs,re · NRk,re,a / x = 0.83 · 40.00 kN / 1.250 = 25.60 kN",
                               "  βVy | = Vre⁕ / NRd,re = 1.30 > 1"}));
    EXPECT_FALSE(m.allOK());
}

TEST_F(ConcreteShearBlockTest, ReinforcementGroupsInOrderOnlyWhenPerformed) {
    // With all edge checks unperformed, the rows left are those of the reinforcement, and whole
    // lists can be compared.
    for (auto* e : {as.FQuerBetonkantenbruch1_1.get(), as.FQuerBetonkantenbruch1_2.get(),
                    as.FQuerBetonkantenbruch2_1.get(), as.FQuerBetonkantenbruch2_2.get()})
        e->FNWGefuehrt = false;
    for (auto* p : {as.FQuerBetonkantenbruchPar1_1.get(), as.FQuerBetonkantenbruchPar1_2.get(),
                    as.FQuerBetonkantenbruchPar2_1.get(), as.FQuerBetonkantenbruchPar2_2.get()})
        p->FNWGefuehrt = false;
    as.FBewehrungMassgebendQuerX = true;
    as.FBewehrungMassgebendQuerY = true;
    // The x group comes before the y group, and within each the supplementary pair precedes the
    // edge pair, steel before anchorage. Both pairs share the same titles, so only the position in
    // the list tells them apart.
    const QStringList eight = {
        QStringLiteral("«1344» X (A1)|«300002»"), QStringLiteral("«1345» X (A1)|«300002»"),
        QStringLiteral("«1344» X (A1)|«300002»"), QStringLiteral("«1345» X (A1)|«300002»"),
        QStringLiteral("«1344» Y (A1)|«300002»"), QStringLiteral("«1345» Y (A1)|«300002»"),
        QStringLiteral("«1344» Y (A1)|«300002»"), QStringLiteral("«1345» Y (A1)|«300002»")};
    EXPECT_EQ((block<AS>(as, asLoad)), eight);
    // The x anchorage with a utilisation of 0 gives no row, the y one does; an unperformed check no row even
    // when listed.
    as.FQuerZulageBewehrungVerbundX->FEta = 0;
    as.FQuerZulageBewehrungVerbundY->FEta = 0;
    as.FQuerRandBewehrungStahlY->FNWGefuehrt = false;
    // Without a governing flag and without listing, neither group is written, even though most of
    // its checks are performed.
    as.FBewehrungMassgebendQuerX = false;
    as.FBewehrungMassgebendQuerY = false;
    EXPECT_TRUE((block<AS>(as, asLoad)).isEmpty());
    listed(true);
    QStringList expected = eight;
    // Index 6 is the edge steel in y, now unperformed, and index 1 the supplementary anchorage in
    // x, now at 0. The higher index is removed first so that the lower one still points to its
    // row.
    expected.removeAt(6);
    expected[5] = QStringLiteral("«1345» Y (A1)|«300002»");
    expected.removeAt(1);
    EXPECT_EQ((block<AS>(as, asLoad)), expected);
}

// Checks which of the eight edge rows appear. Their order is fixed: c11, c12, c21, c22, each with
// the perpendicular row before the parallel one.
TEST_F(ConcreteShearBlockTest, EdgeRowsByChannelFlagsAndListing) {
    struct Case {
        const char* name;
        bool en;
        bool rebarTails, qevChannel;
        TChannelPosition channelPosition;
        bool x, y, listed;
        QStringList rows;
    };
    // The QEV form takes the place of the perp,c11 row and stays at the head of the list. Under
    // reinforcement in y it remains visible although the other forms of that row are hidden.
    const QString qev = QStringLiteral("«1348» perp,c11 (A1), «20000191»|«300002»");
    const Case cases[] = {
        {"AS all", false, false, false, cpDecke, false, false, false,
         edgeRows({" perp,c11", " par,c11", " perp,c12", " par,c12", " perp,c21", " par,c21", " perp,c22",
                   " par,c22"})},
        // Reinforcement in y hides perp,c11 and perp,c12 (not listed), whatever the form.
        {"AS rebar tails, y", false, true, false, cpDecke, false, true, false,
         edgeRows({" par,c11", " par,c12", " perp,c21", " par,c21", " perp,c22", " par,c22"})},
        {"AS QEV channel at the QEV bracket, y", false, false, true, cpTopOfSlabBracket_QEV, false, true,
         false,
         QStringList{qev} +
             edgeRows({" par,c11", " par,c12", " perp,c21", " par,c21", " perp,c22", " par,c22"})},
        {"EN QEV channel at the general QEV bracket", true, false, true, cpGeneralBracket_QEV, false, false,
         false,
         QStringList{qev} + edgeRows({" par,c11", " perp,c12", " par,c12", " perp,c21", " par,c21",
                                      " perp,c22", " par,c22"})},
        // AS hides par,c21 and par,c22 under reinforcement in x; EN does not.
        {"AS x", false, false, false, cpDecke, true, false, false,
         edgeRows({" perp,c11", " par,c11", " perp,c12", " par,c12", " perp,c21", " perp,c22"})},
        {"EN x", true, false, false, cpDecke, true, false, false,
         edgeRows({" perp,c11", " par,c11", " perp,c12", " par,c12", " perp,c21", " par,c21", " perp,c22",
                   " par,c22"})},
        {"EN y listed", true, false, false, cpDecke, false, true, true,
         edgeRows({" perp,c11", " par,c11", " perp,c12", " par,c12", " perp,c21", " par,c21", " perp,c22",
                   " par,c22"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rail, position and project keep their values between cases, so all of them are set in
        // every pass.
        rail->SetIsGeeignetFuerRebarTails(c.rebarTails);
        rail->SetIsQEVSchiene(c.qevChannel);
        position->Geometry().FChannelPosition = c.channelPosition;
        listed(c.listed);
        // Both anchors get the flags, though a case uses only one of them, so neither keeps the
        // flags of an earlier case.
        for (TCustomAnchorLoadEN1992_4* a :
             {static_cast<TCustomAnchorLoadEN1992_4*>(&as), static_cast<TCustomAnchorLoadEN1992_4*>(&en)}) {
            a->FBewehrungMassgebendQuerX = c.x;
            a->FBewehrungMassgebendQuerY = c.y;
        }
        QStringList rows = c.en ? block<EN>(en, enLoad) : block<AS>(as, asLoad);
        // The reinforcement rows of a listed or governing group follow the edge rows.
        rows = rows.mid(0, c.rows.size());
        // The list is cut to the expected length first. Fewer rows than expected still fail, since
        // mid() then returns the shorter list.
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(ConcreteShearBlockTest, EdgeFormsAtC11) {
    // A channel both suitable for rebar tails and of the QEV line takes the rebar-tail form; a QEV channel
    // elsewhere the standard form; an unperformed edge record no row.
    rail->SetIsGeeignetFuerRebarTails(true);
    // Both flags are on and the position is a QEV bracket, so the QEV form would apply as well;
    // the rebar-tail form has to win.
    rail->SetIsQEVSchiene(true);
    position->Geometry().FChannelPosition = cpTopOfSlabBracket_QEV;
    AS rebar;
    rebar.setRail(rail);
    rebar.NachweiseBetonQuer(anchorSuffix, loadSuffix, &as, &asLoad);
    // Guards the access to the second line below.
    ASSERT_GE(rebar.lines().size(), 2);
    // The symbol tells the forms apart: "V0,c" here, "V0Rk,c" in the standard form checked further
    // down.
    EXPECT_TRUE(rebar.lines()[1].contains(QStringLiteral("V0,c"))) << rebar.lines()[1].toStdString();

    rail->SetIsGeeignetFuerRebarTails(false);
    position->Geometry().FChannelPosition = cpDecke;
    // With the parallel check at c11 unperformed, perp,c12 moves up directly behind perp,c11,
    // which the comparison of the first two rows shows.
    as.FQuerBetonkantenbruchPar1_1->FNWGefuehrt = false;
    AS standard;
    standard.setRail(rail);
    standard.NachweiseBetonQuer(anchorSuffix, loadSuffix, &as, &asLoad);
    EXPECT_EQ(standard.rows().mid(0, 2), edgeRows({" perp,c11", " perp,c12"}));
    EXPECT_EQ(standard.lines()[1],
              Lines({"V0Rk,c | = k12 · f0.5c · c1.31 = 2.70  · 250.5 · 1001.3 = 20.00 kN"})[0]);
}

TEST_F(ConcreteShearBlockTest, RebarTailsChooseTheirSet) {
    rail->SetIsGeeignetFuerRebarTails(true);
    // Local records in place of the fixture's, so each set starts unperformed and the test decides
    // step by step what is filled.
    TAnchorLoadAS5216 anchor;
    TDesignLoadAS5216 load;
    // Captures by reference, so each call sees what has been filled since the last one. The
    // optional argument replaces the load for a single run. The module is new each time and has no
    // section headline, hence the sub-headlines 0.1 and 0.2.
    const auto run = [&](const TDesignLoadAS5216* aLoad = nullptr) {
        AS m;
        m.setRail(rail);
        m.NachweiseKantenbewehrung(anchorSuffix, loadSuffix, &anchor, aLoad ? aLoad : &load);
        return m.tree();
    };
    // Nothing performed: nothing.
    EXPECT_TRUE(run().isEmpty());
    // Only the load set: both headlines and the load label.
    fillRebarSteel(*load.FQuerRebarTailsStahl, 30);
    // The larger of the two utilisations stands for the set: max(30, 57.29) = 57.29 is what the
    // anchor set must exceed below.
    fillRebarBond(*load.FQuerRebarTailsVerbund, 57.29);
    const QStringList loadTree = Lines(
        {"# 0.1 «20000440»",
         "«20000442» (L2)|«300002»",
         "  As · fyk | = 50.00 kN",
         "  VRd,re | = ϕMs,re · As · fyk / x",
         "   | = 0.8 · 50.00 kN / 1.20  = 33.33 kN",
         "  max V⁕ | = 10.00 kN",
         "  βV | = max V⁕ / VRd,re = 10.00 kN / 33.33 kN = 0.30 ≤ 1",
         "# 0.2 «20000441»",
         "«20000443» (L2)|«300002»",
         "  Na,⁕ | = max V⁕ · x  = 10.00 kN · 1.25 = 12.50 kN",
         "  fbd | = 2.25 · η1 · η2 · fctd= 2.25 · 1.0 · 1.0 · 1.20 N/mm² = 2.70 N/mm²",
         "  σsd | = Na,⁕ / ( π / 4 · (db )2) = 12.50 kN / ( π / 4 · ( 12.00 mm )2)= 110.50 N/mm² ≤ 435.00 "
         "N/mm²",
         "  lb,rqd | = db/ 4 · σsd / fbd = 12.00 mm / 4 · 110.50 N/mm² / 2.70 N/mm² = 122.78 mm",
         "  cd | = 30.00 mm",
         "  0.70 ≤ α2≤ 1.0 | ",
         "  α2 | = 1 - 0.15 · ( cd - db) / db",
         "   | = 0.70",
         "  lbd | = α1 · α2 · α3 · α4 · α5 · lb,rqd",
         "   |  = 1.0 · 0.7 · 1.0 · 1.0 · 1.0 · 122.78 mm = 85.94 mm",
         "  lb,min | = max( 0.3 · lb,rqd; 10 · db; 100 mm) = max( 0.3 · 122.78 mm; 10 · 12.00 mm; 100 mm)",
         "   | = 120.00 mm",
         "  βV | = max( σsd / σRd; lbd / lb)= max( 110.50 N/mm² / 435.00 N/mm² ; 85.94 mm / 150.00 mm ) = "
         "0.57 ≤ 1"});
    EXPECT_EQ(run(), loadTree);
    // Equal maxima keep the load set; a larger anchor maximum takes the anchor set with its label.
    fillRebarSteel(*anchor.FQuerRebarTailsStahl, 57.29);
    // The anchor's maximum is now max(57.29, 10) = 57.29, a tie with the load set, although the
    // two values sit in different checks.
    fillRebarBond(*anchor.FQuerRebarTailsVerbund, 10);
    EXPECT_EQ(run().value(1), QStringLiteral("«20000442» (L2)|«300002»"));
    // 60 against 57.29 moves the choice to the anchor. The set is taken as a whole, not check by
    // check.
    anchor.FQuerRebarTailsStahl->FEta = 60;
    EXPECT_EQ(run().value(1), QStringLiteral("«20000442» (A1)|«300002»"));
    // Without a governing design load the anchor set is the only candidate (null load records).
    TDesignLoadAS5216 none;
    EXPECT_EQ(run(&none).value(1), QStringLiteral("«20000442» (A1)|«300002»"));
    // A channel not suitable for rebar tails: nothing.
    rail->SetIsGeeignetFuerRebarTails(false);
    // The anchor and load records are still filled; the rail flag alone suppresses the output.
    EXPECT_TRUE(run().isEmpty());
}

TEST_F(ConcreteShearBlockTest, RebarTailsOwnMarks) {
    rail->SetIsGeeignetFuerRebarTails(true);
    TAnchorLoadAS5216 anchor;
    TDesignLoadAS5216 load;
    // Only the bond check is performed. It is enough to choose the load set, whose steel record is
    // then shown as not performed.
    fillRebarBond(*load.FQuerRebarTailsVerbund, 100);
    // The chosen steel record not performed: its row and «1335», then the bond part.
    {
        AS m;
        m.setRail(rail);
        m.NachweiseKantenbewehrung(anchorSuffix, loadSuffix, &anchor, &load);
        const QStringList tree = m.tree();
        ASSERT_GE(tree.size(), 5);
        // The unperformed row keeps its title but has nothing after the bar, so it shows no
        // verdict.
        EXPECT_EQ(tree.mid(0, 5), Lines({"# 0.1 «20000440»", "«20000442» (L2)|", "  «1335» | ",
                                         "# 0.2 «20000441»", "«20000443» (L2)|«300002»"}));
        // Exactly 100 % still fulfils the check; the limit is inclusive.
        EXPECT_TRUE(tree.last().endsWith(QStringLiteral(" = 1.00 ≤ 1")));
    }
    // 100.5 %: " > 1" and a failing row without verdict suffix on the lines; σ sd = σ Rd: " ≤ "; NaN: " > ".
    load.FQuerRebarTailsVerbund->FEta = 100.5;
    load.FQuerRebarTailsVerbund->FSigma_sd = 435;
    {
        AS m;
        m.setRail(rail);
        m.NachweiseKantenbewehrung(anchorSuffix, loadSuffix, &anchor, &load);
        const QStringList tree = m.tree();
        EXPECT_TRUE(tree.contains(QStringLiteral("«20000443» (L2)|«1334»")));
        EXPECT_TRUE(tree.last().endsWith(QStringLiteral(" = 1.00 > 1"))) << tree.last().toStdString();
        // Index 7 is the stress line: headline, steel row and «1335» take 0 to 2, the bond
        // headline and row 3 and 4, and the lines for Na and fbd 5 and 6.
        EXPECT_TRUE(tree[7].contains(QStringLiteral("= 435.00 N/mm2 ≤ 435.00 N/mm2")))
            << tree[7].toStdString();
        EXPECT_FALSE(m.allOK());
    }
    // Every ordered comparison with NaN is false, so the test for "≤" fails and the sign becomes "
    // > ". The value itself prints as a dash.
    load.FQuerRebarTailsVerbund->FSigma_sd = std::nan("");
    AS m;
    m.setRail(rail);
    m.NachweiseKantenbewehrung(anchorSuffix, loadSuffix, &anchor, &load);
    EXPECT_TRUE(m.tree()[7].contains(QStringLiteral("= – N/mm2 > 435.00 N/mm2")))
        << m.tree()[7].toStdString();
}
