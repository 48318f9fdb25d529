/*
 * Connects the current position with the catalogues, the change notification and the choice of
 * screws. Positions are registered here, catalogues are loaded from the data folder and then
 * switched to the position's product mode. Changes to the project are passed to a notification
 * manager that the module owns. The screw searches all run through one iterator, which admits a
 * screw only if its connection to the rail is accepted and it is long enough. TCalculationResult
 * reads the current position through the global module and picks the governing load positions from
 * its result.
 */
#include "model/ZRBDataModule.h"

#include "foundation/GetResources.h"
#include "model/Laststellung.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "platform/DelphiFormat.h"
#include "platform/KnownFolders.h"
#include "platform/RuntimeErrors.h"

#include <QFileInfo>

#include <limits>

// The one instance that TCalculationResult consults; while it is null, UpdateResults ends with a
// cleared object.
std::unique_ptr<TdmZRB> dmZRB;

namespace {
// Indexed by the number of the TCatalogKind, so the order has to follow that enum; a swapped entry
// would load a file as the wrong kind.
const char* const kCatalogFiles[kCatalogKindCount] = {"BRailsLength.db", "BRails.db", "BScrews.db",
                                                      "BScrewConnect.db"};
} // namespace

TdmZRB::TdmZRB(std::unique_ptr<TCatalogLists> aCatalog,
               std::shared_ptr<const TPreCalculationServices> aPreCalculation)
    : FCatalog(std::move(aCatalog)), FPreCalculation(std::move(aPreCalculation)),
      FNotifyChangeManager(std::make_unique<TNotifyChangeManager>()) {
    // FOnNotifyChangeDone is looked up when the callback fires, so it may be set or replaced after
    // construction.
    FNotifyChangeManager->SetOnDone([this] {
        if (FOnNotifyChangeDone) FOnNotifyChangeDone();
    });
}

TdmZRB::~TdmZRB() {
    // The manager goes first because its callback refers to this object. The catalogues are then
    // freed in the reverse of the order in which LoadDatabases fills them, connections before the
    // screws and rails they join.
    FNotifyChangeManager.reset();
    if (FCatalog)
        for (TCatalogKind kind : {ckScrewConnections, ckScrews, ckRails, ckRailsLength})
            FCatalog->Free(kind);
}

void TdmZRB::SetCurrentPosition(TZRBPosition* Value) {
    // Null is refused here; ForgetPosition is the way to leave the module without a position. The
    // catalogues keep their mode until UpdateDatabaseProductMode runs.
    if (!Value) throw EInvalidArgument(QStringLiteral("TdmZRB.SetCurrentPosition: no position"));
    FCurrentPosition = Value;
    Value->Einstellungen().SetBemessungsverfahren(Value->GetProductMode());
}

void TdmZRB::ForgetPosition(const TZRBPosition* aPosition) {
    // A call for any other position does nothing, so the caller need not ask first which one is
    // current.
    if (FCurrentPosition == aPosition) FCurrentPosition = nullptr;
}

void TdmZRB::SetChanged(bool Value) {
    FChanged = Value;
    // Resetting the mark to false notifies nobody. The notification carries the item of the last
    // ProjectChanged, also when SetChanged is called directly.
    if (Value) FNotifyChangeManager->QueueNotifyChange(FLastChangedItem, true, false);
}

void TdmZRB::ProjectChanged(int32_t aLastChangedItem) {
    // Has to be stored before SetChanged, which reads it for the notification; the other way round
    // listeners would get the previous item.
    FLastChangedItem = aLastChangedItem;
    SetChanged(true);
}

// Notifies without marking the project as changed and without altering FLastChangedItem, unlike
// ProjectChanged.
void TdmZRB::QueueNotifyChange(int32_t aLastChangedItem, bool aIsUserAction) {
    FNotifyChangeManager->QueueNotifyChange(aLastChangedItem, aIsUserAction, false);
}

