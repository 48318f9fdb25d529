// The short list of the governing checks and the fatigue checks of the AS 5216 report: the rows of the anchor
// and design-load groups by their conditions, the interaction rows, the fatigue derivation and its table.
#include "FamilyFillRig.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "model/ZRBProject.h"

namespace {

// Makes the short-list and tree methods callable from the tests and turns the row arrays into
// string lists that can be compared whole. Group headings, detail rows and tree rows come from
// three separate arrays.
class Short : public ASRig {
public:
    using TDataModulReport_AS5216::FillNachweise;
    using TDataModulReport_AS5216::FillNachweiseKurz;
    using TDataModulReport_AS5216::KurzAnkerGruppe;
    using TDataModulReport_AS5216::KurzAnkerZeilen;
    using TDataModulReport_AS5216::KurzLastGruppe;
    using TDataModulReport_AS5216::KurzRebarTailSide;
    // For tests that call a group method directly. Those that run a complete Fill method call
    // prepare() instead.
    void setRail(TDBRail* aRail) { FRail = aRail; }
    // "label | comparison | utilisation" of every detail row.
    QStringList details() const {
        QStringList out;
        for (const auto& r : FNachweisKurz2Array)
            out << r->s1 + QStringLiteral(" | ") + plain(r->s2) + QStringLiteral(" | ") + r->Value;
        return out;
    }
    QStringList treeRows() const {
        QStringList out;
        for (const auto& r : FNachweis3Array)
            out << r->s1;
        return out;
    }
    QStringList labels() const {
        QStringList out;
        for (const auto& r : FNachweisKurz2Array)
            out << r->s1;
        return out;
    }
    QStringList groups() const {
        QStringList out;
        for (const auto& r : FNachweisKurz1Array)
            out << r->s1;
        return out;
    }
};

// "·" typed as U+00B7 stands for the report's U+0387.
QString dots(const char* aText) {
    // The two dots look alike in an editor, so a plain utf8() text with a typed dot would fail
    // without a visible difference. Every dot is replaced, so one text cannot expect both
    // characters.
    return utf8(aText).replace(QChar(0x00B7), QChar(0x0387));
}

// Sets up AS 5216 data at two levels. The members anchor, load and ir feed the group methods
// directly, while loadPosition() builds a position inside the candidate for the methods that start
// from result().LS.
class ShortListAS5216Test : public FamilyFillTest {
protected:
    void SetUp() override {
        FamilyFillTest::SetUp();
        use(pmAustralia);
    }
    // With true, checks that do not govern are listed as well: the reinforcement rows and the
    // concrete rows then appear together instead of replacing each other.
    void listed(bool aListed) { project.FNotDecisiveProofChecked = aListed; }
    // A load position of AS 5216 with one anchor and one design load, governing the result.
    TLaststellungEN1992_4& loadPosition(bool aAnchor, bool aLoad) {
        // Empties the list first, so the candidate holds just the new position. A reference from
        // an earlier call must not be used after this.
        candidate->FLaststellungList->Clear();
        auto* ls = dynamic_cast<TLaststellungEN1992_4*>(
            candidate->FLaststellungList->NewLaststellung(pmAustralia, bvCEN, false, 100));
        if (aAnchor) {
            auto* a =
                static_cast<TAnchorLoadAS5216*>(ls->Ankerlasten().NewAnchorload(pmAustralia, atR, false));
            // The second argument is the utilisation in percent; it matches the force and
            // resistance set below, 6 / 20 = 30 %.
            perform(*a->FZugAnker, 30);
            a->FZugAnker->FNEda = 6;
            a->FZugAnker->FNRds_a = 20;
        }
        if (aLoad) {
            // The calculation's design loads of AS 5216 positions are of the EN 1992-4 class.
            auto* d = static_cast<TCustomDesignLoadEN1992_4*>(
                ls->Bemessungslasten().NewDesignload(pmAustralia, false));
            perform(*d->FZugProfilschenkel, 20);
        }
        return *ls;
    }
    TAnchorLoadAS5216 anchor;
    TDesignLoadAS5216 load;
    TInteraktionResultEN1992_4 ir;
};

} // namespace

