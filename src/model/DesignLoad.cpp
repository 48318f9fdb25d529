/*
 * Turns the check records held by a design load into utilisations in percent and finds the
 * governing one. GetMaxAuslastung leads in each family to GetInteraktion, which reads the betas
 * from the owned check records, combines them for channel and bolts and fills a result record; the
 * single betas and some further checks are then compared with the combined values. The EN 1992-4,
 * AS 5216 and North-American classes work through two check variants and keep one. Nothing is
 * cached, so a changed record takes effect on the next call. TDesignLoadList owns the loads and
 * picks the class of a new one through ResultFamilyOf.
 */
#include "model/DesignLoad.h"

#include "model/InteraktionGroups.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterNachweisImpl.h"
#include "model/Utilisation.h"

#include <cmath>

namespace {

using ownedcheck::performed;
using ownedcheck::raw;
using ownedcheck::u;

// The bolt group of every family: betas, alpha 2 and the interaction 44.2 when both betas are non-zero.
template <class R> void BoltInteraction(double aBetaN, double aBetaV, R& Result) {
    // Betas are percentages and the powers work on ratios: 60 and 50 give 100 * (0.36 + 0.25) =
    // 61. The sum can lie below a single beta, since 60 and 10 give 37, so callers looking for the
    // maximum must compare the betas as well.
    Result.betaNLoadScrew = aBetaN;
    Result.betaVLoadScrew = aBetaV;
    Result.alphaLoadScrew = 2.0;
    if (IsNonZero(aBetaN) && IsNonZero(aBetaV)) {
        Result.NachweisFormatScrew = nfFormel44_2;
        Result.ValueLoadScrew = 100 * (RatioPower(aBetaN, 2) + RatioPower(aBetaV, 2));
    } else {
        Result.NachweisFormatScrew = nfOhneInteraktion;
        Result.ValueLoadScrew = 0;
    }
}

// Writes the complete bolt group for a result without screws, so no field of it depends on what
// the record held before. Alpha stays 2.0, as in the calculated case.
template <class R> void NoBoltInteraction(R& Result) {
    Result.betaNLoadScrew = 0;
    Result.betaVLoadScrew = 0;
    Result.alphaLoadScrew = 2.0;
    Result.ValueLoadScrew = 0;
    Result.NachweisFormatScrew = nfOhneInteraktion;
}

} // namespace

TResultFamily ResultFamilyOf(TProductMode aMode) {
    switch (aMode) {
    case pmEurope:
    case pmHongKong:
        return TResultFamily::European;
    case pmUSA_imperial:
    case pmUSA_metric:
    case pmCanada:
        return TResultFamily::NorthAmerican;
    case pmAustralia:
        return TResultFamily::Australia;
    case pmEN1992_4_2018:
    case pmEN1992_4_2018_D:
    case pmEN1992_4_2018_CH:
    case pmEN1992_4_2018_UK:
        return TResultFamily::EN1992_4;
    // A mode without a case of its own ends here, and NewDesignload then creates nothing. A new
    // design code therefore needs a case above before loads can be made for it.
    default:
        return TResultFamily::None;
    }
}

// ---- root and base ----

TCustomDesignLoadRoot::~TCustomDesignLoadRoot() = default;

// Descendants extend this copy: they call it first and then add their own fields.
void TCustomDesignLoadRoot::Assign(const TCustomDesignLoadRoot& Source) {
    FNekmin = Source.FNekmin;
    FNd = Source.FNd;
    FNDynd = Source.FNDynd;
    FVyd = Source.FVyd;
    Fx = Source.Fx;
    FProductMode = Source.FProductMode;
    FIsWDN = Source.FIsWDN;
}

void TCustomDesignLoad::Assign(const TCustomDesignLoadRoot& Source) {
    TCustomDesignLoadRoot::Assign(Source);
    // The parameter is the root type, so the source may be a load without FVxd. In that case the
    // seven root fields are copied and FVxd keeps its previous value.
    if (auto* s = dynamic_cast<const TCustomDesignLoad*>(&Source)) FVxd = s->FVxd;
}

