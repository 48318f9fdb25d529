/*
 * Pairs unit enumerations with quantity classes that carry a double. FASTRION_DOUBLE_QUANTITY
 * derives each class from DoubleQuantity with the class itself as a template argument, so the base
 * can reach that class's own table and start-up unit without virtual calls. It also pastes the
 * class name onto FASTRION_QUANTITY_EXTRA_ to add members, which is why kinds without extras still
 * need an empty macro: without it the bare name would stay in the class body and fail to compile.
 * A new kind thus takes an enumeration, an extra macro, a class line, and definitions of table()
 * and IsMetric.
 */
#pragma once
// The quantity kinds with their unit enumerations. Each kind has its own unit table and display unit
// (GlobalUnit); the tables are filled once, before the first use (UnitTables.cpp). The 3D position is in
// Position3DValue.h, the extended length with its own inch in OwnCustomUnits.h.
#include "foundation/Quantity.h"

// The order follows neither size nor system: lu_mm, lu_cm and lu_m are 0 to 2, lu_in and lu_ft 3
// and 4, then lu_km 5 and lu_mi 6. Metric units thus stand on both sides of the inch and the foot,
// and a single comparison of ordinals cannot tell whether a length unit is metric. Nor does a
// higher ordinal mean a longer unit, since lu_in comes after lu_m.
#define FASTRION_TLengthUnit(X) X(lu_mm) X(lu_cm) X(lu_m) X(lu_in) X(lu_ft) X(lu_km) X(lu_mi)
// This one type serves two quantity classes. TLengthUnit_Large below is an alias, so the compiler
// accepts a unit of either kind for the other, and overloads cannot differ by it. What keeps the
// two apart is the class argument of DoubleQuantity: TLengthValue starts in lu_mm and
// TLengthValue_Large in lu_m, each with its own table().
FASTRION_ENUM(TLengthUnit, uint8_t, "CustomUnits", FASTRION_TLengthUnit)
// A subrange over all seven length units: the same values, but large lengths have their own table and
// display unit (they belong to the quantity class, not to the enumeration).
using TLengthUnit_Large = TLengthUnit;

// The prefix su_ is shared by surface, stress and speed units, so the rest of the name has to
// differ: su_m2 is a surface, su_kN_m2 and su_kg_m2 are stresses, su_m_s is a speed. The
// enumerators are used without a type name, as in the class lines at the end, so a name repeated
// in another list would clash.
#define FASTRION_TSurfaceUnit(X) X(su_mm2) X(su_cm2) X(su_m2) X(su_in2) X(su_ft2)
// The display unit at start-up is given per class and need not be the first of its list.
// TSurfaceValue does start with su_mm2 at 0, but TWeightValue starts with wu_kg at 1 and
// TForceValue with fu_kN at 2. A zeroed unit variable is therefore no substitute for StartupUnit.
FASTRION_ENUM(TSurfaceUnit, uint8_t, "CustomUnits", FASTRION_TSurfaceUnit)

#define FASTRION_TSectionModulusUnit(X) X(smu_mm3) X(smu_cm3) X(smu_m3) X(smu_in3)
FASTRION_ENUM(TSectionModulusUnit, uint8_t, "CustomUnits", FASTRION_TSectionModulusUnit)

#define FASTRION_TAreaMomentOfInertiaUnit(X) X(amu_mm4) X(amu_cm4) X(amu_m4) X(amu_in4)
FASTRION_ENUM(TAreaMomentOfInertiaUnit, uint8_t, "CustomUnits", FASTRION_TAreaMomentOfInertiaUnit)

#define FASTRION_TForceUnit(X) X(fu_N) X(fu_daN) X(fu_kN) X(fu_lbf) X(fu_kipf) X(fu_kgf) X(fu_tonf)
FASTRION_ENUM(TForceUnit, uint8_t, "CustomUnits", FASTRION_TForceUnit)

#define FASTRION_TMomentUnit(X)                                                                              \
    X(mu_kNm)                                                                                                \
    X(mu_Nm) X(mu_kgfm) X(mu_kgfcm) X(mu_lbf_in) X(mu_lbf_ft) X(mu_daNm) X(mu_Nmm) X(mu_kipfft) X(mu_kNmm)   \
        X(mu_tonfm)
FASTRION_ENUM(TMomentUnit, uint8_t, "CustomUnits", FASTRION_TMomentUnit)

#define FASTRION_TWeightUnit(X) X(wu_g) X(wu_kg) X(wu_lb)
FASTRION_ENUM(TWeightUnit, uint8_t, "CustomUnits", FASTRION_TWeightUnit)

#define FASTRION_TLineLoadUnit(X)                                                                            \
    X(llu_kN_m)                                                                                              \
    X(llu_kg_m) X(llu_lbf_m) X(llu_lbf_ft) X(llu_lbf_in) X(llu_kN_ft) X(llu_kN_in) X(llu_kg_ft) X(llu_kg_in) \
        X(llu_daN_m) X(llu_N_m) X(llu_kipf_m) X(llu_kipf_ft) X(llu_N_mm) X(llu_kN_mm) X(llu_daN_mm)
FASTRION_ENUM(TLineLoadUnit, uint8_t, "CustomUnits", FASTRION_TLineLoadUnit)

#define FASTRION_TLineMomentUnit(X) X(lmu_kNm_m)
FASTRION_ENUM(TLineMomentUnit, uint8_t, "CustomUnits", FASTRION_TLineMomentUnit)

#define FASTRION_TStressUnit(X)                                                                              \
    X(su_kN_m2)                                                                                              \
    X(su_N_mm2) X(su_psi) X(su_ksi) X(su_mpa) X(su_kg_mm2) X(su_psf) X(su_kg_m2) X(su_Pa) X(su_kPa)          \
        X(su_kN_mm2) X(su_kgf_cm2)
