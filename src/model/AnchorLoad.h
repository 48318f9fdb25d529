/*
 * Holds the check results of single anchors in polymorphic load objects, one concrete class per
 * design-code family, plus an owning list that answers questions across anchors. GetMaxAuslastung
 * runs the variant choice, which compares the concrete interaction without reinforcement against
 * the one with it and notes the winner in three mutable flags. These flags are shared state:
 * unless they came from the document, a utilisation or interaction run has to precede any read of
 * them. Check records are declared through macro lists, one per class that owns records, and
 * persistence overloads describe the classes for storage.
 */
#pragma once
// Anchor loads (unit ParameterResult): the forces on one anchor in one load position with the records of
// every anchor and concrete check there; the choice of the governing reinforcement variant, the concrete and
// steel interactions and the maximum utilisation, per design-code family.
#include "model/DesignLoad.h"

// The anchorage lengths that the list maximises.
enum class TAnchorageLengthKind { Zug, QuerZulageX, QuerZulageY, QuerRegularX, QuerRegularY };

// One evaluated concrete interaction (the concrete group of an interaction record).
struct TConcreteInteraction {
    // The betas and alpha are kept next to the value they belong to, so whichever variant wins
    // carries its own inputs along. A default-constructed record is all zero with no interaction
    // format.
    double betaN = 0, betaVy = 0, betaVx = 0, alpha = 0, value = 0;
    TNachweisFormat format = nfOhneInteraktion;
};

// Abstract base that lets the list and its callers handle every family alike. Shear has an x part,
// along the channel, with three load cases, and a y part with one. The methods that run the
// variant choice are const yet rewrite the flags below, so two threads must not evaluate the same
// object at once.
class TCustomAnchorLoad : public TCustomDesignLoadRoot {
public:
    // The parameter is the root type, so the compiler does not check that source and target belong
    // to the same family. TAnchorLoadList::Assign avoids a mismatch by creating the target from
    // the class of the source.
    void Assign(const TCustomDesignLoadRoot& Source) override;
    // FVxd_case2 in the current display unit is not zero.
    bool HasLaengslast() const override;
    // These three queries describe what reinforcement exists on the anchor, not whether it
    // governs. Existing reinforcement can still lose the variant choice, and then the matching
    // FBewehrungMassgebend flag is false although the query is true.
    virtual bool IsBewehrungAnchorZug() const = 0;
    // Only the AS 5216 family computes this answer; the European, EN 1992-4 and North-American
    // classes return a constant false.
    virtual bool IsBewehrungAnchorQuerX() const = 0;
    virtual bool IsBewehrungAnchorQuerY() const = 0;
    // MitBewehrung asks for the beta of one variant and does not consult the governing flags. That
    // lets the choice compute both sides before a winner is known.
    virtual double GetBetaNAnchorBeton(bool MitBewehrung) const = 0;
    virtual double GetBetaVxAnchorBeton(bool MitBewehrung) const = 0;
    // The y beta is the only one of the three that also receives the design rule, so callers have
    // to pass the same rule here as to the interaction it feeds.
    virtual double GetBetaVyAnchorBeton(bool MitBewehrung,
                                        TBemessungsvorschrift Bemessungsvorschrift) const = 0;
    // Switches off the shear checks along the channel.
    virtual void DeleteXProofs() = 0;
    // Runs the variant choice (rewriting the three governing flags) and returns the maximum in percent.
    virtual double GetMaxAuslastung(TBemessungsvorschrift Bemessungsvorschrift, int32_t Limit,
                                    bool IsSeismic) const = 0;
    // Edge failure and pryout can be queried apart from the overall maximum, which covers more
    // kinds of check.
    virtual double GetMaxAuslastungBetonRand() const = 0;
    virtual double GetMaxAuslastungPryout() const = 0;
    // The anchorage lengths Flb of the performed reinforcement checks of that kind.
    virtual std::vector<LengthRecord> AnchorageLengths(TAnchorageLengthKind aKind) const = 0;
    // The largest FTCalc_max of the QEV edge records, from 0; 0 for a family without them.
    virtual double GetTMaxQEV() const { return 0; }
    // sqrt(Vxd² + Vyd²) of the chosen case in the current display unit; another value gives a force of 0.
    ForceRecord Vd(TVxCase Case) const;

