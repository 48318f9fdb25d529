#pragma once
// The user settings kept in the settings store of the current user: default design code and yield
// strengths, display and check options, report header and footer texts, project defaults, window state and
// two ports. Read all at once, written in groups.
#include "foundation/CustomUnitsRecords.h"
#include "foundation/ZeltorTypeDefs.h"
#include "foundation/xRegistry.h"

#include <QString>

#include <cstdint>

struct TZeltorRegistry {
    int32_t WindowState = 0;
    int32_t Bemessung = 0;
    int32_t StreckgrenzeEU = 0;
    int32_t StreckgrenzeUSi = 0;
    int32_t StreckgrenzeUSm = 0;
    int32_t StreckgrenzeCa = 0;
    bool Betonsorten = false;
    bool HintsAnzeigen = false;
    bool Auslastung105 = false;
    bool NonLagerware = false;
    QString Logo;
    QString Firma1, Firma2;
    QString Adresse1, Adresse2;
    QString Anschrift;
    QString Bearbeiter;
    int32_t ServerPortRevit = 0;
    int32_t ServerPortZRB = 0;
    TRegistryHelper FReg;

    void InitRegistry();
    // InitRegistry, then every stored value; a stored design code that is the retired 5 or no design code at
    // all reads as the default 7.
    void LoadFromRegistry();
    bool SaveToRegistryBemessung() const;
    bool SaveToRegistryOptions() const;
    bool SaveToRegistryPorts() const;
    bool SaveToRegistryProject() const;
    bool SaveToRegistryWindow() const;

    // The default yield strength of the reinforcement in the design code's unit system: psi in US imperial,
    // N/mm² otherwise (US metric, Canada, and one value for the European codes and AS 5216).
    StressRecord YieldStrength(TProductMode aProductMode) const;
};
