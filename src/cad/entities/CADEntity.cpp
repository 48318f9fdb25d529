/*
 * Implements the behaviour drawing entities share: storing common properties, announcing their
 * changes, and lazily deriving the OCS-to-WCS matrix and the extents. Most setters end in Notify,
 * which goes through NotifyChange to drop the line-type cache and mark matrix and extents stale,
 * then raises OnDataChange. Nothing is recomputed at that point; OCS_WCS and Max_Min_Extents
 * rebuild on the next request, and a rebuilt matrix makes the extents stale in turn. The document,
 * reached through the parent list, supplies layers, colours and materials, so an entity without a
 * list has to manage without them. Concrete classes supply the geometry by overriding the slots
 * that throw here.
 */
#include "cad/entities/CADEntity.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/EntityConstants.h"
#include "cad/scene/ACADColors.h"
#include "cad/scene/GLMaterial.h"
#include "platform/RuntimeErrors.h"

#include <GL/gl.h>
#include <cmath>
#include <numbers>

namespace {

// Compares component by component, not by distance: with a tolerance of 0.01, offsets of 0.008 in
// both x and y do not count as different, although the points lie about 0.0113 apart.
bool DiffersBeyond(const TPoint3D& a, const TPoint3D& b, double tolerance) {
    return std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance ||
           std::fabs(a.z - b.z) > tolerance;
}

} // namespace

// A line type scale of 0 becomes 1. The parent list is stored without setting OnChange, which
// SetParentEntityList does on a later change of list.
TCAD_Entity::TCAD_Entity(std::uint8_t LineWidth_, double LineTypeScale_, bool Visibility_,
                         const TPoint3D& Extr_, std::int16_t ColIndex_, std::int32_t LayerID_,
                         std::int32_t LinetypeID_, double Thickness_, TCAD_EntityList* ParentEntityList_,
                         std::uint8_t EntityKind_, const QString& Entityhandle_)
    : FEntityKind(EntityKind_), FParentEntityList(ParentEntityList_), FLayerID(LayerID_),
      FLineTypID(LinetypeID_), FLineTypScale(LineTypeScale_ == 0 ? 1.0 : LineTypeScale_),
      FVisibility(Visibility_), FLineWidth(LineWidth_), FEntityHandle(Entityhandle_), FExtrusion(Extr_),
      FThickness(Thickness_) {
    auto style = ObjectStyle();
    style.include(osDirectDraw);
    SetObjectStyle(style);
    // Needs FParentEntityList already set, since the colour registry is reached through it.
    // FColIndex starts at 0, so an index of 0 returns at once and takes no registry entry.
    SetColIndex(ColIndex_);
}

// The parent list must still be alive here, because Document() goes through it. The subclass part
// is already destroyed, so listeners receive a pointer on which virtual calls reach this class's
// versions.
TCAD_Entity::~TCAD_Entity() {
    if (DocumentServices* document = Document()) {
        document->FreeNotice().Notify(this);
        document->EntityDestroyed(this);
        if (FEntityGLColor && document->HasView())
            if (TKVBCADColors* registry = document->ColorRegistry()) registry->EndUse(FEntityGLColor);
    }
    FEntityGLColor = nullptr;
    FLTypeElist.reset();
    FMaterialInfo = {};
    FOCS_WCS.reset();
}

DocumentServices* TCAD_Entity::Document() const {
    return FParentEntityList ? FParentEntityList->Document() : nullptr;
}

void TCAD_Entity::Notify() {
    NotifyChange(this);
    NotifyEntityDataChange(this);
}

void TCAD_Entity::SetParentEntityList(TCAD_EntityList* value) {
    if (value == FParentEntityList) return;
    FParentEntityList = value;
    // Replaced before Notify, so the new list hears of the change and the old one does not.
    OnChange = value ? value->EntityChangeHandler() : TNotifyEvent{};
    Notify();
}

// Avoids NotifyChange on purpose of scope: a colour alters neither geometry nor matrix, so the
// line-type cache and extents stay valid and OnChange is not raised. Without a registry the index
// is stored and the held colour entry stays as it was.
void TCAD_Entity::SetColIndex(std::int16_t value) {
    if (value == FColIndex) return;
    FColIndex = value;
    DocumentServices* document = Document();
    TKVBCADColors* registry = document ? document->ColorRegistry() : nullptr;
    if (registry) {
        if (FEntityGLColor) registry->EndUse(FEntityGLColor);
        FEntityGLColor = registry->BeginUse(value);
    }
    StructureChanged();
    NotifyEntityDataChange(this);
}

