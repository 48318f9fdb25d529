// The steel checks of the North-American report modules in US imperial, US metric and Canadian form.
#include "NorthAmericanChecksFixture.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"

namespace {

// Fixture for the steel check methods, which turn a record and the catalog data into a title row
// and calculation lines. The tests pass a callback to each, which runs it for the three modules;
// the results are indexed 0 for US imperial, 1 for US metric and 2 for Canada. All three read the
// same stored numbers, so the expected lines differ in units, symbols, decimals and the source of
// a factor.
class NorthAmericanSteelTest : public NorthAmericanTest {
protected:
    void SetUp() override {
        NorthAmericanTest::SetUp();
        // The values agree with each other: 0.75 · 4000 = 3000 and 1500 / 3000 = 50 %. The printed
        // β is FEta over 100, so it has to be kept in step by hand when a load or strength
        // changes.
        auto& c = *anchor.FZugAnkerSchiene;
        c.FNWGefuehrt = true, c.FEta = 50, c.FNuaa = 1500, c.FPhi = 0.75, c.FNsc = 4000, c.FNsc_phi = 3000;
        // Plain anchor steel: 0.75 · 5000 = 3750 and 1500 / 3750 = 40 %.
        auto& a = *anchor.FZugAnker;
        a.FNWGefuehrt = true, a.FEta = 40, a.FNuaa = 1500, a.FPhi = 0.75, a.FNsa = 5000, a.FNsa_phi = 3750;
        // The casts give the X and the two Y records one common pointer type, which the brace list
        // needs. 61.54 is 800 / 1300, with 1300 = 0.65 · 2000. FVuaac is the increased load shown
        // for rebar tails, and β keeps the value 0.62 even where that load of 1000 is printed.
        for (TCustomQuerAnkerSchieneUS* s :
             {static_cast<TCustomQuerAnkerSchieneUS*>(anchor.FQuerXAnkerSchiene.get()),
              static_cast<TCustomQuerAnkerSchieneUS*>(anchor.FQuerYAnkerSchiene1.get()),
              static_cast<TCustomQuerAnkerSchieneUS*>(anchor.FQuerYAnkerSchiene2.get())})
            s->FNWGefuehrt = true, s->FEta = 61.54, s->FVuaa = 800, s->FVuaac = 1000, s->FPhi = 0.65,
            s->FVsc = 2000, s->FVsc_phi = 1300;
        // The second record differs in its load alone, so the load line tells which record a check
        // has read.
        anchor.FQuerYAnkerSchiene2->FVuaa = 900;
        // 0.65 · 3000 = 1950, and 800 / 1950 gives the 41.03 %.
        for (TCustomQuerAnkerUS* s : {static_cast<TCustomQuerAnkerUS*>(anchor.FQuerXAnker.get()),
                                      static_cast<TCustomQuerAnkerUS*>(anchor.FQuerYAnker1.get()),
                                      static_cast<TCustomQuerAnkerUS*>(anchor.FQuerYAnker2.get())})
            s->FNWGefuehrt = true, s->FEta = 41.03, s->FVuaa = 800, s->FPhi = 0.65, s->FVsa = 3000,
            s->FVsa_phi = 1950;
        // FEta is left as it is, so the second record prints 900 with the same β of 0.41. The load
        // line is what identifies it.
        anchor.FQuerYAnker2->FVuaa = 900;

        // The record gets no nominal strength. The check works it back from the factored one and
        // the catalog factor: 2400 / 0.8 = 3000.
        auto& l = *load.FZugProfilschenkel;
        l.FNWGefuehrt = true, l.FEta = 50, l.FNua = 1200, l.FNsl_phi = 2400;
        // 0.75 · 2000 = 1500 and 700 / 1500 = 46.67 %. As above, only the load of the second Y
        // record is changed afterwards, to 710.
        for (TCustomQuerAufbiegungSchieneUS* s :
             {static_cast<TCustomQuerAufbiegungSchieneUS*>(load.FQuerXAufbiegungSchiene.get()),
              static_cast<TCustomQuerAufbiegungSchieneUS*>(load.FQuerYAufbiegungSchiene1.get()),
              static_cast<TCustomQuerAufbiegungSchieneUS*>(load.FQuerYAufbiegungSchiene2.get())})
            s->FNWGefuehrt = true, s->FEta = 46.67, s->FVua = 700, s->FPhi = 0.75, s->FVsl = 2000,
            s->FVsl_phi = 1500;
        load.FQuerYAufbiegungSchiene2->FVua = 710;
        // The nominal strength again comes from the catalog factor, so the same 3000 yields 4000
        // with the US factor 0.75 and 5000 with the Canadian 0.6.
        auto& b = *load.FZugSchraube;
        b.FNWGefuehrt = true, b.FEta = 40, b.FNua = 1200, b.FNss_phi = 3000;
        auto& v = *load.FQuerSchraube;
        v.FNWGefuehrt = true, v.FEta = 50, v.FVua = 900, v.FVss_phi = 1800;
        // The lines print these results as stored and do not recompute them from the formula: 800
        // · (1 - 300 / 2000) would be 680, but the line ends in the stored 500. The utilisation
        // fits the factored strength, 400 / 600 = 66.67 %.
        auto& h = *load.FQuerMitHebelarm;
        h.FNWGefuehrt = true, h.FEta = 66.67, h.FVua = 400, h.FVss = 1000, h.FMss = 500, h.FVss_phi = 600,
        h.FNua = 300, h.FNss_phi = 2000;
        // 10000 over the catalog factor 0.9 gives the nominal 11111.11, which the imperial lines
        // round to 11111.
        auto& f = *load.FZugBiegungSchiene;
        f.FNWGefuehrt = true, f.FEta = 50, f.FMUa = 5000, f.FMsflex_phi = 10000;
        // Here the factor and the nominal moment come from the record: 0.9 · 1000 = 900 and 300 /
        // 900 = 33.33 %.
        auto& q = *load.FQuerYBiegungQEV;
        q.FNWGefuehrt = true, q.FEta = 33.33, q.FMuay = 300, q.FPhi = 0.9, q.FMsy = 1000, q.FPhiMsy = 900;

        // The common factors in the current US data (US imperial or metric by the channel's code) and the
        // Canadian data; each code's own rebar-tail factor.
        for (TDBRailData_US* d : {rail->US_imperial(), rail->US_metrisch(), rail->CA()}) {
            d->SetphiChannelLip_N(0.8);
            d->SetphiMsFlex(0.9);
        }
        // Three different factors, so that the one printed shows which catalog a module has used.
        // The increased load beside it is the stored 1000 in all three.
        rail->US_imperial()->SetRebartail_Eta(1.25);
        rail->US_metrisch()->SetRebartail_Eta(1.3);
        rail->CA()->SetRebartail_Eta(1.35);
        for (TDBScrewData_US* d : {static_cast<TDBScrewData_US*>(screw->US_imperial()),
                                   static_cast<TDBScrewData_US*>(screw->US_metrisch())}) {
            d->SetphiNss(0.75);
            d->SetphiVss(0.6);
            // Deliberately not 1800 / 0.6 = 3000: the imperial line prints this 3200 and the
            // metric one the 3000 worked back from the record, so the two sources cannot be
            // confused.
            d->SetVss(3200);
            d->SetMss0(800);
        }
        // The Canadian bolt data has setters of its own for the factors. With 0.5 the nominal
        // shear strength becomes 1800 / 0.5 = 3600, and the basic moment of 900 sets its lever-arm
        // line apart from the US one.
        screw->CA()->SetRNss(0.6);
        screw->CA()->SetRVss(0.5);
        screw->CA()->SetMss0(900);
        auto& g = position->Geometry();
        // The lever arm away from a bracket is e + t/2, with e = 20 from FAbstand and t = 10 from
        // FAnbauteildicke. The imperial line prints these numbers with "in", the metric and
        // Canadian lines print 2.0 and 1.0 cm.
        g.FAlphaM = 2;
        g.FAnbauteildicke = xmm(10);
        g.FAbstand = xmm(20);
    }
    // Builds an interaction result that carries just the three variant choices. The y checks use
    // them to pick their first or second record, and tnaNone means no record and therefore no
    // output.
    TInteraktionResultUS selection(TNachweisAuswahl aAnchor, TNachweisAuswahl aLoadRail,
                                   TNachweisAuswahl aFlexure = tnaNone) const {
        TInteraktionResultUS r;
        r.NachweisAnchorStahl = aAnchor;
        r.NachweisLoadRail = aLoadRail;
        r.NachweisFlextureRail = aFlexure;
        return r;
    }
};

} // namespace

