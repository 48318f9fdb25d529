// The design-check statement of the European and Hong Kong full reports (FillNachweise): the tension, shear
// and combined sections by the interaction record, their titles by rebar anchors, rebar tails and
// longitudinal loads, the eight steel and bolt checks of the shear section and the combined lines by format.
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Utilisation.h"
#include "reports/DataModulReport_EU.h"
#include "reports/ReportProfile.h"

// The frame shared by the modules derived from this class; the part between the two calls comes
// from FillInteraktion.
void TDataModulReport_CustomEU::FillNachweise() {
    BeginNachweise();
    FillInteraktion();
    EndNachweise();
}

// Hands the governing records to the tree builder as one value, so the anchor load, design load
// and interaction record used there belong together.
void TDataModulReport_EU::FillInteraktion() {
    BuildNachweisbaum(GetMassgebendeNachweise());
}

// Writes the sections that the interaction record calls for; the record types are already those of
// this module, so no cast is needed.
void TDataModulReport_EU::BuildNachweisbaum(const TGoverningChecksEU& aGoverning) {
    // Nothing is written without any governing record; with just one of them the sections are
    // built and the other pointer is null.
    if (!aGoverning.anchor && !aGoverning.load) return;
    const QString anchorSuffix = QStringLiteral(" (") + FResult.MassgebendeALAsString() + u')';
    const QString loadSuffix = QStringLiteral(" (") + FResult.MassgebendeDLAsString() + u')';
    const NachweisSections sections = SectionsOf(aGoverning.interaction);
    // Shear in both directions alone gives no combined section here.
    if (sections.tension) BuildNachweiseZug(anchorSuffix, loadSuffix, aGoverning.anchor, aGoverning.load);
    if (sections.shear) BuildNachweiseQuer(anchorSuffix, loadSuffix, aGoverning.anchor, aGoverning.load);
    // SectionsOf also sets combined for shear in y and x without tension, so the condition is
    // spelled out here and sections.combined is not used. With V^y and V^x at 0.5 and no tension,
    // just the shear section is written.
    if (sections.tension && sections.shear)
        BuildNachweiseInteraktion(anchorSuffix, loadSuffix, aGoverning.anchor, aGoverning.load,
                                  aGoverning.interaction);
}

void TDataModulReport_EU::BuildNachweiseZug(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                            const TAnchorLoadEU* aAnchor, const TDesignLoadEU* aLoad) {
    const bool rebarAnchor = FRail && FRail->GetAnkertyp() == atRT;
    const bool longitudinal = LoadListHasLaengslast();
    // The title depends on rebar anchors and longitudinal loads together: both give 20000330,
    // longitudinal loads alone 1748, neither 1327.
    AddNachweisHeadline1(
        GetResText(rebarAnchor ? (longitudinal ? 20000330 : 20000329) : (longitudinal ? 1748 : 1327)));
    AddNachweisHeadline2(GetResText(1330));
    NachweisAnkerN(aAnchorSuffix, aAnchor);
    NachweisVerbindungN(aAnchorSuffix, aAnchor);
    NachweisLippeN(aLoadSuffix, aLoad);
    NachweisSchraubeN(aLoadSuffix, aLoad);
    NachweisSchienenbiegung(aLoadSuffix, aLoad);
    AddNachweisHeadline2(GetResText(1331));
    NachweiseBetonZug(aAnchorSuffix, aAnchor);
}

void TDataModulReport_EU::BuildNachweiseQuer(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                             const TAnchorLoadEU* aAnchor, const TDesignLoadEU* aLoad) {
    // Longitudinal loads are tested before rebar tails, so a rail with tails under such loads gets
    // 1749 and not 20000448.
    AddNachweisHeadline1(GetResText(LoadListHasLaengslast() ? 1749 : RailHasRebarTails() ? 20000448 : 1328));
    AddNachweisHeadline2(GetResText(1330));
    // All eight rows are called without looking at the directions or at the bolt's utilisation,
    // unlike in the EN 1992-4 family, where SectionsOf filters them. The interaction record is
    // therefore not passed to this method.
    NachweisAnkerVy(aAnchorSuffix, aAnchor);
    NachweisAnkerVx(aAnchorSuffix, aAnchor);
    NachweisVerbindungVy(aAnchorSuffix, aAnchor);
    NachweisVerbindungVx(aAnchorSuffix, aAnchor);
    NachweisLippeVy(aLoadSuffix, aLoad);
    NachweisLippeVx(aLoadSuffix, aLoad);
    NachweisSchraubeV(aLoadSuffix, aLoad);
    NachweisSchraubeVHebelarm(aLoadSuffix, aLoad);
    AddNachweisHeadline2(GetResText(1331));
    // The pry-out records are members of the anchor load, which is null if a design load alone
    // governs.
    if (aAnchor) {
        if (IsPerformed(aAnchor->FQuerYPryout.get())) NachweisPryoutY(aAnchorSuffix, aAnchor);
        if (IsPerformed(aAnchor->FQuerXPryout.get())) NachweisPryoutX(aAnchorSuffix, aAnchor);
    }
    NachweiseBetonQuer(aAnchorSuffix, aLoadSuffix, aAnchor, aLoad);
}

// Anchor lines come from the anchor load, rail and bolt lines from the design load; each pair is
// left out when its record is null.
void TDataModulReport_EU::BuildNachweiseInteraktion(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                                    const TAnchorLoadEU* aAnchor, const TDesignLoadEU* aLoad,
                                                    const TInteraktionResultEU& aIR) {
    AddNachweisHeadline1(GetResText(LoadListHasLaengslast() ? 1750 : 1329));
    AddNachweisHeadline2(QString());
    if (aAnchor) {
        // The flags let a concrete group without interaction print in the power form and suppress
        // the line for nfFormel44_2.
        AddBetonInteraktion(aAnchorSuffix, BetonGroup(aIR), true, false);
        // The Hong Kong module writes the steel line only for the power form and without interaction.
        const InteraktionGroup steel = StahlGroup(aIR);
        // Outside Hong Kong the format is not looked at, and the steel line is written in the
        // power form in each case. For Hong Kong any format other than the two named gives no
        // steel line.
        if (!Profile().hongKong || steel.format == nfOhneInteraktion ||
            steel.format == nfFormel3ThermePowerAlpha)
            AddPotenzInteraktion(GetResText(1352), aAnchorSuffix, steel);
    }
    if (aLoad) {
        // The rail line has no such filter: it is written in the power form for both profiles,
        // whatever the format of its group.
        AddPotenzInteraktion(GetResText(1092), aLoadSuffix, SchieneGroup(aIR));
        AddSchraubeInteraktion(aLoadSuffix, SchraubeGroup(aIR));
    }
}
