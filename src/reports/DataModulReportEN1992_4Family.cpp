/*
 * Turns the design records of an anchor channel into checks of the report and answers questions
 * about the current position's input data. A record pointer goes with a fresh Context() to a
 * builder function, and the resulting CheckSpec is appended together with the suffix that names
 * the anchor or load. Tension and steel shear checks are dropped here when their record is null,
 * whereas edge checks pass through AddPerformedCheck, which also drops those not performed.
 * NachweiseKantenbruch and AddRebarTailChecks decide which rows appear and in what order. The code
 * shares FRail, which may be null, and ReportedPosition(), which the input-data methods
 * dereference and therefore need.
 */
#include "reports/DataModulReportEN1992_4Family.h"

#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "foundation/ZeltorRecords.h"
#include "model/AnchorLoad.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ZRBPosition.h"
#include "reports/BoltShearChecks.h"
#include "reports/ConcreteTensionChecks.h"
#include "reports/EdgeShearChecks.h"
#include "reports/ProjectRows.h"
#include "reports/RebarTailChecks.h"
#include "reports/ReinforcementTensionChecks.h"
#include "reports/SharedRows.h"
#include "reports/ShearSteelChecks.h"
#include "reports/TensionSteelChecks.h"

// Assembled anew on each call, so a builder sees the module's own Profile() and the channel set at
// that moment. Methods that need it more than once keep a local copy.
CheckContext TDataModulReportEN1992_4Family::Context() const {
    return CurrentCheckContext(Profile(), FRail);
}

