// The rows the short lists of the AS 5216 and EN 1992-4 modules write alike: comparison rows, the rebar-tail
// rows and the interaction rows of the anchor's concrete and of the three-term groups.
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "model/ZRBPosition.h"
#include "reports/DataModulReportEN1992_4Family.h"
#include "reports/ReportProfile.h"

void TDataModulReportEN1992_4Family::KurzZeile(const QString& aText, const TNachweis& aRecord,
                                               const QString& aAction, const char* aResistance,
                                               uint8_t aUnitKind, double aValue1, double aValue2) {
    AddKurzVergleichNachweis(aText, &aRecord, Notation(aAction), Notation(QString::fromUtf8(aResistance)),
                             aUnitKind, aValue1, aValue2);
}

void TDataModulReportEN1992_4Family::KurzZeile(const QString& aText, const TNachweis& aRecord,
                                               const char* aAction, const char* aResistance,
                                               uint8_t aUnitKind, double aValue1, double aValue2) {
    KurzZeile(aText, aRecord, QString::fromUtf8(aAction), aResistance, aUnitKind, aValue1, aValue2);
}

void TDataModulReportEN1992_4Family::KurzRebarTailZeilen(
    const TCustomNachweisQuerRebarTailsStahlEU& aSteel, const TCustomNachweisQuerRebarTailsVerbundEU& aBond) {
    const ReportProfile& p = Profile();
    KurzZeile(GetResText(20000446) + u' ', aSteel, p.ActionSymbol(QStringLiteral("V")), "V_{Rd,re}",
              p.forceKind, aSteel.FVed, aSteel.FV_Rdre);
    KurzZeile(GetResText(20000447) + u' ', aBond, "l_{bd}", "l_{b}", p.lengthKind, aBond.Fl_bd, aBond.Flb);
}

void TDataModulReportEN1992_4Family::KurzAnkerZugZeilen(const TCustomAnchorLoadEN1992_4& a) {
    const ReportProfile& p = Profile();
    const QString action = p.ActionSymbol(QStringLiteral("N"), QStringLiteral("a"));
    KurzZeile(GetResText(1220), *a.FZugAnker, action, "N_{Rd,s,a}", p.forceKind, a.FZugAnker->FNEda,
              a.FZugAnker->FNRds_a);
    KurzZeile(GetResText(1221), *a.FZugAnkerSchiene, action, "N_{Rd,s,c}", p.forceKind,
              a.FZugAnkerSchiene->FNEda, a.FZugAnkerSchiene->FNRds_c);
    KurzZeile(GetResText(1222), *a.FZugHerausziehen, action, "N_{Rd,p}", p.forceKind,
              a.FZugHerausziehen->FNEda, a.FZugHerausziehen->FNrdp);
}

void TDataModulReportEN1992_4Family::KurzRebarAnchorZeile(const TCustomAnchorLoadEN1992_4& a) {
    const auto& r = *a.FZugBetonversagenRebar;
    if (r.FNWGefuehrt)
        AddKurzVergleich(GetResText(20000335), Notation(QStringLiteral("l_{bd}")),
                         Notation(QStringLiteral("l_{b}")), Profile().lengthKind, r.Flb_, r.Flb,
                         r.FAuslastungLaenge);
}