void TCAD_Entity::SetLayerID(std::int32_t value) {
    StoreAndNotify(FLayerID, value);
}

void TCAD_Entity::SetLineTypeID(std::int32_t value) {
    StoreAndNotify(FLineTypID, value);
}

void TCAD_Entity::SetLineTypeScale(double value) {
    StoreAndNotify(FLineTypScale, value);
}

void TCAD_Entity::SetVisibility(bool value) {
    StoreAndNotify(FVisibility, value);
}

// The line-type cache is dropped, but extents and matrix stay valid and OnChange is not raised,
// unlike the setters that use StoreAndNotify.
void TCAD_Entity::SetLineWidth(std::uint8_t value) {
    if (value == FLineWidth) return;
    FLineWidth = value;
    DeleteLineTypeEntityList();
    StructureChanged();
    NotifyEntityDataChange(this);
}

void TCAD_Entity::SetEntityhandle(const QString& value) {
    StoreAndNotify(FEntityHandle, value);
}

// The raw value is compared before it is normalised, so a longer vector in the same direction can
// still notify.
void TCAD_Entity::SetExtrusion(const TPoint3D& value) {
    if (!DiffersBeyond(value, FExtrusion, ExtrusionTolerance)) return;
    FExtrusion = value.Normalize();
    init_OCS_WCS_matrix(FExtrusion);
    // Marks the matrix stale again, so the next OCS_WCS call goes through RebuildOCS_WCS, which a
    // subclass may override.
    Notify();
}

void TCAD_Entity::SetPXFlag(std::int32_t value) {
    StoreAndNotify(FPXFlag, value);
}

// Touches just the selection bit: clearing it in 0x201 leaves 0x001. Notifies even when the bit
// already had that state, unlike SetPXFlag.
void TCAD_Entity::SetChoosed(bool value) {
    if (value)
        FPXFlag |= PXFlagChoosed;
    else
        FPXFlag &= ~PXFlagChoosed;
    Notify();
}

void TCAD_Entity::SetThickness(double value) {
    StoreAndNotify(FThickness, value);
}

// The name is kept even when no library is available; the binding then stays unchanged. Setting
// the same name again repeats the lookup.
void TCAD_Entity::SetPrivateBrush(const QString& value) {
    FPrivateBrush = value;
    DocumentServices* document = Document();
    if (TGLMaterialLibrary* library = document ? document->MaterialLibrary() : nullptr) {
        FMaterialInfo.MaterialLibrary = library;
        FMaterialInfo.LibMaterial = library->LibMaterialByName(value);
    }
    NotifyEntityDataChange(this);
}

void TCAD_Entity::SetStacks(std::int32_t value) {
    // 0 and negative counts become 1 before the comparison, so setting 0 on an entity with one
    // stack notifies nobody.
    if (value < 1) value = 1;
    if (value == FStacks) return;
    FStacks = value;
    Notify();
}

// Do not keep the returned pointer: the base rebuild frees the old matrix and allocates a new one.
const Matrix* TCAD_Entity::OCS_WCS() {
    if (FEntityOptions.contains(eoOCSWCSDirty)) {
        RebuildOCS_WCS();
        FEntityOptions.exclude(eoOCSWCSDirty);
        // Extents are computed through this matrix, so a new matrix invalidates them.
        FEntityOptions.include(eoExtentsDirty);
    }
    return FOCS_WCS.get();
}

void TCAD_Entity::SetLTypeElist(std::unique_ptr<TCAD_EntityList> value) {
    FLTypeElist = std::move(value);
}

void TCAD_Entity::DeleteLineTypeEntityList() {
    FLTypeElist.reset();
}

bool TCAD_Entity::Max_Min_Extents(TPoint3D& eMax, TPoint3D& eMin) {
    if (!IsLayerVisible() || !FVisibility) return false;
    // Entities of kind 9 never reuse cached extents; they are rebuilt on each call.
    if (FEntityKind == 9) FEntityOptions.include(eoExtentsDirty);
    if (FEntityOptions.contains(eoExtentsDirty)) {
        ResetExtents();
        RebuildExtents();
    }
    // The flag is tested again because RebuildExtents clears it through MarkExtentsBuilt on
    // success; if it is still set, the caller's box is left alone.
    if (FEntityOptions.contains(eoExtentsDirty)) return false;
    eMax = {std::max(eMax.x, FMaxExtent.x), std::max(eMax.y, FMaxExtent.y), std::max(eMax.z, FMaxExtent.z)};
    eMin = {std::min(eMin.x, FMinExtent.x), std::min(eMin.y, FMinExtent.y), std::min(eMin.z, FMinExtent.z)};
    return true;
}

