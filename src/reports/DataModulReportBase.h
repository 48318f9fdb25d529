#pragma once
// TDataModulReportBase: the frame of every printed report of a position. It owns the report layout
// (`ppReportMain`, ReportMainLayout.h) with its 23 pipelines, the row lists that feed them and the RTF
// fragment builder; it fixes the order in which a report is assembled and leaves the content of each part
// to 16 fill operations that every design-code module overrides. Pictures of the position come from a
// TReportPictureSource (none: the pictures stay empty). Main thread only.
#include "foundation/CustomUnitsRecords.h"
#include "foundation/OwnCustomUnits.h"
#include "foundation/ZeltorTypeDefs.h"
#include "model/ZRBDataModule.h"
#include "model/ZeltorRegistryOptions.h"
#include "reports/RTF.h"
#include "reports/ReportPictureSource.h"
#include "reports/ReportValues.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace report {
class Report;
class Pipeline;
class Component;
class Image;
} // namespace report

struct BracketStyle;
struct ReportProfile;
class TCustomDBRailData_EU;
class TCustomShear;
class TDBRail;
class TDBScrew;
class TNachweis;

// One formula line of a check (see AddCheck): symbol and pattern in the row notation (ReportNotation.h),
// the values read from the check record, a verdict on the record's FEta or none, and a condition on the
// record (none: always printed).
struct FormulaLine {
    QString symbol;
    QString pattern;
    std::function<ReportValues(const TNachweis&)> values;
    bool verdict = false;
    std::function<bool(const TNachweis&)> condition;
};
// A check of the full tree: its title text id, a mark written after the title (a direction, or empty),
// the record selector (the check record of the anchor or design load, may answer null), whether a check
// that was not performed is still listed, and its formula lines.
struct CheckSpec {
    int32_t titleId = 0;
    QString mark;
    std::function<const TNachweis*()> record;
    bool listWhenNotPerformed = true;
    std::vector<FormulaLine> lines;
};
// Values of a check record of class C: FormulaValues<C>([](const C& c) { return ReportValues{c.FEta}; }).
template <class C, class F> std::function<ReportValues(const TNachweis&)> FormulaValues(F aValues) {
    return [aValues](const TNachweis& aCheck) { return aValues(static_cast<const C&>(aCheck)); };
}

struct TPipeRecord {
    QString s1, s2, s3, s4, s5;
    int32_t Master = 0;
    int32_t Detail = 0;
    double Value = 0;
    bool Marked = false;
};
using TPipeArray = std::vector<std::unique_ptr<TPipeRecord>>;

struct TPipeRecordKurzNachweis {
    QString s1, s2, s3;
    QString Value;
    bool Marked = false;
    int32_t Master = 0;
    int32_t Detail = 0;
};
using TPipeArrayKurzNachweis = std::vector<std::unique_ptr<TPipeRecordKurzNachweis>>;

struct TPipeRecordDynamischeBeanspruchungHeadline {
    QString s1;
    int32_t ID = 0;
};
using TPipeArrayDynamischeBeanspruchungHeadline =
    std::vector<std::unique_ptr<TPipeRecordDynamischeBeanspruchungHeadline>>;

struct TPipeRecordDynamischeBeanspruchung {
    QString s1, s2, s3;
    int32_t Master = 0;
    int32_t ID = 0;
};
using TPipeArrayDynamischeBeanspruchung = std::vector<std::unique_ptr<TPipeRecordDynamischeBeanspruchung>>;

class TDataModulReportBase {
public:
    // Builds the layout and sets the character set and font of every element by the UI language.
    TDataModulReportBase();
    virtual ~TDataModulReportBase();
    TDataModulReportBase(const TDataModulReportBase&) = delete;
    TDataModulReportBase& operator=(const TDataModulReportBase&) = delete;

    // Prepares the module for the current position of dmZRB: keeps the picture source (not owned; null
    // leaves the pictures empty) and looks up the position's channel and bolt in the catalog.
    void UpdateReport(TReportPictureSource* aPictureSource);
    TReportType ReportType() const { return FReportType; }
    void SetReportType(TReportType aValue) { FReportType = aValue; }
    TReportPictureSource* DrawingPanel() const { return FDrawingPanel; }
    report::Report& ppReportMain() const { return *FppReportMain; }

