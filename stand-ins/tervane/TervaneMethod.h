#pragma once
// The simplified method shared by the result families: the candidate, the design loads and their triangular
// distribution among the anchors, and the utilisation rule. Each family fills its own records from these.
#include "foundation/CommonTypeDefs.h"
#include "foundation/CustomUnits.h"

#include <cstddef>
#include <vector>

class TCustomAnchorLoad;
class TCustomDBRailData_EU;
class TCustomDesignLoad;
class TCustomLaststellung;
class TCustomNachweisDynamicBetonausbruchEU;
class TCustomNachweisDynamicHerausziehenEU;
class TCustomNachweisDynamicStahlversagenAnkerEU;
class TCustomNachweisDynamicStahlversagenLasteinleitungEU;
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
// Fatigue: γ_Ms,fat of the steel (the catalog has none), the steel's fatigue resistance over its static one
// where the catalog has no fatigue limit, and the efficiency η of concrete cone and pull-out under fatigue.
constexpr double kSteelFatigueGamma = 1.35;
constexpr double kSteelFatigueShare = 0.1;
constexpr double kConcreteFatigueEfficiency = 0.5;

struct Candidate {
    const TDBRail* rail;
    const TDBScrew* screw;
    int anchors;
    double lengthMm;
};

// The design loads (kN at x in mm) and their shares at the anchors (kN at x in mm), always in these units:
// N, V_y across and V_x along the channel, the fatigue range ΔN and the smallest tension N_min of the
// fatigue cycle: N − ΔN (not below 0), 0 with the simplified fatigue check.
struct LoadShares {
    struct Load {
        double nd, vyd, vxd, x, dnd, ndmin;
    };
    std::vector<Load> loads; // at least one (a zero load in the middle when none was entered)
    std::vector<double> anchorX, anchorN, anchorV, anchorVx, anchorDN, anchorNmin;
    // Some load acts along the channel: the checks along the channel are performed.
    bool alongChannel() const;
    // Some load has a fatigue range: the fatigue checks are performed.
    bool fatigue() const;
};
// The position's loads as entered, a pair and regular loads as that many loads a spacing apart from the first
// one's x (for a bracket the loads at the bolts of the first channel).
std::vector<LoadShares::Load> enteredLoads(const TZRBPosition& aPosition);
// The loads moved by aShift along the channel and shared among the candidate's anchors.
LoadShares shareLoads(const std::vector<LoadShares::Load>& aLoads, const Candidate& aCandidate,
                      double aShift);
// The shifts of the load group along the channel to try for its governing place, the nominal one first:
// a single load, a pair and regular loads are placed centred on the channel and slide as far as their
// outer loads stay between the channel's outer anchors; arbitrary loads and a bracket stay where they were
// entered, and with the displacement range set slide by up to ± its tolerance, within the channel. Between
// the ends of the range the tries are the shifts that put one load on one anchor, at most kMaxShiftTries of
// them (evenly chosen among them in their order along the channel).
constexpr size_t kMaxShiftTries = 40;
std::vector<double> trialShifts(const TZRBPosition& aPosition, const std::vector<LoadShares::Load>& aLoads,
                                const Candidate& aCandidate);

