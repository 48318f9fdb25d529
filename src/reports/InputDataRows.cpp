// The rows of the input data that the AS 5216, EN 1992-4, European and Hong Kong modules write alike; each
// module's FillEingabedaten puts them together with its own design basis and shear-reinforcement rows.
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "foundation/GetResources.h"
#include "model/Laststellung.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "platform/DelphiFormat.h"
#include "reports/DataModulReportBase.h"
#include "reports/ProjectRows.h"

namespace {

// A catalog value of a data set that may be missing (no channel): 0 then, as a value missing from the
// channel's record reads.
template <class Get> double dataValue(const TCustomDBRailData_EU* aData, Get aGet) {
    return aData ? aGet(*aData) : 0.0;
}

} // namespace

QString TDataModulReportBase::Herstellerverfahren() const {
    return RichResText(20000191);
}

// Every type other than rtsHaken gets text 1319.
QString TDataModulReportBase::StabWort(const TCustomShear& aShear) const {
    return RichResText(aShear.FTypStabHaken == rtsHaken ? 1173 : 1319);
}

// Without aFullLength only the length is written. With it the share follows in whole percent: 150
// of 600 gives 100 · 150 / 600 = 25 %. The full length is the divisor, so a caller that passes one
// must make sure it is not zero.
QString TDataModulReportBase::Verankerungslaenge(const LengthRecord& aLength,
                                                 const LengthRecord* aFullLength) const {
    if (!aFullLength)
        return FillPattern(QStringLiteral("%s = %s"), {RichResText(1031), ReportValueText(aLength)});
    const double share = 100 * aLength.GetValue() / aFullLength->GetValue();
    return FillPattern(
        QStringLiteral("%s = %s (%.f %% %s %s)"),
        {RichResText(1031), ReportValueText(aLength), share, RichResText(20017066), RichResText(20017060)});
}

void TDataModulReportBase::AddKanalZeile() {
    TZRBPosition& p = *ReportedPosition();
    // The same length information feeds the designation and the short-anchor test, so both parts
    // of the row describe the same channel variant.
    const TUserHefInfo info = PositionHefInfo(*ReportedPosition(), FRail);
    const QString designation = TPreCalculation::GetRailNameShort(CatalogRailLengths(), p, info);
    const QString anchors =
        RichResText(TPreCalculation::IsKurzeAnker(FRail, p.ProductMode(), info) ? 20000465 : 20000037);
    const int32_t n = TPreCalculation::GetAnkerAnzahl(FRail, CatalogRailLengths(), p);
    // The designation is plain text and must be escaped before it joins the RTF value; the
    // resource texts come from RichResText and go in as they are.
    QString value =
        EscapeRtfPlainText(designation) +
        FillPattern(QStringLiteral(", l = %s, %d %s"), {ReportValueText(p.Channel().FLaenge), n, anchors});
    // The number of anchors above is derived from the channel and the position, not from the
    // calculation. If the result holds another number, say 4 against 5, text 1415 is added on a
    // new line; without a result there is nothing to compare.
    if (FResult.Result && n != FResult.Result->FAnkeranzahl) value += FRTF->LineBreak() + RichResText(1415);
    AddEingabedaten(GetResText(1305), value);
}

void TDataModulReportBase::AddSchraubeZeile() {
    // A position without a bolt gets no row at all, rather than an empty one.
    if (!FScrew) return;
    const QString name = TPreCalculation::GetScrewName(ReportedPosition()->ProductMode(), FScrew);
    AddEingabedaten(GetResText(1209) + u':',
                    EscapeRtfPlainText(name) + QStringLiteral(", ") +
                        RichResText(FScrew->GetVerfuegbarkeit() == svLager ? 1063 : 1064));
}

// Writes up to two rows: an empty approval drops its row, while the method row is written in any
// case. The approval is escaped here but aMethod is inserted unchanged, so the caller has to pass
// it as finished RTF text.
void TDataModulReportBase::AddBemessungZeilen(int32_t aBasisId, const QString& aApproval,
                                              const QString& aMethod) {
    if (!aApproval.isEmpty()) AddEingabedaten(GetResText(20000200) + u':', EscapeRtfPlainText(aApproval));
    QString method = RichResText(aBasisId);
    if (!aMethod.isEmpty()) method += QStringLiteral(", ") + aMethod;
    AddEingabedaten(GetResText(20000201) + u':', method);
}

