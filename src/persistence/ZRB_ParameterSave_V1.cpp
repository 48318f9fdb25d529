/*
 * Builds the object tree of a version 1 save and tells the persistence layer which members of each
 * class go into the JSON. The constructors create the nested records up front, so a new save or
 * position has its owned sub-objects in place before anything is loaded or converted. The
 * declarePersistType overloads then describe the same tree class by class, by parent type, list
 * member and field. Data of an older schema comes in as a copy of its JSON. The save constructor
 * calls RegisterParameterSaveTypes, which is defined with version 2 and covers both schemas.
 */
#include "persistence/ZRB_ParameterSave_V1.h"

#include "persistence/FoundationRecords.h"
#include "persistence/Persist.h"

// The list owns the new load and the caller gets a plain pointer to it. Each load has its own heap
// block, so the pointer stays good when FItems grows and moves its elements; it ends with the
// entry. FNumberOfLoads is not touched: after one call on a new list FItems has one entry and the
// count is still 0.
TLoad_IO* TLoadList_IO::NewItem() {
    return FItems.emplace_back(std::make_unique<TLoad_IO>()).get();
}

// FLoads starts as an empty list, not as null, so code that reaches through it needs no check on a
// newly built object.
TChannelLoad_IOV1::TChannelLoad_IOV1() : FLoads(std::make_unique<TLoadList_IO>()) {}
TChannelLoad_IOV1::~TChannelLoad_IOV1() = default;

// Same ownership as in TLoadList_IO::NewItem: the entry belongs to FItems, and the returned
// pointer must not be deleted.
TBracketScrewPosition_IOV1* TBracketScrewPositionList_IOV1::NewItem() {
    return FItems.emplace_back(std::make_unique<TBracketScrewPosition_IOV1>()).get();
}

TBracket_IOV1::TBracket_IOV1()
    : FBracketScrewPositionList(std::make_unique<TBracketScrewPositionList_IOV1>()) {}
TBracket_IOV1::~TBracket_IOV1() = default;

// Appends a result record and hands nothing back; a caller that wants the new entry finds it at
// FItems.back().
void TResultList_IOV1::AddResult() {
    FItems.push_back(std::make_unique<TResult_IOV1>());
}

// Creates all twelve sub-records. Apart from FResults, convertPosition in the version 2 source
// dereferences these pointers without a null check, so a further member of this kind has to be
// created here as well.
TPosition_IOV1::TPosition_IOV1()
    : FReinforcement(std::make_unique<TReinforcement_IOV1>()),
      FEinstellungen(std::make_unique<TEinstellungen_IOV1>()), FChannel(std::make_unique<TChannel_IOV1>()),
      FGeometry(std::make_unique<TGeometry_IOV1>()), FMaterial(std::make_unique<TMaterial_IOV1>()),
      FChannelLoad(std::make_unique<TChannelLoad_IOV1>()),
      FReinforcementShear(std::make_unique<TReinforcementShear_IOV1>()),
      FReinforcementTension(std::make_unique<TReinforcementTension_IOV1>()),
      FBracket(std::make_unique<TBracket_IOV1>()), FResults(std::make_unique<TResultList_IOV1>()),
      FRevitData(std::make_unique<TRevitData_IOV1>()), FLaengszug(std::make_unique<TLaengszug_IOV1>()) {}
TPosition_IOV1::~TPosition_IOV1() = default;

// The base construction is not run: FVersion stays 0, the version files of this schema carry.
TParameterSave_V1::TParameterSave_V1() : FPositions(std::make_unique<TPositionList_IOV1>()) {
    // Repeated construction is cheap, as the registration behind this call runs once per process.
    RegisterParameterSaveTypes();
    // TParameterSave_V2 sets the same two values, so these fields do not tell the schemas apart;
    // FVersion does.
    FSoftwareGUID = kZRBSoftwareGUID;
    FSoftware = ParameterSave::stZRB;
}
TParameterSave_V1::~TParameterSave_V1() = default;

// Writes the older object out as JSON and reads that into this one, so only fields with the same
// key can carry over. Unlike in TParameterSave_V2 there is no check of the source type, and the
// result is true in every case.
bool TParameterSave_V1::ConvertFromOlderVersion(const TCustomParameterSave& aOlder) {
    SetJSON(aOlder.JSON());
    return true;
}

// Names TParameterSave_V0 as the next older schema. TParameterSave_V2 names this class in the same
// place, which gives the chain V2, V1, V0.
TLoadFileResult TParameterSave_V1::LoadFromOlderVersion(TPersistValue_Object* aJsonObjectProxy) {
    return LoadThroughOlderVersion<TParameterSave_V0>(*this, aJsonObjectProxy);
}

