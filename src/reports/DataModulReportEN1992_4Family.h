#pragma once
// TDataModulReportEN1992_4Family: what the AS 5216 and EN 1992-4 modules share: the check builders that both
// write from the same records, in the notation of the module's profile.
#include "reports/DataModulReportBase.h"

struct CheckContext;
struct ReportProfile;
class TCustomAnchorLoadEN1992_4;
class TCustomDesignLoadEN1992_4;
struct TInteraktionResultEN1992_4;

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
};