    void ppReportMainBeforePrint();
    void ppReportMainAfterPrint();

    // The pipeline callbacks, bound by name in the layout.
    QVariant ppJITPipeStuecklisteGetFieldValue(const QString& aFieldName) const;
    QString ppJITPipeEingabedatenGetFieldAsString(const QString& aFieldName) const;
    QString ppJITPipeGesamtergGetFieldAsString(const QString& aFieldName) const;
    QString ppJITPipeHinweiseGetFieldAsString(const QString& aFieldName) const;
    QVariant ppJITPipeNachweis1GetFieldValue(const QString& aFieldName) const;
    QVariant ppJITPipeNachweis2GetFieldValue(const QString& aFieldName) const;
    QVariant ppJITPipeNachweis3GetFieldValue(const QString& aFieldName) const;
    QVariant ppJITPipeNachweis4GetFieldValue(const QString& aFieldName) const;
    QVariant ppJITPipeNachweisKurz1GetFieldValue(const QString& aFieldName) const;
    QVariant ppJITPipeNachweisKurz2GetFieldValue(const QString& aFieldName) const;
    QString ppJITPipeBracketEingabeGetFieldAsString(const QString& aFieldName) const;
    QString ppJITPipeBracketEingabeSchraubenGetFieldAsString(const QString& aFieldName) const;
    QString ppJITPipeBracketEinwirkungGetFieldAsString(const QString& aFieldName) const;
    QVariant plDynamischeBeanspruchungKurzGetFieldValue(const QString& aFieldName) const;
    QVariant plDynamischeBeanspruchungHeadlineGetFieldValue(const QString& aFieldName) const;
    QVariant plDynamischeBeanspruchungGetFieldValue(const QString& aFieldName) const;
    QVariant ppJITPipeLastenGetFieldValue(const QString& aFieldName) const;
    QVariant ppJITPipeAnkerlasten1GetFieldValue(const QString& aFieldName) const;
    QVariant ppJITPipeAnkerlasten2GetFieldValue(const QString& aFieldName) const;
    QString ppJITPipeBracketLasten1GetFieldAsString(const QString& aFieldName) const;
    QString ppJITPipeBracketLasten2GetFieldAsString(const QString& aFieldName) const;
    QVariant plDynamischeBeanspruchungAnkerGetFieldValue(const QString& aFieldName) const;
    QVariant plDynamischeBeanspruchungLastenGetFieldValue(const QString& aFieldName) const;

    QString ppSystemVariable2GetText(int aPage, int aPageCount) const;

protected:
    virtual void FillAusschreibungstexte() = 0;
    virtual void FillStueckliste() = 0;
    virtual void FillAnkerlasten() = 0;
    virtual void FillBracketEingabe() = 0;
    virtual void FillBracketEingabeKurz() = 0;
    virtual void FillBracketLasten() = 0;
    virtual void FillLasten() = 0;
    virtual void FillDynamischeBeanspruchungAnker() = 0;
    virtual void FillDynamischeBeanspruchungLasten() = 0;
    virtual void FillEingabedaten() = 0;
    virtual void FillGesamtergebnis() = 0;
    virtual void FillNachweise() = 0;
    virtual void FillDynamischeBeanspruchung() = 0;
    virtual void FillDynamischeBeanspruchungKurz() = 0;
    virtual void FillNachweiseKurz() = 0;
    virtual void FillZusammenfassung() = 0;

    // Ours: sets MassgebendeAL and MassgebendeDL of FResult for the whole flow (called by BuildStatik once a
    // result with a governing load position and a channel exist). The base leaves them at -1.
    virtual void SetGoverningIndices() {}
    // The file whose version the footer shows: the program's own.
    virtual QString ProgramFileName() const;

    // The numbered headline of level 1 ("n. text") or 2 ("n.m text"); see the counters in FNumArray.
    QString GetNummerierteUeberschrift(int32_t aLevel, const QString& aText);

    // The frame of a full check section (CheckSectionFrame.cpp). Begin: the level-2 rows bold, the counters
    // and the four arrays emptied, FAllOK set. End: the note under the load table (text 1326 and the shift
    // range, then aLoadNoteEnd) when a design load governs, the note under the anchor-load table (the
    // governing channel's line at two rails, then text 1325) when an anchor governs and hidden under fatigue
    // loading, and the four pipelines' record counts.
    void BeginNachweise();
    void EndNachweise(const QString& aLoadNoteEnd = QString());

