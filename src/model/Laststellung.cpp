/*
 * Keeps the results of single load positions and answers three questions about them: how highly a
 * position is utilised, which anchor load and which design load govern its interaction, and which
 * position governs a list. The maxima are worked out afresh from the owned load lists at each
 * call, using the design code, limit and seismic flag stored in the position, so these must be set
 * before a maximum is asked for. The list creates the family class that fits the product mode and
 * copies positions by their actual class. Picking the governing position goes through the virtual
 * maximum, so a family can add its own checks. The last part declares the types and fields for
 * persistence.
 */
#include "model/Laststellung.h"

#include "model/InteraktionGroups.h"
#include "model/ParameterNachweisImpl.h"
#include "model/Utilisation.h"

namespace {

// Lies far below a real utilisation, so the first load of the right class wins even when its
// utilisation is 0 or slightly negative. Starting at 0 instead would leave a result without
// governing load when all loads are at 0.
constexpr double kNoneYet = -2147483647.0; // the start of the governing-load searches

// Copies into the existing object instead of replacing it, so references handed out by accessors
// such as Bemessungslasten() stay valid. The target is non-null afterwards even when the source is
// null, and in that case its content is not touched.
template <class T> void AssignOwned(std::unique_ptr<T>& aTarget, const std::unique_ptr<T>& aSource) {
    if (!aTarget) aTarget = std::make_unique<T>();
    if (aSource) aTarget->Assign(*aSource);
}

} // namespace

// ---- base ----

TCustomLaststellung::TCustomLaststellung()
    : FBemessungslastList(std::make_unique<TDesignLoadList>()),
      FAnkerlastList(std::make_unique<TAnchorLoadList>()),
      FBracketResult(std::make_unique<TBracketResult>()) {}

TCustomLaststellung::~TCustomLaststellung() = default;

// The family overrides call this first and then copy their own records. The design code, limit and
// seismic flag have to travel with the loads: the maxima are computed from them on demand, so a
// copy without them could report other utilisations than its source.
void TCustomLaststellung::Assign(const TCustomLaststellung& Source) {
    if (&Source == this) return;
    AssignOwned(FBemessungslastList, Source.FBemessungslastList);
    AssignOwned(FAnkerlastList, Source.FAnkerlastList);
    FBewehrungMassgebendN = Source.FBewehrungMassgebendN;
    FBewehrungMassgebendQuerX = Source.FBewehrungMassgebendQuerX;
    FBewehrungMassgebendQuerY = Source.FBewehrungMassgebendQuerY;
    FDeltaX = Source.FDeltaX;
    Flb_Zug = Source.Flb_Zug;
    Flb_Quer_ZulageX = Source.Flb_Quer_ZulageX;
    Flb_Quer_ZulageY = Source.Flb_Quer_ZulageY;
    Flb_Quer_RegularX = Source.Flb_Quer_RegularX;
    Flb_Quer_RegularY = Source.Flb_Quer_RegularY;
    FLsytb_Zug = Source.FLsytb_Zug;
    FLsytb_Quer_ZulageX = Source.FLsytb_Quer_ZulageX;
    FLsytb_Quer_ZulageY = Source.FLsytb_Quer_ZulageY;
    FLsytb_Quer_RegularY = Source.FLsytb_Quer_RegularY;
    FLsytb_Quer_RegularX = Source.FLsytb_Quer_RegularX;
    FLimit = Source.FLimit;
    FBemessungsvorschrift = Source.FBemessungsvorschrift;
    FIsSeimic = Source.FIsSeimic;
    AssignOwned(FBracketResult, Source.FBracketResult);
}

// Gives 0 for an empty list. GoverningLaststellung uses this value as its second tie-breaker,
// after the anchor maximum.
double TCustomLaststellung::GetMaxAuslastungBetonRand() const {
    double m = 0;
    if (FAnkerlastList)
        for (const auto& load : FAnkerlastList->FItems)
            if (load) m = LargerOf(m, load->GetMaxAuslastungBetonRand());
    return m;
}

// The stored design code, limit and seismic flag are passed to the loads here, so changing one of
// these fields changes the next answer without any recalculation step.
double TCustomLaststellung::GetMaxAuslastungAnkerlast() const {
    double m = 0;
    if (FAnkerlastList)
        for (const auto& load : FAnkerlastList->FItems)
            if (load) m = LargerOf(m, load->GetMaxAuslastung(FBemessungsvorschrift, FLimit, FIsSeimic));
    return m;
}

