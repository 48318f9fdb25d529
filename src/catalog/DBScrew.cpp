/*
 * Gives typed access to a stored bolt and to its data for the design code in use. TDBScrew owns
 * six data objects, which Initialize binds to children of its store object. SetProductMode, called
 * once by the constructor already, decides which of them count as current. One thread table
 * answers diameter questions, be it in millimetres, in inches or as an enumeration. The list class
 * finds bolts and orders them by diameter once its entries are wrapped.
 */
#include "catalog/DBScrew.h"

#include "foundation/GetResources.h"
#include "platform/DelphiFormat.h"

#include <algorithm>

namespace {
constexpr TCatalogValueDef screwValues[] = {FASTRION_SCREW_ENUM_VALUES(FASTRION_CATALOG_DEF)
                                                FASTRION_SCREW_PLAIN_VALUES(FASTRION_CATALOG_DEF)};
// Each per-code table begins with the shared Laenge, so that Assign, which walks the table from
// Values, carries the length along with the code's own values.
constexpr TCatalogValueDef screwEuValues[] = {FASTRION_SCREW_DATA_VALUES(FASTRION_CATALOG_DEF)
                                                  FASTRION_SCREW_EU_VALUES(FASTRION_CATALOG_DEF)};
constexpr TCatalogValueDef screwUsValues[] = {FASTRION_SCREW_DATA_VALUES(FASTRION_CATALOG_DEF)
                                                  FASTRION_SCREW_US_VALUES(FASTRION_CATALOG_DEF)};
constexpr TCatalogValueDef screwCaValues[] = {FASTRION_SCREW_DATA_VALUES(FASTRION_CATALOG_DEF)
                                                  FASTRION_SCREW_CA_VALUES(FASTRION_CATALOG_DEF)};
constexpr TCatalogValueDef baseValues[] = {FASTRION_SCREW_DATA_VALUES(FASTRION_CATALOG_DEF)};

struct Thread {
    const char* name;
    int diameter;
    TGewindeDurchmesserType type;
};
constexpr Thread threads[] = {{"M6", 6, gdtM6},    {"M8", 8, gdtM8},    {"M10", 10, gdtM10},
                              {"M12", 12, gdtM12}, {"M16", 16, gdtM16}, {"M20", 20, gdtM20},
                              {"M24", 24, gdtM24}, {"M27", 27, gdtM27}, {"M30", 30, gdtM30}};

// The result points into the static table, so nobody frees it. The whole text has to match: "M12"
// is found, "M12x50" is not.
const Thread* findThread(const QString& DM) {
    for (const Thread& t : threads)
        if (DM == QLatin1String(t.name)) return &t;
    return nullptr;
}
} // namespace

double ThreadDiameterMillimetres(const QString& DM) {
    const Thread* t = findThread(DM);
    return t ? t->diameter : 0.0;
}

// ---- data objects -----------------------------------------------------------------------------------------

void TDBScrewData_Custom::Assign(const TBaseObject* Source) {
    if (!Source || Source == this) return;
    TBaseObject::Assign(Source);
    // Values is virtual, so the table is that of this object's class, not of the source's. Its ids
    // are read from the source's store object, so both should belong to the same family: id 6 is
    // Nrks in the European table but Nss in the US one.
    CatalogValue::copyValues(Source->Uniobject(), Uniobject(), Values());
}
TCatalogValueTable TDBScrewData_Custom::Values() const {
    return baseValues;
}

double TCustomDBScrewData_EU::DurchmesserAsValue(const QString& DM) const {
    return ThreadDiameterMillimetres(DM);
}
TCatalogValueTable TCustomDBScrewData_EU::Values() const {
    return screwEuValues;
}
TCatalogValueTable TCustomDBScrewData_EU::ValueTable() {
    return screwEuValues;
}

double TDBScrewData_US::DurchmesserAsValue(const QString& DM) const {
    return ThreadDiameterMillimetres(DM) / 25.4;
}
TCatalogValueTable TDBScrewData_US::Values() const {
    return screwUsValues;
}
TCatalogValueTable TDBScrewData_US::ValueTable() {
    return screwUsValues;
}

// Keeps the inherited US value table and only takes back the conversion to inches.
double TDBScrewData_USm::DurchmesserAsValue(const QString& DM) const {
    return ThreadDiameterMillimetres(DM);
}

double TDBScrewData_CA::DurchmesserAsValue(const QString& DM) const {
    return ThreadDiameterMillimetres(DM);
}
TCatalogValueTable TDBScrewData_CA::Values() const {
    return screwCaValues;
}
TCatalogValueTable TDBScrewData_CA::ValueTable() {
    return screwCaValues;
}

