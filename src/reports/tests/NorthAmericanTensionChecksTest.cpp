// The concrete and reinforcement checks under tension of the North-American report modules: the dispatcher,
// pull-out, the concrete cone, the rebar part's anchorage and the supplementary reinforcement.
#include "NorthAmericanChecksFixture.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"

namespace {

// Fixture with one anchor whose tension records hold ready results. The modules under test turn
// these records into report rows and formula lines, and the tests compare the text. Since
// utilisations and strengths are read from the records, a test can set a single field to steer one
// part of the output. Raised and lowered text runs on in the expected lines: "40000.5" is 4000 to
// the power 0.5, and "6.0001.5" is 6.000 to the power 1.5.
class NorthAmericanTensionTest : public NorthAmericanTest {
protected:
    void SetUp() override {
        NorthAmericanTest::SetUp();
        position->Material().FBetonguete = bgPsi4000;
        position->Geometry().FHasC1_1 = true;
        auto& p = *anchor.FZugHerausziehen;
        // The utilisation is in percent and fits the forces: 1500 / 4000 = 37.5 %.
        p.FNWGefuehrt = true, p.FEta = 37.5, p.FNuaa = 1500, p.FNp = 5000, p.FNp_phi = 4000, p.FPsicp = 1.4;
        auto& c = *anchor.FZugBetonausbruch;
        // 1500 / 6000 gives the 25 %. FLambda is set here too, but is printed only once a test
        // switches to lightweight concrete.
        c.FNWGefuehrt = true, c.FEta = 25, c.FNuaa = 1500, c.FPsi_chN = 1, c.FFc = 4000, c.Fhef = 6,
        c.FLambda = 0.75, c.FNb = 10000, c.FPsi_sn = 0.9, c.FPsi_en = 0.8, c.FPsi_con = 1, c.FPsi_cN = 1.25,
        c.FPsi_cpN = 1, c.FNcb_phi = 6000;
        auto& s = *anchor.FZugZulagebewehrung;
        // 2000 / 2700 = 74.07 %. The nominal strength is not stored; the module derives it as 2700
        // / 0.75 = 3600.
        s.FNWGefuehrt = true, s.FEta = 74.07, s.FNurea = 2000, s.FNrea_phi = 2700;
        auto& b = *anchor.FZugVerbundversagen;
        b.FNWGefuehrt = true, b.FEta = 80, b.FNUaa = 2000, b.FNrea_phi = 2500;
        // Each code reads its factors from its own rail record, so all three are filled alike and
        // the expected lines differ only by code.
        for (TDBRailData_US* d : {rail->US_imperial(), rail->US_metrisch(), rail->CA()}) {
            d->SetphiPullOut(0.7);
            d->SetphiConcrete_N(0.7);
            d->SetphiRebar_N(0.75);
        }
    }
    // A rebar-part record in inches and psi (K = (1.5 + 0) / 0.5 = 3 → 2.5).
    void imperialRebar() {
        // The record is consistent in itself: 9000 / (π / 4 · 0.5²) = 45837 psi, 45836.62 / 60000
        // = 76.39 %, and 10 / 12.5 = 80 %. The last is the larger and hence the utilisation. Flbx
        // is the smaller of 12.5 and 13.1.
        rail->US_imperial()->SetRebarAnchor_ds(0.5);
        auto& r = *anchor.FZugBetonversagenRebar;
        r.FNWGefuehrt = true, r.FEta = 80, r.FNuaa = 9000, r.Fcb = 1.5, r.Fktr = 0, r.FSigmad = 45836.62,
        r.Ffy = 60000, r.FAuslastungStahl = 76.39, r.Ffc = 4000, r.FPsit = 1, r.FPsie = 1, r.FPsis = 0.8,
        r.FLambda = 0.75, r.Fld = 10, r.Fldfy = 13.1, r.Flb = 12.5, r.Flbx = 12.5;
    }
    // A rebar-part record in kN and mm (K = 20 / 12 = 1.67; D = 20).
    void metricRebar() {
        // The stress is 40 kN / 113.1 mm² = 353.68 N/mm², which is 84.21 % of 420. The anchorage
        // gives 300 / 356 = 84.27 % and governs by a narrow margin. Flbx is min(400; 356) = 356,
        // so here the length for the yield strength limits it, unlike in the imperial record.
        rail->US_metrisch()->SetRebarAnchor_ds(12);
        rail->CA()->SetRebarAnchor_ds(12);
        auto& r = *anchor.FZugBetonversagenRebar;
        r.FNWGefuehrt = true, r.FEta = 84.27, r.FNuaa = 40, r.Fa = 0.45, r.Fcb = 20, r.Fktr = 0,
        r.FSigmad = 353.68, r.Ffy = 420, r.FAuslastungStahl = 84.21, r.Ffc = 30, r.FPsit = 1, r.FPsie = 1,
        r.FPsis = 0.8, r.FLambda = 1, r.Fld = 300, r.Fldfy = 356, r.Flb = 400, r.Flbx = 356;
    }
    // A setting of the project, not of the anchor: it makes the dispatcher list checks that do not
    // govern as well.
    void listNotDecisive(bool aValue = true) { project.FNotDecisiveProofChecked = aValue; }
};

} // namespace