double TCustomLaststellung::GetMaxAuslastungBemessungslast(bool IncludeScrews) const {
    double m = 0;
    if (FBemessungslastList)
        for (const auto& load : FBemessungslastList->FItems)
            if (load) m = LargerOf(m, load->GetMaxAuslastung(IncludeScrews, FLimit, FIsSeimic));
    return m;
}

// IncludeScrews reaches the design loads but not the anchors. With anchors at 80 and design loads
// at 95 with screws and 70 without, the result is 95 or 80.
double TCustomLaststellung::GetMaxAuslastung(bool IncludeScrews) const {
    double anchors = GetMaxAuslastungAnkerlast();
    if (anchors < 0) anchors = 0;
    return LargerOf(anchors, GetMaxAuslastungBemessungslast(IncludeScrews));
}

// Uses the virtual maximum, so the text of a North-American position takes its fatigue record into
// account.
QString TCustomLaststellung::GetMaxAuslastungAsString(bool IncludeScrews) const {
    return UtilisationText(GetMaxAuslastung(IncludeScrews));
}

// ---- European family ----

TLaststellungEU::TLaststellungEU() : FBetonDruckSpannung(std::make_unique<TBetondruckSpannungEU>()) {}
TLaststellungEU::~TLaststellungEU() = default;

// A source of another family hands over the base part alone; the concrete pressure record then
// stays as it was. The s != this test is needed because the base call returns early on
// self-assignment but does not stop this method.
void TLaststellungEU::Assign(const TCustomLaststellung& Source) {
    TCustomLaststellung::Assign(Source);
    if (auto* s = dynamic_cast<const TLaststellungEU*>(&Source); s && s != this)
        AssignCheck(FBetonDruckSpannung, s->FBetonDruckSpannung);
}

// Runs two separate searches, one over the anchor loads and one over the design loads, and puts
// the two winners into one record. AnchorID and LoadID are therefore indexes into different lists.
// Both lists must exist; the constructor creates them and Assign keeps them.
void TLaststellungEU::GetInteraktion(bool IncludeScrews, TInteraktionResultEU& Result) const {
    Result.Clear();
    double best = kNoneYet;
    for (int i = 0; i < FAnkerlastList->Count(); ++i) {
        auto* load = dynamic_cast<const TAnchorLoadEU*>((*FAnkerlastList)[i]);
        if (!load) continue;
        TInteraktionResultEU scratch;
        load->GetInteraktion(FBemessungsvorschrift, FLimit, scratch);
        const double u = load->GetMaxAuslastung(FBemessungsvorschrift, FLimit, FIsSeimic);
        // The strict comparison keeps the first of equal loads: utilisations of 60, 85 and 85 give
        // AnchorID 1.
        if (u > best) {
            Result.AnchorID = i;
            CopyAnchorGroups(scratch, Result);
            // These two formats stand only if no design load is chosen below, since CopyRailGroup
            // and CopyScrewGroup overwrite them.
            Result.NachweisFormatRail = scratch.NachweisFormatRail;
            Result.NachweisFormatScrew = scratch.NachweisFormatScrew;
            best = u;
        }
    }
    // Without this reset the design loads would have to beat the best anchor load instead of each
    // other.
    best = kNoneYet;
    for (int j = 0; j < FBemessungslastList->Count(); ++j) {
        auto* load = dynamic_cast<const TDesignLoadEU*>((*FBemessungslastList)[j]);
        if (!load) continue;
        TInteraktionResultEU scratch;
        load->GetInteraktion(IncludeScrews, scratch);
        const double u = load->GetMaxAuslastung(IncludeScrews, FLimit, FIsSeimic);
        if (u > best) {
            Result.LoadID = j;
            CopyRailGroup(scratch, Result);
            CopyScrewGroup(scratch, Result);
            best = u;
        }
    }
}

// ---- EN 1992-4 family ----

TLaststellungEN1992_4::TLaststellungEN1992_4()
    : FBetonDruckSpannung(std::make_unique<TBetondruckSpannungEN1992_4>()) {}
TLaststellungEN1992_4::~TLaststellungEN1992_4() = default;

void TLaststellungEN1992_4::Assign(const TCustomLaststellung& Source) {
    TCustomLaststellung::Assign(Source);
    if (auto* s = dynamic_cast<const TLaststellungEN1992_4*>(&Source); s && s != this)
        AssignCheck(FBetonDruckSpannung, s->FBetonDruckSpannung);
}

