// The European and Hong Kong report modules: the family, and the steel, bolt, pull-out and pry-out checks.
#include "CheckRows.h"
#include "EN1992_4ChecksFixture.h"

#include "catalog/DBRailData.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"
#include "platform/Exception.h"
#include "reports/DataModulReport_EU.h"
#include "reports/ReportModuleRegistry.h"
#include "reports/ReportProfile.h"

namespace {

// A European module with its builders opened; rows read back as "title | verdict" and "  symbol | formula".
template <class Module> class Open : public Module {
public:
    using Module::NachweisAnkerN;
    using Module::NachweisAnkerVx;
    using Module::NachweisAnkerVy;
    using Module::NachweisBetonausbruchN;
    using Module::NachweiseBetonQuer;
    using Module::NachweiseBetonZug;
    using Module::NachweiseKantenbewehrung;
    using Module::NachweisHerausziehen;
    using Module::NachweisLippeN;
    using Module::NachweisLippeVx;
    using Module::NachweisLippeVy;
    using Module::NachweisPryoutX;
    using Module::NachweisPryoutY;
    using Module::NachweisRebarTailN;
    using Module::NachweisRueckhangbewehrungV;
    using Module::NachweisSchienenbiegung;
    using Module::NachweisSchraubeN;
    using Module::NachweisSchraubeV;
    using Module::NachweisSchraubeVHebelarm;
    using Module::NachweisVerankerungN;
    using Module::NachweisVerankerungV;
    using Module::NachweisVerbindungN;
    using Module::NachweisVerbindungVx;
    using Module::NachweisVerbindungVy;
    using Module::NachweisZusatzbewehrungN;
    using Module::NachweisZusatzbewehrungV;

    // Gives a test the module's own settings, so that an option such as Auslastung105 can be set
    // before a builder runs and writes its β line.
    TZeltorRegistry& registry() { return this->FRegistry; }
    // Sets the two members the builders are given here: the rail, and an all-OK flag that starts
    // true. A failing check then shows as the flag turning false, so a module should not be reused
    // between runs whose verdicts are to be told apart.
    explicit Open(TDBRail* aRail) {
        this->FRail = aRail;
        this->FAllOK = true;
    }
    bool allOK() const { return this->FAllOK; }
    // The load position goes into FResult first, because GetMassgebendeNachweise takes no
    // argument. The call returns the two governing records and leaves their ids in FResult, where
    // result() reads them.
    TGoverningChecksEU governing(TCustomLaststellung* aLS) {
        this->FResult.LS = aLS;
        return this->GetMassgebendeNachweise();
    }
    const TCalculationResult& result() const { return this->FResult; }
    // Joins the two row lists of the module into one list: each title row, followed by the detail
    // lines whose Master equals its Detail. Titles are taken as stored, while the symbol and
    // formula of a detail line are first turned from RTF into plain text.
    QStringList rows() const {
        QStringList out;
        size_t line = 0;
        for (const auto& check : this->FNachweis3Array) {
            out << check->s1 + QStringLiteral(" | ") + check->s2;
            // The cursor is declared outside the title loop and only moves forward, so detail
            // lines must be stored in the order of their titles. A line whose Master matches no
            // title at that point would stop the cursor, and it and the lines behind it would be
            // missing from the result.
            for (;
                 line < this->FNachweis4Array.size() && this->FNachweis4Array[line]->Master == check->Detail;
                 ++line)
                out << QStringLiteral("  ") + plain(this->FNachweis4Array[line]->s1) + QStringLiteral(" | ") +
                           plain(this->FNachweis4Array[line]->s2);
        }
        return out;
    }
    // Plain text loses raised and lowered positions, which is why expected rows look run together:
    // "300.5" is 30 to the power 0.5, "1001.5" is 100 to the power 1.5, "12.02" is 12.0 squared,
    // and "NaEd" is N with the indices a and Ed.
    static QString plain(const QString& aRtf) { return report::RichText::fromRtf(aRtf).toPlainText(); }
};
using OpenEU = Open<TDataModulReport_EU>;
using OpenHK = Open<TDataModulReport_HK>;

// Makes FillNachweise callable on the common European base, so that a test can show that the base
// itself throws.
class BaseProbe : public TDataModulReport_CustomEU {
public:
    using TDataModulReport_CustomEU::FillNachweise;
};

// Expected rows as typed: "·" stands for the report's middle dot U+0387 and "²" reads "2" (see Lines).
QStringList Rows(std::initializer_list<const char*> aRows) {
    return Lines(aRows);
}

// Holds one anchor load and one design load whose check records are filled by hand. The builders
// print these stored results and do not calculate them again, so a test may change the concrete,
// the fire duration or the channel and still expect the same resistance at the end of a formula.
class EuropeanChecksTest : public ReportTest {
protected:
    // The base fixture runs first, since the lines below write into its position. Loads,
    // resistances and utilisations mostly fit together, for example 4 / 20 = 20 %, but they are
    // set separately: changing a load does not move the utilisation.
    void SetUp() override {
        ReportTest::SetUp();
        TCustomNachweisZugAnkerEU& n = *anchor.FZugAnker;
        set(n, 20);
        n.FNEda = 4, n.FNrks_a = 30, n.FGammaMs = 1.5, n.FNRds_a = 20;
        TCustomNachweisZugAnkerSchieneEU& c = *anchor.FZugAnkerSchiene;
        set(c, 25);
        c.FNEda = 4, c.FNRks_c = 24, c.FGammaMsc = 1.5, c.FNRds_c = 16;
        // Both directions get the same numbers, so the X and Y rows of a steel check differ in
        // their index letters and not in their values.
        for (auto* q : {anchor.FQuerAnkerX.get(), anchor.FQuerAnkerY.get()}) {
            set(*q, 10);
            q->FVEda = 1, q->FVRksa = 15, q->FGammaMsav = 1.5, q->FVrdsa = 10;
        }
        for (auto* q : {anchor.FQuerXAnkerSchiene.get(), anchor.FQuerYAnkerSchiene.get()}) {
            set(*q, 31);
            // FVEda is the plain load and FVEdac the one raised for rebar tails. The utilisation
            // of 31 belongs to the raised load: 2.5 / 8 = 0.3125. It stays 31 on a channel without
            // rebar tails, where the load line reads 2.00 kN.
            q->FVEda = 2, q->FVEdac = 2.5, q->FVRksc = 12, q->FGammaMscav = 1.5, q->FVrdsc = 8;
        }
        TZugProfilschenkelEU& l = *load.FZugProfilschenkel;
        set(l, 30);
        l.FNEd = 3, l.FNrks_l = 15, l.FGammaMsl = 1.5, l.FNRds_l = 10;
        for (auto* q : {load.FQuerXAufbiegungSchiene.get(), load.FQuerYAufbiegungSchiene.get()}) {
            set(*q, 50);
            q->FVEd = 3, q->FVrks_l = 9, q->FGammaMs_l = 1.5, q->FVrds = 6;
        }
        TZugBiegungSchieneEU& f = *load.FZugBiegungSchiene;
        set(f, 40);
        // These moments are printed in Nm as they stand: 600 / 1.5 = 400 Nm, and 160 / 400 gives
        // the 40 % set above.
        f.FMEd = 160, f.FMRks_flex = 600, f.FGammaMs_flex = 1.5, f.FMRds_flex = 400;

        TZugSchraubeEU& bn = *load.FZugSchraube;
        set(bn, 40);
        bn.FNEd = 4, bn.FNrkss = 15, bn.FGammaMs = 1.5, bn.FNRdss = 10;
        TQuerSchraubeEU& bv = *load.FQuerSchraube;
        set(bv, 25);
        bv.FVEd = 2, bv.FVrks = 12, bv.FGammaMsv = 1.5, bv.FVrds = 8;
        TQuerMitHebelarmEU& h = *load.FQuerMitHebelarm;
        set(h, 50);
        // The bolt moments are stored in Nm but printed in kNcm, so 1200 appears as 120.00. FMrks
        // follows from the tension in the bolt: 1200 · (1 - 4 / 10) = 720, printed as 72.00 kNcm.
        h.FVEd = 2, h.FNEd = 4, h.FNRdss = 10, h.FMrks0 = 1200, h.FMrks = 720, h.FVrks = 6, h.FGammaMsv = 1.5,
        h.FVrds = 4;
        position->Geometry().FAlphaM = 2;
        // The lever-arm formula prints lengths in cm: 20 mm appears as 2.0 and the 15 mm thickness
        // below as 1.5 / 2.
        position->Geometry().FAbstand = xmm(20);
        position->Geometry().FAnbauteildicke = xmm(15);

        TZugHerausziehenEU& p = *anchor.FZugHerausziehen;
        set(p, 27);
        // The values satisfy the printed formula: 10 · 1.2 · 1.4 / 1.5 = 11.2 kN, and 3 / 11.2 =
        // 0.268 gives the 27 %.
        p.FNEda = 3, p.FNrkp = 10, p.FPsi_c = 1.2, p.FPsi_ucrn = 1.4, p.FGammaMp = 1.5, p.FNrdp = 11.2;
        // The X and Y records have different types, so both are cast to their common base to share
        // one list. Only the fields of that base can be set in the loop; the loads belong to the
        // derived types and follow below.
        for (TCustomQuerPryOutEU* q : {static_cast<TCustomQuerPryOutEU*>(anchor.FQuerYPryout.get()),
                                       static_cast<TCustomQuerPryOutEU*>(anchor.FQuerXPryout.get())}) {
            set(*q, 6);
            q->FAlpha_ch = 0.9, q->Fhef = 100, q->FNrkc0 = 30, q->FPsi_AN = 0.8, q->FAlpha_sn = 0.9,
            q->FAlpha_cn = 0.95, q->FAlpha_en = 1, q->FPsi_reN = 1, q->FPsi_ucrn = 1.4, q->FNrkc = 25,
            q->Fk5 = 2, q->FGammaMc = 1.5, q->FVRdcp = 33.33;
        }
        // The two loads differ on purpose of the comparison: the load line is the one value line
        // in which the Y and X pry-out rows are allowed to differ. Both utilisations stay at 6.
        anchor.FQuerYPryout->FVeday = 2;
        anchor.FQuerXPryout->FVedax = 1.5;
        position->Material().FBetonguete = bgC25_30;
        // The density stays set for normal-weight grades too, whose rows print no λ. Once a test
        // switches to a lightweight grade, the formulas that have a λ show it as 0.67.
        position->Material().FBetonRohdichte = DensityRecord(1800, du_kg_m3);
    }
    // Marks a record as performed and stores its utilisation in percent, so 25 is printed as β =
    // 0.25. A test for an unperformed check has to clear FNWGefuehrt after this call.
    static void set(TNachweis& aCheck, double aEta) {
        aCheck.FNWGefuehrt = true;
        aCheck.FEta = aEta;
    }
    // The duration is kept in the position and not in a module, so it holds for every later run in
    // the same test until it is set again, with fwdNone for no fire.
    void fire(TFeuerwiderstandsdauer aValue) { position->Loads().FFeuerwiderstandsdauer = aValue; }
    // The titles of the rows a dispatch appends.
    QStringList titles(const QStringList& aRows) const {
        // Detail lines begin with a blank and are dropped. Each title is cut at " (A2)", which
        // removes the verdict and also any text behind the anchor suffix, such as «20000191». A
        // title with the load suffix " (L1)" has nothing to cut at and would be returned whole.
        QStringList out;
        for (const QString& row : aRows)
            if (!row.startsWith(u' ')) out << row.section(QStringLiteral(" (A2)"), 0, 0);
        return out;
    }
    // The rows that aRun appends through a fresh European or Hong Kong module.
    template <class F> QStringList rowsOf(bool aHongKong, F aRun) {
        // The two modules are different types, so aRun must be a generic lambda and is compiled
        // once for each. Every call starts with a new module, so rows do not pile up, but the
        // records, the rail and the position are shared and keep their changes.
        if (aHongKong) {
            OpenHK m(rail);
            aRun(m);
            return m.rows();
        }
        OpenEU m(rail);
        aRun(m);
        return m.rows();
    }
    // Calls the steel, bolt, pull-out and pry-out builders in one fixed order. The comparison of
    // the two modules pairs rows by index, so both have to pass through this same sequence.
    template <class M> QStringList all(M& m) {
        m.NachweisAnkerN(kAnchor, &anchor);
        m.NachweisVerbindungN(kAnchor, &anchor);
        m.NachweisLippeN(kLoad, &load);
        m.NachweisSchraubeN(kLoad, &load);
        m.NachweisSchienenbiegung(kLoad, &load);
        m.NachweisAnkerVy(kAnchor, &anchor);
        m.NachweisAnkerVx(kAnchor, &anchor);
        m.NachweisVerbindungVy(kAnchor, &anchor);
        m.NachweisVerbindungVx(kAnchor, &anchor);
        m.NachweisLippeVy(kLoad, &load);
        m.NachweisLippeVx(kLoad, &load);
        m.NachweisSchraubeV(kLoad, &load);
        m.NachweisSchraubeVHebelarm(kLoad, &load);
        m.NachweisHerausziehen(kAnchor, &anchor);
        m.NachweisPryoutY(kAnchor, &anchor);
        m.NachweisPryoutX(kAnchor, &anchor);
        return m.rows();
    }

