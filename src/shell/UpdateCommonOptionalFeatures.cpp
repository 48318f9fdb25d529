/*
 * Maps optional features and their setup and cleanup actions to persisted keys, and makes deep
 * copies of them. Copying a feature runs down through both action lists to the single actions, so
 * source and target share no owned object. The key strings are what stored data has to match.
 */
#include "shell/UpdateCommonOptionalFeatures.h"

#include "persistence/TypeRegistry.h"

void declarePersistType(persistence::TypeBuilder<TSetupAction>& t) {
    t.name("Update.Common.OptionalFeatures.TSetupAction");
    PERSIST_FIELD(t, fType).persist("type");
    PERSIST_FIELD(t, fTarget).persist("target");
}

void declarePersistType(persistence::TypeBuilder<TSetupActionList>& t) {
    t.name("Update.Common.OptionalFeatures.TSetupActionList").listItems<&TSetupActionList::Items>();
}

void declarePersistType(persistence::TypeBuilder<TFeature>& t) {
    t.name("Update.Common.OptionalFeatures.TFeature");
    PERSIST_FIELD(t, fName).persist("name");
    PERSIST_FIELD(t, fModules).persist("modules").persistList(true, true);
    PERSIST_FIELD(t, fSetupActions).persist("setup").persistObjectList(true, true);
    PERSIST_FIELD(t, fCleanupActions).persist("cleanup").persistObjectList(true, true);
}

void TSetupAction::Assign(const TSetupAction& aSource) {
    fType = aSource.fType;
    fTarget = aSource.fTarget;
}

QString TSetupAction::SetupActionTypeToString(TSetupActionType aType) {
    const std::string_view name = enumInfo<TSetupActionType>().nameOf(aType);
    return name.empty() ? QStringLiteral("Unknown")
                        : QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QString TSetupAction::GetLogString() const {
    return QStringLiteral("Type = %1, Target = %2").arg(SetupActionTypeToString(fType), fTarget);
}

// Clones every action, since a unique_ptr cannot be copied. The source must be a different list,
// because Items is emptied before the source is read.
void TSetupActionList::Assign(const TSetupActionList& aSource) {
    Items.clear();
    for (const auto& action : aSource.Items) {
        auto copy = std::make_unique<TSetupAction>();
        copy->Assign(*action);
        Items.push_back(std::move(copy));
    }
}

void TFeature::Assign(const TFeature& aSource) {
    fName = aSource.fName;
    // Modules are added, not replaced: a target holding "a" that takes over "a" and "b" ends with
    // "a", "a", "b".
    fModules += aSource.fModules;
    fSetupActions->Assign(*aSource.fSetupActions);
    fCleanupActions->Assign(*aSource.fCleanupActions);
}
