/*
 * Declares the record that joins one channel to one bolt, and the list that finds such a record by
 * the pair of ids. A connection owns six data sets, one per design code or unit system, and keeps
 * raw pointers to those that count as current beside its product mode. The value macros give each
 * number its id and type once, and the classes expand them into accessors. The list adds a hash
 * over the pair to the catalog list it derives from, and its override hooks are where that hash
 * follows changes to the entries.
 */
#pragma once
// The channel/bolt connections (BScrewConnect.db): which bolt fits which channel, with the pair's values.
#include "catalog/CatalogList.h"
#include "catalog/CatalogValues.h"
#include "foundation/ZeltorTypeDefs.h"

#include <QHash>

#include <memory>

class TDBRail;
class TDBScrew;

// An X macro: the caller passes a macro as X, and it is expanded once per row with id, type, name
// and a last letter. Keeping the rows in one place means a value is added or renumbered here and
// not in each class.
#define FASTRION_CONNECTION_FIRE_VALUES(X)                                                                   \
    X(14, Double, Nrks30, F)                                                                                 \
    X(15, Double, Nrks60, F)                                                                                 \
    X(16, Double, Nrks90, F)                                                                                 \
    X(17, Double, Nrks120, F)                                                                                \
    X(18, Double, Vrks30, F)                                                                                 \
    X(19, Double, Vrks60, F)                                                                                 \
    X(20, Double, Vrks90, F)                                                                                 \
    X(21, Double, Vrks120, F)
// Expands the fire rows first and continues their numbering, so a European data set covers ids 14
// to 27 without a gap.
#define FASTRION_CONNECTION_EU_VALUES(X)                                                                     \
    FASTRION_CONNECTION_FIRE_VALUES(X)                                                                       \
    X(22, Double, Vrkslx, F)                                                                                 \
    X(23, Double, Gamma_Mslx, N)                                                                             \
    X(24, Double, Vrksax, F)                                                                                 \
    X(25, Double, Gamma_Ms, N)                                                                               \
    X(26, Double, Vrkscx, F)                                                                                 \
    X(27, Double, Gamma_Msca, N)
// Leaves out ids 10 and 13, whose names differ between the United States and Canada; the two
// factor lists below supply them. Id 2 appears in none of the data set lists.
#define FASTRION_CONNECTION_US_VALUES(X)                                                                     \
    X(1, Double, Vss_seismic, F)                                                                             \
    X(3, Double, Nss_seismic, F)                                                                             \
    X(4, Double, Mss_seismic, M)                                                                             \
    X(5, Double, Vslx, F)                                                                                    \
    X(6, Double, Vslx_seis, F)                                                                               \
    X(7, Double, Phi_Vslx, N)                                                                                \
    X(8, Double, Vsax, F)                                                                                    \
    X(9, Double, Vsax_seis, F)                                                                               \
    X(11, Double, Vscx, F)                                                                                   \
    X(12, Double, Vscx_seis, F)
#define FASTRION_CONNECTION_US_FACTORS(X)                                                                    \
    X(10, Double, Phi_Vsax, N)                                                                               \
    X(13, Double, Phi_Vscx, N)
// Id 7 also stands in the shared list as Phi_Vslx. A Canadian data set therefore has two accessor
// names, Phi_Vslx and R_Vslx, for the one id.
#define FASTRION_CONNECTION_CA_FACTORS(X)                                                                    \
    X(7, Double, R_Vslx, N)                                                                                  \
    X(10, Double, R_Vsax, N)                                                                                 \
    X(13, Double, R_Vscx, N)
// These ids belong to the connection itself and are numbered apart from the data sets: id 1 is
// RailID here but Vss_seismic in a US data set. An id means something only together with the
// object it is read from.
#define FASTRION_CONNECTION_VALUES(X)                                                                        \
    X(1, Integer, RailID, N)                                                                                 \
    X(2, Integer, ScrewID, N)

// Common base that lets a connection hand out its current data set without the caller knowing the
// design code. It declares no accessors, so code that needs a value must go through one of the
// derived classes.
class TDBScrewConnectionData_Custom : public TBaseObject {
public:
    // Copies the North-American values (ids 1, 3 to 13) and the fire values (14 to 21), whatever the class.
    void Assign(const TBaseObject* Source) override;
};

// One class serves the EU, HK and EN 1992-4 data sets alike; they differ in the object held by the
// connection, not in type.
class TDBScrewConnectionData_EU : public TDBScrewConnectionData_Custom {
public:
    FASTRION_CONNECTION_EU_VALUES(FASTRION_CATALOG_ACCESSORS)
    static TCatalogValueTable ValueTable();
};

// Holds what the US and Canadian data sets share, so that a single pointer type can refer to
// either. It has no value table of its own; the two derived classes declare one each.
class TDBScrewConnectionData_CustomUS : public TDBScrewConnectionData_Custom {
public:
    FASTRION_CONNECTION_US_VALUES(FASTRION_CATALOG_ACCESSORS)
};

class TDBScrewConnectionData_US : public TDBScrewConnectionData_CustomUS {
public:
    FASTRION_CONNECTION_US_FACTORS(FASTRION_CATALOG_ACCESSORS)
    static TCatalogValueTable ValueTable();
};

class TDBScrewConnectionData_CA : public TDBScrewConnectionData_CustomUS {
public:
    FASTRION_CONNECTION_CA_FACTORS(FASTRION_CATALOG_ACCESSORS)
    static TCatalogValueTable ValueTable();
};

