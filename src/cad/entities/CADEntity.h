#pragma once
// The abstract base of every drawing entity: the data every entity carries (kind, colour index, layer,
// line type, visibility, width, handle, extrusion, thickness, flags, material binding), its setters with
// their two notifications (structure: OnChange, data: OnDataChange), the lazily built OCS-to-WCS matrix and
// extents, and the records the snap and pick searches share.
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/Point.h"
#include "cad/geometry/Point3D.h"
#include "cad/scene/GLKVBObjects.h"
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TCAD_EntityList;
class TKVBCADColor;
class TGLMaterialLibrary;
class TGLLibMaterial;
class DocumentServices;
class XmlNode;
class TCAD_LTypeView;
class StripArrays;

#define FASTRION_TEntityOption_VALUES(X) X(eoExtentsDirty) X(eoOCSWCSDirty) X(eoNoLightning)
FASTRION_ENUM(TEntityOption, uint8_t, "CADEntity", FASTRION_TEntityOption_VALUES)
using TEntityOptions = EnumSet<TEntityOption>;

// A material binding (references only; the material belongs to its library).
struct TMaterialInfo {
    TGLMaterialLibrary* MaterialLibrary = nullptr;
    TGLLibMaterial* LibMaterial = nullptr;
};

class TCAD_Entity;

// The context of every snap and hit test.
struct TFangContextInfo {
    std::uint8_t Fangrectwidth = 0;
    coord_convert map_fn;
    const Matrix* OCS = nullptr;
    TPoint3D* P = nullptr;
    std::int32_t Tag = 0;
    TCAD_Entity* ExcludeEntity = nullptr;
};

// The running result of one snap search.
struct TFangResult {
    TPoint3D closest_vertex{0, 0, 0};
    std::int32_t OsModeFlag = 0;
    double SquareDistance = 0;
    std::vector<TCAD_Entity*> EntityList; // not owned
    TCAD_Entity* Entity = nullptr;
};

// The bit of PXFlag that marks a chosen (selected) entity.
inline constexpr std::int32_t PXFlagChoosed = 0x200;

class TCAD_Entity : public TGLKVBSceneObject {
public:
    TCAD_Entity(std::uint8_t LineWidth_, double LineTypeScale_, bool Visibility_, const TPoint3D& Extr_,
                std::int16_t ColIndex_, std::int32_t LayerID_, std::int32_t LinetypeID_, double Thickness_,
                TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle_);
    ~TCAD_Entity() override;

    std::uint8_t EntityKind() const { return FEntityKind; }
    TCAD_EntityList* ParentEntityList() const { return FParentEntityList; }
    void SetParentEntityList(TCAD_EntityList* value);
    // The parent list's document; none without a list.
    DocumentServices* Document() const;

    std::int16_t ColIndex() const { return FColIndex; }
    void SetColIndex(std::int16_t value);
    // The colour registry entry held for ColIndex (a counted use); none until the index first changes.
    TKVBCADColor* EntityGLColor() const { return FEntityGLColor; }
    std::int32_t LayerID() const { return FLayerID; }
    void SetLayerID(std::int32_t value);
    std::int32_t LineTypeID() const { return FLineTypID; }
    void SetLineTypeID(std::int32_t value);
    double LineTypeScale() const { return FLineTypScale; }
    void SetLineTypeScale(double value);
    bool Visibility() const { return FVisibility; }
    void SetVisibility(bool value);
    std::uint8_t LineWidth() const { return FLineWidth; }
    void SetLineWidth(std::uint8_t value);
    const QString& Entityhandle() const { return FEntityHandle; }
    void SetEntityhandle(const QString& value);
    const TPoint3D& Extrusion() const { return FExtrusion; }
    void SetExtrusion(const TPoint3D& value);
    std::int32_t PXFlag() const { return FPXFlag; }
    void SetPXFlag(std::int32_t value);
    bool Choosed() const { return (FPXFlag & PXFlagChoosed) != 0; }
    void SetChoosed(bool value);
    double Thickness() const { return FThickness; }
    void SetThickness(double value);
    const QString& PrivateBrush() const { return FPrivateBrush; }
    void SetPrivateBrush(const QString& value);
    std::int32_t Tag() const { return FTag; }
    void SetTag(std::int32_t value) { FTag = value; }
    std::int32_t Stacks() const { return FStacks; }
    void SetStacks(std::int32_t value);
    const TMaterialInfo& MaterialInfo() const { return FMaterialInfo; }
    void SetMaterialInfo(const TMaterialInfo& value) { FMaterialInfo = value; }
    TEntityOptions EntityOptions() const { return FEntityOptions; }
    // Rebuilt first when out of date.
    const Matrix* OCS_WCS();
    void SetOCS_WCS(std::unique_ptr<Matrix> value) { FOCS_WCS = std::move(value); }
    const TPoint3D& MaxExtent() const { return FMaxExtent; }
    const TPoint3D& MinExtent() const { return FMinExtent; }

