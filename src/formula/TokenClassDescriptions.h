#pragma once
// Palette descriptions of the token classes (caption, group, hint, template), grouped by group name.
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace formula {

struct TTokenClass;

struct TTokenDescription {
    QString Caption;
    QString Group;
    QString Hint;
    QString Template;
    static TTokenDescription Create(const QString& aCaption, const QString& aGroup, const QString& aHint,
                                    const QString& aTemplate) {
        return {aCaption, aGroup, aHint, aTemplate};
    }
};

class TTokenClassDescriptions {
public:
    using TGroups = std::vector<std::pair<QString, std::vector<TTokenDescription>>>;

    void AddDescription(const TTokenDescription& aDescription);
    void AddDescriptions(const TTokenClassDescriptions& aOther);
    // Sorted by ordinal (case-sensitive) comparison.
    QStringList GetGroupNames() const;
    // Group after group in the order the groups were first used.
    std::vector<TTokenDescription> GetItems() const;
    const TGroups& GetGroups() const { return FGroups; }

private:
    TGroups FGroups;
};

using ITokenClassDescriptions = std::shared_ptr<TTokenClassDescriptions>;

// The base class's descriptions followed by the class's own entries.
ITokenClassDescriptions GetTokenClassDescriptions(const TTokenClass& tokenClass);

} // namespace formula
