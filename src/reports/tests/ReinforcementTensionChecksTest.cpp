// The reinforcement checks under tension: supplementary reinforcement (AS 5216) and the rebar anchor.
#include "CheckRows.h"
#include "catalog/DBRailData.h"

namespace {

class ReinforcementTensionChecksTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        rail->EN1992_4()->SetRebarAnchor_ds(12);
        // The figures belong together: 0.8 · 25 = 20 and 10 / 20 = 50 percent.
        auto& z = *anchor.FZugZulagebewehrung;
        z.FNWGefuehrt = true;
        z.FEta = 50;
        z.FNEdrea = 10;
        z.FPhist = 0.8;
        z.FNRkre = 25;
        z.FNRdre = 20;
        auto& v = *anchor.FZugVerbundversagen;
        v.FNWGefuehrt = true;
        v.FEta = 40;
        v.FNEdrea = 10;
        v.FNrda = 25;
        // Worked with the 12 mm bar of the rail: 40 kN / (π / 4 · 144 mm²) = 353.68, 2.25 · 1.2 =
        // 2.7, 12 / 4 · 353.68 / 2.7 = 392.98 and 0.7 · 392.98 = 275.1. The utilisation is the
        // larger of 353.68 / 434.78 = 0.813 and 275.1 / 400 = 0.688. Changing one value here means
        // following the chain and the expected lines.
        auto& r = *anchor.FZugBetonversagenRebar;
        r.FNWGefuehrt = true;
        r.FEta = 81.3;
        r.FNEda = 40;
        r.Ffctd = 1.2;
        r.Ff_lctd = 1;
        r.Ffbd = 2.7;
        r.FIsNormalBeton = true;
        r.FSigmasd = 353.68;
        r.FSigmaRd = 434.78;
        r.FAuslastungStahl = 100;
        r.Flbrqd = 392.98;
        r.Fc_min = 80;
        r.Falpha2 = 0.7;
        r.Flb_ = 275.1;
        r.Flbrqd_max = 392.98;
        r.Flbmin = 117.89;
        r.Flb = 400;
    }
    void setFire(TFeuerwiderstandsdauer aDuration) { position->Loads().FFeuerwiderstandsdauer = aDuration; }

    TAnchorLoadAS5216 anchor;
    const QString suffix = QStringLiteral(" (A1)");
};

} // namespace