TEST_F(NorthAmericanSteelTest, ThreeLineTensionChecksInTheThreeCodes) {
    ExpectLines(each([&](auto& m) { m.NachweisVerbindungN(suffix, &anchor); }),
                {Lines({"Naua | = 1500 lbs", "ΦNs,c | = Φ · Ns,c = 0.75 · 4000 lbs = 3000 lbs",
                        "βN | = Naua / ΦNs,c = 0.50 ≤ 1"}),
                 Lines({"Naua | = 1500.00 kN", "ΦNs,c | = Φ · Ns,c = 0.75 · 4000.00 kN = 3000.00 kN",
                        "βN | = Naua / ΦNs,c = 0.50 ≤ 1"}),
                 Lines({"Naua | = 1500.00 kN", "RNs,c | = Rϕ · Ns,c = 0.75 · 4000.00 kN = 3000.00 kN",
                        "βN | = Naua / RNs,c = 0.50 ≤ 1"})});
    // The nominal lip, bolt and bending strengths are the factored ones over the catalog factor.
    ExpectLines(each([&](auto& m) { m.NachweisLippeN(suffix, &load); }),
                {Lines({"Nua | = 1200 lbs", "ΦNsl | = Φ · Nsl = 0.80 · 3000 lbs = 2400 lbs",
                        "βN | = Nua / ΦNsl = 0.50 ≤ 1"}),
                 Lines({"Nua | = 1200.00 kN", "ΦNsl | = Φ · Nsl = 0.80 · 3000.00 kN = 2400.00 kN",
                        "βN | = Nua / ΦNsl = 0.50 ≤ 1"}),
                 Lines({"Nua | = 1200.00 kN", "RNsl | = Rϕ · Nsl = 0.80 · 3000.00 kN = 2400.00 kN",
                        "βN | = Nua / RNsl = 0.50 ≤ 1"})});
    ExpectLines(each([&](auto& m) { m.NachweisSchraubeN(suffix, &load); }),
                {Lines({"Nsua | = 1200 lbs", "ΦNss | = Φ · Nss = 0.75 · 4000 lbs = 3000 lbs",
                        "βN | = Nsua / ΦNss = 0.40 ≤ 1"}),
                 Lines({"Nsua | = 1200.00 kN", "ΦNss | = Φ · Nss = 0.75 · 4000.00 kN = 3000.00 kN",
                        "βN | = Nsua / ΦNss = 0.40 ≤ 1"}),
                 Lines({"Nsua | = 1200.00 kN", "RNss | = Rϕ · Nss = 0.60 · 5000.00 kN = 3000.00 kN",
                        "βN | = Nsua / RNss = 0.40 ≤ 1"})});
    // In contrast to the forces, the bending moment keeps lb-in in the imperial form and Nm in the
    // other two.
    ExpectLines(each([&](auto& m) { m.NachweisSchienenbiegung(suffix, &load); }),
                {Lines({"Mua | = 5000 lb-in", "ΦMs,flex | = Φ · Ms,flex = 0.90 · 11111 lb-in = 10000 lb-in",
                        "βN | = Mua / ΦMs,flex = 0.50 ≤ 1"}),
                 Lines({"Mua | = 5000.00 Nm", "ΦMs,flex | = Φ · Ms,flex = 0.90 · 11111.11 Nm = 10000.00 Nm",
                        "βN | = Mua / ΦMs,flex = 0.50 ≤ 1"}),
                 Lines({"Mua | = 5000.00 Nm", "RMs,flex | = Rϕ · Ms,flex = 0.90 · 11111.11 Nm = 10000.00 Nm",
                        "βN | = Mua / RMs,flex = 0.50 ≤ 1"})});

    // A catalog factor of 0 prints "–" for the nominal strength; the title carries the suffix.
    rail->US_imperial()->SetphiChannelLip_N(0);
    // A new module, so that its rows and lines hold this one call alone.
    auto m = module<USiRows>(pmUSA_imperial);
    m->NachweisLippeN(suffix, &load);
    EXPECT_EQ(m->rows(), QStringList{QStringLiteral("«1339» (A1)|«300002»")});
    // The nominal strength cannot be worked back by dividing by 0, hence the dash. The factored
    // strength is read from the record and still shows 2400.
    EXPECT_EQ(m->lines()[1], Lines({"ΦNsl | = Φ · Nsl = 0.00 · – lbs = 2400 lbs"})[0]);
}

