// The input data of the North-American modules (FillEingabedaten): channel, bolt, design basis, embedment,
// installation, concrete, reinforcement and seismic rows, in the units and texts of each code.
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBScrew.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "reports/DataModulReport_US.h"
#include "reports/NorthAmericanProfile.h"
#include "reports/ProjectRows.h"

namespace {

// The evaluation-report reference of the channel product, shown in its row.
const QString kEvaluationReport = QStringLiteral("ER-ZRB-01");

// A value of the module's own channel data; 0 without data, as for a value the catalog does not hold.
template <class Get> double ownValue(const NorthAmericanProfile& aProfile, const TDBRail* aRail, Get aGet) {
    // The getter runs only when there are data, which lets the lambdas passed in take a reference
    // without a test of their own.
    const TDBRailData_US* data = aProfile.OwnData(aRail);
    return data ? aGet(*data) : 0.0;
}

} // namespace

// Dereferences the reported position without a test, as the other methods of the input data do, so
// a position must be set before any of them runs.
TUserHefInfo TDataModulReportUSFamily::UserHefInfo() const {
    return PositionHefInfo(*ReportedPosition(), FRail);
}

// The stored number is read as inches in the imperial module and as millimetres in the other two.
// The metric US module still names US bar sizes; Canada has its own size table. The empty text at
// the end is reached only by a code outside the three cases.
QString TDataModulReportUSFamily::BarSizeText(const LengthRecord& aDiameter) const {
    const double d = aDiameter.GetValue();
    switch (Profile().code) {
    case NorthAmericanCode::USImperial:
        return TCustomReinforcement::GetBarSizeUSToStr(TCustomReinforcement::GetInToBarSize(d));
    case NorthAmericanCode::USMetric:
        return TCustomReinforcement::GetBarSizeUSToStr(TCustomReinforcement::GetMmToBarSize(d));
    case NorthAmericanCode::Canada:
        return TCustomReinforcement::GetBarSizeCAToStr(TCustomReinforcement::GetMmToBarSizeCA(d));
    }
    return QString();
}

// True drops the evaluation-report row and extends the design-basis text instead, see
// FillEingabedaten(). The missing rail is tested before the positions, so without a rail even a
// two-rail bracket gives false.
bool TDataModulReportUSFamily::OhneBewertungsbericht() const {
    const TZRBPosition& p = *ReportedPosition();
    const TChannelPosition where = p.Geometry().FChannelPosition;
    if (!FRail) return false;
    if (FRail->GetIsGeeignetFuerRebarTails() || FRail->GetAnkertyp() == atRT) return true;
    if (TPreCalculation::IsKurzeAnker(FRail, p.ProductMode(), UserHefInfo())) {
        // Normal and lightweight concrete have separate approvals for short anchors. A rail
        // approved for normal concrete alone is covered there, but gives true in lightweight
        // concrete.
        const bool covered = p.Material().IsNormalBeton() ? FRail->GetUSZulassungKurzeAnker()
                                                          : FRail->GetUSZulassungKurzeAnker_SLWC();
        if (!covered) return true;
    }
    if (where == cpTwoRailsBracket || where == cpTwoRailsEqualLoads) return true;
    // The QEV positions count in the metric modules only; the two-rail positions above count in
    // each module.
    return Profile().Metric() && (where == cpTopOfSlabBracket_QEV || where == cpGeneralBracket_QEV);
}

QString TDataModulReportUSFamily::EingabeKanal() const {
    TZRBPosition& p = *ReportedPosition();
    const TUserHefInfo info = UserHefInfo();
    int32_t anchors = 20000037;
    // The anchor type is asked first, so an atS rail keeps text 20000489 even if its anchors would
    // count as short.
    if (FRail && FRail->GetAnkertyp() == atS)
        anchors = 20000489;
    else if (TPreCalculation::IsKurzeAnker(FRail, p.ProductMode(), info))
        anchors = 20000465;
    const int32_t n = TPreCalculation::GetAnkerAnzahl(FRail, CatalogRailLengths(), p);
    // The short name is plain text and is escaped before it joins the formatted row; the resource
    // text comes through RichResText() and must not be escaped again.
    QString value = EscapeRtfPlainText(TPreCalculation::GetRailNameShort(CatalogRailLengths(), p, info)) +
                    FillPattern(Profile().Metric() ? QStringLiteral(", l = %s, %d %s")
                                                   : QStringLiteral(", l = %s*, %d %s"),
                                {ReportValueText(p.Channel().FLaenge), n, RichResText(anchors)});
    // The count n comes from the present input, FAnkeranzahl from the last result. If they differ,
    // say 3 against 4, text 1415 is added on a new line. Without a result there is nothing to
    // compare.
    if (FResult.Result && n != FResult.Result->FAnkeranzahl) value += FRTF->LineBreak() + RichResText(1415);
    return value;
}

