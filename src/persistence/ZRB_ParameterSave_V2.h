/*
 * Holds a project in memory as typed records that the persistence layer reads and writes by their
 * field names. A TParameterSave_V2 owns the project data and a list of positions; a position in
 * turn owns its reinforcement groups, geometry, material, loads, results and the rest through
 * unique_ptr, so destroying the root frees the tree. Each record type has its own
 * declarePersistType overload at the end, which describes it to the type builder. An older project
 * enters through ConvertFromOlderVersion or the LoadFromOlderVersion override.
 */
#pragma once
// Project-file schema version 2, the version the program writes: the reinforcement groups of a position
// each with its own switch, the shear reinforcement in its four parts. The other parts are those of
// version 1 under new names.
#include "persistence/ZRB_ParameterSave_V1.h"

// Adds the switch to the version 1 group. It starts as false, so a group that nothing has set
// counts as switched off.
class TCustomReinforcement_IOV2 : public TCustomReinforcement_IOV1 {
public:
    bool FEnabled = false;
};

class TReinforcementArea_IOV2 : public TCustomReinforcement_IOV2 {
public:
    LengthRecord Fs;
};

class TReinforcementSplitting_IOV2 : public TCustomReinforcement_IOV2 {};

class TReinforcementTension_IOV2 : public TCustomReinforcement_IOV2 {
public:
    TVerbundbereich FVerbundbereich = VBI;
    uint8_t FAnzahlProBolzen = 0;
    TZugBuegelForm FBuegelForm = zbfWinkelBuegl;
};

// What the four shear parts have in common. Through the base each part also carries its own
// FEnabled, apart from the one of the group that owns it.
class TCustomShearIO : public TCustomReinforcement_IOV2 {
public:
    TVerbundbereich FVerbundbereich = VBI;
    TReinforcementTypeShear FTypStabHaken = rtsStab;
};

class TCustomZulageIO : public TCustomShearIO {
public:
    uint8_t FAnzahlProBolzen = 0;
};

// X and Y add no fields, but as separate types they get separate type descriptions and cannot be
// assigned to each other's pointer by mistake.
class TZulageXIO : public TCustomZulageIO {};
class TZulageYIO : public TCustomZulageIO {};

class TCustomRegularIO : public TCustomShearIO {
public:
    LengthRecord Fdsl;
    bool FHasRandstab = false;
    bool FHasBuegel = false;
};

// Fa is declared in the two leaf classes and not in TCustomRegularIO because its type differs:
// LengthRecord here, XLengthRecord in Y.
class TRegularXIO : public TCustomRegularIO {
public:
    LengthRecord Fa;
};

class TRegularYIO : public TCustomRegularIO {
public:
    XLengthRecord Fa;
    TBemessungsvorschrift FBemessungsvorschrift = bvCEN;
};

// Five switches meet here: the inherited FEnabled of the group and one in each of the four parts.
// The unique_ptr members make the record movable at most, never copyable.
class TReinforcementShear_IOV2 : public TCustomReinforcement_IOV2 {
public:
    TReinforcementShear_IOV2();
    ~TReinforcementShear_IOV2() override;

    std::unique_ptr<TZulageXIO> FZulageX;
    std::unique_ptr<TZulageYIO> FZulageY;
    std::unique_ptr<TRegularXIO> FRegularX;
    std::unique_ptr<TRegularYIO> FRegularY;
};

// The types down to TResult_IOV2 add nothing to version 1, yet a version 1 object is not one of
// them. Data taken over from version 1 therefore needs new objects of these types, not a cast of
// the old ones.
class TEinstellungen_IOV2 : public TEinstellungen_IOV1 {};
class TChannel_IOV2 : public TChannel_IOV1 {};
class TGeometry_IOV2 : public TGeometry_IOV1 {};
class TMaterial_IOV2 : public TMaterial_IOV1 {};
class TChannelLoad_IOV2 : public TChannelLoad_IOV1 {};
class TBracket_IOV2 : public TBracket_IOV1 {};
class TRevitData_IOV2 : public TRevitData_IOV1 {};
class TLaengszug_IOV2 : public TLaengszug_IOV1 {};
class TResult_IOV2 : public TResult_IOV1 {};