// Pins which checks NachweiseBetonZug calls, by the titles of the rows it writes. A performed
// rebar part comes first and excludes the rest. Otherwise the governing side is printed,
// reinforcement (steel and bond) or cone, and the listing option adds the other one.
TEST_F(NorthAmericanTensionTest, DispatcherChoosesRebarPartReinforcementOrCone) {
    struct Case {
        const char* name;
        bool rebarPerformed, reinforcementGoverns, listed, reinforcementPerformed;
        QStringList titles;
    };
    const QStringList rebar{QStringLiteral("«20000334» (A1)")};
    const QString steel = QStringLiteral("«1344» (A1)"), bond = QStringLiteral("«1345» (A1)"),
                  cone = QStringLiteral("«1343» (A1)");
    // In the last case the reinforcement governs but was not performed. Its two checks write
    // nothing, so only the cone remains, and that only because the listing option is on.
    const Case cases[] = {
        {"rebar part performed", true, true, true, true, rebar},
        {"reinforcement governs", false, true, false, true, {steel, bond}},
        {"cone governs", false, false, false, true, {cone}},
        {"listed", false, false, true, true, {steel, bond, cone}},
        {"listed, reinforcement not performed", false, true, true, false, {cone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes all of its inputs, so nothing has to be reset between cases.
        anchor.FZugBetonversagenRebar->FNWGefuehrt = c.rebarPerformed;
        anchor.FBewehrungMassgebendN = c.reinforcementGoverns;
        anchor.FZugZulagebewehrung->FNWGefuehrt = c.reinforcementPerformed;
        anchor.FZugVerbundversagen->FNWGefuehrt = c.reinforcementPerformed;
        listNotDecisive(c.listed);
        auto m = module<USiRows>(pmUSA_imperial);
        m->NachweiseBetonZug(suffix, &anchor);
        EXPECT_EQ(m->titles(), c.titles);
    }
    auto m = module<USiRows>(pmUSA_imperial);
    // A null anchor must be accepted and write no row.
    m->NachweiseBetonZug(suffix, nullptr);
    EXPECT_TRUE(m->rows().isEmpty());
}

TEST_F(NorthAmericanTensionTest, ConeInTheThreeCodes) {
    // USm prints the strength of the position's grade (4000 psi = 27.58 N/mm²), not the record's.
    position->SetProductMode(pmUSA_metric);
    // The three modules read the same record and do not convert it: 1500 appears as lbs in one and
    // as kN in the others. What differs is the constant (24 or 10), the number format and the
    // symbol, ΦNcb or RNcb.
    ExpectLines(each([&](auto& m) { m.NachweisBetonausbruchN(suffix, &anchor); }),
                {Lines({"Naua | = 1500 lbs",
                        "Nb | = 24 · αch,N · f'c0.5 · hef1.5 = 24 · 1.00 · 40000.5 · 6.0001.5 = 10000 lbs",
                        "ΦNcb | = Φ · Nb · ψs,N · ψed,N · ψco,N · ψc,N · ψcp,N",
                        " | = 0.70 · 10000 lbs · 0.90 · 0.80 · 1.00 · 1.25 · 1.00 =  6000 lbs",
                        "βN | = Naua / ΦNcb = 0.25 ≤ 1"}),
                 Lines({"Naua | = 1500.00 kN",
                        "Nb | = 10 · αch,N · f'c0.5 · hef1.5 = 10 · 1.00 · 27.580.5 · 61.5 = 10000.00 kN",
                        "ΦNcb | =  Φ · Nb · ψs,N · ψed,N · ψco,N · ψc,N · ψcp,N",
                        " | = 0.70 · 10000.00 kN · 0.90 · 0.80 · 1.00 · 1.25 · 1.00 =  6000.00 kN",
                        "βN | = Naua / ΦNcb = 0.25 ≤ 1"}),
                 Lines({"Naua | = 1500.00 kN",
                        "Nb | = 10 · αch,N · f'c0.5 · hef1.5 = 10 · 1.00 · 4000.000.5 · 61.5 = 10000.00 kN",
                        "RNcb | =  Rϕ · Nb · ψs,N · ψed,N · ψco,N · ψc,N · ψcp,N",
                        " | = 0.70 · 10000.00 kN · 0.90 · 0.80 · 1.00 · 1.25 · 1.00 = 6000.00 kN",
                        "βN | = Naua / RNcb = 0.25 ≤ 1"})});
}

TEST_F(NorthAmericanTensionTest, ConeLightweightSeismicAndLimit) {
    // Two independent switches: lightweight concrete adds λ to the line of Nb, and the seismic
    // option puts 0.75 before the strength. Both factors happen to be 0.75 here.
    lightweight();
    seismic(seiOptionC);
    // Exactly 100 must still print "≤ 1". It also shows that βN comes from the record, as 1500 /
    // 6000 would give 0.25. The stored 6000 already includes the seismic factor, so the line shows
    // 6000 / 0.75 = 8000 behind "0.75 ·".
    anchor.FZugBetonausbruch->FEta = 100;
    const auto lines = each([&](auto& m) { m.NachweisBetonausbruchN(suffix, &anchor); });
    EXPECT_EQ(
        lines[0],
        Lines({"Naua | = 1500 lbs",
               "Nb | = 24 · αch,N · f'c0.5 · hef1.5 · λ = 24 · 1.00 · 40000.5 · 6.0001.5 · 0.75 = 10000 lbs",
               "0.75 · ΦNcb | = 0.75 · Φ · Nb · ψs,N · ψed,N · ψco,N · ψc,N · ψcp,N",
               " | = 0.75 · 0.70 · 10000 lbs · 0.90 · 0.80 · 1.00 · 1.25 · 1.00 = 0.75 ·  8000 lbs",
               "βN | = Naua / 0.75 · ΦNcb = 1.00 ≤ 1"}));
    // The first index is the code, the second the line; for Canada only the two strength lines are
    // compared.
    EXPECT_EQ(lines[2][2],
              Lines({"0.75 · RNcb | = 0.75 ·  Rϕ · Nb · ψs,N · ψed,N · ψco,N · ψc,N · ψcp,N"})[0]);
    EXPECT_EQ(
        lines[2][3],
        Lines({" | = 0.75 · 0.70 · 10000.00 kN · 0.90 · 0.80 · 1.00 · 1.25 · 1.00 = 0.75 · 8000.00 kN"})[0]);
    // Without a seismic option nothing is reduced.
    seismic(seiNone);
    // A module keeps the lines it has written, so the changed settings need a new one. Lightweight
    // concrete is still on here; only the strength line is compared.
    auto m = module<USiRows>(pmUSA_imperial);
    m->NachweisBetonausbruchN(suffix, &anchor);
    EXPECT_EQ(m->lines()[2], Lines({"ΦNcb | = Φ · Nb · ψs,N · ψed,N · ψco,N · ψc,N · ψcp,N"})[0]);
}

TEST_F(NorthAmericanTensionTest, PullOut) {
    // 37.5 % prints as 0.38 in each code.
    ExpectLines(
        each([&](auto& m) { m.NachweisHerausziehen(suffix, &anchor); }),
        {Lines({"Naua | = 1500 lbs", "ΦNp | =  Φ · Npn · ψcp = 0.70 · 8000 lbs · 1.40 =  4000 lbs",
                "βN | = Naua / ΦNp = 0.38 ≤ 1"}),
         Lines({"Naua | = 1500.00 kN", "ΦNp | = Φ · Npn · ψcp = 0.70 · 8000.00 kN · 1.40 =  4000.00 kN",
                "βN | = Naua / ΦNp = 0.38 ≤ 1"}),
         Lines({"Naua | = 1500.00 kN", "RNp | = Rϕ · Npn · ψcp = 0.70 · 8000.00 kN · 1.40 = 4000.00 kN",
                "βN | = Naua / RNp = 0.38 ≤ 1"})});
    // Another seismic option than in the cone test, with the same 0.75. The stored 4000 is divided
    // by it for print: 4000 / 0.75 = 5333.
    seismic(seiOptionB);
    auto m = module<USiRows>(pmUSA_imperial);
    m->NachweisHerausziehen(suffix, &anchor);
    EXPECT_EQ(
        m->lines(),
        Lines({"Naua | = 1500 lbs",
               "0.75 · ΦNp | = 0.75 ·  Φ · Npn · ψcp = 0.75 · 0.70 · 8000 lbs · 1.40 = 0.75 ·  5333 lbs",
               "βN | = Naua / 0.75 · ΦNp = 0.38 ≤ 1"}));

    // Not performed: the row and «1335».
    anchor.FZugHerausziehen->FNWGefuehrt = false;
    auto n = module<USiRows>(pmUSA_imperial);
    n->NachweisHerausziehen(suffix, &anchor);
    // The row stays in the report with an empty result column, and «1335» takes the place of the
    // formulas.
    EXPECT_EQ(n->rows(), QStringList{QStringLiteral("«1342» (A1)|")});
    EXPECT_EQ(n->lines(), QStringList{QStringLiteral("«1335» | ")});
}

TEST_F(NorthAmericanTensionTest, RebarPartUSImperial) {
    imperialRebar();
    auto m = module<USiRows>(pmUSA_imperial);
    m->NachweisRebarTailN(suffix, &anchor);
    // The second column holds the verdict; it is empty when the check was not performed, as at the
    // end of this test.
    EXPECT_EQ(m->rows(), QStringList{QStringLiteral("«20000334» (A1)|«300002»")});
    // The stored 1.5 in gives K = 1.5 / 0.5 = 3, above the limit, so both numeric lines print 2.5.
    // The final maximum compares 45837 / 60000 = 0.76 with 10 / 12.5 = 0.80.
    EXPECT_EQ(
        m->lines(),
        Lines(
            {"Naua | = 9000 lbs", "ktr | = 0.0", "cb | = 1.500 in",
             "σd | = Naua / (π / 4 · ds2) = 9000 lbs / (π / 4 · (0.500 in)2) = 45837 psi ≤ 60000 psi",
             "ld | = 3/40 · σd / √(f'c) · ψt · ψe · ψs / ((cb + ktr) / ds) · ds",
             "((cb + ktr) / ds) |  ≤ 2.5",
             " | = 3/40 · 45837 / √4000 · 1.0 · 1.0 · 0.8 / 2.5 · 0.500 in = 10.000 in",
             "ld(fy) | = 3/40 · fy / √(f'c) · ψt · ψe · ψs / ((cb + ktr) / ds) · ds",
             " | = 3/40 · 60000 / √4000 · 1.0 · 1.0 · 0.8 / 2.5 · 0.500 in = 13.100 in",
             "lb | = min(lb; ld(fy)) = min(12.500 in; 13.100 in) = 12.500 in ≥ 12 in",
             "βN | = max(σd / fy; ld / lb) = max(45837 psi / 60000 psi; 10.000 in / 12.500 in) = 0.80 ≤ 1"}));

    // Lightweight: λ in lines 5 to 9; no edge: c_b = ∞ while Fcb still enters K (1.0 / 0.5 = 2.0); a steel
    // utilisation above 100 turns the mark of line 4.
    lightweight();
    position->Geometry().FHasC1_1 = false;
    anchor.FZugBetonversagenRebar->Fcb = 1.0;
    // The mark follows this value and not the printed stresses: 45837 stands before "> 60000"
    // although it is the smaller number.
    anchor.FZugBetonversagenRebar->FAuslastungStahl = 100.5;
    auto l = module<USiRows>(pmUSA_imperial);
    l->NachweisRebarTailN(suffix, &anchor);
    const QStringList lines = l->lines();
    // Guards the indices below; a changed number of lines would otherwise read the wrong line or
    // run past the end.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[2], QStringLiteral("cb | = ∞"));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral(" = 45837 psi > 60000 psi"))) << lines[3].toStdString();
    // In lightweight concrete the numeric lines also change format: 45836.62 and √4000.00 instead
    // of 45837 and √4000.
    EXPECT_EQ(
        lines.mid(4, 5),
        Lines({"ld | = 3/40 · σd / (λ · √(f'c)) · ψt · ψe · ψs / ((cb + ktr) / ds) · ds",
               "((cb + ktr) / ds) |  ≤ 2.5",
               " | = 3/40 · 45836.62 / (0.75 · √4000.00) · 1.0 · 1.0 · 0.8 / 2.0 · 0.500 in = 10.000 in",
               "ld(fy) | = 3/40 · fy / (λ · √(f'c)) · ψt · ψe · ψs / ((cb + ktr) / ds) · ds",
               " | = 3/40 · 60000.00 / (0.75 · √4000.00) · 1.0 · 1.0 · 0.8 / 2.0 · 0.500 in = 13.100 in"}));

    // Exactly 100 % steel keeps " ≤ "; no bar diameter prints K as "–".
    anchor.FZugBetonversagenRebar->FAuslastungStahl = 100;
    // K divides by the bar diameter, so zero needs its own branch. The text shows a dash, and the
    // lengths still come from the record.
    rail->US_imperial()->SetRebarAnchor_ds(0);
    auto z = module<USiRows>(pmUSA_imperial);
    z->NachweisRebarTailN(suffix, &anchor);
    EXPECT_TRUE(z->lines()[3].endsWith(QStringLiteral(" ≤ 60000 psi")));
    EXPECT_TRUE(z->lines()[6].contains(NADots(" / – ·"))) << z->lines()[6].toStdString();

    // Not performed: the row and «1335».
    anchor.FZugBetonversagenRebar->FNWGefuehrt = false;
    auto n = module<USiRows>(pmUSA_imperial);
    n->NachweisRebarTailN(suffix, &anchor);
    EXPECT_EQ(n->rows(), QStringList{QStringLiteral("«20000334» (A1)|")});
    EXPECT_EQ(n->lines(), QStringList{QStringLiteral("«1335» | ")});
}

TEST_F(NorthAmericanTensionTest, RebarPartUSMetricAndCanada) {
    metricRebar();
    // Only elements 1 and 2 are compared, since metricRebar sets the bar diameter for the metric
    // and the Canadian rail record alone.
    const auto lines = each([&](auto& m) { m.NachweisRebarTailN(suffix, &anchor); });
    const QStringList head = Lines({"Naua | = 40.00 kN", "ktr | = 0.0"});
    const QString stress = Lines(
        {"σd | = Naua / (π / 4 · ds2) = 40.00 kN / (π / 4 · (12.0 mm)2) = 353.68 N/mm² ≤ 420 N/mm²"})[0];
    // Both ratios round to the printed value: 353.68 / 420 = 0.842 and 300 / 356 = 0.843 give
    // 0.84.
    const QStringList tail = Lines(
        {"lb | = min(lb; ld(fy)) = min(400 mm; 356 mm) = 356 mm ≥ 300 mm",
         "βN | = max(σd / fy; ld / lb) = max(353.68 N/mm² / 420.00 N/mm²; 300 mm / 356 mm) = 0.84 ≤ 1"});
    // USm normal weight: the limit line after the first numeric line.
    EXPECT_EQ(lines[1], head + Lines({"cb | = 20 mm"}) + QStringList{stress} +
                            Lines({"ld | = 9/10 · σd / √(f'c) · ψt · ψe · ψs / ((cb + ktr) / ds) · ds",
                                   " | = 9/10 · 353.68 / √30.00 · 1.0 · 1.0 · 0.8 / 1.7 · 12.0 = 300 mm",
                                   "((cb + ktr) / ds) |  ≤ 2.5",
                                   "ld(fy) | = 9/10 · fy / √(f'c) · ψt · ψe · ψs / ((cb + ktr) / ds) · ds",
                                   " | = 9/10 · 420.00 / √30.00 · 1.0 · 1.0 · 0.8 / 1.7 · 12.0 = 356 mm"}) +
                            tail);
    // Canada works with the sum D = 20 + 0 itself instead of a ratio to the diameter. Its limit is
    // 2.5 · 12 = 30, so 20 is printed unchanged. The bar area is π / 4 · 12² = 113.10 mm², and the
    // 0.45 comes from Fa of the record.
    EXPECT_EQ(
        lines[2],
        head + Lines({"dcs | = 20 mm"}) + QStringList{stress} +
            Lines({"Ab | = 113.10 mm²", "ld | = 1.15 · k1 · k2 · k3 · k4 / (dcs + ktr) · fy / √f'c · Ab",
                   "(dcs + ktr) |  ≤ 2.5 · ds",
                   "ld | = 0.45 · 1.0 · 1.0 · 1.00 · 0.8 / 20.0 · 353.7 / √30.0 · 113.1 = 300 mm",
                   "ld(fy) | = 0.45 · 1.0 · 1.0 · 1.00 · 0.8 / 20.0 · 420.0 / √30.0 · 113.1 = 356 mm"}) +
            tail);

    // USm lightweight keeps the US imperial order; CA is unchanged by lightweight concrete but caps D at
    // 2.5 · d_s and prints k_3 = 1 / λ ("–" for λ = 0).
    lightweight();
    // 40 mm passes both limits: 40 / 12 = 3.3 becomes 2.5 in USm, and D = 40 becomes 30 in Canada.
    // A λ of zero is a plain factor in USm and prints as 0.00, but Canada would divide by it and
    // prints a dash.
    anchor.FZugBetonversagenRebar->Fcb = 40;
    anchor.FZugBetonversagenRebar->FLambda = 0;
    const auto light = each([&](auto& m) { m.NachweisRebarTailN(suffix, &anchor); });
    // The limit line is now at index 5, before the numbers; with normal weight concrete it
    // followed them at index 6.
    EXPECT_EQ(light[1][5], QStringLiteral("((cb + ktr) / ds) |  ≤ 2.5"));
    EXPECT_EQ(light[1][6],
              Lines({" | = 9/10 · 353.68 / (0.00 · √30.00) · 1.0 · 1.0 · 0.8 / 2.5 · 12.0 = 300 mm"})[0]);
    EXPECT_EQ(light[2][7],
              Lines({"ld | = 0.45 · 1.0 · 1.0 · – · 0.8 / 30.0 · 353.7 / √30.0 · 113.1 = 300 mm"})[0]);
}

TEST_F(NorthAmericanTensionTest, SupplementaryReinforcementSteelAndAnchorage) {
    // The nominal strength is worked back from the stored design strength: 2700 / 0.75 = 3600.
    ExpectLines(each([&](auto& m) { m.NachweisZusatzbewehrungN(suffix, &anchor); }),
                {Lines({"Naua | = 2000 lbs", "ΦNb | = Φ · Nb = 0.75 · 3600 lbs = 2700 lbs",
                        "βN | = Naua / ΦNb = 0.74 ≤ 1"}),
                 Lines({"Naua | = 2000.00 kN", "ΦNb | = Φ · Nb = 0.75 · 3600.00 kN = 2700.00 kN",
                        "βN | = Naua / ΦNb = 0.74 ≤ 1"}),
                 Lines({"Naua | = 2000.00 kN", "RNb | = Rϕ · Nb = 0.75 · 3600.00 kN = 2700.00 kN",
                        "βN | = Naua / RNb = 0.74 ≤ 1"})});
    // The anchorage shows its stored strength directly, without factor and nominal value.
    ExpectLines(each([&](auto& m) { m.NachweisVerankerungN(suffix, &anchor); }),
                {Lines({"Naua | = 2000 lbs", "ΦNb | = 2500 lbs", "βN | = Naua / ΦNb = 0.80 ≤ 1"}),
                 Lines({"Naua | = 2000.00 kN", "ΦNb | = 2500.00 kN", "βN | = Naua / ΦNb = 0.80 ≤ 1"}),
                 Lines({"Naua | = 2000.00 kN", "RNb | = 2500.00 kN", "βN | = Naua / RNb = 0.80 ≤ 1"})});
    // Lightweight: a leading blank in each anchorage line; φ_s = 0 prints "–" for the nominal strength.
    lightweight();
    // With a factor of zero the division 2700 / 0 must not take place. The design strength and βN
    // are stored values and still print.
    rail->US_imperial()->SetphiRebar_N(0);
    auto m = module<USiRows>(pmUSA_imperial);
    // Both checks write into one module, so their lines follow each other; mid(1) leaves out the
    // first load line of the steel check.
    m->NachweisZusatzbewehrungN(suffix, &anchor);
    m->NachweisVerankerungN(suffix, &anchor);
    EXPECT_EQ(m->lines().mid(1),
              Lines({"ΦNb | = Φ · Nb = 0.00 · – lbs = 2700 lbs", "βN | = Naua / ΦNb = 0.74 ≤ 1",
                     "Naua |  = 2000 lbs", "ΦNb |  = 2500 lbs", "βN |  = Naua / ΦNb = 0.80 ≤ 1"}));
    // Not performed: nothing at all.
    anchor.FZugZulagebewehrung->FNWGefuehrt = false;
    anchor.FZugVerbundversagen->FNWGefuehrt = false;
    auto n = module<USiRows>(pmUSA_imperial);
    n->NachweisZusatzbewehrungN(suffix, &anchor);
    n->NachweisVerankerungN(suffix, &anchor);
    // Unlike pull-out and the rebar part, these two checks leave neither a row nor «1335». The
    // dispatcher test relies on this when the reinforcement was not performed.
    EXPECT_TRUE(n->rows().isEmpty());
    EXPECT_TRUE(n->lines().isEmpty());
}
