// The design-check statement of the EN 1992-4 full report (FillNachweise): the tension, shear and combined
// sections by the interaction record, their titles by fire, rebar anchors, QEV brackets and longitudinal
// loads, and the notes under the load tables.
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "model/Utilisation.h"
#include "model/ZRBPosition.h"
#include "reports/BoltShearChecks.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/GoverningChecks.h"
#include "reports/TensionSteelChecks.h"

namespace {

// The title of a section: aPlain without longitudinal loads, else aOwn or (designed to CEN/TR 17080)
// aTR17080; each pair is the text without and with a fire-resistance duration.
int32_t longitudinalTitle(bool aLongitudinal, bool aFire, std::pair<int32_t, int32_t> aPlain,
                          std::pair<int32_t, int32_t> aOwn, std::pair<int32_t, int32_t> aTR17080) {
    // Picks the second text of a pair under fire, the first otherwise.
    const auto pick = [aFire](std::pair<int32_t, int32_t> aPair) {
        return aFire ? aPair.second : aPair.first;
    };
    // Returns before the position is asked for, so ReportedPosition is needed just for loads with
    // a longitudinal part.
    if (!aLongitudinal) return pick(aPlain);
    // For example, the shear title with longitudinal loads, TR 17080 design and fire is picked
    // from {20012561, 20012562} and gives 20012562; without fire it is 20012561.
    return pick(ReportedPosition()->Laengszug().FIsTR17080 ? aTR17080 : aOwn);
}

} // namespace

// Same frame as in the other modules: the reset first, then the tree, then the notes and record
// counts, which depend on the filled arrays.
void TDataModulReport_EN1992_4::FillNachweise() {
    BeginNachweise();
    BuildNachweisbaum();
    EndNachweise();
}

// Fetches the governing records, makes the suffixes from their load numbers and lets the
// interaction record choose the sections. A section whose utilisations are all 0 is left out
// together with its headlines.
void TDataModulReport_EN1992_4::BuildNachweisbaum() {
    const TGoverningChecks governing = GetMassgebendeNachweise(FResult);
    const auto* anchor = dynamic_cast<const TAnchorLoadEN1992_4*>(governing.anchor);
    // The load is narrowed as well, because the section builders here take TDesignLoadEN1992_4; a
    // governing load of another type counts as none.
    const auto* load = dynamic_cast<const TDesignLoadEN1992_4*>(governing.load);
    if (!anchor && !load) return;
    const QString anchorSuffix = QStringLiteral(" (") + FResult.MassgebendeALAsString() + u')';
    const QString loadSuffix = QStringLiteral(" (") + FResult.MassgebendeDLAsString() + u')';
    const NachweisSections sections = SectionsOf(governing.interaction);
    if (sections.tension) BuildNachweiseZug(anchorSuffix, loadSuffix, anchor, load);
    if (sections.shear) BuildNachweiseQuer(anchorSuffix, loadSuffix, anchor, load, governing.interaction);
    // The combined section can appear without a tension section, namely when shear acts in both
    // directions.
    if (sections.combined)
        BuildNachweiseInteraktion(anchorSuffix, loadSuffix, anchor, load, governing.interaction);
}

// Writes the steel rows under the first sub-headline and the concrete rows under the second. The
// rows are filed under the headline added last, so a row moved across a headline changes its
// group.
void TDataModulReport_EN1992_4::BuildNachweiseZug(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                                  const TAnchorLoadEN1992_4* aAnchor,
                                                  const TDesignLoadEN1992_4* aLoad) {
    const bool fire = Context().Fire();
    const bool rebarAnchor = FRail && FRail->GetAnkertyp() == atRT;
    // Fire and rebar anchors are independent, which gives four titles: a rebar anchor under fire
    // takes 20001212, the same anchor without fire 20000795.
    AddNachweisHeadline1(
        GetResText(fire ? (rebarAnchor ? 20001212 : 20001209) : (rebarAnchor ? 20000795 : 20000789)));
    AddNachweisHeadline2(GetResText(1330));
    NachweisAnkerN(aAnchorSuffix, aAnchor);
    NachweisVerbindungN(aAnchorSuffix, aAnchor);
    NachweisLippeN(aLoadSuffix, aLoad);
    NachweisSchraubeN(aLoadSuffix, aLoad);
    NachweisSchienenbiegung(aLoadSuffix, aLoad);
    AddNachweisHeadline2(GetResText(1331));
    NachweiseBetonZug(aAnchorSuffix, aAnchor);
}

// The steel rows follow the loaded directions in aIR, the bolt rows the bolt's shear utilisation,
// and the pry-out rows whether their checks were performed.
void TDataModulReport_EN1992_4::BuildNachweiseQuer(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                                   const TAnchorLoadEN1992_4* aAnchor,
                                                   const TDesignLoadEN1992_4* aLoad,
                                                   const TInteraktionResultEN1992_4& aIR) {
    const CheckContext context = Context();
    // A QEV bracket is tested first and has one title, whatever the fire duration or the
    // longitudinal loads; the other positions choose among six.
    AddNachweisHeadline1(
        GetResText(IsQEVBracketPosition(context)
                       ? 20011133
                       : longitudinalTitle(LoadListHasLaengslast(), context.Fire(), {20000791, 20001213},
                                           {20000792, 20001214}, {20012561, 20012562})));
    AddNachweisHeadline2(GetResText(1330));
    NachweiseStahlQuer(aAnchorSuffix, aLoadSuffix, aAnchor, aLoad, aIR);
    // With a bolt shear utilisation of 0 neither the plain bolt row nor the one with lever arm is
    // written.
    if (aIR.betaVLoadScrew != 0) {
        NachweisSchraubeV(aLoadSuffix, aLoad);
        NachweisSchraubeVHebelarm(aLoadSuffix, aLoad);
    }
    NachweisBiegungQEVy(aLoadSuffix, aLoad);
    AddNachweisHeadline2(GetResText(1331));
    // The guard is needed because the section is also built from a design load alone, and the
    // pry-out records are reached through the anchor load.
    if (aAnchor) {
        if (IsPerformed(aAnchor->FQuerYPryout.get()) ||
            IsPerformed(aAnchor->FQuerYPryoutWithReinforcement.get()))
            NachweisPryoutY(aAnchorSuffix, aAnchor);
        if (IsPerformed(aAnchor->FQuerXPryout.get())) NachweisPryoutX(aAnchorSuffix, aAnchor);
    }
    // Called outside the guard, since it takes the records of both loads; aAnchor may be null
    // here.
    NachweiseBetonQuer(aAnchorSuffix, aLoadSuffix, aAnchor, aLoad);
}

void TDataModulReport_EN1992_4::BuildNachweiseInteraktion(const QString& aAnchorSuffix,
                                                          const QString& aLoadSuffix,
                                                          const TAnchorLoadEN1992_4* aAnchor,
                                                          const TDesignLoadEN1992_4* aLoad,
                                                          const TInteraktionResultEN1992_4& aIR) {
    // QEV brackets have no title of their own in this section, unlike in the shear section.
    AddNachweisHeadline1(
        GetResText(longitudinalTitle(LoadListHasLaengslast(), Context().Fire(), {20000793, 20001215},
                                     {20000794, 20001216}, {20012563, 20012564})));
    AddNachweisHeadline2(QString());
    // The pointers serve as flags for the anchor and load lines. The true at the end makes a
    // concrete group without interaction print in the power form, which the AS 5216 module does
    // not ask for.
    AddInteraktionsZeilen(aAnchorSuffix, aLoadSuffix, aAnchor, aLoad, aIR, true);
}
