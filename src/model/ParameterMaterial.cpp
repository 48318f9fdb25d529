/*
 * Turns a concrete grade, a density and a design code into strengths, bond values, moduli and a
 * lightweight factor. The helpers map the grade to plain numbers; the methods choose the table for
 * the code and attach the unit. Results build on each other: Getfcm on Getfck, Getfbd0 on Getfbk
 * and that on Getfctk0_5, while getEBeton starts from Getfck_cube or Getfcm. Nothing is cached.
 * Several tables are indexed by the distance between enumerators, so the order of TBetonGuete is
 * part of the logic.
 */
#include "model/ParameterMaterial.h"

#include "foundation/GetResources.h"
#include "model/ParameterEinstellungen.h"
#include "persistence/FoundationRecords.h"

#include <cmath>

// Design codes that set no value for a grade (the North-American codes and EN 1992-4 for fck, Australia for
// grades other than its N grades) answer as follows: the North-American codes give f'c, EN 1992-4 and
// Australia the European values.
namespace {

// Both ends are included. The test relies on the enumerators of a family standing together in
// ascending order.
bool inRange(TBetonGuete g, TBetonGuete first, TBetonGuete last) {
    return g >= first && g <= last;
}
StressRecord nmm2(double aValue) {
    return StressRecord(aValue, su_N_mm2);
}
// Callers divide this number by 2200 or 1200, so it has to be in kg/m³.
double density(const DensityRecord& aDensity) {
    return aDensity.GetValue();
}

double europeanFck(TBetonGuete g) {
    switch (g) {
    case bgC12_15:
    case bgLC12_13:
        return 12;
    case bgC16_20:
    case bgLC16_18:
        return 16;
    case bgC20_25:
    case bgLC20_22:
        return 20;
    case bgC30_37:
    case bgLC30_33:
        return 30;
    case bgC35_45:
    case bgLC35_38:
        return 35;
    case bgC40_50:
    case bgLC40_44:
        return 40;
    case bgC45_55:
    case bgLC45_50:
        return 45;
    case bgCube35:
    case bgC28_35:
        return 28;
    case bgCube40:
    case bgC32_40:
        return 32;
    default:
        break;
    }
    // The strength is held at 50 from C50/60 and LC50/55 upwards: C80/95 gives 50, not 80.
    if (inRange(g, bgC50_60, bgC90_105) || inRange(g, bgLC50_55, bgLC80_88)) return 50;
    // C25/30 and LC25/28 have no case of their own and get their value here, together with grades
    // outside the European classes.
    return 25;
}

double europeanCube(TBetonGuete g) {
    static constexpr double kNormal[] = {15, 20, 25, 30, 37, 45, 50, 55}; // bgC12_15 .. bgC45_55
    static constexpr double kLight[] = {13, 18, 22, 28, 33, 38, 44, 50};  // bgLC12_13 .. bgLC45_50
    if (inRange(g, bgC12_15, bgC45_55)) return kNormal[g - bgC12_15];
    // Held at the cube strength of C50/60, in step with the limit of 50 in europeanFck.
    if (inRange(g, bgC50_60, bgC90_105)) return 60;
    if (inRange(g, bgLC12_13, bgLC45_50)) return kLight[g - bgLC12_13];
    if (inRange(g, bgLC50_55, bgLC80_88)) return 55;
    switch (g) {
    case bgCube35:
    case bgC28_35:
        return 35;
    case bgCube40:
    case bgC32_40:
        return 40;
    default:
        // Matches the fallback of 25 in europeanFck, so that an unlisted grade is treated as
        // C25/30 by both.
        return 30;
    }
}

double australianStrength(TBetonGuete g) {
    // The value stays at 60 for both N65 and N80. The index is not checked, so callers must test
    // for N20 to N80 first.
    static constexpr double kN[] = {20, 25, 32, 40, 50, 60, 60}; // N20 .. N80
    return kN[g - N20];
}

double normalFctk(TBetonGuete g) {
    switch (g) {
    case bgC12_15:
        return 1.1;
    case bgC16_20:
        return 1.3;
    case bgC20_25:
    case N20:
        return 1.5;
    case bgC25_30:
    case N25:
        return 1.8;
    case bgC35_45:
        return 2.2;
    case bgC40_50:
    case N40:
        return 2.5;
    case bgC45_55:
        return 2.7;
    case bgC50_60:
    case N50:
        return 2.9;
    case bgC55_67:
        return 3.0;
    case N65:
    case N80:
        return 3.1;
    case bgCube35:
    case bgC28_35:
        return 1.9;
    case bgCube40:
    case bgC32_40:
    case N32:
        return 2.1;
    default:
        break;
    }
    if (inRange(g, bgC60_75, bgC90_105)) return 3.1;
    // C30/37 takes this value, as does any normal grade without a case.
    return 2.0;
}

double lightweightFctkBase(TBetonGuete g) {
    static constexpr double kBase[] = {1.3, 1.5, 1.8, 2.0, 2.2, 2.5, 2.7, 2.9, 3.0}; // bgLC16_18 .. bgLC55_60
    if (inRange(g, bgLC16_18, bgLC55_60)) return kBase[g - bgLC16_18];
    if (inRange(g, bgLC60_66, bgLC80_88)) return 3.1;
    // LC12/13 lies just before the table and ends here, as do the non-normal grades without an LC
    // class.
    return 1.1;
}

// The European family of the material rules (also Australia for E and Lambda).
bool europeanRules(TProductMode m) {
    return IsEuropaMode(m) || m == pmAustralia;
}

} // namespace

