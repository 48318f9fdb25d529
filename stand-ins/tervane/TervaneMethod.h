#pragma once
// The simplified method shared by the result families: the candidate, the design loads and their triangular
// distribution among the anchors, and the utilisation rule. Each family fills its own records from these.
#include "foundation/CommonTypeDefs.h"
#include "foundation/CustomUnits.h"

#include <vector>

class TCustomAnchorLoad;
class TCustomDBRailData_EU;
class TCustomDesignLoad;
class TCustomLaststellung;
class TCustomNachweisQuerAnkerEU;
class TCustomNachweisZugAnkerEU;
class TCustomNachweisZugAnkerSchieneEU;
class TCustomNachweisZugProfilschenkelEU;
class TCustomDBScrewData_EU;
class TDBRail;
class TDBScrew;
class TNachweis;
class TParameterResult;
class TZRBPosition;

namespace tervane {

constexpr double kDefaultGamma = 1.5;
constexpr double kPullOutFactor = 1.4; // pull-out resistance over the basic cone resistance
constexpr double kPryOutFactor = 2;    // pry-out resistance over the cone resistance
// The exponent of the steel interactions, which they read from the steel shear records across the channel.
constexpr double kSteelAlpha = 2;

struct Candidate {
    const TDBRail* rail;
    const TDBScrew* screw;
    int anchors;
    double lengthMm;
};

// The design loads (kN at x in mm) and their shares at the anchors (kN at x in mm), always in these units:
// N, V_y across and V_x along the channel, and the fatigue range ΔN.
struct LoadShares {
    struct Load {
        double nd, vyd, vxd, x, dnd;
    };
    std::vector<Load> loads; // at least one (a zero load in the middle when none was entered)
    std::vector<double> anchorX, anchorN, anchorV, anchorVx, anchorDN;
    // Some load acts along the channel: the checks along the channel are performed.
    bool alongChannel() const;
};
LoadShares shareLoads(const TZRBPosition& aPosition, const Candidate& aCandidate);

// A bracket position: the bracket's loads become the position's design loads, one at each bracket bolt
// (x = startX + the bolt's x). N and V_z (across the channel) are shared by the lever rule of a rigid bolt
// row about the bolts' centroid, with the load point x1 as eccentricity; V_y (along the channel) in equal
// parts. False, and the loads unchanged, when the stand-in cannot distribute them: a bracket on two channels,
// a moment Mx, My or Mz, no bolt, or an eccentric load on bolts that all sit at one x.
bool distributeBracketLoads(TZRBPosition& aPosition);
// The bracket result of the load position: the bolts' forces (the position's design loads) and the
// resultants; nothing for positions without a bracket.
void fillBracketResult(const TZRBPosition& aPosition, const LoadShares& aShares,
                       TCustomLaststellung& aLaststellung);

// Utilisation in percent: 100 · |E| / R_d; ∞ when R_d is 0 (or less) and E is not, 0 when both are.
double utilisation(double aEffect, double aResistance);
// Marks the check performed with the utilisation of aEffect against the design resistance.
void perform(TNachweis& aCheck, double aEffect, double aDesignResistance);
// The catalog's factor when it has one (> 0), else the fallback.
double factorOr(double aValue, double aFallback);

// Appends the design load (forces in kN times aPerKN, in aUnit) or the load of anchor aIndex to the load
// position; null when the family has none.
TCustomDesignLoad* appendDesignLoad(TCustomLaststellung& aLaststellung, TProductMode aMode,
                                    const LoadShares::Load& aLoad, TForceUnit aUnit, double aPerKN);
TCustomAnchorLoad* appendAnchorLoad(TCustomLaststellung& aLaststellung, TProductMode aMode,
                                    TAnkertyp aAnkertyp, const LoadShares& aShares, size_t aIndex,
                                    TForceUnit aUnit, double aPerKN);

// R_d = R_k / γ (γ the catalog's, else 1.5) into the record's fields, and the utilisation.
void setResistance(TNachweis& aCheck, double aEffect, double aRk, double aGamma, double& aRkField,
                   double& aGammaField, double& aRdField);
// The steel checks the European and the EN 1992-4 records share: channel lips under the load's tension,
// anchor and anchor/channel connection under the anchor's tension.
void fillLips(TCustomNachweisZugProfilschenkelEU& aLips, const TCustomDBRailData_EU& aRail, double aNd);
void fillAnchorSteel(TCustomNachweisZugAnkerEU& aSteel, TCustomNachweisZugAnkerSchieneEU& aConnection,
                     const TCustomDBRailData_EU& aRail, double aNed);
// The anchor steel under the anchor's shear along the channel: V_Rk,s,a (`Vrksa`) / γ_Ms,a,V (`GammaMsa_V`);
// performed only when some load acts along the channel.
void fillAnchorShearAlong(TCustomNachweisQuerAnkerEU& aCheck, const TCustomDBRailData_EU& aRail, double aVed,
                          const LoadShares& aShares);

// The European-family data of the design code, or else the EN 1992-4 data (never null for catalog entries).
const TCustomDBRailData_EU* europeanDataOf(const TDBRail& aRail);
const TCustomDBScrewData_EU* europeanDataOf(const TDBScrew& aScrew);

// Fill one calculable candidate with a load position of the family of aMode (it must have one) from the
// candidate's load shares.
void fillEN1992_4(const TZRBPosition& aPosition, TProductMode aMode, const Candidate& aCandidate,
                  const LoadShares& aShares, TParameterResult& aResult);
void fillEuropean(const TZRBPosition& aPosition, TProductMode aMode, const Candidate& aCandidate,
                  const LoadShares& aShares, TParameterResult& aResult);
void fillNorthAmerican(const TZRBPosition& aPosition, TProductMode aMode, const Candidate& aCandidate,
                       const LoadShares& aShares, TParameterResult& aResult);

} // namespace tervane
