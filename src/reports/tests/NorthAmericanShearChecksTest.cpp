// The concrete checks under shear of the North-American report modules: the edge-breakout routines, the
// dispatcher of the edge cases, pry-out, the anchor reinforcement and the rebar tails' steel and bond.
#include "NorthAmericanChecksFixture.h"
#include "model/ParameterGeometry.h"

namespace {

// Gives the shear records fixed values, runs the report routines on them and compares the printed
// titles, rows and lines. The figures are inputs, not results: 0.75 · 5000 · 0.90 · 1.20 would be
// 4050, but the line ends in the 3000 stored in FVcb_phi. Expected numbers therefore follow the
// records set here and need not satisfy the printed formula. The edge-breakout and rebar-tail
// tests switch on the records they need, while pry-out and anchor reinforcement start out
// performed.
class NorthAmericanShearTest : public NorthAmericanTest {
protected:
    void SetUp() override {
        NorthAmericanTest::SetUp();
        code(pmUSA_imperial, bgPsi4000);
        // All three data sets get the same factors, so a test can change the code without setting
        // the rail up again. The 16 reappears as the bar diameter in the Canadian bond lines.
        for (TDBRailData_US* d : {rail->US_imperial(), rail->US_metrisch(), rail->CA()}) {
            d->SetphiConcrete_V(0.75);
            d->SetphiRebar_V(0.75);
            d->SetRebartail_ds(16);
        }
        // The two QEV records are cast to their base so that one list can hold all six. FEta is in
        // percent: 1200 / 3000 gives 40, printed as 0.40. FLambda shows up only in the lightweight
        // forms.
        for (TQuerBetonkantenbruchUS* r :
             {anchor.FQuerBetonkantenbruch1_1.get(), anchor.FQuerBetonkantenbruch1_2.get(),
              anchor.FQuerBetonkantenbruch2_1.get(), anchor.FQuerBetonkantenbruch2_2.get(),
              static_cast<TQuerBetonkantenbruchUS*>(anchor.FQuerBetonkantenbruch1_1_USA_QEV.get()),
              static_cast<TQuerBetonkantenbruchUS*>(anchor.FQuerBetonkantenbruch1_1_CAN_QEV.get())})
            r->FEta = 40, r->FVuaa = 1200, r->FAlpha_p = 7, r->FC1 = 4, r->FLambda = 0.75, r->FPsi_90v = 1,
            r->FPsi_cov = 1, r->FPsi_hv = 1.2, r->FPsi_sv = 0.9, r->FVb = 5000, r->FVcb_phi = 3000,
            r->FV0_C = 1000;
        // 800 / 3500 is 22.86 %, which the lines round to 0.23. FNWGefuehrt is not set here, so a
        // test has to switch on the cases it wants.
        for (TQuerBetonkantenbruchParallelUS* r :
             {anchor.FQuerBetonkantenbruchPar1_1.get(), anchor.FQuerBetonkantenbruchPar1_2.get(),
              anchor.FQuerBetonkantenbruchPar2_1.get(), anchor.FQuerBetonkantenbruchPar2_2.get()})
            r->FEta = 22.86, r->FVuaa = 800, r->Fle = 4, r->Fda = 0.5, r->FC1 = 6, r->FVb = 4000,
            r->FPsi_90v = 1, r->FPsi_hv = 1.1, r->FPsi_edv = 0.9, r->FPsi_cv = 1.2, r->FAcv = 100,
            r->FAcv0 = 80, r->FVcb_phi = 3500, r->FLambda = 0.75;
        // The pry-out records below are given no αch,N of their own; the 1.00 in their Nb line
        // matches this value.
        anchor.FZugBetonausbruch->FPsi_chN = 1;
        // FEta of 8.04 is 900 / 11200 in percent and prints as 0.08. All three records share it,
        // so the utilisation does not tell them apart.
        for (TCustomQuerPryOutUS* r :
             {static_cast<TCustomQuerPryOutUS*>(anchor.FQuerXPryout.get()),
              static_cast<TCustomQuerPryOutUS*>(anchor.FQuerYPryout.get()),
              static_cast<TCustomQuerPryOutUS*>(anchor.FQuerYPryoutWithReinforcement.get())})
            r->FNWGefuehrt = true, r->FEta = 8.04, r->Fhef = 6, r->FLambda = 0.75, r->FNb = 10000,
            r->FNcb = 8000, r->FPsi_sn = 0.9, r->FPsi_edn = 1, r->FPsi_con = 1, r->FPsi_cn = 1.25,
            r->FPsi_cpN = 1, r->Fkcp = 2, r->FVcp_phi = 11200;
        // The acting forces are set on the concrete types, not through the common base pointer.
        // The 950 of the reinforced Y record differs from the 900 of the plain one, so the printed
        // force shows which record was read.
        anchor.FQuerXPryout->FVuaax = 900;
        anchor.FQuerYPryout->FVuaay = 900;
        anchor.FQuerYPryoutWithReinforcement->FVuaay = 950;
        // The strengths are chosen to work out: min(4000 · 0.75; 5000 · 0.75 / 1.5) = min(3000;
        // 2500) = 2500, and 1000 / 2500 gives 40 %. FVrkcAsFyk1 and FVrkcAsFyk2 differ, and the
        // expected lines show the 5000 of the second.
        for (TQuerDozizoUS* r : {anchor.FQuerDozizo_Veda.get(), anchor.FQuerDozizo_Ved.get()})
            r->FNWGefuehrt = true, r->FEta = 40, r->FVed = 1000, r->FAlpha_p = 7, r->FC1Strich = 5,
            r->FLambda = 0.75, r->FC1 = 6, r->FVrkc0 = 3000, r->FAlpha_sv = 0.9, r->FAlpha_cv = 1.2,
            r->FAlpha_hv = 1, r->FVrkcReMax = 4000, r->FVrkcAsFyk1 = 6000, r->FVrkcAsFyk2 = 5000,
            r->FExzentrizitaet = 1.5, r->FVrdRe = 2500;
    }
    // Every edge case performed.
    void allEdges() {
        // The element type is spelled out because the pointers have different record types, from
        // which a braced list could not deduce a common one.
        for (TNachweis* r : std::initializer_list<TNachweis*>{
                 anchor.FQuerBetonkantenbruch1_1.get(), anchor.FQuerBetonkantenbruch1_2.get(),
                 anchor.FQuerBetonkantenbruch2_1.get(), anchor.FQuerBetonkantenbruch2_2.get(),
                 anchor.FQuerBetonkantenbruch1_1_USA_QEV.get(), anchor.FQuerBetonkantenbruch1_1_CAN_QEV.get(),
                 anchor.FQuerBetonkantenbruchPar1_1.get(), anchor.FQuerBetonkantenbruchPar1_2.get(),
                 anchor.FQuerBetonkantenbruchPar2_1.get(), anchor.FQuerBetonkantenbruchPar2_2.get()})
            r->FNWGefuehrt = true;
    }
    // The formula lines of the edge cases of aRows in the code and grade.
    template <class Rows> QStringList edges(TProductMode aMode, TBetonGuete aGrade) {
        // Sets the code and grade, runs the dispatcher on a new module and returns its lines.
        // Titles and rows are kept in lastTitles and lastRows, which the next call overwrites, so
        // check them before calling again. Rows must be the module type that belongs to aMode.
        code(aMode, aGrade);
        auto m = module<Rows>(aMode);
        m->NachweiseBetonQuer(suffix, loadSuffix, &anchor, &load);
        lastTitles = m->titles();
        lastRows = m->rows();
        return m->lines();
    }
    // Takes utilisations in percent; a negative one marks the check as not performed, while 0
    // still counts as performed. All four records are overwritten, so nothing remains from an
    // earlier call.
    void rebarTailRecords(double aAnchorSteel, double aAnchorBond, double aLoadSteel, double aLoadBond) {
        const auto set = [](TNachweis& r, double eta) {
            r.FNWGefuehrt = eta >= 0;
            r.FEta = eta;
        };
        set(*anchor.FQuerRebarTailsStahl, aAnchorSteel);
        set(*anchor.FQuerRebarTailsVerbund, aAnchorBond);
        set(*load.FQuerRebarTailsStahl, aLoadSteel);
        set(*load.FQuerRebarTailsVerbund, aLoadBond);
    }

