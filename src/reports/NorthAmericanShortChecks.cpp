// The short check list of the North-American modules: the numbered headline, the group of the governing
// anchor and the group of the governing design load, each with its comparison rows and interaction rows.
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterNachweisUS.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "report/engine/ReportLayout.h"
#include "reports/DataModulReport_US.h"
#include "reports/NorthAmericanProfile.h"
#include "reports/SharedRows.h"

// Fills the condensed check list of a report from the governing anchor, the governing design load
// and their interaction result. This entry fetches that selection and hands it to
// FillNachweiseKurzFor, which can therefore also run on a selection obtained elsewhere. There,
// small lambdas turn calculation records into rows in the profile's notation, and the interaction
// result decides which of two alternative Y records is shown and which interaction form is
// printed. Rows appear in the order of the calls: caption, anchor group, load group. The strengths
// and utilisations come from finished records and are not recalculated.
void TDataModulReportUSFamily::FillNachweiseKurz() {
    FillNachweiseKurzFor(GetMassgebendeNachweise());
}

// The anchor and the load in aGoverning may each be null: without an anchor its rows and
// interactions are skipped, without a load the method returns after the anchor part. The numbered
// caption is set in either case. Headline texts, limit and seismic flag come from FResult, not
// from the argument, so both must describe the same result or headlines and rows would disagree.
void TDataModulReportUSFamily::FillNachweiseKurzFor(const TGoverningChecksUS& aGoverning) {
    const NorthAmericanProfile& profile = Profile();
    const uint8_t F = profile.report.forceKind, L = profile.report.lengthKind, M = profile.report.momentKind;
    const bool canada = profile.Canada();
    // Without a data module or a current position the channel position falls back to cpDecke,
    // which makes qevBracket false.
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    const TChannelPosition channelPosition = position ? position->Geometry().FChannelPosition : cpDecke;
    const bool qevBracket =
        channelPosition == cpTopOfSlabBracket_QEV || channelPosition == cpGeneralBracket_QEV;
    const bool rebar = FRail && FRail->GetAnkertyp() == atRT;
    const bool listed = ShowNichtMassgebendeNachweise();
    // The cast yields null when LS is null or not a TLaststellungUS; the headline utilisations are
    // then requested with limit 0 and without seismic.
    const auto* ls = dynamic_cast<const TLaststellungUS*>(FResult.LS);
    const int32_t limit = ls ? ls->FLimit : 0;
    const bool seismic = ls && ls->FIsSeimic;

    const QString anchorText = FResult.MassgebendeALAsString();
    const QString loadText = FResult.MassgebendeDLAsString();
    SetCaption(QStringLiteral("pplblMassgebendeNachweise"), GetNummerierteUeberschrift(1, GetResText(1439)));
    Element(QStringLiteral("pplblMassgebendeNachweise")).font.bold = true;

    // A comparison row of a performed record; symbols in the row notation of the US imperial form.
    const auto row = [&](const QString& aText, const TNachweis* aRecord, const char* aAction,
                         const QString& aResistance, uint8_t aKind, double aV1, double aV2) {
        // The action symbol is mapped by the profile here, whereas callers pass the resistance
        // already in its final form. The two values are read by the caller before this call, so a
        // record must exist even when its check was not performed.
        AddKurzVergleichNachweis(aText, aRecord, Notation(profile.Pattern(aAction)), Notation(aResistance),
                                 aKind, aV1, aV2);
    };
    const auto P = [&](const char* aImperial) { return profile.Pattern(aImperial); };
    // The suffix is read as Latin-1, so it can carry separators and axis letters but not Greek
    // symbols.
    const auto text = [](int32_t aId, const char* aSuffix = "") {
        return GetResText(aId) + QLatin1String(aSuffix);
    };

    const TAnchorLoadUS* al = aGoverning.anchor;
    const TDesignLoadUS* dl = aGoverning.load;
    const TInteraktionResultUS& r = aGoverning.interaction;
    const bool rebarTails = FRail && FRail->GetIsGeeignetFuerRebarTails();
    // One side is chosen from the four records of anchor and load together, so the rebar tail pair
    // appears in at most one of the two groups. A missing anchor or load contributes null
    // pointers, and a missing or unsuitable rail gives None and no pair.
    const RebarTailSide rebarTailSide =
        rebarTails ? ChooseRebarTailSide(al ? al->FQuerRebarTailsStahl.get() : nullptr,
                                         al ? al->FQuerRebarTailsVerbund.get() : nullptr,
                                         dl ? dl->FQuerRebarTailsStahl.get() : nullptr,
                                         dl ? dl->FQuerRebarTailsVerbund.get() : nullptr)
                   : RebarTailSide::None;
    // Shared by both groups so that the pair looks the same wherever it lands. The first row
    // compares forces; the second compares l_d with l_b and therefore takes the length kind.
    const auto rebarTailRows = [&](const TQuerRebarTailsStahlUS& aSteel,
                                   const TQuerRebarTailsVerbundUS& aBond) {
        row(text(20000446, " "), &aSteel, "V^{a}_{ua}",
            canada ? QStringLiteral("RV_{ca}") : QStringLiteral("ϕV_{ca}"), F, aSteel.FV_ua,
            canada ? aSteel.FRV_ca : aSteel.FPhiV_ca);
        row(text(20000447, " "), &aBond, "l_{d}", QStringLiteral("l_{b}"), L, aBond.Fl_d, aBond.Fl_b);
    };

    if (al) {
        // The design rule is taken from the position's regular Y shear reinforcement and serves
        // only the headline utilisation here; bvCEN stands in when there is no position.
        const TBemessungsvorschrift rule =
            position ? position->ReinforcementShear().RegularY().FBemessungsvorschrift : bvCEN;
        AddKurzHeadline(anchorText, al->GetMaxAuslastung(rule, limit, seismic));
        const TAnchorLoadUS& a = *al;
        row(text(1220), a.FZugAnker.get(), "N^{a}_{ua}", P("Φ · N_{sa}"), F, a.FZugAnker->FNuaa,
            a.FZugAnker->FNsa_phi);
        row(text(1221), a.FZugAnkerSchiene.get(), "N^{a}_{ua}", P("Φ · N_{s,c}"), F,
            a.FZugAnkerSchiene->FNuaa, a.FZugAnkerSchiene->FNsc_phi);
        row(text(1222), a.FZugHerausziehen.get(), "N^{a}_{ua}", P("Φ · N_{p}"), F, a.FZugHerausziehen->FNuaa,
            a.FZugHerausziehen->FNp_phi);
        // Reinforcement and concrete breakout are alternatives in tension. With
        // FBewehrungMassgebendN set and listed false, texts 1224 and 1225 appear and 1223 does
        // not; with the flag clear it is the reverse; with listed true all three appear. Rebar
        // anchors get none of them.
        if (!rebar && (a.FBewehrungMassgebendN || listed)) {
            row(text(1224), a.FZugZulagebewehrung.get(), "N^{a}_{ua}", P("Φ · N_{b}"), F,
                a.FZugZulagebewehrung->FNurea, a.FZugZulagebewehrung->FNrea_phi);
            row(text(1225), a.FZugVerbundversagen.get(), "N^{a}_{ua}", P("Φ · N_{b}"), F,
                a.FZugVerbundversagen->FNUaa, a.FZugVerbundversagen->FNrea_phi);
        }
        if (!rebar && (!a.FBewehrungMassgebendN || listed))
            row(text(1223), a.FZugBetonausbruch.get(), "N^{a}_{ua}", P("Φ · N_{c,b}"), F,
                a.FZugBetonausbruch->FNuaa, a.FZugBetonausbruch->FNcb_phi);
        // Rebar anchors show a length comparison instead, provided that check was performed. The
        // utilisation is passed explicitly because this row is added without a record.
        if (rebar && a.FZugBetonversagenRebar->FNWGefuehrt) {
            const TZugBetonversagenRebarUS& c = *a.FZugBetonversagenRebar;
            AddKurzVergleich(text(20000335), Notation(QStringLiteral("l_{d}")),
                             Notation(QStringLiteral("l_{b}")), L, c.Fld, c.Flbx, c.FAuslastungLaenge);
        }
        // The interaction result names which of the two Y records to show: tna1 takes the first,
        // tna2 the second. Any other value leaves the pointer null and drops the Y row, while the
        // X row is added regardless.
        const TQuerYAnkerUS* anchorY = r.NachweisAnchorStahl == tna1   ? a.FQuerYAnker1.get()
                                       : r.NachweisAnchorStahl == tna2 ? a.FQuerYAnker2.get()
                                                                       : nullptr;
        if (anchorY)
            row(text(1337, " Y "), anchorY, "V^{ay}_{ua}", P("Φ · V_{sa}"), F, anchorY->FVuaa,
                anchorY->FVsa_phi);
        row(text(1337, " X "), a.FQuerXAnker.get(), "V^{ax}_{ua}", P("Φ · V_{sa}"), F, a.FQuerXAnker->FVuaa,
            a.FQuerXAnker->FVsa_phi);
        // Follows the same selection as the anchor steel, so both Y rows belong to the same one of
        // the two cases.
        const TQuerYAnkerSchieneUS* connectionY = r.NachweisAnchorStahl == tna1 ? a.FQuerYAnkerSchiene1.get()
                                                  : r.NachweisAnchorStahl == tna2
                                                      ? a.FQuerYAnkerSchiene2.get()
                                                      : nullptr;
        if (connectionY)
            row(text(1229, " Y "), connectionY, "V^{ay}_{ua}", P("Φ · V_{s,c}"), F, connectionY->FVuaa,
                connectionY->FVsc_phi);
        row(text(1229, " X "), a.FQuerXAnkerSchiene.get(), "V^{ax}_{ua}", P("Φ · V_{s,c}"), F,
            a.FQuerXAnkerSchiene->FVuaa, a.FQuerXAnkerSchiene->FVsc_phi);
        row(text(1230, " Y "), a.FQuerYPryout.get(), "V^{ay}_{ua}", P("Φ · V_{cp}"), F,
            a.FQuerYPryout->FVuaay, a.FQuerYPryout->FVcp_phi);
        row(text(1230, " X "), a.FQuerXPryout.get(), "V^{ax}_{ua}", P("Φ · V_{cp}"), F,
            a.FQuerXPryout->FVuaax, a.FQuerXPryout->FVcp_phi);

        // When shear reinforcement governs in Y, the ordinary perpendicular rows for c11 and c12
        // are dropped unless non-governing checks are listed. The c21, c22, parallel and QEV rows
        // do not depend on this flag.
        const bool concreteEdge = !a.FBewehrungMassgebendQuerY || listed;
        const auto edge = [&](const TQuerBetonkantenbruchUS& aRecord, const char* aCase) {
            row(text(1231, " ") + QLatin1String(aCase), &aRecord, "V^{ay}_{ua}", P("Φ · V_{cb}"), F,
                aRecord.FVuaa, aRecord.FVcb_phi);
        };
        const auto parallel = [&](const TQuerBetonkantenbruchParallelUS& aRecord, const char* aCase) {
            row(text(1231, " ") + QLatin1String(aCase), &aRecord, "V^{ax}_{ua}", P("Φ · V_{cb}"), F,
                aRecord.FVuaa, aRecord.FVcb_phi);
        };
        if (concreteEdge) edge(*a.FQuerBetonkantenbruch1_1, "perp,c11");
        // CA and US keep this result in separate records, so just the one of the current country
        // is read. The label equals that of the ordinary c11 row; the resistance symbol V_{cb,m}
        // tells the two apart.
        if (canada) {
            const TQuerBetonkantenbruchCAN_QEV& qev = *a.FQuerBetonkantenbruch1_1_CAN_QEV;
            row(text(1231, " perp,c11"), &qev, "V^{ay}_{ua}", NADots("R · V_{cb,m}"), F, qev.FVuaa,
                qev.FVRd_a);
        } else {
            const TQuerBetonkantenbruchUS_QEV& qev = *a.FQuerBetonkantenbruch1_1_USA_QEV;
            row(text(1231, " perp,c11"), &qev, "V^{ay}_{ua}", P("Φ · V_{cb,m}"), F, qev.FVuaa, qev.FVRd_a);
        }
        parallel(*a.FQuerBetonkantenbruchPar1_1, "par,c11");
        if (concreteEdge) edge(*a.FQuerBetonkantenbruch1_2, "perp,c12");
        parallel(*a.FQuerBetonkantenbruchPar1_2, "par,c12");
        edge(*a.FQuerBetonkantenbruch2_1, "perp,c21");
        parallel(*a.FQuerBetonkantenbruchPar2_1, "par,c21");
        edge(*a.FQuerBetonkantenbruch2_2, "perp,c22");
        parallel(*a.FQuerBetonkantenbruchPar2_2, "par,c22");
        if (rebarTailSide == RebarTailSide::Anchor)
            rebarTailRows(*a.FQuerRebarTailsStahl, *a.FQuerRebarTailsVerbund);
        // Counterpart of concreteEdge: with the flag set and listed on, these rows and the c11 and
        // c12 rows stand side by side.
        if (a.FBewehrungMassgebendQuerY || listed) {
            row(text(1767), a.FQuerDozizo_Veda.get(), "V^{a}_{ua}", P("Φ · V_{re}"), F,
                a.FQuerDozizo_Veda->FVed, a.FQuerDozizo_Veda->FVrdRe);
            row(text(1768), a.FQuerDozizo_Ved.get(), "V^{a}_{ua}", P("Φ · V_{re}"), F,
                a.FQuerDozizo_Ved->FVed, a.FQuerDozizo_Ved->FVrdRe);
        }

        // CA raises the Vx term of the power forms to 2.
        const double vxExponent = canada ? 2.0 : r.alphaAnchorBeton;
        // The stored format selects the printed form, and ValueAnchorBeton is passed on as it is.
        // A format without a case adds no row.
        switch (r.NachweisFormatBeton) {
        case nfOhneInteraktion:
        case nfOhneInteraktionV0_2:
            AddInteraktionEinzelwerteNVyVxKurz(1379, r.betaNAnchorBeton, r.betaVyAnchorBeton,
                                               r.betaVxAnchorBeton, r.ValueAnchorBeton);
            break;
        case nfFormel44_2:
            // This two-term sum leaves out betaVx and is shown for the two QEV bracket positions
            // alone; elsewhere the format yields no row.
            if (qevBracket)
                AddInteraktionSummeKurz(1379, r.betaNAnchorBeton, r.betaVyAnchorBeton, r.ValueAnchorBeton);
            break;
        case nfFormel3ThermeDiv1_2:
            AddInteraktionSumme12NVyVxKurz(1379, r.betaNAnchorBeton, r.betaVyAnchorBeton, r.betaVxAnchorBeton,
                                           r.ValueAnchorBeton);
            break;
        case nfFormel3ThermePowerAlpha:
            // The exponents go in the order N, Vy, Vx. With alpha 1.5, for example, CA passes 1.5,
            // 1.5, 2.0 and US passes 1.5, 1.5, 1.5.
            AddInteraktionPotenzNVyVxKurz(1379, r.betaNAnchorBeton, r.betaVyAnchorBeton, r.betaVxAnchorBeton,
                                          r.alphaAnchorBeton, r.alphaAnchorBeton, vxExponent,
                                          r.ValueAnchorBeton, false);
            break;
        case nfFormel3ThermePowerAlphaDiv0_9:
            AddInteraktionPotenzNVyVx09Kurz(1379, r.betaNAnchorBeton, r.betaVyAnchorBeton,
                                            r.betaVxAnchorBeton, r.alphaAnchorBeton, r.alphaAnchorBeton,
                                            vxExponent, r.ValueAnchorBeton, false);
            break;
        case nfInteraktionOhneN0_2:
            AddInteraktionQuerkraftSummeKurz(1379, r.betaNAnchorBeton, r.betaVyAnchorBeton,
                                             r.betaVxAnchorBeton, r.ValueAnchorBeton);
            break;
        default:
            break;
        }
    }
    // The steel-type interaction rows (A28, B11, B12): single values, or the power form with aVxExponent.
    const auto steelInteraction = [&](int32_t aTextId, TNachweisFormat aFormat, double aBeta1, double aBetaVy,
                                      double aBetaVx, double aAlpha, double aVxExponent, double aValue,
                                      bool aM) {
        // Formats other than these two add nothing. The single-value form ignores aVxExponent; the
        // power form uses aAlpha for the first two terms and aVxExponent for the third.
        if (aFormat == nfOhneInteraktion)
            AddInteraktionEinzelwerteKurz(aTextId, aBeta1, aBetaVy, aBetaVx, aAlpha, aValue, aM);
        else if (aFormat == nfLaengs)
            AddInteraktionPotenzNVyVxKurz(aTextId, aBeta1, aBetaVy, aBetaVx, aAlpha, aAlpha, aVxExponent,
                                          aValue, aM);
    };
    // The anchor test is repeated because this call stands outside the anchor block; without it an
    // interaction row would appear with no anchor group above it.
    if (al)
        steelInteraction(1378, r.NachweisFormatStahl, r.betaNAnchorStahl, r.betaVyAnchorStahl,
                         r.betaVxAnchorStahl, r.alphaAnchorStahl, 2.0, r.ValueAnchorStahl, false);

    // Without a load the list ends here with whatever the anchor part has added; the code below
    // relies on dl being non-null.
    if (!dl) return;
    AddKurzHeadline(loadText, dl->GetMaxAuslastung(true, limit, seismic));
    const TDesignLoadUS& d = *dl;
    row(text(1226), d.FZugProfilschenkel.get(), "N_{ua}", P("Φ · N_{sl}"), F, d.FZugProfilschenkel->FNua,
        d.FZugProfilschenkel->FNsl_phi);
    row(text(1227), d.FZugSchraube.get(), "N_{ua}", P("Φ · N_{ss}"), F, d.FZugSchraube->FNua,
        d.FZugSchraube->FNss_phi);
    row(text(1228), d.FZugBiegungSchiene.get(), "M_{mua}", P("Φ · M_{s,flex}"), M, d.FZugBiegungSchiene->FMUa,
        d.FZugBiegungSchiene->FMsflex_phi);
    row(text(20010686), d.FQuerYBiegungQEV.get(), "M^{y}_{ua}", P("Φ · M^{y}_{s,flex}"), M,
        d.FQuerYBiegungQEV->FMuay, d.FQuerYBiegungQEV->FPhiMsy);
    // CA writes this resistance without the y superscript; the values come from the same fields in
    // both cases.
    row(text(1235), d.FQuerSchraube.get(), "V_{ua}", canada ? P("Φ · V_{ss}") : P("Φ · V^{y}_{ss}"), F,
        d.FQuerSchraube->FVua, d.FQuerSchraube->FVss_phi);
    row(text(1237), d.FQuerMitHebelarm.get(), "V_{ua}", P("Φ · V_{ss}"), F, d.FQuerMitHebelarm->FVua,
        d.FQuerMitHebelarm->FVss_phi);
    if (rebarTailSide == RebarTailSide::Load)
        rebarTailRows(*d.FQuerRebarTailsStahl, *d.FQuerRebarTailsVerbund);
    // The load side has its own selection, NachweisLoadRail, which can differ from
    // NachweisAnchorStahl; mixing them up could show the lip record of the other case.
    const TQuerYAufbiegungSchieneUS* lipY = r.NachweisLoadRail == tna1   ? d.FQuerYAufbiegungSchiene1.get()
                                            : r.NachweisLoadRail == tna2 ? d.FQuerYAufbiegungSchiene2.get()
                                                                         : nullptr;
    if (lipY) row(text(1236, " Y "), lipY, "V^{y}_{ua}", P("Φ · V_{sl}"), F, lipY->FVua, lipY->FVsl_phi);
    row(text(1236, " X "), d.FQuerXAufbiegungSchiene.get(), "V^{x}_{ua}", P("Φ · V_{sl}"), F,
        d.FQuerXAufbiegungSchiene->FVua, d.FQuerXAufbiegungSchiene->FVsl_phi);

    steelInteraction(1376, r.NachweisFormatRail, r.betaNLoadRail, r.betaVyLoadRail, r.betaVxLoadRail,
                     r.alphaLoadRail, 2.0, r.ValueLoadRail, false);
    // Uses text 1376 a second time, now with the moment utilisation as first term. For a QEV
    // record the third exponent is alpha as well: in the power form alpha 1.5 gives 1.5, 1.5, 1.5,
    // otherwise 1.5, 1.5, 2.0.
    steelInteraction(1376, r.NachweisFormatFlextureRail, r.betaMFlextureRail, r.betaVyFlextureRail,
                     r.betaVxFlextureRail, r.alphaFlextureRail,
                     d.FQuerYBiegungQEV->FIsQEV ? r.alphaFlextureRail : 2.0, r.ValueFlextureRail, true);
    // The bolt interaction has a single shear term without axis split and depends on no format, so
    // it is added whenever there is a load.
    AddInteraktionPotenzKurz(1377, r.betaNLoadScrew, r.betaVLoadScrew, r.alphaLoadScrew, r.ValueLoadScrew);
}
