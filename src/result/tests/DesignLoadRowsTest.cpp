// The design-load rows of EN 1992-4 and AS 5216: every check of a design load with distinct values, the rows
// by table order with their symbols, units and fire suffixes.
#include "OverviewFixture.h"

#include "foundation/GetResources.h"
#include "input/tests/support/WidgetTestSupport.h"

#include <QStandardItem>

namespace result {
namespace {

// Fills the checks of one design load with distinct numbers and compares the rows the result form
// prints below that load with an expected table. A table test calls an openWith helper, which
// opens a position, numbers the records through perform and builds the rail node; checkRows then
// reads that node back, while row composes the expected text from the same number k. FResult,
// FCount and node carry the state between these steps, and the records must be filled before
// showTree builds the rows. Because the number follows the order of the perform calls, a swapped
// record or a misplaced row shows up as a wrong number.
class DesignLoadRowsTest : public OverviewTest {
protected:
    // A fresh position of the design code with one candidate whose one load position holds one design load of
    // the family's class.
    template <class Load>
    Load& newDesignLoad(TProductMode aMode, const std::function<void(TZRBPosition&)>& aSetup) {
        open(aMode, aSetup);
        FResult = &addResult(kGalvanised, -1);
        TCustomLaststellung* ls = FResult->LaststellungsList().NewLaststellung(aMode, bvCEN, false, 100);
        // Restarts the numbering, so a test that opens a second position gets its first record as
        // 1 again.
        FCount = 0;
        // Load must be the class that NewDesignload creates for aMode, because the result of the
        // cast is dereferenced directly.
        return *dynamic_cast<Load*>(ls->Bemessungslasten().NewDesignload(aMode, false));
    }
    // The next record in table order: performed, utilisation k, demand k and resistance 10 k.
    void perform(TNachweis& aCheck, double& aDemand, double& aResistance) {
        // Counting before the assignments makes the first record 1. The third call, for example,
        // stores utilisation 3, demand 3 and resistance 30. The ratio of demand to resistance is
        // 10 % for each record filled here, so a row that worked out its percentage from the two
        // instead of taking FEta would show 10.00 % and fail the comparison for k other than 10.
        ++FCount;
        aCheck.FNWGefuehrt = true;
        aCheck.FEta = FCount;
        aDemand = FCount;
        aResistance = 10 * FCount;
    }
    void showTree() {
        // The rows show the records as they stand at this call. A test that changes a record later
        // has to clear the tree and add the rail node again.
        node = form->AddRailNode(FResult);
        form->tlResults->expandAllNodes();
    }

