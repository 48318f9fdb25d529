/*
 * Declares the in-memory form of a version 1 save: a tree with the save at the root, a list of
 * positions below it, and for each position a fixed set of records, some of which own lists. The
 * classes are plain data with public members, and unique_ptr makes each parent the sole owner of
 * its children. The persistence layer fills and reads the tree through the declarePersistType
 * overloads at the end. Version 2 uses many of these records as parents and walks the whole tree
 * when it converts an old save, so a change here can affect both schemas.
 */
#pragma once
// Project-file schema version 1: flat copies of a project and its positions, stored by their fields (the
// field names are the JSON keys, misspellings included). Files of this schema carry the version 0.
#include "foundation/CommonTypeDefs.h"
#include "foundation/CustomUnitsRecords.h"
#include "foundation/OwnCustomUnits.h"
#include "foundation/ZeltorTypeDefs.h"
#include "persistence/CustomParameterSave.h"
#include "persistence/PersistScalars.h"

#include <memory>
#include <vector>

// Fds and Ffyk are held once per reinforcement record, so parts described by the same record
// cannot differ in them.
class TCustomReinforcement_IOV1 : public TCustomParameter_IO {
public:
    LengthRecord Fds;
    StressRecord Ffyk;
};

// Covers two things that version 2 keeps apart. FVorhanden becomes the enabled flag of the area
// record and FSpaltbewehrung that of the splitting record; Fds and Ffyk go to both, Fs to the area
// record only.
class TReinforcement_IOV1 : public TCustomReinforcement_IOV1 {
public:
    bool FSpaltbewehrung = false;
    bool FVorhanden = false;
    bool FBuegelVorhanden = false;
    LengthRecord Fs;
};

class TReinforcementShear_IOV1 : public TCustomReinforcement_IOV1 {
public:
    TVerbundbereich FVB = VBI;
    // Decides in convertShear which of the version 2 records are switched on. The default rtbNone
    // leaves both Y records disabled.
    TReinforcementTypeShearZulage FTypZulage = rtbNone;
    XLengthRecord Fa;
    LengthRecord Fdsl;
    uint8_t FAnzahlProBolzen = 0;
    TReinforcementTypeShear FTypStabHaken = rtsStab;
    TBemessungsvorschrift FBemessungsvorschrift = bvCEN;
    // Read by the conversion only when FTypZulage is rtbRegular, where it becomes FHasBuegel; with
    // rtbZulage that flag is set to false whatever stands here.
    bool FHasZulage = false;
    bool FHasRandstab = false;
};

class TReinforcementTension_IOV1 : public TCustomReinforcement_IOV1 {
public:
    TVerbundbereich FVB = VBI;
    // Conversion to version 2 keeps just one distinction: rttZulage gives an enabled record, any
    // other value a disabled one.
    TReinforcementTypeTension FReinforcementType = rttNone;
    // Stored in eight bits without a sign, so the range is 0 to 255 and a larger number would
    // wrap: 256 becomes 0.
    uint8_t FAnzahlProBolzen = 0;
    TZugBuegelForm FBuegelForm = zbfWinkelBuegl;
};

class TEinstellungen_IOV1 : public TCustomParameter_IO {
public:
    double FEStahlDurchEBeton = 0;
    int32_t FLanguageID = 0;
    TProductMode FBemessungsverfahren = pmEurope;
    bool FIsUserhef = false;
    LengthRecord FUserhef;
};

class TChannel_IOV1 : public TCustomParameter_IO {
public:
    QString FScrew;
    TRailMaterial FRailMaterial = rmst;
    QString FTyp;
    TChannelLength FChannelLength = clStandard;
    bool FEinzelSchiene = false;
    bool FUserAnkeranzahl = false;
    XLengthRecord FLaenge;
    int32_t FAnkeranzahl = 0;
    LengthRecord FAbstand;
    TQEVStabtyp FQEVStabtyp = None;
};

