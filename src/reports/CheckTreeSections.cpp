// What the check trees of the AS 5216 and EN 1992-4 modules share: the sections by the interaction record,
// the steel checks of the shear section and the interaction lines of the combined section.
#include "foundation/GetResources.h"
#include "reports/BoltShearChecks.h"
#include "reports/DataModulReportEN1992_4Family.h"
#include "reports/TensionSteelChecks.h"

TDataModulReportEN1992_4Family::NachweisSections
TDataModulReportEN1992_4Family::SectionsOf(const TInteraktionResultEN1992_4& aIR) {
    NachweisSections s{};
    s.tension = aIR.betaNAnchorBeton != 0 || aIR.betaNAnchorStahl != 0 || aIR.betaNLoadRail != 0 ||
                aIR.betaNLoadScrew != 0;
    s.y = aIR.betaVyAnchorBeton != 0 || aIR.betaVyAnchorStahl != 0 || aIR.betaVyLoadRail != 0;
    s.x = aIR.betaVxAnchorBeton != 0 || aIR.betaVxAnchorStahl != 0 || aIR.betaVxLoadRail != 0;
    s.shear = aIR.betaVLoadScrew != 0 || s.y || s.x;
    s.combined = (s.tension && s.shear) || (s.y && s.x);
    return s;
}

void TDataModulReportEN1992_4Family::NachweiseStahlQuer(const QString& aAnchorSuffix,
                                                        const QString& aLoadSuffix,
                                                        const TCustomAnchorLoadEN1992_4* aAnchor,
                                                        const TCustomDesignLoadEN1992_4* aLoad,
                                                        const TInteraktionResultEN1992_4& aIR) {
    const NachweisSections sections = SectionsOf(aIR);
    if (sections.y) NachweisAnkerVy(aAnchorSuffix, aAnchor, aIR);
    if (sections.x) NachweisAnkerVx(aAnchorSuffix, aAnchor, aIR);
    if (sections.y) NachweisVerbindungVy(aAnchorSuffix, aAnchor, aIR);
    if (sections.x) NachweisVerbindungVx(aAnchorSuffix, aAnchor, aIR);
    if (sections.y) NachweisLippeVy(aLoadSuffix, aLoad, aIR);
    if (sections.x) NachweisLippeVx(aLoadSuffix, aLoad, aIR);
}

void TDataModulReportEN1992_4Family::AddInteraktionsZeilen(const QString& aAnchorSuffix,
                                                           const QString& aLoadSuffix, bool aAnchor,
                                                           bool aLoad, const TInteraktionResultEN1992_4& aIR,
                                                           bool aPlainConcrete) {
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
        TNachweisFormat format = aIR.NachweisFormatBeton;
        if (aPlainConcrete && format == nfOhneInteraktion) format = nfFormel3ThermePowerAlpha;
        switch (format) {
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
