// The summary of the AS 5216 report (FillZusammenfassung): the verdict memo, the approval notes and the notes
// under which the result holds, in their order.
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBPosition.h"
#include "reports/DataModulReport_AS5216.h"

// Writes the summary as a sequence of notes whose order is the order of the calls. The verdict
// memo comes first and ends everything if there is nothing to report. The approval conditions are
// then gathered in three flags and reduced to at most two notes, after which general, anchor,
// product and closing notes follow. The governing anchor decides over the reinforcement notes and
// over the wording of the own-method note.
void TDataModulReport_AS5216::FillZusammenfassung() {
    const TCustomLaststellung* ls = ZusammenfassungMemo();
    if (!ls) return;
    const TZRBPosition& position = *dmZRB->CurrentPosition();
    const TParameterReinforcementShear& shear = position.ReinforcementShear();
    // An index outside the list or an anchor of another type leaves anchor null. Then qev is false
    // and the whole block of reinforcement notes is skipped.
    const int al = FResult.MassgebendeAL;
    const TAnchorLoadAS5216* anchor = al >= 0 && al < ls->Ankerlasten().Count()
                                          ? dynamic_cast<const TAnchorLoadAS5216*>(ls->Ankerlasten()[al])
                                          : nullptr;
    // FRail is used without a test from here on, because ZusammenfassungMemo returns null without
    // a rail.
    const bool rebarTails = FRail->GetIsGeeignetFuerRebarTails();
    const bool qev = anchor && anchor->FQuerbetonkantenbruch1_1_QEV->FNWGefuehrt;

    // Approval notes.
    bool uncovered = false, shortened = false, ownMethod = false;
    if (rebarTails || FRail->GetAnkertyp() == atRT || !position.Material().IsNormalBeton())
        uncovered = ownMethod = true;
    if (TPreCalculation::IsKurzeAnker(FRail, position.ProductMode(), UserHefInfo())) shortened = true;
    if (IsZweiSchienen()) ownMethod = true;
    if (qev) shortened = ownMethod = true;
    // All conditions must be collected before this line. If IsKurzeAnker alone holds, only
    // 20001174 is printed; if IsZweiSchienen holds too, 20001175 follows; with qev the second note
    // is 20011798 instead.
    if (shortened) uncovered = false;
    if (uncovered || shortened) AddZusammenfassungNote(GetResText(20001174));
    if (ownMethod) AddZusammenfassungNote(GetResText(qev ? 20011798 : 20001175));

    AddZusammenfassungAllgemein(*ls);
    if (anchor) {
        // This note and the next exclude each other: reinforcement that is enabled but does not
        // govern gives 1427, governing reinforcement gives 1458, and neither appears if it is
        // disabled and does not govern.
        if (position.ReinforcementTension().FEnabled && !anchor->FBewehrungMassgebendN)
            AddZusammenfassungNote(GetResText(1427));
        if (anchor->FBewehrungMassgebendN) AddZusammenfassungNote(GetResText(1458));
        if (anchor->FBewehrungMassgebendQuerY && shear.ZulageY().FEnabled)
            AddZusammenfassungNote(GetResText(1437) + QStringLiteral(" Y"));
        if (anchor->FBewehrungMassgebendQuerX && shear.ZulageX().FEnabled)
            AddZusammenfassungNote(GetResText(1437) + QStringLiteral(" X"));
        // A rail suited to rebar tails suppresses this note for Y; the X note below has no such
        // condition.
        if (shear.HasEnabledAndZulageOrRegularY() && !rebarTails && !anchor->FBewehrungMassgebendQuerY)
            AddZusammenfassungNote(GetResText(20017112));
        if (shear.HasEnabledAndZulageOrRegularX() && !anchor->FBewehrungMassgebendQuerX)
            AddZusammenfassungNote(GetResText(20017111));
    }
    AddZusammenfassungProdukt();
    if (PositionHasLaengslast() && FScrew && FScrew->GetIsKerbzahnSchraube())
        AddZusammenfassungNote(GetResText(1645));
    AddZusammenfassungSchluss(FRail->EN1992_4());
}