FASTRION_ENUM(TStressUnit, uint8_t, "CustomUnits", FASTRION_TStressUnit)

#define FASTRION_TDensityUnit(X) X(du_kg_m3) X(du_kg_dm3)
FASTRION_ENUM(TDensityUnit, uint8_t, "CustomUnits", FASTRION_TDensityUnit)

#define FASTRION_TSpecificWeightUnit(X) X(swu_kN_m3)
FASTRION_ENUM(TSpecificWeightUnit, uint8_t, "CustomUnits", FASTRION_TSpecificWeightUnit)

#define FASTRION_TTemperatureUnit(X) X(tu_GradCelsius) X(tu_GradFahrenheit)
FASTRION_ENUM(TTemperatureUnit, uint8_t, "CustomUnits", FASTRION_TTemperatureUnit)

#define FASTRION_TSpeedUnit(X) X(su_m_s) X(su_mi_h) X(su_km_h)
FASTRION_ENUM(TSpeedUnit, uint8_t, "CustomUnits", FASTRION_TSpeedUnit)

#define FASTRION_TVolumeUnit(X) X(vu_mm3) X(vu_cm3) X(vu_dm3) X(vu_m3) X(vu_ml) X(vu_l) X(vu_in3) X(vu_ft3)
FASTRION_ENUM(TVolumeUnit, uint8_t, "CustomUnits", FASTRION_TVolumeUnit)

// Declares a double-valued quantity class with its table accessor, start-up display unit and IsMetric.
#define FASTRION_DOUBLE_QUANTITY(Class, Unit, Startup)                                                       \
    class Class : public DoubleQuantity<Class, Unit> {                                                       \
    public:                                                                                                  \
        using DoubleQuantity::DoubleQuantity;                                                                \
        static constexpr Unit StartupUnit = Startup;                                                         \
        static TUnitTable<Unit>& table();                                                                    \
        static bool IsMetric(Unit aUnit);                                                                    \
        FASTRION_QUANTITY_EXTRA_##Class                                                                      \
    };

#define FASTRION_QUANTITY_EXTRA_TLengthValue
#define FASTRION_QUANTITY_EXTRA_TLengthValue_Large
#define FASTRION_QUANTITY_EXTRA_TSurfaceValue
#define FASTRION_QUANTITY_EXTRA_TSectionModulusValue
#define FASTRION_QUANTITY_EXTRA_TAreaMomentOfInertiaValue
#define FASTRION_QUANTITY_EXTRA_TMomentValue
#define FASTRION_QUANTITY_EXTRA_TLineLoadValue
#define FASTRION_QUANTITY_EXTRA_TLineMomentValue
#define FASTRION_QUANTITY_EXTRA_TStressValue
#define FASTRION_QUANTITY_EXTRA_TDensityValue
#define FASTRION_QUANTITY_EXTRA_TSpecificWeightValue
#define FASTRION_QUANTITY_EXTRA_TSpeedValue
#define FASTRION_QUANTITY_EXTRA_TVolumeValue
// A force as the mass that standard gravity pulls with it.
#define FASTRION_QUANTITY_EXTRA_TForceValue                                                                  \
    static double ConvertValueToWeightValue(double aValue, TForceUnit aFromUnit, TWeightUnit aToUnit);
// A mass as its weight force.
#define FASTRION_QUANTITY_EXTRA_TWeightValue                                                                 \
    static double ConvertValueToForceValue(double aValue, TWeightUnit aFromUnit, TForceUnit aToUnit);
// Temperatures convert by formula; the factors of the table are not used.
#define FASTRION_QUANTITY_EXTRA_TTemperatureValue                                                            \
    static double ConvertValue(double aValue, TTemperatureUnit aFromUnit, TTemperatureUnit aToUnit);

FASTRION_DOUBLE_QUANTITY(TLengthValue, TLengthUnit, lu_mm)
FASTRION_DOUBLE_QUANTITY(TLengthValue_Large, TLengthUnit_Large, lu_m)
FASTRION_DOUBLE_QUANTITY(TSurfaceValue, TSurfaceUnit, su_mm2)
FASTRION_DOUBLE_QUANTITY(TSectionModulusValue, TSectionModulusUnit, smu_mm3)
FASTRION_DOUBLE_QUANTITY(TAreaMomentOfInertiaValue, TAreaMomentOfInertiaUnit, amu_mm4)
FASTRION_DOUBLE_QUANTITY(TWeightValue, TWeightUnit, wu_kg)
FASTRION_DOUBLE_QUANTITY(TForceValue, TForceUnit, fu_kN)
FASTRION_DOUBLE_QUANTITY(TMomentValue, TMomentUnit, mu_kNm)
FASTRION_DOUBLE_QUANTITY(TLineLoadValue, TLineLoadUnit, llu_kN_m)
FASTRION_DOUBLE_QUANTITY(TLineMomentValue, TLineMomentUnit, lmu_kNm_m)
FASTRION_DOUBLE_QUANTITY(TStressValue, TStressUnit, su_N_mm2)
FASTRION_DOUBLE_QUANTITY(TDensityValue, TDensityUnit, du_kg_m3)
FASTRION_DOUBLE_QUANTITY(TSpecificWeightValue, TSpecificWeightUnit, swu_kN_m3)
FASTRION_DOUBLE_QUANTITY(TTemperatureValue, TTemperatureUnit, tu_GradCelsius)
FASTRION_DOUBLE_QUANTITY(TSpeedValue, TSpeedUnit, su_m_s)
FASTRION_DOUBLE_QUANTITY(TVolumeValue, TVolumeUnit, vu_mm3)