bool TCustomDesignLoad::HasLaengslast() const {
    return IsNonZero(FVxd.GetValue());
}

ForceRecord TCustomDesignLoad::Vd() const {
    // Both components are read in the display unit and the result is built with that same unit, so
    // the three must stay in step. Components 3 and 4 give 5; the signs are lost in the squares.
    const double vx = FVxd.GetValue(), vy = FVyd.GetValue();
    return ForceRecord(std::sqrt(vx * vx + vy * vy), ForceRecord::GetGlobalUnit());
}

// ---- European family ----

FASTRION_CHECK_OWNER_DEFINE("ParameterResult", TDesignLoadEU, TCustomDesignLoad, TCustomDesignLoadRoot)

double TDesignLoadEU::GetBetaNLoadRail() const {
    // Lip and channel bending checks form one tension beta here, whereas the North-American class
    // keeps them apart.
    return GroupUtilisation({FZugProfilschenkel.get(), FZugBiegungSchiene.get()});
}
double TDesignLoadEU::GetBetaVxLoadRail() const {
    return u(FQuerXAufbiegungSchiene);
}
double TDesignLoadEU::GetBetaVyLoadRail() const {
    return u(FQuerYAufbiegungSchiene);
}
double TDesignLoadEU::GetBetaNLoadScrew() const {
    return u(FZugSchraube);
}
double TDesignLoadEU::GetBetaVLoadScrew() const {
    return GroupUtilisation({FQuerSchraube.get(), FQuerMitHebelarm.get()});
}

// Fills the channel group first and the bolt group second. Clear must come first because a branch
// below leaves ValueLoadRail unwritten.
void TDesignLoadEU::GetInteraktion(bool IncludeScrews, TInteraktionResultEU& Result) const {
    Result.Clear();
    const double betaN = GetBetaNLoadRail(), betaVx = GetBetaVxLoadRail(), betaVy = GetBetaVyLoadRail();
    Result.betaNLoadRail = betaN;
    Result.betaVxLoadRail = betaVx;
    Result.betaVyLoadRail = betaVy;
    Result.alphaLoadRail = 2.0;
    // An interaction needs at least two acting betas. With 60, 0 and 50 the value is 100 * (0.36 +
    // 0 + 0.25) = 61; with a single beta ValueLoadRail stays as Clear left it, and
    // GetMaxAuslastung picks that beta up directly.
    if (CountNonZero({betaN, betaVx, betaVy}) >= 2) {
        Result.NachweisFormatRail = nfFormel3ThermePowerAlpha;
        Result.ValueLoadRail = 100 * (RatioPower(betaN, 2) + RatioPower(betaVx, 2) + RatioPower(betaVy, 2));
    } else {
        Result.NachweisFormatRail = nfOhneInteraktion;
    }
    if (IncludeScrews)
        BoltInteraction(GetBetaNLoadScrew(), GetBetaVLoadScrew(), Result);
    else
        NoBoltInteraction(Result);
}

double TDesignLoadEU::GetMaxAuslastung(bool IncludeScrews, int32_t, bool) const {
    TInteraktionResultEU r;
    GetInteraktion(IncludeScrews, r);
    // The single betas are compared in their own right because squaring shrinks ratios below 1: 60
    // with 10 combines to only 37, yet 60 governs.
    double m = Largest3(GetBetaNLoadRail(), GetBetaVxLoadRail(), GetBetaVyLoadRail());
    m = LargerOf(LargerOf(m, r.ValueLoadRail), r.ValueLoadScrew);
    if (IncludeScrews) m = LargerOf(LargerOf(m, GetBetaNLoadScrew()), GetBetaVLoadScrew());
    // The dynamic and rebar tail checks take part in no interaction and count whether or not
    // screws are included.
    m = LargerOf(m, raw(FDynamicStahlversagen));
    m = LargerOf(m, raw(FQuerRebarTailsStahl));
    return LargerOf(m, raw(FQuerRebarTailsVerbund));
}

// ---- EN 1992-4 family ----

FASTRION_CHECK_OWNER_DEFINE("ParameterResult", TCustomDesignLoadEN1992_4, TCustomDesignLoad,
                            TCustomDesignLoadRoot)