    TNotifyEvent OnChange;
    TNotifyEvent OnDataChange;

    // The cached line-type pattern geometry (built by the entity drawing).
    TCAD_EntityList* LTypeElist() const { return FLTypeElist.get(); }
    void SetLTypeElist(std::unique_ptr<TCAD_EntityList> value);
    void DeleteLineTypeEntityList();

    // Grows the caller's box by the entity's extents; false (box unchanged) for an invisible entity, a
    // hidden or missing layer, or extents that could not be built.
    bool Max_Min_Extents(TPoint3D& eMax, TPoint3D& eMin);
    void ResetExtents();
    bool IsLayerVisible() const;

    // Entity data from another entity (kind, list, handle, width, tag, stacks, events, extents and matrix
    // stay); other sources go to the scene object's Assign.
    void Assign(const TGLPersistent* Source) override;
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates ParentDrawStates) override;
    // Frees the line-type cache and raises OnChange unless a material or face colour is the sender; then
    // marks extents and matrix out of date and the structure changed.
    void NotifyChange(TGLPersistent* Sender) override;

    // The entity's own slots, in order. Slots marked abstract raise ENotImplemented unless overridden.
    virtual std::uint32_t GetPolygonMode();
    virtual void RebuildExtents(); // abstract
    virtual void RebuildOCS_WCS();
    virtual void ApplyMaterial(TRenderContextInfo& rci);
    virtual bool UnApplyMaterial(TRenderContextInfo& rci);
    virtual void ApplyLineWidth(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);
    virtual TGLLibMaterial* GetLibMaterial();
    virtual void RenderExtrudedSegment(const TPoint3D& A, const TPoint3D& B, bool DrawBackFace);
    virtual void AssignEntity(const TGLPersistent* Source);
    virtual void NotifyEntityDataChange(TGLPersistent* Sender);
    virtual void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult); // abstract
    virtual void init_OCS_WCS_matrix(const TPoint3D& OCSaxis);
    virtual bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1,
                                TPoint RectP2); // abstract
    virtual bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext);
    virtual bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2); // abstract
    virtual void Move_(const TPoint3D& Relativ_dPoint);
    virtual void EnableLightning(bool Value);
    virtual bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult);
    virtual bool IsBlended();
    virtual std::int32_t SortOrder() const; // abstract

    // Adds 2 pi while negative, subtracts it while 2 pi or more.
    static double NormalizeAngle(double angle);

    // What the usage queries of the tables ask: the text style a text entity uses, the dimension style
    // (by handle) a dimension uses; none for other entities.
    virtual const QString* UsedTextStyleName() const { return nullptr; }
    virtual const QString* UsedDimStyleHandle() const { return nullptr; }

    // The XML form (EntityXML.cpp). SaveToXML adds an "entity" element with the base fields to the parent
    // and keeps it as EntityXMLNode for the subclasses' own fields. LoadFromXML stores the fields it finds
    // directly, without setters: no notification, colour exchange or material binding.
    virtual bool SaveToXML(XmlNode* aParentNode, const QString& aName);
    virtual bool LoadFromXML(const XmlNode* aEntityNode);
    // The element written last; it belongs to the caller's tree.
    XmlNode* EntityXMLNode() const { return FEntityXMLNode; }
    // Takes the colour entry of ColIndex and binds the material PrivateBrush names, as the setters do.
    void BindColorAndMaterial();
    // Drawing support of the classes (CADEntityDrawing.cpp).
    // The colour index the entity draws in under the snap tool's style and the list's blend; -2 stands for
    // the entity's own colour object or material. Clears Lighting where the style draws unlit.
    std::int32_t ResolveColorIndex(bool& Lighting);
    // Lit: the colour's front and back face properties; unlit: its emission only.
    static void ApplyColor(TRenderContextInfo& rci, const TKVBCADColor& Color, bool Lighting);
    // Draws the entity through its line-type pattern list, which is built on first need and kept until the
    // next structural change.
    void RenderLineType(TRenderContextInfo& rci, const TCAD_LTypeView& LType,
                        TParentDrawStates ParentDrawStates);
    // For line-like classes: draws through the effective line type and answers true when that has dash
    // elements and makes patterns; otherwise draws nothing and the class draws its own outline.
    bool RenderEffectiveLineType(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);
    // The side band of an extruded segment in Stacks rows, with texture coordinates: drawn, or added to
    // strips drawn together.
    void RenderStackedBand(const TPoint3D& A, const TPoint3D& B, bool Swap);
    void AddStackedBand(StripArrays& Strips, const TPoint3D& A, const TPoint3D& B, bool Swap) const;

    // Picking support of the classes (CADEntityPicking.cpp).
    // Keeps the candidate when it lies strictly nearer to the search pixel than the result's best.
    static bool Check_closest_vertex(TPoint aOwnPoint, TPoint aSearchPoint, TFangResult& aFangResult,
                                     std::int32_t aOsmodeflag, const TPoint3D& aPoint);
    // The corners of the snap square around the mouse pixel (half width Fangrectwidth >> 1).
    static void FangSquare(TPoint P, std::uint8_t Fangrectwidth, TPoint& Corner1, TPoint& Corner2);
    // OCS_WCS combined with the context's matrix (OCS_WCS alone without one).
    Matrix ContextMatrix(const TFangContextInfo& FangContext);
    // The first steps of ClosestVertex: when the snap square touches the entity, it joins the touched list
    // (unless excluded); true when candidates of Mode are then to be offered (all its bits in OSMode).
    bool TouchForSnap(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult, std::int32_t Mode);
    // Whether aPoint lies inside or on the convex hull of the points mapped with M.
    static bool InsideProjectedHull(const std::vector<TPoint3D>& Points, TPoint aPoint,
                                    const coord_convert& map_fn, const Matrix& M);
    // The eight corners of the cached extents box.
    std::array<TPoint3D, 8> ExtentsCorners() const;

