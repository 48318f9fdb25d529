// The short list of the governing checks of the AS 5216 report (FillNachweiseKurz): the anchor group and the
// design-load group of the governing load position, each followed by its interaction rows.
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBPosition.h"
#include "report/engine/ReportLayout.h"
#include "reports/DataModulReport_AS5216.h"
#include "reports/GoverningChecks.h"
#include "reports/SharedRows.h"

#include <algorithm>

namespace {

constexpr uint8_t ukKN = 2, ukMM = 0, ukNm = 4;

const TZRBPosition* currentPosition() {
    return dmZRB ? dmZRB->CurrentPosition() : nullptr;
}

} // namespace

RebarTailSide TDataModulReport_AS5216::KurzRebarTailSide(const TAnchorLoadAS5216* aAnchor,
                                                         const TCustomDesignLoadEN1992_4* aLoad) const {
    if (!FRail || !FRail->GetIsGeeignetFuerRebarTails()) return RebarTailSide::None;
    const LoadRebarTails load = LoadRebarTailsOf(aLoad);
    return ChooseRebarTailSide(aAnchor ? aAnchor->FQuerRebarTailsStahl.get() : nullptr,
                               aAnchor ? aAnchor->FQuerRebarTailsVerbund.get() : nullptr, load.steel,
                               load.bond);
}

void TDataModulReport_AS5216::FillNachweiseKurz() {
    const TGoverningChecks governing = GetMassgebendeNachweise(FResult);
    const auto* anchor = dynamic_cast<const TAnchorLoadAS5216*>(governing.anchor);
    const TCustomDesignLoadEN1992_4* load = governing.load;
    SetCaption(QStringLiteral("pplblMassgebendeNachweise"), GetNummerierteUeberschrift(1, GetResText(1439)));
    Element(QStringLiteral("pplblMassgebendeNachweise")).font.bold = true;
    const RebarTailSide tails = KurzRebarTailSide(anchor, load);
    if (anchor) KurzAnkerGruppe(*anchor, governing.interaction, tails == RebarTailSide::Anchor);
    if (load) KurzLastGruppe(*load, governing.interaction, tails == RebarTailSide::Load);
}

void TDataModulReport_AS5216::KurzZeile(const QString& aText, const TNachweis& aRecord, const char* aAction,
                                        const char* aResistance, uint8_t aUnitKind, double aValue1,
                                        double aValue2) {
    AddKurzVergleichNachweis(aText, &aRecord, Notation(QString::fromUtf8(aAction)),
                             Notation(QString::fromUtf8(aResistance)), aUnitKind, aValue1, aValue2);
}

void TDataModulReport_AS5216::KurzRebarTailZeilen(const TCustomNachweisQuerRebarTailsStahlEU& aSteel,
                                                  const TCustomNachweisQuerRebarTailsVerbundEU& aBond) {
    KurzZeile(GetResText(20000446) + u' ', aSteel, "V^{⁕}", "V_{Rd,re}", ukKN, aSteel.FVed, aSteel.FV_Rdre);
    KurzZeile(GetResText(20000447) + u' ', aBond, "l_{bd}", "l_{b}", ukMM, aBond.Fl_bd, aBond.Flb);
}

void TDataModulReport_AS5216::KurzAnkerGruppe(const TAnchorLoadAS5216& a,
                                              const TInteraktionResultEN1992_4& aIR, bool aRebarTails) {
    const TZRBPosition* position = currentPosition();
    const TBemessungsvorschrift rule =
        position ? position->ReinforcementShear().RegularY().FBemessungsvorschrift : bvCEN;
    const auto* ls = FResult.LS;
    // The maximum also sets the anchor's reinforcement flags that the rows read.
    AddKurzHeadline(FResult.MassgebendeALAsString(),
                    a.GetMaxAuslastung(rule, ls ? ls->FLimit : 0, ls && ls->FIsSeimic));
    KurzAnkerZeilen(a, aIR, aRebarTails);
    KurzAnkerInteraktion(aIR);
}

