/*
 * Drives the report's row builders and compares the rows they append with expected texts.
 * RowsReport opens the protected builders, and the ReportRowsTest fixture gives each of its tests
 * a new report whose overall flag starts as passed. A test calls a builder, then reads the last
 * entry of the level-3, level-4 or short-form array, either as the exact RTF cell or as the plain
 * text read back from it. Rows and the flag build up within a test, so the order of calls matters
 * and the flag is set back by hand after a failing case. Further tests cover number patterns,
 * notation, the choice of governing checks and the creation and rendering of whole modules.
 */
#include "ReportFixture.h"

#include "catalog/DBRailData.h"
#include "model/ParameterNachweis.h"
#include "model/ParameterReinforcement.h"
#include "report/engine/RichText.h"
#include "reports/DataModulReport_AS5216.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/GoverningChecks.h"
#include "reports/ReportModuleRegistry.h"
#include "reports/ReportNotation.h"
#include "reports/ReportProfile.h"
#include "reports/SharedRows.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN stands for a result that could not be calculated. It compares unequal even to itself, so the
// tests check the text it prints or the flag it clears.
const double kNaN = std::nan("");

// The row builders opened up for the tests.
class RowsReport : public MarkerReport {
public:
    using TDataModulReportBase::AddCheck;
    using TDataModulReportBase::AddEingabedaten;
    using TDataModulReportBase::AddFormelZeile;
    using TDataModulReportBase::AddFormelZeile10;
    using TDataModulReportBase::AddInteraktionEinzelwerteNVyVxKurz;
    using TDataModulReportBase::AddInteraktionGrenzwert02;
    using TDataModulReportBase::AddInteraktionGrenzwert02Kurz;
    using TDataModulReportBase::AddInteraktionLaengsschub;
    using TDataModulReportBase::AddInteraktionLaengsschubUnendlich;
    using TDataModulReportBase::AddInteraktionLaengsschubUnendlichKurz;
    using TDataModulReportBase::AddInteraktionPotenz;
    using TDataModulReportBase::AddInteraktionPotenzKurz;
    using TDataModulReportBase::AddInteraktionPotenzNVyVx;
    using TDataModulReportBase::AddInteraktionPotenzNVyVx09;
    using TDataModulReportBase::AddInteraktionPotenzNVyVxKurz;
    using TDataModulReportBase::AddInteraktionQuerkraftSumme;
    using TDataModulReportBase::AddInteraktionSumme12;
    using TDataModulReportBase::AddInteraktionSumme12NVyVx;
    using TDataModulReportBase::AddKurzVergleich;
    using TDataModulReportBase::AddKurzVergleichNachweis;
    using TDataModulReportBase::AddNachweisEntfaellt;
    using TDataModulReportBase::AddNachweisErgebnis;
    using TDataModulReportBase::AddNachweisHeadline1;
    using TDataModulReportBase::AddNachweisHeadline2;
    using TDataModulReportBase::GetSeismikFaktor;
    using TDataModulReportBase::GetSeismikFaktorText;
    using TDataModulReportBase::GetVergleichszeichen;
    using TDataModulReportBase::GetZusammenfassungVerdict;
    using TDataModulReportBase::IsAuslastungOK;
    using TDataModulReportBase::IsBetondeckungKleinerProfilhoehe;
    using TDataModulReportBase::Rich;
    using TDataModulReportBase::RichResText;

    TZeltorRegistry& registry() { return FRegistry; }
    bool& allOK() { return FAllOK; }
    const TRTF& rtf() const { return *FRTF; }
    const TPipeArray& level3() const { return FNachweis3Array; }
    const TPipeArray& level4() const { return FNachweis4Array; }
    // Short-form rows carry a title in s1, the formula in s2 and the figure on its own in Value.
    const TPipeArrayKurzNachweis& kurz() const { return FNachweisKurz2Array; }
    // The formula cell of the last formula line, as the plain text the engine reads from it.
    QString lastFormula() const {
        // Needs at least one level-4 line, because back() on an empty array is undefined. Plain
        // text loses raised and lowered script, so β with index N and exponent 1.5 reads "βN1.5".
        return report::RichText::fromRtf(FNachweis4Array.back()->s2).toPlainText();
    }
    // Builds the same index fragment as the report's own RTF writer, so that an expected cell can
    // be compared byte for byte.
    QString sub(const char* t) const { return FRTF->Sub(QString::fromUtf8(t)); }
    QString sup(const char* t) const { return FRTF->Super(QString::fromUtf8(t)); }
};

class ReportRowsTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        m = std::make_unique<RowsReport>();
        // The builders clear this flag on a failed check, and passing rows leave it as it is.
        // Starting from true means that a false seen later comes from a row of the same test.
        m->allOK() = true;
    }
    std::unique_ptr<RowsReport> m;
};

// Expected texts hold characters such as ≤, β and ∞ as UTF-8 in narrow literals. Reading them as
// Latin-1 would turn each into several wrong characters.
QString plainUtf8(const char* t) {
    return QString::fromUtf8(t);
}

} // namespace

