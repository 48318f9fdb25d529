#pragma once
// The channel catalog (BRails.db): TDBRail with its contours and six per-code data objects, and the list.
#include "catalog/CatalogList.h"
#include "catalog/DBRailData.h"
#include "foundation/CustomUnitsRecords.h"

#include <array>
#include <memory>
#include <vector>

// Type-level values of a channel that read and write plainly (enumerations and True defaults are below).
#define FASTRION_RAIL_PLAIN_VALUES(X)                                                                        \
    X(50, Double, Ankerbreite, L)                                                                            \
    X(63, Boolean, IsDynamic, N)                                                                             \
    X(1001, Boolean, IsDynamicGenaueresVerfahren, N)                                                         \
    X(1002, Boolean, IsGeeignetFuerRebarTails, N)                                                            \
    X(1007, Boolean, IsZahnSchiene, N)                                                                       \
    X(1008, Boolean, USZulassungZahnschiene, N)                                                              \
    X(1009, Boolean, USZulassungKurzeAnker, N)                                                               \
    X(1010, Boolean, IsQEVSchiene, N)                                                                        \
    X(1011, Boolean, ETAZulassungKurzeAnker, N)                                                              \
    X(1012, Boolean, USZulassungKurzeAnker_SLWC, N)                                                          \
    X(1013, Boolean, ETAZulassungKurzeAnker_Leichtbeton, N)
// Flags that read True when absent.
#define FASTRION_RAIL_OFFERED_FLAGS(X)                                                                       \
    X(1000, Boolean, ShowInUSVersion, N)                                                                     \
    X(1003, Boolean, ShowInCAVersion, N)                                                                     \
    X(1005, Boolean, ShowInEU_CENVersion, N)                                                                 \
    X(1006, Boolean, ShowInEU_ENVersion, N)
// Enumerations, stored as integers and mapped by TDBRail.
#define FASTRION_RAIL_ENUM_VALUES(X)                                                                         \
    X(2, Integer, Material, N)                                                                               \
    X(3, Integer, Ankertyp, N)                                                                               \
    X(67, Integer, Herstellungsart, N)

#define FASTRION_CATALOG_FLAG_TRUE_ACCESSORS(id, kind, name, unit)                                           \
    bool Get##name() const {                                                                                 \
        return CatalogValue::readBoolean(Uniobject(), id, true);                                             \
    }                                                                                                        \
    void Set##name(bool aValue) {                                                                            \
        CatalogValue::writeBoolean(Uniobject(), id, aValue);                                                 \
    }

class TKonturpunkt : public TBaseObject {
public:
    double Getx() const { return CatalogValue::readDouble(Uniobject(), 1); }
    void Setx(double v) { CatalogValue::writeDouble(Uniobject(), 1, v); }
    double Gety() const { return CatalogValue::readDouble(Uniobject(), 2); }
    void Sety(double v) { CatalogValue::writeDouble(Uniobject(), 2, v); }
    // Bulge of the segment that starts at this point (0: straight).
    double GetBulge() const { return CatalogValue::readDouble(Uniobject(), 3); }
    void SetBulge(double v) { CatalogValue::writeDouble(Uniobject(), 3, v); }
};

// The points of one contour, in store order; the store list is the contour child's child list (not owned).
class TKonturlist {
public:
    TKonturlist() = default;
    bool Initialize(TUniversalList* Unilist);
    void Assign(const TKonturlist* Source);
    int Count() const { return int(FKonturpoints.size()); }
    TKonturpunkt* GetItem(int index) const;
    void SetItem(int index, std::unique_ptr<TKonturpunkt> Value);
    TKonturpunkt* NewItem();
    void RemoveObject(TKonturpunkt* Value);
    // The largest y, starting from 0.
    double MaxY() const;
    TUniversalList* Unilist() const { return FUnilist; }

private:
    void bindPoints();
    std::vector<std::unique_ptr<TKonturpunkt>> FKonturpoints;
    TUniversalList* FUnilist = nullptr;
};

enum TTypCa1 : uint8_t { tca1_none, tca1_min, tca1_max, tca1_Staffel, tca1_err };

struct TCa1Info {
    double dist = 0.0;
    int32_t Anzahl = 0;
    TTypCa1 Typ = tca1_none;
};

class TDBRail : public TBaseObject {
public:
    TDBRail();
    ~TDBRail() override;

    void Initialize(TUniversalObject* UO) override;
    void Assign(const TBaseObject* Source) override;

    TProductMode ProductMode() const { return FProductMode; }
    void SetProductMode(TProductMode Value);