TEST_F(NorthAmericanSteelTest, AnchorSteelPlainAndRebarAnchor) {
    auto usi = module<USiRows>(pmUSA_imperial);
    usi->NachweisAnkerN(suffix, &anchor);
    EXPECT_EQ(usi->lines(), Lines({"Naua | = 1500 lbs", "ΦNsa | = Φ · Nsa = 0.75 · 5000 lbs = 3750 lbs",
                                   "βN | = Naua / ΦNsa = 0.40 ≤ 1"}));

    // From here the nominal strength is written as the bar area times the steel strength, with the
    // diameter taken from each code's catalog.
    rail->SetAnkertyp(atRT);
    rail->US_imperial()->SetRebarAnchor_ds(0.5);
    rail->US_metrisch()->SetRebarAnchor_ds(12);
    rail->CA()->SetRebarAnchor_ds(16);
    const auto lines = each([&](auto& m) { m.NachweisAnkerN(suffix, &anchor); });
    EXPECT_EQ(lines[0][1],
              Lines({"ΦNsa | = Φ · Nsa = 0.75 · π / 4 · (0.500 in)2 · 60000 psi = 3750 lbs"})[0]);
    // "12.02" is the diameter 12.0 followed by the exponent 2, just as "(0.500 in)2" is in the
    // imperial line; "16.02" below reads the same way.
    EXPECT_EQ(lines[1][1], Lines({"ΦNsa | = Φ · Nsa = 0.75 · π / 4 · 12.02 · 420.00 N/mm² = 3750.00 kN"})[0]);
    EXPECT_EQ(lines[2][1],
              Lines({"RNsa | = Rϕ · Nsa = 0.75 · π / 4 · 16.02 · 420.00 N/mm² = 3750.00 kN"})[0]);
}

