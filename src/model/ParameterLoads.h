#pragma once
// The loads of a position: the load arrangement, its list of loads, the partial factors and the options for
// fatigue, seismic action and fire. Design values are entered (Bemessungslasten) or combined from the
// characteristic parts.
#include "foundation/CommonTypeDefs.h"
#include "foundation/CustomUnitsRecords.h"
#include "foundation/OwnCustomUnits.h"
#include "foundation/ZeltorTypeDefs.h"
#include "model/CustomParameter.h"

#include <memory>
#include <vector>

class TLoad {
public:
    ForceRecord FVxq;
    ForceRecord FVyq;
    ForceRecord FNdesign;
    ForceRecord FNg;
    ForceRecord FVxdesign;
    XLengthRecord Fx;
    LengthRecord Fy;
    ForceRecord FVydesign;
    ForceRecord FDeltaNek;
    ForceRecord FVxg;
    ForceRecord FVyg;
    ForceRecord FDeltaNEdesign;
    ForceRecord FNq;

    void Assign(const TLoad& aSource) { *this = aSource; }
    ForceRecord Nd(double gammag, double gammaq, bool bemessungslasten) const;
    ForceRecord Vxd(double gammag, double gammaq, bool bemessungslasten) const;
    ForceRecord Vyd(double gammag, double gammaq, bool bemessungslasten) const;
    ForceRecord DeltaNEd(double Gammaffat, bool bemessungslasten) const;
    ForceRecord GetNOmega(double SeismicValue) const { return FNdesign * SeismicValue; }
    ForceRecord GetVxOmega(double SeismicValue) const { return FVxdesign * SeismicValue; }
    ForceRecord GetVyOmega(double SeismicValue) const { return FVydesign * SeismicValue; }
};

// Orders loads by x ascending (tolerant, in the display unit).
struct TLoadComparer {
    bool operator()(const TLoad& a, const TLoad& b) const;
};

class TLoadList {
public:
    virtual ~TLoadList() = default;
    std::vector<std::unique_ptr<TLoad>> FItems;

    int Count() const { return int(FItems.size()); }
    TLoad& Items(int aIndex) const { return *FItems.at(aIndex); }
    TLoad& Add();

    // Copies the loads (and, in the descendants, their own members) of a source of the same class.
    virtual void Assign(const TLoadList& aSource);

    bool HasLaengslast(bool Bemessungslasten) const;
    bool HasQuerlast(bool Bemessungslasten) const;
    bool HasNegativeQuerlastX(bool Bemessungslasten) const;
    bool HasPositiveQuerlastX(bool Bemessungslasten) const;
    bool HasNegativeQuerlastY(bool Bemessungslasten) const;
    bool HasPositiveQuerlastY(bool Bemessungslasten) const;
};

class TLoadSingle : public TLoadList {
public:
    // The first load; raises EArgumentOutOfRangeException on an empty list.
    TLoad& Load() const;
    void SetLoad(std::unique_ptr<TLoad> aLoad);
};

class TLoadPair : public TLoadSingle {
public:
    XLengthRecord FDistanceLoads;
    void Assign(const TLoadList& aSource) override;
};

class TLoadRegular : public TLoadPair {
public:
    uint8_t FNumberOfLoads = 0;
    void Assign(const TLoadList& aSource) override;
};

class TLoadNonRegular : public TLoadList {
public:
    XLengthRecord FToleranz;
    void Assign(const TLoadList& aSource) override;
    TLoad* NewLoad() { return &Add(); }
};

class TLoadBracket : public TLoadList {
public:
    XLengthRecord FToleranz;
    void Assign(const TLoadList& aSource) override;
    TLoad* NewLoad() { return &Add(); }
    // The largest y (the later of two equal ones); -2147483648 mm for an empty list.
    LengthRecord Maxy() const;
};

class TParameterChannelLoad : public TCustomParameter {
public:
    int32_t FLastwechselzahl = 0;
    bool FDruckleiste = false;
    TSeismicType FSeismicType = seiNone;
    double FGammaq = 0;
    bool FIsVereinfachterNachweis = false;
    double FGammaFfat = 0;
    bool FDynamischeBelastung = false;
    bool FVerschiebebereich = false;
    TBeflammungsrichtung FBrandbeanspruchungTyp = brEinseitig; // property Beflammungsrichtung
    TFeuerwiderstandsdauer FFeuerwiderstandsdauer = fwdNone;
    TSeismicKategorieType FSeismicKategorieType = seikNone;
    bool FBemessungslasten = false;
    TLoadType FLoadType = ltSingle;
    double FGammag = 0;
    std::unique_ptr<TLoadList> FLoads; // property LoadList; null until the first SetLoadType

    TLoadList* LoadList() const { return FLoads.get(); }
    TLoadType LoadType() const { return FLoadType; }
    // Starts a fresh list of the type with its presets: one zero load (none for ltBracket), spacing
    // 100 mm for pairs and rows, two loads for a row.
    void SetLoadType(TLoadType Value);

    void Assign(const TCustomParameter& aSource) override;
    bool HasLoadsRichtungBauteilrand(TBauteilrand Rand) const;
    QString BeflammungsrichtungToString() const;
    QString FeuerwiderstandsdauerToString() const;
};

void declarePersistType(persistence::TypeBuilder<TLoad>& t);
void declarePersistType(persistence::TypeBuilder<TLoadList>& t);
void declarePersistType(persistence::TypeBuilder<TLoadSingle>& t);
void declarePersistType(persistence::TypeBuilder<TLoadPair>& t);
void declarePersistType(persistence::TypeBuilder<TLoadRegular>& t);
void declarePersistType(persistence::TypeBuilder<TLoadNonRegular>& t);
void declarePersistType(persistence::TypeBuilder<TLoadBracket>& t);
void declarePersistType(persistence::TypeBuilder<TParameterChannelLoad>& t);