    // A channel whose one design load has every check of the family performed: record k (in table order,
    // from 1) at utilisation k, demand k and resistance 10 k (the rebar-tail records with aRebarTails only).
    TCustomDesignLoadEN1992_4& openWithChecks(TProductMode aMode, bool aRebarTails,
                                              const std::function<void(TZRBPosition&)>& aSetup = {}) {
        auto* load = &newDesignLoad<TCustomDesignLoadEN1992_4>(aMode, aSetup);
        // The order of the calls fixes the numbers in the expected tables: this record is 1, the
        // first Y variant 6, the X record 7, the dynamic record 9 and the rebar-tail pair 10 and
        // 11. Moving or inserting a call renumbers the rows that come after it.
        perform(*load->FZugProfilschenkel, load->FZugProfilschenkel->FNEd_cb,
                load->FZugProfilschenkel->FNRds_l);
        perform(*load->FZugSchraube, load->FZugSchraube->FNEd_cb, load->FZugSchraube->FNRds);
        perform(*load->FZugBiegungSchiene, load->FZugBiegungSchiene->FMEd_ch,
                load->FZugBiegungSchiene->FMRds_flex);
        perform(*load->FQuerYBiegungQEV, load->FQuerYBiegungQEV->FMuay, load->FQuerYBiegungQEV->FMRdy);
        perform(*load->FQuerSchraube, load->FQuerSchraube->FVEd_cb, load->FQuerSchraube->FVrds);
        perform(*load->FQuerYAufbiegungSchiene1, load->FQuerYAufbiegungSchiene1->FVEd_cb,
                load->FQuerYAufbiegungSchiene1->FVrds);
        // Both variants alike: whichever the interaction chooses prints row 6.
        TNachweis& second = *load->FQuerYAufbiegungSchiene2;
        // Set by hand because perform would advance FCount. The second variant repeats 6, 6 and 60
        // from the first, and the X record that follows still becomes 7.
        second.FNWGefuehrt = true, second.FEta = FCount;
        load->FQuerYAufbiegungSchiene2->FVEd_cb = FCount, load->FQuerYAufbiegungSchiene2->FVrds = 10 * FCount;
        perform(*load->FQuerXAufbiegungSchiene, load->FQuerXAufbiegungSchiene->FVEd_cb,
                load->FQuerXAufbiegungSchiene->FVrds);
        perform(*load->FQuerMitHebelarm, load->FQuerMitHebelarm->FVEd_cb, load->FQuerMitHebelarm->FVrds);
        perform(*load->FDynamicStahlversagen, load->FDynamicStahlversagen->FDeltaNEd,
                load->FDynamicStahlversagen->FDeltaNRds);
        if (aRebarTails) {
            // The rebar-tail records are reached through the concrete classes, so the generic
            // lambda is compiled for each of the two and the casts pick the one that fits the
            // load. A second run on the same load would renumber the pair to 12 and 13.
            auto rebar = [&](auto& d) {
                perform(*d.FQuerRebarTailsStahl, d.FQuerRebarTailsStahl->FVed,
                        d.FQuerRebarTailsStahl->FV_Rdre);
                perform(*d.FQuerRebarTailsVerbund, d.FQuerRebarTailsVerbund->Fl_bd,
                        d.FQuerRebarTailsVerbund->Flb);
            };
            if (auto* en = dynamic_cast<TDesignLoadEN1992_4*>(load)) rebar(*en);
            if (auto* as = dynamic_cast<TDesignLoadAS5216*>(load)) rebar(*as);
        }
        showTree();
        return *load;
    }
    // The same for the European family.
    void openWithEuropeanChecks(TProductMode aMode, bool aRebarTails,
                                const std::function<void(TZRBPosition&)>& aSetup = {}) {
        auto* load = &newDesignLoad<TDesignLoadEU>(aMode, aSetup);
        perform(*load->FZugProfilschenkel, load->FZugProfilschenkel->FNEd, load->FZugProfilschenkel->FNRds_l);
        perform(*load->FZugSchraube, load->FZugSchraube->FNEd, load->FZugSchraube->FNRdss);
        perform(*load->FZugBiegungSchiene, load->FZugBiegungSchiene->FMEd,
                load->FZugBiegungSchiene->FMRds_flex);
        perform(*load->FQuerSchraube, load->FQuerSchraube->FVEd, load->FQuerSchraube->FVrds);
        // This family counts X before Y: X is record 5 and Y is record 6, whereas the EN 1992-4
        // helper gives Y number 6 and X number 7.
        perform(*load->FQuerXAufbiegungSchiene, load->FQuerXAufbiegungSchiene->FVEd,
                load->FQuerXAufbiegungSchiene->FVrds);
        perform(*load->FQuerYAufbiegungSchiene, load->FQuerYAufbiegungSchiene->FVEd,
                load->FQuerYAufbiegungSchiene->FVrds);
        perform(*load->FQuerMitHebelarm, load->FQuerMitHebelarm->FVEd, load->FQuerMitHebelarm->FVrds);
        perform(*load->FDynamicStahlversagen, load->FDynamicStahlversagen->FDeltaNEd,
                load->FDynamicStahlversagen->FDeltaNRds);
        // Performed or not, the rebar-tail rows follow the flag.
        perform(*load->FQuerRebarTailsStahl, load->FQuerRebarTailsStahl->FVed,
                load->FQuerRebarTailsStahl->FV_Rdre);
        perform(*load->FQuerRebarTailsVerbund, load->FQuerRebarTailsVerbund->Fl_bd,
                load->FQuerRebarTailsVerbund->Flb);
        // perform has marked both records as performed, so the flags are corrected afterwards; the
        // numbers 9 and 10 stay in the records either way. The second record is left unperformed
        // even when aRebarTails is true, which lets the test show that its row does not depend on
        // its own flag.
        load->FQuerRebarTailsStahl->FNWGefuehrt = aRebarTails;
        load->FQuerRebarTailsVerbund->FNWGefuehrt = false;
        showTree();
    }
    // The same for the North-American families (both rebar-tail records performed).
    TDesignLoadUS& openWithUSChecks(TProductMode aMode,
                                    const std::function<void(TZRBPosition&)>& aSetup = {}) {
        auto* load = &newDesignLoad<TDesignLoadUS>(aMode, aSetup);
        perform(*load->FZugProfilschenkel, load->FZugProfilschenkel->FNua,
                load->FZugProfilschenkel->FNsl_phi);
        perform(*load->FZugSchraube, load->FZugSchraube->FNua, load->FZugSchraube->FNss_phi);
        perform(*load->FZugBiegungSchiene, load->FZugBiegungSchiene->FMUa,
                load->FZugBiegungSchiene->FMsflex_phi);
        perform(*load->FQuerYBiegungQEV, load->FQuerYBiegungQEV->FMuay, load->FQuerYBiegungQEV->FPhiMsy);
        perform(*load->FQuerSchraube, load->FQuerSchraube->FVua, load->FQuerSchraube->FVss_phi);
        perform(*load->FQuerYAufbiegungSchiene1, load->FQuerYAufbiegungSchiene1->FVua,
                load->FQuerYAufbiegungSchiene1->FVsl_phi);
        // Shares number 6 with the first variant and leaves FCount alone, as in openWithChecks.
        TNachweis& second = *load->FQuerYAufbiegungSchiene2;
        second.FNWGefuehrt = true, second.FEta = FCount;
        load->FQuerYAufbiegungSchiene2->FVua = FCount, load->FQuerYAufbiegungSchiene2->FVsl_phi = 10 * FCount;
        perform(*load->FQuerXAufbiegungSchiene, load->FQuerXAufbiegungSchiene->FVua,
                load->FQuerXAufbiegungSchiene->FVsl_phi);
        perform(*load->FQuerMitHebelarm, load->FQuerMitHebelarm->FVua, load->FQuerMitHebelarm->FVss_phi);
        // Without a dynamic record in this helper the rebar-tail pair gets 9 and 10. The numbers
        // tell the order of filling, not the place in the table: Canada prints 9 and 10 between 6
        // and 7.
        perform(*load->FQuerRebarTailsStahl, load->FQuerRebarTailsStahl->FV_ua,
                load->FQuerRebarTailsStahl->FPhiV_ca);
        perform(*load->FQuerRebarTailsVerbund, load->FQuerRebarTailsVerbund->Fl_d,
                load->FQuerRebarTailsVerbund->Fl_b);
        showTree();
        return *load;
    }
    // The rows below the design load's node, without the interaction rows: caption | utilisation | note.
    QStringList checkRows() const {
        QStringList rows;
        // Child 0 of the rail node is the anchor group and child 1 the group of design loads.
        // QStandardItem::child returns null for a missing row, so a tree without the group or the
        // load ends in a failed expectation with a dump and an empty list. EXPECT is needed here
        // because the ASSERT macros return without a value and cannot be used in a function that
        // returns one.
        QStandardItem* group = node->child(1);
        QStandardItem* load = group ? group->child(0) : nullptr;
        EXPECT_NE(load, nullptr) << dump().toStdString();
        for (int i = 0; load && i < load->rowCount(); ++i) {
            QStandardItem* row = load->child(i);
            // The interaction rows combine several records and therefore carry no single number k.
            // The rail's row, caption 1376, has its own test below.
            if (row->text() == GetResText(1376) || row->text() == GetResText(1377)) continue;
            rows << row->text() + QStringLiteral(" | ") +
                        form->tlResults->cellText(row, TfrmResultOverview::tlcAuslastung) +
                        QStringLiteral(" | ") +
                        form->tlResults->cellText(row, TfrmResultOverview::tlcHinweise);
        }
        return rows;
    }
    // Row k as checkRows would read it: row(1236, " Y", 6, ...) gives the caption with " Y", then
    // "6.00 %", then the note with demand 6 and resistance 60 in the same unit. The symbols are
    // read as UTF-8 because some contain Greek letters; the suffixes and units are plain ASCII.
    static QString row(int aText, const char* aSuffix, int k, const char* aDemand, const char* aResistance,
                       const char* aUnit) {
        const QString unit = QLatin1String(aUnit);
        // The note comes from the form's own GetNachweisText, so the tables check which symbols,
        // units and values reach it, not how it formats them. The literal texts in the imperial
        // test pin the format.
        return GetResText(aText) + QLatin1String(aSuffix) + QStringLiteral(" | %1.00 % | ").arg(k) +
               TfrmResultOverview::GetNachweisText(QString::fromUtf8(aDemand), unit, k,
                                                   QString::fromUtf8(aResistance), 10 * k, unit);
    }

