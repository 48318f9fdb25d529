#pragma once
// What the application data module needs of the product catalog and of the product-value toolbox, behind
// interfaces: the program installs the real catalog lists and toolbox, the tests install doubles. The model
// itself never links the catalog or the calculation driver.
#include "foundation/CatalogForward.h"
#include "foundation/CommonTypeDefs.h"
#include "foundation/OwnCustomUnits.h"

#include <QString>

#include <cstdint>

// The four catalog lists, in the order they are loaded.
enum TCatalogKind : uint8_t { ckRailsLength, ckRails, ckScrews, ckScrewConnections };
inline constexpr int kCatalogKindCount = 4;

class TCatalogLists {
public:
    virtual ~TCatalogLists() = default;

    // The catalog key of the files (the machine-scope setting, or its default).
    virtual QString CatalogKey() const = 0;
    // Frees the list of this kind, if any, and creates a new, empty one.
    virtual void Recreate(TCatalogKind aKind) = 0;
    // Frees the list of this kind; afterwards it does not exist.
    virtual void Free(TCatalogKind aKind) = 0;
    virtual bool Exists(TCatalogKind aKind) const = 0;
    // Fills an existing list from the catalog file (the list's Initialize).
    virtual void Initialize(TCatalogKind aKind, const QString& aFileName, const QString& aPassword) = 0;
    virtual int Count(TCatalogKind aKind) const = 0;
    // SetProductMode of the channel, bolt and connection lists.
    virtual void SetProductMode(TCatalogKind aKind, TProductMode aProductMode) = 0;

    // The bolt at an index of the bolt list; null outside it.
    virtual TDBScrew* GetScrew(int aIndex) const = 0;
    // The connection record of the channel/bolt pair (by their integer ids); null when there is none.
    virtual TDBScrewConnection* GetConnection(const TDBRail* aRail, const TDBScrew* aScrew) const = 0;
    virtual XLengthRecord GetScrewLength(const TDBScrew* aScrew) const = 0;
    virtual TGewindeDurchmesserType GetScrewThread(const TDBScrew* aScrew) const = 0;
    // The thread diameter of the bolt's designation (M12 -> 12) by its current European data.
    virtual double GetScrewDiameterValue(const TDBScrew* aScrew) const = 0;
};

// The product-value toolbox of the calculation driver, as the bolt-length check uses it.
class TPreCalculationServices {
public:
    virtual ~TPreCalculationServices() = default;
    virtual XLengthRecord GetRailF(TProductMode aProductMode, const TDBRail* aRail) const = 0;
    virtual XLengthRecord GetSchraubenUeberhang(TGewindeDurchmesserType aType) const = 0;
    // Nut height h (the check uses h only).
    virtual XLengthRecord GetAbmessungMutterDIN934(TGewindeDurchmesserType aType) const = 0;
    // Washer thickness h (the check uses h only).
    virtual XLengthRecord GetAbmessungULScheibe_DIN125(TGewindeDurchmesserType aType) const = 0;
};
