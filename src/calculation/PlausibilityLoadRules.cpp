// Plausibility rules on the loads, the channel length and the anchor spacing.
#include "calculation/PlausibilityRules.h"

#include "model/ParameterChannel.h"
#include "model/ParameterLoads.h"
#include "model/ParameterPlausibility.h"
#include "model/ZRBPosition.h"

#include <algorithm>

namespace plausibility {

namespace {

// Checks the loads, the channel length and the anchor spacing of a candidate, with one message
// code per rule. Each rule reads the candidate on its own and returns silently when its load type,
// length type or load list is not given. The load type decides how much of the list is examined,
// from the first entry to a full pass over irregular loads. Positions and spans are measured
// against the channel length less the overhang at both ends.
bool hasNegativeComponent(const TLoad& l) {
    for (const ForceRecord* f : {&l.FNg, &l.FNq, &l.FVyg, &l.FVyq, &l.FVxg, &l.FVxq})
        if (f->FValue < 0) return true;
    return false;
}

// The smallest and largest x of the loads; false for an empty list.
bool loadRange(const TLoadList& aList, XLengthRecord& aMin, XLengthRecord& aMax) {
    if (aList.Count() == 0) return false;
    aMin = aMax = aList.Items(0).Fx;
    for (int i = 1; i < aList.Count(); ++i) {
        const XLengthRecord& x = aList.Items(i).Fx;
        if (x < aMin) aMin = x;
        if (aMax < x) aMax = x;
    }
    return true;
}

} // namespace

void NegativeLoads(const Candidate& c) {
    const TParameterChannelLoad& loads = c.Position->Loads();
    const TLoadList* list = c.Loads();
    // The count is tested here because the first entry is read below without a further check.
    // Design loads are exempt from the sign test.
    if (loads.FBemessungslasten || !list || list->Count() == 0) return;
    bool negative = false;
    switch (loads.LoadType()) {
    case ltSingle:
    case ltPair:
    case ltRegular:
        // For these three types the first entry stands for the whole list.
        negative = hasNegativeComponent(list->Items(0));
        break;
    case ltNonregular:
        for (int i = 0; i < list->Count() && !negative; ++i)
            negative = hasNegativeComponent(list->Items(i));
        break;
    case ltBracket:
        break;
    }
    if (negative) c.add(532, ptGlobalError);
}

void CatalogLength(const Candidate& c) {
    const TParameterChannel& channel = c.Position->Channel();
    if (channel.FChannelLength != clStandard) return;
    // With no length rows for the candidate the search finds nothing, so a standard length is then
    // reported.
    const bool found =
        std::any_of(c.RailLengths.begin(), c.RailLengths.end(), [&](const TDBRailsLength* row) {
            return TPreCalculation::IsRailsLength(row, c.Rail, c.Mode, channel.FLaenge);
        });
    if (!found) c.add(519, ptLokalError);
}

void NonregularTolerance(const Candidate& c) {
    const TParameterChannelLoad& loads = c.Position->Loads();
    if (loads.LoadType() != ltNonregular || !loads.FVerschiebebereich) return;
    const auto* list = dynamic_cast<const TLoadNonRegular*>(c.Loads());
    XLengthRecord xmin, xmax;
    // The order matters: the cast yields null for a missing list or another type, and loadRange
    // leaves xmin and xmax unset for an empty one.
    if (!list || !loadRange(*list, xmin, xmax)) return;
    if (c.ToleranceExceedsBothEnds(list->FToleranz, xmin, xmax)) c.add(520, ptLokalError);
}

void MinimumAnchorSpacing(const Candidate& c) {
    const XLengthRecord smin = TPreCalculation::GetRailSMin(c.Mode, c.Rail);
    if (c.AnchorSpacing < smin) c.add(507, ptLokalError, Quote("%s < %s", c.AnchorSpacing, smin));
}

void MaximumAnchorSpacing(const Candidate& c) {
    // Dynamic loading replaces the catalog maximum by a fixed 250 mm, so a spacing of 300 mm is
    // reported then whatever the catalog allows.
    const XLengthRecord smax = c.Position->Loads().FDynamischeBelastung
                                   ? XLengthRecord(250, OwnCustomUnits::lu_mm)
                                   : TPreCalculation::GetRailSMax(c.Mode, c.Rail);
    if (smax < c.AnchorSpacing) c.add(508, ptLokalError, Quote("%s > %s", c.AnchorSpacing, smax));
}

void LoadsOnChannel(const Candidate& c) {
    const TLoadList* list = c.Loads();
    if (!list) return;
    const XLengthRecord& L = c.Position->Channel().FLaenge;
    const XLengthRecord& u = c.Overhang;
    // The length left between the two overhangs: 350 mm with u = 25 mm gives 300 mm.
    const XLengthRecord free = L - u * 2;
    bool fits = true;
    switch (c.Position->Loads().LoadType()) {
    case ltPair:
        if (const auto* pair = dynamic_cast<const TLoadPair*>(list)) fits = pair->FDistanceLoads <= free;
        break;
    case ltRegular:
        // n loads span n - 1 gaps, so four loads at 100 mm need 300 mm and just fit into 300 mm.
        // The lower bound of 0 keeps a count of zero from producing a negative span.
        if (const auto* row = dynamic_cast<const TLoadRegular*>(list))
            fits = row->FDistanceLoads * double(std::max(0, int(row->FNumberOfLoads) - 1)) <= free;
        break;
    case ltNonregular:
        for (int i = 0; i < list->Count() && fits; ++i) {
            const XLengthRecord& x = list->Items(i).Fx;
            // Irregular loads are tested by position, not by span, and both bounds are included:
            // for L = 350 and u = 25, x may run from 25 to 325.
            fits = u <= x && x <= L - u;
        }
        break;
    case ltSingle:
    case ltBracket:
        break;
    }
    if (!fits) c.add(528, ptLokalError);
}

void MinimumUserLength(const Candidate& c) {
    const TParameterChannel& channel = c.Position->Channel();
    // Only a length entered by the user is compared with the minimum here; standard lengths are
    // matched by CatalogLength.
    if (channel.FChannelLength != clUser) return;
    const XLengthRecord minl = TPreCalculation::GetRailMinl(c.Mode, c.Rail);
    if (channel.FLaenge < minl) c.add(559, ptLokalError, Quote("%s < %s", channel.FLaenge, minl));
}

} // namespace plausibility