TEST_F(NorthAmericanSteelTest, ShearChecksTakeTheSelectedRecord) {
    // tnaNone: the y checks of anchor and connection add nothing; the x checks do not depend on it.
    auto usi = module<USiRows>(pmUSA_imperial);
    // The other two choices are set to tna1 on purpose: neither the load rail nor the flexure
    // variant may make an anchor check appear.
    usi->NachweisAnkerVy(suffix, &anchor, selection(tnaNone, tna1, tna1));
    usi->NachweisVerbindungVy(suffix, &anchor, selection(tnaNone, tna1, tna1));
    EXPECT_TRUE(usi->rows().isEmpty());
    // The same module is used again. It was still empty after the two y checks, so its rows now
    // hold the x check alone.
    usi->NachweisAnkerVx(suffix, &anchor, selection(tnaNone, tnaNone));
    EXPECT_EQ(usi->rows(), QStringList{QStringLiteral("«1337» X  (A1)|«300002»")});
    EXPECT_EQ(usi->lines(), Lines({"Vaxua | = 800 lbs", "ΦVsa | = Φ · Vsa = 0.65 · 3000 lbs = 1950 lbs",
                                   "βV | = Vaxua / ΦVsa = 0.41 ≤ 1"}));

    // tna2 picks the second record.
    ExpectLines(each([&](auto& m) { m.NachweisAnkerVy(suffix, &anchor, selection(tna2, tnaNone)); }),
                {Lines({"Vayua | = 900 lbs", "ΦVsa | = Φ · Vsa = 0.65 · 3000 lbs = 1950 lbs",
                        "βV | = Vayua / ΦVsa = 0.41 ≤ 1"}),
                 Lines({"Vayua | = 900.00 kN", "ΦVsa | = Φ · Vsa = 0.65 · 3000.00 kN = 1950.00 kN",
                        "βV | = Vayua / ΦVsa = 0.41 ≤ 1"}),
                 Lines({"Vayua | = 900.00 kN", "RVsa | = Rϕ · Vsa = 0.65 · 3000.00 kN = 1950.00 kN",
                        "βV | = Vayua / RVsa = 0.41 ≤ 1"})});

    // A channel suited for rebar tails: the increased load with each code's own factor in y, not in x.
    rail->SetIsGeeignetFuerRebarTails(true);
    ExpectLines(
        each([&](auto& m) { m.NachweisVerbindungVy(suffix, &anchor, selection(tna1, tnaNone)); }),
        {Lines({"Vayua,c | = 800 lbs · 1.25 = 1000 lbs", "ΦVs,c | = Φ · Vs,c = 0.65 · 2000 lbs = 1300 lbs",
                "βyV | = Vayua,c / ΦVs,c = 0.62 ≤ 1"}),
         Lines({"Vayua,c | = 800.00 kN · 1.30 = 1000.00 kN",
                "ΦVs,c | = Φ · Vs,c = 0.65 · 2000.00 kN = 1300.00 kN", "βyV | = Vayua,c / ΦVs,c = 0.62 ≤ 1"}),
         Lines({"Vayua,c | = 800.00 kN · 1.35 = 1000.00 kN",
                "RVs,c | = Rϕ · Vs,c = 0.65 · 2000.00 kN = 1300.00 kN",
                "βyV | = Vayua,c / RVs,c = 0.62 ≤ 1"})});
    auto x = module<USiRows>(pmUSA_imperial);
    // The rail is still suited for rebar tails, yet the x line shows the plain 800 lbs without a
    // factor and without the "c" in the load symbol.
    x->NachweisVerbindungVx(suffix, &anchor, selection(tna1, tnaNone));
    EXPECT_EQ(x->lines(), Lines({"Vaxua | = 800 lbs", "ΦVs,c | = Φ · Vs,c = 0.65 · 2000 lbs = 1300 lbs",
                                 "βxV | = Vaxua / ΦVs,c = 0.62 ≤ 1"}));
    EXPECT_EQ(x->rows(), QStringList{QStringLiteral("«1338» X  (A1)|«300002»")});
}

