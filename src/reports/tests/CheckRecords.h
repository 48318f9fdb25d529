/*
 * Fills the position and the anchor check records with fixed literal values, so tests can print a
 * check without running a calculation. Each filler marks its record as performed and writes
 * resistances and utilisations as given; nothing is derived or checked, so a change to one input
 * leaves the others as they are. Fields not named here keep what they held.
 */
#pragma once
// Performed check records of the check-builder tests, with the values their expected lines are written from,
// and the concrete, fire class and channel position of the scene's position.
#include "model/AnchorLoad.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "model/ZRBPosition.h"

// Fire class, concrete (lightweight: LC12/13 of 1800 kg/m³, λ = 1800 / 1200 - 0.83) and channel position.
inline void setConcrete(TZRBPosition& aPosition, TFeuerwiderstandsdauer aFire, bool aLightweight,
                        TChannelPosition aChannelPosition = cpDecke) {
    aPosition.Loads().FFeuerwiderstandsdauer = aFire;
    aPosition.Material().FBetonguete = aLightweight ? bgLC12_13 : bgC20_25;
    // Set for normal concrete as well, so aLightweight switches only the strength class; at this
    // density λ comes to 0.67.
    aPosition.Material().FBetonRohdichte = DensityRecord(1800, du_kg_m3);
    aPosition.Geometry().FChannelPosition = aChannelPosition;
}

// Both FZugAnker and FZugAnkerSchiene must exist, as they are dereferenced unchecked.
inline void fillAnchorSteelTension(TCustomAnchorLoadEN1992_4& anchor) {
    auto& a = *anchor.FZugAnker;
    a.FNWGefuehrt = true;
    a.FEta = 40;
    // FEta is in percent: 30 / 1.5 gives the resistance 20, and 8 / 20 gives 40.
    a.FNEda = 8;
    a.FGammaMs = 1.5;
    a.FNrks_a = 30;
    a.FNRds_a = 20;
    auto& c = *anchor.FZugAnkerSchiene;
    c.FNWGefuehrt = true;
    c.FEta = 50;
    c.FNEda = 8;
    c.FNRks_c = 24;
    c.FGammaMsc = 1.25;
    c.FNRds_c = 19.2;
}

inline void fillCone(TZugBetonausbruchEN1992_4& c) {
    c.FNWGefuehrt = true;
    c.FEta = 40;
    c.FNEda = 8;
    c.Fk1 = 8.9;
    c.Ffck = 25;
    c.Fhef = 100;
    c.FNrkc0 = 22.25;
    c.FGammamc = 1.5;
    c.FPsiAN = 0.5;
    c.FPsi_ch_sN = 0.8;
    c.FPsi_ch_eN = 1;
    c.FPsi_ch_cN = 0.9;
    c.FPsi_ren = 1;
    c.FNRdc = 10;
}

// The caller supplies eta, nrkc and vrdcp, which are stored unchanged whatever the factors set
// here; the acting force is left untouched.
inline void fillPryout(TCustomQuerPryOutEN1992_4& r, double eta, double nrkc, double vrdcp) {
    r.FNWGefuehrt = true;
    r.FEta = eta;
    r.Fk1 = 8.9;
    r.FFck = 25;
    r.Fhef = 100;
    r.FNrkc0 = 22.25;
    r.FPsi_AN = 0.5;
    r.FPsi_ch_sN = 0.9;
    r.FPsi_ch_eN = 1;
    r.FPsi_ch_cN = 0.8;
    r.FPsi_reN = 1;
    r.FNrkc = nrkc;
    r.Fk8 = 2;
    r.FGammaMc = 1.5;
    r.FVRdcp = vrdcp;
}

inline void fillEdge(TQuerBetonkantenbruchEN1992_4& r) {
    r.FNWGefuehrt = true;
    // Whole percent: 5 / 15 is 33.3, kept as 33.
    r.FEta = 33;
    r.FVEda = 5;
    r.Fk12 = 2.7;
    r.FFck = 25;
    r.FC1 = 100;
    r.FVrkc0 = 20;
    r.FV0_C = 4;
    r.FGammaMc = 1.5;
    r.FPsi_ch_sv = 0.9;
    r.FPsi_ch_cv = 1;
    r.FPsi_ch_hv = 1.1;
    r.FPsi_ch_90v = 1.2;
    r.FPsi_rev = 1;
    r.FVRdc = 15;
    r.FVrkc = 18;
}

inline void fillParallel(TQuerBetonkantenbruchParallelEN1992_4& p) {
    p.FNWGefuehrt = true;
    // 3 / 12 in percent.
    p.FEta = 25;
    p.FVEda = 3;
    p.Fk9 = 1.66;
    p.Fdnom = 14;
    p.FAlpha = 0.2;
    p.Flf = 100;
    p.FBeta = 0.1;
    p.FFck = 25;
    p.FC1 = 100;
    p.FVrkc0 = 30;
    p.FAcv = 2;
    p.FAcv0 = 4;
    p.FPsi_sV = 0.9;
    p.FPsi_hv = 1.1;
    p.FPsi_reV = 1;
    p.FPsi_AlphaV = 1.3;
    p.FGammaMc = 1.5;
    p.Fna = 2;
    p.FVRdc = 12;
}
