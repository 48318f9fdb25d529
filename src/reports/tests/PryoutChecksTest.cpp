// The pry-out checks of the AS 5216 module across and along the channel: by concrete, fire class, channel
// position and the supplementary reinforcement of the y record.
#include "CheckRecords.h"
#include "CheckRows.h"

namespace {

// SetUp gives the three pry-out records different design loads, 3 and 7 for y and 1 for x, so the
// first printed line of a check shows which record it was taken from. googletest builds a new
// fixture for each test, so tests may change the records without restoring them.
class PryoutChecksTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The numbers are utilisation in percent, NRk,c and VRd,cp: 20, 16 and 21.44 are printed
        // as 0.20, 16.00 kN and 21.44 kN.
        fillPryout(*anchor.FQuerYPryout, 20, 16, 21.44);
        anchor.FQuerYPryout->FVeday = 3;
        fillPryout(*anchor.FQuerYPryoutWithReinforcement, 60, 12, 12.06);
        anchor.FQuerYPryoutWithReinforcement->FVeday = 7;
        fillPryout(*anchor.FQuerXPryout, 10, 16, 21.44);
        anchor.FQuerXPryout->FVedax = 1;
    }
    // Fire class, lightweight concrete (λ 1800 / 1200 - 0.83 → "0.7") and channel position of the position.
    void setup(TFeuerwiderstandsdauer aFire, bool aLightweight, TChannelPosition aChannelPosition) {
        setConcrete(*position, aFire, aLightweight, aChannelPosition);
    }

    TAnchorLoadAS5216 anchor;
    const QString suffix = QStringLiteral(" (A1)");
};

} // namespace

