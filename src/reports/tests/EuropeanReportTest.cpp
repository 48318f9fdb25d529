// The European and Hong Kong reports: the design-check statement, the short list of the governing checks, the
// summary and the fatigue checks.
#include "CheckRows.h"
#include "FamilyFillRig.h"
#include "catalog/DBRailData.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterNachweisCEN.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBProject.h"
#include "reports/DataModulReport_EU.h"

#include <QRegularExpression>

namespace {

// A European module with its fills opened: the statement's headlines and rows, the short list, the summary.
template <class Module> class Rig : public FillRig<Module> {
public:
    using Module::BuildNachweisbaum;
    using Module::FillNachweise;
    using Module::FillNachweiseKurzFor;
    using Module::FillZusammenfassung;
    using Module::KurzAnkerZeilen;
    // The verdict starts as fulfilled, so a false after a fill can be put down to that fill.
    // AnInteractionOverItsLimitClearsTheVerdictAndStays relies on this.
    Rig() { this->FAllOK = true; }
    // Returned by reference because tests read the verdict after a fill and the summary tests
    // preset it before one.
    bool& allOK() { return this->FAllOK; }
    // Level-1 and level-2 headlines as "# text" in their order, each level-3 row as "title | verdict".
    QStringList tree() const {
        QStringList out;
        // Both cursors run on across the headlines and are not reset, so the rows must be stored
        // in the order of their masters. A level-2 or level-3 entry whose Master does not match
        // the current headline stops its cursor there. Unless a later headline matches it, that
        // entry and the ones behind it are missing from the result, which then fails the
        // comparison.
        size_t level2 = 0, level3 = 0;
        for (const auto& h1 : this->FNachweis1Array) {
            out << QStringLiteral("# ") + h1->s1;
            for (;
                 level2 < this->FNachweis2Array.size() && this->FNachweis2Array[level2]->Master == h1->Detail;
                 ++level2) {
                const auto& h2 = this->FNachweis2Array[level2];
                out << QStringLiteral("## ") + h2->s1;
                for (; level3 < this->FNachweis3Array.size() &&
                       this->FNachweis3Array[level3]->Master == h2->Detail;
                     ++level3)
                    out << this->FNachweis3Array[level3]->s1 + QStringLiteral(" | ") +
                               this->FNachweis3Array[level3]->s2;
            }
        }
        return out;
    }
    // The formula lines of level 4 as "symbol | formula".
    QStringList lines() const {
        QStringList out;
        for (const auto& r : this->FNachweis4Array)
            out << this->plain(r->s1) + QStringLiteral(" | ") + this->plain(r->s2);
        return out;
    }
    // Each group headline of the short list comes with its own utilisation. Index 1 is the
    // design-load group when both records are filled.
    QStringList groups() const {
        QStringList out;
        for (const auto& r : this->FNachweisKurz1Array)
            out << r->s1 + QStringLiteral(" | ") + r->Value;
        return out;
    }
    // "label | comparison | utilisation" of every row of the short list.
    QStringList details() const {
        QStringList out;
        for (const auto& r : this->FNachweisKurz2Array)
            out << r->s1 + QStringLiteral(" | ") + this->plain(r->s2) + QStringLiteral(" | ") + r->Value;
        return out;
    }
    // Labels without figures, for tests that check which rows appear and in what order.
    QStringList labels() const {
        QStringList out;
        for (const auto& r : this->FNachweisKurz2Array)
            out << r->s1;
        return out;
    }
    QStringList notes() const {
        QStringList out;
        for (const auto& r : this->FZusFassungArray)
            out << r->s1;
        return out;
    }
    // The text is read back from the memo component of the report, looked up by name, so it is
    // what FillZusammenfassung left there.
    QString memo() const {
        return this->ppReportMain().template find<report::Memo>(QStringLiteral("ppMemoZusammenfassung")).text;
    }
};
using EU = Rig<TDataModulReport_EU>;
using HK = Rig<TDataModulReport_HK>;

// The rows of the combined section after its empty sub-headline.
QStringList combined(const QStringList& aTree) {
    // The offset 2 skips the headline and the sub-headline below it; the rest of the tree is
    // returned, which works because this section comes last. If the headline is absent, indexOf
    // gives -1 and mid(1) returns nearly the whole tree, so callers need interaction values that
    // produce the section.
    return aTree.mid(aTree.indexOf(QStringLiteral("# 3. «1329»")) + 2);
}

// Keeps the order of the rows. The prefix "# " selects level-1 headlines alone, because a level-2
// headline has a second "#" where the prefix has its space. An empty result means that no row
// matched.
QStringList only(const QStringList& aRows, const char* aPrefix) {
    QStringList out;
    for (const QString& r : aRows)
        if (r.startsWith(QString::fromUtf8(aPrefix))) out << r;
    return out;
}

class EuropeanReportTest : public FamilyFillTest {
protected:
    void SetUp() override {
        FamilyFillTest::SetUp();
        use(pmEurope);
        // The listed records are marked as performed with a utilisation of 20, which returns as
        // "20.00 %" in the short list. The list type is spelled out so that pointers to different
        // record classes fit into one list through their base. The concrete-edge and reinforcement
        // records are left out; tests that need them perform them on their own.
        for (TNachweis* r : std::initializer_list<TNachweis*>{
                 anchor.FZugAnker.get(), anchor.FZugAnkerSchiene.get(), anchor.FZugHerausziehen.get(),
                 anchor.FZugBetonausbruch.get(), anchor.FQuerAnkerX.get(), anchor.FQuerAnkerY.get(),
                 anchor.FQuerXAnkerSchiene.get(), anchor.FQuerYAnkerSchiene.get(), anchor.FQuerYPryout.get(),
                 anchor.FQuerXPryout.get(), load.FZugProfilschenkel.get(), load.FZugSchraube.get(),
                 load.FZugBiegungSchiene.get(), load.FQuerXAufbiegungSchiene.get(),
                 load.FQuerYAufbiegungSchiene.get(), load.FQuerSchraube.get(), load.FQuerMitHebelarm.get()})
            perform(*r, 20);
    }
    // The flag and the value go together: the load position is switched to design loads and its
    // first load gets an x component of 2 kN. Items(0) has to exist.
    void longitudinalLoads() {
        position->Loads().FBemessungslasten = true;
        position->Loads().LoadList()->Items(0).FVxdesign = kN(2);
    }
    // The statement of a fresh module of aRig over the records of the fixture, anchor 1 and load 2.
    template <class R> QStringList treeOf(bool aAnchor = true, bool aLoad = true, bool* aAllOK = nullptr) {
        // A new module for each call keeps rows and verdict of an earlier fill out of the result,
        // so a test can call this repeatedly while changing the records in between.
        R m;
        m.prepare();
        // The indices count from 0, so 0 and 1 stand for anchor 1 and load 2.
        m.result().MassgebendeAL = 0;
        m.result().MassgebendeDL = 1;
        // A null pointer stands for a missing record, and the statement then leaves out the checks
        // of that side.
        m.BuildNachweisbaum({aAnchor ? &anchor : nullptr, aLoad ? &load : nullptr, ir});
        if (aAllOK) *aAllOK = m.allOK();
        return m.tree();
    }
    template <class R> QStringList shortOf(QStringList* aGroups = nullptr) {
        // Works like treeOf but goes through the short-list fill, which takes both records by
        // reference, so neither can be left out here.
        R m;
        m.prepare();
        m.result().MassgebendeAL = 0;
        m.result().MassgebendeDL = 1;
        m.FillNachweiseKurzFor({&anchor, &load, ir});
        if (aGroups) *aGroups = m.groups();
        return m.details();
    }
    // These records belong to the fixture and GoogleTest builds a new fixture for each test.
    // Within one test, changes persist from one loop round to the next, so a case must set or
    // reset whatever it depends on.
    TAnchorLoadEU anchor;
    TDesignLoadEU load;
    TInteraktionResultEU ir;
};

// The suffixes name the governing anchor («1333») and design load («1332»).
const QStringList kShearChecks{"«1337» Y  («1333») | «300002»", "«1337» X  («1333») | «300002»",
                               "«1338» Y  («1333») | «300002»", "«1338» X  («1333») | «300002»",
                               "«1346» Y  («1332») | «300002»", "«1346» X  («1332») | «300002»",
                               "«1340» («1332») | «300002»",    "«1340» («1332») | «300002»"};

} // namespace

