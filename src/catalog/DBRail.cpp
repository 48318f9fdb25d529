/*
 * Binds a channel and its three contours to child objects of one store object and answers queries
 * on them, with six data sets held side by side. The constructor creates the contours and data
 * sets, Initialize ties them to the store, and getters then read straight from it. SetProductMode
 * picks which data sets count as current, and the rail tail, bolt and offered-flag queries depend
 * on that choice. The list class searches channels, takes extremes over them and sorts them.
 */
#include "catalog/DBRail.h"

#include "foundation/GetResources.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

// Initialize pairs these entries by index with its own array of contour objects, so the order here
// matters. The type ids need not be consecutive: the third contour has id 7 because 3 to 6 belong
// to data sets.
const std::array<TDataChild, 3> RailContourChildren = {
    {{1, "RailKontur"}, {2, "AnchorKontur"}, {7, "AnchorKontur2"}}};
// The order must stay that of FDataSets in the constructor, which is handed over together with
// this array. The names are part of the stored child objects, so changing one affects existing
// data.
const std::array<TDataChild, 6> RailDataChildren = {{{3, "DatenEuMetrisch"},
                                                     {4, "DatenUsImperial"},
                                                     {5, "DatenUsMetrisch"},
                                                     {6, "DatenCaMetrisch"},
                                                     {8, "DatenHKMetrisch"},
                                                     {9, "DatenENMetrisch"}}};

namespace {
// One table joined from the three lists, so a value added to a list in the header shows up in
// ValueTable without further work here.
constexpr TCatalogValueDef railValues[] = {FASTRION_RAIL_ENUM_VALUES(FASTRION_CATALOG_DEF)
                                               FASTRION_RAIL_PLAIN_VALUES(FASTRION_CATALOG_DEF)
                                                   FASTRION_RAIL_OFFERED_FLAGS(FASTRION_CATALOG_DEF)};
} // namespace

// ---- contours ---------------------------------------------------------------------------------------------

bool TKonturlist::Initialize(TUniversalList* Unilist) {
    // Rebinding drops all point wrappers first, so pointers obtained from GetItem or NewItem are
    // invalid afterwards. A null list is accepted and gives an empty contour.
    FUnilist = Unilist;
    FKonturpoints.clear();
    if (!FUnilist) return true;
    try {
        for (int i = 0; i < FUnilist->Count(); ++i) {
            auto point = std::make_unique<TKonturpunkt>();
            point->Initialize(FUnilist->Get(i));
            FKonturpoints.push_back(std::move(point));
        }
    } catch (const std::exception&) {
        // The points read before the exception stay in the list, so false means a possibly partial
        // contour, not an empty one.
        return false;
    }
    return true;
}

// Rebuilds the wrappers from the list already bound, needed whenever the store list changed as a
// whole.
void TKonturlist::bindPoints() {
    Initialize(FUnilist);
}

// Copies the store content rather than the wrappers, then wraps the copied objects anew. Without a
// store list of its own the contour has nowhere to copy to and stays as it is, while a source
// without one empties this contour.
void TKonturlist::Assign(const TKonturlist* Source) {
    if (!Source || Source == this || !FUnilist) return;
    if (Source->FUnilist)
        FUnilist->Assign(Source->FUnilist, true, true, 0, false);
    else
        FUnilist->Clear();
    bindPoints();
}

TKonturpunkt* TKonturlist::GetItem(int index) const {
    return index >= 0 && index < Count() ? FKonturpoints[size_t(index)].get() : nullptr;
}

// Replaces only the wrapper at the index; the store list itself is not changed. Value is taken
// over in any case, so a refused one is destroyed on return.
void TKonturlist::SetItem(int index, std::unique_ptr<TKonturpunkt> Value) {
    if (index < 0 || index >= Count() || !Value) return;
    // The caller's pointer may already be the one in the slot. Releasing it leaves the slot as the
    // single owner; the move below would delete the object and keep a dangling pointer to it.
    if (FKonturpoints[size_t(index)].get() == Value.get()) {
        (void)Value.release();
        return;
    }
    FKonturpoints[size_t(index)] = std::move(Value);
}

// Creates the store object first and appends a wrapper for it, so both lists grow together. The
// returned pointer belongs to this contour; it is null when no store list is bound.
TKonturpunkt* TKonturlist::NewItem() {
    if (!FUnilist) return nullptr;
    TUniversalObject* uo = FUnilist->NewItem(FUnilist->TopList(), 0, QStringLiteral("Konturpunkt"));
    auto point = std::make_unique<TKonturpunkt>();
    point->Initialize(uo);
    FKonturpoints.push_back(std::move(point));
    return FKonturpoints.back().get();
}

