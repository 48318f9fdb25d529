// The overall result (FillGesamtergebnis) and the summary (FillZusammenfassung) of the North-American
// modules: the verdict rows, the memo, the approval notes and the notes under which the result holds.
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBScrew.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterNachweisUS.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "report/engine/ReportLayout.h"
#include "reports/DataModulReport_US.h"
#include "reports/NorthAmericanProfile.h"
#include "reports/ProjectRows.h"
#include "reports/SharedRows.h"

// Fills the closing part of the report: rows for the overall result go to FGesamtErgArray, notes
// of the summary to FZusFassungArray. FillZusammenfassung first handles the one note that needs no
// result, then either stops with a substitute memo or writes the verdict and adds notes in the
// order of its conditions. It reads FResult, FRail, FScrew and the current position, so these must
// be set beforehand. The approval coverage is gathered in three flags, which become notes only
// after the last condition has been tested.
void TDataModulReportUSFamily::FillGesamtergebnis() {
    AddGesamtergebnisZeile();
    AddBetondruckZeile();
    if (!Profile().Metric())
        AddPipeRecord(FGesamtErgArray, Rich(QStringLiteral("* ") + RichResText(1686)), QString(), QString(),
                      QString(), QString(), 0, 0);
}

void TDataModulReportUSFamily::FillZusammenfassung() {
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    const auto note = [&](const QString& aText) {
        AddPipeRecord(FZusFassungArray, aText, QString(), QString(), QString(), QString(), 0, 0);
    };
    const bool canada = Profile().Canada();
    const TUserHefInfo info = position ? UserHefInfo() : TUserHefInfo();
    // Without a position, a default info and the imperial mode stand in. They matter for the first
    // note alone, because the method returns further down when the position is missing.
    const TProductMode mode = position ? position->ProductMode() : pmUSA_imperial;

    const bool rebarTails = FRail && FRail->GetIsGeeignetFuerRebarTails();
    // Stands before the early return, so the note also appears when there is no result. In the US
    // modules it is left out for rebar tails, for anchor type atS, and for a user-defined
    // embedment depth on a rail without short-anchor approval.
    if (!canada && FRail && !rebarTails && FRail->GetAnkertyp() != atS &&
        (!TPreCalculation::IsNutzerdefiniertHef(mode, info) || FRail->GetUSZulassungKurzeAnker()))
        note(GetResText(20000483));

    const auto* ls = dynamic_cast<const TLaststellungUS*>(FResult.LS);
    // The cast also gives null when the load case is not a US one. From here on FRail, position
    // and ls are used without further null checks, so this return has to stay ahead of them.
    if (!ls || !FRail || !position) {
        FppReportMain->find<report::Memo>(QStringLiteral("ppMemoZusammenfassung")).text = GetResText(1358);
        if (report::Component* images = FppReportMain->component(QStringLiteral("SubEingabeImages")))
            images->visible = false;
        return;
    }
    FppReportMain->find<report::Memo>(QStringLiteral("ppMemoZusammenfassung")).text =
        GetZusammenfassungVerdict(ls->GetMaxAuslastung(true), IsBetondruckOK());

    const TParameterGeometry& geometry = position->Geometry();
    const TParameterChannelLoad& loads = position->Loads();
    const TParameterReinforcementShear& shear = position->ReinforcementShear();
    const int al = FResult.MassgebendeAL;
    // Without a decisive anchor the notes that read it count as not holding.
    const auto* anchor = al >= 0 && al < ls->Ankerlasten().Count()
                             ? dynamic_cast<const TAnchorLoadUS*>(ls->Ankerlasten()[al])
                             : nullptr;
    // The Canadian and the US record hang on different members, and the cast gives both branches
    // the common base pointer. Without a decisive anchor the pointer stays null and qev becomes
    // false.
    const TNachweis* qevRecord = nullptr;
    if (anchor)
        qevRecord = canada ? static_cast<const TNachweis*>(anchor->FQuerBetonkantenbruch1_1_CAN_QEV.get())
                           : anchor->FQuerBetonkantenbruch1_1_USA_QEV.get();
    const bool qev = qevRecord && qevRecord->FNWGefuehrt;
    const bool rebarAnchor = FRail->GetAnkertyp() == atRT;
    const bool serrated = FScrew && FScrew->GetIsKerbzahnSchraube();
    const bool toothed = FRail->GetIsZahnSchiene();
    const QString name = FRail->Bezeichnung();
    const TChannelPosition where = geometry.FChannelPosition;

    // Approval coverage: not covered, the manufacturer's method, partly the manufacturer's method.
    bool uncovered = false, ownMethod = false, partlyOwn = false;
    // Conditions from here on only set flags and never clear them, so their order is free up to
    // the point where partlyOwn overrides ownMethod.
    if (rebarTails) {
        uncovered = true;
        if (!canada) ownMethod = true;
    }
    if (rebarAnchor) uncovered = partlyOwn = true;
    if (TPreCalculation::IsKurzeAnker(FRail, mode, info) && !FRail->GetUSZulassungKurzeAnker())
        uncovered = true;
    if (serrated) uncovered = partlyOwn = true;
    if (PositionHasLaengslast()) partlyOwn = true;
    if (where == cpTwoRailsBracket || where == cpTwoRailsEqualLoads) ownMethod = true;
    if (name.contains(QLatin1String("0+"))) uncovered = true;
    // Coverage in this seismic category is decided by text in the rail's name, as is the "0+" case
    // above. A changed designation in the catalogue therefore changes the notes.
    if (loads.FSeismicKategorieType == seikCDEF && !name.contains(QLatin1String("WDN W 38/23")) &&
        !name.contains(QLatin1String("WDN W 53/34")))
        uncovered = true;
    if (toothed && !FRail->GetUSZulassungZahnschiene()) uncovered = ownMethod = true;
    if (qev) uncovered = ownMethod = true;
    // The partial method wins, so at most one of the two method notes prints. Example: an
    // unapproved toothed rail under longitudinal load sets all three flags, and 20001174 and
    // 20001176 appear, but not 20001175.
    if (partlyOwn) ownMethod = false;
    if (uncovered) note(GetResText(20001174));
    if (ownMethod) note(GetResText(qev ? 20011798 : 20001175));
    if (partlyOwn) note(GetResText(20001176));

    if (IsBetondeckungKleinerProfilhoehe()) note(GetResText(1363));
    if (FAllOK) note(GetResText(1359));
    note(GetResText(1360));
    note(GetResText(1361));
    if (shear.HasEnabledAndZulageOrRegularY() && shear.RegularY().FBemessungsvorschrift == bvCEN &&
        !shear.RegularY().FHasRandstab)
        note(GetResText(1381));
    if (ls->FDynamic && ls->FDynamic->FNWGefuehrt) note(FillLanguagePattern(GetResText(1757), {1.0}));
    // Compares the number of anchors derived from the catalogue rail lengths with the number in
    // the result, and adds the note when they differ.
    if (FResult.Result && TPreCalculation::GetAnkerAnzahl(FRail, CatalogRailLengths(), *position) !=
                              FResult.Result->FAnkeranzahl)
        note(GetResText(1415));
    if (anchor) {
        // Excludes the next note: this one needs reinforcement that is enabled but not decisive,
        // the next one needs it to be decisive.
        if (position->ReinforcementTension().FEnabled && !anchor->FBewehrungMassgebendN)
            note(GetResText(1427));
        if (anchor->FBewehrungMassgebendN) note(GetResText(1458));
        if (anchor->FBewehrungMassgebendQuerY && shear.ZulageY().FEnabled) note(GetResText(1437));
        const bool edgeBarOrStirrups = shear.RegularY().FHasRandstab || shear.RegularY().FHasBuegel;
        // In Canada the note also requires an edge bar or stirrups; the US modules print it
        // without them. The stored FEta picks the text: zero or less gives 1456, a positive value
        // 1426.
        if (shear.HasEnabledAndZulageOrRegularY() && !rebarTails && !anchor->FBewehrungMassgebendQuerY &&
            (!canada || edgeBarOrStirrups))
            note(GetResText(anchor->FQuerDozizo_Veda->FEta <= 0 ? 1456 : 1426));
    }
    if (rebarTails) note(GetResText(20000192));
    for (int32_t id : InstallationNoteIds(*position, *FRail, FScrew))
        note(GetResText(id));
    const bool longitudinal = loads.LoadList() && loads.LoadList()->HasLaengslast(loads.FBemessungslasten);
    // Independent of the next condition: a serrated screw on a rail without teeth gets both notes
    // under longitudinal load.
    if (longitudinal && !toothed) note(GetResText(1643));
    if (longitudinal && serrated) note(GetResText(1769));
    if (loads.FDynamischeBelastung) note(GetResText(1763));
    if (rebarAnchor) note(GetResText(20000336));
    if (rebarTails) {
        const TTypCa1 ca1 = FRail->GetRebarTailCa1(geometry.FC1_1Schiene.GetValue()).Typ;
        // Minimum and staggered edge distance print the catalogue step, the maximum has its own
        // text, and other types add nothing. Without catalogue data the step prints as 0.00 mm or
        // 0.000 in.
        if (ca1 == tca1_min || ca1 == tca1_Staffel) {
            const TDBRailData_US* data = Profile().OwnData(FRail);
            const double step = data ? data->GetRebartail_DeltaC1() : 0.0;
            const QString text = Profile().Metric()
                                     ? FormatNumber(QStringLiteral("%.2f"), step) + QStringLiteral(" mm")
                                     : FormatNumber(QStringLiteral("%.3f"), step) + QStringLiteral(" in");
            note(FillLanguagePattern(GetResText(20000445), {text}));
        } else if (ca1 == tca1_max) {
            note(GetResText(20000444));
        }
    }
    note(GetResText(20014450));
}