void TParameterMaterial::Assign(const TCustomParameter& aSource) {
    const auto* source = dynamic_cast<const TParameterMaterial*>(&aSource);
    if (!source) return;
    FGerissen = source->FGerissen;
    FBetonguete = source->FBetonguete;
    FBetonRohdichte = source->FBetonRohdichte;
    FLightweightConcreteType = source->FLightweightConcreteType;
}

bool TParameterMaterial::IsNormalBeton() const {
    const TBetonGuete g = FBetonguete;
    // The first range runs from the LC grades through to the last LPsi grade, so an enumerator
    // placed between them would count as not normal.
    return !(inRange(g, bgLC12_13, bgLPsi10000) || inRange(g, bgL15Mpa, bgL70MPa) || g == bgC25_30_TWK ||
             g == bgC30_37_TWK);
}

QString TParameterMaterial::BetongueteAsString() const {
    // Each table is indexed by the distance from the first grade of its family. A grade added to
    // the enumeration needs its text at the same position, or the later names shift.
    static const char* const kEuropean[] = {"C12/15", "C16/20", "C20/25", "C25/30", "C30/37",
                                            "C35/45", "C40/50", "C45/55", "C50/60", "C55/67",
                                            "C60/75", "C70/85", "C80/95", "C90/105"};
    static const char* const kLight[] = {"LC12/13", "LC16/18", "LC20/22", "LC25/28", "LC30/33",
                                         "LC35/38", "LC40/44", "LC45/50", "LC50/55", "LC55/60",
                                         "LC60/66", "LC70/77", "LC80/88"};
    static const char* const kMpa[] = {"15MPa", "20MPa", "25MPa", "28MPa", "30MPa", "32MPa",
                                       "35MPa", "40MPa", "50MPa", "60MPa", "70MPa"};
    static const char* const kN[] = {"N20", "N25", "N32", "N40", "N50", "N65", "N80"};
    const TBetonGuete g = FBetonguete;
    if (inRange(g, bgC12_15, bgC90_105)) return QLatin1String(kEuropean[g - bgC12_15]);
    if (g == bgCube35) return GetResText(1429);
    if (g == bgCube40) return GetResText(1430);
    if (inRange(g, bgLC12_13, bgLC80_88)) return QLatin1String(kLight[g - bgLC12_13]);
    // Grades rise in steps of 500 psi: the fourth one gives 2500 + 500 * 3 = 4000. The text has no
    // unit and is the same for the lightweight and the normal grade.
    if (inRange(g, bgLPsi2500, bgLPsi10000)) return QString::number(2500 + 500 * (g - bgLPsi2500));
    if (inRange(g, bgPsi2500, bgPsi10000)) return QString::number(2500 + 500 * (g - bgPsi2500));
    if (inRange(g, bg15Mpa, bg70Mpa)) return QLatin1String(kMpa[g - bg15Mpa]);
    if (inRange(g, bgL15Mpa, bgL40MPa)) return QLatin1String(kMpa[g - bgL15Mpa]);
    if (g == bgC28_35) return QStringLiteral("C28/35");
    if (g == bgC32_40) return QStringLiteral("C32/40");
    if (inRange(g, N20, N80)) return QLatin1String(kN[g - N20]);
    return QString();
}

StressRecord TParameterMaterial::Getfck(TProductMode aProductMode) const {
    // For these codes Getfck_cube holds f'c, despite its name, so both methods return the same
    // strength.
    if (IsAmericaMode(aProductMode)) return Getfck_cube(aProductMode);
    if (aProductMode == pmAustralia && inRange(FBetonguete, N20, N80))
        return nmm2(australianStrength(FBetonguete));
    return nmm2(europeanFck(FBetonguete));
}

