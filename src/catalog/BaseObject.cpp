/*
 * Implements the wrappers that give catalog entries typed access to store objects, and the choice
 * of data set for each design code. A list loads or creates its file and then has its subclass
 * wrap the objects; an entry finds or creates its six data children and binds one wrapper to each.
 * Wrappers hold plain pointers into the store, so their objects must outlive them. An unbound
 * wrapper reads as ID 0 or empty text and ignores writes.
 */
#include "catalog/BaseObject.h"

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cmath>

void TBaseObject::Assign(const TBaseObject* Source) {
    // Assigning an entry to itself has to stop here, or it would end up with a new ID.
    if (!Source || !FUniobject || !Source->FUniobject || Source == this) return;
    FUniobject->Assign(Source->FUniobject, true, false, 0);
    // The ID is drawn from the topmost list, not from the direct parent. An object outside a list
    // gets no new one.
    if (TUniversalList* list = FUniobject->ParentList())
        FUniobject->SetID(list->TopList()->FindNextFreeID_OnlyID1());
}

void TBaseObject::Initialize(TUniversalObject* UO) {
    FUniobject = UO;
}

int32_t TBaseObject::ID() const {
    return FUniobject ? FUniobject->ID() : 0;
}
void TBaseObject::SetID(int32_t aValue) {
    if (FUniobject) FUniobject->SetID(aValue);
}

QString TBaseObject::GUID() const {
    QString value;
    if (FUniobject) FUniobject->GetShortPropertyText(0, value);
    return value;
}
void TBaseObject::SetGUID(const QString& aValue) {
    if (FUniobject) FUniobject->SetShortPropertyText(0, aValue);
}

QString TBaseObject::Bezeichnung() const {
    return FUniobject ? FUniobject->Name() : QString();
}
void TBaseObject::SetBezeichnung(const QString& aValue) {
    if (FUniobject) FUniobject->SetName(aValue);
}

void TBaseObject::NewGuID() {
    SetGUID(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
}

TBaseList::TBaseList() : FUniList(std::make_unique<TUniversalList>()) {}
// Defined here because the header only declares TUniversalList, and unique_ptr needs the complete
// type to delete it.
TBaseList::~TBaseList() = default;

bool TBaseList::Initialize(const QString& afilename, const QString& aPassword) {
    FFilename = afilename;
    bool result = true;
    if (QFileInfo::exists(FFilename))
        FUniList->LoadFrom_File(FFilename, aPassword, false);
    else
        result = FUniList->SaveTo_File(FFilename, true, aPassword, false, 0);
    // A failed creation returns before wrapping, so entries from an earlier call are left as they
    // were.
    if (!result) return false;
    WrapStoreObjects();
    return true;
}

bool TBaseList::SaveToFile() {
    return FUniList->SaveTo_File(FFilename, true, QString(), false, 0);
}

int TBaseList::Count() const {
    return FUniList->Count();
}

bool CatalogSameDouble(double a, double b) {
    // The relative part takes over above 1: around 1000 the tolerance is 1e-9, near zero it stays
    // at 1e-12. NaN equals nothing, not even itself.
    return std::fabs(a - b) <= std::max(1e-12, 1e-12 * std::min(std::fabs(a), std::fabs(b)));
}

bool CatalogSameSingle(float a, float b) {
    // For 200 the tolerance is 0.02, so 200 and 200.01 count as equal.
    return std::fabs(a - b) <= std::max(1e-4f, 1e-4f * std::min(std::fabs(a), std::fabs(b)));
}

bool CatalogIsZeroProduct(double product) {
    // Written as a negation so that NaN counts as zero too; a plain "<= 1e-16" would treat it as a
    // usable product.
    return !(std::fabs(product) > 1e-16);
}

TUniversalObject* ProvideDataChild(TUniversalObject* UO, int32_t typID, const QString& name) {
    TUniversalList* children = UO->PrepareChildList();
    if (TUniversalObject* child = children->SearchObjectByTypID(typID, true)) return child;
    // An object outside a list has no topmost list, so its own child list supplies the ID.
    TUniversalList* top = UO->ParentList() ? UO->ParentList()->TopList() : children;
    return children->NewItem(top, typID, name);
}

TCatalogDataSet DirectDataSet(TProductMode aMode) {
    switch (aMode) {
    case pmEurope:
        return cdsEuMetrisch;
    case pmUSA_imperial:
        return cdsUsImperial;
    case pmUSA_metric:
        return cdsUsMetrisch;
    case pmCanada:
        return cdsCaMetrisch;
    case pmHongKong:
        return cdsHKMetrisch;
    case pmAustralia:
    case pmEN1992_4_2018:
    case pmEN1992_4_2018_D:
    case pmEN1992_4_2018_CH:
    case pmEN1992_4_2018_UK:
        return cdsEN1992_4Metrisch;
    default:
        return cdsNone;
    }
}

TCatalogDataSet CurrentDataSet(TProductMode aMode) {
    TCatalogDataSet set = DirectDataSet(aMode);
    // Unlike the direct choice this one has a fallback: pmEN1992_4 reads the European set here, so
    // an entry has data under that code as well.
    return set == cdsNone ? cdsEuMetrisch : set;
}

TCatalogDataSet CurrentUSDataSet(TProductMode aMode, TCatalogDataSet canadianUS) {
    switch (aMode) {
    case pmUSA_metric:
        return cdsUsMetrisch;
    case pmCanada:
        return canadianUS;
    default:
        // Codes outside North America also end here, so they get the imperial set.
        return cdsUsImperial;
    }
}

TCatalogDataSet CurrentCENDataSet(TProductMode aMode) {
    switch (aMode) {
    case pmHongKong:
        return cdsHKMetrisch;
    case pmUSA_imperial:
    case pmUSA_metric:
    case pmCanada:
        // Without these cases the three North American codes would fall through to their own sets.
        // Australia and the 2018 codes still get the EN1992_4 set.
        return cdsEuMetrisch;
    default:
        return CurrentDataSet(aMode);
    }
}

// The order must match TCatalogDataSet, since binding pairs child and wrapper by index. Existing
// children are found by type id; the name is used only on creation.
const std::array<TDataChild, 6> ScrewDataChildren = {{{1, "DatenEuMetrisch"},
                                                      {2, "DatenUsImperial"},
                                                      {3, "DatenUsMetrisch"},
                                                      {4, "DatenCaMetrisch"},
                                                      {5, "DatenHKMetrisch"},
                                                      {6, "DatenEN1992_4Metrisch"}}};

void BindDataSets(TUniversalObject* UO, const TDataSetObjects& sets,
                  const std::array<TDataChild, 6>& children) {
    // Repeating this on the same object finds the children made the first time and adds none. The
    // six wrappers must exist already, as they are called without a null check.
    for (size_t i = 0; i < sets.size(); ++i)
        sets[i]->Initialize(ProvideDataChild(UO, children[i].typID, QLatin1String(children[i].name)));
}

void AssignDataSets(const TDataSetObjects& target, const TDataSetObjects& source) {
    // Both sides need to be bound first: the base Assign returns without copying when either
    // wrapper has no store object.
    for (size_t i = 0; i < target.size(); ++i)
        target[i]->Assign(source[i]);
}
