#pragma once
// TDataModulReport_AS5216: the report module of positions designed to AS 5216 (profile ProfileAS5216). The
// fill operations whose content lands later are empty and print nothing.
#include "reports/DataModulReportEN1992_4Family.h"

class TAnchorLoadAS5216;

class TDataModulReport_AS5216 : public TDataModulReportEN1992_4Family {
public:
    const ReportProfile& Profile() const override;

protected:
    void FillAnkerlasten() override;
    void FillEingabedaten() override;
    void FillNachweise() override;
    void FillDynamischeBeanspruchung() override;
    void FillDynamischeBeanspruchungKurz() override;
    void FillNachweiseKurz() override;
    void FillZusammenfassung() override;

    void SetGoverningIndices() override;

    // The AS 5216 check builders: the bolt under tension (TensionSteelChecks.h); suffix " (label)" and the
    // governing anchor or design load, a null record appends nothing.
    void NachweisSchraubeN(const QString& aSuffix, const TCustomDesignLoadEN1992_4* aRecord);
    // The concrete checks under tension (ConcreteTensionChecks.h) of the governing anchor.
    void NachweisHerausziehen(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
    void NachweisSpaltenN(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
    // The reinforcement checks under tension (ReinforcementTensionChecks.h).
    void NachweisZusatzbewehrungN(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
    void NachweisVerankerungN(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
    // The bolt under shear (BoltShearChecks.h); listed only when performed.
    void NachweisSchraubeV(const QString& aSuffix, const TCustomDesignLoadEN1992_4* aRecord);
    void NachweisSchraubeVHebelarm(const QString& aSuffix, const TCustomDesignLoadEN1992_4* aRecord);

private:
    // The four shear-reinforcement rows (or the QEV note) and the row when none is present.
    void AddSchubbewehrungZeilen();
    void AddPerformedReinforcementCheck(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord,
                                        CheckSpec (*aCheck)(const CheckContext&, const TAnchorLoadAS5216&));
};
