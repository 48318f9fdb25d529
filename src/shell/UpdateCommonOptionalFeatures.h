#pragma once
// Optional features with their setup and cleanup actions (keys of the feature files).
#include "foundation/EnumNames.h"
#include "shell/UpdateCommonClasses.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace persistence {
template <class T> class TypeBuilder;
}

#define FASTRION_TSetupActionType(X)                                                                         \
    X(None) X(DeleteFile) X(DeleteFolder) X(DeleteRegistryValue) X(DeleteRegistryKey) X(SetRegistryValue)
// In a namespace of its own: its enumerator None would clash with the channel bar type's None.
namespace setup_action {
FASTRION_ENUM(TSetupActionType, uint8_t, "Update.Common.OptionalFeatures", FASTRION_TSetupActionType)
}
using setup_action::TSetupActionType;

class TSetupAction {
public:
    TSetupActionType Typ() const { return fType; }
    void SetTyp(TSetupActionType a) { fType = a; }
    QString Target() const { return fTarget; }
    void SetTarget(const QString& a) { fTarget = a; }
    void Assign(const TSetupAction& aSource);
    // The value's name, "Unknown" for a number outside the type.
    static QString SetupActionTypeToString(TSetupActionType aType);
    QString GetLogString() const; // "Type = %s, Target = %s"

private:
    friend void declarePersistType(persistence::TypeBuilder<TSetupAction>& t);
    TSetupActionType fType = setup_action::None;
    QString fTarget;
};

class TSetupActionList {
public:
    std::vector<std::unique_ptr<TSetupAction>> Items;
    void Assign(const TSetupActionList& aSource);
};

class TFeature {
public:
    QString Name() const { return fName; }
    void SetName(const QString& a) { fName = a; }
    QStringList& Modules() { return fModules; }
    const QStringList& Modules() const { return fModules; }
    TSetupActionList& SetupActions() { return *fSetupActions; }
    TSetupActionList& CleanupActions() { return *fCleanupActions; }
    // Copies the name, appends the source's modules to its own and replaces both action lists with copies.
    void Assign(const TFeature& aSource);

private:
    friend void declarePersistType(persistence::TypeBuilder<TFeature>& t);
    QString fName;
    QStringList fModules;
    std::unique_ptr<TSetupActionList> fSetupActions = std::make_unique<TSetupActionList>();
    std::unique_ptr<TSetupActionList> fCleanupActions = std::make_unique<TSetupActionList>();
};

// Keys "type" and "target"; "name", "modules" (a list), "setup" and "cleanup" (object lists), the lists
// cleared before loading and written compactly.
void declarePersistType(persistence::TypeBuilder<TSetupAction>& t);
void declarePersistType(persistence::TypeBuilder<TSetupActionList>& t);
void declarePersistType(persistence::TypeBuilder<TFeature>& t);