void TDataModulReportEN1992_4Family::NachweisAnkerN(const QString& aSuffix,
                                                    const TCustomAnchorLoadEN1992_4* aRecord) {
    // The builder takes a reference, so the null test must come before the dereference. The same
    // pattern guards the other steel and concrete checks below.
    if (aRecord) AddCheck(AnchorSteelTensionCheck(Context(), *aRecord), aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisVerbindungN(const QString& aSuffix,
                                                         const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(ConnectionTensionCheck(Context(), *aRecord), aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisLippeN(const QString& aSuffix,
                                                    const TCustomDesignLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(LipTensionCheck(Context(), *aRecord), aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisSchienenbiegung(const QString& aSuffix,
                                                             const TCustomDesignLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(ChannelFlexureCheck(Context(), *aRecord), aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisBetonausbruchN(const QString& aSuffix,
                                                            const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(ConeTensionCheck(Context(), *aRecord), aSuffix);
}
// Appends the rebar anchorage check of the anchor; the steel and bond checks of the rebar tails
// under shear come from AddRebarTailChecks instead.
void TDataModulReportEN1992_4Family::NachweisRebarTailN(const QString& aSuffix,
                                                        const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(RebarAnchorageCheck(Context(), *aRecord), aSuffix);
}
// The x and y variants pass the same interaction group, NachweisAnchorStahl, and differ only in
// the ShearDirection from which the builder works.
void TDataModulReportEN1992_4Family::NachweisAnkerVx(const QString& aSuffix,
                                                     const TCustomAnchorLoadEN1992_4* aRecord,
                                                     const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(AnchorShearCheck(Context(), *aRecord, ShearDirection::X, aInteraktion.NachweisAnchorStahl),
                 aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisAnkerVy(const QString& aSuffix,
                                                     const TCustomAnchorLoadEN1992_4* aRecord,
                                                     const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(AnchorShearCheck(Context(), *aRecord, ShearDirection::Y, aInteraktion.NachweisAnchorStahl),
                 aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisVerbindungVx(const QString& aSuffix,
                                                          const TCustomAnchorLoadEN1992_4* aRecord,
                                                          const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(
            ConnectionShearCheck(Context(), *aRecord, ShearDirection::X, aInteraktion.NachweisAnchorStahl),
            aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisVerbindungVy(const QString& aSuffix,
                                                          const TCustomAnchorLoadEN1992_4* aRecord,
                                                          const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(
            ConnectionShearCheck(Context(), *aRecord, ShearDirection::Y, aInteraktion.NachweisAnchorStahl),
            aSuffix);
}
// The lips are checked on the design load, so they take the NachweisLoadRail group, not the anchor
// steel group used for anchor and connection.
void TDataModulReportEN1992_4Family::NachweisLippeVx(const QString& aSuffix,
                                                     const TCustomDesignLoadEN1992_4* aRecord,
                                                     const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(LipShearCheck(Context(), *aRecord, ShearDirection::X, aInteraktion.NachweisLoadRail),
                 aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisLippeVy(const QString& aSuffix,
                                                     const TCustomDesignLoadEN1992_4* aRecord,
                                                     const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(LipShearCheck(Context(), *aRecord, ShearDirection::Y, aInteraktion.NachweisLoadRail),
                 aSuffix);
}

void TDataModulReportEN1992_4Family::NachweisBiegungQEVy(const QString& aSuffix,
                                                         const TCustomDesignLoadEN1992_4* aRecord) {
    // Kept in a local because both the position test and the builder need it.
    const CheckContext context = Context();
    if (!aRecord || !IsQEVBracketPosition(context)) return;
    // Text 20000191 is added to the suffix, as in NachweisKantenbruchQEV, so both QEV checks carry
    // the same addition.
    AddCheck(QEVFlexureCheck(context, *aRecord), aSuffix + QStringLiteral(", ") + GetResText(20000191));
}

void TDataModulReportEN1992_4Family::AddPerformedCheck(const CheckSpec& aSpec, const QString& aSuffix) {
    // A spec may hold no record function, and the function may return null; both count as not
    // performed. The edge builders run before this filter and receive the pointer as it is, so
    // they must accept null.
    const TNachweis* check = aSpec.record ? aSpec.record() : nullptr;
    if (check && check->FNWGefuehrt) AddCheck(aSpec, aSuffix);
}

void TDataModulReportEN1992_4Family::NachweisKantenbruchSenkrecht(
    const QString& aMark, const QString& aSuffix, const TQuerBetonkantenbruchEN1992_4* aRecord) {
    AddPerformedCheck(EdgePerpendicularCheck(Context(), aMark, aRecord), aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisKantenbruchRebarTails(
    const QString& aMark, const QString& aSuffix, const TQuerBetonkantenbruchEN1992_4* aRecord) {
    AddPerformedCheck(EdgeRebarTailsCheck(Context(), aMark, aRecord), aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisKantenbruchParallel(
    const QString& aMark, const QString& aSuffix, const TQuerBetonkantenbruchParallelEN1992_4* aRecord) {
    AddPerformedCheck(EdgeParallelCheck(Context(), aMark, aRecord), aSuffix);
}
void TDataModulReportEN1992_4Family::NachweisKantenbruchQEV(
    const QString& aSuffix, const TCustomQuerbetonkantenbruchQEVEN1992_4* aRecord) {
    AddPerformedCheck(EdgeQEVCheck(Context(), aRecord),
                      aSuffix + QStringLiteral(", ") + GetResText(20000191));
}

// No channel counts as a channel without rebar tails, so callers need no null test of their own.
bool TDataModulReportEN1992_4Family::RailHasRebarTails() const {
    return FRail && FRail->GetIsGeeignetFuerRebarTails();
}

// Each call below may still append nothing, because the helpers drop null and unperformed records;
// the flags here only remove further rows. The anchor keeps ownership of the records.
void TDataModulReportEN1992_4Family::NachweiseKantenbruch(const QString& aSuffix,
                                                          const TCustomAnchorLoadEN1992_4& aAnchor,
                                                          const TCustomQuerbetonkantenbruchQEVEN1992_4* aQEV,
                                                          bool aParallelC2ByX) {
    const bool listed = ShowNichtMassgebendeNachweise();
    // With the y reinforcement governing and listing off this is false: " perp,c12" and the
    // rebar-tail or plain form of " perp,c11" disappear, while " perp,c21" and " perp,c22" stay.
    // With listing on, all of them are offered.
    const bool perpendicular = !aAnchor.FBewehrungMassgebendQuerY || listed;
    // When aParallelC2ByX is false this is true whatever the x reinforcement flag says. When it is
    // true, a governing x reinforcement hides the two rows unless listing is on.
    const bool parallelC2 = !aParallelC2ByX || !aAnchor.FBewehrungMassgebendQuerX || listed;
    const QString c11 = QStringLiteral(" perp,c11");
    // One form at most is written for c11, and the order of the tests sets the priority: rebar
    // tails come before QEV. A rebar-tail channel whose perpendicular rows are hidden gets no c11
    // row here and does not fall through to the other forms.
    if (RailHasRebarTails()) {
        if (perpendicular)
            NachweisKantenbruchRebarTails(c11, aSuffix, aAnchor.FQuerBetonkantenbruch1_1.get());
    } else if (FRail && FRail->GetIsQEVSchiene() && IsQEVBracketPosition(Context())) {
        // Does not depend on the perpendicular flag, so the QEV check is offered even when the y
        // reinforcement governs.
        NachweisKantenbruchQEV(aSuffix, aQEV);
    } else if (perpendicular) {
        NachweisKantenbruchSenkrecht(c11, aSuffix, aAnchor.FQuerBetonkantenbruch1_1.get());
    }
    NachweisKantenbruchParallel(QStringLiteral(" par,c11"), aSuffix,
                                aAnchor.FQuerBetonkantenbruchPar1_1.get());
    // Uses the plain form even on rebar-tail and QEV channels; the special forms exist for c11
    // only.
    if (perpendicular)
        NachweisKantenbruchSenkrecht(QStringLiteral(" perp,c12"), aSuffix,
                                     aAnchor.FQuerBetonkantenbruch1_2.get());
    NachweisKantenbruchParallel(QStringLiteral(" par,c12"), aSuffix,
                                aAnchor.FQuerBetonkantenbruchPar1_2.get());
    NachweisKantenbruchSenkrecht(QStringLiteral(" perp,c21"), aSuffix,
                                 aAnchor.FQuerBetonkantenbruch2_1.get());
    if (parallelC2)
        NachweisKantenbruchParallel(QStringLiteral(" par,c21"), aSuffix,
                                    aAnchor.FQuerBetonkantenbruchPar2_1.get());
    NachweisKantenbruchSenkrecht(QStringLiteral(" perp,c22"), aSuffix,
                                 aAnchor.FQuerBetonkantenbruch2_2.get());
    if (parallelC2)
        NachweisKantenbruchParallel(QStringLiteral(" par,c22"), aSuffix,
                                    aAnchor.FQuerBetonkantenbruchPar2_2.get());
}

void TDataModulReportEN1992_4Family::AddRebarTailChecks(
    const QString& aAnchorSuffix, const QString& aLoadSuffix, const TNachweis* aAnchorSteel,
    const TNachweis* aAnchorBond, const TNachweis* aLoadSteel, const TNachweis* aLoadBond) {
    // One side is chosen for both checks, so steel and bond always come from the same item and
    // share its suffix.
    const RebarTailSide side = ChooseRebarTailSide(aAnchorSteel, aAnchorBond, aLoadSteel, aLoadBond);
    // Must leave before the first headline, otherwise headlines would stand without a check.
    if (side == RebarTailSide::None) return;
    const bool anchor = side == RebarTailSide::Anchor;
    // Binds to one of the two parameters without a copy, which is valid for the whole call.
    const QString& suffix = anchor ? aAnchorSuffix : aLoadSuffix;
    const CheckContext context = Context();
    AddNachweisHeadline2(GetResText(20000440));
    AddCheck(RebarTailSteelCheck(context, anchor ? aAnchorSteel : aLoadSteel), suffix);
    AddNachweisHeadline2(GetResText(20000441));
    // The bond check also needs the tail diameter, derived from the same context. Both checks use
    // AddCheck directly, so no performed filter applies here.
    AddCheck(RebarTailBondCheck(context, anchor ? aAnchorBond : aLoadBond, RebarTailDiameter(context)),
             suffix);
}
// ---- the input data both modules write

namespace {

// The channel product's assessment document, shown in the approval row.
const QString kApprovalReference = QStringLiteral("ETA-ZRB-01");

} // namespace

QString TDataModulReportEN1992_4Family::ApprovalReference() {
    return kApprovalReference;
}

TUserHefInfo TDataModulReportEN1992_4Family::UserHefInfo() const {
    return PositionHefInfo(*ReportedPosition(), FRail);
}

// False has two meanings: the anchors are not short (or there is no channel), or they are short
// and covered.
bool TDataModulReportEN1992_4Family::IsKurzeAnkerOhneZulassung() const {
    const TZRBPosition& p = *ReportedPosition();
    if (!FRail || !TPreCalculation::IsKurzeAnker(FRail, p.ProductMode(), UserHefInfo())) return false;
    // The approval is looked up per concrete type. A short anchor approved only for normal
    // concrete gives true in lightweight concrete.
    const bool covered = p.Material().IsNormalBeton() ? FRail->GetETAZulassungKurzeAnker()
                                                      : FRail->GetETAZulassungKurzeAnker_Leichtbeton();
    return !covered;
}

int32_t TDataModulReportEN1992_4Family::DesignBasisId(int32_t aPlain, int32_t aFire, int32_t aFatigue) const {
    const TParameterChannelLoad& loads = ReportedPosition()->Loads();
    // Fatigue is tested first and wins over fire: DesignBasisId(1, 2, 3) returns 3 under fatigue
    // loading even if a fire duration is set, 2 with the duration alone and 1 with neither.
    if (loads.FDynamischeBelastung) return aFatigue;
    return loads.FFeuerwiderstandsdauer != fwdNone ? aFire : aPlain;
}

// Every other channel position counts as not two-railed, so a new two-rail position has to be
// added here.
bool TDataModulReportEN1992_4Family::IsZweiSchienen() const {
    const TChannelPosition where = ReportedPosition()->Geometry().FChannelPosition;
    return where == cpTwoRailsBracket || where == cpTwoRailsEqualLoads;
}