void TKonturlist::RemoveObject(TKonturpunkt* Value) {
    auto it = std::find_if(FKonturpoints.begin(), FKonturpoints.end(),
                           [Value](const auto& p) { return p.get() == Value; });
    if (it == FKonturpoints.end()) return;
    // The store object has to be fetched before the erase, because erasing destroys Value. After
    // this call the caller must not use Value any more. A pointer that is not in the list changes
    // nothing.
    TUniversalObject* uo = Value->Uniobject();
    FKonturpoints.erase(it);
    if (uo && FUnilist) FUnilist->Remove_Objekt(uo);
}

// A contour that is empty or lies wholly below the axis gives 0, not its largest negative y.
double TKonturlist::MaxY() const {
    double result = 0.0;
    for (const auto& p : FKonturpoints)
        result = std::max(result, p->Gety());
    return result;
}

// ---- channel ----------------------------------------------------------------------------------------------

TDBRail::TDBRail()
    : FRailKonturList(std::make_unique<TKonturlist>()), FAnchorKonturList(std::make_unique<TKonturlist>()),
      FAnchorKonturList2(std::make_unique<TKonturlist>()),
      FData_EuMetrisch(std::make_unique<TDBRailData_EU>()),
      FData_UsImperial(std::make_unique<TDBRailData_US>()),
      FData_UsMetrisch(std::make_unique<TDBRailData_US>()),
      FData_CaMetrisch(std::make_unique<TDBRailData_US>()),
      FData_HKMetrisch(std::make_unique<TDBRailData_EU>()),
      FData_EN1992_4Metrisch(std::make_unique<TDBRailData_EN1992_4>()),
      FDataSets{FData_EuMetrisch.get(), FData_UsImperial.get(), FData_UsMetrisch.get(),
                FData_CaMetrisch.get(), FData_HKMetrisch.get(), FData_EN1992_4Metrisch.get()} {
    // The three current pointers start as null, so a mode is set here to make Data, US and
    // CustomEU usable before anyone chooses one.
    SetProductMode(pmEurope);
}

TDBRail::~TDBRail() = default;

void TDBRail::Initialize(TUniversalObject* UO) {
    TBaseObject::Initialize(UO);
    if (!UO) return;
    // The array must list the contours in the order of RailContourChildren, since both are walked
    // with the same index.
    TKonturlist* contours[] = {FRailKonturList.get(), FAnchorKonturList.get(), FAnchorKonturList2.get()};
    for (size_t i = 0; i < RailContourChildren.size(); ++i) {
        const TDataChild& c = RailContourChildren[i];
        contours[i]->Initialize(ProvideDataChild(UO, c.typID, QLatin1String(c.name))->PrepareChildList());
    }
    BindDataSets(UO, FDataSets, RailDataChildren);
}

// Copies contours and data sets into this channel's own objects. A source of another type, or the
// channel itself, is ignored.
void TDBRail::Assign(const TBaseObject* Source) {
    auto* source = dynamic_cast<const TDBRail*>(Source);
    if (!source || source == this) return;
    TBaseObject::Assign(Source);
    FRailKonturList->Assign(source->FRailKonturList.get());
    FAnchorKonturList->Assign(source->FAnchorKonturList.get());
    FAnchorKonturList2->Assign(source->FAnchorKonturList2.get());
    AssignDataSets(FDataSets, source->FDataSets);
    // The current pointers are looked up again rather than copied, because the source's pointers
    // lead to data sets owned by the source.
    SetProductMode(source->FProductMode);
}

// Keeps the mode and the three current pointers in step, so FProductMode should be changed only
// through here. The casts are unchecked: each Current function must name a data set of the class
// it is cast to. The pointers refer to members and own nothing.
void TDBRail::SetProductMode(TProductMode Value) {
    FProductMode = Value;
    FData_Current = static_cast<TDBRailData_Custom*>(dataSet(CurrentDataSet(Value)));
    FData_UsCurrent = static_cast<TDBRailData_US*>(dataSet(CurrentUSDataSet(Value)));
    FData_CENCurrent = static_cast<TCustomDBRailData_EU*>(dataSet(CurrentCENDataSet(Value)));
}