// Each of the four FC members has its own FHas flag beside it. Their types differ: the FC2 pair is
// XLengthRecord and the FC1 pair LengthRecord, so do not take the type of one from another.
class TGeometry_IOV1 : public TCustomParameter_IO {
public:
    XLengthRecord FAbstand;
    bool FAbstandsmontage = false;
    TChannelPosition FChannelPosition = cpDecke;
    LengthRecord FBetondeckung;
    XLengthRecord FC2_2Schiene;
    bool FHasC2_2 = false;
    XLengthRecord FC2_1Schiene;
    LengthRecord FC1_2Schiene;
    bool FHasC2_1 = false;
    bool FHasC1_2 = false;
    LengthRecord FC1_1Schiene;
    bool FHasC1_1 = false;
    XLengthRecord FAnbauteildicke;
    double FAlphaM = 0;
    LengthRecord FBetonDicke;
};

class TMaterial_IOV1 : public TCustomParameter_IO {
public:
    bool FGerissen = false;
    TBetonGuete FBetonguete = bgC12_15;
    DensityRecord FBetonRohdichte;
    // The member name is also the key in the JSON, so correcting its spelling would stop existing
    // saves from matching it.
    TLightweightConcreteType FLightWeightContreteType = ctSandLightweight;
};

class TLoad_IO : public TCustomParameter_IO {
public:
    ForceRecord FVxq;
    ForceRecord FVyq;
    ForceRecord FNdesign;
    ForceRecord FNg;
    ForceRecord FVxdesign;
    XLengthRecord Fx;
    ForceRecord FVydesign;
    ForceRecord FDeltaNek;
    ForceRecord FVxg;
    ForceRecord FVyg;
    ForceRecord FDeltaNEdesign;
    ForceRecord FNq;
};

// Object list of loads; its three values are written after "@Items".
class TLoadList_IO {
public:
    std::vector<std::unique_ptr<TLoad_IO>> FItems;
    XLengthRecord FDistanceLoads;
    XLengthRecord FToleranz;
    // A value of its own, not derived from FItems.size(). Code that adds or removes loads has to
    // set it where the two should agree.
    uint8_t FNumberOfLoads = 0;

    TLoad_IO* NewItem();
};

// The destructor releases FLoads and, through it, the loads themselves. Because of that unique_ptr
// the class cannot be copied; convertPosition goes through the JSON instead.
class TChannelLoad_IOV1 : public TCustomParameter_IO {
public:
    TChannelLoad_IOV1();
    ~TChannelLoad_IOV1() override;

    int32_t FLastwechselzahl = 0;
    bool FDruckleiste = false;
    double FSeismicValue = 0;
    TSeismicType FSeismicType = seiNone;
    double FGammaq = 0;
    bool FIsVereinfachterNachweis = false;
    double FGammaFfat = 0;
    bool FDynamischeBelastung = false;
    bool FVerschiebebereich = false;
    TBeflammungsrichtung FBrandbeanspruchungTyp = brEinseitig;
    TFeuerwiderstandsdauer FFeuerwiderstandsdauer = fwdNone;
    TSeismicKategorieType FSeismicKategorieType = seikNone;
    bool FBemessungslasten = false;
    TLoadType FLoadType = ltSingle;
    double FGammag = 0;
    std::unique_ptr<TLoadList_IO> FLoads;
};

class TBracketScrewPosition_IOV1 : public TCustomParameter_IO {
public:
    XLengthRecord Fx;
};

// Shared by both schemas: TBracket_IOV2 inherits the member that holds this list.
class TBracketScrewPositionList_IOV1 {
public:
    std::vector<std::unique_ptr<TBracketScrewPosition_IOV1>> FItems;
    TBracketScrewPosition_IOV1* NewItem();
};

class TBracket_IOV1 : public TCustomParameter_IO {
public:
    TBracket_IOV1();
    ~TBracket_IOV1() override;

    LengthRecord Fbp;
    LengthRecord Fcp;
    LengthRecord Fh;
    ForceRecord FN;
    XLengthRecord FstartX;
    XLengthRecord Fb;
    LengthRecord Fz1;
    XLengthRecord Fa;
    LengthRecord FPhase;
    ForceRecord FVz;
    XLengthRecord Fx1;
    LengthRecord FDM;
    LengthRecord Fy1;
    LengthRecord FUe;
    ForceRecord FVy;
    LengthRecord Fd;
    std::unique_ptr<TBracketScrewPositionList_IOV1> FBracketScrewPositionList;
    MomentRecord FMz;
    MomentRecord FMx;
    MomentRecord FMy;
    LengthRecord Fhp;
    TLanglochType FLanglochType = lltnone;
};

