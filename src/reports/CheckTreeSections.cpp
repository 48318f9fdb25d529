// What the check trees of the AS 5216, EN 1992-4 and European modules share: the sections by the interaction
// record, the steel checks of the shear section and the interaction lines of the combined section.
#include "foundation/GetResources.h"
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"
#include "reports/BoltShearChecks.h"
#include "reports/DataModulReportEN1992_4Family.h"
#include "reports/TensionSteelChecks.h"

// Turns the utilisations of an interaction record into the sections to print. It reads members by
// name, so it fits both record types without a common base class.
template <class R>
TDataModulReportEN1992_4Family::NachweisSections TDataModulReportEN1992_4Family::SectionsOf(const R& aIR) {
    // Value-initialised, so all flags start as false.
    NachweisSections s{};
    // The comparison with exactly 0 is meant: a utilisation of 0 stands for no check to show,
    // while even 0.001 opens the section.
    s.tension = aIR.betaNAnchorBeton != 0 || aIR.betaNAnchorStahl != 0 || aIR.betaNLoadRail != 0 ||
                aIR.betaNLoadScrew != 0;
    s.y = aIR.betaVyAnchorBeton != 0 || aIR.betaVyAnchorStahl != 0 || aIR.betaVyLoadRail != 0;
    s.x = aIR.betaVxAnchorBeton != 0 || aIR.betaVxAnchorStahl != 0 || aIR.betaVxLoadRail != 0;
    // The bolt's shear has no direction, so it opens the shear section without setting y or x.
    s.shear = aIR.betaVLoadScrew != 0 || s.y || s.x;
    // Tension 0.4 with bolt shear 0.3 gives combined through the first pair. V^y 0.5 with V^x 0.2
    // and no tension gives it through the second; V^y alone does not.
    s.combined = (s.tension && s.shear) || (s.y && s.x);
    return s;
}
// The template body is in this source file, so the record types used by other files have to be
// instantiated here; a further type without such a line would fail to link.
template TDataModulReportEN1992_4Family::NachweisSections
TDataModulReportEN1992_4Family::SectionsOf(const TInteraktionResultEN1992_4&);
template TDataModulReportEN1992_4Family::NachweisSections
TDataModulReportEN1992_4Family::SectionsOf(const TInteraktionResultEU&);

// False if the data module, the current position or the load list is missing, so the titles then
// fall back to those without longitudinal loads.
bool TDataModulReportEN1992_4Family::LoadListHasLaengslast() const {
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    const TParameterChannelLoad* loads = position ? &position->Loads() : nullptr;
    return loads && loads->LoadList() && loads->LoadList()->HasLaengslast(loads->FBemessungslasten);
}

// Writes the steel rows of the loaded directions, ordered by part (anchor, connection, lip) and
// within a part y before x. This is why the same two flags are tested three times instead of once
// per direction.
void TDataModulReportEN1992_4Family::NachweiseStahlQuer(const QString& aAnchorSuffix,
                                                        const QString& aLoadSuffix,
                                                        const TCustomAnchorLoadEN1992_4* aAnchor,
                                                        const TCustomDesignLoadEN1992_4* aLoad,
                                                        const TInteraktionResultEN1992_4& aIR) {
    // If the bolt is the only part with shear, both flags are false and no row is written here;
    // the callers add the bolt rows themselves.
    const NachweisSections sections = SectionsOf(aIR);
    if (sections.y) NachweisAnkerVy(aAnchorSuffix, aAnchor, aIR);
    if (sections.x) NachweisAnkerVx(aAnchorSuffix, aAnchor, aIR);
    if (sections.y) NachweisVerbindungVy(aAnchorSuffix, aAnchor, aIR);
    if (sections.x) NachweisVerbindungVx(aAnchorSuffix, aAnchor, aIR);
    if (sections.y) NachweisLippeVy(aLoadSuffix, aLoad, aIR);
    if (sections.x) NachweisLippeVx(aLoadSuffix, aLoad, aIR);
}

