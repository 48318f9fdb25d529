/*
 * Turns the governing anchor and design load of a North-American result into rows of the
 * design-check section. A single-check method skips a null record, lets a builder make a CheckSpec
 * from Context() and the record, and hands it to AddUSCheck, which drops a check that is listed
 * only when performed and was not. NachweiseBetonZug and NachweiseBetonQuer decide which concrete
 * and reinforcement rows are offered and in which order. The three modules at the end differ here
 * only in the profile they return, which reaches the builders through the virtual Profile().
 */
#include "reports/DataModulReport_US.h"

#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterNachweisUS.h"
#include "reports/NorthAmericanChecks.h"
#include "reports/SharedRows.h"

TDataModulReportUSFamily::TGoverningChecksUS TDataModulReportUSFamily::GetMassgebendeNachweise() {
    return GetMassgebendeNachweiseUS(FResult);
}

void TDataModulReportUSFamily::SetGoverningIndices() {
    // Only the side effect on FResult is wanted here; the returned records are dropped. Nothing is
    // cached in this class, so a later call of GetMassgebendeNachweise does the lookup again.
    GetMassgebendeNachweise();
}

NorthAmericanContext TDataModulReportUSFamily::Context() const {
    // Built anew on each call from the module's current channel, bolt and seismic values. Methods
    // that need it more than once keep a local copy for their duration.
    return CurrentNorthAmericanContext(Profile(), FRail, CalculatedScrew(), GetSeismikFaktorText(),
                                       GetSeismikFaktor());
}

void TDataModulReportUSFamily::AddUSCheck(const CheckSpec& aSpec, const QString& aSuffix) {
    // The record is looked up only for a check listed when performed. A missing accessor, a null
    // record and a record with FNWGefuehrt unset all end here, before AddCheck could use up a row
    // number. A check with listWhenNotPerformed set goes straight on to AddCheck, whatever its
    // record holds.
    if (!aSpec.listWhenNotPerformed) {
        const TNachweis* check = aSpec.record ? aSpec.record() : nullptr;
        if (!check || !check->FNWGefuehrt) return;
    }
    AddCheck(aSpec, aSuffix);
}

// ---- steel

