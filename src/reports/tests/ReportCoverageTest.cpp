// Every kind of position the input pages let a user enter, in every design code: the positions without a
// bracket (each channel position with each load type) and the bracket positions (each bracket kind, without
// and with each moment), each once plain and once more with each reinforcement, the lightweight concrete and
// each load option the code offers, spread over the positions pairwise. Each position either calculates or
// is refused by the plausibility with a message; a calculated one prints a full and a short report, and the
// governing utilisation of its summary stands, to two decimals, as the utilisation of a check line of the
// full report. Runs as the test reports_coverage (FASTRION_REPORT_COVERAGE set; "reduced" under the
// sanitizers: every third position).
#include "BracketPosition.h"
#include "CalculatedPosition.h"
#include "PrintedReports.h"
#include "TervaneCalculation.h"
#include "calculation/CheckPlausibility.h"
#include "model/ParameterBracket.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterPlausibility.h"
#include "model/ParameterReinforcement.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <iostream>
#include <map>
#include <vector>

namespace {

using printedreports::Code;
using printedreports::kCodes;

enum class Moment { None, Mx, My, Mz };

enum class Option {
    None,
    TensionReinforcement,
    SupplementaryX,
    SupplementaryY,
    EdgeX,
    EdgeY, // regular edge reinforcement with stirrups and edge bar
    Lightweight,
    Fire,
    Fatigue,
    SeismicB,
    SeismicC,
    SeismicD,
    LongitudinalTension,
};

const char* OptionName(Option aOption) {
    static const char* const kNames[] = {"plain",
                                         "tension reinforcement",
                                         "supplementary X",
                                         "supplementary Y",
                                         "edge X",
                                         "edge Y",
                                         "lightweight",
                                         "fire R90",
                                         "fatigue",
                                         "seismic B",
                                         "seismic C",
                                         "seismic D",
                                         "longitudinal tension"};
    return kNames[int(aOption)];
}

bool NorthAmerican(TProductMode aMode) {
    return ResultFamilyOf(aMode) == TResultFamily::NorthAmerican;
}

// The options the pages of a design code offer.
std::vector<Option> OptionsOf(TProductMode aMode) {
    std::vector<Option> options{Option::TensionReinforcement, Option::SupplementaryY, Option::EdgeY,
                                Option::Fatigue};
    const bool northAmerican = NorthAmerican(aMode);
    if (northAmerican || aMode == pmAustralia) {
        options.push_back(Option::SupplementaryX);
        options.push_back(Option::EdgeX);
    }
    // AS 5216 keeps its normal-weight grade for every concrete kind.
    if (aMode != pmAustralia) options.push_back(Option::Lightweight);
    if (aMode == pmEurope || aMode == pmHongKong || IsEN1992_4_2018Mode(aMode))
        options.push_back(Option::Fire);
    if (IsEN1992_4_2018Mode(aMode)) options.push_back(Option::LongitudinalTension);
    if (northAmerican)
        for (Option o : {Option::SeismicB, Option::SeismicC, Option::SeismicD})
            options.push_back(o);
    return options;
}

struct Geometry {
    TChannelPosition where;
    TLoadType load = ltSingle; // ltBracket at the bracket positions
    Moment moment = Moment::None;
};

std::vector<Geometry> Geometries() {
    std::vector<Geometry> out;
    for (TChannelPosition where : {cpDecke, cpWand, cpBoden, cpRippeUnten, cpRippeSeitlich, cpStirnseitig})
        for (TLoadType load : {ltSingle, ltPair, ltRegular, ltNonregular})
            out.push_back({where, load});
    for (TChannelPosition where : {cpTopOfSlabBracket, cpFrontFaceBracket, cpGeneralBracket,
                                   cpTwoRailsBracket, cpTopOfSlabBracket_QEV, cpGeneralBracket_QEV})
        for (Moment moment : {Moment::None, Moment::Mx, Moment::My, Moment::Mz})
            out.push_back({where, ltBracket, moment});
    return out;
}

struct Row {
    int code;
    Geometry geometry;
    Option option;
};

// Every geometry plain, and each option of the code at the geometries in turn (a different start in each
// code, so that the options meet every geometry across the codes).
std::vector<Row> Rows(bool aReduced) {
    const std::vector<Geometry> geometries = Geometries();
    std::vector<Row> rows;
    int turn = 0;
    for (int code = 0; code < int(std::size(kCodes)); ++code) {
        for (const Geometry& g : geometries)
            rows.push_back({code, g, Option::None});
        const std::vector<Option> options = OptionsOf(kCodes[code].mode);
        for (size_t i = 0; i < options.size(); ++i) {
            // Without a moment: the options are spread over what calculates.
            Geometry g;
            do {
                g = geometries[size_t(turn++ * 7) % geometries.size()];
            } while (g.moment != Moment::None);
            rows.push_back({code, g, options[i]});
        }
    }
    if (!aReduced) return rows;
    std::vector<Row> reduced;
    for (size_t i = 0; i < rows.size(); i += 3)
        reduced.push_back(rows[i]);
    return reduced;
}

template <class View> QString Text(View aView) {
    return QString::fromUtf8(aView.data(), qsizetype(aView.size()));
}

QString RowName(const Row& aRow) {
    return QStringLiteral("%1, %2, %3, %4, %5")
        .arg(QLatin1String(kCodes[aRow.code].name), Text(enumName(aRow.geometry.where)),
             Text(enumName(aRow.geometry.load)), QStringLiteral("moment %1").arg(int(aRow.geometry.moment)),
             QLatin1String(OptionName(aRow.option)));
}

// The bracket as the bracket pages set it up, loaded with N and V_z, with the moment of the row.
void MakeBracket(TZRBPosition& aPosition, const Geometry& aGeometry) {
    const bool qev = aGeometry.where == cpTopOfSlabBracket_QEV || aGeometry.where == cpGeneralBracket_QEV;
    if (qev) {
        MakeQEVBracket(aPosition, aGeometry.where, calculatedposition::QEVChannel(), 8.3, 4.1, 0);
    } else {
        MakeTopOfSlabBracket(aPosition, 8.3, 4.1, 0);
        aPosition.Geometry().FChannelPosition = aGeometry.where;
        aPosition.Geometry().FHasC1_1 = true;
    }
    // The two-rail page's depth spans both channels; its V_z acts along them (which needs toothed bolts).
    if (aGeometry.where == cpTwoRailsBracket) {
        aPosition.Bracket().FVz = ForceRecord(0, fu_kN);
        aPosition.Bracket().Fd = LengthRecord(580, lu_mm);
        aPosition.Bracket().FUe = LengthRecord(40, lu_mm);
    }
    TParameterBracket& bracket = aPosition.Bracket();
    const MomentRecord moment(0.5, mu_kNm);
    if (aGeometry.moment == Moment::Mx) bracket.FMx = moment;
    if (aGeometry.moment == Moment::My) bracket.FMy = moment;
    if (aGeometry.moment == Moment::Mz) bracket.FMz = moment;
}

void SetLoads(TZRBPosition& aPosition, TLoadType aType) {
    TParameterChannelLoad& loads = aPosition.Loads();
    loads.SetLoadType(aType);
    if (aType == ltNonregular) loads.LoadList()->Add();
    for (int i = 0; i < loads.LoadList()->Count(); ++i) {
        TLoad& load = loads.LoadList()->Items(i);
        load.FNdesign = ForceRecord(6.13, fu_kN);
        load.FVydesign = ForceRecord(3.27, fu_kN);
        load.FVxdesign = ForceRecord(0, fu_kN); // a load along the channel needs a toothed channel
        load.Fx = XLengthRecord(100 + 50 * i, OwnCustomUnits::lu_mm);
    }
}

void ApplyOption(TZRBPosition& aPosition, Option aOption) {
    TParameterReinforcementShear& shear = aPosition.ReinforcementShear();
    TParameterChannelLoad& loads = aPosition.Loads();
    const TProductMode mode = aPosition.ProductMode();
    switch (aOption) {
    case Option::None:
        break;
    case Option::TensionReinforcement:
        aPosition.ReinforcementTension().FEnabled = true;
        break;
    case Option::SupplementaryX:
        shear.ZulageX().FEnabled = true;
        break;
    case Option::SupplementaryY:
        shear.ZulageY().FEnabled = true;
        break;
    case Option::EdgeX:
    case Option::EdgeY: {
        TCustomRegular& regular = aOption == Option::EdgeX ? static_cast<TCustomRegular&>(shear.RegularX())
                                                           : static_cast<TCustomRegular&>(shear.RegularY());
        regular.FEnabled = regular.FHasBuegel = regular.FHasRandstab = true;
        regular.FTypStabHaken = rtsHaken;
        break;
    }
    case Option::Lightweight: {
        TParameterMaterial& material = aPosition.Material();
        material.FLightweightConcreteType = ctSandLightweight;
        material.FBetonguete = mode == pmUSA_imperial ? bgLPsi4000
                               : NorthAmerican(mode)  ? bgL30MPa
                                                      : bgLC20_22;
        material.FBetonRohdichte = DensityRecord(1600, du_kg_m3);
        break;
    }
    case Option::Fire:
        loads.FFeuerwiderstandsdauer = fwdR90;
        break;
    case Option::Fatigue:
        loads.FDynamischeBelastung = true;
        loads.FLastwechselzahl = 2000000;
        for (int i = 0; loads.LoadList() && i < loads.LoadList()->Count(); ++i)
            loads.LoadList()->Items(i).FDeltaNEdesign = ForceRecord(1.37, fu_kN);
        break;
    case Option::SeismicB:
    case Option::SeismicC:
    case Option::SeismicD:
        loads.FSeismicKategorieType = seikCDEF;
        loads.FSeismicType = aOption == Option::SeismicB   ? seiOptionB
                             : aOption == Option::SeismicC ? seiOptionC
                                                           : seiOptionD;
        break;
    case Option::LongitudinalTension:
        aPosition.Laengszug().FIsTR17080 = true;
        if (loads.LoadType() == ltBracket)
            aPosition.Bracket().FVy = ForceRecord(1.91, fu_kN);
        else
            loads.LoadList()->Items(0).FVxdesign = ForceRecord(1.91, fu_kN);
        break;
    }
}

enum class Outcome { Calculated, Refused, Failed };

class ReportCoverage : public ::testing::Test {
protected:
    // The outcome of one row, with what went wrong in aFault.
    Outcome run(const Row& aRow, QString& aFault) {
        const Code& code = kCodes[aRow.code];
        TProject project;
        TZRBPosition& position = calculatedposition::NewDesignLoadPosition(
            FASTRION_REPORTS_CALCULATION_MACHINE, project, code.mode, 6.13, 3.27);
        if (aRow.geometry.load == ltBracket) {
            MakeBracket(position, aRow.geometry);
            position.Result().ResultList()[0]->FRailGUID = position.Channel().FTyp;
        } else {
            position.Geometry().FChannelPosition = aRow.geometry.where;
            SetLoads(position, aRow.geometry.load);
        }
        ApplyOption(position, aRow.option);

        calculatedposition::InstallTestLanguage(FASTRION_REPORTS_FAKE_MACHINE);
        TCheckPlausibility plausibility;
        const auto* lists = dynamic_cast<const TCatalogListsAdapter*>(dmZRB->Catalog());
        plausibility.CheckPlausibilities(lists->Rails(), lists->RailsLengths(), lists->Screws(),
                                         lists->Connections(), position);
        const TParameterResult* candidate = position.FindChannelResult();
        const TPlausibility* hardest =
            candidate ? candidate->PlausibilityList().GetHardestPlausibility() : nullptr;
        if (hardest && (hardest->Typ() == ptLokalError || hardest->Typ() == ptGlobalError)) {
            if (hardest->AsString(true).trimmed().isEmpty()) {
                aFault = QStringLiteral("refused by message %1 without text").arg(hardest->Code());
                return Outcome::Failed;
            }
            FRefusals[hardest->Code()] << RowName(aRow);
            return Outcome::Refused;
        }

        // The stand-in reads the catalog of the calculation's machine.
        qputenv("FASTRION_MACHINE_ROOT", FASTRION_REPORTS_CALCULATION_MACHINE);
        QString answer;
        const int32_t result = tervane::calculate(position.ToJSON(), -1, answer);
        if (result != tervane::CodeDone) {
            aFault = QStringLiteral("the stand-in answers code %1").arg(result);
            return Outcome::Failed;
        }
        if (!position.FromJSON(answer) || !position.FindChannelResult()) {
            aFault = QStringLiteral("no result read back");
            return Outcome::Failed;
        }
        const double maximum = position.FindChannelResult()->GetMaxAuslastung(true, code.mode);
        const QStringList full =
            printedreports::joinWrappedResults(printedreports::pdfLines(code.render(rtLang)));
        const QStringList brief = printedreports::pdfLines(code.render(rtKurz));
        if (full.isEmpty() || brief.isEmpty()) {
            aFault = full.isEmpty() ? QStringLiteral("no full report") : QStringLiteral("no short report");
            return Outcome::Failed;
        }
        if (!std::isfinite(maximum)) return Outcome::Calculated;
        // A check line ends with its utilisation against 1: "… = 0.67 ≤ 1".
        static const QRegularExpression checkLine(QStringLiteral("=\\s*(\\d+\\.\\d\\d)\\s*[≤<>]\\s*1\\b"));
        QStringList utilisations;
        for (const QString& line : full)
            for (auto it = checkLine.globalMatch(line); it.hasNext();) {
                const QString value = it.next().captured(1);
                if (std::fabs(value.toDouble() - maximum / 100) <= 0.005 + 1e-9) return Outcome::Calculated;
                utilisations << value;
            }
        aFault = QStringLiteral("the governing %1 % is no check line's utilisation (those printed: %2)")
                     .arg(maximum, 0, 'f', 2)
                     .arg(utilisations.join(QStringLiteral(", ")));
        return Outcome::Failed;
    }

