#pragma once
// The report modules of the European design method: TDataModulReport_CustomEU (the family's base, never
// chosen for a report), TDataModulReport_EU (pmEurope) and TDataModulReport_HK (pmHongKong), which is the
// European module with the Hong Kong profile: the action index "ch" and the channel's Hong Kong data set.
// The family writes the rows of the check tree, the short list, the fatigue checks and the summary that the
// EN 1992-4 module writes alike. The fill operations whose content lands later are empty and print nothing.
#include "reports/DataModulReportEN1992_4Family.h"
#include "reports/GoverningChecks.h"

class TDataModulReport_CustomEU : public TDataModulReportEN1992_4Family {
public:
    const ReportProfile& Profile() const override;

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
    // The frame of the check section around FillInteraktion, the check tree of the module (CheckTreeEU.cpp).
    void FillNachweise() override;
    // The short list of the governing checks (ShortChecksEU.cpp); the For form from the given records.
    void FillNachweiseKurz() override;
    void FillNachweiseKurzFor(const TGoverningChecksEU& aGoverning);
    // The rows of the anchor group and of the design-load group after their headlines, aRebarTails: with
    // the group's rebar-tail rows.
    void KurzAnkerZeilen(const TAnchorLoadEU& aAnchor, const TInteraktionResultEU& aIR, bool aRebarTails);
    void KurzLastZeilen(const TDesignLoadEU& aLoad, const TInteraktionResultEU& aIR, bool aRebarTails);
    // The summary (SummaryEU.cpp) and the fatigue checks A to D of the governing records (FatigueEU.cpp).
    void FillZusammenfassung() override;
    std::vector<FatigueRow> FatigueChecks(bool& aAny) override;
    // Abstract in the family: the base module raises when asked for a check tree.
    virtual void FillInteraktion();

    // The governing anchor and design load of the governing load position; sets MassgebendeAL/DL.
    TGoverningChecksEU GetMassgebendeNachweise();
    void SetGoverningIndices() override;

    // The steel checks of channel, anchor and lips and the channel flexure (EuropeanChecksSteel.cpp): suffix
    // " (label)" and the governing anchor or design load; a null holder appends nothing.
    void NachweisAnkerN(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
    void NachweisAnkerVx(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
    void NachweisAnkerVy(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
    void NachweisVerbindungN(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
    void NachweisVerbindungVx(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
    void NachweisVerbindungVy(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
    void NachweisLippeN(const QString& aSuffix, const TDesignLoadEU* aLoad);
    void NachweisLippeVx(const QString& aSuffix, const TDesignLoadEU* aLoad);
    void NachweisLippeVy(const QString& aSuffix, const TDesignLoadEU* aLoad);
    void NachweisSchienenbiegung(const QString& aSuffix, const TDesignLoadEU* aLoad);
    // The concrete cone and the rebar anchor's anchorage under tension (EuropeanChecksTension.cpp).
    void NachweisBetonausbruchN(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
    void NachweisRebarTailN(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
};

class TDataModulReport_EU : public TDataModulReport_CustomEU {
protected:
    void FillInteraktion() override;
    // The tree of the given records (CheckTreeEU.cpp): the tension, shear and combined sections by the
    // interaction record; nothing without records.
    void BuildNachweisbaum(const TGoverningChecksEU& aGoverning);
    void BuildNachweiseZug(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                           const TAnchorLoadEU* aAnchor, const TDesignLoadEU* aLoad);
    void BuildNachweiseQuer(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                            const TAnchorLoadEU* aAnchor, const TDesignLoadEU* aLoad);
    void BuildNachweiseInteraktion(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                   const TAnchorLoadEU* aAnchor, const TDesignLoadEU* aLoad,
                                   const TInteraktionResultEU& aIR);

    // Bolt (EuropeanChecksBolt.cpp), pull-out and pry-out (EuropeanChecksConcrete.cpp): nothing without
    // their design load or anchor.
    void NachweisSchraubeN(const QString& aSuffix, const TDesignLoadEU* aLoad);
    void NachweisSchraubeV(const QString& aSuffix, const TDesignLoadEU* aLoad);
    void NachweisSchraubeVHebelarm(const QString& aSuffix, const TDesignLoadEU* aLoad);
    void NachweisHerausziehen(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
    void NachweisPryoutY(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
    void NachweisPryoutX(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
    // The supplementary reinforcement under tension: steel and anchorage, listed only when performed.
    void NachweisZusatzbewehrungN(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
    void NachweisVerankerungN(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
    // The concrete and reinforcement checks under tension of the anchor: the rebar anchorage alone when it
    // was performed; else pull-out, the reinforcement when it governs (or all checks are listed), the cone
    // when the reinforcement does not govern (or all are listed).
    void NachweiseBetonZug(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
    // The supplementary reinforcement under shear (EuropeanChecksShearReinforcement.cpp): steel, anchorage
    // and the anchor reinforcement with the anchor's share (text 1349) and with a substitute load (1350),
    // each listed only when performed.
    void NachweisZusatzbewehrungV(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
    void NachweisVerankerungV(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
    void NachweisRueckhangbewehrungV(const QString& aSuffix, const TAnchorLoadEU* aAnchor);
    // The rebar tails of the anchor or of the design load, whichever ChooseRebarTailSide picks; nothing on a
    // channel that is not suitable for rebar tails.
    void NachweiseKantenbewehrung(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                  const TAnchorLoadEU* aAnchor, const TDesignLoadEU* aLoad);
    // The concrete edge checks of the anchor (EuropeanChecksEdge.cpp), each only when performed: the load
    // perpendicular (c_{1,1}, c_{1,2} unless the reinforcement governs in y and not all checks are listed)
    // and parallel to the four edges, then the reinforcement under shear and the rebar tails.
    void NachweiseBetonQuer(const QString& aSuffix, const QString& aLoadSuffix, const TAnchorLoadEU* aAnchor,
                            const TDesignLoadEU* aLoad);
};

class TDataModulReport_HK : public TDataModulReport_EU {
public:
    const ReportProfile& Profile() const override;
};