TEST_F(NorthAmericanSteelTest, LipShearInYChoosesByFlexureInUSiAndByRailElsewhere) {
    // The rail variant points to record 2 and the flexure variant to record 1. The load then shows
    // which rule applies: 700 means flexure, 710 means rail.
    const TInteraktionResultUS rail2flexure1 = selection(tnaNone, tna2, tna1);
    const auto lines = each([&](auto& m) { m.NachweisLippeVy(suffix, &load, rail2flexure1); });
    EXPECT_EQ(lines[0], Lines({"Vyua | = 700 lbs", "ΦVysl | = Φ · Vsl = 0.75 · 2000 lbs = 1500 lbs",
                               "βyV | = Vyua / ΦVysl = 0.47 ≤ 1"}));
    EXPECT_EQ(lines[1][0], QStringLiteral("Vyua | = 710.00 kN"));
    EXPECT_EQ(lines[2], Lines({"Vyua | = 710.00 kN", "RVysl | = Rϕ · Vsl = 0.75 · 2000.00 kN = 1500.00 kN",
                               "βyV | = Vyua / RVysl = 0.47 ≤ 1"}));
    // No selection of its own rule: nothing.
    auto usi = module<USiRows>(pmUSA_imperial);
    // The rail variant is set, but the imperial module goes by flexure, which is tnaNone, so
    // nothing is added.
    usi->NachweisLippeVy(suffix, &load, selection(tnaNone, tna1, tnaNone));
    EXPECT_TRUE(usi->rows().isEmpty());
    // The x check needs neither choice and prints with both at tnaNone.
    usi->NachweisLippeVx(suffix, &load, selection(tnaNone, tnaNone));
    EXPECT_EQ(usi->lines(), Lines({"Vsxua | = 700 lbs", "ΦVxsl | = Φ · Vsl = 0.75 · 2000 lbs = 1500 lbs",
                                   "βxV | = Vsxua / ΦVxsl = 0.47 ≤ 1"}));
}