// ---- bolt -------------------------------------------------------------------------------------------------

TDBScrew::TDBScrew()
    : FData_EuMetrisch(std::make_unique<TDBScrewData_EU>()),
      FData_UsImperial(std::make_unique<TDBScrewData_US>()),
      FData_UsMetrisch(std::make_unique<TDBScrewData_USm>()),
      FData_CaMetrisch(std::make_unique<TDBScrewData_CA>()),
      FData_HKMetrisch(std::make_unique<TDBScrewData_EU>()),
      FData_EN1992_4Metrisch(std::make_unique<TDBScrewData_EN1992_4>()),
      FDataSets{FData_EuMetrisch.get(), FData_UsImperial.get(), FData_UsMetrisch.get(),
                FData_CaMetrisch.get(), FData_HKMetrisch.get(), FData_EN1992_4Metrisch.get()} {
    SetProductMode(pmEurope);
}

TDBScrew::~TDBScrew() = default;

void TDBScrew::Initialize(TUniversalObject* UO) {
    TBaseObject::Initialize(UO);
    if (!UO) return;
    BindDataSets(UO, FDataSets, ScrewDataChildren);
}

void TDBScrew::Assign(const TBaseObject* Source) {
    auto* source = dynamic_cast<const TDBScrew*>(Source);
    if (!source || source == this) return;
    TBaseObject::Assign(Source);
    AssignDataSets(FDataSets, source->FDataSets);
    // Comes last and aims the current pointers at this bolt's own data objects; taking over the
    // source's pointers would tie this bolt to another one's lifetime.
    SetProductMode(source->FProductMode);
}

// Selects the current data objects among the owned ones. The static casts are unchecked, so each
// lookup has to name a set of the class it is cast to: TDBScrewData_USm passes as TDBScrewData_US
// by inheritance.
void TDBScrew::SetProductMode(TProductMode Value) {
    FProductMode = Value;
    FData_Current = static_cast<TDBScrewData_Custom*>(dataSet(CurrentDataSet(Value)));
    // The Canadian data object is of another class: Canada's North-American reference is US metric.
    FData_UsCurrent = static_cast<TDBScrewData_US*>(dataSet(CurrentUSDataSet(Value, cdsUsMetrisch)));
    FData_CENCurrent = static_cast<TCustomDBScrewData_EU*>(dataSet(CurrentCENDataSet(Value)));
}

TCatalogValueTable TDBScrew::ValueTable() {
    return screwValues;
}

TScrewGuete TDBScrew::GetGuete() const {
    const int32_t stored = CatalogValue::readInteger(Uniobject(), 2);
    // A stored number outside 1 to 4, such as 0, reads as sg4_6.
    return stored >= 1 && stored <= 4 ? TScrewGuete(stored) : sg4_6;
}
void TDBScrew::SetGuete(TScrewGuete aValue) {
    CatalogValue::writeInteger(Uniobject(), 2, int32_t(aValue));
}

TScrewAusfuehrung TDBScrew::GetAusfuehrung() const {
    const int32_t stored = CatalogValue::readInteger(Uniobject(), 3);
    return stored == 1 ? saGv : stored == 2 ? saFv : saNone;
}
void TDBScrew::SetAusfuehrung(TScrewAusfuehrung aValue) {
    // Stores the enumerator's own number, so saGv has to be 1 and saFv 2 for GetAusfuehrung to
    // read back what was set.
    CatalogValue::writeInteger(Uniobject(), 3, int32_t(aValue));
}

TScrewVerfuegbarkeit TDBScrew::GetVerfuegbarkeit() const {
    return CatalogValue::readInteger(Uniobject(), 4) == 1 ? svAnfrage : svLager;
}
void TDBScrew::SetVerfuegbarkeit(TScrewVerfuegbarkeit aValue) {
    CatalogValue::writeInteger(Uniobject(), 4, aValue == svAnfrage ? 1 : 0);
}

namespace {
// Stored 5 and 6 are swapped against the enumeration; the mapping is its own inverse.
int32_t swapScrewType56(int32_t v) {
    return v == 5 ? 6 : v == 6 ? 5 : v;
}
} // namespace

TScrewType TDBScrew::GetScrewType() const {
    const int32_t stored = CatalogValue::readInteger(Uniobject(), 12);
    // The range test may come before the swap because 5 and 6 both lie inside it. Stored 5 gives
    // type 6, stored 7 stays 7, and 0 or 13 give stNone.
    return stored >= 1 && stored <= 12 ? TScrewType(swapScrewType56(stored)) : stNone;
}
void TDBScrew::SetScrewType(TScrewType aValue) {
    CatalogValue::writeInteger(Uniobject(), 12, swapScrewType56(int32_t(aValue)));
}