    // ---- row builders (ReportRows.cpp). Utilisations and betas are percentages; patterns are the program's
    // own and are filled by FillPattern. A NaN utilisation is never fulfilled.
    void AddPipeRecord(TPipeArray& aList, const QString& aS1, const QString& aS2, const QString& aS3,
                       const QString& aS4, const QString& aS5, int32_t aMaster, int32_t aDetail);
    void AddPipeRecordKurzNachweis(TPipeArrayKurzNachweis& aList, const QString& aS1, const QString& aS2,
                                   double aAuslastung, bool aMarked, int32_t aMaster, int32_t aDetail);
    void AddEingabedaten(const QString& aLabel, const QString& aValue);
    void AddDynamischeBeanspruchungHeadline(const QString& aText);
    void AddDynamischeBeanspruchung(const QString& aText1, const QString& aText2);

    void AddNachweisHeadline1(const QString& aText);
    void AddNachweisHeadline2(const QString& aText);
    void AddKurzHeadline(const QString& aText, double aAuslastung);

    void AddFormelZeile(const QString& aSymbol, const QString& aPattern, const ReportValues& aValues,
                        double aAuslastung);
    void AddFormelZeile10(const QString& aSymbol, const QString& aPattern, const ReportValues& aValues,
                          double aAuslastung);
    void AddNachweisErgebnis(const QString& aText1, const QString& aText2, const TNachweis* aNachweis,
                             bool aListWhenNotPerformed);
    void AddNachweisEntfaellt(const QString& aText1, const QString& aText2, double aAuslastung);
    // The rows of one check: nothing when the selector answers null and the check is not listed; else
    // AddNachweisErgebnis and, when performed, the lines whose condition holds (translated notation).
    void AddCheck(const CheckSpec& aSpec, const QString& aSuffix);
    // The formula lines of aLines whose condition holds, read from aRecord (also for a check whose title row
    // shows another record).
    void AddCheckLines(const std::vector<FormulaLine>& aLines, const TNachweis& aRecord);

    void AddKurzZeile(const QString& aText, const QString& aPattern, const ReportValues& aValues,
                      double aAuslastung);
    // The unit kind of kN in AddKurzVergleich.
    static constexpr uint8_t ukKN = 2;
    void AddKurzVergleich(const QString& aText, const QString& aLabel1, const QString& aLabel2,
                          uint8_t aUnitKind, double aValue1, double aValue2, double aAuslastung);
    void AddKurzVergleichNachweis(const QString& aText, const TNachweis* aNachweis, const QString& aLabel1,
                                  const QString& aLabel2, uint8_t aUnitKind, double aValue1, double aValue2);

