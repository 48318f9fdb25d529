#pragma once
// The plane entity (kind 34): a Width x Height rectangle in the XY plane of its OCS, centred on P1 (Angle
// does not turn it), drawn as one quad or as XTiles x YTiles triangle strips, with its texture stretched
// once or repeated in tiles; the base of the shadow plane, which limits its drawing to the plane's screen
// rectangle.
#include "cad/entities/Point_.h"
#include "foundation/EnumNames.h"

#define FASTRION_TPlaneStyle_VALUES(X) X(psSingleQuad) X(psTileTexture)
FASTRION_ENUM(TPlaneStyle, uint8_t, "Plane_", FASTRION_TPlaneStyle_VALUES)
using TPlaneStyles = EnumSet<TPlaneStyle>;

// A window rectangle in pixels, y counted from the top; all 0 when empty.
struct TPixelRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TPixelRect&) const = default;
};

class TPlane_ : public TPoint_ {
public:
    TPlane_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle_,
            const TPoint3D& p, std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
            TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle);

    // Registers the factory's creator of kind 34 and the class for the intersection table.
    static void RegisterEntityKind();

    // Each setter does nothing for an equal value; otherwise it stores the value and marks the structure
    // changed, which notifies.
    float XOffset() const { return FXOffset; }
    void SetXOffset(float value);
    float YOffset() const { return FYOffset; }
    void SetYOffset(float value);
    // Values above 1 are cut to 1. Stored in the saved form only while not 1.
    float XScope() const { return FXScope; }
    void SetXScope(float value);
    float YScope() const { return FYScope; }
    void SetYScope(float value);
    bool XScopeStored() const { return FXScope != 1; }
    bool YScopeStored() const { return FYScope != 1; }
    float Width() const { return FWidth; }
    void SetWidth(float value);
    float Height() const { return FHeight; }
    void SetHeight(float value);
    // In grid mode a count of 0 draws nothing.
    std::uint32_t XTiles() const { return FXTiles; }
    void SetXTiles(std::uint32_t value);
    std::uint32_t YTiles() const { return FYTiles; }
    void SetYTiles(std::uint32_t value);
    TPlaneStyles Style() const { return FStyle; }
    void SetStyle(TPlaneStyles value);
    // Written directly.
    bool NoZWrite() const { return FNoZWrite; }
    void SetNoZWrite(bool value) { FNoZWrite = value; }

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void RebuildExtents() override;
    void AssignEntity(const TGLPersistent* Source) override;
    // End points (1) at the corners and midpoints (2) of the edges.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    // The entity base's test on the projected extents box, with the extents brought up to date first.
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    std::int32_t SortOrder() const override { return 70; }

    // The window rectangle the plane covers in the last frame of the render context's scene buffer, through
    // the view's current orientation, y from the top of the viewport; empty without a buffer or before its
    // first frame.
    TPixelRect ScreenRect(const TRenderContextInfo& rci);

protected:
    // The four corners (-hw, hh), (-hw, -hh), (hw, -hh), (hw, hh) at height 0.
    std::array<TPoint3D, 4> Corners() const;

private:
    template <typename T> void StorePlaneValue(T& field, const T& value);
    void DrawGrid(float tx0, float tx1, float ty0, float ty1) const;

    float FXOffset = 0;
    float FYOffset = 0;
    float FXScope = 0.1f;
    float FYScope = 0.1f;
    float FWidth = 0;
    float FHeight = 0;
    std::uint32_t FXTiles = 1;
    std::uint32_t FYTiles = 1;
    TPlaneStyles FStyle{psSingleQuad, psTileTexture};
    bool FNoZWrite = false;
};
