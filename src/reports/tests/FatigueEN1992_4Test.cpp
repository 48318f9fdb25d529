// The fatigue checks of the EN 1992-4 report: the derivation of each fatigue resistance of the governing
// anchor and design load, and the short fatigue table.
#include "EN1992_4ChecksFixture.h"
#include "FamilyFillRig.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"

namespace {

// Fills a load position by hand with stored fatigue results, lets the EN 1992-4 report module
// write them out and compares the text word for word. loadPosition puts the records into the
// candidate's list, run hands that load position to a fresh module and calls both fills, and the
// tests read the long section through fatigue and the table through fatigueShort. The stored
// figures are picked to tell the sources of the printed values apart and do not form a consistent
// design. The overall flag starts as true, so a fill that clears it is noticed.
class FatigueEN : public ENRig {
public:
    FatigueEN() { FAllOK = true; }
    bool allOK() const { return FAllOK; }
};

// Call loadPosition before run, and take a new reference after each further loadPosition: it
// empties the list the earlier load position came from, and run leaves a plain pointer to that
// load position in the module's result.
class FatigueEN1992_4Test : public FamilyFillTest {
protected:
    // A governing load position with one anchor and one design load (each when asked for), their fatigue
    // records filled and performed.
    TLaststellungEN1992_4& loadPosition(bool aAnchor, bool aLoad) {
        // Empties the list first, so that a test can build several load positions in a row without
        // leftovers of the one before.
        candidate->FLaststellungList->Clear();
        auto* ls = dynamic_cast<TLaststellungEN1992_4*>(
            candidate->FLaststellungList->NewLaststellung(pmEN1992_4_2018, bvCEN, false, 100));
        if (aAnchor) {
            auto* a = static_cast<TCustomAnchorLoadEN1992_4*>(
                ls->Ankerlasten().NewAnchorload(pmEN1992_4_2018, atR, false));
            // The static tension check counts as performed too, but its 30 % turns up in none of
            // the expected fatigue rows.
            perform(*a->FZugAnker, 30);
            auto& s = *a->FDynamicStahlversagen;
            perform(s, 85);
            s.FDeltaNEda = 8.5;
            s.FDeltaNRks0 = 20;
            s.FGammaMsfatn = 1.35;
            s.FNedmin = 2;
            s.FNRks = 40;
            s.FGammaMs = 1.5;
            s.FDeltaNRds = 10;
            // Utilisation and forces disagree on purpose here: 100.001 % is just above the limit,
            // while 4 kN against 8 kN is half of it. The long section takes its sign from the
            // first, the short table from the second, so mixing up the two sources fails the test.
            auto& c = *a->FDynamicBetonausbruch;
            perform(c, 100.001);
            c.FDeltaNEda = 4;
            c.FEtackfat = 0.5;
            c.FNRkc = 30;
            c.FGammaMcfatn = 1.5;
            c.FNedmin = 1;
            c.FGammaMc = 1.5;
            c.FDeltaNRdc = 8;
            auto& p = *a->FDynamicHerausziehen;
            perform(p, 250);
            p.FDeltaNEda = 9;
            p.FEtapkfat = 0.7;
            p.FNRkp = 12;
            p.FGammaMpfatn = 1.5;
            p.FNedmin = 0.5;
            p.FGammaMp = 1.8;
            p.FDeltaRdp = 3.6;
        }
        if (aLoad) {
            auto* d = static_cast<TCustomDesignLoadEN1992_4*>(
                ls->Bemessungslasten().NewDesignload(pmEN1992_4_2018, false));
            perform(*d->FZugProfilschenkel, 20);
            // Action and resistance are both 6 kN and the utilisation is exactly 100, which gives
            // the equals sign in the long section as well as in the short table.
            auto& s = *d->FDynamicStahlversagen;
            perform(s, 100);
            s.FDeltaNEd = 6;
            s.FDeltaNRks0 = 18;
            s.FGammaMsfatn = 1.35;
            s.FNedmin = 1;
            s.FNRks = 30;
            s.FGammaMs = 1.8;
            s.FDeltaNRds = 6;
        }
        return *ls;
    }
    // Needs a load position built with aAnchor set; without it there is no element 0 to return.
    TCustomAnchorLoadEN1992_4& anchorOf(TLaststellungEN1992_4& aLS) {
        return *static_cast<TCustomAnchorLoadEN1992_4*>(aLS.Ankerlasten()[0]);
    }
    std::unique_ptr<FatigueEN> run(TLaststellungEN1992_4& aLS) {
        auto m = std::make_unique<FatigueEN>();
        m->prepare();
        // Has to follow prepare, which updates the results of the current position; the hand-made
        // load position then replaces what was found there, and both fills below read it.
        m->result().LS = &aLS;
        m->FillDynamischeBeanspruchung();
        m->FillDynamischeBeanspruchungKurz();
        return m;
    }
};

} // namespace

