// The concrete edge-failure checks under shear of the AS 5216 and EN 1992-4 modules: across the channel
// (standard and rebar-tail form), along it, and at the QEV bracket positions.
#include "CheckRecords.h"
#include "CheckRows.h"

namespace {

// Each test fills a record with finished numbers, sets the concrete and fire class on the
// position, lets a builder append its rows and compares the text. The builders print the record's
// values and do not recompute them: the factors 0.67 · 20.00 · 0.90 · 1.10 · 1.20 would give
// 15.92, yet 15.00 is expected. The inputs therefore need not agree with each other, and a changed
// expectation means changed wording, format or choice of form.
class EdgeShearChecksTest : public ReportTest {
protected:
    // GoogleTest calls this before each test on a new fixture object, so a test may change the
    // records or the position settings without affecting the next one.
    void SetUp() override {
        ReportTest::SetUp();
        fillEdge(edge);
        fillParallel(parallel);
    }
    // Fire class and concrete (lightweight: λ = 1800 / 1200 - 0.83 → "0.67") of the position.
    void setup(TFeuerwiderstandsdauer aFire, bool aLightweight) {
        setConcrete(*position, aFire, aLightweight);
    }

    // Used by both forms across the channel, standard and rebar tail, so one set of values has to
    // serve both layouts.
    TQuerBetonkantenbruchEN1992_4 edge;
    // FPerpendicular is set by each case of AlongTheChannel before the builder runs.
    TQuerBetonkantenbruchParallelEN1992_4 parallel;
    const QString suffix = QStringLiteral(" (A1)");
    // Goes between the check title and the suffix. Both strings carry their own leading blank:
    // «1348» + " perp,c12" + " (A1)" gives "«1348» perp,c12 (A1)".
    const QString mark = QStringLiteral(" perp,c12");
};

// One run of a builder: which module, in which position state, with which formula lines. The name
// is used for the failure trace and does not affect the result.
struct EdgeCase {
    const char* name;
    // Chooses the module class in run(); true takes EN, false takes AS.
    bool en;
    TFeuerwiderstandsdauer fire;
    bool lightweight;
    // Plain text loses the raised and lowered digits, so exponents run into their base: "250.5" is
    // 25 to the power 0.5, "1001.3" is 100 to the power 1.3, and "25.000.5" is 25.00 to the power
    // 0.5.
    QStringList lines;
};

// Builds with a module created for this call, so lines of earlier cases cannot mix in. aBuild has
// to be a generic lambda, because both branches are compiled and pass it different module types.
// Only the en field is read here: the caller must have called setup() with the case's fire class
// and concrete beforehand, and compares the lines itself.
template <class F> QStringList run(const EdgeCase& aCase, F aBuild) {
    if (aCase.en) {
        EN m;
        aBuild(m);
        return m.lines();
    }
    AS m;
    aBuild(m);
    return m.lines();
}

const char* const kAsResistance = "VRd,c | = ϕMc · V0Rk,c · ψch,s,V · ψch,c,V · ψch,h,V · ψch,90°,V · ψre,V";
// Begins with " | " because the symbol cell is empty on the line that puts numbers into the
// formula above it. The order of the numbers follows kAsResistance, with 1.20 for ψch,90°,V before
// 1.00 for ψre,V.
const char* const kAsNumbers = " | = 0.67 · 20.00 kN · 0.90 · 1.00 · 1.10 · 1.20 · 1.00 = 15.00 kN";
// The partial factor divides at the end (/ 1.50) where the AS line multiplies by 0.67 at the
// front; both end in the stored 15.00 kN.
const char* const kEnNumbers = " | = 20.00 kN · 0.90 · 1.00 · 1.10 · 1.20 · 1.00 / 1.50 = 15.00 kN";

} // namespace

