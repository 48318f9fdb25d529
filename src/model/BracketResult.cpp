/*
 * Holds the copying, per-kind access and JSON persistence of bracket results. The getters and
 * setters for forces and eccentricities pass the addresses of three sibling members to Pick, which
 * selects one by kind, so the order design, permanent, variable has to be the same in each call.
 * Copying runs top down: the bracket result copies its lists through AssignList, and each list
 * rebuilds its own items, so source and target share no item. ToJSON and FromJSON work from the
 * field declarations at the end, which means a new data member needs an entry both in its class's
 * Assign and in its declaration.
 */
#include "model/BracketResult.h"

#include "persistence/FoundationRecords.h"
#include "persistence/PersistJson.h"

namespace {

// Used for both saving and loading, so that text written by ToJSON is read back under the same
// rules.
constexpr uint32_t kPositionDocumentOptions = 0x02010101; // fields, nested, create if missing, types in lists
constexpr uint16_t kCompactText = 0x0001;

// The member of that kind; nullptr for a value outside the enumeration.
template <class T> T* Pick(TBracketErgebnistyp aKind, T* aDesign, T* aPermanent, T* aVariable) {
    // Callers pass addresses of their own members, so the result points into the caller's object
    // and can be written through. For example, etg with &FN_d, &FN_g, &FN_q yields &FN_g.
    switch (aKind) {
    case etDesign:
        return aDesign;
    case etg:
        return aPermanent;
    case etq:
        return aVariable;
    }
    return nullptr;
}

// Accepts the result of Pick directly, so a null from an unknown kind becomes a zero force. The
// force is returned by value, and changing it does not affect the stored one.
ForceRecord CopyOrZero(const ForceRecord* aForce) {
    return aForce ? *aForce : ForceRecord::Empty();
}

} // namespace

// ---- pressure points ----

void TPressurePoint::Assign(const TCustomParameter& aSource) {
    // A source of another type leaves this point as it was.
    if (auto* s = dynamic_cast<const TPressurePoint*>(&aSource)) {
        Fx = s->Fx;
        Fy = s->Fy;
        FSigma = s->FSigma;
    }
}

TPressurePointList::TPressurePointList() = default;
TPressurePointList::~TPressurePointList() = default;

void TPressurePointList::Assign(const TPressurePointList& Source) {
    // Without this check, clearing the items below would also empty the source.
    if (&Source == this) return;
    FItems.clear();
    // Null slots are dropped, so a source with three slots, one of them null, gives two points
    // here.
    for (const auto& item : Source.FItems)
        if (item) NewItem()->Assign(*item);
}

// The list keeps ownership. The returned pointer survives later additions, since growing the
// vector moves only the unique_ptrs, but it dangles once the items are cleared.
TPressurePoint* TPressurePointList::NewItem() {
    FItems.push_back(std::make_unique<TPressurePoint>());
    return FItems.back().get();
}

// Works on magnitudes, so the sign is lost: stresses of -3 and 2 take the running maximum from 0
// to 3 and leave it there. An empty list gives the starting value.
StressRecord TPressurePointList::MaxPressure() const {
    StressRecord result = StressRecord::Empty();
    for (const auto& item : FItems)
        if (item) result = MaxStressValue(result, AbsStressValue(item->FSigma));
    return result;
}

// ---- bolt results ----

TBracketScrewPositionResult::TBracketScrewPositionResult() = default;
TBracketScrewPositionResult::~TBracketScrewPositionResult() = default;

// Each TLFRecord carries the values of all three kinds, so one assignment copies them together.
// Plain member copies make self-assignment harmless, hence no check as in the lists.
void TBracketScrewPositionResult::Assign(const TBracketScrewPositionResult& Source) {
    FIsLangLoch = Source.FIsLangLoch;
    FN = Source.FN;
    Fviyvy = Source.Fviyvy;
    Fvizvz = Source.Fvizvz;
    FviyMx = Source.FviyMx;
    FvizMx = Source.FvizMx;
    FVy = Source.FVy;
    FVz = Source.FVz;
    Fx = Source.Fx;
    Fy = Source.Fy;
}

ForceRecord TBracketScrewPositionResult::Get(const TLFRecord& aRecord, TBracketErgebnistyp aKind) {
    return CopyOrZero(Pick(aKind, &aRecord.LF1, &aRecord.LF2, &aRecord.LF3));
}

void TBracketScrewPositionResult::Set(TLFRecord& aRecord, TBracketErgebnistyp aKind,
                                      const ForceRecord& aValue) {
    // The pointer leads into aRecord itself, so the assignment changes the caller's record: SetN
    // with etq overwrites FN.LF3 and leaves LF1 and LF2 alone.
    if (ForceRecord* target = Pick(aKind, &aRecord.LF1, &aRecord.LF2, &aRecord.LF3)) *target = aValue;
}

TBracketScrewPositionResultList::TBracketScrewPositionResultList() = default;
TBracketScrewPositionResultList::~TBracketScrewPositionResultList() = default;

