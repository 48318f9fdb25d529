#pragma once
// TDataModulReportEN1992_4Family: what the AS 5216, EN 1992-4 and European modules share: the check builders
// that they write from the same records and the fills that are the same in them, in the notation of the
// module's profile. The European modules use the rows of the check tree, the short list, the fatigue checks
// and the summary; their check builders and fills of their own hide the family's.
#include "foundation/ZeltorRecords.h"
#include "reports/DataModulReportBase.h"
#include "reports/InteraktionGroup.h"
#include "reports/SharedRows.h"

#include <QStringList>

#include <vector>

struct BracketStyle;
struct CheckContext;
struct ReportProfile;
class TCustomShear;
class TCustomNachweisQuerRebarTailsStahlEU;
class TCustomNachweisQuerRebarTailsVerbundEU;
class TCustomAnchorLoad;
class TCustomDesignLoad;
class TCustomAnchorLoadEN1992_4;
class TCustomDesignLoadEN1992_4;
class TCustomLaststellung;
class TCustomDBRailData_EU;
class TCustomNachweisDynamicStahlversagenAnkerEU;
class TCustomNachweisDynamicStahlversagenLasteinleitungEU;
struct TInteraktionResultEN1992_4;
class TNachweis;
class TQuerBetonkantenbruchEN1992_4;
class TQuerBetonkantenbruchParallelEN1992_4;
class TCustomQuerbetonkantenbruchQEVEN1992_4;

// The values of a concrete-cone or pull-out fatigue check in the γ form (see GammaConcreteFatigueRow).
struct ConcreteFatigue {
    const char *kind, *etaSub, *gammaFatSub;
    double action, rd, eta, rk, gammaFat, nedmin, gamma;
};

// The multiplication dot (without blanks) and "ΔN" of the fatigue derivations.
extern const QString kMiddleDot;
extern const QString kDeltaN;

class TDataModulReportEN1992_4Family : public TDataModulReportBase {
public:
    virtual const ReportProfile& Profile() const = 0;

protected:
    // The profile, the channel and the current position as the check builders read them.
    CheckContext Context() const;

    // ---- the fills both modules write alike, in the notation of Profile() (EN1992_4FamilyTables.cpp)
    void FillAusschreibungstexte() override;
    void FillStueckliste() override;
    void FillGesamtergebnis() override;
    void FillBracketEingabe() override;
    void FillBracketEingabeKurz() override;
    void FillBracketLasten() override;
    void FillLasten() override;
    void FillDynamischeBeanspruchungAnker() override;
    void FillDynamischeBeanspruchungLasten() override;
    // ---- the input data both modules write (the rows are the base's, InputDataRows.cpp)
    // The design basis: aFatigue under fatigue loading, else aFire with a fire-resistance duration, else
    // aPlain.
    int32_t DesignBasisId(int32_t aPlain, int32_t aFire, int32_t aFatigue) const;
    TUserHefInfo UserHefInfo() const;
    bool IsKurzeAnkerOhneZulassung() const; // short anchors that the channel's approval does not cover
    bool IsZweiSchienen() const;            // cpTwoRailsBracket or cpTwoRailsEqualLoads
    static QString ApprovalReference();

    // The family's form of the shared bracket rows (values as their display texts, loads in the profile's
    // notation).
    BracketStyle BracketStyleOf() const;

