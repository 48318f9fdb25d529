// The full design-check section of the North-American modules: the tension, shear and combined sections with
// their code references, the interaction lines of the combined section and the notes under the load and
// anchor-load tables.
#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterNachweisUS.h"
#include "model/Utilisation.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "reports/DataModulReport_US.h"
#include "reports/NorthAmericanProfile.h"

namespace {

// With no reported position this answers cpDecke, so callers need no null test and AtQEVBracket()
// is then false.
TChannelPosition ChannelPosition() {
    const TZRBPosition* position = ReportedPosition();
    return position ? position->Geometry().FChannelPosition : cpDecke;
}

// Decides two things further down: the subtitle of the shear section, and whether the interaction
// section prints a concrete line for nfFormel44_2.
bool AtQEVBracket() {
    const TChannelPosition position = ChannelPosition();
    return position == cpTopOfSlabBracket_QEV || position == cpGeneralBracket_QEV;
}

// The load list of the position has a longitudinal load.
bool LoadListHasLaengslast() {
    const TZRBPosition* position = ReportedPosition();
    if (!position) return false;
    const TParameterChannelLoad& loads = position->Loads();
    // LoadList() can be null, so it is tested before HasLaengslast() is called on it.
    return loads.LoadList() && loads.LoadList()->HasLaengslast(loads.FBemessungslasten);
}

// Works on plain text: "A" and a resource text "B" give "A; B". The callers escape the finished
// headline for RTF, so nothing may be escaped here or it would be escaped twice.
QString Joined(const QString& aText, int32_t aAppended) {
    return aText + QStringLiteral("; ") + GetResText(aAppended);
}

QString Bracketed(int32_t aTitle, const QString& aSubtitle) {
    return GetResText(aTitle) + QStringLiteral(" (") + aSubtitle + u')';
}

} // namespace

// Two cases give true: a toothed rail without the US approval, whatever the load, and a smooth
// rail under longitudinal load with a Kerbzahn screw. A toothed rail that has the approval gives
// false even under longitudinal load. A missing rail, or in the second case a missing screw, gives
// false.
bool TDataModulReportUSFamily::LaengslastBedingung() const {
    if (!FRail) return false;
    const bool toothed = FRail->GetIsZahnSchiene();
    if (toothed && !FRail->GetUSZulassungZahnschiene()) return true;
    return !toothed && PositionHasLaengslast() && FScrew && FScrew->GetIsKerbzahnSchraube();
}

void TDataModulReportUSFamily::FillNachweise() {
    FillNachweiseFor(GetMassgebendeNachweise());
}

// BeginNachweise() and EndNachweise() enclose the run and are called even when neither a governing
// anchor load nor a governing design load exists; no section is built in that case. Otherwise the
// utilisations in the interaction result decide which of the three sections appear, in the order
// tension, shear, combined.
void TDataModulReportUSFamily::FillNachweiseFor(const TGoverningChecksUS& aGoverning) {
    BeginNachweise();
    const TInteraktionResultUS& r = aGoverning.interaction;
    if (aGoverning.anchor || aGoverning.load) {
        // The AL suffix names the governing anchor load and goes with the anchor and concrete
        // lines; the DL suffix names the governing design load and goes with the channel lip, bolt
        // and bending lines.
        const QString suffixAL = QStringLiteral(" (") + FResult.MassgebendeALAsString() + u')';
        const QString suffixDL = QStringLiteral(" (") + FResult.MassgebendeDLAsString() + u')';
        // The flexure group takes no part in which sections are built.
        const bool tension = r.betaNAnchorBeton != 0 || r.betaNAnchorStahl != 0 || r.betaNLoadRail != 0 ||
                             r.betaNLoadScrew != 0;
        // A utilisation of exactly 0 counts as not present. With betaNAnchorStahl = 0.4 and these
        // seven values at 0, the tension section is built and the shear and combined sections are
        // left out.
        const bool shear = r.betaVxAnchorBeton != 0 || r.betaVyAnchorBeton != 0 || r.betaVxAnchorStahl != 0 ||
                           r.betaVyAnchorStahl != 0 || r.betaVxLoadRail != 0 || r.betaVyLoadRail != 0 ||
                           r.betaVLoadScrew != 0;
        if (tension) BuildNachweiseZug(suffixAL, suffixDL, aGoverning.anchor, aGoverning.load);
        if (shear) BuildNachweiseQuer(suffixAL, suffixDL, aGoverning.anchor, aGoverning.load, r);
        if (tension && shear)
            BuildNachweiseInteraktion(suffixAL, suffixDL, aGoverning.anchor, aGoverning.load, r);
    }

    // USi ends the load note with the conversion of inches, a sentence of its own.
    EndNachweise(Profile().code == NorthAmericanCode::USImperial ? u' ' + RichResText(1686) : QString());
}

