// The anchor rows of every family: each check of an anchor with distinct values (record k in table order at
// utilisation k, action k and resistance 10 k), the rows by table order and condition, their symbols, units,
// fire suffixes and seismic prefixes, and the interaction rows by format.
#include "OverviewFixture.h"

#include "foundation/GetResources.h"
#include "input/tests/support/WidgetTestSupport.h"

#include <QStandardItem>
#include <optional>

namespace result {
namespace {

// An EN 1992-4 family anchor whose interaction can be overridden: the steel variant, the three governing
// flags and the two formats.
template <class Base> class TForcedAnchor : public Base {
public:
    // The base computes first and the chosen parts of its result are then replaced. The exponents
    // and interaction values remain those of the base, so a forced format is printed with numbers
    // that the load really calculated.
    void GetInteraktion(TBemessungsvorschrift aRule, int32_t aLimit,
                        TInteraktionResultEN1992_4& r) const override {
        Base::GetInteraktion(aRule, aLimit, r);
        if (tna) r.NachweisAnchorStahl = *tna;
        if (steel) r.NachweisFormatStahl = *steel;
        if (concrete) r.NachweisFormatBeton = *concrete;
        // These flags are written on every call, even when false, so whatever the base decided
        // about governing reinforcement has no effect. The assignment in a const method relies on
        // the base declaring them mutable.
        this->FBewehrungMassgebendN = n;
        this->FBewehrungMassgebendQuerX = x;
        this->FBewehrungMassgebendQuerY = y;
    }

    // An empty optional leaves the base's choice in place. The three flags further down have no
    // such state: false means that the reinforcement does not govern.
    std::optional<TNachweisAuswahl> tna;
    std::optional<TNachweisFormat> steel, concrete;
    bool n = false, x = false, y = false;
};

// REC names the record's smart pointer, ACT and RES the fields for action and resistance. All are
// passed by reference, so perform writes into the record itself. L is evaluated three times and
// should be a plain variable.
#define PERFORM(L, REC, ACT, RES) perform(*(L).REC, (L).REC->ACT, (L).REC->RES)

// The number k ties a record to its row. Tests create a load with newAnchor, number its records
// through PERFORM, build the tree with showTree and compare rows() with texts made by row(). A
// record shown in the wrong place, or with the values of another, therefore gives a different
// text.
class AnchorRowsTest : public OverviewTest {
protected:
    // A fresh position of the design code with one candidate whose one load position holds aAnchor.
    template <class Load>
    Load& newAnchor(TProductMode aMode, std::unique_ptr<Load> aAnchor,
                    const std::function<void(TZRBPosition&)>& aSetup = {}) {
        open(aMode, aSetup);
        FResult = &addResult(kGalvanised, -1);
        TCustomLaststellung* ls = FResult->LaststellungsList().NewLaststellung(aMode, bvCEN, false, 100);
        // Numbering restarts with each anchor, so a test that opens several cases can use the same
        // k in all of them.
        FCount = 0;
        // The reference is taken before the pointer is moved away. The object keeps its heap
        // address, so the reference stays good while the load position owns the anchor.
        Load& load = *aAnchor;
        ls->Ankerlasten().FItems.push_back(std::move(aAnchor));
        return load;
    }
    // The next record in table order: performed, utilisation k, action k and resistance 10 k.
    void perform(TNachweis& aCheck, double& aAction, double& aResistance) {
        // The counter is raised before use, so the first record gets 1, an action of 1 and a
        // resistance of 10.
        performCheck(aCheck, aAction, aResistance, ++FCount);
    }
    void showTree() {
        // Clearing first makes the method repeatable: a test may change records or flags and call
        // it again to see the new rows.
        form->ClearTree();
        node = form->AddRailNode(FResult);
        form->tlResults->expandAllNodes();
    }
    QStandardItem* anchorNode() const {
        // AddLaststellung adds the anchor group before the design-load group, so the first child
        // is the anchor group and its first child the single anchor.
        QStandardItem* group = node ? node->child(0) : nullptr;
        return group ? group->child(0) : nullptr;
    }
    // The rows below the anchor's node: caption | utilisation | note.
    QStringList rows() const {
        QStringList list;
        QStandardItem* anchor = anchorNode();
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The loop
        // condition therefore has to cope with a null anchor itself.
        EXPECT_NE(anchor, nullptr) << dump().toStdString();
        for (int i = 0; anchor && i < anchor->rowCount(); ++i) {
            QStandardItem* row = anchor->child(i);
            list << row->text() + QStringLiteral(" | ") +
                        form->tlResults->cellText(row, TfrmResultOverview::tlcAuslastung) +
                        QStringLiteral(" | ") +
                        form->tlResults->cellText(row, TfrmResultOverview::tlcHinweise);
        }
        return list;
    }
    // The order of the tree is kept, so first() is the topmost row with this caption. The rows are
    // read afresh at each call and follow the latest showTree.
    QStringList rowsWith(int aText) const {
        QStringList list;
        // The caption ends where its suffix or the utilisation column starts: a caption that merely begins
        // with this one ("… forankring" / "… forankringslængde") is another row.
        const QString caption = GetResText(aText) + QLatin1Char(' ');
        for (const QString& r : rows())
            if (r.startsWith(caption)) list << r;
        return list;
    }
    // The expected row of record k.
    static QString row(int aText, const char* aSuffix, int k, const char* aAction, const char* aResistance,
                       const char* aUnit = "kN") {
        const QString unit = QLatin1String(aUnit);
        // For text 1229, suffix " Y" and k = 9 the row ends in " Y | 9.00 % | VEd,a,y = 9.00 kN ≤
        // VRd,s,a,y = 90.00 kN". The utilisation is written with a point here, so the current
        // decimal separator must be a point when rows are compared. As k is below 10 k, the sign
        // is "≤".
        return GetResText(aText) + QString::fromUtf8(aSuffix) + QStringLiteral(" | %1.00 % | ").arg(k) +
               TfrmResultOverview::GetNachweisText(QString::fromUtf8(aAction), unit, k,
                                                   QString::fromUtf8(aResistance), 10 * k, unit);
    }

