#pragma once
// Plausibility messages of a candidate channel: a code, a severity, a postfix and detail texts; the list
// holds at most one message per code when filled through NewPlausibility.
#include "foundation/ZeltorTypeDefs.h"
#include "model/StringList.h"
#include "persistence/TypeRegistry.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A code of our own: the candidate's channel is not in the catalog (text 1195); no rule runs for it.
inline constexpr int32_t kPlausibilityChannelNotInCatalog = 598;

// The source of the message texts by number; GetResText in the program, a fake in tests.
using TTextByNumber = std::function<QString(int32_t aTextNumber)>;

class TPlausibility {
public:
    TPlausibility();
    ~TPlausibility();

    int32_t FCode = 0;
    TPlausibilityType FType = ptNone;
    QString FPostfix;
    std::unique_ptr<TStringList> FParameter; // owned, never null

    int32_t Code() const { return FCode; }
    TPlausibilityType Typ() const { return FType; }
    const QString& Postfix() const { return FPostfix; }
    const TStringList& Parameter() const { return *FParameter; }

    void Assign(const TPlausibility& aSource);
    // The user text of the message, with " " + Postfix appended when asked and the postfix is not empty.
    QString AsString(bool IncludePostString) const;
    QString AsString(bool IncludePostString, const TTextByNumber& aTexts) const;

    // The text number of a message code; 0 for codes without a text (501 and unknown codes).
    static int32_t TextNumber(int32_t aCode);
};

class TPlausibilityList {
public:
    std::vector<std::unique_ptr<TPlausibility>> FItems;

    int Count() const { return int(FItems.size()); }
    TPlausibility* Items(int aIndex) const { return FItems.at(aIndex).get(); }
    void Clear() { FItems.clear(); }

    void Assign(const TPlausibilityList& aSource);
    bool IsPlausibility(int32_t aCode) const;
    // Appends a message unless one with aCode is there already (then nothing changes and the result is null).
    // Non-empty parameters are added in order, so a lone aparam2 becomes the first parameter.
    TPlausibility* NewPlausibility(int32_t aCode, TPlausibilityType aType,
                                   const QString& aPostfix = QString(), const QString& aParam1 = QString(),
                                   const QString& aparam2 = QString());
    // The message of the highest type, the first among equals; null for an empty list.
    TPlausibility* GetHardestPlausibility() const;
};

void declarePersistType(persistence::TypeBuilder<TPlausibility>& t);
void declarePersistType(persistence::TypeBuilder<TPlausibilityList>& t);
