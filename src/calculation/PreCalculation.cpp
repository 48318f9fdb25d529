// Product values of a channel: catalog values per design code, embedment depth, member thickness, anchor
// count and spacing, load tolerance, edge-reinforced channel values and minimum bolt spacing.
#include "calculation/PreCalculation.h"

#include "calculation/CatalogDataOfCode.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "platform/DelphiFormat.h"

#include <algorithm>
#include <cmath>

using namespace precalc;

namespace {

// A catalog length of the selected data object, read by the European-family or the North-American getter.
template <class Record, class Eu, class Us>
Record railValue(TProductMode aProductMode, const TDBRail* aRail, Eu eu, Us us) {
    // The record takes its number from whichever data pointer railData sets for the code, with the
    // European one tested first. When neither is set the result is the empty record, so callers
    // get a zero length and need no check of their own.
    const RailData data = railData(aProductMode, aRail);
    if (data.eu) return Record(double(eu(*data.eu)), typename Record::UnitType(lengthUnit(aProductMode)));
    if (data.us) return Record(double(us(*data.us)), typename Record::UnitType(lengthUnit(aProductMode)));
    return Record::Empty();
}

// Uses aProductMode and aRail from the surrounding scope, so a function that expands it must name
// its parameters exactly so. The generic lambdas let one getter name serve both data families; a
// name that one family lacks does not compile.
#define FASTRION_RAIL_LENGTH(Record, Name)                                                                   \
    railValue<Record>(                                                                                       \
        aProductMode, aRail, [](const auto& d) { return d.Get##Name(); },                                    \
        [](const auto& d) { return d.Get##Name(); })

// Values only the European family holds: the North-American codes give 0 in.
LengthRecord europeanOnly(TProductMode aProductMode, const TDBRail* aRail,
                          double (*get)(const TCustomDBRailData_EU&)) {
    // The getter is a plain function pointer, so only lambdas without captures can be passed in.
    // European values are always stamped as millimetres.
    const RailData data = railData(aProductMode, aRail);
    if (data.eu) return {get(*data.eu), lu_mm};
    // The zero is in inches for every mode that IsAmericaMode accepts, also where lengthUnit would
    // give millimetres. Modes without data outside that group fall through to the empty record.
    if (IsAmericaMode(aProductMode)) return {0.0, lu_in};
    return LengthRecord::Empty();
}

// A negative length is replaced by the empty record, which does not take over the unit of aValue.
XLengthRecord nonNegative(const XLengthRecord& aValue) {
    return aValue < XLengthRecord::Empty() ? XLengthRecord::Empty() : aValue;
}

} // namespace

// The catalog values handed out as they stand: (record, operation, catalog value).
#define FASTRION_PRECALC_RAIL_VALUES(X)                                                                      \
    X(LengthRecord, GetProfilHefDB, hef)                                                                     \
    X(LengthRecord, GetProfilMinHefDB, minhef)                                                               \
    X(LengthRecord, GetProfilHinstDB, hinst)                                                                 \
    X(LengthRecord, GetProfilDeltaHminDB, deltahmin)                                                         \
    X(LengthRecord, GetProfilHoehe, ProfilHoehe)                                                             \
    X(LengthRecord, GetProfilbreite, Profilbreite)                                                           \
    X(XLengthRecord, GetRailF, f)                                                                            \
    X(XLengthRecord, GetRailMinl, Minl)                                                                      \
    X(XLengthRecord, GetRailSMin, smin)                                                                      \
    X(XLengthRecord, GetRailSMax, smax)                                                                      \
    X(XLengthRecord, GetStypical, stypical)                                                                  \
    X(XLengthRecord, GetSchienenUeberstand, Schienenueberstand)

// Turns one list entry into the definition of a static member. The parameter names are the ones
// FASTRION_RAIL_LENGTH expects, and each operation in the list also needs its declaration in the
// class.
#define FASTRION_PRECALC_RAIL_VALUE(Record, Operation, Name)                                                 \
    Record TPreCalculation::Operation(TProductMode aProductMode, const TDBRail* aRail) {                     \
        return FASTRION_RAIL_LENGTH(Record, Name);                                                           \
    }
// Defines all twelve getters of the list here. A further catalog value needs a list entry and a
// declaration, but no body of its own.
FASTRION_PRECALC_RAIL_VALUES(FASTRION_PRECALC_RAIL_VALUE)

double TPreCalculation::GetRailHinstDB(TProductMode aProductMode, const TDBRail* aRail) {
    // Drops the unit: the caller gets a bare number, in inches for pmUSA_imperial and in
    // millimetres otherwise, and has to keep track of that itself.
    return GetProfilHinstDB(aProductMode, aRail).FValue;
}

// The minimum edge distances of the European family.
#define FASTRION_PRECALC_EDGE_DISTANCES(X)                                                                   \
    X(GetRailCMin, Cmin)                                                                                     \
    X(GetRailCMin_fi_1, Cmin_fi_1) X(GetRailCMin_fi_n, Cmin_fi_n) X(GetRailCMin_Weld, Cmin_T)

// The lambda captures nothing and therefore converts to the function pointer that europeanOnly
// takes.
#define FASTRION_PRECALC_EDGE_DISTANCE(Operation, Name)                                                      \
    LengthRecord TPreCalculation::Operation(TProductMode aProductMode, const TDBRail* aRail) {               \
        return europeanOnly(aProductMode, aRail,                                                             \
                            [](const TCustomDBRailData_EU& d) { return d.Get##Name(); });                    \
    }
FASTRION_PRECALC_EDGE_DISTANCES(FASTRION_PRECALC_EDGE_DISTANCE)

XLengthRecord TPreCalculation::GetRailsLaenge(TProductMode aProductMode, const TDBRailsLength* aRailsLength) {
    // A missing row and pmEN1992_4 both give the empty length, before the row is touched.
    if (!aRailsLength || aProductMode == pmEN1992_4) return XLengthRecord::Empty();
    // The inch length is read from its own catalog value and not converted from the millimetre
    // one. IsRailsLength compares for equality, so a converted length could miss a match.
    if (aProductMode == pmUSA_imperial) return {aRailsLength->GetLaengeInch(), OwnCustomUnits::lu_in};
    return {double(aRailsLength->GetLaenge()), OwnCustomUnits::lu_mm};
}

// Each field is looked up on its own through railValue, so without catalog data for the code every
// field is the empty record and the struct is still fully filled.
TQEVParameter TPreCalculation::GetQEVParameter(TProductMode aProductMode, const TDBRail* aRail) {
    TQEVParameter p;
    p.B_platte = FASTRION_RAIL_LENGTH(LengthRecord, PlatteBreite_QEV);
    p.H_platte = FASTRION_RAIL_LENGTH(LengthRecord, PlatteHoehe_QEV);
    p.T_platte = FASTRION_RAIL_LENGTH(LengthRecord, PlatteDicke_QEV);
    p.d_stab = FASTRION_RAIL_LENGTH(LengthRecord, StabDurchmesser_QEV);
    p.l_stab = FASTRION_RAIL_LENGTH(LengthRecord, StabLaenge_QEV);
    p.a_staebe = FASTRION_RAIL_LENGTH(LengthRecord, StabAbstand_QEV);
    return p;
}

// ---- embedment depth and member thickness
// ------------------------------------------------------------------

LengthRecord TPreCalculation::GetProfilHef(TProductMode aProductMode, const TUserHefInfo& aUserHefInfo) {
    // Limits the user's depth step by step, and the order of the tests matters. With minhef 50,
    // maxhef 80 and a catalog depth of 100, an entry of 40 gives 50, 70 stays 70, 90 gives 80 and
    // 120 gives 100.
    const TDBRail* aRail = aUserHefInfo.Rail;
    const LengthRecord catalog = GetProfilHefDB(aProductMode, aRail);
    // A user depth that is not in force is ignored altogether, and the catalog depth stands.
    if (!aUserHefInfo.IsPossible()) return catalog;
    const LengthRecord min = GetProfilMinHefDB(aProductMode, aRail);
    const LengthRecord max = FASTRION_RAIL_LENGTH(LengthRecord, maxhef);
    const LengthRecord& u = aUserHefInfo.hef;
    if (u < min) return min;
    // Tested before the range check because maxhef may lie above the catalog depth: with a catalog
    // depth of 100 and maxhef 120, an entry of 110 must give 100 and not 110.
    if (catalog < u) return catalog;
    if (min <= u && u <= max) return u;
    // Between maxhef and the catalog depth no user value is accepted, so the entry drops back to
    // maxhef.
    if (max < u && u < catalog) return max;
    return catalog; // u equal to the catalog depth above maxhef
}

QString TPreCalculation::GetProfilHefAsString(TProductMode aProductMode, const TUserHefInfo& aUserHefInfo) {
    const QString depth = GetProfilHef(aProductMode, aUserHefInfo).AsString(true, true, false);
    return platform::Format(QStringLiteral("hef = %s"), {depth});
}

QString TPreCalculation::GetProfilHefAsString2(TProductMode aProductMode, const TUserHefInfo& aUserHefInfo) {
    if (aProductMode == pmEN1992_4) return QString();
    const double inDisplayUnit = GetProfilHef(aProductMode, aUserHefInfo).GetValue();
    // The depth is converted first, so that inch codes also yield millimetres. Rounding to whole
    // numbers comes next and padding last: 75 becomes "75" and then "075", while a longer number
    // keeps all its digits.
    const double millimetres = TLengthValue::ConvertValue(inDisplayUnit, lengthUnit(aProductMode), lu_mm);
    return platform::Format(QStringLiteral("%.0f"), {millimetres}).rightJustified(3, u'0');
}

bool TPreCalculation::IsNutzerdefiniertHef(TProductMode aProductMode, const TUserHefInfo& aUserHefInfo) {
    // Compares the limited depth, not the raw entry. An entry above the catalog depth has already
    // been cut back to it and does not count as user-defined, nor does one that is not in force.
    return GetProfilHef(aProductMode, aUserHefInfo) < GetProfilHefDB(aProductMode, aUserHefInfo.Rail);
}

bool TPreCalculation::IsKurzeAnker(const TDBRail* /*aRail*/, TProductMode aProductMode,
                                   const TUserHefInfo& aUserHefInfo) {
    return aUserHefInfo.IsPossible() && IsNutzerdefiniertHef(aProductMode, aUserHefInfo);
}

// The result comes by one of three routes: a sum for the atRT anchor type, a sum for short
// anchors, or else the catalog value.
LengthRecord TPreCalculation::GetRailHinst(TProductMode aProductMode, const TUserHefInfo& aUserHefInfo) {
    const TDBRail* aRail = aUserHefInfo.Rail;
    if (!aRail) return LengthRecord::Empty();
    // This anchor type is settled first, so a user depth has no influence on its member thickness.
    if (aRail->GetAnkertyp() == atRT) {
        if (aProductMode == pmEN1992_4) return LengthRecord::Empty();
        // The allowance is written out in the unit of each code, 1 in or 25 mm, so that neither is
        // a converted odd value.
        const LengthRecord allowance =
            aProductMode == pmUSA_imperial ? LengthRecord(1, lu_in) : LengthRecord(25, lu_mm);
        return GetProfilHoehe(aProductMode, aRail) + FASTRION_RAIL_LENGTH(LengthRecord, RebarAnchor_lb) +
               allowance;
    }
    // The catalog thickness belongs to the full catalog depth, so a shorter anchor gets its own
    // sum: a user depth of 60 mm and a deltahmin of 15 mm give 75 mm.
    if (IsKurzeAnker(aRail, aProductMode, aUserHefInfo))
        return aUserHefInfo.hef + GetProfilDeltaHminDB(aProductMode, aRail);
    return GetProfilHinstDB(aProductMode, aRail);
}

// ---- anchors, tolerance, bolt spacing
// ----------------------------------------------------------------------

namespace {

// More anchors than this on one channel come only from values no input page lets through; such a channel
// gets no anchors, as one without a typical spacing (the plausibility rules then reject it).
constexpr int32_t kMaxAnchorCount = 1000;

// The anchor count of a channel; rowAt(i) gives the i-th of rowCount candidate rows of a standard length.
template <class RowAt>
int32_t anchorCount(const TDBRail* aRail, int rowCount, RowAt rowAt, TChannelLength aChannelLength,
                    TProductMode aProductMode, const XLengthRecord& aLaenge, bool aUserAnkeranzahl,
                    int32_t aAnkeranzahl) {
    if (!aRail) return 0;
    // A standard length takes its count from the catalog row alone; the user's count and the
    // typical spacing are not looked at. The first matching row wins, and without a match the
    // count is 0.
    if (aChannelLength == clStandard) {
        for (int i = 0; i < rowCount; ++i) {
            const TDBRailsLength* row = rowAt(i);
            if (TPreCalculation::IsRailsLength(row, aRail, aProductMode, aLaenge))
                return row->GetAnzahlAnker();
        }
        return 0;
    }
    // A fixed count below 2 is not used, and the calculation from the typical spacing follows
    // instead. One above the limit gives 0 and is not cut down to the limit.
    if (aUserAnkeranzahl && aAnkeranzahl >= 2) return aAnkeranzahl <= kMaxAnchorCount ? aAnkeranzahl : 0;
    // The stretch between the two outermost anchors: the channel length less the overhang at both
    // ends.
    const double free =
        (aLaenge - TPreCalculation::GetSchienenUeberstand(aProductMode, aRail) * 2).GetValue();
    const double spacing = TPreCalculation::GetStypical(aProductMode, aRail).GetValue();
    // A channel without a typical spacing gets no anchors (the plausibility rules then reject it).
    if (!(spacing > 0)) return 0;
    // Rounding up the number of gaps keeps the real spacing at or below the typical one, and n
    // gaps need n + 1 anchors. For 1000 mm with an overhang of 25 and a spacing of 250, 950 / 250
    // = 3.8 becomes 4 gaps and 5 anchors.
    const double count = std::ceil(free / spacing) + 1;
    // The range is checked while the count is still a double, since converting a value that does
    // not fit into int32_t is undefined. Written this way round, the test also turns away NaN. A
    // channel much shorter than its overhangs ends here with 0.
    if (!(count > 0 && count <= kMaxAnchorCount)) return 0;
    return int32_t(count);
}

} // namespace

bool TPreCalculation::IsRailsLength(const TDBRailsLength* aRow, const TDBRail* aRail,
                                    TProductMode aProductMode, const XLengthRecord& aLaenge) {
    // The ID has to match as well as the length, because the list may hold rows of other channels
    // with the same length. The null tests come first and guard the accesses after them.
    return aRow && aRail && aRow->GetIDRail() == aRail->ID() && GetRailsLaenge(aProductMode, aRow) == aLaenge;
}

int32_t TPreCalculation::GetAnkerAnzahl(const TDBRail* aRail, const TDBRailsLengthlist* aRailsLengthList,
                                        TChannelLength aChannelLength, TProductMode aProductMode,
                                        const XLengthRecord& aLaenge, bool aUserAnkeranzahl,
                                        int32_t aAnkeranzahl) {
    // A missing list counts as zero rows, so the loop never runs and the lambda never touches the
    // null pointer.
    const int rows = aRailsLengthList ? aRailsLengthList->ItemCount() : 0;
    return anchorCount(
        aRail, rows, [aRailsLengthList](int i) { return aRailsLengthList->GetItem(i); }, aChannelLength,
        aProductMode, aLaenge, aUserAnkeranzahl, aAnkeranzahl);
}

int32_t TPreCalculation::GetAnkerAnzahl(const TDBRail* aRail, TRailLengthRows aRows,
                                        TChannelLength aChannelLength, TProductMode aProductMode,
                                        const XLengthRecord& aLaenge, bool aUserAnkeranzahl,
                                        int32_t aAnkeranzahl) {
    // The lambda copies only the view, not the rows, which must stay alive for the duration of the
    // call.
    return anchorCount(
        aRail, int(aRows.size()), [aRows](int i) { return aRows[size_t(i)]; }, aChannelLength, aProductMode,
        aLaenge, aUserAnkeranzahl, aAnkeranzahl);
}

XLengthRecord TPreCalculation::GetAnkerabstand(const TDBRail* aRail,
                                               const TDBRailsLengthlist* aRailsLengthList,
                                               TChannelLength aChannelLength, TProductMode aProductMode,
                                               const XLengthRecord& aLaenge, bool aUserAnkeranzahl,
                                               int32_t aAnkeranzahl) {
    const int32_t n = GetAnkerAnzahl(aRail, aRailsLengthList, aChannelLength, aProductMode, aLaenge,
                                     aUserAnkeranzahl, aAnkeranzahl);
    return GetAnkerabstand(aRail, n, aProductMode, aLaenge);
}

XLengthRecord TPreCalculation::GetAnkerabstand(const TDBRail* aRail, int32_t aAnkerAnzahl,
                                               TProductMode aProductMode, const XLengthRecord& aLaenge) {
    // A single anchor would mean dividing by zero gaps. The zero returned keeps the unit of
    // aLaenge.
    if (aAnkerAnzahl < 2) return XLengthRecord(0, aLaenge.FUnit);
    // The inverse step to the count: 1000 mm with overhangs of 25 and 5 anchors gives 950 / 4 =
    // 237.5 mm.
    return (aLaenge - GetSchienenUeberstand(aProductMode, aRail) * 2) / double(aAnkerAnzahl - 1);
}

int32_t TPreCalculation::GetAnkerAnzahl(const TDBRail* aRail, const TDBRailsLengthlist* aRailsLengthList,
                                        const TPreCalcPosition& aPosition) {
    const TParameterChannel& channel = *aPosition.Channel;
    return GetAnkerAnzahl(aRail, aRailsLengthList, channel.FChannelLength, aPosition.ProductMode(),
                          channel.FLaenge, channel.FUserAnkeranzahl, channel.FAnkeranzahl);
}

// Measures the room between the outer loads and the anchor-side limits at the channel ends, by
// load type. Cases that would come out negative, such as a group longer than the channel, end as
// zero through nonNegative.
XLengthRecord TPreCalculation::GetToleranz(const TDBRail* aRail, const TPreCalcPosition& aPosition) {
    const TParameterChannelLoad& loads = *aPosition.Loads;
    const XLengthRecord& L = aPosition.Channel->FLaenge;
    const XLengthRecord u = GetSchienenUeberstand(aPosition.ProductMode(), aRail);
    const TLoadList* list = loads.LoadList();
    switch (loads.LoadType()) {
    case ltSingle:
        // A single load is taken to sit at mid-length: with L = 1000 and u = 25 it has 475 to
        // either side.
        return nonNegative(L / 2 - u);
    case ltPair: {
        const auto* pair = dynamic_cast<const TLoadPair*>(list);
        const XLengthRecord d = pair ? pair->FDistanceLoads : XLengthRecord::Empty();
        // Each load of the pair stands half the distance from the middle. With L = 1000, u = 25
        // and d = 200 there remain 375; a list of another type counts as d = 0.
        return nonNegative(L / 2 - u - d / 2);
    }
    case ltRegular: {
        const auto* regular = dynamic_cast<const TLoadRegular*>(list);
        if (!regular) return nonNegative(L / 2 - u);
        // The floor of 0 keeps an empty group from having minus one gap, which would add length.
        // Three loads at 200 have two gaps, so L = 1000 and u = 25 give (950 - 400) / 2 = 275.
        const double gaps = std::max(0, int(regular->FNumberOfLoads) - 1);
        return nonNegative(((L - u * 2) - regular->FDistanceLoads * gaps) / 2);
    }
    case ltNonregular:
    case ltBracket: {
        // With this flag set the entered tolerance counts and the load positions are not
        // evaluated. The two load types keep it in unrelated list classes, hence a cast for each.
        if (loads.FVerschiebebereich) {
            if (const auto* n = dynamic_cast<const TLoadNonRegular*>(list)) return nonNegative(n->FToleranz);
            if (const auto* b = dynamic_cast<const TLoadBracket*>(list)) return nonNegative(b->FToleranz);
            return XLengthRecord::Empty();
        }
        // Items(0) and the last item are read below, so an empty list has to leave here.
        if (!list || list->Count() == 0) return XLengthRecord::Empty();
        const XLengthRecord& first = list->Items(0).Fx;
        const XLengthRecord beyondLast = L - list->Items(list->Count() - 1).Fx;
        return nonNegative(MaxXLengthValue(first, beyondLast) - u);
    }
    }
    return XLengthRecord::Empty();
}

XLengthRecord TPreCalculation::GetScrewCMinSMin(TProductMode aProductMode, const TDBScrew* aScrew) {
    const TDBScrewData_Custom* data = screwData(aProductMode, aScrew);
    if (!data) return XLengthRecord::Empty();
    // The European data hold this minimum as a catalog value; the other families get three bolt
    // diameters, for example 36 mm for a diameter of 12 mm.
    if (const auto* eu = dynamic_cast<const TCustomDBScrewData_EU*>(data))
        return {eu->Getcmin_smin(), OwnCustomUnits::lu_mm};
    return {3 * data->DurchmesserAsValue(aScrew->GetDurchmesser()), xLengthUnit(aProductMode)};
}

XLengthRecord TPreCalculation::GetScrewSmin_QEV(const TDBRail* aRail,
                                                const TDBRailsLengthlist* aRailsLengthList,
                                                TProductMode aProductMode, const TDBScrew* aScrew,
                                                const TPreCalcPosition& aPosition) {
    const TParameterChannel& channel = *aPosition.Channel;
    // The count follows the aProductMode passed in, not the mode of the position, so that it fits
    // the spacing worked out with the same mode afterwards.
    const int32_t n = GetAnkerAnzahl(aRail, aRailsLengthList, channel.FChannelLength, aProductMode,
                                     channel.FLaenge, channel.FUserAnkeranzahl, channel.FAnkeranzahl);
    return GetScrewSmin_QEV(aRail, n, aProductMode, aScrew, aPosition);
}

XLengthRecord TPreCalculation::GetScrewSmin_QEV(const TDBRail* aRail, int32_t aAnkerAnzahl,
                                                TProductMode aProductMode, const TDBScrew* aScrew,
                                                const TPreCalcPosition& aPosition) {
    double k;
    // Selects the multiple of the bolt diameter that the spacing must reach. Codes not listed
    // return the empty length, so k always has a value after the switch.
    switch (aProductMode) {
    case pmUSA_imperial:
    case pmUSA_metric:
    case pmCanada:
        k = 3;
        break;
    case pmAustralia:
    case pmEN1992_4_2018:
    case pmEN1992_4_2018_D:
        k = 5;
        break;
    default:
        return XLengthRecord::Empty();
    }
    const TXLengthUnit xUnit = xLengthUnit(aProductMode);
    const int32_t n = aAnkerAnzahl;
    // Spacing, edge distance and diameter are brought to bare numbers in the display unit, since
    // they are subtracted and compared without their records below.
    const double s = GetAnkerabstand(aRail, n, aProductMode, aPosition.Channel->FLaenge).GetValueIn(xUnit);
    const double c = aPosition.Geometry->FC1_1Schiene.GetValueIn(lengthUnit(aProductMode));
    const TDBScrewData_Custom* data = screwData(aProductMode, aScrew);
    // Without bolt data the diameter is 0, and the term k * D then only keeps the result from
    // going negative.
    const double D = data ? data->DurchmesserAsValue(aScrew->GetDurchmesser()) : 0.0;
    // With s = 200, c = 150, D = 16 and k = 5 this is max(50, 80) = 80. From three anchors on,
    // half the anchor spacing is a further lower bound and raises it to 100.
    double result = std::max(s - c, k * D);
    if (n > 2) result = std::max(result, s / 2);
    return {result, xUnit};
}