// Fire adds a reduction in front of the basic resistance, 0.25 for R30 and 0.20 for R120, and the
// index fi to the symbols. The line with the numbers stays the same, since the record does not
// change with the fire class.
TEST_F(EdgeShearChecksTest, AcrossTheChannelStandardForm) {
    const EdgeCase cases[] = {
        {"AS normal", false, fwdNone, false,
         Lines({"Vay,⁕ | = 5.00 kN", "V0Rk,c | = k12 · f0.5c · c1.31 = 2.70  · 250.5 · 1001.3 = 20.00 kN",
                kAsResistance, kAsNumbers, "βV | = Vay,⁕ / VRd,c = 0.33 ≤ 1"})},
        {"AS R30", false, fwdR30, false,
         Lines({"Vay,⁕ | = 5.00 kN",
                "V0Rk,c,fi | = 0.25 · k12 · f0.5c · c1.31 = 0.25  · 2.70  · 250.5 · 1001.3 = 20.00 kN",
                "VRd,c,fi | = ϕMc,fi · V0Rk,c,fi · ψch,s,V · ψch,c,V · ψch,h,V · ψch,90°,V · ψre,V",
                kAsNumbers, "βV | = Vay,⁕ / VRd,c,fi = 0.33 ≤ 1"})},
        {"AS R120", false, fwdR120, false,
         Lines({"Vay,⁕ | = 5.00 kN",
                "V0Rk,c,fi | = 0.20 · k12 · f0.5c · c1.31 = 0.20  · 2.70  · 250.5 · 1001.3 = 20.00 kN",
                "VRd,c,fi | = ϕMc,fi · V0Rk,c,fi · ψch,s,V · ψch,c,V · ψch,h,V · ψch,90°,V · ψre,V",
                kAsNumbers, "βV | = Vay,⁕ / VRd,c,fi = 0.33 ≤ 1"})},
        // AS 5216 writes no basic-resistance line in lightweight concrete.
        {"AS lightweight", false, fwdNone, true,
         Lines({"Vay,⁕ | = 5.00 kN", kAsResistance, kAsNumbers, "βV | = Vay,⁕ / VRd,c = 0.33 ≤ 1"})},
        {"EN normal", true, fwdNone, false,
         Lines({"VayEd | = 5.00 kN", "V0Rk,c | = k12 · f0.5ck · c1.31 = 2.70  · 250.5 · 1001.3 = 20.00 kN",
                "VRd,c | = V0Rk,c · ψch,s,V · ψch,c,V · ψch,h,V · ψch,90°,V · ψre,V / γMc", kEnNumbers,
                "βV | = VaEd / VRd,c = 0.33 ≤ 1"})},
        // The λ row ignores the fire case; L3 and L5 take the fire forms.
        {"EN lightweight R60", true, fwdR60, true,
         Lines({"VayEd | = 5.00 kN",
                "V0Rk,c | = λ · k12 · f0.5ck · c1.31 = 0.67 · 2.70 · 250.5 · 1001.3 = 20.00 kN",
                "VRd,c,fi | = V0Rk,c,fi · ψch,s,V · ψch,c,V · ψch,h,V · ψch,90°,V · ψre,V / γMc,fi",
                kEnNumbers, "βV | = VaEd / VRd,c,fi = 0.33 ≤ 1"})},
    };
    // Fire class and concrete are both set in every pass, so no case inherits the state of the one
    // before it.
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        setup(c.fire, c.lightweight);
        EXPECT_EQ(run(c, [&](auto& m) { m.NachweisKantenbruchSenkrecht(mark, suffix, &edge); }), c.lines);
    }
    // The row, the empty symbol cell of L4 and the verdict on L5 alone.
    setup(fwdNone, false);
    // The position had to be put back to normal concrete without fire first, because the last case
    // of the table leaves it lightweight with R60.
    AS m;
    m.NachweisKantenbruchSenkrecht(mark, suffix, &edge);
    EXPECT_EQ(m.rows(), QStringList{QStringLiteral("«1348» perp,c12 (A1)|«300002»")});
    // Fatal on purpose: the accesses by index below would run past the end of a shorter list.
    ASSERT_EQ(m.level4().size(), 5u);
    // Compared as the rich cell, not as plain text, because an empty text still has to be written
    // through Rich.
    EXPECT_EQ(m.level4()[3]->s1, m.Rich(QString()));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(m.lines()[i].contains(QStringLiteral("≤ 1")));
    // The exponents with the locale's separator.
    platform::FormatSettings::setCurrent({u',', u'.'});
    // Built after the separator was switched. The comma is expected in the exponents (f0,5c,
    // c1,31) as well as in the values (2,70).
    AS comma;
    comma.NachweisKantenbruchSenkrecht(mark, suffix, &edge);
    // value(1) gives an empty string when the line is missing, so the comparison fails instead of
    // reading out of range.
    EXPECT_EQ(comma.lines().value(1),
              Lines({"V0Rk,c | = k12 · f0,5c · c1,31 = 2,70  · 250,5 · 1001,3 = 20,00 kN"})[0]);
}