FASTRION_CHECK_OWNER_DEFINE("ParameterResult", TDesignLoadEN1992_4, TCustomDesignLoadEN1992_4,
                            TCustomDesignLoadRoot)
FASTRION_CHECK_OWNER_DEFINE("ParameterResult", TDesignLoadAS5216, TCustomDesignLoadEN1992_4,
                            TCustomDesignLoadRoot)

double TCustomDesignLoadEN1992_4::GetBetaNLoadRail() const {
    return GroupUtilisation({FZugProfilschenkel.get(), FZugBiegungSchiene.get()});
}
double TCustomDesignLoadEN1992_4::GetBetaVxLoadRail() const {
    return u(FQuerXAufbiegungSchiene);
}
double TCustomDesignLoadEN1992_4::GetBetaVyLoadRail(bool Nachweis1) const {
    // The two variants differ in this beta and in the exponent from GetAlphaLoadRail; tension and
    // shear along the channel are common to both.
    return Nachweis1 ? u(FQuerYAufbiegungSchiene1) : u(FQuerYAufbiegungSchiene2);
}
double TCustomDesignLoadEN1992_4::GetBetaNLoadScrew() const {
    return u(FZugSchraube);
}
double TCustomDesignLoadEN1992_4::GetBetaVLoadScrew() const {
    return GroupUtilisation({FQuerSchraube.get(), FQuerMitHebelarm.get()});
}

double TCustomDesignLoadEN1992_4::LargestRailBeta(double aBetaN, double aBetaVx, double aBetaVy) const {
    // QEV bending is not one of the three betas, so it has to be brought in here: 40, 0 and 55
    // with a performed QEV check of 70 give 70, without that check 55.
    const double largest = Largest3(aBetaN, aBetaVx, aBetaVy), etaQEV = raw(FQuerYBiegungQEV);
    return performed(FQuerYBiegungQEV) && etaQEV > largest ? etaQEV : largest;
}

// Used when shear along the channel acts. ShearAlongInteraction receives the value and format
// fields to fill; with fewer than two acting betas the value is the largest single one, so the
// variants can still be compared in GetInteraktion.
void TCustomDesignLoadEN1992_4::GetInteraktionLoadRailVx(bool Nachweis1,
                                                         TInteraktionResultEN1992_4& Result) const {
    const double betaN = GetBetaNLoadRail(), betaVx = GetBetaVxLoadRail(),
                 betaVy = GetBetaVyLoadRail(Nachweis1);
    const double alpha = GetAlphaLoadRail(Nachweis1);
    Result.betaNLoadRail = betaN;
    Result.betaVxLoadRail = betaVx;
    Result.betaVyLoadRail = betaVy;
    Result.alphaLoadRail = alpha;
    if (CountNonZero({betaN, betaVx, betaVy}) >= 2) {
        ShearAlongInteraction(betaN, betaVx, betaVy, alpha, Result.ValueLoadRail, Result.NachweisFormatRail);
    } else {
        Result.NachweisFormatRail = nfOhneInteraktion;
        Result.ValueLoadRail = LargestRailBeta(betaN, betaVx, betaVy);
    }
}

