/*
 * Works out how heavily an anchor load uses its concrete and steel, and keeps the loads in an
 * owning list. Each load class turns its optional check records into betas in percent.
 * GetInteraktion combines them: ChooseVariant compares the concrete result without and with
 * reinforcement and notes the winner in the FBewehrungMassgebend flags, then the steel result
 * follows. GetMaxAuslastung runs GetInteraktion first and then reads those flags, so other readers
 * of the flags also need that call beforehand. TAnchorLoadList creates the class that fits the
 * product mode and searches its loads or takes maxima over them.
 */
#include "model/AnchorLoad.h"

#include "model/InteraktionGroups.h"
#include "model/ParameterNachweisImpl.h"
#include "model/Utilisation.h"

#include <cmath>

namespace {

using ownedcheck::performed;
using ownedcheck::raw;
using ownedcheck::u;

// Only clears the flag that marks the check as performed; the record and its numbers stay. A load
// without this record is left alone.
template <class T> void switchOff(std::unique_ptr<T>& aCheck) {
    if (aCheck) aCheck->FNWGefuehrt = false;
}
// The QEV edge record (either QEV class) switches the concrete interaction to the exponent 1.25.
template <class T> bool isQEVEdge(const std::unique_ptr<T>& aEdge) {
    return aEdge && aEdge->FIsQEV;
}
// Its FTCalc_max, raised to 0; 0 without the record.
template <class T> double qevTMax(const std::unique_ptr<T>& aEdge) {
    return aEdge ? LargerOf(0.0, aEdge->FTCalc_max) : 0.0;
}
template <class T> void addLength(std::vector<LengthRecord>& aLengths, const std::unique_ptr<T>& aCheck) {
    // A record that exists but was not performed adds no length, so a check turned off by
    // switchOff would also drop out here.
    if (performed(aCheck)) aLengths.push_back(aCheck->Flb);
}

// Three betas (steel: betaN, betaVx, betaVy) with one exponent: the power sum when at least two are
// non-zero, otherwise the largest.
void PowerSumOrLargest(double aBetaN, double aBetaVx, double aBetaVy, double aAlpha, double& aValue,
                       TNachweisFormat& aFormat) {
    // With a single non-zero beta there is nothing to combine, and the exponent must not change
    // it: 80, 0, 0 gives 80 for every aAlpha.
    if (CountNonZero({aBetaN, aBetaVx, aBetaVy}) >= 2) {
        aFormat = nfFormel3ThermePowerAlpha;
        aValue =
            100 * (RatioPower(aBetaN, aAlpha) + RatioPower(aBetaVx, aAlpha) + RatioPower(aBetaVy, aAlpha));
    } else {
        aFormat = nfOhneInteraktion;
        aValue = Largest3(aBetaN, aBetaVx, aBetaVy);
    }
}

// Works for each result type that has these six field names. The steel fields are not touched, so
// the callers fill them separately after Result.Clear().
template <class R> void StoreConcrete(const TConcreteInteraction& aConcrete, R& Result) {
    Result.betaNAnchorBeton = aConcrete.betaN;
    Result.betaVyAnchorBeton = aConcrete.betaVy;
    Result.betaVxAnchorBeton = aConcrete.betaVx;
    Result.alphaAnchorBeton = aConcrete.alpha;
    Result.ValueAnchorBeton = aConcrete.value;
    Result.NachweisFormatBeton = aConcrete.format;
}

// Rules that several families share by the names of their records.
template <class L> double ParallelEdgeBetaVx(const L& aLoad) {
    // No reinforcement flag comes in here, so a class that relies on this alone has the same
    // betaVx in both variants that ChooseVariant compares.
    return GroupUtilisation({aLoad.FQuerXPryout.get(), aLoad.FQuerBetonkantenbruchPar1_1.get(),
                             aLoad.FQuerBetonkantenbruchPar1_2.get(), aLoad.FQuerBetonkantenbruchPar2_1.get(),
                             aLoad.FQuerBetonkantenbruchPar2_2.get()});
}

// European and North-American: rebar anchors, else pull-out with bond failure or concrete cone.
template <class L> double TensionConcreteBeta(const L& aLoad, bool aMitBewehrung) {
    // A performed FZugBetonversagenRebar replaces the whole group, whatever aMitBewehrung says.
    // The two variants then share one betaN and can differ only through shear and the exponent.
    if (performed(aLoad.FZugBetonversagenRebar)) return raw(aLoad.FZugBetonversagenRebar);
    return aMitBewehrung ? GroupUtilisation({aLoad.FZugHerausziehen.get(), aLoad.FZugVerbundversagen.get()})
                         : GroupUtilisation({aLoad.FZugHerausziehen.get(), aLoad.FZugBetonausbruch.get()});
}

// European and EN 1992-4.
template <class L> bool HasShearReinforcementAcross(const L& aLoad) {
    // FQuerZulagebewehrung counts only together with FQuerVerbundversagen, while either
    // FQuerDozizo record is enough alone. With 40 and 0 in the first pair and 0 in both others the
    // answer is false.
    return (raw(aLoad.FQuerZulagebewehrung) > 0 && raw(aLoad.FQuerVerbundversagen) > 0) ||
           raw(aLoad.FQuerDozizo_Veda) > 0 || raw(aLoad.FQuerDozizo_Ved) > 0;
}

template <class L>
std::vector<LengthRecord> ReinforcementLengths(const L& aLoad, TAnchorageLengthKind aKind) {
    std::vector<LengthRecord> lengths;
    switch (aKind) {
    case TAnchorageLengthKind::Zug:
        addLength(lengths, aLoad.FZugZulagebewehrung);
        addLength(lengths, aLoad.FZugVerbundversagen);
        break;
    // Both kinds return the same lengths here; only TAnchorLoadAS5216, with its own
    // AnchorageLengths, tells them apart.
    case TAnchorageLengthKind::QuerZulageY:
    case TAnchorageLengthKind::QuerRegularY:
        // The test runs at compile time, so a load class without FQuerZulagebewehrung can still
        // use this template and goes straight to the FQuerDozizo records.
        if constexpr (requires { aLoad.FQuerZulagebewehrung; }) {
            addLength(lengths, aLoad.FQuerZulagebewehrung);
            addLength(lengths, aLoad.FQuerVerbundversagen);
        }
        addLength(lengths, aLoad.FQuerDozizo_Veda);
        addLength(lengths, aLoad.FQuerDozizo_Ved);
        break;
    // The kinds along x end up here with an empty list, which MaxAnchorageLength turns into an
    // empty length.
    default:
        break;
    }
    return lengths;
}

} // namespace

// ---- base ----

void TCustomAnchorLoad::Assign(const TCustomDesignLoadRoot& Source) {
    // The base part is copied for every source. If the source is not a TCustomAnchorLoad, the copy
    // ends after it and the fields below keep their old values.
    TCustomDesignLoadRoot::Assign(Source);
    auto* s = dynamic_cast<const TCustomAnchorLoad*>(&Source);
    if (!s) return;
    // The flags are results of GetInteraktion and are copied with the load, so a copy can answer
    // the flag queries without a new calculation.
    FBewehrungMassgebendN = s->FBewehrungMassgebendN;
    FBewehrungMassgebendQuerX = s->FBewehrungMassgebendQuerX;
    FBewehrungMassgebendQuerY = s->FBewehrungMassgebendQuerY;
    FVxd_case1 = s->FVxd_case1;
    FVxd_case2 = s->FVxd_case2;
    FVxd_case3 = s->FVxd_case3;
}

bool TCustomAnchorLoad::HasLaengslast() const {
    // Only FVxd_case2 decides; a load with values in the other two cases alone reports false.
    return IsNonZero(FVxd_case2.GetValue());
}