// DirectEU and DirectUS switch on the same data set value with separate cases, so at most one of
// them is non-null. Callers test them in turn and must cope with both being null.
TCustomDBRailData_EU* TDBRail::DirectEU() const {
    switch (DirectDataSet(FProductMode)) {
    case cdsEuMetrisch:
        return FData_EuMetrisch.get();
    case cdsHKMetrisch:
        return FData_HKMetrisch.get();
    case cdsEN1992_4Metrisch:
        return FData_EN1992_4Metrisch.get();
    default:
        return nullptr;
    }
}

TDBRailData_US* TDBRail::DirectUS() const {
    switch (DirectDataSet(FProductMode)) {
    case cdsUsImperial:
        return FData_UsImperial.get();
    case cdsUsMetrisch:
        return FData_UsMetrisch.get();
    case cdsCaMetrisch:
        return FData_CaMetrisch.get();
    default:
        return nullptr;
    }
}

// Several modes share one flag: Hong Kong follows the CEN flag, and Australia follows the EN flag.
// As absent flags read True, a channel is hidden for these modes only by an explicit False. A mode
// not listed here gives false.
bool TDBRail::IsOfferedFor(TProductMode aMode) const {
    switch (aMode) {
    case pmEurope:
    case pmHongKong:
        return GetShowInEU_CENVersion();
    case pmUSA_imperial:
    case pmUSA_metric:
        return GetShowInUSVersion();
    case pmCanada:
        return GetShowInCAVersion();
    case pmEN1992_4:
    case pmAustralia:
    case pmEN1992_4_2018:
    case pmEN1992_4_2018_D:
    case pmEN1992_4_2018_CH:
    case pmEN1992_4_2018_UK:
        return GetShowInEU_ENVersion();
    }
    return false;
}

TCatalogValueTable TDBRail::ValueTable() {
    return railValues;
}

// Only a stored 1 means A4; 0, a missing value or another number reads as rmst. The result is
// therefore never rmNone, which GetRail relies on.
TRailMaterial TDBRail::GetMaterial() const {
    return CatalogValue::readInteger(Uniobject(), 2) == 1 ? rmA4 : rmst;
}
void TDBRail::SetMaterial(TRailMaterial aValue) {
    // rmNone has no stored form, so setting it leaves the present material unchanged.
    if (aValue != rmNone) CatalogValue::writeInteger(Uniobject(), 2, aValue == rmA4 ? 1 : 0);
}

// Reads the property directly because absence and a bad number need different answers: a missing
// value is atR, while one outside 0 to atS is atR1. readInteger would turn a missing value into 0
// and hide the difference.
TAnkertyp TDBRail::GetAnkertyp() const {
    int32_t stored = 0;
    if (!Uniobject() || !Uniobject()->GetShortPropertyLongInt(3, stored)) return atR;
    return stored >= 0 && stored <= atS ? TAnkertyp(stored) : atR1;
}
void TDBRail::SetAnkertyp(TAnkertyp aValue) {
    CatalogValue::writeInteger(Uniobject(), 3, int32_t(aValue));
}

// As with the material, only a stored 1 counts as haWarm; a missing value reads as haKalt.
THerstellungsart TDBRail::GetHerstellungsart() const {
    return CatalogValue::readInteger(Uniobject(), 67) == 1 ? haWarm : haKalt;
}
void TDBRail::SetHerstellungsart(THerstellungsart aValue) {
    CatalogValue::writeInteger(Uniobject(), 67, aValue == haWarm ? 1 : 0);
}

QString TDBRail::GetAnkertypName() const {
    static const char* const names[] = {"R", "R1", "R3", "T128", "T140", "RT", "S"};
    // The table is indexed by the enumeration value, so its order must follow TAnkertyp.
    // GetAnkertyp stays within 0 to atS, which keeps the index inside the table.
    return QLatin1String(names[GetAnkertyp()]);
}

QString TDBRail::GetCEICEName() const {
    switch (GetAnkertyp()) {
    case atR:
    case atR1:
    case atR3:
        return QStringLiteral("CE");
    case atT128:
    case atT140:
        return QStringLiteral("ICE");
    default:
        return QString();
    }
}

QString TDBRail::GetAusfuehrungAsString() const {
    switch (GetMaterial()) {
    case rmst:
        return GetResText(1282);
    case rmA4:
        return QStringLiteral("A4");
    default:
        return QString();
    }
}

// Uses the current CEN data whatever the product mode is. The upper bounds are inclusive: a width
// of 48 gives 12, and 48.5 gives 16. A negative width or one above 100 falls back to 10, as does a
// missing width, which reads as 0.
int32_t TDBRail::GetDefaultSchraubendurchmesser() const {
    const double p = FData_CENCurrent->GetProfilbreite();
    if (p >= 0 && p <= 37) return 10;
    if (p > 37 && p <= 48) return 12;
    if (p > 48 && p <= 54) return 16;
    if (p > 54 && p <= 71) return 20;
    if (p > 71 && p <= 100) return 24;
    return 10;
}

