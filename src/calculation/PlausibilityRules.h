#pragma once
// Internal to the plausibility checker: what one rule sees of a candidate, and the rules in groups.
//
// Conventions: a rule adds messages through add() (a code already in the list is ignored); values with units
// are compared as records, plain numbers in the display unit of the design code; catalog values come in the
// unit of the design code's data object. A postfix quotes values with their unit in the display unit.
#include "calculation/PreCalculation.h"
#include "foundation/ZeltorTypeDefs.h"

#include <QString>

class TDBScrewslist;
class TDBScrewConnectionlist;
class TPlausibilityList;
class TLoadList;
struct TZeltorRegistry;

namespace plausibility {

struct Candidate {
    TDBRail* Rail = nullptr;
    TRailLengthRows RailLengths; // the candidate's own rows of the channel-length list
    const TDBScrewslist* Screws = nullptr;
    const TDBScrewConnectionlist* Connections = nullptr;
    TZRBPosition* Position = nullptr;      // the position under check
    const TZRBPosition* Current = nullptr; // dmZRB's current position; the position under check without one
    const TZeltorRegistry* Options = nullptr;
    TPlausibilityList* Messages = nullptr;

    // Derived once per candidate.
    TProductMode Mode = pmEurope;
    int32_t AnchorCount = 0;     // GetAnkerAnzahl
    XLengthRecord AnchorSpacing; // GetAnkerabstand
    XLengthRecord Overhang;      // GetSchienenUeberstand, u

    void add(int32_t aCode, TPlausibilityType aType, const QString& aPostfix = QString(),
             const QString& aParam1 = QString(), const QString& aParam2 = QString()) const;

    // The user-defined embedment depth as the current position of dmZRB has it, for the candidate channel.
    TUserHefInfo UserHef() const;
    bool HasFireDesign() const;
    // The load list carries a longitudinal load (with the design-load flag); false without a list.
    bool HasLongitudinalLoad() const;
    const TLoadList* Loads() const;
    // Whether aTolerance is larger than the room on both sides of the loads or bolts from aFirst to aLast:
    // from u to aFirst and from aLast to L − u.
    bool ToleranceExceedsBothEnds(const XLengthRecord& aTolerance, const XLengthRecord& aFirst,
                                  const XLengthRecord& aLast) const;
};

// "<pattern>" filled with two texts.
QString Quote(const char* aPattern, const QString& aFirst, const QString& aSecond);

// The most decimal places beyond the display unit's that a quote adds to tell two values apart.
constexpr int kMaxQuoteExtraDecimals = 3;

// "<pattern>" filled with the two values' texts (AsString with unit, shortest form, in the display unit).
// Where the texts would read alike although the values differ, both show more decimals until they part (at
// most kMaxQuoteExtraDecimals), so that the user sees by how much a value misses its limit.
template <class First, class Second>
QString Quote(const char* aPattern, const First& aFirst, const Second& aSecond) {
    QString first, second;
    for (int extra = 0; extra <= kMaxQuoteExtraDecimals; ++extra) {
        first = aFirst.AsString(true, true, false, extra);
        second = aSecond.AsString(true, true, false, extra);
        if (first != second) break;
    }
    return Quote(aPattern, first, second);
}

// A plain number of the display unit as a length record.
LengthRecord DisplayLength(double aValue);

using Rule = void (*)(const Candidate&);

// Loads, length and anchor spacing.
void NegativeLoads(const Candidate& c);        // 1: 532
void CatalogLength(const Candidate& c);        // 2: 519
void NonregularTolerance(const Candidate& c);  // 3: 520
void MinimumAnchorSpacing(const Candidate& c); // 5: 507
void MaximumAnchorSpacing(const Candidate& c); // 6: 508
void LoadsOnChannel(const Candidate& c);       // 16: 528
void MinimumUserLength(const Candidate& c);    // 20: 559
// Edge distances.
void MinimumEdgeDistances(const Candidate& c);    // 7: 509-512, 569-572, 582, 896
void QEVLateralEdgeDistances(const Candidate& c); // 8: 586, 587
void QEVReinforcementLength(const Candidate& c);  // 9: 584
void RebarTailEdgeDistance(const Candidate& c);   // 14: 568
void TwoChannelDistance(const Candidate& c);      // 24: 577
// Member thickness, embedment depth and reinforcement.
void InstallationThickness(const Candidate& c); // 4: 505
void TensionReinforcement(const Candidate& c);  // 12: 503, 504, 551
void ShearReinforcement(const Candidate& c);    // 13: 506, 531, 574, 594, 595
void ChannelProportions(const Candidate& c);    // 25: 578, 579
void UserEmbedmentRange(const Candidate& c);    // 26: 580
// Bolts and brackets.
void SuitableBolt(const Candidate& c);     // 17: 518, 552
void BracketTests(const Candidate& c);     // 18: 536-543, 547, 548, 552
void CompressionPlate(const Candidate& c); // 23: 567
// Material, fire, fatigue, seismic and the edge-reinforced channel.
void QEVLongitudinalLoad(const Candidate& c);            // 10: 585
void QEVBoltCount(const Candidate& c);                   // 11: 583, 897
void FatigueUnreinforced(const Candidate& c);            // 15: 556
void SeismicApproval(const Candidate& c);                // 19: 557
void FireDesign(const Candidate& c);                     // 21: 560, 562, 564, 565
void LightweightDensity(const Candidate& c);             // 22: 566
void NorthAmericanLightweightValues(const Candidate& c); // 27: 589
void QEVUserDepthLightweight(const Candidate& c);        // 28: 590
void QEVLightweightEurope(const Candidate& c);           // 29: 591
void SandLightweightValues(const Candidate& c);          // 30: 593

} // namespace plausibility