// Works like the European search, but compares with a tolerance and has a tie-breaker in both
// passes, so rounding noise does not decide which load governs.
void TLaststellungEN1992_4::GetInteraktion(bool IncludeScrews, TInteraktionResultEN1992_4& Result) const {
    Result.Clear();
    double best = kNoneYet;
    for (int i = 0; i < FAnkerlastList->Count(); ++i) {
        // The cast goes to the common base class because this position type serves both the
        // Australia and the EN1992_4 result family.
        auto* load = dynamic_cast<const TCustomAnchorLoadEN1992_4*>((*FAnkerlastList)[i]);
        if (!load) continue;
        TInteraktionResultEN1992_4 scratch;
        load->GetInteraktion(FBemessungsvorschrift, FLimit, scratch);
        const double u = load->GetMaxAuslastung(FBemessungsvorschrift, FLimit, FIsSeimic);
        // On a tie, more concrete shear in either direction is enough. If the current winner has
        // 0.40 in x and 0.30 in y, an equally utilised load with 0.35 and 0.32 replaces it. Result
        // still holds the winner's values here, so this must be evaluated before CopyAnchorGroups.
        const bool tieWithMoreShear =
            EqualWithTolerance(u, best) && (scratch.betaVxAnchorBeton > Result.betaVxAnchorBeton ||
                                            scratch.betaVyAnchorBeton > Result.betaVyAnchorBeton);
        if (GreaterWithTolerance(u, best) || tieWithMoreShear) {
            Result.AnchorID = i;
            CopyAnchorGroups(scratch, Result);
            Result.NachweisAnchorStahl = scratch.NachweisAnchorStahl;
            best = u;
        }
    }
    best = kNoneYet;
    // Tie-breaker of the design loads: their utilisation without screws. Of two loads at 90, one
    // with 70 and the next with 75 without screws, the second governs. It must be updated together
    // with best, or later ties would be measured against a load that no longer governs.
    double bestNoBolts = kNoneYet;
    for (int j = 0; j < FBemessungslastList->Count(); ++j) {
        auto* load = dynamic_cast<const TCustomDesignLoadEN1992_4*>((*FBemessungslastList)[j]);
        if (!load) continue;
        TInteraktionResultEN1992_4 scratch;
        load->GetInteraktion(IncludeScrews, FLimit, scratch);
        const double u = load->GetMaxAuslastung(IncludeScrews, FLimit, FIsSeimic);
        const double noBolts = load->GetMaxAuslastung(false, FLimit, FIsSeimic);
        if (GreaterWithTolerance(u, best) || (EqualWithTolerance(u, best) && noBolts > bestNoBolts)) {
            Result.LoadID = j;
            CopyRailGroup(scratch, Result);
            Result.NachweisLoadRail = scratch.NachweisLoadRail;
            CopyScrewGroup(scratch, Result);
            best = u;
            bestNoBolts = noBolts;
        }
    }
}

// ---- North-American family ----

TLaststellungUS::TLaststellungUS()
    : FBetonDruckSpannung(std::make_unique<TBetondruckSpannungUS>()),
      FDynamic(std::make_unique<TDynamicUS>()) {}
TLaststellungUS::~TLaststellungUS() = default;

// Leaves the target without a partner whatever family the source has.
void TLaststellungUS::Assign(const TCustomLaststellung& Source) {
    TCustomLaststellung::Assign(Source);
    // The base call returns early on self-assignment, but this method would go on and drop its own
    // partner below.
    if (&Source == this) return;
    if (auto* s = dynamic_cast<const TLaststellungUS*>(&Source)) {
        AssignCheck(FBetonDruckSpannung, s->FBetonDruckSpannung);
        AssignCheck(FDynamic, s->FDynamic);
    }
    // Because of this reset the copy made by SetPartnerLaststellung starts without a partner of
    // its own, so partners do not nest through copying.
    fPartnerLaststellung.reset();
}

// The fatigue record counts here and thereby in the list maximum and the choice of the governing
// position. GetInteraktion looks at the loads alone, so the utilisation reported here can be
// higher than that of the loads it names.
double TLaststellungUS::GetMaxAuslastung(bool IncludeScrews) const {
    return LargerOf(TCustomLaststellung::GetMaxAuslastung(IncludeScrews), RawUtilisation(FDynamic.get()));
}

// An existing partner object is refilled, not replaced, so a pointer from PartnerLaststellung()
// survives a later call. Null keeps the present partner; it does not remove it.
void TLaststellungUS::SetPartnerLaststellung(const TLaststellungUS* Value) {
    if (!Value || Value == fPartnerLaststellung.get()) return;
    if (!fPartnerLaststellung) fPartnerLaststellung = std::make_unique<TLaststellungUS>();
    fPartnerLaststellung->Assign(*Value);
}