StressRecord TParameterMaterial::Getfck_cube(TProductMode aProductMode) const {
    static constexpr double kCanada[] = {15, 20, 25, 28, 30, 32, 35, 40, 50, 60, 70}; // bg15Mpa .. bg70Mpa
    const TBetonGuete g = FBetonguete;
    switch (aProductMode) {
    case pmUSA_imperial:
    case pmUSA_metric:
        if (inRange(g, bgPsi2500, bgPsi10000)) return StressRecord(2500 + 500 * (g - bgPsi2500), su_psi);
        if (inRange(g, bgLPsi2500, bgLPsi10000)) return StressRecord(2500 + 500 * (g - bgLPsi2500), su_psi);
        // A grade that is not a psi grade falls back to the lowest one.
        return StressRecord(2500, su_psi);
    case pmCanada:
        if (inRange(g, bg15Mpa, bg70Mpa)) return nmm2(kCanada[g - bg15Mpa]);
        if (inRange(g, bgL15Mpa, bgL40MPa)) return nmm2(kCanada[g - bgL15Mpa]);
        return nmm2(30);
    case pmEN1992_4:
        return nmm2(30);
    case pmAustralia:
        if (inRange(g, N20, N80)) return nmm2(australianStrength(g));
        return nmm2(europeanCube(g));
    default:
        return nmm2(europeanCube(g));
    }
}

StressRecord TParameterMaterial::Getfcm(TProductMode aProductMode) const {
    // Adds 8 N/mm² to the characteristic strength, so the value is read in that unit explicitly.
    // C20/25 gives 28.
    return nmm2(Getfck(aProductMode).GetValueIn(su_N_mm2) + 8);
}

StressRecord TParameterMaterial::Getfctk0_5() const {
    if (IsNormalBeton()) return nmm2(normalFctk(FBetonguete));
    // Lightweight concrete scales the table value by its density. At 1800 kg/m³ the factor is 0.4
    // + 0.6 * 1800 / 2200 = 0.891, so LC25/28 gives 1.8 * 0.891 = 1.60 N/mm².
    const double eta1 = 0.4 + 0.6 * density(FBetonRohdichte) / 2200;
    return nmm2(eta1 * lightweightFctkBase(FBetonguete));
}

StressRecord TParameterMaterial::Getfbk() const {
    // The factor has no dimension, but the number from GetValue is labelled with the global unit
    // again, so both must mean the same unit. C20/25 gives 2.25 * 1.5 = 3.375 N/mm².
    return StressRecord(2.25 * Getfctk0_5().GetValue(), StressRecord::GetGlobalUnit());
}

StressRecord TParameterMaterial::Getfbd0() const {
    // Continues the example of C20/25: 3.375 / 1.5 = 2.25 N/mm².
    return StressRecord(Getfbk().GetValue() / 1.5, StressRecord::GetGlobalUnit());
}

StressRecord TParameterMaterial::getEBeton(TProductMode aProductMode) const {
    const bool normal = IsNormalBeton();
    switch (aProductMode) {
    case pmUSA_imperial: {
        // The coefficients hold for psi in and psi out; 4000 psi gives about 3.6 million psi. The
        // lightweight coefficient is 0.85 times the normal one.
        const double fc = Getfck_cube(aProductMode).GetValueIn(su_psi);
        return StressRecord((normal ? 57000 : 48450) * std::sqrt(fc), su_psi);
    }
    case pmUSA_metric:
    case pmCanada: {
        const double fc = Getfck_cube(aProductMode).GetValueIn(su_N_mm2);
        // The same rule in N/mm², again with 0.85 for lightweight: 25 N/mm² gives 4700 * 5 =
        // 23500.
        return nmm2((normal ? 4700 : 3995) * std::sqrt(fc));
    }
    case pmEN1992_4:
        // One fixed modulus, independent of grade and density.
        return nmm2(33000);
    default: {
        const double fcm = Getfcm(aProductMode).GetValueIn(su_N_mm2);
        // For C20/25 fcm is 28, so 22000 * 2.8^0.3 gives about 29960 N/mm².
        const double e = 22000 * std::pow(fcm / 10, 0.3);
        if (normal) return nmm2(e);
        // The density ratio enters squared: 1800 kg/m³ leaves about 67 percent of the normal
        // modulus.
        const double ratio = density(FBetonRohdichte) / 2200;
        return nmm2(ratio * ratio * e);
    }
    }
}

StressRecord TParameterMaterial::GetEStahl() const {
    return nmm2(210000);
}

double TParameterMaterial::Lambda(TProductMode aProductMode) const {
    if (IsNormalBeton()) return 1.0;
    if (!europeanRules(aProductMode)) return 0.85;
    // 1800 kg/m³ gives 1.5 - 0.833 = 0.667, and the limit of 0.85 is reached at 2020. There is no
    // lower limit: the result is zero at 1000 and negative below, so a real density must be set.
    return std::min(0.85, density(FBetonRohdichte) / 1200 - 0.8333333333333333);
}

void declarePersistType(persistence::TypeBuilder<TParameterMaterial>& t) {
    t.name(QStringLiteral("ParameterMaterial.TParameterMaterial")).parent<TCustomParameter>();
    // A further field needs a line here and one in Assign.
    PERSIST_FIELD(t, FGerissen);
    PERSIST_FIELD(t, FBetonguete);
    PERSIST_FIELD(t, FBetonRohdichte);
    PERSIST_FIELD(t, FLightweightConcreteType);
}
