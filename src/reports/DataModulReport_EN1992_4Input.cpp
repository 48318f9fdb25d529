// The input data and the anchor-load headline of the EN 1992-4 module.
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBPosition.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/ProjectRows.h"

void TDataModulReport_EN1992_4::FillAnkerlasten() {
    const TZRBPosition& position = *dmZRB->CurrentPosition();
    const TParameterChannelLoad& loads = position.Loads();
    // The plain headline stays unless the load list exists and holds a longitudinal load for the
    // current FBemessungslasten setting; the null test has to come first. With such a load,
    // FIsTR17080 set gives 20000788, otherwise 20012560.
    int32_t headline = 20000787;
    if (loads.LoadList() && loads.LoadList()->HasLaengslast(loads.FBemessungslasten))
        headline = position.Laengszug().FIsTR17080 ? 20000788 : 20012560;
    FillAnkerlastenCaptions(Profile(), headline);
}

void TDataModulReport_EN1992_4::FillEingabedaten() {
    FillEingabedatenMit({20001220, 20001221, 20001222});
}

void TDataModulReport_EN1992_4_D::FillEingabedaten() {
    FillEingabedatenMit({20001203, 20001207, 20001204});
}
void TDataModulReport_EN1992_4_CH::FillEingabedaten() {
    FillEingabedatenMit({20001223, 20001224, 20001225});
}
void TDataModulReport_EN1992_4_UK::FillEingabedaten() {
    FillEingabedatenMit({20001226, 20001227, 20001228});
}

void TDataModulReport_EN1992_4::FillEingabedatenMit(const DesignBasisTexts& aBasis) {
    const TZRBPosition& position = *dmZRB->CurrentPosition();
    AddKanalZeile();
    AddSchraubeZeile();

    const int32_t basis = DesignBasisId(aBasis.plain, aBasis.fire, aBasis.fatigue);
    QString approval = ApprovalReference();
    QString method;
    // Switching to the manufacturer's method also drops the approval reference. Nothing further
    // down restores it, so one matching condition is enough to leave it empty.
    auto manufacturer = [&] {
        approval.clear();
        method = Herstellerverfahren();
    };
    if (FRail && (FRail->GetIsGeeignetFuerRebarTails() || FRail->GetAnkertyp() == atRT)) manufacturer();
    if (IsKurzeAnkerOhneZulassung()) manufacturer();
    if (IsZweiSchienen()) manufacturer();
    if (!PositionHasLaengslast())
        method.clear();
    else if (position.Laengszug().FIsTR17080)
        method = QStringLiteral("CEN/TR 17080");
    else
        manufacturer();
    // Has to follow the longitudinal-load decision, which would otherwise clear the method again
    // at a QEV position without longitudinal load.
    if (IsQEVPosition(position.Geometry().FChannelPosition)) manufacturer();
    AddBemessungZeilen(basis, approval, method);
    // Without a channel the anchorage rows receive a null data set instead of dereferencing FRail.
    AddVerankerungZeilen(FRail ? FRail->EN1992_4() : nullptr);
    AddMontageZeilen();
    AddBetonZeile(QStringLiteral("ck"));
    AddBewehrungZeilen(false);
    // The row under text 1312 is written in either case; at a QEV position the QEV note takes the
    // place of the shear reinforcement text.
    AddEingabedaten(GetResText(1312), IsQEVPosition(position.Geometry().FChannelPosition)
                                          ? QEVHinweis()
                                          : SchubbewehrungText());
    AddBrandZeile();
}