    // The rail node added last, null until a tree has been built. A test that clears the tree must
    // assign it anew before it calls checkRows.
    QStandardItem* node = nullptr;

private:
    // The result that newDesignLoad added last and showTree displays. It is private, so the tests
    // fetch the same result through the position's ResultList.
    TParameterResult* FResult = nullptr;
    // Number of the record filled last, which is also its utilisation.
    int FCount = 0;
};

TEST_F(DesignLoadRowsTest, EN1992_4PrintsItsTableInOrder) {
    openWithChecks(pmEN1992_4_2018, true);
    form->resize(1100, 700);
    // The picture needs a visible window with a settled size. It only has to show that something
    // was drawn; the contents are compared as text below.
    input::showActive(form.get());
    EXPECT_TRUE(input::isDrawn(input::grabShot(*form, QStringLiteral("overview-en-rows"))));
    EXPECT_EQ(node->child(1)->child(0)->text(), GetResText(1219) + QStringLiteral(" 1"));
    // Row 6 is expected once although two Y records are filled. The moments in rows 3 and 4 are in
    // Nm, the lengths in row 11 in mm and the forces in kN.
    EXPECT_EQ(checkRows(), (QStringList{
                               row(1226, "", 1, "NEd,cb", "NRd,s,l", "kN"),
                               row(1227, "", 2, "NEd,cb", "NRd,s", "kN"),
                               row(1228, "", 3, "MEd,ch", "MRd,s,flex", "Nm"),
                               row(20010686, "", 4, "Mua,y", "MRd,flex,y", "Nm"),
                               row(1235, "", 5, "VEd,cb", "VRd,s", "kN"),
                               row(1236, " Y", 6, "VEd,cb,y", "VRd,s,y", "kN"),
                               row(1236, " X", 7, "VEd,cb,x", "VRd,s,x", "kN"),
                               row(1237, "", 8, "VEd,cb", "VRd,s", "kN"),
                               row(20000086, "", 9, "ΔNEd", "ΔNRd,s", "kN"),
                               row(20000446, "", 10, "VEd", "VRd,re", "kN"),
                               row(20000447, "", 11, "lbd", "lb", "mm"),
                           }));
}

// The fire rating is set in the setup callback and so is in place before the tree is built. Under
// R90 the resistances carry ",fi" except in row 4 and row 9. No rebar-tail record is filled, so
// the table ends at 9.
TEST_F(DesignLoadRowsTest, AS5216WithFireUsesItsSymbolsAndTheSuffix) {
    openWithChecks(pmAustralia, false, [](TZRBPosition& p) { p.Loads().FFeuerwiderstandsdauer = fwdR90; });
    EXPECT_EQ(checkRows(), (QStringList{
                               row(1226, "", 1, "Ncb*", "NRd,s,l,fi", "kN"),
                               row(1227, "", 2, "Ncb*", "NRd,s,fi", "kN"),
                               row(1228, "", 3, "Mch*", "MRd,s,flex,fi", "Nm"),
                               row(20010686, "", 4, "Mua,y*", "MRd,s,flex,y", "Nm"),
                               row(1235, "", 5, "Vcb*", "VRd,s,fi", "kN"),
                               row(1236, " Y", 6, "Vcb,y*", "VRd,s,y,fi", "kN"),
                               row(1236, " X", 7, "Vcb,x*", "VRd,s,x,fi", "kN"),
                               row(1237, "", 8, "Vcb*", "VRd,s,fi", "kN"),
                               row(20000086, "", 9, "ΔN*", "ΔNRd,s", "kN"),
                           }));
}

TEST_F(DesignLoadRowsTest, EuropePrintsItsTableAndTheRebarTailRowsByTheFlag) {
    openWithEuropeanChecks(pmEurope, true);
    EXPECT_EQ(checkRows(),
              (QStringList{
                  row(1226, "", 1, "NEd", "NRd,s,l", "kN"), row(1227, "", 2, "NEd", "NRd,s,s", "kN"),
                  row(1228, "", 3, "MEd", "MRd,s,flex", "Nm"), row(1235, "", 4, "VEd", "VRd,s", "kN"),
                  row(1236, " X", 5, "VEd,x", "VRd,s,x", "kN"), row(1236, " Y", 6, "VEd,y", "VRd,s,y", "kN"),
                  row(1237, "", 7, "VEd", "VRd,s", "kN"), row(20000086, "", 8, "ΔNEd", "ΔNRd,s", "kN"),
                  row(20000446, "", 9, "VEd", "VRd,re", "kN"),
                  row(20000447, "", 10, "lbd", "lb", "mm"), // not performed, printed by the flag
              }));
    // A second position in the same test, numbered from 1 again. With neither rebar-tail record
    // performed both rows disappear, which leaves 8 of the 10.
    openWithEuropeanChecks(pmEurope, false);
    EXPECT_EQ(checkRows().size(), 8);
}

// Row 4 names its demand "Vch,y" although its caption has no direction suffix, while row 7 uses
// plain "Vch". The dynamic row 8 stays without ",fi" under R60.
TEST_F(DesignLoadRowsTest, HongKongWithFireUsesItsSymbols) {
    openWithEuropeanChecks(pmHongKong, false,
                           [](TZRBPosition& p) { p.Loads().FFeuerwiderstandsdauer = fwdR60; });
    EXPECT_EQ(checkRows(), (QStringList{
                               row(1226, "", 1, "Nch", "NRd,s,l,fi", "kN"),
                               row(1227, "", 2, "Nch", "NRd,s,s,fi", "kN"),
                               row(1228, "", 3, "Mch", "MRd,s,flex,fi", "Nm"),
                               row(1235, "", 4, "Vch,y", "VRd,s,fi", "kN"),
                               row(1236, " X", 5, "Vch,x", "VRd,s,x,fi", "kN"),
                               row(1236, " Y", 6, "Vch,y", "VRd,s,y,fi", "kN"),
                               row(1237, "", 7, "Vch", "VRd,s,fi", "kN"),
                               row(20000086, "", 8, "ΔNch", "ΔNRd,s", "kN"),
                           }));
}

TEST_F(DesignLoadRowsTest, USMetricPrintsItsTableWithTheFireSuffixOnTheRebarTailRowsOnly) {
    // Rows 1 to 8 must print as they would without fire; only rows 9 and 10 take ",fi". The phi in
    // row 9 is a different Unicode character from the one in the rows above it, and the strings
    // are compared character by character, so the two must not be unified.
    openWithUSChecks(pmUSA_metric, [](TZRBPosition& p) { p.Loads().FFeuerwiderstandsdauer = fwdR30; });
    EXPECT_EQ(checkRows(), (QStringList{
                               row(1226, "", 1, "Nua", "φ * Nsl", "kN"),
                               row(1227, "", 2, "Nua", "φ * Nss", "kN"),
                               row(1228, "", 3, "Mua", "φ * Ms,flex", "Nm"),
                               row(20010686, "", 4, "Mua,y", "φ * Ms,flex,y", "Nm"),
                               row(1235, "", 5, "Vua", "φ * Vss", "kN"),
                               row(1236, " Y", 6, "Vua,y", "φ * Vsl,y", "kN"),
                               row(1236, " X", 7, "Vua,x", "φ * Vsl,x", "kN"),
                               row(1237, "", 8, "Vua", "φ * Vss", "kN"),
                               row(20000446, "", 9, "Vaua", "ϕ * Vca,fi", "kN"),
                               row(20000447, "", 10, "ld", "lb,fi", "mm"),
                           }));
}

// The rebar-tail records keep the numbers 9 and 10 from filling, so the expected order reads 6, 9,
// 10, 7, 8. The factor is written "R * " in the other rows but joined to the symbol, "RVca", in
// row 9.
TEST_F(DesignLoadRowsTest, CanadaPrintsTheRebarTailRowsAfterRowSix) {
    openWithUSChecks(pmCanada);
    EXPECT_EQ(checkRows(), (QStringList{
                               row(1226, "", 1, "Nua", "R * Nsl", "kN"),
                               row(1227, "", 2, "Nua", "R * Nss", "kN"),
                               row(1228, "", 3, "Mua", "R * Ms,flex", "Nm"),
                               row(20010686, "", 4, "Mua,y", "R * Ms,flex,y", "Nm"),
                               row(1235, "", 5, "Vua", "R * Vss", "kN"),
                               row(1236, " Y", 6, "Vua,y", "R * Vsl,y", "kN"),
                               row(20000446, "", 9, "Vaua", "RVca", "kN"),
                               row(20000447, "", 10, "ld", "lb", "mm"),
                               row(1236, " X", 7, "Vua,x", "R * Vsl,x", "kN"),
                               row(1237, "", 8, "Vua", "R * Vss", "kN"),
                           }));
}

TEST_F(DesignLoadRowsTest, USImperialPrintsWholePoundsAndThreeDecimalsOfBondLength) {
    TDesignLoadUS& load = openWithUSChecks(pmUSA_imperial);
    // These values overwrite records 1 and 10 after the helper has already built the tree, so the
    // rows are stale until the tree is rebuilt below. 1234.4 has a fraction that the whole pounds
    // must drop, and 7.25 needs a padded third decimal.
    load.FZugProfilschenkel->FNua = 1234.4;
    load.FZugProfilschenkel->FNsl_phi = 2000;
    load.FQuerRebarTailsVerbund->Fl_d = 7.25;
    load.FQuerRebarTailsVerbund->Fl_b = 12;
    form->ClearTree();
    node = form->AddRailNode(position->Result().ResultList()[0]);
    form->tlResults->expandAllNodes();
    const QStringList rows = checkRows();
    // Stops the test before the fixed indices 0, 2 and 9 are read from a shorter list.
    ASSERT_EQ(rows.size(), 10);
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("Nua = 1234 lbs ≤ φ * Nsl = 2000 lbs")))
        << rows[0].toStdString();
    // Record 3 was not overwritten and still holds demand 3 and resistance 30, now printed as
    // whole lbs-in.
    EXPECT_TRUE(rows[2].endsWith(QStringLiteral("Mua = 3 lbs-in ≤ φ * Ms,flex = 30 lbs-in")))
        << rows[2].toStdString();
    EXPECT_TRUE(rows[9].endsWith(QStringLiteral("ld = 7.250 in ≤ lb = 12.000 in"))) << rows[9].toStdString();
}