// Brackets return early with their own wording and never show the α value. Other positions give
// the stand-off distance, then α if there is a stand-off, then the thickness of the fixture.
QString TDataModulReportUSFamily::EingabeMontage() const {
    const TParameterGeometry& g = ReportedPosition()->Geometry();
    const bool metric = Profile().Metric();
    if (g.IsKonsole()) {
        if (g.FAbstandsmontage)
            return FillPattern(QStringLiteral("%s, %s = %s, %s = %s"),
                               {RichResText(1620), RichResText(1619), ReportValueText(g.FAnbauteildicke),
                                RichResText(1622), ReportValueText(g.FAbstand)});
        return FillPattern(QStringLiteral("%s, %s = %s"),
                           {RichResText(1621), RichResText(1619), ReportValueText(g.FAnbauteildicke)});
    }
    QString value;
    // Without stand-off installation the distance is written as a literal 0, whatever FAbstand
    // still holds.
    if (!g.FAbstandsmontage)
        value = FillPattern(metric ? QStringLiteral("%s = 0 mm (%s)") : QStringLiteral("%s = 0 in (%s)"),
                            {RichResText(1139), RichResText(1308)});
    else if (Profile().code == NorthAmericanCode::USMetric)
        value = FillPattern(QStringLiteral("%s = %.0f mm, α"), {RichResText(1139), g.FAbstand.GetValue()});
    else
        value = FillPattern(QStringLiteral("%s = %s, α"), {RichResText(1139), ReportValueText(g.FAbstand)});
    // Completes the text above, which ends in a bare "α" under this same condition. A distance of
    // 25 mm and a factor of 2 read "= 25 mm, α", then the index M, then " = 2.0". Both conditions
    // must change together.
    if (g.FAbstandsmontage)
        value += FRTF->Sub(QStringLiteral("M")) + FillPattern(QStringLiteral(" = %.1f"), {g.FAlphaM});
    return value +
           FillPattern(QStringLiteral(", %s = %s"), {RichResText(1138), ReportValueText(g.FAnbauteildicke)});
}

