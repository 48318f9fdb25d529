#pragma once
// TDataModulReport_EN1992_4: the report module of positions designed to EN 1992-4 (profile
// ProfileEN1992_4), and its national variants, which replace only the input data (their design basis and
// the national form of two rows).
#include "reports/DataModulReportEN1992_4Family.h"

class TDataModulReport_EN1992_4 : public TDataModulReportEN1992_4Family {
public:
    const ReportProfile& Profile() const override;

protected:
    void FillAnkerlasten() override;
    void FillEingabedaten() override;
    void FillNachweise() override;
    void FillNachweiseKurz() override;
    void FillZusammenfassung() override;

    void SetGoverningIndices() override;
    // The performed fatigue checks of the governing records in their order (FatigueEN1992_4.cpp).
    std::vector<FatigueRow> FatigueChecks(bool& aAny) override;
    // The input data with the design basis of the module (plain, with fire, under fatigue); the national
    // variants write the same rows with their own basis texts.
    struct DesignBasisTexts {
        int32_t plain, fire, fatigue;
    };
    void FillEingabedatenMit(const DesignBasisTexts& aBasis);

    // Bolt, pull-out, pry-out, splitting and reinforcement checks (ReportChecksEN1992_4_*.cpp): nothing
    // without their anchor or design load. The load classes are declared here by their first use.
    void NachweisSchraubeN(const QString& aSuffix, const class TCustomDesignLoadEN1992_4* aLoad);
    void NachweisSchraubeV(const QString& aSuffix, const class TCustomDesignLoadEN1992_4* aLoad);
    void NachweisSchraubeVHebelarm(const QString& aSuffix, const class TCustomDesignLoadEN1992_4* aLoad);
    void NachweisHerausziehen(const QString& aSuffix, const class TCustomAnchorLoadEN1992_4* aAnchor);
    void NachweisPryoutY(const QString& aSuffix, const class TCustomAnchorLoadEN1992_4* aAnchor);
    void NachweisPryoutX(const QString& aSuffix, const class TCustomAnchorLoadEN1992_4* aAnchor);
    void NachweisSpaltenN(const QString& aSuffix, const class TCustomAnchorLoadEN1992_4* aAnchor);
    void NachweisZusatzbewehrungN(const QString& aSuffix, const class TAnchorLoadEN1992_4* aAnchor);
    void NachweisVerankerungN(const QString& aSuffix, const class TAnchorLoadEN1992_4* aAnchor);
    void NachweisZusatzbewehrungV(const QString& aSuffix, const class TAnchorLoadEN1992_4* aAnchor);
    void NachweisVerankerungV(const QString& aSuffix, const class TAnchorLoadEN1992_4* aAnchor);
    // The rebar tails of the anchor or of the design load, whichever ChooseRebarTailSide picks.
    void NachweiseKantenbewehrung(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                  const class TAnchorLoadEN1992_4* aAnchor,
                                  const class TDesignLoadEN1992_4* aLoad);
    // The concrete checks under tension of the governing anchor (CheckTreeAS5216.cpp).
    void NachweiseBetonZug(const QString& aSuffix, const TAnchorLoadEN1992_4* aAnchor);
    // The concrete edge-failure block of the shear section: the edge rows, the reinforcement in y (when it
    // governs or not-decisive checks are listed), the rebar tails on channels suitable for them.
    void NachweiseBetonQuer(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                            const TAnchorLoadEN1992_4* aAnchor, const TDesignLoadEN1992_4* aLoad);

    // The design-check statement of FillNachweise (CheckTreeEN1992_4.cpp): the governing records, then the
    // tension, shear and combined sections by the flags of the interaction record.
    void BuildNachweisbaum();
    void BuildNachweiseZug(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                           const TAnchorLoadEN1992_4* aAnchor, const TDesignLoadEN1992_4* aLoad);
    void BuildNachweiseQuer(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                            const TAnchorLoadEN1992_4* aAnchor, const TDesignLoadEN1992_4* aLoad,
                            const TInteraktionResultEN1992_4& aIR);
    void BuildNachweiseInteraktion(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                   const TAnchorLoadEN1992_4* aAnchor, const TDesignLoadEN1992_4* aLoad,
                                   const TInteraktionResultEN1992_4& aIR);
    // The two groups of the short list (ShortChecksEN1992_4.cpp), aRebarTails: the group lists the rebar
    // tails.
    void KurzAnkerGruppe(const TAnchorLoadEN1992_4& aAnchor, const TInteraktionResultEN1992_4& aIR,
                         bool aRebarTails);
    // The rows of the anchor group by the reinforcement flags the anchor holds, then its interaction rows.
    void KurzAnkerZeilen(const TAnchorLoadEN1992_4& aAnchor, const TInteraktionResultEN1992_4& aIR,
                         bool aRebarTails);
    void KurzLastGruppe(const TDesignLoadEN1992_4& aLoad, const TInteraktionResultEN1992_4& aIR,
                        bool aRebarTails);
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