TEST_F(DesignLoadRowsTest, ANorthAmericanLoadReturnsAtLeastItsPrintedRows) {
    TDesignLoadUS& load = openWithUSChecks(pmUSA_metric);
    // 50 above what the load itself reports as its maximum, so the changed record is certain to
    // exceed that value. The expectation reads the group node, which means the figure has to pass
    // from the printed row through the load to its group.
    const double above = load.GetMaxAuslastung(true, 100, false) + 50;
    load.FQuerMitHebelarm->FEta = above; // row 8
    form->ClearTree();
    node = form->AddRailNode(position->Result().ResultList()[0]);
    EXPECT_GE(form->GetNodeResult(node->child(1))->Auslastung, above);
}

TEST_F(DesignLoadRowsTest, ADesignLoadWithoutChecksGivesItsNodeOnly) {
    open(pmEN1992_4_2018);
    // The result made with 42 already has a design load, but none of its checks is performed. The
    // load's node must then show 42.00 % from the load itself and have no rows below it.
    TParameterResult& r = addResult(kGalvanised, 42);
    node = form->AddRailNode(&r);
    QStandardItem* load = node->child(1)->child(0);
    EXPECT_EQ(load->text(), GetResText(1219) + QStringLiteral(" 1"));
    EXPECT_EQ(load->rowCount(), 0);
    EXPECT_EQ(form->tlResults->cellText(load, TfrmResultOverview::tlcAuslastung), QStringLiteral("42.00 %"));
}