    calculatedposition::CalculationState state;
    std::map<int32_t, QStringList> FRefusals; // the refused rows by the code of their message
};

} // namespace

TEST_F(ReportCoverage, EveryPositionThePagesAllowCalculatesOrIsRefusedWithAReason) {
    const QByteArray mode = qgetenv("FASTRION_REPORT_COVERAGE");
    if (mode.isEmpty()) GTEST_SKIP() << "runs as the test reports_coverage";
    const std::vector<Row> rows = Rows(mode == "reduced");
    int calculated = 0, refused = 0, failed = 0;
    QStringList faults;
    for (const Row& row : rows) {
        QString fault;
        const Outcome outcome = run(row, fault);
        if (HasFatalFailure()) return;
        calculated += outcome == Outcome::Calculated;
        refused += outcome == Outcome::Refused;
        failed += outcome == Outcome::Failed;
        if (outcome == Outcome::Failed) faults << RowName(row) + QStringLiteral(": ") + fault;
    }
    std::cout
        << rows.size() << " combinations: " << calculated << " calculate, " << refused
        << " are refused by the plausibility, " << failed << " fail\n";
    for (const auto& [message, refusedRows] : FRefusals)
        std::cout << "  refused by message " << message << ": " << refusedRows.size() << ", e.g. "
                  << refusedRows.first().toStdString() << "\n";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The QEV brackets as their pages set them up fit the catalog's QEV channel in every design code: h ≥ h_inst
// and a_r1 ≥ b_ch / 2 hold, and no other rule refuses them.
TEST_F(ReportCoverage, TheQEVBracketDefaultsFitTheCatalogsQEVChannel) {
    for (const Code& code : kCodes)
        for (TChannelPosition where : {cpTopOfSlabBracket_QEV, cpGeneralBracket_QEV}) {
            SCOPED_TRACE(std::string(code.name) + ", " + std::string(enumName(where)));
            TProject project;
            TZRBPosition& position = calculatedposition::NewDesignLoadPosition(
                FASTRION_REPORTS_CALCULATION_MACHINE, project, code.mode, 0, 0);
            const QString qev = calculatedposition::QEVChannel();
            ASSERT_FALSE(qev.isEmpty());
            MakeQEVBracket(position, where, qev, 8.3, 4.1, 0);
            position.Result().ResultList()[0]->FRailGUID = qev;
            calculatedposition::InstallTestLanguage(FASTRION_REPORTS_FAKE_MACHINE);
            TCheckPlausibility plausibility;
            const auto* lists = dynamic_cast<const TCatalogListsAdapter*>(dmZRB->Catalog());
            plausibility.CheckPlausibilities(lists->Rails(), lists->RailsLengths(), lists->Screws(),
                                             lists->Connections(), position);
            const TPlausibilityList& messages = position.FindChannelResult()->PlausibilityList();
            for (int i = 0; i < messages.Count(); ++i) {
                const TPlausibility& m = *messages.Items(i);
                EXPECT_TRUE(m.Typ() != ptLokalError && m.Typ() != ptGlobalError)
                    << m.Code() << ": " << m.AsString(true).toStdString();
            }
        }
}