    // Every check of the EN 1992-4 family performed in table order; the rebar-tail steel record performed by
    // aRebarTails, its bond record never (the rows follow the flag). FVEdac is k + 0.5.
    template <class Load> void performEN(Load& l, bool aRebarTails) {
        // The order of these lines gives each record its number, which the expected rows repeat. A
        // record inserted in between shifts all later ones, in the callers that continue the count
        // as well.
        PERFORM(l, FZugAnker, FNEda, FNRds_a);            // 1
        PERFORM(l, FZugAnkerSchiene, FNEda, FNRds_c);     // 2
        PERFORM(l, FZugHerausziehen, FNEda, FNrdp);       // 3
        PERFORM(l, FZugBetonausbruch, FNEda, FNRdc);      // 4
        PERFORM(l, FZugSpalten, FNEda, FNRdsp);           // 5
        PERFORM(l, FZugZulagebewehrung, FNEdrea, FNRdre); // 6
        PERFORM(l, FZugVerbundversagen, FNEdrea, FNrda);  // 7
        PERFORM(l, FZugBetonversagenRebar, Flb_, Flb);    // 8
        // The utilisation of this row has its own field. FEta is set to a different value, so a
        // builder reading the wrong field would print 99.00 % in place of 8.00 %.
        l.FZugBetonversagenRebar->FAuslastungLaenge = 8;
        l.FZugBetonversagenRebar->FEta = 99;            // the row shows the length utilisation
        PERFORM(l, FQuerAnkerY1, FVEda, FVrdsa);        // 9
        PERFORM(l, FQuerAnkerY2, FVEda, FVrdsa);        // 10
        PERFORM(l, FQuerAnkerX, FVEda, FVrdsa);         // 11
        PERFORM(l, FQuerYAnkerSchiene1, FVEda, FVrdsc); // 12
        // Half a unit above the ordinary action, so the text reveals which field was printed:
        // 12.00 kN is FVEda and 12.50 kN is FVEdac.
        l.FQuerYAnkerSchiene1->FVEdac = 12.5;
        PERFORM(l, FQuerYAnkerSchiene2, FVEda, FVrdsc); // 13
        l.FQuerYAnkerSchiene2->FVEdac = 13.5;
        PERFORM(l, FQuerXAnkerSchiene, FVEda, FVrdsc);             // 14
        PERFORM(l, FQuerYPryout, FVeday, FVRdcp);                  // 15
        PERFORM(l, FQuerYPryoutWithReinforcement, FVeday, FVRdcp); // 16
        PERFORM(l, FQuerXPryout, FVedax, FVRdcp);                  // 17
        PERFORM(l, FQuerXPryoutWithReinforcement, FVedax, FVRdcp); // 18
        PERFORM(l, FQuerBetonkantenbruch1_1, FVEda, FVRdc);        // 19
        PERFORM(l, FQuerbetonkantenbruch1_1_QEV, FVEda, FVRd_a);   // 20
        PERFORM(l, FQuerBetonkantenbruchPar1_1, FVEda, FVRdc);     // 21
        PERFORM(l, FQuerBetonkantenbruch1_2, FVEda, FVRdc);        // 22
        PERFORM(l, FQuerBetonkantenbruchPar1_2, FVEda, FVRdc);     // 23
        PERFORM(l, FQuerBetonkantenbruch2_1, FVEda, FVRdc);        // 24
        PERFORM(l, FQuerBetonkantenbruchPar2_1, FVEda, FVRdc);     // 25
        PERFORM(l, FQuerBetonkantenbruch2_2, FVEda, FVRdc);        // 26
        PERFORM(l, FQuerBetonkantenbruchPar2_2, FVEda, FVRdc);     // 27
        PERFORM(l, FQuerRebarTailsStahl, FVed, FV_Rdre);           // 28
        PERFORM(l, FQuerRebarTailsVerbund, Fl_bd, Flb);            // 29
        // Set after the PERFORM lines so that these values stand whatever performCheck wrote. As
        // one performed record is enough for RebarTailsPerformed and the bond record is off, the
        // steel record alone decides the flag.
        l.FQuerRebarTailsStahl->FNWGefuehrt = aRebarTails;
        l.FQuerRebarTailsVerbund->FNWGefuehrt = false;
    }
    // Takes the next three numbers, whatever they are: 34 to 36 for EN 1992-4, 38 to 40 for AS
    // 5216 and 28 to 30 for the European method.
    template <class Load> void performFatigue(Load& l) {
        PERFORM(l, FDynamicStahlversagen, FDeltaNEda, FDeltaNRds);
        PERFORM(l, FDynamicHerausziehen, FDeltaNEda, FDeltaRdp);
        PERFORM(l, FDynamicBetonausbruch, FDeltaNEda, FDeltaNRdc);
    }
    TForcedAnchor<TAnchorLoadEN1992_4>& openEN(bool aRebarTails,
                                               const std::function<void(TZRBPosition&)>& aSetup = {}) {
        // The forced class derives from TAnchorLoadEN1992_4, so the casts in RebarTailsPerformed
        // still recognise it.
        auto& l = newAnchor(pmEN1992_4_2018, std::make_unique<TForcedAnchor<TAnchorLoadEN1992_4>>(), aSetup);
        performEN(l, aRebarTails);
        PERFORM(l, FQuerZulagebewehrung, FVeda, FNrdrea); // 30
        PERFORM(l, FQuerVerbundversagen, FVeda, FNrdrea); // 31
        PERFORM(l, FQuerDozizo_Veda, FVed, FVrdRe);       // 32
        PERFORM(l, FQuerDozizo_Ved, FVed, FVrdRe);        // 33
        performFatigue(l);                                // 34 to 36
        // The starting point is the first steel variant with formats that give no interaction row.
        // Tests change single settings afterwards and must then build the tree.
        l.tna = tna1;
        l.steel = nfOhneInteraktion;
        l.concrete = nfOhneInteraktion;
        return l;
    }
    // Shares records 1 to 29 with EN 1992-4. From 30 on there are eight reinforcement records:
    // steel before bond, X before Y within each, and the Zulage record before the Rand record.
    TForcedAnchor<TAnchorLoadAS5216>& openAS(bool aRebarTails) {
        auto& l = newAnchor(pmAustralia, std::make_unique<TForcedAnchor<TAnchorLoadAS5216>>());
        performEN(l, aRebarTails);
        PERFORM(l, FQuerZulageBewehrungStahlX, FVeda, FNrdrea);   // 30
        PERFORM(l, FQuerRandBewehrungStahlX, FVeda, FNrdrea);     // 31
        PERFORM(l, FQuerZulageBewehrungStahlY, FVeda, FNrdrea);   // 32
        PERFORM(l, FQuerRandBewehrungStahlY, FVeda, FNrdrea);     // 33
        PERFORM(l, FQuerZulageBewehrungVerbundX, FVeda, FNrdrea); // 34
        PERFORM(l, FQuerRandBewehrungVerbundX, FVeda, FNrdrea);   // 35
        PERFORM(l, FQuerZulageBewehrungVerbundY, FVeda, FNrdrea); // 36
        PERFORM(l, FQuerRandBewehrungVerbundY, FVeda, FNrdrea);   // 37
        performFatigue(l);                                        // 38 to 40
        l.tna = tna1;
        l.steel = nfOhneInteraktion;
        l.concrete = nfOhneInteraktion;
        return l;
    }