    // Set by the variant choice of GetInteraktion (also read from the document).
    mutable bool FBewehrungMassgebendN = false;
    // Worked example for all three flags: with reinforcement present as (1,0,1), a value of 0.8
    // without and 0.6 with it sets N and QuerY to true and leaves QuerX false. At 0.8 against 0.8
    // the tie goes to (0,0,0) and all three become false. The same happens when nothing is
    // present, because both variants are then identical.
    mutable bool FBewehrungMassgebendQuerX = false;
    mutable bool FBewehrungMassgebendQuerY = false;
    // The three cases differ in the force along the channel only; the y force FVyd is common to
    // them. With a case force of 3 and FVyd of 4 in the same unit, Vd returns 5.
    ForceRecord FVxd_case1;
    // This case alone decides HasLaengslast, so a longitudinal force entered only in case 1 or
    // case 3 does not count as one there.
    ForceRecord FVxd_case2;
    ForceRecord FVxd_case3;

protected:
    // The variant choice: (0,0,0) and the variant that uses all reinforcement present (aPresent) are
    // evaluated, the smaller governs, (0,0,0) on ties; the flags are set from the winner.
    template <class Evaluate>
    TConcreteInteraction ChooseVariant(bool aN, bool aX, bool aY, Evaluate aEvaluate) const;
};

// List macro: F is applied to each pair of record type and member name, so one list can serve
// several purposes by passing a different macro. Each line but the last must end in a backslash,
// and a // comment inside would swallow the following entries, since lines are joined before
// comments are removed. The entry order is also the order in which the members are declared.
#define CF_TAnchorLoadEU(F)                                                                                  \
    F(TZugAnkerEU, FZugAnker)                                                                                \
    F(TZugAnkerSchieneEU, FZugAnkerSchiene) F(TZugHerausziehenEU, FZugHerausziehen) F(                       \
        TZugBetonausbruchEU, FZugBetonausbruch) F(TZugZulageBewehrungEU, FZugZulagebewehrung)                \
        F(TZugVerbundversagenEU, FZugVerbundversagen) F(TZugBetonversagenRebarEU, FZugBetonversagenRebar) F( \
            TQuerAnkerEU, FQuerAnkerX) F(TQuerAnkerEU, FQuerAnkerY)                                          \
            F(TQuerAnkerSchieneEU, FQuerXAnkerSchiene) F(TQuerAnkerSchieneEU,                                \
                                                         FQuerYAnkerSchiene) F(TQuerYPryOutEU, FQuerYPryout) \
                F(TQuerXPryOutEU, FQuerXPryout) F(TQuerBetonkantenbruchEU, FQuerBetonkantenbruch1_1) F(      \
                    TQuerBetonkantenbruchEU, FQuerBetonkantenbruch1_2) F(TQuerBetonkantenbruchEU,            \
                                                                         FQuerBetonkantenbruch2_1)           \
                    F(TQuerBetonkantenbruchEU, FQuerBetonkantenbruch2_2) F(TQuerBetonkantenbruchParallelEU,  \
                                                                           FQuerBetonkantenbruchPar1_1)      \
                        F(TQuerBetonkantenbruchParallelEU, FQuerBetonkantenbruchPar1_2)                      \
                            F(TQuerBetonkantenbruchParallelEU, FQuerBetonkantenbruchPar2_1)                  \
                                F(TQuerBetonkantenbruchParallelEU, FQuerBetonkantenbruchPar2_2)              \
                                    F(TQuerZulageBewehrungEU,                                                \
                                      FQuerZulagebewehrung) F(TQuerVerbundversagenEU, FQuerVerbundversagen)  \
                                        F(TQuerDozizoEU, FQuerDozizo_Veda) F(TQuerDozizoEU, FQuerDozizo_Ved) \
                                            F(TQuerRebarTailsStahlEU, FQuerRebarTailsStahl)                  \
                                                F(TQuerRebarTailsVerbundEU, FQuerRebarTailsVerbund)          \
                                                    F(TDynamicStahlversagenAnkerEU, FDynamicStahlversagen)   \
                                                        F(TDynamicHerausziehenEU, FDynamicHerausziehen) F(   \
                                                            TDynamicBetonausbruchEU, FDynamicBetonausbruch)