    // Differs from the anchor suffix, so a title shows whether an anchor or a load record was
    // printed.
    const QString loadSuffix = QStringLiteral(" (L1)");
    QStringList lastTitles, lastRows;
};

// Builds the expected title of an edge case. The suffix is decoded as UTF-8 because some callers
// pass « » in it; read as Latin-1, these would turn into wrong characters.
QString Edge(const char* aCase, const char* aSuffix = " (A1)") {
    return QStringLiteral("«1348» ") + QLatin1String(aCase) + QString::fromUtf8(aSuffix);
}

} // namespace

TEST_F(NorthAmericanShearTest, PerpendicularEdgeBreakoutCapsTheStrength) {
    // Only this edge case is switched on, so the single row expected below also shows that the
    // other edges stay silent.
    anchor.FQuerBetonkantenbruch2_1->FNWGefuehrt = true;
    // The plain text has lost its superscripts: 85000.5 is 8500 to the power 0.5, and 4.0001.33 is
    // 4.000 to the power 1.33. For this grade the strength printed is the cap of 8500 psi.
    EXPECT_EQ(edges<USiRows>(pmUSA_imperial, bgPsi9000),
              Lines({"Vayua | = 1200 lbs",
                     "Vb | = (αch,V · ψc,V) · f'c0.5 · ca11.33 = 7.00  ·  85000.5 ·  4.0001.33 = 5000 lbs",
                     "ΦVcb | = Φ · Vb · ψs,V · ψco,V · ψh,V · ψα,V",
                     " | = 0.75 · 5000 lbs · 0.90 · 1.00 · 1.20 · 1.0 = 3000 lbs",
                     "βV | = Vaua / ΦVcb = 0.40 ≤ 1"}));
    // A performed check has «300002» behind the bar of its row; one that was not performed leaves
    // that place empty, as the pry-out test shows.
    EXPECT_EQ(lastRows, QStringList{Edge("perp,c21") + QStringLiteral("|«300002»")});
    // Below the cap the strength appears unchanged as 4000. Index 1 is the Vb line, after the
    // acting force.
    EXPECT_EQ(
        edges<USiRows>(pmUSA_imperial, bgPsi4000)[1],
        Lines({"Vb | = (αch,V · ψc,V) · f'c0.5 · ca11.33 = 7.00  ·  40000.5 ·  4.0001.33 = 5000 lbs"})[0]);
    // The metric module prints the same cap converted: 8500 psi is about 58.61 N/mm².
    EXPECT_EQ(edges<USmRows>(pmUSA_metric, bgPsi9000),
              Lines({"Vayua | = 1200.00 kN",
                     "Vb | = (αch,V · ψc,V) · f'c0.5 · ca11.33 = 7.00  ·  58.610.5 ·  41.33 = 5000.00 kN",
                     "ΦVcb | = Φ · Vb · ψs,V · ψco,V · ψh,V · ψα,V",
                     " | = 0.75 · 5000.00 kN · 0.90 · 1.00 · 1.20 · 1.0 = 3000.00 kN",
                     "βV | = Vaua / ΦVcb = 0.40 ≤ 1"}));
    // Canada caps at 55 MPa, so the 60 MPa grade prints 55.00, and the resistance is named RVcb
    // with Rϕ in place of ΦVcb with Φ.
    EXPECT_EQ(edges<CARows>(pmCanada, bg60Mpa),
              Lines({"Vayua | = 1200.00 kN",
                     "Vb | = (αch,V · ψc,V) · f'c0.5 · ca11.33 = 7.00  ·  55.000.5 ·  41.33 = 5000.00 kN",
                     "RVcb | = Rϕ · Vb · ψs,V · ψco,V · ψh,V · ψα,V",
                     " | = 0.75 · 5000.00 kN · 0.90 · 1.00 · 1.20 · 1.0 = 3000.00 kN",
                     "βV | = Vaua / RVcb = 0.40 ≤ 1"}));
    // Lightweight concrete: the 2b form.
    EXPECT_EQ(edges<USiRows>(pmUSA_imperial, bgLPsi4000)[1],
              Lines({"Vb | = (αch,V · ψc,V) · f'c0.5 · ca11.33 · λ = 7.00  ·  40000.5 ·  4.0001.33 · 0.75 = "
                     "5000 lbs"})[0]);
    // Not performed: nothing at all.
    anchor.FQuerBetonkantenbruch2_1->FNWGefuehrt = false;
    // With this record switched off, no edge case is left. Both the lines and the rows must be
    // empty, so not even a «1335» row appears, unlike for pry-out.
    EXPECT_TRUE(edges<USiRows>(pmUSA_imperial, bgPsi4000).isEmpty());
    EXPECT_TRUE(lastRows.isEmpty());
}