// Writes the anchorage rows in two independent steps. The first depends on the anchor type and
// gives either the bar length, with the diameter on request, or the effective depth; the second
// adds a row for channels suited to rebar tails. The caller picks the data set for the first step
// only, as the second reads the channel's CEN data.
void TDataModulReportBase::AddVerankerungZeilen(const TCustomDBRailData_EU* aRebarAnchorData,
                                                bool aDiameter) {
    const QString equals = QStringLiteral(" = ");
    // Without a channel the test fails and the effective depth is written. A missing data set does
    // not suppress the rows of this branch; their values then read 0.
    if (FRail && FRail->GetAnkertyp() == atRT) {
        const double lb = dataValue(aRebarAnchorData, [](const auto& d) { return d.GetRebarAnchor_lb(); });
        const double ds = dataValue(aRebarAnchorData, [](const auto& d) { return d.GetRebarAnchor_ds(); });
        AddEingabedaten(GetResText(20000331), u'l' + FRTF->Sub(QStringLiteral("b")) + equals +
                                                  FormatNumber(QStringLiteral("%g"), lb));
        if (aDiameter)
            AddEingabedaten(GetResText(20000355), u'd' + FRTF->Sub(QStringLiteral("s")) +
                                                      FillPattern(QStringLiteral(" = %.0f mm"), {ds}));
    } else {
        const LengthRecord hef = TPreCalculation::GetProfilHef(ReportedPosition()->ProductMode(),
                                                               PositionHefInfo(*ReportedPosition(), FRail));
        AddEingabedaten(GetResText(1306),
                        u'h' + FRTF->Sub(QStringLiteral("ef")) + equals + ReportValueText(hef));
    }
    // This is not an alternative to the branches above, so its row can follow either of them.
    if (FRail && FRail->GetIsGeeignetFuerRebarTails()) {
        const double l12 = dataValue(FRail->CEN(), [](const auto& d) { return d.GetRebartail_l_12(); });
        AddEingabedaten(GetResText(20000461), u'l' + FRTF->Sub(QStringLiteral("b")) + equals +
                                                  FormatNumber(QStringLiteral("%g"), l12));
    }
}

void TDataModulReportBase::AddMontageZeilen() {
    const TZRBPosition& p = *ReportedPosition();
    const TParameterGeometry& g = p.Geometry();
    QString value;
    // Four cases come from two flags. With IsKonsole the stand-off distance appears only if
    // FAbstandsmontage is set, and the thickness is part of both patterns. Otherwise the distance
    // is written in both cases, as 0 mm with text 1308 when there is no stand-off, and α_M only
    // with one.
    if (g.IsKonsole()) {
        if (g.FAbstandsmontage)
            value = FillPattern(QStringLiteral("%s, %s = %s, %s = %s"),
                                {RichResText(1620), RichResText(1619), ReportValueText(g.FAnbauteildicke),
                                 RichResText(1622), ReportValueText(g.FAbstand)});
        else
            value = FillPattern(QStringLiteral("%s, %s = %s"),
                                {RichResText(1621), RichResText(1619), ReportValueText(g.FAnbauteildicke)});
    } else {
        if (g.FAbstandsmontage)
            value =
                FillPattern(QStringLiteral("%s = %s, α"), {RichResText(1139), ReportValueText(g.FAbstand)}) +
                FRTF->Sub(QStringLiteral("M")) + FillPattern(QStringLiteral(" = %.1f"), {g.FAlphaM});
        else
            value = FillPattern(QStringLiteral("%s = 0 mm (%s)"), {RichResText(1139), RichResText(1308)});
        // The thickness is appended after the inner branch because both of its cases need it.
        value +=
            FillPattern(QStringLiteral(", %s = %s"), {RichResText(1138), ReportValueText(g.FAnbauteildicke)});
    }
    AddEingabedaten(GetResText(1307), value);
    // Leaves the method for every other channel position, so a row meant for all positions has to
    // be added before this line. For two rails, slotted layouts other than llt4a and llt4b get no
    // extra row either.
    if (g.FChannelPosition != cpTwoRailsBracket) return;
    const TLanglochType slotted = p.Bracket().FLayoutSlotted;
    if (slotted == llt4a || slotted == llt4b)
        AddEingabedaten(GetResText(20000804) + u':', RichResText(slotted == llt4a ? 20000807 : 20000806));
}

