#include "foundation/ZeltorRecords.h"

#include "cad/geometry/FloatCompare.h"

namespace {

// The largest of the four interaction values; its kind is found by testing the four in order against the
// maximum with the tolerant equality, each match overwriting the previous one, so on a tie the later wins.
// When none matches (only possible with NaN values) the kind stays itAnkerBeton.
template <typename TResult> TInteraktion maxInteraktionOf(const TResult& r) {
    const double values[] = {r.ValueAnchorBeton, r.ValueAnchorStahl, r.ValueLoadRail, r.ValueLoadScrew};
    const TInteraktionType types[] = {itAnkerBeton, itAnkerStahl, itLastSchiene, itLastSchraube};
    TInteraktion result;
    result.Value = values[0];
    for (double v : values)
        if (v > result.Value) result.Value = v;
    for (int i = 0; i < 4; ++i)
        if (geometry::RelativelyEqual(values[i], result.Value)) result.InteraktionType = types[i];
    return result;
}

// IDs to -1 and every beta, alpha and Value field of the four shared groups to 0.
template <typename TResult> void clearSharedGroups(TResult& r) {
    r.AnchorID = -1;
    r.LoadID = -1;
    r.betaNAnchorBeton = r.betaVyAnchorBeton = r.betaVxAnchorBeton = r.alphaAnchorBeton = r.ValueAnchorBeton =
        0;
    r.betaNAnchorStahl = r.betaVxAnchorStahl = r.betaVyAnchorStahl = r.alphaAnchorStahl = r.ValueAnchorStahl =
        0;
    r.betaNLoadRail = r.betaVxLoadRail = r.betaVyLoadRail = r.alphaLoadRail = r.ValueLoadRail = 0;
    r.betaNLoadScrew = r.betaVLoadScrew = r.alphaLoadScrew = r.ValueLoadScrew = 0;
}

} // namespace

void TInteraktionResultEU::Clear() {
    clearSharedGroups(*this);
}
TInteraktion TInteraktionResultEU::MaxInteraktion() const {
    return maxInteraktionOf(*this);
}

void TInteraktionResultEN1992_4::Clear() {
    clearSharedGroups(*this);
}
TInteraktion TInteraktionResultEN1992_4::MaxInteraktion() const {
    return maxInteraktionOf(*this);
}

void TInteraktionResultUS::Clear() {
    clearSharedGroups(*this);
    NachweisAnchorStahl = tnaNone;
    NachweisLoadRail = tnaNone;
}
TInteraktion TInteraktionResultUS::MaxInteraktion() const {
    return maxInteraktionOf(*this);
}

void TLFRecord::Clear() {
    LF1.SetValueInGlobalUnit(0, false);
    LF2.SetValueInGlobalUnit(0, false);
    LF3.SetValueInGlobalUnit(0, false);
}
