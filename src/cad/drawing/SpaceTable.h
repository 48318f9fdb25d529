#pragma once
// What the space and layout tables share: owned entries in order, names compared ignoring case by the
// locale-aware comparison and handles exactly (first match), the relay of the entries' change events to
// the table's own OnChange, and the status set.
#include "cad/drawing/TableRules.h"
#include "cad/entities/TableStatus.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCAD_Document;

// A change event: the sender is the changed entry or the table.
using TTableNotifyEvent = std::function<void(const void* Sender)>;

template <class Entry> class TCAD_EntryTable : public TTableStatus {
public:
    TCAD_EntryTable(const TCAD_EntryTable&) = delete;
    TCAD_EntryTable& operator=(const TCAD_EntryTable&) = delete;

    TCAD_Document* Document() const { return FDocument; }
    std::int32_t UniObjectID() const { return FUniObjectID; }
    void SetUniObjectID(std::int32_t value) { FUniObjectID = value; }
    int Count() const { return int(FItems.size()); }
    // None outside the table.
    Entry* Get(int Index) const { return tablerules::EntryAt(FItems, Index); }
    int IndexOfName(const QString& name) const {
        return tablerules::FirstIndexWhere(
            FItems, [&](const Entry& e) { return tablerules::SameTextIgnoringCase(e.Name(), name); });
    }
    int IndexOfHandle(const QString& handle) const {
        return tablerules::FirstIndexWhere(FItems, [&](const Entry& e) { return TableHandle(e) == handle; });
    }
    // A valid index frees the entry (no event); always 0.
    int Delete(int Index) {
        if (Index >= 0 && Index < Count()) FreeAt(Index);
        return 0;
    }
    // The index found (and deleted) or -1.
    int Remove(const QString& name) {
        const int index = IndexOfName(name);
        if (index >= 0) Delete(index);
        return index;
    }

    TTableNotifyEvent OnChange;

protected:
    TCAD_EntryTable(TCAD_Document* document, std::int32_t uniObjectID)
        : FDocument(document), FUniObjectID(uniObjectID) {}
    // The derived table frees its entries itself, so that Releasing still reaches it.
    virtual ~TCAD_EntryTable() = default;

    // Called before an entry is freed.
    virtual void Releasing(Entry*) {}

    // A new entry of the table's document with that name.
    std::unique_ptr<Entry> MakeNamed(const QString& name) const {
        auto entry = std::make_unique<Entry>(FDocument);
        entry->SetName(name);
        return entry;
    }
    void Fire(const void* sender) {
        if (OnChange) OnChange(sender);
    }
    void Hook(Entry& entry) {
        entry.OnChange = [this](const void* sender) { Fire(sender); };
    }
    Entry* Append(std::unique_ptr<Entry> entry, bool hook) {
        if (hook) Hook(*entry);
        FItems.push_back(std::move(entry));
        return FItems.back().get();
    }
    void FreeAt(int index) {
        Releasing(FItems[std::size_t(index)].get());
        FItems.erase(FItems.begin() + index);
    }
    void FreeAll() {
        while (!FItems.empty())
            FreeAt(Count() - 1);
    }
    // Put: outside the table or without an entry nothing; else the old entry is freed, the new one stored
    // (and hooked when asked) and the table's event fired.
    void Replace(int index, std::unique_ptr<Entry> value, bool hook) {
        if (index < 0 || index >= Count() || !value) return;
        Releasing(FItems[std::size_t(index)].get());
        if (hook) Hook(*value);
        FItems[std::size_t(index)] = std::move(value);
        Fire(this);
    }
    void TakeStatus(const TCAD_EntryTable& source) {
        FUniObjectID = source.FUniObjectID;
        FStatusDef = source.FStatusDef;
    }

    std::vector<std::unique_ptr<Entry>> FItems;

private:
    TCAD_Document* FDocument;
    std::int32_t FUniObjectID;
};
