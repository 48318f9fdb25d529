/*
 * Supplies the value tables of the channel data sets and the design quantities computed from them.
 * The tables decide what Assign copies and which values a class exposes, while the values
 * themselves stay in the store object. Shared helpers calculate the anchorage depth factor and
 * spacing for both the European and US families, which differ in the reference depth passed in.
 * Concrete grade factors are chosen per family, partly from stored values and partly from
 * constants.
 */
#include "catalog/DBRailData.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// All European-family values, including those a particular class does not expose. The narrower
// tables below are built from the same lists, so ids and units cannot drift apart.
constexpr TCatalogValueDef railEuValues[] = {FASTRION_RAIL_EU_VALUES(FASTRION_CATALOG_DEF)
                                                 FASTRION_RAIL_EU_ONLY_VALUES(FASTRION_CATALOG_DEF)
                                                     FASTRION_RAIL_EU_ALPHAP_EXPONENTS(FASTRION_CATALOG_DEF)
                                                         FASTRION_RAIL_EN_VALUES(FASTRION_CATALOG_DEF)};
constexpr TCatalogValueDef euTable3[] = {FASTRION_RAIL_EN_VALUES(FASTRION_CATALOG_DEF)};
constexpr TCatalogValueDef euExposed[] = {FASTRION_RAIL_EU_VALUES(FASTRION_CATALOG_DEF)
                                              FASTRION_RAIL_EU_ONLY_VALUES(FASTRION_CATALOG_DEF)
                                                  FASTRION_RAIL_EU_ALPHAP_EXPONENTS(FASTRION_CATALOG_DEF)};
// Leaves out the EU_ONLY values and adds the EN ones, the reverse of euExposed; the other two
// lists are common to both.
constexpr TCatalogValueDef enExposed[] = {FASTRION_RAIL_EU_VALUES(FASTRION_CATALOG_DEF)
                                              FASTRION_RAIL_EU_ALPHAP_EXPONENTS(FASTRION_CATALOG_DEF)
                                                  FASTRION_RAIL_EN_VALUES(FASTRION_CATALOG_DEF)};
constexpr TCatalogValueDef railUsValues[] = {FASTRION_RAIL_US_VALUES(FASTRION_CATALOG_DEF)};

bool inTable(TCatalogValueTable table, int32_t id) {
    return CatalogValue::findById(table, id) != nullptr;
}

// Tables 1 and 2 without kcrN, kucrN and ids 1092..1107; of table 3 only Ah.
const std::vector<TCatalogValueDef>& euAssignValues() {
    // Built on the first call and kept until the program ends, so the spans handed out by
    // AssignTable remain valid.
    static const std::vector<TCatalogValueDef> values = [] {
        std::vector<TCatalogValueDef> v;
        for (const TCatalogValueDef& def : railEuValues) {
            const bool table3 = inTable(euTable3, def.id);
            const bool skipped = def.id == 1051 || def.id == 1052 || (def.id >= 1092 && def.id <= 1107);
            // Membership in table 3 decides first: its values pass only with id 1058, and the skip
            // list applies just to the others.
            if (table3 ? def.id == 1058 : !skipped) v.push_back(def);
        }
        return v;
    }();
    return values;
}

const std::vector<TCatalogValueDef>& usAssignValues() {
    static const std::vector<TCatalogValueDef> values = [] {
        std::vector<TCatalogValueDef> v;
        // Ids 85 to 87 and 101 to 119 are not copied, so the target keeps its own values for them
        // after an Assign.
        for (const TCatalogValueDef& def : railUsValues)
            if (def.id <= 84 || (def.id >= 88 && def.id <= 100) || def.id == 120) v.push_back(def);
        return v;
    }();
    return values;
}

// Evaluates the straight line through (w1, u1) and (w2, u2); w1 and w2 must differ. For widths 150
// and 250 with u 35 and 50, b = 200 gives k = 0.15, c = 12.5 and a result of 42.5. The division is
// done in double, as integers would cut k to 0.
double interpolateU(int32_t b, int32_t w1, int32_t w2, int32_t u1, int32_t u2) {
    const double k = double(u2 - u1) / double(w2 - w1);
    const double c = double(u2) - double(w2) * k;
    return double(b) * k + c;
}

// (ahef / reference) to the power 0.15, capped at 1. Half the reference depth gives about 0.901;
// from the reference depth onwards the result is 1.
double alphaFactor(double ahef, double reference) {
    const long double x = std::pow(static_cast<long double>(ahef) / reference, 0.15L);
    return x >= 1.0L ? 1.0 : double(x);
}

// The larger of two spacings, which meet at ahef = reference. With a reference of 180, a depth of
// 90 gives 387 from the first against 270; at 200 the first gives about 542, so 3 · 200 = 600
// applies.
double scrnWith(double ahef, double reference) {
    const double s1 = 2.0 * ahef * (2.8 - 1.3 * ahef / reference);
    const double s2 = 3.0 * ahef;
    return s2 >= s1 ? s2 : s1;
}

