#pragma once
// TDataModulReport_EN1992_4: the report module of positions designed to EN 1992-4 (profile
// ProfileEN1992_4), and its national variants, which replace only the input data. The fill operations whose
// content lands later are empty and print nothing.
#include "reports/DataModulReportBase.h"

struct ReportProfile;
class TCustomAnchorLoadEN1992_4;
class TCustomDesignLoadEN1992_4;
struct TInteraktionResultEN1992_4;

class TDataModulReport_EN1992_4 : public TDataModulReportBase {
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
};

class TDataModulReport_EN1992_4_D : public TDataModulReport_EN1992_4 {
protected:
    void FillEingabedaten() override;
};

class TDataModulReport_EN1992_4_CH : public TDataModulReport_EN1992_4 {
protected:
    void FillEingabedaten() override;
};

class TDataModulReport_EN1992_4_UK : public TDataModulReport_EN1992_4 {
protected:
    void FillEingabedaten() override;
};
