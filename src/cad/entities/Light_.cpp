/*
 * Keeps the light settings in the entity's own fields and pushes them onto the scene light it
 * owns. Construction registers that light with the document first, then makes the first full copy
 * through NotifyChangeL. Later, a changed light value is stored and goes through AfterLightChange,
 * which repeats the full copy and then raises the data-change event. SetP1 and AssignEntity store
 * without that copy, so the scene light takes their values at the next NotifyChangeL.
 */
#include "cad/entities/Light_.h"

#include "cad/entities/DocumentServices.h"
#include "platform/Exception.h"

namespace {
// Applied against the stored value, so small steps add up: from 0, a coordinate of 6e-11 is
// ignored, but a following 1.2e-10 is taken.
constexpr double DirectionTolerance = 1e-10;
}

TLight_::TLight_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D&, const TPoint3D& P1_, bool AShining,
                 float ALinearAttenuation, float AQuadraticAttenuation, float ASpotCutOff,
                 float ASpotExponent, float AConstAttenuation, TColor ASpecular, TColor ADiffuse,
                 TColor AAmbient, TLightStyle ALightStyle, const TPoint3D& ASpotDirection,
                 std::int16_t ColIndex_, std::int32_t LayerID_, std::int32_t LinetypeID_,
                 TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle_)
    : TCAD_Entity(LW, LTS, Visi, TPoint3D{0, 0, 1}, ColIndex_, LayerID_, LinetypeID_, 0, ParentEntityList_,
                  EntityKind_, Entityhandle_),
      FShining(AShining), FLinearAttenuation(ALinearAttenuation),
      FQuadraticAttenuation(AQuadraticAttenuation), FSpotCutOff(ASpotCutOff), FSpotExponent(ASpotExponent),
      FConstAttenuation(AConstAttenuation), FSpecular(ASpecular), FDiffuse(ADiffuse), FAmbient(AAmbient),
      FLightStyle(ALightStyle), FSpotDirection(ASpotDirection),
      FLightSource(std::make_unique<TGLLightSource>()), FP1(P1_) {
    // When this throws, the destructor does not run, but the unique_ptr member still frees the
    // light source.
    DocumentServices* document = Document();
    if (!document || !document->AddLightSource(FLightSource.get()))
        throw Exception(QStringLiteral("A light needs a document with a view"));
    NotifyChangeL(this);
}

TLight_::~TLight_() {
    FLightSource.reset(); // leaves the scene
}

// Copies the whole set whichever value changed; the sender is not used.
void TLight_::NotifyChangeL(TGLPersistent*) {
    TGLLightSource& light = *FLightSource;
    light.SetShining(FShining);
    light.SetVisible(Visibility());
    const TVector4f position = light.Position();
    // Narrowed to float before the comparison because the light holds floats: 0.1 as a double
    // differs from 0.1f, so an unchanged point would otherwise be set again on each call.
    const float x = float(FP1.x), y = float(FP1.y), z = float(FP1.z);
    if (position[0] != x || position[1] != y || position[2] != z) light.SetPosition(x, y, z);
    light.SetLinearAttenuation(FLinearAttenuation);
    light.SetQuadraticAttenuation(FQuadraticAttenuation);
    light.SetSpotCutOff(FSpotCutOff);
    light.SetSpotExponent(FSpotExponent);
    light.SetConstAttenuation(FConstAttenuation);
    light.Specular().SetAsWinColor(FSpecular);
    light.Diffuse().SetAsWinColor(FDiffuse);
    light.Ambient().SetAsWinColor(FAmbient);
    light.SetLightStyle(FLightStyle);
    light.SetSpotDirection({float(FSpotDirection.x), float(FSpotDirection.y), float(FSpotDirection.z)});
}

// The copy comes first, so a handler of the data-change event finds the scene light already up to
// date.
void TLight_::AfterLightChange() {
    NotifyChangeL(this);
    NotifyEntityDataChange(this);
}

// StoreLightValue compares exactly, without a tolerance: setting the value already held makes no
// copy and raises no event.
void TLight_::SetShining(bool value) {
    StoreLightValue(FShining, value);
}
void TLight_::SetLinearAttenuation(float value) {
    StoreLightValue(FLinearAttenuation, value);
}
void TLight_::SetQuadraticAttenuation(float value) {
    StoreLightValue(FQuadraticAttenuation, value);
}
void TLight_::SetSpotCutOff(float value) {
    StoreLightValue(FSpotCutOff, value);
}
void TLight_::SetSpotExponent(float value) {
    StoreLightValue(FSpotExponent, value);
}
void TLight_::SetConstAttenuation(float value) {
    StoreLightValue(FConstAttenuation, value);
}
void TLight_::SetSpecular(TColor value) {
    StoreLightValue(FSpecular, value);
}
void TLight_::SetDiffuse(TColor value) {
    StoreLightValue(FDiffuse, value);
}
void TLight_::SetAmbient(TColor value) {
    StoreLightValue(FAmbient, value);
}
void TLight_::SetLightStyle(TLightStyle value) {
    StoreLightValue(FLightStyle, value);
}

void TLight_::SetSpotDirection(const TPoint3D& value) {
    if (SamePoint(value, FSpotDirection, DirectionTolerance)) return;
    FSpotDirection = value;
    AfterLightChange();
}

void TLight_::SetP1(const TPoint3D& value) {
    if (SamePoint(value, FP1, DirectionTolerance)) return;
    FP1 = value;
    NotifyChange(this);
    NotifyEntityDataChange(this);
}

// The entity part is taken from the source whatever its type, the light values only when it is a
// TLight_. Fields are written directly, not through the setters, which would push and notify once
// for each value. FLightSource is left out because each entity owns its own scene light.
void TLight_::AssignEntity(const TGLPersistent* Source) {
    TCAD_Entity::AssignEntity(Source);
    const auto* light = dynamic_cast<const TLight_*>(Source);
    if (!light) return;
    FShining = light->FShining;
    FLinearAttenuation = light->FLinearAttenuation;
    FQuadraticAttenuation = light->FQuadraticAttenuation;
    FSpotCutOff = light->FSpotCutOff;
    FSpotExponent = light->FSpotExponent;
    FConstAttenuation = light->FConstAttenuation;
    FSpecular = light->FSpecular;
    FDiffuse = light->FDiffuse;
    FAmbient = light->FAmbient;
    FLightStyle = light->FLightStyle;
    FSpotDirection = light->FSpotDirection;
    FP1 = light->FP1;
}

void TLight_::Move_(const TPoint3D&) {
    NotifyChange(this);
}