// European family, derived directly from the base because its records share no list with the EN
// 1992-4 classes. It keeps one record for each y steel check, so its steel betas need no Nachweis1
// selector, unlike those of the other families.
class TAnchorLoadEU : public TCustomAnchorLoad {
public:
    TAnchorLoadEU();
    // The override shows that the root destructor is virtual. The list relies on this, as it
    // deletes loads through pointers to TCustomAnchorLoad.
    ~TAnchorLoadEU() override;
    void Assign(const TCustomDesignLoadRoot& Source) override;
    bool IsBewehrungAnchorZug() const override;
    // There is no x reinforcement in this family, which is why the private ConcreteInteraction
    // takes only aN and aY. If this ever returned true, that signature would have no way to
    // express the new variant.
    bool IsBewehrungAnchorQuerX() const override { return false; }
    bool IsBewehrungAnchorQuerY() const override;
    double GetBetaNAnchorBeton(bool MitBewehrung) const override;
    double GetBetaVxAnchorBeton(bool MitBewehrung) const override;
    double GetBetaVyAnchorBeton(bool MitBewehrung, TBemessungsvorschrift Bemessungsvorschrift) const override;
    // Changes the load itself, so a maximum or interaction computed before this call still
    // contains the x checks and has to be computed again.
    void DeleteXProofs() override;
    double GetMaxAuslastung(TBemessungsvorschrift Bemessungsvorschrift, int32_t Limit,
                            bool IsSeismic) const override;
    double GetMaxAuslastungBetonRand() const override;
    double GetMaxAuslastungPryout() const override;
    // The result holds lengths of performed checks only, so it may be empty. The list takes its
    // maximum over these vectors for the requested kind.
    std::vector<LengthRecord> AnchorageLengths(TAnchorageLengthKind aKind) const override;
    // The steel betas take no MitBewehrung argument because the variant choice concerns the
    // concrete side alone.
    double GetBetaNAnchorStahl() const;
    double GetBetaVxAnchorStahl() const;
    double GetBetaVyAnchorStahl() const;
    // Writes to the caller's Result and, despite const, also rewrites the three governing flags.
    // The rule and the limit are needed by the concrete interaction of each variant, so both
    // variants must be evaluated with the same pair.
    void GetInteraktion(TBemessungsvorschrift Bemessungsvorschrift, int32_t Limit,
                        TInteraktionResultEU& Result) const;

    // Expands to the record members, which are public because the expansion stands in the public
    // section. No semicolon follows, so the member macro has to supply its own. The private
    // section begins right after it, despite the indentation.
    CF_TAnchorLoadEU(FASTRION_CHECK_MEMBER)

        private : TConcreteInteraction
                  ConcreteInteraction(bool aN, bool aY, TBemessungsvorschrift aRule, int32_t aLimit) const;
};

// Records common to EN 1992-4 and AS 5216. The y steel checks appear twice, as 1 and 2, while the
// x and tension steel checks appear once; this matches the Nachweis1 selector, which the y beta
// takes and the x and tension betas do not. Reinforcement records are absent here because their
// types differ per family and sit in the derived lists.
#define CF_TCustomAnchorLoadEN1992_4(F)                                                                      \
    F(TZugAnkerEN1992_4, FZugAnker)                                                                          \
    F(TZugAnkerSchieneEN1992_4, FZugAnkerSchiene) F(TZugHerausziehenEN1992_4, FZugHerausziehen)              \
        F(TZugBetonausbruchEN1992_4, FZugBetonausbruch) F(TZugSpaltenEN1992_4, FZugSpalten) F(               \
            TZugBetonversagenRebarEN1992_4,                                                                  \
            FZugBetonversagenRebar) F(TQuerXAnkerEN1992_4, FQuerAnkerX) F(TQuerYAnkerEN1992_4, FQuerAnkerY1) \
            F(TQuerYAnkerEN1992_4, FQuerAnkerY2) F(TQuerXAnkerSchieneEN1992_4, FQuerXAnkerSchiene) F(        \
                TQuerYAnkerSchieneEN1992_4,                                                                  \
                FQuerYAnkerSchiene1) F(TQuerYAnkerSchieneEN1992_4,                                           \
                                       FQuerYAnkerSchiene2) F(TQuerYPryOutEN1992_4, FQuerYPryout)            \
                F(TQuerYPryOutEN1992_4, FQuerYPryoutWithReinforcement) F(TQuerXPryOutEN1992_4, FQuerXPryout) \
                    F(TQuerXPryOutEN1992_4, FQuerXPryoutWithReinforcement) F(TQuerBetonkantenbruchEN1992_4,  \
                                                                             FQuerBetonkantenbruch1_1)       \
                        F(TQuerBetonkantenbruchEN1992_4, FQuerBetonkantenbruch1_2)                           \
                            F(TQuerBetonkantenbruchEN1992_4, FQuerBetonkantenbruch2_1) F(                    \
                                TQuerBetonkantenbruchEN1992_4, FQuerBetonkantenbruch2_2)                     \
                                F(TQuerBetonkantenbruchParallelEN1992_4, FQuerBetonkantenbruchPar1_1) F(     \
                                    TQuerBetonkantenbruchParallelEN1992_4, FQuerBetonkantenbruchPar1_2)      \
                                    F(TQuerBetonkantenbruchParallelEN1992_4, FQuerBetonkantenbruchPar2_1) F( \
                                        TQuerBetonkantenbruchParallelEN1992_4, FQuerBetonkantenbruchPar2_2)  \
                                        F(TDynamicStahlversagenAnkerEN1992_4, FDynamicStahlversagen)         \
                                            F(TDynamicHerausziehenEN1992_4, FDynamicHerausziehen)            \
                                                F(TDynamicBetonausbruchEN1992_4, FDynamicBetonausbruch)

