/*
 * Runs the fixed table of rules over the candidate channels of a position. Both public methods end
 * in checkCandidate, which clears the result's messages, fills a Candidate with pointers and
 * derived anchor values, and passes it to the rules one after the other. The rules share nothing
 * but that Candidate: they read the position through it and report through its add method into the
 * result's message list. The run over all results uses an index built once, while the check of a
 * single channel asks the length list directly.
 */
#include "calculation/CheckPlausibility.h"

#include "calculation/PlausibilityRules.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterPlausibility.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/DelphiFormat.h"

#include <QHash>

#include <vector>

namespace plausibility {

namespace {

// The rules in the order in which they run; the order decides which message of a code stays and which
// message is the hardest.
constexpr Rule kRules[] = {
    NegativeLoads,                  // 1
    CatalogLength,                  // 2
    NonregularTolerance,            // 3
    InstallationThickness,          // 4
    MinimumAnchorSpacing,           // 5
    MaximumAnchorSpacing,           // 6
    MinimumEdgeDistances,           // 7
    QEVLateralEdgeDistances,        // 8
    QEVReinforcementLength,         // 9
    QEVLongitudinalLoad,            // 10
    QEVBoltCount,                   // 11
    TensionReinforcement,           // 12
    ShearReinforcement,             // 13
    RebarTailEdgeDistance,          // 14
    FatigueUnreinforced,            // 15
    LoadsOnChannel,                 // 16
    SuitableBolt,                   // 17
    BracketTests,                   // 18
    SeismicApproval,                // 19
    MinimumUserLength,              // 20
    FireDesign,                     // 21
    LightweightDensity,             // 22
    CompressionPlate,               // 23
    TwoChannelDistance,             // 24
    ChannelProportions,             // 25
    UserEmbedmentRange,             // 26
    NorthAmericanLightweightValues, // 27
    QEVUserDepthLightweight,        // 28
    QEVLightweightEurope,           // 29
    SandLightweightValues,          // 30
};
// A rule added or removed must change this count too, which keeps the numbering above in step.
static_assert(std::size(kRules) == 30);

} // namespace

void Candidate::add(int32_t aCode, TPlausibilityType aType, const QString& aPostfix, const QString& aParam1,
                    const QString& aParam2) const {
    Messages->NewPlausibility(aCode, aType, aPostfix, aParam1, aParam2);
}

// The settings and the channel flag come from Current, which can be another position than the one
// being checked; only the rail is the candidate's own.
TUserHefInfo Candidate::UserHef() const {
    TUserHefInfo info;
    info.IsChecked = Current->Einstellungen().FIsUserhef;
    info.hef = Current->Einstellungen().FUserhef;
    info.IsEinzelSchiene = Current->Channel().FEinzelSchiene;
    info.Rail = Rail;
    return info;
}

bool Candidate::HasFireDesign() const {
    return Position->Loads().FFeuerwiderstandsdauer != fwdNone;
}

const TLoadList* Candidate::Loads() const {
    return Position->Loads().LoadList();
}

bool Candidate::HasLongitudinalLoad() const {
    // A bracket's channel loads are what its last calculation derived from the bracket's loads, which may
    // have changed since: the bracket's own loads decide.
    if (Position->Loads().LoadType() == ltBracket)
        return Position->Bracket().HasLaengslast(Position->Geometry().FChannelPosition == cpTwoRailsBracket);
    // A position without a load list counts as having no longitudinal load.
    const TLoadList* list = Loads();
    return list && list->HasLaengslast(Position->Loads().FBemessungslasten);
}

// True only if the tolerance is larger than the free way at both ends. With a channel of 500, an
// overhang of 25 and bolts at 100 and 400, the free way is 75 on either side, so a tolerance of 80
// exceeds both. With the first bolt at 150 the left way is 125 and the result is false.
bool Candidate::ToleranceExceedsBothEnds(const XLengthRecord& aTolerance, const XLengthRecord& aFirst,
                                         const XLengthRecord& aLast) const {
    const XLengthRecord& L = Position->Channel().FLaenge;
    return aTolerance > aFirst - Overhang && aTolerance > L - Overhang - aLast;
}

// The pattern is read as UTF-8 and takes the two texts in the order given.
QString Quote(const char* aPattern, const QString& aFirst, const QString& aSecond) {
    return platform::Format(QString::fromUtf8(aPattern), {aFirst, aSecond});
}

// The number is taken as already being in the global unit; nothing is converted here.
LengthRecord DisplayLength(double aValue) {
    return LengthRecord(aValue, TLengthValue::GlobalUnit);
}

} // namespace plausibility

