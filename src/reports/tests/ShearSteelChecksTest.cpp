// The steel checks under shear of the AS 5216 and EN 1992-4 modules in both directions.
#include "CheckRows.h"
#include "catalog/DBRailData.h"

namespace {

// Each value selects one module method in run(): the anchor, connection or lip check in x or y
// direction.
enum class Builder { AnkerVx, AnkerVy, VerbindungVx, VerbindungVy, LippeVx, LippeVy };

// Fills the shear records with fixed numbers, so that a test only chooses module, method, record
// variant and fire rating. The expected rows print the stored results instead of recomputing them:
// AS lips x shows 6.00 kN although 0.67 · 12.00 · 0.90 is about 7.2. The fields of a record
// therefore need not agree with each other.
class ShearSteelChecksTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The counter gives the x record a force of 4, the first y record 5 and the second 6, with
        // all other fields equal. The printed force thus reveals which record was read: tna1 must
        // show 5.00 kN and tna2 6.00 kN. Reordering the list breaks the expected rows.
        int i = 0;
        for (auto* a : {static_cast<TCustomNachweisQuerAnkerEU*>(anchor.FQuerAnkerX.get()),
                        static_cast<TCustomNachweisQuerAnkerEU*>(anchor.FQuerAnkerY1.get()),
                        static_cast<TCustomNachweisQuerAnkerEU*>(anchor.FQuerAnkerY2.get())}) {
            a->FNWGefuehrt = true;
            // Utilisation in percent, printed as a ratio. It is independent of the forces: the
            // second y record shows 0.25 although 6 / 16 is 0.375.
            a->FEta = 25;
            a->FVEda = 4 + i++;
            a->FVRksa = 20;
            a->FGammaMsav = 1.25;
            a->FVrdsa = 16;
        }
        i = 0;
        for (auto* c : {static_cast<TCustomNachweisQuerAnkerSchieneEU*>(anchor.FQuerXAnkerSchiene.get()),
                        static_cast<TCustomNachweisQuerAnkerSchieneEU*>(anchor.FQuerYAnkerSchiene1.get()),
                        static_cast<TCustomNachweisQuerAnkerSchieneEU*>(anchor.FQuerYAnkerSchiene2.get())}) {
            c->FNWGefuehrt = true;
            c->FEta = 52;
            c->FVEda = 4 + i++;
            // The force that the y rows expect with rebar tails and tna1: 5.00 · 1.25 = 6.25, and
            // 6.25 / 12 gives the 0.52 held in FEta.
            c->FVEdac = 6.25;
            c->FVRksc = 18;
            c->FGammaMscav = 1.5;
            c->FVrdsc = 12;
        }
        i = 0;
        for (auto* l :
             {static_cast<TCustomQuerAufbiegungSchieneEN1992_4*>(load.FQuerXAufbiegungSchiene.get()),
              static_cast<TCustomQuerAufbiegungSchieneEN1992_4*>(load.FQuerYAufbiegungSchiene1.get()),
              static_cast<TCustomQuerAufbiegungSchieneEN1992_4*>(load.FQuerYAufbiegungSchiene2.get())}) {
            l->FNWGefuehrt = true;
            l->FEta = 50;
            l->FVEd_cb = 2 + i++;
            l->FVrks_l = 12;
            // Differs from FVrks_l so that the row shows which of the two was taken: 14 is
            // expected in the EN rows for y, 12 in the EN rows for x and in both AS rows.
            l->FVRks_l_0 = 14;
            l->FPsilV = 0.9;
            l->FGammaMs_l = 1.5;
            // Appears only in the EN x row without fire, where 12.00 · 0.90 / (1.50 · 1.20) =
            // 6.00. The other lip rows carry no γinst.
            l->FGammaInst = 1.2;
            l->FVrds = 6;
        }
        // The factor shown in the connection rows for y with rebar tails. The x case with rebar
        // tails expects the plain 4.00 kN.
        rail->EN1992_4()->SetRebartail_Eta(1.25);
    }
    // A template, because it serves both the AS and the EN module type. The selection goes into
    // the anchor field and the rail field alike, so the same argument works for the methods that
    // take the anchor and for those that take the design load.
    template <class M> void run(M& aModule, Builder aBuilder, TNachweisAuswahl aSelection) {
        TInteraktionResultEN1992_4 interaction;
        interaction.NachweisAnchorStahl = aSelection;
        interaction.NachweisLoadRail = aSelection;
        aModule.setRail(rail);
        // There is no default branch: a new Builder value without a case here would call nothing
        // and leave the module without rows.
        switch (aBuilder) {
        case Builder::AnkerVx:
            aModule.NachweisAnkerVx(suffix, &anchor, interaction);
            break;
        case Builder::AnkerVy:
            aModule.NachweisAnkerVy(suffix, &anchor, interaction);
            break;
        case Builder::VerbindungVx:
            aModule.NachweisVerbindungVx(suffix, &anchor, interaction);
            break;
        case Builder::VerbindungVy:
            aModule.NachweisVerbindungVy(suffix, &anchor, interaction);
            break;
        case Builder::LippeVx:
            aModule.NachweisLippeVx(suffix, &load, interaction);
            break;
        case Builder::LippeVy:
            aModule.NachweisLippeVy(suffix, &load, interaction);
            break;
        }
    }

    // GoogleTest builds a new fixture for each test, so records that one test changes or resets
    // are complete again in the next.
    TAnchorLoadAS5216 anchor;
    TDesignLoadAS5216 load;
    const QString suffix = QStringLiteral(" (A1)");
};

