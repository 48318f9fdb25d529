// The loads of a bracket position: the bracket's forces shared among its bolts on one or two channels, which
// become the channels' design loads, and the bracket result of each load position.
#include "TervaneMethod.h"

#include "model/BracketResult.h"
#include "model/Laststellung.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/Utilisation.h"
#include "model/ZRBPosition.h"

#include <cmath>
#include <vector>

namespace tervane {
namespace {

double mm(const XLengthRecord& aLength) {
    return aLength.GetValueIn(OwnCustomUnits::lu_mm);
}
double mm(const LengthRecord& aLength) {
    return aLength.GetValueIn(lu_mm);
}
double kNm(const MomentRecord& aMoment) {
    return aMoment.GetValueIn(mu_kNm);
}

// The share of a bolt at the offset d from the bolt group's centroid of a moment about the centroid:
// M · d / Σ d², 0 when the moment is 0 (the caller refuses a moment that a group without spread gets).
double momentShare(double aMoment, double aOffset, double aSumOfSquares) {
    return aSumOfSquares > 0 ? aMoment * aOffset / aSumOfSquares : 0.0;
}

} // namespace

BracketShares shareBracket(const TZRBPosition& aPosition) {
    BracketShares result;
    if (aPosition.Loads().LoadType() != ltBracket) return result;
    const TParameterBracket& bracket = aPosition.Bracket();
    const TBracketScrewPositionList& positions = bracket.ScrewPositions();
    if (positions.Count() == 0) {
        result.refusal = BracketRefusal::NoBolt;
        return result;
    }
    const bool twoRails = aPosition.Geometry().FChannelPosition == cpTwoRailsBracket;
    const double spacing = twoRails ? mm(aPosition.Channel().FAbstand) : 0.0;
    if (twoRails && !(spacing > 0)) {
        result.refusal = BracketRefusal::NoChannelSpacing;
        return result;
    }

    // Every bolt position has a bolt in each channel: the first at y = 0, the second at y = −a.
    for (int rail = 0; rail < (twoRails ? 2 : 1); ++rail)
        for (int i = 0; i < positions.Count(); ++i)
            result.bolts.push_back({mm(positions.Items(i).Fx), -rail * spacing, rail});
    const double n = double(result.bolts.size());
    double cx = 0, cy = 0;
    for (const BracketShares::Bolt& bolt : result.bolts) {
        cx += bolt.x / n;
        cy += bolt.y / n;
    }
    double ix = 0, iy = 0;
    for (const BracketShares::Bolt& bolt : result.bolts) {
        ix += (bolt.x - cx) * (bolt.x - cx);
        iy += (bolt.y - cy) * (bolt.y - cy);
    }

    const double tension = bracket.FN.GetValueIn(fu_kN);
    const double across = bracket.FVz.GetValueIn(fu_kN);
    const double along = bracket.FVy.GetValueIn(fu_kN);
    // The bracket's moments in the channel's axes: Mz (report M_y) about the axis across the channel, My
    // (report M_x) about the channel's axis, Mx (report M_z) about the axis normal to the concrete.
    const double bendingAcross = kNm(bracket.FMz) * 1000; // kN·mm
    const double bendingAlong = kNm(bracket.FMy) * 1000;
    const double torsion = kNm(bracket.FMx) * 1000;
    // The load point: x1 along the bracket, y1 from its front edge (y = Ue − d); across the channels only a
    // bracket on two channels has a lever (on one channel its bolts sit on the channel's axis).
    const double ex = mm(bracket.Fx1) - cx;
    const double ey = twoRails ? mm(bracket.FUe) - mm(bracket.Fd) + mm(bracket.Fy1) - cy : 0.0;

    // About the axis across the channel: N at ex and M_y; about the channel's axis: N at ey and M_x; about
    // the normal: V across at ex, V along at ey and M_z (the polar moment of the bolts takes it).
    const double momentAcross = tension * ex + bendingAcross;
    const double momentAlong = tension * ey + bendingAlong;
    const double momentNormal = across * ex - along * ey + torsion;
    const double polar = ix + iy;
    if (IsNonZero(momentAcross) && !(ix > 0)) {
        result.refusal = BracketRefusal::BoltsAtOneX;
        return result;
    }
    // On one channel the bracket tips about the edge of its plate that M_x presses (the front edge for a
    // positive M_x, which lifts the rear): the bolts on the channel's axis take M_x over the overhang to that
    // edge as tension in equal parts; the concrete takes the pressure.
    double tippingTension = 0;
    if (IsNonZero(momentAlong) && !(iy > 0)) {
        const double lever = momentAlong > 0 ? mm(bracket.Fd) - mm(bracket.FUe) : mm(bracket.FUe);
        if (!(lever > 0)) {
            result.refusal = BracketRefusal::MomentAboutChannelAxis;
            return result;
        }
        tippingTension = std::fabs(momentAlong) / lever;
    }
    if (IsNonZero(momentNormal) && !(polar > 0)) {
        result.refusal = BracketRefusal::BoltsAtOneX;
        return result;
    }

    for (BracketShares::Bolt& bolt : result.bolts) {
        const double dx = bolt.x - cx, dy = bolt.y - cy;
        bolt.n = (tension + tippingTension) / n + momentShare(momentAcross, dx, ix) +
                 momentShare(momentAlong, dy, iy);
        bolt.acrossFromTorsion = momentShare(torsion, dx, polar);
        bolt.alongFromTorsion = -momentShare(torsion, dy, polar);
        bolt.across = across / n + momentShare(momentNormal, dx, polar);
        bolt.along = along / n - momentShare(momentNormal, dy, polar);
    }
    result.refusal = BracketRefusal::None;
    return result;
}

bool distributeBracketLoads(TZRBPosition& aPosition, std::vector<LoadShares::Load>& aSecondRail) {
    aSecondRail.clear();
    if (aPosition.Loads().LoadType() != ltBracket) return true;
    auto* list = dynamic_cast<TLoadBracket*>(aPosition.Loads().LoadList());
    const BracketShares shares = shareBracket(aPosition);
    if (!list || shares.refusal != BracketRefusal::None) return false;
    const double startX = mm(aPosition.Bracket().FstartX);
    list->FItems.clear();
    for (const BracketShares::Bolt& bolt : shares.bolts) {
        if (bolt.rail == 1) {
            aSecondRail.push_back({bolt.n, bolt.across, bolt.along, startX + bolt.x, 0.0, 0.0});
            continue;
        }
        TLoad& load = list->Add();
        load.FNdesign = ForceRecord(bolt.n, fu_kN);
        load.FVydesign = ForceRecord(bolt.across, fu_kN);
        load.FVxdesign = ForceRecord(bolt.along, fu_kN);
        load.Fx = XLengthRecord(startX + bolt.x, OwnCustomUnits::lu_mm);
    }
    return true;
}

void fillBracketResult(const TZRBPosition& aPosition, TCustomLaststellung& aLaststellung) {
    if (aPosition.Loads().LoadType() != ltBracket || !aLaststellung.FBracketResult) return;
    const BracketShares shares = shareBracket(aPosition);
    TBracketResult& result = *aLaststellung.FBracketResult;
    auto& bolts = result.BracketScrewPositionResultList().FItems;
    bolts.clear();
    double n = 0, vy = 0, vz = 0;
    for (const BracketShares::Bolt& share : shares.bolts) {
        auto bolt = std::make_unique<TBracketScrewPositionResult>();
        // The bolt's forces in the bracket's axes: V_z across the channel, V_y along it; the torsion's
        // shares apart from those of the forces.
        bolt->SetN(etDesign, ForceRecord(share.n, fu_kN));
        bolt->SetVizVz(etDesign, ForceRecord(share.across - share.acrossFromTorsion, fu_kN));
        bolt->SetVizMx(etDesign, ForceRecord(share.acrossFromTorsion, fu_kN));
        bolt->SetVz(etDesign, ForceRecord(share.across, fu_kN));
        bolt->SetViyVy(etDesign, ForceRecord(share.along - share.alongFromTorsion, fu_kN));
        bolt->SetViyMx(etDesign, ForceRecord(share.alongFromTorsion, fu_kN));
        bolt->SetVy(etDesign, ForceRecord(share.along, fu_kN));
        bolt->Fx = XLengthRecord(share.x, OwnCustomUnits::lu_mm);
        bolt->Fy = LengthRecord(share.y, lu_mm);
        bolts.push_back(std::move(bolt));
        n += share.n;
        vz += share.across;
        vy += share.along;
    }
    result.SetN(etDesign, ForceRecord(n, fu_kN));
    result.SetVy(etDesign, ForceRecord(vy, fu_kN));
    result.SetVz(etDesign, ForceRecord(vz, fu_kN));
}

} // namespace tervane