ForceRecord TCustomAnchorLoad::Vd(TVxCase Case) const {
    const ForceRecord* vx = Case == case1   ? &FVxd_case1
                            : Case == case2 ? &FVxd_case2
                            : Case == case3 ? &FVxd_case3
                                            : nullptr;
    // A Case outside the three gives an empty record rather than a force of 0.
    if (!vx) return ForceRecord::Empty();
    const double x = vx->GetValue(), y = FVyd.GetValue();
    // The two shear components act at right angles, so the resultant is the root of the sum of
    // squares: 3 along and 4 across give 5. The number is labelled with the global unit in force
    // at the time of the call.
    return ForceRecord(std::sqrt(x * x + y * y), ForceRecord::GetGlobalUnit());
}

// Picks the concrete result that is less used. The plain variant is always evaluated, the other
// one only when at least one kind of reinforcement is present. Although const, the method writes
// the three flags, and GetMaxAuslastung, GetMaxAuslastungPryout and ReinforcementMaximum depend on
// them. aEvaluate must therefore not read the flags itself: during its calls they still hold the
// previous outcome.
template <class Evaluate>
TConcreteInteraction TCustomAnchorLoad::ChooseVariant(bool aN, bool aX, bool aY, Evaluate aEvaluate) const {
    TConcreteInteraction chosen = aEvaluate(false, false, false);
    bool n = false, x = false, y = false;
    if (aN || aX || aY) {
        const TConcreteInteraction withReinforcement = aEvaluate(aN, aX, aY);
        // Strictly smaller, so a tie stays with the plain variant: 95 against 80 takes the
        // reinforced one and sets the flags that were passed in, 95 against 95 leaves all three
        // false.
        if (withReinforcement.value < chosen.value) {
            chosen = withReinforcement;
            n = aN;
            x = aX;
            y = aY;
        }
    }
    // Written on every call, also when nothing was chosen, so that flags from an earlier
    // calculation cannot survive.
    FBewehrungMassgebendN = n;
    FBewehrungMassgebendQuerX = x;
    FBewehrungMassgebendQuerY = y;
    return chosen;
}

// ---- European family ----

FASTRION_CHECK_OWNER_DEFINE("ParameterResult", TAnchorLoadEU, TCustomAnchorLoad, TCustomDesignLoadRoot)

bool TAnchorLoadEU::IsBewehrungAnchorZug() const {
    return raw(FZugZulagebewehrung) > 0;
}
bool TAnchorLoadEU::IsBewehrungAnchorQuerY() const {
    return HasShearReinforcementAcross(*this);
}

double TAnchorLoadEU::GetBetaNAnchorBeton(bool MitBewehrung) const {
    return TensionConcreteBeta(*this, MitBewehrung);
}

// The reinforcement flag has no effect along x in this family.
double TAnchorLoadEU::GetBetaVxAnchorBeton(bool) const {
    return ParallelEdgeBetaVx(*this);
}

double TAnchorLoadEU::GetBetaVyAnchorBeton(bool MitBewehrung,
                                           TBemessungsvorschrift Bemessungsvorschrift) const {
    if (MitBewehrung) {
        // The rule decides which single record stands for the reinforcement. The two records have
        // different types, and the cast to the common base lets the conditional expression
        // compile.
        const TNachweis* reinforcement = Bemessungsvorschrift == bvCEN
                                             ? static_cast<const TNachweis*>(FQuerVerbundversagen.get())
                                             : FQuerDozizo_Veda.get();
        // Compared with the plain variant below, FQuerBetonkantenbruch1_1 and 1_2 give way to the
        // reinforcement record, while 2_1 and 2_2 count in both.
        return GroupUtilisation({FQuerYPryout.get(), reinforcement, FQuerBetonkantenbruch2_1.get(),
                                 FQuerBetonkantenbruch2_2.get()});
    }
    return GroupUtilisation({FQuerYPryout.get(), FQuerBetonkantenbruch1_1.get(),
                             FQuerBetonkantenbruch1_2.get(), FQuerBetonkantenbruch2_1.get(),
                             FQuerBetonkantenbruch2_2.get()});
}

double TAnchorLoadEU::GetBetaNAnchorStahl() const {
    return GroupUtilisation({FZugAnker.get(), FZugAnkerSchiene.get()});
}
double TAnchorLoadEU::GetBetaVxAnchorStahl() const {
    return GroupUtilisation({FQuerAnkerX.get(), FQuerXAnkerSchiene.get()});
}
double TAnchorLoadEU::GetBetaVyAnchorStahl() const {
    return GroupUtilisation({FQuerAnkerY.get(), FQuerYAnkerSchiene.get()});
}

// Takes the x checks of steel and pryout out of the calculation by their flags. Results already
// stored in a TInteraktionResultEU do not follow; GetInteraktion has to run again.
void TAnchorLoadEU::DeleteXProofs() {
    switchOff(FQuerAnkerX);
    switchOff(FQuerXAnkerSchiene);
    switchOff(FQuerXPryout);
}

// Plain edge checks and reinforcement checks are taken together, without asking which variant
// governs. The value can therefore include a check that the chosen variant leaves out.
double TAnchorLoadEU::GetMaxAuslastungBetonRand() const {
    return GroupUtilisation({FQuerBetonkantenbruch1_1.get(), FQuerBetonkantenbruch1_2.get(),
                             FQuerBetonkantenbruch2_1.get(), FQuerBetonkantenbruch2_2.get(),
                             FQuerDozizo_Veda.get(), FQuerDozizo_Ved.get(), FQuerZulagebewehrung.get(),
                             FQuerVerbundversagen.get()});
}

double TAnchorLoadEU::GetMaxAuslastungPryout() const {
    return GroupUtilisation({FQuerYPryout.get(), FQuerXPryout.get()});
}

std::vector<LengthRecord> TAnchorLoadEU::AnchorageLengths(TAnchorageLengthKind aKind) const {
    return ReinforcementLengths(*this, aKind);
}

TConcreteInteraction TAnchorLoadEU::ConcreteInteraction(bool aN, bool aY, TBemessungsvorschrift aRule,
                                                        int32_t aLimit) const {
    TConcreteInteraction c;
    c.betaN = GetBetaNAnchorBeton(aN);
    c.betaVy = GetBetaVyAnchorBeton(aY, aRule);
    c.betaVx = GetBetaVxAnchorBeton(aY);
    // The exponent depends on whether tension and shear are treated alike: both reinforced gives
    // 2.0, neither gives 1.5, only one of them gives 1.0.
    c.alpha = aN == aY ? (aN ? 2.0 : 1.5) : 1.0;
    // The 20 percent rule and the linear formula are open only to the variant without any
    // reinforcement and without shear along x.
    if (c.alpha == 1.5 && !(c.betaVx > 0)) {
        if (c.betaN >= 20 && c.betaVy >= 20) {
            // For betaN 60 and betaVy 60 this is 100 * (0.6 + 0.6) / 1.2 = 100. betaVx is not
            // above 0 in this branch.
            const double linear = 100 * (c.betaN / 100 + c.betaVy / 100 + c.betaVx / 100) / 1.2;
            const double power =
                100 * (RatioPower(c.betaN, 1.5) + RatioPower(c.betaVy, 1.5) + RatioPower(c.betaVx, 1.5));
            // One beta above aLimit is enough to rule out the linear formula, even where it gives
            // the lower value; a beta equal to aLimit still passes.
            const bool withinLimit = !(c.betaN > aLimit) && !(c.betaVy > aLimit) && !(c.betaVx > aLimit);
            if (linear < power && withinLimit) {
                c.value = linear;
                c.format = nfFormel3ThermeDiv1_2;
            } else {
                c.value = power;
                c.format = nfFormel3ThermePowerAlpha;
            }
        } else {
            // If either beta is below 20 the two are not combined: betaN 15 and betaVy 70 give 70.
            // alpha keeps 1.5 here, so c.format is what tells which rule was applied.
            c.value = LargerOf(c.betaN, c.betaVy);
            c.format = nfOhneInteraktion20;
        }
    } else {
        c.value = 100 * (RatioPower(c.betaN, c.alpha) + RatioPower(c.betaVy, c.alpha) +
                         RatioPower(c.betaVx, c.alpha));
        c.format = nfFormel3ThermePowerAlpha;
    }
    return c;
}