// A bracket's loads shared among its bolts, in each channel's axes (kN, mm): a rigid bolt group, every bolt
// position with a bolt in each channel (the first at y = 0, the second at y = −a). N and the moments about
// the axes across and along the channel (N at the load point x1 / y1, M_y = `Mz`, M_x = `My`) by the lever
// rule F / n + M · d / Σ d² over the bolts' offsets from their centroid; the shears across and along the
// channel in equal parts plus the moment about the normal (V across at x1, V along at y1, M_z = `Mx`) over
// the bolts' polar moment. On one channel every bolt sits on its axis: y1 has no lever there, and M_x tips
// the bracket about the plate's edge it presses, its bolts taking M_x over the overhang to that edge.
enum class BracketRefusal { None, NoBolt, NoChannelSpacing, BoltsAtOneX, MomentAboutChannelAxis };
struct BracketShares {
    struct Bolt {
        double x, y;
        int rail; // 0 the first channel, 1 the second
        double n = 0, across = 0, along = 0;
        double acrossFromTorsion = 0, alongFromTorsion = 0; // the shares of M_z (`Mx`) in across and along
    };
    std::vector<Bolt> bolts; // the first channel's, then the second's
    BracketRefusal refusal = BracketRefusal::None;
};
BracketShares shareBracket(const TZRBPosition& aPosition);
// A bracket position: the bolts' shares of the first channel become the position's design loads
// (x = startX + the bolt's x), those of the second channel (a bracket on two channels) go to aSecondRail.
// False, and the loads unchanged, when the stand-in cannot share them (shareBracket refuses).
bool distributeBracketLoads(TZRBPosition& aPosition, std::vector<LoadShares::Load>& aSecondRail);
// The bracket result of the load position: every bolt's forces (on both channels) and the resultants;
// nothing for positions without a bracket.
void fillBracketResult(const TZRBPosition& aPosition, TCustomLaststellung& aLaststellung);

// The reduction of the concrete strengths under the fire resistance class of the position's loads, as the
// fire forms of the reports print it: at R30 to R90 the basic cone resistance by h_ef / 200 and pull-out and
// concrete edge by 0.25, at R120 by 0.8 · h_ef / 200 and 0.2. Without a fire class, and in lightweight
// concrete (whose report lines have no fire form), every factor is 1.
struct FireReduction {
    bool active = false;
    bool longFire = false; // R120
    double cone(double aHef) const { return active ? (longFire ? 0.8 : 1.0) * aHef / 200.0 : 1.0; }
    double basic() const { return active ? (longFire ? 0.2 : 0.25) : 1.0; }
};
FireReduction fireReductionOf(const TZRBPosition& aPosition);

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

// The fatigue resistance ΔR_d = ΔR_k / γ_fat · (1 − N_min / (R_k / γ)), not below 0: the range is reduced by
// the share of the static design resistance R_k / γ that the smallest tension of the cycle takes.
double fatigueResistance(double aRangeRk, double aGammaFat, double aNmin, double aRk, double aGamma);
// The steel's characteristic fatigue resistance ΔN_Rk,s,0: the channel's fatigue limit `DeltaNRksoo` where
// the catalog has one (whatever the number of cycles), else kSteelFatigueShare of the static resistance.
double steelFatigueRk(double aFatigueLimit, double aStaticRk);
// The steel fatigue checks of the European and the EN 1992-4 records, performed only when some load has a
// fatigue range: the anchor under its range against N_Rk,s,a / γ_Ms, the load point under the load's range
// against the channel lips' N_Rk,s,l / γ_Ms,l.
void fillAnchorSteelFatigue(TCustomNachweisDynamicStahlversagenAnkerEU& aCheck,
                            const TCustomDBRailData_EU& aRail, const LoadShares& aShares, size_t aAnchor);
void fillLoadSteelFatigue(TCustomNachweisDynamicStahlversagenLasteinleitungEU& aCheck,
                          const TCustomDBRailData_EU& aRail, const LoadShares& aShares,
                          const LoadShares::Load& aLoad);
// The concrete fatigue checks of anchor aAnchor, performed only when some load has a fatigue range: the
// range against fatigueResistance(η · N_Rk, γ, N_min, N_Rk, γ) with N_Rk and γ of the static cone or pull-out
// check and η = kConcreteFatigueEfficiency. True when performed; the family fills its own η and fatigue
// partial factor fields.
bool fillConeFatigue(TCustomNachweisDynamicBetonausbruchEU& aCheck, const LoadShares& aShares, size_t aAnchor,
                     double aNRkc, double aGammaMc);
bool fillPullOutFatigue(TCustomNachweisDynamicHerausziehenEU& aCheck, const LoadShares& aShares,
                        size_t aAnchor, double aNRkp, double aGammaMp);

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