// Follows the European search, with the first of equal loads governing, but passes the seismic
// flag on to the loads and also takes over the check records and the flexure group.
void TLaststellungUS::GetInteraktion(bool IncludeScrews, TInteraktionResultUS& Result) const {
    Result.Clear();
    double best = kNoneYet;
    for (int i = 0; i < FAnkerlastList->Count(); ++i) {
        auto* load = dynamic_cast<const TAnchorLoadUS*>((*FAnkerlastList)[i]);
        if (!load) continue;
        TInteraktionResultUS scratch;
        load->GetInteraktion(FBemessungsvorschrift, FLimit, FIsSeimic, scratch);
        const double u = load->GetMaxAuslastung(FBemessungsvorschrift, FLimit, FIsSeimic);
        if (u > best) {
            Result.AnchorID = i;
            CopyAnchorGroups(scratch, Result);
            Result.NachweisAnchorStahl = scratch.NachweisAnchorStahl;
            Result.NachweisFormatRail = scratch.NachweisFormatRail;
            Result.NachweisFormatScrew = scratch.NachweisFormatScrew;
            best = u;
        }
    }
    best = kNoneYet;
    for (int j = 0; j < FBemessungslastList->Count(); ++j) {
        auto* load = dynamic_cast<const TDesignLoadUS*>((*FBemessungslastList)[j]);
        if (!load) continue;
        TInteraktionResultUS scratch;
        load->GetInteraktion(IncludeScrews, FIsSeimic, scratch);
        const double u = load->GetMaxAuslastung(IncludeScrews, FLimit, FIsSeimic);
        if (u > best) {
            Result.LoadID = j;
            CopyRailGroup(scratch, Result);
            Result.NachweisLoadRail = scratch.NachweisLoadRail;
            CopyFlextureGroup(scratch, Result);
            CopyScrewGroup(scratch, Result);
            best = u;
        }
    }
}

// ---- list ----

TLaststellungList::TLaststellungList() = default;
TLaststellungList::~TLaststellungList() = default;

// The self test comes first because clearing the items would destroy the source. Null entries are
// dropped, so later items can move to a lower index in the copy.
void TLaststellungList::Assign(const TLaststellungList& Source) {
    if (&Source == this) return;
    FItems.clear();
    for (const auto& item : Source.FItems) {
        if (!item) continue;
        std::unique_ptr<TCustomLaststellung> copy;
        if (dynamic_cast<const TLaststellungEU*>(item.get()))
            copy = std::make_unique<TLaststellungEU>();
        else if (dynamic_cast<const TLaststellungEN1992_4*>(item.get()))
            copy = std::make_unique<TLaststellungEN1992_4>();
        else
            copy = std::make_unique<TLaststellungUS>();
        // The virtual call fills the family's records as well. North-American copies arrive
        // without their partner.
        copy->Assign(*item);
        FItems.push_back(std::move(copy));
    }
}

