// The summary of the EN 1992-4 report (FillZusammenfassung): the verdict memo, the notes on the maker's own
// design method and the notes under which the result holds, in their order.
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBPosition.h"
#include "reports/DataModulReport_EN1992_4.h"

namespace {

// The method bits of the own-method notes.
enum : uint8_t { mbUncovered = 1, mbShortened = 2, mbOwnMethod = 4, mbPartlyOwn = 8 };

} // namespace

// Collects the conditions for the method notes as bits, resolves the conflicts between them, and
// only then prints, so the order in which the conditions are tested does not matter. The shared
// note methods follow, with the anchor's own notes between the general and the product part.
void TDataModulReport_EN1992_4::FillZusammenfassung() {
    const TCustomLaststellung* ls = ZusammenfassungMemo();
    if (!ls) return;
    const TZRBPosition& position = *dmZRB->CurrentPosition();
    const TParameterReinforcementShear& shear = position.ReinforcementShear();
    const int al = FResult.MassgebendeAL;
    // The index is checked against the list before use; a null anchor makes qev false and skips
    // the reinforcement notes.
    const TAnchorLoadEN1992_4* anchor = al >= 0 && al < ls->Ankerlasten().Count()
                                            ? dynamic_cast<const TAnchorLoadEN1992_4*>(ls->Ankerlasten()[al])
                                            : nullptr;
    const bool rebarTails = FRail->GetIsGeeignetFuerRebarTails();
    const bool qev = anchor && anchor->FQuerbetonkantenbruch1_1_QEV->FNWGefuehrt;
    const bool serrated = FScrew && FScrew->GetIsKerbzahnSchraube();
    const bool tr17080 = position.Laengszug().FIsTR17080;

    uint8_t bits = 0;
    if (rebarTails || FRail->GetAnkertyp() == atRT || !position.Material().IsNormalBeton())
        bits |= mbUncovered | mbOwnMethod;
    if (TPreCalculation::IsKurzeAnker(FRail, position.ProductMode(), UserHefInfo())) bits |= mbShortened;
    if (serrated) bits |= mbShortened | mbPartlyOwn;
    // A longitudinal load sets these bits only if the position is not set to TR17080; a serrated
    // screw sets them regardless of that.
    if (PositionHasLaengslast() && !tr17080) bits |= mbShortened | mbPartlyOwn;
    if (qev) bits |= mbShortened | mbOwnMethod;
    if (IsZweiSchienen()) bits |= mbOwnMethod;
    // Both clearing steps need the full set of bits. A serrated screw on a rail of type atRT gives
    // 1 + 4 + 2 + 8 = 15; this line leaves 14 and the next leaves 10, so 20001174 and 20001176 are
    // printed.
    if (bits & mbShortened) bits &= ~mbUncovered;
    if (bits & mbPartlyOwn) bits &= ~mbOwnMethod;
    if (bits & mbUncovered) AddZusammenfassungNote(GetResText(20001174));
    if (bits & mbShortened) AddZusammenfassungNote(GetResText(20001174));
    // The wording for qev appears only if mbOwnMethod is still set: together with a serrated screw
    // the bit has been cleared and 20001176 stands alone.
    if (bits & mbOwnMethod) AddZusammenfassungNote(GetResText(qev ? 20011798 : 20001175));
    if (bits & mbPartlyOwn) AddZusammenfassungNote(GetResText(20001176));

    AddZusammenfassungAllgemein(*ls);
    if (anchor) {
        AddZusammenfassungBewehrung(*anchor);
        if (shear.HasEnabledAndZulageOrRegularY() && !rebarTails && !anchor->FBewehrungMassgebendQuerY) {
            // The utilisation of this check picks one of two notes: 0 gives 20017112, 0.3 gives
            // 1426.
            const double parallel = anchor->FQuerBetonkantenbruchPar2_2->FEta;
            if (parallel <= 0) AddZusammenfassungNote(GetResText(20017112));
            if (parallel > 0) AddZusammenfassungNote(GetResText(1426));
        }
    }
    AddZusammenfassungProdukt();
    // With true, position settings for TR17080 suppress the note 1643 but not the one on the
    // serrated screw.
    AddZusammenfassungLaengslasten(true);
    AddZusammenfassungSchluss(FRail->EN1992_4());
}
