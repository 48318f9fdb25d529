// The input data of the European and Hong Kong reports: the rows of the EN 1992-4 national variants with one
// fixed design method, no approval row, the European data set of the channel and the cube strength beside
// the cylinder strength; the Hong Kong report adds the rebar anchor's diameter.
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "reports/DataModulReport_EU.h"
#include "reports/ReportProfile.h"

void TDataModulReport_CustomEU::FillEingabedaten() {
    const bool hongKong = Profile().hongKong;
    AddKanalZeile();
    AddSchraubeZeile();
    AddBemessungZeilen(hongKong ? 20000617 : 1675, QString(), Herstellerverfahren());
    AddVerankerungZeilen(FRail ? FRail->CEN() : nullptr, hongKong);
    AddMontageZeilen();
    AddBetonZeile(QStringLiteral("ck"), true);
    AddBewehrungZeilen(false);
    AddEingabedaten(GetResText(1312), SchubbewehrungText());
    AddBrandZeile();
}
