/*
 * Builds a position from its owned parts, gives it the defaults of a design code, adapts it when
 * the code changes, saves it as a JSON document and manages the list of positions. Initialising
 * stores the design code in FEinstellungen first, because the later steps read it back through
 * GetProductMode to choose bar types and reinforcement sizes. Default values come from constant
 * tables, one row per group of codes, while the yield strengths come from the settings record. The
 * list owns its positions and reports each one to dmZRB before freeing it, so the data module
 * never keeps a dangling current position.
 */
#include "model/ZRBPosition.h"

#include "model/ModelErrors.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ParameterRevit.h"
#include "model/ZRBDataModule.h"
#include "model/ZeltorRegistryOptions.h"
#include "persistence/FoundationRecords.h"
#include "persistence/PersistJson.h"

#include <algorithm>

namespace {

// InitPosition stores this id in FTyp, and FindChannelResult later uses FTyp as the key into the
// result list.
const QString kDefaultChannelType = QStringLiteral("{83B21312-1B3E-407C-A61C-C3964840D82C}");

// A length of the defaults tables: millimetres, or inches for US imperial.
struct Len {
    // The unit travels with the number and nothing is converted: in(0.4) becomes a record of 0.4
    // inches, not 10.16 mm. There are two conversions because some target fields are LengthRecord
    // and others XLengthRecord, each with its own unit enumeration.
    double value;
    bool inch;
    LengthRecord length() const { return LengthRecord(value, inch ? lu_in : lu_mm); }
    XLengthRecord xlength() const {
        return XLengthRecord(value, inch ? OwnCustomUnits::lu_in : OwnCustomUnits::lu_mm);
    }
};
constexpr Len mm(double v) {
    return {v, false};
}
constexpr Len in(double v) {
    return {v, true};
}

// The design-code dependent inputs of a new position.
struct CodeDefaults {
    // The rows below fill these members by position, so two lengths swapped here or in a row would
    // still compile. c1 and c2 each serve both edges of their direction.
    Len anbauteildicke, betondicke, betondeckung, c1, c2, laenge, abstand;
    TBetonGuete betonguete;
    double rohdichte, gammag, gammaq;
    TSeismicKategorieType seismicKategorie;
    bool vereinfachterNachweis;
};

// Row for the codes that codeDefaults does not list by name.
const CodeDefaults kMetric{mm(10),   mm(240), mm(25), mm(500), mm(750),  mm(300), mm(400),
                           bgC30_37, 1600,    1.35,   1.5,     seikNone, false};
// Rounded inch values rather than a conversion of the metric rows: 10 in of concrete is 254 mm,
// against 240 mm in kUSMetric.
const CodeDefaults kUSImperial{in(0.4),   in(10), in(0.8), in(20), in(30), in(12), in(16),
                               bgPsi2500, 0,      1.2,     1.6,    seikAB, true};
const CodeDefaults kUSMetric{mm(10),    mm(240), mm(20), mm(500), mm(500), mm(300), mm(400),
                             bgPsi2500, 0,       1.2,    1.6,     seikAB,  true};
// Differs from kUSMetric in the concrete grade only.
const CodeDefaults kCanada{mm(10),  mm(240), mm(20), mm(500), mm(500), mm(300), mm(400),
                           bg30Mpa, 0,       1.2,    1.6,     seikAB,  true};

// Null means that the code has no row, and InitPosition then leaves the table-driven fields as
// they were. The default branch also serves pmAustralia, which has a row of its own only among the
// reinforcement sizes.
const CodeDefaults* codeDefaults(TProductMode m) {
    switch (m) {
    case pmUSA_imperial:
        return &kUSImperial;
    case pmUSA_metric:
        return &kUSMetric;
    case pmCanada:
        return &kCanada;
    case pmEN1992_4:
        return nullptr;
    default:
        return &kMetric;
    }
}

// The reinforcement sizes of a new position per design code.
struct ReinforcementDefaults {
    Len surfaceDs, surfaceS, tensionDs, regularDsl, regularDs, regularA;
};

// The rows are static, so the returned pointer stays valid. The US metric bars are the inch bars
// in millimetres (0.375 in = 9.525 mm, 0.5 in = 12.7 mm), but the spacings are rounded: 150 mm
// against 6 in = 152.4 mm.
const ReinforcementDefaults* reinforcementDefaults(TProductMode m) {
    static const ReinforcementDefaults kEurope{mm(8), mm(150), mm(8), mm(12), mm(8), mm(75)};
    static const ReinforcementDefaults kAustralia{mm(12), mm(150), mm(8), mm(12), mm(8), mm(75)};
    static const ReinforcementDefaults kImperial{in(0.375), in(6), in(0.375), in(0.5), in(0.375), in(3)};
    static const ReinforcementDefaults kUSMetricBars{mm(9.525), mm(150),   mm(9.525),
                                                     mm(12.7),  mm(9.525), mm(75)};
    static const ReinforcementDefaults kCanadaBars{mm(11.3), mm(150), mm(11.3), mm(16), mm(11.3), mm(75)};
    switch (m) {
    case pmAustralia:
        return &kAustralia;
    case pmUSA_imperial:
        return &kImperial;
    case pmUSA_metric:
        return &kUSMetricBars;
    case pmCanada:
        return &kCanadaBars;
    case pmEN1992_4:
        return nullptr;
    default:
        return &kEurope;
    }
}

// Reads the registry on each call, so a caller that makes many positions should load the record
// once and pass it on.
TZeltorRegistry loadSettings() {
    TZeltorRegistry settings;
    settings.LoadFromRegistry();
    return settings;
}

template <class Part>
void assignPart(const std::unique_ptr<Part>& target, const std::unique_ptr<Part>& source) {
    // Copies into the existing part instead of replacing it, so references to the target's parts
    // stay valid. Neither pointer may be null.
    target->Assign(*source);
}

// Appends a new position that InitPosition(aDefaults) gives its defaults.
template <class Defaults>
TZRBPosition* appendInitialised(std::vector<std::unique_ptr<TZRBPosition>>& aItems,
                                const Defaults& aDefaults) {
    // The position joins the list only after its defaults are set, so an exception in InitPosition
    // leaves the list unchanged. The returned pointer survives later growth of the vector, because
    // the vector moves only the owning pointers.
    auto position = std::make_unique<TZRBPosition>();
    position->InitPosition(aDefaults);
    aItems.push_back(std::move(position));
    return aItems.back().get();
}

// ToJSON and FromJSON share the instance options, so that a document is read under the same
// settings it was written with; the save options matter for writing only.
constexpr uint32_t kDocumentInstanceOptions = 0x02010101;
constexpr uint16_t kDocumentSaveOptions = 0x0001;

// The document carries an infinite value (a utilisation whose resistance is 0) as "Infinity" or "-Infinity",
// which null could not tell from NaN; NaN stays null.
TPersistOptions documentEngineOptions() {
    // Works on a copy, so the global options keep their own treatment of infinity.
    TPersistOptions options = GlobalPersistOptions();
    options.PersistInfinityAsString = true;
    return options;
}

} // namespace