// Has no members of its own, yet is a separate type so that the result list has an element type
// with a persistent name.
class TResult_IOV1 : public TCustomParameter_IO {};

class TResultList_IOV1 {
public:
    std::vector<std::unique_ptr<TResult_IOV1>> FItems;
    void AddResult();
};

class TRevitData_IOV1 : public TCustomParameter_IO {
public:
    QString FFilePath;
    QString FRevitVersion;
    int32_t FElementId = 0;
    QString FElementName;
    QString FFamilyName;
    QString FHost;
    QString FScheduleLevel;
};

class TLaengszug_IOV1 : public TCustomParameter_IO {
public:
    bool FIsTR17080 = false;
};

// The pointers are set by the constructor and conversion code relies on them being non-null.
// Replace a sub-record by another object if needed, but do not reset it to null.
class TPosition_IOV1 : public TCustomParameter_IO {
public:
    TPosition_IOV1();
    ~TPosition_IOV1() override;

    int32_t FAnzahl = 0;
    // Text and not a number, so it need not be numeric or unique.
    QString FNumber;
    std::unique_ptr<TReinforcement_IOV1> FReinforcement;
    std::unique_ptr<TEinstellungen_IOV1> FEinstellungen;
    std::unique_ptr<TChannel_IOV1> FChannel;
    std::unique_ptr<TGeometry_IOV1> FGeometry;
    std::unique_ptr<TMaterial_IOV1> FMaterial;
    std::unique_ptr<TChannelLoad_IOV1> FChannelLoad;
    std::unique_ptr<TReinforcementShear_IOV1> FReinforcementShear;
    std::unique_ptr<TReinforcementTension_IOV1> FReinforcementTension;
    std::unique_ptr<TBracket_IOV1> FBracket;
    std::unique_ptr<TResultList_IOV1> FResults;
    std::unique_ptr<TRevitData_IOV1> FRevitData;
    std::unique_ptr<TLaengszug_IOV1> FLaengszug;
};

// Offers no method to add an entry, unlike TPositionList_IOV2. Entries may be null as far as the
// type goes, and the version 2 conversion skips such entries.
class TPositionList_IOV1 {
public:
    std::vector<std::unique_ptr<TPosition_IOV1>> FItems;
};

class TParameterSave_V1 : public TParameterSave_V0 {
public:
    TParameterSave_V1();
    ~TParameterSave_V1() override;

    QString FBauteil;
    QString FBauvorhaben;
    QString FProjektnummer;
    QString FAnschrift;
    QString FBearbeiter;
    TDate FDate;
    // Created empty by the constructor. The version 2 conversion goes through this pointer without
    // a check, so it must not be null at that point.
    std::unique_ptr<TPositionList_IOV1> FPositions;
    int32_t FCurrentPositionID = 0;

    // Any save object, by a copy of its JSON text.
    virtual bool ConvertFromOlderVersion(const TCustomParameterSave& aOlder);

protected:
    // Overrides the hook of the base class to name the schema that comes before this one.
    TLoadFileResult LoadFromOlderVersion(TPersistValue_Object* aJsonObjectProxy) override;
};

// One overload for each class of this header, picked by the template argument of the builder. A
// new class needs its overload here, a definition in the source and an entry in the type list of
// RegisterParameterSaveTypes, where all of these appear.
void declarePersistType(persistence::TypeBuilder<TCustomReinforcement_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TReinforcement_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TReinforcementShear_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TReinforcementTension_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TEinstellungen_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TChannel_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TGeometry_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TMaterial_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TLoad_IO>& t);
void declarePersistType(persistence::TypeBuilder<TLoadList_IO>& t);
void declarePersistType(persistence::TypeBuilder<TChannelLoad_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TBracketScrewPosition_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TBracketScrewPositionList_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TBracket_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TResult_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TResultList_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TRevitData_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TLaengszug_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TPosition_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TPositionList_IOV1>& t);
void declarePersistType(persistence::TypeBuilder<TParameterSave_V1>& t);
