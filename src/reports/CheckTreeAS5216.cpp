// The design-check tree of the AS 5216 full report (FillNachweise) and the concrete checks under tension of
// both modules (NachweiseBetonZug).
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ZRBPosition.h"
#include "reports/BoltShearChecks.h"
#include "reports/DataModulReport_AS5216.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/GoverningChecks.h"
#include "reports/TensionSteelChecks.h"

namespace {

// The section flags of the interaction record (a field counts when it differs from 0, compared exactly).
struct Sections {
    bool tension, y, x, shear, combined;
};
Sections SectionsOf(const TInteraktionResultEN1992_4& aIR) {
    Sections s{};
    s.tension = aIR.betaNAnchorBeton != 0 || aIR.betaNAnchorStahl != 0 || aIR.betaNLoadRail != 0 ||
                aIR.betaNLoadScrew != 0;
    s.y = aIR.betaVyAnchorBeton != 0 || aIR.betaVyAnchorStahl != 0 || aIR.betaVyLoadRail != 0;
    s.x = aIR.betaVxAnchorBeton != 0 || aIR.betaVxAnchorStahl != 0 || aIR.betaVxLoadRail != 0;
    s.shear = aIR.betaVLoadScrew != 0 || s.y || s.x;
    s.combined = (s.tension && s.shear) || (s.y && s.x);
    return s;
}

} // namespace

void TDataModulReport_AS5216::FillNachweise() {
    BeginNachweise();
    BuildNachweisbaum();
    EndNachweise();
}

void TDataModulReport_AS5216::BuildNachweisbaum() {
    const TGoverningChecks governing = GetMassgebendeNachweise(FResult);
    const auto* anchor = dynamic_cast<const TAnchorLoadAS5216*>(governing.anchor);
    const TCustomDesignLoadEN1992_4* load = governing.load; // EN 1992-4 design loads of the calculation too
    const QString anchorSuffix = QStringLiteral(" (") + FResult.MassgebendeALAsString() + u')';
    const QString loadSuffix = QStringLiteral(" (") + FResult.MassgebendeDLAsString() + u')';
    if (!anchor && !load) return;
    const Sections sections = SectionsOf(governing.interaction);
    if (sections.tension) BuildNachweiseZug(anchorSuffix, loadSuffix, anchor, load);
    if (sections.shear) BuildNachweiseQuer(anchorSuffix, loadSuffix, anchor, load, governing.interaction);
    if (sections.combined)
        BuildNachweiseInteraktion(anchorSuffix, loadSuffix, anchor, load, governing.interaction);
}

void TDataModulReport_AS5216::BuildNachweiseZug(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                                const TAnchorLoadAS5216* aAnchor,
                                                const TCustomDesignLoadEN1992_4* aLoad) {
    AddNachweisHeadline1(GetResText(FRail && FRail->GetAnkertyp() == atRT ? 20016677 : 20016676));
    AddNachweisHeadline2(GetResText(1330));
    NachweisAnkerN(aAnchorSuffix, aAnchor);
    NachweisVerbindungN(aAnchorSuffix, aAnchor);
    NachweisLippeN(aLoadSuffix, aLoad);
    NachweisSchraubeN(aLoadSuffix, aLoad);
    NachweisSchienenbiegung(aLoadSuffix, aLoad);
    AddNachweisHeadline2(GetResText(1331));
    NachweiseBetonZug(aAnchorSuffix, aAnchor);
}