// Fills the result in two independent halves. The concrete half goes through ChooseVariant and
// also sets the flags; the steel half has one variant and the fixed exponent 2.0. x reinforcement
// is passed as false, so FBewehrungMassgebendQuerX ends up false for this class.
void TAnchorLoadEU::GetInteraktion(TBemessungsvorschrift Bemessungsvorschrift, int32_t Limit,
                                   TInteraktionResultEU& Result) const {
    Result.Clear();
    StoreConcrete(ChooseVariant(IsBewehrungAnchorZug(), false, IsBewehrungAnchorQuerY(),
                                [&](bool n, bool, bool y) {
                                    return ConcreteInteraction(n, y, Bemessungsvorschrift, Limit);
                                }),
                  Result);
    Result.betaNAnchorStahl = GetBetaNAnchorStahl();
    Result.betaVxAnchorStahl = GetBetaVxAnchorStahl();
    Result.betaVyAnchorStahl = GetBetaVyAnchorStahl();
    Result.alphaAnchorStahl = 2.0;
    PowerSumOrLargest(Result.betaNAnchorStahl, Result.betaVxAnchorStahl, Result.betaVyAnchorStahl, 2.0,
                      Result.ValueAnchorStahl, Result.NachweisFormatStahl);
}

// Takes the maximum of the combined values and of each single beta, because a combined value can
// lie below a beta that enters it. The last parameter is not used.
double TAnchorLoadEU::GetMaxAuslastung(TBemessungsvorschrift Bemessungsvorschrift, int32_t Limit,
                                       bool) const {
    TInteraktionResultEU r;
    // Must come before the lines below: it sets the flags that select the variant for each
    // concrete beta.
    GetInteraktion(Bemessungsvorschrift, Limit, r);
    double m = LargerOf(r.ValueAnchorBeton, r.ValueAnchorStahl);
    m = LargerOf(m, GetBetaNAnchorBeton(FBewehrungMassgebendN));
    m = LargerOf(m, GetBetaVyAnchorBeton(FBewehrungMassgebendQuerY, Bemessungsvorschrift));
    m = LargerOf(m, GetBetaVxAnchorBeton(FBewehrungMassgebendQuerX));
    m = Largest3(m, GetBetaNAnchorStahl(), GetBetaVxAnchorStahl());
    m = LargerOf(m, GetBetaVyAnchorStahl());
    // The reinforcement's own utilisation counts only if the variant that uses it was chosen;
    // otherwise an idle reinforcement could decide the maximum.
    if (FBewehrungMassgebendN) m = LargerOf(m, raw(FZugZulagebewehrung));
    if (FBewehrungMassgebendQuerY) m = LargerOf(LargerOf(m, raw(FQuerDozizo_Ved)), raw(FQuerZulagebewehrung));
    // These checks belong to no variant and enter regardless of the flags.
    for (double value : {raw(FDynamicStahlversagen), raw(FDynamicBetonausbruch), raw(FDynamicHerausziehen),
                         raw(FQuerRebarTailsStahl), raw(FQuerRebarTailsVerbund)})
        m = LargerOf(m, value);
    return m;
}

// ---- EN 1992-4 family ----

FASTRION_CHECK_OWNER_DEFINE("ParameterResult", TCustomAnchorLoadEN1992_4, TCustomAnchorLoad,
                            TCustomDesignLoadRoot)
FASTRION_CHECK_OWNER_DEFINE("ParameterResult", TAnchorLoadEN1992_4, TCustomAnchorLoadEN1992_4,
                            TCustomDesignLoadRoot)
FASTRION_CHECK_OWNER_DEFINE("ParameterResult", TAnchorLoadAS5216, TCustomAnchorLoadEN1992_4,
                            TCustomDesignLoadRoot)

double TCustomAnchorLoadEN1992_4::BetaNAnchorBeton(bool aMitBewehrung, const TNachweis* aZulage,
                                                   const TNachweis* aVerbund) const {
    // As in TensionConcreteBeta, a performed FZugBetonversagenRebar stands for the whole group in
    // both variants.
    if (performed(FZugBetonversagenRebar)) return raw(FZugBetonversagenRebar);
    // With reinforcement, aZulage and aVerbund take the place of FZugBetonausbruch; the first two
    // records count either way. The derived classes pass in their own records for the two
    // parameters.
    return aMitBewehrung
               ? GroupUtilisation({FZugHerausziehen.get(), FZugSpalten.get(), aZulage, aVerbund})
               : GroupUtilisation({FZugHerausziehen.get(), FZugSpalten.get(), FZugBetonausbruch.get()});
}

double TCustomAnchorLoadEN1992_4::GetBetaNAnchorStahl() const {
    return GroupUtilisation({FZugAnker.get(), FZugAnkerSchiene.get()});
}
double TCustomAnchorLoadEN1992_4::GetBetaVxAnchorStahl() const {
    return GroupUtilisation({FQuerAnkerX.get(), FQuerXAnkerSchiene.get()});
}
double TCustomAnchorLoadEN1992_4::GetBetaVyAnchorStahl(bool Nachweis1) const {
    return Nachweis1 ? GroupUtilisation({FQuerAnkerY1.get(), FQuerYAnkerSchiene1.get()})
                     : GroupUtilisation({FQuerAnkerY2.get(), FQuerYAnkerSchiene2.get()});
}

double TCustomAnchorLoadEN1992_4::GetMaxVRds(bool Nachweis1) const {
    // References, because a unique_ptr cannot be copied; Nachweis1 selects the matching pair from
    // anchor and connection.
    const auto& anchor = Nachweis1 ? FQuerAnkerY1 : FQuerAnkerY2;
    const auto& connection = Nachweis1 ? FQuerYAnkerSchiene1 : FQuerYAnkerSchiene2;
    return LargerOf(anchor ? anchor->FVrdsa : 0.0, connection ? connection->FVrdsc : 0.0);
}

double TCustomAnchorLoadEN1992_4::GetMinNRds() const {
    // A missing record goes into the comparison as 0, not as unlimited resistance.
    return SmallerOf(FZugAnker ? FZugAnker->FNRds_a : 0.0,
                     FZugAnkerSchiene ? FZugAnkerSchiene->FNRds_c : 0.0);
}

// Both pryout records along x are switched off, since either can be the one in use, depending on
// the variant.
void TCustomAnchorLoadEN1992_4::DeleteXProofs() {
    switchOff(FQuerAnkerX);
    switchOff(FQuerXPryout);
    switchOff(FQuerXPryoutWithReinforcement);
    switchOff(FQuerXAnkerSchiene);
}

// The flags select one pryout record per direction, so GetInteraktion must have run on this load.
// Before that, the value reflects whatever the flags last held.
double TCustomAnchorLoadEN1992_4::GetMaxAuslastungPryout() const {
    return GroupUtilisation(
        {FBewehrungMassgebendQuerY ? FQuerYPryoutWithReinforcement.get() : FQuerYPryout.get(),
         FBewehrungMassgebendQuerX ? FQuerXPryoutWithReinforcement.get() : FQuerXPryout.get()});
}

