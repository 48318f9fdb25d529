#pragma once
// The link of a position to an element of a Revit model; ElementId -1 when not linked.
#include "model/CustomParameter.h"

#include <QString>

#include <cstdint>

class TParameterRevit : public TCustomParameter {
public:
    QString FFilePath;
    QString FRevitVersion;
    int32_t FElementId = -1;
    QString FElementGuid;
    QString FElementName;
    QString FFamilyName;
    QString FHost;
    QString FScheduleLevel;
    bool FDecisive = false;

    // Copies the link; Decisive stays the target's own.
    void Assign(const TCustomParameter& aSource) override;
};
void declarePersistType(persistence::TypeBuilder<TParameterRevit>& t);
