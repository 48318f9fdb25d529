#pragma once
// The catalog's four lists behind the data module's interface: the program installs this beside the
// toolbox services (TPreCalculationBoltLengthServices), so that dmZRB loads and searches the real catalog.
#include "model/CatalogLists.h"

#include <memory>

class TBaseList;

class TCatalogListsAdapter : public TCatalogLists {
public:
    TCatalogListsAdapter();
    ~TCatalogListsAdapter() override;
    TCatalogListsAdapter(const TCatalogListsAdapter&) = delete;
    TCatalogListsAdapter& operator=(const TCatalogListsAdapter&) = delete;

    QString CatalogKey() const override;
    void Recreate(TCatalogKind aKind) override;
    void Free(TCatalogKind aKind) override;
    bool Exists(TCatalogKind aKind) const override;
    void Initialize(TCatalogKind aKind, const QString& aFileName, const QString& aPassword) override;
    int Count(TCatalogKind aKind) const override;
    void SetProductMode(TCatalogKind aKind, TProductMode aProductMode) override;

    TDBScrew* GetScrew(int aIndex) const override;
    TDBScrewConnection* GetConnection(const TDBRail* aRail, const TDBScrew* aScrew) const override;
    XLengthRecord GetScrewLength(const TDBScrew* aScrew) const override;
    TGewindeDurchmesserType GetScrewThread(const TDBScrew* aScrew) const override;
    double GetScrewDiameterValue(const TDBScrew* aScrew) const override;

    // The typed lists, for the parts of the program that link the catalog; null while the kind does not
    // exist. Every entry taken from them is freed when the data module reloads the catalog.
    TDBRailsLengthlist* RailsLengths() const { return FRailsLengths.get(); }
    TDBRailsList* Rails() const { return FRails.get(); }
    TDBScrewslist* Screws() const { return FScrews.get(); }
    TDBScrewConnectionlist* Connections() const { return FConnections.get(); }

private:
    // Calls aVisit with the owning pointer of the kind's list (const or not, as Self).
    template <class Self, class Visit>
    static decltype(auto) visitList(Self& aSelf, TCatalogKind aKind, Visit&& aVisit);
    TBaseList* list(TCatalogKind aKind) const;

    // Declared in loading order, so that they are freed connections first.
    std::unique_ptr<TDBRailsLengthlist> FRailsLengths;
    std::unique_ptr<TDBRailsList> FRails;
    std::unique_ptr<TDBScrewslist> FScrews;
    std::unique_ptr<TDBScrewConnectionlist> FConnections;
};
