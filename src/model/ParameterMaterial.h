/*
 * Holds four fields and works out strengths and moduli from them on each call, so a changed field
 * takes effect at once. Where the result depends on the design code, the caller passes it in.
 */
#pragma once
// The concrete of a position and the material values derived from it per design code.
#include "foundation/CommonTypeDefs.h"
#include "foundation/CustomUnitsRecords.h"
#include "model/CustomParameter.h"

class TParameterMaterial : public TCustomParameter {
public:
    bool FGerissen = false;
    TBetonGuete FBetonguete = bgC12_15;
    // Enters the tensile strength, modulus and Lambda of non-normal grades; normal grades ignore
    // it.
    DensityRecord FBetonRohdichte; // property Rohdichte
    TLightweightConcreteType FLightweightConcreteType = ctSandLightweight;

    void Assign(const TCustomParameter& aSource) override;

    bool IsNormalBeton() const;
    QString BetongueteAsString() const;
    StressRecord Getfck(TProductMode aProductMode) const;
    StressRecord Getfck_cube(TProductMode aProductMode) const;
    StressRecord Getfcm(TProductMode aProductMode) const;
    StressRecord Getfctk0_5() const;
    StressRecord Getfbk() const;
    StressRecord Getfbd0() const;
    StressRecord getEBeton(TProductMode aProductMode) const;
    StressRecord GetEStahl() const;
    double Lambda(TProductMode aProductMode) const;
};
void declarePersistType(persistence::TypeBuilder<TParameterMaterial>& t);