TEST_F(ReportRowsTest, VerdictSuffixFollowsTheUtilisationAndTheOption) {
    struct Case {
        // Utilisation in percent. The value -1 asks for no verdict at all, and counts as passed in
        // IsAuslastungOK.
        double u;
        const char* on;  // both operations with the 105 % option
        const char* off; // AddFormelZeile without it
        const char* off10;
        bool okOn, okOff;
    };
    // The rows sit at the edges of the rule. 100 still passes, 100.5 passes only with the option
    // and then shows "≈", and 105.01 fails either way. -0.5 prints a verdict only with the option.
    // NaN has to fail although a plain "u > 100" would be false for it.
    const Case cases[] = {
        {-1, "", "", "", true, true},
        {-0.5, " ≤ 1.00", "", "", true, true},
        {0, " ≤ 1.00", " ≤ 1", " ≤ 1,0", true, true},
        {100, " ≤ 1.00", " ≤ 1", " ≤ 1,0", true, true},
        {100.5, " ≈ 1.00", " > 1", " > 1,0", true, false},
        {105.01, " > 1.00", " > 1", " > 1,0", false, false},
        {kInf, " > 1.00", " > 1", " > 1,0", false, false},
        {kNaN, " > 1.00", " > 1", " > 1,0", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        for (bool option : {true, false}) {
            // The same report object serves both settings, so the builders must look the option up
            // on each call and not keep it from construction.
            m->registry().Auslastung105 = option;
            m->AddFormelZeile(QStringLiteral("s"), QStringLiteral("x"), {}, c.u);
            EXPECT_EQ(m->level4().back()->s2,
                      m->Rich(QStringLiteral("x") + plainUtf8(option ? c.on : c.off)));
            m->AddFormelZeile10(QStringLiteral("s"), QStringLiteral("x"), {}, c.u);
            EXPECT_EQ(m->level4().back()->s2,
                      m->Rich(QStringLiteral("x") + plainUtf8(option ? c.on : c.off10)));
            // The bare predicate has to agree with the printed sign: a row showing "≤" or "≈" goes
            // with true, a row showing ">" with false.
            EXPECT_EQ(m->IsAuslastungOK(c.u), option ? c.okOn : c.okOff);
        }
    }
    // A decimal comma shows in the number of the option's verdict, never in the fixed "1,0".
    platform::FormatSettings::setCurrent({u',', u'.'});
    m->registry().Auslastung105 = true;
    m->AddFormelZeile(QStringLiteral("s"), QStringLiteral("x"), {}, 50);
    EXPECT_EQ(m->lastFormula(), plainUtf8("x ≤ 1,00"));
}

TEST_F(ReportRowsTest, HeadlinesNumberAcrossLevels) {
    // Three level-1 headlines take the numbers 1 to 3, so the next one added below becomes 4.
    for (int i = 0; i < 3; ++i)
        m->AddNachweisHeadline1(QStringLiteral("S"));
    // An empty title gives an empty headline, without a bare number.
    EXPECT_EQ(m->headline(2, QString()), QString());
    m->AddNachweisHeadline2(QStringLiteral("Steel"));
    // Level 3 is kept for check rows; headlines of the first two levels leave it empty.
    EXPECT_EQ(m->level3().size(), 0u);
    // The headline rows themselves: the level-2 row is numbered after the empty one.
    m->AddNachweisHeadline1(QStringLiteral("Concrete"));
    // The 4 comes from the fourth level-1 headline. The level-2 count starts again at 1 under it,
    // so "Steel" under number 3 does not push this one to 4.2.
    EXPECT_EQ(m->headline(2, QStringLiteral("Cone")), QStringLiteral("4.1 Cone"));
}

TEST_F(ReportRowsTest, CheckResultRowsAndTheirIds) {
    TNachweis performed, failing, idle;
    performed.FNWGefuehrt = true;
    performed.FEta = 80;
    failing.FNWGefuehrt = true;
    // A check that was performed but has no usable utilisation must count as failed.
    failing.FEta = kNaN;
    m->AddNachweisErgebnis(QStringLiteral("A"), QStringLiteral(" (1)"), &performed, false);
    EXPECT_EQ(m->level3().back()->s1, QStringLiteral("A (1)"));
    // In these tests a language text appears as its id in «». A passed check shows text 300002, a
    // failed one text 1334.
    EXPECT_EQ(m->level3().back()->s2, QStringLiteral("«300002»"));
    EXPECT_TRUE(m->allOK());
    m->AddNachweisErgebnis(QStringLiteral("B"), QString(), &failing, false);
    EXPECT_EQ(m->level3().back()->s2, QStringLiteral("«1334»"));
    EXPECT_FALSE(m->allOK());
    // Not performed and not listed: the id is used up, nothing appended.
    m->AddNachweisErgebnis(QStringLiteral("C"), QString(), &idle, false);
    EXPECT_EQ(m->level3().size(), 2u);
    m->AddNachweisErgebnis(QStringLiteral("D"), QString(), &idle, true);
    ASSERT_EQ(m->level3().size(), 3u);
    // Each call takes one id, listed or not: A, B and C used 1 to 3, so D gets 4 although it is
    // only the third row.
    EXPECT_EQ(m->level3().back()->Detail, 4);
    // Master of a level-4 line holds the Detail id of its level-3 row; that pair is what ties the
    // line to the check.
    EXPECT_EQ(m->level4().back()->Master, 4);
    EXPECT_EQ(m->level4().back()->s1, m->Rich(QStringLiteral("«1335»")));
    // A missing record listed: the row alone.
    const size_t lines = m->level4().size();
    m->AddNachweisErgebnis(QStringLiteral("E"), QString(), nullptr, true);
    EXPECT_EQ(m->level3().size(), 4u);
    EXPECT_EQ(m->level4().size(), lines);
}

TEST_F(ReportRowsTest, PowerInteractionOfThreeBetas) {
    // The betas and Eta come in percent and print divided by 100. Here 0.4^1.5 + 0.3^1.5 + 0.2^1.5
    // = 0.253 + 0.164 + 0.089 = 0.507, which is the 50.67 passed in and shows as 0.51.
    m->AddInteraktionPotenzNVyVx(QStringLiteral("I"), QString(), 40, 30, 20, 1.5, 1.5, 1.5, 50.67, false);
    const QString expected = plainUtf8("= β") + m->sub("N") + m->sup("1.50") + plainUtf8(" + β") +
                             m->sup("y") + m->sub("V") + m->sup("1.50") + plainUtf8(" + β") + m->sup("x") +
                             m->sub("V") + m->sup("1.50") + QStringLiteral(" = 0.40") + m->sup("1.50") +
                             QStringLiteral(" + 0.30") + m->sup("1.50") + QStringLiteral(" + 0.20") +
                             m->sup("1.50") + plainUtf8(" = 0.51 ≤ 1");
    EXPECT_EQ(m->level4().back()->s2, m->Rich(expected));
    EXPECT_TRUE(m->level4().back()->s2.endsWith(QStringLiteral("0.51 \\uc1\\u8804? 1}")));
    EXPECT_EQ(m->level4().back()->s1, m->Rich(plainUtf8("η")));
    EXPECT_TRUE(m->allOK());

    // Without BetaVy: two terms, the values in the order ExpN, ExpVx, BetaN/100, ExpN, BetaVx/100, ExpVx,
    // Eta.
    m->AddInteraktionPotenzNVyVx(QStringLiteral("I"), QString(), 40, 0, 20, 1.5, 2.0, 1.25, 30, true);
    // The exponent 2.0 belongs to the Vy term and drops out with it. The last argument, true,
    // turns the index N into M. Eta is printed as given and not recalculated: the terms add up to
    // about 0.39, yet 0.30 appears.
    EXPECT_EQ(m->lastFormula(), plainUtf8("= βM1.50 + βxV1.25 = 0.401.50 + 0.201.25 = 0.30 ≤ 1"));

    // The 0.9 form: the same terms over 0.9, with the verdict of AddFormelZeile10.
    m->AddInteraktionPotenzNVyVx09(QStringLiteral("I"), QString(), 40, 0, 20, 1.5, 2.0, 1.25, 55, false);
    // The limit "1,0" is fixed text and keeps its comma, while the numbers beside it follow the
    // format settings and show a point.
    EXPECT_EQ(m->lastFormula(),
              plainUtf8("= (βN1.50 + βxV1.25)/0.9 = (0.401.50 + 0.201.25)/0.9 = 0.55 ≤ 1,0"));

    // One beta only: not applicable, FAllOK kept even though Eta is over the limit.
    const size_t rows = m->level3().size();
    m->AddInteraktionPotenzNVyVx(QStringLiteral("I"), QString(), 0, 0, 120, 1.5, 1.5, 1.5, 120, false);
    // The check still gets its level-3 row; the level-4 line then says in text 1336 that the
    // interaction does not apply.
    EXPECT_EQ(m->level3().size(), rows + 1);
    EXPECT_EQ(m->level4().back()->s1, m->Rich(QStringLiteral("«1336»")));
    EXPECT_TRUE(m->allOK());

    // A NaN Eta prints "–", fails and clears FAllOK.
    m->AddInteraktionPotenzNVyVx(QStringLiteral("I"), QString(), 40, 30, 0, 1.5, 1.5, 1.5, kNaN, false);
    // NaN takes the sign of a failed check, so a missing result cannot be read as a passed one.
    EXPECT_TRUE(m->lastFormula().endsWith(plainUtf8(" = – > 1"))) << m->lastFormula().toStdString();
    EXPECT_FALSE(m->allOK());
}

TEST_F(ReportRowsTest, FullInteractionTexts) {
    struct Case {
        // Each case wraps one builder call, because the builders differ in their parameters and
        // could not share a plain argument table.
        std::function<void(RowsReport&)> build;
        const char* formula;
        bool allOK;
    };
    const QString t = QStringLiteral("T");
    // Eta is again printed as passed in. (0.40 + 0.30) / 1.2 = 0.583 matches its 58.33, while the
    // power sum of 0.4 and 0.3 is about 0.42 and still shows the given 0.60. The last builder
    // takes no Eta: with βVx = 1.00 the divisor (1 - βVx) is zero, so it prints ∞ and fails.
    const Case cases[] = {
        {[&](RowsReport& r) { r.AddInteraktionPotenz(t, t, 40, 30, 1.5, 60); },
         "= βN1.5 + βV1.5 = 0.401.5 + 0.301.5 = 0.60 ≤ 1", true},
        {[&](RowsReport& r) { r.AddInteraktionSumme12(t, t, 40, 30, 58.33); },
         "= (βN + βV) / 1.2 = (0.40 + 0.30) / 1.2 = 0.58 ≤ 1", true},
        {[&](RowsReport& r) { r.AddInteraktionSumme12NVyVx(t, t, 40, 30, 20, 75); },
         "= (βN + βVy + βVx) / 1.2 = (0.40 + 0.30 + 0.20) / 1.2 = 0.75 ≤ 1", true},
        {[&](RowsReport& r) { r.AddInteraktionQuerkraftSumme(t, t, 40, 30, 80, 110); },
         "= βVy + βVx = 0.30 + 0.80 = 1.10 (βN = 0.40) > 1", false},
        {[&](RowsReport& r) { r.AddInteraktionLaengsschub(t, t, 40, 30, 20, 1.5, 60); },
         "= (βN1.5 + βVy1.5) / (1 - βVx)1.5 = (0.401.5 + 0.301.5) / (1 - 0.20)1.5 = 0.60 ≤ 1", true},
        {[&](RowsReport& r) { r.AddInteraktionLaengsschubUnendlich(t, t, 40, 30, 100, 1.5); },
         "= (βN1.5 + βVy1.5) / (1 - βVx)1.5 = (0.401.5 + 0.301.5) / (1 - 1.00)1.5 =  ∞ (βVx ≥ 1,0) > 1",
         false},
    };
    for (const Case& c : cases) {
        // The shear sum and the last case clear the flag, so it is set again before each build to
        // keep the cases independent.
        m->allOK() = true;
        c.build(*m);
        // Title and suffix are joined without a space; a caller that wants one puts it into the
        // suffix.
        EXPECT_EQ(m->level3().back()->s1, QStringLiteral("TT"));
        EXPECT_EQ(m->level4().back()->Master, m->level3().back()->Detail);
        EXPECT_EQ(m->lastFormula(), plainUtf8(c.formula));
        EXPECT_EQ(m->allOK(), c.allOK) << c.formula;
    }
}

TEST_F(ReportRowsTest, InteractionBuildersWithTheirOwnRules) {
    // Equal betas: the V term first.
    m->AddInteraktionGrenzwert02(QStringLiteral("G"), QString(), 15, 15);
    // The larger beta comes first and is held against 1, the smaller one against 0.20. The braces
    // and the backslash belong to language text 1431 and must come through as plain characters.
    EXPECT_EQ(m->lastFormula(), plainUtf8("βV = 0.15 ≤ 1, «1431» {a}\\b βN = 0.15 ≤ 0.20"));
    EXPECT_TRUE(m->allOK());
    m->AddInteraktionGrenzwert02(QStringLiteral("G"), QString(), 130, 10);
    // N leads here as the larger value, and 1.30 > 1 clears the flag although the 0.10 of V is
    // within its 0.20.
    EXPECT_EQ(m->lastFormula(), plainUtf8("βN = 1.30 > 1, «1431» {a}\\b βV = 0.10 ≤ 0.20"));
    EXPECT_FALSE(m->allOK());

    m->allOK() = true;
    // The short form follows the same order, larger beta first, but prints percentages without
    // limits. Value repeats the leading figure, here the 60 of V.
    m->AddInteraktionGrenzwert02Kurz(7, 20, 60);
    ASSERT_EQ(m->kurz().size(), 1u);
    EXPECT_EQ(m->kurz().back()->s1, QStringLiteral("«7»"));
    EXPECT_EQ(report::RichText::fromRtf(m->kurz().back()->s2).toPlainText(),
              plainUtf8("βV = 60.00 %, «1431» {a}\\b βN = 20.00 %"));
    EXPECT_EQ(m->kurz().back()->Value, QStringLiteral("60.00 %"));
    // No row with a zero beta, but the limit is still tested.
    m->AddInteraktionGrenzwert02Kurz(7, 0, 120);
    // Leaving out the row does not skip the check: the 120 % still clears the flag.
    EXPECT_EQ(m->kurz().size(), 1u);
    EXPECT_FALSE(m->allOK());

    // Short builders: nothing for a zero Eta, the single-term form with its beta, infinity as "∞".
    m->AddInteraktionPotenzKurz(8, 10, 20, 1.5, 0);
    EXPECT_EQ(m->kurz().size(), 1u);
    // With one beta at zero the interaction shrinks to the remaining term, written without its
    // exponent.
    m->AddInteraktionPotenzKurz(8, 0, 20, 1.5, 20);
    EXPECT_EQ(report::RichText::fromRtf(m->kurz().back()->s2).toPlainText(), plainUtf8("βV = 20.00 %"));
    m->AddInteraktionPotenzNVyVxKurz(8, 0, 0, 35, 1, 1, 1, 35, true);
    EXPECT_EQ(report::RichText::fromRtf(m->kurz().back()->s2).toPlainText(), plainUtf8("βxV = 35.00 %"));
    m->AddInteraktionLaengsschubUnendlichKurz(8, 1.5);
    EXPECT_EQ(m->kurz().back()->Value, plainUtf8("∞"));
    // One NaN among the numbers is enough for "–" in Value, though the others are 10 and 30. It
    // must not be dropped in favour of the largest valid figure.
    m->AddInteraktionEinzelwerteNVyVxKurz(8, 10, kNaN, 30, 30);
    EXPECT_EQ(m->kurz().back()->Value, plainUtf8("–"));

    // The sum with a zero beta is not applicable.
    m->AddInteraktionSumme12(QStringLiteral("S"), QString(), 0, 50, 50);
    EXPECT_EQ(m->level4().back()->s1, m->Rich(QStringLiteral("«1336»")));
}

TEST_F(ReportRowsTest, ComparisonRows) {
    // The number after the two symbols selects unit and decimals: 2 gives kN with two decimals, 5
    // lb-in with two, 0 mm with none. A surplus of 1e-14 is calculation noise and must not turn
    // the sign into ">".
    m->AddKurzVergleich(QStringLiteral("R"), QStringLiteral("a"), QStringLiteral("b"), 2, 1.0 + 1e-14, 1.0,
                        50);
    EXPECT_EQ(report::RichText::fromRtf(m->kurz().back()->s2).toPlainText(),
              plainUtf8("a = 1.00 kN ≤ b = 1.00 kN"));
    EXPECT_EQ(m->kurz().back()->Value, QStringLiteral("50.00 %"));
    m->AddKurzVergleich(QStringLiteral("R"), QStringLiteral("a"), QStringLiteral("b"), 5, 12.345, 10, 120);
    EXPECT_EQ(report::RichText::fromRtf(m->kurz().back()->s2).toPlainText(),
              plainUtf8("a = 12.35 lb-in > b = 10.00 lb-in"));
    m->AddKurzVergleich(QStringLiteral("R"), QStringLiteral("a"), QStringLiteral("b"), 0, kNaN, 10, 120);
    EXPECT_EQ(report::RichText::fromRtf(m->kurz().back()->s2).toPlainText(),
              plainUtf8("a = – mm > b = 10 mm"));
    const size_t rows = m->kurz().size();
    // Three calls that must add nothing: a unit number without a format, a check that was not
    // performed, and a missing record.
    m->AddKurzVergleich(QStringLiteral("R"), QStringLiteral("a"), QStringLiteral("b"), 6, 1, 2, 50);
    TNachweis idle;
    m->AddKurzVergleichNachweis(QStringLiteral("R"), &idle, QStringLiteral("a"), QStringLiteral("b"), 2, 1,
                                2);
    m->AddKurzVergleichNachweis(QStringLiteral("R"), nullptr, QStringLiteral("a"), QStringLiteral("b"), 2, 1,
                                2);
    EXPECT_EQ(m->kurz().size(), rows);

    struct Sign {
        double a, b;
        const char* sign;
    };
    // Differences around 1e-13 count as equal, so two figures that print alike do not get a "<"
    // between them. NaN gives ">", the sign of the failed side.
    for (const Sign& s : {Sign{1, 1 + 1e-13, "="}, Sign{1, 2, "<"}, Sign{2, 1, ">"}, Sign{kNaN, 1, ">"}})
        EXPECT_EQ(m->GetVergleichszeichen(s.a, s.b), QLatin1String(s.sign)) << s.a << " " << s.b;
}

TEST_F(ReportRowsTest, SeismicFactor) {
    for (TSeismicType seismic : {seiNone, seiOptionB, seiOptionC, seiOptionD}) {
        // The report reads the seismic type from the position at each call, so changing it here is
        // enough and no update is needed.
        position->Loads().FSeismicType = seismic;
        const bool reduced = seismic != seiNone;
        EXPECT_EQ(m->GetSeismikFaktor(), reduced ? 0.75 : 1.0);
        // The text carries its own dot and trailing space so that it can stand directly before a
        // formula. Without seismic loading it is empty and the formula stays unchanged. The dot is
        // U+0387, which looks like U+00B7 but does not compare equal to it.
        EXPECT_EQ(m->GetSeismikFaktorText(), reduced ? plainUtf8("0.75 \u0387 ") : QString());
    }
}

TEST(ReportValues, NonFiniteNumbersAndMismatches) {
    // The format settings are shared by the whole program and another test sets a decimal comma.
    // This test has no fixture, so it sets the separators itself.
    platform::FormatSettings::setCurrent({u'.', u','});
    EXPECT_EQ(FillPattern(QStringLiteral("%.2f | %.1f | %g | %d%% %s"),
                          {kInf, -kInf, kNaN, 7, QStringLiteral("x")}),
              plainUtf8("∞ | -∞ | – | 7% x"));
    // A partial factor of 0 prints like NaN, not as the ∞ that 1/0 would give.
    EXPECT_EQ(FormatNumber(QStringLiteral("%g"), PhiOfGamma(0)), plainUtf8("–"));
    EXPECT_EQ(ReportUtilisationText(kNaN), plainUtf8("– %"));
    EXPECT_EQ(ReportUtilisationText(12.5), QStringLiteral("12.50 %"));
    // ϕ is 1/γ rounded to two decimals before it is printed: 1/1.5 = 0.667 gives 0.67, and 1/1.25
    // stays 0.8 because %g adds no zeros.
    EXPECT_EQ(FormatNumber(QStringLiteral("%g"), PhiOfGamma(1.5)), QStringLiteral("0.67"));
    EXPECT_EQ(FormatNumber(QStringLiteral("%g"), PhiOfGamma(1.25)), QStringLiteral("0.8"));
    EXPECT_EQ(FormatNumber(QStringLiteral("%g"), PhiOfGamma(1.6)), QStringLiteral("0.63")); // 0.625 rounds up
    // The program's own pattern raises; a language pattern comes back as it stands.
    EXPECT_THROW(FillPattern(QStringLiteral("%s %d"), {QStringLiteral("x")}), platform::FormatError);
    // A fractional value for %d is an error as well; it is not cut down to 1 silently.
    EXPECT_THROW(FillPattern(QStringLiteral("%d"), {1.5}), platform::FormatError);
    EXPECT_EQ(FillLanguagePattern(QStringLiteral("Anker %s %d"), {QStringLiteral("x")}),
              QStringLiteral("Anker %s %d"));
    // Language patterns may name their values by a position counted from zero, so a translation
    // can change the word order: %1 takes "b", %0 takes "a".
    EXPECT_EQ(FillLanguagePattern(QStringLiteral("%1:s-%0:s"), {QStringLiteral("a"), QStringLiteral("b")}),
              QStringLiteral("b-a"));
}

// A quantity (a fixed form followed by its unit) rounds as the quantity texts of the load tables: a value
// held just below a decimal half (the share 6.13 / 2 kN, 1.005 m) prints with the half away from zero, as its
// table figure does; a plain number keeps the platform's rounding.
TEST(ReportValues, QuantitiesRoundAsTheQuantityTexts) {
    platform::FormatSettings::setCurrent({u'.', u','});
    const double share = 6.13 / 2;
    // 3.065 is held slightly below the half, yet becomes 3.07, and the negative share goes to
    // -3.07. 2.5 lbs becomes 3, and %2f without a precision still gives two decimals. %.3f and %g
    // lose nothing and show 3.065.
    EXPECT_EQ(FillPattern(QStringLiteral("%.2f kN | %2f m | %.0f lbs | %.2f kN | %.1n mm | %.3f kN | %g kN"),
                          {share, 1.005, 2.5, -share, 1234.25, share, share}),
              QStringLiteral("3.07 kN | 1.01 m | 3 lbs | -3.07 kN | 1,234.3 mm | 3.065 kN | 3.065 kN"));
    EXPECT_EQ(FormatNumber(QStringLiteral("%.2f kN"), share),
              TForceValue::ConvertedValueAsString(share, fu_kN, fu_kN, true, false));
    // The same values without a unit stay at 3.06 and 1.00. Neither the "≤ 1" after a number nor a
    // percent sign counts as a unit.
    EXPECT_EQ(FillPattern(QStringLiteral("%.2f | %.2f ≤ 1 | %.2f%%"), {share, 1.005, 1.005}),
              QStringLiteral("3.06 | 1.00 ≤ 1 | 1.00%"));
}

TEST_F(ReportRowsTest, NotationTranslatesToFragments) {
    const TRTF& rtf = m->rtf();
    // The resistance line of the anchor steel check as the EN module writes it.
    EXPECT_EQ(TranslateNotation(rtf, QStringLiteral("N_{Rd,s,a}")),
              QStringLiteral("N") + rtf.Sub(QStringLiteral("Rd,s,a")));
    // The %.2f placeholders pass through untouched, because the pattern is translated first and
    // filled with values afterwards.
    EXPECT_EQ(TranslateNotation(rtf, plainUtf8("= N_{Rk,s,a} / γ_{Ms,sa} = %.2f kN / %.2f = %.2f kN")),
              plainUtf8("= N") + rtf.Sub(QStringLiteral("Rk,s,a")) + plainUtf8(" / γ") +
                  rtf.Sub(QStringLiteral("Ms,sa")) + QStringLiteral(" = %.2f kN / %.2f = %.2f kN"));
    // The order of the marks matters: ^ before _ gives SuperSub, _ before ^ gives SubSuper. ¶
    // becomes a line break, and braces without a leading mark stay ordinary characters.
    EXPECT_EQ(TranslateNotation(rtf, plainUtf8("V^{y}_{Ed}¶N_{s}^{t} {x}")),
              QStringLiteral("V") + rtf.SuperSub(QStringLiteral("y"), QStringLiteral("Ed")) +
                  rtf.LineBreak() + QStringLiteral("N") +
                  rtf.SubSuper(QStringLiteral("s"), QStringLiteral("t")) + QStringLiteral(" {x}"));
    // The two profiles write the same action differently: this one puts everything into the
    // superscript, the EN one sets the raised "a" above a lowered "Ed".
    EXPECT_EQ(TranslateNotation(rtf, ProfileAS5216().ActionSymbol(QStringLiteral("N"), QStringLiteral("a"))),
              QStringLiteral("N") + rtf.Super(plainUtf8("a,⁕")));
    EXPECT_EQ(
        TranslateNotation(rtf, ProfileEN1992_4().ActionSymbol(QStringLiteral("N"), QStringLiteral("a"))),
        QStringLiteral("N") + rtf.SuperSub(QStringLiteral("a"), QStringLiteral("Ed")));
}

TEST_F(ReportRowsTest, CheckSpecRunsItsLines) {
    TNachweis check;
    check.FNWGefuehrt = true;
    check.FEta = 40;
    // Captured by reference in the condition of the second line below; while it is false that line
    // must not appear.
    bool fire = false;
    // The record is fetched through a function when the check is added, so one spec can be run
    // again with another record, as happens at the end of this test.
    CheckSpec spec{1337, QString(), [&]() -> const TNachweis* { return &check; }, true, {}};
    // A line consists of symbol, pattern, a function for the values, a switch for the verdict and
    // an optional condition. An empty condition means that the line is printed.
    spec.lines.push_back({QStringLiteral("N^{a}_{Ed}"),
                          QStringLiteral("= %.2f kN"),
                          FormulaValues<TNachweis>([](const TNachweis&) { return ReportValues{2.5}; }),
                          false,
                          {}});
    spec.lines.push_back(
        {QStringLiteral("N_{Rd,fi}"), QStringLiteral("= 1"), {}, false, [&](const TNachweis&) {
             return fire;
         }});
    // With the verdict switch on, the record's FEta of 40 decides the sign, so " ≤ 1" follows the
    // printed 0.40.
    spec.lines.push_back(
        {plainUtf8("β_{N}"),
         QStringLiteral("= %.2f"),
         FormulaValues<TNachweis>([](const TNachweis& c) { return ReportValues{c.FEta / 100}; }),
         true,
         {}});
    m->AddCheck(spec, QStringLiteral(" (A1)"));
    EXPECT_EQ(m->level3().back()->s1, QStringLiteral("«1337» (A1)"));
    // Three lines were specified, but the one whose condition returned false is left out. The
    // assertion also guards the index access that follows.
    ASSERT_EQ(m->level4().size(), 2u);
    EXPECT_EQ(m->level4()[0]->s1,
              m->Rich(QStringLiteral("N") + m->rtf().SuperSub(QStringLiteral("a"), QStringLiteral("Ed"))));
    EXPECT_EQ(m->lastFormula(), plainUtf8("= 0.40 ≤ 1"));
    // A selector without record: the row alone.
    spec.record = [] { return nullptr; };
    m->AddCheck(spec, QString());
    EXPECT_EQ(m->level3().size(), 2u);
    EXPECT_EQ(m->level4().size(), 2u);
}

TEST_F(ReportRowsTest, GoverningRecordsStayInsideTheirLists) {
    TLaststellungList list;
    auto* ls = list.NewLaststellung(pmEN1992_4_2018, bvCEN, false, 100);
    ASSERT_NE(dynamic_cast<TLaststellungEN1992_4*>(ls), nullptr);
    TCalculationResult result;
    result.LS = ls;
    // Empty lists: the interaction names ids that no list holds.
    const TGoverningChecks governing = GetMassgebendeNachweise(result);
    // With nothing to point at, the result is two null pointers and not a read past the end of a
    // list. The index from the interaction is still stored in the result.
    EXPECT_EQ(governing.anchor, nullptr);
    EXPECT_EQ(governing.load, nullptr);
    EXPECT_EQ(result.MassgebendeAL, governing.interaction.AnchorID);
    // A load position of another family leaves the indices alone.
    TCalculationResult other;
    other.LS = ls1;
    EXPECT_EQ(GetMassgebendeNachweise(other).anchor, nullptr);
    // -1 is the value the result started with; it shows that nothing was written for this load
    // position.
    EXPECT_EQ(other.MassgebendeAL, -1);
}

TEST_F(ReportRowsTest, RegistryCreatesTheFiveModules) {
    RegisterReportModules();
    struct Expected {
        const char* name;
        bool en;
    };
    for (const Expected& e :
         {Expected{"TDataModulReport_AS5216", false}, Expected{"TDataModulReport_EN1992_4", true},
          Expected{"TDataModulReport_EN1992_4_D", true}, Expected{"TDataModulReport_EN1992_4_CH", true},
          Expected{"TDataModulReport_EN1992_4_UK", true}}) {
        // Modules are created by class name, so these strings must match the registered names
        // exactly.
        auto module = CreateReportModule(QLatin1String(e.name));
        ASSERT_NE(module, nullptr) << e.name;
        // The casts check the family: the D, CH and UK variants derive from the EN module, while
        // the AS 5216 module does not.
        EXPECT_EQ(dynamic_cast<TDataModulReport_EN1992_4*>(module.get()) != nullptr, e.en) << e.name;
        EXPECT_EQ(dynamic_cast<TDataModulReport_AS5216*>(module.get()) != nullptr, !e.en) << e.name;
    }
    // A module with empty fills still renders its frame.
    auto module = CreateReportModule(QStringLiteral("TDataModulReport_EN1992_4_UK"));
    // Update first, then the report type, then rendering; the same order is used in the test of
    // the bracket notes further down.
    module->UpdateReport(nullptr);
    module->SetReportType(rtLang);
    EXPECT_FALSE(report::render::renderDisplayList(module->ppReportMain()).pages.empty());
}

TEST_F(ReportRowsTest, LanguageTextsStayTextInRichCells) {
    // Text 1326 "«1326» {x} %s" filled with a raised marker: braces literal, the marker still raised.
    const QString cell = m->Rich(m->RichResText(1326, {m->rtf().Super(QStringLiteral("(2)"))}));
    const report::RichText rich = report::RichText::fromRtf(cell);
    EXPECT_EQ(rich.toPlainText(), QStringLiteral("«1326» {x} (2)"));
    ASSERT_EQ(rich.paragraphs.size(), 1);
    // At least two runs are needed, the normal text and the raised marker. A single run would mean
    // that the marker had lost its superscript.
    ASSERT_GE(rich.paragraphs[0].runs.size(), 2);
    EXPECT_EQ(rich.paragraphs[0].runs.back().text, QStringLiteral("(2)"));
    EXPECT_EQ(rich.paragraphs[0].runs.back().script, report::Script::Super);
    // Too few values: the escaped text unformatted.
    EXPECT_EQ(report::RichText::fromRtf(m->Rich(m->RichResText(1326, {}))).toPlainText(),
              QStringLiteral("«1326» {x} %s"));
}

TEST_F(ReportRowsTest, SummaryVerdictNeedsTheGoverningMaximum) {
    struct Case {
        bool option, allOK, concreteOK;
        double maximum;
        const char* verdict;
    };
    // The option moves the limit from 100 to 105: 103 fails without it and passes with it, then
    // with text 1626 in place of 1586. A false flag fails even at 50, and NaN fails although the
    // flag is true. A false concreteOK only appends text 1628.
    const Case cases[] = {
        {false, true, true, 80, "«1356» «1586» 80.00%"},
        {false, true, true, 106, "«1357»"},
        {false, true, true, 103, "«1357»"},
        {true, true, true, 103, "«1356» «1626» 103.00%"},
        {true, true, true, 106, "«1357»"},
        {true, true, false, 90, "«1356» «1586» 90.00% «1628»"},
        {false, false, true, 50, "«1357»"},
        {false, true, true, kNaN, "«1357»"},
    };
    for (const Case& c : cases) {
        m->registry().Auslastung105 = c.option;
        // No rows are built here, so the flag is set directly to show that flag and maximum must
        // both be in order.
        m->allOK() = c.allOK;
        EXPECT_EQ(m->GetZusammenfassungVerdict(c.maximum, c.concreteOK), plainUtf8(c.verdict)) << c.maximum;
    }
}

TEST(SharedRows, RebarTailSide) {
    // Shared pointers let the table mix real records with null and keep the records alive while
    // the function under test works on raw pointers.
    const auto check = [](bool performed, double eta) {
        auto c = std::make_shared<TNachweis>();
        c->FNWGefuehrt = performed;
        c->FEta = eta;
        return c;
    };
    struct Case {
        std::shared_ptr<TNachweis> anchorSteel, anchorBond, loadSteel, loadBond;
        RebarTailSide side;
    };
    // Each side counts with the larger utilisation of its performed checks, and the anchor must be
    // strictly larger to win: 60 against 60 gives Load, 61 against 60 gives Anchor. The 90s of
    // checks not performed are ignored. NaN outranks a number, so it beats 80 on the anchor side
    // and 90 on the load side.
    const Case cases[] = {
        {check(true, 50), check(true, 60), check(true, 60), check(false, 0), RebarTailSide::Load}, // equal
        {check(true, 61), check(false, 0), check(true, 60), check(true, 10), RebarTailSide::Anchor},
        {check(false, 90), check(false, 90), check(true, 10), nullptr, RebarTailSide::Load},
        {check(true, 20), nullptr, nullptr, nullptr, RebarTailSide::Anchor}, // no governing design load
        {check(false, 20), nullptr, check(false, 30), nullptr, RebarTailSide::None},
        {check(true, kNaN), nullptr, check(true, 80), nullptr, RebarTailSide::Anchor},
        {check(true, 90), nullptr, check(true, kNaN), nullptr, RebarTailSide::Load},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            ChooseRebarTailSide(c.anchorSteel.get(), c.anchorBond.get(), c.loadSteel.get(), c.loadBond.get()),
            c.side);
}

namespace {

// The EN module with its bracket-load fill recording the governing indices it sees.
class ProbeEN1992_4 : public TDataModulReport_EN1992_4 {
public:
    std::vector<std::pair<int, int>> seen;
    const TCalculationResult& result() const { return FResult; }

protected:
    // Replaces the real fill and only notes the anchor and load index valid at that moment, which
    // shows whether they were set before the fill ran.
    void FillBracketLasten() override { seen.emplace_back(FResult.MassgebendeAL, FResult.MassgebendeDL); }
};

} // namespace

TEST_F(ReportTest, TheModulesSetTheGoverningIndicesForTheBracketNotes) {
    position->SetProductMode(pmEN1992_4_2018);
    position->Geometry().FChannelPosition = cpTopOfSlabBracket;
    // Removes the fixture's load positions so that the one created next is the only candidate for
    // the result.
    candidate->FLaststellungList->Clear();
    TCustomLaststellung* ls =
        candidate->FLaststellungList->NewLaststellung(pmEN1992_4_2018, bvCEN, false, 100);
    ASSERT_NE(ls, nullptr);
    // The peaks lie at different places, 70 at index 1 and 90 at index 2. Swapped indices, or one
    // index used for both lists, would therefore show up.
    const double anchorEta[] = {20, 70, 40}, loadEta[] = {10, 30, 90};
    for (int i = 0; i < 3; ++i) {
        // The cast relies on the factory creating the EN 1992-4 class for this product mode; the
        // mode passed in and the type named here have to be changed together.
        auto* a = static_cast<TCustomAnchorLoadEN1992_4*>(
            ls->Ankerlasten().NewAnchorload(pmEN1992_4_2018, atR, false));
        a->Fx = xmm(50.0 + 100.0 * i);
        a->FZugAnker->FNWGefuehrt = true;
        a->FZugAnker->FEta = anchorEta[i];
        auto* d = static_cast<TCustomDesignLoadEN1992_4*>(
            ls->Bemessungslasten().NewDesignload(pmEN1992_4_2018, false));
        d->Fx = xmm(100.0 * (i + 1));
        d->FZugProfilschenkel->FNWGefuehrt = true;
        d->FZugProfilschenkel->FEta = loadEta[i];
    }
    ProbeEN1992_4 module;
    module.UpdateReport(nullptr);
    module.SetReportType(rtLang);
    report::render::renderDisplayList(module.ppReportMain());
    // Without this the indices could refer to the lists of another load position and the
    // comparison below would mean nothing.
    ASSERT_EQ(module.result().LS, ls);
    // One entry only: the fill ran a single time and already saw both indices.
    EXPECT_EQ(module.seen, (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST_F(ReportRowsTest, ProfilesWriteTheResistanceInTheirNotation) {
    // The anchor steel resistance of both families, as one builder writes it with either profile.
    struct Case {
        const ReportProfile& profile;
        const char* formula;
    };
    const Case cases[] = {
        {ProfileEN1992_4(), "= N_{Rk,s,a} / γ_{Ms,sa} = %.2f kN / %.2f = %.2f kN"},
        {ProfileAS5216(), "= ϕ_{Ms,sa} \u0387 N_{Rk,s,a} = %g \u0387 %.2f kN = %.2f kN"},
    };
    // Both profiles get resistance 30, factor 1.5 and result 20. One writes 30 / 1.5, the other
    // 0.67 · 30. The latter would give 20.10, but the result is the value passed in, so the
    // rounded ϕ does not disturb it.
    for (const Case& c : cases) {
        const auto formula = c.profile.ResistanceFormula(
            QStringLiteral("N_{Rk,s,a}"), QStringLiteral("Ms,sa"), QStringLiteral("kN"), 30, 1.5, 20);
        EXPECT_EQ(formula.pattern, plainUtf8(c.formula));
        // -1 suppresses the verdict, since a resistance line has no utilisation of its own.
        m->AddFormelZeile(QStringLiteral("N"), TranslateNotation(m->rtf(), formula.pattern), formula.values,
                          -1);
    }
    EXPECT_EQ(m->level4()[0]->s2, m->Rich(plainUtf8("= N") + m->sub("Rk,s,a") + plainUtf8(" / γ") +
                                          m->sub("Ms,sa") + plainUtf8(" = 30.00 kN / 1.50 = 20.00 kN")));
    EXPECT_EQ(m->lastFormula(), plainUtf8("= ϕMs,sa \u0387 NRk,s,a = 0.67 \u0387 30.00 kN = 20.00 kN"));
    // A partial factor of zero: ϕ has no value.
    const auto none = ProfileAS5216().ResistanceFormula(QStringLiteral("N"), QStringLiteral("M"),
                                                        QStringLiteral("kN"), 30, 0, 0);
    EXPECT_TRUE(FillPattern(none.pattern, none.values).contains(plainUtf8("= – \u0387 30.00 kN")));
}

TEST_F(ReportRowsTest, OutsideTextsReadBackLiterally) {
    // Braces and the backslash control RTF. Without escaping, "{7}" would be read as a group and
    // "\x" as a control word, and the characters would be lost from the cell.
    project.FBauvorhaben = QStringLiteral("Hall {7} \\ north");
    rail->SetBezeichnung(QStringLiteral("Rail {40/22} \\x"));
    // As a fill enters them: escaped once, where they enter, then joined with fragments.
    m->AddEingabedaten(QStringLiteral("Project"),
                       EscapeRtfPlainText(project.FBauvorhaben) + m->rtf().Super(QStringLiteral("(1)")));
    m->AddEingabedaten(QStringLiteral("Channel"), EscapeRtfPlainText(rail->Bezeichnung()));
    // The marker "(1)" was added after escaping. Escaping the joined text instead would print its
    // RTF codes as characters.
    EXPECT_EQ(report::RichText::fromRtf(m->eingabe()[0]->s2).toPlainText(),
              QStringLiteral("Hall {7} \\ north(1)"));
    EXPECT_EQ(report::RichText::fromRtf(m->eingabe()[1]->s2).toPlainText(),
              QStringLiteral("Rail {40/22} \\x"));
    EXPECT_EQ(m->eingabe()[0]->s1, QStringLiteral("Project"));
}

TEST_F(ReportRowsTest, CoverAgainstProfileHeightOnlyWithReinforcement) {
    rail->CEN()->SetProfilHoehe(31);
    // The profile height of 31 mm is set before this update. The cases below change only the
    // position, whose values are read afresh on each call.
    m->UpdateReport(nullptr);
    struct Case {
        bool zulageY, area;
        double cover;
        bool smaller;
    };
    // The comparison counts only if one of the two reinforcements is enabled: a cover of 20 is
    // below 31, but gives false without either. It is strict, so 30.9 counts as smaller and 31
    // does not.
    for (const Case& c :
         {Case{false, false, 20, false}, Case{true, false, 20, true}, Case{false, true, 30.9, true},
          Case{true, true, 31, false}, Case{true, false, 45, false}}) {
        position->ReinforcementShear().FZulageY->FEnabled = c.zulageY;
        position->ReinforcementArea().FEnabled = c.area;
        position->Geometry().FBetondeckung = LengthRecord(c.cover, lu_mm);
        EXPECT_EQ(m->IsBetondeckungKleinerProfilhoehe(), c.smaller) << c.cover;
    }
}
