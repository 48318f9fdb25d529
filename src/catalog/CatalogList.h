#pragma once
// The operations the four catalog lists share, written once for their entry class: the owning entry list
// `FObjects` beside the store list, indexed access, new and removed entries, the design code, look-ups.
#include "catalog/BaseObject.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <algorithm>
#include <memory>
#include <vector>

template <class TEntry> class TCatalogList : public TBaseList {
public:
    // Number of entries (equal to Count after loading).
    int ItemCount() const { return int(FObjects.size()); }

    TEntry* GetItem(int index) const {
        return index >= 0 && index < ItemCount() ? FObjects[size_t(index)].get() : nullptr;
    }

    // Replaces the entry and frees the previous one (its store object stays in the store list).
    void SetItem(int index, std::unique_ptr<TEntry> Value) {
        if (index < 0 || index >= ItemCount() || !Value) return;
        std::unique_ptr<TEntry>& slot = FObjects[size_t(index)];
        if (slot.get() == Value.get()) {
            (void)Value.release();
            return;
        }
        EntryReplaced(slot.get(), Value.get());
        slot = std::move(Value);
    }

    // A new top-level store object (type id 0, no name, next free ID), wrapped, with a new GUID unless the
    // caller sets one of its own at once (newGUID false).
    TEntry* NewItem(bool newGUID = true) {
        TUniversalObject* uo = FUniList->NewItem(FUniList.get(), 0, QString());
        auto entry = std::make_unique<TEntry>();
        entry->Initialize(uo);
        if (newGUID) entry->NewGuID();
        FObjects.push_back(std::move(entry));
        return FObjects.back().get();
    }

    // Removes the entry (by identity) and its store object.
    void RemoveObject(TEntry* Value) {
        auto it = std::find_if(FObjects.begin(), FObjects.end(),
                               [Value](const auto& e) { return e.get() == Value; });
        if (it == FObjects.end()) return;
        EntryRemoving(Value);
        TUniversalObject* uo = Value->Uniobject();
        FObjects.erase(it);
        if (uo) FUniList->Remove_Objekt(uo);
    }

    void SetProductMode(TProductMode value) {
        for (auto& entry : FObjects)
            entry->SetProductMode(value);
    }

protected:
    void WrapStoreObjects() override { WrapList(FUniList.get()); }

    // Frees the entries and wraps every top-level object of the list in store order.
    void WrapList(TUniversalList* list) {
        FObjects.clear();
        FObjects.reserve(size_t(list->Count()));
        for (int i = 0; i < list->Count(); ++i) {
            auto entry = std::make_unique<TEntry>();
            entry->Initialize(list->Get(i));
            FObjects.push_back(std::move(entry));
        }
        EntriesWrapped();
    }

    virtual void EntriesWrapped() {}
    virtual void EntryReplaced(TEntry* /*previous*/, TEntry* /*replacement*/) {}
    virtual void EntryRemoving(TEntry* /*entry*/) {}

    // The last entry in list order that matches.
    template <class Pred> TEntry* LastMatch(Pred pred) const {
        for (auto it = FObjects.rbegin(); it != FObjects.rend(); ++it)
            if (pred(**it)) return it->get();
        return nullptr;
    }

    std::vector<std::unique_ptr<TEntry>> FObjects;
};