// EN 1992-4 and AS 5216; Nachweis1 selects the steel variant tna1 (true) or tna2.
class TCustomAnchorLoadEN1992_4 : public TCustomAnchorLoad {
public:
    // Runs before the constructor of the derived family, so the family hooks must not be called
    // from it: they are pure at this level and the derived records do not exist yet.
    TCustomAnchorLoadEN1992_4();
    ~TCustomAnchorLoadEN1992_4() override;
    void Assign(const TCustomDesignLoadRoot& Source) override;
    // Can be handled at this level because the x steel, pryout and edge records are in the shared
    // list. A new x check added to a derived list would need an override that also calls this one.
    void DeleteXProofs() override;
    // Answered here for both families, since the pryout records with and without reinforcement are
    // all shared. The edge maximum stays with the derived classes, each of which has a further QEV
    // edge record.
    double GetMaxAuslastungPryout() const override;
    // Shared by both families, with the differences supplied by the protected hooks. The variant
    // choice has to run before ReinforcementMaximum is asked, because that hook depends on which
    // reinforcement governs.
    double GetMaxAuslastung(TBemessungsvorschrift Bemessungsvorschrift, int32_t Limit,
                            bool IsSeismic) const override;
    // Left to the family because the value depends on the steel variant and on the rule set. As an
    // exponent on a ratio below 1 a larger alpha counts less: 0.6 stays 0.6 with 1.0 and becomes
    // 0.36 with 2.0.
    virtual double GetAlphaAnchorStahl(bool Nachweis1) const = 0;
    // Neither derived class overrides this, so a change here affects EN 1992-4 and AS 5216
    // together. A difference between the two belongs in a hook such as VariantBetaVx instead.
    virtual void GetInteraktion(TBemessungsvorschrift Bemessungsvorschrift, int32_t Limit,
                                TInteraktionResultEN1992_4& Result) const;
    // The concrete interaction of the variant (n, x, y).
    virtual TConcreteInteraction GetInteraktionAnchorBeton(bool n, bool x,
                                                           TBemessungsvorschrift Bemessungsvorschrift,
                                                           int32_t Limit, bool y) const;
    // Deals with one steel variant per call and delivers into the caller's Result, so covering
    // both variants takes a call with true and another with false on the same Result.
    virtual void GetInteraktionAnchorStahlVx(bool Nachweis1, TInteraktionResultEN1992_4& Result) const;
    virtual void GetInteraktionAnchorStahl(bool Nachweis1, TInteraktionResultEN1992_4& Result) const;
    double GetBetaNAnchorStahl() const;
    double GetBetaVxAnchorStahl() const;
    // Needs the selector because the y steel records exist in two versions; the same value should
    // be passed as for the alpha that is combined with this beta.
    double GetBetaVyAnchorStahl(bool Nachweis1) const;
    double GetMaxVRds(bool Nachweis1) const;
    // No selector here, in contrast to GetMaxVRds, as each tension steel check has a single record
    // for both variants.
    double GetMinNRds() const;

    // The shared records become public members that both derived classes inherit; the hooks after
    // the expansion are protected.
    CF_TCustomAnchorLoadEN1992_4(FASTRION_CHECK_MEMBER)

