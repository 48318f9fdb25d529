// The unit tables of every quantity kind, filled once on first use, kind after kind: the large-length and
// extended-length tables are copies of the finished length table (with their own changes), so a later
// change of the length table does not reach them.
#include "foundation/CustomUnits.h"
#include "foundation/OwnCustomUnits.h"
#include "foundation/Position3DValue.h"

namespace {

// Each member backs one table() function below. Factors are relative to a base: the metre and its
// powers for lengths, areas and volumes, kgf for forces, kg for weights and m/s for speeds.
// largeLength and position3D share TLengthUnit with length, yet are tables of their own, so their
// decimals can differ.
struct UnitTables {
    TUnitTable<TLengthUnit> length;
    TUnitTable<TLengthUnit> largeLength;
    TUnitTable<TLengthUnit> position3D;
    TUnitTable<TSurfaceUnit> surface;
    TUnitTable<TSectionModulusUnit> sectionModulus;
    TUnitTable<TAreaMomentOfInertiaUnit> areaMoment;
    TUnitTable<TForceUnit> force;
    TUnitTable<TMomentUnit> moment;
    TUnitTable<TWeightUnit> weight;
    TUnitTable<TLineLoadUnit> lineLoad;
    TUnitTable<TLineMomentUnit> lineMoment;
    TUnitTable<TStressUnit> stress;
    TUnitTable<TDensityUnit> density;
    TUnitTable<TSpecificWeightUnit> specificWeight;
    TUnitTable<TTemperatureUnit> temperature;
    TUnitTable<TSpeedUnit> speed;
    TUnitTable<TVolumeUnit> volume;
    TUnitTable<TXLengthUnit> xLength;
};

template <typename TUnit>
void set(TUnitTable<TUnit>& table, TUnit unit, const char* suffixUtf8, double factor, int decimals) {
    // Suffixes such as "m²", "kgf·m" and "°C" hold characters outside ASCII, so the literals must
    // reach this call as UTF-8 bytes.
    table.Suffix[unit] = QString::fromUtf8(suffixUtf8);
    // The factor is the unit's size in the table's base: 25 mm times 0.001 is 0.025 m, and
    // dividing by it leads back.
    table.Factor[unit] = factor;
    table.Decimals[unit] = decimals;
}

// Entries are paired by index, not by name, so both enums must list their units in the same order;
// the assertion compares only the counts.
template <typename TTo, typename TFrom> void copyTable(TUnitTable<TTo>& to, const TUnitTable<TFrom>& from) {
    static_assert(TUnitTable<TTo>::Count == TUnitTable<TFrom>::Count);
    for (int i = 0; i < TUnitTable<TTo>::Count; ++i) {
        to.Decimals[i] = from.Decimals[i];
        to.Suffix[i] = from.Suffix[i];
        to.Factor[i] = from.Factor[i];
    }
}

// One kgf in newtons is exactly 9.80665; the factors below are the stored doubles.
constexpr double kN = 101.97162129779282;
// 1 / 9.80665, the kgf in one newton. It also serves wherever kN is divided by 1000, as for kNmm.
constexpr double N = 0.10197162129779283;
constexpr double daN = 1.0197162129779282;

// Works on a local object and must not call any of the table() functions: they lead back to
// tables(), whose static is still being initialised while this runs, and re-entering that is
// undefined behaviour.
UnitTables fill() {
    UnitTables t;
    auto& l = t.length;
    set(l, lu_mm, "mm", 0.001, 0);
    set(l, lu_cm, "cm", 0.01, 1);
    set(l, lu_m, "m", 1, 3);
    set(l, lu_in, "in", 0.0254, 3);
    set(l, lu_ft, "ft", 0.3048, 3);
    set(l, lu_km, "km", 1000, 1);
    set(l, lu_mi, "mi", 1609.344, 1);

    // Has to follow the last set() on the length table, since entries written later would be
    // absent from the copy.
    copyTable(t.largeLength, l);
    // Metres drop from the copied 3 decimals to 2; suffix and factor stay as in the length table.
    t.largeLength.Decimals[lu_m] = 2;

    // Written out rather than copied, so a change to a length entry has to be repeated here by
    // hand.
    auto& p = t.position3D; // km and mi stay unset
    set(p, lu_mm, "mm", 0.001, 0);
    set(p, lu_cm, "cm", 0.01, 1);
    set(p, lu_m, "m", 1, 3);
    set(p, lu_in, "in", 0.0254, 3);
    set(p, lu_ft, "ft", 0.3048, 3);

    // Factors are squares of the length factors: in² is 0.0254 × 0.0254 = 0.00064516.
    auto& s = t.surface;
    set(s, su_mm2, "mm²", 1e-06, 0);
    set(s, su_cm2, "cm²", 0.0001, 2);
    set(s, su_m2, "m²", 1, 2);
    set(s, su_in2, "in²", 0.00064516, 3);
    set(s, su_ft2, "ft²", 0.09290304, 3);

    // Cubes of the length factors, in m³: in³ is 0.0254³ = 1.6387064e-05.
    auto& w = t.sectionModulus;
    set(w, smu_mm3, "mm³", 1e-09, 0);
    set(w, smu_cm3, "cm³", 1e-06, 1);
    set(w, smu_m3, "m³", 1, 3);
    set(w, smu_in3, "in³", 1.6387064e-05, 1);

    // Fourth powers of the length factors: cm^4 is 0.01 to the fourth, 1e-08.
    auto& a = t.areaMoment;
    set(a, amu_mm4, "mm^4", 1e-12, 0);
    set(a, amu_cm4, "cm^4", 1e-08, 1);
    set(a, amu_m4, "m^4", 1, 3);
    set(a, amu_in4, "in^4", 4.162314256e-07, 1);

    // The base is kgf, hence factor 1 there. One lbf is 0.45359237 kgf, and kipf is 1000 lbf,
    // giving 453.59237.
    auto& f = t.force;
    set(f, fu_N, "N", N, 1);
    set(f, fu_daN, "daN", daN, 1);
    set(f, fu_kN, "kN", kN, 2);
    set(f, fu_lbf, "lbf", 0.45359237, 0);
    set(f, fu_kipf, "kipf", 453.59237, 2);
    set(f, fu_kgf, "kgf", 1, 1);
    set(f, fu_tonf, "tonf", 1000, 3);

    // Force factor times lever arm in metres, base kgf·m: lbf·in is 0.45359237 × 0.0254 =
    // 0.011521246198. kNmm is kN / 1000 and therefore takes the N constant.
    auto& m = t.moment;
    set(m, mu_kNm, "kNm", kN, 2);
    set(m, mu_Nm, "Nm", N, 2);
    set(m, mu_kgfm, "kgf·m", 1, 2);
    set(m, mu_kgfcm, "kgf·cm", 0.01, 2);
    set(m, mu_lbf_in, "lbf·in", 0.011521246198, 0);
    set(m, mu_lbf_ft, "lbf·ft", 0.138254954376, 1);
    set(m, mu_daNm, "daNm", daN, 2);
    set(m, mu_Nmm, "Nmm", 0.00010197162129779283, 0);
    set(m, mu_kipfft, "kipf·ft", 138.254954376, 1);
    set(m, mu_kNmm, "kNmm", N, 2);
    set(m, mu_tonfm, "tonfm", 1000, 3);

    auto& g = t.weight;
    set(g, wu_g, "g", 0.001, 0);
    set(g, wu_kg, "kg", 1, 2);
    set(g, wu_lb, "lb", 0.45359237, 1);

    // Force factor divided by the length factor, base kgf per metre: kN/ft is 101.9716 / 0.3048 =
    // 334.5526. N/mm equals kN/m, so both use kN.
    auto& q = t.lineLoad;
    set(q, llu_kN_m, "kN/m", kN, 2);
    set(q, llu_kg_m, "kg/m", 1, 1);
    set(q, llu_lbf_m, "lbf/m", 0.45359237, 1);
    set(q, llu_lbf_ft, "lbf/ft", 1.4881639435695537, 1);
    set(q, llu_lbf_in, "lbf/in", 17.857967322834646, 1);
    set(q, llu_kN_ft, "kN/ft", 334.5525633129686, 1);
    set(q, llu_kN_in, "kN/in", 4014.630759755623, 1);
    set(q, llu_kg_ft, "kg/ft", 3.2808398950131235, 1);
    set(q, llu_kg_in, "kg/in", 39.37007874015748, 1);
    set(q, llu_daN_m, "daN/m", daN, 1);
    set(q, llu_N_m, "N/m", N, 1);
    set(q, llu_kipf_m, "kipf/m", 453.59237, 1);
    set(q, llu_kipf_ft, "kipf/ft", 1488.1639435695538, 1);
    set(q, llu_N_mm, "N/mm", kN, 2);
    set(q, llu_kN_mm, "kN/mm", 101971.62129779282, 3);
    set(q, llu_daN_mm, "daN/mm", 1019.7162129779282, 3);

    set(t.lineMoment, lmu_kNm_m, "kNm/m", kN, 0);

    // Force factor divided by the area factor, base kgf/m²: psi is 0.45359237 / 0.00064516 =
    // 703.0696. MPa and N/mm² are the same size, as are kPa and kN/m², so a factor does not
    // identify a unit.
    auto& st = t.stress;
    set(st, su_kN_m2, "kN/m²", kN, 2);
    set(st, su_N_mm2, "N/mm²", 101971.62129779282, 2);
    set(st, su_psi, "psi", 703.0695796391593, 2);
    set(st, su_ksi, "ksi", 703069.5796391593, 2);
    set(st, su_mpa, "MPa", 101971.62129779282, 2);
    set(st, su_kg_mm2, "kg/mm²", 1000000, 2);
    set(st, su_psf, "lb/ft²", 4.88242763638305, 2);
    set(st, su_kg_m2, "kg/m²", 1, 2);
    set(st, su_Pa, "Pa", N, 2);
    set(st, su_kPa, "kPa", kN, 2);
    set(st, su_kN_mm2, "kN/mm²", 101971621.29779282, 2);
    set(st, su_kgf_cm2, "kgf/cm²", 10000, 2);

    set(t.density, du_kg_m3, "kg/m³", 1, 0);
    set(t.density, du_kg_dm3, "kg/dm³", 1000, 0);

    set(t.specificWeight, swu_kN_m3, "kN/m³", kN, 2);

    set(t.temperature, tu_GradCelsius, "°C", 1, 0);
    set(t.temperature, tu_GradFahrenheit, "°F", 0.5555555555555556, 0);

    set(t.speed, su_m_s, "m/s", 1, 0);
    set(t.speed, su_mi_h, "mi/h", 0.44704, 0);
    set(t.speed, su_km_h, "km/h", 0.2777777777777778, 0);

    // ml and cm³ share a factor, as do l and dm³; ml differs from cm³ in its decimals, 0 against
    // 1.
    auto& v = t.volume;
    set(v, vu_mm3, "mm³", 1e-09, 0);
    set(v, vu_cm3, "cm³", 1e-06, 1);
    set(v, vu_dm3, "dm³", 0.001, 2);
    set(v, vu_m3, "m³", 1, 2);
    set(v, vu_ml, "ml", 1e-06, 0);
    set(v, vu_l, "l", 0.001, 2);
    set(v, vu_in3, "in³", 1.6387064e-05, 0);
    set(v, vu_ft3, "ft³", 0.028316846592, 0);

    // Copies the plain length table, not largeLength, so metres keep 3 decimals here.
    copyTable(t.xLength, l);
    t.xLength.Factor[OwnCustomUnits::lu_in] = 0.025;
    return t;
}

UnitTables& tables() {
    // Initialised on the first call, which C++ makes thread-safe, so static initialisers in other
    // source files can already use the tables. Later writes through the returned reference have no
    // such protection.
    static UnitTables instance = fill();
    return instance;
}

} // namespace

