/*
 * Copies and persists the link between a position and a Revit element.
 */
#include "model/ParameterRevit.h"

void TParameterRevit::Assign(const TCustomParameter& aSource) {
    const auto* source = dynamic_cast<const TParameterRevit*>(&aSource);
    // A source of another class changes nothing. Self-assignment needs no check, as each field is
    // merely copied onto itself.
    if (!source) return;
    FFilePath = source->FFilePath;
    FRevitVersion = source->FRevitVersion;
    FElementId = source->FElementId;
    FElementGuid = source->FElementGuid;
    FElementName = source->FElementName;
    FFamilyName = source->FFamilyName;
    FHost = source->FHost;
    FScheduleLevel = source->FScheduleLevel;
}

void declarePersistType(persistence::TypeBuilder<TParameterRevit>& t) {
    t.name(QStringLiteral("ParameterRevit.TParameterRevit")).parent<TCustomParameter>();
    PERSIST_FIELD(t, FFilePath);
    PERSIST_FIELD(t, FRevitVersion);
    PERSIST_FIELD(t, FElementId);
    PERSIST_FIELD(t, FElementGuid);
    PERSIST_FIELD(t, FElementName);
    PERSIST_FIELD(t, FFamilyName);
    PERSIST_FIELD(t, FHost);
    PERSIST_FIELD(t, FScheduleLevel);
    // Persisted although Assign leaves it out, so a stored document carries the flag while a
    // copied link does not.
    PERSIST_FIELD(t, FDecisive);
}