// Creates every part at once; the accessors, Assign and the initialisers dereference them without
// a null check.
TZRBPosition::TZRBPosition() {
    FEinstellungen = std::make_unique<TParameterEinstellungen>();
    FReinforcementArea = std::make_unique<TParameterReinforcementArea>();
    FReinforcementShear = std::make_unique<TParameterReinforcementShear>();
    FReinforcementTension = std::make_unique<TParameterReinforcementTension>();
    FReinforcementSplitting = std::make_unique<TParameterReinforcementSplitting>();
    FChannel = std::make_unique<TParameterChannel>();
    FGeometry = std::make_unique<TParameterGeometry>();
    FMaterial = std::make_unique<TParameterMaterial>();
    FLoads = std::make_unique<TParameterChannelLoad>();
    FBracket = std::make_unique<TParameterBracket>();
    FResult = std::make_unique<TZRBResult>();
    FRevit = std::make_unique<TParameterRevit>();
    FLaengszug = std::make_unique<TParameterLaengszug>();
}

// Defined here because the header only forward-declares the parts, and unique_ptr needs their
// complete types to delete them.
TZRBPosition::~TZRBPosition() = default;

// A source of another class, or the position itself, is ignored without an error. The design code
// arrives with FEinstellungen and SetProductMode is not run, so the inputs are taken over exactly
// as the source holds them.
void TZRBPosition::Assign(const TCustomParameter& aSource) {
    const auto* source = dynamic_cast<const TZRBPosition*>(&aSource);
    if (!source || source == this) return;
    FAnzahl = source->FAnzahl;
    FNumber = source->FNumber;
    assignPart(FReinforcementArea, source->FReinforcementArea);
    assignPart(FEinstellungen, source->FEinstellungen);
    assignPart(FChannel, source->FChannel);
    assignPart(FGeometry, source->FGeometry);
    assignPart(FMaterial, source->FMaterial);
    assignPart(FLoads, source->FLoads);
    assignPart(FReinforcementShear, source->FReinforcementShear);
    assignPart(FReinforcementTension, source->FReinforcementTension);
    assignPart(FReinforcementSplitting, source->FReinforcementSplitting);
    assignPart(FBracket, source->FBracket);
    assignPart(FResult, source->FResult);
    assignPart(FRevit, source->FRevit);
    assignPart(FLaengszug, source->FLaengszug);
}