void TBracketScrewPositionResultList::Assign(const TBracketScrewPositionResultList& Source) {
    if (&Source == this) return;
    FItems.clear();
    for (const auto& item : Source.FItems) {
        // Null slots are skipped before anything is appended, so the copy contains only real bolts
        // and may be shorter than the source.
        if (!item) continue;
        FItems.push_back(std::make_unique<TBracketScrewPositionResult>());
        FItems.back()->Assign(*item);
    }
}

// ---- bracket result ----

TBracketResult::TBracketResult()
    : FBracketScrewPositionResultList(std::make_unique<TBracketScrewPositionResultList>()),
      FPressurePointList_d(std::make_unique<TPressurePointList>()),
      FPressurePointList_g(std::make_unique<TPressurePointList>()),
      FPressurePointList_q(std::make_unique<TPressurePointList>()) {}

TBracketResult::~TBracketResult() = default;

namespace {
// Reuses an existing target list, so pointers to the list itself stay valid while pointers to its
// old items do not. A null source leaves an empty list rather than a null one.
template <class L> void AssignList(std::unique_ptr<L>& aTarget, const std::unique_ptr<L>& aSource) {
    if (!aTarget) aTarget = std::make_unique<L>();
    if (aSource)
        aTarget->Assign(*aSource);
    else
        aTarget->FItems.clear();
}
} // namespace

void TBracketResult::Assign(const TCustomParameter& aSource) {
    auto* s = dynamic_cast<const TBracketResult*>(&aSource);
    // A source of another type, or this object itself, changes nothing.
    if (!s || s == this) return;
    AssignList(FPressurePointList_d, s->FPressurePointList_d);
    AssignList(FPressurePointList_g, s->FPressurePointList_g);
    AssignList(FPressurePointList_q, s->FPressurePointList_q);
    AssignList(FBracketScrewPositionResultList, s->FBracketScrewPositionResultList);
    FAusmitte_d = s->FAusmitte_d;
    FAusmitte_g = s->FAusmitte_g;
    FAusmitte_q = s->FAusmitte_q;
    FN_d = s->FN_d;
    FN_g = s->FN_g;
    FN_q = s->FN_q;
    FVy_d = s->FVy_d;
    FVy_g = s->FVy_g;
    FVy_q = s->FVy_q;
    FVz_d = s->FVz_d;
    FVz_g = s->FVz_g;
    FVz_q = s->FVz_q;
}

void TBracketResult::ClearPressurePoints() {
    // The bolt list, forces and eccentricities are kept. A slot can be null after
    // SetPressurePointList was given a null list, hence the check.
    for (auto* list : {FPressurePointList_d.get(), FPressurePointList_g.get(), FPressurePointList_q.get()})
        if (list) list->Clear();
}

// Looks at the design list alone; the permanent and variable pressures do not enter the maximum.
StressRecord TBracketResult::GetMaxPressure() const {
    return FPressurePointList_d ? FPressurePointList_d->MaxPressure() : StressRecord::Empty();
}

// Does not go through Pick, because an unknown kind falls back to the design list here instead of
// to null. The result stays owned by this object and becomes invalid when SetPressurePointList
// replaces that list.
TPressurePointList* TBracketResult::GetPressurePointList(TBracketErgebnistyp Kind) const {
    if (Kind == etg) return FPressurePointList_g.get();
    if (Kind == etq) return FPressurePointList_q.get();
    return FPressurePointList_d.get();
}

void TBracketResult::SetPressurePointList(TBracketErgebnistyp Kind,
                                          std::unique_ptr<TPressurePointList> List) {
    // Pick chooses among the addresses of the owning pointers, so the move replaces the member
    // itself. A null List is accepted and leaves the slot empty.
    if (auto* slot = Pick(Kind, &FPressurePointList_d, &FPressurePointList_g, &FPressurePointList_q))
        *slot = std::move(List);
}

ForceRecord TBracketResult::GetN(TBracketErgebnistyp Kind) const {
    return CopyOrZero(Pick(Kind, &FN_d, &FN_g, &FN_q));
}
ForceRecord TBracketResult::GetVy(TBracketErgebnistyp Kind) const {
    return CopyOrZero(Pick(Kind, &FVy_d, &FVy_g, &FVy_q));
}
ForceRecord TBracketResult::GetVz(TBracketErgebnistyp Kind) const {
    return CopyOrZero(Pick(Kind, &FVz_d, &FVz_g, &FVz_q));
}

void TBracketResult::SetN(TBracketErgebnistyp Kind, const ForceRecord& Value) {
    if (auto* f = Pick(Kind, &FN_d, &FN_g, &FN_q)) *f = Value;
}
void TBracketResult::SetVy(TBracketErgebnistyp Kind, const ForceRecord& Value) {
    if (auto* f = Pick(Kind, &FVy_d, &FVy_g, &FVy_q)) *f = Value;
}
void TBracketResult::SetVz(TBracketErgebnistyp Kind, const ForceRecord& Value) {
    if (auto* f = Pick(Kind, &FVz_d, &FVz_g, &FVz_q)) *f = Value;
}

