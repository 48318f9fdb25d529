/*
 * Owns the four catalog lists and answers the data module's calls on them. Operations chosen by
 * kind go through visitList, which picks the owning pointer; the bolt and connection look-ups use
 * their list or entry directly. A list may be missing between Free and Recreate, so callers get
 * null, zero or an empty value then instead of a failure.
 */
#include "calculation/CatalogListsAdapter.h"

#include "catalog/CatalogFiles.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "catalog/DBScrewConnection.h"

#include <type_traits>

TCatalogListsAdapter::TCatalogListsAdapter() = default;
TCatalogListsAdapter::~TCatalogListsAdapter() = default;

QString TCatalogListsAdapter::CatalogKey() const {
    return CatalogFiles::CatalogKey();
}

// The return type is deduced, so a visitor must return the same type for all four lists, and this
// definition must stand before its first use. A kind that matches no case ends at the connections.
template <class Self, class Visit>
decltype(auto) TCatalogListsAdapter::visitList(Self& aSelf, TCatalogKind aKind, Visit&& aVisit) {
    switch (aKind) {
    case ckRailsLength:
        return aVisit(aSelf.FRailsLengths);
    case ckRails:
        return aVisit(aSelf.FRails);
    case ckScrews:
        return aVisit(aSelf.FScrews);
    case ckScrewConnections:
        break;
    }
    return aVisit(aSelf.FConnections);
}

void TCatalogListsAdapter::Recreate(TCatalogKind aKind) {
    visitList(*this, aKind, [](auto& aList) {
        // The old list is freed before the new one is constructed; assignment alone would keep
        // both alive for a moment.
        aList.reset();
        aList = std::make_unique<typename std::decay_t<decltype(aList)>::element_type>();
    });
}

void TCatalogListsAdapter::Free(TCatalogKind aKind) {
    visitList(*this, aKind, [](auto& aList) { aList.reset(); });
}

TBaseList* TCatalogListsAdapter::list(TCatalogKind aKind) const {
    // The named return type makes the four list types agree on their common base.
    return visitList(*this, aKind, [](const auto& aList) -> TBaseList* { return aList.get(); });
}

bool TCatalogListsAdapter::Exists(TCatalogKind aKind) const {
    return list(aKind) != nullptr;
}

void TCatalogListsAdapter::Initialize(TCatalogKind aKind, const QString& aFileName,
                                      const QString& aPassword) {
    // A file that cannot be read is reported by the store and leaves the list empty.
    if (TBaseList* l = list(aKind)) l->Initialize(aFileName, aPassword);
}

int TCatalogListsAdapter::Count(TCatalogKind aKind) const {
    const TBaseList* l = list(aKind);
    return l ? l->Count() : 0;
}

void TCatalogListsAdapter::SetProductMode(TCatalogKind aKind, TProductMode aProductMode) {
    visitList(*this, aKind, [aProductMode](auto& aList) {
        if (aList) aList->SetProductMode(aProductMode);
    });
}

TDBScrew* TCatalogListsAdapter::GetScrew(int aIndex) const {
    return FScrews ? FScrews->GetItem(aIndex) : nullptr;
}

TDBScrewConnection* TCatalogListsAdapter::GetConnection(const TDBRail* aRail, const TDBScrew* aScrew) const {
    // The connection is searched by the two catalog IDs, so both entries are needed.
    if (!FConnections || !aRail || !aScrew) return nullptr;
    return FConnections->GetConnection(aRail->ID(), aScrew->ID());
}

XLengthRecord TCatalogListsAdapter::GetScrewLength(const TDBScrew* aScrew) const {
    return aScrew ? aScrew->GetLaenge() : XLengthRecord::Empty();
}

TGewindeDurchmesserType TCatalogListsAdapter::GetScrewThread(const TDBScrew* aScrew) const {
    return aScrew ? aScrew->GewindeDurchmesserTyp() : gdtNone;
}

double TCatalogListsAdapter::GetScrewDiameterValue(const TDBScrew* aScrew) const {
    return aScrew ? aScrew->CustomEU()->DurchmesserAsValue(aScrew->GetDurchmesser()) : 0.0;
}