// Places bars from the tail length l in steps of deltaC towards the edge distance, limited by
// cmax. With l = 50, deltaC = 25 and cmax = 200, an edge distance of 130 gives 3 whole steps: dist
// = 125, Anzahl = 4, tca1_Staffel. An edge distance of 250 is cut to 200 and gives dist = 200,
// Anzahl = 7, tca1_max.
TCa1Info TDBRail::GetRebarTailCa1(double aRandUnten) const {
    double l = 0, deltaC = 0, cmax = 0;
    if (const TCustomDBRailData_EU* eu = DirectEU()) {
        l = eu->GetRebartail_l_11();
        deltaC = eu->GetRebartail_DeltaC1();
        cmax = eu->GetRebartail_Cmax();
    } else if (const TDBRailData_US* us = DirectUS()) {
        l = us->GetRebartail_l_11();
        deltaC = us->GetRebartail_DeltaC1();
        cmax = us->GetRebartail_Cmax();
    }
    TCa1Info info;
    // Too little edge distance even for the first bar: dist and Anzahl stay 0. CatalogSameDouble
    // keeps a value that equals l up to rounding from being rejected.
    if (aRandUnten < l && !CatalogSameDouble(aRandUnten, l)) {
        info.Typ = tca1_err;
        return info;
    }
    double d;
    if (aRandUnten > cmax && !CatalogSameDouble(aRandUnten, cmax)) {
        d = std::fabs(cmax);
        info.Typ = tca1_max;
    } else {
        d = std::fabs(aRandUnten);
        info.Typ = tca1_Staffel;
    }
    if (d > l && !CatalogSameDouble(d, l)) {
        int32_t n = 0;
        // Without a positive step the layout cannot be staggered: one bar at the tail length.
        if (deltaC > 0) {
            const double q = (d - l) / deltaC;
            const double nearest = std::round(q);
            // A quotient within 1e-6 of a whole number counts as that number. Plain truncation
            // would turn 2.9999999 into 2 and lose a bar.
            n = int32_t(std::fabs(q - nearest) <= 1e-6 ? nearest : std::trunc(q));
        }
        info.dist = l + deltaC * n;
        info.Anzahl = n + 1;
    } else {
        // Replaces the type chosen above, because no room is left beyond l: this also applies when
        // a large edge distance was cut to a cmax that does not exceed l.
        info.Typ = tca1_min;
        info.Anzahl = 1;
        info.dist = l;
    }
    return info;
}

// The same length has different ids in the two families, so the caller passes both. The US data
// are in inches only for pmUSA_imperial. With no direct data set the result is 0 in the global
// unit.
LengthRecord TDBRail::directLength(int32_t euId, int32_t usId) const {
    if (const TCustomDBRailData_EU* eu = DirectEU())
        return {CatalogValue::readDouble(eu->Uniobject(), euId), lu_mm};
    if (const TDBRailData_US* us = DirectUS())
        return {CatalogValue::readDouble(us->Uniobject(), usId),
                FProductMode == pmUSA_imperial ? lu_in : lu_mm};
    return {0.0, TLengthValue::GlobalUnit};
}

LengthRecord TDBRail::GetRebarTaill_l2() const {
    return directLength(1031, 83);
}
LengthRecord TDBRail::GetRebarTail_ds() const {
    return directLength(1032, 84);
}

// ---- list -------------------------------------------------------------------------------------------------

TDBRail* TDBRailsList::GetRailByGUID(const QString& GUID) const {
    return LastMatch([&](const TDBRail& r) { return r.GUID() == GUID; });
}

TDBRail* TDBRailsList::GetRailByID(int32_t ID) const {
    return LastMatch([&](const TDBRail& r) { return r.ID() == ID; });
}

