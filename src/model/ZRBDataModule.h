#pragma once
// The application data module: the program's one state hub. It refers to the current project, position
// and graphic window (not owned), owns the catalog lists and the change-notification queue, keeps the last
// changed input item and the changed flag, and chooses bolts for a position. Main thread only.
#include "foundation/ZeltorTypeDefs.h"
#include "model/CatalogLists.h"
#include "model/NotifyChangeManager.h"

#include <QStringList>

#include <functional>
#include <memory>

class TProject;
class TZRBPosition;
class TGraphicWindow;
class TParameterResult;
class TCustomLaststellung;
class TBracketResult;

class TdmZRB {
public:
    using TNotifyEvent = std::function<void()>;

    // The catalog lists and the product-value toolbox are the program's (doubles in tests); without them the
    // catalog lists never exist and no bolt qualifies.
    explicit TdmZRB(std::unique_ptr<TCatalogLists> aCatalog = nullptr,
                    std::shared_ptr<const TPreCalculationServices> aPreCalculation = nullptr);
    ~TdmZRB();
    TdmZRB(const TdmZRB&) = delete;
    TdmZRB& operator=(const TdmZRB&) = delete;

    TProject* Project() const { return FProject; }
    void SetProject(TProject* aProject) { FProject = aProject; }
    TZRBPosition* CurrentPosition() const { return FCurrentPosition; }
    // Makes the position current and applies its design code to the display units; null raises.
    void SetCurrentPosition(TZRBPosition* Value);
    // Called for a project's position that is being freed: when it is the current one, there is no current
    // position.
    void ForgetPosition(const TZRBPosition* aPosition);
    // The drawing window; null while none is set.
    TGraphicWindow* FormGraphic() const { return FFormGraphic; }
    void SetFormGraphic(TGraphicWindow* aWindow) { FFormGraphic = aWindow; }
    TCatalogLists* Catalog() const { return FCatalog.get(); }

    int32_t LastChangedItem() const { return FLastChangedItem; }
    void SetLastChangedItem(int32_t aItem) { FLastChangedItem = aItem; }
    bool Changed() const { return FChanged; }
    // Stores the flag; true queues a notification of LastChangedItem as a user action.
    void SetChanged(bool Value);
    void ProjectChanged(int32_t aLastChangedItem);
    void QueueNotifyChange(int32_t aLastChangedItem, bool aIsUserAction);
    void SetNoUserActionOverride(bool aValue);
    const TNotifyChangeManager::TChangeHandler& OnChange() const;
    void SetOnChange(TNotifyChangeManager::TChangeHandler aHandler);
    const TNotifyEvent& OnNotifyChangeDone() const { return FOnNotifyChangeDone; }
    void SetOnNotifyChangeDone(TNotifyEvent aHandler) { FOnNotifyChangeDone = std::move(aHandler); }
    TNavBarGroupType ActiveNavBarGroup() const { return FActiveNavBarGroup; }
    void SetActiveNavBarGroup(TNavBarGroupType aGroup) { FActiveNavBarGroup = aGroup; }

    // (Re)creates the four catalog lists, fills those whose file exists in the catalog data folder, then
    // UpdateDatabaseProductMode.
    void LoadDatabases();
    // The catalog files the last LoadDatabases did not find (file names, in the order of the catalog kinds).
    const QStringList& MissingCatalogFiles() const { return FMissingCatalogFiles; }
    // The current position's design code to the channel, bolt and connection lists (no current position:
    // nothing to pass).
    void UpdateDatabaseProductMode();

    bool CheckConnection(const TDBScrewConnection* aConnection) const { return aConnection != nullptr; }
    bool CheckSchraubenLaenge(const TDBRail* aRail, const TDBScrew* aScrew,
                              const TZRBPosition& aPosition) const;
    bool FindNextScrew(const TDBRail* aRail, const TZRBPosition& aPosition, int& index) const;
    TDBScrew* GetFirstScrew(const TDBRail* aRail, const TZRBPosition& aPosition) const;
    TDBScrew* GetShortestScrew(const TDBRail* aRail, const TZRBPosition& aPosition) const;
    TDBScrew* GetShortestScrewByDiameter(const TDBRail* aRail, const TZRBPosition& aPosition,
                                         double aScrewDiameter) const;

private:
    bool screwQualifies(const TDBRail* aRail, const TDBScrew* aScrew, const TZRBPosition& aPosition) const;
    TDBScrew* shortestScrew(const TDBRail* aRail, const TZRBPosition& aPosition,
                            const std::function<bool(const TDBScrew*)>& aAccept) const;

    TProject* FProject = nullptr;
    TZRBPosition* FCurrentPosition = nullptr;
    TGraphicWindow* FFormGraphic = nullptr;
    std::unique_ptr<TCatalogLists> FCatalog;
    std::shared_ptr<const TPreCalculationServices> FPreCalculation;
    std::unique_ptr<TNotifyChangeManager> FNotifyChangeManager;
    int32_t FLastChangedItem = -1;
    bool FChanged = false;
    TNotifyEvent FOnNotifyChangeDone;
    TNavBarGroupType FActiveNavBarGroup = Projektverwaltung;
    QStringList FMissingCatalogFiles;
};

// The governing load positions of the current position's result.
struct TCalculationResult {
    TParameterResult* Result = nullptr;
    TCustomLaststellung* LS = nullptr;  // governing overall
    TCustomLaststellung* LS1 = nullptr; // of the first channel, shown with LS
    TCustomLaststellung* LS2 = nullptr; // of the second channel (null with one channel)
    int32_t MassgebendeSchiene = -1;
    int32_t MassgebendeAL = -1;
    int32_t MassgebendeDL = -1;

    void Clear() { *this = TCalculationResult(); }
    // Fills the record from the current position of dmZRB; without a candidate for its channel type the
    // record stays cleared.
    void UpdateResults();
    // The bracket result of the governing load position of a freshly updated record; null without one.
    TBracketResult* GetBracketResult() const;
    QString MassgebendeALAsString() const;
    QString MassgebendeDLAsString() const;
};

// The one data module of the program: created first at start-up, freed last.
extern std::unique_ptr<TdmZRB> dmZRB;