// The caller guarantees just one of aAnchor and aLoad, so either may be null here and is handed on
// as it is. Anchor, connection, lip, bolt and channel bending go under the first group headline,
// pull-out and the concrete checks under the second.
void TDataModulReportUSFamily::BuildNachweiseZug(const QString& aSuffixAL, const QString& aSuffixDL,
                                                 const TAnchorLoadUS* aAnchor, const TDesignLoadUS* aLoad) {
    const bool rebar = FRail && FRail->GetAnkertyp() == atRT;
    const bool canada = Profile().Canada();
    QString subtitle =
        canada ? GetResText(rebar ? 20000333 : 20000266) : GetResText(rebar ? 20000356 : 20000471);
    // Canada needs just LaengslastBedingung() for the addition, while the US modules also want a
    // longitudinal load in the load list. A toothed rail without approval and without such a load
    // therefore gets text 1758 in Canada but not in the US.
    if ((canada || LoadListHasLaengslast()) && LaengslastBedingung()) subtitle = Joined(subtitle, 1758);
    AddNachweisHeadline1(EscapeRtfPlainText(Bracketed(1677, subtitle)));

    AddNachweisHeadline2(GetResText(1330));
    NachweisAnkerN(aSuffixAL, aAnchor);
    NachweisVerbindungN(aSuffixAL, aAnchor);
    NachweisLippeN(aSuffixDL, aLoad);
    NachweisSchraubeN(aSuffixDL, aLoad);
    NachweisSchienenbiegung(aSuffixDL, aLoad);

    AddNachweisHeadline2(GetResText(1331));
    NachweisHerausziehen(aSuffixAL, aAnchor);
    NachweiseBetonZug(aSuffixAL, aAnchor);
}