// The list owns the new position; the returned pointer stays valid while further positions are
// appended, but not beyond Clear or Assign.
TCustomLaststellung* TLaststellungList::NewLaststellung(TProductMode ProductMode,
                                                        TBemessungsvorschrift Bemessungsvorschrift,
                                                        bool IsSeismic, int32_t Limit) {
    std::unique_ptr<TCustomLaststellung> item;
    switch (ResultFamilyOf(ProductMode)) {
    case TResultFamily::European:
        item = std::make_unique<TLaststellungEU>();
        break;
    case TResultFamily::NorthAmerican:
        item = std::make_unique<TLaststellungUS>();
        break;
    case TResultFamily::Australia:
    case TResultFamily::EN1992_4:
        item = std::make_unique<TLaststellungEN1992_4>();
        break;
    case TResultFamily::None:
        return nullptr;
    }
    // Replaces the defaults bvCEN, 0 and false before the position is handed out, since its maxima
    // depend on these three values.
    item->FBemessungsvorschrift = Bemessungsvorschrift;
    item->FIsSeimic = IsSeismic;
    item->FLimit = Limit;
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

// Searches from the front, so the positions need not be sorted by FDeltaX. Null means no match.
TCustomLaststellung* TLaststellungList::GetLaststellungAtX(const XLengthRecord& DeltaX) const {
    for (const auto& item : FItems)
        if (item && EqualWithTolerance(item->FDeltaX.GetValue(), DeltaX.GetValue())) return item.get();
    return nullptr;
}

// An empty list gives 0, the same as a list without load; GetMaxLaststellung tells the two apart
// by returning null.
double TLaststellungList::GetMaxAuslastung(bool IncludeScrews) const {
    double m = 0;
    for (const auto& item : FItems)
        if (item) m = LargerOf(m, item->GetMaxAuslastung(IncludeScrews));
    return m;
}

// Null candidates are skipped, and null comes back when nothing else is there. The result is one
// of the given pointers, so ownership does not change.
TCustomLaststellung* GoverningLaststellung(const std::vector<TCustomLaststellung*>& aCandidates,
                                           bool aIncludeScrews) {
    TCustomLaststellung* current = nullptr;
    for (TCustomLaststellung* candidate : aCandidates) {
        if (!candidate) continue;
        if (!current) {
            current = candidate;
            continue;
        }
        const double c = candidate->GetMaxAuslastung(aIncludeScrews),
                     m = current->GetMaxAuslastung(aIncludeScrews);
        if (GreaterWithTolerance(c, m)) {
            current = candidate;
        } else if (EqualWithTolerance(c, m)) {
            // Either value is enough, so the order of the candidates counts. At equal utilisation,
            // a current position with anchors 60 and edge 50 gives way to one with 70 and 40, and
            // that one in turn to a third with 60 and 45 because of its edge.
            if (GreaterWithTolerance(candidate->GetMaxAuslastungAnkerlast(),
                                     current->GetMaxAuslastungAnkerlast()) ||
                GreaterWithTolerance(candidate->GetMaxAuslastungBetonRand(),
                                     current->GetMaxAuslastungBetonRand()))
                current = candidate;
        }
    }
    return current;
}

// Null items may go into the vector, as GoverningLaststellung skips them. The returned position
// still belongs to the list.
TCustomLaststellung* TLaststellungList::GetMaxLaststellung(bool IncludeScrews) const {
    std::vector<TCustomLaststellung*> items;
    for (const auto& item : FItems)
        items.push_back(item.get());
    return GoverningLaststellung(items, IncludeScrews);
}

// ---- declarations ----

void declarePersistType(persistence::TypeBuilder<TCustomLaststellung>& t) {
    t.name(QStringLiteral("ParameterResult.TCustomLaststellung"));
    PERSIST_FIELD(t, FBemessungslastList);
    PERSIST_FIELD(t, FAnkerlastList);
    PERSIST_FIELD(t, FBewehrungMassgebendN);
    PERSIST_FIELD(t, FBewehrungMassgebendQuerX);
    PERSIST_FIELD(t, FBewehrungMassgebendQuerY);
    PERSIST_FIELD(t, FDeltaX);
    PERSIST_FIELD(t, Flb_Zug);
    PERSIST_FIELD(t, Flb_Quer_ZulageX);
    PERSIST_FIELD(t, Flb_Quer_ZulageY);
    PERSIST_FIELD(t, Flb_Quer_RegularX);
    PERSIST_FIELD(t, Flb_Quer_RegularY);
    PERSIST_FIELD(t, FLsytb_Zug);
    PERSIST_FIELD(t, FLsytb_Quer_ZulageX);
    PERSIST_FIELD(t, FLsytb_Quer_ZulageY);
    PERSIST_FIELD(t, FLsytb_Quer_RegularY);
    PERSIST_FIELD(t, FLsytb_Quer_RegularX);
    PERSIST_FIELD(t, FBemessungsvorschrift);
    PERSIST_FIELD(t, FLimit);
    // The spelling is part of the stored form, so renaming the member would change what is stored.
    PERSIST_FIELD(t, FIsSeimic);
    PERSIST_FIELD(t, FBracketResult);
}

void declarePersistType(persistence::TypeBuilder<TLaststellungEU>& t) {
    // The parent link brings in the base fields, so only the family's own record is declared here.
    t.name(QStringLiteral("ParameterResult.TLaststellungEU")).parent<TCustomLaststellung>();
    PERSIST_FIELD(t, FBetonDruckSpannung);
}

void declarePersistType(persistence::TypeBuilder<TLaststellungEN1992_4>& t) {
    t.name(QStringLiteral("ParameterResult.TLaststellungEN1992_4")).parent<TCustomLaststellung>();
    PERSIST_FIELD(t, FBetonDruckSpannung);
}

void declarePersistType(persistence::TypeBuilder<TLaststellungUS>& t) {
    t.name(QStringLiteral("ParameterResult.TLaststellungUS")).parent<TCustomLaststellung>();
    PERSIST_FIELD(t, FBetonDruckSpannung);
    PERSIST_FIELD(t, FDynamic);
    // The partner is declared for persistence although Assign does not copy it.
    PERSIST_FIELD(t, fPartnerLaststellung);
}

void declarePersistType(persistence::TypeBuilder<TLaststellungList>& t) {
    t.name(QStringLiteral("ParameterResult.TLaststellungList")).listItems<&TLaststellungList::FItems>();
}