void TZRBPosition::InitPosition() {
    InitPosition(loadSettings());
}

// The design code is the record's Bemessung value, cast without a range check.
void TZRBPosition::InitPosition(const TZeltorRegistry& aSettings) {
    InitPosition(TProductMode(aSettings.Bemessung), aSettings);
}

// The caller chooses the design code, but the settings are still read, because InitReinforcement
// takes the yield strengths from them.
void TZRBPosition::InitPosition(TProductMode aProductMode) {
    InitPosition(aProductMode, loadSettings());
}

// Stores the code directly instead of through SetProductMode, so FProductModeOld keeps its value.
// This must come first: InitQEVStabTyp and InitReinforcement below read the code from
// FEinstellungen.
void TZRBPosition::InitPosition(TProductMode aProductMode, const TZeltorRegistry& aSettings) {
    FEinstellungen->SetBemessungsverfahren(aProductMode);
    FEinstellungen->FIsUserhef = false;
    FEinstellungen->FUserhef = LengthRecord(100, lu_mm);

    FChannel->FRailMaterial = rmst;
    FChannel->FEinzelSchiene = false;
    FChannel->FChannelLength = clStandard;
    FChannel->FTyp = kDefaultChannelType;
    FChannel->FUserAnkeranzahl = false;

    // For a code without a row (pmEN1992_4) this block is skipped: a new position keeps its
    // constructed values here, and one initialised again keeps its previous inputs.
    if (const CodeDefaults* d = codeDefaults(aProductMode)) {
        TParameterGeometry& g = *FGeometry;
        g.FAnbauteildicke = d->anbauteildicke.xlength();
        g.FBetonDicke = d->betondicke.length();
        g.FBetondeckung = d->betondeckung.length();
        g.FHasC1_1 = g.FHasC1_2 = g.FHasC2_1 = g.FHasC2_2 = false;
        g.FC1_1Schiene = g.FC1_2Schiene = d->c1.length();
        g.FC2_1Schiene = g.FC2_2Schiene = d->c2.xlength();

        FMaterial->FBetonguete = d->betonguete;
        FMaterial->FBetonRohdichte = DensityRecord(d->rohdichte, du_kg_m3);
        FMaterial->FGerissen = true;

        TParameterChannelLoad& l = *FLoads;
        l.SetLoadType(ltSingle);
        l.FGammag = d->gammag;
        l.FGammaq = d->gammaq;
        l.FGammaFfat = 1.2;
        l.FBemessungslasten = true;
        l.FSeismicKategorieType = d->seismicKategorie;
        l.FSeismicType = seiNone;
        l.FFeuerwiderstandsdauer = fwdNone;
        l.FBrandbeanspruchungTyp = brEinseitig;
        l.FIsVereinfachterNachweis = d->vereinfachterNachweis;
        l.FLastwechselzahl = 2000000;

        FChannel->FLaenge = d->laenge.xlength();
        FChannel->FAbstand = d->abstand.length();
    }

    // From here on the steps run for every design code, with or without a row in the table.
    InitQEVStabTyp();
    InitReinforcement(aSettings);

    FGeometry->FChannelPosition = cpWand;
    FGeometry->FAbstandsmontage = false;
    // A zero distance, carried in the display unit current at this moment.
    FGeometry->FAbstand = XLengthRecord(0, XLengthRecord::GetGlobalUnit());
    FGeometry->FAlphaM = 1.0;

    FReinforcementShear->RegularY().FBemessungsvorschrift = bvETAG;

    FLoads->FDynamischeBelastung = false;
    FLoads->FVerschiebebereich = false;

    FLaengszug->InitValues();
}