// Builds one long text from left to right, with commas and line breaks placed by hand between the
// parts, so moving a part means moving its separators too.
QString TDataModulReportUSFamily::EingabeBeton() const {
    const TZRBPosition& p = *ReportedPosition();
    const TParameterGeometry& g = p.Geometry();
    const TParameterMaterial& m = p.Material();
    const NorthAmericanCode code = Profile().code;
    const bool canada = code == NorthAmericanCode::Canada;
    const QString br = FRTF->LineBreak();
    const QString comma = QStringLiteral(", ");
    // The unit psi follows the grade in both US modules, also in the metric one, where the
    // strength further on is printed in N/mm². The Canadian grade gets no unit here.
    QString value = EscapeRtfPlainText(m.BetongueteAsString()) + (canada ? comma : QStringLiteral(" psi, "));
    if (!m.IsNormalBeton()) {
        // Any lightweight type other than ctSandLightweight takes the second text of the pair.
        const bool sand = m.FLightweightConcreteType == ctSandLightweight;
        value += RichResText(canada ? (sand ? 20000263 : 20000823) : (sand ? 1682 : 20000822)) + comma;
    }
    value += RichResText(m.FGerissen ? 1090 : 1091) + comma + br;
    const StressRecord fc = m.Getfck_cube(p.ProductMode());
    value += QStringLiteral("f'") + FRTF->Sub(QStringLiteral("c"));
    switch (code) {
    case NorthAmericanCode::USImperial:
        value += FillPattern(QStringLiteral(" = %s, h = %s, "),
                             {ReportValueText(fc), ReportValueText(g.FBetonDicke)});
        break;
    case NorthAmericanCode::USMetric:
        // Printed without decimals, so a strength of 27.6 appears as 28; the stored value is
        // unchanged.
        value += FillPattern(QStringLiteral(" = %.0f N/mm², h = %.0f mm, "),
                             {fc.GetValue(), g.FBetonDicke.GetValue()});
        break;
    case NorthAmericanCode::Canada:
        value += FillPattern(QStringLiteral(" = %.0f MPa, h = %.0f mm, "),
                             {fc.GetValue(), g.FBetonDicke.GetValue()});
        break;
    }
    value += br;
    // c and c_s both show the cover.
    const QString cs = FRTF->Sub(QStringLiteral("s"));
    if (Profile().Metric())
        value += FillPattern(QStringLiteral("c = %.0f mm, c"), {g.FBetondeckung.GetValue()}) + cs +
                 FillPattern(QStringLiteral(" = %.0f mm"), {g.FBetondeckung.GetValue()});
    else
        value += FillPattern(QStringLiteral("c = %s, c"), {ReportValueText(g.FBetondeckung)}) + cs +
                 FillPattern(QStringLiteral(" = %s"), {ReportValueText(g.FBetondeckung)});
    // Adds a remark when the slab is thinner than the installed height plus the cover. With an
    // installed height of 94 mm and a cover of 30 mm, a slab of 120 mm gets the remark and one of
    // 124 mm does not, because the comparison is strict.
    if (g.FBetonDicke < TPreCalculation::GetRailHinst(p.ProductMode(), UserHefInfo()) + g.FBetondeckung)
        value += u' ' + RichResText(1627) +
                 FillPattern(QStringLiteral(" (< %s)"), {ReportValueText(g.FBetondeckung)});
    const auto ca = [&](const char* aIndex) { return u'c' + FRTF->Sub(QLatin1String(aIndex)); };
    value += comma + br + GetLaengeText(ca("a1,1"), g.FHasC1_1, g.FC1_1Schiene) + comma +
             GetLaengeText(ca("a1,2"), g.FHasC1_2, g.FC1_2Schiene) + comma + br +
             GetXLaengeText(ca("a2,1"), g.FHasC2_1, g.FC2_1Schiene) + comma +
             GetXLaengeText(ca("a2,2"), g.FHasC2_2, g.FC2_2Schiene);
    // Comes from the module's own channel data. Without them the value is 0 and the row still
    // appears, as "0.000 in*" in imperial units.
    const double overhang =
        ownValue(Profile(), FRail, [](const TDBRailData_US& d) { return d.GetSchienenueberstand(); });
    value += br + FillPattern(Profile().Metric() ? QStringLiteral("%s = %.0f mm")
                                                 : QStringLiteral("%s = %.3f in*"),
                              {RichResText(1440), overhang});
    // Mentioned here only when enabled. Its absence is reported by EingabeZugbewehrung(), and
    // there just when the tension reinforcement is off too.
    if (p.ReinforcementSplitting().FEnabled) value += comma + br + RichResText(20000470);
    return value;
}

QString TDataModulReportUSFamily::EingabeZugbewehrung() const {
    const TZRBPosition& p = *ReportedPosition();
    const TParameterReinforcementTension& t = p.ReinforcementTension();
    // Disabled tension reinforcement ends the row here, so the bar data below are never printed
    // from leftover input.
    if (!t.FEnabled) {
        QString value = RichResText(1313);
        if (!p.ReinforcementSplitting().FEnabled) value += QStringLiteral(" ,") + RichResText(20000475);
        return value;
    }
    const QString fy = u'f' + FRTF->Sub(QStringLiteral("y"));
    const QString size = BarSizeText(t.Getds(p.ProductMode()));
    QString value =
        Profile().Metric()
            ? FillPattern(QStringLiteral("%d %s, %s = %s, %s"),
                          {int(t.FAnzahlProBolzen), RichResText(1314), fy, ReportValueText(t.Ffyk), size})
            : FillPattern(QStringLiteral("%d %s, %s = %.0f psi, %s"),
                          {int(t.FAnzahlProBolzen), RichResText(1314), fy, t.Ffyk.GetValue(), size});
    // The anchorage length appears only if the result says this reinforcement governs in tension.
    // Before a calculation FResult.LS is null and the row ends with the bar size.
    if (FResult.LS && FResult.LS->FBewehrungMassgebendN)
        value +=
            QStringLiteral(", ") + FRTF->LineBreak() +
            FillPattern(QStringLiteral("%s = %s"), {RichResText(1031), ReportValueText(FResult.LS->Flb_Zug)});
    return value;
}

