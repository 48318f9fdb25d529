// The rows the short lists of the AS 5216, EN 1992-4 and European modules write alike: the group headlines,
// comparison rows, the rebar-tail rows and the interaction rows of the anchor's concrete and of the
// three-term groups.
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterNachweisCEN.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBPosition.h"
#include "reports/DataModulReportEN1992_4Family.h"
#include "reports/ReportProfile.h"

// Common exit for the comparison rows: both symbols pass through Notation here, so callers hand
// them over unconverted. aValue1 belongs to the action and aValue2 to the resistance, both in the
// unit given by aUnitKind. The record goes along by address and must exist.
void TDataModulReportEN1992_4Family::KurzZeile(const QString& aText, const TNachweis& aRecord,
                                               const QString& aAction, const char* aResistance,
                                               uint8_t aUnitKind, double aValue1, double aValue2) {
    AddKurzVergleichNachweis(aText, &aRecord, Notation(aAction), Notation(QString::fromUtf8(aResistance)),
                             aUnitKind, aValue1, aValue2);
}

void TDataModulReportEN1992_4Family::KurzZeile(const QString& aText, const TNachweis& aRecord,
                                               const char* aAction, const char* aResistance,
                                               uint8_t aUnitKind, double aValue1, double aValue2) {
    // The conversion to QString selects the other overload; passing the plain pointer on would
    // call this one again without end.
    KurzZeile(aText, aRecord, QString::fromUtf8(aAction), aResistance, aUnitKind, aValue1, aValue2);
}

// Writes the steel row as a comparison of forces and the bond row as a comparison of lengths,
// hence the two unit kinds. The parameters are base types, so the records can come from the anchor
// or the design load, whichever KurzRebarTailSide names.
void TDataModulReportEN1992_4Family::KurzRebarTailZeilen(
    const TCustomNachweisQuerRebarTailsStahlEU& aSteel, const TCustomNachweisQuerRebarTailsVerbundEU& aBond) {
    const ReportProfile& p = Profile();
    KurzZeile(GetResText(20000446) + u' ', aSteel, p.ActionSymbol(QStringLiteral("V")), "V_{Rd,re}",
              p.forceKind, aSteel.FVed, aSteel.FV_Rdre);
    KurzZeile(GetResText(20000447) + u' ', aBond, "l_{bd}", "l_{b}", p.lengthKind, aBond.Fl_bd, aBond.Flb);
}

void TDataModulReportEN1992_4Family::AddKurzAnkerHeadline(const TCustomAnchorLoad& aAnchor) {
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    // The anchor's maximum utilisation depends on the design rule of the shear reinforcement;
    // without a data module or a current position bvCEN is used.
    const TBemessungsvorschrift rule =
        position ? position->ReinforcementShear().RegularY().FBemessungsvorschrift : bvCEN;
    // Without a result load case the limit is 0 and the case counts as not seismic.
    const auto* ls = FResult.LS;
    AddKurzHeadline(FResult.MassgebendeALAsString(),
                    aAnchor.GetMaxAuslastung(rule, ls ? ls->FLimit : 0, ls && ls->FIsSeimic));
}

// Counterpart of the anchor headline for the governing design load. It needs no design rule, so
// the current position is not consulted, and it treats a missing load case in the same way.
void TDataModulReportEN1992_4Family::AddKurzLastHeadline(const TCustomDesignLoad& aLoad) {
    const auto* ls = FResult.LS;
    AddKurzHeadline(FResult.MassgebendeDLAsString(),
                    aLoad.GetMaxAuslastung(true, ls ? ls->FLimit : 0, ls && ls->FIsSeimic));
}

template <class A, class D>
RebarTailSide TDataModulReportEN1992_4Family::KurzRebarTailSide(const A* aAnchor, const D* aLoad) const {
    // Channels without rebar tails end here, before any record is looked at. Beyond that, a null
    // anchor or load turns into two null records, which ChooseRebarTailSide treats like checks
    // that were not performed.
    if (!RailHasRebarTails()) return RebarTailSide::None;
    return ChooseRebarTailSide(aAnchor ? aAnchor->FQuerRebarTailsStahl.get() : nullptr,
                               aAnchor ? aAnchor->FQuerRebarTailsVerbund.get() : nullptr,
                               aLoad ? aLoad->FQuerRebarTailsStahl.get() : nullptr,
                               aLoad ? aLoad->FQuerRebarTailsVerbund.get() : nullptr);
}
// The template bodies are in this source file, so each combination of types used from other
// sources must be instantiated explicitly. A new load type without such a line fails at link time.
template RebarTailSide TDataModulReportEN1992_4Family::KurzRebarTailSide(const TAnchorLoadEN1992_4*,
                                                                         const TDesignLoadEN1992_4*) const;
