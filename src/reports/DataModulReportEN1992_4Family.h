#pragma once
// TDataModulReportEN1992_4Family: what the AS 5216 and EN 1992-4 modules share: the check builders that both
// write from the same records, in the notation of the module's profile.
#include "reports/DataModulReportBase.h"

struct CheckContext;
struct ReportProfile;
class TCustomAnchorLoadEN1992_4;
class TCustomDesignLoadEN1992_4;
struct TInteraktionResultEN1992_4;
class TNachweis;
class TQuerBetonkantenbruchEN1992_4;
class TQuerBetonkantenbruchParallelEN1992_4;
class TCustomQuerbetonkantenbruchQEVEN1992_4;

class TDataModulReportEN1992_4Family : public TDataModulReportBase {
public:
    virtual const ReportProfile& Profile() const = 0;

protected:
    // The profile, the channel and the current position as the check builders read them.
    CheckContext Context() const;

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
};