TEST_F(DesignLoadRowsTest, TheRailInteractionRowFollowsTheRecord) {
    TCustomDesignLoadEN1992_4& load = openWithChecks(pmEN1992_4_2018, false);
    TInteraktionResultEN1992_4 r;
    // Asks the load for the same interaction record the form displays. The test does not prescribe
    // a formula; it follows the one the calculation reports in NachweisFormatRail.
    load.GetInteraktion(true, 100, r);
    QStandardItem* loadNode = node->child(1)->child(0);
    QStringList notes;
    for (int i = 0; i < loadNode->rowCount(); ++i)
        if (loadNode->child(i)->text() == GetResText(1376))
            notes << form->tlResults->cellText(loadNode->child(i), TfrmResultOverview::tlcHinweise);
    // With the alpha formula exactly one row is expected, with the same exponent printed three
    // times to one decimal and the total to two; "%%" prints a single percent sign. For the two
    // TR17080 formats nothing is checked, and any other format must give no rail interaction row.
    if (r.NachweisFormatRail == nfFormel3ThermePowerAlpha) {
        EXPECT_EQ(notes, QStringList{platform::Format(
                             QStringLiteral("βN^%.1f + βVx^%.1f + βVy^%.1f = %.2f %%"),
                             {r.alphaLoadRail, r.alphaLoadRail, r.alphaLoadRail, r.ValueLoadRail})});
    } else if (r.NachweisFormatRail != nfLaengsTR17080 && r.NachweisFormatRail != nfLaengsTR17080Infinite) {
        EXPECT_TRUE(notes.isEmpty());
    }
}

} // namespace
} // namespace result