void TCustomDesignLoadEN1992_4::GetInteraktionLoadRail(bool Nachweis1,
                                                       TInteraktionResultEN1992_4& Result) const {
    const double betaN = GetBetaNLoadRail(), betaVx = GetBetaVxLoadRail(), etaQEV = raw(FQuerYBiegungQEV);
    double betaVy = GetBetaVyLoadRail(Nachweis1), alpha = GetAlphaLoadRail(Nachweis1);
    // QEV bending, always squared, competes with the variant's own sum and replaces betaVy and
    // alpha together when it is worse. With betaN 60, betaVx 0, betaVy 40 and alpha 1 the own sum
    // is 1.0; a QEV of 90 gives 0.36 + 0.81 = 1.17, so betaVy becomes 90, alpha 2 and the value
    // 117.
    if (performed(FQuerYBiegungQEV) &&
        RatioPower(betaN, 2) + RatioPower(betaVx, 2) + RatioPower(etaQEV, 2) >
            RatioPower(betaN, alpha) + RatioPower(betaVx, alpha) + RatioPower(betaVy, alpha)) {
        betaVy = etaQEV;
        alpha = 2.0;
    }
    Result.betaNLoadRail = betaN;
    Result.betaVxLoadRail = betaVx;
    Result.betaVyLoadRail = betaVy;
    Result.alphaLoadRail = alpha;
    // The count uses the possibly replaced betaVy, so tension alone can turn into an interaction
    // once QEV bending has taken that place.
    if (CountNonZero({betaN, betaVx, betaVy}) >= 2) {
        Result.NachweisFormatRail = nfFormel3ThermePowerAlpha;
        Result.ValueLoadRail =
            100 * (RatioPower(betaN, alpha) + RatioPower(betaVx, alpha) + RatioPower(betaVy, alpha));
    } else {
        Result.NachweisFormatRail = nfOhneInteraktion;
        Result.ValueLoadRail = LargestRailBeta(betaN, betaVx, betaVy);
    }
}

void TCustomDesignLoadEN1992_4::GetInteraktionLoadScrew(TInteraktionResultEN1992_4& Result) const {
    BoltInteraction(GetBetaNLoadScrew(), GetBetaVLoadScrew(), Result);
    // In the 2018 modes a bolt check with lever arm rules out the combined bolt value. This must
    // follow BoltInteraction, whose value and format it overwrites; the betas and alpha remain in
    // the record. The outcome depends on FProductMode, so that field must be set before
    // evaluation.
    if (IsEN1992_4_2018Mode(FProductMode) && raw(FQuerMitHebelarm) > 0) {
        Result.NachweisFormatScrew = nfOhneInteraktion;
        Result.ValueLoadScrew = 0;
    }
}

// Evaluates both variants into local records and passes on the channel group of the more
// favourable one. The bolt group does not depend on the variant and is written straight into
// Result.
void TCustomDesignLoadEN1992_4::GetInteraktion(bool IncludeScrews, int32_t,
                                               TInteraktionResultEN1992_4& Result) const {
    Result.Clear();
    TInteraktionResultEN1992_4 variant1, variant2;
    // The tolerance keeps a rounding remainder in betaVx from selecting the form for shear along
    // the channel.
    if (GreaterWithTolerance(GetBetaVxLoadRail(), 0)) {
        GetInteraktionLoadRailVx(true, variant1);
        GetInteraktionLoadRailVx(false, variant2);
    } else {
        GetInteraktionLoadRail(true, variant1);
        GetInteraktionLoadRail(false, variant2);
    }
    // The smaller value wins: 80 for variant 1 against 95 for variant 2 selects variant 1. Equal
    // values, or values within the tolerance, select variant 2, whereas the North-American rule
    // keeps variant 1 on a tie.
    const bool first = GreaterWithTolerance(variant2.ValueLoadRail, variant1.ValueLoadRail);
    const TInteraktionResultEN1992_4& chosen = first ? variant1 : variant2;
    CopyRailGroup(chosen, Result);
    Result.NachweisLoadRail = first ? tna1 : tna2;
    if (IncludeScrews)
        GetInteraktionLoadScrew(Result);
    else
        NoBoltInteraction(Result);
}

double TCustomDesignLoadEN1992_4::GetMaxAuslastung(bool IncludeScrews, int32_t Limit, bool) const {
    TInteraktionResultEN1992_4 r;
    GetInteraktion(IncludeScrews, Limit, r);
    double m = LargerOf(r.ValueLoadRail, r.ValueLoadScrew);
    m = LargerOf(m, GetBetaNLoadRail());
    m = LargerOf(m, GetBetaVxLoadRail());
    // Only the betaVy of the selected variant counts. Taking the other one as well would let a
    // rejected variant govern the result.
    m = LargerOf(m, GetBetaVyLoadRail(r.NachweisLoadRail == tna1));
    if (IncludeScrews) m = LargerOf(LargerOf(m, GetBetaNLoadScrew()), GetBetaVLoadScrew());
    return LargerOf(m, raw(FDynamicStahlversagen));
}

