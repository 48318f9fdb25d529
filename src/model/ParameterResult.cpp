/*
 * Keeps the results of a position as an ownership tree: the container owns a list, the list owns
 * the candidates, and each candidate owns one message list and two load-position lists. Copying
 * runs down this tree, each level assigning the one below. Evaluation runs upwards: maximum
 * utilisation, governing position and interaction are worked out from both load-position lists on
 * each call, and the status weighs messages before utilisation. The candidate caches none of these
 * values, so a changed list shows in the next query.
 */
#include "model/ParameterResult.h"

#include "model/Utilisation.h"

#include <cmath>

namespace {
// Copies the content and not the pointer, so an existing target object keeps its address. An
// absent source empties the target instead of releasing it, and the target is non-null afterwards
// in either case.
template <class T> void AssignOwned(std::unique_ptr<T>& aTarget, const std::unique_ptr<T>& aSource) {
    if (!aTarget) aTarget = std::make_unique<T>();
    if (aSource)
        aTarget->Assign(*aSource);
    else
        aTarget->Clear();
}

// The governing interaction of both lists: a later load position replaces the record unless the record's
// value is greater or equal (so a NaN on either side replaces it, and the earlier one stays on ties).
template <class Family, class R>
void GoverningInteraktion(const TLaststellungList* aFirst, const TLaststellungList* aSecond,
                          bool aIncludeScrews, R& Result) {
    // Cleared first, so that nothing the caller left in Result survives when no position matches;
    // the cleared record is also what the first match is compared with.
    Result.Clear();
    for (const TLaststellungList* list : {aFirst, aSecond}) {
        if (!list) continue;
        for (const auto& item : list->FItems) {
            auto* position = dynamic_cast<const Family*>(item.get());
            // Positions that are not of the requested Family are passed over, so a list may hold
            // others without disturbing the result.
            if (!position) continue;
            R scratch;
            position->GetInteraktion(aIncludeScrews, scratch);
            // The negated >= matters because comparisons with NaN are false, and a plain < would
            // keep the old record. From a record at 80, positions with 95 and 95 leave the first
            // of the two in Result.
            if (!(Result.MaxInteraktion().Value >= scratch.MaxInteraktion().Value)) Result = scratch;
        }
    }
}
} // namespace

// ---- candidate ----

TParameterResult::TParameterResult()
    : FPlausibilityList(std::make_unique<TPlausibilityList>()),
      FLaststellungList(std::make_unique<TLaststellungList>()),
      FLaststellungList2(std::make_unique<TLaststellungList>()) {}

TParameterResult::~TParameterResult() = default;

void TParameterResult::Assign(const TCustomParameter& aSource) {
    auto* s = dynamic_cast<const TParameterResult*>(&aSource);
    // A source of another class leaves the target untouched without an error, and the self check
    // keeps the lists from being assigned to themselves.
    if (!s || s == this) return;
    AssignOwned(FPlausibilityList, s->FPlausibilityList);
    AssignOwned(FLaststellungList, s->FLaststellungList);
    AssignOwned(FLaststellungList2, s->FLaststellungList2);
    FRailGUID = s->FRailGUID;
    FErrorValue = s->FErrorValue;
    FScrewGUID = s->FScrewGUID;
    FAnkeranzahl = s->FAnkeranzahl;
    FLimit = s->FLimit;
}

// Empties the lists but keeps the list objects, so references obtained from PlausibilityList() and
// its siblings remain valid.
void TParameterResult::Clear() {
    if (FPlausibilityList) FPlausibilityList->Clear();
    if (FLaststellungList) FLaststellungList->Clear();
    if (FLaststellungList2) FLaststellungList2->Clear();
}

double TParameterResult::GetMaxAuslastung(bool IncludeScrews, TProductMode) const {
    double m = 0;
    if (FLaststellungList && FLaststellungList->Count() > 0) {
        m = FLaststellungList->GetMaxAuslastung(IncludeScrews);
        if (m < 0) m = 0;
    }
    // A negative second maximum needs no raising of its own, since it loses against m: 0 against
    // -5 stays 0. With 80 in the first list and 92 in the second the result is 92.
    if (FLaststellungList2 && FLaststellungList2->Count() > 0)
        m = LargerOf(m, FLaststellungList2->GetMaxAuslastung(IncludeScrews));
    return m;
}

// Reduces each list to its own governing position, so at most two candidates are compared. The
// returned position still belongs to its list and must not be kept across Clear or Assign.
TCustomLaststellung* TParameterResult::GetMaxLaststellung(bool IncludeScrews) const {
    std::vector<TCustomLaststellung*> candidates;
    for (const TLaststellungList* list : {FLaststellungList.get(), FLaststellungList2.get()})
        if (list)
            if (TCustomLaststellung* governing = list->GetMaxLaststellung(IncludeScrews))
                candidates.push_back(governing);
    return GoverningLaststellung(candidates, IncludeScrews);
}