void TDataModulReportEN1992_4Family::KurzAnkerQuerZeilen(const TCustomAnchorLoadEN1992_4& a,
                                                         const TInteraktionResultEN1992_4& aIR) {
    const ReportProfile& p = Profile();
    const QString ay = p.ActionSymbol(QStringLiteral("V"), QStringLiteral("ay")),
                  ax = p.ActionSymbol(QStringLiteral("V"), QStringLiteral("ax"));
    const TQuerYAnkerEN1992_4* anchorY = aIR.NachweisAnchorStahl == tna1   ? a.FQuerAnkerY1.get()
                                         : aIR.NachweisAnchorStahl == tna2 ? a.FQuerAnkerY2.get()
                                                                           : nullptr;
    if (anchorY)
        KurzZeile(GetResText(1229), *anchorY, ay, "V^{y}_{Rd,s,a}", p.forceKind, anchorY->FVEda,
                  anchorY->FVrdsa);
    KurzZeile(GetResText(1229), *a.FQuerAnkerX, ax, "V^{x}_{Rd,s,a}", p.forceKind, a.FQuerAnkerX->FVEda,
              a.FQuerAnkerX->FVrdsa);
    const TQuerYAnkerSchieneEN1992_4* railY = aIR.NachweisAnchorStahl == tna1   ? a.FQuerYAnkerSchiene1.get()
                                              : aIR.NachweisAnchorStahl == tna2 ? a.FQuerYAnkerSchiene2.get()
                                                                                : nullptr;
    if (railY)
        KurzZeile(GetResText(1668), *railY, ay, "V^{y}_{Rd,s,c}", p.forceKind, railY->FVEda, railY->FVrdsc);
    KurzZeile(GetResText(1668), *a.FQuerXAnkerSchiene, ax, "V^{x}_{Rd,s,c}", p.forceKind,
              a.FQuerXAnkerSchiene->FVEda, a.FQuerXAnkerSchiene->FVrdsc);
    KurzZeile(GetResText(1230) + QStringLiteral(" Y "), *a.FQuerYPryout, ay, "V_{Rd,cp}", p.forceKind,
              a.FQuerYPryout->FVeday, a.FQuerYPryout->FVRdcp);
    KurzZeile(GetResText(1230) + QStringLiteral(" X "), *a.FQuerXPryout, ax, "V_{Rd,cp}", p.forceKind,
              a.FQuerXPryout->FVedax, a.FQuerXPryout->FVRdcp);
}

void TDataModulReportEN1992_4Family::KurzKantenZeilen(const TCustomAnchorLoadEN1992_4& a,
                                                      const TCustomQuerbetonkantenbruchQEVEN1992_4& aQEV,
                                                      double aQEVResistance, bool aEdgeY, bool aEdgeX) {
    const ReportProfile& p = Profile();
    const QString ay = p.ActionSymbol(QStringLiteral("V"), QStringLiteral("ay")),
                  ax = p.ActionSymbol(QStringLiteral("V"), QStringLiteral("ax"));
    const QString edge = GetResText(1231) + u' ';
    const auto perp = [&](const char* aEdge, const TQuerBetonkantenbruchEN1992_4& r) {
        KurzZeile(edge + QLatin1String(aEdge), r, ay, "V_{Rd,c}", p.forceKind, r.FVEda, r.FVRdc);
    };
    const auto par = [&](const char* aEdge, const TQuerBetonkantenbruchParallelEN1992_4& r) {
        KurzZeile(edge + QLatin1String(aEdge), r, ax, "V_{Rd,c}", p.forceKind, r.FVEda, r.FVRdc);
    };
    if (aEdgeY) perp("perp,c11", *a.FQuerBetonkantenbruch1_1);
    // The QEV form writes its action with the design index in both notations.
    KurzZeile(edge + QStringLiteral("perp,c11"), aQEV, "V^{ay}_{Ed}", "V_{Rd,a}", p.forceKind, aQEV.FVEda,
              aQEVResistance);
    par("par,c11", *a.FQuerBetonkantenbruchPar1_1);
    if (aEdgeY) perp("perp,c12", *a.FQuerBetonkantenbruch1_2);
    par("par,c12", *a.FQuerBetonkantenbruchPar1_2);
    perp("perp,c21", *a.FQuerBetonkantenbruch2_1);
    if (aEdgeX) par("par,c21", *a.FQuerBetonkantenbruchPar2_1);
    perp("perp,c22", *a.FQuerBetonkantenbruch2_2);
    if (aEdgeX) par("par,c22", *a.FQuerBetonkantenbruchPar2_2);
}

