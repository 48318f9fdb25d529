/*
 * Turns the governing anchor and design-load records of a position into check entries for the AS
 * 5216 report. A typical builder tests its record for null, lets a free function make the check
 * from Context() and that record, and passes it on with the suffix through AddCheck or
 * AddPerformedCheck. Grouping methods sit above the single builders for shear: NachweiseBetonQuer
 * starts with the edge-failure rows, goes on to NachweiseBewehrungQuer for each direction and ends
 * with the rebar tails. The records are read through const access and stay with their holders, and
 * the order of the calls is the order in which checks are handed over.
 */
#include "reports/DataModulReport_AS5216.h"

#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "reports/BoltShearChecks.h"
#include "reports/ConcreteTensionChecks.h"
#include "reports/GoverningChecks.h"
#include "reports/PryoutChecks.h"
#include "reports/ReinforcementTensionChecks.h"
#include "reports/ReportProfile.h"
#include "reports/ShearReinforcementChecks.h"
#include "reports/TensionSteelChecks.h"

// Tries the two concrete design-load classes in turn, because the tail records are read through
// them and not through the common class. A null aLoad makes both casts yield null and so ends,
// like a load of another class, in the empty pair. The returned pointers own nothing and are valid
// only while aLoad keeps its records.
TDataModulReport_AS5216::LoadRebarTails
TDataModulReport_AS5216::LoadRebarTailsOf(const TCustomDesignLoadEN1992_4* aLoad) {
    if (const auto* as = dynamic_cast<const TDesignLoadAS5216*>(aLoad))
        return {as->FQuerRebarTailsStahl.get(), as->FQuerRebarTailsVerbund.get()};
    if (const auto* en = dynamic_cast<const TDesignLoadEN1992_4*>(aLoad))
        return {en->FQuerRebarTailsStahl.get(), en->FQuerRebarTailsVerbund.get()};
    return {};
}

const ReportProfile& TDataModulReport_AS5216::Profile() const {
    return ProfileAS5216();
}

void TDataModulReport_AS5216::SetGoverningIndices() {
    GetMassgebendeNachweise(FResult);
}

// The null test has to come before the call, since the check function is given the dereferenced
// record. The builders below that use AddCheck keep the same guard, so a caller may pass on a
// governing record that was not found without testing it first.
void TDataModulReport_AS5216::NachweisSchraubeN(const QString& aSuffix,
                                                const TCustomDesignLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(BoltTensionCheck(Context(), *aRecord), aSuffix);
}
void TDataModulReport_AS5216::NachweisHerausziehen(const QString& aSuffix,
                                                   const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(PullOutCheck(Context(), *aRecord), aSuffix);
}
void TDataModulReport_AS5216::NachweisSpaltenN(const QString& aSuffix,
                                               const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(SplittingCheck(Context(), *aRecord), aSuffix);
}
// Listed only when performed: without a performed record nothing is appended.
void TDataModulReport_AS5216::NachweisZusatzbewehrungN(const QString& aSuffix,
                                                       const TCustomAnchorLoadEN1992_4* aRecord) {
    AddPerformedReinforcementCheck(aSuffix, aRecord, SupplementaryReinforcementCheck);
}
void TDataModulReport_AS5216::NachweisVerankerungN(const QString& aSuffix,
                                                   const TCustomAnchorLoadEN1992_4* aRecord) {
    AddPerformedReinforcementCheck(aSuffix, aRecord, ReinforcementAnchorageCheck);
}
// The check functions need the AS 5216 anchor class, while the record arrives under the common
// class, so both tension reinforcement builders settle the type here. The cast gives null for a
// null record and for an anchor of another class, and both cases leave without an entry. aCheck
// runs after that and can rely on a valid reference.
void TDataModulReport_AS5216::AddPerformedReinforcementCheck(const QString& aSuffix,
                                                             const TCustomAnchorLoadEN1992_4* aRecord,
                                                             CheckSpec (*aCheck)(const CheckContext&,
                                                                                 const TAnchorLoadAS5216&)) {
    const auto* anchor = dynamic_cast<const TAnchorLoadAS5216*>(aRecord);
    if (!anchor) return;
    AddPerformedCheck(aCheck(Context(), *anchor), aSuffix);
}
// Listed only when performed (AddNachweisErgebnis with list-when-not-performed false).
void TDataModulReport_AS5216::NachweisSchraubeV(const QString& aSuffix,
                                                const TCustomDesignLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(BoltShearCheck(Context(), *aRecord), aSuffix);
}
// The lever arm comes from the module through CurrentLeverArm() and not from aRecord, so the
// record must belong to the position the module is working on.
void TDataModulReport_AS5216::NachweisSchraubeVHebelarm(const QString& aSuffix,
                                                        const TCustomDesignLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(BoltShearLeverArmCheck(Context(), CurrentLeverArm(), *aRecord), aSuffix);
}
// Shares its record type and check function with NachweisPryoutX; the ShearDirection argument
// alone tells the two apart.
void TDataModulReport_AS5216::NachweisPryoutY(const QString& aSuffix,
                                              const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(PryoutCheck(Context(), *aRecord, ShearDirection::Y), aSuffix);
}
void TDataModulReport_AS5216::NachweisPryoutX(const QString& aSuffix,
                                              const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(PryoutCheck(Context(), *aRecord, ShearDirection::X), aSuffix);
}