// Unlike the tension section, this one reads the utilisations to choose its lines, so aInteraktion
// must belong to the same governing loads as the two pointers.
void TDataModulReportUSFamily::BuildNachweiseQuer(const QString& aSuffixAL, const QString& aSuffixDL,
                                                  const TAnchorLoadUS* aAnchor, const TDesignLoadUS* aLoad,
                                                  const TInteraktionResultUS& aInteraktion) {
    const bool rebar = FRail && FRail->GetAnkertyp() == atRT;
    const bool rebarTails = FRail && FRail->GetIsGeeignetFuerRebarTails();
    const bool canada = Profile().Canada();
    QString subtitle = GetResText(canada ? 20000267 : rebar ? 20000357 : 20000472);
    if (LaengslastBedingung()) subtitle = Joined(subtitle, 1758);
    // The order of these assignments matters. Rebar tails replace the whole subtitle, including an
    // addition made just before. The QEV bracket comes last: in Canada it resets the subtitle to
    // 20000267, in the US it appends 20000191 to whatever stands, for example 20000450 with rebar
    // tails.
    if (rebarTails) subtitle = GetResText(canada ? 20000449 : 20000450);
    if (AtQEVBracket()) subtitle = canada ? GetResText(20000267) : Joined(subtitle, 20000191);
    AddNachweisHeadline1(EscapeRtfPlainText(Bracketed(1678, subtitle)));

    AddNachweisHeadline2(GetResText(1330));
    const TInteraktionResultUS& r = aInteraktion;
    // One flag per direction covers concrete, steel and rail together. If betaVyLoadRail is 0.3
    // and the other y values are 0, the anchor, connection and lip methods are still called for y.
    const bool y = r.betaVyAnchorBeton != 0 || r.betaVyAnchorStahl != 0 || r.betaVyLoadRail != 0;
    const bool x = r.betaVxAnchorBeton != 0 || r.betaVxAnchorStahl != 0 || r.betaVxLoadRail != 0;
    if (y) NachweisAnkerVy(aSuffixAL, aAnchor, r);
    if (x) NachweisAnkerVx(aSuffixAL, aAnchor, r);
    if (y) NachweisVerbindungVy(aSuffixAL, aAnchor, r);
    if (x) NachweisVerbindungVx(aSuffixAL, aAnchor, r);
    if (y) NachweisLippeVy(aSuffixDL, aLoad, r);
    if (x) NachweisLippeVx(aSuffixDL, aLoad, r);
    // The bolt has a single shear utilisation without an x or y part, so it hangs on its own value
    // and not on the two direction flags.
    if (r.betaVLoadScrew != 0) {
        NachweisSchraubeV(aSuffixDL, aLoad);
        NachweisSchraubeVHebelarm(aSuffixDL, aLoad);
    }
    NachweisBiegungQEVy(aSuffixDL, aLoad);

    AddNachweisHeadline2(GetResText(1331));
    // The group headline is already written at this point. The checks below read results stored in
    // the anchor load, so they end here without one.
    if (!aAnchor) return;
    // Pryout in y has two possible results, with and without reinforcement, and either one is
    // enough to print it; in x there is one.
    if (IsPerformed(aAnchor->FQuerYPryout.get()) || IsPerformed(aAnchor->FQuerYPryoutWithReinforcement.get()))
        NachweisPryoutY(aSuffixAL, aAnchor);
    if (IsPerformed(aAnchor->FQuerXPryout.get())) NachweisPryoutX(aSuffixAL, aAnchor);
    NachweiseBetonQuer(aSuffixAL, aSuffixDL, aAnchor, aLoad);
}