// SetProductMode does not call this, so after a change of code the bar type stays as it was until
// a caller runs this method.
void TZRBPosition::InitQEVStabTyp() {
    const TProductMode m = GetProductMode();
    if (IsAmericaMode(m))
        FChannel->FQEVStabtyp = QEV_CANStab;
    else if (m == pmAustralia || IsEN1992_4_2018Mode(m))
        FChannel->FQEVStabtyp = QEV_EUStab;
    else
        FChannel->FQEVStabtyp = None;
}

void TZRBPosition::InitReinforcement() {
    InitReinforcement(loadSettings());
}

// Without a row for the code it returns before touching anything, so the reinforcement inputs keep
// their values. Otherwise all reinforcement starts disabled but with usable sizes, and one yield
// strength, looked up for the code, goes to every part that has one.
void TZRBPosition::InitReinforcement(const TZeltorRegistry& settings) {
    const TProductMode m = GetProductMode();
    const ReinforcementDefaults* d = reinforcementDefaults(m);
    if (!d) return;
    const StressRecord fyk = settings.YieldStrength(m);

    TParameterReinforcementArea& area = *FReinforcementArea;
    area.Ffyk = fyk;
    area.Setds(d->surfaceDs.length());
    area.Fs = d->surfaceS.length();
    area.FEnabled = false;

    TParameterReinforcementTension& tension = *FReinforcementTension;
    tension.Ffyk = fyk;
    tension.Setds(d->tensionDs.length());
    tension.FEnabled = false;
    tension.FVerbundbereich = VBI;
    tension.FAnzahlProBolzen = 1;
    tension.FBuegelForm = zbfGeraderBuegel;

    FReinforcementSplitting->FEnabled = false;

    TParameterReinforcementShear& shear = *FReinforcementShear;
    // The X and Y members are cast to their common base so that one loop can set what both
    // directions share; the loop over the regular reinforcement does the same.
    for (TCustomZulage* zulage :
         {static_cast<TCustomZulage*>(&shear.ZulageX()), static_cast<TCustomZulage*>(&shear.ZulageY())}) {
        zulage->Ffyk = fyk;
        zulage->FEnabled = false;
        zulage->FTypStabHaken = rtsHaken;
        zulage->FVerbundbereich = VBI;
        zulage->FAnzahlProBolzen = 1;
    }
    for (TCustomRegular* regular :
         {static_cast<TCustomRegular*>(&shear.RegularX()), static_cast<TCustomRegular*>(&shear.RegularY())}) {
        regular->Ffyk = fyk;
        regular->Setdsl(d->regularDsl.length());
        regular->Setds(d->regularDs.length());
        regular->FEnabled = false;
        regular->FTypStabHaken = rtsHaken;
        regular->FVerbundbereich = VBI;
    }
    // What differs by direction is set separately: Y starts with an edge bar and X without, and Fa
    // is a LengthRecord in X but an XLengthRecord in Y.
    shear.RegularX().Fa = d->regularA.length();
    shear.RegularX().FHasRandstab = false;
    shear.RegularX().FHasBuegel = false;
    shear.RegularY().Fa = d->regularA.xlength();
    shear.RegularY().FHasRandstab = true;
}

TProductMode TZRBPosition::GetProductMode() const {
    return FEinstellungen->FBemessungsverfahren;
}

