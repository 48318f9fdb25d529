#pragma once
// The base of the project-file schema: TCustomParameter_IO (every schema object, with its JSON text),
// TCustomParameterSave (the file header: software GUID, software, version) with the header check and the
// version chain, and TParameterSave_V0, the end of the chain. The versions are in ZRB_ParameterSave_V1.h
// and ZRB_ParameterSave_V2.h.
#include "foundation/CommonTypeDefs.h"
#include "persistence/TypeRegistry.h"

#include <QString>
#include <QUuid>

#include <cstdint>

class TPersistValue_Object;

namespace ParameterSave {
// Its own namespace: TScrewType also has a value stNone.
#define FASTRION_TSoftwareType(X) X(stNone) X(stQPN) X(stZRB)
FASTRION_ENUM(TSoftwareType, uint8_t, "ParameterSave", FASTRION_TSoftwareType)
} // namespace ParameterSave
using ParameterSave::TSoftwareType;

// The identity every project file of this program carries.
inline const QUuid kZRBSoftwareGUID{QStringLiteral("{0BAC8D5A-690D-4D39-B218-6786034FD1EE}")};

// Instance options of the schema objects: fields, nested objects, create missing ones, type names in lists.
constexpr uint32_t kParameterSaveLoadOptions = 0x02010101;

class TCustomParameter_IO {
public:
    virtual ~TCustomParameter_IO();
    // Compact plain JSON of the object's fields.
    QString JSON() const;
    // Loads the fields from a JSON text; a text that is no JSON object leaves the object unchanged.
    void SetJSON(const QString& aValue);
};

class TCustomParameterSave : public TCustomParameter_IO {
public:
    QUuid FSoftwareGUID;
    TSoftwareType FSoftware = ParameterSave::stNone;
    uint32_t FVersion = 0;

    uint32_t Version() const { return FVersion; }
    // Checks the header of a parsed file and loads it (same version) or reads it through the older versions.
    TLoadFileResult LoadFromJSON(TPersistValue_Object* aJsonObjectProxy);

protected:
    virtual TLoadFileResult LoadFromOlderVersion(TPersistValue_Object* aJsonObjectProxy) = 0;
    virtual void InitVersion() = 0;
};

class TParameterSave_V0 : public TCustomParameterSave {
public:
    TParameterSave_V0();

protected:
    TLoadFileResult LoadFromOlderVersion(TPersistValue_Object* aJsonObjectProxy) override;
    void InitVersion() override;
};

// One step of the version chain: reads the document as the older schema and converts aSave from it.
template <class Older, class Save>
TLoadFileResult LoadThroughOlderVersion(Save& aSave, TPersistValue_Object* aJsonObjectProxy) {
    Older older;
    if (older.LoadFromJSON(aJsonObjectProxy) != lfr_Success) return lfr_Error_Invalid;
    return aSave.ConvertFromOlderVersion(older) ? lfr_Success : lfr_Error_Invalid;
}

// Registers every schema class a project file may name under "@Type"; idempotent.
void RegisterParameterSaveTypes();

void declarePersistType(persistence::TypeBuilder<TCustomParameter_IO>& t);
void declarePersistType(persistence::TypeBuilder<TCustomParameterSave>& t);
void declarePersistType(persistence::TypeBuilder<TParameterSave_V0>& t);