        protected :
        // Whether the QEV edge record switches the concrete interaction to the exponent 1.25.
        virtual bool IsQEV() const = 0;
    // The concrete betaVx of a variant: by y for EN 1992-4, by x for AS 5216.
    virtual double VariantBetaVx(bool x, bool y) const = 0;
    // The maximum so far raised to the raw values that a governing reinforcement adds.
    virtual double ReinforcementMaximum(double aMaximum) const = 0;
    // Gives the shared code access to a record whose concrete type only the derived class knows.
    // The pointer is borrowed from the load and is null if the record is absent, so test it before
    // use and do not delete it.
    virtual const TNachweis* RebarTailsStahl() const = 0;
    virtual const TNachweis* RebarTailsVerbund() const = 0;
    // The tension concrete beta with the given tension reinforcement records.
    double BetaNAnchorBeton(bool aMitBewehrung, const TNachweis* aZulage, const TNachweis* aVerbund) const;
};

// Adds to the inherited shared list, so a name used there must not be repeated here, or the new
// member would hide the inherited one. The QEV record is spelt with a small b in
// Querbetonkantenbruch; names are case-sensitive, so keep the spelling when referring to it.
#define CF_TAnchorLoadEN1992_4(F)                                                                            \
    F(TZugZulageBewehrungEN1992_4, FZugZulagebewehrung)                                                      \
    F(TZugVerbundversagenEN1992_4, FZugVerbundversagen)                                                      \
        F(TQuerZulageBewehrungEN1992_4, FQuerZulagebewehrung)                                                \
            F(TQuerVerbundversagenEN1992_4, FQuerVerbundversagen) F(TQuerDozizoEN1992_4, FQuerDozizo_Veda)   \
                F(TQuerDozizoEN1992_4, FQuerDozizo_Ved)                                                      \
                    F(TQuerRebarTailsStahlEN1992_4, FQuerRebarTailsStahl)                                    \
                        F(TQuerRebarTailsVerbundEN1992_4, FQuerRebarTailsVerbund)                            \
                            F(TQuerbetonkantenbruchQEVEN1992_4, FQuerbetonkantenbruch1_1_QEV)

// Supplies the family's own reinforcement and QEV records to the algorithms of the shared class.
// Most of the evaluation is inherited, so this class mainly answers hooks and the betas that
// depend on reinforcement.
class TAnchorLoadEN1992_4 : public TCustomAnchorLoadEN1992_4 {
public:
    TAnchorLoadEN1992_4();
    ~TAnchorLoadEN1992_4() override;
    void Assign(const TCustomDesignLoadRoot& Source) override;
    bool IsBewehrungAnchorZug() const override;
    bool IsBewehrungAnchorQuerX() const override { return false; }
    bool IsBewehrungAnchorQuerY() const override;
    // The inherited BetaNAnchorBeton takes the two tension reinforcement records as plain
    // TNachweis pointers, which lets both families use one calculation although their record types
    // differ.
    double GetBetaNAnchorBeton(bool MitBewehrung) const override;
    double GetBetaVxAnchorBeton(bool MitBewehrung) const override;
    double GetBetaVyAnchorBeton(bool MitBewehrung, TBemessungsvorschrift Bemessungsvorschrift) const override;
    double GetMaxAuslastungBetonRand() const override;
    std::vector<LengthRecord> AnchorageLengths(TAnchorageLengthKind aKind) const override;
    // Replaces the base answer of 0, as this family has a QEV edge record. Starting from 0 also
    // means that a load without a usable record does not affect the maximum over the list.
    double GetTMaxQEV() const override;
    double GetAlphaAnchorStahl(bool Nachweis1) const override;

    CF_TAnchorLoadEN1992_4(FASTRION_CHECK_MEMBER)

        protected : bool IsQEV() const override;
    // Reinforcement in y selects the x beta here, as this family knows no x reinforcement and the
    // first argument is ignored. Variant (0,0,1) gives GetBetaVxAnchorBeton(true), while (1,0,0)
    // gives GetBetaVxAnchorBeton(false).
    double VariantBetaVx(bool, bool y) const override { return GetBetaVxAnchorBeton(y); }
    // Takes the maximum found so far and never lowers it. The governing flags must be current,
    // otherwise values of a losing reinforcement variant could enter the result.
    double ReinforcementMaximum(double aMaximum) const override;
    const TNachweis* RebarTailsStahl() const override { return FQuerRebarTailsStahl.get(); }
    const TNachweis* RebarTailsVerbund() const override { return FQuerRebarTailsVerbund.get(); }
};