void TDataModulReport_AS5216::KurzAnkerZeilen(const TAnchorLoadAS5216& a,
                                              const TInteraktionResultEN1992_4& aIR, bool aRebarTails) {
    const bool listed = ShowNichtMassgebendeNachweise();
    const bool rebarAnchor = FRail && FRail->GetAnkertyp() == atRT;
    KurzZeile(GetResText(1220), *a.FZugAnker, "N^{a,⁕}", "N_{Rd,s,a}", ukKN, a.FZugAnker->FNEda,
              a.FZugAnker->FNRds_a);
    KurzZeile(GetResText(1221), *a.FZugAnkerSchiene, "N^{a,⁕}", "N_{Rd,s,c}", ukKN, a.FZugAnkerSchiene->FNEda,
              a.FZugAnkerSchiene->FNRds_c);
    KurzZeile(GetResText(1222), *a.FZugHerausziehen, "N^{a,⁕}", "N_{Rd,p}", ukKN, a.FZugHerausziehen->FNEda,
              a.FZugHerausziehen->FNrdp);
    if (!rebarAnchor) {
        if (a.FBewehrungMassgebendN || listed) {
            KurzZeile(GetResText(1224), *a.FZugZulagebewehrung, "N_{re}^{⁕}", "N_{Rd,re}", ukKN,
                      a.FZugZulagebewehrung->FNEdrea, a.FZugZulagebewehrung->FNRdre);
            KurzZeile(GetResText(1225), *a.FZugVerbundversagen, "N_{re}^{⁕}", "N_{Rd,a}", ukKN,
                      a.FZugVerbundversagen->FNEdrea, a.FZugVerbundversagen->FNrda);
        }
        if (!a.FBewehrungMassgebendN || listed) {
            KurzZeile(GetResText(1223), *a.FZugBetonausbruch, "N^{a,⁕}", "N_{Rd,c}", ukKN,
                      a.FZugBetonausbruch->FNEda, a.FZugBetonausbruch->FNRdc);
            KurzZeile(GetResText(20000800), *a.FZugSpalten, "N^{a,⁕}", "N_{Rd,sp}", ukKN,
                      a.FZugSpalten->FNEda, a.FZugSpalten->FNRdsp);
        }
    } else if (a.FZugBetonversagenRebar->FNWGefuehrt) {
        const auto& r = *a.FZugBetonversagenRebar;
        AddKurzVergleich(GetResText(20000335), Notation(QStringLiteral("l_{bd}")),
                         Notation(QStringLiteral("l_{b}")), ukMM, r.Flb_, r.Flb, r.FAuslastungLaenge);
    }

    const TNachweis* anchorY = aIR.NachweisAnchorStahl == tna1   ? a.FQuerAnkerY1.get()
                               : aIR.NachweisAnchorStahl == tna2 ? a.FQuerAnkerY2.get()
                                                                 : nullptr;
    if (anchorY) {
        const auto& r = static_cast<const TQuerYAnkerEN1992_4&>(*anchorY);
        KurzZeile(GetResText(1229), r, "V^{ay,⁕}", "V^{y}_{Rd,s,a}", ukKN, r.FVEda, r.FVrdsa);
    }
    KurzZeile(GetResText(1229), *a.FQuerAnkerX, "V^{ax,⁕}", "V^{x}_{Rd,s,a}", ukKN, a.FQuerAnkerX->FVEda,
              a.FQuerAnkerX->FVrdsa);
    const TQuerYAnkerSchieneEN1992_4* railY = aIR.NachweisAnchorStahl == tna1   ? a.FQuerYAnkerSchiene1.get()
                                              : aIR.NachweisAnchorStahl == tna2 ? a.FQuerYAnkerSchiene2.get()
                                                                                : nullptr;
    if (railY)
        KurzZeile(GetResText(1668), *railY, "V^{ay,⁕}", "V^{y}_{Rd,s,c}", ukKN, railY->FVEda, railY->FVrdsc);
    KurzZeile(GetResText(1668), *a.FQuerXAnkerSchiene, "V^{ax,⁕}", "V^{x}_{Rd,s,c}", ukKN,
              a.FQuerXAnkerSchiene->FVEda, a.FQuerXAnkerSchiene->FVrdsc);
    KurzZeile(GetResText(1230) + QStringLiteral(" Y "), *a.FQuerYPryout, "V^{ay,⁕}", "V_{Rd,cp}", ukKN,
              a.FQuerYPryout->FVeday, a.FQuerYPryout->FVRdcp);
    KurzZeile(GetResText(1230) + QStringLiteral(" X "), *a.FQuerXPryout, "V^{ax,⁕}", "V_{Rd,cp}", ukKN,
              a.FQuerXPryout->FVedax, a.FQuerXPryout->FVRdcp);

    const QString edge = GetResText(1231) + u' ';
    const bool edgeY = !a.FBewehrungMassgebendQuerY || listed, edgeX = !a.FBewehrungMassgebendQuerX || listed;
    const auto perp = [&](const char* aEdge, const TQuerBetonkantenbruchEN1992_4& r) {
        KurzZeile(edge + QLatin1String(aEdge), r, "V^{ay,⁕}", "V_{Rd,c}", ukKN, r.FVEda, r.FVRdc);
    };
    const auto par = [&](const char* aEdge, const TQuerBetonkantenbruchParallelEN1992_4& r) {
        KurzZeile(edge + QLatin1String(aEdge), r, "V^{ax,⁕}", "V_{Rd,c}", ukKN, r.FVEda, r.FVRdc);
    };
    if (edgeY) perp("perp,c11", *a.FQuerBetonkantenbruch1_1);
    const auto& qev = *a.FQuerbetonkantenbruch1_1_QEV;
    if (qev.FNWGefuehrt)
        KurzZeile(edge + QStringLiteral("perp,c11"), qev, "V^{ay}_{Ed}", "V_{Rd,a}", ukKN, qev.FVEda,
                  qev.FVRd_a);
    par("par,c11", *a.FQuerBetonkantenbruchPar1_1);
    if (edgeY) perp("perp,c12", *a.FQuerBetonkantenbruch1_2);
    par("par,c12", *a.FQuerBetonkantenbruchPar1_2);
    perp("perp,c21", *a.FQuerBetonkantenbruch2_1);
    if (edgeX) par("par,c21", *a.FQuerBetonkantenbruchPar2_1);
    perp("perp,c22", *a.FQuerBetonkantenbruch2_2);
    if (edgeX) par("par,c22", *a.FQuerBetonkantenbruchPar2_2);
    if (aRebarTails) KurzRebarTailZeilen(*a.FQuerRebarTailsStahl, *a.FQuerRebarTailsVerbund);

    const auto reinforcement = [&](const char* aDirection, const auto& aSteel, const auto& aBond,
                                   const auto& aEdgeSteel, const auto& aEdgeBond, bool aBondNeedsEta) {
        const QString action = QStringLiteral("V_{%1,re}^{⁕}").arg(QLatin1String(aDirection));
        const auto one = [&](int32_t aText, const auto& r, bool aShown) {
            if (aShown)
                AddKurzVergleichNachweis(GetResText(aText), &r, Notation(action),
                                         Notation(QStringLiteral("N^{a}_{Rd,re}")), ukKN, r.FVeda, r.FNrdrea);
        };
        one(1232, aSteel, true);
        one(1233, aBond, !aBondNeedsEta || aBond.FEta > 0);
        one(1232, aEdgeSteel, true);
        one(1233, aEdgeBond, !aBondNeedsEta || aEdgeBond.FEta > 0);
    };
    if (a.FBewehrungMassgebendQuerX || listed)
        reinforcement("x", *a.FQuerZulageBewehrungStahlX, *a.FQuerZulageBewehrungVerbundX,
                      *a.FQuerRandBewehrungStahlX, *a.FQuerRandBewehrungVerbundX, true);
    if (a.FBewehrungMassgebendQuerY || listed)
        reinforcement("y", *a.FQuerZulageBewehrungStahlY, *a.FQuerZulageBewehrungVerbundY,
                      *a.FQuerRandBewehrungStahlY, *a.FQuerRandBewehrungVerbundY, false);
}

