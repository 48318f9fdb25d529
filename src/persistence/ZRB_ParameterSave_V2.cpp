/*
 * Builds version 2 saves, converts version 1 saves into them and registers the persistent types of
 * both schemas. A conversion starts in TParameterSave_V2::ConvertFromOlderVersion, which copies
 * the project fields and passes each old position with a newly added one to convertPosition.
 * Reinforcement is mapped field by field, because version 2 splits and renames it; the records
 * whose fields are the same in both versions go across as JSON. The declarePersistType overloads
 * at the end give the version 2 keys, many of them inherited from version 1 types, so that the
 * JSON copy depends on these declarations.
 */
#include "persistence/ZRB_ParameterSave_V2.h"

#include "persistence/FoundationRecords.h"
#include "persistence/Persist.h"

// The four sub-records exist from the start; convertShear writes into them without a null check.
TReinforcementShear_IOV2::TReinforcementShear_IOV2()
    : FZulageX(std::make_unique<TZulageXIO>()), FZulageY(std::make_unique<TZulageYIO>()),
      FRegularX(std::make_unique<TRegularXIO>()), FRegularY(std::make_unique<TRegularYIO>()) {}
TReinforcementShear_IOV2::~TReinforcementShear_IOV2() = default;

void TResultList_IOV2::AddResult() {
    FItems.push_back(std::make_unique<TResult_IOV2>());
}

// All sub-records are created here, so convertPosition can fill a new position without allocating
// anything itself. FResults starts as an empty list.
TPosition_IOV2::TPosition_IOV2()
    : FReinforcementArea(std::make_unique<TReinforcementArea_IOV2>()),
      FReinforcementSplitting(std::make_unique<TReinforcementSplitting_IOV2>()),
      FReinforcementTension(std::make_unique<TReinforcementTension_IOV2>()),
      FReinforcementShear(std::make_unique<TReinforcementShear_IOV2>()),
      FEinstellungen(std::make_unique<TEinstellungen_IOV2>()), FChannel(std::make_unique<TChannel_IOV2>()),
      FGeometry(std::make_unique<TGeometry_IOV2>()), FMaterial(std::make_unique<TMaterial_IOV2>()),
      FChannelLoad(std::make_unique<TChannelLoad_IOV2>()), FBracket(std::make_unique<TBracket_IOV2>()),
      FResults(std::make_unique<TResultList_IOV2>()), FRevitData(std::make_unique<TRevitData_IOV2>()),
      FLaengszug(std::make_unique<TLaengszug_IOV2>()) {}
TPosition_IOV2::~TPosition_IOV2() = default;

// The new position belongs to the list, and the pointer stays good while the vector grows, since
// only the unique_ptr moves. The conversion fills the entry after it has been added.
TPosition_IOV2* TPositionList_IOV2::NewItem() {
    return FItems.emplace_back(std::make_unique<TPosition_IOV2>()).get();
}

TParameterSave_V2::TParameterSave_V2() : FPositions(std::make_unique<TPositionList_IOV2>()) {
    RegisterParameterSaveTypes();
    FSoftwareGUID = kZRBSoftwareGUID;
    FSoftware = ParameterSave::stZRB;
    // The qualified name binds the call to this class at compile time. It gives a new save the
    // version 2, whereas a new TParameterSave_V1 stays at 0.
    TParameterSave_V2::InitVersion();
}
TParameterSave_V2::~TParameterSave_V2() = default;

void TParameterSave_V2::InitVersion() {
    FVersion = 2;
}

// The step back is one schema at a time. Data older than version 1 is left to TParameterSave_V1,
// whose own override names TParameterSave_V0.
TLoadFileResult TParameterSave_V2::LoadFromOlderVersion(TPersistValue_Object* aJsonObjectProxy) {
    return LoadThroughOlderVersion<TParameterSave_V1>(*this, aJsonObjectProxy);
}

