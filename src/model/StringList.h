#pragma once
// A persisted list of texts, as the messages carry their detail texts: the texts are the items of "FList".
#include "persistence/TypeRegistry.h"

#include <QStringList>

class TStringList {
public:
    QStringList FList;

    int Count() const { return int(FList.size()); }
    void Add(const QString& aText) { FList.append(aText); }
    void Clear() { FList.clear(); }
    const QString& operator[](int aIndex) const { return FList.at(aIndex); }
    void Assign(const TStringList& aSource) { FList = aSource.FList; }
};
void declarePersistType(persistence::TypeBuilder<TStringList>& t);