namespace {

// Look-ups over the catalog for one run over the candidates (the catalog does not change meanwhile): the
// channels by GUID (the last of equal GUIDs, as the list's own look-up) and each channel's length rows.
class CatalogIndex {
public:
    CatalogIndex(const TDBRailsList* aRails, const TDBRailsLengthlist* aRailsLengths) {
        if (aRails)
            for (int i = 0; i < aRails->ItemCount(); ++i) {
                TDBRail* rail = aRails->GetItem(i);
                // Inserting an existing key replaces its value, which is how the last of equal
                // GUIDs wins.
                FRails.insert(rail->GUID(), rail);
            }
        if (aRailsLengths)
            for (int i = 0; i < aRailsLengths->ItemCount(); ++i) {
                const TDBRailsLength* row = aRailsLengths->GetItem(i);
                // Rows are grouped by the channel's ID, not its GUID, and keep the order of the
                // list within a group.
                FLengths[row->GetIDRail()].push_back(row);
            }
    }
    TDBRail* Rail(const QString& aGUID) const { return FRails.value(aGUID, nullptr); }
    TRailLengthRows Lengths(const TDBRail* aRail) const {
        if (!aRail) return {};
        const auto it = FLengths.constFind(aRail->ID());
        return it == FLengths.cend() ? TRailLengthRows() : TRailLengthRows(*it);
    }

private:
    QHash<QString, TDBRail*> FRails;
    QHash<int32_t, std::vector<const TDBRailsLength*>> FLengths;
};

} // namespace

TCheckPlausibility::TCheckPlausibility() = default;
TCheckPlausibility::~TCheckPlausibility() = default;

void TCheckPlausibility::CheckPlausibilities(const TDBRailsList* aRails,
                                             const TDBRailsLengthlist* aRailsLengths,
                                             const TDBScrewslist* aScrews,
                                             const TDBScrewConnectionlist* aConnections,
                                             TZRBPosition& aPosition) {
    // The options are reloaded even if the position has no results, so Options() is current after
    // every call.
    FOptions.LoadFromRegistry();
    const TResultList& results = aPosition.Result().ResultList();
    if (results.Count() == 0) return;
    const CatalogIndex index(aRails, aRailsLengths);
    for (int i = 0; i < results.Count(); ++i) {
        TParameterResult& result = *results[i];
        // A GUID that the index does not know gives null here, and checkCandidate turns that into
        // the message for a missing channel.
        TDBRail* rail = index.Rail(result.FRailGUID);
        checkCandidate(rail, index.Lengths(rail), aScrews, aConnections, aPosition, result);
    }
}

void TCheckPlausibility::CheckPlausibility(TDBRail* aRail, const TDBRailsLengthlist* aRailsLengths,
                                           const TDBScrewslist* aScrews,
                                           const TDBScrewConnectionlist* aConnections,
                                           TZRBPosition& aPosition, TParameterResult& aResult) {
    // The rows stay empty without a channel or a length list. They live until checkCandidate has
    // returned.
    std::vector<TDBRailsLength*> rows;
    if (aRail && aRailsLengths) aRailsLengths->GetRailLengthsForRail(aRail->ID(), &rows);
    checkCandidate(aRail, rows, aScrews, aConnections, aPosition, aResult);
}

void TCheckPlausibility::checkCandidate(TDBRail* aRail, TRailLengthRows aRailLengths,
                                        const TDBScrewslist* aScrews,
                                        const TDBScrewConnectionlist* aConnections, TZRBPosition& aPosition,
                                        TParameterResult& aResult) const {
    TPlausibilityList& messages = aResult.PlausibilityList();
    // Clearing comes first because the list keeps the first message of a code: a message left from
    // an earlier run would hide the new one.
    messages.Clear();
    if (!aRail) {
        messages.NewPlausibility(kPlausibilityChannelNotInCatalog, ptLokalError);
        return;
    }
    // The candidate only points to the caller's objects and to FOptions, so it must not be kept
    // beyond this call.
    plausibility::Candidate c;
    c.Rail = aRail;
    c.RailLengths = aRailLengths;
    c.Screws = aScrews;
    c.Connections = aConnections;
    c.Position = &aPosition;
    // Without a data module or a current position, the checked position also serves as the current
    // one.
    c.Current = dmZRB && dmZRB->CurrentPosition() ? dmZRB->CurrentPosition() : &aPosition;
    c.Options = &FOptions;
    c.Messages = &messages;
    c.Mode = aPosition.GetProductMode();
    const TParameterChannel& channel = aPosition.Channel();
    // The spacing below is computed from this count, so the count has to be set first. Both, and
    // the overhang, must be ready before a rule runs.
    c.AnchorCount =
        TPreCalculation::GetAnkerAnzahl(aRail, aRailLengths, channel.FChannelLength, c.Mode, channel.FLaenge,
                                        channel.FUserAnkeranzahl, channel.FAnkeranzahl);
    c.AnchorSpacing = TPreCalculation::GetAnkerabstand(aRail, c.AnchorCount, c.Mode, channel.FLaenge);
    c.Overhang = TPreCalculation::GetSchienenUeberstand(c.Mode, aRail);
    // No rule stops the run: later rules are called even after an earlier one has reported an
    // error.
    for (plausibility::Rule rule : plausibility::kRules)
        rule(c);
}
