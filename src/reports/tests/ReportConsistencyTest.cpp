// Every report family against itself: a wall, a bracket and a fatigue position of each design code (and a
// seismic one of each North-American code, a fire one of each code that offers fire, for R90 and R120, and
// one in lightweight concrete of those codes)
// calculated by the stand-in, its full and short report rendered to
// PDF, and the PDF text read back. Every printed formula line "… = a · b / c … = d" recomputes from the
// numbers it prints within the rounding of their decimals; every design load of the calculation stands in the
// load table; no factor prints 0 in a product whose result is not 0; no "nan", "inf" or "?". The same once
// more in Danish, with the language library the build makes.
#include "BracketPosition.h"
#include "CalculatedPosition.h"
#include "PrintedReports.h"
#include "TervaneCalculation.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

using printedreports::Code;
using printedreports::joinWrappedResults;
using printedreports::kCodes;
using printedreports::pdfLines;

// ---- numbers with the rounding of their printed decimals, and the arithmetic of such ranges ------------

struct Range {
    double lo = 0, hi = 0;
};
Range operator*(Range a, Range b) {
    const double p[] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
    return {*std::min_element(std::begin(p), std::end(p)), *std::max_element(std::begin(p), std::end(p))};
}
Range operator/(Range a, Range b) {
    if (b.lo <= 0 && b.hi >= 0) return {-INFINITY, INFINITY};
    return a * Range{1 / b.hi, 1 / b.lo};
}
Range power(Range a, Range b) {
    if (a.lo < 0) return {NAN, NAN};
    const double p[] = {std::pow(a.lo, b.lo), std::pow(a.lo, b.hi), std::pow(a.hi, b.lo),
                        std::pow(a.hi, b.hi)};
    return {*std::min_element(std::begin(p), std::end(p)), *std::max_element(std::begin(p), std::end(p))};
}

// A printed number as a range; its decimals give the rounding.
Range printed(const QString& aNumber) {
    const double value = aNumber.toDouble();
    const int point = int(aNumber.indexOf(u'.'));
    const int decimals = point < 0 ? 0 : int(aNumber.size()) - point - 1;
    const double half = 0.5 * std::pow(10.0, -decimals);
    // A number printed without sign was not negative.
    return {std::max(value - half, 0.0), value + half};
}

// Reads a numeric expression of a report line: numbers (with their units), · / + − ^{…} √ ( ) min max π.
class Expression {
public:
    explicit Expression(const QString& aText) : FText(aText) {}