// Owns its data sets, so a pointer taken from one of the accessors below must not be deleted and
// must not be kept longer than the connection.
class TDBScrewConnection : public TBaseObject {
public:
    TDBScrewConnection();
    ~TDBScrewConnection() override;

    void Initialize(TUniversalObject* UO) override;
    void Assign(const TBaseObject* Source) override;

    TProductMode ProductMode() const { return FProductMode; }
    // Changing the mode takes a method because the current pointers are separate fields: writing
    // FProductMode alone would leave them on the data set of the previous mode.
    void SetProductMode(TProductMode Value);

    FASTRION_CONNECTION_VALUES(FASTRION_CATALOG_ACCESSORS)
    int32_t RailID() const { return GetRailID(); }
    int32_t ScrewID() const { return GetScrewID(); }

    // This and the next two accessors depend on the product mode and are null until a current data
    // set has been chosen. The six after them name a fixed data set whatever the mode.
    TDBScrewConnectionData_Custom* Data() const { return FData_Current; }
    TDBScrewConnectionData_CustomUS* US() const { return FData_UsCurrent; }
    TDBScrewConnectionData_EU* Cen() const { return FData_CenCurrent; }
    TDBScrewConnectionData_EU* EU() const { return FData_EuMetrisch.get(); }
    TDBScrewConnectionData_US* US_imperial() const { return FData_UsImperial.get(); }
    TDBScrewConnectionData_US* US_metrisch() const { return FData_UsMetrisch.get(); }
    TDBScrewConnectionData_CA* CA() const { return FData_CaMetrisch.get(); }
    TDBScrewConnectionData_EU* HK() const { return FData_HKMetrisch.get(); }
    TDBScrewConnectionData_EU* EN1992_4() const { return FData_EN1992_4Metrisch.get(); }

    // True without a longitudinal load; with one, whether the pair resists longitudinal shear.
    bool CheckLaengskraft(bool aHasLaengslast) const;

    static TCatalogValueTable ValueTable();

private:
    TBaseObject* dataSet(TCatalogDataSet set) const { return DataSetOf(FDataSets, set); }

    TProductMode FProductMode = pmEurope;
    std::unique_ptr<TDBScrewConnectionData_CA> FData_CaMetrisch;
    std::unique_ptr<TDBScrewConnectionData_EU> FData_EuMetrisch;
    std::unique_ptr<TDBScrewConnectionData_US> FData_UsImperial;
    std::unique_ptr<TDBScrewConnectionData_US> FData_UsMetrisch;
    // Does not own its target; the unique_ptr members do. Replacing one of those objects means
    // setting the current pointers again, or they would dangle.
    TDBScrewConnectionData_Custom* FData_Current = nullptr;
    TDBScrewConnectionData_CustomUS* FData_UsCurrent = nullptr;
    std::unique_ptr<TDBScrewConnectionData_EU> FData_HKMetrisch;
    std::unique_ptr<TDBScrewConnectionData_EU> FData_EN1992_4Metrisch;
    TDBScrewConnectionData_EU* FData_CenCurrent = nullptr;
    TDataSetObjects FDataSets;
};

class TDBScrewConnectionlist : public TCatalogList<TDBScrewConnection> {
public:
    // Both ids take part in the comparison and their order counts: channel 3 with bolt 7 is a
    // different key from channel 7 with bolt 3.
    struct TDictionaryKey {
        int32_t RailId = 0;
        int32_t ScrewId = 0;
        static TDictionaryKey Create(int32_t aRailId, int32_t aScrewId) { return {aRailId, aScrewId}; }
        bool operator==(const TDictionaryKey&) const = default;
    };

    // Wraps the objects of aUniList and registers each under its pair (a later one replaces an earlier one).
    bool InitializeFromList(TUniversalList* aUniList);

    TDBScrewConnection* GetConnection(int32_t aRailId, int32_t aScrewId) const;
    bool IsConnected(int32_t RailID, int32_t ScrewID) const;
    bool IsConnected(const TDBRail* aRail, const TDBScrew* aScrew) const;
    void AddConnection(int32_t RailID, int32_t ScrewID);
    bool DeleteConnection(int32_t RailID, int32_t ScrewID);
    // The hash is keyed by the full pair, so a channel id alone cannot be looked up in it
    // directly; the same holds for a bolt id alone.
    void DeleteByRailID(int32_t ID);
    void DeleteByScrewID(int32_t ID);
    // Takes the bolt before the channel, the reverse of IsConnected.
    bool CheckSeismic(TProductMode aProductMode, TSeismicKategorieType aSeismicType, const TDBScrew* aScrew,
                      const TDBRail* aRail, bool aHasLaengsLast) const;

protected:
    // These three hooks matter because the dictionary stores raw pointers: an entry that leaves
    // the list but stays in the hash would later be returned as a dangling pointer.
    void EntriesWrapped() override;
    void EntryReplaced(TDBScrewConnection* previous, TDBScrewConnection* replacement) override;
    void EntryRemoving(TDBScrewConnection* entry) override;

private:
    void registerPair(TDBScrewConnection* connection);
    // The key is a copy of the two ids, so changing them on a registered connection does not move
    // its entry; it has to be registered again under the new pair.
    QHash<TDictionaryKey, TDBScrewConnection*> FConnectionDictionary;
};

// QHash finds this overload by argument-dependent lookup. Equal keys must give equal hashes, so it
// may use nothing beyond the two ids that the comparison reads, plus the seed.
size_t qHash(const TDBScrewConnectionlist::TDictionaryKey& key, size_t seed = 0) noexcept;