class TResultList_IOV2 {
public:
    // Owns the results. AddResult returns nothing, so a caller reaches an entry through this
    // vector.
    std::vector<std::unique_ptr<TResult_IOV2>> FItems;
    void AddResult();
};

class TPosition_IOV2 : public TCustomParameter_IO {
public:
    TPosition_IOV2();
    ~TPosition_IOV2() override;

    int32_t FAnzahl = 0;
    QString FNumber;
    std::unique_ptr<TReinforcementArea_IOV2> FReinforcementArea;
    std::unique_ptr<TReinforcementSplitting_IOV2> FReinforcementSplitting;
    std::unique_ptr<TReinforcementTension_IOV2> FReinforcementTension;
    std::unique_ptr<TReinforcementShear_IOV2> FReinforcementShear;
    std::unique_ptr<TEinstellungen_IOV2> FEinstellungen;
    std::unique_ptr<TChannel_IOV2> FChannel;
    std::unique_ptr<TGeometry_IOV2> FGeometry;
    std::unique_ptr<TMaterial_IOV2> FMaterial;
    std::unique_ptr<TChannelLoad_IOV2> FChannelLoad;
    std::unique_ptr<TBracket_IOV2> FBracket;
    std::unique_ptr<TResultList_IOV2> FResults;
    std::unique_ptr<TRevitData_IOV2> FRevitData;
    std::unique_ptr<TLaengszug_IOV2> FLaengszug;
};

class TPositionList_IOV2 {
public:
    // Entries are held by pointer, so growth of the vector moves the pointers and leaves the
    // addresses of existing positions unchanged.
    std::vector<std::unique_ptr<TPosition_IOV2>> FItems;
    TPosition_IOV2* NewItem();
};

// Derives from version 0 and not from version 1, so code that holds a version 1 object has to
// convert it; no upcast or downcast leads from one to the other.
class TParameterSave_V2 : public TParameterSave_V0 {
public:
    TParameterSave_V2();
    ~TParameterSave_V2() override;

    QString FBauteil;
    QString FBauvorhaben;
    QString FProjektnummer;
    QString FAnschrift;
    QString FBearbeiter;
    TDate FDate;
    std::unique_ptr<TPositionList_IOV2> FPositions;
    int32_t FCurrentPositionID = 0;

    // From a version 1 object; false (nothing changes) for any other.
    virtual bool ConvertFromOlderVersion(const TCustomParameterSave& aOlder);

protected:
    TLoadFileResult LoadFromOlderVersion(TPersistValue_Object* aJsonObjectProxy) override;
    void InitVersion() override;
};

// The overload is chosen by the exact TypeBuilder argument, and TypeBuilder of a derived type is a
// different type from that of its base. That is why the records without fields of their own are
// listed too, and why a new record type needs a line here.
void declarePersistType(persistence::TypeBuilder<TCustomReinforcement_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TReinforcementArea_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TReinforcementSplitting_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TReinforcementTension_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TCustomShearIO>& t);
void declarePersistType(persistence::TypeBuilder<TCustomZulageIO>& t);
void declarePersistType(persistence::TypeBuilder<TZulageXIO>& t);
void declarePersistType(persistence::TypeBuilder<TZulageYIO>& t);
void declarePersistType(persistence::TypeBuilder<TCustomRegularIO>& t);
void declarePersistType(persistence::TypeBuilder<TRegularXIO>& t);
void declarePersistType(persistence::TypeBuilder<TRegularYIO>& t);
void declarePersistType(persistence::TypeBuilder<TReinforcementShear_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TEinstellungen_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TChannel_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TGeometry_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TMaterial_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TChannelLoad_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TBracket_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TRevitData_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TLaengszug_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TResult_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TResultList_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TPosition_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TPositionList_IOV2>& t);
void declarePersistType(persistence::TypeBuilder<TParameterSave_V2>& t);
