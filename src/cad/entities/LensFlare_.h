#pragma once
// The lens flare entity (kind 33, made by the list's AddLensflare only): a screen-space effect drawn where
// its point is seen in the view: glow, ring, streaks, rays and secondary discs in additive blending, hidden
// off screen, behind the camera or (with AutoZTest) when covered. TGLFlareGradient holds the centre and
// edge colour of one element.
#include "cad/entities/Point_.h"
#include "cad/scene/GLColor.h"
#include "foundation/EnumNames.h"
#include <memory>
#include <vector>

class TGLOcclusionQueryHandle;
class TGLRenderPoint;
class TGLSceneBuffer;
class TGLTextureHandle;

#define FASTRION_TFlareElement_VALUES(X) X(feGlow) X(feRing) X(feStreaks) X(feRays) X(feSecondaries)
FASTRION_ENUM(TFlareElement, uint8_t, "LensFlare_", FASTRION_TFlareElement_VALUES)
using TFlareElements = EnumSet<TFlareElement>;

class TGLFlareGradient : public TGLUpdateAbleObject {
public:
    explicit TGLFlareGradient(TGLPersistent* AOwner = nullptr);
    // Both colours set without notification.
    TGLFlareGradient(TGLPersistent* AOwner, const TVector4f& fromColor, const TVector4f& toColor);

    const TGLColor& FromColor() const { return FFromColor; }
    const TGLColor& ToColor() const { return FToColor; }
    // Copies the given colour into the owned one.
    void SetFromColor(const TGLColor& value) { FFromColor.Assign(&value); }
    void SetToColor(const TGLColor& value) { FToColor.Assign(&value); }
    // From another gradient: both colours.
    void Assign(const TGLPersistent* Source) override;

private:
    TGLColor FFromColor;
    TGLColor FToColor;
};

class TLensFlare_ : public TPoint_ {
public:
    TLensFlare_(bool Visibility_, const TPoint3D& Position_, std::int16_t ColIndex_, std::int32_t LayerID_,
                std::int32_t LinetypeID_, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
                const QString& Entityhandle_);
    ~TLensFlare_() override;

    std::int32_t Size() const { return FSize; }
    void SetSize(std::int32_t value);
    std::int32_t Seed() const { return FSeed; }
    void SetSeed(std::int32_t value);
    float Squeeze() const { return FSqueeze; }
    void SetSqueeze(float value);
    std::int32_t NumStreaks() const { return FNumStreaks; }
    void SetNumStreaks(std::int32_t value);
    float StreakWidth() const { return FStreakWidth; }
    void SetStreakWidth(float value);
    float StreakAngle() const { return FStreakAngle; }
    void SetStreakAngle(float value);
    std::int32_t NumSecs() const { return FNumSecs; }
    void SetNumSecs(std::int32_t value);
    std::int32_t Resolution() const { return FResolution; }
    // A new value rebuilds the tables (Resolution and 20 x Resolution entries from 0 to 360 degrees).
    void SetResolution(std::int32_t value);
    bool AutoZTest() const { return FAutoZTest; }
    void SetAutoZTest(bool value);
    TFlareElements Elements() const { return FElements; }
    void SetElements(TFlareElements value);
    bool Dynamic() const { return FDynamic; }
    void SetDynamic(bool value) { FDynamic = value; }
    float FlareInstantaneousSize() const { return FCurrSize; }
    bool FlareIsNotOccluded() const { return FFlareIsNotOccluded; }
    const TGLFlareGradient& GlowGradient() const { return FGlowGradient; }
    void SetGlowGradient(const TGLFlareGradient& value);
    const TGLFlareGradient& RingGradient() const { return FRingGradient; }
    const TGLFlareGradient& StreaksGradient() const { return FStreaksGradient; }
    const TGLFlareGradient& RaysGradient() const { return FRaysGradient; }
    const TGLFlareGradient& SecondariesGradient() const { return FSecondariesGradient; }
    const std::vector<float>& SinRes() const { return FSinRes; }
    const std::vector<float>& Sin20Res() const { return FSin20Res; }
    TGLRenderPoint* PreRenderPoint() const { return FPreRenderPoint; }
    // Registers with the render point, whose callback runs PreRender; a render point that goes away clears
    // the reference.
    void SetPreRenderPoint(TGLRenderPoint* value);
    // Makes the rays texture once (while it has no GL name). Raises on a pending GL error.
    void PreRender(TGLSceneBuffer& activeBuffer);

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;

private:
    void DrawRaysAsLines(float radius) const;
    // The visible pixel of the point (Y from the top); false off screen or behind the camera.
    bool ProjectedPixel(const TGLSceneBuffer& buffer, TPoint& pixel) const;
    void TestOcclusion(TGLSceneBuffer& buffer, const TPoint& pixel, float vx, float vy);

    std::int32_t FSize = 50;
    float FDeltaTime = 0;
    float FCurrSize = 0;
    std::int32_t FSeed = 1465;
    float FSqueeze = 1;
    std::int32_t FNumStreaks = 4;
    float FStreakWidth = 2;
    float FStreakAngle = 0;
    std::int32_t FNumSecs = 8;
    std::int32_t FResolution = 0;
    bool FAutoZTest = true;
    TFlareElements FElements{feGlow, feRing, feStreaks, feRays, feSecondaries};
    std::vector<float> FSin20Res, FCos20Res, FSinRes, FCosRes;
    std::unique_ptr<TGLTextureHandle> FTexRays;
    bool FFlareIsNotOccluded = true;
    std::unique_ptr<TGLOcclusionQueryHandle> FOcclusionQuery;
    TGLFlareGradient FGlowGradient, FRingGradient, FStreaksGradient, FRaysGradient, FSecondariesGradient;
    bool FDynamic = false;
    TGLRenderPoint* FPreRenderPoint = nullptr;
};