    // The value of the whole text, or nothing when it is no numeric expression or has no operator.
    std::optional<Range> value() {
        std::optional<Range> r = sum();
        skipSpace();
        if (!r || FPos != FText.size() || !FOperator) return std::nullopt;
        return r;
    }
    // Every number that is a factor of the product (no sum, no power): 0 there means a zero product.
    const QStringList& factors() const { return FFactors; }
    bool hasSum() const { return FSum; }

private:
    void skipSpace() {
        while (FPos < FText.size() && FText[FPos].isSpace())
            ++FPos;
    }
    bool take(const QString& aToken) {
        skipSpace();
        if (!FText.mid(FPos).startsWith(aToken)) return false;
        FPos += aToken.size();
        return true;
    }
    void skipUnit() {
        static const QRegularExpression unit(QStringLiteral(
            "^\\s*(kN/m|kNm|kN|N/mm²|N/mm2|mm²|mm|lbs|lbf|lb|in²|in|psi|MPa|Nm|N|%|°)(?![A-Za-z])"));
        const QRegularExpressionMatch m = unit.match(FText.mid(FPos));
        if (m.hasMatch()) FPos += m.capturedLength();
    }
    std::optional<Range> sum() {
        std::optional<Range> r = product();
        while (r) {
            if (take(QStringLiteral("+"))) {
                const auto b = product();
                if (!b) return std::nullopt;
                r = Range{r->lo + b->lo, r->hi + b->hi};
            } else if (take(QStringLiteral("-")) || take(QStringLiteral("−"))) {
                const auto b = product();
                if (!b) return std::nullopt;
                r = Range{r->lo - b->hi, r->hi - b->lo};
            } else {
                break;
            }
            FSum = FOperator = true;
        }
        return r;
    }
    std::optional<Range> product() {
        std::optional<Range> r = powered();
        while (r) {
            // The dots the reports print: U+00B7, U+0387 and U+22C5.
            if (take(QStringLiteral("\u00B7")) || take(QStringLiteral("\u0387")) ||
                take(QStringLiteral("\u22C5")) || take(QStringLiteral("×")) || take(QStringLiteral("*"))) {
                const auto b = powered();
                if (!b) return std::nullopt;
                r = *r * *b;
            } else if (take(QStringLiteral("/"))) {
                const auto b = powered();
                if (!b) return std::nullopt;
                r = *r / *b;
            } else {
                break;
            }
            FOperator = true;
        }
        return r;
    }
    std::optional<Range> powered() {
        const int first = int(FFactors.size());
        std::optional<Range> r = primary();
        while (r && take(QStringLiteral("^{"))) {
            // An exponent "a/b" is a quotient (4/3).
            const int exponentStart = int(FFactors.size());
            const auto e = sum();
            if (!e || !take(QStringLiteral("}"))) return std::nullopt;
            FFactors = FFactors.mid(0, std::min(first + 1, exponentStart));
            r = power(*r, *e);
            FOperator = true;
        }
        return r;
    }
    std::optional<Range> primary() {
        skipSpace();
        if (take(QStringLiteral("("))) {
            const auto r = sum();
            if (!r || !take(QStringLiteral(")"))) return std::nullopt;
            skipUnit();
            return r;
        }
        if (take(QStringLiteral("√"))) {
            const auto r = powered();
            if (!r || r->lo < 0) return std::nullopt;
            FOperator = true;
            return Range{std::sqrt(r->lo), std::sqrt(r->hi)};
        }
        for (const bool isMin : {true, false})
            if (take(isMin ? QStringLiteral("min(") : QStringLiteral("max("))) {
                auto r = sum();
                while (r && (take(QStringLiteral(";")) || take(QStringLiteral(",")))) {
                    const auto b = sum();
                    if (!b) return std::nullopt;
                    r = isMin ? Range{std::min(r->lo, b->lo), std::min(r->hi, b->hi)}
                              : Range{std::max(r->lo, b->lo), std::max(r->hi, b->hi)};
                }
                if (!r || !take(QStringLiteral(")"))) return std::nullopt;
                FOperator = true;
                return r;
            }
        if (take(QStringLiteral("π"))) return Range{M_PI, M_PI};
        bool negative = false;
        if (take(QStringLiteral("-")) || take(QStringLiteral("−"))) negative = true;
        skipSpace();
        static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d+)?"));
        const QRegularExpressionMatch m = number.match(FText.mid(FPos));
        if (!m.hasMatch()) return std::nullopt;
        FPos += m.capturedLength();
        FFactors << m.captured();
        skipUnit();
        const Range r = printed(m.captured());
        return negative ? Range{-r.hi, -r.lo} : r;
    }

    QString FText;
    qsizetype FPos = 0;
    bool FOperator = false;
    bool FSum = false;
    QStringList FFactors;
};

// The printed result at the start of a segment ("15.56 kN ≤ …"), with the rounding of its decimals.
std::optional<std::pair<Range, double>> leadingNumber(const QString& aSegment) {
    static const QRegularExpression number(QStringLiteral("^\\s*([-−]?)(\\d+(\\.\\d+)?)"));
    const QRegularExpressionMatch m = number.match(aSegment);
    if (!m.hasMatch()) return std::nullopt;
    Range r = printed(m.captured(2));
    double v = m.captured(2).toDouble();
    if (!m.captured(1).isEmpty()) {
        r = {-r.hi, -r.lo};
        v = -v;
    }
    return std::pair{r, v};
}

// The printed result of a segment: the product of numbers before any comparison sign, where a factor is
// printed apart from the value it multiplies ("0.75 · 95.95 kN"), else its leading number.
std::optional<std::pair<Range, double>> printedResult(const QString& aSegment) {
    static const QRegularExpression comparison(QStringLiteral("[≤<>≥]"));
    const qsizetype end = aSegment.indexOf(comparison);
    if (const std::optional<Range> r = Expression(aSegment.left(end)).value())
        return std::pair{*r, (r->lo + r->hi) / 2};
    return leadingNumber(aSegment);
}

