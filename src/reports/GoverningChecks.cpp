/*
 * Finds the anchor and design load records that govern a calculation result. One template does the
 * work for three families: it casts the load position, reads its interaction record, copies the
 * two ids into the result and uses them as indexes into the load lists. The public functions only
 * choose the type pair. The returned pointers refer to entries of those lists and do not own them.
 */
#include "reports/GoverningChecks.h"

#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"

#include <type_traits>

namespace {

template <class Laststellung, class Governing> Governing governingOf(TCalculationResult& aResult) {
    using Anchor = std::remove_cv_t<std::remove_pointer_t<decltype(Governing::anchor)>>;
    using Load = std::remove_cv_t<std::remove_pointer_t<decltype(Governing::load)>>;
    Governing governing;
    const auto* ls = dynamic_cast<const Laststellung*>(aResult.LS);
    if (!ls) return governing;
    ls->GetInteraktion(true, governing.interaction);
    aResult.MassgebendeAL = governing.interaction.AnchorID;
    aResult.MassgebendeDL = governing.interaction.LoadID;
    const int anchor = governing.interaction.AnchorID, load = governing.interaction.LoadID;
    // With four entries the ids 0 to 3 pass. The cast also leaves the pointer null for a record of
    // another type.
    if (anchor >= 0 && anchor < ls->Ankerlasten().Count())
        governing.anchor = dynamic_cast<const Anchor*>(ls->Ankerlasten()[anchor]);
    if (load >= 0 && load < ls->Bemessungslasten().Count())
        governing.load = dynamic_cast<const Load*>(ls->Bemessungslasten()[load]);
    return governing;
}

} // namespace

TGoverningChecks GetMassgebendeNachweise(TCalculationResult& aResult) {
    return governingOf<TLaststellungEN1992_4, TGoverningChecks>(aResult);
}

TGoverningChecksEU GetMassgebendeNachweiseEU(TCalculationResult& aResult) {
    return governingOf<TLaststellungEU, TGoverningChecksEU>(aResult);
}

TGoverningChecksUS GetMassgebendeNachweiseUS(TCalculationResult& aResult) {
    return governingOf<TLaststellungUS, TGoverningChecksUS>(aResult);
}
