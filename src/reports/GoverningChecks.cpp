#include "reports/GoverningChecks.h"

#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"

TGoverningChecks GetMassgebendeNachweise(TCalculationResult& aResult) {
    TGoverningChecks governing;
    const auto* ls = dynamic_cast<const TLaststellungEN1992_4*>(aResult.LS);
    if (!ls) return governing;
    ls->GetInteraktion(true, governing.interaction);
    aResult.MassgebendeAL = governing.interaction.AnchorID;
    aResult.MassgebendeDL = governing.interaction.LoadID;
    const int anchor = governing.interaction.AnchorID, load = governing.interaction.LoadID;
    if (anchor >= 0 && anchor < ls->Ankerlasten().Count())
        governing.anchor = dynamic_cast<const TCustomAnchorLoadEN1992_4*>(ls->Ankerlasten()[anchor]);
    if (load >= 0 && load < ls->Bemessungslasten().Count())
        governing.load = dynamic_cast<const TCustomDesignLoadEN1992_4*>(ls->Bemessungslasten()[load]);
    return governing;
}
