#pragma once
// The single-line text entity (kind 5) and the base of MTEXT and the attributes: the string, its height,
// X scale and justification, drawn from the glyph display lists of the document's font manager. The font
// entry is taken at rendering and given back on the manager's drop notice, on release of the display-list
// handle, on a change of the string and on destruction.
#include "cad/entities/Point_.h"
#include "cad/scene/GLFontManager.h"
#include "cad/scene/GLKVBText.h"

class TText_ : public TPoint_, public TFontManagerClient {
public:
    TText_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle1_,
           const TPoint3D& P1_, const TPoint3D& AlignmentPoint_, const QString& TextString_,
           const QString& TextStyleName_, double TextHeight_, double XScale_, double ObliqueAngle_,
           std::uint8_t Flag71_, std::uint8_t HorAlign_, std::uint8_t Flag73_, std::int16_t ColIndex,
           std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
           std::uint8_t EntityKind_, const QString& Entityhandle);
    ~TText_() override;

    // Registers the factory's creator of kind 5.
    static void RegisterEntityKind();

    const QString& TextStr() const { return FTextStr; }
    virtual void SetTextStr(const QString& value);
    const QString& TextStyleName() const { return FTextStyleName; }
    void SetTextStyleName(const QString& value) { StoreAndChange(FTextStyleName, value); }
    // The style the tables' usage queries see (for MTEXT and the attributes too).
    const QString* UsedTextStyleName() const override { return &FTextStyleName; }
    const TPoint3D& Align_pt() const { return FAlign_pt; }
    // Ignored within 1e-10 in each coordinate.
    void SetAlign_pt(const TPoint3D& value);
    double TextHeight() const { return FTextHeight; }
    void SetTextHeight(double value) { StoreAndChange(FTextHeight, value); }
    double XScale() const { return FXScale; }
    void SetXScale(double value) { StoreAndChange(FXScale, value); }
    double ObliqueAngle() const { return FObliqueAngle; }
    void SetObliqueAngle(double value) { StoreAndChange(FObliqueAngle, value); }
    std::uint8_t Flag71() const { return FFlag71; }
    void SetFlag71(std::uint8_t value) { StoreAndChange(FFlag71, value); }
    std::uint8_t Hor_Align() const { return FHor_Align; }
    void SetHor_Align(std::uint8_t value) { StoreAndChange(FHor_Align, value); }
    std::uint8_t Flag73() const { return FFlag73; }
    void SetFlag73(std::uint8_t value) { StoreAndChange(FFlag73, value); }
    const QString& FontName() const { return FFontName; }
    TFontEntry* TextFontEntry() const { return FTextFontEntry; }
    // Outline points for the hit tests (world coordinates); empty for a TEXT.
    const std::vector<TPoint3D>& ExtentPoints() const { return FExtentPoints; }

    // Width, ascent (from 0 up) and descent (from 0 down) of a string in em units of the held font entry;
    // all 0 without one. Characters without a glyph are skipped.
    struct Measures {
        double Width = 0, Ascent = 0, Descent = 0;
    };
    Measures MeasureText(const QString& text) const;

    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates ParentDrawStates) override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void DestroyHandle() override;
    void AssignEntity(const TGLPersistent* Source) override;
    void RebuildExtents() override;
    void Move_(const TPoint3D& Relativ_dPoint) override;
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    std::int32_t SortOrder() const override { return 40; }
    void FontEntryDropped(TFontEntry* entry) override;

    static TGLTextHorzAdjust HorzAdjustOf(std::uint8_t horAlign);
    static TGLTextVertAdjust VertAdjustOf(std::uint8_t flag73);

protected:
    template <typename T> void StoreAndChange(T& field, const std::type_identity_t<T>& value) {
        if (field == value) return;
        field = value;
        NotifyChange(this);
    }
    // The matrix the hit tests project extent points with: for a TEXT the entity's matrix combined with the
    // context's, for the derived kinds the context's alone.
    Matrix HitTestMatrix(const TFangContextInfo& FangContext);
    std::vector<TPoint3D>& MutableExtentPoints() { return FExtentPoints; }
    // Strictly inside the rectangle spanned by the corners in any order.
    static bool StrictlyInside(TPoint p, TPoint a, TPoint b);
    void ReleaseFontEntry();

private:
    QString FTextStr;
    QString FTextStyleName;
    TPoint3D FAlign_pt;
    double FTextHeight;
    double FXScale;
    double FObliqueAngle;
    std::uint8_t FFlag71 = 0;
    std::uint8_t FHor_Align;
    std::uint8_t FFlag73 = 0;
    bool FSomeChanged = true;
    QString FFontName = QStringLiteral("Arial");
    TGLFontStyles FFontStyles;
    float FTextExtrusion = 0;
    TFontEntry* FTextFontEntry = nullptr;
    TFontManager* FEntryManager = nullptr;
    std::vector<TPoint3D> FExtentPoints;
};