// aAnchor and aLoad are flags, although the callers pass record pointers; the numbers come from
// aIR alone. The anchor flag covers the concrete and steel lines, the load flag the rail and bolt
// lines.
void TDataModulReportEN1992_4Family::AddInteraktionsZeilen(const QString& aAnchorSuffix,
                                                           const QString& aLoadSuffix, bool aAnchor,
                                                           bool aLoad, const TInteraktionResultEN1992_4& aIR,
                                                           bool aPlainConcrete) {
    if (aAnchor) {
        AddBetonInteraktion(aAnchorSuffix, BetonGroup(aIR), aPlainConcrete, IsQEVBracketPosition(Context()));
        AddDreiTermInteraktion(GetResText(1352), aAnchorSuffix, StahlGroup(aIR));
    }
    if (aLoad) {
        AddDreiTermInteraktion(GetResText(1092), aLoadSuffix, SchieneGroup(aIR));
        AddSchraubeInteraktion(aLoadSuffix, SchraubeGroup(aIR));
    }
}

// Chooses the printed line by the format of the group; a format without a case prints nothing.
void TDataModulReportEN1992_4Family::AddBetonInteraktion(const QString& aSuffix, const InteraktionGroup& g,
                                                         bool aPlain, bool aFormel44) {
    const QString concrete = GetResText(1087);
    // With aPlain a group without interaction is treated as the power form. Without aPlain it
    // keeps its format and ends in the default branch, so no line appears.
    const TNachweisFormat format =
        aPlain && g.format == nfOhneInteraktion ? nfFormel3ThermePowerAlpha : g.format;
    switch (format) {
    case nfFormel44_2:
        // Printed for callers that set aFormel44; for the others the format is known but gives no
        // line. It has one shear term, betaVy, so betaVx does not show up.
        if (aFormel44) AddInteraktionPotenz(concrete, aSuffix, g.betaN, g.betaVy, g.alpha, g.value);
        break;
    case nfFormel45_2:
        AddInteraktionSumme12(concrete, aSuffix, g.betaN, g.betaVy, g.value);
        break;
    case nfFormel3ThermeDiv1_2:
        AddInteraktionSumme12NVyVx(concrete, aSuffix, g.betaN, g.betaVy, g.betaVx, g.value);
        break;
    case nfFormel3ThermePowerAlpha:
        AddPotenzInteraktion(concrete, aSuffix, g);
        break;
    case nfOhneInteraktion20:
        // Takes the two utilisations and no result value, unlike the other cases.
        AddInteraktionGrenzwert02(concrete, aSuffix, g.betaN, g.betaVy);
        break;
    default:
        break;
    }
}

// The same exponent is used for all three terms. The format of the group is not checked, so the
// caller decides whether the power form applies.
void TDataModulReportEN1992_4Family::AddPotenzInteraktion(const QString& aTitle, const QString& aSuffix,
                                                          const InteraktionGroup& g) {
    AddInteraktionPotenzNVyVx(aTitle, aSuffix, g.betaN, g.betaVy, g.betaVx, g.alpha, g.alpha, g.alpha,
                              g.value, false);
}

// Used for the steel and rail lines, whose formats include the two for longitudinal loads. Any
// other format, also nfOhneInteraktion, gives no line.
void TDataModulReportEN1992_4Family::AddDreiTermInteraktion(const QString& aTitle, const QString& aSuffix,
                                                            const InteraktionGroup& g) {
    switch (g.format) {
    case nfFormel3ThermePowerAlpha:
        AddPotenzInteraktion(aTitle, aSuffix, g);
        break;
    case nfLaengsTR17080:
        AddInteraktionLaengsschub(aTitle, aSuffix, g.betaN, g.betaVy, g.betaVx, g.alpha, g.value);
        break;
    case nfLaengsTR17080Infinite:
        // The infinite variant is passed no result value, so a change to the argument list above
        // does not apply here one to one.
        AddInteraktionLaengsschubUnendlich(aTitle, aSuffix, g.betaN, g.betaVy, g.betaVx, g.alpha);
        break;
    default:
        break;
    }
}

// A bolt group without interaction still gets a line, saying that the check is dropped, while the
// steel and rail lines are just left out. The power form has one shear term, taken from betaVy.
void TDataModulReportEN1992_4Family::AddSchraubeInteraktion(const QString& aSuffix,
                                                            const InteraktionGroup& g) {
    const QString bolt = GetResText(1209);
    if (g.format == nfOhneInteraktion)
        AddNachweisEntfaellt(bolt, aSuffix, g.value);
    else if (g.format == nfFormel44_2)
        AddInteraktionPotenz(bolt, aSuffix, g.betaN, g.betaVy, g.alpha, g.value);
}