    void AddInteraktionPotenz(const QString& aText1, const QString& aText2, double aBetaN, double aBetaV,
                              double aAlpha, double aEta);
    void AddInteraktionPotenzKurz(int32_t aTextId, double aBetaN, double aBetaV, double aAlpha, double aEta);
    void AddInteraktionSumme12(const QString& aText1, const QString& aText2, double aBetaN, double aBetaV,
                               double aEta);
    void AddInteraktionSummeKurz(int32_t aTextId, double aBetaN, double aBetaV, double aEta);
    void AddInteraktionSumme12Kurz(int32_t aTextId, double aBetaN, double aBetaV, double aEta);
    void AddInteraktionSumme12NVyVx(const QString& aText1, const QString& aText2, double aBetaN,
                                    double aBetaVy, double aBetaVx, double aEta);
    void AddInteraktionSumme12NVyVxKurz(int32_t aTextId, double aBetaN, double aBetaVy, double aBetaVx,
                                        double aEta);
    void AddInteraktionPotenzNVyVx(const QString& aText1, const QString& aText2, double aBetaN,
                                   double aBetaVy, double aBetaVx, double aExpN, double aExpVy, double aExpVx,
                                   double aEta, bool aM);
    void AddInteraktionPotenzNVyVx09(const QString& aText1, const QString& aText2, double aBetaN,
                                     double aBetaVy, double aBetaVx, double aExpN, double aExpVy,
                                     double aExpVx, double aEta, bool aM);
    void AddInteraktionPotenzNVyVxKurz(int32_t aTextId, double aBetaN, double aBetaVy, double aBetaVx,
                                       double aExpN, double aExpVy, double aExpVx, double aEta, bool aM);
    void AddInteraktionPotenzNVyVx09Kurz(int32_t aTextId, double aBetaN, double aBetaVy, double aBetaVx,
                                         double aExpN, double aExpVy, double aExpVx, double aEta, bool aM);
    void AddInteraktionEinzelwerteKurz(int32_t aTextId, double aBetaN, double aBetaVy, double aBetaVx,
                                       double aExp, double aEta, bool aM);
    void AddInteraktionEinzelwerteNVyVxKurz(int32_t aTextId, double aBetaN, double aBetaVy, double aBetaVx,
                                            double aEta);
    void AddInteraktionGrenzwert02(const QString& aText1, const QString& aText2, double aBetaN,
                                   double aBetaV);
    void AddInteraktionGrenzwert02Kurz(int32_t aTextId, double aBetaN, double aBetaV);
    void AddInteraktionQuerkraftSumme(const QString& aText1, const QString& aText2, double aBetaN,
                                      double aBetaVy, double aBetaVx, double aEta);
    void AddInteraktionQuerkraftSummeKurz(int32_t aTextId, double aBetaN, double aBetaVy, double aBetaVx,
                                          double aEta);
    void AddInteraktionLaengsschub(const QString& aText1, const QString& aText2, double aBetaN,
                                   double aBetaVy, double aBetaVx, double aAlpha, double aEta);
    void AddInteraktionLaengsschubUnendlich(const QString& aText1, const QString& aText2, double aBetaN,
                                            double aBetaVy, double aBetaVx, double aAlpha);
    void AddInteraktionLaengsschubKurz(int32_t aTextId, double aAlpha, double aEta);
    void AddInteraktionLaengsschubUnendlichKurz(int32_t aTextId, double aAlpha);

    bool IsAuslastungOK(double aAuslastung) const;
    double GetSeismikFaktor() const;
    QString GetSeismikFaktorText() const;
    QString GetVergleichszeichen(double aValue1, double aValue2) const;
    QString GetLaengeText(const QString& aLabel, bool aHasValue, const LengthRecord& aLength) const;
    QString GetXLaengeText(const QString& aLabel, bool aHasValue, const XLengthRecord& aLength) const;
    bool ShowNichtMassgebendeNachweise() const;
    bool PositionHasLaengslast() const;
    bool IsBetondeckungKleinerProfilhoehe() const;

    // The row notation (X_{s}, X^{s}, X^{t}_{s}, X_{s}^{t}, ¶) as RTF fragments of FRTF.
    QString Notation(const QString& aText) const;
    // A language text bound for a rich-text cell, escaped; with values, the escaped text filled as a language
    // pattern (the values may be fragments).
    QString RichResText(int32_t aId) const;
    QString RichResText(int32_t aId, const ReportValues& aValues) const;
    // The verdict of the summary: text 1356 with the maximum in text 1586 (or 1626 when the 105 % option
    // accepted it) and text 1628 when the concrete pressure fails; text 1357 unless FAllOK holds and the
    // maximum itself is fulfilled.
    QString GetZusammenfassungVerdict(double aMaximum, bool aConcreteOK) const;

    // ---- rows every family shares (ProjectRows.cpp). The tender texts and the part list of every position
    // of the project under the title text aTitleId, with their captions and record count; the overall-result
    // row of the governing load position; the row of text 1628 when its concrete pressure fails (no check
    // record: within the limit).
    void FillProjectTenderTexts(int32_t aTitleId);
    void FillProjectPartList(int32_t aTitleId);
    void AddGesamtergebnisZeile();
    void AddBetondruckZeile();
    bool IsBetondruckOK() const;
    // The bracket rows of every family (BracketRows.cpp), in the family's style: the bracket input (nothing
    // for a position without bracket), its short form in the input data, the bracket load section.
    void FillBracketRows(const BracketStyle& aStyle);
    void FillBracketRowsKurz(const BracketStyle& aStyle);
    void FillBracketLoadSection(const BracketStyle& aStyle);