TEST_F(EdgeShearChecksTest, AcrossTheChannelRebarTailForm) {
    // Here ψre,V comes before ψch,90°,V, the reverse of the standard form, so kAsResistance cannot
    // be reused.
    const char* const asResistance =
        "VRd,c | = ϕMc · V0Rk,c · ψch,s,V · ψch,c,V · ψch,h,V · ψre,V · ψch,90°,V";
    // The last two factors, 1.00 and 1.20, are swapped along with their symbols. Because they
    // differ, a builder that changes the order in only one of the two lines is noticed.
    const char* const asNumbers = " | = 0.67 · 20.00 kN · 0.90 · 1.00 · 1.10 · 1.00 · 1.20 = 15.00 kN";
    const EdgeCase cases[] = {
        {"AS normal", false, fwdNone, false,
         Lines({"Vay,⁕ | = 5.00 kN", "V0Rk,c | = fc0.5 · V0,c = 250.5 · 4.00 = 20.00 kN", asResistance,
                asNumbers, "βV | = Vay,⁕ / VRd,c = 0.33 ≤ 1"})},
        // The symbol keeps Rk,c under fire; R30 to R90 print f c with "%.0f", R120 with "%.2f".
        {"AS R60", false, fwdR60, false,
         Lines({"Vay,⁕ | = 5.00 kN", "V0Rk,c | = 0.25 · fc0.5 · V0,c = 0.25 · 250.5 · 4.00 = 20.00 kN",
                "VRd,c,fi | = ϕMc,fi · V0Rk,c,fi · ψch,s,V · ψch,c,V · ψch,h,V · ψre,V · ψch,90°,V",
                asNumbers, "βV | = Vay,⁕ / VRd,c,fi = 0.33 ≤ 1"})},
        {"AS R120", false, fwdR120, false,
         Lines({"Vay,⁕ | = 5.00 kN", "V0Rk,c | = 0.20 · fc0.5 · V0,c = 0.20 · 25.000.5 · 4.00 = 20.00 kN",
                "VRd,c,fi | = ϕMc,fi · V0Rk,c,fi · ψch,s,V · ψch,c,V · ψch,h,V · ψre,V · ψch,90°,V",
                asNumbers, "βV | = Vay,⁕ / VRd,c,fi = 0.33 ≤ 1"})},
        {"AS lightweight", false, fwdNone, true,
         Lines({"Vay,⁕ | = 5.00 kN", "V0Rk,c | = λ  · fc0.5 · V0,c = 0.67  · 25.000.5 · 4.00 = 20.00 kN",
                asResistance, asNumbers, "βV | = Vay,⁕ / VRd,c = 0.33 ≤ 1"})},
        {"EN normal", true, fwdNone, false,
         Lines({"VayEd | = 5.00 kN", "V0Rk,c | = fck0.5 · V0,c = 250.5 · 4.00 = 20.00 kN",
                "VRd,c | = V0Rk,c · ψch,s,V · ψch,c,V · ψch,h,V · ψre,V · ψch,90°,V / γMc",
                " | = 20.00 kN · 0.90 · 1.00 · 1.10 · 1.00 · 1.20 / 1.50 = 15.00 kN",
                "βV | = VaEd / VRd,c = 0.33 ≤ 1"})},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        setup(c.fire, c.lightweight);
        EXPECT_EQ(run(c, [&](auto& m) { m.NachweisKantenbruchRebarTails(mark, suffix, &edge); }), c.lines);
    }
}