void TDataModulReportUSFamily::NachweisVerbindungN(const QString& aSuffix, const TAnchorLoadUS* aAnchor) {
    // The null test must stand before the builder call, because the record is dereferenced while
    // the CheckSpec is made; AddUSCheck would be too late to catch it. The other single-check
    // methods follow the same pattern.
    if (aAnchor) AddUSCheck(USConnectionTensionCheck(Context(), *aAnchor), aSuffix);
}
void TDataModulReportUSFamily::NachweisVerbindungVx(const QString& aSuffix, const TAnchorLoadUS* aAnchor,
                                                    const TInteraktionResultUS& aInteraktion) {
    // Along x the selection is passed on as it is, even tnaNone; only the y form stops on it.
    if (aAnchor)
        AddUSCheck(
            USConnectionShearCheck(Context(), *aAnchor, ShearDirection::X, aInteraktion.NachweisAnchorStahl),
            aSuffix);
}
// The y checks add nothing without a selected record (tnaNone).
void TDataModulReportUSFamily::NachweisVerbindungVy(const QString& aSuffix, const TAnchorLoadUS* aAnchor,
                                                    const TInteraktionResultUS& aInteraktion) {
    if (!aAnchor || aInteraktion.NachweisAnchorStahl == tnaNone) return;
    AddUSCheck(
        USConnectionShearCheck(Context(), *aAnchor, ShearDirection::Y, aInteraktion.NachweisAnchorStahl),
        aSuffix);
}
void TDataModulReportUSFamily::NachweisAnkerN(const QString& aSuffix, const TAnchorLoadUS* aAnchor) {
    if (aAnchor) AddUSCheck(USAnchorTensionCheck(Context(), *aAnchor), aSuffix);
}
void TDataModulReportUSFamily::NachweisAnkerVx(const QString& aSuffix, const TAnchorLoadUS* aAnchor,
                                               const TInteraktionResultUS& aInteraktion) {
    // Uses the same selection field as the connection check, NachweisAnchorStahl, so both steel
    // checks of an anchor follow one choice of the interaction.
    if (aAnchor)
        AddUSCheck(
            USAnchorShearCheck(Context(), *aAnchor, ShearDirection::X, aInteraktion.NachweisAnchorStahl),
            aSuffix);
}
void TDataModulReportUSFamily::NachweisAnkerVy(const QString& aSuffix, const TAnchorLoadUS* aAnchor,
                                               const TInteraktionResultUS& aInteraktion) {
    if (!aAnchor || aInteraktion.NachweisAnchorStahl == tnaNone) return;
    AddUSCheck(USAnchorShearCheck(Context(), *aAnchor, ShearDirection::Y, aInteraktion.NachweisAnchorStahl),
               aSuffix);
}
void TDataModulReportUSFamily::NachweisLippeN(const QString& aSuffix, const TDesignLoadUS* aLoad) {
    if (aLoad) AddUSCheck(USLipTensionCheck(Context(), *aLoad), aSuffix);
}
void TDataModulReportUSFamily::NachweisLippeVx(const QString& aSuffix, const TDesignLoadUS* aLoad,
                                               const TInteraktionResultUS& aInteraktion) {
    // Along x the lip takes NachweisLoadRail in every unit system; only NachweisLippeVy switches
    // the field by profile.
    if (aLoad)
        AddUSCheck(USLipShearCheck(Context(), *aLoad, ShearDirection::X, aInteraktion.NachweisLoadRail),
                   aSuffix);
}
void TDataModulReportUSFamily::NachweisLippeVy(const QString& aSuffix, const TDesignLoadUS* aLoad,
                                               const TInteraktionResultUS& aInteraktion) {
    // The context is needed before the null test because its profile decides which selection is
    // tested. With a metric profile NachweisLoadRail counts, so tnaNone there suppresses the row
    // even if NachweisFlextureRail names a record; with an inch-pound profile it is the other way
    // round.
    const NorthAmericanContext context = Context();
    const TNachweisAuswahl selection =
        context.profile.Metric() ? aInteraktion.NachweisLoadRail : aInteraktion.NachweisFlextureRail;
    if (!aLoad || selection == tnaNone) return;
    AddUSCheck(USLipShearCheck(context, *aLoad, ShearDirection::Y, selection), aSuffix);
}
void TDataModulReportUSFamily::NachweisSchraubeN(const QString& aSuffix, const TDesignLoadUS* aLoad) {
    if (aLoad) AddUSCheck(USBoltTensionCheck(Context(), *aLoad), aSuffix);
}
void TDataModulReportUSFamily::NachweisSchraubeV(const QString& aSuffix, const TDesignLoadUS* aLoad) {
    if (aLoad) AddUSCheck(USBoltShearCheck(Context(), *aLoad), aSuffix);
}
void TDataModulReportUSFamily::NachweisSchraubeVHebelarm(const QString& aSuffix, const TDesignLoadUS* aLoad) {
    if (aLoad) AddUSCheck(USBoltShearLeverArmCheck(Context(), *aLoad), aSuffix);
}
void TDataModulReportUSFamily::NachweisSchienenbiegung(const QString& aSuffix, const TDesignLoadUS* aLoad) {
    if (aLoad) AddUSCheck(USChannelFlexureCheck(Context(), *aLoad), aSuffix);
}
void TDataModulReportUSFamily::NachweisBiegungQEVy(const QString& aSuffix, const TDesignLoadUS* aLoad) {
    const NorthAmericanContext context = Context();
    // The position test reads the check data inside the context, so the context is built first.
    if (!aLoad || !IsQEVBracketPosition(context.check)) return;
    // The ending is joined to the suffix, not to the title: a suffix " (3)" becomes " (3), "
    // followed by the text.
    AddUSCheck(USQEVFlexureCheck(context, *aLoad), aSuffix + QStringLiteral(", ") + GetResText(20000191));
}

// ---- concrete and reinforcement under tension