void TDataModulReport_AS5216::BuildNachweiseQuer(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                                 const TAnchorLoadAS5216* aAnchor,
                                                 const TCustomDesignLoadEN1992_4* aLoad,
                                                 const TInteraktionResultEN1992_4& aIR) {
    const Sections sections = SectionsOf(aIR);
    AddNachweisHeadline1(GetResText(IsQEVBracketPosition(Context()) ? 20016678 : 20016675));
    AddNachweisHeadline2(GetResText(1330));
    if (sections.y) NachweisAnkerVy(aAnchorSuffix, aAnchor, aIR);
    if (sections.x) NachweisAnkerVx(aAnchorSuffix, aAnchor, aIR);
    if (sections.y) NachweisVerbindungVy(aAnchorSuffix, aAnchor, aIR);
    if (sections.x) NachweisVerbindungVx(aAnchorSuffix, aAnchor, aIR);
    if (sections.y) NachweisLippeVy(aLoadSuffix, aLoad, aIR);
    if (sections.x) NachweisLippeVx(aLoadSuffix, aLoad, aIR);
    if (aIR.betaVLoadScrew != 0) {
        NachweisSchraubeV(aLoadSuffix, aLoad);
        NachweisSchraubeVHebelarm(aLoadSuffix, aLoad);
    }
    NachweisBiegungQEVy(aLoadSuffix, aLoad);
    AddNachweisHeadline2(GetResText(1331));
    if (aAnchor) {
        const auto performed = [](const auto& aRecord) { return aRecord && aRecord->FNWGefuehrt; };
        if (performed(aAnchor->FQuerYPryout) || performed(aAnchor->FQuerYPryoutWithReinforcement))
            NachweisPryoutY(aAnchorSuffix, aAnchor);
        if (performed(aAnchor->FQuerXPryout)) NachweisPryoutX(aAnchorSuffix, aAnchor);
    }
    NachweiseBetonQuer(aAnchorSuffix, aLoadSuffix, aAnchor, aLoad);
}

void TDataModulReport_AS5216::BuildNachweiseInteraktion(const QString& aAnchorSuffix,
                                                        const QString& aLoadSuffix,
                                                        const TAnchorLoadAS5216* aAnchor,
                                                        const TCustomDesignLoadEN1992_4* aLoad,
                                                        const TInteraktionResultEN1992_4& aIR) {
    AddNachweisHeadline1(GetResText(20016674));
    AddNachweisHeadline2(QString());
    // The three-term formulas shared by the steel and channel groups.
    const auto threeTerms = [this](const QString& aTitle, const QString& aSuffix, TNachweisFormat aFormat,
                                   double aN, double aVy, double aVx, double aAlpha, double aEta) {
        switch (aFormat) {
        case nfFormel3ThermePowerAlpha:
            AddInteraktionPotenzNVyVx(aTitle, aSuffix, aN, aVy, aVx, aAlpha, aAlpha, aAlpha, aEta, false);
            break;
        case nfLaengsTR17080:
            AddInteraktionLaengsschub(aTitle, aSuffix, aN, aVy, aVx, aAlpha, aEta);
            break;
        case nfLaengsTR17080Infinite:
            AddInteraktionLaengsschubUnendlich(aTitle, aSuffix, aN, aVy, aVx, aAlpha);
            break;
        default:
            break;
        }
    };
    if (aAnchor) {
        const QString concrete = GetResText(1087);
        switch (aIR.NachweisFormatBeton) {
        case nfFormel44_2:
            if (IsQEVBracketPosition(Context()))
                AddInteraktionPotenz(concrete, aAnchorSuffix, aIR.betaNAnchorBeton, aIR.betaVyAnchorBeton,
                                     aIR.alphaAnchorBeton, aIR.ValueAnchorBeton);
            break;
        case nfFormel45_2:
            AddInteraktionSumme12(concrete, aAnchorSuffix, aIR.betaNAnchorBeton, aIR.betaVyAnchorBeton,
                                  aIR.ValueAnchorBeton);
            break;
        case nfFormel3ThermeDiv1_2:
            AddInteraktionSumme12NVyVx(concrete, aAnchorSuffix, aIR.betaNAnchorBeton, aIR.betaVyAnchorBeton,
                                       aIR.betaVxAnchorBeton, aIR.ValueAnchorBeton);
            break;
        case nfFormel3ThermePowerAlpha:
            AddInteraktionPotenzNVyVx(concrete, aAnchorSuffix, aIR.betaNAnchorBeton, aIR.betaVyAnchorBeton,
                                      aIR.betaVxAnchorBeton, aIR.alphaAnchorBeton, aIR.alphaAnchorBeton,
                                      aIR.alphaAnchorBeton, aIR.ValueAnchorBeton, false);
            break;
        case nfOhneInteraktion20:
            AddInteraktionGrenzwert02(concrete, aAnchorSuffix, aIR.betaNAnchorBeton, aIR.betaVyAnchorBeton);
            break;
        default:
            break;
        }
        threeTerms(GetResText(1352), aAnchorSuffix, aIR.NachweisFormatStahl, aIR.betaNAnchorStahl,
                   aIR.betaVyAnchorStahl, aIR.betaVxAnchorStahl, aIR.alphaAnchorStahl, aIR.ValueAnchorStahl);
    }
    if (aLoad) {
        threeTerms(GetResText(1092), aLoadSuffix, aIR.NachweisFormatRail, aIR.betaNLoadRail,
                   aIR.betaVyLoadRail, aIR.betaVxLoadRail, aIR.alphaLoadRail, aIR.ValueLoadRail);
        const QString bolt = GetResText(1209);
        if (aIR.NachweisFormatScrew == nfOhneInteraktion)
            AddNachweisEntfaellt(bolt, aLoadSuffix, aIR.ValueLoadScrew);
        else if (aIR.NachweisFormatScrew == nfFormel44_2)
            AddInteraktionPotenz(bolt, aLoadSuffix, aIR.betaNLoadScrew, aIR.betaVLoadScrew,
                                 aIR.alphaLoadScrew, aIR.ValueLoadScrew);
    }
}