// Covers the bolt's shear check, its lever-arm form away from and at a bracket, and the case where
// neither was performed. The steps build on one another, so the later changes to position and
// records must stay after the comparisons above them.
TEST_F(NorthAmericanSteelTest, BoltShearWithoutAndWithLeverArm) {
    // USi shows the catalog's nominal strength, USm and CA the factored one over the factor.
    ExpectLines(each([&](auto& m) { m.NachweisSchraubeV(suffix, &load); }),
                {Lines({"Vsua | = 900 lbs", "ΦVss | = Φ · Vss = 0.60 · 3200 lbs = 1800 lbs",
                        "βV | = Vsua / ΦVss = 0.50 ≤ 1"}),
                 Lines({"Vsua | = 900.00 kN", "ΦVss | = Φ · Vss = 0.60 · 3000.00 kN = 1800.00 kN",
                        "βV | = Vsua / ΦVss = 0.50 ≤ 1"}),
                 Lines({"Vsua | = 900.00 kN", "RVss | = Rϕ · Vss = 0.50 · 3600.00 kN = 1800.00 kN",
                        "βV | = Vsua / RVss = 0.50 ≤ 1"})});
    // Away from a bracket (e + t/2); USm and CA in kNcm and cm.
    ExpectLines(
        each([&](auto& m) { m.NachweisSchraubeVHebelarm(suffix, &load); }),
        {Lines(
             {"Vua | = 400.00 lbs",
              "Ms,s | = M0s,s · (1 - Nua/ (Φ · Ns,s)) = 800.00 lb-in · (1 - 300.00 / 2000.00) = 500.00 lb-in",
              "Vs,s | = αM · Ms,s / (e + t/2) = 2.0 · 500.00 lb-in / (20.0 + 10.0 / 2) in = 1000.00 lbs",
              "ΦVs,s | = Φ · Vs,s = 0.60 · 1000.00 lbs = 600.00 lbs", "βV | = Vua / ΦVs,s = 0.67 ≤ 1"}),
         Lines({"Vua | = 400.00 kN",
                "Ms,s | = M0s,s · (1 - Nua/ (Φ · Ns,s)) = 80.00 kNcm · (1 - 300.00 / 2000.00) = 50.00 kNcm",
                "Vs,s | = αM · Ms,s / (e + t/2) = 2.0 · 50.00 kNcm / (2.0 + 1.0 / 2) cm = 1000.00 kN",
                "ΦVs,s | = Φ · Vs,s = 0.60 · 1000.00 kN = 600.00 kN", "βV | = Vua / ΦVs,s = 0.67 ≤ 1"}),
         Lines({"Vua | = 400.00 kN",
                "Ms,s | = M0s,s · (1 - Nua/ (Rϕ · Ns,s)) = 90.00 kNcm · (1 - 300.00 / 2000.00) = 50.00 kNcm",
                "Vs,s | = αM · Ms,s / (e + t/2) = 2.0 · 50.00 kNcm / (2.0 + 1.0 / 2) cm = 1000.00 kN",
                "RVs,s | = Rϕ · Vs,s = 0.50 · 1000.00 kN = 600.00 kN", "βV | = Vua / RVs,s = 0.67 ≤ 1"})});

    // At a bracket (t + e/2); a zero strength replaces the utilisation line by line 5a.
    position->Geometry().FChannelPosition = cpGeneralBracket;
    load.FQuerMitHebelarm->FVss = 0;
    const auto bracket = each([&](auto& m) { m.NachweisSchraubeVHebelarm(suffix, &load); });
    // At a bracket e and t change places, so the arm reads 10 + 20 / 2 = 20 where it was 20 + 10 /
    // 2 = 25 before.
    EXPECT_EQ(
        bracket[0][2],
        Lines({"Vs,s | = αM · Ms,s / (t + e/2) = 2.0 · 500.00 lb-in / (10.0 + 20.0 / 2) in = 0.00 lbs"})[0]);
    EXPECT_EQ(bracket[0][4], QStringLiteral(" | 400.00 lbs = Vua > ΦVs,s = 0 lbs"));
    EXPECT_EQ(bracket[1][4], QStringLiteral(" | 400.00 kN = Vua > ΦVs,s = 0 kN"));
    EXPECT_EQ(bracket[2][4], QStringLiteral(" | 400.00 kN = Vua > RVs,s = 0 kN"));
    // Five lines as before, so the comparison with zero stands in place of the β line and is not
    // added after it.
    EXPECT_EQ(bracket[0].size(), 5);

    // Not performed: nothing at all, neither row nor «1335».
    load.FQuerSchraube->FNWGefuehrt = false;
    // Both records must be cleared, because the plain and the lever-arm check each look at their
    // own.
    load.FQuerMitHebelarm->FNWGefuehrt = false;
    auto usi = module<USiRows>(pmUSA_imperial);
    usi->NachweisSchraubeV(suffix, &load);
    usi->NachweisSchraubeVHebelarm(suffix, &load);
    EXPECT_TRUE(usi->rows().isEmpty());
    EXPECT_TRUE(usi->lines().isEmpty());
}

