/*
 * Declares the stored bolt and the per-code data behind it. Macro lists give each stored value an
 * id, a type and a name; the classes expand them into accessors, and DBScrew.cpp expands the same
 * lists into the value tables that copying uses, so an entry added to a list reaches both. A
 * TDBScrew is bound to the store by Initialize. SetProductMode then changes what Data, US and
 * CustomEU return, while the getters named after one code keep returning the same object.
 */
#pragma once
// The bolt catalog (BScrews.db): TDBScrew with six per-code data objects, and the list sorted by diameter.
#include "catalog/CatalogList.h"
#include "catalog/CatalogValues.h"
#include "foundation/CustomUnitsRecords.h"
#include "foundation/OwnCustomUnits.h"

#include <memory>

// Laenge has id 1 in each data set, so a bolt can hold a different length per code; the
// code-specific lists may not reuse that id.
#define FASTRION_SCREW_DATA_VALUES(X) X(1, Double, Laenge, L)
// The ids address stored properties, so renumbering one makes existing catalogs read wrong values.
// Ids 14 and 15 also occur in the bolt's own list without a clash: that list is read from the
// bolt's store object, this one from a data object's.
#define FASTRION_SCREW_EU_VALUES(X)                                                                          \
    X(6, Double, Nrks, F)                                                                                    \
    X(7, Double, gammaMs, N)                                                                                 \
    X(8, Double, Vrks, F)                                                                                    \
    X(9, Double, Mrks0, M)                                                                                   \
    X(10, Double, gammaMsv, N)                                                                               \
    X(11, Double, cmin_smin, L)                                                                              \
    X(14, Double, Vrkslx, F)                                                                                 \
    X(15, Double, gammaMslx, N)                                                                              \
    X(16, Double, Nrks_fi90, F)                                                                              \
    X(17, Double, Vrks_fi90, F)                                                                              \
    X(19, Double, Nrks_fi120, F)                                                                             \
    X(20, Double, Vrks_fi120, F)
// Ids 6 to 10 are also used by the European list for other values, so this list only makes sense
// on a US data object.
#define FASTRION_SCREW_US_VALUES(X)                                                                          \
    X(6, Double, Nss, F)                                                                                     \
    X(7, Double, phiNss, N)                                                                                  \
    X(8, Double, Vss, F)                                                                                     \
    X(9, Double, Mss0, M)                                                                                    \
    X(10, Double, phiVss, N)
// Shares names with the US list but not ids: Nss is id 6 there and 101 here.
#define FASTRION_SCREW_CA_VALUES(X)                                                                          \
    X(101, Double, Nss, F)                                                                                   \
    X(102, Double, RNss, F)                                                                                  \
    X(103, Double, Vss, F)                                                                                   \
    X(104, Double, Mss0, M)                                                                                  \
    X(105, Double, RVss, F)
// The bolt's own values; enumerations are stored as integers and mapped by TDBScrew.
#define FASTRION_SCREW_PLAIN_VALUES(X)                                                                       \
    X(5, Text, Durchmesser, N)                                                                               \
    X(13, Boolean, IsDynamic, N)                                                                             \
    X(14, Boolean, IsKerbzahnSchraube, N)                                                                    \
    X(15, Boolean, IsZahnSchraube, N)
// This list only feeds the value table. The accessors are written by hand in TDBScrew and repeat
// the ids 2, 3, 4 and 12 as literals, so an id changed here has to be changed there too.
#define FASTRION_SCREW_ENUM_VALUES(X)                                                                        \
    X(2, Integer, Guete, N)                                                                                  \
    X(3, Integer, Ausfuehrung, N)                                                                            \
    X(4, Integer, Verfuegbarkeit, N)                                                                         \
    X(12, Integer, ScrewType, N)

// Base of the per-code objects, through which Data hands them out. It is abstract, since only a
// derived class knows the length unit of its diameters.
class TDBScrewData_Custom : public TBaseObject {
public:
    FASTRION_SCREW_DATA_VALUES(FASTRION_CATALOG_ACCESSORS)
    // Copies the source's store object, then writes each value of the class again from the source.
    void Assign(const TBaseObject* Source) override;
    // The nominal diameter of a thread designation ("M6" ... "M30", exact) in the data's length unit; 0 else.
    virtual double DurchmesserAsValue(const QString& DM) const = 0;
    // The values of the class (for Assign and writers).
    virtual TCatalogValueTable Values() const;
};

class TCustomDBScrewData_EU : public TDBScrewData_Custom {
public:
    FASTRION_SCREW_EU_VALUES(FASTRION_CATALOG_ACCESSORS)
    double DurchmesserAsValue(const QString& DM) const override;
    // Lets Assign, written once in the base class, find the right table; the static ValueTable
    // gives the same one without an object.
    TCatalogValueTable Values() const override;
    static TCatalogValueTable ValueTable();
};
// Adds no members; as a type of its own it keeps CEN and EN1992_4 apart, while both still convert
// to the type CustomEU returns.
class TDBScrewData_EU : public TCustomDBScrewData_EU {};
class TDBScrewData_EN1992_4 : public TCustomDBScrewData_EU {};