TEST_F(FatigueEN1992_4Test, DerivationOfEachCheckAndTheShortTable) {
    auto& ls = loadPosition(true, true);
    const auto m = run(ls);
    // The order is by kind of check: steel of the anchor, steel of the design load, then the two
    // other checks of the anchor. The resistance at the end of a formula row is the stored one: 20
    // / 1.35 · (1 - 2 / (40 / 1.5)) would be about 13.70, yet 10.00 is expected from FDeltaNRds.
    // fatigue walks the rows once alongside the headlines, so a row whose Master matches no
    // headline in turn would hide itself and the rows after it.
    EXPECT_EQ(m->fatigue(),
              (QStringList{
                  u8("# «20000079» («1333»)"),
                  u8("ΔNEd,a | = 8.50 kN"),
                  u8("ΔNRd,s | = ΔNRk,s,0 / γMs,fat,n · (1  - (NEd,min / (NRk,s / γMs)))"),
                  u8(" | = 20.00 kN / 1.35 · (1  - (2.00 kN / (40.00 kN / 1.50))) = 10.00 kN"),
                  u8("βN,s | = ΔNEd,a / ΔNRd,s = 0.85 < 1"),
                  u8("# «20000079» («1332»)"),
                  u8("ΔNEd,s | = 6.00 kN"),
                  u8("ΔNRd,s | = ΔNRk,s,0 / γMs,fat,n · (1  - (NEd,min / (NRk,s / γMs)))"),
                  u8(" | = 18.00 kN / 1.35 · (1  - (1.00 kN / (30.00 kN / 1.80))) = 6.00 kN"),
                  u8("βN,s | = ΔNEd,s / ΔNRd,s = 1.00 = 1"),
                  u8("# «20000080» («1333»)"),
                  u8("ΔNEd,a | = 4.00 kN"),
                  u8("ΔNRd,c | = ηck,fat· NRk,c / γMc,fat,n · (1  - (NEd,min / (NRk,c / γMc)))"),
                  u8(" | = 0.500· 30.00 kN / 1.50 · (1  - (1.00 kN / (30.00 kN / 1.50))) = 8.00 kN"),
                  // Rounded by the format, the sign compares the unrounded value.
                  u8("βN,c | = ΔNEd,a / ΔNRd,c = 1.00 > 1"),
                  u8("# «1342» («1333»)"),
                  u8("ΔNEd,a | = 9.00 kN"),
                  u8("ΔNRd,p | = ηpk,fat· NRk,p / γMp,fat,n · (1  - (NEd,min / (NRk,p / γMp)))"),
                  u8(" | = 0.700· 12.00 kN / 1.50 · (1  - (0.50 kN / (12.00 kN / 1.80))) = 3.60 kN"),
                  u8("βN,p | = ΔNEd,a / ΔNRd,p = 2.50 > 1"),
              }));
    // Every dot of the section is the report's middle dot.
    EXPECT_FALSE(m->fatigue().join(u'\n').contains(QChar(0x00B7)));
    // Compares the end alone, which leaves the number in front of the headline open. The long
    // section keeps its headline as rich text, the short table as a plain caption.
    EXPECT_TRUE(m->rich("DynamischeBeanspruchung_H1").endsWith(QStringLiteral(". «1386»")));
    EXPECT_TRUE(m->caption("DynamischeBeanspruchungKurz_H1").endsWith(QStringLiteral(". «1386»")));
    // The short sign compares action and resistance.
    EXPECT_EQ(
        m->fatigueShort(),
        (QStringList{u8("«1330» («1333») | βN,s,a = 85.00 % | ΔNEd,a = 8.50 kN < ΔNRd,s = 10.00 kN"),
                     u8("«1330» («1332») | βN,s,s = 100.00 % | ΔNEd,s = 6.00 kN = ΔNRd,s = 6.00 kN"),
                     u8("«20000036» («1333») | βN,c = 100.00 % | ΔNEd,a = 4.00 kN < ΔNRd,c = 8.00 kN"),
                     u8("«20000081» («1333») | βN,p = 250.00 % | ΔNEd,a = 9.00 kN > ΔNRd,p = 3.60 kN")}));
    // Whatever the utilisations, the overall result stays as it was.
    EXPECT_TRUE(m->allOK());
}