// Remembers the previous code, then forces the inputs the new code does not allow. The old code is
// overwritten on each call, so setting the same code twice leaves FProductModeOld equal to the
// current one. The order matters: the dynamic flag must be settled before the choice of design
// loads depends on it.
void TZRBPosition::SetProductMode(TProductMode aValue) {
    FProductModeOld = GetProductMode();
    FEinstellungen->SetBemessungsverfahren(aValue);
    TParameterChannelLoad& l = *FLoads;
    if (IsEuropaMode(aValue) || aValue == pmAustralia) {
        l.FSeismicKategorieType = seikNone;
        l.FSeismicType = seiNone;
    }
    if (IsAmericaMode(aValue)) l.FDynamischeBelastung = false;
    // Only pmEurope and the EN 1992-4:2018 codes keep the user's choice here; other codes start
    // from design loads.
    if (aValue != pmEurope && !IsEN1992_4_2018Mode(aValue)) l.FBemessungslasten = true;
    // Dynamic loading overrides the line above and switches design loads off, except for
    // pmHongKong. With pmAustralia and a dynamic load the flag is thus set to true and then to
    // false; for the American codes the dynamic flag is already cleared, so it stays true.
    if (aValue == pmHongKong)
        l.FBemessungslasten = true;
    else if (l.FDynamischeBelastung)
        l.FBemessungslasten = false;
    // All-lightweight concrete is not kept under a European code and becomes sand-lightweight;
    // other types remain.
    if (IsEuropaMode(aValue) && FMaterial->FLightweightConcreteType == ctAllLightweight)
        FMaterial->FLightweightConcreteType = ctSandLightweight;
}

// The channel length must already be set, since the middle is taken from it once: a length of 300
// puts the load at 150, and a later change of length does not move it.
void TZRBPosition::StartLoads(TLoadType aType) {
    FLoads->SetLoadType(aType);
    TLoadList* list = FLoads->LoadList();
    if (aType == ltNonregular && list && list->Count() > 0)
        list->Items(0).Fx.SetValueInGlobalUnit(FChannel->FLaenge.GetValue() / 2, false);
}

// pmEurope and pmHongKong rule it out whatever the other inputs; under the remaining codes it
// depends on the longitudinal option alone.
bool TZRBPosition::CanQEV() const {
    const TProductMode m = GetProductMode();
    if (m == pmEurope || m == pmHongKong) return false;
    return !FLaengszug->FIsTR17080;
}

// Searches by the channel type selected now, so choosing another type changes which result is
// found. Callers must allow for null.
TParameterResult* TZRBPosition::FindChannelResult() const {
    return FResult->FResultList->GetResultByChannelGUID(FChannel->FTyp);
}

// A channel result whose list of load positions is empty counts as no result.
bool TZRBPosition::HasResult() const {
    const TParameterResult* result = FindChannelResult();
    return result && result->FLaststellungList->Count() > 0;
}

QString TZRBPosition::ToJSON() const {
    // The cast is needed because this method is const while persistObjectRef is given a modifiable
    // object, as in FromJSON.
    return TPersist_Json::Object_SaveToJsonString(persistObjectRef(const_cast<TZRBPosition&>(*this)),
                                                  TPersistInstanceOptions::fromInt(kDocumentInstanceOptions),
                                                  TPersistSaveOptions::fromInt(kDocumentSaveOptions),
                                                  documentEngineOptions());
}

bool TZRBPosition::FromJSON(const QString& aValue) {
    return TPersist_Json::Object_LoadFromJsonString(
        aValue, persistObjectRef(*this), TPersistInstanceOptions::fromInt(kDocumentInstanceOptions),
        documentEngineOptions());
}

// ---- TPositions ----

TZRBPosition* TPositions::Items(int aIndex) const {
    // In an empty list the upper bound is -1, so no index passes.
    CheckListIndex(aIndex, Count() - 1);
    return FItems[aIndex].get();
}

namespace {
// A project's position that is freed is no longer the data module's current one.
void forgetFreedPosition(const std::unique_ptr<TZRBPosition>& aPosition) {
    // The check for null lets lists be used and freed while no data module exists.
    if (dmZRB) dmZRB->ForgetPosition(aPosition.get());
}
} // namespace

// Goes through Clear, because destroying FItems alone would free the positions without telling the
// data module.
TPositions::~TPositions() {
    Clear();
}