// The section numbers are counted from the sections present and are not fixed to a kind of load:
// shear is section 2 after tension but section 1 when it stands alone.
TEST_F(EuropeanReportTest, SectionsByTheInteractionRecord) {
    struct Case {
        const char* name;
        double n, vy, vx, bolt;
        QStringList sections;
    };
    const Case cases[] = {
        {"shear along and across without tension: no combined section", 0, 20, 10, 0, {"# 1. «1328»"}},
        {"tension and shear", 40, 20, 0, 0, {"# 1. «1327»", "# 2. «1328»", "# 3. «1329»"}},
        {"tension alone", 40, 0, 0, 0, {"# 1. «1327»"}},
        {"only the bolt's shear", 0, 0, 0, 5, {"# 1. «1328»"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the values of the previous case would remain and add sections to the
        // next one.
        ir = {};
        ir.betaNLoadRail = c.n;
        ir.betaVyLoadRail = c.vy;
        ir.betaVxLoadRail = c.vx;
        ir.betaVLoadScrew = c.bolt;
        EXPECT_EQ(only(treeOf<EU>(), "# "), c.sections);
    }
    // Any shear value lists all eight steel, lip and bolt shear checks, whatever the direction.
    const QStringList tree = treeOf<EU>();
    // The record still holds the last case, a bolt shear of 5 and nothing else, and yet all eight
    // rows are expected. Two headlines and eight checks fill indices 0 to 9, so the next
    // sub-headline stands at index 10.
    EXPECT_EQ(tree.mid(0, 10), QStringList({"# 1. «1328»", "## 1.1 «1330»"}) + kShearChecks);
    EXPECT_EQ(tree.value(10), QStringLiteral("## 1.2 «1331»"));
    // The «1340» rows come from the design load, so they disappear when its record is missing,
    // although the bolt value in the interaction record is still 5.
    EXPECT_EQ(only(treeOf<EU>(true, false), "«1340»"), QStringList{});
    // Without records nothing at all.
    EXPECT_TRUE(treeOf<EU>(false, false).isEmpty());
}

// Tension and shear are both set so that all three sections exist in every case. Longitudinal
// loads take precedence over rebar tails in the shear title. The tension title depends on anchor
// type and longitudinal loads together, the combined title on longitudinal loads alone.
TEST_F(EuropeanReportTest, SectionTitlesByRebarAnchorsRebarTailsAndLongitudinalLoads) {
    ir.betaNLoadRail = 40;
    ir.betaVyLoadRail = 20;
    struct Case {
        const char* name;
        TAnkertyp type;
        bool rebarTails, longitudinal;
        TFeuerwiderstandsdauer fire;
        QStringList sections;
    };
    const Case cases[] = {
        {"plain", atR, false, false, fwdNone, {"# 1. «1327»", "# 2. «1328»", "# 3. «1329»"}},
        {"longitudinal loads", atR, false, true, fwdNone, {"# 1. «1748»", "# 2. «1749»", "# 3. «1750»"}},
        {"rebar anchor", atRT, false, false, fwdNone, {"# 1. «20000329»", "# 2. «1328»", "# 3. «1329»"}},
        {"rebar anchor, longitudinal",
         atRT,
         false,
         true,
         fwdNone,
         {"# 1. «20000330»", "# 2. «1749»", "# 3. «1750»"}},
        {"rebar tails", atR, true, false, fwdNone, {"# 1. «1327»", "# 2. «20000448»", "# 3. «1329»"}},
        {"rebar tails, longitudinal",
         atR,
         true,
         true,
         fwdNone,
         {"# 1. «1748»", "# 2. «1749»", "# 3. «1750»"}},
        {"a fire duration changes no title",
         atRT,
         true,
         false,
         fwdR90,
         {"# 1. «20000329»", "# 2. «20000448»", "# 3. «1329»"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rail->SetAnkertyp(c.type);
        rail->SetIsGeeignetFuerRebarTails(c.rebarTails);
        position->Loads().FFeuerwiderstandsdauer = c.fire;
        position->Loads().FBemessungslasten = true;
        // The zero is written explicitly, since otherwise the 2 kN of an earlier longitudinal case
        // would still apply.
        position->Loads().LoadList()->Items(0).FVxdesign = kN(c.longitudinal ? 2 : 0);
        EXPECT_EQ(only(treeOf<EU>(), "# "), c.sections);
        EXPECT_EQ(only(treeOf<HK>(), "# "), c.sections);
    }
}

TEST_F(EuropeanReportTest, CombinedSectionLinesByFormat) {
    // The stored values fit their formulas: (40 + 30) / 1.2 = 58.33 for the concrete, 0.20² +
    // 0.30² = 0.13 or 13 % for the steel, and 0.30² + 0.40² = 0.25 or 25 % for the channel.
    ir.betaNAnchorBeton = 40, ir.betaVyAnchorBeton = 30, ir.ValueAnchorBeton = 58.33;
    ir.betaNAnchorStahl = 20, ir.betaVyAnchorStahl = 30, ir.alphaAnchorStahl = 2, ir.ValueAnchorStahl = 13;
    ir.betaNLoadRail = 30, ir.betaVyLoadRail = 40, ir.alphaLoadRail = 2, ir.ValueLoadRail = 25;
    ir.NachweisFormatScrew = nfOhneInteraktion, ir.ValueLoadScrew = 40;
    struct Case {
        const char* name;
        TNachweisFormat concrete, steel;
        QStringList eu, hk;
    };
    // The two design-load rows are the same in each case, because the loop changes the anchor's
    // concrete and steel formats only. Nothing follows the separator, as these rows carry no
    // verdict text.
    const QStringList load{"«1092» («1332») | ", "«1209» («1332») | "};
    const Case cases[] = {
        {"45.2 concrete, power-form steel", nfFormel45_2, nfFormel3ThermePowerAlpha,
         QStringList{"«1087» («1333») | ", "«1352» («1333») | "} + load,
         QStringList{"«1087» («1333») | ", "«1352» («1333») | "} + load},
        {"44.2 concrete: no line; 45.2 steel: the European three-term line, none in Hong Kong", nfFormel44_2,
         nfFormel45_2, QStringList{"«1352» («1333») | "} + load, load},
        {"concrete and steel without interaction: the power form", nfOhneInteraktion, nfOhneInteraktion,
         QStringList{"«1087» («1333») | ", "«1352» («1333») | "} + load,
         QStringList{"«1087» («1333») | ", "«1352» («1333») | "} + load},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ir.NachweisFormatBeton = c.concrete;
        ir.NachweisFormatStahl = c.steel;
        EXPECT_EQ(combined(treeOf<EU>()), c.eu);
        EXPECT_EQ(combined(treeOf<HK>()), c.hk);
    }
    // Only the records that exist: the anchor's lines alone.
    ir.NachweisFormatBeton = nfFormel45_2;
    // The steel format is still nfOhneInteraktion from the last case, so its row is expected here
    // too. The design-load rows go away with their record.
    EXPECT_EQ(combined(treeOf<EU>(true, false)), QStringList({"«1087» («1333») | ", "«1352» («1333») | "}));
}

TEST_F(EuropeanReportTest, AnInteractionOverItsLimitClearsTheVerdictAndStays) {
    // With exponent 1 the sum is 0.80 + 0.80 = 1.60, which matches the stored 160 % and exceeds
    // the limit of 1.
    ir.betaNLoadRail = 80, ir.betaVyLoadRail = 80, ir.alphaLoadRail = 1, ir.ValueLoadRail = 160;
    EU m;
    m.prepare();
    m.result().MassgebendeDL = 1;
    m.BuildNachweisbaum({nullptr, &load, ir});
    EXPECT_FALSE(m.allOK());
    EXPECT_EQ(combined(m.tree()).value(0), QStringLiteral("«1092» («1332») | "));
    // Superscripts are flattened in the plain text: "0.801.00" is 0.80 with the exponent 1.00.
    EXPECT_TRUE(m.lines().contains(utf8("η | = βN1.00 + βyV1.00 = 0.801.00 + 0.801.00 = 1.60 > 1")));
    // Both betas stay at 80, so their sum would still be 1.60. The verdict turns to fulfilled
    // because it follows the stored value and is not worked out again from the betas.
    ir.ValueLoadRail = 80;
    EU fulfilled;
    fulfilled.prepare();
    fulfilled.BuildNachweisbaum({nullptr, &load, ir});
    EXPECT_TRUE(fulfilled.allOK());
}

TEST_F(EuropeanReportTest, FillNachweiseWritesTheNotesUnderTheTables) {
    auto* ls = dynamic_cast<TLaststellungEU*>(ls1);
    // An assertion that ends the test, because the cast pointer is handed to the module as its
    // load position in the lines below.
    ASSERT_NE(ls, nullptr);
    EU m;
    m.prepare();
    m.result().LS = ls;
    m.FillNachweise();
    // The test sets no anchor index itself. After the fill it must be a valid one; the summary
    // tests use -1 for "no decisive anchor".
    EXPECT_GE(m.result().MassgebendeAL, 0);
    EXPECT_FALSE(m.tree().isEmpty());
    EXPECT_TRUE(m.rich("rtAnkerlastenSummary").contains(QStringLiteral("«1325»")));
    EXPECT_TRUE(m.rich("rtLastenSummary").contains(QStringLiteral("«1326»")));
}

// ---- the short list

TEST_F(EuropeanReportTest, ShortListAnchorRowsByReinforcement) {
    for (TNachweis* r : std::initializer_list<TNachweis*>{
             anchor.FQuerBetonkantenbruch1_1.get(), anchor.FQuerBetonkantenbruch1_2.get(),
             anchor.FQuerBetonkantenbruchPar1_1.get(), anchor.FQuerBetonkantenbruch2_2.get(),
             anchor.FQuerZulagebewehrung.get(), anchor.FQuerVerbundversagen.get(),
             anchor.FQuerDozizo_Veda.get(), anchor.FQuerDozizo_Ved.get()})
        perform(*r, 10);
    // These ten rows open the list whether or not the reinforcement governs; the two expectations
    // below differ only in what follows them.
    const QStringList head{"«1220»",    "«1221»",    "«1222»",    "«1223»",    "«1229» Y ",
                           "«1229» X ", "«1668» Y ", "«1668» X ", "«1230» Y ", "«1230» X "};
    // Captures by reference, so the second call sees the changed flag, and builds a new module
    // each time so that no rows pile up.
    const auto anchorLabels = [&]() {
        EU m;
        m.prepare();
        m.KurzAnkerZeilen(anchor, ir, false);
        return m.labels();
    };
    // No splitting row and one perp,c11 row.
    EXPECT_EQ(anchorLabels(), head + QStringList({"«1231» perp,c11", "«1231» par,c11", "«1231» perp,c12",
                                                  "«1231» perp,c22"}));
    // The performed records are the same as before; this flag alone switches the list. The rows
    // perp,c11 and perp,c12 give way to four reinforcement rows, while par,c11 and perp,c22
    // remain.
    anchor.FBewehrungMassgebendQuerY = true;
    EXPECT_EQ(anchorLabels(), head + QStringList({"«1231» par,c11", "«1231» perp,c22", "«1232»", "«1233»",
                                                  "«1234»", "«1290»"}));

    // 4 kN against 8 kN would be 50 %, but the row shows 10.00 %: the utilisation is taken from
    // the record, as set by perform above, and not calculated from the two forces.
    anchor.FQuerZulagebewehrung->FVeda = 4;
    anchor.FQuerZulagebewehrung->FNrdre = 8;
    EU m;
    m.prepare();
    m.KurzAnkerZeilen(anchor, ir, false);
    EXPECT_TRUE(m.details().contains(utf8("«1232» | VEd,re = 4.00 kN ≤ NRd,re = 8.00 kN | 10.00 %")));
}

TEST_F(EuropeanReportTest, ShortListLoadRowsAndInteractionRows) {
    // 3 / 10 would give 30 %. The row keeps the 20.00 % from SetUp, so forces and utilisation are
    // independent inputs of a row.
    load.FZugProfilschenkel->FNEd = 3, load.FZugProfilschenkel->FNRds_l = 10;
    QStringList groups;
    const QStringList rows = shortOf<EU>(&groups);
    EXPECT_EQ(groups.value(1), QStringLiteral("«1332» | 20.00 %"));
    // QStringList::indexOf with a regular expression needs a match of the whole string, hence the
    // trailing ".*" after the label.
    const QStringList loadRows = rows.mid(rows.indexOf(QRegularExpression(QStringLiteral("^«1226».*"))));
    // No y bending row; with both interaction values 0 the group ends with its comparison rows.
    EXPECT_EQ(loadRows.value(0), utf8("«1226» | NEd = 3.00 kN ≤ NRd,s,l = 10.00 kN | 20.00 %"));
    QStringList labels;
    for (const QString& r : loadRows)
        labels << r.section(QStringLiteral(" | "), 0, 0);
    EXPECT_EQ(labels,
              QStringList({"«1226»", "«1227»", "«1228»", "«1236» Y ", "«1236» X ", "«1235»", "«1237»"}));

    // The interaction rows: the concrete by format (never 44.2, at no channel position), the steel's power
    // form, the channel and bolt rows whenever their value is not 0.
    ir.betaNAnchorBeton = 40, ir.betaVyAnchorBeton = 30, ir.alphaAnchorBeton = 1.5, ir.ValueAnchorBeton = 55;
    // 0.20² + 0.30² = 0.13 gives the 13.00 % expected below; the channel and the bolt have 0.30² +
    // 0.40² = 0.25, so 25.00 %. The concrete's 55 is an arbitrary stored value that must come back
    // unchanged in its row.
    ir.betaNAnchorStahl = 20, ir.betaVyAnchorStahl = 30, ir.alphaAnchorStahl = 2, ir.ValueAnchorStahl = 13;
    ir.NachweisFormatStahl = nfFormel3ThermePowerAlpha;
    ir.betaNLoadRail = 30, ir.betaVyLoadRail = 40, ir.alphaLoadRail = 2, ir.ValueLoadRail = 25;
    ir.betaNLoadScrew = 30, ir.betaVLoadScrew = 40, ir.alphaLoadScrew = 2, ir.ValueLoadScrew = 25;
    // Both channel positions must give the same rows, so the position has no influence on the
    // concrete row.
    for (TChannelPosition at : {cpDecke, cpTopOfSlabBracket_QEV}) {
        position->Geometry().FChannelPosition = at;
        ir.NachweisFormatBeton = nfFormel44_2;
        // The prefix «13 would also catch the concrete row «1379», so this list of three proves
        // that format 44.2 adds none.
        EXPECT_EQ(only(shortOf<EU>(), "«13"),
                  QStringList({utf8("«1378» | βN2.00 + βyV2.00 + βxV2.00 = 13.00 % | 13.00 %"),
                               utf8("«1376» | βN2.00 + βyV2.00 + βxV2.00 = 25.00 % | 25.00 %"),
                               utf8("«1377» | βN2.0 + βV2.0 = 25.00 % | 25.00 %")}));
        ir.NachweisFormatBeton = nfFormel45_2;
        EXPECT_EQ(only(shortOf<EU>(), "«1379»"),
                  QStringList{utf8("«1379» | (βN + βV) / 1.2 = 55.00 % | 55.00 %")});
    }
}

TEST_F(EuropeanReportTest, ShortListHongKongDiffersOnlyInTheLoadIndex) {
    rail->SetIsGeeignetFuerRebarTails(true);
    // 30 lies above the 20 of the other records. Load and anchor get the same value on purpose, to
    // settle which group shows the row when they tie.
    perform(*load.FQuerRebarTailsStahl, 30);
    perform(*anchor.FQuerRebarTailsStahl, 30);
    perform(*anchor.FZugZulagebewehrung, 10);
    // Makes the tension reinforcement govern, which brings the «1224» row checked below into the
    // list.
    anchor.FBewehrungMassgebendN = true;
    project.FNotDecisiveProofChecked = true;
    const QStringList eu = shortOf<EU>(), hk = shortOf<HK>();
    ASSERT_EQ(eu.size(), hk.size());
    QStringList expected;
    // The loop variable is a copy because replace changes the string in place. "Ed" does not occur
    // in "Rd", so NEd,re becomes Nch,re while NRd,re is kept.
    for (QString r : eu)
        expected << r.replace(QStringLiteral("Ed"), QStringLiteral("ch"));
    EXPECT_EQ(hk, expected);
    EXPECT_TRUE(hk.contains(utf8("«1224» | Nch,re = 0.00 kN ≤ NRd,re = 0.00 kN | 10.00 %")));
    // Equal rebar-tail maxima: the rows stand in the design-load group, after its comparison rows.
    EXPECT_EQ(only(eu, "«20000446»"),
              QStringList{utf8("«20000446»  | VEd = 0.00 kN ≤ VRd,re = 0.00 kN | 30.00 %")});
    EXPECT_GT(eu.indexOf(QRegularExpression(QStringLiteral("^«20000446».*"))),
              eu.indexOf(QRegularExpression(QStringLiteral("^«1237».*"))));
}

// ---- the summary

class EuropeanSummaryTest : public EuropeanReportTest {
protected:
    void SetUp() override {
        EuropeanReportTest::SetUp();
        // The fixed maximum of the load position, in percent; it appears as "80.00%" in the memo.
        ls.u = 80;
        auto* a = static_cast<TAnchorLoadEU*>(ls.Ankerlasten().NewAnchorload(pmEurope, atR, false));
        // Kept so that tests can change the anchor at index 0 of ls, the one which notes()
        // declares decisive.
        governing = a;
    }
    template <class R> QStringList notes(bool aAllOK = true, QString* aMemo = nullptr, bool aAnchor = true) {
        R m;
        m.prepare();
        m.result().LS = &ls;
        // An index of -1 stands for no decisive anchor, even though ls still contains one.
        m.result().MassgebendeAL = aAnchor ? 0 : -1;
        // Set before the fill, which reads the verdict to choose its notes and memo text. The
        // checks themselves are not run here, so the verdict has to be supplied.
        m.allOK() = aAllOK;
        m.FillZusammenfassung();
        if (aMemo) *aMemo = m.memo();
        return m.notes();
    }
    FixedMaximum<TLaststellungEU> ls;
    TAnchorLoadEU* governing = nullptr;
};

TEST_F(EuropeanSummaryTest, NotesStartWithTheTwoMethodNotesAndEndWithTheConcreteNote) {
    for (bool hongKong : {false, true}) {
        SCOPED_TRACE(hongKong);
        const QStringList n = hongKong ? notes<HK>(false) : notes<EU>(false);
        // A failed verdict brings the pair «1360» and «1361» after the method notes; a fulfilled
        // one brings «1359» in their place.
        EXPECT_EQ(n.mid(0, 4), QStringList({"«20001174»", "«20001175»", "«1360»", "«1361»"}));
        EXPECT_EQ(n.last(), QStringLiteral("«20014450»"));
    }
    EXPECT_EQ(notes<EU>(true).mid(0, 3), QStringList({"«20001174»", "«20001175»", "«1359»"}));
}

TEST_F(EuropeanSummaryTest, LongitudinalLoadsGiveTheirNoteEvenByCENTR17080) {
    longitudinalLoads();
    // The flag is set in addition to the longitudinal load to show that it does not suppress the
    // note.
    position->Laengszug().FIsTR17080 = true;
    EXPECT_TRUE(notes<EU>().contains(QStringLiteral("«1643»")));
    EXPECT_TRUE(notes<HK>().contains(QStringLiteral("«1643»")));
}

TEST_F(EuropeanSummaryTest, EdgeReinforcementNotesByTheRegularReinforcement) {
    TParameterReinforcementShear& shear = position->ReinforcementShear();
    // The supplementary y reinforcement makes the shear reinforcement count.
    shear.ZulageY().FEnabled = true;
    shear.RegularY().FEnabled = true;
    struct Case {
        const char* name;
        bool edgeBar, stirrups, decisive, anchor;
        double eta;
        QStringList expected;
    };
    // The decisive flag outranks edge bar and stirrups: with all of them set, «1437» stands alone.
    // Without a decisive anchor none of the three notes appears, even with both bars present and a
    // utilisation of 12.
    const Case cases[] = {
        {"neither edge bar nor stirrups", false, false, false, true, 0, {}},
        {"edge bar, the reinforcement check not utilised", true, false, false, true, 0, {"«1456»"}},
        {"stirrups, utilised", false, true, false, true, 12, {"«1426»"}},
        {"the reinforcement governs: only the anchor reinforcement", true, true, true, true, 12, {"«1437»"}},
        {"no decisive anchor", true, true, false, false, 12, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shear.RegularY().FHasRandstab = c.edgeBar;
        shear.RegularY().FHasBuegel = c.stirrups;
        governing->FBewehrungMassgebendQuerY = c.decisive;
        governing->FQuerDozizo_Veda->FEta = c.eta;
        QStringList found;
        // The null memo pointer is passed just to reach the third parameter. Other notes of the
        // summary are ignored, so the comparison covers these three and their order.
        for (const QString& n : notes<EU>(true, nullptr, c.anchor))
            if (n == QStringLiteral("«1456»") || n == QStringLiteral("«1426»") ||
                n == QStringLiteral("«1437»"))
                found << n;
        EXPECT_EQ(found, c.expected);
    }
}

TEST_F(EuropeanSummaryTest, HongKongMemoNamesTheGlobalSafetyFactorWithoutFire) {
    // Different values for the two standards show which one a report reads: the Hong Kong note
    // must say 35 and the European note 20.
    rail->HK()->SetBranda_fi60(35);
    rail->CEN()->SetBranda_fi60(20);
    struct Case {
        const char* name;
        bool allOK;
        double maximum;
        TFeuerwiderstandsdauer fire;
        const char *hk, *eu;
    };
    // The success text needs both a true verdict and a maximum within the limit; 120 or a false
    // verdict is enough for «1357». The addition «20000620» appears just for Hong Kong, with
    // everything fulfilled and no fire duration.
    const Case cases[] = {
        {"all fulfilled", true, 80, fwdNone, "«1356» «1586» 80.00% «20000620»", "«1356» «1586» 80.00%"},
        {"fire duration", true, 80, fwdR60, "«1356» «1586» 80.00%", "«1356» «1586» 80.00%"},
        {"the governing maximum over the limit", true, 120, fwdNone, "«1357»", "«1357»"},
        {"a check over its limit", false, 80, fwdNone, "«1357»", "«1357»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ls.u = c.maximum;
        position->Loads().FFeuerwiderstandsdauer = c.fire;
        QString memo;
        // Both calls write to the same memo variable, so the Hong Kong text has to be compared
        // before the European call overwrites it.
        const QStringList hk = notes<HK>(c.allOK, &memo);
        EXPECT_EQ(memo, utf8(c.hk));
        const QStringList eu = notes<EU>(c.allOK, &memo);
        EXPECT_EQ(memo, utf8(c.eu));
        if (c.fire == fwdR60) {
            EXPECT_TRUE(hk.contains(QStringLiteral("«20000023» 35"))) << hk.join(u'\n').toStdString();
            EXPECT_TRUE(eu.contains(QStringLiteral("«20000023» 20")));
        }
    }
}

// ---- the fatigue checks

class EuropeanFatigueTest : public EuropeanReportTest {
protected:
    // A governing load position with one anchor whose concrete-cone fatigue check was performed.
    TAnchorLoadEU* cone() {
        // Removes the existing load positions so that the one created next is the only candidate
        // for the report.
        candidate->FLaststellungList->Clear();
        auto* ls = dynamic_cast<TLaststellungEU*>(
            candidate->FLaststellungList->NewLaststellung(pmEurope, bvCEN, false, 100));
        auto* a = static_cast<TAnchorLoadEU*>(ls->Ankerlasten().NewAnchorload(pmEurope, atR, false));
        perform(*a->FZugAnker, 30);
        auto& c = *a->FDynamicBetonausbruch;
        perform(c, 50);
        // The formula would give 0.5 · 20 · (1 - 1 / 20) = 9.5 with 30 / 1.5 = 20, but the stored
        // 8 is what must be printed. With it the utilisation is 4 / 8 = 0.50, in line with the 50
        // set by perform.
        c.FDeltaNEda = 4, c.FEtacdfat = 0.5, c.FNRkc = 30, c.FNedmin = 1, c.FGammaMc = 1.5, c.FDeltaNRdc = 8;
        // A conspicuous value that occurs in no expected row: if the report took this field for
        // the resistance, 99 would show up instead of 8.
        c.FDeltaNRdc0 = 99;
        return a;
    }
    // The full table and the short list are filled in separate modules, so neither result can
    // depend on the other fill having run first.
    template <class R> std::pair<QStringList, QStringList> fatigueOf() {
        R m;
        m.prepare();
        m.FillDynamischeBeanspruchung();
        R s;
        s.prepare();
        s.FillDynamischeBeanspruchungKurz();
        return {m.fatigue(), s.fatigueShort()};
    }
};

TEST_F(EuropeanFatigueTest, ConeWithTheStaticPartialFactorTwiceAndTheHongKongIndex) {
    cone();
    const auto [eu, euShort] = fatigueOf<EU>();
    EXPECT_EQ(eu, Lines({"# «20000080» («1333»)", "ΔNEd,a | = 4.00 kN",
                         "ΔNRd,c | = ηcd,fat· NRk,c / γMc · (1  - (NEd,min / (NRk,c / γMc)))",
                         " | = 0.500· 30.00 kN / 1.50 · (1  - (1.00 kN / (30.00 kN / 1.50))) = 8.00 kN",
                         "βN,c | = ΔNEd,a / ΔNRd,c = 0.50 < 1"}));
    EXPECT_EQ(euShort, QStringList{utf8(
                           "«20000036» («1333») | βN,c = 50.00 % | ΔNEd,a = 4.00 kN < ΔNRd,c = 8.00 kN")});
    // Hong Kong: the same rows with the index "ch" for "Ed" of the actions.
    const auto [hk, hkShort] = fatigueOf<HK>();
    QStringList expected = eu;
    // Changes the copied list in place. The comma in the pattern limits the change to indices with
    // a further part, such as Ed,a and Ed,min.
    expected.replaceInStrings(QStringLiteral("Ed,"), QStringLiteral("ch,"));
    EXPECT_EQ(hk, expected);
    // The row is also written out, because the comparison above would prove nothing about the
    // index if the European rows contained no "Ed,".
    EXPECT_TRUE(hk.contains(utf8("βN,c | = ΔNch,a / ΔNRd,c = 0.50 < 1")));
    EXPECT_EQ(hkShort, QStringList{utf8(
                           "«20000036» («1333») | βN,c = 50.00 % | ΔNch,a = 4.00 kN < ΔNRd,c = 8.00 kN")});
}

TEST_F(EuropeanFatigueTest, NothingWithoutAnAnchorOrADesignLoad) {
    candidate->FLaststellungList->Clear();
    // The load position exists but has neither anchor nor design load, so the fill finds a
    // position and still has no check to list.
    candidate->FLaststellungList->NewLaststellung(pmEurope, bvCEN, false, 100);
    const auto [full, brief] = fatigueOf<HK>();
    EXPECT_TRUE(full.isEmpty());
    EXPECT_TRUE(brief.isEmpty());
    EU m;
    m.prepare();
    m.FillDynamischeBeanspruchung();
    // The headline must stay empty as well, so that no title stands above a missing table.
    EXPECT_TRUE(m.rich("DynamischeBeanspruchung_H1").isEmpty());
}

// A result whose anchor lacks some check records (a document without them) lists the checks it has.
TEST_F(EuropeanFatigueTest, AnAnchorWithoutSomeCheckRecordsListsTheOthers) {
    // An emptied pointer is different from a record that was not performed: the fill has to test
    // for null before it reads the record.
    anchor.FQuerYPryout.reset();
    anchor.FQuerXPryout.reset();
    ir.betaVyAnchorStahl = 20;
    ir.betaNAnchorStahl = 20;
    const QStringList tree = treeOf<EU>();
    EXPECT_TRUE(tree.contains(kShearChecks[0])) << tree.join(u'\n').toStdString();
    // With the two pryout records gone no «20000034» row may remain, while the steel shear row
    // above is still listed.
    EXPECT_TRUE(only(tree, "«20000034»").isEmpty());

    TAnchorLoadEU* a = cone();
    a->FDynamicHerausziehen.reset();
    a->FDynamicStahlversagen.reset();
    const auto [eu, euShort] = fatigueOf<EU>();
    EXPECT_EQ(eu.value(0), QStringLiteral("# «20000080» («1333»)"));
    // The cone check is the one performed fatigue record left on this anchor, hence a single row.
    EXPECT_EQ(euShort.size(), 1);
}