namespace {
// Puts the schema prefix before the class name: v1("TLoad_IO") gives
// "ZRB_ParameterSave_V1.TLoad_IO". The class names are passed as literals, so renaming a C++ class
// does not change its persistent name.
QString v1(const char* aClass) {
    return QStringLiteral("ZRB_ParameterSave_V1.") + QLatin1String(aClass);
}
} // namespace

// These two fields reach both schemas, because TCustomReinforcement_IOV2 declares this type as its
// parent.
void declarePersistType(persistence::TypeBuilder<TCustomReinforcement_IOV1>& t) {
    t.name(v1("TCustomReinforcement_IOV1")).parent<TCustomParameter_IO>();
    PERSIST_FIELD(t, Fds);
    PERSIST_FIELD(t, Ffyk);
}
void declarePersistType(persistence::TypeBuilder<TReinforcement_IOV1>& t) {
    t.name(v1("TReinforcement_IOV1")).parent<TCustomReinforcement_IOV1>();
    PERSIST_FIELD(t, FSpaltbewehrung);
    PERSIST_FIELD(t, FVorhanden);
    PERSIST_FIELD(t, FBuegelVorhanden);
    PERSIST_FIELD(t, Fs);
}
void declarePersistType(persistence::TypeBuilder<TReinforcementShear_IOV1>& t) {
    t.name(v1("TReinforcementShear_IOV1")).parent<TCustomReinforcement_IOV1>();
    PERSIST_FIELD(t, FVB);
    PERSIST_FIELD(t, FTypZulage);
    PERSIST_FIELD(t, Fa);
    PERSIST_FIELD(t, Fdsl);
    PERSIST_FIELD(t, FAnzahlProBolzen);
    PERSIST_FIELD(t, FTypStabHaken);
    PERSIST_FIELD(t, FBemessungsvorschrift);
    PERSIST_FIELD(t, FHasZulage);
    PERSIST_FIELD(t, FHasRandstab);
}
// FVB and FReinforcementType are version 1 keys. Version 2 has FVerbundbereich and an FEnabled
// flag instead, which is why convertPosition copies this record field by field and not as JSON.
void declarePersistType(persistence::TypeBuilder<TReinforcementTension_IOV1>& t) {
    t.name(v1("TReinforcementTension_IOV1")).parent<TCustomReinforcement_IOV1>();
    PERSIST_FIELD(t, FVB);
    PERSIST_FIELD(t, FReinforcementType);
    PERSIST_FIELD(t, FAnzahlProBolzen);
    PERSIST_FIELD(t, FBuegelForm);
}
// Version 2 derives its own type from this one and adds no field, so a key changed here changes in
// both schemas. The same holds for the channel, geometry, material, channel load, bracket, Revit
// and FLaengszug records below.
void declarePersistType(persistence::TypeBuilder<TEinstellungen_IOV1>& t) {
    t.name(v1("TEinstellungen_IOV1")).parent<TCustomParameter_IO>();
    PERSIST_FIELD(t, FEStahlDurchEBeton);
    PERSIST_FIELD(t, FLanguageID);
    PERSIST_FIELD(t, FBemessungsverfahren);
    PERSIST_FIELD(t, FIsUserhef);
    PERSIST_FIELD(t, FUserhef);
}
void declarePersistType(persistence::TypeBuilder<TChannel_IOV1>& t) {
    t.name(v1("TChannel_IOV1")).parent<TCustomParameter_IO>();
    PERSIST_FIELD(t, FScrew);
    PERSIST_FIELD(t, FRailMaterial);
    PERSIST_FIELD(t, FTyp);
    PERSIST_FIELD(t, FChannelLength);
    PERSIST_FIELD(t, FEinzelSchiene);
    PERSIST_FIELD(t, FUserAnkeranzahl);
    PERSIST_FIELD(t, FLaenge);
    PERSIST_FIELD(t, FAnkeranzahl);
    PERSIST_FIELD(t, FAbstand);
    PERSIST_FIELD(t, FQEVStabtyp);
}
// FAbstand is also a key of TChannel_IOV1. The two do not meet, because a position holds the
// channel and the geometry as separate objects.
void declarePersistType(persistence::TypeBuilder<TGeometry_IOV1>& t) {
    t.name(v1("TGeometry_IOV1")).parent<TCustomParameter_IO>();
    PERSIST_FIELD(t, FAbstand);
    PERSIST_FIELD(t, FAbstandsmontage);
    PERSIST_FIELD(t, FChannelPosition);
    PERSIST_FIELD(t, FBetondeckung);
    PERSIST_FIELD(t, FC2_2Schiene);
    PERSIST_FIELD(t, FHasC2_2);
    PERSIST_FIELD(t, FC2_1Schiene);
    PERSIST_FIELD(t, FC1_2Schiene);
    PERSIST_FIELD(t, FHasC2_1);
    PERSIST_FIELD(t, FHasC1_2);
    PERSIST_FIELD(t, FC1_1Schiene);
    PERSIST_FIELD(t, FHasC1_1);
    PERSIST_FIELD(t, FAnbauteildicke);
    PERSIST_FIELD(t, FAlphaM);
    PERSIST_FIELD(t, FBetonDicke);
}
void declarePersistType(persistence::TypeBuilder<TMaterial_IOV1>& t) {
    t.name(v1("TMaterial_IOV1")).parent<TCustomParameter_IO>();
    PERSIST_FIELD(t, FGerissen);
    PERSIST_FIELD(t, FBetonguete);
    PERSIST_FIELD(t, FBetonRohdichte);
    PERSIST_FIELD(t, FLightWeightContreteType);
}
// The name has the version 1 prefix, yet version 2 saves hold loads of this type too, since
// TChannelLoad_IOV2 inherits FLoads.
void declarePersistType(persistence::TypeBuilder<TLoad_IO>& t) {
    t.name(v1("TLoad_IO")).parent<TCustomParameter_IO>();
    PERSIST_FIELD(t, FVxq);
    PERSIST_FIELD(t, FVyq);
    PERSIST_FIELD(t, FNdesign);
    PERSIST_FIELD(t, FNg);
    PERSIST_FIELD(t, FVxdesign);
    PERSIST_FIELD(t, Fx);
    PERSIST_FIELD(t, FVydesign);
    PERSIST_FIELD(t, FDeltaNek);
    PERSIST_FIELD(t, FVxg);
    PERSIST_FIELD(t, FVyg);
    PERSIST_FIELD(t, FDeltaNEdesign);
    PERSIST_FIELD(t, FNq);
}
// A list type has no parent; listItems gets a pointer to the member vector instead. The three
// fields carry .persist(), which the fields of the plain records in this source do not.
void declarePersistType(persistence::TypeBuilder<TLoadList_IO>& t) {
    t.name(v1("TLoadList_IO")).listItems<&TLoadList_IO::FItems>();
    PERSIST_FIELD(t, FDistanceLoads).persist();
    PERSIST_FIELD(t, FToleranz).persist();
    PERSIST_FIELD(t, FNumberOfLoads).persist();
}
void declarePersistType(persistence::TypeBuilder<TChannelLoad_IOV1>& t) {
    t.name(v1("TChannelLoad_IOV1")).parent<TCustomParameter_IO>();
    PERSIST_FIELD(t, FLastwechselzahl);
    PERSIST_FIELD(t, FDruckleiste);
    PERSIST_FIELD(t, FSeismicValue);
    PERSIST_FIELD(t, FSeismicType);
    PERSIST_FIELD(t, FGammaq);
    PERSIST_FIELD(t, FIsVereinfachterNachweis);
    PERSIST_FIELD(t, FGammaFfat);
    PERSIST_FIELD(t, FDynamischeBelastung);
    PERSIST_FIELD(t, FVerschiebebereich);
    PERSIST_FIELD(t, FBrandbeanspruchungTyp);
    PERSIST_FIELD(t, FFeuerwiderstandsdauer);
    PERSIST_FIELD(t, FSeismicKategorieType);
    PERSIST_FIELD(t, FBemessungslasten);
    PERSIST_FIELD(t, FLoadType);
    PERSIST_FIELD(t, FGammag);
    PERSIST_FIELD(t, FLoads);
}
void declarePersistType(persistence::TypeBuilder<TBracketScrewPosition_IOV1>& t) {
    t.name(v1("TBracketScrewPosition_IOV1")).parent<TCustomParameter_IO>();
    PERSIST_FIELD(t, Fx);
}
void declarePersistType(persistence::TypeBuilder<TBracketScrewPositionList_IOV1>& t) {
    t.name(v1("TBracketScrewPositionList_IOV1")).listItems<&TBracketScrewPositionList_IOV1::FItems>();
}
// Several keys differ by a single letter, such as Fb and Fbp or Fh and Fhp, so compare letter by
// letter when editing this list.
void declarePersistType(persistence::TypeBuilder<TBracket_IOV1>& t) {
    t.name(v1("TBracket_IOV1")).parent<TCustomParameter_IO>();
    PERSIST_FIELD(t, Fbp);
    PERSIST_FIELD(t, Fcp);
    PERSIST_FIELD(t, Fh);
    PERSIST_FIELD(t, FN);
    PERSIST_FIELD(t, FstartX);
    PERSIST_FIELD(t, Fb);
    PERSIST_FIELD(t, Fz1);
    PERSIST_FIELD(t, Fa);
    PERSIST_FIELD(t, FPhase);
    PERSIST_FIELD(t, FVz);
    PERSIST_FIELD(t, Fx1);
    PERSIST_FIELD(t, FDM);
    PERSIST_FIELD(t, Fy1);
    PERSIST_FIELD(t, FUe);
    PERSIST_FIELD(t, FVy);
    PERSIST_FIELD(t, Fd);
    PERSIST_FIELD(t, FBracketScrewPositionList);
    PERSIST_FIELD(t, FMz);
    PERSIST_FIELD(t, FMx);
    PERSIST_FIELD(t, FMy);
    PERSIST_FIELD(t, Fhp);
    PERSIST_FIELD(t, FLanglochType);
}
// Adds no field, so a stored result has only what TCustomParameter_IO declares.
void declarePersistType(persistence::TypeBuilder<TResult_IOV1>& t) {
    t.name(v1("TResult_IOV1")).parent<TCustomParameter_IO>();
}
void declarePersistType(persistence::TypeBuilder<TResultList_IOV1>& t) {
    t.name(v1("TResultList_IOV1")).listItems<&TResultList_IOV1::FItems>();
}
void declarePersistType(persistence::TypeBuilder<TRevitData_IOV1>& t) {
    t.name(v1("TRevitData_IOV1")).parent<TCustomParameter_IO>();
    PERSIST_FIELD(t, FFilePath);
    PERSIST_FIELD(t, FRevitVersion);
    PERSIST_FIELD(t, FElementId);
    PERSIST_FIELD(t, FElementName);
    PERSIST_FIELD(t, FFamilyName);
    PERSIST_FIELD(t, FHost);
    PERSIST_FIELD(t, FScheduleLevel);
}
void declarePersistType(persistence::TypeBuilder<TLaengszug_IOV1>& t) {
    t.name(v1("TLaengszug_IOV1")).parent<TCustomParameter_IO>();
    PERSIST_FIELD(t, FIsTR17080);
}
void declarePersistType(persistence::TypeBuilder<TPosition_IOV1>& t) {
    t.name(v1("TPosition_IOV1")).parent<TCustomParameter_IO>();
    PERSIST_FIELD(t, FAnzahl);
    PERSIST_FIELD(t, FNumber);
    PERSIST_FIELD(t, FReinforcement);
    PERSIST_FIELD(t, FEinstellungen);
    PERSIST_FIELD(t, FChannel);
    PERSIST_FIELD(t, FGeometry);
    PERSIST_FIELD(t, FMaterial);
    PERSIST_FIELD(t, FChannelLoad);
    PERSIST_FIELD(t, FReinforcementShear);
    PERSIST_FIELD(t, FReinforcementTension);
    PERSIST_FIELD(t, FBracket);
    PERSIST_FIELD(t, FResults);
    PERSIST_FIELD(t, FRevitData);
    PERSIST_FIELD(t, FLaengszug);
}
void declarePersistType(persistence::TypeBuilder<TPositionList_IOV1>& t) {
    t.name(v1("TPositionList_IOV1")).listItems<&TPositionList_IOV1::FItems>();
}
// TParameterSave_V2 has the same parent and not this class, so it declares these eight fields
// again. A field added here reaches version 2 only if it is also declared there and copied in
// TParameterSave_V2::ConvertFromOlderVersion.
void declarePersistType(persistence::TypeBuilder<TParameterSave_V1>& t) {
    t.name(v1("TParameterSave_V1")).parent<TParameterSave_V0>();
    PERSIST_FIELD(t, FBauteil);
    PERSIST_FIELD(t, FBauvorhaben);
    PERSIST_FIELD(t, FProjektnummer);
    PERSIST_FIELD(t, FAnschrift);
    PERSIST_FIELD(t, FBearbeiter);
    PERSIST_FIELD(t, FDate);
    PERSIST_FIELD(t, FPositions);
    PERSIST_FIELD(t, FCurrentPositionID);
}