namespace result {
namespace {

TEST_F(OverviewTest, EveryAnchorGetsItsNodeAtItsMaximum) {
    open(pmEN1992_4_2018);
    TParameterResult& r = addResult(kGalvanised, 30);
    TCustomLaststellung* ls = r.LaststellungsList()[0];
    // The result already holds one anchor in its first load position. The one added here becomes
    // index 1 and is captioned " 2", since the captions count from 1.
    ls->Ankerlasten().NewAnchorload(pmEN1992_4_2018, atR, false);
    auto* second = dynamic_cast<TAnchorLoadEN1992_4*>(ls->Ankerlasten()[1]);
    ASSERT_NE(second, nullptr);
    second->FQuerBetonkantenbruch1_1->FNWGefuehrt = true;
    // 55 lies above the 30 given to the result, so the second anchor is the one that decides the
    // group's value.
    second->FQuerBetonkantenbruch1_1->FEta = 55;
    QStandardItem* anchors = form->AddRailNode(&r)->child(0);
    ASSERT_EQ(anchors->rowCount(), 2);
    EXPECT_EQ(anchors->child(0)->text(), GetResText(1217) + QStringLiteral(" 1"));
    EXPECT_EQ(anchors->child(1)->text(), GetResText(1217) + QStringLiteral(" 2"));
    // The expected value is taken from the load itself, so the test holds however the maximum is
    // formed from the checks.
    const double m = second->GetMaxAuslastung(bvCEN, 100, false);
    EXPECT_EQ(form->GetNodeResult(anchors->child(1))->Auslastung, m);
    EXPECT_EQ(form->GetNodeResult(anchors)->Auslastung, m); // the group takes the largest
}

} // namespace
} // namespace result
