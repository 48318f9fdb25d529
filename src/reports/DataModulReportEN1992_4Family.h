#pragma once
// TDataModulReportEN1992_4Family: what the AS 5216 and EN 1992-4 modules share: the check builders that both
// write from the same records and the fills that are the same in both, in the notation of the module's
// profile.
#include "foundation/ZeltorRecords.h"
#include "reports/DataModulReportBase.h"

#include <QStringList>

struct BracketStyle;
struct CheckContext;
struct ReportProfile;
class TCustomDBRailData_EU;
class TCustomShear;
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
    // The anchor-load headline (text aHeadlineId, numbered) and the captions of the first anchor table.
    void FillAnkerlastenCaptions(int32_t aHeadlineId);

    // ---- the input-data rows both modules write (EN1992_4FamilyInput.cpp), in the order of the input data
    void AddKanalZeile();
    void AddSchraubeZeile(); // nothing without a bolt
    // The approval row (only with an approval reference) and the design-method row: the design basis text,
    // then ", " and the method when there is one. The texts are rich-text fragments.
    void AddBemessungZeilen(int32_t aBasisId, const QString& aApproval, const QString& aMethod);
    // The design basis: aFatigue under fatigue loading, else aFire with a fire-resistance duration, else
    // aPlain.
    int32_t DesignBasisId(int32_t aPlain, int32_t aFire, int32_t aFatigue) const;
    // Embedment depth, or the rebar anchor's two rows from aRebarAnchorData; the rebar-tail row.
    void AddVerankerungZeilen(const TCustomDBRailData_EU* aRebarAnchorData);
    void AddMontageZeilen();                           // installation and, for two rails, the slotted hole
    void AddBetonZeile(const QString& aStrengthIndex); // f_{c} or f_{ck}
    void AddBewehrungZeilen(bool aWithShare);          // surface and tension reinforcement
    void AddBrandZeile();                              // nothing without a fire-resistance duration
    // The QEV note of the shear-reinforcement row.
    QString QEVHinweis() const;
    // "l = …" of an anchorage length, with its share of the full development length when given.
    QString Verankerungslaenge(const LengthRecord& aLength, const LengthRecord* aFullLength) const;
    QString StabWort(const TCustomShear& aShear) const; // hook / stirrup or bars
    QString Herstellerverfahren() const;                // the manufacturer's design method
    TUserHefInfo UserHefInfo() const;
    bool IsKurzeAnkerOhneZulassung() const; // short anchors that the channel's approval does not cover
    bool IsZweiSchienen() const;            // cpTwoRailsBracket or cpTwoRailsEqualLoads
    static QString ApprovalReference();

    // The family's form of the shared bracket rows (values with their units, loads in the profile's
    // notation); the load-table captions the fills above write.
    BracketStyle BracketStyleOf() const;
    QString ColumnCaption(const QString& aFragment, bool aCentred = false) const;
    void SetValueCaptions(const QString& aPrefix, const QString& aN, const QString& aVy, const QString& aVx);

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