TDataModulReportEN1992_4Family::TensionConcreteRows
TDataModulReportEN1992_4Family::ConcreteTensionRows(const QString& aSuffix,
                                                    const TCustomAnchorLoadEN1992_4& aAnchor) {
    if (aAnchor.FZugBetonversagenRebar && aAnchor.FZugBetonversagenRebar->FNWGefuehrt) {
        NachweisRebarTailN(aSuffix, &aAnchor);
        return {true, false, false};
    }
    const bool reinforcement = aAnchor.FBewehrungMassgebendN;
    const bool listed = ShowNichtMassgebendeNachweise();
    return {false, reinforcement || listed, !reinforcement || listed};
}

void TDataModulReport_AS5216::NachweiseBetonZug(const QString& aSuffix, const TAnchorLoadAS5216* aAnchor) {
    if (!aAnchor) return;
    const TensionConcreteRows rows = ConcreteTensionRows(aSuffix, *aAnchor);
    if (rows.rebarAnchorage) return;
    NachweisHerausziehen(aSuffix, aAnchor);
    if (rows.reinforcement) {
        NachweisZusatzbewehrungN(aSuffix, aAnchor);
        NachweisVerankerungN(aSuffix, aAnchor);
    }
    if (rows.cone) {
        NachweisBetonausbruchN(aSuffix, aAnchor);
        NachweisSpaltenN(aSuffix, aAnchor);
    }
}

void TDataModulReport_EN1992_4::NachweiseBetonZug(const QString& aSuffix,
                                                  const TAnchorLoadEN1992_4* aAnchor) {
    if (!aAnchor) return;
    const TensionConcreteRows rows = ConcreteTensionRows(aSuffix, *aAnchor);
    if (rows.rebarAnchorage) return;
    NachweisHerausziehen(aSuffix, aAnchor);
    NachweisSpaltenN(aSuffix, aAnchor);
    if (rows.reinforcement) {
        NachweisZusatzbewehrungN(aSuffix, aAnchor);
        NachweisVerankerungN(aSuffix, aAnchor);
    }
    if (rows.cone) NachweisBetonausbruchN(aSuffix, aAnchor);
}