TConcreteInteraction TCustomAnchorLoadEN1992_4::GetInteraktionAnchorBeton(
    bool n, bool x, TBemessungsvorschrift Bemessungsvorschrift, int32_t Limit, bool y) const {
    TConcreteInteraction c;
    c.betaN = GetBetaNAnchorBeton(n);
    c.betaVy = GetBetaVyAnchorBeton(y, Bemessungsvorschrift);
    // betaVx is given both shear flags, because the derived classes differ in which of them
    // matters along x.
    c.betaVx = VariantBetaVx(x, y);
    // Fewer than two non-zero betas need no combination: 0, 0, 65 gives 65, and alpha keeps its
    // initial value.
    if (CountNonZero({c.betaN, c.betaVx, c.betaVy}) < 2) {
        c.value = Largest3(c.betaN, c.betaVx, c.betaVy);
        c.format = nfOhneInteraktion;
    } else if (IsQEV()) {
        // The sum leaves betaVx out although the count above includes it. GetMaxAuslastung still
        // takes betaVx into the maximum as a single value.
        c.alpha = 1.25;
        c.value = 100 * (RatioPower(c.betaN, 1.25) + RatioPower(c.betaVy, 1.25));
        c.format = nfFormel3ThermePowerAlpha;
    } else {
        // x and y count as one shear reinforcement. Tension alone or shear alone reinforced gives
        // 1.0; both or neither gives 1.5. Unlike the European class, both reinforced does not
        // raise the exponent to 2.0.
        c.alpha = n != (x || y) ? 1.0 : 1.5;
        const double power = 100 * (RatioPower(c.betaN, c.alpha) + RatioPower(c.betaVx, c.alpha) +
                                    RatioPower(c.betaVy, c.alpha));
        c.value = power;
        c.format = nfFormel3ThermePowerAlpha;
        // The linear formula competes only at exponent 1.5. Betas of 60, 30 and 30 give 100 * 1.2
        // / 1.2 = 100, which is taken if the power sum is higher and no beta exceeds Limit.
        if (c.alpha == 1.5) {
            const double linear = 100 * (c.betaN / 100 + c.betaVx / 100 + c.betaVy / 100) / 1.2;
            const bool beyondLimit = c.betaN > Limit || c.betaVx > Limit || c.betaVy > Limit;
            if (!(linear >= power || beyondLimit)) {
                c.value = linear;
                c.format = nfFormel3ThermeDiv1_2;
            }
        }
    }
    return c;
}

// Steel result for one variant when there is shear along x. It fills the same fields as
// GetInteraktionAnchorStahl, so GetInteraktion can compare and copy either kind, but two or more
// non-zero betas go to ShearAlongInteraction instead of the plain power sum.
void TCustomAnchorLoadEN1992_4::GetInteraktionAnchorStahlVx(bool Nachweis1,
                                                            TInteraktionResultEN1992_4& Result) const {
    const double betaN = GetBetaNAnchorStahl(), betaVx = GetBetaVxAnchorStahl(),
                 betaVy = GetBetaVyAnchorStahl(Nachweis1);
    const double alpha = GetAlphaAnchorStahl(Nachweis1);
    Result.betaNAnchorStahl = betaN;
    Result.betaVxAnchorStahl = betaVx;
    Result.betaVyAnchorStahl = betaVy;
    Result.alphaAnchorStahl = alpha;
    if (CountNonZero({betaN, betaVx, betaVy}) < 2) {
        Result.ValueAnchorStahl = Largest3(betaN, betaVx, betaVy);
        Result.NachweisFormatStahl = nfOhneInteraktion;
    } else {
        ShearAlongInteraction(betaN, betaVx, betaVy, alpha, Result.ValueAnchorStahl,
                              Result.NachweisFormatStahl);
    }
}

// Steel result for one variant without shear along x. Nachweis1 changes betaVy and the exponent;
// betaN and betaVx are the same for both variants.
void TCustomAnchorLoadEN1992_4::GetInteraktionAnchorStahl(bool Nachweis1,
                                                          TInteraktionResultEN1992_4& Result) const {
    Result.betaNAnchorStahl = GetBetaNAnchorStahl();
    Result.betaVxAnchorStahl = GetBetaVxAnchorStahl();
    Result.betaVyAnchorStahl = GetBetaVyAnchorStahl(Nachweis1);
    Result.alphaAnchorStahl = GetAlphaAnchorStahl(Nachweis1);
    PowerSumOrLargest(Result.betaNAnchorStahl, Result.betaVxAnchorStahl, Result.betaVyAnchorStahl,
                      Result.alphaAnchorStahl, Result.ValueAnchorStahl, Result.NachweisFormatStahl);
}

void TCustomAnchorLoadEN1992_4::GetInteraktion(TBemessungsvorschrift Bemessungsvorschrift, int32_t Limit,
                                               TInteraktionResultEN1992_4& Result) const {
    Result.Clear();
    // The lambda reorders the flags: ChooseVariant passes n, x, y, but GetInteraktionAnchorBeton
    // takes y as its last argument. All are bool, so a mix-up would compile unnoticed.
    StoreConcrete(ChooseVariant(IsBewehrungAnchorZug(), IsBewehrungAnchorQuerX(), IsBewehrungAnchorQuerY(),
                                [&](bool n, bool x, bool y) {
                                    return GetInteraktionAnchorBeton(n, x, Bemessungsvorschrift, Limit, y);
                                }),
                  Result);
    // The EN 1992-4 class counts shear reinforcement along or across as one; its flag along stays false.
    TInteraktionResultEN1992_4 variant1, variant2;
    bool first;
    // Both variants must go through the same formula, or their values could not be compared; shear
    // along x decides which one.
    if (GreaterWithTolerance(GetBetaVxAnchorStahl(), 0)) {
        GetInteraktionAnchorStahlVx(true, variant1);
        GetInteraktionAnchorStahlVx(false, variant2);
        // The variant with the lower value is taken: 70 against 85 selects the first. If they are
        // equal within the tolerance, the second is selected.
        first = GreaterWithTolerance(variant2.ValueAnchorStahl, variant1.ValueAnchorStahl);
    } else {
        GetInteraktionAnchorStahl(true, variant1);
        GetInteraktionAnchorStahl(false, variant2);
        // Without tension and without shear along x the first variant is taken whatever the values
        // are. Otherwise the comparison works as above.
        first = GreaterWithTolerance(variant2.ValueAnchorStahl, variant1.ValueAnchorStahl) ||
                (!IsNonZero(variant1.betaNAnchorStahl) && !IsNonZero(variant1.betaVxAnchorStahl));
    }
    const TInteraktionResultEN1992_4& chosen = first ? variant1 : variant2;
    CopySteelGroup(chosen, Result);
    // Has to match the copied steel group, because GetMaxAuslastung uses it to pick the betaVy of
    // the same variant.
    Result.NachweisAnchorStahl = first ? tna1 : tna2;
}

// Follows the same pattern as the European class, with two additions: the steel betaVy comes from
// the variant that GetInteraktion chose, and ReinforcementMaximum lets each derived class add its
// own reinforcement records.
double TCustomAnchorLoadEN1992_4::GetMaxAuslastung(TBemessungsvorschrift Bemessungsvorschrift, int32_t Limit,
                                                   bool) const {
    TInteraktionResultEN1992_4 r;
    GetInteraktion(Bemessungsvorschrift, Limit, r);
    double m = LargerOf(r.ValueAnchorBeton, r.ValueAnchorStahl);
    m = LargerOf(m, GetBetaNAnchorBeton(FBewehrungMassgebendN));
    m = LargerOf(m, GetBetaVyAnchorBeton(FBewehrungMassgebendQuerY, Bemessungsvorschrift));
    m = LargerOf(m, GetBetaVxAnchorBeton(FBewehrungMassgebendQuerX));
    m = Largest3(m, GetBetaNAnchorStahl(), GetBetaVxAnchorStahl());
    // Only the chosen variant counts; taking the rejected one as well would bring back the value
    // that the choice avoided.
    m = LargerOf(m, GetBetaVyAnchorStahl(r.NachweisAnchorStahl == tna1));
    // Takes the maximum so far and returns it raised if needed, so the result has to be assigned
    // back to m.
    m = ReinforcementMaximum(m);
    for (double value : {raw(FDynamicStahlversagen), raw(FDynamicBetonausbruch), raw(FDynamicHerausziehen),
                         RawUtilisation(RebarTailsStahl()), RawUtilisation(RebarTailsVerbund())})
        m = LargerOf(m, value);
    return m;
}

// EN 1992-4