// Shear reinforcement is stored per direction here: Zulage and Rand, each as Stahl and Verbund,
// each for X and Y, make eight records. This split allows x and y reinforcement to be present
// independently of each other.
#define CF_TAnchorLoadAS5216(F)                                                                              \
    F(TZugZulageBewehrungAs5216, FZugZulagebewehrung)                                                        \
    F(TZugVerbundversagenAs5216, FZugVerbundversagen)                                                        \
        F(TQuerZulageBewehrungAS5216, FQuerZulageBewehrungStahlY)                                            \
            F(TQuerVerbundversagenAS5216, FQuerZulageBewehrungVerbundY)                                      \
                F(TQuerZulageBewehrungAS5216, FQuerZulageBewehrungStahlX) F(TQuerVerbundversagenAS5216,      \
                                                                            FQuerZulageBewehrungVerbundX)    \
                    F(TQuerZulageBewehrungAS5216, FQuerRandBewehrungStahlY)                                  \
                        F(TQuerVerbundversagenAS5216, FQuerRandBewehrungVerbundY)                            \
                            F(TQuerZulageBewehrungAS5216, FQuerRandBewehrungStahlX)                          \
                                F(TQuerVerbundversagenAS5216, FQuerRandBewehrungVerbundX)                    \
                                    F(TQuerRebarTailsStahlAs5216, FQuerRebarTailsStahl)                      \
                                        F(TQuerRebarTailsVerbundAS5216, FQuerRebarTailsVerbund)              \
                                            F(TQuerbetonkantenbruchQEVAS5216, FQuerbetonkantenbruch1_1_QEV)

// Differs from the EN 1992-4 class mainly in having separate x reinforcement. All three arguments
// of a variant (n, x, y) can therefore be true here, and all three governing flags can be set.
class TAnchorLoadAS5216 : public TCustomAnchorLoadEN1992_4 {
public:
    TAnchorLoadAS5216();
    ~TAnchorLoadAS5216() override;
    void Assign(const TCustomDesignLoadRoot& Source) override;
    bool IsBewehrungAnchorZug() const override;
    // A real query in this family. Its answer feeds the x part of the variant choice, so (0,0,0)
    // may have to compete with a variant such as (0,1,1).
    bool IsBewehrungAnchorQuerX() const override;
    bool IsBewehrungAnchorQuerY() const override;
    double GetBetaNAnchorBeton(bool MitBewehrung) const override;
    double GetBetaVxAnchorBeton(bool MitBewehrung) const override;
    double GetBetaVyAnchorBeton(bool MitBewehrung, TBemessungsvorschrift Bemessungsvorschrift) const override;
    double GetMaxAuslastungBetonRand() const override;
    std::vector<LengthRecord> AnchorageLengths(TAnchorageLengthKind aKind) const override;
    double GetTMaxQEV() const override;
    // 1.0 for variant 1, 2.0 for variant 2.
    double GetAlphaAnchorStahl(bool Nachweis1) const override;

    CF_TAnchorLoadAS5216(FASTRION_CHECK_MEMBER)

        protected : bool IsQEV() const override;
    // The counterpart of the EN 1992-4 hook with the other argument in use: variant (0,1,0) gives
    // GetBetaVxAnchorBeton(true) and (0,0,1) gives GetBetaVxAnchorBeton(false). Swapping the two
    // would pair the x beta with the wrong reinforcement.
    double VariantBetaVx(bool x, bool) const override { return GetBetaVxAnchorBeton(x); }
    // Has to cover the x records as well as the y records, each under its own governing flag,
    // since one direction can have reinforcement without the other.
    double ReinforcementMaximum(double aMaximum) const override;
    const TNachweis* RebarTailsStahl() const override { return FQuerRebarTailsStahl.get(); }
    const TNachweis* RebarTailsVerbund() const override { return FQuerRebarTailsVerbund.get(); }
};