TEST_F(EdgeShearChecksTest, AlongTheChannel) {
    // EdgeCase plus the direction flag, which is stored in the record and not in the position.
    struct ParallelCase {
        const char* name;
        bool en;
        TFeuerwiderstandsdauer fire;
        bool lightweight;
        // In the AS forms true ends the product with a ψ factor (1.30), while false puts 2 in
        // front and 1 / na (1 / 2) at the end. The EN form for true has neither.
        bool perpendicular;
        QStringList lines;
    };
    // AS also renames factors under fire: ψch,h,V becomes ψh,V and ψch,90,V becomes ψα,V, with the
    // values 1.10 and 1.30 unchanged. EN keeps ψch,h,V in its R90 case.
    const ParallelCase cases[] = {
        {"AS perpendicular", false, fwdNone, false, true,
         Lines({"Vax,⁕ | = 3.00 kN",
                "V0Rk,c | = k9 · dnomα · lfβ · f0.5c · c1.51 = 1.66  · 14.00.2 · 100.00.1 · 250.5 · 1001.5 = "
                "30.00 "
                "kN",
                "VRd,c | = ϕMc · V0Rk,c · Ac,V / A0c,V · ψs,V · ψch,h,V · ψre,V · ψch,90,V",
                " | = 0.67 · 30.00 kN · 2.00 /  4.00 · 0.90 · 1.10 · 1.00 · 1.30 = 12.00 kN",
                "βV | = Vax,⁕ / VRd,c = 0.25 ≤ 1"})},
        {"AS perpendicular R30", false, fwdR30, false, true,
         Lines(
             {"Vax,⁕ | = 3.00 kN",
              "V0Rk,c,fi | = 0.25 · k9 · dnomα · lfβ · f0.5c · c1.51 = 0.25  · 1.66  · 14.00.2 · 100.00.1 · "
              "250.5 · 1001.5 = 30.00 kN",
              "VRd,c,fi | = ϕMc,fi · V0Rk,c,fi · Ac,V / A0c,V · ψs,V · ψh,V · ψre,V · ψα,V",
              " | = 0.67 · 30.00 kN · 2.00 /  4.00 · 0.90 · 1.10 · 1.00 · 1.30 = 12.00 kN",
              "βV | = Vax,⁕ / VRd,c,fi = 0.25 ≤ 1"})},
        {"AS along R120", false, fwdR120, false, false,
         Lines(
             {"Vax,⁕ | = 3.00 kN",
              "V0Rk,c,fi | = 0.20 · k9 · dnomα · lfβ · f0.5c · c1.51 = 0.20  · 1.66  · 14.00.2 · 100.00.1 · "
              "250.5 · 1001.5 = 30.00 kN",
              "VRd,c,fi | = ϕMc,fi · 2 · V0Rk,c,fi · Ac,V / A0c,V · ψs,V · ψh,V · ψre,V · 1 / na",
              " | = 0.67 · 2 · 30.00 kN · 2.00 /  4.00 · 0.90 · 1.10 · 1.00 · 1 / 2 = 12.00 kN",
              "βV | = Vax,⁕ / VRd,c,fi = 0.25 ≤ 1"})},
        // λ regardless of fire.
        {"AS along lightweight R60", false, fwdR60, true, false,
         Lines(
             {"Vax,⁕ | = 3.00 kN",
              "V0Rk,c | = k9 · dnomα · lfβ · λ · f0.5c · c1.51 = 1.66  · 14.00.2 · 100.00.1 · 0.67 · 250.5 · "
              "1001.5 = 30.00 kN",
              "VRd,c,fi | = ϕMc,fi · 2 · V0Rk,c,fi · Ac,V / A0c,V · ψs,V · ψh,V · ψre,V · 1 / na",
              " | = 0.67 · 2 · 30.00 kN · 2.00 /  4.00 · 0.90 · 1.10 · 1.00 · 1 / 2 = 12.00 kN",
              "βV | = Vax,⁕ / VRd,c,fi = 0.25 ≤ 1"})},
        {"EN perpendicular lightweight", true, fwdNone, true, true,
         Lines({"VaxEd | = 3.00 kN",
                "V0Rk,c | = k9 · dnomα · lfβ · λ · f0.5ck · c1.51 = 1.66  · 14.00.2 · 100.00.1 · 0.67 · "
                "250.5 · "
                "1001.5 = 30.00 kN",
                "VRd,c | = V0Rk,c · Ac,V / A0c,V · ψs,V · ψch,h,V · ψre,V / γMc",
                " | = 30.00 kN · 2.00 /  4.00 · 0.90 · 1.10 · 1.00 / 1.50 = 12.00 kN",
                "βV | = VaEd / VRd,c = 0.25 ≤ 1"})},
        {"EN along R90", true, fwdR90, false, false,
         Lines(
             {"VaxEd | = 3.00 kN",
              "V0Rk,c,fi | = 0.25 · k9 · dnomα · lfβ · f0.5ck · c1.51 = 0.25  · 1.66  · 14.00.2 · 100.00.1 · "
              "250.5 · 1001.5 = 30.00 kN",
              "VRd,c,fi | = 2 · V0Rk,c,fi · Ac,V / A0c,V · ψs,V · ψch,h,V · ψre,V · 1 / na · 1 / γMc,fi",
              " | = 2 · 30.00 kN · 2.00 /  4.00 · 0.90 · 1.10 · 1.00 · 1 / 2  · 1 / 1.50 = 12.00 kN",
              "βV | = VaEd / VRd,c,fi = 0.25 ≤ 1"})},
    };
    for (const ParallelCase& c : cases) {
        SCOPED_TRACE(c.name);
        setup(c.fire, c.lightweight);
        parallel.FPerpendicular = c.perpendicular;
        const auto build = [&](auto& m) {
            m.NachweisKantenbruchParallel(QStringLiteral(" par,c21"), suffix, &parallel);
        };
        // run() takes an EdgeCase, so the case is repacked with an empty line list; the expected
        // lines come from c itself.
        EXPECT_EQ(run(EdgeCase{c.name, c.en, c.fire, c.lightweight, {}}, build), c.lines);
    }
}