bool TAnchorLoadEN1992_4::IsBewehrungAnchorZug() const {
    return raw(FZugZulagebewehrung) > 0;
}
bool TAnchorLoadEN1992_4::IsBewehrungAnchorQuerY() const {
    return HasShearReinforcementAcross(*this);
}
// Only the 1_1 edge has such a record in this class, and a missing record means false.
bool TAnchorLoadEN1992_4::IsQEV() const {
    return isQEVEdge(FQuerbetonkantenbruch1_1_QEV);
}
double TAnchorLoadEN1992_4::GetTMaxQEV() const {
    return qevTMax(FQuerbetonkantenbruch1_1_QEV);
}

double TAnchorLoadEN1992_4::GetBetaNAnchorBeton(bool MitBewehrung) const {
    return BetaNAnchorBeton(MitBewehrung, FZugZulagebewehrung.get(), FZugVerbundversagen.get());
}

double TAnchorLoadEN1992_4::GetBetaVxAnchorBeton(bool) const {
    return ParallelEdgeBetaVx(*this);
}

// Three groups are possible: plain, reinforced under bvCEN, and reinforced under another rule.
// FQuerBetonkantenbruch2_1, 2_2 and the QEV edge are in each of them, so a change to those has to
// be made three times.
double TAnchorLoadEN1992_4::GetBetaVyAnchorBeton(bool MitBewehrung,
                                                 TBemessungsvorschrift Bemessungsvorschrift) const {
    if (!MitBewehrung)
        return GroupUtilisation({FQuerYPryout.get(), FQuerBetonkantenbruch1_1.get(),
                                 FQuerBetonkantenbruch1_2.get(), FQuerBetonkantenbruch2_1.get(),
                                 FQuerBetonkantenbruch2_2.get(), FQuerbetonkantenbruch1_1_QEV.get()});
    if (Bemessungsvorschrift == bvCEN)
        return GroupUtilisation({FQuerYPryoutWithReinforcement.get(), FQuerZulagebewehrung.get(),
                                 FQuerVerbundversagen.get(), FQuerBetonkantenbruch2_1.get(),
                                 FQuerBetonkantenbruch2_2.get(), FQuerbetonkantenbruch1_1_QEV.get()});
    return GroupUtilisation({FQuerYPryoutWithReinforcement.get(), FQuerDozizo_Veda.get(),
                             FQuerDozizo_Ved.get(), FQuerBetonkantenbruch2_1.get(),
                             FQuerBetonkantenbruch2_2.get(), FQuerbetonkantenbruch1_1_QEV.get()});
}

// Adds the edges parallel to the load and the QEV edge to what the European class counts. As
// there, the flags play no part.
double TAnchorLoadEN1992_4::GetMaxAuslastungBetonRand() const {
    return GroupUtilisation({FQuerBetonkantenbruch1_1.get(), FQuerBetonkantenbruchPar1_1.get(),
                             FQuerBetonkantenbruch1_2.get(), FQuerBetonkantenbruchPar1_2.get(),
                             FQuerBetonkantenbruch2_1.get(), FQuerBetonkantenbruchPar2_1.get(),
                             FQuerBetonkantenbruch2_2.get(), FQuerBetonkantenbruchPar2_2.get(),
                             FQuerDozizo_Veda.get(), FQuerDozizo_Ved.get(), FQuerZulagebewehrung.get(),
                             FQuerVerbundversagen.get(), FQuerbetonkantenbruch1_1_QEV.get()});
}

std::vector<LengthRecord> TAnchorLoadEN1992_4::AnchorageLengths(TAnchorageLengthKind aKind) const {
    return ReinforcementLengths(*this, aKind);
}

double TAnchorLoadEN1992_4::GetAlphaAnchorStahl(bool Nachweis1) const {
    // Without the anchor record of the variant the exponent is 0.
    const auto& anchor = Nachweis1 ? FQuerAnkerY1 : FQuerAnkerY2;
    return anchor ? anchor->FAlpha : 0.0;
}

double TAnchorLoadEN1992_4::ReinforcementMaximum(double m) const {
    if (FBewehrungMassgebendN) m = LargerOf(m, raw(FZugZulagebewehrung));
    // FQuerDozizo_Ved is part of the reinforced beta only for rules other than bvCEN, and
    // FQuerZulagebewehrung only for bvCEN. Taking both here covers them under either rule.
    if (FBewehrungMassgebendQuerY) m = LargerOf(LargerOf(m, raw(FQuerDozizo_Ved)), raw(FQuerZulagebewehrung));
    return m;
}

// AS 5216

bool TAnchorLoadAS5216::IsBewehrungAnchorZug() const {
    // Asks whether the check was performed, where TAnchorLoadEN1992_4 asks for a value above 0.
    return performed(FZugZulagebewehrung);
}
bool TAnchorLoadAS5216::IsBewehrungAnchorQuerX() const {
    return performed(FQuerZulageBewehrungStahlX) ||
           (performed(FQuerRandBewehrungStahlX) && performed(FQuerRandBewehrungVerbundX));
}
// Each of the two kinds needs its steel and its bond check; a steel check from one kind and a bond
// check from the other do not add up to reinforcement.
bool TAnchorLoadAS5216::IsBewehrungAnchorQuerY() const {
    return (performed(FQuerZulageBewehrungStahlY) && performed(FQuerZulageBewehrungVerbundY)) ||
           (performed(FQuerRandBewehrungStahlY) && performed(FQuerRandBewehrungVerbundY));
}
bool TAnchorLoadAS5216::IsQEV() const {
    return isQEVEdge(FQuerbetonkantenbruch1_1_QEV);
}
double TAnchorLoadAS5216::GetTMaxQEV() const {
    return qevTMax(FQuerbetonkantenbruch1_1_QEV);
}

double TAnchorLoadAS5216::GetBetaNAnchorBeton(bool MitBewehrung) const {
    return BetaNAnchorBeton(MitBewehrung, FZugZulagebewehrung.get(), FZugVerbundversagen.get());
}

// This is the class where the flag matters along x. With reinforcement the other pryout record and
// the four reinforcement records come in, and of the parallel edges only Par1_1 and Par1_2 remain.
double TAnchorLoadAS5216::GetBetaVxAnchorBeton(bool MitBewehrung) const {
    if (MitBewehrung)
        return GroupUtilisation({FQuerXPryoutWithReinforcement.get(), FQuerZulageBewehrungStahlX.get(),
                                 FQuerZulageBewehrungVerbundX.get(), FQuerRandBewehrungStahlX.get(),
                                 FQuerRandBewehrungVerbundX.get(), FQuerBetonkantenbruchPar1_1.get(),
                                 FQuerBetonkantenbruchPar1_2.get()});
    return ParallelEdgeBetaVx(*this);
}

// The rule parameter is not used: this class has one set of reinforcement records per direction.
// Edges 1_1 and 1_2 count only without reinforcement, the QEV edge in both variants.
double TAnchorLoadAS5216::GetBetaVyAnchorBeton(bool MitBewehrung, TBemessungsvorschrift) const {
    if (MitBewehrung)
        return GroupUtilisation({FQuerYPryoutWithReinforcement.get(), FQuerZulageBewehrungStahlY.get(),
                                 FQuerZulageBewehrungVerbundY.get(), FQuerRandBewehrungStahlY.get(),
                                 FQuerRandBewehrungVerbundY.get(), FQuerBetonkantenbruch2_1.get(),
                                 FQuerBetonkantenbruch2_2.get(), FQuerbetonkantenbruch1_1_QEV.get()});
    return GroupUtilisation({FQuerYPryout.get(), FQuerBetonkantenbruch1_1.get(),
                             FQuerBetonkantenbruch1_2.get(), FQuerBetonkantenbruch2_1.get(),
                             FQuerBetonkantenbruch2_2.get(), FQuerbetonkantenbruch1_1_QEV.get()});
}

