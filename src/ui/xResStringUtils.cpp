/*
 * Gives each message-box text and key name a fixed record and reads or replaces the text through
 * it. A record holds only a table and an index; the text itself lives in the slot, which loading
 * reads and changing sets. A separate dictionary remembers the last replacement of each record.
 */
#include "ui/xResStringUtils.h"

#include <array>
#include <map>

namespace ui {

namespace {

template <int Count> std::array<TResStringRec, Count> recordsOf(TResStringRec::TTable table) {
    std::array<TResStringRec, Count> records{};
    for (int i = 0; i < Count; ++i)
        records[size_t(i)] = TResStringRec{table, i};
    return records;
}

const auto kDialogRecords = recordsOf<kMessageDialogTextCount>(TResStringRec::rtMessageDialog);
const auto kKeyRecords = recordsOf<kit::kKeyNameTextCount>(TResStringRec::rtKeyName);

// Keyed by the record's address, not its contents. Entries are not removed here, so Replacement
// still returns the last text after the slots have been reset.
std::map<const TResStringRec*, QString>& replacements() {
    static std::map<const TResStringRec*, QString> dictionary;
    return dictionary;
}

// Guards the casts to slot enums below. Valid identifiers run from 0 to count - 1, and null is no
// slot.
bool isSlot(const TResStringRec* rec) {
    if (!rec || rec->Identifier < 0) return false;
    const int count =
        rec->Table == TResStringRec::rtMessageDialog ? kMessageDialogTextCount : kit::kKeyNameTextCount;
    return rec->Identifier < count;
}

} // namespace

const TResStringRec* ResString(MessageDialogText slot) {
    return slot >= 0 && slot < kMessageDialogTextCount ? &kDialogRecords[size_t(slot)] : nullptr;
}

const TResStringRec* ResString(kit::KeyNameText slot) {
    return slot >= 0 && slot < kit::kKeyNameTextCount ? &kKeyRecords[size_t(slot)] : nullptr;
}

QString LoadResString(const TResStringRec* aResString) {
    if (!isSlot(aResString)) return QString();
    if (aResString->Table == TResStringRec::rtMessageDialog)
        return messageDialogText(MessageDialogText(aResString->Identifier));
    return kit::keyNameText(kit::KeyNameText(aResString->Identifier));
}

bool TResStringUtils::ChangeResString(const TResStringRec* aResString, const QString& aValue) {
    if (!isSlot(aResString) || aValue.isEmpty()) return false;
    // The reference stays valid because std::map does not move its entries.
    QString& stored = replacements()[aResString];
    stored = aValue;
    if (aResString->Table == TResStringRec::rtMessageDialog)
        return setMessageDialogText(MessageDialogText(aResString->Identifier), stored);
    return kit::setKeyNameText(kit::KeyNameText(aResString->Identifier), stored);
}

QString TResStringUtils::Replacement(const TResStringRec* aResString) {
    const auto found = replacements().find(aResString);
    return found == replacements().end() ? QString() : found->second;
}

} // namespace ui