protected:
    // The matrix as it stands, for RebuildOCS_WCS of the classes (OCS_WCS would rebuild again).
    Matrix* OwnOCS_WCS() { return FOCS_WCS.get(); }
    // Stores the extents; for RebuildExtents of the classes.
    void GrowExtents(const TPoint3D& p);
    // Grows the extents by local points mapped through OCS_WCS, with their copies raised by the thickness.
    void GrowExtentsByLocalPoints(const std::vector<TPoint3D>& points);
    // The colour index the ByBlock entities of a block this entity draws take: the layer's when ByLayer.
    std::int32_t BlockColorIndex() const;
    void MarkExtentsBuilt() { FEntityOptions.exclude(eoExtentsDirty); }
    void MarkExtentsDirty() { FEntityOptions.include(eoExtentsDirty); }
    void MarkMatrixDirty() { FEntityOptions.include(eoOCSWCSDirty); }
    [[noreturn]] void AbstractSlot(const char* slot) const;
    // NotifyChange then NotifyEntityDataChange, both with this entity as sender.
    void Notify();
    // Stores a changed value and notifies; an equal value does nothing.
    template <typename T> void StoreAndNotify(T& field, const std::type_identity_t<T>& value) {
        if (field == value) return;
        field = value;
        Notify();
    }

private:
    // The entity's own colour as a Windows colour: the material's front emission when filled with one,
    // else the palette colour of ColIndex.
    TColor OwnColor(TGLLibMaterial* Material);
    // Whether the parent list blends its entities with a colour.
    bool ListBlends() const;

    std::uint8_t FEntityKind;
    TCAD_EntityList* FParentEntityList;
    std::int16_t FColIndex = 0;
    std::int32_t FLayerID;
    std::int32_t FLineTypID;
    double FLineTypScale;
    bool FVisibility;
    std::uint8_t FLineWidth;
    QString FEntityHandle;
    TPoint3D FExtrusion;
    std::int32_t FPXFlag = 0;
    std::unique_ptr<TCAD_EntityList> FLTypeElist;
    TEntityOptions FEntityOptions{eoExtentsDirty, eoOCSWCSDirty};
    TKVBCADColor* FEntityGLColor = nullptr;
    std::int32_t FTag = 0;
    double FThickness;
    QString FPrivateBrush;
    TMaterialInfo FMaterialInfo;
    std::int32_t FStacks = 1;
    std::unique_ptr<Matrix> FOCS_WCS;
    TPoint3D FMaxExtent{0, 0, 0};
    TPoint3D FMinExtent{0, 0, 0};
    XmlNode* FEntityXMLNode = nullptr;
};