// Builds one long value whose parts are separated by commas and RTF line breaks. The caller
// supplies the subscript of the strength and decides with aCube whether the cube strength follows;
// the other parts depend on the position and the channel alone.
void TDataModulReportBase::AddBetonZeile(const QString& aStrengthIndex, bool aCube) {
    const TZRBPosition& p = *ReportedPosition();
    const TParameterGeometry& g = p.Geometry();
    const TParameterMaterial& m = p.Material();
    const QString br = FRTF->LineBreak();
    const QString comma = QStringLiteral(", ");
    QString value = EscapeRtfPlainText(m.BetongueteAsString()) + comma;
    // The density is shown only where the concrete is not normal concrete.
    if (!m.IsNormalBeton()) value += QStringLiteral("ρ = ") + ReportValueText(m.FBetonRohdichte) + comma;
    value += RichResText(m.FGerissen ? 1090 : 1091) + comma + br;
    value += u'f' + FRTF->Sub(aStrengthIndex) +
             FillPattern(QStringLiteral(" = %s, "), {ReportValueText(m.Getfck(p.ProductMode()))});
    if (aCube)
        value += u'f' + FRTF->Sub(QStringLiteral("ck,cube")) +
                 FillPattern(QStringLiteral(" = %s, "), {ReportValueText(m.Getfck_cube(p.ProductMode()))});
    value += FillPattern(QStringLiteral("h = %s, "), {ReportValueText(g.FBetonDicke)}) + br;
    value += FillPattern(QStringLiteral("c = %s, c"), {ReportValueText(g.FBetondeckung)}) +
             FRTF->Sub(QStringLiteral("s")) +
             FillPattern(QStringLiteral(" = %s"), {ReportValueText(g.FBetondeckung)});
    // Text 1627 is added when the member is thinner than the installation height plus the cover.
    // With a height of 100 and a cover of 30 the limit is 130: a thickness of 120 leaves only 20
    // and is marked, while exactly 130 is not. The bracket shows the required cover of 30, not the
    // limit of 130.
    if (g.FBetonDicke <
        TPreCalculation::GetRailHinst(p.ProductMode(), PositionHefInfo(*ReportedPosition(), FRail)) +
            g.FBetondeckung)
        value += u' ' + RichResText(1627) +
                 FillPattern(QStringLiteral(" (< %s)"), {ReportValueText(g.FBetondeckung)});
    const QString c = QStringLiteral("c");
    // Each edge distance is passed with its FHas flag, because the length alone does not tell
    // whether that edge exists. The c2 values go through GetXLaengeText and carry "-x" in their
    // symbol.
    value += comma + br + GetLaengeText(c + FRTF->Sub(QStringLiteral("1,1")), g.FHasC1_1, g.FC1_1Schiene) +
             comma + GetLaengeText(c + FRTF->Sub(QStringLiteral("1,2")), g.FHasC1_2, g.FC1_2Schiene) + comma +
             br +
             GetXLaengeText(c + FRTF->Sub(QStringLiteral("2,1")) + QStringLiteral("-x"), g.FHasC2_1,
                            g.FC2_1Schiene) +
             comma +
             GetXLaengeText(c + FRTF->Sub(QStringLiteral("2,2")) + QStringLiteral("-x"), g.FHasC2_2,
                            g.FC2_2Schiene);
    // The part is written even without a channel or its CEN data and then reads 0 mm.
    const double overhang =
        dataValue(FRail ? FRail->CEN() : nullptr, [](const auto& d) { return d.GetSchienenueberstand(); });
    value += br + FillPattern(QStringLiteral("%s = %.0f mm"), {RichResText(1440), overhang});
    if (p.ReinforcementSplitting().FEnabled) value += comma + br + RichResText(20000470);
    AddEingabedaten(GetResText(1309), value);
}

// Writes two rows, one for the surface reinforcement and one for the tension reinforcement. Both
// appear in any case; aWithShare changes only how the anchorage length in the second is shown.
void TDataModulReportBase::AddBewehrungZeilen(bool aWithShare) {
    const TZRBPosition& p = *ReportedPosition();
    QString surface;
    // There is no default branch, so a type added to the enumeration needs its own case here;
    // until then its row would have an empty value.
    switch (p.ReinforcementArea().GetBewehrungsTypEU()) {
    case btKeine:
        surface = RichResText(1409);
        break;
    case btNormal:
        surface = RichResText(1410);
        break;
    case btDicht:
        surface = RichResText(1411);
        break;
    }
    AddEingabedaten(GetResText(1310), surface);

    const TParameterReinforcementTension& t = p.ReinforcementTension();
    // This text stays as the whole value when the tension reinforcement is switched off.
    QString tension = RichResText(1313);
    if (t.FEnabled) {
        tension =
            FillPattern(QStringLiteral("%d %s, %s, f"), {int(t.FAnzahlProBolzen), RichResText(1314),
                                                         EscapeRtfPlainText(t.VerbundbereichAsString())}) +
            FRTF->Sub(QStringLiteral("yk")) +
            FillPattern(QStringLiteral(" = %s, ø = %s"),
                        {ReportValueText(t.Ffyk), ReportValueText(t.Getds(p.ProductMode()))});
        // The anchorage length belongs to a calculated load position, so it is added only if there
        // is one and its reinforcement governs in tension. With aWithShare it is set against
        // FLsytb_Zug and gets a percentage; otherwise the length stands alone after a comma.
        if (FResult.LS && FResult.LS->FBewehrungMassgebendN) {
            if (aWithShare)
                tension +=
                    FRTF->LineBreak() + Verankerungslaenge(FResult.LS->Flb_Zug, &FResult.LS->FLsytb_Zug);
            else
                tension += QStringLiteral(", ") + FRTF->LineBreak() +
                           Verankerungslaenge(FResult.LS->Flb_Zug, nullptr);
        }
    }
    AddEingabedaten(GetResText(1311), tension);
}

