// The parts of the summary that the AS 5216, EN 1992-4 and European modules write alike: the verdict memo
// and the notes on the position and the product around each module's own approval and anchor notes.
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBScrew.h"
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterBracket.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "report/engine/ReportLayout.h"
#include "reports/DataModulReportEN1992_4Family.h"
#include "reports/ReportValues.h"
#include "reports/SharedRows.h"

namespace {

// Null if there is no data module or its catalogue is not a TCatalogListsAdapter. The result goes
// to GetAnkerAnzahl as it is.
const TDBRailsLengthlist* railLengths() {
    const auto* catalog = dmZRB ? dynamic_cast<const TCatalogListsAdapter*>(dmZRB->Catalog()) : nullptr;
    return catalog ? catalog->RailsLengths() : nullptr;
}

// The fire value a of the channel data d for the duration (0 without data); -1 without a duration.
int32_t fireValue(const TCustomDBRailData_EU* d, TFeuerwiderstandsdauer aDuration) {
    switch (aDuration) {
    case fwdR30:
        return d ? d->GetBranda_fi30() : 0;
    case fwdR60:
        return d ? d->GetBranda_fi60() : 0;
    case fwdR90:
        return d ? d->GetBranda_fi90() : 0;
    case fwdR120:
        return d ? d->GetBranda_fi120() : 0;
    default:
        return -1;
    }
}

} // namespace

// Has to run before the other summary methods, and the caller must stop on null: the Add methods
// below use FRail and ReportedPosition() without testing them and rely on the check made here.
const TCustomLaststellung* TDataModulReportEN1992_4Family::ZusammenfassungMemo() {
    auto& memo = FppReportMain->find<report::Memo>(QStringLiteral("ppMemoZusammenfassung"));
    const TCustomLaststellung* ls = FResult.LS;
    if (!ls || !FRail || !ReportedPosition()) {
        // Without a load position, a rail or a reported position the memo gets a fixed text, and
        // the images of the input section are hidden where the layout has them.
        memo.text = GetResText(1358);
        if (report::Component* images = FppReportMain->component(QStringLiteral("SubEingabeImages")))
            images->visible = false;
        return nullptr;
    }
    memo.text = GetZusammenfassungVerdict(ls->GetMaxAuslastung(true), IsBetondruckOK());
    return ls;
}

// Both conditions are needed: a utilisation within the limit does not count as fulfilled while
// FAllOK is false.
bool TDataModulReportEN1992_4Family::IsZusammenfassungOK(const TCustomLaststellung& aLS) const {
    return FAllOK && IsAuslastungOK(aLS.GetMaxAuslastung(true));
}

// A note fills only the first text column of the record; the other columns stay empty and the two
// numbers are 0.
void TDataModulReportEN1992_4Family::AddZusammenfassungNote(const QString& aText) {
    AddPipeRecord(FZusFassungArray, aText, QString(), QString(), QString(), QString(), 0, 0);
}

// Notes 1360 and 1361 are written unconditionally; the others depend on the position, the verdict
// and the stored result.
void TDataModulReportEN1992_4Family::AddZusammenfassungAllgemein(const TCustomLaststellung& aLS) {
    const TZRBPosition& position = *ReportedPosition();
    const TParameterReinforcementShear& shear = position.ReinforcementShear();
    if (IsBetondeckungKleinerProfilhoehe()) AddZusammenfassungNote(GetResText(1363));
    // The forces are taken up only when the memo reads all fulfilled.
    if (IsZusammenfassungOK(aLS)) AddZusammenfassungNote(GetResText(1359));
    AddZusammenfassungNote(GetResText(1360));
    AddZusammenfassungNote(GetResText(1361));
    // Needs all three together: shear reinforcement in Y, the rule bvCEN, and no edge bar. One
    // edge bar setting is enough to drop the note.
    if (shear.HasEnabledAndZulageOrRegularY() && shear.RegularY().FBemessungsvorschrift == bvCEN &&
        !shear.RegularY().FHasRandstab)
        AddZusammenfassungNote(GetResText(1381));
    // The number of anchors is computed again from the rail and the position and compared with the
    // one stored in the result; 1415 is added if they differ, say 3 against 2. Without a stored
    // result the test ends before the count is made.
    if (FResult.Result &&
        TPreCalculation::GetAnkerAnzahl(FRail, railLengths(), position) != FResult.Result->FAnkeranzahl)
        AddZusammenfassungNote(GetResText(1415));
}