// Stands alone, with no list shared with other families. It has separate QEV edge records for USA
// and CAN and no dynamic records, so code that walks several families cannot expect the same
// members in each.
#define CF_TAnchorLoadUS(F)                                                                                  \
    F(TZugAnkerUS, FZugAnker)                                                                                \
    F(TZugAnkerSchieneUS, FZugAnkerSchiene) F(TZugHerausziehenUS, FZugHerausziehen)                          \
        F(TZugBetonausbruchUS, FZugBetonausbruch) F(TZugZulageBewehrungUS, FZugZulagebewehrung) F(           \
            TZugVerbundversagenUS, FZugVerbundversagen) F(TZugBetonversagenRebarUS, FZugBetonversagenRebar)  \
            F(TQuerXAnkerUS, FQuerXAnker) F(TQuerYAnkerUS, FQuerYAnker1) F(TQuerYAnkerUS, FQuerYAnker2)      \
                F(TQuerXAnkerSchieneUS, FQuerXAnkerSchiene) F(TQuerYAnkerSchieneUS, FQuerYAnkerSchiene1)     \
                    F(TQuerYAnkerSchieneUS, FQuerYAnkerSchiene2) F(TQuerXPryOutUS, FQuerXPryout)             \
                        F(TQuerYPryOutUS, FQuerYPryout) F(TQuerYPryOutUS, FQuerYPryoutWithReinforcement) F(  \
                            TQuerBetonkantenbruchUS, FQuerBetonkantenbruch1_1) F(TQuerBetonkantenbruchUS,    \
                                                                                 FQuerBetonkantenbruch1_2)   \
                            F(TQuerBetonkantenbruchUS, FQuerBetonkantenbruch2_1) F(TQuerBetonkantenbruchUS,  \
                                                                                   FQuerBetonkantenbruch2_2) \
                                F(TQuerBetonkantenbruchUS_QEV, FQuerBetonkantenbruch1_1_USA_QEV)             \
                                    F(TQuerBetonkantenbruchCAN_QEV, FQuerBetonkantenbruch1_1_CAN_QEV) F(     \
                                        TQuerBetonkantenbruchParallelUS, FQuerBetonkantenbruchPar1_1)        \
                                        F(TQuerBetonkantenbruchParallelUS, FQuerBetonkantenbruchPar1_2) F(   \
                                            TQuerBetonkantenbruchParallelUS, FQuerBetonkantenbruchPar2_1)    \
                                            F(TQuerBetonkantenbruchParallelUS, FQuerBetonkantenbruchPar2_2)  \
                                                F(TQuerDozizoUS, FQuerDozizo_Veda) F(TQuerDozizoUS,          \
                                                                                     FQuerDozizo_Ved)        \
                                                    F(TQuerRebarTailsStahlUS, FQuerRebarTailsStahl)          \
                                                        F(TQuerRebarTailsVerbundUS, FQuerRebarTailsVerbund)

// North-American family. It keeps the steel betas of anchor, connection and channel apart, and its
// interaction additionally depends on the seismic setting and on the anchor type given at
// construction.
class TAnchorLoadUS : public TCustomAnchorLoad {
public:
    // The anchor type has to be right at construction, because Assign leaves FAnkertyp untouched.
    // A copy must therefore be built with the Ankertyp of the source first and assigned
    // afterwards, as the list does.
    explicit TAnchorLoadUS(TAnkertyp aAnkertyp = atR);
    ~TAnchorLoadUS() override;
    // Copies every field except FAnkertyp.
    void Assign(const TCustomDesignLoadRoot& Source) override;
    bool IsBewehrungAnchorZug() const override;
    bool IsBewehrungAnchorQuerX() const override { return false; }
    bool IsBewehrungAnchorQuerY() const override;
    double GetBetaNAnchorBeton(bool MitBewehrung) const override;
    double GetBetaVxAnchorBeton(bool MitBewehrung) const override;
    // The rule does not matter in this family.
    double GetBetaVyAnchorBeton(bool MitBewehrung, TBemessungsvorschrift Bemessungsvorschrift) const override;
    void DeleteXProofs() override;
    // IsSeismic matters for the interaction in this family: GetInteraktion takes it as a
    // parameter, which its counterparts in the other families do not.
    double GetMaxAuslastung(TBemessungsvorschrift Bemessungsvorschrift, int32_t Limit,
                            bool IsSeismic) const override;
    double GetMaxAuslastungBetonRand() const override;
    double GetMaxAuslastungPryout() const override;
    std::vector<LengthRecord> AnchorageLengths(TAnchorageLengthKind aKind) const override;
    double GetTMaxQEV() const override;
    double GetBetaNAnchorStahl() const;
    double GetBetaNAnchorConnectionStahl() const;
    double GetBetaVxAnchorStahl() const;
    double GetBetaVyAnchorStahl(bool Nachweis1) const;
    // The channel betas are separate from the anchor betas above, and again only the y direction
    // has two variants to select from.
    double GetBetaVxAnchorStahlSchiene() const;
    double GetBetaVyAnchorStahlSchiene(bool Nachweis1) const;
    // Two methods take the place of the Nachweis1 argument used for the betas; pair the first with
    // true and the second with false.
    double GetAlphaAnchorStahl1() const;
    double GetAlphaAnchorStahl2() const;
    void GetInteraktion(TBemessungsvorschrift Bemessungsvorschrift, int32_t Limit, bool IsSeismic,
                        TInteraktionResultUS& Result) const;
    // Returns a bare number, while the two shear getters below return a ForceRecord that keeps its
    // unit. Convert deliberately before combining them.
    double GetNuaa() const { return FNd.GetValue(); }
    ForceRecord GetVuaax(TVxCase Case) const;
    ForceRecord GetVuaay() const { return FVyd; }