TEST_F(EdgeShearChecksTest, AtQEVBracketPositions) {
    // fillEdge supplies the values shared with the standard form and runs first, so that it cannot
    // overwrite the ones assigned below.
    TQuerbetonkantenbruchQEVAS5216 as;
    fillEdge(as);
    // Printed as the verdict's 0.20. The quotient of the printed forces would be 5.00 / 26.64 =
    // 0.19, which shows that the utilisation is taken from the record.
    as.FEta = 20;
    as.FLsytb = 50;
    as.Fdb = 12;
    as.Fk1 = 1.2;
    as.Fk2 = 1.5;
    as.Fk3 = 2;
    as.Ffc_sqrt = 5;
    as.FNRk1 = 11.11;
    as.FNRk2 = 22.5;
    as.FNRk = 11.11;
    as.FAs_re = 113;
    as.Ffys = 500;
    as.Fexz = 1.2;
    as.FVRd_re = 9;
    as.FPsi_stv = 1.4;
    as.FPhi_Mc = 0.7;
    as.FVRdst = 17.64;
    // The sum of the two reinforcement parts, 9 + 17.64 = 26.64. It exceeds VRd,c = 15.00 and so
    // is the larger value in max(VRd,a ; VRd,c).
    as.FVRd_a = 26.64;
    const QStringList asLines = Lines(
        {"VayEd | = 5.00 kN", "V0Rk,c | = k12 · f0.5ck · c1.31 = 2.70  · 250.5 · 1001.3 = 20.00 kN",
         kAsResistance, kAsNumbers, "NRk,1 | = Lsy,tb · π · db · k2 · √f'c / ( 2 · k1 · k3) ",
         " | = 50.00 · π · 12.00 · 1.50 · 5.00 / (2 · 1.20 · 2.00) = 11.11 kN",
         "NRk,2 | = Lsy,tb · π · db / ( 0.232 · k1) ",
         " |  = 50.00 · π · 12.00 / ( 0.232 · 1.20 ) = 22.50 kN", "NRk | = min(NRk,1; NRk,2) = 11.11 kN",
         "VRd,re | = min(Φ · NRk; ΦMs,re · As · fyk · 2) / x = min(0.75 · 11.11; 0.75 · 113.00 · 500.00 · 2) "
         "/ 1.20 = 9.00 kN",
         "VRd,st | = ψst,V · VRk,c · ΦMc = 1.40 · 18.00 · 0.70 = 17.64 kN", "VRd,a | = 26.64 kN",
         "βV | = VayEd / max(VRd,a ; VRd,c) = 0.20 ≤ 1"});
    // AS 5216: the same lines in any concrete and fire class.
    for (const bool lightweight : {false, true}) {
        SCOPED_TRACE(lightweight);
        // The two passes pair normal concrete without fire and lightweight concrete with R120; one
        // expected list must fit both.
        setup(lightweight ? fwdR120 : fwdNone, lightweight);
        AS m;
        m.NachweisKantenbruchQEV(suffix, &as);
        EXPECT_EQ(m.rows(), QStringList{QStringLiteral("«1348» perp,c11 (A1), «20000191»|«300002»")});
        EXPECT_EQ(m.lines(), asLines);
        EXPECT_EQ(m.level4().size(), 13u);
    }

    TQuerbetonkantenbruchQEVEN1992_4 en;
    fillEdge(en);
    en.FEta = 20;
    en.Fds_re = 12;
    en.Fl1_re = 300;
    en.Ffbd = 2.7;
    en.FAlpha2b = 1;
    en.FAs_re = 113;
    en.Ffyd_re = 435;
    en.Fexz = 1.2;
    en.FVRd_re = 9;
    en.FPsi_stv = 1.4;
    en.FVRdst = 16.8;
    // Again the sum of the parts: 9 + 16.8 = 25.8, where 16.8 = 1.40 · 18.00 / 1.50.
    en.FVRd_a = 25.8;
    // Lightweight and fire together separate the two influences: the concrete brings λ = 0.67 into
    // the basic resistance, while R60 leaves no trace, as the symbols stay without fi and no
    // reduction appears.
    setup(fwdR60, true);
    EN m;
    m.NachweisKantenbruchQEV(suffix, &en);
    EXPECT_EQ(m.lines(),
              Lines({"VayEd | = 5.00 kN",
                     "V0Rk,c | = λ · k12 · f0.5ck · c1.31 = 0.67 · 2.70 · 250.5 · 1001.3 = 20.00 kN",
                     "VRd,c | = V0Rk,c · ψch,s,V · ψch,c,V · ψch,h,V · ψch,90°,V · ψre,V / γMc", kEnNumbers,
                     "VRd,re | = min(π · ds,re · l1 · fbd / α2,b; As,re · fyd,re · 2) / x",
                     " | = min(π · 12.00 · 300.00 · 2.70 / 1.00; 113.00 · 435.00 · 2) / 1.20 = 9.00 kN",
                     "VRd,st | = ψst,V · VRk,c / γMc = 1.40 · 18.00 / 1.50 = 16.80 kN", "VRd,a | = 25.80 kN",
                     "βV | = VayEd / max(VRd,a ; VRd,c) = 0.20 ≤ 1"}));
}