// The reference is not const: a caller that changes an entry changes it for every later reader of
// this table until the program ends.
TUnitTable<TLengthUnit>& TLengthValue::table() {
    return tables().length;
}
TUnitTable<TLengthUnit>& TLengthValue_Large::table() {
    return tables().largeLength;
}
TUnitTable<TLengthUnit>& TPosition3DValue::table() {
    return tables().position3D;
}
TUnitTable<TSurfaceUnit>& TSurfaceValue::table() {
    return tables().surface;
}
TUnitTable<TSectionModulusUnit>& TSectionModulusValue::table() {
    return tables().sectionModulus;
}
TUnitTable<TAreaMomentOfInertiaUnit>& TAreaMomentOfInertiaValue::table() {
    return tables().areaMoment;
}
TUnitTable<TForceUnit>& TForceValue::table() {
    return tables().force;
}
TUnitTable<TMomentUnit>& TMomentValue::table() {
    return tables().moment;
}
TUnitTable<TWeightUnit>& TWeightValue::table() {
    return tables().weight;
}
TUnitTable<TLineLoadUnit>& TLineLoadValue::table() {
    return tables().lineLoad;
}
// Its one filled entry, kNm/m, has the factor kN, so the base is kgf·m per metre and no entry has
// factor 1.
TUnitTable<TLineMomentUnit>& TLineMomentValue::table() {
    return tables().lineMoment;
}
TUnitTable<TStressUnit>& TStressValue::table() {
    return tables().stress;
}
TUnitTable<TDensityUnit>& TDensityValue::table() {
    return tables().density;
}
TUnitTable<TSpecificWeightUnit>& TSpecificWeightValue::table() {
    return tables().specificWeight;
}
// The Fahrenheit factor 5/9 scales only the size of a degree: a difference of 18 °F is 10 °C. The
// 32-degree shift between the two zero points is not in the table.
TUnitTable<TTemperatureUnit>& TTemperatureValue::table() {
    return tables().temperature;
}
// Based on m/s: mi/h is 1609.344 / 3600 = 0.44704, km/h is 1000 / 3600.
TUnitTable<TSpeedUnit>& TSpeedValue::table() {
    return tables().speed;
}
TUnitTable<TVolumeUnit>& TVolumeValue::table() {
    return tables().volume;
}
TUnitTable<TXLengthUnit>& OwnCustomUnits::TXLengthValue::table() {
    return tables().xLength;
}