    // The leading blank belongs to the suffix. It explains the two blanks in titles such as
    // "«1337» X  (A2)", and titles() relies on the exact text to cut a row.
    const QString kAnchor = QStringLiteral(" (A2)");
    const QString kLoad = QStringLiteral(" (L1)");
    // These loads stand apart from the load position ls1. The builders receive them by pointer, so
    // a record changed or reset here is what the next builder call sees.
    TAnchorLoadEU anchor;
    TDesignLoadEU load;
};

} // namespace

// The casts pin the family: all three names give modules of the expected types, and the base
// module is not a European module under another name.
TEST_F(EuropeanChecksTest, TheRegistryCreatesTheThreeModulesAndTheBaseHasNoCheckTree) {
    RegisterReportModules();
    auto base = CreateReportModule(QStringLiteral("TDataModulReport_CustomEU"));
    auto eu = CreateReportModule(QStringLiteral("TDataModulReport_EU"));
    auto hk = CreateReportModule(QStringLiteral("TDataModulReport_HK"));
    ASSERT_NE(dynamic_cast<TDataModulReport_CustomEU*>(base.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TDataModulReport_EU*>(base.get()), nullptr);
    ASSERT_NE(dynamic_cast<TDataModulReport_EU*>(eu.get()), nullptr);
    ASSERT_NE(dynamic_cast<TDataModulReport_HK*>(hk.get()), nullptr);
    // Addresses are compared, not contents: each module must hand out the one shared profile of
    // its region, and an equal copy would not do.
    EXPECT_EQ(&dynamic_cast<TDataModulReport_EU&>(*eu).Profile(), &ProfileEU());
    EXPECT_EQ(&dynamic_cast<TDataModulReport_HK&>(*hk).Profile(), &ProfileHK());
    BaseProbe probe;
    // The base has no check tree to fill, so the call must throw instead of giving an empty
    // report.
    EXPECT_THROW(probe.FillNachweise(), Exception);
}

// The module must choose the same anchor and load as the interaction of the load position. The
// expected ids therefore come from GetInteraktion, and the two asserts first make sure that the
// raised utilisations really moved the maximum.
TEST_F(EuropeanChecksTest, TheGoverningRecordsAreThoseTheInteractionNames) {
    auto* ls = dynamic_cast<TLaststellungEU*>(ls1);
    ASSERT_NE(ls, nullptr);
    // The second anchor and the third design load carry the largest utilisations.
    static_cast<TAnchorLoadEU*>(ls->Ankerlasten()[1])->FZugAnker->FEta = 70;
    auto* governingLoad = static_cast<TDesignLoadEU*>(ls->Bemessungslasten()[2]);
    set(*governingLoad->FZugProfilschenkel, 90);
    TInteraktionResultEU expected;
    ls->GetInteraktion(true, expected);
    // Ids are zero-based positions in the lists, so 1 is the second anchor load and 2 below is the
    // third design load.
    ASSERT_EQ(expected.AnchorID, 1);
    ASSERT_EQ(expected.LoadID, 2);
    OpenEU m(rail);
    const TGoverningChecksEU governing = m.governing(ls);
    EXPECT_EQ(governing.anchor, ls->Ankerlasten()[1]);
    EXPECT_EQ(governing.load, governingLoad);
    EXPECT_EQ(m.result().MassgebendeAL, 1);
    EXPECT_EQ(m.result().MassgebendeDL, 2);

    // Ids past their lists give no record.
    TLaststellungEU empty;
    TInteraktionResultEU none;
    empty.GetInteraktion(true, none);
    OpenEU e(rail);
    const TGoverningChecksEU nothing = e.governing(&empty);
    EXPECT_EQ(nothing.anchor, nullptr);
    EXPECT_EQ(nothing.load, nullptr);
    EXPECT_EQ(e.result().MassgebendeAL, none.AnchorID);
}

// Runs the same records through both modules, rewrites the Hong Kong rows into European ones and
// compares them one by one. The rail is set as a rebar anchor with rebar tails, because those are
// the forms that print numbers from the regional data set.
TEST_F(EuropeanChecksTest, HongKongDiffersOnlyInTheActionIndexAndItsDataSet) {
    rail->SetAnkertyp(atRT);
    rail->SetIsGeeignetFuerRebarTails(true);
    rail->CEN()->SetRebarAnchor_ds(12);
    // Each data set gets its own diameter and factor, so a module that read the wrong one would
    // show 12.0 in place of 16.0, or 1.25 in place of 1.50.
    rail->HK()->SetRebarAnchor_ds(16);
    rail->CEN()->SetRebartail_Eta(1.25);
    rail->HK()->SetRebartail_Eta(1.5);
    OpenEU eu(rail);
    OpenHK hk(rail);
    const QStringList europe = all(eu), hongKong = all(hk);
    ASSERT_EQ(europe.size(), hongKong.size());
    // Counts titles and detail lines: thirteen checks of four rows, the lever-arm check with six
    // and two pry-out checks with seven, 52 + 6 + 14 = 72.
    ASSERT_EQ(europe.size(), 10 * 4 + 4 + 4 + 6 + 4 + 2 * 7);
    // α_ch is no action; the Hong Kong data set holds d_s 16 and η 1.5.
    const auto alpha = [](QString aRow) { return aRow.replace(u8("αch"), u8("α#")); };
    // The order matters. αch is masked as α# first, since replacing "ch" by "Ed" would otherwise
    // turn it into αEd. The diameter and the factor are replaced together with their surrounding
    // text, so that other numbers in a row are left alone.
    const auto asEurope = [&alpha](QString aRow) {
        return alpha(aRow)
            .replace(u8("ch"), u8("Ed"))
            .replace(Rows({"π / 4 · 16.0"})[0], Rows({"π / 4 · 12.0"})[0])
            .replace(Rows({"kN · 1.50 = 2.50"})[0], Rows({"kN · 1.25 = 2.50"})[0]);
    };
    for (int i = 0; i < europe.size(); ++i) {
        SCOPED_TRACE(europe[i].toStdString());
        // The European row goes through the same masking, so that α# stands on both sides of the
        // comparison.
        EXPECT_EQ(asEurope(hongKong[i]), alpha(europe[i]));
    }
    // The rewriting above would also accept a Hong Kong row that already said Ed. These lookups
    // close that gap by asking for the literal text of each module.
    EXPECT_TRUE(europe.contains(Rows({"  NaEd | = 4.00 kN"})[0]));
    EXPECT_TRUE(hongKong.contains(Rows({"  Nach | = 4.00 kN"})[0]));
    // The factor comes from the Hong Kong data set, while the product is the stored 2.5. That is
    // why 2.00 kN · 1.50 is expected to end in 2.50 kN.
    EXPECT_TRUE(hongKong.contains(Rows({"  Vaych,c | = 2.00 kN · 1.50 = 2.50 kN"})[0]));
    EXPECT_TRUE(hongKong.contains(
        Rows({"  NRd,s,a | = NRk,s,a / γMs,R = π / 4 · 16.02 · 500.00 N/mm² / 1.50 = 20.00 kN"})[0]));
    // Inside the bracket Hong Kong keeps NEd, although its load lines say Nch. The loop cannot
    // show this, because the European row has NEd in the same place.
    EXPECT_TRUE(
        hongKong.contains(u8("  MRk,s,s | = M0Rk,s,s · (1 - NEd/ NRd,s,s) = 120.00 kNcm · (1 - 4.00 / "
                             "10.00) = 72.00 kNcm")));
}

// Each steel check has a title and three lines: the load, the design resistance as characteristic
// value over partial factor, and the utilisation. The flag at the end stays true because every
// utilisation is below 100.
TEST_F(EuropeanChecksTest, SteelChecksWriteTheirThreeLines) {
    OpenEU m(rail);
    m.NachweisVerbindungN(kAnchor, &anchor);
    m.NachweisAnkerVx(kAnchor, &anchor);
    m.NachweisVerbindungVx(kAnchor, &anchor);
    m.NachweisVerbindungVy(kAnchor, &anchor);
    m.NachweisLippeN(kLoad, &load);
    m.NachweisLippeVy(kLoad, &load);
    m.NachweisSchienenbiegung(kLoad, &load);
    // In these rows «300002» is the verdict of a fulfilled check. For the first one, 24.00 / 1.50
    // = 16.00 and 4.00 / 16.00 = 0.25. The shear rows of «1338» show that β is the stored
    // utilisation: it reads 0.31 beside a load of 2.00 and a resistance of 8.00.
    EXPECT_EQ(m.rows(), Rows({"«1338» (A2) | «300002»",
                              "  NaEd | = 4.00 kN",
                              "  NRd,s,c | = NRk,s,c / γMs,ca = 24.00 kN / 1.50 = 16.00 kN",
                              "  βN | = NaEd / NRd,s,c = 0.25 ≤ 1",
                              "«1337» X  (A2) | «300002»",
                              "  VaxEd | = 1.00 kN",
                              "  VxRd,s,a | = VxRk,s,a / γMs = 15.00 kN / 1.50 = 10.00 kN",
                              "  βxV | = VaxEd / VxRd,s,a = 0.10 ≤ 1",
                              "«1338» X  (A2) | «300002»",
                              "  VaxEd | = 2.00 kN",
                              "  VxRd,s,c | = VxRk,s,c / γMs = 12.00 kN / 1.50 = 8.00 kN",
                              "  βxV | = VaxEd / VxRd,s,c = 0.31 ≤ 1",
                              "«1338» Y  (A2) | «300002»",
                              "  VayEd | = 2.00 kN",
                              "  VyRd,s,c | = VyRk,s,c / γMs = 12.00 kN / 1.50 = 8.00 kN",
                              "  βyV | = VayEd / VyRd,s,c = 0.31 ≤ 1",
                              "«1339» (L1) | «300002»",
                              "  NEd | = 3.00 kN",
                              "  NRd,s,l | = NRk,s,l / γMs,l = 15.00 kN / 1.50 = 10.00 kN",
                              "  βN | = NEd / NRd,s,l = 0.30 ≤ 1",
                              "«1346» Y  (L1) | «300002»",
                              "  VyEd | = 3.00 kN",
                              "  VyRd,s,l | = VyRk,s,l / γMs,l = 9.00 kN / 1.50 = 6.00 kN",
                              "  βyV | = VyEd / VyRd,s,l = 0.50 ≤ 1",
                              "«1341» (L1) | «300002»",
                              "  MEd | = 160.00 Nm",
                              "  MRd,s,flex | = MRk,s,flex / γMs,flex = 600.00 Nm / 1.50 = 400.00 Nm",
                              "  βN | = MEd / MRd,s,flex = 0.40 ≤ 1"}));
    EXPECT_TRUE(m.allOK());
}

// Covers the forms that replace the standard three lines: the rebar anchor, the raised shear load
// of rebar tails, and the fire symbols.
TEST_F(EuropeanChecksTest, SteelSpecialFormsAndFire) {
    struct Case {
        const char* name;
        TFeuerwiderstandsdauer fire;
        TAnkertyp type;
        bool rebarTails;
        QStringList rows;
    };
    // A rebar anchor writes its resistance from diameter and yield strength, but under fire it
    // returns to the form with the characteristic force, 30.00 / 1.50. With rebar tails only the Y
    // check shows the factor, 2.00 · 1.25 = 2.50; the X check keeps the plain load.
    const Case cases[] = {
        {"rebar anchor", fwdNone, atRT, false,
         Rows({"«1337» (A2) | «300002»", "  NaEd | = 4.00 kN",
               "  NRd,s,a | = NRk,s,a / γMs,R = π / 4 · 12.02 · 500.00 N/mm² / 1.50 = 20.00 kN",
               "  βN | = NaEd / NRd,s,a = 0.20 ≤ 1"})},
        {"rebar anchor R60", fwdR60, atRT, false,
         Rows({"«1337» (A2) | «300002»", "  NaEd | = 4.00 kN",
               "  NRd,s,a,fi | = NRk,s,a,fi / γMs,fi = 30.00 kN / 1.50 = 20.00 kN",
               "  βN | = NaEd / NRd,s,a,fi = 0.20 ≤ 1"})},
        {"rebar tails", fwdNone, atR, true,
         Rows({"«1338» Y  (A2) | «300002»", "  VayEd,c | = 2.00 kN · 1.25 = 2.50 kN",
               "  VyRd,s,c | = VyRk,s,c / γMs = 12.00 kN / 1.50 = 8.00 kN",
               "  βyV | = VayEd,c / VyRd,s,c = 0.31 ≤ 1", "«1338» X  (A2) | «300002»", "  VaxEd | = 2.00 kN",
               "  VxRd,s,c | = VxRk,s,c / γMs = 12.00 kN / 1.50 = 8.00 kN",
               "  βxV | = VaxEd / VxRd,s,c = 0.31 ≤ 1"})},
        {"lips R90", fwdR90, atR, false,
         Rows({"«1346» Y  (L1) | «300002»", "  VyEd | = 3.00 kN",
               "  VyRd,s,l,fi | = VyRk,s,l,fi / γMs,fi = 9.00 kN / 1.50 = 6.00 kN",
               "  βyV | = VyEd / VyRd,s,l, fi = 0.50 ≤ 1", "«1346» X  (L1) | «300002»", "  VxEd | = 3.00 kN",
               "  VxRd,s,l,fi | = VxRk,s,l,fi / γMs,fi = 9.00 kN / 1.50 = 6.00 kN",
               "  βxV | = VxEd / VxRd,s,l,fi = 0.50 ≤ 1"})},
    };
    rail->CEN()->SetRebarAnchor_ds(12);
    rail->CEN()->SetRebartail_Eta(1.25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Duration, anchor type and rebar-tail flag are written in every pass, because the rail
        // and the position carry the values of the case before.
        fire(c.fire);
        rail->SetAnkertyp(c.type);
        rail->SetIsGeeignetFuerRebarTails(c.rebarTails);
        OpenEU m(rail);
        // The case data choose the builder: the rebar type runs the anchor check, rebar tails the
        // connection checks, and what remains the lip checks. A new case must fit one of these
        // three branches or its rows will not match.
        if (c.type == atRT)
            m.NachweisAnkerN(kAnchor, &anchor);
        else if (c.rebarTails) {
            m.NachweisVerbindungVy(kAnchor, &anchor);
            m.NachweisVerbindungVx(kAnchor, &anchor);
        } else {
            m.NachweisLippeVy(kLoad, &load);
            m.NachweisLippeVx(kLoad, &load);
        }
        EXPECT_EQ(m.rows(), c.rows);
    }
}

// Separates four outcomes: an unperformed check, a missing record, a failing check and a missing
// load. Each leaves a different trace in the report.
TEST_F(EuropeanChecksTest, SteelVerdictsOfUnperformedMissingAndFailingChecks) {
    anchor.FZugAnker->FNWGefuehrt = false;
    // Without its record the check still writes the title, with an empty verdict, but no «1335»
    // line. That line appears when the record exists and was not performed.
    anchor.FQuerAnkerX.reset();
    anchor.FZugAnkerSchiene->FEta = 120;
    OpenEU m(rail);
    m.NachweisAnkerN(kAnchor, &anchor);
    m.NachweisAnkerVx(kAnchor, &anchor);
    m.NachweisVerbindungN(kAnchor, &anchor);
    // A null load gives no row at all, not even a title, so the expected list ends with the
    // failing check.
    m.NachweisLippeN(kLoad, nullptr);
    EXPECT_EQ(m.rows(),
              Rows({"«1337» (A2) | ", "  «1335» | ", "«1337» X  (A2) | ", "«1338» (A2) | «1334»",
                    "  NaEd | = 4.00 kN", "  NRd,s,c | = NRk,s,c / γMs,ca = 24.00 kN / 1.50 = 16.00 kN",
                    "  βN | = NaEd / NRd,s,c = 1.20 > 1"}));
    // The connection check at 120 % prints "1.20 > 1" with verdict «1334», and that single failure
    // clears the flag for the whole module.
    EXPECT_FALSE(m.allOK());
}

// Covers tension, plain shear and shear with lever arm, which share the title «1340» and can be
// told apart only by their detail lines. The European part leaves out plain shear; the Hong Kong
// part below covers it in its fire form.
TEST_F(EuropeanChecksTest, BoltChecksInTheEuropeanSymbols) {
    OpenEU m(rail);
    m.NachweisSchraubeN(kLoad, &load);
    m.NachweisSchraubeVHebelarm(kLoad, &load);
    // The moment line can be followed by hand: 120.00 · (1 - 4.00 / 10.00) = 72.00 kNcm. The 6.00
    // kN that ends the next line is the stored resistance, not the result of the numbers printed
    // before it.
    EXPECT_EQ(
        m.rows(),
        QStringList(
            {u8("«1340» (L1) | «300002»"), u8("  NEd | = 4.00 kN"),
             u8("  NRd,s,s | = NRk,s,s / γMs = 15.00 kN / 1.50 = 10.00 kN"),
             u8("  βN | = NEd / NRd,s,s = 0.40 ≤ 1"), u8("«1340» (L1) | «300002»"), u8("  VEd | = 2.00 kN"),
             u8("  MRk,s,s | = M0Rk,s,s · (1 - NEd/ NRd,s,s) = 120.00 kNcm · (1 - 4.00 / 10.00) = "
                "72.00 kNcm"),
             u8("  VRk,s | = αM · MRk,s / (e + t/2) = 2.0 · 72.00 kNcm / (2.0 + 1.5 / 2) cm = 6.00 kN"),
             u8("  VRd,s | = VRk,s / γMs = 6.00 kN / 1.50 = 4.00 kN"),
             u8("  βV | = VEd / VRd,s = 0.50 ≤ 1")}));

    // Fire; Hong Kong writes ch in the load, β and zero-resistance lines.
    fire(fwdR60);
    // With a resistance of zero there is no ratio to print, so the last line compares load and
    // resistance directly and has no symbol. The title keeps «300002», because the stored
    // utilisation is still 50.
    load.FQuerMitHebelarm->FVrds = 0;
    OpenHK hk(rail);
    hk.NachweisSchraubeN(kLoad, &load);
    hk.NachweisSchraubeV(kLoad, &load);
    hk.NachweisSchraubeVHebelarm(kLoad, &load);
    EXPECT_EQ(
        hk.rows(),
        QStringList(
            {u8("«1340» (L1) | «300002»"), u8("  Nch | = 4.00 kN"),
             u8("  NRd,s,s,fi | = NRk,s,s,fi / γMs,fi = 15.00 kN / 1.50 = 10.00 kN"),
             u8("  βN | = Nch / NRd,s,s,fi = 0.40 ≤ 1"), u8("«1340» (L1) | «300002»"),
             u8("  Vch | = 2.00 kN"), u8("  VRd,s,fi | = VRk,s,fi / γMs,fi = 12.00 kN / 1.50 = 8.00 kN"),
             u8("  βV | = Vch / VRd,s,fi = 0.25 ≤ 1"), u8("«1340» (L1) | «300002»"), u8("  Vch | = 2.00 kN"),
             u8("  MRk,s,s,fi | = M0Rk,s,s,fi · (1 - NEd/ NRd,s,s,fi) = 120.00 kNcm · (1 - 4.00 / "
                "10.00) = 72.00 kNcm"),
             u8("  VRk,s,fi | = αM · MRk,s,fi / (e + t/2) = 2.0 · 72.00 kNcm / (2.0 + 1.5 / 2) cm = "
                "6.00 kN"),
             u8("  VRd,s,fi | = VRk,s,fi / γMs,fi = 6.00 kN / 1.50 = 0.00 kN"),
             u8("   | 2.00 kN = Vch > VRd,s,fi = 0 kN")}));

    // Unperformed: the tension row with «1335», nothing of the shear checks.
    set(*load.FZugSchraube, 40);
    load.FZugSchraube->FNWGefuehrt = false;
    load.FQuerSchraube->FNWGefuehrt = false;
    load.FQuerMitHebelarm->FNWGefuehrt = false;
    OpenEU none(rail);
    none.NachweisSchraubeN(kLoad, &load);
    none.NachweisSchraubeV(kLoad, &load);
    none.NachweisSchraubeVHebelarm(kLoad, &load);
    // The two shear checks leave no title when unperformed, unlike the tension check, which keeps
    // its title and the «1335» line.
    EXPECT_EQ(none.rows(), QStringList({u8("«1340» (L1) | "), u8("  «1335» | ")}));
}

// The load and the stored resistance are the same in all cases; what changes is the formula text
// with its factors and indices, and the load symbol of the module.
TEST_F(EuropeanChecksTest, PullOutByConcreteFireAndModule) {
    struct Case {
        const char* name;
        bool hongKong, lightweight;
        TFeuerwiderstandsdauer fire;
        const char* resistance;
        const char* beta;
    };
    // λ appears in the European lightweight row and is missing from the Hong Kong one. Under fire
    // a factor stands in front, 0.25 at R90 and 0.20 at R120, and γMc,fi takes the place of γMp.
    // Only the forms without λ and fire factor multiply out to 11.20: 10.00 · 1.20 · 1.4 / 1.50.
    const Case cases[] = {
        {"normal", false, false, fwdNone,
         "  NRd,p | = NRk,p · ψc · ψucr,N / γMp = 10.00 kN · 1.20 · 1.4 / 1.50 = 11.20 kN",
         "  βN | = NaEd / NRd,p = 0.27 ≤ 1"},
        {"lightweight", false, true, fwdNone,
         "  NRd,p | = NRk,p · λ · ψc · ψucr,N / γMp = 10.00 kN · 0.67 · 1.20 · 1.4 / 1.50 = 11.20 kN",
         "  βN | = NaEd / NRd,p = 0.27 ≤ 1"},
        {"HK lightweight", true, true, fwdNone,
         "  NRd,p | = NRk,p · ψc · ψucr,N / γMp = 10.00 kN · 1.20 · 1.4 / 1.50 = 11.20 kN",
         "  βN | = Nach / NRd,p = 0.27 ≤ 1"},
        {"R90", false, false, fwdR90,
         "  NRd,p,fi | = 0.25 · NRk,p · ψc · ψucr,N / γMc,fi = 0.25 · 10.00 kN · 1.20 · 1.4 / 1.50 = 11.20 "
         "kN",
         "  βN | = NaEd / NRd,p,fi = 0.27 ≤ 1"},
        {"R120", false, false, fwdR120,
         "  NRd,p,fi | = 0.20 · NRk,p · ψc · ψucr,N / γMc,fi = 0.20 · 10.00 kN · 1.20 · 1.4 / 1.50 = 11.20 "
         "kN",
         "  βN | = NaEd / NRd,p,fi = 0.27 ≤ 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fire(c.fire);
        position->Material().FBetonguete = c.lightweight ? bgLC25_28 : bgC25_30;
        const QStringList rows =
            rowsOf(c.hongKong, [this](auto& m) { m.NachweisHerausziehen(kAnchor, &anchor); });
        EXPECT_EQ(rows,
                  Rows({"«1342» (A2) | «300002»", c.hongKong ? "  Nach | = 3.00 kN" : "  NaEd | = 3.00 kN",
                        c.resistance, c.beta}));
    }
}

// Checks the full Y rows once without fire, then for each case only the lines that change, and
// holds the X check to the same text.
TEST_F(EuropeanChecksTest, PryOutByConcreteFireReinforcementAndChannelPosition) {
    // These are rows 3 to 6 of the standard form, the part behind title, load and basic
    // resistance.
    const char* plainLines[] = {"  NRk,c | = N0Rk,c · αs,N · αc,N · αe,N · ψre,N · ψucr,N",
                                "   | = 30.00 kN · 0.90 · 0.95 · 1.00 · 1.00 · 1.40 = 25.00 kN",
                                "  VRd,cp | = k5 · NRk,c / γMc = 2.00 · 25.00 kN / 1.50 = 33.33 kN",
                                "  βV | = VaEd / VRd,cp = 0.06 ≤ 1"};
    {
        // Runs before the loop, since the loop overwrites grade, reinforcement and channel
        // position. Here the fixture's C25/30 is still set and gives the cube strength 30 in
        // "300.5".
        OpenEU m(rail);
        m.NachweisPryoutY(kAnchor, &anchor);
        EXPECT_EQ(
            m.rows(),
            Rows({"«20000034» Y  (A2) | «300002»", "  VayEd | = 2.00 kN",
                  "  N0Rk,c | = 8.5 · αch · f0.5ck,cube · h1.5ef = 8.5 · 0.90 · 300.5 · 1001.5 = 30.00 kN",
                  plainLines[0], plainLines[1], plainLines[2], plainLines[3]}));
    }
    struct Case {
        const char* name;
        bool hongKong;
        TFeuerwiderstandsdauer fire;
        bool lightweight, reinforcement, twoRails;
        std::vector<std::pair<int, const char*>> lines; // index in the y check's rows, expected row
    };
    const Case cases[] = {
        {"R90 whatever the grade",
         false,
         fwdR90,
         false,
         false,
         false,
         {{2, "  N0Rk,c,fi | = hef / 200 · 8.5 · αch · f0.5ck,cube · h1.5ef = 100.00 / 200 · 8.5 · 0.90 · "
              "250.5 · "
              "1001.5 = 30.00 kN"},
          {3, "  NRk,c,fi | = N0Rk,c,fi · αs,N · αc,N · αe,N · ψre,N · ψucr,N"},
          {5, "  VRd,cp,fi | = k5 · NRk,c,fi / γMc,fi = 2.00 · 25.00 kN / 1.50 = 33.33 kN"},
          {6, "  βV | = VaEd / VRd,cp,fi = 0.06 ≤ 1"}}},
        {"R120",
         false,
         fwdR120,
         false,
         false,
         false,
         {{2, "  N0Rk,c,fi | = 0.8 · hef / 200 · 8.5 · αch · f0.5ck,cube · h1.5ef = 0.8 · 100.00 / 200 · 8.5 "
              "· 0.90 · "
              "250.5 · 1001.5 = 30.00 kN"}}},
        {"HK lightweight R60",
         true,
         fwdR60,
         true,
         false,
         false,
         {{1, "  Vaych | = 2.00 kN"},
          {2, "  N0Rk,c | = 8.5 · λ · αch · f0.5ck,cube · h1.5ef = 8.5 · 0.67 · 0.90 · 280.5 · 1001.5 = "
              "30.00 kN"},
          {6, "  βV | = Vach / VRd,cp,fi = 0.06 ≤ 1"}}},
        {"reinforcement, two rails",
         false,
         fwdNone,
         false,
         true,
         true,
         {{3, "  NRk,c | = N0Rk,c · ψA,N · αs,N · αc,N · αe,N · ψre,N · ψucr,N"},
          {4, "   | = 30.00 kN · 0.80 · 0.90 · 0.95 · 1.00 · 1.00 · 1.40 = 25.00 kN"},
          {5, "  VRd,cp | = 0.75 · k5 · NRk,c / γMc = 0.75 · 2.00 · 25.00 kN / 1.50 = 33.33 kN"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fire(c.fire);
        // The normal grade here is C40/50 and not the fixture's C25/30, so that a printed 25 under
        // fire cannot be mistaken for a strength taken from the grade.
        position->Material().FBetonguete = c.lightweight ? bgLC25_28 : bgC40_50;
        // Enabled reinforcement brings the factor 0.75 into the resistance line. Only the Y
        // reinforcement is switched on, yet the X check is expected to show the factor too.
        position->ReinforcementShear().ZulageY().FEnabled = c.reinforcement;
        // Two rails on a bracket add ψA,N = 0.80 to the product of factors; with the other
        // position the factor is not written, although the record holds it.
        position->Geometry().FChannelPosition = c.twoRails ? cpTwoRailsBracket : cpDecke;
        const QStringList y = rowsOf(c.hongKong, [this](auto& m) { m.NachweisPryoutY(kAnchor, &anchor); });
        const QStringList x = rowsOf(c.hongKong, [this](auto& m) { m.NachweisPryoutX(kAnchor, &anchor); });
        // The case lines are addressed by index, so the row count has to be certain before any
        // element is read.
        ASSERT_EQ(y.size(), 7);
        ASSERT_EQ(x.size(), 7);
        EXPECT_EQ(x[0], u8("«20000034» X  (A2) | «300002»"));
        for (const auto& [index, row] : c.lines) {
            EXPECT_EQ(y[index], Rows({row})[0]);
            // The x check differs in its title and load line only.
            if (index > 1) {
                EXPECT_EQ(x[index], Rows({row})[0]);
            }
        }
    }
    // An unperformed record: the title row and «1335».
    anchor.FQuerXPryout->FNWGefuehrt = false;
    OpenEU m(rail);
    m.NachweisPryoutX(kAnchor, &anchor);
    EXPECT_EQ(m.rows(), Rows({"«20000034» X  (A2) | ", "  «1335» | "}));
}

namespace {

// Adds the tension records of the concrete cone, the supplementary reinforcement and the rebar
// anchorage to the steel and pull-out records of the base fixture.
class EuropeanTensionChecksTest : public EuropeanChecksTest {
protected:
    void SetUp() override {
        EuropeanChecksTest::SetUp();
        TZugBetonausbruchEU& c = *anchor.FZugBetonausbruch;
        set(c, 21);
        // The resistance fits the single-rail formula: 30 · 0.9 · 0.95 · 1.4 / 1.5 = 23.94, and 5
        // / 23.94 gives 21 %. FPsiAN = 0.8 is not part of it and shows up only in the two-rail
        // row.
        c.FNEda = 5, c.Falpha_ch = 0.9, c.Fhef = 100, c.FNrkc0 = 30, c.FPsiAN = 0.8, c.FAlpha_sn = 0.9,
        c.FAlpha_cn = 0.95, c.FAlpha_en = 1, c.FPsi_ren = 1, c.FPsi_ucrn = 1.4, c.FGammamc = 1.5,
        c.FNRdc = 23.94;
        TZugZulageBewehrungEU& z = *anchor.FZugZulagebewehrung;
        set(z, 50);
        z.FNEdrea = 6, z.FNRkre = 18, z.FGammaMsre = 1.5, z.FNRdre = 12;
        TZugVerbundversagenEU& v = *anchor.FZugVerbundversagen;
        set(v, 60);
        v.FNEdrea = 6, v.FNrda = 10;
        TZugBetonversagenRebarEU& r = *anchor.FZugBetonversagenRebar;
        // This record gets a utilisation without being marked as performed, because a performed
        // rebar check replaces the other tension checks. The tests that need it set FNWGefuehrt
        // themselves.
        r.FEta = 81;
        // The numbers follow from one another for a 12 mm bar: 40 kN over π / 4 · 12² mm² is
        // 353.68 N/mm², 12 / 4 · 353.68 / 2.7 = 392.98 mm, and 0.7 · 393 = 275.1 mm. The ratios
        // are 353.68 / 434.78 = 0.81 and 275.1 / 400 = 0.69, and the larger gives the 81 %.
        r.FNEda = 40, r.Ffctd = 1.2, r.Ffbd = 2.7, r.FSigmasd = 353.68, r.FSigmaRd = 434.78,
        r.FAuslastungStahl = 100, r.Flbrqd = 393, r.Flbrqd_max = 392.98, r.Fc_min = 80, r.Falpha2 = 0.7,
        r.Flb_ = 275.1, r.Flbmin = 117.89, r.Flb = 400;
        rail->CEN()->SetRebarAnchor_ds(12);
        rail->HK()->SetRebarAnchor_ds(16);
    }
};

} // namespace

// A performed rebar check stands alone, even when listing is on. Otherwise pull-out comes first,
// followed by the reinforcement pair if it governs or by the cone if it does not. With listing on
// both appear, the reinforcement before the cone.
TEST_F(EuropeanTensionChecksTest, TheDispatchChoosesByRebarPartReinforcementAndListing) {
    struct Case {
        const char* name;
        bool rebarPerformed, governs, listed;
        QStringList titles;
    };
    const Case cases[] = {
        {"rebar part", true, true, true, {u8("«20000334»")}},
        {"reinforcement governs", false, true, false, {u8("«1342»"), u8("«1344»"), u8("«1345»")}},
        {"cone governs", false, false, false, {u8("«1342»"), u8("«1343»")}},
        {"all listed", false, false, true, {u8("«1342»"), u8("«1344»"), u8("«1345»"), u8("«1343»")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anchor.FZugBetonversagenRebar->FNWGefuehrt = c.rebarPerformed;
        anchor.FBewehrungMassgebendN = c.governs;
        project.FNotDecisiveProofChecked = c.listed;
        EXPECT_EQ(titles(rowsOf(false, [this](auto& m) { m.NachweiseBetonZug(kAnchor, &anchor); })),
                  c.titles);
    }
    // A listed cone check that was not performed: its row and «1335»; no anchor: nothing.
    anchor.FZugBetonausbruch->FNWGefuehrt = false;
    // Both calls share one module, so the two expected rows also prove that the dispatch with a
    // null anchor added nothing.
    const QStringList rows = rowsOf(true, [this](auto& m) {
        m.NachweisBetonausbruchN(kAnchor, &anchor);
        m.NachweiseBetonZug(kAnchor, nullptr);
    });
    EXPECT_EQ(rows, Rows({"«1343» (A2) | ", "  «1335» | "}));
}

// Traces the cone check from the plain form to the two-rail lightweight form and on to R120.
// Grade, duration and channel position are changed step by step and carry over from one part to
// the next.
TEST_F(EuropeanTensionChecksTest, ConeLinesByConcreteFireAndChannelPosition) {
    EXPECT_EQ(rowsOf(false, [this](auto& m) { m.NachweisBetonausbruchN(kAnchor, &anchor); }),
              Rows({"«1343» (A2) | «300002»", "  NaEd | = 5.00 kN",
                    "  N0Rk,c | = 8.5 · αch · f0.5ck,cube · h1.5ef = 8.5 · 0.90 · 300.5 · 1001.5 = 30.00 kN",
                    "  NRd,c | = N0Rk,c · αs,N · αc,N · αe,N · ψre,N · ψucr,N / γMc",
                    "   | = 30.00 kN · 0.90 · 0.95 · 1.00 · 1.00 · 1.40 / 1.50 = 23.94 kN",
                    "  βN | = NaEd / NRd,c = 0.21 ≤ 1"}));

    // Hong Kong, two rails, lightweight concrete with fire: the λ form without fire index, then fire symbols.
    position->Geometry().FChannelPosition = cpTwoRailsBracket;
    position->Material().FBetonguete = bgLC25_28;
    fire(fwdR30);
    EXPECT_EQ(rowsOf(true, [this](auto& m) { m.NachweisBetonausbruchN(kAnchor, &anchor); }),
              Rows({"«1343» (A2) | «300002»", "  Nach | = 5.00 kN",
                    "  N0Rk,c | = 8.5 · λ · αch · f0.5ck,cube · h1.5ef = 8.5 · 0.67 · 0.90 · 280.5 · 1001.5 "
                    "= 30.00 kN",
                    "  NRd,c,fi | = N0Rk,c,fi · ψA,N · αs,N · αc,N · αe,N · ψre,N · ψucr,N / γMc,fi",
                    "   | = 30.00 kN · 0.80 · 0.90 · 0.95 · 1.00 · 1.00 · 1.40 / 1.50 = 23.94 kN",
                    "  βN | = Nach / NRd,c,fi = 0.21 ≤ 1"}));

    // Normal-weight concrete at R120: 25 for the cube strength and 0.8 in front.
    position->Material().FBetonguete = bgC40_50;
    fire(fwdR120);
    const QStringList r120 = rowsOf(false, [this](auto& m) { m.NachweisBetonausbruchN(kAnchor, &anchor); });
    ASSERT_EQ(r120.size(), 6);
    EXPECT_EQ(r120[2],
              Rows({"  N0Rk,c,fi | = 0.8 · hef / 200 · 8.5 · αch · f0.5ck,cube · h1.5ef = 0.8 · 100.00 / "
                    "200 · 8.5 · 0.90 · 250.5 · 1001.5 = 30.00 kN"})[0]);
}

// Follows the long rebar anchorage check line by line, then the short checks of the supplementary
// reinforcement.
TEST_F(EuropeanTensionChecksTest, RebarAnchorAndSupplementaryReinforcementLines) {
    anchor.FZugBetonversagenRebar->FNWGefuehrt = true;
    // An edge distance must exist for cd to be printed as a length, here 80 mm from Fc_min.
    // Without the edge the line reads ∞, while the record itself is unchanged.
    position->Geometry().FHasC1_1 = true;
    // The required length is printed with two precisions because the record holds it twice: Flbrqd
    // as 393.0 and Flbrqd_max as 392.98. The second one is used in the minimum length, 0.3 ·
    // 392.98 = 117.89.
    const QStringList tail = Rows(
        {"  lb,rqd | = ds / 4 · σsd / fbd = 12.0 mm / 4 · 353.68 N/mm² / 2.70 N/mm² = 393.0 mm",
         "  cd | = 80 mm", "   | 0.7 ≤ α2= 1 - 0.15 · (cd - ds) / ds ≤ 1.0", "  α2 | = 0.7",
         "  lbd | = α1 · α2 · α3 · α4 · α5 · lb,rqd = 1.0 · 0.7 · 1.0 · 1.0 · 1.0 · 393.0 mm = 275.1 mm",
         "  lb,min | = max(0.3 · lb,rqd; 10 · ds, 100 mm)= max(0.3 · 392.98 mm; 10 · 12.0 mm, 100 mm) = "
         "117.89 mm",
         "  βN | = max(σsd / σRd; lbd / lb) = max(353.68 N/mm² / 434.78 N/mm²; 275 mm / 400 mm) = 0.81 ≤ 1"});
    EXPECT_EQ(
        rowsOf(false, [this](auto& m) { m.NachweiseBetonZug(kAnchor, &anchor); }),
        Rows(
            {"«20000334» (A2) | «300002»", "  NaEd | = 40.00 kN",
             "  fbd | = 2.25 · η1 · η2 · fctd =  2.25 · 1.0 · 1.0 · 1.20 N/mm² = 2.70 N/mm²",
             "  σsd | = NaEd / (π / 4 · ds²) = 40.00 kN / (π / 4 · (12.0 mm)²) = 353.68 N/mm² ≤ 435 N/mm²"}) +
            tail);

    // Hong Kong: N^a_ch, the Hong Kong diameter; no edge: c_d = ∞; steel over 100 %: " > ".
    position->Geometry().FHasC1_1 = false;
    // The sign in the steel stress line follows FAuslastungStahl and not the printed stresses: 100
    // gives ≤ and 101 gives >, both beside 353.68 and 435.
    anchor.FZugBetonversagenRebar->FAuslastungStahl = 101;
    const QStringList hk = rowsOf(true, [this](auto& m) { m.NachweisRebarTailN(kAnchor, &anchor); });
    ASSERT_EQ(hk.size(), 11);
    EXPECT_EQ(hk[1], u8("  Nach | = 40.00 kN"));
    EXPECT_EQ(hk[3],
              Rows({"  σsd | = Nach / (π / 4 · ds²) = 40.00 kN / (π / 4 · (16.0 mm)²) = 353.68 N/mm² > 435 "
                    "N/mm²"})[0]);
    EXPECT_EQ(hk[5], u8("  cd | = ∞"));

    // The supplementary reinforcement: Hong Kong N_ch,re; fire indices.
    fire(fwdR60);
    EXPECT_EQ(
        rowsOf(true,
               [this](auto& m) {
                   m.NachweisZusatzbewehrungN(kAnchor, &anchor);
                   m.NachweisVerankerungN(kAnchor, &anchor);
               }),
        Rows({"«1344» (A2) | «300002»", "  Nch,re | = 6.00 kN",
              "  NRd,re,fi | = NRk,re,fi / γMs,fi = 18.00 kN / 1.50 = 12.00 kN",
              "  βN | = Nch,re / NRd,re,fi = 0.50 ≤ 1", "«1345» (A2) | «300002»", "  Nch,re | = 6.00 kN",
              "  NRd,a,fi | = 10.00 kN", "  βN | = Nch,re / NRd,a,fi = 0.60 ≤ 1"}));
    // Not performed: no rows.
    anchor.FZugZulagebewehrung->FNWGefuehrt = false;
    // An unperformed reinforcement check leaves no title, unlike the cone check, which keeps its
    // title and a «1335» line.
    EXPECT_TRUE(rowsOf(false, [this](auto& m) { m.NachweisZusatzbewehrungN(kAnchor, &anchor); }).isEmpty());
}

namespace {

// Adds the shear reinforcement records, and is itself the base of the edge fixture, whose dispatch
// test expects these checks behind the edges.
class EuropeanShearReinforcementTest : public EuropeanChecksTest {
protected:
    void SetUp() override {
        EuropeanChecksTest::SetUp();
        for (TQuerDozizoEU* d : {anchor.FQuerDozizo_Veda.get(), anchor.FQuerDozizo_Ved.get()}) {
            set(*d, 36);
            // Both variants add up to 15 (10 + 5 and 8 + 7), a tie on purpose of the first test.
            // The resistance is the smallest of 50 / 1.5 = 33.33, 15 / 1.5 / 1.2 = 8.33 and 30 /
            // 1.15 / 1.2 = 21.74, and 3 / 8.33 gives the 36 %.
            d->FVed = 3, d->FVrkcBond1 = 10, d->FVrkcHook1 = 5, d->FVrkcBond2 = 8, d->FVrkcHook2 = 7,
            d->FVrkcAsFyk1 = 40, d->FVrkcAsFyk2 = 30, d->FAlpha_p = 2.5, d->FC1Strich = 100, d->FVrkc0 = 25,
            d->FC1 = 150, d->FAlpha_sv = 0.9, d->FAlpha_cv = 1, d->FAlpha_hv = 1.1, d->FVrkcReMax = 50,
            d->FGammaMc = 1.5, d->FGammaMsre = 1.15, d->FExzentrizitaet = 1.2, d->FVrdRe = 8.33;
        }
        TQuerZulageBewehrungEU& z = *anchor.FQuerZulagebewehrung;
        set(z, 40);
        // Here the eccentricity also divides the resistance: 18 / 1.5 / 1.2 = 10, and 4 / 10 gives
        // 40 %.
        z.FVeda = 4, z.FVrkre = 18, z.FGammaMsre = 1.5, z.FExzentrizitaet = 1.2, z.FNrdre = 10;
        TQuerVerbundversagenEU& v = *anchor.FQuerVerbundversagen;
        set(v, 50);
        v.FVeda = 4, v.FNrdre = 8;
    }
};

} // namespace

// «1349» prints the record FQuerDozizo_Veda and «1350» the record FQuerDozizo_Ved, each on its own
// condition. The first has the extra lines for the upper limit, the second is shorter. For the
// steel the smaller sum is printed, 30.00 and not 40.00.
TEST_F(EuropeanShearReinforcementTest, AnchorReinforcementPartsAAndB) {
    // Equal sums of bond and hook: the first variant.
    EXPECT_EQ(rowsOf(false, [this](auto& m) { m.NachweisRueckhangbewehrungV(kAnchor, &anchor); }),
              Rows({"«1349» (A2) | «300002»", "  VaEd | = 3.00 kN",
                    "  VRk,c,re | = VRk,c,bond + VRk,c,hook = 10.00 kN + 5.00 kN = 15.00 kN",
                    "  V0Rk,c | = (αp · ψre,V) · f0.5ck,cube · c'1.51 = 2.50 · 300.5 · 1001.5 = 25.00 kN",
                    "  VRk,c,re,max | = 4.2 · c-0.121 · V0Rk,c · αs,V αc,V · αh,V",
                    "   | = 4.2 · 150-0.12 · 25.00 kN · 0.90 · 1.00 · 1.10 = 50.00 kN",
                    "  Σ(As · fyk) | = 30.00 kN",
                    "  VRd,re | = Min (VRk,c,re,max / γMc , VRk,c,re / γMc / x , Σ(As · fyk) /  γMs,re / x)",
                    "   | = Min (50.00 / 1.50 , 15.00 / 1.50 / 1.200 , 30.00 / 1.15 / 1.200) kN = 8.33 kN",
                    "  βV | = VaEd / VRd,re = 0.36 ≤ 1", "«1350» (A2) | «300002»", "  VEd | = 3.00 kN",
                    "  VRk,c,re | = VRk,c,bond + VRk,c,hook = 10.00 kN + 5.00 kN = 15.00 kN",
                    "  Σ(As · fyk) | = 30.00 kN",
                    "  VRd,re | = Min (VRk,c,re / γMc / x , Σ(As · fyk) / γMs,re / x)",
                    "   | = Min (15.00 /1.50 / 1.200 , 30.00 / 1.15 / 1.200) kN = 8.33 kN",
                    "  βV | = VEd / VRd,re = 0.36 ≤ 1"}));

    // Only the substitute load performed; the second variant smaller; lightweight concrete and R60 (Hong
    // Kong).
    anchor.FQuerDozizo_Veda->FNWGefuehrt = false;
    // Breaks the tie for the second record only: 8 + 6 = 14 is now below 10 + 5 = 15, so the
    // second pair must be printed. The first record keeps its tie and still prints 10.00 + 5.00
    // further down.
    anchor.FQuerDozizo_Ved->FVrkcHook2 = 6;
    const QStringList b = rowsOf(true, [this](auto& m) { m.NachweisRueckhangbewehrungV(kAnchor, &anchor); });
    ASSERT_EQ(b.size(), 7);
    EXPECT_EQ(b[0], u8("«1350» (A2) | «300002»"));
    EXPECT_EQ(b[1], u8("  Vch | = 3.00 kN"));
    EXPECT_EQ(b[2], Rows({"  VRk,c,re | = VRk,c,bond + VRk,c,hook = 8.00 kN + 6.00 kN = 14.00 kN"})[0]);

    anchor.FQuerDozizo_Veda->FNWGefuehrt = true;
    position->Material().FBetonguete = bgLC25_28;
    fire(fwdR60);
    const QStringList a = rowsOf(false, [this](auto& m) { m.NachweisRueckhangbewehrungV(kAnchor, &anchor); });
    // Ten rows of «1349» and seven of «1350», so the indices below all fall within the first
    // check.
    ASSERT_EQ(a.size(), 17);
    EXPECT_EQ(a[2], Rows({"  VRk,c,re,fi | = VRk,c,bond + VRk,c,hook = 10.00 kN + 5.00 kN = 15.00 kN"})[0]);
    EXPECT_EQ(
        a[3],
        Rows({"  V0Rk,c,fi | = (αp · ψre,V) · f0.5ck,cube · c'1.51 · λ = 2.50 · 280.5 · 1001.5 · 0.67 = "
              "25.00 kN"})[0]);
    EXPECT_EQ(a[4], Rows({"  VRk,c,re,max,fi | = 4.2 · c-0.121 · V0Rk,c,fi · αs,V αc,V · αh,V"})[0]);
    EXPECT_EQ(a[7],
              Rows({"  VRd,re,fi | = Min (VRk,c,re,max / γMc,fi , VRk,c,re / γMc,fi / x , Σ(As · fyk) /  "
                    "γMs,fi / x)"})[0]);
    EXPECT_EQ(a[9], Rows({"  βV | = VaEd / VRd,re,fi = 0.36 ≤ 1"})[0]);
}

// The pair is run twice: without fire through the European module, then at R60 through Hong Kong
// with the anchorage check switched off, which must vanish without a title.
TEST_F(EuropeanShearReinforcementTest, SteelAndAnchorageOfTheSupplementaryReinforcement) {
    const auto run = [this](auto& m) {
        m.NachweisZusatzbewehrungV(kAnchor, &anchor);
        m.NachweisVerankerungV(kAnchor, &anchor);
    };
    EXPECT_EQ(rowsOf(false, run),
              Rows({"«1344» (A2) | «300002»", "  VEd,re | = 4.00 kN",
                    "  NRd,re | = NRk,re / γMs,re / x = 18.00 kN / 1.50 / 1.200 = 10.00 kN",
                    "  βV | = VEd,re / NRd,re = 0.40 ≤ 1", "«1345» (A2) | «300002»", "  VEd,re | = 4.00 kN",
                    "  NRd,a | = 8.00 kN", "  βV | = VEd,re / NRd,a = 0.50 ≤ 1"}));
    fire(fwdR60);
    anchor.FQuerVerbundversagen->FNWGefuehrt = false;
    EXPECT_EQ(rowsOf(true, run),
              Rows({"«1344» (A2) | «300002»", "  Vch,re | = 4.00 kN",
                    "  NRd,re,fi | = NRk,re,fi / γMs,fi / x = 18.00 kN / 1.50 / 1.200 = 10.00 kN",
                    "  βV | = Vch,re / NRd,re,fi = 0.40 ≤ 1"}));
}

// The records are performed from the start, so it is the channel flag alone that decides whether
// these checks are written.
TEST_F(EuropeanShearReinforcementTest, RebarTailsOnSuitableChannelsOnly) {
    TQuerRebarTailsStahlEU& steel = *anchor.FQuerRebarTailsStahl;
    set(steel, 50);
    // 23 / 1.15 / 2 = 10 kN is the resistance, and 5 / 10 gives the 50 %.
    steel.FAs_Fyk = 23, steel.FGammaMsre = 1.15, steel.Fx = 2, steel.FV_Rdre = 10, steel.FVed = 5;
    TQuerRebarTailsVerbundEU& bond = *anchor.FQuerRebarTailsVerbund;
    set(bond, 40);
    bond.FVed = 5, bond.Fx = 1.2, bond.FNa_Ed = 6, bond.FEta1 = 1, bond.FEta2 = 1, bond.Ffctd = 1.2,
    bond.Ffbd = 2.7;
    // The design load is null here, and the rows still appear once the channel is suitable: the
    // records come from the anchor load.
    const auto run = [this](auto& m) { m.NachweiseKantenbewehrung(kAnchor, kLoad, &anchor, nullptr); };
    EXPECT_TRUE(rowsOf(false, run).isEmpty());

    rail->SetIsGeeignetFuerRebarTails(true);
    const QStringList eu = rowsOf(false, run), hk = rowsOf(true, run);
    ASSERT_GE(eu.size(), 9);
    ASSERT_EQ(hk.size(), eu.size());
    EXPECT_EQ(eu[0], u8("«20000442» (A2) | «300002»"));
    EXPECT_EQ(eu[4], u8("  max VEd | = 5.00 kN"));
    EXPECT_EQ(eu[5], u8("  βV | = max VEd / VRd,re = 5.00 kN / 10.00 kN = 0.50 ≤ 1"));
    EXPECT_EQ(hk[4], u8("  max VEd | = 5.00 kN"));
    // Hong Kong writes Vch in the β line but keeps VEd in the line above it, so the two modules
    // agree in row 4 and differ in row 5.
    EXPECT_EQ(hk[5], u8("  βV | = max Vch / VRd,re = 5.00 kN / 10.00 kN = 0.50 ≤ 1"));
    EXPECT_EQ(eu[6], u8("«20000443» (A2) | «300002»"));
    EXPECT_EQ(eu[7], u8("  NaEd | = max VEd · x  = 5.00 kN · 1.20 = 6.00 kN"));
    EXPECT_EQ(hk[7], u8("  Nach | = max VEd · x  = 5.00 kN · 1.20 = 6.00 kN"));
    // The European bond strength is f_ctd also in lightweight concrete.
    position->Material().FBetonguete = bgLC25_28;
    EXPECT_EQ(rowsOf(false, run)[8],
              u8("  fbd | = 2.25 · η1 · η2 · fctd= 2.25 · 1.0 · 1.0 · 1.20 N/mm2 = 2.70 N/mm2"));
    // The channel is still suitable at this point, so the empty result is due to the missing
    // anchor load; a design load alone gives no rows.
    EXPECT_TRUE(rowsOf(false, [this](auto& m) {
                    m.NachweiseKantenbewehrung(kAnchor, kLoad, nullptr, &load);
                }).isEmpty());
}

namespace {

// Adds the perpendicular and parallel edge records for four edges, all performed, on top of the
// shear reinforcement records.
class EuropeanEdgeChecksTest : public EuropeanShearReinforcementTest {
protected:
    void SetUp() override {
        EuropeanShearReinforcementTest::SetUp();
        for (TQuerBetonkantenbruchEU* e :
             {anchor.FQuerBetonkantenbruch1_1.get(), anchor.FQuerBetonkantenbruch1_2.get(),
              anchor.FQuerBetonkantenbruch2_1.get(), anchor.FQuerBetonkantenbruch2_2.get()}) {
            set(*e, 15);
            // 20 · 0.9 · 1 · 1.1 · 1 / 1.5 = 13.2 kN, and 2 / 13.2 gives the 15 %. FV0_C does not
            // enter the usual formula; it is printed in the rebar-tail form.
            e->FVEda = 2, e->FAlpha_P = 2.5, e->FC1 = 100, e->FVrkc0 = 20, e->FAlpha_sv = 0.9,
            e->FAlpha_cv = 1, e->FAlpha_hv = 1.1, e->FAlpha_90v = 1, e->FGammaMc = 1.5, e->FVRdc = 13.2,
            e->FV0_C = 3.5;
        }
        for (TQuerBetonkantenbruchParallelEU* e :
             {anchor.FQuerBetonkantenbruchPar1_1.get(), anchor.FQuerBetonkantenbruchPar1_2.get(),
              anchor.FQuerBetonkantenbruchPar2_1.get(), anchor.FQuerBetonkantenbruchPar2_2.get()}) {
            set(*e, 10);
            // 15 · 90000 / 45000 / 1.5 = 20 kN. The utilisation is set to 10 on its own and is
            // what the β line prints, whatever 1 / 20 would give.
            e->FVEda = 1, e->Fk1 = 2.4, e->Fdnom = 20, e->FAlpha = 0.1, e->Flf = 100, e->Fbeta = 0.05,
            e->FC1 = 100, e->FVrkc0 = 15, e->FAcv = 90000, e->FAcv0 = 45000, e->FPsi_sv = 1, e->FPsi_hv = 1,
            e->FPsi_Alphav = 1, e->FPsi_rev = 1, e->FGammaMc = 1.5, e->FVRdc = 20;
        }
    }
};

} // namespace

// When the reinforcement governs, the perpendicular checks at c11 and c12 give way to the four
// reinforcement checks, while the parallel ones and those at c21 and c22 stay. With listing on,
// both groups are written.
TEST_F(EuropeanEdgeChecksTest, TheDispatchChoosesEdgesAndReinforcement) {
    struct Case {
        const char* name;
        bool governs, listed;
        QStringList titles;
    };
    // The list for governing reinforcement. The other cases put their perpendicular checks in
    // front and append mid(1), because par,c11 has to stand between perp,c11 and perp,c12.
    const QStringList edges{u8("«1348» par,c11"), u8("«1348» par,c12"),  u8("«1348» perp,c21"),
                            u8("«1348» par,c21"), u8("«1348» perp,c22"), u8("«1348» par,c22")};
    const QStringList reinforcement{u8("«1344»"), u8("«1345»"), u8("«1349»"), u8("«1350»")};
    const Case cases[] = {
        {"reinforcement governs", true, false, edges + reinforcement},
        {"concrete governs", false, false,
         QStringList{u8("«1348» perp,c11"), u8("«1348» par,c11"), u8("«1348» perp,c12")} + edges.mid(1)},
        {"all listed", true, true,
         QStringList{u8("«1348» perp,c11"), u8("«1348» par,c11"), u8("«1348» perp,c12")} + edges.mid(1) +
             reinforcement},
    };
    anchor.FQuerBetonkantenbruch2_2->FNWGefuehrt = false; // an edge not checked leaves no trace
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anchor.FBewehrungMassgebendQuerY = c.governs;
        project.FNotDecisiveProofChecked = c.listed;
        QStringList expected = c.titles;
        // The tables name the full set of edges; the one switched off above is taken out here, so
        // that they still show the complete order.
        expected.removeAll(u8("«1348» perp,c22"));
        EXPECT_EQ(
            titles(rowsOf(false, [this](auto& m) { m.NachweiseBetonQuer(kAnchor, kLoad, &anchor, &load); })),
            expected);
    }
    EXPECT_TRUE(
        rowsOf(false, [this](auto& m) { m.NachweiseBetonQuer(kAnchor, kLoad, nullptr, &load); }).isEmpty());
}

// Each edge check takes six rows, so rows 0 to 5 are perp,c11, rows 6 to 11 par,c11, and perp,c12
// starts at row 12.
TEST_F(EuropeanEdgeChecksTest, PerpendicularParallelAndRebarTailForms) {
    const auto run = [this](auto& m) { m.NachweiseBetonQuer(kAnchor, kLoad, &anchor, &load); };
    const QStringList eu = rowsOf(false, run);
    ASSERT_GE(eu.size(), 12);
    EXPECT_EQ(eu.mid(0, 6),
              Rows({"«1348» perp,c11 (A2) | «300002»", "  VayEd | = 2.00 kN",
                    "  V0Rk,c | = (αp · ψre,V) · f0.5ck,cube · c1.51 = 2.50  · 300.5 · 1001.5 = 20.00 kN",
                    "  VRd,c | = V0Rk,c · αs,V · αc,V · αh,V · α90,V / γMc",
                    "   | = 20.00 kN · 0.90 · 1.00 · 1.10 · 1.00 / 1.50 = 13.20 kN",
                    "  βV | = VaEd / VRd,c = 0.15 ≤ 1"}));
    EXPECT_EQ(eu.mid(6, 6),
              Rows({"«1348» par,c11 (A2) | «300002»", "  VaxEd | = 1.00 kN",
                    "  V0Rk,c | = k1 · dnomα · lfβ · f0.5ck,cube · c1.51 = 2.40  · 20.00.1 · 100.00.1 · "
                    "300.5 · 1001.5 = "
                    "15.00 kN",
                    "  VRd,c | = V0Rk,c · Ac,V / A0c,V · ψs,V · ψh,V · ψα,V · ψre,V / γMc",
                    "   | = 15.00 kN · 90000.00 /  45000.00 · 1.00 · 1.00 · 1.00 · 1.00 / 1.50 = 20.00 kN",
                    "  βV | = VaEd / VRd,c = 0.10 ≤ 1"}));

    // Hong Kong: ch in the perpendicular checks, Ed in the parallel ones; rebar tails: c_{1,1} in its own
    // form; R120: 0.20 and 25 with two decimals.
    rail->SetIsGeeignetFuerRebarTails(true);
    fire(fwdR120);
    const QStringList hk = rowsOf(true, run);
    ASSERT_GE(hk.size(), 12);
    EXPECT_EQ(hk[0], u8("«1348» perp,c11 (A2) «20000191» | «300002»"));
    // The perpendicular load line says ch, while the parallel one in row 7 says Ed even in the
    // Hong Kong module.
    EXPECT_EQ(hk[1], u8("  Vaych | = 2.00 kN"));
    EXPECT_EQ(hk[2], Rows({"  V0Rk,c | = 0.20 · fck,cube0.5 · V0,c = 0.20 · 25.000.5 · 3.50 = 20.00 kN"})[0]);
    EXPECT_EQ(hk[3], Rows({"  VRd,c,fi | = V0Rk,c,fi · αs,V · αc,V · αh,V · α90,V / γMc,fi"})[0]);
    EXPECT_EQ(hk[5], Rows({"  βV | = Vach / VRd,c,fi = 0.15 ≤ 1"})[0]);
    EXPECT_EQ(hk[7], u8("  VaxEd | = 1.00 kN"));
    EXPECT_EQ(hk[11], Rows({"  βV | = VaEd / VRd,c,fi = 0.10 ≤ 1"})[0]);
    EXPECT_EQ(hk[14],
              Rows({"  V0Rk,c,fi | = 0.20 · (αp · ψre,V) · f0.5ck,cube · c1.51 = 0.20  · 2.50  · 250.5 · "
                    "1001.5 = 20.00 kN"})[0]);
}

TEST_F(EuropeanEdgeChecksTest, LightweightConcreteAndTheFireFormsUpToR90) {
    struct Case {
        const char* name;
        TBetonGuete grade;
        TFeuerwiderstandsdauer duration;
        bool rebarTails;
        // Lines 2, 3 and 5 of the check at c_{1,1}, line 2 of the parallel check at c_{1,1}.
        const char *perpendicular, *design, *beta, *parallel;
    };
    // At R30 and R90 the factor is 0.25 and the cube strength reads 25 for C25/30 as well as for
    // C40/50. Lightweight rows print their own 28 and λ = 0.67, with or without fire.
    const Case cases[] = {
        {"lightweight", bgLC25_28, fwdNone, false,
         "  V0Rk,c | = (αp · ψre,V) · λ · f0.5ck,cube · c1.51 = 2.50  · 0.67 · 280.5 · 1001.5 = 20.00 kN",
         "  VRd,c | = V0Rk,c · αs,V · αc,V · αh,V · α90,V / γMc", "  βV | = VaEd / VRd,c = 0.15 ≤ 1",
         "  V0Rk,c | = k1 · dnomα · lfβ · λ · f0.5ck,cube · c1.51 = 2.40  · 20.00.1 · 100.00.1 · 0.67 · "
         "280.5 · 1001.5 = 15.00 kN"},
        // Lightweight concrete keeps its one form of line 2 under fire; lines 3 and 5 take the fire symbols.
        {"lightweight R60", bgLC25_28, fwdR60, false,
         "  V0Rk,c | = (αp · ψre,V) · λ · f0.5ck,cube · c1.51 = 2.50  · 0.67 · 280.5 · 1001.5 = 20.00 kN",
         "  VRd,c,fi | = V0Rk,c,fi · αs,V · αc,V · αh,V · α90,V / γMc,fi",
         "  βV | = VaEd / VRd,c,fi = 0.15 ≤ 1",
         "  V0Rk,c | = k1 · dnomα · lfβ · λ · f0.5ck,cube · c1.51 = 2.40  · 20.00.1 · 100.00.1 · 0.67 · "
         "280.5 · 1001.5 = 15.00 kN"},
        {"R30", bgC25_30, fwdR30, false,
         "  V0Rk,c,fi | = 0.25 · (αp · ψre,V) · f0.5ck,cube · c1.51 = 0.25  · 2.50  · 250.5 · 1001.5 = 20.00 "
         "kN",
         "  VRd,c,fi | = V0Rk,c,fi · αs,V · αc,V · αh,V · α90,V / γMc,fi",
         "  βV | = VaEd / VRd,c,fi = 0.15 ≤ 1",
         "  V0Rk,c,fi | = 0.25 · k1 · dnomα · lfβ · f0.5ck,cube · c1.51 = 0.25  · 2.40  · 20.00.1 · 100.00.1 "
         "· 250.5 · 1001.5 = 15.00 kN"},
        {"R90", bgC40_50, fwdR90, false,
         "  V0Rk,c,fi | = 0.25 · (αp · ψre,V) · f0.5ck,cube · c1.51 = 0.25  · 2.50  · 250.5 · 1001.5 = 20.00 "
         "kN",
         "  VRd,c,fi | = V0Rk,c,fi · αs,V · αc,V · αh,V · α90,V / γMc,fi",
         "  βV | = VaEd / VRd,c,fi = 0.15 ≤ 1",
         "  V0Rk,c,fi | = 0.25 · k1 · dnomα · lfβ · f0.5ck,cube · c1.51 = 0.25  · 2.40  · 20.00.1 · 100.00.1 "
         "· 250.5 · 1001.5 = 15.00 kN"},
        // The rebar-anchorage form keeps V^{0}_{Rk,c} in line 2; up to R90 the cube strength has no decimals.
        {"rebar tails R60", bgC25_30, fwdR60, true,
         "  V0Rk,c | = 0.25 · fck,cube0.5 · V0,c = 0.25 · 250.5 · 3.50 = 20.00 kN",
         "  VRd,c,fi | = V0Rk,c,fi · αs,V · αc,V · αh,V · α90,V / γMc,fi",
         "  βV | = VaEd / VRd,c,fi = 0.15 ≤ 1", nullptr},
        {"rebar tails, lightweight", bgLC25_28, fwdNone, true,
         "  V0Rk,c | = λ  · fck,cube0.5 · V0,c = 0.67  · 28.000.5 · 3.50 = 20.00 kN",
         "  VRd,c | = V0Rk,c · αs,V · αc,V · αh,V · α90,V / γMc", "  βV | = VaEd / VRd,c = 0.15 ≤ 1",
         nullptr},
    };
    const auto run = [this](auto& m) { m.NachweiseBetonQuer(kAnchor, kLoad, &anchor, &load); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        position->Material().FBetonguete = c.grade;
        fire(c.duration);
        rail->SetIsGeeignetFuerRebarTails(c.rebarTails);
        const QStringList eu = rowsOf(false, run);
        ASSERT_GE(eu.size(), 12);
        EXPECT_EQ(eu[2], Rows({c.perpendicular})[0]);
        EXPECT_EQ(eu[3], Rows({c.design})[0]);
        EXPECT_EQ(eu[5], Rows({c.beta})[0]);
        // The rebar-tail cases leave this field null because they are about the form at c11; their
        // parallel row is not compared.
        if (c.parallel) {
            EXPECT_EQ(eu[8], Rows({c.parallel})[0]);
        }
    }
}

// Moves one edge check across the limit with the option off and on, and checks the verdict, the
// sign in the β line and the flag together.
TEST_F(EuropeanEdgeChecksTest, AtTheLimitTheVerdictFollowsThe105PercentOption) {
    struct Case {
        double eta;
        bool option105;
        const char *verdict, *beta;
    };
    // With the option off the limit is printed as 1, with it on as 1.00. The last case prints 1.05
    // and still fails, so the verdict follows the stored 105.5 and not the rounded text.
    const Case cases[] = {
        {100, false, "«300002»", "  βV | = VaEd / VRd,c = 1.00 ≤ 1"},
        {103, false, "«1334»", "  βV | = VaEd / VRd,c = 1.03 > 1"},
        {100, true, "«300002»", "  βV | = VaEd / VRd,c = 1.00 ≤ 1.00"},
        // The option's band between 100 and 105 % is fulfilled, marked " ≈ ".
        {103, true, "«300002»", "  βV | = VaEd / VRd,c = 1.03 ≈ 1.00"},
        {105.5, true, "«1334»", "  βV | = VaEd / VRd,c = 1.05 > 1.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eta);
        anchor.FQuerBetonkantenbruch1_1->FEta = c.eta;
        OpenEU m(rail);
        // The option belongs to the module, so the module is opened here and not through rowsOf,
        // and it has to be set before the builder runs.
        m.registry().Auslastung105 = c.option105;
        m.NachweiseBetonQuer(kAnchor, kLoad, &anchor, &load);
        const QStringList rows = m.rows();
        ASSERT_GE(rows.size(), 6);
        EXPECT_EQ(rows[0], u8("«1348» perp,c11 (A2) | ") + u8(c.verdict));
        EXPECT_EQ(rows[5], Rows({c.beta})[0]);
        // The other checks of this dispatch are far below 100 %, so the flag depends on the
        // changed edge alone. The verdict is turned into a string to compare its text and not two
        // pointers.
        EXPECT_EQ(m.allOK(), std::string(c.verdict) == "«300002»");
    }
}

TEST_F(EuropeanEdgeChecksTest, ARebarTailChannelWritesC11InTheRebarFormAndEndsWithItsEdgeReinforcement) {
    set(*anchor.FQuerRebarTailsStahl, 50);
    set(*anchor.FQuerRebarTailsVerbund, 40);
    rail->SetIsGeeignetFuerRebarTails(true);
    const QStringList rows =
        rowsOf(false, [this](auto& m) { m.NachweiseBetonQuer(kAnchor, kLoad, &anchor, &load); });
    const QStringList names = titles(rows);
    ASSERT_GE(names.size(), 3);
    // The whole row is read here, because titles() cuts behind the anchor suffix and would hide
    // the mark «20000191».
    EXPECT_EQ(rows[0], u8("«1348» perp,c11 (A2) «20000191» | «300002»"));
    EXPECT_EQ(names[2], u8("«1348» perp,c12"));
    // The next perpendicular check has no such mark in its title, which again limits the rebar
    // form to c11.
    EXPECT_TRUE(rows.contains(u8("«1348» perp,c12 (A2) | «300002»")));
    // The edge reinforcement checks must come last, behind the edges. Taking the final two names
    // keeps the test independent of how many checks stand before them.
    EXPECT_EQ(names.mid(names.size() - 2), QStringList({u8("«20000442»"), u8("«20000443»")}));
}