template RebarTailSide TDataModulReportEN1992_4Family::KurzRebarTailSide(const TAnchorLoadEU*,
                                                                         const TDesignLoadEU*) const;

// The three tension rows, anchor steel, connection and pull-out, share one action symbol, but each
// reads FNEda from its own record. The records are dereferenced without a test, so the load must
// hold all three.
template <class A> void TDataModulReportEN1992_4Family::KurzAnkerZugZeilen(const A& a) {
    const ReportProfile& p = Profile();
    const QString action = p.ActionSymbol(QStringLiteral("N"), QStringLiteral("a"));
    KurzZeile(GetResText(1220), *a.FZugAnker, action, "N_{Rd,s,a}", p.forceKind, a.FZugAnker->FNEda,
              a.FZugAnker->FNRds_a);
    KurzZeile(GetResText(1221), *a.FZugAnkerSchiene, action, "N_{Rd,s,c}", p.forceKind,
              a.FZugAnkerSchiene->FNEda, a.FZugAnkerSchiene->FNRds_c);
    KurzZeile(GetResText(1222), *a.FZugHerausziehen, action, "N_{Rd,p}", p.forceKind,
              a.FZugHerausziehen->FNEda, a.FZugHerausziehen->FNrdp);
}
template void TDataModulReportEN1992_4Family::KurzAnkerZugZeilen(const TAnchorLoadEN1992_4&);
template void TDataModulReportEN1992_4Family::KurzAnkerZugZeilen(const TAnchorLoadAS5216&);
template void TDataModulReportEN1992_4Family::KurzAnkerZugZeilen(const TAnchorLoadEU&);

template <class A> void TDataModulReportEN1992_4Family::KurzRebarAnchorZeile(const A& a) {
    const auto& r = *a.FZugBetonversagenRebar;
    // This row goes to AddKurzVergleich with the stored length utilisation and without the record,
    // so whether the check was performed has to be tested here.
    if (r.FNWGefuehrt)
        AddKurzVergleich(GetResText(20000335), Notation(QStringLiteral("l_{bd}")),
                         Notation(QStringLiteral("l_{b}")), Profile().lengthKind, r.Flb_, r.Flb,
                         r.FAuslastungLaenge);
}
template void TDataModulReportEN1992_4Family::KurzRebarAnchorZeile(const TAnchorLoadEN1992_4&);
template void TDataModulReportEN1992_4Family::KurzRebarAnchorZeile(const TAnchorLoadAS5216&);
template void TDataModulReportEN1992_4Family::KurzRebarAnchorZeile(const TAnchorLoadEU&);

template <class A> void TDataModulReportEN1992_4Family::KurzBetonZugZeilen(const A& a) {
    // For this anchor type the single length comparison replaces the rows for reinforcement and
    // concrete cone altogether, even when non-governing checks are listed. Without a channel the
    // ordinary rows are written.
    if (FRail && FRail->GetAnkertyp() == atRT) {
        KurzRebarAnchorZeile(a);
        return;
    }
    const ReportProfile& p = Profile();
    const bool listed = ShowNichtMassgebendeNachweise();
    const QString re = QStringLiteral("N_{") + p.ActionIndex(QStringLiteral(",re")) + u'}';
    // The reinforcement and the concrete cone are alternatives. With governing reinforcement rows
    // 1224 and 1225 appear, otherwise 1223. When non-governing checks are listed too, both
    // conditions hold and the order is 1224, 1225, 1223.
    if (a.FBewehrungMassgebendN || listed) {
        KurzZeile(GetResText(1224), *a.FZugZulagebewehrung, re, "N_{Rd,re}", p.forceKind,
                  a.FZugZulagebewehrung->FNEdrea, a.FZugZulagebewehrung->FNRdre);
        KurzZeile(GetResText(1225), *a.FZugVerbundversagen, re, "N_{Rd,a}", p.forceKind,
                  a.FZugVerbundversagen->FNEdrea, a.FZugVerbundversagen->FNrda);
    }
    if (!a.FBewehrungMassgebendN || listed)
        KurzZeile(GetResText(1223), *a.FZugBetonausbruch,
                  p.ActionSymbol(QStringLiteral("N"), QStringLiteral("a")), "N_{Rd,c}", p.forceKind,
                  a.FZugBetonausbruch->FNEda, a.FZugBetonausbruch->FNRdc);
}
template void TDataModulReportEN1992_4Family::KurzBetonZugZeilen(const TAnchorLoadEN1992_4&);
template void TDataModulReportEN1992_4Family::KurzBetonZugZeilen(const TAnchorLoadEU&);