double TDesignLoadEN1992_4::GetAlphaLoadRail(bool Nachweis1) const {
    const auto& check = Nachweis1 ? FQuerYAufbiegungSchiene1 : FQuerYAufbiegungSchiene2;
    // Without a record for the variant the exponent is 0, so a caller can ask before the checks
    // exist.
    return check ? check->FAlpha : 0.0;
}

double TDesignLoadEN1992_4::GetMaxAuslastung(bool IncludeScrews, int32_t Limit, bool IsSeismic) const {
    // The rebar tail records have different types in the two descendants and are declared there,
    // so the shared maximum cannot include them and each descendant adds its own.
    const double m = TCustomDesignLoadEN1992_4::GetMaxAuslastung(IncludeScrews, Limit, IsSeismic);
    return LargerOf(LargerOf(m, raw(FQuerRebarTailsStahl)), raw(FQuerRebarTailsVerbund));
}

double TDesignLoadAS5216::GetAlphaLoadRail(bool Nachweis1) const {
    return Nachweis1 ? 1.0 : 2.0;
}

double TDesignLoadAS5216::GetMaxAuslastung(bool IncludeScrews, int32_t Limit, bool IsSeismic) const {
    const double m = TCustomDesignLoadEN1992_4::GetMaxAuslastung(IncludeScrews, Limit, IsSeismic);
    return LargerOf(LargerOf(m, raw(FQuerRebarTailsStahl)), raw(FQuerRebarTailsVerbund));
}

// ---- North-American family ----

FASTRION_CHECK_OWNER_DEFINE("ParameterResult", TDesignLoadUS, TCustomDesignLoad, TCustomDesignLoadRoot)

double TDesignLoadUS::GetBetaNLoadRail() const {
    // Lip tension is kept apart from channel flexure because each enters an interaction of its own
    // in GetInteraktion.
    return u(FZugProfilschenkel);
}
double TDesignLoadUS::GetBetaNFlextureRail() const {
    return u(FZugBiegungSchiene);
}
double TDesignLoadUS::GetBetaVxLoadRail() const {
    return u(FQuerXAufbiegungSchiene);
}
double TDesignLoadUS::GetBetaVyLoadRail(bool Nachweis1) const {
    return Nachweis1 ? u(FQuerYAufbiegungSchiene1) : u(FQuerYAufbiegungSchiene2);
}
double TDesignLoadUS::GetBetaNLoadScrew() const {
    return u(FZugSchraube);
}
double TDesignLoadUS::GetBetaVLoadScrew() const {
    return GroupUtilisation({FQuerSchraube.get(), FQuerMitHebelarm.get()});
}
double TDesignLoadUS::GetAlphaLoadRail1() const {
    return FQuerYAufbiegungSchiene1 ? FQuerYAufbiegungSchiene1->FAlpha : 0.0;
}
double TDesignLoadUS::GetAlphaLoadRail2() const {
    return FQuerYAufbiegungSchiene2 ? FQuerYAufbiegungSchiene2->FAlpha : 0.0;
}

