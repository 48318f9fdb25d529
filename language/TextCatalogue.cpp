/*
 * Binary search over the id-sorted entries answers each lookup.
 */
#include "TextCatalogue.h"

#include <algorithm>

namespace textcatalogue {

const Entry* find(int32_t id) noexcept {
    const Entry* end = kEntries + kEntryCount;
    const Entry* hit =
        std::lower_bound(kEntries, end, id, [](const Entry& e, int32_t key) { return e.id < key; });
    // For an absent id, lower_bound gives the next larger entry or end, which must not be
    // dereferenced.
    return hit != end && hit->id == id ? hit : nullptr;
}

} // namespace textcatalogue
