/*
 * Wraps a vector so that outside callers read it freely but change it only through the member
 * functions, while derived classes work on FItems directly and must check indexes themselves.
 */
#pragma once
// A plain ordered list of values whose every out-of-range index raises the list index error.
#include "platform/RuntimeErrors.h"

#include <vector>

namespace geometry {

template <typename T> class ValueList {
public:
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }
    void Add(const T& aItem) { FItems.push_back(aItem); }
    // The reference points into the vector, so adding or deleting items can invalidate it.
    const T& Items(int aIndex) const {
        CheckIndex(aIndex);
        return FItems[size_t(aIndex)];
    }
    void SetItems(int aIndex, const T& aValue) {
        CheckIndex(aIndex);
        FItems[size_t(aIndex)] = aValue;
    }
    // Later items move down by one, so a loop that deletes should run from the end.
    void Delete(int aIndex) {
        CheckIndex(aIndex);
        FItems.erase(FItems.begin() + aIndex);
    }
    const std::vector<T>& Values() const { return FItems; }

    typename std::vector<T>::const_iterator begin() const { return FItems.begin(); }
    typename std::vector<T>::const_iterator end() const { return FItems.end(); }

protected:
    void CheckIndex(int aIndex) const {
        if (aIndex < 0 || aIndex >= Count()) throw EListIndexOutOfRange(aIndex);
    }

    std::vector<T> FItems;
};

} // namespace geometry