// Produces three groups: channel, channel flexure and bolts. The first two share betaVx but choose
// their variant independently, so NachweisLoadRail and NachweisFlextureRail may differ.
void TDesignLoadUS::GetInteraktion(bool IncludeScrews, bool, TInteraktionResultUS& Result) const {
    Result.Clear();
    const double betaN = GetBetaNLoadRail(), betaM = GetBetaNFlextureRail(), betaVx = GetBetaVxLoadRail();
    const double betaVy1 = GetBetaVyLoadRail(true), betaVy2 = GetBetaVyLoadRail(false);
    const double alpha1 = GetAlphaLoadRail1(), alpha2 = GetAlphaLoadRail2();
    const double etaQEV = raw(FQuerYBiegungQEV);
    const bool qev = performed(FQuerYBiegungQEV);

    // Channel: the variant with the smaller sum; variant 1 on ties and when betaN and betaVx are both zero.
    const TVariantInteraction rail = NorthAmericanInteraction(betaN, betaVx, betaVy1, betaVy2, alpha1, alpha2,
                                                              IsNonZero(betaN) || IsNonZero(betaVx));
    Result.betaNLoadRail = betaN;
    Result.betaVxLoadRail = betaVx;
    Result.betaVyLoadRail = rail.betaVy;
    Result.alphaLoadRail = rail.alpha;
    Result.NachweisLoadRail = rail.second ? tna2 : tna1;
    Result.NachweisFormatRail = rail.format;
    Result.ValueLoadRail = rail.value;

    // Channel flexure: the same variant rule with betaM; the QEV bending check may replace betaVy.
    const double f1 = RatioPower(betaM, alpha1) + RatioPower(betaVy1, alpha1) + RatioPower(betaVx, 2);
    const double f2 = RatioPower(betaM, alpha2) + RatioPower(betaVy2, alpha2) + RatioPower(betaVx, 2);
    const bool flex2 = f1 > f2 && (IsNonZero(betaM) || IsNonZero(betaVx));
    double flexVy = flex2 ? betaVy2 : betaVy1, flexAlpha = flex2 ? alpha2 : alpha1;
    const double smallerSum = SmallerOf(f1, f2);
    // QEV bending replaces the shear beta only when it is worse than the smaller sum. With betaM
    // 50, betaVx 0, betaVy1 40 at alpha 1 and betaVy2 60 at alpha 2 the sums are 0.90 and 0.61, so
    // variant 2 is taken; a QEV of 70 gives 0.25 + 0.49 = 0.74, so flexVy becomes 70 and alpha 2.
    if (qev && RatioPower(betaM, 2) + RatioPower(etaQEV, 2) + RatioPower(betaVx, 2) > smallerSum) {
        flexVy = etaQEV;
        flexAlpha = 2.0;
    }
    Result.betaMFlextureRail = betaM;
    Result.betaVxFlextureRail = betaVx;
    Result.betaVyFlextureRail = flexVy;
    Result.alphaFlextureRail = flexAlpha;
    // The variant is reported as chosen above, even when QEV bending has replaced its shear beta
    // and exponent.
    Result.NachweisFlextureRail = flex2 ? tna2 : tna1;
    if (CountNonZero({betaM, betaVx, flexVy}) >= 2) {
        Result.NachweisFormatFlextureRail = nfLaengs;
        const double vxExponent = betaM / 100 + etaQEV / 100 + betaVx / 100 > smallerSum ? flexAlpha : 2.0;
        Result.ValueFlextureRail = 100 * (RatioPower(betaM, flexAlpha) + RatioPower(flexVy, flexAlpha) +
                                          RatioPower(betaVx, vxExponent));
    } else {
        Result.NachweisFormatFlextureRail = nfOhneInteraktion;
        const double largest = Largest3(betaM, betaVx, flexVy);
        // With fewer than two acting betas the largest one stands for the group, raised to QEV
        // bending if that check was performed.
        Result.ValueFlextureRail = qev && etaQEV > largest ? etaQEV : largest;
    }

    if (IncludeScrews)
        BoltInteraction(GetBetaNLoadScrew(), GetBetaVLoadScrew(), Result);
    else
        NoBoltInteraction(Result);
}

double TDesignLoadUS::GetMaxAuslastung(bool IncludeScrews, int32_t, bool IsSeismic) const {
    TInteraktionResultUS r;
    GetInteraktion(IncludeScrews, IsSeismic, r);
    double m = Largest3(r.ValueLoadRail, r.ValueFlextureRail, r.ValueLoadScrew);
    m = LargerOf(m, GetBetaNLoadRail());
    m = LargerOf(m, GetBetaNFlextureRail());
    m = LargerOf(m, GetBetaVxLoadRail());
    // The variant is the one chosen for the channel group, not the one for flexure; the flexure
    // variant has its effect through ValueFlextureRail.
    m = LargerOf(m, GetBetaVyLoadRail(r.NachweisLoadRail == tna1));
    if (IncludeScrews) m = LargerOf(LargerOf(m, GetBetaNLoadScrew()), GetBetaVLoadScrew());
    return LargerOf(LargerOf(m, raw(FQuerRebarTailsStahl)), raw(FQuerRebarTailsVerbund));
}

