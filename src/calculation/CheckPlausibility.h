#pragma once
// TCheckPlausibility: checks every candidate channel of a position against the plausibility rules, in their
// fixed order, and leaves the findings as coded messages in the candidate's result. The order is part of the
// contract: a message list keeps the first message of a code, and the hardest message is the first one of the
// highest kind. Main thread only: the rules also read dmZRB's current position and the catalog lists.
#include "calculation/PreCalculation.h"
#include "model/ZeltorRegistryOptions.h"

class TDBRail;
class TDBRailsList;
class TDBRailsLengthlist;
class TDBScrewslist;
class TDBScrewConnectionlist;
class TZRBPosition;
class TParameterResult;

class TCheckPlausibility {
public:
    TCheckPlausibility();
    ~TCheckPlausibility();

    // Reloads the options record, then checks the candidate of every result of the position, in list order.
    // A result whose channel is not in the catalog gets the one message kPlausibilityChannelNotInCatalog
    // (a local error) and no rule runs for it.
    void CheckPlausibilities(const TDBRailsList* aRails, const TDBRailsLengthlist* aRailsLengths,
                             const TDBScrewslist* aScrews, const TDBScrewConnectionlist* aConnections,
                             TZRBPosition& aPosition);
    // Clears the result's messages and runs every rule for the candidate channel (the options record is not
    // reloaded). Sorts the bracket bolt positions of a bracket position.
    void CheckPlausibility(TDBRail* aRail, const TDBRailsLengthlist* aRailsLengths,
                           const TDBScrewslist* aScrews, const TDBScrewConnectionlist* aConnections,
                           TZRBPosition& aPosition, TParameterResult& aResult);

    const TZeltorRegistry& Options() const { return FOptions; }

private:
    void checkCandidate(TDBRail* aRail, TRailLengthRows aRailLengths, const TDBScrewslist* aScrews,
                        const TDBScrewConnectionlist* aConnections, TZRBPosition& aPosition,
                        TParameterResult& aResult) const;

    TPreCalculation FPreCalculation; // the toolbox's operations are class-level; the object only carries them
    TZeltorRegistry FOptions;
};