// The record member and the ShearDirection are chosen separately in this and the following shear
// builders, and nothing in the call ties them together. Change them as a pair: an X record goes
// with ShearDirection::X, a Y record with ShearDirection::Y.
void TDataModulReport_AS5216::NachweisZusatzbewehrungVx(const QString& aSuffix,
                                                        const TAnchorLoadAS5216* aRecord) {
    if (aRecord)
        AddPerformedCheck(SupplementaryShearSteelCheck(Context(), aRecord->FQuerZulageBewehrungStahlX.get(),
                                                       ShearDirection::X),
                          aSuffix);
}
// Serves the x direction although its name carries no axis. FEta is read before the check is
// built, so an anchor passed here must hold an x bond record. With FEta = 0 nothing is handed
// over, with FEta = 0.35 the check goes on to AddPerformedCheck. The y counterpart
// NachweisVerankerungVy has no such threshold.
void TDataModulReport_AS5216::NachweisVerankerungV(const QString& aSuffix, const TAnchorLoadAS5216* aRecord) {
    // Along the channel only with a utilisation above 0.
    if (aRecord && aRecord->FQuerZulageBewehrungVerbundX->FEta > 0)
        AddPerformedCheck(SupplementaryShearAnchorageCheck(
                              Context(), aRecord->FQuerZulageBewehrungVerbundX.get(), ShearDirection::X),
                          aSuffix);
}
void TDataModulReport_AS5216::NachweisRandbewehrungStahlVx(const QString& aSuffix,
                                                           const TAnchorLoadAS5216* aRecord) {
    if (aRecord)
        AddPerformedCheck(EdgeReinforcementSteelCheck(Context(), aRecord->FQuerRandBewehrungStahlX.get(),
                                                      ShearDirection::X),
                          aSuffix);
}
void TDataModulReport_AS5216::NachweisRandbewehrungVerbundVx(const QString& aSuffix,
                                                             const TAnchorLoadAS5216* aRecord) {
    if (aRecord)
        AddPerformedCheck(EdgeReinforcementBondCheck(Context(), aRecord->FQuerRandBewehrungVerbundX.get(),
                                                     ShearDirection::X),
                          aSuffix);
}
// Serves the y direction, as the member it reads shows. A plain V at the end of a name does not
// settle the axis: here it means y, in NachweisVerankerungV it means x.
void TDataModulReport_AS5216::NachweisZusatzbewehrungV(const QString& aSuffix,
                                                       const TAnchorLoadAS5216* aRecord) {
    if (aRecord)
        AddPerformedCheck(SupplementaryShearSteelCheck(Context(), aRecord->FQuerZulageBewehrungStahlY.get(),
                                                       ShearDirection::Y),
                          aSuffix);
}
void TDataModulReport_AS5216::NachweisVerankerungVy(const QString& aSuffix,
                                                    const TAnchorLoadAS5216* aRecord) {
    if (aRecord)
        AddPerformedCheck(SupplementaryShearAnchorageCheck(
                              Context(), aRecord->FQuerZulageBewehrungVerbundY.get(), ShearDirection::Y),
                          aSuffix);
}
void TDataModulReport_AS5216::NachweisRandbewehrungStahlVy(const QString& aSuffix,
                                                           const TAnchorLoadAS5216* aRecord) {
    if (aRecord)
        AddPerformedCheck(EdgeReinforcementSteelCheck(Context(), aRecord->FQuerRandBewehrungStahlY.get(),
                                                      ShearDirection::Y),
                          aSuffix);
}
void TDataModulReport_AS5216::NachweisRandbewehrungVerbundVy(const QString& aSuffix,
                                                             const TAnchorLoadAS5216* aRecord) {
    if (aRecord)
        AddPerformedCheck(EdgeReinforcementBondCheck(Context(), aRecord->FQuerRandBewehrungVerbundY.get(),
                                                     ShearDirection::Y),
                          aSuffix);
}

