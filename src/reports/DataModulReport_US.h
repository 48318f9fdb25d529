#pragma once
// The North-American report modules: TDataModulReport_USi (US practice in inch-pound units), _USm (US
// practice in metric units) and _CA (Canadian practice) are one implementation, TDataModulReportUSFamily,
// with three profiles (NorthAmericanProfile.h).
#include "foundation/ZeltorRecords.h"
#include "reports/DataModulReportBase.h"
#include "reports/GoverningChecks.h"

struct BracketStyle;
struct NorthAmericanContext;
struct NorthAmericanProfile;
class TAnchorLoadUS;
class TDesignLoadUS;

class TDataModulReportUSFamily : public TDataModulReportBase {
public:
    virtual const NorthAmericanProfile& Profile() const = 0;

protected:
    // The governing records of the governing load position: the interaction record (bolts included) names
    // the first anchor and the first design load of the highest utilisation; an id outside its list (or -1)
    // gives no record.
    using TGoverningChecksUS = ::TGoverningChecksUS;
    // Sets MassgebendeAL and MassgebendeDL of FResult (left as they are without a North-American load
    // position).
    TGoverningChecksUS GetMassgebendeNachweise();
    void SetGoverningIndices() override;

    // The profile, channel, bolt, lever arm, concrete and seismic prefix as the check builders read them.
    NorthAmericanContext Context() const;

    // The steel checks (suffix " (label)"; a null record appends nothing). The y checks take the record the
    // interaction selects; NachweisLippeVy by NachweisFlextureRail in USi, by NachweisLoadRail in USm and CA.
    void NachweisVerbindungN(const QString& aSuffix, const TAnchorLoadUS* aAnchor);
    void NachweisVerbindungVx(const QString& aSuffix, const TAnchorLoadUS* aAnchor,
                              const TInteraktionResultUS& aInteraktion);
    void NachweisVerbindungVy(const QString& aSuffix, const TAnchorLoadUS* aAnchor,
                              const TInteraktionResultUS& aInteraktion);
    void NachweisAnkerN(const QString& aSuffix, const TAnchorLoadUS* aAnchor);
    void NachweisAnkerVx(const QString& aSuffix, const TAnchorLoadUS* aAnchor,
                         const TInteraktionResultUS& aInteraktion);
    void NachweisAnkerVy(const QString& aSuffix, const TAnchorLoadUS* aAnchor,
                         const TInteraktionResultUS& aInteraktion);
    void NachweisLippeN(const QString& aSuffix, const TDesignLoadUS* aLoad);
    void NachweisLippeVx(const QString& aSuffix, const TDesignLoadUS* aLoad,
                         const TInteraktionResultUS& aInteraktion);
    void NachweisLippeVy(const QString& aSuffix, const TDesignLoadUS* aLoad,
                         const TInteraktionResultUS& aInteraktion);
    void NachweisSchraubeN(const QString& aSuffix, const TDesignLoadUS* aLoad);
    // Listed only when performed.
    void NachweisSchraubeV(const QString& aSuffix, const TDesignLoadUS* aLoad);
    void NachweisSchraubeVHebelarm(const QString& aSuffix, const TDesignLoadUS* aLoad);
    void NachweisSchienenbiegung(const QString& aSuffix, const TDesignLoadUS* aLoad);
    // Only at the two QEV bracket positions; the title ends with ", " and text 20000191.
    void NachweisBiegungQEVy(const QString& aSuffix, const TDesignLoadUS* aLoad);

    // The concrete and reinforcement checks under tension of the governing anchor.
    void NachweisHerausziehen(const QString& aSuffix, const TAnchorLoadUS* aAnchor);
    // The rebar part's anchorage alone when it was performed; else the supplementary reinforcement (when it
    // governs or checks that are not decisive are listed) and the cone (when the reinforcement does not
    // govern or they are listed).
    void NachweiseBetonZug(const QString& aSuffix, const TAnchorLoadUS* aAnchor);
    void NachweisBetonausbruchN(const QString& aSuffix, const TAnchorLoadUS* aAnchor);
    void NachweisRebarTailN(const QString& aSuffix, const TAnchorLoadUS* aAnchor);
    // Listed only when performed.
    void NachweisZusatzbewehrungN(const QString& aSuffix, const TAnchorLoadUS* aAnchor);
    void NachweisVerankerungN(const QString& aSuffix, const TAnchorLoadUS* aAnchor);