bool overlaps(Range a, Range b) {
    const double slack = 1e-9 * std::max({1.0, std::fabs(b.lo), std::fabs(b.hi)});
    return a.lo <= b.hi + slack && b.lo <= a.hi + slack;
}

// The faults of one line: a formula that does not recompute, or a zero factor of a non-zero product.
QStringList lineFaults(const QString& aLine) {
    QStringList faults;
    const QStringList segments = aLine.split(u'=');
    // "–" is what a report prints for a value it does not have: no factor of a line with a result.
    static const QRegularExpression noValue(QStringLiteral("(^|[\\s·/(])–($|[\\s·/)])"));
    for (int i = 0; i + 1 < segments.size(); ++i) {
        const auto result = printedResult(segments[i + 1]);
        if (result && noValue.match(segments[i]).hasMatch())
            faults << QStringLiteral("a factor printed as \"–\" beside a result: ") + aLine;
        Expression expression(segments[i]);
        const std::optional<Range> computed = expression.value();
        if (!computed) continue;
        if (!result) continue;
        // The result may stand in the unit a thousand times larger or smaller (N and kN).
        static constexpr double kScales[] = {1.0, 1e-3, 1e3};
        const bool recomputes = std::any_of(std::begin(kScales), std::end(kScales), [&](double scale) {
            return overlaps(*computed * Range{scale, scale}, result->first);
        });
        if (!recomputes)
            faults << QStringLiteral("does not recompute (%1 … %2): ").arg(computed->lo).arg(computed->hi) +
                          aLine;
        if (!expression.hasSum() && result->second != 0)
            for (const QString& factor : expression.factors())
                if (factor.toDouble() == 0) {
                    faults << QStringLiteral("factor 0 in a non-zero product: ") + aLine;
                    break;
                }
    }
    return faults;
}

// ---- the positions and their reports ----------------------------------------------------------------------

enum class Kind {
    Wall,
    Bracket,
    TwoRailBracket,
    BracketMoments,
    Fatigue,
    Seismic,
    Fire,
    FireLong,
    ReinforcedY,
    Lightweight,
    LightweightFire,
    QEVBracket
};

// The entered loads (kN): distinct values, so that each is found where it belongs.
constexpr double kNz = 6.13, kVy = 3.27, kVx = 1.91, kDeltaN = 1.37;