void TdmZRB::SetNoUserActionOverride(bool aValue) {
    FNotifyChangeManager->SetNoUserActionOverride(aValue);
}
const TNotifyChangeManager::TChangeHandler& TdmZRB::OnChange() const {
    return FNotifyChangeManager->OnChange();
}
void TdmZRB::SetOnChange(TNotifyChangeManager::TChangeHandler aHandler) {
    FNotifyChangeManager->SetOnChange(std::move(aHandler));
}

void TdmZRB::LoadDatabases() {
    if (!FCatalog) return;
    const QString folder = platform::KnownFolders::dataFolder();
    const QString key = FCatalog->CatalogKey();
    FMissingCatalogFiles.clear();
    for (int i = 0; i < kCatalogKindCount; ++i) {
        const auto kind = TCatalogKind(i);
        // Runs before the file is looked for, so a kind whose file is missing is recreated too and
        // not left as an earlier load had it.
        FCatalog->Recreate(kind);
        const QString file = folder + QLatin1Char('/') + QLatin1String(kCatalogFiles[i]);
        // A missing file is noted by name and the loop goes on, so the other catalogues still
        // load.
        if (QFileInfo(file).isFile())
            FCatalog->Initialize(kind, file, key);
        else
            FMissingCatalogFiles.append(QLatin1String(kCatalogFiles[i]));
    }
    UpdateDatabaseProductMode();
}

void TdmZRB::UpdateDatabaseProductMode() {
    if (!FCatalog || !FCurrentPosition) return;
    const TProductMode mode = FCurrentPosition->GetProductMode();
    // ckRailsLength is left out, so its catalogue receives no mode; kinds that do not exist are
    // skipped.
    for (TCatalogKind kind : {ckRails, ckScrews, ckScrewConnections})
        if (FCatalog->Exists(kind)) FCatalog->SetProductMode(kind, mode);
}

bool TdmZRB::CheckSchraubenLaenge(const TDBRail* aRail, const TDBScrew* aScrew,
                                  const TZRBPosition& aPosition) const {
    if (!FCatalog || !FPreCalculation || !aScrew) return false;
    const TGewindeDurchmesserType thread = FCatalog->GetScrewThread(aScrew);
    const TParameterGeometry& g = aPosition.Geometry();
    const XLengthRecord F = FPreCalculation->GetRailF(aPosition.GetProductMode(), aRail);
    const XLengthRecord& t = g.FAnbauteildicke;
    const XLengthRecord& d = g.FAbstand;
    const XLengthRecord m = FPreCalculation->GetAbmessungMutterDIN934(thread);
    // Example with F 10, t 20, m 8, washer 2 and overhang 5: the screw needs 45, or 75 with a
    // stand-off d of 30. For a Konsole washer and overhang drop out, leaving 38 without d. A
    // length equal to the sum is enough.
    XLengthRecord required = F + t + m;
    if (!g.IsKonsole())
        required = required + FPreCalculation->GetAbmessungULScheibe_DIN125(thread) +
                   FPreCalculation->GetSchraubenUeberhang(thread);
    if (g.FAbstandsmontage) required = required + d;
    return FCatalog->GetScrewLength(aScrew) >= required;
}

// Uses FCatalog without a check; FindNextScrew has made sure of it and of both catalogues before
// calling.
bool TdmZRB::screwQualifies(const TDBRail* aRail, const TDBScrew* aScrew,
                            const TZRBPosition& aPosition) const {
    return CheckConnection(FCatalog->GetConnection(aRail, aScrew)) &&
           CheckSchraubenLaenge(aRail, aScrew, aPosition);
}

// index is input and output: the search starts one behind it, so -1 begins with the first screw.
// On failure it stays unchanged; on success, passing it in again continues the walk.
bool TdmZRB::FindNextScrew(const TDBRail* aRail, const TZRBPosition& aPosition, int& index) const {
    if (!aRail || !FCatalog || !FCatalog->Exists(ckScrews) || !FCatalog->Exists(ckScrewConnections))
        return false;
    const int count = FCatalog->Count(ckScrews);
    for (int i = index + 1; i < count; ++i) {
        if (screwQualifies(aRail, FCatalog->GetScrew(i), aPosition)) {
            index = i;
            return true;
        }
    }
    return false;
}

