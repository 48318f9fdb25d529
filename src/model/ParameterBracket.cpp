/*
 * Keeps the bolts of a bracket and the loads on it, copies and persists them, and tests which load
 * components act. The bolt list owns its positions and Assign rebuilds them as new objects, so
 * pointers taken from NewItem or Items do not survive a copy into that list. Arrange only moves
 * existing positions, so the caller creates them with NewItem first. HasLaengslast uses the mean
 * bolt position to decide whether a load is off centre.
 */
#include "model/ParameterBracket.h"

#include "persistence/FoundationRecords.h"

#include <algorithm>

void TBracketScrewPosition::Assign(const TCustomParameter& aSource) {
    // A source of another type leaves Fx unchanged.
    if (const auto* source = dynamic_cast<const TBracketScrewPosition*>(&aSource)) Fx = source->Fx;
}

bool TBracketScrewPositionComparer::operator()(const TBracketScrewPosition& a,
                                               const TBracketScrewPosition& b) const {
    return TXLengthValue::LessThan(a.Fx.GetValue(), b.Fx.GetValue());
}

void TBracketScrewPositionList::Sort() {
    // Stable, so bolts whose positions compare as equal keep their order.
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto& a, const auto& b) { return TBracketScrewPositionComparer()(*a, *b); });
}

TBracketScrewPosition* TBracketScrewPositionList::NewItem() {
    FItems.push_back(std::make_unique<TBracketScrewPosition>());
    return FItems.back().get();
}

void TBracketScrewPositionList::Assign(const TBracketScrewPositionList& aSource) {
    // Without this test a self-assignment would clear the items before copying them.
    if (&aSource == this) return;
    FItems.clear();
    for (const auto& item : aSource.FItems)
        NewItem()->Assign(*item);
}

void TBracketScrewPositionList::Arrange(double b, double s) {
    const int n = Count();
    // The row is centred on b / 2: b = 300, s = 100 and three bolts start at 150 - 100 = 50 and
    // give 50, 150, 250. A single bolt lands on b / 2 whatever s is.
    for (int i = 0; i < n; ++i)
        FItems[i]->Fx.SetValueInGlobalUnit(b / 2 - (n - 1) * s / 2 + i * s, true);
}

XLengthRecord TBracketScrewPositionList::GetFirstDistance() const {
    if (Count() < 2) return XLengthRecord(-1, XLengthRecord::GetGlobalUnit());
    // Taken in list order, not by x: positions 150 and 50 give -100 until Sort has run.
    return FItems[1]->Fx - FItems[0]->Fx;
}

XLengthRecord TBracketScrewPositionList::SchwerpunktX() const {
    double sum = 0;
    for (const auto& item : FItems)
        sum += item->Fx.GetValue();
    // The empty test keeps 0 / 0 from yielding NaN.
    return XLengthRecord(FItems.empty() ? 0 : sum / Count(), XLengthRecord::GetGlobalUnit());
}

TParameterBracket::TParameterBracket()
    : FBracketScrewPositionList(std::make_unique<TBracketScrewPositionList>()) {}
TParameterBracket::~TParameterBracket() = default;

void TParameterBracket::Assign(const TCustomParameter& aSource) {
    const auto* source = dynamic_cast<const TParameterBracket*>(&aSource);
    if (!source || source == this) return;
    // Copies into the existing list object, so a reference from ScrewPositions stays valid while
    // the positions behind it are replaced.
    FBracketScrewPositionList->Assign(*source->FBracketScrewPositionList);
    Fbp = source->Fbp;
    Fcp = source->Fcp;
    Fh = source->Fh;
    FN = source->FN;
    FstartX = source->FstartX;
    Fb = source->Fb;
    Fz1 = source->Fz1;
    FPhase = source->FPhase;
    FVz = source->FVz;
    Fx1 = source->Fx1;
    Fy1 = source->Fy1;
    FUe = source->FUe;
    FVy = source->FVy;
    Fd = source->Fd;
    FMz = source->FMz;
    FMx = source->FMx;
    FMy = source->FMy;
    Fhp = source->Fhp;
    Fa = source->Fa;
    FDM = source->FDM;
    FLayoutSlotted = source->FLayoutSlotted;
}

bool TParameterBracket::HasQuerlast() const {
    // Compared exactly with 0, without a tolerance; FN, FMy and FMz have no influence.
    return FVy.GetValue() != 0 || FVz.GetValue() != 0 || FMx.GetValue() != 0;
}

bool TParameterBracket::HasLaengslast(bool IsTwoRails) const {
    if (FVy.GetValue() != 0) return true;
    // With one rail FVy alone decides; FMx and an off-centre FVz count only for two rails.
    if (!IsTwoRails) return false;
    if (FMx.GetValue() != 0) return true;
    // Bolts at 50 and 150 have their mean at 100, so a non-zero FVz at Fx1 = 100 gives false and
    // at Fx1 = 120 gives true.
    return FVz.GetValue() != 0 &&
           !TXLengthValue::Equal(Fx1.GetValue(), FBracketScrewPositionList->SchwerpunktX().GetValue());
}

TLoadRecord TParameterBracket::LoadRecord() const {
    // Carries the forces and their application point as plain numbers; the moments are not passed
    // on.
    TLoadRecord r;
    r.N = FN.GetValue();
    r.Vy = FVy.GetValue();
    r.Vz = FVz.GetValue();
    r.x = Fx1.GetValue();
    r.y = Fy1.GetValue();
    r.z = Fz1.GetValue();
    return r;
}

void declarePersistType(persistence::TypeBuilder<TBracketScrewPosition>& t) {
    t.name(QStringLiteral("ParameterBracket.TBracketScrewPosition")).parent<TCustomParameter>();
    PERSIST_FIELD(t, Fx);
}
void declarePersistType(persistence::TypeBuilder<TBracketScrewPositionList>& t) {
    t.name(QStringLiteral("ParameterBracket.TBracketScrewPositionList"))
        .listItems<&TBracketScrewPositionList::FItems>();
}
// Covers the same fields as Assign; a new field needs an entry in both.
void declarePersistType(persistence::TypeBuilder<TParameterBracket>& t) {
    t.name(QStringLiteral("ParameterBracket.TParameterBracket")).parent<TCustomParameter>();
    PERSIST_FIELD(t, FBracketScrewPositionList);
    PERSIST_FIELD(t, Fbp);
    PERSIST_FIELD(t, Fcp);
    PERSIST_FIELD(t, Fh);
    PERSIST_FIELD(t, FN);
    PERSIST_FIELD(t, FstartX);
    PERSIST_FIELD(t, Fb);
    PERSIST_FIELD(t, Fz1);
    PERSIST_FIELD(t, FPhase);
    PERSIST_FIELD(t, FVz);
    PERSIST_FIELD(t, Fx1);
    PERSIST_FIELD(t, Fy1);
    PERSIST_FIELD(t, FUe);
    PERSIST_FIELD(t, FVy);
    PERSIST_FIELD(t, Fd);
    PERSIST_FIELD(t, FMz);
    PERSIST_FIELD(t, FMx);
    PERSIST_FIELD(t, FMy);
    PERSIST_FIELD(t, Fhp);
    PERSIST_FIELD(t, Fa);
    PERSIST_FIELD(t, FDM);
    PERSIST_FIELD(t, FLayoutSlotted);
}