TEST_F(EdgeShearChecksTest, NotPerformedAddsNothingFailingClearsAllOK) {
    edge.FNWGefuehrt = false;
    parallel.FNWGefuehrt = false;
    TQuerbetonkantenbruchQEVAS5216 qev;
    // Left as constructed, without fillEdge, and expected to count as not performed.
    AS m;
    m.NachweisKantenbruchSenkrecht(mark, suffix, &edge);
    m.NachweisKantenbruchRebarTails(mark, suffix, &edge);
    m.NachweisKantenbruchParallel(mark, suffix, &parallel);
    m.NachweisKantenbruchQEV(suffix, &qev);
    // A missing record is treated like a check that was not performed. All five calls go to the
    // same module, so the empty lists below cover each of them.
    m.NachweisKantenbruchSenkrecht(mark, suffix, nullptr);
    EXPECT_TRUE(m.rows().isEmpty());
    EXPECT_TRUE(m.lines().isEmpty());

    edge.FNWGefuehrt = true;
    // Gives 1.40 > 1 and the verdict «1334», although the printed forces would still yield 5.00 /
    // 15.00 = 0.33. The limit is tested against this field.
    edge.FEta = 140;
    EN e;
    e.NachweisKantenbruchSenkrecht(mark, suffix, &edge);
    EXPECT_EQ(e.rows(), QStringList{QStringLiteral("«1348» perp,c12 (A1)|«1334»")});
    EXPECT_EQ(e.lines().last(), Lines({"βV | = VaEd / VRd,c = 1.40 > 1"})[0]);
    EXPECT_FALSE(e.allOK());
}