T2D TBracketResult::GetAusMitte(TBracketErgebnistyp Kind) const {
    const T2D* e = Pick(Kind, &FAusmitte_d, &FAusmitte_g, &FAusmitte_q);
    // An unknown kind gives a value-initialised T2D, the counterpart of the zero force in
    // CopyOrZero.
    return e ? *e : T2D{};
}

void TBracketResult::SetAusMitte(TBracketErgebnistyp Kind, const T2D& Value) {
    if (auto* e = Pick(Kind, &FAusmitte_d, &FAusmitte_g, &FAusmitte_q)) *e = Value;
}

QString TBracketResult::ToJSON() const {
    // The cast lets this const method hand itself to a save call that is also used with a mutable
    // object type; saving is meant to read only.
    return TPersist_Json::Object_SaveToJsonString(const_cast<TBracketResult&>(*this),
                                                  TPersistInstanceOptions::fromInt(kPositionDocumentOptions),
                                                  TPersistSaveOptions::fromInt(kCompactText));
}

bool TBracketResult::FromJSON(const QString& Text) {
    // Loads into this existing object instead of building a new one, so callers keep their pointer
    // to the result.
    return TPersist_Json::Object_LoadFromJsonString(
        Text, *this, TPersistInstanceOptions::fromInt(kPositionDocumentOptions));
}

// ---- declarations ----

void declarePersistType(persistence::TypeBuilder<T2D>& t) {
    t.name(QStringLiteral("ZeltorRecords.T2D"));
    PERSIST_FIELD(t, x);
    PERSIST_FIELD(t, y);
}

void declarePersistType(persistence::TypeBuilder<TLFRecord>& t) {
    // Stores the three kinds of one bolt force as separate fields; the bolt declaration below uses
    // this record for its seven forces.
    t.name(QStringLiteral("ZeltorRecords.TLFRecord"));
    PERSIST_FIELD(t, LF1);
    PERSIST_FIELD(t, LF2);
    PERSIST_FIELD(t, LF3);
}

void declarePersistType(persistence::TypeBuilder<TPressurePoint>& t) {
    t.name(QStringLiteral("ParameterResult.TPressurePoint")).parent<TCustomParameter>();
    PERSIST_FIELD(t, Fx);
    PERSIST_FIELD(t, Fy);
    PERSIST_FIELD(t, FSigma);
}

void declarePersistType(persistence::TypeBuilder<TPressurePointList>& t) {
    // The list has no fields of its own to store; its content is the item vector, passed as a
    // member pointer.
    t.name(QStringLiteral("ParameterResult.TPressurePointList")).listItems<&TPressurePointList::FItems>();
}

void declarePersistType(persistence::TypeBuilder<TBracketScrewPositionResult>& t) {
    // No parent is declared, unlike for the pressure point, because this class does not derive
    // from TCustomParameter.
    t.name(QStringLiteral("ParameterResult.TBracketScrewPositionResult"));
    PERSIST_FIELD(t, FN);
    PERSIST_FIELD(t, Fviyvy);
    PERSIST_FIELD(t, Fvizvz);
    PERSIST_FIELD(t, FviyMx);
    PERSIST_FIELD(t, FvizMx);
    PERSIST_FIELD(t, FVy);
    PERSIST_FIELD(t, FVz);
    PERSIST_FIELD(t, Fx);
    PERSIST_FIELD(t, Fy);
    PERSIST_FIELD(t, FIsLangLoch);
}

void declarePersistType(persistence::TypeBuilder<TBracketScrewPositionResultList>& t) {
    t.name(QStringLiteral("ParameterResult.TBracketScrewPositionResultList"))
        .listItems<&TBracketScrewPositionResultList::FItems>();
}

void declarePersistType(persistence::TypeBuilder<TBracketResult>& t) {
    // The parent matches the C++ base class. The lists and records named below are written by
    // their own declarations above.
    t.name(QStringLiteral("ParameterResult.TBracketResult")).parent<TCustomParameter>();
    PERSIST_FIELD(t, FBracketScrewPositionResultList);
    PERSIST_FIELD(t, FPressurePointList_d);
    PERSIST_FIELD(t, FPressurePointList_g);
    PERSIST_FIELD(t, FPressurePointList_q);
    PERSIST_FIELD(t, FAusmitte_d);
    PERSIST_FIELD(t, FAusmitte_g);
    PERSIST_FIELD(t, FAusmitte_q);
    PERSIST_FIELD(t, FN_d);
    PERSIST_FIELD(t, FN_g);
    PERSIST_FIELD(t, FN_q);
    PERSIST_FIELD(t, FVy_d);
    PERSIST_FIELD(t, FVy_g);
    PERSIST_FIELD(t, FVy_q);
    PERSIST_FIELD(t, FVz_d);
    PERSIST_FIELD(t, FVz_g);
    PERSIST_FIELD(t, FVz_q);
}