// The reference depth is in the unit of the data set, inches for pmUSA_imperial and mm otherwise,
// so ahef must be passed in that same unit.
double usReference(TProductMode mode) {
    return mode == pmUSA_imperial ? 7.1 : 180.0;
}

} // namespace

// The common base has no value table and copies nothing; the European and US classes copy through
// their own tables.
void TDBRailData_Custom::Assign(const TBaseObject*) {}

void TCustomDBRailData_EU::Assign(const TBaseObject* Source) {
    // Values are copied by id without checking the source's class, so the source must be of the
    // same family: the US tables use their own ids. Values outside AssignTable stay as they are in
    // the target.
    if (Source && Source != this) CatalogValue::copyValues(Source->Uniobject(), Uniobject(), AssignTable());
}

TCatalogValueTable TCustomDBRailData_EU::ValueTable() {
    return railEuValues;
}
TCatalogValueTable TCustomDBRailData_EU::AssignTable() {
    return euAssignValues();
}

TCatalogValueTable TDBRailData_EU::ExposedValues() {
    return euExposed;
}
TCatalogValueTable TDBRailData_EN1992_4::ExposedValues() {
    return enExposed;
}

// Uses the stored depth of this data set, unlike Scrn and Ccrn, which take the depth from the
// caller.
double TCustomDBRailData_EU::Alphach() const {
    return alphaFactor(Gethef(), 180.0);
}

double TCustomDBRailData_EU::Scrn(double ahef) {
    return scrnWith(ahef, 180.0);
}
// The edge distance is half the spacing, so a change to scrnWith carries over to it.
double TCustomDBRailData_EU::Ccrn(double ahef) {
    return 0.5 * Scrn(ahef);
}

double TCustomDBRailData_EU::GetU(TBeflammungsrichtung aBeflammungsrichtung, int32_t b) const {
    struct Step {
        int32_t width;
        int32_t u;
    };
    // Outside the given widths the end values hold, with no extrapolation; between them the
    // neighbouring pair is interpolated. The steps must be in ascending order of width, since the
    // first larger width ends the search.
    auto between = [b](std::initializer_list<Step> steps) {
        const Step* s = steps.begin();
        const size_t n = steps.size();
        if (b <= s[0].width) return double(s[0].u);
        if (b >= s[n - 1].width) return double(s[n - 1].u);
        for (size_t i = 1; i < n; ++i)
            if (b < s[i].width) return interpolateU(b, s[i - 1].width, s[i].width, s[i - 1].u, s[i].u);
        return double(s[n - 1].u);
    };
    switch (aBeflammungsrichtung) {
    case brEinseitig:
        // This case does not depend on b.
        return GetBrandEinseitigU();
    case brDreiseitig:
        return between({{150, GetBrandDreiseitigU150()},
                        {250, GetBrandDreiseitigU250()},
                        {300, GetBrandDreiseitigU300()},
                        {400, GetBrandDreiseitigU400()}});
    case brVierseitig:
        return between({{180, GetBrandVierseitigU180()},
                        {210, GetBrandVierseitigU210()},
                        {240, GetBrandVierseitigU240()},
                        {300, GetBrandVierseitigU300()},
                        {400, GetBrandVierseitigU400()}});
    default:
        return 0.0;
    }
}

double TCustomDBRailData_EU::GetFaktorBetonguete(TBetonGuete Value) const {
    using namespace CatalogValue;
    const TUniversalObject* uo = Uniobject();
    switch (Value) {
    case bgC16_20:
        return 4.0 / 3.0;
    case bgC20_25:
        return readDouble(uo, 39);
    case bgC25_30:
        return readDouble(uo, 40);
    case bgC30_37:
        return readDouble(uo, 41);
    case bgC35_45:
        return readDouble(uo, 42);
    case bgC40_50:
        return readDouble(uo, 43);
    case bgC45_55:
        return readDouble(uo, 44);
    // From C50/60 upwards all grades share one stored factor, so the factor stops rising there;
    // the LC grades likewise stop at 55 / 15.
    case bgC50_60:
    case bgC55_67:
    case bgC60_75:
    case bgC70_85:
    case bgC80_95:
    case bgC90_105:
        return readDouble(uo, 45);
    case bgCube35:
    case bgC28_35:
        return 7.0 / 3.0;
    case bgCube40:
    case bgC32_40:
        return 8.0 / 3.0;
    case bgLC12_13:
        return 13.0 / 15.0;
    case bgLC16_18:
        return 18.0 / 15.0;
    case bgLC20_22:
        return 22.0 / 15.0;
    case bgLC25_28:
        return 28.0 / 15.0;
    case bgLC30_33:
        return 33.0 / 15.0;
    case bgLC35_38:
        return 38.0 / 15.0;
    case bgLC40_44:
        return 44.0 / 15.0;
    case bgLC45_50:
        return 50.0 / 15.0;
    case bgLC50_55:
    case bgLC55_60:
    case bgLC60_66:
    case bgLC70_77:
    case bgLC80_88:
        return 55.0 / 15.0;
    default:
        return 1.0;
    }
}