TDBScrew* TdmZRB::GetFirstScrew(const TDBRail* aRail, const TZRBPosition& aPosition) const {
    int index = -1;
    return FindNextScrew(aRail, aPosition, index) ? FCatalog->GetScrew(index) : nullptr;
}

TDBScrew* TdmZRB::shortestScrew(const TDBRail* aRail, const TZRBPosition& aPosition,
                                const std::function<bool(const TDBScrew*)>& aAccept) const {
    TDBScrew* shortest = nullptr;
    double shortestLength = std::numeric_limits<int32_t>::max();
    int index = -1;
    while (FindNextScrew(aRail, aPosition, index)) {
        TDBScrew* screw = FCatalog->GetScrew(index);
        // Skipping cannot stall the loop, because FindNextScrew has already moved index to this
        // screw.
        if (!aAccept(screw)) continue;
        const double length = FCatalog->GetScrewLength(screw).GetValue();
        // The strict comparison keeps the earlier screw in the catalogue when two have the same
        // length.
        if (length < shortestLength) {
            shortest = screw;
            shortestLength = length;
        }
    }
    return shortest;
}

TDBScrew* TdmZRB::GetShortestScrew(const TDBRail* aRail, const TZRBPosition& aPosition) const {
    return shortestScrew(aRail, aPosition, [](const TDBScrew*) { return true; });
}

TDBScrew* TdmZRB::GetShortestScrewByDiameter(const TDBRail* aRail, const TZRBPosition& aPosition,
                                             double aScrewDiameter) const {
    return shortestScrew(aRail, aPosition, [&](const TDBScrew* screw) {
        // Compares exactly, without tolerance, so the diameter passed in should come from
        // GetScrewDiameterValue and not from a calculation.
        return FCatalog->GetScrewDiameterValue(screw) == aScrewDiameter;
    });
}

// ---- TCalculationResult ----

void TCalculationResult::UpdateResults() {
    // Cleared before the early returns, so that no pointer into a former result remains when there
    // is no position or channel result.
    Clear();
    if (!dmZRB || !dmZRB->CurrentPosition()) return;
    TParameterResult* result = dmZRB->CurrentPosition()->FindChannelResult();
    if (!result) return;
    Result = result;
    LS1 = result->FLaststellungList->GetMaxLaststellung(true);
    LS2 = result->FLaststellungList2->GetMaxLaststellung(true);
    // Without a governing position in the second list there is nothing to compare: the first list
    // governs, and LS is null if that one is empty too.
    if (!LS2) {
        LS = LS1;
        MassgebendeSchiene = 1;
        return;
    }
    LS = GoverningLaststellung({LS1, LS2}, true);
    if (LS == LS1) {
        MassgebendeSchiene = 1;
        // Replaces the second list's own maximum by its position at the X of the governing one, so
        // that LS1 and LS2 describe the same place. If there is none at that X, the maximum stays.
        if (TCustomLaststellung* atX = result->FLaststellungList2->GetLaststellungAtX(LS1->FDeltaX))
            LS2 = atX;
    } else {
        MassgebendeSchiene = 2;
        // Mirror case: LS2 governs and LS1 is moved to its X, while LS itself is unaffected.
        if (TCustomLaststellung* atX = result->FLaststellungList->GetLaststellungAtX(LS2->FDeltaX)) LS1 = atX;
    }
}

TBracketResult* TCalculationResult::GetBracketResult() const {
    // Evaluates the current position anew in a temporary object, so the answer does not depend on
    // an earlier UpdateResults and the members of this object stay as they are. The bracket result
    // remains owned by its load position.
    TCalculationResult fresh;
    fresh.UpdateResults();
    return fresh.LS ? fresh.LS->FBracketResult.get() : nullptr;
}

QString TCalculationResult::MassgebendeALAsString() const {
    // MassgebendeAL counts from 0 and the text from 1, so an index of 2 is shown as 3.
    return platform::FormatOr(GetResText(1333), QString(), {MassgebendeAL + 1});
}

QString TCalculationResult::MassgebendeDLAsString() const {
    return platform::FormatOr(GetResText(1332), QString(), {MassgebendeDL + 1});
}