    // The concrete checks under shear of the governing anchor: pry-out across and along the channel (y with
    // the reinforced record when the anchor reinforcement governs across), then the edge cases, the anchor
    // reinforcement and, for a channel suited for rebar tails, its steel and bond. Nothing without an anchor.
    void NachweisPryoutY(const QString& aSuffix, const TAnchorLoadUS* aAnchor);
    void NachweisPryoutX(const QString& aSuffix, const TAnchorLoadUS* aAnchor);
    void NachweiseBetonQuer(const QString& aSuffixAL, const QString& aSuffixDL, const TAnchorLoadUS* aAnchor,
                            const TDesignLoadUS* aLoad);
    // Listed only when performed.
    void NachweisRueckhangbewehrungV(const QString& aSuffix, const TAnchorLoadUS* aAnchor);
    // The pair of rebar-tail records ChooseRebarTailSide picks (the anchor's without a design load), each
    // under its headline, with the anchor's or the design load's suffix; only for a channel suited for them.
    void NachweiseKantenbewehrung(const QString& aSuffixAL, const QString& aSuffixDL,
                                  const TAnchorLoadUS* aAnchor, const TDesignLoadUS* aLoad);

    // The full design-check section (FillNachweise) from the given governing records: the tension, shear and
    // combined sections with their code references, then the notes under the load and anchor-load tables.
    void FillNachweiseFor(const TGoverningChecksUS& aGoverning);
    void BuildNachweiseZug(const QString& aSuffixAL, const QString& aSuffixDL, const TAnchorLoadUS* aAnchor,
                           const TDesignLoadUS* aLoad);
    void BuildNachweiseQuer(const QString& aSuffixAL, const QString& aSuffixDL, const TAnchorLoadUS* aAnchor,
                            const TDesignLoadUS* aLoad, const TInteraktionResultUS& aInteraktion);
    void BuildNachweiseInteraktion(const QString& aSuffixAL, const QString& aSuffixDL,
                                   const TAnchorLoadUS* aAnchor, const TDesignLoadUS* aLoad,
                                   const TInteraktionResultUS& aInteraktion);
    // The short check list (FillNachweiseKurz) from the given governing records.
    void FillNachweiseKurzFor(const TGoverningChecksUS& aGoverning);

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

private:
    // The North-American form of the shared bracket rows: values in the module's units, the load lines by
    // seismic category, the load section's sub-headline, captions and conversion note.
    BracketStyle BracketStyleOf() const;

    // ---- input data (NorthAmericanInputData.cpp)
    TUserHefInfo UserHefInfo() const;
    // The bar size of a diameter in the module's units ("# 3" … "# 6", "10M" … "55M"); empty for no size.
    QString BarSizeText(const LengthRecord& aDiameter) const;
    // Rebar tails or anchors, short anchors the approval leaves out, two rails, and in USm and CA the QEV
    // brackets: no evaluation-report row, the manufacturer's method beside the design code.
    bool OhneBewertungsbericht() const;
    QString EingabeKanal() const;
    QString EingabeMontage() const;
    QString EingabeBeton() const;
    QString EingabeZugbewehrung() const;
    QString EingabeSchubbewehrung() const;

    // The channel is toothed without US approval of toothed channels, or the position carries longitudinal
    // loads on a serrated bolt in a channel that is not toothed.
    bool LaengslastBedingung() const;
    // The numbered fatigue headline (text 1386) of the full or short print-out; nothing (no number either)
    // without a governing anchor or design load.
    void SetDynamischeUeberschrift(bool aShort);
    // The five column headers of a load table ("rtAnkerlasten1_H", "SubLastpunkte_H"): text aFirst centred,
    // then x, the tension symbol and V with the raised aY and aX, in the module's units.
    void SetLastTabelleKoepfe(const QString& aPrefix, int32_t aFirst, const QString& aTension,
                              const QString& aY, const QString& aX);
    // The caption cells H2 to H4 of a fatigue table ("DynamischeBeanspruchungAnker_H", ...).
    void SetDynamischeCaptions(const QString& aPrefix, const char* aDelta, const char* aMinimum);

    // AddCheck, but nothing at all (no row number either) for a check that is listed only when performed and
    // was not.
    void AddUSCheck(const CheckSpec& aSpec, const QString& aSuffix);
};

class TDataModulReport_USi : public TDataModulReportUSFamily {
public:
    const NorthAmericanProfile& Profile() const override;
};

class TDataModulReport_USm : public TDataModulReportUSFamily {
public:
    const NorthAmericanProfile& Profile() const override;
};

class TDataModulReport_CA : public TDataModulReportUSFamily {
public:
    const NorthAmericanProfile& Profile() const override;
};