TEST_F(NorthAmericanShearTest, ParallelEdgeBreakout) {
    // Parallel edge 1_2 alone is performed and must come out under the title par,c12.
    anchor.FQuerBetonkantenbruchPar1_2->FNWGefuehrt = true;
    // The grade is capped at 8500 here as well. The final 3500 is FVcb_phi as stored, not the
    // product of the factors before it.
    EXPECT_EQ(
        edges<USiRows>(pmUSA_imperial, bgPsi9000),
        Lines({"Vaxua | = 800 lbs",
               "Vb | = 7 · (lc/ da)0.2 · da0.5 · f'c0.5 · ca11.50 = 7 · (4.000 / 0.500)0.20 · 0.5000.5 · "
               "85000.5 · 6.0001.5 = 4000 lbs",
               "ΦVcb | = Φ · Vb · ψα,V · ψh,V · ψed,V · ψc,V · AV,c / AV,c,0",
               " | = 0.75 · 4000 lbs · 1.00 · 1.10 · 0.90 · 1.20 · 100.00 / 80.00= 3500 lbs",
               "βV | = Vaua / ΦVcb = 0.23 ≤ 1"}));
    EXPECT_EQ(lastRows, QStringList{Edge("par,c12") + QStringLiteral("|«300002»")});
    // The metric form replaces the factor 7 by 0.6 and prints the capped strength without
    // decimals, so 58.61 appears as 59. The text 61.5 is 6 to the power 1.5.
    EXPECT_EQ(edges<USmRows>(pmUSA_metric, bgPsi9000)[1],
              Lines({"Vb | = 0.6 · (lc/ da)0.2 · da0.5 · f'c0.5 · ca11.50 = 0.6 · (4.0 / 0.5)0.20 · 0.50.5 · "
                     "590.5 · 61.5 = 4000.00 kN"})[0]);
    // CA with lightweight concrete: the metric literals with 0.6, λ and the exponent 1.5 of c_a1.
    const QStringList ca = edges<CARows>(pmCanada, bgL40MPa);
    // The acting-force line is skipped. λ is stored as 0.75 but printed with one decimal, hence
    // 0.8, and 40 MPa lies below the Canadian cap.
    EXPECT_EQ(ca.mid(1, 3),
              Lines({"Vb | = 0.6 · (lc/ da)0.2 · da0.5 · λ · f'c0.5 · ca11.50 = 0.6 · (4.0 / 0.5)0.20 · "
                     "0.50.5 · 0.8 · "
                     "400.5 · 61.5 = 4000.00 kN",
                     "RVcb | = Rϕ · Vb · ψα,V · ψh,V · ψed,V · ψc,V · AV,c / AV,c,0",
                     " | = 0.75 · 4000.00 kN · 1.00 · 1.10 · 0.90 · 1.20 · 100 / 80= 3500 kN"}));
}