void TDataModulReportUSFamily::NachweisHerausziehen(const QString& aSuffix, const TAnchorLoadUS* aAnchor) {
    if (aAnchor) AddUSCheck(USPullOutCheck(Context(), *aAnchor), aSuffix);
}
void TDataModulReportUSFamily::NachweiseBetonZug(const QString& aSuffix, const TAnchorLoadUS* aAnchor) {
    if (!aAnchor) return;
    // A performed rebar anchorage replaces both the reinforcement and the cone rows, hence the
    // early return. A record that exists but was not performed does not count and falls through to
    // the choice below.
    if (aAnchor->FZugBetonversagenRebar && aAnchor->FZugBetonversagenRebar->FNWGefuehrt) {
        NachweisRebarTailN(aSuffix, aAnchor);
        return;
    }
    // With FBewehrungMassgebendN set and listed false only the two reinforcement checks are
    // offered; with both false only the cone; with listed true all three, reinforcement first.
    // Pull-out is not part of this method and has its own call.
    const bool listed = ShowNichtMassgebendeNachweise();
    if (aAnchor->FBewehrungMassgebendN || listed) {
        NachweisZusatzbewehrungN(aSuffix, aAnchor);
        NachweisVerankerungN(aSuffix, aAnchor);
    }
    if (!aAnchor->FBewehrungMassgebendN || listed) NachweisBetonausbruchN(aSuffix, aAnchor);
}
void TDataModulReportUSFamily::NachweisBetonausbruchN(const QString& aSuffix, const TAnchorLoadUS* aAnchor) {
    if (aAnchor) AddUSCheck(USConeTensionCheck(Context(), *aAnchor), aSuffix);
}
void TDataModulReportUSFamily::NachweisRebarTailN(const QString& aSuffix, const TAnchorLoadUS* aAnchor) {
    if (aAnchor) AddUSCheck(USRebarAnchorageCheck(Context(), *aAnchor), aSuffix);
}
void TDataModulReportUSFamily::NachweisZusatzbewehrungN(const QString& aSuffix,
                                                        const TAnchorLoadUS* aAnchor) {
    if (aAnchor) AddUSCheck(USSupplementaryReinforcementCheck(Context(), *aAnchor), aSuffix);
}
void TDataModulReportUSFamily::NachweisVerankerungN(const QString& aSuffix, const TAnchorLoadUS* aAnchor) {
    if (aAnchor) AddUSCheck(USReinforcementAnchorageCheck(Context(), *aAnchor), aSuffix);
}

// ---- concrete under shear

void TDataModulReportUSFamily::NachweisPryoutY(const QString& aSuffix, const TAnchorLoadUS* aAnchor) {
    if (aAnchor) AddUSCheck(USPryOutCheck(Context(), *aAnchor, ShearDirection::Y), aSuffix);
}
void TDataModulReportUSFamily::NachweisPryoutX(const QString& aSuffix, const TAnchorLoadUS* aAnchor) {
    if (aAnchor) AddUSCheck(USPryOutCheck(Context(), *aAnchor, ShearDirection::X), aSuffix);
}

void TDataModulReportUSFamily::NachweiseBetonQuer(const QString& aSuffixAL, const QString& aSuffixDL,
                                                  const TAnchorLoadUS* aAnchor, const TDesignLoadUS* aLoad) {
    if (!aAnchor) return;
    const NorthAmericanContext context = Context();
    const bool listed = ShowNichtMassgebendeNachweise();
    // Governs the perpendicular rows at c11 and c12, apart from the QEV form of c11. If the
    // reinforcement governs in y and listed is false, shown is false and those rows give way to
    // the reinforcement rows below. If listed is true, both groups are offered.
    const bool shown = !aAnchor->FBewehrungMassgebendQuerY || listed;
    const bool rebarTails = FRail && FRail->GetIsGeeignetFuerRebarTails();
    // Both helpers put the anchor's suffix on the row and take the record as a raw pointer that
    // the anchor keeps owning and that may be null. They capture the context by reference and are
    // used only within this call.
    const auto perpendicular = [&](const TQuerBetonkantenbruchUS* aRecord, const char* aMark) {
        AddUSCheck(USEdgeBreakoutCheck(context, aRecord, QLatin1String(aMark)), aSuffixAL);
    };
    const auto parallel = [&](const TQuerBetonkantenbruchParallelUS* aRecord, const char* aMark) {
        AddUSCheck(USEdgeBreakoutParallelCheck(context, aRecord, QLatin1String(aMark)), aSuffixAL);
    };
    // Ends the suffix of the two special c11 forms, for rebar tails and for QEV; the ordinary edge
    // rows do not carry it.
    const QString method = GetResText(20000191);
    // Exactly one form of the c11 row is chosen, and rebar tails take precedence over QEV. If
    // shown is false on a rebar-tail channel, the row is left out and no other form steps in.
    if (rebarTails) {
        if (shown)
            AddUSCheck(USEdgeBreakoutRebarTailCheck(context, aAnchor->FQuerBetonkantenbruch1_1.get(),
                                                    QStringLiteral(" perp,c11")),
                       aSuffixAL + u' ' + method);
    } else if (FRail && FRail->GetIsQEVSchiene() && IsQEVBracketPosition(context.check)) {
        // Takes the whole anchor instead of a single edge record and is offered regardless of
        // shown.
        AddUSCheck(USEdgeBreakoutQEVCheck(context, *aAnchor, QStringLiteral(" perp,c11")),
                   aSuffixAL + QStringLiteral(", ") + method);
    } else if (shown) {
        perpendicular(aAnchor->FQuerBetonkantenbruch1_1.get(), " perp,c11");
    }
    // The calls fix the printed order: perpendicular before parallel, edge by edge from c11 to
    // c22. The parallel rows and the c21 and c22 rows do not depend on shown; AddUSCheck alone can
    // still drop them.
    parallel(aAnchor->FQuerBetonkantenbruchPar1_1.get(), " par,c11");
    if (shown) perpendicular(aAnchor->FQuerBetonkantenbruch1_2.get(), " perp,c12");
    parallel(aAnchor->FQuerBetonkantenbruchPar1_2.get(), " par,c12");
    perpendicular(aAnchor->FQuerBetonkantenbruch2_1.get(), " perp,c21");
    parallel(aAnchor->FQuerBetonkantenbruchPar2_1.get(), " par,c21");
    perpendicular(aAnchor->FQuerBetonkantenbruch2_2.get(), " perp,c22");
    parallel(aAnchor->FQuerBetonkantenbruchPar2_2.get(), " par,c22");
    // The counterpart of shown: at least one of the two conditions is true in every case, so
    // either the edge rows or the reinforcement rows are offered.
    if (aAnchor->FBewehrungMassgebendQuerY || listed) NachweisRueckhangbewehrungV(aSuffixAL, aAnchor);
    if (rebarTails) NachweiseKantenbewehrung(aSuffixAL, aSuffixDL, aAnchor, aLoad);
}