namespace {

// Spreads the single shear record of version 1 over the records of version 2. Version 1 has no X
// data, so both X records are switched off and the old values go to the Y records. The type
// decides only what is enabled; the values are copied in every case, so a disabled record still
// holds them. With rtbRegular and FHasZulage true, for example, FZulageY is off, FRegularY is on
// and its FHasBuegel is true.
void convertShear(const TReinforcementShear_IOV1& aOld, TReinforcementShear_IOV2& aNew) {
    TZulageYIO& zulageY = *aNew.FZulageY;
    TRegularYIO& regularY = *aNew.FRegularY;
    aNew.FZulageX->FEnabled = false;
    aNew.FRegularX->FEnabled = false;
    switch (aOld.FTypZulage) {
    // Both types end up the same, with neither Y record enabled, so the difference between them is
    // not kept in version 2.
    case rtbNone:
    case rtbRebarTails:
        zulageY.FEnabled = false;
        regularY.FEnabled = false;
        break;
    // The only type that enables both Y records. FHasBuegel is cleared, so an FHasZulage of true
    // in the old record has no effect here.
    case rtbZulage:
        zulageY.FEnabled = true;
        regularY.FEnabled = true;
        regularY.FHasBuegel = false;
        break;
    // Here FHasZulage is what counts: it no longer enables a record but sets a flag inside the
    // regular one.
    case rtbRegular:
        zulageY.FEnabled = false;
        regularY.FEnabled = true;
        regularY.FHasBuegel = aOld.FHasZulage;
        break;
    }
    regularY.FHasRandstab = aOld.FHasRandstab;
    // The assignment runs from right to left, so both Y records get the old value. Version 1 holds
    // it once, and they therefore start out equal.
    zulageY.Ffyk = regularY.Ffyk = aOld.Ffyk;
    zulageY.Fds = regularY.Fds = aOld.Fds;
    regularY.Fdsl = aOld.Fdsl;
    zulageY.FVerbundbereich = regularY.FVerbundbereich = aOld.FVB;
    regularY.Fa = aOld.Fa;
    // Goes to FZulageY alone, as the regular types declare no such field. In the same way Fa, Fdsl
    // and FBemessungsvorschrift go only to FRegularY.
    zulageY.FAnzahlProBolzen = aOld.FAnzahlProBolzen;
    zulageY.FTypStabHaken = regularY.FTypStabHaken = aOld.FTypStabHaken;
    regularY.FBemessungsvorschrift = aOld.FBemessungsvorschrift;
}

// Fills a position fresh from NewItem. It reaches through the sub-record pointers on both sides
// without checks, which holds as long as the constructors have created them and nothing has reset
// them. Results are not carried over: FResults of the new position keeps its empty list.
void convertPosition(const TPosition_IOV1& aOld, TPosition_IOV2& aNew) {
    aNew.FAnzahl = aOld.FAnzahl;
    aNew.FNumber = aOld.FNumber;

    const TReinforcement_IOV1& surface = *aOld.FReinforcement;
    TReinforcementArea_IOV2& area = *aNew.FReinforcementArea;
    // Version 2 has an enabled flag on each reinforcement record, where version 1 has differently
    // named flags or a type. An old record with FVorhanden true and FSpaltbewehrung false gives an
    // enabled area record and a disabled splitting record.
    area.FEnabled = surface.FVorhanden;
    area.Fs = surface.Fs;
    area.Ffyk = surface.Ffyk;
    area.Fds = surface.Fds;
    // Version 1 has one diameter and one steel grade for the surface and the splitting reinforcement.
    TReinforcementSplitting_IOV2& splitting = *aNew.FReinforcementSplitting;
    splitting.FEnabled = surface.FSpaltbewehrung;
    splitting.Ffyk = surface.Ffyk;
    splitting.Fds = surface.Fds;

    const TReinforcementTension_IOV1& oldTension = *aOld.FReinforcementTension;
    TReinforcementTension_IOV2& tension = *aNew.FReinforcementTension;
    // The type is reduced to a yes or no. The remaining values are copied regardless, so they
    // survive in a record that is switched off.
    tension.FEnabled = oldTension.FReinforcementType == rttZulage;
    tension.Ffyk = oldTension.Ffyk;
    tension.Fds = oldTension.Fds;
    tension.FVerbundbereich = oldTension.FVB;
    tension.FAnzahlProBolzen = oldTension.FAnzahlProBolzen;
    tension.FBuegelForm = oldTension.FBuegelForm;

    convertShear(*aOld.FReinforcementShear, *aNew.FReinforcementShear);

    // Same field names in both versions: every field carries over through the JSON text.
    aNew.FEinstellungen->SetJSON(aOld.FEinstellungen->JSON());
    aNew.FChannel->SetJSON(aOld.FChannel->JSON());
    aNew.FGeometry->SetJSON(aOld.FGeometry->JSON());
    aNew.FMaterial->SetJSON(aOld.FMaterial->JSON());
    // Takes the loads along, because FLoads is a declared field of the channel load. The new
    // position gets its own load objects and shares none with the old one; the bracket with its
    // screw positions works the same way.
    aNew.FChannelLoad->SetJSON(aOld.FChannelLoad->JSON());
    aNew.FBracket->SetJSON(aOld.FBracket->JSON());
    aNew.FRevitData->SetJSON(aOld.FRevitData->JSON());
    aNew.FLaengszug->SetJSON(aOld.FLaengszug->JSON());
}

} // namespace