TEST_F(NorthAmericanShearTest, QEVEdgeBreakoutAtTheQEVBrackets) {
    rail->SetIsQEVSchiene(true);
    // A QEV rail alone is not enough; the QEV form also needs this channel position, as the end of
    // the test shows by changing it.
    position->Geometry().FChannelPosition = cpGeneralBracket_QEV;
    anchor.FBewehrungMassgebendQuerY = true; // the QEV form is printed all the same
    // With the reinforcement governing, the dispatcher would also append the anchor reinforcement
    // checks. Switching off both records leaves the edge breakout as the only output.
    anchor.FQuerDozizo_Veda->FNWGefuehrt = false;
    anchor.FQuerDozizo_Ved->FNWGefuehrt = false;
    auto& q = *anchor.FQuerBetonkantenbruch1_1_USA_QEV;
    // β1 would be (2.6 + 0.5) / 1 = 3.1 and is held at 2.5. The reinforcement gives 0.75 ·
    // min(1000; 24000) / 1.5 = 500 and the other term 1.1 · 4000 · 0.75 = 3300, so the larger
    // value, 3300, is stored in FVRd_a.
    q.FNWGefuehrt = true, q.FEta = 85.3, q.Fcb = 2.6, q.FKtr = 0.5, q.Fdb = 1, q.FBeta_1 = 2.5, q.FPsi_t = 1,
    q.FPsi_e = 1.2, q.FPsi_s = 1, q.Fl1_re = 6, q.FLambda_bond = 1, q.Ffc_sqrt = 63.25, q.FBeta_2 = 1.2,
    q.FAs_re = 0.2, q.FNbond_re = 1000, q.Ffy_re = 60000, q.Fexz = 1.5, q.FVRd_re = 500, q.FPsi_stv = 1.1,
    q.FVcb = 4000, q.FPhi_QEV = 0.75, q.FPhiVst = 3300, q.FVRd_a = 3300;
    const QStringList usi = edges<USiRows>(pmUSA_imperial, bgPsi9000);
    EXPECT_EQ(lastRows, QStringList{Edge("perp,c11", " (A1), «20000191»") + QStringLiteral("|«300002»")});
    // Four lines of the usual edge breakout plus ten of the QEV part. The assertion stops the test
    // here, because the checks below index into the list.
    ASSERT_EQ(usi.size(), 14);
    EXPECT_EQ(
        usi[1],
        Lines({"Vb | = (αch,V · ψc,V) · f'c0.5 · ca11.33 = 7.00  ·  85000.5 ·  4.0001.33 = 5000 lbs"})[0]);
    EXPECT_EQ(
        usi.mid(4),
        Lines(
            {"Nca,b | = l1 · 40 / 3 · λbond · √f'c · β1 / β2 · As / db", "β1 | = (cb + Ktr) / db ≤ 2.5",
             " | = (2.60 + 0.50) / 1.00 = 3.10 ≤ 2.50", "β2 | = ψt · ψe · ψs ≤ 1.7 · ψs",
             " | = 1.00 · 1.20 · 1.00 = 1.20 ≤ 1.7 · 1.00 = 1.70",
             "Nca,b | = 6.00 · 40 / 3 · 1.00 · 63.25 · 2.50 / 1.20 · 0.20 / 1.00 = 1000.00 lbs",
             "ΦVca,re | = Φ · min(Nca,b; As · fy · 2)/x = 0.75 · min(1000.00; 0.20 · 60000.00 · 2) / 1.50  = "
             "500.00 lbs",
             "ΦVca,st | = ψst,V · Vcb · Φ = 1.10 · 4000.00 · 0.75 = 3300.00 lbs", "ΦVca | = 3300.00 lbs",
             "βV | = Vaua / max(ΦVca ; ΦVcb) = 0.85 ≤ 1"}));
    // The metric module reads the same USA record, so the numbers stay and only the factor 40 / 3
    // becomes 1.1, in the formula and in the line with the values.
    const QStringList usm = edges<USmRows>(pmUSA_metric, bgPsi4000);
    EXPECT_EQ(usm[4], Lines({"Nca,b | = l1 · 1.1 · λbond · √f'c · β1 / β2 · As / db"})[0]);
    EXPECT_EQ(usm[9],
              Lines({"Nca,b | = 6.00 · 1.1 · 1.00 · 63.25 · 2.50 / 1.20 · 0.20 / 1.00 = 1000.00 kN"})[0]);

    // Canada reads its own record.
    auto& c = *anchor.FQuerBetonkantenbruch1_1_CAN_QEV;
    // Most values differ from those of the USA record, so a mix-up would show. β1 is 40 + 0 = 40,
    // held at 2.5 · 12 = 30, and 1.1 · 40 · 0.65 = 28.6 is larger than the stored 10 and becomes
    // FVRd_a.
    c.FNWGefuehrt = true, c.FEta = 85.3, c.Fdcs = 40, c.FKtr = 0, c.Fdb = 12, c.Fk1 = 1, c.Fk2 = 1, c.Fk3 = 1,
    c.Fk4 = 0.8, c.Fld = 300, c.Ffc_sqrt = 5.48, c.FBeta_1 = 30, c.FBeta_2 = 0.8, c.FNbond_re = 20,
    c.FAb_re = 113, c.Ffy_re = 400, c.Fexz = 1.5, c.FVRd_re = 10, c.FPsi_stv = 1.1, c.FVcb = 40,
    c.FRphi = 0.65, c.FRVst = 28.6, c.FVRd_a = 28.6;
    const QStringList ca = edges<CARows>(pmCanada, bg30Mpa);
    // The first four lines are the common edge breakout tested above; from index 4 on follows the
    // Canadian QEV part.
    EXPECT_EQ(ca.mid(4), Lines({"Nca,b | = ld · √f'c · β1 / β2 / 1.15", "β1 | = dcs + Ktr ≤ 2.5 · db",
                                " | = 40.00 + 0.00= 40.00 mm ≤ 2.5 · 12.00 = 30.00 mm",
                                "β2 | = k1 · k2 · k3 · k4 ≤ 1.7 · k3 · k4",
                                " | = 1.00 · 1.00 · 1.00 · 0.80= 0.80 ≤ 1.7 · 1.00 · 0.80 = 1.36",
                                "Nca,b | =  300.00 · 5.48 · 30.00 / 0.80 / 1.15 = 20.00 kN",
                                "RVca,re | = Φs · R · min(Nca,b; Ab · fy · 2) / x = 0.85 · 0.85 · min(20.00; "
                                "113.00 · 400.00 · 2) / "
                                "1.50 = 10.00 kN",
                                "RVca,st | = ψst,V · Vcb · RΦ = 1.10 · 40.00 · 0.65 = 28.60 kN",
                                "RVca | = 28.60 kN", "βV | = Vaua / max(RVca ; RVcb) = 0.85 ≤ 1"}));

    // Any other position: the general form (here hidden, as the reinforcement governs).
    position->Geometry().FChannelPosition = cpTopOfSlabBracket;
    // The QEV records are still performed, yet nothing may be printed: their form no longer
    // applies at this position, and the general c11 record is hidden by the governing
    // reinforcement.
    anchor.FQuerBetonkantenbruch1_1->FNWGefuehrt = true;
    edges<USiRows>(pmUSA_imperial, bgPsi4000);
    EXPECT_TRUE(lastTitles.isEmpty());
    // Once the reinforcement no longer governs, the same record appears, with the plain suffix and
    // without «20000191».
    anchor.FBewehrungMassgebendQuerY = false;
    edges<USiRows>(pmUSA_imperial, bgPsi4000);
    EXPECT_EQ(lastTitles, QStringList{Edge("perp,c11")});
}