    // The steel checks under tension of the check tree (TensionSteelChecks.h): suffix " (label)" and the
    // governing anchor or design load; a null record appends nothing.
    void NachweisAnkerN(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
    void NachweisVerbindungN(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
    void NachweisLippeN(const QString& aSuffix, const TCustomDesignLoadEN1992_4* aRecord);
    void NachweisSchienenbiegung(const QString& aSuffix, const TCustomDesignLoadEN1992_4* aRecord);
    // The concrete checks under tension (ConcreteTensionChecks.h) of the governing anchor.
    void NachweisBetonausbruchN(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
    // The reinforcement checks under tension (ReinforcementTensionChecks.h).
    void NachweisRebarTailN(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
    // The steel checks under shear (ShearSteelChecks.h); the y checks take the record the interaction
    // selects.
    void NachweisAnkerVx(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord,
                         const TInteraktionResultEN1992_4& aInteraktion);
    void NachweisAnkerVy(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord,
                         const TInteraktionResultEN1992_4& aInteraktion);
    void NachweisVerbindungVx(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord,
                              const TInteraktionResultEN1992_4& aInteraktion);
    void NachweisVerbindungVy(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord,
                              const TInteraktionResultEN1992_4& aInteraktion);
    void NachweisLippeVx(const QString& aSuffix, const TCustomDesignLoadEN1992_4* aRecord,
                         const TInteraktionResultEN1992_4& aInteraktion);
    void NachweisLippeVy(const QString& aSuffix, const TCustomDesignLoadEN1992_4* aRecord,
                         const TInteraktionResultEN1992_4& aInteraktion);
    // The flexure of the QEV channel in y (BoltShearChecks.h): only at the two QEV bracket positions.
    void NachweisBiegungQEVy(const QString& aSuffix, const TCustomDesignLoadEN1992_4* aRecord);

    // AddCheck for a check listed only when performed: nothing (no row number used up) otherwise.
    void AddPerformedCheck(const CheckSpec& aSpec, const QString& aSuffix);
    // The edge-failure checks under shear (EdgeShearChecks.h), each only when performed; aMark is the edge
    // literal after text 1348 (" perp,c11", ...).
    void NachweisKantenbruchSenkrecht(const QString& aMark, const QString& aSuffix,
                                      const TQuerBetonkantenbruchEN1992_4* aRecord);
    void NachweisKantenbruchRebarTails(const QString& aMark, const QString& aSuffix,
                                       const TQuerBetonkantenbruchEN1992_4* aRecord);
    void NachweisKantenbruchParallel(const QString& aMark, const QString& aSuffix,
                                     const TQuerBetonkantenbruchParallelEN1992_4* aRecord);
    void NachweisKantenbruchQEV(const QString& aSuffix,
                                const TCustomQuerbetonkantenbruchQEVEN1992_4* aRecord);
    // The eight edge rows of the anchor in their order with their conditions (reinforcement flags, listing of
    // not-decisive checks, QEV and rebar-tail forms at c11); aParallelC2ByX hides " par,c21" and " par,c22"
    // when the reinforcement governs in x (AS 5216).
    void NachweiseKantenbruch(const QString& aSuffix, const TCustomAnchorLoadEN1992_4& aAnchor,
                              const TCustomQuerbetonkantenbruchQEVEN1992_4* aQEV, bool aParallelC2ByX);
    // The rebar-tail checks (RebarTailChecks.h) of the pair ChooseRebarTailSide picks: the "Steel Stress"
    // and "Bond" headlines, each with its check.
    void AddRebarTailChecks(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                            const TNachweis* aAnchorSteel, const TNachweis* aAnchorBond,
                            const TNachweis* aLoadSteel, const TNachweis* aLoadBond);
    // Which concrete checks under tension the anchor shows: the rebar anchorage alone when it was performed
    // (written here), else the reinforcement when it governs and the cone when it does not (both when the
    // not-decisive checks are listed).
    struct TensionConcreteRows {
        bool rebarAnchorage, reinforcement, cone;
    };
    TensionConcreteRows ConcreteTensionRows(const QString& aSuffix, const TCustomAnchorLoadEN1992_4& aAnchor);
    // Whether the channel is suitable for rebar tails.
    bool RailHasRebarTails() const;

    // ---- the check tree the modules build (CheckTreeSections.cpp)
    // The sections of the tree by the interaction record (a field counts when it is not 0, compared exactly):
    // combined for tension and shear or shear in y and x (the European tree: tension and shear only).
    struct NachweisSections {
        bool tension, y, x, shear, combined;
    };
    template <class R> static NachweisSections SectionsOf(const R& aIR);
    // The position's load list carries longitudinal loads (with its design-load flag).
    bool LoadListHasLaengslast() const;
    // The steel checks of the shear section in y and in x (by the sections of the interaction record):
    // anchor, connection, lips.
    void NachweiseStahlQuer(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                            const TCustomAnchorLoadEN1992_4* aAnchor, const TCustomDesignLoadEN1992_4* aLoad,
                            const TInteraktionResultEN1992_4& aIR);
    // The lines of the combined section: the anchor's concrete and steel lines (aAnchor), the channel's and
    // the bolt's (aLoad). aPlainConcrete: a concrete record without interaction writes the three-term power
    // form.
    void AddInteraktionsZeilen(const QString& aAnchorSuffix, const QString& aLoadSuffix, bool aAnchor,
                               bool aLoad, const TInteraktionResultEN1992_4& aIR, bool aPlainConcrete);
    // The single lines of the combined section. The concrete line (text 1087) by its format; aPlain: without
    // interaction the three-term power form; aFormel44: format 44.2 writes the power form of N and Vy. The
    // three-term power form of a group (moment form off) under aTitle; its power or longitudinal form by the
    // group's format; the bolt line (text 1209): not applicable without interaction, the power form for 44.2.
    void AddBetonInteraktion(const QString& aSuffix, const InteraktionGroup& aGroup, bool aPlain,
                             bool aFormel44);
    void AddPotenzInteraktion(const QString& aTitle, const QString& aSuffix, const InteraktionGroup& aGroup);
    void AddDreiTermInteraktion(const QString& aTitle, const QString& aSuffix,
                                const InteraktionGroup& aGroup);
    void AddSchraubeInteraktion(const QString& aSuffix, const InteraktionGroup& aGroup);

    // ---- the rows the short lists write alike (ShortCheckRows.cpp)
    // The comparison row of a performed record, the symbols in the row notation.
    void KurzZeile(const QString& aText, const TNachweis& aRecord, const QString& aAction,
                   const char* aResistance, uint8_t aUnitKind, double aValue1, double aValue2);
    void KurzZeile(const QString& aText, const TNachweis& aRecord, const char* aAction,
                   const char* aResistance, uint8_t aUnitKind, double aValue1, double aValue2);
    // The steel and bond rows of the rebar tails (the action in the profile's notation).
    void KurzRebarTailZeilen(const TCustomNachweisQuerRebarTailsStahlEU& aSteel,
                             const TCustomNachweisQuerRebarTailsVerbundEU& aBond);
    // The group headlines: the governing anchor's and design load's name with their maximum utilisation
    // (the anchor's also sets its reinforcement flags that the rows read).
    void AddKurzAnkerHeadline(const TCustomAnchorLoad& aAnchor);
    void AddKurzLastHeadline(const TCustomDesignLoad& aLoad);
    // The side whose rebar-tail rows the short list shows (none on a channel without rebar tails).
    template <class A, class D> RebarTailSide KurzRebarTailSide(const A* aAnchor, const D* aLoad) const;
    // The rows of the anchor group the modules write alike (an anchor of the EN 1992-4 or European family):
    // tension of the anchor, its connection and pull-out; the rebar anchor's anchorage length (when
    // performed); the concrete tension rows: the rebar anchorage, or the reinforcement when it governs and
    // the cone when it does not (both when all are listed); the steel and pry-out rows under shear (the y
    // variant by the interaction record); the edge rows, aEdgeY / aEdgeX: the perpendicular rows at c1 /
    // parallel at c2, with the QEV row after perp,c11 when there is one (aQEV, null for none).
    template <class A> void KurzAnkerZugZeilen(const A& aAnchor);
    template <class A> void KurzRebarAnchorZeile(const A& aAnchor);
    template <class A> void KurzBetonZugZeilen(const A& aAnchor);
    void KurzAnkerQuerZeilen(const TCustomAnchorLoadEN1992_4& aAnchor, const TInteraktionResultEN1992_4& aIR);
    template <class A>
    void KurzKantenZeilen(const A& aAnchor, const TCustomQuerbetonkantenbruchQEVEN1992_4* aQEV,
                          double aQEVResistance, bool aEdgeY, bool aEdgeX);
    // The rows L1-L8 of the design-load group; aQEVResistance: the symbol of the QEV channel's flexure.
    void KurzLastZeilen(const TCustomDesignLoadEN1992_4& aLoad, const TInteraktionResultEN1992_4& aIR,
                        const char* aQEVResistance);
    // The anchor's concrete interaction row by its format (text 1379); aFormel44: format 44.2 writes the sum.
    void KurzBetonInteraktion(const InteraktionGroup& aGroup, bool aFormel44);
    // The three-term power row of a group (N form) under text aTextId.
    void KurzPotenzInteraktion(int32_t aTextId, const InteraktionGroup& aGroup);
    // An interaction row of text aTextId in the power form or one of the two longitudinal forms.
    void KurzDreiTermInteraktion(int32_t aTextId, TNachweisFormat aFormat, double aN, double aVy, double aVx,
                                 double aAlpha, double aValue);

    // ---- the fatigue checks the modules write alike (EN1992_4FamilyFatigue.cpp)
    // One performed fatigue check of the governing records: its record (FEta), title and short-list label,
    // the suffix naming the governing item, the action (a rich fragment after "ΔN") and the subscripts of
    // the resistance and of the utilisation in the section and in the short table.
    struct FatigueRow {
        const TNachweis* record;
        int32_t headlineId, labelId;
        QString suffix, actionSub, resistanceSub, betaSub, betaShortSub;
        double action, resistance;
        QString formula, values; // rows 2 and 3 of the derivation
    };
    // The performed fatigue checks in their order, in the module's notation; aAny: a governing anchor or
    // design load exists (the section headline is written then, even without a check).
    virtual std::vector<FatigueRow> FatigueChecks(bool& aAny) = 0;
    // The numbered section headline, then per check a headline and four rows: action, resistance, its
    // values, the utilisation against 1. The short table: one row per check. Neither touches FAllOK.
    void FillDynamischeBeanspruchung() override;
    void FillDynamischeBeanspruchungKurz() override;
    static QString FatigueForce(double aValue); // "%.2f kN"
    // The row of a steel check (A at the anchor, B at the load point; aShortBeta "N,s,a" or "N,s,s") and of
    // the concrete cone or pull-out (aKind "c" or "p") without their formula and values.
    static FatigueRow SteelFatigueRow(const TNachweis& aRecord, const QString& aSuffix,
                                      const QString& aAction, const char* aShortBeta, double aActionValue,
                                      double aRds);
    static FatigueRow ConcreteFatigueRow(const TNachweis& aRecord, int32_t aHeadlineId, int32_t aLabelId,
                                         const QString& aSuffix, const QString& aAction, const char* aKind,
                                         double aActionValue, double aRd);
    // The γ form of the EN 1992-4 and European modules, actions in the index of the profile: A and B, the
    // steel of the governing anchor and load point when performed (each record may be null), in their order;
    // C or D, the concrete cone (kind "c") or pull-out ("p") with the efficiency factor η_{etaSub} and the
    // fatigue factor γ_{gammaFatSub} before the static one γ_{M<kind>}.
    void AddGammaSteelFatigueRows(std::vector<FatigueRow>& aRows,
                                  const TCustomNachweisDynamicStahlversagenAnkerEU* aAnchor,
                                  const TCustomNachweisDynamicStahlversagenLasteinleitungEU* aLoad);
    FatigueRow GammaConcreteFatigueRow(const TNachweis& aRecord, int32_t aHeadlineId, int32_t aLabelId,
                                       const ConcreteFatigue& aValues);
    // The checks A to D of the γ form for the governing records of an EN 1992-4 or European load position
    // (either may be null; aAny: one of them exists).
    template <class A, class D>
    std::vector<FatigueRow> GammaFatigueChecks(const A* aAnchor, const D* aLoad, bool& aAny);

    // ---- the summary the modules write alike (SummaryNotes.cpp)
    // The verdict memo over the governing load position. Without a load position, channel or current position
    // the memo reads 1358, the input pictures are hidden and the result is null (no notes follow).
    const TCustomLaststellung* ZusammenfassungMemo();
    // The memo reads all fulfilled: FAllOK and the governing maximum of aLS within the limit.
    bool IsZusammenfassungOK(const TCustomLaststellung& aLS) const;
    void AddZusammenfassungNote(const QString& aText);
    // The notes after the approval notes, up to the anchor notes: concrete cover, all fulfilled (as the memo
    // reads), the two always given, the reinforcement in the shear area, the omitted middle anchor.
    void AddZusammenfassungAllgemein(const TCustomLaststellung& aLS);
    // The notes on the governing anchor's reinforcement: tension reinforcement not taken into account, needed
    // at the anchor, the anchor reinforcement under shear.
    void AddZusammenfassungBewehrung(const TCustomAnchorLoad& aAnchor);
    // The longitudinal loads of the load list: designed by the own method (unless aTR17080Excluded and
    // designed to CEN/TR 17080), taken up by a serrated bolt.
    void AddZusammenfassungLaengslasten(bool aTR17080Excluded);
    // The product and installation notes after the anchor notes: rebar tails, bracket, galvanic corrosion,
    // shims (stand-off and bracket), lightweight concrete.
    void AddZusammenfassungProdukt();
    // The closing notes: fire (a = the fire value of the channel data aData, 0 without data), lap splices,
    // rebar-tail gradation (the step of aData), shortened anchors, the tension in the surrounding concrete.
    void AddZusammenfassungSchluss(const TCustomDBRailData_EU* aData);
};
