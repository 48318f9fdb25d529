#pragma once
// Bracket results (unit ParameterResult): per load position the resultant forces and eccentricities of the
// design situation and of the permanent and variable parts, the force of every bracket bolt and the contact
// pressures under the base plate. An index outside TBracketErgebnistyp reads as the design list or a zero
// force and writes nothing.
#include "foundation/ZeltorRecords.h"
#include "model/CustomParameter.h"

#include <memory>
#include <vector>

class TPressurePoint : public TCustomParameter {
public:
    void Assign(const TCustomParameter& aSource) override;

    LengthRecord Fx;
    LengthRecord Fy;
    StressRecord FSigma;
};

class TPressurePointList {
public:
    TPressurePointList();
    TPressurePointList(const TPressurePointList&) = delete;
    TPressurePointList& operator=(const TPressurePointList&) = delete;
    ~TPressurePointList();
    void Assign(const TPressurePointList& Source);
    TPressurePoint* NewItem();
    // The largest |FSigma| (absolute value and maximum of stress records), from 0 in the display unit.
    StressRecord MaxPressure() const;
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }

    std::vector<std::unique_ptr<TPressurePoint>> FItems;
};

class TBracketScrewPositionResult {
public:
    TBracketScrewPositionResult();
    TBracketScrewPositionResult(const TBracketScrewPositionResult&) = delete;
    TBracketScrewPositionResult& operator=(const TBracketScrewPositionResult&) = delete;
    virtual ~TBracketScrewPositionResult();
    virtual void Assign(const TBracketScrewPositionResult& Source);

    // LF1 for etDesign, LF2 for etg, LF3 for etq, a force of 0 in the display unit otherwise.
    ForceRecord GetN(TBracketErgebnistyp Kind) const { return Get(FN, Kind); }
    ForceRecord GetViyVy(TBracketErgebnistyp Kind) const { return Get(Fviyvy, Kind); }
    ForceRecord GetVizVz(TBracketErgebnistyp Kind) const { return Get(Fvizvz, Kind); }
    ForceRecord GetViyMx(TBracketErgebnistyp Kind) const { return Get(FviyMx, Kind); }
    ForceRecord GetVizMx(TBracketErgebnistyp Kind) const { return Get(FvizMx, Kind); }
    ForceRecord GetVy(TBracketErgebnistyp Kind) const { return Get(FVy, Kind); }
    ForceRecord GetVz(TBracketErgebnistyp Kind) const { return Get(FVz, Kind); }
    void SetN(TBracketErgebnistyp Kind, const ForceRecord& Value) { Set(FN, Kind, Value); }
    void SetViyVy(TBracketErgebnistyp Kind, const ForceRecord& Value) { Set(Fviyvy, Kind, Value); }
    void SetVizVz(TBracketErgebnistyp Kind, const ForceRecord& Value) { Set(Fvizvz, Kind, Value); }
    void SetViyMx(TBracketErgebnistyp Kind, const ForceRecord& Value) { Set(FviyMx, Kind, Value); }
    void SetVizMx(TBracketErgebnistyp Kind, const ForceRecord& Value) { Set(FvizMx, Kind, Value); }
    void SetVy(TBracketErgebnistyp Kind, const ForceRecord& Value) { Set(FVy, Kind, Value); }
    void SetVz(TBracketErgebnistyp Kind, const ForceRecord& Value) { Set(FVz, Kind, Value); }

    TLFRecord FN;
    TLFRecord Fviyvy;
    TLFRecord Fvizvz;
    TLFRecord FviyMx;
    TLFRecord FvizMx;
    TLFRecord FVy;
    TLFRecord FVz;
    XLengthRecord Fx;
    LengthRecord Fy;
    bool FIsLangLoch = false;

private:
    static ForceRecord Get(const TLFRecord& aRecord, TBracketErgebnistyp aKind);
    static void Set(TLFRecord& aRecord, TBracketErgebnistyp aKind, const ForceRecord& aValue);
};

class TBracketScrewPositionResultList {
public:
    TBracketScrewPositionResultList();
    TBracketScrewPositionResultList(const TBracketScrewPositionResultList&) = delete;
    TBracketScrewPositionResultList& operator=(const TBracketScrewPositionResultList&) = delete;
    ~TBracketScrewPositionResultList();
    void Assign(const TBracketScrewPositionResultList& Source);
    int Count() const { return int(FItems.size()); }

    std::vector<std::unique_ptr<TBracketScrewPositionResult>> FItems;
};

class TBracketResult : public TCustomParameter {
public:
    TBracketResult();
    ~TBracketResult() override;
    // Deep copies of the pressure-point lists and the bolt list, then the eccentricities and the forces.
    void Assign(const TCustomParameter& aSource) override;
    void ClearPressurePoints();
    StressRecord GetMaxPressure() const;
    TPressurePointList* GetPressurePointList(TBracketErgebnistyp Kind) const;
    // Takes over List as the list of that kind and frees the one it replaces; another kind changes nothing
    // (List is then freed, as nobody else owns it).
    void SetPressurePointList(TBracketErgebnistyp Kind, std::unique_ptr<TPressurePointList> List);
    ForceRecord GetN(TBracketErgebnistyp Kind) const;
    ForceRecord GetVy(TBracketErgebnistyp Kind) const;
    ForceRecord GetVz(TBracketErgebnistyp Kind) const;
    void SetN(TBracketErgebnistyp Kind, const ForceRecord& Value);
    void SetVy(TBracketErgebnistyp Kind, const ForceRecord& Value);
    void SetVz(TBracketErgebnistyp Kind, const ForceRecord& Value);
    T2D GetAusMitte(TBracketErgebnistyp Kind) const;
    void SetAusMitte(TBracketErgebnistyp Kind, const T2D& Value);
    // Compact uncompressed JSON with the options of the position document, and back (false, and the result
    // unchanged, for text that does not parse).
    QString ToJSON() const;
    bool FromJSON(const QString& Text);
    TBracketScrewPositionResultList& BracketScrewPositionResultList() const {
        return *FBracketScrewPositionResultList;
    }

    std::unique_ptr<TBracketScrewPositionResultList> FBracketScrewPositionResultList;
    std::unique_ptr<TPressurePointList> FPressurePointList_d;
    std::unique_ptr<TPressurePointList> FPressurePointList_g;
    std::unique_ptr<TPressurePointList> FPressurePointList_q;
    T2D FAusmitte_d;
    T2D FAusmitte_g;
    T2D FAusmitte_q;
    ForceRecord FN_d, FN_g, FN_q;
    ForceRecord FVy_d, FVy_g, FVy_q;
    ForceRecord FVz_d, FVz_g, FVz_q;
};

void declarePersistType(persistence::TypeBuilder<T2D>& t);
void declarePersistType(persistence::TypeBuilder<TLFRecord>& t);
void declarePersistType(persistence::TypeBuilder<TPressurePoint>& t);
void declarePersistType(persistence::TypeBuilder<TPressurePointList>& t);
void declarePersistType(persistence::TypeBuilder<TBracketScrewPositionResult>& t);
void declarePersistType(persistence::TypeBuilder<TBracketScrewPositionResultList>& t);
void declarePersistType(persistence::TypeBuilder<TBracketResult>& t);