TEST_F(ReinforcementTensionChecksTest, SupplementaryReinforcementOnlyWhenPerformed) {
    struct Case {
        const char* name;
        TFeuerwiderstandsdauer fire;
        // 0.8333 is printed as 0.83, and the result stays at the stored 20.00 although 0.8333 · 25
        // would be 20.83; the check formats the record and computes no resistance.
        double phi;
        QStringList steel, anchorage;
    };
    const Case cases[] = {
        {"none", fwdNone, 0.8,
         Lines({"NEd,re⁕ | = 10.00 kN", "NRd,re | = ϕst · NRk,re = 0.8 · 25.00 kN = 20.00 kN",
                "βN | = NEd,re⁕ / NRd,re = 0.50 ≤ 1"}),
         Lines({"Nre⁕ | = 10.00 kN", "NRd,a | = 25.00 kN", "βN | = Nre⁕ / NRd,a = 0.40 ≤ 1"})},
        {"R60, ϕ rounded", fwdR60, 0.8333,
         Lines({"NEd,re⁕ | = 10.00 kN", "NRd,re,fi | = ϕst,fi · NRk,re,fi = 0.83 · 25.00 kN = 20.00 kN",
                "βN | = NEd,re⁕ / NRd,re,fi = 0.50 ≤ 1"}),
         Lines({"Nre⁕ | = 10.00 kN", "NRd,a,fi | = 25.00 kN", "βN | = Nre⁕ / NRd,a,fi = 0.40 ≤ 1"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFire(c.fire);
        anchor.FZugZulagebewehrung->FPhist = c.phi;
        AS steel, anchorage;
        steel.NachweisZusatzbewehrungN(suffix, &anchor);
        anchorage.NachweisVerankerungN(suffix, &anchor);
        EXPECT_EQ(steel.rows(), QStringList{QStringLiteral("«1344» (A1)|«300002»")});
        EXPECT_EQ(steel.lines(), c.steel);
        EXPECT_EQ(anchorage.rows(), QStringList{QStringLiteral("«1345» (A1)|«300002»")});
        EXPECT_EQ(anchorage.lines(), c.anchorage);
    }
    // Not performed, missing or without anchor: no row at all, and the next row keeps its number.
    anchor.FZugZulagebewehrung->FNWGefuehrt = false;
    // A missing record is a different path from one that is present but not performed; one of each
    // is set up here.
    anchor.FZugVerbundversagen.reset();
    AS m;
    m.NachweisZusatzbewehrungN(suffix, &anchor);
    m.NachweisVerankerungN(suffix, &anchor);
    m.NachweisZusatzbewehrungN(suffix, nullptr);
    EXPECT_TRUE(m.rows().isEmpty());
    EXPECT_TRUE(m.lines().isEmpty());
    m.NachweisRebarTailN(suffix, &anchor);
    ASSERT_EQ(m.rows().size(), 1);
    // Had the silent calls before it used up a number, the rebar row would not start at 1.
    EXPECT_EQ(m.level3().back()->Detail, 1);
}

TEST_F(ReinforcementTensionChecksTest, RebarAnchorLines) {
    const QStringList common = Lines({
        "lb,rqd | = ds / 4 · σsd / fbd = 12.0 mm / 4 · 353.68 N/mm² / 2.70 N/mm² = 393.0 mm",
    });
    // With cd = 80 mm the formula gives 1 - 0.15 · (80 - 12) / 12 = 0.15, so the lower limit 0.7
    // applies. The tail is the same without an edge, as α2 comes from the record.
    const QStringList tail = Lines({
        " | 0.7 ≤ α2= 1 - 0.15 · (cd - ds) / ds ≤ 1.0",
        "α2 | = 0.7",
        "lbd | = α1 · α2 · α3 · α4 · α5 · lb,rqd = 1.0 · 0.7 · 1.0 · 1.0 · 1.0 · 393.0 mm = 275.1 mm",
        "lb,min | = max(0.3 · lb,rqd; 10 · ds, 100 mm)= max(0.3 · 392.98 mm; 10 · 12.0 mm, 100 mm) = 117.89 "
        "mm",
        "βN | = max(σsd / σRd; lbd / lb) = max(353.68 N/mm² / 434.78 N/mm²; 275 mm / 400 mm) = 0.81 ≤ 1",
    });
    struct Case {
        const char* name;
        // en picks the module, normal sets the concrete flag of the record, and edge decides
        // whether cd is printed as 80 mm or as ∞.
        bool en, normal, edge;
        // Decides the sign behind σsd: 100 gives ≤ and 100.5 gives >, although 353.68 stays below
        // 435 in both cases. The βN line is not affected.
        double steelUtilisation;
        QStringList head; // lines 1 to 3
        const char* edgeLine;
    };
    const Case cases[] = {
        {"AS, edge, steel at 100 %", false, true, true, 100,
         Lines(
             {"Na,⁕re | = 40.00 kN",
              "fbd | = 2.25 · η1 · η2 · fctd =  2.25 · 1.0 · 1.0 · 1.20 N/mm² = 2.70 N/mm²",
              "σsd | = Nare⁕ / (π / 4 · ds2) = 40.00 kN / (π / 4 · (12.0 mm)2) = 353.68 N/mm² ≤ 435 N/mm²"}),
         "cd | = 80 mm"},
        {"AS lightweight, no edge, steel over", false, false, false, 100.5,
         Lines(
             {"Na,⁕re | = 40.00 kN",
              "fbd | = 2.25 · η1 · η2 · fctd =  2.25 · 1.0 · 1.0 · 1.20 N/mm² = 2.70 N/mm²",
              "σsd | = Nare⁕ / (π / 4 · ds2) = 40.00 kN / (π / 4 · (12.0 mm)2) = 353.68 N/mm² > 435 N/mm²"}),
         "cd | = ∞"},
        {"EN normal", true, true, true, 80,
         Lines({"NaEd,re | = 40.00 kN",
                "fbd | = 2.25 · η1 · η2 · fctd =  2.25 · 1.0 · 1.0 · 1.20 N/mm² = 2.70 N/mm²",
                "σsd | = NaEd,re / (π / 4 · ds2) = 40.00 kN / (π / 4 · (12.0 mm)2) = 353.68 N/mm² ≤ 435 "
                "N/mm²"}),
         "cd | = 80 mm"},
        {"EN lightweight", true, false, true, 80,
         Lines({"NaEd,re | = 40.00 kN",
                "fbd | = 2.25 · η1 · η2 · flctd =  2.25 · 1.0 · 1.0 · 1.00 N/mm² = 2.70 N/mm²",
                "σsd | = NaEd,re / (π / 4 · ds2) = 40.00 kN / (π / 4 · (12.0 mm)2) = 353.68 N/mm² ≤ 435 "
                "N/mm²"}),
         "cd | = 80 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anchor.FZugBetonversagenRebar->FIsNormalBeton = c.normal;
        anchor.FZugBetonversagenRebar->FAuslastungStahl = c.steelUtilisation;
        position->Geometry().FHasC1_1 = c.edge;
        // The record's concrete flag decides; the AS form ignores it.
        QStringList lines;
        // The EN form takes flctd = 1.00 for lightweight concrete; its line still ends in 2.70
        // because fbd is the stored value, while 2.25 · 1.00 would be 2.25.
        if (c.en) {
            EN m;
            // The bar diameter of 12.0 mm in the formulas is set on the rail and not on the
            // record, so the module gets the rail before the check runs.
            m.setRail(rail);
            m.NachweisRebarTailN(suffix, &anchor);
            lines = m.lines();
        } else {
            AS m;
            m.setRail(rail);
            m.NachweisRebarTailN(suffix, &anchor);
            lines = m.lines();
        }
        // Ten lines in fixed order: three of the head, lb,rqd, the edge distance, five of the
        // tail.
        EXPECT_EQ(lines, c.head + common + Lines({c.edgeLine}) + tail);
    }
}