void TDataModulReportUSFamily::NachweisRueckhangbewehrungV(const QString& aSuffix,
                                                           const TAnchorLoadUS* aAnchor) {
    if (!aAnchor) return;
    const NorthAmericanContext context = Context();
    // Two separate checks of the same anchor; AddUSCheck decides on each by itself, so one can
    // appear without the other.
    AddUSCheck(USAnchorReinforcementCheck(context, *aAnchor), aSuffix);
    AddUSCheck(USAnchorReinforcementSubstituteCheck(context, *aAnchor), aSuffix);
}

void TDataModulReportUSFamily::NachweiseKantenbewehrung(const QString& aSuffixAL, const QString& aSuffixDL,
                                                        const TAnchorLoadUS* aAnchor,
                                                        const TDesignLoadUS* aLoad) {
    // Repeats the caller's channel test, so the method also holds when it is called from elsewhere
    // or without a channel.
    if (!FRail || !FRail->GetIsGeeignetFuerRebarTails()) return;
    // A null anchor or design load turns into a null pair here, so the choice of side works on
    // four pointers and needs no further null tests on the holders.
    const TQuerRebarTailsStahlUS* anchorSteel = aAnchor ? aAnchor->FQuerRebarTailsStahl.get() : nullptr;
    const TQuerRebarTailsVerbundUS* anchorBond = aAnchor ? aAnchor->FQuerRebarTailsVerbund.get() : nullptr;
    const TQuerRebarTailsStahlUS* loadSteel = aLoad ? aLoad->FQuerRebarTailsStahl.get() : nullptr;
    const TQuerRebarTailsVerbundUS* loadBond = aLoad ? aLoad->FQuerRebarTailsVerbund.get() : nullptr;
    const RebarTailSide side = ChooseRebarTailSide(anchorSteel, anchorBond, loadSteel, loadBond);
    // Leaving before the first headline keeps the section free of headlines when neither side is
    // chosen.
    if (side == RebarTailSide::None) return;
    // One flag selects the suffix and both records, so steel and bond come from the same side.
    // With Anchor chosen these are anchorSteel, anchorBond and aSuffixAL; otherwise loadSteel,
    // loadBond and aSuffixDL. Changing only one of the three choices would label a row with the
    // wrong holder.
    const bool anchor = side == RebarTailSide::Anchor;
    const QString& suffix = anchor ? aSuffixAL : aSuffixDL;
    const NorthAmericanContext context = Context();
    AddNachweisHeadline2(GetResText(20000440));
    AddUSCheck(USRebarTailSteelCheck(context, anchor ? anchorSteel : loadSteel), suffix);
    AddNachweisHeadline2(GetResText(20000441));
    AddUSCheck(USRebarTailBondCheck(context, anchor ? anchorBond : loadBond), suffix);
}

// ---- the project lists

void TDataModulReportUSFamily::FillAusschreibungstexte() {
    FillProjectTenderTexts(1723);
}
void TDataModulReportUSFamily::FillStueckliste() {
    FillProjectPartList(1724);
}

// Besides feeding the builders through Context(), the profile steers NachweisLippeVy by its
// Metric() answer.
const NorthAmericanProfile& TDataModulReport_USi::Profile() const {
    return ProfileUSi();
}
const NorthAmericanProfile& TDataModulReport_USm::Profile() const {
    return ProfileUSm();
}
const NorthAmericanProfile& TDataModulReport_CA::Profile() const {
    return ProfileCA();
}