// Has two separate parts. The QEV brackets describe the bars that belong to the channel and
// return; other positions describe the shear reinforcement entered by the user.
QString TDataModulReportUSFamily::EingabeSchubbewehrung() const {
    const TZRBPosition& p = *ReportedPosition();
    const TChannelPosition where = p.Geometry().FChannelPosition;
    const QString br = FRTF->LineBreak();
    const bool metric = Profile().Metric();
    if (where == cpTopOfSlabBracket_QEV || where == cpGeneralBracket_QEV) {
        // The tension is taken from the calculated anchor loads and shows as 0 while there is no
        // result.
        const double tension = FResult.LS ? FResult.LS->Ankerlasten().GetTMax_QEV() : 0.0;
        QString value = RichResText(metric ? 20007800 : 20007801, {tension});
        TQEVStabtyp bar = p.Channel().FQEVStabtyp;
        if (Profile().Canada()) bar = QEV_CANStab; // the Canadian bar whatever the type says
        // With another bar type the row consists of the tension text alone, without length and
        // diameter.
        if (bar != QEV_CANStab && bar != QEV_USStab) return value;
        const bool us = bar == QEV_USStab;
        const double length =
            ownValue(Profile(), FRail, [](const TDBRailData_US& d) { return d.GetStabLaenge_QEV(); });
        // The length is read the same way for both bars, but the diameter has a getter of its own
        // for the US bar. The flag is captured by value because the lambda takes just the data.
        const double diameter = ownValue(Profile(), FRail, [us](const TDBRailData_US& d) {
            return us ? d.GetStabDurchmesser_QEV_Supervisor() : d.GetStabDurchmesser_QEV();
        });
        const QString item = metric ? QStringLiteral(", %s = %.1f mm") : QStringLiteral(", %s = %.1f in");
        return value + br + QStringLiteral("ZRB-EC: ") + RichResText(us ? 20007807 : 20007806) +
               FillPattern(item, {RichResText(1024), length}) +
               FillPattern(item, {RichResText(1212), diameter});
    }
    const TParameterReinforcementShear& shear = p.ReinforcementShear();
    // A rail for rebar tails reports text 1313 even if shear reinforcement is enabled in the
    // input. It is the same text that stands for disabled tension reinforcement.
    if ((FRail && FRail->GetIsGeeignetFuerRebarTails()) || !shear.HasEnabledAndZulageOrRegularOrRandstabY())
        return RichResText(1313);
    // f_y, the kind and the bar size come from the regular reinforcement also when only the supplementary one
    // is enabled.
    const TRegularY& regular = shear.RegularY();
    const TZulageY& zulage = shear.ZulageY();
    const TProductMode mode = p.ProductMode();
    const QString fy = u'f' + FRTF->Sub(QStringLiteral("y"));
    QString value = metric ? FillPattern(QStringLiteral("%s = %s, "), {fy, ReportValueText(regular.Ffyk)})
                           : FillPattern(QStringLiteral("%s = %.0f psi, "), {fy, regular.Ffyk.GetValue()});
    if (regular.HasEnabledAndRandStab())
        value +=
            FillPattern(QStringLiteral("%s: %s, "), {RichResText(1315), BarSizeText(regular.Getdsl(mode))}) +
            br;
    else
        value += RichResText(1316) + QStringLiteral(", ") + br;
    // Neither regular nor supplementary bars are enabled: the row closes with text 1318 and gives
    // no kind, number or spacing.
    if (!regular.FEnabled && !zulage.FEnabled) return value + RichResText(1318);
    const QString kind = RichResText(regular.FTypStabHaken == rtsHaken ? 1173 : 1319);
    // The supplementary reinforcement takes precedence. With both enabled the row shows its number
    // per bolt, and the spacing a of the regular bars is left out.
    if (zulage.FEnabled)
        value +=
            FillPattern(QStringLiteral("%d %s %s"), {int(zulage.FAnzahlProBolzen), kind, RichResText(1317)});
    else
        value += FillPattern(QStringLiteral("%s: a = %s"), {kind, ReportValueText(regular.Fa)});
    value += FillPattern(QStringLiteral(", %s"), {BarSizeText(regular.Getds(mode))});
    // Governing in either direction is enough, but the length printed is that of the regular y
    // reinforcement in both cases.
    if (FResult.LS && (FResult.LS->FBewehrungMassgebendQuerX || FResult.LS->FBewehrungMassgebendQuerY))
        value += QStringLiteral(", ") + br +
                 FillPattern(QStringLiteral("%s = %s"),
                             {RichResText(1031), ReportValueText(FResult.LS->Flb_Quer_RegularY)});
    return value;
}