TEST_F(NorthAmericanShearTest, RebarTailEdgeBreakoutAndDispatch) {
    // This flag outranks the QEV settings made next, so c11 takes the rebar-tail form although
    // rail and position would ask for the QEV one.
    rail->SetIsGeeignetFuerRebarTails(true);
    rail->SetIsQEVSchiene(true);
    position->Geometry().FChannelPosition = cpGeneralBracket_QEV; // never QEV for a rebar-tail channel
    allEdges();
    const QStringList usi = edges<USiRows>(pmUSA_imperial, bgPsi9000);
    // Here «20000191» follows the suffix without a comma, whereas the QEV title has one.
    EXPECT_EQ(lastTitles.first(), Edge("perp,c11", " (A1) «20000191»"));
    // The rebar-tail form has a lower cap, 7000 psi instead of 8500, and prints V0,c = 1000 from
    // FV0_C.
    EXPECT_EQ(usi.mid(0, 2),
              Lines({"Vayua | = 1200 lbs", "Vb | = f'c0.5 · V0,c = 70000.5 · 1000 = 5000 lbs"}));
    // In metric units the cap is 50, for the US module as well as for Canada below.
    EXPECT_EQ(edges<USmRows>(pmUSA_metric, bgPsi9000)[1],
              Lines({"Vb | = f'c0.5 · V0,c = 500.5 · 1000.00 = 5000.00 kN"})[0]);
    EXPECT_EQ(edges<CARows>(pmCanada, bg60Mpa)[1],
              Lines({"Vb | = f'c0.5 · V0,c = 500.5 · 1000.00 = 5000.00 kN"})[0]);
    // 40 MPa is under the cap and passes unchanged; λ joins the formula and is printed with two
    // decimals, as 0.75.
    EXPECT_EQ(edges<CARows>(pmCanada, bgL40MPa)[1],
              Lines({"Vb | = f'c0.5 · V0,c · λ = 400.5 · 1000 · 0.75 = 5000.00 kN"})[0]);
    // The rebar tails' steel and bond follow the edge cases.
    rebarTailRecords(50, 50, -1, -1);
    edges<USiRows>(pmUSA_imperial, bgPsi4000);
    EXPECT_EQ(lastTitles.mid(lastTitles.size() - 2),
              QStringList({QStringLiteral("«20000442» (A1)"), QStringLiteral("«20000443» (A1)")}));
}

TEST_F(NorthAmericanShearTest, DispatcherOfTheEdgeCases) {
    allEdges();
    // The expected order runs through c11, c12, c21 and c22, with perpendicular before parallel at
    // each edge.
    const QStringList all{Edge("perp,c11"), Edge("par,c11"), Edge("perp,c12"), Edge("par,c12"),
                          Edge("perp,c21"), Edge("par,c21"), Edge("perp,c22"), Edge("par,c22")};
    const QString a = QStringLiteral("«1755» (A1)"), b = QStringLiteral("«1756» (A1)");
    // The cone governs across: every edge case, no anchor reinforcement.
    edges<USiRows>(pmUSA_imperial, bgPsi4000);
    EXPECT_EQ(lastTitles, all);
    // The anchor reinforcement governs: no perpendicular c11 and c12, the anchor reinforcement checks.
    anchor.FBewehrungMassgebendQuerY = true;
    edges<USiRows>(pmUSA_imperial, bgPsi4000);
    EXPECT_EQ(lastTitles, QStringList({Edge("par,c11"), Edge("par,c12"), Edge("perp,c21"), Edge("par,c21"),
                                       Edge("perp,c22"), Edge("par,c22"), a, b}));
    // Listed: all of them.
    project.FNotDecisiveProofChecked = true;
    edges<USiRows>(pmUSA_imperial, bgPsi4000);
    EXPECT_EQ(lastTitles, all + QStringList({a, b}));
    // No anchor: nothing.
    auto m = module<USiRows>(pmUSA_imperial);
    m->NachweiseBetonQuer(suffix, loadSuffix, nullptr, &load);
    m->NachweisPryoutY(suffix, nullptr);
    m->NachweisRueckhangbewehrungV(suffix, nullptr);
    EXPECT_TRUE(m->rows().isEmpty());
}