void TDataModulReportEN1992_4Family::KurzLastZeilen(const TCustomDesignLoadEN1992_4& d,
                                                    const TInteraktionResultEN1992_4& aIR,
                                                    const char* aQEVResistance) {
    const ReportProfile& p = Profile();
    const QString ncb = p.ActionSymbol(QStringLiteral("N"), QStringLiteral("cb")),
                  vcb = p.ActionSymbol(QStringLiteral("V"), QStringLiteral("cb"));
    KurzZeile(GetResText(1226), *d.FZugProfilschenkel, ncb, "N_{Rd,s,l}", p.forceKind,
              d.FZugProfilschenkel->FNEd_cb, d.FZugProfilschenkel->FNRds_l);
    KurzZeile(GetResText(1227), *d.FZugSchraube, ncb, "N_{Rd,s}", p.forceKind, d.FZugSchraube->FNEd_cb,
              d.FZugSchraube->FNRds);
    KurzZeile(GetResText(1228), *d.FZugBiegungSchiene,
              p.ActionSymbol(QStringLiteral("M"), QStringLiteral("cb")), "M_{Rd,s,flex}", p.momentKind,
              d.FZugBiegungSchiene->FMEd_ch, d.FZugBiegungSchiene->FMRds_flex);
    KurzZeile(GetResText(20010686), *d.FQuerYBiegungQEV, "M^{y}_{ua}", aQEVResistance, p.momentKind,
              d.FQuerYBiegungQEV->FMuay, d.FQuerYBiegungQEV->FMRdy);
    const TQuerYAufbiegungSchieneEN1992_4* lipY =
        aIR.NachweisLoadRail == tna1   ? d.FQuerYAufbiegungSchiene1.get()
        : aIR.NachweisLoadRail == tna2 ? d.FQuerYAufbiegungSchiene2.get()
                                       : nullptr;
    if (lipY)
        KurzZeile(GetResText(1236), *lipY, p.ActionSymbol(QStringLiteral("V"), QStringLiteral("cb,y")),
                  "V^{y}_{Rd,s,l}", p.forceKind, lipY->FVEd_cb, lipY->FVrds);
    KurzZeile(GetResText(1236), *d.FQuerXAufbiegungSchiene,
              p.ActionSymbol(QStringLiteral("V"), QStringLiteral("cb,x")), "V^{x}_{Rd,s,l}", p.forceKind,
              d.FQuerXAufbiegungSchiene->FVEd_cb, d.FQuerXAufbiegungSchiene->FVrds);
    KurzZeile(GetResText(1235), *d.FQuerSchraube, vcb, "V_{Rd,s}", p.forceKind, d.FQuerSchraube->FVEd_cb,
              d.FQuerSchraube->FVrds);
    KurzZeile(GetResText(1237), *d.FQuerMitHebelarm, vcb, "V_{Rd,s}", p.forceKind,
              d.FQuerMitHebelarm->FVEd_cb, d.FQuerMitHebelarm->FVrds);
}

void TDataModulReportEN1992_4Family::KurzBetonInteraktion(const TInteraktionResultEN1992_4& aIR) {
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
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
}

void TDataModulReportEN1992_4Family::KurzDreiTermInteraktion(int32_t aTextId, TNachweisFormat aFormat,
                                                             double aN, double aVy, double aVx, double aAlpha,
                                                             double aValue) {
    switch (aFormat) {
    case nfFormel3ThermePowerAlpha:
        AddInteraktionPotenzNVyVxKurz(aTextId, aN, aVy, aVx, aAlpha, aAlpha, aAlpha, aValue, false);
        break;
    case nfLaengsTR17080:
        AddInteraktionLaengsschubKurz(aTextId, aAlpha, aValue);
        break;
    case nfLaengsTR17080Infinite:
        AddInteraktionLaengsschubUnendlichKurz(aTextId, aAlpha);
        break;
    default:
        break;
    }
}