std::string CaseName(const std::tuple<int, Kind>& aCase) {
    std::string name = kCodes[std::get<0>(aCase)].name;
    const Kind kind = std::get<1>(aCase);
    name += kind == Kind::Bracket           ? "_bracket"
            : kind == Kind::TwoRailBracket  ? "_two_rail_bracket"
            : kind == Kind::BracketMoments  ? "_bracket_moments"
            : kind == Kind::Fatigue         ? "_fatigue"
            : kind == Kind::Seismic         ? "_seismic"
            : kind == Kind::Fire            ? "_fire_R90"
            : kind == Kind::FireLong        ? "_fire_R120"
            : kind == Kind::ReinforcedY     ? "_reinforced_y"
            : kind == Kind::Lightweight     ? "_lightweight"
            : kind == Kind::LightweightFire ? "_lightweight_fire_R90"
            : kind == Kind::QEVBracket      ? "_qev_bracket"
                                            : "_wall";
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

class ReportConsistencyTest : public ::testing::TestWithParam<std::tuple<int, Kind>> {
protected:
    // The position of aCode (a wall position with one load, the same under fatigue loading, with the
    // seismic category C to F and option B, with the fire resistance R90 or R120, with supplementary y
    // reinforcement, in lightweight concrete (also at R90), or a bracket on top of the slab with two bolts)
    // calculated for its channel by the stand-in; then the language library of the tests.
    void calculate(const Code& aCode, Kind aKind) {
        position = &calculatedposition::NewDesignLoadPosition(FASTRION_REPORTS_CALCULATION_MACHINE, project,
                                                              aCode.mode, kNz, kVy, kVx);
        if (aKind == Kind::Bracket) MakeTopOfSlabBracket(*position, 2 * kNz, 2 * kVy, 2 * kVx);
        if (aKind == Kind::TwoRailBracket) MakeTwoRailBracket(*position, 4 * kNz, 4 * kVy, 4 * kVx);
        if (aKind == Kind::BracketMoments) {
            MakeTopOfSlabBracket(*position, 2 * kNz, 2 * kVy, 2 * kVx);
            position->Geometry().FChannelPosition = cpGeneralBracket;
            position->Bracket().FMx = MomentRecord(0.5, mu_kNm);
            position->Bracket().FMz = MomentRecord(0.3, mu_kNm);
        }
        if (aKind == Kind::QEVBracket) {
            MakeQEVBracket(*position, cpTopOfSlabBracket_QEV, calculatedposition::QEVChannel(), 2 * kNz,
                           2 * kVy, 0);
            position->Result().ResultList()[0]->FRailGUID = position->Channel().FTyp;
        }
        if (aKind == Kind::Fatigue) {
            position->Loads().FDynamischeBelastung = true;
            position->Loads().FLastwechselzahl = 2000000;
            position->Loads().LoadList()->Items(0).FDeltaNEdesign = ForceRecord(kDeltaN, fu_kN);
            // The North-American fatigue section is its headline only.
            fatigueChecks = ResultFamilyOf(aCode.mode) != TResultFamily::NorthAmerican;
        }
        if (aKind == Kind::Seismic) {
            position->Loads().FSeismicKategorieType = seikCDEF;
            position->Loads().FSeismicType = seiOptionB;
        }
        if (aKind == Kind::Fire || aKind == Kind::FireLong)
            position->Loads().FFeuerwiderstandsdauer = aKind == Kind::Fire ? fwdR90 : fwdR120;
        if (aKind == Kind::ReinforcedY) position->ReinforcementShear().ZulageY().FEnabled = true;
        if (aKind == Kind::Lightweight || aKind == Kind::LightweightFire) {
            // LC20/22 at 1600 kg/m³: λ = 1600 / 1200 - 5/6 = 0.5.
            TParameterMaterial& material = position->Material();
            const bool northAmerican = ResultFamilyOf(aCode.mode) == TResultFamily::NorthAmerican;
            material.FBetonguete = aCode.mode == pmUSA_imperial ? bgLPsi4000
                                   : northAmerican              ? bgL30MPa
                                                                : bgLC20_22;
            material.FLightweightConcreteType = ctSandLightweight;
            material.FBetonRohdichte = DensityRecord(1600, du_kg_m3);
        }
        if (aKind == Kind::LightweightFire) position->Loads().FFeuerwiderstandsdauer = fwdR90;
        QString answer;
        ASSERT_EQ(tervane::calculate(position->ToJSON(), -1, answer), tervane::CodeDone);
        ASSERT_TRUE(position->FromJSON(answer));
        ASSERT_NE(position->FindChannelResult(), nullptr);
        calculatedposition::InstallTestLanguage(FASTRION_REPORTS_FAKE_MACHINE);
    }
    // The Danish library of the user's install in place of the test language, from the build's machine
    // folder; false when the build has not made it.
    static bool installDanish() {
        const char* machine = FASTRION_REPORTS_CALCULATION_MACHINE;
        if (!QFileInfo(QString::fromUtf8(machine) + QStringLiteral("/common-files/Brakvik/dll/ViradurDNK.so"))
                 .isFile())
            return false;
        qputenv("FASTRION_MACHINE_ROOT", machine);
        GlobalResources = std::make_unique<TGetResources>(lsDA);
        return GlobalResources->LanguageSelect() == lsDA && GlobalResources->ErrorState() == esnoerror;
    }
    // The faults of the reports of the calculated position; with aSaveAs each PDF is also written to
    // aSaveAs-full.pdf and aSaveAs-short.pdf.
    QStringList faults(const Code& aCode, const QString& aSaveAs = QString()) {
        QStringList out;
        for (const TReportType type : {rtLang, rtKurz}) {
            const QByteArray pdf = aCode.render(type);
            if (!aSaveAs.isEmpty()) {
                QFile file(aSaveAs +
                           (type == rtLang ? QStringLiteral("-full.pdf") : QStringLiteral("-short.pdf")));
                EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size())
                    << file.fileName().toStdString();
            }
            const QStringList lines = joinWrappedResults(pdfLines(pdf));
            if (lines.isEmpty()) out << QStringLiteral("no text");
            for (const QString& line : lines) {
                out << lineFaults(line);
                static const QRegularExpression bad(QStringLiteral("(\\bnan\\b|\\binf\\b|\\?)"),
                                                    QRegularExpression::CaseInsensitiveOption);
                if (bad.match(line).hasMatch()) out << QStringLiteral("nan, inf or ?: ") + line;
            }
            if (type == rtLang) out << missingLoads(lines) << brokenCaption(lines);
            out << secondFigures(lines);
            if (fatigueChecks) out << missingFatigueChecks(lines, type);
        }
        return out;
    }
    // The fatigue checks are printed: in the full report each check's derivation "… · (1  - (N_min / …)))"
    // has its line of values "… · (1  - (… kN / …))) = …" (which the formula check above recomputes), in the
    // short table a row "ΔN = … kN < ΔN = … kN".
    static QStringList missingFatigueChecks(const QStringList& aLines, TReportType aType) {
        static const QRegularExpression derivation(QStringLiteral("\\(1\\s+-\\s+\\(N"));
        static const QRegularExpression values(QStringLiteral("\\(1\\s+-\\s+\\(\\d[^=]*\\)\\s*=\\s*\\d"));
        static const QRegularExpression shortRow(
            QStringLiteral("ΔN[^=]*=\\s*\\d+\\.\\d+ kN\\s*[<>=]\\s*ΔN[^=]*=\\s*\\d+\\.\\d+ kN"));
        if (aType == rtLang) {
            const qsizetype checks = aLines.filter(derivation).size(), found = aLines.filter(values).size();
            if (checks > 0 && found == checks) return {};
            return {
                QStringLiteral("%1 fatigue derivations, %2 lines of their values with a result; the lines "
                               "with ΔN:\n  ")
                    .arg(checks)
                    .arg(found) +
                aLines.filter(QStringLiteral("ΔN")).join(QStringLiteral("\n  "))};
        }
        if (anyLine(aLines, shortRow)) return {};
        return {(aType == rtLang ? QStringLiteral("no fatigue formula line in the full report")
                                 : QStringLiteral("no fatigue row in the short report")) +
                QStringLiteral("; its lines with ΔN:\n  ") +
                aLines.filter(QStringLiteral("ΔN")).join(QStringLiteral("\n  "))};
    }
    // The load table's first caption (text 1219, the longest word of its captions) stands whole in a line.
    static QStringList brokenCaption(const QStringList& aLines) {
        const QString caption = GetResText(1219);
        if (std::any_of(aLines.begin(), aLines.end(), [&](const QString& l) { return l.contains(caption); }))
            return {};
        return {QStringLiteral("the caption \"%1\" is broken across lines").arg(caption)};
    }
    // A row of the load table with these three values, in their display unit.
    static QRegularExpression loadRow(const ForceRecord& aN, const ForceRecord& aVy, const ForceRecord& aVx) {
        return QRegularExpression(QStringLiteral("(^|\\s)%1\\s+%2\\s+%3(\\s|\\^|$)")
                                      .arg(QRegularExpression::escape(aN.AsString(false, false, false, 0)),
                                           QRegularExpression::escape(aVy.AsString(false, false, false, 0)),
                                           QRegularExpression::escape(aVx.AsString(false, false, false, 0))));
    }
    static bool anyLine(const QStringList& aLines, const QRegularExpression& aExpression) {
        return std::any_of(aLines.begin(), aLines.end(),
                           [&](const QString& l) { return aExpression.match(l).hasMatch(); });
    }
    // Every load the user entered stands in the load table, in the display unit: each load of the position's
    // list (with its fatigue range), or at a bracket the loads of its bolts, which add up to the bracket's
    // loads; and every design load of the calculated load position stands there too.
    QStringList missingLoads(const QStringList& aLines) const {
        QStringList out;
        const TParameterResult* result = position->FindChannelResult();
        const TCustomLaststellung* ls =
            result && result->LaststellungsList().Count() > 0 ? result->LaststellungsList()[0] : nullptr;
        if (!ls || ls->Bemessungslasten().Count() == 0) return {QStringLiteral("no design loads")};
        const TParameterChannelLoad& entered = position->Loads();
        const bool dynamic = entered.FDynamischeBelastung;
        auto range = [](const ForceRecord& aRange) {
            return QRegularExpression(
                QStringLiteral("(^|\\s)%1(\\s|\\^|$)")
                    .arg(QRegularExpression::escape(aRange.AsString(false, false, false, 0))));
        };
        if (entered.LoadType() == ltBracket) {
            // On two channels the bolts of the second stand in the second load position.
            double n = 0, vy = 0, vx = 0;
            const TLaststellungList& second = result->LaststellungsList2();
            const TCustomLaststellung* secondRail = second.Count() > 0 ? second[0] : nullptr;
            for (const TCustomLaststellung* rail : {ls, secondRail})
                for (int i = 0; rail && i < rail->Bemessungslasten().Count(); ++i) {
                    const TCustomDesignLoad& load = *rail->Bemessungslasten()[i];
                    n += load.FNd.GetValueIn(fu_kN);
                    vy += load.FVyd.GetValueIn(fu_kN);
                    vx += load.FVxd.GetValueIn(fu_kN);
                }
            const TParameterBracket& bracket = position->Bracket();
            if (std::fabs(n - bracket.FN.GetValueIn(fu_kN)) > 1e-6 ||
                std::fabs(vy - bracket.FVz.GetValueIn(fu_kN)) > 1e-6 ||
                std::fabs(vx - bracket.FVy.GetValueIn(fu_kN)) > 1e-6)
                out << QStringLiteral("the bolts' loads (%1, %2, %3 kN) are not the bracket's")
                           .arg(n)
                           .arg(vy)
                           .arg(vx);
        } else {
            for (int i = 0; entered.LoadList() && i < entered.LoadList()->Count(); ++i) {
                const TLoad& load = entered.LoadList()->Items(i);
                const QRegularExpression row = loadRow(load.FNdesign, load.FVydesign, load.FVxdesign);
                if (!anyLine(aLines, row))
                    out << QStringLiteral("entered load %1 not in the load table: ").arg(i + 1) +
                               row.pattern() + QStringLiteral("\n  lines with its x: ") +
                               aLines.filter(load.Fx.AsString(false, false, false, 0))
                                   .join(QStringLiteral("\n  "));
                if (dynamic && !anyLine(aLines, range(load.FDeltaNEdesign)))
                    out << QStringLiteral("entered fatigue range of load %1 not in the fatigue table")
                               .arg(i + 1);
            }
        }
        std::vector<const TCustomDesignLoad*> designLoads;
        for (const TLaststellungList* list : {&result->LaststellungsList(), &result->LaststellungsList2()})
            for (int i = 0; list->Count() > 0 && i < (*list)[0]->Bemessungslasten().Count(); ++i)
                designLoads.push_back((*list)[0]->Bemessungslasten()[i]);
        for (size_t i = 0; i < designLoads.size(); ++i) {
            const TCustomDesignLoad& load = *designLoads[i];
            const QRegularExpression row = loadRow(load.FNd, load.FVyd, load.FVxd);
            if (!anyLine(aLines, row))
                out << QStringLiteral("load %1 not in the load table: ").arg(int(i) + 1) + row.pattern() +
                           QStringLiteral("\n  lines with its x: ") +
                           aLines.filter(load.Fx.AsString(false, false, false, 0))
                               .join(QStringLiteral("\n  "));
            if (dynamic && !anyLine(aLines, range(load.FNDynd)))
                out << QStringLiteral("fatigue range of load %1 not in the fatigue table").arg(int(i) + 1);
        }
        return out;
    }

    // Every load of the load tables prints as one figure: a result "= X unit" (at the end of a line or before
    // a comparison sign) in the load's display unit, with as many decimals as the table prints and within
    // the rounding of X from the load's value, is the table's figure. A value held just below a decimal half
    // (3.065 kN, the share of 6.13 kN at each of two anchors) tells two rounding rules apart.
    QStringList secondFigures(const QStringList& aLines) const {
        struct Figure {
            double value; // in the display unit, without sign
            QString text, unit;
        };
        std::vector<Figure> figures;
        auto add = [&](const ForceRecord& aLoad) {
            const QString withUnit = aLoad.AsString(true, false, true, 0);
            const qsizetype blank = withUnit.lastIndexOf(u' ');
            figures.push_back({std::fabs(aLoad.GetValue()), withUnit.left(blank), withUnit.mid(blank + 1)});
        };
        const TParameterResult* result = position->FindChannelResult();
        for (int l = 0; result && l < result->LaststellungsList().Count(); ++l) {
            const TCustomLaststellung& ls = *result->LaststellungsList()[l];
            for (int i = 0; i < ls.Bemessungslasten().Count(); ++i) {
                const TCustomDesignLoad& load = *ls.Bemessungslasten()[i];
                for (const ForceRecord* f : {&load.FNd, &load.FVyd, &load.FVxd, &load.FNDynd})
                    add(*f);
            }
            for (int i = 0; i < ls.Ankerlasten().Count(); ++i) {
                const TCustomAnchorLoad& anchor = *ls.Ankerlasten()[i];
                for (const ForceRecord* f : {&anchor.FNd, &anchor.FVyd, &anchor.FVxd_case1, &anchor.FNDynd})
                    add(*f);
            }
        }
        static const QRegularExpression resultFigure(
            QStringLiteral("=\\s*[-−]?(\\d+(?:\\.\\d+)?)\\s*(\\S+)(?=\\s*(?:$|[≤<>≥]))"));
        QStringList out;
        for (const QString& line : aLines)
            for (auto it = resultFigure.globalMatch(line); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QString number = m.captured(1);
                const Range range = printed(number);
                for (const Figure& f : figures) {
                    const bool sameDecimals =
                        number.size() - number.indexOf(u'.') == f.text.size() - f.text.indexOf(u'.');
                    if (m.captured(2) != f.unit || !sameDecimals || number == f.text) continue;
                    const double slack = 1e-9 * std::max(1.0, f.value);
                    if (f.value >= range.lo - slack && f.value <= range.hi + slack)
                        out << QStringLiteral("the load %1 %2 of the load tables prints as %3: ")
                                       .arg(f.text, f.unit, number) +
                                   line;
                }
            }
        out.removeDuplicates(); // the anchors of a symmetric load share their figures
        return out;
    }

    TProject project;
    calculatedposition::CalculationState state;
    TZRBPosition* position = nullptr;
    bool fatigueChecks = false; // the reports print the fatigue checks of a fatigue position
};

} // namespace