// Works only from a TParameterSave_V1. The fields set by the constructor, FVersion among them, are
// not overwritten, so the result remains a version 2 save.
bool TParameterSave_V2::ConvertFromOlderVersion(const TCustomParameterSave& aOlder) {
    // The cast gives null for any type that is neither TParameterSave_V1 nor derived from it. The
    // return comes before the first assignment, so this save is then unchanged.
    const auto* older = dynamic_cast<const TParameterSave_V1*>(&aOlder);
    if (!older) return false;
    FBauteil = older->FBauteil;
    FBauvorhaben = older->FBauvorhaben;
    FProjektnummer = older->FProjektnummer;
    FAnschrift = older->FAnschrift;
    FBearbeiter = older->FBearbeiter;
    FDate = older->FDate;
    FCurrentPositionID = older->FCurrentPositionID;
    // Positions are appended, so FPositions should be empty beforehand; a second call on the same
    // save would add them all again. Null entries are skipped before NewItem is called, so they
    // leave no gap: three entries with a null in the middle give two new positions in the old
    // order.
    for (const auto& position : older->FPositions->FItems)
        if (position) convertPosition(*position, *FPositions->NewItem());
    return true;
}

// Both save constructors call this, and the work is done once: C++ initialises a local static on
// the first pass and makes other threads wait for it. The initialiser must not build a
// TParameterSave_V1 or TParameterSave_V2, whose constructor would enter it again while it is still
// running.
void RegisterParameterSaveTypes() {
    static const bool registered = [] {
        // Base and element types stand before the types that use them, in this list and the next,
        // and version 1 comes before version 2, whose types name version 1 parents. Keep to that
        // order when adding a type.
        persistence::registerPersistTypes<
            TCustomParameter_IO, TCustomParameterSave, TParameterSave_V0, TCustomReinforcement_IOV1,
            TReinforcement_IOV1, TReinforcementShear_IOV1, TReinforcementTension_IOV1, TEinstellungen_IOV1,
            TChannel_IOV1, TGeometry_IOV1, TMaterial_IOV1, TLoad_IO, TLoadList_IO, TChannelLoad_IOV1,
            TBracketScrewPosition_IOV1, TBracketScrewPositionList_IOV1, TBracket_IOV1, TResult_IOV1,
            TResultList_IOV1, TRevitData_IOV1, TLaengszug_IOV1, TPosition_IOV1, TPositionList_IOV1,
            TParameterSave_V1>();
        persistence::registerPersistTypes<
            TCustomReinforcement_IOV2, TReinforcementArea_IOV2, TReinforcementSplitting_IOV2,
            TReinforcementTension_IOV2, TCustomShearIO, TCustomZulageIO, TZulageXIO, TZulageYIO,
            TCustomRegularIO, TRegularXIO, TRegularYIO, TReinforcementShear_IOV2, TEinstellungen_IOV2,
            TChannel_IOV2, TGeometry_IOV2, TMaterial_IOV2, TChannelLoad_IOV2, TBracket_IOV2, TRevitData_IOV2,
            TLaengszug_IOV2, TResult_IOV2, TResultList_IOV2, TPosition_IOV2, TPositionList_IOV2,
            TParameterSave_V2>();
        return true;
    }();
    (void)registered;
}