// Starts with an inverted box so that the first point sets both corners: after growing by (3, 4,
// 5), maximum and minimum are both (3, 4, 5).
void TCAD_Entity::ResetExtents() {
    FMaxExtent = {-ExtentLimit, -ExtentLimit, -ExtentLimit};
    FMinExtent = {ExtentLimit, ExtentLimit, ExtentLimit};
}

void TCAD_Entity::GrowExtents(const TPoint3D& p) {
    FMaxExtent = {std::max(FMaxExtent.x, p.x), std::max(FMaxExtent.y, p.y), std::max(FMaxExtent.z, p.z)};
    FMinExtent = {std::min(FMinExtent.x, p.x), std::min(FMinExtent.y, p.y), std::min(FMinExtent.z, p.z)};
}

// OCS_WCS may mark the extents stale while rebuilding the matrix, so a RebuildExtents override
// must call MarkExtentsBuilt after this, not before.
void TCAD_Entity::GrowExtentsByLocalPoints(const std::vector<TPoint3D>& points) {
    const Matrix* ocs = OCS_WCS();
    const Matrix m = ocs ? *ocs : IdentityMatrix;
    for (const TPoint3D& p : points) {
        GrowExtents(TransformPoint(p, m));
        // The thickness is added along local z before mapping, so it follows the extrusion: with
        // thickness 5, point (1, 2, 0) also contributes (1, 2, 5).
        if (FThickness != 0) GrowExtents(TransformPoint({p.x, p.y, p.z + FThickness}, m));
    }
}

// Index 256 on a layer of colour 3 gives 3; when the document or layer cannot be found, 256 itself
// comes back.
std::int32_t TCAD_Entity::BlockColorIndex() const {
    constexpr std::int16_t ByLayer = 256;
    if (FColIndex != ByLayer) return FColIndex;
    const DocumentServices* document = Document();
    const TCAD_LayerView* layer = document ? document->LayerByID(FLayerID) : nullptr;
    return layer ? layer->ColIndex() : FColIndex;
}

// Without a document the entity counts as visible, but with one a missing layer hides it.
bool TCAD_Entity::IsLayerVisible() const {
    const DocumentServices* document = Document();
    if (!document) return true;
    const TCAD_LayerView* layer = document->LayerByID(FLayerID);
    return layer && layer->Visible();
}

void TCAD_Entity::Assign(const TGLPersistent* Source) {
    AssignEntity(Source);
}

void TCAD_Entity::AssignEntity(const TGLPersistent* Source) {
    const auto* source = dynamic_cast<const TCAD_Entity*>(Source);
    if (!source) {
        TGLKVBSceneObject::Assign(Source);
        return;
    }
    // Colour and material follow their setters; the rest is copied as it stands.
    FLineTypScale = source->FLineTypScale;
    FVisibility = source->FVisibility;
    SetColIndex(source->FColIndex);
    FLayerID = source->FLayerID;
    FLineTypID = source->FLineTypID;
    FExtrusion = source->FExtrusion;
    // Raises OnDataChange in the middle of the copy, when thickness and flags still hold their
    // previous values.
    SetPrivateBrush(source->FPrivateBrush);
    FThickness = source->FThickness;
    FPXFlag = source->FPXFlag;
    // Of these options only eoNoLightning carries over in effect, as NotifyChange below sets both
    // stale marks whatever the source had.
    FEntityOptions = source->FEntityOptions;
    // The qualified call reaches the scene object's part directly; a virtual Assign would lead
    // back into this method.
    TGLKVBSceneObject::Assign(Source);
    NotifyChange(this);
}

void TCAD_Entity::NotifyChange(TGLPersistent* Sender) {
    const bool appearanceOnly = dynamic_cast<TGLMaterial*>(Sender) != nullptr ||
                                dynamic_cast<TGLKVBFaceProperties*>(Sender) != nullptr;
    if (!appearanceOnly) {
        DeleteLineTypeEntityList();
        if (OnChange) OnChange(Sender);
    }
    // Set after OnChange has run, so anything a handler rebuilt during that call is marked stale
    // again.
    FEntityOptions.include(eoExtentsDirty);
    FEntityOptions.include(eoOCSWCSDirty);
    StructureChanged();
    TGLKVBSceneObject::NotifyChange(Sender);
}