    // Null until showTree has run; rows() then reports a failure and returns an empty list. Each
    // showTree replaces it, as the old node goes with the cleared tree.
    QStandardItem* node = nullptr;
    TParameterResult* FResult = nullptr;
    // The number given last. A derived fixture may raise it by hand to leave out a place in the
    // table.
    int FCount = 0;
};

// The whole list is compared, so order and absent rows count as much as the texts. Records 6, 7,
// 16 and 18 are left out because no reinforcement governs, 10 and 13 because they belong to the
// second steel variant, and 28 to 33 because there are neither rebar tails nor governing
// reinforcement. The fire suffix goes on the resistance, and the three fatigue rows at the end
// carry none.
TEST_F(AnchorRowsTest, EN1992_4PrintsItsTableWithTheFireSuffix) {
    openEN(false, [](TZRBPosition& p) { p.Loads().FFeuerwiderstandsdauer = fwdR90; });
    showTree();
    EXPECT_EQ(anchorNode()->text(), GetResText(1217) + QStringLiteral(" 1"));
    EXPECT_EQ(
        rows(),
        (QStringList{
            row(1220, "", 1, "NEd,a", "NRd,s,a,fi"),        row(1221, "", 2, "NEd,a", "NRd,s,c,fi"),
            row(1222, "", 3, "NEd,a", "NRd,p,fi"),          row(1223, "", 4, "NEd,a", "NRd,c,fi"),
            row(20000800, "", 5, "NEd,a", "NRd,sp,fi"),     row(20000335, "", 8, "lbd", "lb,fi", "mm"),
            row(1229, " Y", 9, "VEd,a,y", "VRd,s,a,y,fi"),  row(1229, " X", 11, "VEd,a,x", "VRd,s,a,x,fi"),
            row(1668, " Y", 12, "VEd,a,y", "VRd,s,c,y,fi"), row(1668, " X", 14, "VEd,a,x", "VRd,s,c,x,fi"),
            row(1230, " Y", 15, "VEd,a", "VRd,cp,fi"),      row(1230, " X", 17, "VEd,a", "VRd,cp,fi"),
            row(1231, " ⊥,c1,1", 19, "VEd,a", "VRd,c,fi"),  row(1231, " ⊥,c1,1", 20, "VEd,a", "VRd,a,fi"),
            row(1231, " ∥,c1,1", 21, "VEd,a", "VRd,c,fi"),  row(1231, " ⊥,c1,2", 22, "VEd,a", "VRd,c,fi"),
            row(1231, " ∥,c1,2", 23, "VEd,a", "VRd,c,fi"),  row(1231, " ⊥,c2,1", 24, "VEd,a", "VRd,c,fi"),
            row(1231, " ∥,c2,1", 25, "VEd,a", "VRd,c,fi"),  row(1231, " ⊥,c2,2", 26, "VEd,a", "VRd,c,fi"),
            row(1231, " ∥,c2,2", 27, "VEd,a", "VRd,c,fi"),  row(20000086, "", 34, "ΔNEd,a", "ΔNRd,s"),
            row(20000087, "", 35, "ΔNEd,a", "ΔNRd,p"),      row(20000088, "", 36, "ΔNEd,a", "ΔNRd,c"),
        }));
}

// Governing reinforcement is set for N and Y but not for X. In tension the cone row 4 gives way to
// 6 and 7. For pryout Y changes from 15 to 16 while X keeps 17. The edge rows 19 and 22 go as
// well.
TEST_F(AnchorRowsTest, EN1992_4GoverningReinforcementAndRebarTailsSwapRows) {
    auto& l = openEN(true);
    l.n = true;
    l.y = true;
    showTree();
    const QStringList r = rows();
    EXPECT_FALSE(r.contains(row(1223, "", 4, "NEd,a", "NRd,c")));
    EXPECT_TRUE(r.contains(row(1224, "", 6, "NEd,re,a", "NRd,re")));
    EXPECT_TRUE(r.contains(row(1225, "", 7, "NEd,re,a", "NRd,a")));
    EXPECT_EQ(rowsWith(1230),
              (QStringList{row(1230, " Y", 16, "VEd,a", "VRd,cp"), row(1230, " X", 17, "VEd,a", "VRd,cp")}));
    EXPECT_FALSE(r.contains(row(1231, " ⊥,c1,1", 19, "VEd,a", "VRd,c")));
    EXPECT_FALSE(r.contains(row(1231, " ⊥,c1,2", 22, "VEd,a", "VRd,c")));
    // Rebar tails: the action FVEdac, both rebar-tail rows although the bond record is not performed.
    EXPECT_EQ(rowsWith(1668).first(), GetResText(1668) + QStringLiteral(" Y | 12.00 % | ") +
                                          TfrmResultOverview::GetNachweisText(
                                              QStringLiteral("VEd,a,y"), QStringLiteral("kN"), 12.5,
                                              QStringLiteral("VRd,s,c,y"), 120, QStringLiteral("kN")));
    // The index is -1 when the row is absent, and the ASSERT stops the test before mid() is called
    // with it.
    const int tails = int(r.indexOf(row(20000446, "", 28, "VEd", "VRd,re")));
    ASSERT_GE(tails, 0) << r.join('\n').toStdString();
    // Nine neighbouring rows are compared at once, which proves that 28 to 36 follow each other
    // without a gap and in this order.
    EXPECT_EQ(r.mid(tails, 9), (QStringList{
                                   row(20000446, "", 28, "VEd", "VRd,re"),
                                   row(20000447, "", 29, "lbd", "lb", "mm"),
                                   row(1232, "", 30, "VEd,a", "Nrd,re,a"),
                                   row(1233, "", 31, "VEd,a", "NRd,re,a"),
                                   row(1234, "", 32, "VEd,a", "VRd,re"),
                                   row(1290, "", 33, "VEd,a", "VRd,re"),
                                   row(20000086, "", 34, "ΔNEd,a", "ΔNRd,s"),
                                   row(20000087, "", 35, "ΔNEd,a", "ΔNRd,p"),
                                   row(20000088, "", 36, "ΔNEd,a", "ΔNRd,c"),
                               }));
}

// The variant chooses one record of each Y pair: tna1 takes 9 and 12, tna2 takes 10 and 13, and
// tnaNone shows no Y row at all. The X rows 11 and 14 do not depend on it and appear in all cases.
TEST_F(AnchorRowsTest, TheSteelVariantSelectsTheYSteelRows) {
    struct Case {
        TNachweisAuswahl tna;
        bool rebarTails;
        QStringList expected;
    };
    const QString kN = QStringLiteral("kN");
    // Action and k are separate because rebar tails change the action alone. For k = 13 and an
    // action of 13.5 the row shows 13.00 % and 13.50 kN against 130.00 kN.
    auto schiene = [&](int k, double action) {
        return GetResText(1668) + QStringLiteral(" Y | %1.00 % | ").arg(k) +
               TfrmResultOverview::GetNachweisText(QStringLiteral("VEd,a,y"), kN, action,
                                                   QStringLiteral("VRd,s,c,y"), 10 * k, kN);
    };
    const QString x1229 = row(1229, " X", 11, "VEd,a,x", "VRd,s,a,x"),
                  x1668 = row(1668, " X", 14, "VEd,a,x", "VRd,s,c,x");
    const Case cases[] = {
        {tna1, false, {row(1229, " Y", 9, "VEd,a,y", "VRd,s,a,y"), x1229, schiene(12, 12), x1668}},
        {tna2, false, {row(1229, " Y", 10, "VEd,a,y", "VRd,s,a,y"), x1229, schiene(13, 13), x1668}},
        {tna2, true, {row(1229, " Y", 10, "VEd,a,y", "VRd,s,a,y"), x1229, schiene(13, 13.5), x1668}},
        {tnaNone, false, {x1229, x1668}},
    };
    for (const Case& c : cases) {
        // Each case gets a new position and anchor. The variant has to be set after openEN, which
        // sets tna1 itself, and before showTree, which reads it.
        auto& l = openEN(c.rebarTails);
        l.tna = c.tna;
        showTree();
        // The rows of both captions are joined in a fixed order, steel of the anchor before its
        // connection, so the expected lists follow that order and not necessarily the one in the
        // tree.
        EXPECT_EQ(rowsWith(1229) + rowsWith(1668), c.expected) << int(c.tna) << c.rebarTails;
    }
}

// Forces pairs of steel and concrete formats and checks the formula printed for each. The numbers
// come from the load, so the test covers which formula is chosen, how many decimals it has and
// which utilisation stands beside it, not the calculation behind them.
TEST_F(AnchorRowsTest, TheInteractionRowsFollowTheFormats) {
    struct Case {
        std::optional<TNachweisFormat> steel, concrete;
        TChannelPosition place;
        QStringList notes; // of text 1378, then of text 1379: note | utilisation
    };
    const Case cases[] = {
        {nfLaengsTR17080Infinite, nfOhneInteraktion20, cpDecke, {}},
        {nfFormel3ThermePowerAlpha, nfFormel44_2, cpDecke, {}},
        {nfLaengsTR17080, nfFormel44_2, cpTopOfSlabBracket_QEV, {}},
        {nfOhneInteraktion, nfFormel44_2, cpGeneralBracket_QEV, {}},
        {nfOhneInteraktion, nfFormel45_2, cpDecke, {}},
        {nfOhneInteraktion, nfFormel3ThermeDiv1_2, cpDecke, {}},
        {nfOhneInteraktion, nfFormel3ThermePowerAlpha, cpDecke, {}},
    };
    for (const Case& c : cases) {
        // The channel position has to be in place when the tree is built, because nfFormel44_2
        // gives a row only for some positions. The lambda is handed on to open together with the
        // design code.
        auto& l = openEN(false, [&](TZRBPosition& p) { p.Geometry().FChannelPosition = c.place; });
        l.steel = c.steel;
        l.concrete = c.concrete;
        showTree();
        TInteraktionResultEN1992_4 r;
        // Asks the same load with the rule and limit that newAnchor gave its load position, so the
        // expected text carries the very values the builder should have received.
        l.GetInteraktion(bvCEN, 100, r);
        const double as = r.alphaAnchorStahl, vs = r.ValueAnchorStahl, ab = r.alphaAnchorBeton,
                     vb = r.ValueAnchorBeton;
        QStringList expected;
        // Builds a row in the format of rows(): caption, utilisation, note. The utilisation passes
        // through Format, so it also has to agree with what auslastungText wrote.
        auto expect = [&](int aText, const QString& aNote, double aUtilisation) {
            expected << GetResText(aText) + QStringLiteral(" | ") +
                            platform::Format(QStringLiteral("%.2f %%"), {aUtilisation}) +
                            QStringLiteral(" | ") + aNote;
        };
        // Formats that fall to the default expect no row of text 1378. Each case sets both
        // optionals, so they can be dereferenced without a check.
        switch (*c.steel) {
        // Here the formula ends in a fixed "∞ > 1" and takes the three exponents only. The value
        // itself still appears in the utilisation column.
        case nfLaengsTR17080Infinite:
            expect(1378,
                   platform::Format(QStringLiteral("(βN^%.1f + βVy^%.1f) / (1 - βVx)^%.1f = ∞ > 1 (βVx ≥ 1)"),
                                    {as, as, as}),
                   vs);
            break;
        case nfLaengsTR17080:
            expect(1378,
                   platform::Format(QStringLiteral("(βN^%.1f + βVy^%.1f) / (1 - βVx)^%.1f = %.2f %%"),
                                    {as, as, as, vs}),
                   vs);
            break;
        // The steel formula prints its exponents with one decimal, the concrete formula of the
        // same format with two. The two must not be merged into one pattern.
        case nfFormel3ThermePowerAlpha:
            expect(
                1378,
                platform::Format(QStringLiteral("βN^%.1f + βVx^%.1f + βVy^%.1f = %.2f %%"), {as, as, as, vs}),
                vs);
            break;
        default:
            break;
        }
        switch (*c.concrete) {
        // No combined value is printed here. The note lists the three single ratios, and the
        // utilisation expected beside it is that of tension.
        case nfOhneInteraktion20:
            expect(1379,
                   platform::Format(
                       QStringLiteral("βN = %.2f %%; βVx = %.2f %%; βVy = %.2f %%; %s"),
                       {r.betaNAnchorBeton, r.betaVxAnchorBeton, r.betaVyAnchorBeton, GetResText(1335)}),
                   r.betaNAnchorBeton);
            break;
        // The format appears twice with a QEV position and once with cpDecke. Only the QEV
        // positions get the row; with cpDecke the list must stay empty.
        case nfFormel44_2:
            if (c.place != cpDecke)
                expect(1379, platform::Format(QStringLiteral("βN + βV = %.2f %%"), {vb}), vb);
            break;
        case nfFormel45_2:
            expect(1379, platform::Format(QStringLiteral("(βN + βV)/1.2 = %.2f %%"), {vb}), vb);
            break;
        case nfFormel3ThermeDiv1_2:
            expect(1379, platform::Format(QStringLiteral("(βN + βVy + βVx)/1.2 = %.2f %%"), {vb}), vb);
            break;
        case nfFormel3ThermePowerAlpha:
            expect(
                1379,
                platform::Format(QStringLiteral("βN^%.2f + βVx^%.2f + βVy^%.2f = %.2f %%"), {ab, ab, ab, vb}),
                vb);
            break;
        default:
            break;
        }
        // Exact equality also catches a row too many, which matters for the cases that expect
        // none.
        EXPECT_EQ(rowsWith(1378) + rowsWith(1379), expected) << int(*c.steel) << " " << int(*c.concrete);
    }
}

// Reinforcement governs in X and Y at first and additionally for N at the end. Both pryout rows
// therefore switch to their variants 16 and 18, and in tension the cone and splitting rows are
// present in the first part and gone in the second.
TEST_F(AnchorRowsTest, AS5216UsesStarredActionsAndItsReinforcementRows) {
    auto& l = openAS(false);
    l.x = true;
    l.y = true;
    // A utilisation of 0 hides a record even though it was performed, so 34 is left out of the
    // reinforcement rows expected below.
    l.FQuerZulageBewehrungVerbundX->FEta = 0; // performed, yet no row
    showTree();
    const QStringList r = rows();
    EXPECT_EQ(r.first(), row(1220, "", 1, "Na*", "NRd,s,a"));
    EXPECT_TRUE(r.contains(row(20000800, "", 5, "Na*", "NRd,sp")));
    EXPECT_EQ(rowsWith(1230),
              (QStringList{row(1230, " Y", 16, "Va*", "VRd,cp"), row(1230, " X", 18, "Va*", "VRd,cp")}));
    // Of the edge records, 19 and 22 go because Y governs, and 25 and 27 because X does. Record 20
    // stays and keeps the symbol "VEd,a", while the others use the starred action.
    EXPECT_EQ(rowsWith(1231), (QStringList{
                                  row(1231, " ⊥,c1,1", 20, "VEd,a", "VRd,a"),
                                  row(1231, " ∥,c1,1", 21, "Va*", "VRd,c"),
                                  row(1231, " ∥,c1,2", 23, "Va*", "VRd,c"),
                                  row(1231, " ⊥,c2,1", 24, "Va*", "VRd,c"),
                                  row(1231, " ⊥,c2,2", 26, "Va*", "VRd,c"),
                              }));
    // The steel rows 30 to 33 come before the bond rows 35 to 37. Within each group X precedes Y.
    EXPECT_EQ(rowsWith(1232) + rowsWith(1233), (QStringList{
                                                   row(1232, " X", 30, "Va*", "Nrd,re,a"),
                                                   row(1232, " X", 31, "Va*", "Nrd,re,a"),
                                                   row(1232, " Y", 32, "Va*", "Nrd,re,a"),
                                                   row(1232, " Y", 33, "Va*", "Nrd,re,a"),
                                                   row(1233, " X", 35, "Va*", "NRd,re,a"),
                                                   row(1233, " Y", 36, "Va*", "NRd,re,a"),
                                                   row(1233, " Y", 37, "Va*", "NRd,re,a"),
                                               }));
    EXPECT_EQ(r.last(), row(20000088, "", 40, "ΔNa*", "ΔNRd,c"));
    // N governs: no cone and no splitting row.
    l.n = true;
    // The same load is shown again without being opened anew. This works because the forced flags
    // are applied whenever the interaction is asked for.
    showTree();
    EXPECT_TRUE(rowsWith(1223).isEmpty());
    EXPECT_TRUE(rowsWith(20000800).isEmpty());
}

// The European method and Hong Kong: every check performed in table order; the reinforcement variant made to
// govern (or not) by the concrete values, the rebar-tail steel record performed by aRebarTails.
class EuropeanAnchorRowsTest : public AnchorRowsTest {
protected:
    // Uses the real class, so nothing about the governing variant is forced; the utilisations have
    // to bring it about. The tree is already built on return, and a test that changes a record
    // afterwards must call showTree again.
    TAnchorLoadEU& openEU(TProductMode aMode, bool aReinforcementGoverns, bool aRebarTails) {
        auto& l = newAnchor(aMode, std::make_unique<TAnchorLoadEU>());
        PERFORM(l, FZugAnker, FNEda, FNRds_a);            // 1
        PERFORM(l, FZugAnkerSchiene, FNEda, FNRds_c);     // 2
        PERFORM(l, FZugHerausziehen, FNEda, FNrdp);       // 3
        PERFORM(l, FZugBetonausbruch, FNEda, FNRdc);      // 4
        PERFORM(l, FZugZulagebewehrung, FNEdrea, FNRdre); // 5
        PERFORM(l, FZugVerbundversagen, FNEdrea, FNrda);  // 6
        // The place in the table is used up although no record is filled, so that the numbers
        // after it keep matching the table.
        ++FCount;                                         // 7: no rebar anchor
        PERFORM(l, FQuerAnkerY, FVEda, FVrdsa);           // 8
        PERFORM(l, FQuerAnkerX, FVEda, FVrdsa);           // 9
        PERFORM(l, FQuerYAnkerSchiene, FVEda, FVrdsc);    // 10
        l.FQuerYAnkerSchiene->FVEdac = 10.5;
        PERFORM(l, FQuerXAnkerSchiene, FVEda, FVrdsc);         // 11
        PERFORM(l, FQuerYPryout, FVeday, FVRdcp);              // 12
        PERFORM(l, FQuerXPryout, FVedax, FVRdcp);              // 13
        PERFORM(l, FQuerBetonkantenbruch1_1, FVEda, FVRdc);    // 14
        PERFORM(l, FQuerBetonkantenbruchPar1_1, FVEda, FVRdc); // 15
        PERFORM(l, FQuerBetonkantenbruch1_2, FVEda, FVRdc);    // 16
        PERFORM(l, FQuerBetonkantenbruchPar1_2, FVEda, FVRdc); // 17
        PERFORM(l, FQuerBetonkantenbruch2_1, FVEda, FVRdc);    // 18
        PERFORM(l, FQuerBetonkantenbruchPar2_1, FVEda, FVRdc); // 19
        PERFORM(l, FQuerBetonkantenbruch2_2, FVEda, FVRdc);    // 20
        PERFORM(l, FQuerBetonkantenbruchPar2_2, FVEda, FVRdc); // 21
        PERFORM(l, FQuerRebarTailsStahl, FVed, FV_Rdre);       // 22
        PERFORM(l, FQuerRebarTailsVerbund, Fl_bd, Flb);        // 23
        l.FQuerRebarTailsStahl->FNWGefuehrt = aRebarTails;
        l.FQuerRebarTailsVerbund->FNWGefuehrt = false;
        PERFORM(l, FQuerZulagebewehrung, FVeda, FNrdre); // 24
        PERFORM(l, FQuerVerbundversagen, FVeda, FNrdre); // 25
        PERFORM(l, FQuerDozizo_Veda, FVed, FVrdRe);      // 26
        PERFORM(l, FQuerDozizo_Ved, FVed, FVrdRe);       // 27
        performFatigue(l);                               // 28 to 30
        // The values of the variant that must not govern are raised (its rows are not shown).
        const std::initializer_list<TNachweis*> concrete{
            l.FZugBetonausbruch.get(), l.FQuerBetonkantenbruch1_1.get(), l.FQuerBetonkantenbruch1_2.get()},
            reinforcement{l.FZugZulagebewehrung.get(),  l.FZugVerbundversagen.get(),
                          l.FQuerZulagebewehrung.get(), l.FQuerVerbundversagen.get(),
                          l.FQuerDozizo_Veda.get(),     l.FQuerDozizo_Ved.get()};
        // The numbers given above reach only 30, so 900 makes a variant clearly the worse one. If
        // the reinforcement is to govern, the concrete records are raised, and the other way
        // round.
        for (TNachweis* c : aReinforcementGoverns ? concrete : reinforcement)
            c->FEta = 900;
        showTree();
        // Confirms that the raised values had the intended effect. If the load chose differently,
        // the failure shows here and not just as a confusing difference in the row lists.
        EXPECT_EQ(l.FBewehrungMassgebendN, aReinforcementGoverns);
        EXPECT_EQ(l.FBewehrungMassgebendQuerY, aReinforcementGoverns);
        return l;
    }
};

TEST_F(EuropeanAnchorRowsTest, EuropePrintsItsTableWhenTheConcreteGoverns) {
    openEU(pmEurope, false, false);
    // Records 5 and 6 and 22 to 27 do not appear, as neither reinforcement nor rebar tails are in
    // play. The interaction rows at the end are taken from the tree itself, so this test fixes
    // their place after the fatigue rows and leaves their wording open.
    EXPECT_EQ(rows(),
              (QStringList{
                  row(1220, "", 1, "NEd,a", "NRd,s,a"),        row(1221, "", 2, "NEd,a", "NRd,s,c"),
                  row(1222, "", 3, "NEd,a", "NRd,p"),          row(1223, "", 4, "NEd,a", "NRd,c"),
                  row(1229, " Y", 8, "VEd,a,y", "VRd,s,a,y"),  row(1229, " X", 9, "VEd,a,x", "VRd,s,a,x"),
                  row(1668, " Y", 10, "VEd,a,y", "VRd,s,c,y"), row(1668, " X", 11, "VEd,a,x", "VRd,s,c,x"),
                  row(1230, " Y", 12, "VEd,a", "VRd,cp"),      row(1230, " X", 13, "VEd,a", "VRd,cp"),
                  row(1231, " ⊥,c1,1", 14, "VEd,a", "VRd,c"),  row(1231, " ∥,c1,1", 15, "VEd,a", "VRd,c"),
                  row(1231, " ⊥,c1,2", 16, "VEd,a", "VRd,c"),  row(1231, " ∥,c1,2", 17, "VEd,a", "VRd,c"),
                  row(1231, " ⊥,c2,1", 18, "VEd,a", "VRd,c"),  row(1231, " ∥,c2,1", 19, "VEd,a", "VRd,c"),
                  row(1231, " ⊥,c2,2", 20, "VEd,a", "VRd,c"),  row(1231, " ∥,c2,2", 21, "VEd,a", "VRd,c"),
                  row(20000086, "", 28, "ΔNEd,a", "ΔNRd,s"),   row(20000087, "", 29, "ΔNEd,a", "ΔNRd,p"),
                  row(20000088, "", 30, "ΔNEd,a", "ΔNRd,c"),
              }) + rowsWith(1378) +
                  rowsWith(1379));
}

// Runs the same load in both modes with governing reinforcement and rebar tails. The two differ in
// the action symbol of the reinforcement rows and in the number of edge rows.
TEST_F(EuropeanAnchorRowsTest, UnderGoverningReinforcementHongKongDropsTheC21Edge) {
    struct Case {
        TProductMode mode;
        const char* action;
        bool c21;
    };
    for (const Case& c : {Case{pmEurope, "VEd,a", true}, Case{pmHongKong, "Vch,a", false}}) {
        openEU(c.mode, true, true);
        const QStringList r = rows();
        EXPECT_TRUE(rowsWith(1223).isEmpty());
        EXPECT_EQ(rowsWith(1224).size() + rowsWith(1225).size(), 2);
        // Eight edge records exist, 14 to 21. Governing reinforcement removes 14 and 16, which
        // leaves six for Europe, and Hong Kong shows one fewer.
        EXPECT_EQ(rowsWith(1231).size(), c.c21 ? 6 : 5) << c.action;
        EXPECT_EQ(rowsWith(1232), QStringList{row(1232, "", 24, c.action, "Nrd,re")});
        EXPECT_EQ(rowsWith(1233), QStringList{row(1233, "", 25, c.action, "NRd,a")});
        // Rebar tails: FVEdac and both rows.
        EXPECT_TRUE(rowsWith(1668).first().contains(QStringLiteral(" = 10.50 kN")))
            << rowsWith(1668).first().toStdString();
        EXPECT_EQ(rowsWith(20000447), QStringList{row(20000447, "", 23, "lbd", "lb", "mm")});
    }
}

// The North-American codes: every check performed in table order with the concrete variant governing.
class NorthAmericanAnchorRowsTest : public AnchorRowsTest {
protected:
    // The real class again, with the concrete variant made to govern for every caller.
    // aSecondVariant selects which of the two steel records for Y is shown. The tree is built
    // before the load is returned.
    TAnchorLoadUS& openUS(TProductMode aMode, bool aRebarTails,
                          const std::function<void(TZRBPosition&)>& aSetup = {},
                          bool aSecondVariant = false) {
        auto& l = newAnchor(aMode, std::make_unique<TAnchorLoadUS>(), aSetup);
        PERFORM(l, FZugAnker, FNuaa, FNsa_phi);             // 1
        PERFORM(l, FZugAnkerSchiene, FNuaa, FNsc_phi);      // 2
        PERFORM(l, FZugHerausziehen, FNuaa, FNp_phi);       // 3
        PERFORM(l, FZugBetonausbruch, FNuaa, FNcb_phi);     // 4
        PERFORM(l, FZugZulagebewehrung, FNurea, FNrea_phi); // 5
        PERFORM(l, FZugVerbundversagen, FNUaa, FNrea_phi);  // 6
        PERFORM(l, FZugBetonversagenRebar, Fld, Flb);       // 7
        PERFORM(l, FQuerYAnker1, FVuaa, FVsa_phi);          // 8
        PERFORM(l, FQuerYAnker2, FVuaa, FVsa_phi);          // 9
        PERFORM(l, FQuerXAnker, FVuaa, FVsa_phi);           // 10
        PERFORM(l, FQuerYAnkerSchiene1, FVuaa, FVsc_phi);   // 11
        // Again half a unit above the ordinary action: with rebar tails the Y connection row must
        // print 11.50 or 12.50, without them 11.00 or 12.00.
        l.FQuerYAnkerSchiene1->FVuaac = 11.5;
        PERFORM(l, FQuerYAnkerSchiene2, FVuaa, FVsc_phi); // 12
        l.FQuerYAnkerSchiene2->FVuaac = 12.5;
        PERFORM(l, FQuerXAnkerSchiene, FVuaa, FVsc_phi);             // 13
        PERFORM(l, FQuerYPryout, FVuaay, FVcp_phi);                  // 14
        PERFORM(l, FQuerYPryoutWithReinforcement, FVuaay, FVcp_phi); // 15
        PERFORM(l, FQuerXPryout, FVuaax, FVcp_phi);                  // 16
        PERFORM(l, FQuerBetonkantenbruch1_1, FVuaa, FVcb_phi);       // 17
        // The USA and the Canadian record are both filled, with different numbers. Whichever is
        // shown, 18 or 19, tells which code the builder followed.
        PERFORM(l, FQuerBetonkantenbruch1_1_USA_QEV, FVuaa, FVRd_a); // 18
        PERFORM(l, FQuerBetonkantenbruch1_1_CAN_QEV, FVuaa, FVRd_a); // 19
        PERFORM(l, FQuerBetonkantenbruchPar1_1, FVuaa, FVcb_phi);    // 20
        PERFORM(l, FQuerBetonkantenbruch1_2, FVuaa, FVcb_phi);       // 21
        PERFORM(l, FQuerBetonkantenbruchPar1_2, FVuaa, FVcb_phi);    // 22
        PERFORM(l, FQuerBetonkantenbruch2_1, FVuaa, FVcb_phi);       // 23
        PERFORM(l, FQuerBetonkantenbruchPar2_1, FVuaa, FVcb_phi);    // 24
        PERFORM(l, FQuerBetonkantenbruch2_2, FVuaa, FVcb_phi);       // 25
        PERFORM(l, FQuerBetonkantenbruchPar2_2, FVuaa, FVcb_phi);    // 26
        PERFORM(l, FQuerRebarTailsStahl, FV_ua, FPhiV_ca);           // 27
        // Canada prints this field and the US codes FPhiV_ca. It is set to ten times 27 so that
        // row() fits both; a test can change one of them to tell them apart.
        l.FQuerRebarTailsStahl->FRV_ca = 270;
        PERFORM(l, FQuerRebarTailsVerbund, Fl_d, Fl_b); // 28
        l.FQuerRebarTailsStahl->FNWGefuehrt = aRebarTails;
        l.FQuerRebarTailsVerbund->FNWGefuehrt = false;
        PERFORM(l, FQuerDozizo_Veda, FVed, FVrdRe); // 29
        PERFORM(l, FQuerDozizo_Ved, FVed, FVrdRe);  // 30
        // Raising the reinforcement records to 900 leaves the concrete variant as the smaller one,
        // which the two checks after showTree confirm.
        for (TNachweis* c :
             std::initializer_list<TNachweis*>{l.FZugZulagebewehrung.get(), l.FZugVerbundversagen.get(),
                                               l.FQuerDozizo_Veda.get(), l.FQuerDozizo_Ved.get()})
            c->FEta = 900;
        // Equal exponents leave the utilisations to decide between the two steel variants, and the
        // variant with the smaller sum is taken.
        l.FQuerYAnker1->FAlpha = l.FQuerYAnker2->FAlpha = 1; // the larger sum loses
        // Raising the records of the first variant turns the choice to the second, whose records 9
        // and 12 are then shown.
        if (aSecondVariant) l.FQuerYAnker1->FEta = l.FQuerYAnkerSchiene1->FEta = 900;
        showTree();
        EXPECT_FALSE(l.FBewehrungMassgebendN);
        EXPECT_FALSE(l.FBewehrungMassgebendQuerY);
        return l;
    }
    // Asks the load for its choice instead of assuming it, so the expected rows can follow
    // whichever variant was taken.
    TNachweisAuswahl variantOf(const TAnchorLoadUS& l) const {
        TInteraktionResultUS r;
        l.GetInteraktion(bvCEN, 100, false, r);
        return r.NachweisAnchorStahl;
    }
};

// Fire and seismic action are set together to show that they affect different rows. The seismic
// factor stands before the resistances of records 3 and 4, while the fire suffix appears on the
// bond length of record 7 alone.
TEST_F(NorthAmericanAnchorRowsTest, USMetricPrintsItsTableWithTheSeismicPrefixAndTheFireSuffix) {
    auto& l = openUS(pmUSA_metric, false, [](TZRBPosition& p) {
        p.Loads().FFeuerwiderstandsdauer = fwdR30;
        p.Loads().FSeismicType = seiOptionB;
    });
    const bool first = variantOf(l) == tna1;
    // The pryout captions end in a space, which belongs to the expected text. Record 19 is left
    // out as the Canadian one, 15 because the concrete governs, and 27 and 28 because there are no
    // rebar tails.
    EXPECT_EQ(rows(), (QStringList{
                          row(1220, "", 1, "Nua,a", "φ * Nsa"),
                          row(1221, "", 2, "Nua,a", "φ * Nsc"),
                          row(1222, "", 3, "Nua,a", "0.75 \u0387 φ * Np"),
                          row(1223, "", 4, "Nua,a", "0.75 \u0387 φ * Ncb"),
                          row(20000335, "", 7, "ld", "lb,fi", "mm"),
                          row(1229, " Y", first ? 8 : 9, "Vua,a", "φ * Vsa,y"),
                          row(1229, " X", 10, "Vua,a", "φ * Vsa,x"),
                          row(1668, " Y", first ? 11 : 12, "Vua,a", "φ * Vsc,y"),
                          row(1668, " X", 13, "Vua,a", "φ * Vsc,x"),
                          row(1230, " Y ", 14, "Vua,a", "φ * Vcp"),
                          row(1230, " X ", 16, "Vua,a", "φ * Vcp"),
                          row(1231, " ⊥,c1,1", 17, "Vua,a", "φ * Vcb"),
                          row(1231, " ⊥,c1,1", 18, "Vua,a", "φ * Vcb,m"),
                          row(1231, " ∥,c1,1", 20, "Vua,a", "φ * Vcb"),
                          row(1231, " ⊥,c1,2", 21, "Vua,a", "φ * Vcb"),
                          row(1231, " ∥,c1,2", 22, "Vua,a", "φ * Vcb"),
                          row(1231, " ⊥,c2,1", 23, "Vua,a", "φ * Vcb"),
                          row(1231, " ∥,c2,1", 24, "Vua,a", "φ * Vcb"),
                          row(1231, " ⊥,c2,2", 25, "Vua,a", "φ * Vcb"),
                          row(1231, " ∥,c2,2", 26, "Vua,a", "φ * Vcb"),
                      }) + rowsWith(1378) +
                          rowsWith(1379));
}

// Runs once for each steel variant with rebar tails. Only the comparison texts are checked, not
// the utilisation.
TEST_F(NorthAmericanAnchorRowsTest, BothSteelVariantsShowTheirOwnRecords) {
    QList<TNachweisAuswahl> seen;
    for (bool second : {false, true}) {
        auto& l = openUS(pmUSA_metric, true, {}, second);
        const TNachweisAuswahl tna = variantOf(l);
        seen << tna;
        // The offset into the record pairs: 0 expects 11.50 against 110.00 kN and 8.00 against
        // 80.00 kN, 1 expects 12.50 against 120.00 kN and 9.00 against 90.00 kN.
        const int k = tna == tna1 ? 0 : 1;
        const QString kN = QStringLiteral("kN");
        // The rebar-tail flag: the Y connection row takes FVuaac of the chosen record.
        EXPECT_TRUE(rowsWith(1668).first().contains(TfrmResultOverview::GetNachweisText(
            QStringLiteral("Vua,a"), kN, 11.5 + k, QStringLiteral("φ * Vsc,y"), 110 + 10 * k, kN)))
            << rowsWith(1668).first().toStdString();
        EXPECT_TRUE(rowsWith(1229).first().contains(TfrmResultOverview::GetNachweisText(
            QStringLiteral("Vua,a"), kN, 8 + k, QStringLiteral("φ * Vsa,y"), 80 + 10 * k, kN)));
    }
    // Without this check the loop could pass by testing the same variant twice.
    EXPECT_TRUE(seen.contains(tna1) && seen.contains(tna2)) << int(seen[0]) << int(seen[1]);
}

TEST_F(NorthAmericanAnchorRowsTest, CanadaUsesRAndItsOwnQEVAndRebarTailRecords) {
    auto& l = openUS(pmCanada, true);
    // Now the two resistance fields differ. The rebar-tail row below must still show 270, so a
    // builder that read the US field for Canada would print 999 and fail.
    l.FQuerRebarTailsStahl->FPhiV_ca = 999;
    showTree();
    EXPECT_EQ(rows().first(), row(1220, "", 1, "Nua,a", "R * Nsa"));
    // The ordinary edge record 17 is followed directly by the Canadian QEV record 19, with 18 not
    // shown.
    EXPECT_EQ(rowsWith(1231).mid(0, 2), (QStringList{row(1231, " ⊥,c1,1", 17, "Vua,a", "R * Vcb"),
                                                     row(1231, " ⊥,c1,1", 19, "Vua,a", "R * Vcb,m")}));
    EXPECT_EQ(rowsWith(20000446), QStringList{row(20000446, "", 27, "Vaua", "RVca")});
    EXPECT_EQ(rowsWith(20000447), QStringList{row(20000447, "", 28, "ld", "lb", "mm")});
    // The US codes never show the Canadian QEV record, and write ϕ (U+03D5) in the rebar-tail row.
    openUS(pmUSA_metric, true);
    EXPECT_EQ(rowsWith(1231)[1], row(1231, " ⊥,c1,1", 18, "Vua,a", "φ * Vcb,m"));
    EXPECT_EQ(rowsWith(20000446), QStringList{row(20000446, "", 27, "Vaua", "\u03D5 * Vca")});
}

// Three number formats meet in one tree: forces in whole pounds, the bond length in tension with
// two decimals, and the one of the rebar tails with three.
TEST_F(NorthAmericanAnchorRowsTest, USImperialPrintsWholePoundsAndThreeDecimalsOfBondLength) {
    auto& l = openUS(pmUSA_imperial, true);
    // Values with several digits show that no decimals and no separators are printed. The tree has
    // to be built again because openUS has already shown the old values.
    l.FZugAnker->FNuaa = 1250;
    l.FZugAnker->FNsa_phi = 2000;
    l.FZugBetonversagenRebar->Fld = 7.25;
    l.FQuerRebarTailsVerbund->Fl_d = 7.25;
    showTree();
    EXPECT_TRUE(rows().first().endsWith(QStringLiteral("Nua,a = 1250 lbs ≤ φ * Nsa = 2000 lbs")))
        << rows().first().toStdString();
    EXPECT_TRUE(rowsWith(20000335).first().endsWith(QStringLiteral("ld = 7.25 in ≤ lb = 70.00 in")))
        << rowsWith(20000335).first().toStdString();
    // The same length of 7.25 is set in both records, so the difference between 7.25 and 7.250
    // comes from the row and not from the value. The resistances are ten times the record numbers
    // 7 and 28.
    EXPECT_TRUE(rowsWith(20000447).first().endsWith(QStringLiteral("ld = 7.250 in ≤ lb = 280.000 in")))
        << rowsWith(20000447).first().toStdString();
}

TEST_F(NorthAmericanAnchorRowsTest, TheSeismicPrefixTakesTheDecimalSeparatorAndSeiNoneGivesNone) {
    // The setting is global and must be in place before openUS, which builds the texts.
    platform::FormatSettings::setCurrent({u',', u'.'});
    openUS(pmUSA_metric, false, [](TZRBPosition& p) { p.Loads().FSeismicType = seiOptionB; });
    // Either relation sign is accepted, since only the prefix and its comma matter here.
    EXPECT_TRUE(rowsWith(1222).first().contains(QStringLiteral("> 0,75 \u0387 φ * Np")) ||
                rowsWith(1222).first().contains(QStringLiteral("≤ 0,75 \u0387 φ * Np")))
        << rowsWith(1222).first().toStdString();
    // The point has to return before the next comparison, because row() writes its utilisation
    // with a point. It also keeps the comma from reaching tests that run later.
    platform::FormatSettings::setCurrent({u'.', u','});
    openUS(pmUSA_metric, false, [](TZRBPosition& p) { p.Loads().FSeismicType = seiNone; });
    EXPECT_EQ(rowsWith(1222), QStringList{row(1222, "", 3, "Nua,a", "φ * Np")});
}

// Draws the window with a complete tree. Just the fact that something was drawn is checked; the
// wording of the rows is left to the tests above.
TEST_F(NorthAmericanAnchorRowsTest, OneFamilysFullTreeRendersInTheOverview) {
    openUS(pmUSA_metric, true);
    form->resize(1100, 700);
    // The form has to be shown before it is grabbed. Its fixed size keeps the picture comparable
    // from run to run.
    input::showActive(form.get());
    EXPECT_TRUE(input::isDrawn(input::grabShot(*form, QStringLiteral("overview-us-anchor-rows"))));
}

} // namespace
} // namespace result

#undef PERFORM