    TDBRailData_Custom* Data() const { return FData_Current; }
    TDBRailData_US* US() const { return FData_UsCurrent; }
    TCustomDBRailData_EU* CustomEU() const { return FData_CENCurrent; }
    TDBRailData_EU* CEN() const { return FData_EuMetrisch.get(); }
    TDBRailData_US* US_imperial() const { return FData_UsImperial.get(); }
    TDBRailData_US* US_metrisch() const { return FData_UsMetrisch.get(); }
    TDBRailData_US* CA() const { return FData_CaMetrisch.get(); }
    TDBRailData_EU* HK() const { return FData_HKMetrisch.get(); }
    TDBRailData_EN1992_4* EN1992_4() const { return FData_EN1992_4Metrisch.get(); }
    TKonturlist* RailKonturlist() const { return FRailKonturList.get(); }
    TKonturlist* AnchorKonturlist() const { return FAnchorKonturList.get(); }
    TKonturlist* AnchorKonturlist2() const { return FAnchorKonturList2.get(); }

    FASTRION_RAIL_PLAIN_VALUES(FASTRION_CATALOG_ACCESSORS)
    FASTRION_RAIL_OFFERED_FLAGS(FASTRION_CATALOG_FLAG_TRUE_ACCESSORS)
    TRailMaterial GetMaterial() const;
    void SetMaterial(TRailMaterial aValue);
    TAnkertyp GetAnkertyp() const;
    void SetAnkertyp(TAnkertyp aValue);
    THerstellungsart GetHerstellungsart() const;
    void SetHerstellungsart(THerstellungsart aValue);

    // "R", "R1", "R3", "T128", "T140", "RT", "S".
    QString GetAnkertypName() const;
    // "CE" for round anchors, "ICE" for I-anchors, empty otherwise.
    QString GetCEICEName() const;
    QString GetAusfuehrungAsString() const;
    // Bolt diameter in mm by the profile width of the European-family data.
    int32_t GetDefaultSchraubendurchmesser() const;
    TCa1Info GetRebarTailCa1(double aRandUnten) const;
    LengthRecord GetRebarTaill_l2() const;
    LengthRecord GetRebarTail_ds() const;

    // The data object an operation reads when it switches on the design code itself (null for pmEN1992_4).
    TCustomDBRailData_EU* DirectEU() const;
    TDBRailData_US* DirectUS() const;
    // Whether the channel is offered for its design code, or for aMode (the catalog's show flag of the code).
    bool IsOfferedForProductMode() const { return IsOfferedFor(FProductMode); }
    bool IsOfferedFor(TProductMode aMode) const;

    // Every type-level value (for writers and checks).
    static TCatalogValueTable ValueTable();

private:
    TBaseObject* dataSet(TCatalogDataSet set) const { return DataSetOf(FDataSets, set); }
    LengthRecord directLength(int32_t euId, int32_t usId) const;

    std::unique_ptr<TKonturlist> FRailKonturList;
    std::unique_ptr<TKonturlist> FAnchorKonturList;
    std::unique_ptr<TKonturlist> FAnchorKonturList2;
    TProductMode FProductMode = pmEurope;
    std::unique_ptr<TDBRailData_EU> FData_EuMetrisch;
    std::unique_ptr<TDBRailData_US> FData_UsImperial;
    std::unique_ptr<TDBRailData_US> FData_UsMetrisch;
    TDBRailData_Custom* FData_Current = nullptr;
    TDBRailData_US* FData_UsCurrent = nullptr;
    std::unique_ptr<TDBRailData_US> FData_CaMetrisch;
    std::unique_ptr<TDBRailData_EU> FData_HKMetrisch;
    TCustomDBRailData_EU* FData_CENCurrent = nullptr;
    std::unique_ptr<TDBRailData_EN1992_4> FData_EN1992_4Metrisch;
    TDataSetObjects FDataSets;
};

class TDBRailsList : public TCatalogList<TDBRail> {
public:
    TDBRail* GetRailByGUID(const QString& GUID) const;
    TDBRail* GetRailByID(int32_t ID) const;
    TDBRail* GetRail(const QString& ProfilTyp, const QString& Material, const QString& Ankertyp) const;
    TDBRail* GetParnterRail_NonRT(const TDBRail* aRT_Rail) const;
    // The extremes over the channels; the start value (0 or 2147483647) when none contributes.
    double GetMinL() const;
    double GetMaxL() const;
    double GetMinC() const;
    double GetMinCWeld() const;
    // By manufacturing method (hot-rolled first), then by designation.
    void Sort();
};

// The children of a channel's store object: the three contours, then the data sets in TCatalogDataSet order.
extern const std::array<TDataChild, 3> RailContourChildren;
extern const std::array<TDataChild, 6> RailDataChildren;