TEST_F(ShortListAS5216Test, AnchorGroupRowsByTheirConditions) {
    perform(*anchor.FZugAnker, 40);
    anchor.FZugAnker->FNEda = 8;
    anchor.FZugAnker->FNRds_a = 20;
    // The element type is spelled out because the records have different classes, from which a
    // braced list could not deduce a common pointer type.
    for (TNachweis* r : std::initializer_list<TNachweis*>{
             anchor.FZugZulagebewehrung.get(), anchor.FZugVerbundversagen.get(),
             anchor.FZugBetonausbruch.get(), anchor.FZugSpalten.get(), anchor.FQuerAnkerY1.get(),
             anchor.FQuerAnkerY2.get(), anchor.FQuerYAnkerSchiene1.get(), anchor.FQuerYAnkerSchiene2.get()})
        perform(*r, 10);
    // Only the second y record gets numbers, because the row comparison at the end runs with tna2.
    // 3 / 12 would be 25 %, but the row must show the 10.00 % passed to perform().
    anchor.FQuerAnkerY2->FVEda = 3;
    anchor.FQuerAnkerY2->FVrdsa = 12;
    struct Case {
        const char* name;
        TNachweisAuswahl variant;
        bool reinforcement, listed;
        QStringList labels;
    };
    const QStringList tension{"«1220»"};
    // Governing reinforcement swaps «1223» and «20000800» for «1224» and «1225», and listing
    // brings back both pairs. The y rows «1229» and «1668» need a selected variant, although both
    // y records are performed in every case.
    const Case cases[] = {
        {"cone governs, no transverse variant", tnaNone, false, false,
         tension + QStringList{"«1223»", "«20000800»"}},
        {"reinforcement governs, variant 2", tna2, true, false,
         tension + QStringList{"«1224»", "«1225»", "«1229»", "«1668»"}},
        {"listed", tna1, true, true,
         tension + QStringList{"«1224»", "«1225»", "«1223»", "«20000800»", "«1229»", "«1668»"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ir.NachweisAnchorStahl = c.variant;
        anchor.FBewehrungMassgebendN = c.reinforcement;
        listed(c.listed);
        Short m;
        m.setRail(rail);
        m.KurzAnkerZeilen(anchor, ir, false);
        EXPECT_EQ(m.labels(), c.labels);
    }
    Short m;
    m.setRail(rail);
    // The loop leaves the state of its last case behind, so variant, reinforcement flag and
    // listing are set again. The rows are then «1220», «1223», «20000800», «1229», which puts the
    // y row at index 3.
    ir.NachweisAnchorStahl = tna2;
    anchor.FBewehrungMassgebendN = false;
    listed(false);
    m.KurzAnkerZeilen(anchor, ir, false);
    const QStringList rows = m.details();
    EXPECT_EQ(rows.value(0), utf8("«1220» | Na,⁕ = 8.00 kN ≤ NRd,s,a = 20.00 kN | 40.00 %"));
    EXPECT_EQ(rows.value(3), utf8("«1229» | Vay,⁕ = 3.00 kN ≤ VyRd,s,a = 12.00 kN | 10.00 %"));
}

TEST_F(ShortListAS5216Test, RebarAnchorsShowTheAnchorageLengthOnlyWhenPerformed) {
    rail->SetAnkertyp(atRT);
    perform(*anchor.FZugBetonausbruch, 10);
    perform(*anchor.FZugZulagebewehrung, 10);
    anchor.FBewehrungMassgebendN = true;
    // Even with full listing, the performed cone and reinforcement records must give no row for
    // this anchor type, so the empty list does not depend on which check governs.
    listed(true);
    {
        Short m;
        m.setRail(rail);
        m.KurzAnkerZeilen(anchor, ir, false);
        EXPECT_TRUE(m.labels().isEmpty());
    }
    auto& r = *anchor.FZugBetonversagenRebar;
    r.FNWGefuehrt = true;
    r.FEta = 99; // the row shows the length utilisation, not FEta
    // Matches the two lengths below: 150 / 200 = 75 %. The different FEta of 99 proves which field
    // the row reads.
    r.FAuslastungLaenge = 75;
    r.Flb_ = 150;
    r.Flb = 200;
    Short m;
    m.setRail(rail);
    m.KurzAnkerZeilen(anchor, ir, false);
    // Comparing the whole list also shows that the cone and reinforcement records are still left
    // out once the rebar row exists.
    EXPECT_EQ(m.details(), QStringList{utf8("«20000335» | lbd = 150 mm ≤ lb = 200 mm | 75.00 %")});
}

TEST_F(ShortListAS5216Test, ShearReinforcementAndEdgeRows) {
    // Edge rows of V_y at c11/c12 and V_x at c21/c22 give way to the governing reinforcement.
    for (TNachweis* r : std::initializer_list<TNachweis*>{
             anchor.FQuerBetonkantenbruch1_1.get(), anchor.FQuerBetonkantenbruch1_2.get(),
             anchor.FQuerBetonkantenbruchPar2_1.get(), anchor.FQuerBetonkantenbruch2_2.get(),
             anchor.FQuerZulageBewehrungStahlX.get(), anchor.FQuerZulageBewehrungVerbundX.get(),
             anchor.FQuerRandBewehrungVerbundX.get(), anchor.FQuerZulageBewehrungStahlY.get(),
             anchor.FQuerZulageBewehrungVerbundY.get()})
        perform(*r, 20);
    anchor.FQuerZulageBewehrungVerbundX->FEta = 0; // x bond without utilisation: no row
    anchor.FQuerZulageBewehrungVerbundY->FEta = 0; // y bond: a row with 0.00 %
    anchor.FBewehrungMassgebendQuerX = anchor.FBewehrungMassgebendQuerY = true;
    Short m;
    m.setRail(rail);
    m.KurzAnkerZeilen(anchor, ir, false);
    // Of the four edge rows only perp,c22 stays. The first «1232» and «1233» belong to x, the
    // second pair to y. As the x bond record at 0 gives no row, the first «1233» comes from
    // FQuerRandBewehrungVerbundX.
    EXPECT_EQ(m.labels(), (QStringList{"«1231» perp,c22", "«1232»", "«1233»", "«1232»", "«1233»"}));
    EXPECT_TRUE(m.details().last().endsWith(QStringLiteral("| 0.00 %")));
    // Without governing reinforcement the picture reverses: all four edge rows return and the
    // reinforcement rows vanish, although their records are still performed.
    anchor.FBewehrungMassgebendQuerX = anchor.FBewehrungMassgebendQuerY = false;
    Short n;
    n.setRail(rail);
    n.KurzAnkerZeilen(anchor, ir, false);
    EXPECT_EQ(n.labels(),
              (QStringList{"«1231» perp,c11", "«1231» perp,c12", "«1231» par,c21", "«1231» perp,c22"}));
}

// The larger of the two utilisations decides which group shows the rebar-tail row, a tie goes to
// the design load, and a check that was not performed cannot win.
TEST_F(ShortListAS5216Test, RebarTailRowsGoToOneGroup) {
    rail->SetIsGeeignetFuerRebarTails(true);
    struct Case {
        const char* name;
        double anchorEta, loadEta; // < 0: not performed
        bool inAnchor, inLoad;
    };
    const Case cases[] = {
        {"anchor larger", 50, 40, true, false},           {"load larger", 40, 50, false, true},
        {"equal: the design load", 50, 50, false, true},  {"only the anchor performed", 10, -1, true, false},
        {"only the load performed", -1, 10, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Local loads instead of the fixture members: a record performed in one case would
        // otherwise still count in a later case that expects it not performed.
        TAnchorLoadAS5216 a;
        TDesignLoadAS5216 d;
        if (c.anchorEta >= 0) perform(*a.FQuerRebarTailsStahl, c.anchorEta);
        if (c.loadEta >= 0) perform(*d.FQuerRebarTailsVerbund, c.loadEta);
        Short m;
        m.setRail(rail);
        // The side is decided once from both loads and handed to both group methods as a flag, so
        // that the row appears in one group and not in the other.
        const auto side = m.KurzRebarTailSide(&a, &d);
        m.KurzAnkerGruppe(a, ir, side == RebarTailSide::Anchor);
        m.KurzLastGruppe(d, ir, side == RebarTailSide::Load);
        const QStringList labels = m.labels();
        // contains() on a string list compares complete entries, so the trailing space is part of
        // the expected label.
        EXPECT_EQ(labels.contains(QStringLiteral("«20000446» ")), c.inAnchor);
        EXPECT_EQ(labels.contains(QStringLiteral("«20000447» ")), c.inLoad);
    }
}

TEST_F(ShortListAS5216Test, LoadGroupRowsAndInteractions) {
    for (TNachweis* r :
         std::initializer_list<TNachweis*>{load.FZugSchraube.get(), load.FQuerYAufbiegungSchiene1.get(),
                                           load.FQuerYAufbiegungSchiene2.get(), load.FQuerMitHebelarm.get()})
        perform(*r, 25);
    // An infinite utilisation must come out as the sign ∞ instead of a formatted number.
    load.FQuerMitHebelarm->FEta = std::numeric_limits<double>::infinity();
    load.FQuerYAufbiegungSchiene2->FVEd_cb = 2;
    load.FQuerYAufbiegungSchiene2->FVrds = 8;
    ir.NachweisFormatRail = nfLaengsTR17080Infinite;
    ir.alphaLoadRail = 1.5;
    ir.betaNLoadScrew = 20;
    ir.betaVLoadScrew = 30;
    ir.alphaLoadScrew = 2;
    // Fits the values above as a percentage: with exponent 2, 0.20² + 0.30² = 0.04 + 0.09 = 0.13.
    ir.ValueLoadScrew = 13;
    // Both y lip records are performed, yet without a variant no «1236» row appears. With tna2 the
    // second record supplies it, 2 / 8 = 25 %, at index 1.
    for (TNachweisAuswahl variant : {tnaNone, tna2}) {
        ir.NachweisLoadRail = variant;
        Short m;
        m.setRail(rail);
        m.KurzLastGruppe(load, ir, false);
        const QStringList rows = m.details();
        const QStringList labels = m.labels();
        if (variant == tnaNone) {
            EXPECT_EQ(labels, (QStringList{"«1227»", "«1237»", "«1376»", "«1377»"}));
        } else {
            ASSERT_EQ(labels.value(1), QStringLiteral("«1236»"));
            EXPECT_EQ(rows.value(1), utf8("«1236» | Vcb,y,⁕ = 2.00 kN ≤ VyRd,s,l = 8.00 kN | 25.00 %"));
        }
        // Looked up by label because the extra lip row of the tna2 run shifts the position of this
        // one.
        EXPECT_TRUE(rows.filter(QStringLiteral("«1237»")).value(0).endsWith(utf8("| ∞")));
    }
}

TEST_F(ShortListAS5216Test, ConcreteInteractionOfTheQEVFormOnlyAtQEVBrackets) {
    ir.NachweisFormatBeton = nfFormel44_2;
    ir.NachweisFormatStahl = nfLaengsTR17080Infinite;
    ir.betaNAnchorBeton = 40;
    ir.betaVyAnchorBeton = 30;
    // The linear sum of the two utilisations above, 40 + 30 = 70.
    ir.ValueAnchorBeton = 70;
    ir.alphaAnchorStahl = 1.5;
    // Both interactions are configured at both positions. The ceiling keeps only «1378», while the
    // QEV bracket also shows «1379», placed first.
    for (TChannelPosition p : {cpDecke, cpGeneralBracket_QEV}) {
        at(p);
        Short m;
        m.setRail(rail);
        m.KurzAnkerGruppe(anchor, ir, false);
        EXPECT_EQ(m.labels(), p == cpDecke ? QStringList{"«1378»"} : (QStringList{"«1379»", "«1378»"}));
    }
}

TEST_F(ShortListAS5216Test, FillNachweiseKurzGroupsByTheGoverningRecords) {
    struct Case {
        bool anchor, load;
        QStringList groups;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, false, {"«1333»"}},
        {false, true, {"«1332»"}},
        {true, true, {"«1333»", "«1332»"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.anchor << c.load);
        Short m;
        m.prepare();
        auto& ls = loadPosition(c.anchor, c.load);
        // The Fill methods read their loads from this pointer, so it has to be set before the
        // call. The position itself stays in the candidate's list.
        m.result().LS = &ls;
        m.FillNachweiseKurz();
        EXPECT_EQ(m.groups(), c.groups);
        EXPECT_TRUE(m.caption("pplblMassgebendeNachweise").endsWith(QStringLiteral(". «1439»")));
        EXPECT_TRUE(m.component("pplblMassgebendeNachweise").font.bold);
        if (c.anchor) {
            EXPECT_EQ(m.result().MassgebendeAL, 0);
            EXPECT_EQ(m.details().value(0), utf8("«1220» | Na,⁕ = 6.00 kN ≤ NRd,s,a = 20.00 kN | 30.00 %"));
        }
    }
}

// ---- fatigue

namespace {

// Writes the fatigue records of both loads. The design load is taken by its base class, so the EN
// 1992-4 objects of a position and a local TDesignLoadAS5216 both fit. The utilisations 50, 100,
// 99.99 and 100.01 cover below, equal and both near misses.
void fillFatigue(TAnchorLoadAS5216& a, TCustomDesignLoadEN1992_4& d) {
    auto& s = *a.FDynamicStahlversagen;
    perform(s, 50);
    s.FDeltaNEda = 5;
    s.FDeltaNRds = 10;
    // The resistance is not derived from these inputs: 20 · (1 - 2 / (0.67 · 40)) is about 18.5,
    // but the report must print the stored 10.00 kN.
    s.FDeltaNRks0 = 20;
    s.FNedmin = 2;
    s.FNRks = 40;
    s.FGammaMs = 1.5;
    s.FGammaMsfatn = 1.0;
    auto& l = *d.FDynamicStahlversagen;
    perform(l, 100);
    l.FDeltaNEd = 6;
    l.FDeltaNRds = 6;
    auto& c = *a.FDynamicBetonausbruch;
    perform(c, 99.99);
    c.FDeltaNEda = 4;
    c.FDeltaNRdc = 8;
    c.FNRkc = 30;
    c.FNedmin = 1;
    c.FGammaMc = 1.5;
    c.FGammaMcfatn = 1.5;
    c.FEtackfat = 0.5;
    auto& p = *a.FDynamicHerausziehen;
    perform(p, 100.01);
    p.FDeltaNEda = 9;
    p.FDeltaRdp = 3;
    p.FGammaMp = 1.5;
    p.FGammaMpfatn = 1.5;
}

} // namespace

TEST_F(ShortListAS5216Test, FatigueDerivationAndShortTable) {
    auto& ls = loadPosition(true, true);
    auto* a = static_cast<TAnchorLoadAS5216*>(ls.Ankerlasten()[0]);
    auto* d = static_cast<TCustomDesignLoadEN1992_4*>(ls.Bemessungslasten()[0]);
    fillFatigue(*a, *d);
    Short m;
    m.prepare();
    m.result().LS = &ls;
    m.FillDynamischeBeanspruchung();
    const QStringList rows = m.fatigue();
    // Four blocks of five rows: heading, action, formula, numbers and utilisation. The fixed
    // indices below rely on this, so a wrong size ends the test here.
    ASSERT_EQ(rows.size(), 20);
    EXPECT_EQ(rows.mid(0, 5),
              (QStringList{utf8("# «20000079» («1333»)"), utf8("ΔNa⁕ | = 5.00 kN"),
                           dots("ΔNRd,s | = ϕMs,fat,n · ΔNRk,s,0 · (1  - (Nmin⁕ / (ϕMs · NRk,s)))"),
                           dots(" | = 1 · 20.00 kN · (1  - (2.00 kN / (0.67 · 40.00 kN))) = 10.00 kN"),
                           dots("βN,s | = ΔNa⁕ / ΔNRd,s = 0.50 < 1")}));
    EXPECT_EQ(rows.value(5), utf8("# «20000079» («1332»)"));
    EXPECT_EQ(rows.value(6), utf8("ΔNs⁕ | = 6.00 kN"));
    // The sign follows the unrounded utilisation: 100 gives «=», while 99.99 and 100.01 also print
    // as 1.00 but must show «<» and «>».
    EXPECT_EQ(rows.value(9), dots("βN,s | = ΔNs⁕ / ΔNRd,s = 1.00 = 1"));
    EXPECT_EQ(rows.value(10), utf8("# «20000080» («1333»)"));
    EXPECT_EQ(rows.value(12), dots("ΔNRd,c | = ϕMc,fat,n· ηck,fat· NRk,c · (1  - (Nmin⁕ / (ϕMc · NRk,c)))"));
    EXPECT_EQ(rows.value(13),
              dots(" | = 0.67· 0.500 · 30.00 kN · (1  - (1.00 kN / (0.67 · 30.00 kN))) = 8.00 kN"));
    EXPECT_EQ(rows.value(14), dots("βN,c | = ΔNa⁕ / ΔNRd,c = 1.00 < 1"));
    EXPECT_EQ(rows.value(15), utf8("# «1342» («1333»)"));
    EXPECT_EQ(rows.value(19), dots("βN,p | = ΔNa⁕ / ΔNRd,p = 1.00 > 1"));
    EXPECT_TRUE(m.rich("DynamischeBeanspruchung_H1").endsWith(QStringLiteral(". «1386»")));

    // A second module on the same position shows that the short table does not need the derivation
    // to be filled first.
    Short k;
    k.prepare();
    k.result().LS = &ls;
    k.FillDynamischeBeanspruchungKurz();
    // The sign compares action and resistance.
    EXPECT_EQ(
        k.fatigueShort(),
        (QStringList{utf8("«1330» («1333») | βN,s,a = 50.00 % | ΔNa⁕ = 5.00 kN < ΔNRd,s = 10.00 kN"),
                     utf8("«1330» («1332») | βN,s,s = 100.00 % | ΔNs⁕ = 6.00 kN = ΔNRd,s = 6.00 kN"),
                     utf8("«20000036» («1333») | βN,c = 99.99 % | ΔNa⁕ = 4.00 kN < ΔNRd,c = 8.00 kN"),
                     utf8("«20000081» («1333») | βN,p = 100.01 % | ΔNa⁕ = 9.00 kN > ΔNRd,p = 3.00 kN")}));
}

TEST_F(ShortListAS5216Test, FatigueOnlyOfTheGoverningAndPerformedRecords) {
    struct Case {
        const char* name;
        bool anchor, load;
        QStringList headlines;
    };
    const Case cases[] = {
        {"neither", false, false, {}},
        {"design load only", false, true, {"# «20000079» («1332»)"}},
        {"anchor only", true, false, {"# «20000079» («1333»)", "# «20000080» («1333»)", "# «1342» («1333»)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& ls = loadPosition(c.anchor, c.load);
        // fillFatigue() needs both loads. Where the position lacks one, the spare takes the
        // values, and since it is not part of the position it must leave no trace in the report.
        TAnchorLoadAS5216 spareAnchor;
        TDesignLoadAS5216 spareLoad;
        fillFatigue(c.anchor ? *static_cast<TAnchorLoadAS5216*>(ls.Ankerlasten()[0]) : spareAnchor,
                    c.load ? *static_cast<TCustomDesignLoadEN1992_4*>(ls.Bemessungslasten()[0]) : spareLoad);
        Short m;
        m.prepare();
        m.result().LS = &ls;
        m.FillDynamischeBeanspruchung();
        EXPECT_EQ(m.fatigue().filter(QStringLiteral("# ")), c.headlines);
        // The section heading has to be empty exactly when there are no headlines, so an empty
        // section gets no title.
        EXPECT_EQ(m.rich("DynamischeBeanspruchung_H1").isEmpty(), c.headlines.isEmpty());
    }
    // A record that was not performed gives neither headline nor rows.
    auto& ls = loadPosition(true, false);
    Short m;
    m.prepare();
    m.result().LS = &ls;
    m.FillDynamischeBeanspruchung();
    m.FillDynamischeBeanspruchungKurz();
    EXPECT_TRUE(m.fatigue().isEmpty());
    EXPECT_TRUE(m.fatigueShort().isEmpty());
}

TEST_F(ShortListAS5216Test, CheckTreeListsTheCalculationsDesignLoads) {
    // The calculation writes design loads of the EN 1992-4 class for AS 5216 positions: the tree still
    // lists their checks.
    auto& ls = loadPosition(true, true);
    Short m;
    m.prepare();
    m.result().LS = &ls;
    m.FillNachweise();
    // «1332» in brackets marks rows of the design load. If none is found, the whole tree is
    // printed with the failure.
    EXPECT_FALSE(m.treeRows().filter(QStringLiteral("(«1332»)")).isEmpty())
        << m.treeRows().join(u'\n').toStdString();
}