// Prints the interaction from the formats, utilisations and exponents already held in the result;
// nothing is recomputed here. A format without a branch below yields no line for that part.
void TDataModulReportUSFamily::BuildNachweiseInteraktion(const QString& aSuffixAL, const QString& aSuffixDL,
                                                         const TAnchorLoadUS* aAnchor,
                                                         const TDesignLoadUS* aLoad,
                                                         const TInteraktionResultUS& aInteraktion) {
    QString headline;
    if (Profile().Canada()) {
        headline = LaengslastBedingung() ? Bracketed(1680, GetResText(20000191)) : GetResText(1680);
    } else {
        QString subtitle;
        // For a US rebar anchor text 20000191 stands alone, and LaengslastBedingung() is not
        // consulted.
        if (FRail && FRail->GetAnkertyp() == atRT)
            subtitle = GetResText(20000191);
        else
            subtitle = LaengslastBedingung() ? Joined(GetResText(20000473), 1758) : GetResText(20000473);
        headline = Bracketed(1680, subtitle);
    }
    AddNachweisHeadline1(EscapeRtfPlainText(headline));
    AddNachweisHeadline2(QString());

    const TInteraktionResultUS& r = aInteraktion;
    if (aAnchor) {
        const QString concrete = GetResText(1087);
        switch (r.NachweisFormatBeton) {
        case nfOhneInteraktion:
        case nfOhneInteraktionV0_2:
            AddNachweisEntfaellt(concrete, aSuffixAL, r.ValueAnchorBeton);
            break;
        // The two-term form uses N and Vy and leaves Vx out. Away from a QEV bracket this format
        // prints no concrete line.
        case nfFormel44_2:
            if (AtQEVBracket())
                AddInteraktionPotenz(concrete, aSuffixAL, r.betaNAnchorBeton, r.betaVyAnchorBeton,
                                     r.alphaAnchorBeton, r.ValueAnchorBeton);
            break;
        case nfFormel3ThermeDiv1_2:
            AddInteraktionSumme12NVyVx(concrete, aSuffixAL, r.betaNAnchorBeton, r.betaVyAnchorBeton,
                                       r.betaVxAnchorBeton, r.ValueAnchorBeton);
            break;
        // The exponent is passed three times because N, Vy and Vx share it here, unlike the steel
        // line below.
        case nfFormel3ThermePowerAlpha:
            AddInteraktionPotenzNVyVx(concrete, aSuffixAL, r.betaNAnchorBeton, r.betaVyAnchorBeton,
                                      r.betaVxAnchorBeton, r.alphaAnchorBeton, r.alphaAnchorBeton,
                                      r.alphaAnchorBeton, r.ValueAnchorBeton, false);
            break;
        case nfFormel3ThermePowerAlphaDiv0_9:
            AddInteraktionPotenzNVyVx09(concrete, aSuffixAL, r.betaNAnchorBeton, r.betaVyAnchorBeton,
                                        r.betaVxAnchorBeton, r.alphaAnchorBeton, r.alphaAnchorBeton,
                                        r.alphaAnchorBeton, r.ValueAnchorBeton, false);
            break;
        case nfInteraktionOhneN0_2:
            AddInteraktionQuerkraftSumme(concrete, aSuffixAL, r.betaNAnchorBeton, r.betaVyAnchorBeton,
                                         r.betaVxAnchorBeton, r.ValueAnchorBeton);
            break;
        default:
            break;
        }
        const QString steel = GetResText(1725);
        if (r.NachweisFormatStahl == nfOhneInteraktion)
            AddNachweisEntfaellt(steel, aSuffixAL, r.ValueAnchorStahl);
        else if (r.NachweisFormatStahl == nfLaengs)
            AddInteraktionPotenzNVyVx(steel, aSuffixAL, r.betaNAnchorStahl, r.betaVyAnchorStahl,
                                      r.betaVxAnchorStahl, r.alphaAnchorStahl, r.alphaAnchorStahl, 2.0,
                                      r.ValueAnchorStahl, false);
    }
    if (!aLoad) return;
    const QString channel = GetResText(1092);
    // Channel and channel flexure: not applicable, or the three-term form with the Vx exponent 2.
    const auto channelLine = [&](TNachweisFormat aFormat, double aBeta1, double aBetaVy, double aBetaVx,
                                 double aAlpha, double aValue, bool aM) {
        if (aFormat == nfOhneInteraktion)
            AddNachweisEntfaellt(channel, aSuffixDL, aValue);
        else if (aFormat == nfLaengs)
            AddInteraktionPotenzNVyVx(channel, aSuffixDL, aBeta1, aBetaVy, aBetaVx, aAlpha, aAlpha, 2.0,
                                      aValue, aM);
    };
    channelLine(r.NachweisFormatRail, r.betaNLoadRail, r.betaVyLoadRail, r.betaVxLoadRail, r.alphaLoadRail,
                r.ValueLoadRail, false);
    // Channel flexure reuses the channel caption, with the moment utilisation as first term in
    // place of N; the final true marks it as a moment.
    channelLine(r.NachweisFormatFlextureRail, r.betaMFlextureRail, r.betaVyFlextureRail, r.betaVxFlextureRail,
                r.alphaFlextureRail, r.ValueFlextureRail, true);
    const QString bolt = GetResText(1209);
    if (r.NachweisFormatScrew == nfOhneInteraktion)
        AddNachweisEntfaellt(bolt, aSuffixDL, r.ValueLoadScrew);
    else if (r.NachweisFormatScrew == nfFormel44_2)
        AddInteraktionPotenz(bolt, aSuffixDL, r.betaNLoadScrew, r.betaVLoadScrew, r.alphaLoadScrew,
                             r.ValueLoadScrew);
}
