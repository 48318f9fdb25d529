/*
 * Converts GUID records and graphic objects to and from nodes of the value tree. The GUID
 * interceptor handles one value as a string node, while the image interceptor adds or reads a
 * child object of the given parent. Both tolerate absent data: a GUID becomes zero, and a graphic
 * is left as it is.
 */
#include "persistence/PersistInterceptors.h"

#include <QRegularExpression>
#include <QUuid>

TPersistValuePtr TGuidInterceptor::FromRecord(const TypeInfo&, const void* aRecord, const FieldInfo*) {
    if (!aRecord) return std::make_unique<TPersistValue_Null>(&fPersist);
    return std::make_unique<TPersistValue_String>(
        &fPersist, static_cast<const QUuid*>(aRecord)->toString(QUuid::WithBraces).toUpper());
}

void TGuidInterceptor::ToRecord(const TPersistValue* aSource, const TypeInfo&, void* aRecord,
                                const FieldInfo* aField) {
    auto* target = static_cast<QUuid*>(aRecord);
    // A missing node and a node that is no string are treated alike, so the Null that FromRecord
    // writes for a null record reads back as the zero GUID.
    const auto* text = aSource ? aSource->as<TPersistValue_String>() : nullptr;
    if (!text) {
        if (fPersist.Options().Validation_AllFieldsOrPropsRequired)
            fPersist.Validation_RequiredFieldOrPropMissing(nullptr, QString(), aField);
        *target = QUuid();
        return;
    }
    if (text->Value.isEmpty()) {
        *target = QUuid();
        return;
    }
    static const QRegularExpression format(QStringLiteral(
        "^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    // Checked before the conversion because QUuid::fromString answers malformed text with the null
    // UUID, which could not be told from a stored zero GUID.
    if (!format.match(text->Value).hasMatch())
        throw EConvertError(QStringLiteral("'%1' is not a valid GUID value").arg(text->Value));
    *target = QUuid::fromString(text->Value);
}

TPersistGraphic::~TPersistGraphic() = default;

void declarePersistType(persistence::TypeBuilder<TPersistGraphic>& t) {
    t.name(QStringLiteral("Graphics.TGraphic"));
}

namespace {
const QString kImageData = QStringLiteral("ImageData");

// The object pointer is untyped, so it must be moved to the TPersistGraphic base by upcastTo
// before the cast; with several bases that address can differ from the object's own.
TPersistGraphic* graphicOf(ObjectRef aInstance) {
    const ClassInfo& graphic = persistence::classInfo<TPersistGraphic>();
    return aInstance && aInstance.type
               ? static_cast<TPersistGraphic*>(aInstance.type->upcastTo(aInstance.object, &graphic))
               : nullptr;
}
} // namespace

void TImageInterceptor::Persist_InstanceValues(TPersistValue_Object* aParent, const QString& aName,
                                               ObjectRef aInstance, const FieldInfo*,
                                               TPersistInstanceOptions) {
    TPersistGraphic* graphic = graphicOf(aInstance);
    if (!aParent || !graphic || aName.isEmpty()) return;
    aParent->Add_Object(aName)->Add_Binary(kImageData, graphic->SaveToBytes());
}

void TImageInterceptor::Load_InstanceValues(TPersistValue_Object* aParent, const QString& aName,
                                            ObjectRef aInstance, const FieldInfo*, TPersistInstanceOptions) {
    // Unlike saving, loading accepts an empty name and then looks for the bytes in aParent itself.
    // Without the named object or its bytes LoadFromBytes is not called, and the graphic keeps its
    // content.
    TPersistGraphic* graphic = graphicOf(aInstance);
    if (!aParent || !graphic) return;
    TPersistValue_Object* source = aName.isEmpty() ? aParent : aParent->Get_Object(aName);
    if (!source) return;
    if (const TPersistValue_Binary* bytes = source->Get_Binary(kImageData))
        graphic->LoadFromBytes(bytes->Value);
}