namespace {
// The counterpart of v1 in the version 1 source. The prefix alone keeps the names apart:
// v2("TZulageXIO") gives "ZRB_ParameterSave_V2.TZulageXIO".
QString v2(const char* aClass) {
    return QStringLiteral("ZRB_ParameterSave_V2.") + QLatin1String(aClass);
}
} // namespace

// The parent is the version 1 type, which brings in Fds and Ffyk; FEnabled is the addition of
// version 2. All reinforcement types below get the three fields through this one.
void declarePersistType(persistence::TypeBuilder<TCustomReinforcement_IOV2>& t) {
    t.name(v2("TCustomReinforcement_IOV2")).parent<TCustomReinforcement_IOV1>();
    PERSIST_FIELD(t, FEnabled);
}
void declarePersistType(persistence::TypeBuilder<TReinforcementArea_IOV2>& t) {
    t.name(v2("TReinforcementArea_IOV2")).parent<TCustomReinforcement_IOV2>();
    PERSIST_FIELD(t, Fs);
}
void declarePersistType(persistence::TypeBuilder<TReinforcementSplitting_IOV2>& t) {
    t.name(v2("TReinforcementSplitting_IOV2")).parent<TCustomReinforcement_IOV2>();
}
void declarePersistType(persistence::TypeBuilder<TReinforcementTension_IOV2>& t) {
    t.name(v2("TReinforcementTension_IOV2")).parent<TCustomReinforcement_IOV2>();
    PERSIST_FIELD(t, FVerbundbereich);
    PERSIST_FIELD(t, FAnzahlProBolzen);
    PERSIST_FIELD(t, FBuegelForm);
}
// FVerbundbereich holds what version 1 stores under FVB. Because the key differs, a JSON copy
// would not carry the value over, and convertShear assigns it by hand.
void declarePersistType(persistence::TypeBuilder<TCustomShearIO>& t) {
    t.name(v2("TCustomShearIO")).parent<TCustomReinforcement_IOV2>();
    PERSIST_FIELD(t, FVerbundbereich);
    PERSIST_FIELD(t, FTypStabHaken);
}
void declarePersistType(persistence::TypeBuilder<TCustomZulageIO>& t) {
    t.name(v2("TCustomZulageIO")).parent<TCustomShearIO>();
    PERSIST_FIELD(t, FAnzahlProBolzen);
}
void declarePersistType(persistence::TypeBuilder<TZulageXIO>& t) {
    t.name(v2("TZulageXIO")).parent<TCustomZulageIO>();
}
void declarePersistType(persistence::TypeBuilder<TZulageYIO>& t) {
    t.name(v2("TZulageYIO")).parent<TCustomZulageIO>();
}
// Holds what the X and Y types have in common. Fa is declared in each of them separately, and
// FBemessungsvorschrift only for Y.
void declarePersistType(persistence::TypeBuilder<TCustomRegularIO>& t) {
    t.name(v2("TCustomRegularIO")).parent<TCustomShearIO>();
    PERSIST_FIELD(t, Fdsl);
    PERSIST_FIELD(t, FHasRandstab);
    PERSIST_FIELD(t, FHasBuegel);
}
void declarePersistType(persistence::TypeBuilder<TRegularXIO>& t) {
    t.name(v2("TRegularXIO")).parent<TCustomRegularIO>();
    PERSIST_FIELD(t, Fa);
}
void declarePersistType(persistence::TypeBuilder<TRegularYIO>& t) {
    t.name(v2("TRegularYIO")).parent<TCustomRegularIO>();
    PERSIST_FIELD(t, Fa);
    PERSIST_FIELD(t, FBemessungsvorschrift);
}
// Has fields from TCustomReinforcement_IOV2 as well as the four sub-records, each with its own
// FEnabled. convertShear sets only the flags of the sub-records.
void declarePersistType(persistence::TypeBuilder<TReinforcementShear_IOV2>& t) {
    t.name(v2("TReinforcementShear_IOV2")).parent<TCustomReinforcement_IOV2>();
    PERSIST_FIELD(t, FZulageX);
    PERSIST_FIELD(t, FZulageY);
    PERSIST_FIELD(t, FRegularX);
    PERSIST_FIELD(t, FRegularY);
}
// No field of its own, so the keys are exactly those of the version 1 parent, and the SetJSON
// calls in convertPosition depend on that. If one of these types renames a key, the JSON copy no
// longer carries that value and it needs an assignment there. The same applies to the types down
// to TLaengszug_IOV2.
void declarePersistType(persistence::TypeBuilder<TEinstellungen_IOV2>& t) {
    t.name(v2("TEinstellungen_IOV2")).parent<TEinstellungen_IOV1>();
}
void declarePersistType(persistence::TypeBuilder<TChannel_IOV2>& t) {
    t.name(v2("TChannel_IOV2")).parent<TChannel_IOV1>();
}
void declarePersistType(persistence::TypeBuilder<TGeometry_IOV2>& t) {
    t.name(v2("TGeometry_IOV2")).parent<TGeometry_IOV1>();
}
void declarePersistType(persistence::TypeBuilder<TMaterial_IOV2>& t) {
    t.name(v2("TMaterial_IOV2")).parent<TMaterial_IOV1>();
}
void declarePersistType(persistence::TypeBuilder<TChannelLoad_IOV2>& t) {
    t.name(v2("TChannelLoad_IOV2")).parent<TChannelLoad_IOV1>();
}
void declarePersistType(persistence::TypeBuilder<TBracket_IOV2>& t) {
    t.name(v2("TBracket_IOV2")).parent<TBracket_IOV1>();
}
void declarePersistType(persistence::TypeBuilder<TRevitData_IOV2>& t) {
    t.name(v2("TRevitData_IOV2")).parent<TRevitData_IOV1>();
}
void declarePersistType(persistence::TypeBuilder<TLaengszug_IOV2>& t) {
    t.name(v2("TLaengszug_IOV2")).parent<TLaengszug_IOV1>();
}
void declarePersistType(persistence::TypeBuilder<TResult_IOV2>& t) {
    t.name(v2("TResult_IOV2")).parent<TResult_IOV1>();
}
void declarePersistType(persistence::TypeBuilder<TResultList_IOV2>& t) {
    t.name(v2("TResultList_IOV2")).listItems<&TResultList_IOV2::FItems>();
}
// Derives from TCustomParameter_IO and not from TPosition_IOV1, whose single FReinforcement is
// replaced here by an area and a splitting record.
void declarePersistType(persistence::TypeBuilder<TPosition_IOV2>& t) {
    t.name(v2("TPosition_IOV2")).parent<TCustomParameter_IO>();
    PERSIST_FIELD(t, FAnzahl);
    PERSIST_FIELD(t, FNumber);
    PERSIST_FIELD(t, FReinforcementArea);
    PERSIST_FIELD(t, FReinforcementSplitting);
    PERSIST_FIELD(t, FReinforcementTension);
    PERSIST_FIELD(t, FReinforcementShear);
    PERSIST_FIELD(t, FEinstellungen);
    PERSIST_FIELD(t, FChannel);
    PERSIST_FIELD(t, FGeometry);
    PERSIST_FIELD(t, FMaterial);
    PERSIST_FIELD(t, FChannelLoad);
    PERSIST_FIELD(t, FBracket);
    PERSIST_FIELD(t, FResults);
    PERSIST_FIELD(t, FRevitData);
    PERSIST_FIELD(t, FLaengszug);
}
void declarePersistType(persistence::TypeBuilder<TPositionList_IOV2>& t) {
    t.name(v2("TPositionList_IOV2")).listItems<&TPositionList_IOV2::FItems>();
}
// The same keys as in TParameterSave_V1, but FPositions holds version 2 positions. That is why the
// whole save is converted position by position and not read over as one JSON text.
void declarePersistType(persistence::TypeBuilder<TParameterSave_V2>& t) {
    t.name(v2("TParameterSave_V2")).parent<TParameterSave_V0>();
    PERSIST_FIELD(t, FBauteil);
    PERSIST_FIELD(t, FBauvorhaben);
    PERSIST_FIELD(t, FProjektnummer);
    PERSIST_FIELD(t, FAnschrift);
    PERSIST_FIELD(t, FBearbeiter);
    PERSIST_FIELD(t, FDate);
    PERSIST_FIELD(t, FPositions);
    PERSIST_FIELD(t, FCurrentPositionID);
}
