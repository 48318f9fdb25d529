#pragma once
// TDataModulReport_AS5216: the report module of positions designed to AS 5216 (profile ProfileAS5216). The
// fill operations whose content lands later are empty and print nothing.
#include "reports/DataModulReportEN1992_4Family.h"
#include "reports/SharedRows.h"

class TAnchorLoadAS5216;
class TCustomNachweisQuerRebarTailsStahlEU;
class TCustomNachweisQuerRebarTailsVerbundEU;
class TDesignLoadAS5216;
struct TInteraktionResultEN1992_4;

class TDataModulReport_AS5216 : public TDataModulReportEN1992_4Family {
public:
    const ReportProfile& Profile() const override;

protected:
    void FillAnkerlasten() override;
    void FillEingabedaten() override;
    void FillNachweise() override;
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
    // The pry-out checks across and along the channel (PryoutChecks.h).
    void NachweisPryoutY(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
    void NachweisPryoutX(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord);
    // The reinforcement that takes the shear (ShearReinforcementChecks.h), each only when performed; the x
    // anchorage only with a utilisation above 0.
    void NachweisZusatzbewehrungVx(const QString& aSuffix, const TAnchorLoadAS5216* aRecord);
    void NachweisVerankerungV(const QString& aSuffix, const TAnchorLoadAS5216* aRecord);
    void NachweisRandbewehrungStahlVx(const QString& aSuffix, const TAnchorLoadAS5216* aRecord);
    void NachweisRandbewehrungVerbundVx(const QString& aSuffix, const TAnchorLoadAS5216* aRecord);
    void NachweisZusatzbewehrungV(const QString& aSuffix, const TAnchorLoadAS5216* aRecord);
    void NachweisVerankerungVy(const QString& aSuffix, const TAnchorLoadAS5216* aRecord);
    void NachweisRandbewehrungStahlVy(const QString& aSuffix, const TAnchorLoadAS5216* aRecord);
    void NachweisRandbewehrungVerbundVy(const QString& aSuffix, const TAnchorLoadAS5216* aRecord);
    // The rebar-tail checks of the anchor or the design load (RebarTailChecks.h) on channels suitable for
    // them.
    void NachweiseKantenbewehrung(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                  const TAnchorLoadAS5216* aAnchor, const TCustomDesignLoadEN1992_4* aLoad);
    // The concrete edge-failure block of the shear section: the edge rows, the reinforcement in x and in y
    // (when it governs or not-decisive checks are listed), the rebar tails.
    void NachweiseBetonQuer(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                            const TAnchorLoadAS5216* aAnchor, const TCustomDesignLoadEN1992_4* aLoad);

    // The check tree of FillNachweise (CheckTreeAS5216.cpp): the governing records, then the tension, shear
    // and combined sections by the flags of the interaction record.
    void BuildNachweisbaum();
    void BuildNachweiseZug(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                           const TAnchorLoadAS5216* aAnchor, const TCustomDesignLoadEN1992_4* aLoad);
    void BuildNachweiseQuer(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                            const TAnchorLoadAS5216* aAnchor, const TCustomDesignLoadEN1992_4* aLoad,
                            const TInteraktionResultEN1992_4& aIR);
    void BuildNachweiseInteraktion(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                   const TAnchorLoadAS5216* aAnchor, const TCustomDesignLoadEN1992_4* aLoad,
                                   const TInteraktionResultEN1992_4& aIR);
    // The concrete checks under tension of the governing anchor.
    void NachweiseBetonZug(const QString& aSuffix, const TAnchorLoadAS5216* aAnchor);

    // The rebar-tail records of a design load of either class that has them (both null without).
    struct LoadRebarTails {
        const TCustomNachweisQuerRebarTailsStahlEU* steel = nullptr;
        const TCustomNachweisQuerRebarTailsVerbundEU* bond = nullptr;
    };
    static LoadRebarTails LoadRebarTailsOf(const TCustomDesignLoadEN1992_4* aLoad);

    // The short list (ShortChecksAS5216.cpp): the side whose rebar-tail rows are listed (equal maxima: the
    // design load), the two groups.
    // The design load is read through its common class: the stand-in calculation writes EN 1992-4 design
    // loads for AS 5216 positions.
    RebarTailSide KurzRebarTailSide(const TAnchorLoadAS5216* aAnchor,
                                    const TCustomDesignLoadEN1992_4* aLoad) const;
    void KurzAnkerGruppe(const TAnchorLoadAS5216& aAnchor, const TInteraktionResultEN1992_4& aIR,
                         bool aRebarTails);
    // The rows of table 1 by the reinforcement flags the anchor holds.
    void KurzAnkerZeilen(const TAnchorLoadAS5216& aAnchor, const TInteraktionResultEN1992_4& aIR,
                         bool aRebarTails);
    void KurzAnkerInteraktion(const TInteraktionResultEN1992_4& aIR);
    void KurzLastGruppe(const TCustomDesignLoadEN1992_4& aLoad, const TInteraktionResultEN1992_4& aIR,
                        bool aRebarTails);

    // The performed fatigue checks of the governing records in their order (FatigueAS5216.cpp).
    std::vector<FatigueRow> FatigueChecks(bool& aAny) override;

private:
    // The four shear-reinforcement rows (or the QEV note) and the row when none is present.
    void AddSchubbewehrungZeilen();
    void AddPerformedReinforcementCheck(const QString& aSuffix, const TCustomAnchorLoadEN1992_4* aRecord,
                                        CheckSpec (*aCheck)(const CheckContext&, const TAnchorLoadAS5216&));
    // The four reinforcement checks under shear in one direction, in their order.
    void NachweiseBewehrungQuer(const QString& aSuffix, const TAnchorLoadAS5216& aAnchor, bool aX);
};