TResultStatus TParameterResult::GetStatus(bool IncludeScrews, TProductMode ProductMode) const {
    // Messages come before numbers: an error settles the status however low the utilisation is.
    // Looking at the hardest message alone is enough, as a single error decides.
    if (const TPlausibility* hardest =
            FPlausibilityList ? FPlausibilityList->GetHardestPlausibility() : nullptr)
        if (hardest->FType == ptLokalError || hardest->FType == ptGlobalError) return rsNotOK;
    const double u = GetMaxAuslastung(IncludeScrews, ProductMode);
    // Has to stand before the comparisons: NaN > 100 is false, so a NaN would otherwise end as
    // rsOK_.
    if (std::isnan(u)) return rsNotOK;
    // With the limit at 105 a utilisation of 103 gives rs105 and 106 gives rsNotOK; with any other
    // limit 103 is already rsNotOK. Exactly 100 is fulfilled in both cases.
    if (EqualWithTolerance(FLimit, 105)) return u > 105 ? rsNotOK : (u > 100 ? rs105 : rsOK_);
    return u > 100 ? rsNotOK : rsOK_;
}

void TParameterResult::GetInteraktionEU(bool IncludeScrews, TInteraktionResultEU& Result) const {
    GoverningInteraktion<TLaststellungEU>(FLaststellungList.get(), FLaststellungList2.get(), IncludeScrews,
                                          Result);
}

void TParameterResult::GetInteraktionEN1992_4(bool IncludeScrews, TInteraktionResultEN1992_4& Result) const {
    GoverningInteraktion<TLaststellungEN1992_4>(FLaststellungList.get(), FLaststellungList2.get(),
                                                IncludeScrews, Result);
}

void TParameterResult::GetInteraktionUS(bool IncludeScrews, TInteraktionResultUS& Result) const {
    GoverningInteraktion<TLaststellungUS>(FLaststellungList.get(), FLaststellungList2.get(), IncludeScrews,
                                          Result);
}

// ---- list ----

TResultList::TResultList() = default;
TResultList::~TResultList() = default;

void TResultList::Assign(const TResultList& Source) {
    // Without this check, clearing FItems would destroy the source before it is copied.
    if (&Source == this) return;
    FItems.clear();
    // Null entries are dropped, so the copy can be shorter than the source and its indices can
    // differ. All candidates are new objects; pointers to the former ones are invalid.
    for (const auto& item : Source.FItems)
        if (item) NewResult()->Assign(*item);
}

// The list owns the candidate. Its address stays valid while further results are added, because
// the vector moves only the owning pointers; Clear and Assign end its life.
TParameterResult* TResultList::NewResult() {
    FItems.push_back(std::make_unique<TParameterResult>());
    return FItems.back().get();
}

TParameterResult* TResultList::GetResultByChannelGUID(const QString& GUID) const {
    // Uses the index search, so that both lookups agree on the same candidate when a GUID occurs
    // twice.
    const int index = GetResultIDByChannelGUID(GUID);
    return index < 0 ? nullptr : FItems[size_t(index)].get();
}

int TResultList::GetResultIDByChannelGUID(const QString& GUID) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i] && FItems[i]->FRailGUID == GUID) return int(i);
    return -1;
}

// ---- container ----

TZRBResult::TZRBResult() : FResultList(std::make_unique<TResultList>()) {}
TZRBResult::~TZRBResult() = default;

void TZRBResult::Assign(const TCustomParameter& aSource) {
    auto* s = dynamic_cast<const TZRBResult*>(&aSource);
    if (!s || s == this) return;
    AssignOwned(FResultList, s->FResultList);
}

// ---- declarations ----

void declarePersistType(persistence::TypeBuilder<TParameterResult>& t) {
    // Documents refer to the type by this text, so it has to stay as it is even if the C++ class
    // is renamed.
    t.name(QStringLiteral("ParameterResult.TParameterResult")).parent<TCustomParameter>();
    PERSIST_FIELD(t, FPlausibilityList);
    PERSIST_FIELD(t, FLaststellungList);
    PERSIST_FIELD(t, FLaststellungList2);
    PERSIST_FIELD(t, FRailGUID);
    PERSIST_FIELD(t, FErrorValue);
    PERSIST_FIELD(t, FScrewGUID);
    PERSIST_FIELD(t, FAnkeranzahl);
    PERSIST_FIELD(t, FLimit);
}

void declarePersistType(persistence::TypeBuilder<TResultList>& t) {
    // Declares neither parent nor fields: the candidates are stored as the items of the list
    // itself.
    t.name(QStringLiteral("ParameterResult.TResultList")).listItems<&TResultList::FItems>();
}

void declarePersistType(persistence::TypeBuilder<TZRBResult>& t) {
    t.name(QStringLiteral("ParameterResult.TZRBResult")).parent<TCustomParameter>();
    PERSIST_FIELD(t, FResultList);
}

// A new result class has to be added to the list below, or its name in a document cannot be
// resolved; check records come in through registerNachweisTypes.
void registerResultTypes() {
    registerNachweisTypes();
    persistence::registerPersistTypes<
        TPlausibility, TPlausibilityList, TDesignLoadList, TDesignLoadEU, TDesignLoadEN1992_4,
        TDesignLoadAS5216, TDesignLoadUS, TAnchorLoadList, TAnchorLoadEU, TAnchorLoadEN1992_4,
        TAnchorLoadAS5216, TAnchorLoadUS, TPressurePoint, TPressurePointList, TBracketScrewPositionResult,
        TBracketScrewPositionResultList, TBracketResult, TLaststellungList, TLaststellungEU,
        TLaststellungEN1992_4, TLaststellungUS, TParameterResult, TResultList, TZRBResult>();
}