// Writes the shear rows of the anchor in pairs, y before x: steel, connection and pry-out. For
// steel and connection the y record is one of two candidates, and its row is left out when the
// interaction selected neither; the x and pry-out records are passed on in every case and must
// exist.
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
    // The connection follows the same selection as the anchor steel, so both y rows come from the
    // same candidate number.
    const TQuerYAnkerSchieneEN1992_4* railY = aIR.NachweisAnchorStahl == tna1   ? a.FQuerYAnkerSchiene1.get()
                                              : aIR.NachweisAnchorStahl == tna2 ? a.FQuerYAnkerSchiene2.get()
                                                                                : nullptr;
    if (railY)
        KurzZeile(GetResText(1668), *railY, ay, "V^{y}_{Rd,s,c}", p.forceKind, railY->FVEda, railY->FVrdsc);
    KurzZeile(GetResText(1668), *a.FQuerXAnkerSchiene, ax, "V^{x}_{Rd,s,c}", p.forceKind,
              a.FQuerXAnkerSchiene->FVEda, a.FQuerXAnkerSchiene->FVrdsc);
    // The resistance symbol is the same for both directions, so the title suffix and the action
    // symbol tell the two rows apart.
    KurzZeile(GetResText(1230) + QStringLiteral(" Y "), *a.FQuerYPryout, ay, "V_{Rd,cp}", p.forceKind,
              a.FQuerYPryout->FVeday, a.FQuerYPryout->FVRdcp);
    KurzZeile(GetResText(1230) + QStringLiteral(" X "), *a.FQuerXPryout, ax, "V_{Rd,cp}", p.forceKind,
              a.FQuerXPryout->FVedax, a.FQuerXPryout->FVRdcp);
}

// Writes the concrete edge rows in the order c11, c12, c21, c22. aEdgeY switches the perpendicular
// rows of c11 and c12, aEdgeX the parallel rows of c21 and c22; the other four are passed on
// regardless. With both flags false and no aQEV that makes four rows, with both true eight. aQEV
// adds one more behind the first edge, and aQEVResistance is read only then.
template <class A>
void TDataModulReportEN1992_4Family::KurzKantenZeilen(const A& a,
                                                      const TCustomQuerbetonkantenbruchQEVEN1992_4* aQEV,
                                                      double aQEVResistance, bool aEdgeY, bool aEdgeX) {
    const ReportProfile& p = Profile();
    const QString ay = p.ActionSymbol(QStringLiteral("V"), QStringLiteral("ay")),
                  ax = p.ActionSymbol(QStringLiteral("V"), QStringLiteral("ax"));
    const QString edge = GetResText(1231) + u' ';
    // Holds what the edge rows have in common; the direction in aEdge must fit the action symbol,
    // ay for perp and ax for par.
    const auto row = [&](const char* aEdge, const TCustomNachweisQuerBetonkantenbruchEU& r,
                         const QString& aAction) {
        KurzZeile(edge + QLatin1String(aEdge), r, aAction, "V_{Rd,c}", p.forceKind, r.FVEda, r.FVRdc);
    };
    if (aEdgeY) row("perp,c11", *a.FQuerBetonkantenbruch1_1, ay);
    // The QEV form writes its action with the design index in both notations.
    if (aQEV)
        KurzZeile(edge + QStringLiteral("perp,c11"), *aQEV, "V^{ay}_{Ed}", "V_{Rd,a}", p.forceKind,
                  aQEV->FVEda, aQEVResistance);
    row("par,c11", *a.FQuerBetonkantenbruchPar1_1, ax);
    if (aEdgeY) row("perp,c12", *a.FQuerBetonkantenbruch1_2, ay);
    row("par,c12", *a.FQuerBetonkantenbruchPar1_2, ax);
    row("perp,c21", *a.FQuerBetonkantenbruch2_1, ay);
    if (aEdgeX) row("par,c21", *a.FQuerBetonkantenbruchPar2_1, ax);
    row("perp,c22", *a.FQuerBetonkantenbruch2_2, ay);
    if (aEdgeX) row("par,c22", *a.FQuerBetonkantenbruchPar2_2, ax);
}
template void TDataModulReportEN1992_4Family::KurzKantenZeilen(const TAnchorLoadEN1992_4&,
                                                               const TCustomQuerbetonkantenbruchQEVEN1992_4*,
                                                               double, bool, bool);
