// The summary of the AS 5216 report (FillZusammenfassung): the verdict memo, the approval notes and the notes
// under which the result holds, in their order.
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBScrew.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "report/engine/ReportLayout.h"
#include "reports/DataModulReport_AS5216.h"
#include "reports/ReportValues.h"

namespace {

const TDBRailsLengthlist* railLengths() {
    const auto* catalog = dynamic_cast<const TCatalogListsAdapter*>(dmZRB->Catalog());
    return catalog ? catalog->RailsLengths() : nullptr;
}

// The fire value a of the catalog for the duration; -1 without a fire-resistance duration.
int32_t fireValue(const TDBRail& aRail, TFeuerwiderstandsdauer aDuration) {
    const TDBRailData_EN1992_4* d = aRail.EN1992_4();
    if (!d) return -1;
    switch (aDuration) {
    case fwdR30:
        return d->GetBranda_fi30();
    case fwdR60:
        return d->GetBranda_fi60();
    case fwdR90:
        return d->GetBranda_fi90();
    case fwdR120:
        return d->GetBranda_fi120();
    default:
        return -1;
    }
}

} // namespace

void TDataModulReport_AS5216::FillZusammenfassung() {
    auto& memo = FppReportMain->find<report::Memo>(QStringLiteral("ppMemoZusammenfassung"));
    const auto* ls = dynamic_cast<const TLaststellungEN1992_4*>(FResult.LS);
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    if (!ls || !FRail || !position) {
        memo.text = GetResText(1358);
        if (report::Component* images = FppReportMain->component(QStringLiteral("SubEingabeImages")))
            images->visible = false;
        return;
    }
    memo.text = GetZusammenfassungVerdict(ls->GetMaxAuslastung(true), IsBetondruckOK());

    const auto note = [&](const QString& aText) {
        AddPipeRecord(FZusFassungArray, aText, QString(), QString(), QString(), QString(), 0, 0);
    };
    const TParameterGeometry& geometry = position->Geometry();
    const TParameterReinforcementShear& shear = position->ReinforcementShear();
    const int al = FResult.MassgebendeAL;
    const TAnchorLoadAS5216* anchor = al >= 0 && al < ls->Ankerlasten().Count()
                                          ? dynamic_cast<const TAnchorLoadAS5216*>(ls->Ankerlasten()[al])
                                          : nullptr;
    const bool rebarTails = FRail->GetIsGeeignetFuerRebarTails();
    const bool rebarAnchor = FRail->GetAnkertyp() == atRT;
    const bool normalConcrete = position->Material().IsNormalBeton();
    const bool shortAnchors = TPreCalculation::IsKurzeAnker(FRail, position->ProductMode(), UserHefInfo());
    const bool qev = anchor && anchor->FQuerbetonkantenbruch1_1_QEV->FNWGefuehrt;

    // Approval notes.
    bool uncovered = false, shortened = false, ownMethod = false;
    if (rebarTails || rebarAnchor || !normalConcrete) uncovered = ownMethod = true;
    if (shortAnchors) shortened = true;
    if (IsZweiSchienen()) ownMethod = true;
    if (qev) shortened = ownMethod = true;
    if (shortened) uncovered = false;
    if (uncovered || shortened) note(GetResText(20001174));
    if (ownMethod) note(GetResText(qev ? 20011798 : 20001175));

    if (IsBetondeckungKleinerProfilhoehe()) note(GetResText(1363));
    if (FAllOK) note(GetResText(1359));
    note(GetResText(1360));
    note(GetResText(1361));
    if (shear.HasEnabledAndZulageOrRegularY() && shear.RegularY().FBemessungsvorschrift == bvCEN &&
        !shear.RegularY().FHasRandstab)
        note(GetResText(1381));
    if (FResult.Result &&
        TPreCalculation::GetAnkerAnzahl(FRail, railLengths(), *position) != FResult.Result->FAnkeranzahl)
        note(GetResText(1415));
    if (anchor) {
        if (position->ReinforcementTension().FEnabled && !anchor->FBewehrungMassgebendN)
            note(GetResText(1427));
        if (anchor->FBewehrungMassgebendN) note(GetResText(1458));
        if (anchor->FBewehrungMassgebendQuerY && shear.ZulageY().FEnabled)
            note(GetResText(1437) + QStringLiteral(" Y"));
        if (anchor->FBewehrungMassgebendQuerX && shear.ZulageX().FEnabled)
            note(GetResText(1437) + QStringLiteral(" X"));
        if (shear.HasEnabledAndZulageOrRegularY() && !rebarTails && !anchor->FBewehrungMassgebendQuerY)
            note(GetResText(20017112));
        if (shear.HasEnabledAndZulageOrRegularX() && !anchor->FBewehrungMassgebendQuerX)
            note(GetResText(20017111));
    }
    if (rebarTails) note(GetResText(20000192));
    const bool bracket = geometry.IsKonsole();
    if (bracket) note(GetResText(1633));
    if (FScrew && FRail->GetMaterial() == rmst &&
        (FScrew->GetGuete() == sgA4_50 || FScrew->GetGuete() == sgA4_70 || FScrew->GetGuete() == sgF4_70))
        note(GetResText(1634));
    if (!bracket && geometry.FAbstandsmontage && FScrew) {
        XLengthRecord nut, r, washer, r1, r2;
        TPreCalculation::GetAbmessungMutterDIN934(FScrew->GewindeDurchmesserTyp(), nut, r);
        TPreCalculation::GetAbmessungULScheibe(FScrew->GetScrewType(), true, FScrew->GewindeDurchmesserTyp(),
                                               washer, r1, r2);
        if (2 * nut.GetValue() + 2 * washer.GetValue() > geometry.FAbstand.GetValue()) note(GetResText(1635));
    }
    if (bracket && (geometry.FAbstandsmontage || position->Bracket().FLayoutSlotted == llt4a ||
                    position->Bracket().FLayoutSlotted == llt4b))
        note(GetResText(20001230));
    if (!normalConcrete) note(GetResText(1646));
    if (PositionHasLaengslast() && FScrew && FScrew->GetIsKerbzahnSchraube()) note(GetResText(1645));
    const int32_t fire = fireValue(*FRail, position->Loads().FFeuerwiderstandsdauer);
    if (fire >= 0) note(FillLanguagePattern(GetResText(20000023), {fire}));
    if (rebarAnchor) note(GetResText(20000336));
    if (rebarTails) {
        const TTypCa1 ca1 = FRail->GetRebarTailCa1(geometry.FC1_1Schiene.GetValue()).Typ;
        if (ca1 == tca1_min || ca1 == tca1_Staffel) {
            const TDBRailData_EN1992_4* d = FRail->EN1992_4();
            const QString step =
                FormatNumber(QStringLiteral("%.2f"), d ? d->GetRebartail_DeltaC1() : qQNaN()) +
                QStringLiteral(" mm");
            note(FillLanguagePattern(GetResText(20000445), {step}));
        } else if (ca1 == tca1_max) {
            note(GetResText(20000444));
        }
    }
    if (shortAnchors) note(GetResText(20000466));
    note(GetResText(20014450));
}
