// The summary of the European and Hong Kong reports (FillZusammenfassung): the verdict memo (Hong Kong: the
// global safety factor when all is fulfilled without fire duration), the two notes on the design method and
// the notes under which the result holds, with the fire value and rebar-tail step of the module's data set.
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterLoads.h"
#include "model/ParameterNachweisCEN.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBPosition.h"
#include "report/engine/ReportLayout.h"
#include "reports/DataModulReport_EU.h"
#include "reports/ReportProfile.h"

void TDataModulReport_CustomEU::FillZusammenfassung() {
    const TCustomLaststellung* ls = ZusammenfassungMemo();
    if (!ls) return;
    const TZRBPosition& position = *dmZRB->CurrentPosition();
    if (Profile().hongKong && IsZusammenfassungOK(*ls) &&
        position.Loads().FFeuerwiderstandsdauer == fwdNone) {
        auto& memo = FppReportMain->find<report::Memo>(QStringLiteral("ppMemoZusammenfassung"));
        memo.text += u' ' + GetResText(20000620);
    }
    const int al = FResult.MassgebendeAL;
    const TAnchorLoadEU* anchor = al >= 0 && al < ls->Ankerlasten().Count()
                                      ? dynamic_cast<const TAnchorLoadEU*>(ls->Ankerlasten()[al])
                                      : nullptr;

    AddZusammenfassungNote(GetResText(20001174));
    AddZusammenfassungNote(GetResText(20001175));
    AddZusammenfassungAllgemein(*ls);
    if (anchor) {
        AddZusammenfassungBewehrung(*anchor);
        const TParameterReinforcementShear& shear = position.ReinforcementShear();
        const TRegularY& regular = shear.RegularY();
        if (shear.HasEnabledAndZulageOrRegularY() && !FRail->GetIsGeeignetFuerRebarTails() &&
            (regular.FHasRandstab || regular.FHasBuegel) && !anchor->FBewehrungMassgebendQuerY)
            AddZusammenfassungNote(GetResText(anchor->FQuerDozizo_Veda->FEta > 0 ? 1426 : 1456));
    }
    AddZusammenfassungProdukt();
    AddZusammenfassungLaengslasten(false);
    AddZusammenfassungSchluss(Profile().EuropeanData(FRail));
}