// Each source may be missing on its own: without a load position the tension is 0, and without a
// channel or its EN 1992-4 data length and diameter read 0.0 mm. The text is put together in full
// in all these cases.
QString TDataModulReportBase::QEVHinweis() const {
    const double tension = FResult.LS ? FResult.LS->Ankerlasten().GetTMax_QEV() : 0.0;
    const TCustomDBRailData_EU* data = FRail ? FRail->EN1992_4() : nullptr;
    const double length = dataValue(data, [](const auto& d) { return d.GetStabLaenge_QEV(); });
    const double diameter = dataValue(data, [](const auto& d) { return d.GetStabDurchmesser_QEV(); });
    return RichResText(20007800, {tension}) + FRTF->LineBreak() + QStringLiteral("ZRB-EC: ") +
           RichResText(20007805) +
           FillPattern(QStringLiteral(", %s = %.1f mm"), {RichResText(1024), length}) +
           FillPattern(QStringLiteral(", %s = %.1f mm"), {RichResText(1212), diameter});
}

void TDataModulReportBase::AddBrandZeile() {
    const TParameterChannelLoad& loads = ReportedPosition()->Loads();
    // A position without a fire rating gets no row.
    if (loads.FFeuerwiderstandsdauer == fwdNone) return;
    AddEingabedaten(GetResText(20000018) + u':',
                    RichResText(20000019) + QStringLiteral(" = ") + loads.FeuerwiderstandsdauerToString() +
                        QStringLiteral(", ") + RichResText(20000020) + QStringLiteral(" = ") +
                        EscapeRtfPlainText(loads.BeflammungsrichtungToString()));
}

// The one shear-reinforcement row: across the channel only; rebar-tail channels show text 1313.
QString TDataModulReportBase::SchubbewehrungText() const {
    const TZRBPosition& position = *dmZRB->CurrentPosition();
    const TParameterReinforcementShear& shear = position.ReinforcementShear();
    const TProductMode mode = position.ProductMode();
    // Past this point at least one kind of shear reinforcement is enabled, but not necessarily
    // regular or Zulage bars, which is why both are tested again below.
    if ((FRail && FRail->GetIsGeeignetFuerRebarTails()) || !shear.HasEnabledAndZulageOrRegularOrRandstabY())
        return RichResText(1313);
    // Strength, bond, bar word and diameter are read from the regular record even if only the
    // Zulage is enabled; the Zulage record contributes its flag and its number of bars per bolt.
    const TRegularY& regular = shear.RegularY();
    const TZulageY& zulage = shear.ZulageY();
    const QString br = FRTF->LineBreak();
    QString value =
        u'f' + FRTF->Sub(QStringLiteral("yk")) +
        FillPattern(QStringLiteral(" = %s, %s, "),
                    {ReportValueText(regular.Ffyk), EscapeRtfPlainText(regular.VerbundbereichAsString())});
    if (regular.HasEnabledAndRandStab())
        value += FillPattern(QStringLiteral("%s: ø = %s, "),
                             {RichResText(1315), ReportValueText(regular.Getdsl(mode))}) +
                 br;
    else
        value += RichResText(1316) + QStringLiteral(", ") + br;
    // Reached with neither kind enabled when the edge bar alone let the value pass the first test.
    // The text ends here, without a diameter or an anchorage length.
    if (!regular.FEnabled && !zulage.FEnabled) return value + RichResText(1318);
    // The Zulage takes precedence: if both kinds are enabled, the number of bars per bolt is
    // written and the spacing a of the regular bars is not.
    if (zulage.FEnabled)
        value += FillPattern(QStringLiteral("%d %s %s"),
                             {int(zulage.FAnzahlProBolzen), StabWort(regular), RichResText(1317)});
    else
        value += FillPattern(QStringLiteral("%s: a = %s"), {StabWort(regular), ReportValueText(regular.Fa)});
    value += FillPattern(QStringLiteral(", ø = %s"), {ReportValueText(regular.Getds(mode))});
    const TCustomLaststellung* ls = FResult.LS;
    // One governing direction is enough, and the same length is written for x and y. The null
    // argument leaves out the percentage.
    if (ls && (ls->FBewehrungMassgebendQuerX || ls->FBewehrungMassgebendQuerY))
        value += QStringLiteral(", ") + br + Verankerungslaenge(ls->Flb_Quer_RegularY, nullptr);
    return value;
}
