#pragma once
// Lookups shared by the drawing tables over their owning vectors of entries.
#include <QCollator>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace tablerules {

// Equal ignoring letter case by the system's locale-aware comparison.
inline bool SameTextIgnoringCase(const QString& a, const QString& b) {
    thread_local const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b) == 0;
}

// The warning a table shows when it refuses to delete an entry.
void WarnRefusedDeletion(const QString& text);

// Index of the last entry that matches; -1 when none.
template <class T, class Pred>
int LastIndexWhere(const std::vector<std::unique_ptr<T>>& items, Pred matches) {
    for (int i = int(items.size()) - 1; i >= 0; --i)
        if (matches(*items[std::size_t(i)])) return i;
    return -1;
}

// Index of the first entry that matches; -1 when none.
template <class T, class Pred>
int FirstIndexWhere(const std::vector<std::unique_ptr<T>>& items, Pred matches) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (matches(*items[i])) return int(i);
    return -1;
}

template <class T> T* EntryAt(const std::vector<std::unique_ptr<T>>& items, int index) {
    return index < 0 || index >= int(items.size()) ? nullptr : items[std::size_t(index)].get();
}

// The smallest ID of 0 or more that no entry carries.
template <class T, class IdOf>
std::int32_t SmallestFreeID(const std::vector<std::unique_ptr<T>>& items, IdOf idOf) {
    std::int32_t candidate = 0;
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& item : items)
            if (idOf(*item) == candidate) {
                ++candidate;
                taken = true;
            }
    }
    return candidate;
}

} // namespace tablerules
