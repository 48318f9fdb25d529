#pragma once
// Load positions (unit ParameterResult): one placement of the design loads along the channel with its
// design loads, anchor loads, reinforcement lengths, bracket result and the family's own check records;
// their maxima, governing interaction and the rule that picks the governing load position of a list.
#include "model/AnchorLoad.h"
#include "model/BracketResult.h"

class TCustomLaststellung {
public:
    TCustomLaststellung();
    TCustomLaststellung(const TCustomLaststellung&) = delete;
    TCustomLaststellung& operator=(const TCustomLaststellung&) = delete;
    virtual ~TCustomLaststellung();
    virtual void Assign(const TCustomLaststellung& Source);
    // The larger of the anchor maximum (raised to 0 when negative) and the design-load maximum.
    virtual double GetMaxAuslastung(bool IncludeScrews) const;
    // "∞ %" for an infinite maximum, otherwise "%.2f %%".
    QString GetMaxAuslastungAsString(bool IncludeScrews) const;
    double GetMaxAuslastungBetonRand() const;
    double GetMaxAuslastungAnkerlast() const;
    double GetMaxAuslastungBemessungslast(bool IncludeScrews) const;

    TDesignLoadList& Bemessungslasten() const { return *FBemessungslastList; }
    TAnchorLoadList& Ankerlasten() const { return *FAnkerlastList; }
    bool IsSeismic() const { return FIsSeimic; }

    std::unique_ptr<TDesignLoadList> FBemessungslastList;
    std::unique_ptr<TAnchorLoadList> FAnkerlastList;
    bool FBewehrungMassgebendN = false;
    bool FBewehrungMassgebendQuerX = false;
    bool FBewehrungMassgebendQuerY = false;
    XLengthRecord FDeltaX;
    LengthRecord Flb_Zug;
    LengthRecord Flb_Quer_ZulageX;
    LengthRecord Flb_Quer_ZulageY;
    LengthRecord Flb_Quer_RegularX;
    LengthRecord Flb_Quer_RegularY;
    LengthRecord FLsytb_Zug;
    LengthRecord FLsytb_Quer_ZulageX;
    LengthRecord FLsytb_Quer_ZulageY;
    LengthRecord FLsytb_Quer_RegularY;
    LengthRecord FLsytb_Quer_RegularX;
    TBemessungsvorschrift FBemessungsvorschrift = bvCEN;
    int32_t FLimit = 0;
    bool FIsSeimic = false; // the stored name
    std::unique_ptr<TBracketResult> FBracketResult;
};

class TLaststellungEU : public TCustomLaststellung {
public:
    TLaststellungEU();
    ~TLaststellungEU() override;
    void Assign(const TCustomLaststellung& Source) override;
    void GetInteraktion(bool IncludeScrews, TInteraktionResultEU& Result) const;

    std::unique_ptr<TBetondruckSpannungEU> FBetonDruckSpannung;
};

class TLaststellungEN1992_4 : public TCustomLaststellung {
public:
    TLaststellungEN1992_4();
    ~TLaststellungEN1992_4() override;
    void Assign(const TCustomLaststellung& Source) override;
    void GetInteraktion(bool IncludeScrews, TInteraktionResultEN1992_4& Result) const;

    std::unique_ptr<TBetondruckSpannungEN1992_4> FBetonDruckSpannung;
};

class TLaststellungUS : public TCustomLaststellung {
public:
    TLaststellungUS();
    ~TLaststellungUS() override;
    // Copies the base and both records; the target is left without a partner (the partner is never copied).
    void Assign(const TCustomLaststellung& Source) override;
    // The larger of the base rule and the raw FEta of the fatigue record.
    double GetMaxAuslastung(bool IncludeScrews) const override;
    void GetInteraktion(bool IncludeScrews, TInteraktionResultUS& Result) const;
    // A copy of Value becomes the partner (created when there is none); nullptr does nothing.
    void SetPartnerLaststellung(const TLaststellungUS* Value);
    TLaststellungUS* PartnerLaststellung() const { return fPartnerLaststellung.get(); }
    TDynamicUS& DynamicNW() const { return *FDynamic; }

    std::unique_ptr<TBetondruckSpannungUS> FBetonDruckSpannung;
    std::unique_ptr<TDynamicUS> FDynamic;
    std::unique_ptr<TLaststellungUS> fPartnerLaststellung;
};

class TLaststellungList {
public:
    TLaststellungList();
    TLaststellungList(const TLaststellungList&) = delete;
    TLaststellungList& operator=(const TLaststellungList&) = delete;
    ~TLaststellungList();
    // Deep copy by family (EU, EN 1992-4, otherwise North-American).
    void Assign(const TLaststellungList& Source);
    // A new load position of the family of the design code, or nullptr (nothing appended) for pmEN1992_4.
    TCustomLaststellung* NewLaststellung(TProductMode ProductMode, TBemessungsvorschrift Bemessungsvorschrift,
                                         bool IsSeismic, int32_t Limit);
    // The first load position whose FDeltaX equals DeltaX in the display unit within the default tolerance.
    TCustomLaststellung* GetLaststellungAtX(const XLengthRecord& DeltaX) const;
    double GetMaxAuslastung(bool IncludeScrews) const;
    // The most utilised; on a tie the later one governs when its anchor maximum is greater or else its
    // concrete-edge maximum is greater, so the first of fully equal ones governs. nullptr for an empty list.
    TCustomLaststellung* GetMaxLaststellung(bool IncludeScrews) const;
    int Count() const { return int(FItems.size()); }
    TCustomLaststellung* operator[](int aIndex) const { return FItems[size_t(aIndex)].get(); }
    void Clear() { FItems.clear(); }

    std::vector<std::unique_ptr<TCustomLaststellung>> FItems;
};

// The governing load position of the candidates by the rule of TLaststellungList::GetMaxLaststellung.
TCustomLaststellung* GoverningLaststellung(const std::vector<TCustomLaststellung*>& aCandidates,
                                           bool aIncludeScrews);

void declarePersistType(persistence::TypeBuilder<TCustomLaststellung>& t);
void declarePersistType(persistence::TypeBuilder<TLaststellungEU>& t);
void declarePersistType(persistence::TypeBuilder<TLaststellungEN1992_4>& t);
void declarePersistType(persistence::TypeBuilder<TLaststellungUS>& t);
void declarePersistType(persistence::TypeBuilder<TLaststellungList>& t);