void TDataModulReport_AS5216::KurzAnkerInteraktion(const TInteraktionResultEN1992_4& aIR) {
    const TZRBPosition* position = currentPosition();
    const bool qev = position && (position->Geometry().FChannelPosition == cpTopOfSlabBracket_QEV ||
                                  position->Geometry().FChannelPosition == cpGeneralBracket_QEV);
    switch (aIR.NachweisFormatBeton) {
    case nfFormel44_2:
        if (qev)
            AddInteraktionSummeKurz(1379, aIR.betaNAnchorBeton, aIR.betaVyAnchorBeton, aIR.ValueAnchorBeton);
        break;
    case nfFormel45_2:
        AddInteraktionSumme12Kurz(1379, aIR.betaNAnchorBeton, aIR.betaVyAnchorBeton, aIR.ValueAnchorBeton);
        break;
    case nfFormel3ThermeDiv1_2:
        AddInteraktionSumme12NVyVxKurz(1379, aIR.betaNAnchorBeton, aIR.betaVyAnchorBeton,
                                       aIR.betaVxAnchorBeton, aIR.ValueAnchorBeton);
        break;
    case nfFormel3ThermePowerAlpha:
        AddInteraktionPotenzNVyVxKurz(1379, aIR.betaNAnchorBeton, aIR.betaVyAnchorBeton,
                                      aIR.betaVxAnchorBeton, aIR.alphaAnchorBeton, aIR.alphaAnchorBeton,
                                      aIR.alphaAnchorBeton, aIR.ValueAnchorBeton, false);
        break;
    case nfOhneInteraktion20:
        AddInteraktionGrenzwert02Kurz(1379, aIR.betaNAnchorBeton, aIR.betaVyAnchorBeton);
        break;
    default:
        break;
    }
    switch (aIR.NachweisFormatStahl) {
    case nfOhneInteraktion:
    case nfFormel3ThermePowerAlpha:
        AddInteraktionPotenzNVyVxKurz(1378, aIR.betaNAnchorStahl, aIR.betaVyAnchorStahl,
                                      aIR.betaVxAnchorStahl, aIR.alphaAnchorStahl, aIR.alphaAnchorStahl,
                                      aIR.alphaAnchorStahl, aIR.ValueAnchorStahl, false);
        break;
    case nfLaengsTR17080:
        AddInteraktionLaengsschubKurz(1378, aIR.alphaAnchorStahl, aIR.ValueAnchorStahl);
        break;
    case nfLaengsTR17080Infinite:
        AddInteraktionLaengsschubUnendlichKurz(1378, aIR.alphaAnchorStahl);
        break;
    default:
        break;
    }
}