    // ---- what the families of the design-action notation (AS 5216, EN 1992-4, European, Hong Kong) write
    // alike, in the notation of aProfile (ActionLoadTables.cpp): the anchor-load headline (text aHeadlineId,
    // numbered) with the captions of the first anchor table; the load-point table (count, sub-headline by
    // fatigue and seismic category, captions); the captions of the two fatigue tables; the bracket style
    // (load labels, sub-headline 1616, load captions N^{aCaptionIndex}, V^{aCaptionIndex,y}, ...).
    void FillAnkerlastenCaptions(const ReportProfile& aProfile, int32_t aHeadlineId);
    void FillLastpunkte(const ReportProfile& aProfile);
    void FillDynamischeAnkerCaptions(const ReportProfile& aProfile);
    void FillDynamischeLastenCaptions(const ReportProfile& aProfile);
    BracketStyle ActionBracketStyle(const ReportProfile& aProfile, const QString& aCaptionIndex) const;
    QString ColumnCaption(const QString& aFragment, bool aCentred = false) const;
    // The captions x, N^{aN}, V^{aVy}, V^{aVx} of the columns 2 to 5 named aPrefix + number.
    void SetValueCaptions(const ReportProfile& aProfile, const QString& aPrefix, const QString& aN,
                          const QString& aVy, const QString& aVx);
    // The input-data rows of these families (InputDataRows.cpp), in the order of the input data.
    void AddKanalZeile();
    void AddSchraubeZeile(); // nothing without a bolt
    // The approval row (only with an approval reference) and the design-method row: the design basis text,
    // then ", " and the method when there is one. The texts are rich-text fragments.
    void AddBemessungZeilen(int32_t aBasisId, const QString& aApproval, const QString& aMethod);
    // Embedment depth, or the rebar anchor's length (and with aDiameter its diameter) from aRebarAnchorData;
    // the rebar-tail row.
    void AddVerankerungZeilen(const TCustomDBRailData_EU* aRebarAnchorData, bool aDiameter = true);
    void AddMontageZeilen(); // installation and, for two rails, the slotted hole
    // The concrete row, aStrengthIndex: f_{c} or f_{ck}; aCube adds f_{ck,cube} after it.
    void AddBetonZeile(const QString& aStrengthIndex, bool aCube = false);
    void AddBewehrungZeilen(bool aWithShare); // surface and tension reinforcement
    void AddBrandZeile();                     // nothing without a fire-resistance duration
    // The value of the one shear-reinforcement row (across the channel; the QEV note at the QEV brackets).
    QString SchubbewehrungText() const;
    QString QEVHinweis() const;
    // "l = …" of an anchorage length, with its share of the full development length when given.
    QString Verankerungslaenge(const LengthRecord& aLength, const LengthRecord* aFullLength) const;
    QString StabWort(const TCustomShear& aShear) const; // hook / stirrup or bars
    QString Herstellerverfahren() const;                // the manufacturer's design method
    // The bolt the printed result was calculated with (the result's bolt GUID; FScrew when the result names
    // none), for the bolt checks; null when the catalog has no such bolt. The input rows keep FScrew, the
    // bolt the user chose.
    const TDBScrew* CalculatedScrew() const;

    // The pictures of the current position from the picture source; null pictures without one.
    report::Picture CreateBitmap2DOben(int32_t aWidth, int32_t aHeight) const;
    report::Picture CreateBitmap2DErgebnis(int32_t aWidth, int32_t aHeight) const;
    report::Picture CreateBitmap2DSeite(int32_t aWidth, int32_t aHeight) const;
    report::Picture CreateBitmap3D(int32_t aWidth, int32_t aHeight) const;
    void DrawGeometrieBild();
    void DrawBracketBilder();

    // Layout access by name (raises when the layout has no such component).
    report::Component& Element(const QString& aName) const;
    report::Pipeline& Pipe(const QString& aName) const;
    void SetCaption(const QString& aLabel, const QString& aText) const;
    void SetRichText(const QString& aRichText, const QString& aDocument) const;
    void SetVisible(const QString& aName, bool aVisible) const;
    // A load table without a caption of its own: its five column captions aPrefix1 .. aPrefix5 at the top
    // of its title band aTitleBand, which shrinks to their row, so the first row follows them directly.
    void MoveCaptionsToTopOfBand(const QString& aPrefix, const QString& aTitleBand) const;
    // The RTF document at size 20 of a fragment.
    QString Rich(const QString& aFragment) const;

    std::unique_ptr<report::Report> FppReportMain;