// Adds the rows in the order of the calls, so moving a call moves a row. Labels are passed as
// plain text and values as formatted text, which is why plain names are escaped before they go in
// as values. An empty label continues the row above.
void TDataModulReportUSFamily::FillEingabedaten() {
    const TZRBPosition& p = *ReportedPosition();
    const NorthAmericanProfile& profile = Profile();
    const bool metric = profile.Metric();
    AddEingabedaten(GetResText(1305), EingabeKanal());
    // Without a bolt the row is left out rather than shown empty.
    if (FScrew) {
        QString bolt = EscapeRtfPlainText(TPreCalculation::GetScrewName(p.ProductMode(), FScrew));
        bolt += QStringLiteral(", ") + RichResText(FScrew->GetVerfuegbarkeit() == svLager ? 1063 : 1064);
        AddEingabedaten(GetResText(1209) + u':', bolt);
    }
    QString method = RichResText(profile.Canada() ? 20000269 : 20000474);
    // Exactly one of two things happens: the design basis gets the extra text 20000191, or the
    // report reference gets a row of its own. That row is added here and so stands above the
    // design basis, which is added afterwards.
    if (OhneBewertungsbericht())
        method += QStringLiteral(", ") + RichResText(20000191);
    else
        AddEingabedaten(GetResText(20000200) + u':', EscapeRtfPlainText(kEvaluationReport));
    AddEingabedaten(GetResText(20000201) + u':', method);

    // The caller's pattern carries both unit and precision because they differ: in imperial units
    // a rebar anchor of 12 reads "= 12 in", while rebar tails of 12 read "= 12.000 in".
    const auto lb = [&](double aValue, const char* aPattern) {
        return u'l' + FRTF->Sub(QStringLiteral("b")) + FillPattern(QLatin1String(aPattern), {aValue});
    };
    // Rebar anchors are described by l_b and the bar diameter. Other anchors, and the case without
    // a rail, show h_ef instead.
    if (FRail && FRail->GetAnkertyp() == atRT) {
        const double l =
            ownValue(profile, FRail, [](const TDBRailData_US& d) { return d.GetRebarAnchor_lb(); });
        const double d =
            ownValue(profile, FRail, [](const TDBRailData_US& d) { return d.GetRebarAnchor_ds(); });
        AddEingabedaten(GetResText(20000331), lb(l, metric ? " = %.0f mm" : " = %.0f in"));
        AddEingabedaten(
            GetResText(20000355),
            u'd' + FRTF->Sub(profile.Canada() ? QStringLiteral("cs") : QStringLiteral("s")) +
                FillPattern(metric ? QStringLiteral(" = %.0f mm") : QStringLiteral(" = %.3f in"), {d}));
    } else {
        const LengthRecord hef = TPreCalculation::GetProfilHef(p.ProductMode(), UserHefInfo());
        const QString h = u'h' + FRTF->Sub(QStringLiteral("ef"));
        AddEingabedaten(GetResText(1306),
                        profile.code == NorthAmericanCode::USMetric
                            ? h + FillPattern(QStringLiteral(" = %.0f mm"), {hef.GetValue()})
                            : h + FillPattern(QStringLiteral(" = %s"), {ReportValueText(hef)}));
    }
    // Tested apart from the anchor type, so this row comes in addition to the rows above.
    if (FRail && FRail->GetIsGeeignetFuerRebarTails()) {
        const double l =
            ownValue(profile, FRail, [](const TDBRailData_US& d) { return d.GetRebartail_l_12(); });
        AddEingabedaten(GetResText(20000461), lb(l, metric ? " = %.0f mm" : " = %.3f in"));
    }
    AddEingabedaten(GetResText(1307), EingabeMontage());
    AddEingabedaten(GetResText(1309), EingabeBeton());
    AddEingabedaten(GetResText(1311), EingabeZugbewehrung());
    AddEingabedaten(GetResText(1312), EingabeSchubbewehrung());

    const TParameterChannelLoad& loads = p.Loads();
    // Categories A and B end the list here, so an option still stored in FSeismicType is not
    // printed for them.
    if (loads.FSeismicKategorieType == seikAB) {
        AddEingabedaten(GetResText(1734) + u':', RichResText(1735));
        AddEingabedaten(QString(), RichResText(1751));
        return;
    }
    if (loads.FSeismicKategorieType == seikCDEF) AddEingabedaten(GetResText(1734) + u':', RichResText(1736));
    switch (loads.FSeismicType) {
    case seiOptionB:
        AddEingabedaten(QString(), RichResText(1731));
        break;
    case seiOptionC:
        AddEingabedaten(QString(), RichResText(1732));
        break;
    case seiOptionD:
        AddEingabedaten(QString(), RichResText(1733));
        break;
    default:
        break;
    }
}
