/*
 * Loads a saved project document after checking its header, and turns schema objects into JSON
 * text and back. LoadFromJSON compares GUID, software and version with the object's own values, so
 * those must be set before the call. An equal version is loaded straight into the object; a lower
 * one goes to LoadFromOlderVersion, where TParameterSave_V0 ends the chain with an error.
 */
#include "persistence/CustomParameterSave.h"

#include "persistence/PersistJson.h"
#include "persistence/ZRB_ParameterSave_V2.h"

TCustomParameter_IO::~TCustomParameter_IO() = default;

QString TCustomParameter_IO::JSON() const {
    auto& self = const_cast<TCustomParameter_IO&>(*this);
    return TPersist_Json::Object_SaveToJsonString(self,
                                                  TPersistInstanceOptions::fromInt(kParameterSaveLoadOptions),
                                                  TPersistSaveOptions::fromInt(0x0001));
}

void TCustomParameter_IO::SetJSON(const QString& aValue) {
    TPersist_Json::Object_LoadFromJsonString(aValue, *this,
                                             TPersistInstanceOptions::fromInt(kParameterSaveLoadOptions));
}

TLoadFileResult TCustomParameterSave::LoadFromJSON(TPersistValue_Object* aJsonObjectProxy) {
    if (!aJsonObjectProxy) return lfr_Error_Invalid;
    QUuid guid;
    aJsonObjectProxy->GetValue(QStringLiteral("FSoftwareGUID"), guid);
    TSoftwareType software = ParameterSave::stNone;
    aJsonObjectProxy->GetValue(QStringLiteral("FSoftware"), software);
    int32_t version = 0;
    aJsonObjectProxy->GetValue(QStringLiteral("FVersion"), version);
    // Read as signed but compared as unsigned: -1 becomes 4294967295 and so counts as too new.
    const uint32_t fileVersion = uint32_t(version);

    // Identity is tested before the version, so a foreign file is reported as invalid, not as too
    // new.
    if (guid != FSoftwareGUID || software != FSoftware) return lfr_Error_Invalid;
    if (fileVersion > FVersion) return lfr_Error_TooNew;
    if (fileVersion < FVersion) return LoadFromOlderVersion(aJsonObjectProxy);
    TPersist* persist = aJsonObjectProxy->ParentPersist();
    if (!persist) return lfr_Error_Invalid;
    return persist->Object_LoadFromPersistObject(aJsonObjectProxy, persistObjectRef(*this),
                                                 TPersistInstanceOptions::fromInt(kParameterSaveLoadOptions))
               ? lfr_Success
               : lfr_Error_Invalid;
}

TParameterSave_V0::TParameterSave_V0() {
    // A virtual call here would not reach a derived override, so a later version must set its own
    // number after this constructor has run.
    TParameterSave_V0::InitVersion();
}

TLoadFileResult TParameterSave_V0::LoadFromOlderVersion(TPersistValue_Object*) {
    return lfr_Error_Invalid;
}

void TParameterSave_V0::InitVersion() {
    FVersion = 0;
}

void declarePersistType(persistence::TypeBuilder<TCustomParameter_IO>& t) {
    t.name(QStringLiteral("ParameterSave.TCustomParameter_IO"));
}
void declarePersistType(persistence::TypeBuilder<TCustomParameterSave>& t) {
    t.name(QStringLiteral("ParameterSave.TCustomParameterSave")).parent<TCustomParameter_IO>();
    // LoadFromJSON looks these three names up as strings, so both places must change together.
    PERSIST_FIELD(t, FSoftwareGUID);
    PERSIST_FIELD(t, FSoftware);
    PERSIST_FIELD(t, FVersion);
}
void declarePersistType(persistence::TypeBuilder<TParameterSave_V0>& t) {
    t.name(QStringLiteral("ParameterSave.TParameterSave_V0")).parent<TCustomParameterSave>();
}