    TReportPictureSource* FDrawingPanel = nullptr;
    TZeltorRegistry FRegistry;
    std::array<int32_t, 2> FNumArray{};
    bool FAllOK = false;
    TCalculationResult FResult;
    TDBRail* FRail = nullptr;
    TDBScrew* FScrew = nullptr;
    TReportType FReportType = rtLang;
    std::unique_ptr<TRTF> FRTF;
    int32_t Fn1 = 0, Fn2 = 0, Fn3 = 0;
    TPipeArray FStueckliste;
    TPipeArray FEingabeArray;
    TPipeArray FGesamtErgArray;
    TPipeArray FNachweis1Array, FNachweis2Array, FNachweis3Array, FNachweis4Array;
    TPipeArray FZusFassungArray;
    TPipeArray FBracketEingabeArray;
    TPipeArray FBracketEingabeSchraubenArray;
    TPipeArray FBracketEinwirkungArray;
    TPipeArrayKurzNachweis FNachweisKurz1Array, FNachweisKurz2Array;
    TPipeArrayDynamischeBeanspruchungHeadline FDynamischeBeanspruchungHeadline;
    TPipeArrayDynamischeBeanspruchung FDynamischeBeanspruchung;
    TPipeArray FDynamischeBeanspruchungKurz;

private:
    void bindPipelines();
    void BuildStatik();
    void BuildAusschreibungstexte();
    void BuildStueckliste();
    void BuildEingabedaten();
    void BuildGesamtergebnis();
    void BuildBracketEingabeKurz();
    void BuildLasten();
    void BuildDynamischeBeanspruchungLasten();
    void BuildBracketEingabe();
    void BuildBracketSchrauben();
    void AddBracketSchraube(const QString& aNumber, const QString& aDistance);
    void BuildBracketLasten();
    void BuildAnkerlasten();
    void BuildDynamischeBeanspruchungAnker();
    void BuildNachweise();
    void BuildDynamischeBeanspruchung();
    void BuildNachweiseKurz();
    void BuildDynamischeBeanspruchungKurz();
    void BuildZusammenfassung();
    void ResetPipelines();
    void FillHeader();
    void FillFooter();
    void ppImgHeaderPrint(report::Image& aImage);
    void drawPicture(const QString& aImage,
                     report::Picture (TDataModulReportBase::*aCreate)(int32_t, int32_t) const);

    // One cell of a load table (six columns) or of a fatigue table (five) of the load position's anchor or
    // design loads; the marker shows on aMarkedRow only when aLS is the governing load position.
    QString loadTableCell(const QString& aPipeline, const QString& aFieldName, const TCustomLaststellung* aLS,
                          bool aAnchors, bool aFatigue, int32_t aMarkedRow, const QString& aMarker) const;

    // The level-3 row of a full interaction builder, with the not-applicable line when aNotApplicable (then
    // false); the line "η" of a builder, clearing FAllOK when Eta is over the limit (aTen: AddFormelZeile10).
    bool openInteraktion(const QString& aText1, const QString& aText2, bool aNotApplicable);
    void addEtaZeile(const QString& aPattern, const ReportValues& aValues, double aEta, bool aTen = false);
    // The short interaction row of two betas: nothing for a zero Eta, the single-term form when one beta is
    // zero, otherwise the pattern with its values; FAllOK cleared when Eta is over the limit.
    void addKurzZweiBeta(int32_t aTextId, double aBetaN, double aBetaV, double aEta, const QString& aPattern,
                         const ReportValues& aValues);

    // The same for three betas: the single-term forms when two of them are zero (N with the M form).
    void addKurzDreiBeta(int32_t aTextId, double aBetaN, double aBetaVy, double aBetaVx, double aEta, bool aM,
                         const QString& aPattern, const ReportValues& aValues);

    bool FHeaderLogoLoaded = false;
};

// The position the reports are written for: dmZRB's current one (null without a data module or position).
TZRBPosition* ReportedPosition();

// The version of a file of ours as four numbers (from its ".fastrion_version" section "a.b.c.d"); false,
// leaving the outputs untouched, when the file has none.
bool GetFileVersionNumbers(const QString& aFileName, uint16_t& aMajor, uint16_t& aMinor, uint16_t& aRelease,
                           uint16_t& aBuild);
// "a.b.c.d", or an empty text for a file without version.
QString GetFileVersionString(const QString& aFileName);