// Both branches keep the same order: supplementary steel, its anchorage, edge reinforcement steel,
// its bond. The calls are paired by the records they read and not by their names, so
// NachweisVerankerungV belongs to the x branch and NachweisZusatzbewehrungV to the y branch.
void TDataModulReport_AS5216::NachweiseBewehrungQuer(const QString& aSuffix, const TAnchorLoadAS5216& aAnchor,
                                                     bool aX) {
    if (aX) {
        NachweisZusatzbewehrungVx(aSuffix, &aAnchor);
        NachweisVerankerungV(aSuffix, &aAnchor);
        NachweisRandbewehrungStahlVx(aSuffix, &aAnchor);
        NachweisRandbewehrungVerbundVx(aSuffix, &aAnchor);
    } else {
        NachweisZusatzbewehrungV(aSuffix, &aAnchor);
        NachweisVerankerungVy(aSuffix, &aAnchor);
        NachweisRandbewehrungStahlVy(aSuffix, &aAnchor);
        NachweisRandbewehrungVerbundVy(aSuffix, &aAnchor);
    }
}

// Anchor and load may be null independently of each other; a missing side is passed on as two null
// records. The channel is tested first, so without rebar tails no record is looked up.
void TDataModulReport_AS5216::NachweiseKantenbewehrung(const QString& aAnchorSuffix,
                                                       const QString& aLoadSuffix,
                                                       const TAnchorLoadAS5216* aAnchor,
                                                       const TCustomDesignLoadEN1992_4* aLoad) {
    if (!RailHasRebarTails()) return;
    const LoadRebarTails load = LoadRebarTailsOf(aLoad);
    AddRebarTailChecks(aAnchorSuffix, aLoadSuffix, aAnchor ? aAnchor->FQuerRebarTailsStahl.get() : nullptr,
                       aAnchor ? aAnchor->FQuerRebarTailsVerbund.get() : nullptr, load.steel, load.bond);
}

// Without an anchor the whole block is left out, including the tail checks of the load, which
// NachweiseKantenbewehrung could take without an anchor.
void TDataModulReport_AS5216::NachweiseBetonQuer(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                                 const TAnchorLoadAS5216* aAnchor,
                                                 const TCustomDesignLoadEN1992_4* aLoad) {
    if (!aAnchor) return;
    const bool listed = ShowNichtMassgebendeNachweise();
    NachweiseKantenbruch(aAnchorSuffix, *aAnchor, aAnchor->FQuerbetonkantenbruch1_1_QEV.get(), true);
    // The directions are decided separately. With the x flag set, the y flag clear and listed
    // false, the four x builders run and the y ones are skipped; with listed true both groups run
    // whatever the flags say.
    if (aAnchor->FBewehrungMassgebendQuerX || listed) NachweiseBewehrungQuer(aAnchorSuffix, *aAnchor, true);
    if (aAnchor->FBewehrungMassgebendQuerY || listed) NachweiseBewehrungQuer(aAnchorSuffix, *aAnchor, false);
    if (RailHasRebarTails()) NachweiseKantenbewehrung(aAnchorSuffix, aLoadSuffix, aAnchor, aLoad);
}
