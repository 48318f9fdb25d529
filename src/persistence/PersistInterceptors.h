#pragma once
// The two interceptors the persistence registers for the whole program: GUIDs as their text, and graphics
// as their bytes under "ImageData". Graphics take part by deriving from TPersistGraphic, which keeps this
// layer free of any image library.
#include "persistence/Persist.h"

#include <QByteArray>

// Writes a GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper-case hex); reads it back. A malformed text
// raises EConvertError; an empty text gives the zero GUID.
class TGuidInterceptor final : public TRecordInterceptor {
public:
    using TRecordInterceptor::TRecordInterceptor;
    TPersistValuePtr FromRecord(const TypeInfo& aType, const void* aRecord, const FieldInfo* aField) override;
    void ToRecord(const TPersistValue* aSource, const TypeInfo& aType, void* aRecord,
                  const FieldInfo* aField) override;
};

// A picture that saves itself to and loads itself from bytes in its own format.
class TPersistGraphic {
public:
    virtual ~TPersistGraphic();
    virtual QByteArray SaveToBytes() const = 0;
    virtual void LoadFromBytes(const QByteArray& aBytes) = 0;
};
void declarePersistType(persistence::TypeBuilder<TPersistGraphic>& t); // "Graphics.TGraphic"

// The member key holds an object with the one key "ImageData" (the bytes); nothing is written for a root.
class TImageInterceptor final : public TInstanceInterceptor {
public:
    using TInstanceInterceptor::TInstanceInterceptor;
    void Persist_InstanceValues(TPersistValue_Object* aParent, const QString& aName, ObjectRef aInstance,
                                const FieldInfo* aField, TPersistInstanceOptions aOptions) override;
    void Load_InstanceValues(TPersistValue_Object* aParent, const QString& aName, ObjectRef aInstance,
                             const FieldInfo* aField, TPersistInstanceOptions aOptions) override;
};