// Reads nothing from the store and uses the divisor 12: C30/37 and LC30/33 both give 30 / 12 =
// 2.5. The C and LC grades stop at 50 / 12, while N65 and N80 go on rising.
double TDBRailData_EN1992_4::GetFaktorBetonguete(TBetonGuete Value) const {
    switch (Value) {
    case bgC16_20:
    case bgLC16_18:
        return 16.0 / 12.0;
    case bgC20_25:
    case bgLC20_22:
    case N20:
        return 20.0 / 12.0;
    case bgC25_30:
    case bgLC25_28:
    case N25:
        return 25.0 / 12.0;
    case bgC30_37:
    case bgLC30_33:
        return 30.0 / 12.0;
    case bgC35_45:
    case bgLC35_38:
    case bgC28_35:
        return 35.0 / 12.0;
    case bgC40_50:
    case bgLC40_44:
    case N40:
        return 40.0 / 12.0;
    case bgC45_55:
    case bgLC45_50:
        return 45.0 / 12.0;
    case bgC50_60:
    case bgC55_67:
    case bgC60_75:
    case bgC70_85:
    case bgC80_95:
    case bgC90_105:
    case bgLC50_55:
    case bgLC55_60:
    case bgLC60_66:
    case bgLC70_77:
    case bgLC80_88:
    case N50:
        return 50.0 / 12.0;
    case bgCube35:
        return 28.0 / 12.0;
    case bgCube40:
    case bgC32_40:
    case N32:
        return 32.0 / 12.0;
    case N65:
        return 65.0 / 12.0;
    case N80:
        return 80.0 / 12.0;
    default:
        return 1.0;
    }
}

void TDBRailData_US::Assign(const TBaseObject* Source) {
    if (Source && Source != this) CatalogValue::copyValues(Source->Uniobject(), Uniobject(), AssignTable());
}

TCatalogValueTable TDBRailData_US::ValueTable() {
    return railUsValues;
}
TCatalogValueTable TDBRailData_US::AssignTable() {
    return usAssignValues();
}

// The mode only selects the reference depth; the formulas are those of the European family.
double TDBRailData_US::Alphachn(TProductMode ProductMode, double ahef) {
    return alphaFactor(ahef, usReference(ProductMode));
}
double TDBRailData_US::Scrn(TProductMode ProductMode, double ahef) {
    return scrnWith(ahef, usReference(ProductMode));
}
double TDBRailData_US::Ccrn(TProductMode ProductMode, double ahef) {
    return 0.5 * Scrn(ProductMode, ahef);
}

double TDBRailData_US::GetFaktorBetonguete(TBetonGuete Value) {
    // Psi grades from 3000 to 10000 in steps of 500: 1.2 to 4.0 in steps of 0.2 (the decimal constants).
    static constexpr double psiFactors[] = {1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.4, 2.6,
                                            2.8, 3.0, 3.2, 3.4, 3.6, 3.8, 4.0};
    // The index is the distance from the first grade, so the enumeration must keep the psi grades
    // consecutive and ascending. For 4000 psi the index is 2 and the factor 1.6, which is 4000 /
    // 2500. The L grades use the same factors.
    if (Value >= bgPsi3000 && Value <= bgPsi10000) return psiFactors[Value - bgPsi3000];
    if (Value >= bgLPsi3000 && Value <= bgLPsi10000) return psiFactors[Value - bgLPsi3000];
    // The metric constants are the MPa number divided by 17.2, for example 20 / 17.2 =
    // 1.1627906976744187. A new grade should follow the same ratio; a grade without a case gets
    // 1.0.
    switch (Value) {
    case bg15Mpa:
    case bgL15Mpa:
        return 0.872093023255814;
    case bg20Mpa:
    case bgL20Mpa:
        return 1.1627906976744187;
    case bg25Mpa:
    case bgL25MPa:
        return 1.4534883720930232;
    case bg28Mpa:
    case bgL28MPa:
        return 1.627906976744186;
    case bg30Mpa:
    case bgL30MPa:
        return 1.744186046511628;
    case bg32Mpa:
    case bgL32MPa:
        return 1.8604651162790697;
    case bg35Mpa:
    case bgL35MPa:
        return 2.0348837209302326;
    case bg40Mpa:
    case bgL40MPa:
        return 2.3255813953488373;
    case bg50Mpa:
        return 2.9069767441860463;
    case bg60Mpa:
        return 3.488372093023256;
    case bg70Mpa:
        return 4.069767441860465;
    default:
        return 1.0;
    }
}
