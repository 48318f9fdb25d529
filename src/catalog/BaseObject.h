#pragma once
// The thin typed layer over the object store: TBaseObject wraps one store object (a catalog entry or one of
// its per-code data objects), TBaseList owns the store list of one catalog file and loads it.
#include "foundation/CommonTypeDefs.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class TUniversalObject;
class TUniversalList;

class TBaseObject {
public:
    TBaseObject() = default;
    virtual ~TBaseObject() = default;
    TBaseObject(const TBaseObject&) = delete;
    TBaseObject& operator=(const TBaseObject&) = delete;

    // Copies the source's store object (properties, not children) and gives the own one the next free ID.
    virtual void Assign(const TBaseObject* Source);
    // Binds the store object; entries with children override it.
    virtual void Initialize(TUniversalObject* UO);

    int32_t ID() const;
    void SetID(int32_t aValue);
    QString GUID() const;
    void SetGUID(const QString& aValue);
    QString Bezeichnung() const;
    void SetBezeichnung(const QString& aValue);
    TUniversalObject* Uniobject() const { return FUniobject; }
    void SetUniobject(TUniversalObject* aValue) { FUniobject = aValue; }

    // A new GUID in registry form (38 characters, braces, upper case) as text short property 0.
    void NewGuID();

protected:
    TUniversalObject* FUniobject = nullptr;
};

class TBaseList {
public:
    TBaseList();
    virtual ~TBaseList();
    TBaseList(const TBaseList&) = delete;
    TBaseList& operator=(const TBaseList&) = delete;

    // Loads the file (a missing file is written as an empty store file) and wraps its top-level objects.
    virtual bool Initialize(const QString& afilename, const QString& aPassword);
    // Writes the store list to the file last given to Initialize, packed and without password.
    bool SaveToFile();
    int Count() const;
    TUniversalList* Unilist() const { return FUniList.get(); }

protected:
    // Frees the entries and wraps every top-level object of the store list anew.
    virtual void WrapStoreObjects() = 0;

    std::unique_ptr<TUniversalList> FUniList;
    QString FFilename;
};

// Equality of catalog reals: |a − b| ≤ max(1e-12, 1e-12 · min(|a|, |b|)); single precision with 1e-4.
bool CatalogSameDouble(double a, double b);
bool CatalogSameSingle(float a, float b);
// A product counts as zero up to an absolute value of 1e-16.
bool CatalogIsZeroProduct(double product);

// The first child of UO with that type id (one level); created with that name when missing, its ID the next
// free one of the catalog's top-level list. Makes sure UO has a child list.
TUniversalObject* ProvideDataChild(TUniversalObject* UO, int32_t typID, const QString& name);

// The six data sets of a catalog entry and which one serves a design code.
enum TCatalogDataSet : uint8_t {
    cdsEuMetrisch,
    cdsUsImperial,
    cdsUsMetrisch,
    cdsCaMetrisch,
    cdsHKMetrisch,
    cdsEN1992_4Metrisch,
    cdsNone
};
// The data set an operation reads when it switches on the design code itself; cdsNone for pmEN1992_4.
TCatalogDataSet DirectDataSet(TProductMode aMode);
// `Data`, `US` and `CustomEU` of an entry (SetProductMode). Bolts take US metric as the Canadian `US`.
TCatalogDataSet CurrentDataSet(TProductMode aMode);
TCatalogDataSet CurrentUSDataSet(TProductMode aMode, TCatalogDataSet canadianUS = cdsCaMetrisch);
TCatalogDataSet CurrentCENDataSet(TProductMode aMode);

// The six data objects of an entry by TCatalogDataSet (not owned: the entry owns them).
using TDataSetObjects = std::array<TBaseObject*, 6>;
inline TBaseObject* DataSetOf(const TDataSetObjects& sets, TCatalogDataSet set) {
    return set < cdsNone ? sets[set] : nullptr;
}

// A child of an entry's store object: its type id and the name it gets when created.
struct TDataChild {
    int32_t typID;
    const char* name;
};
// The data children of bolts and connections: type ids 1 to 6 in TCatalogDataSet order.
extern const std::array<TDataChild, 6> ScrewDataChildren;

// Binds each data object to its child of UO (created when missing).
void BindDataSets(TUniversalObject* UO, const TDataSetObjects& sets,
                  const std::array<TDataChild, 6>& children);
// Each data object assigns the source's corresponding one.
void AssignDataSets(const TDataSetObjects& target, const TDataSetObjects& source);