// Tension gives at most one note: 1427 if reinforcement is enabled without governing, 1458 if it
// governs. For shear in Y the reinforcement must both govern and be enabled as ZulageY.
void TDataModulReportEN1992_4Family::AddZusammenfassungBewehrung(const TCustomAnchorLoad& aAnchor) {
    const TZRBPosition& position = *ReportedPosition();
    if (position.ReinforcementTension().FEnabled && !aAnchor.FBewehrungMassgebendN)
        AddZusammenfassungNote(GetResText(1427));
    if (aAnchor.FBewehrungMassgebendN) AddZusammenfassungNote(GetResText(1458));
    if (aAnchor.FBewehrungMassgebendQuerY && position.ReinforcementShear().ZulageY().FEnabled)
        AddZusammenfassungNote(GetResText(1437));
}

// Writes nothing without a longitudinal load in the load list. aTR17080Excluded acts on 1643 only:
// true with FIsTR17080 set drops it, false prints it in any case. The note on the serrated screw
// follows independently of both.
void TDataModulReportEN1992_4Family::AddZusammenfassungLaengslasten(bool aTR17080Excluded) {
    if (!LoadListHasLaengslast()) return;
    if (!aTR17080Excluded || !ReportedPosition()->Laengszug().FIsTR17080)
        AddZusammenfassungNote(GetResText(1643));
    if (FScrew && FScrew->GetIsKerbzahnSchraube()) AddZusammenfassungNote(GetResText(1645));
}

void TDataModulReportEN1992_4Family::AddZusammenfassungProdukt() {
    const TZRBPosition& position = *ReportedPosition();
    if (FRail->GetIsGeeignetFuerRebarTails()) AddZusammenfassungNote(GetResText(20000192));
    // The installation notes appear in the order in which InstallationNoteIds returns their ids,
    // between the rebar-tail note and the one on concrete that is not normal concrete.
    for (int32_t id : InstallationNoteIds(position, *FRail, FScrew))
        AddZusammenfassungNote(GetResText(id));
    if (!position.Material().IsNormalBeton()) AddZusammenfassungNote(GetResText(1646));
}

// aData may be null: the fire value then becomes 0 for a set duration and the rebar-tail step 0.
// The caller chooses which data set of the rail supplies both values.
void TDataModulReportEN1992_4Family::AddZusammenfassungSchluss(const TCustomDBRailData_EU* aData) {
    const TZRBPosition& position = *ReportedPosition();
    const int32_t fire = fireValue(aData, position.Loads().FFeuerwiderstandsdauer);
    // The value 0 is still printed and only -1 suppresses the note. R60 without channel data
    // therefore gives the note with 0, while a position without a fire duration gives none.
    if (fire >= 0) AddZusammenfassungNote(FillLanguagePattern(GetResText(20000023), {fire}));
    if (FRail->GetAnkertyp() == atRT) AddZusammenfassungNote(GetResText(20000336));
    if (FRail->GetIsGeeignetFuerRebarTails()) {
        // The kind of edge distance is looked up for the C1_1 value of the position. tca1_min and
        // tca1_Staffel lead to the note with the step, tca1_max to a fixed text, and any other
        // kind to no note.
        const TTypCa1 ca1 = FRail->GetRebarTailCa1(position.Geometry().FC1_1Schiene.GetValue()).Typ;
        if (ca1 == tca1_min || ca1 == tca1_Staffel) {
            // The step is formatted with two decimals and its unit before it goes into the
            // pattern, so the translated text needs only one placeholder for it.
            const QString step =
                FormatNumber(QStringLiteral("%.2f"), aData ? aData->GetRebartail_DeltaC1() : 0.0) +
                QStringLiteral(" mm");
            AddZusammenfassungNote(FillLanguagePattern(GetResText(20000445), {step}));
        } else if (ca1 == tca1_max) {
            AddZusammenfassungNote(GetResText(20000444));
        }
    }
    if (TPreCalculation::IsKurzeAnker(FRail, position.ProductMode(), UserHefInfo()))
        AddZusammenfassungNote(GetResText(20000466));
    // Written without a condition and after the others, so it closes the list as long as this
    // method is called last.
    AddZusammenfassungNote(GetResText(20014450));
}