TEST(ReportConsistencyParser, RecomputesPrintedFormulaLinesWithinTheirRounding) {
    struct Case {
        const char* line;
        bool fault;
    };
    const Case cases[] = {
        {"NRd,p = k2 · Ah · fck / γMp = 7.5 · 259.20 mm² · 30.00 N/mm² / 1.50 = 38.88 kN", false},
        {"NRd,p = k2 · Ah · fck / γMp = 0.0 · 0.00 mm² · 30.00 N/mm² / 1.50 = 39.50 kN", true},
        {"NRd,s,l = N0Rk,s,l · ψl,N / γMs,l = 0.00 kN · 0.00 / 1.80 = 15.56 kN", true},
        {"= 42.32 kN · 0.00 · 0.00 · 0.00 · 0.00 = 42.32 kN", true},
        {"= 42.32 kN · 1.00 · 1.00 · 1.00 · 1.00 = 42.32 kN", false},
        // 4/3 printed as 1.3 lies within the rounding of the exponent.
        {"V0Rk,c = k12 · f^{0.5} · c^{1.3} = 7.5 · 30^{0.5} · 100^{1.3} = 19.07 kN", false},
        {"N0Rk,c = 8.9 · 30^{0.5} · 79^{1.5} = 34.21 kN", false},
        {"min(48.60 kN; 34.21 kN) = 34.21 kN", false},
        {"min(48.60 kN; 34.21 kN) = 48.60 kN", true},
        {"VRd = √(4.00 · 4.00) = 4.00 kN", false},
        {"βN = NEd / NRd = 0.30", false},
        {"ΦNss = Φ · Nss = – · – lbs = 16523 lbs", true},
        {"ΦNss = Φ · Nss = 0.75 · 22031 lbs = 16523 lbs", false},
        {"βN = Nua / ΦNss = –", false},
        // The seismic prefix multiplies the value after it.
        {"0.75 · RNp = 0.75 · 0.70 · 137.07 kN · 1.00 = 0.75 · 95.95 kN", false},
        {"0.75 · RNp = 0.75 · 0.70 · 137.07 kN · 1.00 = 0.75 · 127.93 kN", true},
        {"= 0.75 · 0.70 · 97.91 kN · 1.00 · 1.00 · 1.00 · 1.00 · 1.00 = 0.75 · 68.54 kN", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!lineFaults(QString::fromUtf8(c.line)).isEmpty(), c.fault) << c.line;
}

TEST_P(ReportConsistencyTest, TheReportsPrintWhatWasCalculated) {
    const Code& code = kCodes[std::get<0>(GetParam())];
    calculate(code, std::get<1>(GetParam()));
    if (HasFatalFailure()) return;
    const QStringList found = faults(code);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

// The same in the Danish reports the user gets, with the language library the build makes: a text id it has
// no entry for prints "?". The PDFs stay in /tmp/shots/reports-da/ to be looked at.
TEST_P(ReportConsistencyTest, TheDanishReportsPrintWhatWasCalculated) {
    const Code& code = kCodes[std::get<0>(GetParam())];
    calculate(code, std::get<1>(GetParam()));
    if (HasFatalFailure()) return;
    if (!installDanish()) GTEST_SKIP() << "the build has not made ViradurDNK.so";
    const QString folder = QStringLiteral("/tmp/shots/reports-da");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList found = faults(code, folder + u'/' + QString::fromStdString(CaseName(GetParam())));
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

const auto kCaseName = [](const ::testing::TestParamInfo<std::tuple<int, Kind>>& aInfo) {
    return CaseName(aInfo.param);
};

INSTANTIATE_TEST_SUITE_P(EveryCode, ReportConsistencyTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(kCodes))),
                                            ::testing::Values(Kind::Wall, Kind::Bracket, Kind::TwoRailBracket,
                                                              Kind::BracketMoments, Kind::Fatigue)),
                         kCaseName);