// US practice in inches.
class TDBScrewData_US : public TDBScrewData_Custom {
public:
    FASTRION_SCREW_US_VALUES(FASTRION_CATALOG_ACCESSORS)
    double DurchmesserAsValue(const QString& DM) const override;
    TCatalogValueTable Values() const override;
    static TCatalogValueTable ValueTable();
};
// US practice in millimetres.
class TDBScrewData_USm : public TDBScrewData_US {
public:
    double DurchmesserAsValue(const QString& DM) const override;
};

// Derives from the common base and not from TDBScrewData_US, so US can never return it.
class TDBScrewData_CA : public TDBScrewData_Custom {
public:
    FASTRION_SCREW_CA_VALUES(FASTRION_CATALOG_ACCESSORS)
    double DurchmesserAsValue(const QString& DM) const override;
    TCatalogValueTable Values() const override;
    static TCatalogValueTable ValueTable();
};

// The nominal diameter in mm of "M6" ... "M30" (exact, case-sensitive); 0 for any other text.
double ThreadDiameterMillimetres(const QString& DM);

// The unique_ptr members rule out copy construction, so a bolt is copied with Assign, which fills
// the data objects the target already owns.
class TDBScrew : public TBaseObject {
public:
    TDBScrew();
    ~TDBScrew() override;

    void Initialize(TUniversalObject* UO) override;
    void Assign(const TBaseObject* Source) override;

    TProductMode ProductMode() const { return FProductMode; }
    void SetProductMode(TProductMode Value);

    // Data, US and CustomEU hand out pointers into this bolt. Fetch them again after
    // SetProductMode, and do not keep them longer than the bolt lives.
    TDBScrewData_Custom* Data() const { return FData_Current; }
    TDBScrewData_US* US() const { return FData_UsCurrent; }
    TCustomDBScrewData_EU* CustomEU() const { return FData_CENCurrent; }
    TDBScrewData_EU* CEN() const { return FData_EuMetrisch.get(); }
    TDBScrewData_US* US_imperial() const { return FData_UsImperial.get(); }
    TDBScrewData_USm* US_metrisch() const { return FData_UsMetrisch.get(); }
    TDBScrewData_CA* CA() const { return FData_CaMetrisch.get(); }
    TDBScrewData_EU* HK() const { return FData_HKMetrisch.get(); }
    TDBScrewData_EN1992_4* EN1992_4() const { return FData_EN1992_4Metrisch.get(); }

    FASTRION_SCREW_PLAIN_VALUES(FASTRION_CATALOG_ACCESSORS)
    TScrewGuete GetGuete() const;
    void SetGuete(TScrewGuete aValue);
    TScrewAusfuehrung GetAusfuehrung() const;
    void SetAusfuehrung(TScrewAusfuehrung aValue);
    TScrewVerfuegbarkeit GetVerfuegbarkeit() const;
    void SetVerfuegbarkeit(TScrewVerfuegbarkeit aValue);
    TScrewType GetScrewType() const;
    void SetScrewType(TScrewType aValue);

    bool CheckDynamic(bool DynamicLoads) const;
    bool CheckLaengskraft(bool aHasLaengslast, bool aHasSeismic) const;
    TGewindeDurchmesserType GewindeDurchmesserTyp() const;
    // Converts the designation passed in, not the bolt's own Durchmesser.
    LengthRecord GetDurchmesserAsValue(const QString& DM) const;
    XLengthRecord GetLaenge() const;
    QString GetAusfuehrungAsString() const;
    QString GetGueteAsString() const;
    // Designation, "x", length, finish and grade: "M12x50 <finish> <grade>".
    QString GetBezeichnungLong() const;

    static TCatalogValueTable ValueTable();

private:
    TBaseObject* dataSet(TCatalogDataSet set) const { return DataSetOf(FDataSets, set); }

    TProductMode FProductMode = pmEurope;
    std::unique_ptr<TDBScrewData_EU> FData_EuMetrisch;
    std::unique_ptr<TDBScrewData_US> FData_UsImperial;
    std::unique_ptr<TDBScrewData_USm> FData_UsMetrisch;
    // Not owned: this and the other two current pointers refer to objects held by the unique_ptr
    // members, and SetProductMode sets all three together.
    TDBScrewData_Custom* FData_Current = nullptr;
    TDBScrewData_US* FData_UsCurrent = nullptr;
    std::unique_ptr<TDBScrewData_CA> FData_CaMetrisch;
    std::unique_ptr<TDBScrewData_EU> FData_HKMetrisch;
    std::unique_ptr<TDBScrewData_EN1992_4> FData_EN1992_4Metrisch;
    TCustomDBScrewData_EU* FData_CENCurrent = nullptr;
    // Plain pointers to the six owned objects, filled in the constructor's initialiser list. It
    // has to stay declared after them: members are initialised in declaration order, so further up
    // it would collect pointers before the objects exist.
    TDataSetObjects FDataSets;
};

class TDBScrewslist : public TCatalogList<TDBScrew> {
public:
    // If several bolts share a GUID or an ID, both searches return the last in list order; null
    // means no match.
    TDBScrew* GetScrewByGUID(const QString& GUID) const;
    TDBScrew* GetScrewByID(int32_t ID) const;

protected:
    // Sorted by diameter, largest first; bolts without an M size last.
    void EntriesWrapped() override;
};