TEST_F(NorthAmericanSteelTest, QEVFlexureOnlyAtTheQEVBracketPositions) {
    // The flexure record is performed throughout, so an empty result here comes from the position
    // alone. The module is created anew for each position, and the position is printed when the
    // check fails.
    for (TChannelPosition p : {cpDecke, cpGeneralBracket, cpTopOfSlabBracket}) {
        position->Geometry().FChannelPosition = p;
        auto usi = module<USiRows>(pmUSA_imperial);
        usi->NachweisBiegungQEVy(suffix, &load);
        EXPECT_TRUE(usi->rows().isEmpty()) << p;
    }
    for (TChannelPosition p : {cpTopOfSlabBracket_QEV, cpGeneralBracket_QEV}) {
        position->Geometry().FChannelPosition = p;
        // The row check sits inside the callback and so runs for all three codes, which share the
        // same title. The lines are compared afterwards from the collected results.
        const auto lines = each([&](auto& m) {
            m.NachweisBiegungQEVy(suffix, &load);
            EXPECT_EQ(m.rows(), QStringList{QStringLiteral("«20010685» (A1), «20000191»|«300002»")});
        });
        EXPECT_EQ(lines[0], Lines({"Myua | = 300.00 lb-in",
                                   "ΦMys,flex | = Φ · Mys,flex = 0.90 · 1000.00 lb-in = 900.00 lb-in",
                                   "βV | = Myua / ΦMys,flex = 0.33 ≤ 1"}));
        EXPECT_EQ(lines[2],
                  Lines({"Myua | = 300.00 Nm", "RMys,flex | = Rϕ · Mys,flex = 0.90 · 1000.00 Nm = 900.00 Nm",
                         "βV | = Myua / RMys,flex = 0.33 ≤ 1"}));
    }
}