// ---- list ----

TDesignLoadList::TDesignLoadList() = default;
TDesignLoadList::~TDesignLoadList() = default;

namespace {
// Creates an empty T if the source is a T, otherwise returns null. A null source also gives null,
// because dynamic_cast passes null through.
template <class T> std::unique_ptr<TCustomDesignLoad> NewLike(const TCustomDesignLoad* aSource) {
    return dynamic_cast<const T*>(aSource) ? std::make_unique<T>() : nullptr;
}
} // namespace

void TDesignLoadList::Assign(const TDesignLoadList& Source) {
    // Clearing FItems would destroy the source as well if a list were assigned to itself.
    if (&Source == this) return;
    FItems.clear();
    for (const auto& item : Source.FItems) {
        std::unique_ptr<TCustomDesignLoad> copy = NewLike<TDesignLoadAS5216>(item.get());
        if (!copy) copy = NewLike<TDesignLoadEU>(item.get());
        if (!copy) copy = NewLike<TDesignLoadEN1992_4>(item.get());
        if (!copy) copy = NewLike<TDesignLoadUS>(item.get());
        // Null items and unlisted classes are dropped rather than kept as gaps, so the copy can be
        // shorter and its indices can differ from the source.
        if (!copy) continue;
        // The virtual Assign runs on an object of the matching class, so the fields of that class
        // can be copied along with the shared ones.
        copy->Assign(*item);
        FItems.push_back(std::move(copy));
    }
}

TCustomDesignLoad* TDesignLoadList::NewDesignload(TProductMode ProductMode, bool IsWDN) {
    std::unique_ptr<TCustomDesignLoad> load;
    switch (ResultFamilyOf(ProductMode)) {
    case TResultFamily::European:
        load = std::make_unique<TDesignLoadEU>();
        break;
    case TResultFamily::NorthAmerican:
        load = std::make_unique<TDesignLoadUS>();
        break;
    case TResultFamily::Australia: // AS 5216 design loads come only with the document
    case TResultFamily::EN1992_4:
        load = std::make_unique<TDesignLoadEN1992_4>();
        break;
    case TResultFamily::None:
        return nullptr;
    }
    // Mode and WDN flag are set here because the constructors do not receive them and the default
    // mode is pmEurope.
    load->FProductMode = ProductMode;
    load->FIsWDN = IsWDN;
    FItems.push_back(std::move(load));
    // The list keeps ownership and the caller must not delete the pointer. Later additions may
    // move the unique_ptr entries but not the loads, so it stays valid until its item is removed
    // or the list is cleared.
    return FItems.back().get();
}

bool TDesignLoadList::HasLaengslast() const {
    for (const auto& item : FItems)
        if (item && item->HasLaengslast()) return true;
    return false;
}

ForceRecord TDesignLoadList::SummeVxd() const {
    ForceRecord sum = ForceRecord::Empty();
    for (const auto& item : FItems)
        if (item) sum = sum + item->FVxd;
    return sum;
}

// ---- declarations ----

void declarePersistType(persistence::TypeBuilder<TCustomDesignLoadRoot>& t) {
    t.name(QStringLiteral("ParameterResult.TCustomDesignLoadRoot"));
    PERSIST_FIELD(t, FNekmin);
    PERSIST_FIELD(t, FNd);
    PERSIST_FIELD(t, FNDynd);
    PERSIST_FIELD(t, FVyd);
    PERSIST_FIELD(t, Fx);
    PERSIST_FIELD(t, FProductMode);
    PERSIST_FIELD(t, FIsWDN);
}

void declarePersistType(persistence::TypeBuilder<TCustomDesignLoad>& t) {
    // Only FVxd is declared here; the seven shared fields come from the root declaration through
    // parent.
    t.name(QStringLiteral("ParameterResult.TCustomDesignLoad")).parent<TCustomDesignLoadRoot>();
    PERSIST_FIELD(t, FVxd);
}

void declarePersistType(persistence::TypeBuilder<TDesignLoadList>& t) {
    t.name(QStringLiteral("ParameterResult.TDesignLoadList")).listItems<&TDesignLoadList::FItems>();
}
