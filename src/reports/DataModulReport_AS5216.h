#pragma once
// TDataModulReport_AS5216: the report module of positions designed to AS 5216 (profile ProfileAS5216). The
// fill operations whose content lands later are empty and print nothing.
#include "reports/DataModulReportBase.h"

struct ReportProfile;
class TAnchorLoadAS5216;
class TCustomAnchorLoadEN1992_4;
struct CheckContext;
class TCustomDesignLoadEN1992_4;
struct TInteraktionResultEN1992_4;

class TDataModulReport_AS5216 : public TDataModulReportBase {
public:
    const ReportProfile& Profile() const;

protected:
    void FillAusschreibungstexte() override;
    void FillStueckliste() override;
    void FillAnkerlasten() override;
    void FillBracketEingabe() override;
    void FillBracketEingabeKurz() override;
    void FillBracketLasten() override;
    void FillLasten() override;
    void FillDynamischeBeanspruchungAnker() override;
    void FillDynamischeBeanspruchungLasten() override;
    void FillEingabedaten() override;
    void FillGesamtergebnis() override;
    void FillNachweise() override;
    void FillDynamischeBeanspruchung() override;
    void FillDynamischeBeanspruchungKurz() override;
    void FillNachweiseKurz() override;
    void FillZusammenfassung() override;

    void SetGoverningIndices() override;

    // The steel checks under tension of the check tree (TensionSteelChecks.h): suffix " (label)" and the
    // governing anchor or design load; a null record appends nothing.
    void NachweisAnkerN(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
    void NachweisVerbindungN(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
    void NachweisLippeN(const QString& aSuffix, const TCustomDesignLoadEN1992_4* aRecord);
    void NachweisSchraubeN(const QString& aSuffix, const TCustomDesignLoadEN1992_4* aRecord);
    void NachweisSchienenbiegung(const QString& aSuffix, const TCustomDesignLoadEN1992_4* aRecord);
    // The concrete checks under tension (ConcreteTensionChecks.h) of the governing anchor.
    void NachweisHerausziehen(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
    void NachweisBetonausbruchN(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
    void NachweisSpaltenN(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
    // The reinforcement checks under tension (ReinforcementTensionChecks.h).
    void NachweisZusatzbewehrungN(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
    void NachweisVerankerungN(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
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

private:
    void AddPerformedReinforcementCheck(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord,
                                        CheckSpec (*aCheck)(const CheckContext&, const TAnchorLoadAS5216&));
};