double TAnchorLoadAS5216::GetMaxAuslastungBetonRand() const {
    return GroupUtilisation(
        {FQuerBetonkantenbruch1_1.get(), FQuerBetonkantenbruchPar1_1.get(), FQuerBetonkantenbruch1_2.get(),
         FQuerBetonkantenbruchPar1_2.get(), FQuerBetonkantenbruch2_1.get(), FQuerBetonkantenbruchPar2_1.get(),
         FQuerBetonkantenbruch2_2.get(), FQuerBetonkantenbruchPar2_2.get(), FQuerZulageBewehrungStahlY.get(),
         FQuerZulageBewehrungVerbundY.get(), FQuerZulageBewehrungStahlX.get(),
         FQuerZulageBewehrungVerbundX.get(), FQuerRandBewehrungStahlY.get(), FQuerRandBewehrungVerbundY.get(),
         FQuerRandBewehrungStahlX.get(), FQuerRandBewehrungVerbundX.get(),
         FQuerbetonkantenbruch1_1_QEV.get()});
}

std::vector<LengthRecord> TAnchorLoadAS5216::AnchorageLengths(TAnchorageLengthKind aKind) const {
    std::vector<LengthRecord> lengths;
    // Along x the steel checks decide which length is reported, although the length itself comes
    // from the bond records.
    const bool zulageX = performed(FQuerZulageBewehrungStahlX), randX = performed(FQuerRandBewehrungStahlX);
    switch (aKind) {
    case TAnchorageLengthKind::Zug:
        addLength(lengths, FZugZulagebewehrung);
        addLength(lengths, FZugVerbundversagen);
        break;
    case TAnchorageLengthKind::QuerZulageY:
        addLength(lengths, FQuerZulageBewehrungVerbundY);
        break;
    case TAnchorageLengthKind::QuerRegularY:
        addLength(lengths, FQuerRandBewehrungVerbundY);
        break;
    case TAnchorageLengthKind::QuerZulageX:
        // The Zulage length has priority; the Rand length stands in only if the Zulage steel check
        // was not performed. With zulageX true and no Zulage bond record the list stays empty,
        // even if randX is true.
        if (zulageX && FQuerZulageBewehrungVerbundX)
            lengths.push_back(FQuerZulageBewehrungVerbundX->Flb);
        else if (!zulageX && randX && FQuerRandBewehrungVerbundX)
            lengths.push_back(FQuerRandBewehrungVerbundX->Flb);
        break;
    case TAnchorageLengthKind::QuerRegularX:
        // Either steel check is enough here, but the length is taken from the Rand record in both
        // cases.
        if ((zulageX || randX) && FQuerRandBewehrungVerbundX)
            lengths.push_back(FQuerRandBewehrungVerbundX->Flb);
        break;
    }
    return lengths;
}

double TAnchorLoadAS5216::GetAlphaAnchorStahl(bool Nachweis1) const {
    // Fixed per variant and independent of the records, unlike TAnchorLoadEN1992_4, which reads
    // the exponent from the anchor check.
    return Nachweis1 ? 1.0 : 2.0;
}

// Each flag opens only the records of its own direction, x included, since this class can have
// reinforcement along x as the governing variant.
double TAnchorLoadAS5216::ReinforcementMaximum(double m) const {
    if (FBewehrungMassgebendN) m = LargerOf(m, raw(FZugZulagebewehrung));
    if (FBewehrungMassgebendQuerX)
        m = LargerOf(LargerOf(m, raw(FQuerZulageBewehrungStahlX)), raw(FQuerRandBewehrungStahlX));
    if (FBewehrungMassgebendQuerY)
        m = LargerOf(LargerOf(m, raw(FQuerZulageBewehrungStahlY)), raw(FQuerRandBewehrungStahlY));
    return m;
}

// ---- North-American family ----

TAnchorLoadUS::TAnchorLoadUS(TAnkertyp aAnkertyp)
    : FAnkertyp(aAnkertyp){CF_TAnchorLoadUS(FASTRION_CHECK_CREATE)} TAnchorLoadUS::~TAnchorLoadUS() = default;

void TAnchorLoadUS::Assign(const TCustomDesignLoadRoot& Source) {
    TCustomAnchorLoad::Assign(Source);
    const TAnchorLoadUS* s = dynamic_cast<const TAnchorLoadUS*>(&Source);
    if (!s) return;
    // The same macro list serves construction, copying and persistence, so a record added to the
    // list takes part in all three. FAnkertyp is not in it; TAnchorLoadList::Assign hands it to
    // the constructor.
    CF_TAnchorLoadUS(FASTRION_CHECK_ASSIGN)
}

void declarePersistType(persistence::TypeBuilder<TAnchorLoadUS>& t) {
    t.name(QStringLiteral("ParameterResult.TAnchorLoadUS")).parent<TCustomAnchorLoad>();
    CF_TAnchorLoadUS(FASTRION_CHECK_FIELD) PERSIST_FIELD(t, FAnkertyp);
}

bool TAnchorLoadUS::IsBewehrungAnchorZug() const {
    return raw(FZugZulagebewehrung) > 0;
}
// In this class the two FQuerDozizo records are the sole sign of shear reinforcement, and one
// value above 0 is enough.
bool TAnchorLoadUS::IsBewehrungAnchorQuerY() const {
    return raw(FQuerDozizo_Veda) > 0 || raw(FQuerDozizo_Ved) > 0;
}

double TAnchorLoadUS::GetBetaNAnchorBeton(bool MitBewehrung) const {
    return TensionConcreteBeta(*this, MitBewehrung);
}

double TAnchorLoadUS::GetBetaVxAnchorBeton(bool) const {
    return ParallelEdgeBetaVx(*this);
}

// FQuerDozizo_Ved is left out of the reinforced group; GetMaxAuslastung adds it on its own. The
// two QEV edges are counted in both variants.
double TAnchorLoadUS::GetBetaVyAnchorBeton(bool MitBewehrung, TBemessungsvorschrift) const {
    if (MitBewehrung)
        return GroupUtilisation({FQuerYPryoutWithReinforcement.get(), FQuerDozizo_Veda.get(),
                                 FQuerBetonkantenbruch2_1.get(), FQuerBetonkantenbruch2_2.get(),
                                 FQuerBetonkantenbruch1_1_USA_QEV.get(),
                                 FQuerBetonkantenbruch1_1_CAN_QEV.get()});
    return GroupUtilisation({FQuerYPryout.get(), FQuerBetonkantenbruch1_1.get(),
                             FQuerBetonkantenbruch1_2.get(), FQuerBetonkantenbruch2_1.get(),
                             FQuerBetonkantenbruch2_2.get(), FQuerBetonkantenbruch1_1_USA_QEV.get(),
                             FQuerBetonkantenbruch1_1_CAN_QEV.get()});
}

double TAnchorLoadUS::GetBetaNAnchorStahl() const {
    return u(FZugAnker);
}
// Kept apart from the anchor's own tension beta: the steel interaction uses only that one, and the
// connection enters in GetMaxAuslastung.
double TAnchorLoadUS::GetBetaNAnchorConnectionStahl() const {
    return u(FZugAnkerSchiene);
}
double TAnchorLoadUS::GetBetaVxAnchorStahl() const {
    return u(FQuerXAnker);
}
double TAnchorLoadUS::GetBetaVyAnchorStahl(bool Nachweis1) const {
    return Nachweis1 ? u(FQuerYAnker1) : u(FQuerYAnker2);
}
double TAnchorLoadUS::GetBetaVxAnchorStahlSchiene() const {
    return u(FQuerXAnkerSchiene);
}
double TAnchorLoadUS::GetBetaVyAnchorStahlSchiene(bool Nachweis1) const {
    return Nachweis1 ? u(FQuerYAnkerSchiene1) : u(FQuerYAnkerSchiene2);
}
double TAnchorLoadUS::GetAlphaAnchorStahl1() const {
    // Without the record the exponent is 0, and GetInteraktion passes it on like that.
    return FQuerYAnker1 ? FQuerYAnker1->FAlpha : 0.0;
}
double TAnchorLoadUS::GetAlphaAnchorStahl2() const {
    return FQuerYAnker2 ? FQuerYAnker2->FAlpha : 0.0;
}