TEST_F(NorthAmericanShearTest, PryOut) {
    auto x = module<USiRows>(pmUSA_imperial);
    // X reads its own record with a force of 900. The line ends in the stored 11200, while 0.75 ·
    // 2 · 8000 would be 12000.
    x->NachweisPryoutX(suffix, &anchor);
    EXPECT_EQ(x->rows(), QStringList{QStringLiteral("«20000034» X  (A1)|«300002»")});
    EXPECT_EQ(x->lines(),
              Lines({"Vaxua | = 900 lbs",
                     "Nb | = 24 · αch,N · f'c0.5 · hef1.5 = 24 · 1.00 · 40000.5 · 6.0001.5 = 10000 lbs",
                     "Ncb | = Nb · ψs,N · ψed,N · ψco,N · ψc,N · ψcp,N",
                     " | = 10000 lbs · 0.90 · 1.00 · 1.00 · 1.25 · 1.00 = 8000 lbs",
                     "ΦVcp | = Φ · kcp · Ncb = 0.75 · 2.00 · 8000 lbs = 11200 lbs",
                     "βV | = Vaua / ΦVcp = 0.08 ≤ 1"}));
    // Y: the reinforced record when the reinforcement governs, 0.75 twice with supplementary reinforcement.
    anchor.FBewehrungMassgebendQuerY = true;
    anchor.FQuerYPryoutWithReinforcement->FHasSupplementaryReinforcement = true;
    // Runs the check in all three modules; index 0 is US imperial and index 2 is Canada.
    const auto y = each([&](auto& m) { m.NachweisPryoutY(suffix, &anchor); });
    EXPECT_EQ(y[0][0], QStringLiteral("Vayua | = 950 lbs"));
    // The first 0.75 is Φ or Rϕ, the second the extra factor for supplementary reinforcement. The
    // resistance at the end is still the stored value.
    EXPECT_EQ(y[0][4],
              Lines({"ΦVcp | = Φ · 0.75 · kcp · Ncb = 0.75 · 0.75 · 2.00 · 8000 lbs = 11200 lbs"})[0]);
    EXPECT_EQ(y[2][4],
              Lines({"RVcp | = Rϕ · 0.75 · kcp · Ncb = 0.75 · 0.75 · 2.00 · 8000.00 kN = 11200.00 kN"})[0]);
    EXPECT_EQ(y[2][5], Lines({"βV | = Vaua / RVcp = 0.08 ≤ 1"})[0]);
    // Lightweight: the b line; not performed: the row and «1335».
    lightweight();
    anchor.FQuerYPryoutWithReinforcement->FNWGefuehrt = false;
    auto l = module<USiRows>(pmUSA_imperial);
    // Unlike the edge cases, a pry-out check that was not performed still leaves a row, with
    // nothing behind the bar and «1335» as its only line.
    l->NachweisPryoutY(suffix, &anchor);
    EXPECT_EQ(l->rows(), QStringList{QStringLiteral("«20000034» Y  (A1)|")});
    EXPECT_EQ(l->lines(), QStringList{QStringLiteral("«1335» | ")});
    l->NachweisPryoutX(suffix, &anchor);
    // The module already holds the «1335» line from Y, so index 0 is that line, index 1 the acting
    // force of X and index 2 its Nb line.
    EXPECT_EQ(
        l->lines()[2],
        Lines({"Nb | = 24 · αch,N · f'c0.5 · hef1.5 · λ = 24 · 1.00 · 40000.5 · 6.0001.5 · 0.75 = 10000 lbs"})
            [0]);
}

TEST_F(NorthAmericanShearTest, AnchorReinforcement) {
    // SetUp chose 4000 psi; this higher grade brings the cap of 8500 into the Vcb line.
    code(pmUSA_imperial, bgPsi9000);
    auto m = module<USiRows>(pmUSA_imperial);
    m->NachweisRueckhangbewehrungV(suffix, &anchor);
    EXPECT_EQ(m->titles(), QStringList({QStringLiteral("«1755» (A1)"), QStringLiteral("«1756» (A1)")}));
    // Eight lines for «1755» are followed by five for «1756». The first check takes the smaller of
    // 4000 · 0.75 = 3000 and 5000 · 0.75 / 1.5 = 2500; the second has only the reinforcement term.
    EXPECT_EQ(m->lines(),
              Lines({"Vaua | = 1000 lbs",
                     "Vcb | = (αch,V · ψc,V) · fc0.5 · c'a11.33 = 7.00 · 85000.5 · 5.0001.33 = 3000 lbs",
                     "Vca,max | = 2.85 · ca1-0.12 · Vcb · ψs,V · ψc,V · ψh,V",
                     " | = 2.85 · 6.000-0.12 · 3000 lbs · 0.90 · 1.20 · 1.00 = 4000 lbs",
                     "Σ(As · fy) | = 5000 lbs", "ΦVaca | = Min (Vca,max · Φ, Σ(As · fy) · φ / x)",
                     " | = Min (4000 · 0.75, 5000  · 0.75 / 1.500) lbs = 2500 lbs",
                     "βV | = Vaua / ΦVaca = 0.40 ≤ 1", "Vua | = 1000 lbs", "Σ(As · fy) | = 5000 lbs",
                     "ΦVca | = Σ(As · fy) · Φ / x", " | = 5000 lbs · 0.75 / 1.500 = 2500 lbs",
                     "βV | = Vua / ΦVca = 0.40 ≤ 1"}));
    // Lightweight: the b line with λ.
    code(pmUSA_imperial, bgLPsi4000);
    auto l = module<USiRows>(pmUSA_imperial);
    l->NachweisRueckhangbewehrungV(suffix, &anchor);
    EXPECT_EQ(
        l->lines()[1],
        Lines(
            {"Vcb | = (αch,V · ψc,V) · fc0.5 · c'a11.33 · λ  = 7.00 · 40000.5 · 5.0001.33 · 0.75 = 3000 lbs"})
            [0]);
    code(pmCanada, bg60Mpa);
    auto c = module<CARows>(pmCanada);
    c->NachweisRueckhangbewehrungV(suffix, &anchor);
    const QStringList ca = c->lines();
    // Skips the acting force and covers the rest of the first check. The grade is capped at 55
    // MPa, and 4.2 takes the place of 2.85.
    EXPECT_EQ(ca.mid(1, 7),
              Lines({"Vcb | = (αch,V · ψc,V) · fc0.5 · c'a11.5 = 7.00 · 550.5 · 51.3 = 3000.00 kN",
                     "Vca,max | = 4.2 · ca1-0.12 · Vcb · ψs,V · ψc,V · ψh,V",
                     " | = 4.2 · 6.000-0.12 · 3000.00 kN · 0.90 · 1.20 · 1.00 = 4000.00 kN",
                     "Σ(As · fy) | = 5000.00 kN", "RVaca | = Min (Vca,max · RϕMc, Σ(As · fy) · Rϕ / x)",
                     " | = Min (4000.00 · 0.75 , 5000.00 · 0.75 / 1.500) kN = 2500.00 kN",
                     "βV | = Vaua / RVaca = 0.40 ≤ 1"}));
    // The second check starts at index 8, after the eight lines of the first, so index 10 is its
    // resistance formula.
    EXPECT_EQ(ca[10], Lines({"RVca | = Σ(As · fy) · Rϕ / x"})[0]);
    // Not performed: nothing at all.
    anchor.FQuerDozizo_Veda->FNWGefuehrt = false;
    anchor.FQuerDozizo_Ved->FNWGefuehrt = false;
    auto n = module<USiRows>(pmUSA_imperial);
    n->NachweisRueckhangbewehrungV(suffix, &anchor);
    EXPECT_TRUE(n->rows().isEmpty());
}

