#pragma once
// The result container of a position (unit ParameterResult): one candidate result per examined channel
// type with its plausibility messages, load positions, bolt, error value and limit; the candidate's maximum
// utilisation, governing load position, status and governing interaction.
#include "model/CustomParameter.h"
#include "model/Laststellung.h"
#include "model/ParameterPlausibility.h"

class TParameterResult : public TCustomParameter {
public:
    TParameterResult();
    ~TParameterResult() override;
    void Assign(const TCustomParameter& aSource) override;
    // Empties the three lists; GUIDs, error value, anchor count and limit stay.
    void Clear();
    // The larger of both load-position lists' maxima (the first raised to 0 when negative); 0 when empty.
    double GetMaxAuslastung(bool IncludeScrews, TProductMode ProductMode) const;
    // The governing load position of both lists (first list first), nullptr when both are empty.
    TCustomLaststellung* GetMaxLaststellung(bool IncludeScrews) const;
    // rsNotOK for an error message; otherwise by the utilisation: limit 105: > 105 rsNotOK, > 100 rs105;
    // other limits: > 100 rsNotOK; else rsOK_. A NaN utilisation is never fulfilled: rsNotOK.
    TResultStatus GetStatus(bool IncludeScrews, TProductMode ProductMode) const;
    void GetInteraktionEU(bool IncludeScrews, TInteraktionResultEU& Result) const;
    void GetInteraktionEN1992_4(bool IncludeScrews, TInteraktionResultEN1992_4& Result) const;
    void GetInteraktionUS(bool IncludeScrews, TInteraktionResultUS& Result) const;

    TPlausibilityList& PlausibilityList() const { return *FPlausibilityList; }
    TLaststellungList& LaststellungsList() const { return *FLaststellungList; }
    TLaststellungList& LaststellungsList2() const { return *FLaststellungList2; }

    std::unique_ptr<TPlausibilityList> FPlausibilityList;
    std::unique_ptr<TLaststellungList> FLaststellungList;
    std::unique_ptr<TLaststellungList> FLaststellungList2;
    QString FRailGUID;
    int32_t FErrorValue = 0;
    QString FScrewGUID;
    int32_t FAnkeranzahl = 0;
    int32_t FLimit = 0;
};

class TResultList {
public:
    TResultList();
    TResultList(const TResultList&) = delete;
    TResultList& operator=(const TResultList&) = delete;
    ~TResultList();
    void Assign(const TResultList& Source);
    TParameterResult* NewResult();
    // The first candidate whose FRailGUID equals GUID (exact, case-sensitive); nullptr / -1 when none.
    TParameterResult* GetResultByChannelGUID(const QString& GUID) const;
    int GetResultIDByChannelGUID(const QString& GUID) const;
    int Count() const { return int(FItems.size()); }
    TParameterResult* operator[](int aIndex) const { return FItems[size_t(aIndex)].get(); }
    void Clear() { FItems.clear(); }

    std::vector<std::unique_ptr<TParameterResult>> FItems;
};

class TZRBResult : public TCustomParameter {
public:
    TZRBResult();
    ~TZRBResult() override;
    void Assign(const TCustomParameter& aSource) override;
    TResultList& ResultList() const { return *FResultList; }

    std::unique_ptr<TResultList> FResultList;
};

// Makes every class of the result model findable by the type names the position document carries.
void registerResultTypes();

void declarePersistType(persistence::TypeBuilder<TParameterResult>& t);
void declarePersistType(persistence::TypeBuilder<TResultList>& t);
void declarePersistType(persistence::TypeBuilder<TZRBResult>& t);
