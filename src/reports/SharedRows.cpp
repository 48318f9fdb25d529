/*
 * Decides which rebar-tail side a report shows and which installation notes a summary lists. For
 * the side, the steel and bond records of anchor and load are first reduced to one optional
 * maximum per side, then the two maxima are compared. The notes follow from the position's
 * geometry, the channel and an optional bolt. Nothing is kept between calls.
 */
#include "reports/SharedRows.h"

#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "model/ParameterBracket.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterNachweis.h"
#include "model/ZRBPosition.h"

#include <cmath>
#include <optional>

namespace {

// The larger FEta of the performed records of a pair; none when neither was performed.
std::optional<double> pairMaximum(const TNachweis* aFirst, const TNachweis* aSecond) {
    std::optional<double> maximum;
    for (const TNachweis* check : {aFirst, aSecond}) {
        if (!check || !check->FNWGefuehrt) continue;
        // The isnan test lets a NaN replace an earlier number: with 0.8 followed by NaN the
        // comparison alone would be false and keep 0.8.
        if (!maximum || std::isnan(check->FEta) || check->FEta > *maximum) maximum = check->FEta;
        if (std::isnan(*maximum)) break;
    }
    return maximum;
}

} // namespace

RebarTailSide ChooseRebarTailSide(const TNachweis* aAnchorSteel, const TNachweis* aAnchorBond,
                                  const TNachweis* aLoadSteel, const TNachweis* aLoadBond) {
    const std::optional<double> anchor = pairMaximum(aAnchorSteel, aAnchorBond);
    const std::optional<double> load = pairMaximum(aLoadSteel, aLoadBond);
    if (!load) return anchor ? RebarTailSide::Anchor : RebarTailSide::None;
    // Testing the load's NaN before the anchor's keeps the load side when both are NaN.
    if (!anchor || std::isnan(*load)) return RebarTailSide::Load;
    return std::isnan(*anchor) || *anchor > *load ? RebarTailSide::Anchor : RebarTailSide::Load;
}

std::vector<int32_t> InstallationNoteIds(const TZRBPosition& aPosition, const TDBRail& aRail,
                                         const TDBScrew* aScrew) {
    std::vector<int32_t> ids;
    const TParameterGeometry& geometry = aPosition.Geometry();
    const bool bracket = geometry.IsKonsole();
    if (bracket) ids.push_back(1633);
    if (aScrew && aRail.GetMaterial() == rmst &&
        (aScrew->GetGuete() == sgA4_50 || aScrew->GetGuete() == sgA4_70 || aScrew->GetGuete() == sgF4_70))
        ids.push_back(1634);
    if (!bracket && geometry.FAbstandsmontage && aScrew) {
        XLengthRecord nut, r, plate, r1, r2;
        TPreCalculation::GetAbmessungMutterDIN934(aScrew->GewindeDurchmesserTyp(), nut, r);
        TPreCalculation::GetAbmessungULScheibe(aScrew->GetScrewType(), true, aScrew->GewindeDurchmesserTyp(),
                                               plate, r1, r2);
        // With nut 10 and plate 2 the limit is 24: a distance of 20 adds the note, 24 does not.
        if (geometry.FAbstand.GetValue() < 2 * nut.GetValue() + 2 * plate.GetValue()) ids.push_back(1635);
    }
    const TLanglochType slotted = aPosition.Bracket().FLayoutSlotted;
    // This note needs a bracket, so it comes after 1633 and cannot occur together with 1635.
    if (bracket && (geometry.FAbstandsmontage || slotted == llt4a || slotted == llt4b))
        ids.push_back(20001230);
    return ids;
}