bool TDBScrew::CheckDynamic(bool DynamicLoads) const {
    return !DynamicLoads || GetIsDynamic();
}

// The two cases are not opposites: a bolt with only IsZahnSchraube set passes both, while one with
// IsKerbzahnSchraube set passes only if aHasLaengslast or aHasSeismic is true.
bool TDBScrew::CheckLaengskraft(bool aHasLaengslast, bool aHasSeismic) const {
    if (aHasLaengslast || aHasSeismic) return GetIsKerbzahnSchraube() || GetIsZahnSchraube();
    return !GetIsKerbzahnSchraube();
}

TGewindeDurchmesserType TDBScrew::GewindeDurchmesserTyp() const {
    const Thread* t = findThread(GetDurchmesser());
    return t ? t->type : gdtNone;
}

// Asks DirectDataSet instead of using FData_Current, and answers 0 in the global unit if that
// yields no object. Otherwise "M12" gives 12 lu_mm, or 12 / 25.4 = 0.472 lu_in for pmUSA_imperial.
LengthRecord TDBScrew::GetDurchmesserAsValue(const QString& DM) const {
    const auto* data = static_cast<const TDBScrewData_Custom*>(dataSet(DirectDataSet(FProductMode)));
    if (!data) return {0.0, TLengthValue::GlobalUnit};
    return {data->DurchmesserAsValue(DM), FProductMode == pmUSA_imperial ? lu_in : lu_mm};
}

XLengthRecord TDBScrew::GetLaenge() const {
    const auto* data = static_cast<const TDBScrewData_Custom*>(dataSet(DirectDataSet(FProductMode)));
    if (!data) return {0.0, TXLengthValue::GlobalUnit};
    return {data->GetLaenge(),
            FProductMode == pmUSA_imperial ? OwnCustomUnits::lu_in : OwnCustomUnits::lu_mm};
}

QString TDBScrew::GetAusfuehrungAsString() const {
    switch (GetAusfuehrung()) {
    case saGv:
        return GetResText(1281);
    case saFv:
        return GetResText(1282);
    default:
        return QString();
    }
}

// The US and Canadian modes put a further text before that of sg4_6 and sg8_8. Other grades take
// the text numbered 1276 plus the grade, so a grade of value 2 reads text 1278.
QString TDBScrew::GetGueteAsString() const {
    const TScrewGuete grade = GetGuete();
    switch (FProductMode) {
    case pmUSA_imperial:
    case pmUSA_metric:
    case pmCanada:
        switch (grade) {
        case sg4_6:
            return GetResText(20000101) + u' ' + GetResText(1276);
        case sg8_8:
            return GetResText(20000102) + u' ' + GetResText(1277);
        default:
            return GetResText(1276 + int32_t(grade));
        }
    case pmEN1992_4:
        return QString();
    default:
        return GetResText(1276 + int32_t(grade));
    }
}

// The length comes from the current CEN-family object in each mode, so in a US mode it is not the
// one GetLaenge returns.
QString TDBScrew::GetBezeichnungLong() const {
    return Bezeichnung() + u'x' + platform::FloatToStr(FData_CENCurrent->GetLaenge()) + u' ' +
           GetAusfuehrungAsString() + u' ' + GetGueteAsString();
}

// ---- list -------------------------------------------------------------------------------------------------

TDBScrew* TDBScrewslist::GetScrewByGUID(const QString& GUID) const {
    return LastMatch([&](const TDBScrew& s) { return s.GUID() == GUID; });
}

TDBScrew* TDBScrewslist::GetScrewByID(int32_t ID) const {
    return LastMatch([&](const TDBScrew& s) { return s.ID() == ID; });
}

void TDBScrewslist::EntriesWrapped() {
    auto diameter = [](const TDBScrew& s) { return s.CustomEU()->DurchmesserAsValue(s.GetDurchmesser()); };
    // CustomEU gives millimetres whatever the mode. Unknown threads count as 0, so M8, "X", M16,
    // M12 becomes M16, M12, M8, "X"; the stable sort keeps bolts of equal diameter in their list
    // order.
    std::stable_sort(FObjects.begin(), FObjects.end(), [&](const auto& a, const auto& b) {
        const double da = diameter(*a), db = diameter(*b);
        return !CatalogSameDouble(da, db) && da > db;
    });
}