// Two choices are crossed here. FBewehrungMassgebendQuerY picks the y record, and the flag on the
// record itself adds the factor 0.75 to the resistance line of a y check. The fire class switches
// to the fi symbols, and the two-rail bracket under fire adds ψA,N.
TEST_F(PryoutChecksTest, LinesByConcreteFireAndPosition) {
    struct Case {
        const char* name;
        TFeuerwiderstandsdauer fire;
        bool lightweight;
        TChannelPosition channelPosition;
        // True runs NachweisPryoutX, which reads FQuerXPryout whatever the two flags below say;
        // false runs NachweisPryoutY.
        bool x;
        bool reinforcementGoverns; // FBewehrungMassgebendQuerY
        bool supplementary;        // FHasSupplementaryReinforcement of the records
        const char* row;
        QStringList lines;
    };
    // Results are printed as stored, not multiplied out again: where the reinforcement does not
    // govern, 0.67 · 0.75 · 2.00 · 16.00 would give 16.08, but the line ends with the record's
    // 21.44. Expected values must therefore follow the record and not the formula.
    const Case cases[] = {
        {"y normal", fwdNone, false, cpDecke, false, false, false, "«20000034» Y  (A1)|«300002»",
         Lines({"Vay,⁕ | = 3.00 kN", "N0Rk,c | = k1 · fc0.5 · hef1.5 = 8.9 · 250.5 · 1001.5 = 22.25 kN",
                "NRk,c | = N0Rk,c · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N",
                " | = 22.25 kN · 0.90 · 1.00 · 0.80 · 1.00  = 16.00 kN",
                "VRd,cp | = ϕMc · k8 · NRk,c = 0.67 · 2.00 · 16.00 kN = 21.44 kN",
                "βV | = Vay,⁕ / VRd,cp = 0.20 ≤ 1"})},
        // Lightweight concrete keeps its line 2 under fire; lines 3, 5 and 6 take the fire forms.
        {"y lightweight R60 two rails, reinforcement governs", fwdR60, true, cpTwoRailsBracket, false, true,
         true, "«20000034» Y  (A1)|«300002»",
         Lines({"Vay,⁕ | = 7.00 kN",
                "N0Rk,c | = λ · k1 · fc0.5 · hef1.5 = 0.7 · 8.9 · 250.5 · 1001.5 = 22.25 kN",
                "NRd,k,fi | = N0Rk,c,fi · ψA,N · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N",
                " | = 22.25 kN · 0.50 · 0.90 · 1.00 · 0.80 · 1.00  = 12.00 kN",
                "VRd,cp,fi | = 0.75 · k8 · NRk,c,fi · ϕMc,fi = 0.75 · 2.00 · 12.00 kN · 0.67 = 12.06 kN",
                "βV | = Vay,⁕ / VRd,cp,fi = 0.60 ≤ 1"})},
        {"y reinforcement governs, no fire", fwdNone, false, cpDecke, false, true, true,
         "«20000034» Y  (A1)|«300002»",
         Lines({"Vay,⁕ | = 7.00 kN", "N0Rk,c | = k1 · fc0.5 · hef1.5 = 8.9 · 250.5 · 1001.5 = 22.25 kN",
                "NRk,c | = N0Rk,c · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N",
                " | = 22.25 kN · 0.90 · 1.00 · 0.80 · 1.00  = 12.00 kN",
                "VRd,cp | = ϕMc · 0.75 · k8 · NRk,c = 0.67 · 0.75 · 2.00 · 12.00 kN = 12.06 kN",
                "βV | = Vay,⁕ / VRd,cp = 0.60 ≤ 1"})},
        // The plain y record when the reinforcement does not govern; its own flag still takes 0.75.
        {"y reinforcement does not govern", fwdNone, false, cpDecke, false, false, true,
         "«20000034» Y  (A1)|«300002»",
         Lines({"Vay,⁕ | = 3.00 kN", "N0Rk,c | = k1 · fc0.5 · hef1.5 = 8.9 · 250.5 · 1001.5 = 22.25 kN",
                "NRk,c | = N0Rk,c · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N",
                " | = 22.25 kN · 0.90 · 1.00 · 0.80 · 1.00  = 16.00 kN",
                "VRd,cp | = ϕMc · 0.75 · k8 · NRk,c = 0.67 · 0.75 · 2.00 · 16.00 kN = 21.44 kN",
                "βV | = Vay,⁕ / VRd,cp = 0.20 ≤ 1"})},
        // R120: 0.8 in the symbols and among the numbers; x never takes the factor 0.75.
        {"x R120", fwdR120, false, cpDecke, true, true, true, "«20000034» X  (A1)|«300002»",
         Lines({"Vax,⁕ | = 1.00 kN",
                "N0Rk,c,fi | = 0.8 · hef / 200 · k1 · fc0.5 · hef1.5 = 0.8 · 100.00 / 200 · 8.9 · 250.5 · "
                "1001.5 = 22.25 kN",
                "NRd,k,fi | = N0Rk,c,fi · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N",
                " | = 22.25 kN · 0.90 · 1.00 · 0.80 · 1.00  = 16.00 kN",
                "VRd,cp,fi | = ϕMc,fi · k8 · NRk,c,fi = 0.67 · 2.00 · 16.00 kN = 21.44 kN",
                "βV | = Vax,⁕ / VRd,cp,fi = 0.10 ≤ 1"})},
        {"x two rails R30", fwdR30, false, cpTwoRailsBracket, true, false, false,
         "«20000034» X  (A1)|«300002»",
         Lines({"Vax,⁕ | = 1.00 kN",
                "N0Rk,c,fi | = hef / 200 · k1 · fc0.5 · hef1.5 = 100.00 / 200 · 8.9 · 250.5 · 1001.5 = 22.25 "
                "kN",
                "NRd,k,fi | = N0Rk,c,fi · ψA,N · ψch,s,N · ψch,e,N · ψch,c,N · ψre,N",
                " | = 22.25 kN · 0.50 · 0.90 · 1.00 · 0.80 · 1.00  = 16.00 kN",
                "VRd,cp,fi | = ϕMc,fi · k8 · NRk,c,fi = 0.67 · 2.00 · 16.00 kN = 21.44 kN",
                "βV | = Vax,⁕ / VRd,cp,fi = 0.10 ≤ 1"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup(c.fire, c.lightweight, c.channelPosition);
        anchor.FBewehrungMassgebendQuerY = c.reinforcementGoverns;
        // The flag goes to all three records, so the choice of the record cannot be mistaken for
        // the choice of the factor. The casts give the pointers one common type, which the braced
        // list needs to deduce its element type.
        for (TCustomQuerPryOutEN1992_4* r :
             {static_cast<TCustomQuerPryOutEN1992_4*>(anchor.FQuerXPryout.get()),
              static_cast<TCustomQuerPryOutEN1992_4*>(anchor.FQuerYPryout.get()),
              static_cast<TCustomQuerPryOutEN1992_4*>(anchor.FQuerYPryoutWithReinforcement.get())})
            r->FHasSupplementaryReinforcement = c.supplementary;
        AS m;
        if (c.x)
            m.NachweisPryoutX(suffix, &anchor);
        else
            m.NachweisPryoutY(suffix, &anchor);
        EXPECT_EQ(m.rows(), QStringList{QString::fromUtf8(c.row)});
        EXPECT_EQ(m.lines(), c.lines);
        // Only the last line carries a verdict; the numeric line has an empty symbol cell.
        ASSERT_EQ(m.level4().size(), 6u);
        // Index 3 is the line that repeats the product in numbers. Its symbol cell is compared
        // with Rich of an empty text because the cells hold what Rich returns.
        EXPECT_EQ(m.level4()[3]->s1, m.Rich(QString()));
    }
}

TEST_F(PryoutChecksTest, NotPerformedFailingAndNoAnchor) {
    // Not performed: the row without verdict and «1335».
    anchor.FQuerXPryout->FNWGefuehrt = false;
    {
        AS m;
        m.NachweisPryoutX(suffix, &anchor);
        EXPECT_EQ(m.rows(), QStringList{QStringLiteral("«20000034» X  (A1)|")});
        EXPECT_EQ(m.lines(), QStringList{QStringLiteral("«1335» | ")});
        // A check that was not performed does not count as failed, so the overall flag of the
        // module stays set.
        EXPECT_TRUE(m.allOK());
    }
    // Failing: «1334» on the row, FAllOK cleared, " > 1" on the last line.
    anchor.FQuerYPryout->FEta = 120;
    {
        AS m;
        // The plain y record with its 120 is read because FBewehrungMassgebendQuerY is left at its
        // default here; 120 percent is printed as 1.20.
        m.NachweisPryoutY(suffix, &anchor);
        EXPECT_EQ(m.rows(), QStringList{QStringLiteral("«20000034» Y  (A1)|«1334»")});
        EXPECT_TRUE(m.lines().last().endsWith(QStringLiteral("= 1.20 > 1")));
        EXPECT_FALSE(m.allOK());
    }
    AS m;
    // Both directions run on one module, so an empty row list shows that neither prints a heading
    // when the anchor is null.
    m.NachweisPryoutY(suffix, nullptr);
    m.NachweisPryoutX(suffix, nullptr);
    EXPECT_TRUE(m.rows().isEmpty());
}
