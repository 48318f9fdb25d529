// The short list of the governing checks of the EN 1992-4 report: the rows of the anchor and design-load
// groups by their conditions, the rebar-tail rule and the interaction rows.
#include "FamilyFillRig.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "model/ZRBProject.h"

namespace {

// Republishes the row builders of the EN 1992-4 module with using declarations and reads
// FNachweisKurz1Array (headlines) and FNachweisKurz2Array (detail rows) back as string lists. A
// test can then compare a whole list, with its order, in one EXPECT_EQ.
class ShortEN : public ENRig {
public:
    using TDataModulReport_EN1992_4::FillNachweiseKurz;
    using TDataModulReport_EN1992_4::KurzAnkerGruppe;
    using TDataModulReport_EN1992_4::KurzAnkerZeilen;
    using TDataModulReport_EN1992_4::KurzLastGruppe;
    // Starts from true because a builder's effect on the verdict shows only when it clears the
    // flag. LoadGroupRowsAndSigns expects it to stay true, and the infinite case of
    // InteractionRows expects false.
    ShortEN() { FAllOK = true; }
    // Needed by the tests that call the row builders directly, without prepare(). The tests that
    // run FillNachweiseKurz call prepare() instead and do not set the rail here.
    void setRail(TDBRail* aRail) { FRail = aRail; }
    bool allOK() const { return FAllOK; }
    // "label | comparison | utilisation" of every detail row.
    QStringList details() const {
        // Only s2 passes through plain(); s1 and Value are joined as they are stored, so an
        // expected string must match them to the last blank.
        QStringList out;
        for (const auto& r : FNachweisKurz2Array)
            out << r->s1 + QStringLiteral(" | ") + plain(r->s2) + QStringLiteral(" | ") + r->Value;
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
            out << r->s1 + QStringLiteral(" | ") + r->Value;
        return out;
    }
};

class ShortListEN1992_4Test : public FamilyFillTest {
protected:
    // With the flag on, a check that does not govern is listed too: the case "all listed" gets the
    // cone row «1223» after the reinforcement rows «1224» and «1225».
    void listed(bool aListed) { project.FNotDecisiveProofChecked = aListed; }
    // The rows of the anchor group with the reinforcement flags as the test set them.
    QStringList anchorLabels() {
        // A new module for each call, because the builders add to its arrays and the rows of an
        // earlier case would otherwise stay in the result.
        ShortEN m;
        m.setRail(rail);
        // Calls the row builder below KurzAnkerGruppe, so only detail rows are compared and no
        // headline is involved.
        m.KurzAnkerZeilen(anchor, ir, false);
        return m.labels();
    }
    TAnchorLoadEN1992_4 anchor;
    TDesignLoadEN1992_4 load;
    TInteraktionResultEN1992_4 ir;
};

} // namespace

// The anchor is used as constructed, with no check performed. The headline still has to appear,
// with 0.00 %, while the detail list stays empty.
TEST_F(ShortListEN1992_4Test, AnAnchorWithoutPerformedChecksGivesItsHeadlineOnly) {
    ShortEN m;
    m.setRail(rail);
    m.KurzAnkerGruppe(anchor, ir, false);
    EXPECT_EQ(m.groups(), QStringList{"«1333» | 0.00 %"});
    EXPECT_TRUE(m.labels().isEmpty());
}