ForceRecord TAnchorLoadUS::GetVuaax(TVxCase Case) const {
    // Everything other than case1 and case2 returns the third force, whereas Vd answers an unknown
    // case with an empty record.
    return Case == case1 ? FVxd_case1 : Case == case2 ? FVxd_case2 : FVxd_case3;
}

void TAnchorLoadUS::DeleteXProofs() {
    switchOff(FQuerXPryout);
    switchOff(FQuerXAnker);
    switchOff(FQuerXAnkerSchiene);
}

double TAnchorLoadUS::GetMaxAuslastungBetonRand() const {
    return GroupUtilisation({FQuerBetonkantenbruch1_1.get(), FQuerBetonkantenbruchPar1_1.get(),
                             FQuerBetonkantenbruch1_2.get(), FQuerBetonkantenbruchPar1_2.get(),
                             FQuerBetonkantenbruch2_1.get(), FQuerBetonkantenbruchPar2_1.get(),
                             FQuerBetonkantenbruch2_2.get(), FQuerBetonkantenbruchPar2_2.get(),
                             FQuerDozizo_Veda.get(), FQuerDozizo_Ved.get()});
}

// Only the y direction has a second record, so only the y flag matters; it must come from an
// earlier GetInteraktion.
double TAnchorLoadUS::GetMaxAuslastungPryout() const {
    return GroupUtilisation(
        {FBewehrungMassgebendQuerY ? FQuerYPryoutWithReinforcement.get() : FQuerYPryout.get(),
         FQuerXPryout.get()});
}

std::vector<LengthRecord> TAnchorLoadUS::AnchorageLengths(TAnchorageLengthKind aKind) const {
    return ReinforcementLengths(*this, aKind);
}

double TAnchorLoadUS::GetTMaxQEV() const {
    // Looks at both QEV records without asking for FIsQEV. Starting at 0 keeps a negative moment
    // from being returned.
    double tMax = 0;
    if (FQuerBetonkantenbruch1_1_USA_QEV) tMax = LargerOf(tMax, FQuerBetonkantenbruch1_1_USA_QEV->FTCalc_max);
    if (FQuerBetonkantenbruch1_1_CAN_QEV) tMax = LargerOf(tMax, FQuerBetonkantenbruch1_1_CAN_QEV->FTCalc_max);
    return tMax;
}

// Tries the rules in a fixed order: fewer than two non-zero betas, then a QEV edge, then the
// comparison with 20 percent. The first that applies decides.
TConcreteInteraction TAnchorLoadUS::ConcreteInteraction(bool aN, bool aY) const {
    TConcreteInteraction c;
    c.betaN = GetBetaNAnchorBeton(aN);
    c.betaVx = GetBetaVxAnchorBeton(aY);
    // GetBetaVyAnchorBeton of this class does not use the rule, so bvCEN only fills the parameter.
    c.betaVy = GetBetaVyAnchorBeton(aY, bvCEN);
    if (CountNonZero({c.betaN, c.betaVx, c.betaVy}) < 2) {
        c.value = Largest3(c.betaN, c.betaVx, c.betaVy);
        c.format = nfOhneInteraktion;
        return c;
    }
    if (isQEVEdge(FQuerBetonkantenbruch1_1_USA_QEV) || isQEVEdge(FQuerBetonkantenbruch1_1_CAN_QEV)) {
        c.alpha = 1.25;
        // betaVx is not part of this sum; GetMaxAuslastung takes it into account as a single
        // value.
        c.value = 100 * (RatioPower(c.betaN, 1.25) + RatioPower(c.betaVy, 1.25));
        c.format = nfFormel3ThermePowerAlpha;
        return c;
    }
    const bool rt = FAnkertyp == atRT;
    c.alpha = 5.0 / 3.0;
    double power =
        100 * (RatioPower(c.betaN, c.alpha) + RatioPower(c.betaVy, c.alpha) + RatioPower(c.betaVx, c.alpha));
    // For atRT the power sum is raised before any comparison: 81 becomes 90. The linear formula
    // below is not divided, so it wins more easily for this type.
    if (rt) power /= 0.9;
    const TNachweisFormat powerFormat = rt ? nfFormel3ThermePowerAlphaDiv0_9 : nfFormel3ThermePowerAlpha;
    // Shear is judged by the plain sum of both directions: 12 and 12 give 24 and count as above
    // 20, though neither does alone.
    const double shear = c.betaVx + c.betaVy;
    const bool tension = GreaterWithTolerance(c.betaN, 20), shearing = GreaterWithTolerance(shear, 20);
    // The power sum stands unless a case below replaces it, and it is also the result when neither
    // tension nor shear exceeds 20.
    c.value = power;
    c.format = powerFormat;
    // Small shear is ignored altogether: betaN 70 with shear betas 5 and 10 gives 70, even if the
    // power sum is lower.
    if (tension && !shearing) {
        c.value = c.betaN;
        c.format = nfOhneInteraktionV0_2;
    } else if (!tension && shearing) {
        // Unlike the tension case, the shear sum is used only if it is lower than the power sum,
        // so this case can only reduce the value.
        if (shear < power) {
            c.value = shear;
            c.format = nfInteraktionOhneN0_2;
        }
    } else if (tension && shearing) {
        // Betas of 60, 30 and 30 give 100 * 1.2 / 1.2 = 100. Unlike the other families, no limit
        // on the single betas is checked.
        const double linear = 100 * (c.betaN / 100 + c.betaVy / 100 + c.betaVx / 100) / 1.2;
        if (linear < power) {
            c.value = linear;
            c.format = nfFormel3ThermeDiv1_2;
        }
    }
    return c;
}

// The concrete half uses ChooseVariant without x reinforcement; rule, limit and seismic parameter
// have no influence. For steel, both variants go into one call of NorthAmericanInteraction, which
// also says which of them it chose.
void TAnchorLoadUS::GetInteraktion(TBemessungsvorschrift, int32_t, bool, TInteraktionResultUS& Result) const {
    Result.Clear();
    StoreConcrete(ChooseVariant(IsBewehrungAnchorZug(), false, IsBewehrungAnchorQuerY(),
                                [&](bool n, bool, bool y) { return ConcreteInteraction(n, y); }),
                  Result);
    const double betaN = GetBetaNAnchorStahl(), alpha1 = GetAlphaAnchorStahl1(),
                 alpha2 = GetAlphaAnchorStahl2();
    // For shear, the anchor and its connection are merged by taking the larger value, so the
    // stored steel betas may come from either.
    const double betaVx = LargerOf(GetBetaVxAnchorStahl(), GetBetaVxAnchorStahlSchiene());
    const double betaVy1 = LargerOf(GetBetaVyAnchorStahl(true), GetBetaVyAnchorStahlSchiene(true));
    const double betaVy2 = LargerOf(GetBetaVyAnchorStahl(false), GetBetaVyAnchorStahlSchiene(false));
    const TVariantInteraction steel =
        NorthAmericanInteraction(betaN, betaVx, betaVy1, betaVy2, alpha1, alpha2,
                                 IsNonZero(betaN) || IsNonZero(GetBetaVxAnchorStahl()));
    Result.betaNAnchorStahl = betaN;
    Result.betaVxAnchorStahl = betaVx;
    Result.betaVyAnchorStahl = steel.betaVy;
    Result.alphaAnchorStahl = steel.alpha;
    Result.NachweisAnchorStahl = steel.second ? tna2 : tna1;
    Result.NachweisFormatStahl = steel.format;
    Result.ValueAnchorStahl = steel.value;
}