TEST_F(NorthAmericanShearTest, RebarTailPairChoice) {
    rail->SetIsGeeignetFuerRebarTails(true);
    struct Case {
        const char* name;
        double anchorSteel, anchorBond, loadSteel, loadBond;
        bool withLoad;
        const char* suffix;
    };
    // The pair with the higher maximum of steel and bond is printed. In the first case both maxima
    // are 80 and the tie goes to the load pair; in the second 90 beats 80 and the anchor pair
    // wins.
    const Case cases[] = {
        {"load pair at equal maxima", 80, 60, 80, 70, true, " (L1)"},
        {"anchor pair above the load pair", 90, -1, 80, -1, true, " (A1)"},
        {"only an anchor check performed", 50, -1, -1, -1, true, " (A1)"},
        {"no governing design load", 50, 40, -1, -1, false, " (A1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rebarTailRecords(c.anchorSteel, c.anchorBond, c.loadSteel, c.loadBond);
        auto m = module<USiRows>(pmUSA_imperial);
        // In the last case the null design load leaves only the anchor pair to choose from.
        m->NachweiseKantenbewehrung(suffix, loadSuffix, &anchor, c.withLoad ? &load : nullptr);
        // Both titles are expected in every case, since the choice is made for the pair as a
        // whole, never separately for steel and bond.
        EXPECT_EQ(m->titles(), QStringList({QStringLiteral("«20000442»") + QLatin1String(c.suffix),
                                            QStringLiteral("«20000443»") + QLatin1String(c.suffix)}));
        // Steel and bond each get a headline. The assertion protects the two index accesses that
        // follow.
        ASSERT_EQ(m->headlines().size(), 2);
        EXPECT_TRUE(m->headlines()[0].endsWith(QStringLiteral("«20000440»")));
        EXPECT_TRUE(m->headlines()[1].endsWith(QStringLiteral("«20000441»")));
        // A chosen record that was not performed: its row and «1335».
        if (c.anchorBond < 0) {
            // Bond comes last in the output, so a missing bond check must end the lines with
            // «1335».
            EXPECT_EQ(m->lines().last(), QStringLiteral("«1335» | "));
        }
    }
    // Nothing performed, or a channel without rebar tails: nothing.
    rebarTailRecords(-1, -1, -1, -1);
    // One module serves both empty cases, because the first adds nothing to it.
    auto none = module<USiRows>(pmUSA_imperial);
    none->NachweiseKantenbewehrung(suffix, loadSuffix, &anchor, &load);
    EXPECT_TRUE(none->headlines().isEmpty());
    // All four records are performed now, so only the rail flag can suppress the output.
    rebarTailRecords(50, 50, 50, 50);
    rail->SetIsGeeignetFuerRebarTails(false);
    none->NachweiseKantenbewehrung(suffix, loadSuffix, &anchor, &load);
    EXPECT_TRUE(none->headlines().isEmpty());
}

TEST_F(NorthAmericanShearTest, RebarTailSteelAndBondLines) {
    rail->SetIsGeeignetFuerRebarTails(true);
    // With the anchor pair switched off, the load pair has to be chosen. The bond utilisation of
    // 70.8 % prints as 0.71.
    rebarTailRecords(-1, -1, 80, 70.8);
    auto& s = *load.FQuerRebarTailsStahl;
    // The steel values agree with each other: 12000 · 0.75 / 1.5 = 6000, and 4800 / 6000 gives the
    // 80 % set above.
    s.FA_s_f_y = 12000, s.FR_phi = 0.75, s.Fx = 1.5, s.FPhiV_ca = 6000, s.FRV_ca = 6000, s.FV_ua = 4800;
    auto& b = *load.FQuerRebarTailsVerbund;
    // 4800 · 1.5 = 7200, and over the area of a 0.5 bar, π / 4 · 0.25, this gives 36669. The bond
    // then takes the larger of 36669 / 60000 = 0.61 and 8.5 / 12 = 0.71. Fd_cs, FA_b, Fa and Fk1
    // to Fk4 serve the Canadian form.
    b.FV_ua = 4800, b.Fx = 1.5, b.FN_a_ua = 7200, b.Fk_tr = 0, b.Fc_b = 1.5, b.Fd_b = 0.5, b.FSigma_d = 36669,
    b.Ff_y = 60000, b.FLambda = 1, b.Ff_c = 4000, b.FPsi_t = 1, b.FPsi_e = 1, b.FPsi_s = 0.8, b.Fl_d = 8.5,
    b.Fl_d_fy = 13.9, b.Fl_b = 12, b.Fl_bx = 12, b.Fd_cs = 40, b.FA_b = 113.1, b.Fa = 0.45, b.Fk1 = 1,
    b.Fk2 = 1, b.Fk3 = 1, b.Fk4 = 0.8;
    const auto lines = each([&](auto& m) { m.NachweiseKantenbewehrung(suffix, loadSuffix, &anchor, &load); });
    // Five steel lines come first, then the bond. The length lb is the smaller of 12 and 13.9, so
    // the 12 stored in Fl_bx appears in the utilisation.
    EXPECT_EQ(
        lines[0],
        Lines(
            {"As · fyk | =  12000 lbs", "ϕVca | = As · fy · ϕ /  x",
             " | = 12000  lbs · 0.75 / 1.50 = 6000 lbs", "max Vua | = 4800.00 lbs",
             "βV | =  max Vua / ϕVca = 4800.00 lbs / 6000.00 lbs = 0.80 ≤ 1",
             "Nua,re | = max Vua · x = 4800 lbs · 1.50 = 7200.00 lbs", "ktr | = 0.0", "cb | = 1.500 in",
             "σd | = Nua,re / ( π / 4 · (db )2) = 7200 lbs / ( π / 4 · ( 0.500 in)2 ) = 36669 psi ≤ 60000 "
             "psi",
             "ld | = 3.0 / 40.0 · σd /  ( λ · f'c0.5 )  · Ψt · Ψe · Ψs / (( cb + ktr ) / db ) · db",
             " | = 3.0 / 40.0 · 36669 / ( 1.00 · 40000.5 ) · 1.0 · 1.0 · 0.8 / ((1.500 + 0.0) / 0.500 in ) · "
             "0.500 in",
             " | = 8.500 in",
             "ld(fy) | = 3.0 / 40.0 · fy /  ( λ · f'c0.5 ) · Ψt · Ψe · Ψs / (( cb + ktr ) / db ) · db",
             " | = 3.0 / 40.0 · 60000 / ( 1.00 · 40000.5) · 1.0 · 1.0 · 0.8 / ((1.500 + 0.0) / 0.500 in ) · "
             "0.500 in",
             " | = 13.900 in", "(( cb + ktr) / db ) | ≤ 2.5",
             "lb | = min( lb; ld(fy) ) = min( 12.000 in; 13.900 in ) = 12.000 in",
             "βV | = max( σd / fy; ld / lb) = max( 36669 psi / 60000 psi; 8.500 in / 12.000 in )",
             " | = 0.71 ≤ 1"}));
    // USm: 15 bond lines, the stresses on a line of their own and the "kN/mm²" of line 13.
    ASSERT_EQ(lines[1].size(), 5 + 15);
    EXPECT_EQ(lines[1][9], Lines({" | = 36669.00 N/mm² ≤ 60000.00 N/mm²"})[0]);
    EXPECT_EQ(lines[1][18], Lines({"βV | = max( σd / fy; ld / lb) = max( 36669.00 kN/mm² / 60000.00 kN/mm²  "
                                   "; 8.50 mm / 12.00 mm )"})[0]);
    // CA: steel in four lines with R_ϕ, the bond with the bar of the Canadian data and " * " in line 7.
    ASSERT_EQ(lines[2].size(), 4 + 15);
    EXPECT_EQ(lines[2][1],
              Lines({"RVca | = ( As · fy) · Rϕ / x= 12000.00 kN · 0.75 / 1.50 = 6000.00 kN"})[0]);
    // The bar diameter is the 16 set on the rail data in SetUp, not the 0.5 stored in Fd_b.
    EXPECT_EQ(lines[2][7],
              Lines({"σd | = Naua / ( π / 4 · (db )2) = 7200.00 / ( π / 4 · ( 16.00 mm)2 )"})[0]);
    EXPECT_EQ(lines[2][10],
              Lines({"ld | = 0.45 · k1 · k2 * k3 · k4 / ( dcs + ktr ) · σd / ( λ · fc0.5 ) · Ab"})[0]);
    // The Canadian form puts formula, values and result on one line, without units.
    EXPECT_EQ(
        lines[2][18],
        Lines({"βV | = max( σd / fy; ld / lb) = max(36669.00 / 60000.00; 8.50 / 12.00 ) = 0.71 ≤ 1"})[0]);

    // 100 % keeps " ≤ ", a NaN utilisation or stress gets " > ".
    load.FQuerRebarTailsStahl->FEta = 100;
    // A comparison with NaN is false, so neither value can count as within its limit; both print
    // as a dash followed by " > ".
    load.FQuerRebarTailsVerbund->FEta = std::numeric_limits<double>::quiet_NaN();
    load.FQuerRebarTailsVerbund->FSigma_d = std::numeric_limits<double>::quiet_NaN();
    auto m = module<USiRows>(pmUSA_imperial);
    m->NachweiseKantenbewehrung(suffix, loadSuffix, &anchor, &load);
    EXPECT_TRUE(m->lines()[4].endsWith(QStringLiteral("= 1.00 ≤ 1")));
    // Index 8 is the fourth bond line, the one with the steel stress σd; the limit of 60000 psi is
    // still printed.
    EXPECT_TRUE(m->lines()[8].endsWith(QStringLiteral("= – psi > 60000 psi"))) << m->lines()[8].toStdString();
    EXPECT_EQ(m->lines().last(), QStringLiteral(" | = – > 1"));
}