void TDataModulReport_AS5216::KurzLastGruppe(const TCustomDesignLoadEN1992_4& d,
                                             const TInteraktionResultEN1992_4& aIR, bool aRebarTails) {
    const auto* ls = FResult.LS;
    AddKurzHeadline(FResult.MassgebendeDLAsString(),
                    d.GetMaxAuslastung(true, ls ? ls->FLimit : 0, ls && ls->FIsSeimic));
    KurzZeile(GetResText(1226), *d.FZugProfilschenkel, "N^{cb,⁕}", "N_{Rd,s,l}", ukKN,
              d.FZugProfilschenkel->FNEd_cb, d.FZugProfilschenkel->FNRds_l);
    KurzZeile(GetResText(1227), *d.FZugSchraube, "N^{cb,⁕}", "N_{Rd,s}", ukKN, d.FZugSchraube->FNEd_cb,
              d.FZugSchraube->FNRds);
    KurzZeile(GetResText(1228), *d.FZugBiegungSchiene, "M^{cb,⁕}", "M_{Rd,s,flex}", ukNm,
              d.FZugBiegungSchiene->FMEd_ch, d.FZugBiegungSchiene->FMRds_flex);
    KurzZeile(GetResText(20010686), *d.FQuerYBiegungQEV, "M^{y}_{ua}", "M^{y}_{Rd,s,flex}", ukNm,
              d.FQuerYBiegungQEV->FMuay, d.FQuerYBiegungQEV->FMRdy);
    const TQuerYAufbiegungSchieneEN1992_4* lipY =
        aIR.NachweisLoadRail == tna1   ? d.FQuerYAufbiegungSchiene1.get()
        : aIR.NachweisLoadRail == tna2 ? d.FQuerYAufbiegungSchiene2.get()
                                       : nullptr;
    if (lipY)
        KurzZeile(GetResText(1236), *lipY, "V^{cb,y,⁕}", "V^{y}_{Rd,s,l}", ukKN, lipY->FVEd_cb, lipY->FVrds);
    KurzZeile(GetResText(1236), *d.FQuerXAufbiegungSchiene, "V^{cb,x,⁕}", "V^{x}_{Rd,s,l}", ukKN,
              d.FQuerXAufbiegungSchiene->FVEd_cb, d.FQuerXAufbiegungSchiene->FVrds);
    KurzZeile(GetResText(1235), *d.FQuerSchraube, "V^{cb,⁕}", "V_{Rd,s}", ukKN, d.FQuerSchraube->FVEd_cb,
              d.FQuerSchraube->FVrds);
    KurzZeile(GetResText(1237), *d.FQuerMitHebelarm, "V^{cb,⁕}", "V_{Rd,s}", ukKN,
              d.FQuerMitHebelarm->FVEd_cb, d.FQuerMitHebelarm->FVrds);
    if (const LoadRebarTails tails = LoadRebarTailsOf(&d); aRebarTails && tails.steel)
        KurzRebarTailZeilen(*tails.steel, *tails.bond);

    switch (aIR.NachweisFormatRail) {
    case nfFormel3ThermePowerAlpha:
        AddInteraktionPotenzNVyVxKurz(1376, aIR.betaNLoadRail, aIR.betaVyLoadRail, aIR.betaVxLoadRail,
                                      aIR.alphaLoadRail, aIR.alphaLoadRail, aIR.alphaLoadRail,
                                      aIR.ValueLoadRail, false);
        break;
    case nfLaengsTR17080:
        AddInteraktionLaengsschubKurz(1376, aIR.alphaLoadRail, aIR.ValueLoadRail);
        break;
    case nfLaengsTR17080Infinite:
        AddInteraktionLaengsschubUnendlichKurz(1376, aIR.alphaLoadRail);
        break;
    default:
        break;
    }
    AddInteraktionPotenzKurz(1377, aIR.betaNLoadScrew, aIR.betaVLoadScrew, aIR.alphaLoadScrew,
                             aIR.ValueLoadScrew);
}