// The profile is matched as part of the designation, so "40/22" also fits "140/22", and an empty
// profile fits every designation. Material and anchor ignore case, and dynamic channels are left
// out.
TDBRail* TDBRailsList::GetRail(const QString& ProfilTyp, const QString& Material,
                               const QString& Ankertyp) const {
    const QString profile = ProfilTyp.trimmed();
    const QString material = Material.trimmed();
    const QString anchor = Ankertyp.trimmed();
    auto is = [](const QString& text, const char* word) {
        return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    // An unknown material becomes rmNone, which no channel reports, so nothing can match.
    const TRailMaterial wanted = is(material, "St") ? rmst : is(material, "A4") ? rmA4 : rmNone;
    // The default group also serves unknown or empty anchor texts, including "RT". T128 and T140
    // are treated as one group, so asking for one may return the other.
    EnumSet<TAnkertyp> anchors{atR, atR1, atR3};
    if (is(anchor, "T128") || is(anchor, "T140"))
        anchors = EnumSet<TAnkertyp>{atT128, atT140};
    else if (is(anchor, "S"))
        anchors = EnumSet<TAnkertyp>{atS};
    return LastMatch([&](const TDBRail& r) {
        return r.Bezeichnung().trimmed().contains(profile, Qt::CaseInsensitive) &&
               r.GetMaterial() == wanted && anchors.contains(r.GetAnkertyp()) && !r.GetIsDynamic();
    });
}

// Removes every "-RT" from the designation and returns the first channel with exactly the
// remaining name, so "X-RT" leads to "X". The comparison is case-sensitive.
TDBRail* TDBRailsList::GetParnterRail_NonRT(const TDBRail* aRT_Rail) const {
    if (!aRT_Rail) return nullptr;
    const QString name = aRT_Rail->Bezeichnung().remove(QStringLiteral("-RT"), Qt::CaseSensitive);
    for (const auto& r : FObjects)
        if (r->Bezeichnung() == name) return r.get();
    return nullptr;
}

namespace {
// One walk for the four extremes: value of a channel or nullopt when it does not contribute.
template <class Value, class Keep>
double railExtreme(const std::vector<std::unique_ptr<TDBRail>>& rails, double start, Value value, Keep keep) {
    // The start value takes part in the comparison, so a maximum started at 0 never becomes
    // negative.
    double running = start;
    for (const auto& r : rails)
        if (auto v = value(*r)) running = keep(running, *v);
    return running;
}
const auto keepMin = [](double a, double b) { return b < a ? b : a; };
const auto keepMax = [](double a, double b) { return b > a ? b : a; };

// Builds the function that reads one channel through its direct data set. Channels without one are
// skipped, and so, if onlyOffered is set, are those not offered in their own mode. The numbers are
// compared without unit conversion, so the channels should share a unit system.
template <class EU, class US> auto directValue(EU eu, US us, bool onlyOffered) {
    return [=](const TDBRail& r) -> std::optional<double> {
        if (onlyOffered && !r.IsOfferedForProductMode()) return std::nullopt;
        if (const TCustomDBRailData_EU* e = r.DirectEU()) return double(eu(*e));
        if (const TDBRailData_US* u = r.DirectUS()) return us(*u);
        return std::nullopt;
    };
}
} // namespace

// The length limits count every channel with a direct data set, offered or not, unlike the two
// edge distance minima below.
double TDBRailsList::GetMaxL() const {
    return railExtreme(
        FObjects, 0,
        directValue([](auto& e) { return e.GetMaxl(); }, [](auto& u) { return u.GetMaxl(); }, false),
        keepMax);
}
double TDBRailsList::GetMinL() const {
    return railExtreme(
        FObjects, INT_MAX,
        directValue([](auto& e) { return e.GetMinl(); }, [](auto& u) { return u.GetMinl(); }, false),
        keepMin);
}
// Cmin and camin are the family-specific counterparts here; GetMinCWeld does the same with the _T
// values.
double TDBRailsList::GetMinC() const {
    return railExtreme(
        FObjects, INT_MAX,
        directValue([](auto& e) { return e.GetCmin(); }, [](auto& u) { return u.Getcamin(); }, true),
        keepMin);
}
double TDBRailsList::GetMinCWeld() const {
    return railExtreme(
        FObjects, INT_MAX,
        directValue([](auto& e) { return e.GetCmin_T(); }, [](auto& u) { return u.Getcamin_T(); }, true),
        keepMin);
}

// Designations compare character by character, not as numbers, so "100" comes before "40". Equal
// entries keep their order. Only the owning pointers move, so pointers to channels stay valid.
void TDBRailsList::Sort() {
    std::stable_sort(FObjects.begin(), FObjects.end(), [](const auto& a, const auto& b) {
        const THerstellungsart ha = a->GetHerstellungsart(), hb = b->GetHerstellungsart();
        if (ha != hb) return ha == haWarm;
        return a->Bezeichnung().compare(b->Bezeichnung(), Qt::CaseSensitive) < 0;
    });
}
