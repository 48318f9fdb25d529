/*
 * Collects palette entries into groups and assembles them along a token class's base chain.
 * GetTokenClassDescriptions recurses to the root first, so a single collection is filled from the
 * root class down to the requested one.
 */
#include "formula/TokenClassDescriptions.h"

#include "formula/TokenClass.h"

#include <algorithm>

namespace formula {

void TTokenClassDescriptions::AddDescription(const TTokenDescription& aDescription) {
    auto group = std::find_if(FGroups.begin(), FGroups.end(),
                              [&](const auto& entry) { return entry.first == aDescription.Group; });
    // The insertion can invalidate iterators, so group takes the returned one before it is used.
    if (group == FGroups.end()) group = FGroups.insert(FGroups.end(), {aDescription.Group, {}});
    group->second.push_back(aDescription);
}

void TTokenClassDescriptions::AddDescriptions(const TTokenClassDescriptions& aOther) {
    for (const TTokenDescription& d : aOther.GetItems())
        AddDescription(d);
}

QStringList TTokenClassDescriptions::GetGroupNames() const {
    QStringList names;
    for (const auto& [name, items] : FGroups)
        names << name;
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    return names;
}

std::vector<TTokenDescription> TTokenClassDescriptions::GetItems() const {
    std::vector<TTokenDescription> items;
    for (const auto& group : FGroups)
        items.insert(items.end(), group.second.begin(), group.second.end());
    return items;
}

// Each call builds a fresh collection at the root of the chain, so a caller may add to the result
// without changing what later calls return.
ITokenClassDescriptions GetTokenClassDescriptions(const TTokenClass& tokenClass) {
    ITokenClassDescriptions result = tokenClass.Base ? GetTokenClassDescriptions(*tokenClass.Base)
                                                     : std::make_shared<TTokenClassDescriptions>();
    if (tokenClass.AddOwnDescriptions) tokenClass.AddOwnDescriptions(*result);
    return result;
}

} // namespace formula
