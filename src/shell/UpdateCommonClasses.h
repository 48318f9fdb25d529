/*
 * Provides a pointer list that can own its elements, and a small hierarchy of actions. The list
 * decides once, at construction, whether it deletes what it holds; replacing, removing and
 * clearing all follow that flag. Index access goes through one range check, while iteration and
 * FirstOrNil skip it. An owning list must hold each pointer only once, because Clear deletes slot
 * by slot.
 */
#pragma once
// The owning list wrapper of the update data types and the action class hierarchy.
#include "platform/Exception.h"

#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

template <class T> class TEncapsulatedObjectList {
public:
    explicit TEncapsulatedObjectList(bool aOwnsObjects = true) : fOwnsObjects(aOwnsObjects) {}
    virtual ~TEncapsulatedObjectList() { Clear(); }
    TEncapsulatedObjectList(const TEncapsulatedObjectList&) = delete;
    TEncapsulatedObjectList& operator=(const TEncapsulatedObjectList&) = delete;

    int Count() const { return int(fItems.size()); }
    T* Items(int aIndex) const { return fItems.at(checked(aIndex)); }
    void SetItems(int aIndex, T* aItem) {
        T*& slot = fItems.at(checked(aIndex));
        // Storing the pointer that is already in the slot must not delete it, or the slot would
        // dangle.
        if (fOwnsObjects && slot != aItem) delete slot;
        slot = aItem;
    }
    void Add(T* aItem) { fItems.push_back(aItem); }
    void Clear() {
        if (fOwnsObjects)
            for (T* item : fItems)
                delete item;
        fItems.clear();
    }
    // Matches by address and takes out the first hit; a pointer not in the list is left alone and
    // not deleted.
    void Remove(T* aItem) {
        const auto it = std::find(fItems.begin(), fItems.end(), aItem);
        if (it == fItems.end()) return;
        fItems.erase(it);
        if (fOwnsObjects) delete aItem;
    }
    T* FirstOrNil() const { return fItems.empty() ? nullptr : fItems.front(); }
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }

private:
    // Tests the sign before the cast, since -1 would become a huge size_t; with three items, 2
    // passes and 3 throws.
    std::size_t checked(int aIndex) const {
        if (aIndex < 0 || aIndex >= Count())
            throw Exception(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
        return std::size_t(aIndex);
    }
    bool fOwnsObjects;
    std::vector<T*> fItems;
};

class TCustomAction {
public:
    virtual ~TCustomAction();
    virtual void Create() {}
    virtual void Execute() = 0;
    virtual bool ShouldExecute() = 0;
};
class TCustomSpecialAction : public TCustomAction {};
class TCustomInstallAction : public TCustomAction {};