// Leaves out the anchor, the design load or single checks and expects their headlines and rows to
// go with them, in the long section and in the short table alike.
TEST_F(FatigueEN1992_4Test, OnlyTheGoverningAndPerformedChecks) {
    struct Case {
        const char* name;
        bool anchor, load, onlyPullOut;
        QStringList headlines, labels;
    };
    const Case cases[] = {
        {"neither", false, false, false, {}, {}},
        {"design load only", false, true, false, {"# «20000079» («1332»)"}, {"«1330» («1332»)"}},
        {"anchor only",
         true,
         false,
         false,
         {"# «20000079» («1333»)", "# «20000080» («1333»)", "# «1342» («1333»)"},
         {"«1330» («1333»)", "«20000036» («1333»)", "«20000081» («1333»)"}},
        {"only pull-out performed", true, false, true, {"# «1342» («1333»)"}, {"«20000081» («1333»)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& ls = loadPosition(c.anchor, c.load);
        // The records stay filled and just lose their performed flag, so this shows that the flag
        // decides about the rows and not the presence of values.
        if (c.onlyPullOut) {
            anchorOf(ls).FDynamicStahlversagen->FNWGefuehrt = false;
            anchorOf(ls).FDynamicBetonausbruch->FNWGefuehrt = false;
        }
        const auto m = run(ls);
        const QStringList rows = m->fatigue();
        EXPECT_EQ(rows.filter(QStringLiteral("# ")), c.headlines);
        // A check takes five strings, its headline and four rows: three checks of the anchor make
        // 15, the design load alone makes 5, and neither makes 0.
        EXPECT_EQ(rows.size(), c.headlines.size() * 5);
        QStringList labels;
        // Keeps the part before the first separator, since the figures of the short table are
        // compared in the first test.
        for (const QString& r : m->fatigueShort())
            labels << r.section(QStringLiteral(" | "), 0, 0);
        EXPECT_EQ(labels, c.labels);
        // The headline is expected to be empty exactly when there is neither an anchor nor a
        // design load.
        EXPECT_EQ(m->rich("DynamischeBeanspruchung_H1").isEmpty(), !c.anchor && !c.load);
    }
    // A governing anchor without a performed check: the numbered headline alone.
    auto& ls = loadPosition(true, false);
    // The three records have different types, so the loop reaches their common flag through the
    // base class TNachweis.
    for (TNachweis* r : {static_cast<TNachweis*>(anchorOf(ls).FDynamicStahlversagen.get()),
                         static_cast<TNachweis*>(anchorOf(ls).FDynamicBetonausbruch.get()),
                         static_cast<TNachweis*>(anchorOf(ls).FDynamicHerausziehen.get())})
        r->FNWGefuehrt = false;
    const auto m = run(ls);
    EXPECT_TRUE(m->fatigue().isEmpty());
    EXPECT_TRUE(m->fatigueShort().isEmpty());
    EXPECT_FALSE(m->rich("DynamischeBeanspruchung_H1").isEmpty());
}

// Varies the steel utilisation of the anchor around 100 % and then its action, because the two
// tables take their signs from different values. With NaN no comparison holds, and the expected
// sign is the one for exceeded.
TEST_F(FatigueEN1992_4Test, SignsAtTheLimitAndForNaN) {
    struct Case {
        double eta;
        const char* row4;
    };
    const Case cases[] = {
        {85, "= ΔNEd,a / ΔNRd,s = 0.85 < 1"},
        {100, "= ΔNEd,a / ΔNRd,s = 1.00 = 1"},
        {100.001, "= ΔNEd,a / ΔNRd,s = 1.00 > 1"},
        {std::numeric_limits<double>::quiet_NaN(), "= ΔNEd,a / ΔNRd,s = – > 1"},
    };
    for (const Case& c : cases) {
        auto& ls = loadPosition(true, false);
        anchorOf(ls).FDynamicStahlversagen->FEta = c.eta;
        const auto m = run(ls);
        // Index 4 is the utilisation row of the first check, after the headline, the action, the
        // formula and the formula with numbers. value gives an empty string when the section is
        // too short, so that case fails the comparison instead of reading past the end.
        EXPECT_EQ(m->fatigue().value(4).section(QStringLiteral(" | "), 1), u8(c.row4)) << c.eta;
    }
    // A NaN action never reads as within the resistance.
    auto& ls = loadPosition(true, false);
    anchorOf(ls).FDynamicStahlversagen->FDeltaNEda = std::numeric_limits<double>::quiet_NaN();
    // The lambda after the stream operator fills a second module, but GoogleTest evaluates it just
    // when the expectation fails.
    EXPECT_TRUE(run(ls)->fatigueShort().value(0).contains(u8("ΔNEd,a = – kN > ΔNRd,s")))
        << [&] { return run(ls)->fatigueShort().value(0).toStdString(); }();
}

// Both runs use the same load position and a fresh module each, so a difference between them could
// come just from the switch on the loads, which is set before the module is prepared.
TEST_F(FatigueEN1992_4Test, TheSameRowsForTheSimplifiedAndTheFullMethod) {
    auto& ls = loadPosition(true, true);
    position->Loads().FIsVereinfachterNachweis = false;
    const auto full = run(ls);
    position->Loads().FIsVereinfachterNachweis = true;
    const auto simplified = run(ls);
    EXPECT_EQ(simplified->fatigue(), full->fatigue());
    EXPECT_EQ(simplified->fatigueShort(), full->fatigueShort());
}
