// The European and Hong Kong fills of the project lists, the load tables, the overall result and the bracket
// rows: the rows every family writes, in the action notation of the module's profile ("Ed" or "ch") and
// with the metric values of the bracket items.
#include "foundation/GetResources.h"
#include "model/DesignLoad.h"
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"
#include "reports/BracketRows.h"
#include "reports/DataModulReport_EU.h"
#include "reports/ReportProfile.h"

namespace {

// The bracket style with the metric patterns of the European reports.
BracketStyle metric(BracketStyle aStyle) {
    aStyle.value = MetricBracketValue;
    return aStyle;
}

} // namespace

void TDataModulReport_CustomEU::FillAusschreibungstexte() {
    FillProjectTenderTexts(1269);
}

void TDataModulReport_CustomEU::FillStueckliste() {
    FillProjectPartList(1374);
}

void TDataModulReport_CustomEU::FillAnkerlasten() {
    const TParameterChannelLoad& loads = ReportedPosition()->Loads();
    const bool longitudinal = loads.LoadList() && loads.LoadList()->HasLaengslast(loads.FBemessungslasten);
    FillAnkerlastenCaptions(Profile(), longitudinal ? 1747 : 1324);
}

void TDataModulReport_CustomEU::FillLasten() {
    FillLastpunkte(Profile());
}

void TDataModulReport_CustomEU::FillDynamischeBeanspruchungAnker() {
    FillDynamischeAnkerCaptions(Profile());
}

void TDataModulReport_CustomEU::FillDynamischeBeanspruchungLasten() {
    FillDynamischeLastenCaptions(Profile());
}

// The Hong Kong design without fire resistance rests on the global safety factor of the building authority.
void TDataModulReport_CustomEU::FillGesamtergebnis() {
    AddGesamtergebnisZeile();
    if (Profile().hongKong && ReportedPosition()->Loads().FFeuerwiderstandsdauer == fwdNone)
        AddPipeRecord(FGesamtErgArray, Rich(RichResText(20000619)), QString(), QString(), QString(),
                      QString(), 0, 0);
    AddBetondruckZeile();
}

void TDataModulReport_CustomEU::FillBracketEingabe() {
    FillBracketRows(metric(ActionBracketStyle(Profile(), QString())));
}

void TDataModulReport_CustomEU::FillBracketEingabeKurz() {
    FillBracketRowsKurz(metric(ActionBracketStyle(Profile(), QString())));
}

void TDataModulReport_CustomEU::FillBracketLasten() {
    FillBracketLoadSection(metric(ActionBracketStyle(Profile(), QString())));
}
