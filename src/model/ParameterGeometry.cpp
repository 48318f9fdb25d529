/*
 * Copies and persists the concrete geometry around a channel and judges whether an edge is far
 * away. The four IsFernSchiene methods differ only in the edge distance they read: each converts
 * its own to millimetres and hands it to isFarEdge, which holds the one limit rule. None of them
 * looks at the FHas flags, so whether the edge exists is a separate question for the caller.
 */
#include "model/ParameterGeometry.h"

#include "persistence/FoundationRecords.h"

#include <algorithm>

namespace {
bool isFarEdge(double aEdgeMm, double aDnomIAnker, double aDnomRundAnker, double aCurrentHef,
               bool aIsKurzAnker) {
    const double dnom = aIsKurzAnker ? aDnomIAnker : aDnomRundAnker;
    // With dnom = 10, a hef of 100 gives max(1000, 600) = 1000 mm, while a hef of 50 gives
    // max(500, 600) = 600 mm, where the diameter governs.
    const double limit = std::max(10 * aCurrentHef, 60 * dnom);
    return TLengthValue::GreaterThan(aEdgeMm, limit);
}
} // namespace

void TParameterGeometry::Assign(const TCustomParameter& aSource) {
    const auto* source = dynamic_cast<const TParameterGeometry*>(&aSource);
    if (!source) return;
    FAbstand = source->FAbstand;
    FAbstandsmontage = source->FAbstandsmontage;
    FChannelPosition = source->FChannelPosition;
    FBetondeckung = source->FBetondeckung;
    // Distance and flag are copied independently, so a distance is kept even while its edge is
    // switched off.
    FC2_2Schiene = source->FC2_2Schiene;
    FHasC2_2 = source->FHasC2_2;
    FC2_1Schiene = source->FC2_1Schiene;
    FC1_2Schiene = source->FC1_2Schiene;
    FHasC2_1 = source->FHasC2_1;
    FHasC1_2 = source->FHasC1_2;
    FC1_1Schiene = source->FC1_1Schiene;
    FHasC1_1 = source->FHasC1_1;
    FAnbauteildicke = source->FAnbauteildicke;
    FAlphaM = source->FAlphaM;
    FBetonDicke = source->FBetonDicke;
}

bool TParameterGeometry::IsKonsole() const {
    return IsBracketPosition(FChannelPosition);
}

bool TParameterGeometry::IsFernSchieneC1_1(double i, double r, double hef, bool kurz) const {
    // Here i is the I-anchor diameter and r the round anchor's. Both are doubles, so swapping them
    // would compile and change the limit unnoticed.
    return isFarEdge(FC1_1Schiene.GetValueIn(lu_mm), i, r, hef, kurz);
}
bool TParameterGeometry::IsFernSchieneC1_2(double i, double r, double hef, bool kurz) const {
    return isFarEdge(FC1_2Schiene.GetValueIn(lu_mm), i, r, hef, kurz);
}
bool TParameterGeometry::IsFernSchieneC2_1(double i, double r, double hef, bool kurz) const {
    return isFarEdge(FC2_1Schiene.GetValueIn(OwnCustomUnits::lu_mm), i, r, hef, kurz);
}
bool TParameterGeometry::IsFernSchieneC2_2(double i, double r, double hef, bool kurz) const {
    return isFarEdge(FC2_2Schiene.GetValueIn(OwnCustomUnits::lu_mm), i, r, hef, kurz);
}

// Each field copied by Assign is declared here too; keep the two lists in step when adding one.
void declarePersistType(persistence::TypeBuilder<TParameterGeometry>& t) {
    t.name(QStringLiteral("ParameterGeometry.TParameterGeometry")).parent<TCustomParameter>();
    PERSIST_FIELD(t, FAbstand);
    PERSIST_FIELD(t, FAbstandsmontage);
    PERSIST_FIELD(t, FChannelPosition);
    PERSIST_FIELD(t, FBetondeckung);
    PERSIST_FIELD(t, FC2_2Schiene);
    PERSIST_FIELD(t, FHasC2_2);
    PERSIST_FIELD(t, FC2_1Schiene);
    PERSIST_FIELD(t, FC1_2Schiene);
    PERSIST_FIELD(t, FHasC2_1);
    PERSIST_FIELD(t, FHasC1_2);
    PERSIST_FIELD(t, FC1_1Schiene);
    PERSIST_FIELD(t, FHasC1_1);
    PERSIST_FIELD(t, FAnbauteildicke);
    PERSIST_FIELD(t, FAlphaM);
    PERSIST_FIELD(t, FBetonDicke);
}