struct SteelCase {
    const char* name;
    bool en;
    Builder builder;
    TFeuerwiderstandsdauer fire;
    TNachweisAuswahl selection;
    bool rebarTails;
    // Title with direction and suffix, a bar, then the result text. The result stays empty when
    // the selection yields no record, as for anchor y with tnaNone. The suffix brings its own
    // leading space, hence the two spaces before (A1).
    const char* row;
    QStringList lines;
};

} // namespace

TEST_F(ShearSteelChecksTest, LinesByFamilyDirectionRecordAndFire) {
    // AS rows multiply by ϕ, the reciprocal of the stored γ (1 / 1.25 = 0.8, 1 / 1.5 = 0.67),
    // while EN rows divide by γ itself. A fire rating adds «,fi» to the symbols of the resistance
    // row but leaves the numbers as stored.
    const SteelCase cases[] = {
        {"AS anchor x, γ 1.25", false, Builder::AnkerVx, fwdNone, tnaNone, false, "«1337» X  (A1)|«300002»",
         Lines({"Vax,⁕ | = 4.00 kN", "VxRd,s,a | = ϕMs · VxRk,s,a = 0.8 · 20.00 kN = 16.00 kN",
                "βxV | = Vax,⁕ / VxRd,s,a = 0.25 ≤ 1"})},
        {"AS anchor y tna2 R30", false, Builder::AnkerVy, fwdR30, tna2, false, "«1337» Y  (A1)|«300002»",
         Lines({"Vay,⁕ | = 6.00 kN", "VyRd,s,a,fi | = ϕMs,fi · VyRk,s,a,fi = 0.8 · 20.00 kN = 16.00 kN",
                "βyV | = Vay,⁕ / VyRd,s,a,fi = 0.25 ≤ 1"})},
        {"EN anchor y tna1 R120", true, Builder::AnkerVy, fwdR120, tna1, false, "«1337» Y  (A1)|«300002»",
         Lines({"VayEd | = 5.00 kN", "VyRd,s,a,fi | = VyRk,s,a,fi / γMs,fi = 20.00 kN / 1.25 = 16.00 kN",
                "βyV | = VayEd / VyRd,s,a,fi = 0.25 ≤ 1"})},
        {"AS anchor y tnaNone", false, Builder::AnkerVy, fwdNone, tnaNone, false, "«1337» Y  (A1)|", {}},
        {"AS connection y, rebar tails", false, Builder::VerbindungVy, fwdNone, tna1, true,
         "«1338» Y  (A1)|«300002»",
         Lines({"Vay,⁕c | = 5.00 kN · 1.25 = 6.25 kN",
                "VyRd,s,c | = ϕMs · VyRk,s,c = 0.67 · 18.00 kN = 12.00 kN",
                "βyV | = Vay,⁕c / VyRd,s,c = 0.52 ≤ 1"})},
        {"EN connection y, rebar tails", true, Builder::VerbindungVy, fwdNone, tna1, true,
         "«1338» Y  (A1)|«300002»",
         Lines({"VayEd,c | = 5.00 kN · 1.25 = 6.25 kN",
                "VyRd,s,c | = VyRk,s,c / γMs = 18.00 kN / 1.50 = 12.00 kN",
                "βyV | = VayEd,c / VyRd,s,c = 0.52 ≤ 1"})},
        {"AS connection y", false, Builder::VerbindungVy, fwdNone, tna2, false, "«1338» Y  (A1)|«300002»",
         Lines({"Vay,⁕ | = 6.00 kN", "VyRd,s,c | = ϕMs · VyRk,s,c = 0.67 · 18.00 kN = 12.00 kN",
                "βyV | = Vay,⁕ / VyRd,s,c = 0.52 ≤ 1"})},
        {"EN connection x R60, rebar tails", true, Builder::VerbindungVx, fwdR60, tnaNone, true,
         "«1338» X  (A1)|«300002»",
         Lines({"VaxEd | = 4.00 kN", "VxRd,s,c,fi | = VxRk,s,c,fi / γMs,fi = 18.00 kN / 1.50 = 12.00 kN",
                "βxV | = VaxEd / VxRd,s,c,fi = 0.52 ≤ 1"})},
        {"AS lips x", false, Builder::LippeVx, fwdNone, tnaNone, false, "«1346» X  (A1)|«300002»",
         Lines({"Vcb,x,⁕ | = 2.00 kN",
                "VxRd,s,l | = ϕMs,l · V0,xRk,s,l · ψl,V = 0.67 · 12.00 kN · 0.90 = 6.00 kN",
                "βxV | = Vcb,x,⁕ / VxRd,s,l = 0.50 ≤ 1"})},
        {"AS lips y tna1 R60", false, Builder::LippeVy, fwdR60, tna1, false, "«1346» Y  (A1)|«300002»",
         Lines({"Vcb,y,⁕ | = 3.00 kN",
                "VyRd,s,l,fi | = ϕMs,fi · V0,yRk,s,l,fi · ψl,V = 0.67 · 12.00 kN · 0.90 = 6.00 kN",
                "βyV | = Vcb,y,⁕ / VyRd,s,l, fi = 0.50 ≤ 1"})},
        {"EN lips x", true, Builder::LippeVx, fwdNone, tnaNone, false, "«1346» X  (A1)|«300002»",
         Lines(
             {"Vcb,xEd | = 2.00 kN",
              "VxRd,s,l | = V0,xRk,s,l · ψl,V / (γMs,l · γinst) = 12.00 kN · 0.90 / (1.50 · 1.20) = 6.00 kN",
              "βxV | = Vcb,xEd / VxRd,s,l = 0.50 ≤ 1"})},
        {"EN lips x R90", true, Builder::LippeVx, fwdR90, tnaNone, false, "«1346» X  (A1)|«300002»",
         Lines({"Vcb,xEd | = 2.00 kN",
                "VxRd,s,l,fi | = V0,xRk,s,l,fi · ψl,V / γMs,fi = 12.00 kN · 0.90 / 1.50 = 6.00 kN",
                "βxV | = Vcb,xEd / VxRd,s,l,fi = 0.50 ≤ 1"})},
        {"EN lips y tna2", true, Builder::LippeVy, fwdNone, tna2, false, "«1346» Y  (A1)|«300002»",
         Lines({"Vcb,yEd | = 4.00 kN",
                "VyRd,s,l | = V0,yRk,s,l · ψl,V / γMs,l = 14.00 kN · 0.90 / 1.50 = 6.00 kN",
                "βyV | = Vcb,yEd / VyRd,s,l = 0.50 ≤ 1"})},
        {"EN lips y tna1 R30", true, Builder::LippeVy, fwdR30, tna1, false, "«1346» Y  (A1)|«300002»",
         Lines({"Vcb,yEd | = 3.00 kN",
                "VyRd,s,l,fi | = V0,yRk,s,l,fi · ψl,V / γMs,fi = 14.00 kN · 0.90 / 1.50 = 6.00 kN",
                "βyV | = Vcb,yEd / VyRd,s,l, fi = 0.50 ≤ 1"})},
    };
    for (const SteelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fire rating and rebar-tail suitability live in the shared position and rail, outside the
        // module, so each case has to set both or it would inherit those of the case before.
        position->Loads().FFeuerwiderstandsdauer = c.fire;
        rail->SetIsGeeignetFuerRebarTails(c.rebarTails);
        QStringList rows, lines;
        if (c.en) {
            // A module created per case keeps the rows of earlier cases out of the comparison,
            // which expects exactly one row.
            EN m;
            run(m, c.builder, c.selection);
            rows = m.rows();
            lines = m.lines();
        } else {
            AS m;
            run(m, c.builder, c.selection);
            rows = m.rows();
            lines = m.lines();
        }
        EXPECT_EQ(rows, QStringList{QString::fromUtf8(c.row)});
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(ShearSteelChecksTest, RecordStates) {
    // Not performed: the row and «1335»; a missing record: the row alone; no anchor: nothing.
    anchor.FQuerAnkerX->FNWGefuehrt = false;
    // tna1 selects this record in the y connection check below, so removing it produces the
    // missing-record state.
    anchor.FQuerYAnkerSchiene1.reset();
    AS m;
    run(m, Builder::AnkerVx, tna1);
    run(m, Builder::VerbindungVy, tna1);
    TInteraktionResultEN1992_4 interaction;
    // A null design load must add neither a row nor a line, which the two full-list comparisons
    // below confirm.
    m.NachweisLippeVy(suffix, nullptr, interaction);
    EXPECT_EQ(m.rows(), (QStringList{QStringLiteral("«1337» X  (A1)|"), QStringLiteral("«1338» Y  (A1)|")}));
    // The single line belongs to the anchor check that was not performed; the connection check
    // without a record contributes none.
    EXPECT_EQ(m.lines(), QStringList{QStringLiteral("«1335» | ")});
    // Over the limit: «1334», FAllOK cleared, " > 1" on the last line only.
    load.FQuerXAufbiegungSchiene->FEta = 130;
    EN e;
    run(e, Builder::LippeVx, tnaNone);
    EXPECT_EQ(e.rows(), QStringList{QStringLiteral("«1346» X  (A1)|«1334»")});
    EXPECT_FALSE(e.allOK());
    // The stored 130 percent becomes 1.30. value() returns an empty string for an index out of
    // range, so a list that is too short fails here instead of crashing.
    EXPECT_EQ(e.lines().value(2), Lines({"βxV | = Vcb,xEd / VxRd,s,l = 1.30 > 1"})[0]);
    EXPECT_FALSE(e.lines().value(1).contains(u'>'));
}