void TPositions::Delete(int aIndex) {
    CheckListIndex(aIndex, Count() - 1);
    // Must precede the erase, while the pointer still refers to a living position.
    forgetFreedPosition(FItems[size_t(aIndex)]);
    FItems.erase(FItems.begin() + aIndex);
}

// The target index counts in the finished list: in A B C D, Move(0, 2) first leaves B C D and then
// inserts A at 2, giving B C A D. Removing one entry first keeps even aTo = Count - 1 valid, as it
// then means the end. The position itself is not freed, so it stays current if it was.
void TPositions::Move(int aFrom, int aTo) {
    CheckListIndex(aFrom, Count() - 1);
    CheckListIndex(aTo, Count() - 1);
    if (aFrom == aTo) return;
    auto position = std::move(FItems[size_t(aFrom)]);
    FItems.erase(FItems.begin() + aFrom);
    FItems.insert(FItems.begin() + aTo, std::move(position));
}

// Reports all positions before any is freed.
void TPositions::Clear() {
    for (const auto& position : FItems)
        forgetFreedPosition(position);
    FItems.clear();
}

TZRBPosition* TPositions::NewPosition() {
    return NewPosition(Count());
}

// The bound is Count, not Count - 1, so that the index just past the end appends. The settings are
// read anew on each call; the overload taking a settings record avoids that.
TZRBPosition* TPositions::NewPosition(int aIndex) {
    CheckListIndex(aIndex, Count());
    auto position = std::make_unique<TZRBPosition>();
    position->InitPosition();
    return FItems.insert(FItems.begin() + aIndex, std::move(position))->get();
}

TZRBPosition* TPositions::NewPosition(const TZeltorRegistry& aSettings) {
    return appendInitialised(FItems, aSettings);
}

TZRBPosition* TPositions::NewPosition(TProductMode aProductMode) {
    return appendInitialised(FItems, aProductMode);
}

// False for an empty list.
bool TPositions::HasProductMode(TProductMode aProductMode) const {
    return std::any_of(FItems.begin(), FItems.end(),
                       [&](const auto& p) { return p->GetProductMode() == aProductMode; });
}

// Compares the whole designation, case included.
bool TPositions::IsPositionName(const QString& aValue) const {
    return std::any_of(FItems.begin(), FItems.end(), [&](const auto& p) { return p->FNumber == aValue; });
}

// ---- declarations ----

void RegisterPositionTypes() {
    // Besides the position and its list, this names the concrete load classes, since a load list
    // can hold different ones depending on the load type.
    persistence::registerPersistTypes<TZRBPosition, TPositions, TLoad, TLoadList, TLoadSingle, TLoadPair,
                                      TLoadRegular, TLoadNonRegular, TLoadBracket, TBracketScrewPosition>();
    registerResultTypes();
}

// A new field must be added here to be stored in documents, and separately in Assign to be copied.
// The two sets differ: FProductModeOld is stored but not copied. The registered name is part of
// the document format, so renaming it would affect documents that carry the old one.
void declarePersistType(persistence::TypeBuilder<TZRBPosition>& t) {
    t.name(QStringLiteral("ZRBPosition.TZRBPosition")).parent<TCustomParameter>();
    PERSIST_FIELD(t, FEinstellungen);
    PERSIST_FIELD(t, FChannel);
    PERSIST_FIELD(t, FGeometry);
    PERSIST_FIELD(t, FMaterial);
    PERSIST_FIELD(t, FLoads);
    PERSIST_FIELD(t, FReinforcementArea);
    PERSIST_FIELD(t, FReinforcementShear);
    PERSIST_FIELD(t, FReinforcementTension);
    PERSIST_FIELD(t, FReinforcementSplitting);
    PERSIST_FIELD(t, FBracket);
    PERSIST_FIELD(t, FResult);
    PERSIST_FIELD(t, FAnzahl);
    PERSIST_FIELD(t, FNumber);
    PERSIST_FIELD(t, FProductModeOld);
    PERSIST_FIELD(t, FRevit);
    PERSIST_FIELD(t, FLaengszug);
}

// Only the items are declared, so the list is stored as its positions in their current order.
void declarePersistType(persistence::TypeBuilder<TPositions>& t) {
    t.name(QStringLiteral("ZRBPosition.TPositions")).listItems<&TPositions::FItems>();
}