TEST_F(ShortListEN1992_4Test, TensionRowsByAnchorTypeAndReinforcement) {
    // All six tension checks are performed at the same 10 %, so a row missing from a case is due
    // to the anchor type or the flags and not to a check that was not performed.
    for (TNachweis* r : std::initializer_list<TNachweis*>{
             anchor.FZugAnker.get(), anchor.FZugSpalten.get(), anchor.FZugZulagebewehrung.get(),
             anchor.FZugVerbundversagen.get(), anchor.FZugBetonausbruch.get(),
             anchor.FZugBetonversagenRebar.get()})
        perform(*r, 10);
    // 8 / 20 would be 40 %, yet the row expected at the end reads 10.00 %: the utilisation comes
    // from the value given to perform(), not from these two forces.
    anchor.FZugAnker->FNEda = 8;
    anchor.FZugAnker->FNRds_a = 20;
    struct Case {
        const char* name;
        TAnkertyp type;
        bool reinforcement, listed;
        QStringList labels;
    };
    // These two rows open the list in all four cases; only what follows them depends on type and
    // flags.
    const QStringList head{"«1220»", "«20000800»"};
    // Without governing reinforcement the cone row «1223» follows the head. With it, «1224» and
    // «1225» take its place, and listing brings «1223» back behind them. For atRT the single row
    // «20000335» stands there, although both flags are on.
    const Case cases[] = {
        {"cone governs", atR, false, false, head + QStringList{"«1223»"}},
        {"reinforcement governs", atR, true, false, head + QStringList{"«1224»", "«1225»"}},
        {"all listed", atR, true, true, head + QStringList{"«1224»", "«1225»", "«1223»"}},
        {"rebar anchor: the anchorage length", atRT, true, true, head + QStringList{"«20000335»"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rail->SetAnkertyp(c.type);
        anchor.FBewehrungMassgebendN = c.reinforcement;
        listed(c.listed);
        EXPECT_EQ(anchorLabels(), c.labels);
    }
    // The loop ends with atRT and both flags on, so they are put back before the formatted row is
    // checked.
    rail->SetAnkertyp(atR);
    listed(false);
    anchor.FBewehrungMassgebendN = false;
    ShortEN m;
    m.setRail(rail);
    m.KurzAnkerGruppe(anchor, ir, false);
    // value(0) gives an empty string for an empty list, so a missing row fails the comparison
    // instead of ending the test run.
    EXPECT_EQ(m.details().value(0), utf8("«1220» | NaEd = 8.00 kN ≤ NRd,s,a = 20.00 kN | 10.00 %"));
}

TEST_F(ShortListEN1992_4Test, ShearRowsByVariantAndReinforcement) {
    // Twelve shear checks are performed at once, including both steel records in Y, so the variant
    // and the reinforcement flag alone decide which of them reach the list.
    for (TNachweis* r : std::initializer_list<TNachweis*>{
             anchor.FQuerAnkerY1.get(), anchor.FQuerAnkerY2.get(), anchor.FQuerYAnkerSchiene1.get(),
             anchor.FQuerYAnkerSchiene2.get(), anchor.FQuerBetonkantenbruch1_1.get(),
             anchor.FQuerBetonkantenbruch1_2.get(), anchor.FQuerBetonkantenbruch2_1.get(),
             anchor.FQuerBetonkantenbruchPar2_2.get(), anchor.FQuerZulagebewehrung.get(),
             anchor.FQuerVerbundversagen.get(), anchor.FQuerDozizo_Veda.get(), anchor.FQuerDozizo_Ved.get()})
        perform(*r, 10);
    // Only the second steel record gets forces, which lets the last expectation tell which record
    // was read. 3 / 12 is 25 %, but the row prints the 10 % given to perform().
    anchor.FQuerAnkerY2->FVEda = 3;
    anchor.FQuerAnkerY2->FVrdsa = 12;
    struct Case {
        const char* name;
        TNachweisAuswahl variant;
        bool reinforcementY;
        QStringList labels;
    };
    // The rows for c21 and c22 appear in both cases; governing reinforcement does not displace
    // them.
    const QStringList farEdges{"«1231» perp,c21", "«1231» par,c22"};
    const QStringList reinforcement{"«1232»", "«1233»", "«20000829»", "«20000829»"};
    // tnaNone gives no steel row, so the list starts with c11 and c12. With tna2 the steel rows
    // «1229» and «1668» come first, and the reinforcement flag replaces c11 and c12 with four rows
    // at the end.
    const Case cases[] = {
        {"no variant, edges govern", tnaNone, false,
         QStringList{"«1231» perp,c11", "«1231» perp,c12"} + farEdges},
        {"variant 2, reinforcement governs", tna2, true,
         QStringList{"«1229»", "«1668»"} + farEdges + reinforcement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ir.NachweisAnchorStahl = c.variant;
        anchor.FBewehrungMassgebendQuerY = c.reinforcementY;
        EXPECT_EQ(anchorLabels(), c.labels);
    }
    // Relies on what the last case left: tna2 is still set, so the first detail row is the steel
    // row filled from FQuerAnkerY2.
    ShortEN m;
    m.setRail(rail);
    m.KurzAnkerGruppe(anchor, ir, false);
    EXPECT_EQ(m.details().value(0), utf8("«1229» | VayEd = 3.00 kN ≤ VyRd,s,a = 12.00 kN | 10.00 %"));
}

TEST_F(ShortListEN1992_4Test, LoadGroupRowsAndSigns) {
    for (TNachweis* r :
         std::initializer_list<TNachweis*>{load.FZugSchraube.get(), load.FQuerYAufbiegungSchiene1.get(),
                                           load.FQuerYAufbiegungSchiene2.get()})
        perform(*r, 10);
    // Overwrites the 10 % given by perform() with 120, which fits 12 kN against 10 kN and drives
    // the ">" case.
    load.FZugSchraube->FEta = 120;
    load.FZugSchraube->FNEd_cb = 12;
    load.FZugSchraube->FNRds = 10;
    load.FQuerYAufbiegungSchiene2->FVEd_cb = 2;
    load.FQuerYAufbiegungSchiene2->FVrds = 8;
    // Selects the second rail record. The first one is performed as well but gives no row, so
    // exactly two rows are expected.
    ir.NachweisLoadRail = tna2;
    ShortEN m;
    m.setRail(rail);
    m.KurzLastGruppe(load, ir, false);
    // A load above its resistance: ">" and the utilisation over 100 %, FAllOK left as it was.
    EXPECT_EQ(m.details(), (QStringList{utf8("«1227» | NcbEd = 12.00 kN > NRd,s = 10.00 kN | 120.00 %"),
                                        utf8("«1236» | Vcb,yEd = 2.00 kN ≤ VyRd,s,l = 8.00 kN | 10.00 %")}));
    EXPECT_TRUE(m.allOK());
}

TEST_F(ShortListEN1992_4Test, InteractionRows) {
    struct Case {
        const char* name;
        TChannelPosition at;
        // One format for each of the four interactions; the format decides whether a row is
        // written at all.
        TNachweisFormat concrete, steel, rail, bolt;
        QStringList labels;
        bool allOK;
    };
    // nfFormel44_2 for concrete gives «1379» only at the QEV bracket and nothing at cpDecke. The
    // nfFormel46_2 entries add no row in these cases. In the last case the two infinite forms and
    // the bolt give three rows and clear FAllOK.
    const Case cases[] = {
        {"QEV form outside the QEV positions",
         cpDecke,
         nfFormel44_2,
         nfFormel46_2,
         nfFormel46_2,
         nfOhneInteraktion,
         {},
         true},
        {"QEV form at a QEV bracket",
         cpGeneralBracket_QEV,
         nfFormel44_2,
         nfFormel46_2,
         nfFormel46_2,
         nfOhneInteraktion,
         {"«1379»"},
         true},
        {"steel without interaction gives no row",
         cpDecke,
         nfFormel46_2,
         nfOhneInteraktion,
         nfFormel46_2,
         nfOhneInteraktion,
         {},
         true},
        {"infinite longitudinal forms",
         cpDecke,
         nfFormel46_2,
         nfLaengsTR17080Infinite,
         nfLaengsTR17080Infinite,
         nfFormel44_2,
         {"«1378»", "«1376»", "«1377»"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at(c.at);
        TInteraktionResultEN1992_4 r;
        r.NachweisFormatBeton = c.concrete;
        r.NachweisFormatStahl = c.steel;
        r.NachweisFormatRail = c.rail;
        r.NachweisFormatScrew = c.bolt;
        // The sums fit their parts: 40 + 30 = 70 for concrete, and for the bolt with exponent 2,
        // 0.2² + 0.3² = 0.13, which is 13 %.
        r.betaNAnchorBeton = 40;
        r.betaVyAnchorBeton = 30;
        r.ValueAnchorBeton = 70;
        r.alphaAnchorStahl = r.alphaLoadRail = 1.5;
        r.betaNLoadScrew = 20;
        r.betaVLoadScrew = 30;
        r.alphaLoadScrew = 2;
        r.ValueLoadScrew = 13;
        ShortEN m;
        m.setRail(rail);
        // Neither anchor nor load has a performed check here, so the labels contain interaction
        // rows only. The anchor group is built first, which fixes the order of the expected list.
        m.KurzAnkerGruppe(anchor, r, false);
        m.KurzLastGruppe(load, r, false);
        EXPECT_EQ(m.labels(), c.labels);
        EXPECT_EQ(m.allOK(), c.allOK);
        if (!c.allOK) {
            // An infinite utilisation is printed as "∞" in place of a percentage; the first row
            // belongs to the anchor group built above.
            EXPECT_TRUE(m.details().value(0).endsWith(utf8("| ∞"))) << m.details().value(0).toStdString();
        }
    }
}

TEST_F(ShortListEN1992_4Test, RebarTailRowsGoToOneGroup) {
    rail->SetIsGeeignetFuerRebarTails(true);
    struct Case {
        const char* name;
        double anchorEta, loadEta; // < 0: not performed
        bool inAnchor, inLoad;
    };
    // The higher utilisation decides which group gets the row: 80 against 60 goes to the anchor. A
    // tie, 50 against 50, goes to the design load, and a side that was not performed cannot win.
    const Case cases[] = {
        {"anchor 80 %, load 60 %", 80, 60, true, false},
        {"equal: the design load", 50, 50, false, true},
        {"only the load performed", -1, 10, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the candidate with just the load position built below, so rows of an earlier case
        // cannot mix in.
        candidate->FLaststellungList->Clear();
        auto* ls = dynamic_cast<TLaststellungEN1992_4*>(
            candidate->FLaststellungList->NewLaststellung(pmEN1992_4_2018, bvCEN, false, 100));
        auto* a =
            static_cast<TAnchorLoadEN1992_4*>(ls->Ankerlasten().NewAnchorload(pmEN1992_4_2018, atR, false));
        auto* d =
            static_cast<TDesignLoadEN1992_4*>(ls->Bemessungslasten().NewDesignload(pmEN1992_4_2018, false));
        // One small check in each group keeps both headlines present whichever side wins the tail
        // row, and the bolt check supplies the divider «1227».
        perform(*a->FZugAnker, 5);
        perform(*d->FZugSchraube, 5);
        if (c.anchorEta >= 0) perform(*a->FQuerRebarTailsStahl, c.anchorEta);
        if (c.loadEta >= 0) perform(*d->FQuerRebarTailsVerbund, c.loadEta);
        ShortEN m;
        m.prepare();
        m.FillNachweiseKurz();
        ASSERT_EQ(m.groups().size(), 2);
        const QStringList rows = m.labels();
        // The detail list carries no group mark, so the bolt row serves as the border: rows before
        // it belong to the anchor, rows after it to the design load.
        const qsizetype loadGroup = rows.indexOf(QStringLiteral("«1227»"));
        // indexOf compares whole strings, so the blank at the end of both labels is part of the
        // match.
        const qsizetype steel = rows.indexOf(QStringLiteral("«20000446» ")),
                        bond = rows.indexOf(QStringLiteral("«20000447» "));
        // indexOf returns -1 for a missing row, which would also be less than loadGroup; hence the
        // test for >= 0. The bond row needs no such guard, since -1 is never greater than
        // loadGroup.
        EXPECT_EQ(steel >= 0 && steel < loadGroup, c.inAnchor);
        EXPECT_EQ(bond > loadGroup, c.inLoad);
    }
}

TEST_F(ShortListEN1992_4Test, FillNachweiseKurzCaptionAndGroups) {
    candidate->FLaststellungList->Clear();
    auto* ls = dynamic_cast<TLaststellungEN1992_4*>(
        candidate->FLaststellungList->NewLaststellung(pmEN1992_4_2018, bvCEN, false, 100));
    auto* a = static_cast<TAnchorLoadEN1992_4*>(ls->Ankerlasten().NewAnchorload(pmEN1992_4_2018, atR, false));
    // A single performed check at 30 % has to show up twice: as the value of the anchor headline
    // and as the only detail row.
    perform(*a->FZugAnker, 30);
    ShortEN m;
    m.prepare();
    m.FillNachweiseKurz();
    EXPECT_TRUE(m.caption("pplblMassgebendeNachweise").endsWith(QStringLiteral(". «1439»")));
    EXPECT_TRUE(m.ppReportMain().find<report::Label>(QStringLiteral("pplblMassgebendeNachweise")).font.bold);
    EXPECT_EQ(m.groups().value(0), QStringLiteral("«1333» | 30.00 %"));
    EXPECT_EQ(m.labels(), QStringList{"«1220»"});
}
