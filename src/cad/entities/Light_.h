#pragma once
// The light source entity (kind 26): an entity that draws nothing but owns a scene light, registers it with
// its document's view at creation and copies its light settings onto it.
#include "cad/entities/CADEntity.h"
#include "cad/scene/GLColor.h"
#include "cad/scene/GLLightSource.h"
#include <memory>

class TLight_ : public TCAD_Entity {
public:
    // Direction is not used (the extrusion is always (0,0,1)). Fails without a view in the parent list's
    // document.
    TLight_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Direction, const TPoint3D& P1_,
            bool AShining, float ALinearAttenuation, float AQuadraticAttenuation, float ASpotCutOff,
            float ASpotExponent, float AConstAttenuation, TColor ASpecular, TColor ADiffuse, TColor AAmbient,
            TLightStyle ALightStyle, const TPoint3D& ASpotDirection, std::int16_t ColIndex_,
            std::int32_t LayerID_, std::int32_t LinetypeID_, TCAD_EntityList* ParentEntityList_,
            std::uint8_t EntityKind_, const QString& Entityhandle_);
    ~TLight_() override;

    // Copies the settings onto the scene light (the position only when it differs).
    void NotifyChangeL(TGLPersistent* Sender);
    TGLLightSource& LightSource() const { return *FLightSource; }

    bool Shining() const { return FShining; }
    void SetShining(bool value);
    float LinearAttenuation() const { return FLinearAttenuation; }
    void SetLinearAttenuation(float value);
    float QuadraticAttenuation() const { return FQuadraticAttenuation; }
    void SetQuadraticAttenuation(float value);
    float SpotCutOff() const { return FSpotCutOff; }
    void SetSpotCutOff(float value);
    float SpotExponent() const { return FSpotExponent; }
    void SetSpotExponent(float value);
    float ConstAttenuation() const { return FConstAttenuation; }
    void SetConstAttenuation(float value);
    TColor Specular() const { return FSpecular; }
    void SetSpecular(TColor value);
    TColor Diffuse() const { return FDiffuse; }
    void SetDiffuse(TColor value);
    TColor Ambient() const { return FAmbient; }
    void SetAmbient(TColor value);
    TLightStyle LightStyle() const { return FLightStyle; }
    void SetLightStyle(TLightStyle value);
    const TPoint3D& SpotDirection() const { return FSpotDirection; }
    // Ignored within 1e-10 in each coordinate.
    void SetSpotDirection(const TPoint3D& value);
    const TPoint3D& P1() const { return FP1; }
    // Ignored within 1e-10 in each coordinate; the scene light follows at the next NotifyChangeL.
    void SetP1(const TPoint3D& value);

    // From another light: the entity part and the light values, without NotifyChangeL.
    void AssignEntity(const TGLPersistent* Source) override;

    void BuildList(TRenderContextInfo&, TParentDrawStates) override {}
    void RebuildExtents() override {}
    void ClosestVertex(TPoint, const TFangContextInfo&, TFangResult&) override {}
    bool IsInsideRect3D(const TFangContextInfo&, TPoint, TPoint) override { return false; }
    bool IsTouchRect3D(const TFangContextInfo&, TPoint, TPoint) override { return false; }
    bool Is_Point_Inside_Object3D(TPoint, const TFangContextInfo&) override { return false; }
    // Only notifies: the light keeps its position.
    void Move_(const TPoint3D& Relativ_dPoint) override;
    std::int32_t SortOrder() const override { return 13; }

private:
    // Stores a changed light value, then NotifyChangeL and the data-change event.
    template <typename T> void StoreLightValue(T& field, const T& value) {
        if (field == value) return;
        field = value;
        AfterLightChange();
    }
    void AfterLightChange();

    bool FShining;
    float FLinearAttenuation;
    float FQuadraticAttenuation;
    float FSpotCutOff;
    float FSpotExponent;
    float FConstAttenuation;
    TColor FSpecular;
    TColor FDiffuse;
    TColor FAmbient;
    TLightStyle FLightStyle;
    TPoint3D FSpotDirection;
    std::unique_ptr<TGLLightSource> FLightSource;
    TPoint3D FP1;
};