double TAnchorLoadUS::GetMaxAuslastung(TBemessungsvorschrift Bemessungsvorschrift, int32_t Limit,
                                       bool IsSeismic) const {
    TInteraktionResultUS r;
    GetInteraktion(Bemessungsvorschrift, Limit, IsSeismic, r);
    // Fixes the variant for both the anchor and the connection beta below, so that the maximum
    // does not mix the two.
    const bool variant1 = r.NachweisAnchorStahl == tna1;
    double m = LargerOf(r.ValueAnchorBeton, r.ValueAnchorStahl);
    for (double value :
         {GetBetaNAnchorBeton(FBewehrungMassgebendN), GetBetaVxAnchorBeton(FBewehrungMassgebendQuerX),
          GetBetaVyAnchorBeton(FBewehrungMassgebendQuerY, bvCEN), GetBetaNAnchorStahl(),
          GetBetaNAnchorConnectionStahl(), GetBetaVxAnchorStahl(), GetBetaVyAnchorStahl(variant1),
          GetBetaVxAnchorStahlSchiene(), GetBetaVyAnchorStahlSchiene(variant1)})
        m = LargerOf(m, value);
    if (FBewehrungMassgebendN) m = LargerOf(m, raw(FZugZulagebewehrung));
    if (FBewehrungMassgebendQuerY) m = LargerOf(m, raw(FQuerDozizo_Ved));
    return LargerOf(LargerOf(m, raw(FQuerRebarTailsStahl)), raw(FQuerRebarTailsVerbund));
}

// ---- list ----

TAnchorLoadList::TAnchorLoadList() = default;
TAnchorLoadList::~TAnchorLoadList() = default;

void TAnchorLoadList::Assign(const TAnchorLoadList& Source) {
    // Needed because the next step clears the list, which would destroy the source's loads when
    // both are the same object.
    if (&Source == this) return;
    FItems.clear();
    for (const auto& item : Source.FItems) {
        std::unique_ptr<TCustomAnchorLoad> copy;
        // The concrete class has to be found before the copy can be made. Null entries and unknown
        // classes fail all four casts and are skipped, so the copy can be shorter than the source.
        // A new load class has to be added here and in NewAnchorload.
        if (dynamic_cast<const TAnchorLoadAS5216*>(item.get()))
            copy = std::make_unique<TAnchorLoadAS5216>();
        else if (dynamic_cast<const TAnchorLoadEU*>(item.get()))
            copy = std::make_unique<TAnchorLoadEU>();
        else if (dynamic_cast<const TAnchorLoadEN1992_4*>(item.get()))
            copy = std::make_unique<TAnchorLoadEN1992_4>();
        else if (auto* us = dynamic_cast<const TAnchorLoadUS*>(item.get()))
            copy = std::make_unique<TAnchorLoadUS>(us->FAnkertyp);
        else
            continue;
        copy->Assign(*item);
        FItems.push_back(std::move(copy));
    }
}

// Creates the load class that belongs to the product mode and appends it. The list keeps
// ownership; the returned pointer stays valid when more loads are added, because only the owning
// pointers move, but not after Assign has replaced the contents. Ankertyp matters for the
// North-American class alone.
TCustomAnchorLoad* TAnchorLoadList::NewAnchorload(TProductMode ProductMode, TAnkertyp Ankertyp, bool IsWDN) {
    std::unique_ptr<TCustomAnchorLoad> load;
    switch (ResultFamilyOf(ProductMode)) {
    case TResultFamily::European:
        load = std::make_unique<TAnchorLoadEU>();
        break;
    case TResultFamily::NorthAmerican:
        load = std::make_unique<TAnchorLoadUS>(Ankertyp);
        break;
    case TResultFamily::Australia:
        load = std::make_unique<TAnchorLoadAS5216>();
        break;
    case TResultFamily::EN1992_4:
        load = std::make_unique<TAnchorLoadEN1992_4>();
        break;
    case TResultFamily::None:
        // Leaves the list unchanged, so callers have to expect null for a mode without a result
        // family.
        return nullptr;
    }
    load->FProductMode = ProductMode;
    load->FIsWDN = IsWDN;
    FItems.push_back(std::move(load));
    return FItems.back().get();
}

TCustomAnchorLoad* TAnchorLoadList::GetAncorLoadByX(const XLengthRecord& X) const {
    for (const auto& item : FItems)
        if (item && item->Fx.GetValue() == X.GetValue()) return item.get();
    return nullptr;
}

namespace {
// Whether a load of the list passes aTest, in list order.
template <class Test>
bool anyLoad(const std::vector<std::unique_ptr<TCustomAnchorLoad>>& aItems, Test aTest) {
    // Stops at the first hit; null entries are skipped and an empty list gives false.
    for (const auto& item : aItems)
        if (item && aTest(*item)) return true;
    return false;
}
} // namespace

bool TAnchorLoadList::HasLaengslast() const {
    return anyLoad(FItems, [](const TCustomAnchorLoad& l) { return l.HasLaengslast(); });
}
// This and the two flag queries below report what the last GetInteraktion of each load left
// behind; they do not calculate anything.
bool TAnchorLoadList::IsBewehrungMassgebendN() const {
    return anyLoad(FItems, [](const TCustomAnchorLoad& l) { return l.FBewehrungMassgebendN; });
}
bool TAnchorLoadList::IsBewehrungMassgebendQuerX() const {
    return anyLoad(FItems, [](const TCustomAnchorLoad& l) { return l.FBewehrungMassgebendQuerX; });
}
bool TAnchorLoadList::IsBewehrungMassgebendQuerY() const {
    return anyLoad(FItems, [](const TCustomAnchorLoad& l) { return l.FBewehrungMassgebendQuerY; });
}

LengthRecord TAnchorLoadList::MaxAnchorageLength(TAnchorageLengthKind aKind) const {
    // Starts empty and stays so if no load reports a length, which keeps "no reinforcement"
    // distinct from a length of 0.
    LengthRecord result = LengthRecord::Empty();
    for (const auto& item : FItems)
        if (item)
            for (const LengthRecord& length : item->AnchorageLengths(aKind))
                result = MaxLengthValue(result, length);
    return result;
}

LengthRecord TAnchorLoadList::GetMaxlb_Zug() const {
    return MaxAnchorageLength(TAnchorageLengthKind::Zug);
}
// Of the load classes here, only TAnchorLoadAS5216 reports lengths along x; lists of the other
// classes give an empty length.
LengthRecord TAnchorLoadList::GetMaxlb_Quer_ZulageX() const {
    return MaxAnchorageLength(TAnchorageLengthKind::QuerZulageX);
}
LengthRecord TAnchorLoadList::GetMaxlb_Quer_ZulageY() const {
    return MaxAnchorageLength(TAnchorageLengthKind::QuerZulageY);
}
LengthRecord TAnchorLoadList::GetMaxlb_Quer_RegularX() const {
    return MaxAnchorageLength(TAnchorageLengthKind::QuerRegularX);
}
LengthRecord TAnchorLoadList::GetMaxlb_Quer_RegularY() const {
    return MaxAnchorageLength(TAnchorageLengthKind::QuerRegularY);
}

double TAnchorLoadList::GetTMax_QEV() const {
    // The maximum starts at 0, so an empty list and loads without a QEV edge both give 0.
    double tMax = 0;
    for (const auto& item : FItems)
        if (item) tMax = LargerOf(tMax, item->GetTMaxQEV());
    return tMax;
}

// ---- declarations ----

void declarePersistType(persistence::TypeBuilder<TCustomAnchorLoad>& t) {
    t.name(QStringLiteral("ParameterResult.TCustomAnchorLoad")).parent<TCustomDesignLoadRoot>();
    // These are the six fields that Assign copies as well; a new result field has to be added in
    // both places.
    PERSIST_FIELD(t, FBewehrungMassgebendN);
    PERSIST_FIELD(t, FBewehrungMassgebendQuerX);
    PERSIST_FIELD(t, FBewehrungMassgebendQuerY);
    PERSIST_FIELD(t, FVxd_case1);
    PERSIST_FIELD(t, FVxd_case2);
    PERSIST_FIELD(t, FVxd_case3);
}

void declarePersistType(persistence::TypeBuilder<TAnchorLoadList>& t) {
    // The loads are stored as list items, and each concrete class declares its own fields.
    t.name(QStringLiteral("ParameterResult.TAnchorLoadList")).listItems<&TAnchorLoadList::FItems>();
}