void TCAD_Entity::AbstractSlot(const char* slot) const {
    throw ENotImplemented(
        QStringLiteral("Abstract method %1 called on %2").arg(QLatin1String(slot), ClassName()));
}

std::uint32_t TCAD_Entity::GetPolygonMode() {
    const DocumentServices* document = Document();
    return document && document->Fillmode() ? GL_FILL : GL_LINE;
}

void TCAD_Entity::RebuildExtents() {
    AbstractSlot("RebuildExtents");
}

// For kinds 1, 19 and 31 the stored extrusion is itself overwritten with the Z axis, because
// init_OCS_WCS_matrix keeps the axis it is given.
void TCAD_Entity::RebuildOCS_WCS() {
    FOCS_WCS.reset();
    if (FEntityKind == 1 || FEntityKind == 19 || FEntityKind == 31)
        init_OCS_WCS_matrix(ZAxis3D);
    else
        init_OCS_WCS_matrix(FExtrusion);
}

void TCAD_Entity::ApplyLineWidth(TRenderContextInfo&, TParentDrawStates ParentDrawStates) {
    if (FParentEntityList)
        glLineWidth(GLfloat(FParentEntityList->GetEntityLineWidth(this, ParentDrawStates)));
}

// Inside a block list, the block's material takes precedence over the entity's own; the result may
// be none.
TGLLibMaterial* TCAD_Entity::GetLibMaterial() {
    if (FParentEntityList && FParentEntityList->ListType() == eltBlock &&
        FParentEntityList->BlockMaterialInfo().LibMaterial)
        return FParentEntityList->BlockMaterialInfo().LibMaterial;
    return FMaterialInfo.LibMaterial;
}

// The sender is ignored: handlers receive this entity.
void TCAD_Entity::NotifyEntityDataChange(TGLPersistent*) {
    if (OnDataChange) OnDataChange(this);
}

void TCAD_Entity::ClosestVertex(TPoint, const TFangContextInfo&, TFangResult&) {
    AbstractSlot("ClosestVertex");
}

void TCAD_Entity::init_OCS_WCS_matrix(const TPoint3D& OCSaxis) {
    if (!FOCS_WCS) FOCS_WCS = std::make_unique<Matrix>();
    *FOCS_WCS = IdentityMatrix;
    // Kind 2 keeps the identity matrix and its stored extrusion, whatever axis is passed.
    if (FEntityKind == 2) return;
    FExtrusion = OCSaxis;
    // An axis within tolerance of Z needs no axes computed; the identity set above already serves.
    if (!DiffersBeyond(OCSaxis, ZAxis3D, ExtrusionTolerance)) return;
    TPoint3D ax, ay;
    OcsAxes(OCSaxis, ax, ay);
    *FOCS_WCS = AxesToMatrix(ax, ay, OCSaxis);
}

bool TCAD_Entity::IsInsideRect3D(const TFangContextInfo&, TPoint, TPoint) {
    AbstractSlot("IsInsideRect3D");
}

bool TCAD_Entity::IsTouchRect3D(const TFangContextInfo&, TPoint, TPoint) {
    AbstractSlot("IsTouchRect3D");
}

// The base has no points to shift and just announces the move; a class with coordinates must
// change them itself.
void TCAD_Entity::Move_(const TPoint3D&) {
    NotifyChange(this);
}

void TCAD_Entity::EnableLightning(bool Value) {
    if (Value)
        FEntityOptions.exclude(eoNoLightning);
    else
        FEntityOptions.include(eoNoLightning);
    NotifyChange(this);
}

bool TCAD_Entity::IsIntersection(TPoint, int, const TFangContextInfo&, TFangResult&) {
    return false;
}

std::int32_t TCAD_Entity::SortOrder() const {
    AbstractSlot("SortOrder");
}

// The result lies from 0 up to, but not including, 2 pi: -pi/2 gives 3 pi/2, and 5 pi/2 gives
// pi/2.
double TCAD_Entity::NormalizeAngle(double angle) {
    constexpr double twoPi = 2 * std::numbers::pi;
    while (angle < 0)
        angle += twoPi;
    // Must follow the first loop: a tiny negative angle such as -1e-20 rounds to exactly 2 pi
    // there and is brought to 0 here.
    while (angle >= twoPi)
        angle -= twoPi;
    return angle;
}