template void TDataModulReportEN1992_4Family::KurzKantenZeilen(const TAnchorLoadAS5216&,
                                                               const TCustomQuerbetonkantenbruchQEVEN1992_4*,
                                                               double, bool, bool);
template void TDataModulReportEN1992_4Family::KurzKantenZeilen(const TAnchorLoadEU&,
                                                               const TCustomQuerbetonkantenbruchQEVEN1992_4*,
                                                               double, bool, bool);

// Writes the rows of the design load at the bolt: tension first, then bending, then shear.
// aQEVResistance is the symbol printed in the QEV bending row, whereas the parameter of the same
// name in KurzKantenZeilen is a number.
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
    // The action symbol is a fixed text here and does not come from ActionSymbol, so the profile
    // can affect it only through Notation.
    KurzZeile(GetResText(20010686), *d.FQuerYBiegungQEV, "M^{y}_{ua}", aQEVResistance, p.momentKind,
              d.FQuerYBiegungQEV->FMuay, d.FQuerYBiegungQEV->FMRdy);
    // The lips have their own selection, NachweisLoadRail, which may differ from the one used for
    // the anchor steel. With neither candidate selected only the x row remains.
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
    // Uses the same symbols as the row above; the title alone shows that this one includes the
    // lever arm.
    KurzZeile(GetResText(1237), *d.FQuerMitHebelarm, vcb, "V_{Rd,s}", p.forceKind,
              d.FQuerMitHebelarm->FVEd_cb, d.FQuerMitHebelarm->FVrds);
}

// Chooses the interaction row of the concrete group by its format. The utilisations and the result
// are taken from the group as they are. Formats without a case write nothing, so a new format
// stays invisible until it is added here.
void TDataModulReportEN1992_4Family::KurzBetonInteraktion(const InteraktionGroup& g, bool aFormel44) {
    switch (g.format) {
    case nfFormel44_2:
        // The caller decides whether this format is written at all; with aFormel44 false the group
        // leaves no row.
        if (aFormel44) AddInteraktionSummeKurz(1379, g.betaN, g.betaVy, g.value);
        break;
    case nfFormel45_2:
        AddInteraktionSumme12Kurz(1379, g.betaN, g.betaVy, g.value);
        break;
    // From here on the x shear matters as well: this format and the power form pass on betaVx,
    // while the two-term formats drop it.
    case nfFormel3ThermeDiv1_2:
        AddInteraktionSumme12NVyVxKurz(1379, g.betaN, g.betaVy, g.betaVx, g.value);
        break;
    case nfFormel3ThermePowerAlpha:
        KurzPotenzInteraktion(1379, g);
        break;
    // Without interaction there is no combined result, so only the two utilisations are handed
    // over and g.value is not used.
    case nfOhneInteraktion20:
        AddInteraktionGrenzwert02Kurz(1379, g.betaN, g.betaVy);
        break;
    default:
        break;
    }
}

void TDataModulReportEN1992_4Family::KurzPotenzInteraktion(int32_t aTextId, const InteraktionGroup& g) {
    AddInteraktionPotenzNVyVxKurz(aTextId, g.betaN, g.betaVy, g.betaVx, g.alpha, g.alpha, g.alpha, g.value,
                                  false);
}

// Takes loose values instead of a group, and which of them count depends on aFormat. Formats not
// handled here write no row.
void TDataModulReportEN1992_4Family::KurzDreiTermInteraktion(int32_t aTextId, TNachweisFormat aFormat,
                                                             double aN, double aVy, double aVx, double aAlpha,
                                                             double aValue) {
    switch (aFormat) {
    case nfFormel3ThermePowerAlpha:
        // The group is filled by position, so this order must follow the order of the members in
        // InteraktionGroup.
        KurzPotenzInteraktion(aTextId, {aN, aVy, aVx, aAlpha, aValue, aFormat});
        break;
    // The two longitudinal shear formats ignore aN, aVy and aVx; they use aAlpha and, in this
    // first form only, aValue.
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
