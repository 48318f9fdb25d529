// The loads of a bracket position: the bracket's forces shared among its bolts, which become the channel's
// design loads, and the bracket result of each load position.
#include "TervaneMethod.h"

#include "model/BracketResult.h"
#include "model/Laststellung.h"
#include "model/ParameterBracket.h"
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

// The share of bolt i of a force at the eccentricity e from the bolts' centroid (rigid bolt row along x):
// F / n + F · e · (x_i − x̄) / Σ (x_j − x̄)².
std::vector<double> leverRule(double aForce, double aEccentricity, const std::vector<double>& aOffsets,
                              double aSumOfSquares) {
    std::vector<double> shares;
    for (double offset : aOffsets)
        shares.push_back(aForce / double(aOffsets.size()) +
                         (aSumOfSquares > 0 ? aForce * aEccentricity * offset / aSumOfSquares : 0.0));
    return shares;
}

} // namespace

bool distributeBracketLoads(TZRBPosition& aPosition) {
    if (aPosition.Loads().LoadType() != ltBracket) return true;
    auto* list = dynamic_cast<TLoadBracket*>(aPosition.Loads().LoadList());
    const TParameterBracket& bracket = aPosition.Bracket();
    const TBracketScrewPositionList& bolts = bracket.ScrewPositions();
    if (!list || bolts.Count() == 0 || aPosition.Geometry().FChannelPosition == cpTwoRailsBracket)
        return false;
    if (IsNonZero(bracket.FMx.GetValue()) || IsNonZero(bracket.FMy.GetValue()) ||
        IsNonZero(bracket.FMz.GetValue()))
        return false;

    std::vector<double> xs;
    double centroid = 0;
    for (int i = 0; i < bolts.Count(); ++i) {
        xs.push_back(mm(bolts.Items(i).Fx));
        centroid += xs.back() / bolts.Count();
    }
    std::vector<double> offsets;
    double sumOfSquares = 0;
    for (double x : xs) {
        offsets.push_back(x - centroid);
        sumOfSquares += offsets.back() * offsets.back();
    }
    const double n = bracket.FN.GetValueIn(fu_kN);
    const double across = bracket.FVz.GetValueIn(fu_kN);
    const double along = bracket.FVy.GetValueIn(fu_kN);
    const double eccentricity = mm(bracket.Fx1) - centroid;
    const bool eccentric = IsNonZero(eccentricity) && (IsNonZero(n) || IsNonZero(across));
    if (eccentric && !(sumOfSquares > 0)) return false;

    const std::vector<double> tension = leverRule(n, eccentricity, offsets, sumOfSquares);
    const std::vector<double> shear = leverRule(across, eccentricity, offsets, sumOfSquares);
    list->FItems.clear();
    for (size_t i = 0; i < xs.size(); ++i) {
        TLoad& load = list->Add();
        load.FNdesign = ForceRecord(tension[i], fu_kN);
        load.FVydesign = ForceRecord(shear[i], fu_kN);
        load.FVxdesign = ForceRecord(along / double(xs.size()), fu_kN);
        load.Fx = XLengthRecord(mm(bracket.FstartX) + xs[i], OwnCustomUnits::lu_mm);
    }
    return true;
}

void fillBracketResult(const TZRBPosition& aPosition, const LoadShares& aShares,
                       TCustomLaststellung& aLaststellung) {
    if (aPosition.Loads().LoadType() != ltBracket || !aLaststellung.FBracketResult) return;
    TBracketResult& result = *aLaststellung.FBracketResult;
    const TParameterBracket& bracket = aPosition.Bracket();
    auto& bolts = result.BracketScrewPositionResultList().FItems;
    bolts.clear();
    double n = 0, vy = 0, vz = 0;
    for (const LoadShares::Load& load : aShares.loads) {
        auto bolt = std::make_unique<TBracketScrewPositionResult>();
        // The bolt's forces in the bracket's axes: V_z across the channel, V_y along it.
        bolt->SetN(etDesign, ForceRecord(load.nd, fu_kN));
        bolt->SetVizVz(etDesign, ForceRecord(load.vyd, fu_kN));
        bolt->SetVz(etDesign, ForceRecord(load.vyd, fu_kN));
        bolt->SetViyVy(etDesign, ForceRecord(load.vxd, fu_kN));
        bolt->SetVy(etDesign, ForceRecord(load.vxd, fu_kN));
        bolt->Fx = XLengthRecord(load.x - mm(bracket.FstartX), OwnCustomUnits::lu_mm);
        bolts.push_back(std::move(bolt));
        n += load.nd;
        vz += load.vyd;
        vy += load.vxd;
    }
    result.SetN(etDesign, ForceRecord(n, fu_kN));
    result.SetVy(etDesign, ForceRecord(vy, fu_kN));
    result.SetVz(etDesign, ForceRecord(vz, fu_kN));
}

} // namespace tervane