    // The expansion ends before FAnkertyp, which is an ordinary member on the same line and not
    // part of the record list. Code that walks the list therefore does not reach it.
    CF_TAnchorLoadUS(FASTRION_CHECK_MEMBER) TAnkertyp FAnkertyp = atR;

private:
    // Takes neither rule nor limit, unlike the European version, and has no x argument because x
    // reinforcement is always reported as false.
    TConcreteInteraction ConcreteInteraction(bool aN, bool aY) const;
};

// Owns the loads of several anchors and combines their answers. Results based on the governing
// flags are only as current as the last evaluation of each load.
class TAnchorLoadList {
public:
    TAnchorLoadList();
    // Copying is disabled because the items are uniquely owned and polymorphic; Assign makes the
    // deep copy by creating each load in its own class.
    TAnchorLoadList(const TAnchorLoadList&) = delete;
    TAnchorLoadList& operator=(const TAnchorLoadList&) = delete;
    ~TAnchorLoadList();
    // Deep copy by class (AS 5216, European, EN 1992-4, North-American with its Ankertyp; others skipped).
    void Assign(const TAnchorLoadList& Source);
    // A new load of the family of the design code, or nullptr (nothing appended) for pmEN1992_4.
    TCustomAnchorLoad* NewAnchorload(TProductMode ProductMode, TAnkertyp Ankertyp, bool IsWDN);
    // The first load whose Fx equals X exactly, both in the current display unit.
    TCustomAnchorLoad* GetAncorLoadByX(const XLengthRecord& X) const;
    bool HasLaengslast() const;
    // Relies on the flags stored in the loads and does not run the variant choice, so evaluate the
    // loads first.
    bool IsBewehrungMassgebendN() const;
    bool IsBewehrungMassgebendQuerX() const;
    bool IsBewehrungMassgebendQuerY() const;
    // This getter and the four after it differ only in the kind they request. With lengths of 12
    // and 30 on one anchor and 25 on another, the result is 30.
    LengthRecord GetMaxlb_Zug() const;
    LengthRecord GetMaxlb_Quer_ZulageX() const;
    LengthRecord GetMaxlb_Quer_ZulageY() const;
    LengthRecord GetMaxlb_Quer_RegularX() const;
    LengthRecord GetMaxlb_Quer_RegularY() const;
    double GetTMax_QEV() const;
    // Null items are counted too, so this can exceed the number of loads that take part in the
    // results.
    int Count() const { return int(FItems.size()); }
    // The index must be from 0 to Count() - 1, as it is not checked. The pointer may be null,
    // remains owned by the list and ends with its item.
    TCustomAnchorLoad* operator[](int aIndex) const { return FItems[size_t(aIndex)].get(); }

    std::vector<std::unique_ptr<TCustomAnchorLoad>> FItems; // absent (null) items are skipped by every rule

private:
    // Asks each load for its AnchorageLengths of that kind, so a new kind needs an enum value, an
    // answer in every family and a getter, but no new loop.
    LengthRecord MaxAnchorageLength(TAnchorageLengthKind aKind) const;
};

// Overload resolution picks the function by the builder's class. The two abstract bases have
// overloads of their own, so a field belongs in the overload of the class that declares it; a new
// persistent class needs one as well.
void declarePersistType(persistence::TypeBuilder<TCustomAnchorLoad>& t);
void declarePersistType(persistence::TypeBuilder<TAnchorLoadEU>& t);
void declarePersistType(persistence::TypeBuilder<TCustomAnchorLoadEN1992_4>& t);
void declarePersistType(persistence::TypeBuilder<TAnchorLoadEN1992_4>& t);
void declarePersistType(persistence::TypeBuilder<TAnchorLoadAS5216>& t);
void declarePersistType(persistence::TypeBuilder<TAnchorLoadUS>& t);
void declarePersistType(persistence::TypeBuilder<TAnchorLoadList>& t);