// The seismic options, which only the North-American codes offer, print the reduction 0.75 apart from the
// reduced concrete strengths in tension.
std::vector<int> NorthAmericanCodes() {
    std::vector<int> codes;
    for (int i = 0; i < int(std::size(kCodes)); ++i)
        if (ResultFamilyOf(kCodes[i].mode) == TResultFamily::NorthAmerican) codes.push_back(i);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(Seismic, ReportConsistencyTest,
                         ::testing::Combine(::testing::ValuesIn(NorthAmericanCodes()),
                                            ::testing::Values(Kind::Seismic)),
                         kCaseName);

// The fire resistances, which the European family and the EN 1992-4:2018 codes offer: the fire forms of the
// concrete checks print their reduction factors, and the records hold the reduced strengths.
std::vector<int> FireCodes() {
    std::vector<int> codes;
    for (int i = 0; i < int(std::size(kCodes)); ++i)
        if (kCodes[i].mode == pmEurope || kCodes[i].mode == pmHongKong || IsEN1992_4_2018Mode(kCodes[i].mode))
            codes.push_back(i);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(Fire, ReportConsistencyTest,
                         ::testing::Combine(::testing::ValuesIn(FireCodes()),
                                            ::testing::Values(Kind::Fire, Kind::FireLong)),
                         kCaseName);

// Lightweight concrete in the same codes, also under fire: the concrete checks print the factor λ of the
// density, and the records hold the strengths reduced by it.
INSTANTIATE_TEST_SUITE_P(Lightweight, ReportConsistencyTest,
                         ::testing::Combine(::testing::ValuesIn(FireCodes()),
                                            ::testing::Values(Kind::Lightweight, Kind::LightweightFire)),
                         kCaseName);

// Lightweight concrete in the North-American codes: N_b and V_b print λ.
INSTANTIATE_TEST_SUITE_P(LightweightNorthAmerican, ReportConsistencyTest,
                         ::testing::Combine(::testing::ValuesIn(NorthAmericanCodes()),
                                            ::testing::Values(Kind::Lightweight)),
                         kCaseName);

// The QEV bracket on the catalog's QEV channel: the QEV edge check prints its bars' part.
INSTANTIATE_TEST_SUITE_P(QEV, ReportConsistencyTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(kCodes))),
                                            ::testing::Values(Kind::QEVBracket)),
                         kCaseName);

// Supplementary y reinforcement: the European family's pry-out prints three quarters of k5 · N_Rk,c.
INSTANTIATE_TEST_SUITE_P(ReinforcedY, ReportConsistencyTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(kCodes))),
                                            ::testing::Values(Kind::ReinforcedY)),
                         kCaseName);
