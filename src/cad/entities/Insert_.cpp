/*
 * Lets one block definition appear in many places: the block's entities sit once in a shared list,
 * and an insert runs them through its own matrix to draw, measure, snap and hit-test. Block()
 * resolves the name through a cache, and init_OCS_WCS_matrix() builds the placement from the
 * block's base point, the scale, the angle and P1. Because the list is shared, its colour, draw
 * style and parent matrix are set just before use. The methods ask for Block() before they read
 * OCS_WCS(), since a changed block marks the matrix dirty. Attributes belong to the insert itself
 * and bypass its matrix.
 */
#include "cad/entities/Insert_.h"

#include "cad/entities/Attrib_.h"
#include "cad/entities/CADBlock.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/EntityConstants.h"
#include "cad/scene/GLCADConversions.h"

#include <GL/gl.h>
#include <algorithm>
#include <array>

namespace {

// Start value for an inverted box: hi begins at -1e300 and lo at 1e300, so the first real point
// compared replaces both.
constexpr double NoExtent = 1e300;

// Gives a block list its placement for one search and the identity back afterwards, on every path.
class ParentMatrixScope {
public:
    // The list belongs to the block, not to the insert, so a placement left behind would also act
    // on a later search that reaches the block through another insert.
    ParentMatrixScope(TCAD_EntityList& list, const Matrix& placement) : FList(list) {
        FList.SetParentMatrix(placement);
    }
    ~ParentMatrixScope() { FList.SetParentMatrix(IdentityMatrix); }
    ParentMatrixScope(const ParentMatrixScope&) = delete;
    ParentMatrixScope& operator=(const ParentMatrixScope&) = delete;

private:
    TCAD_EntityList& FList;
};

// Pairs the push with the pop through the destructor, so the GL matrix stack returns to its old
// depth even when rendering leaves early by an exception. DoRender() holds two levels while a
// block renders, one for the placement and one for the array cell, and nested inserts add theirs
// on top.
class GLMatrixScope {
public:
    GLMatrixScope() { glPushMatrix(); }
    ~GLMatrixScope() { glPopMatrix(); }
    GLMatrixScope(const GLMatrixScope&) = delete;
    GLMatrixScope& operator=(const GLMatrixScope&) = delete;
};

std::array<TPoint3D, 8> BoxCorners(const TPoint3D& lo, const TPoint3D& hi) {
    std::array<TPoint3D, 8> corners;
    // The bits of the index pick the sides: 1 for x, 2 for y, 4 for z. Corner 5 (binary 101) is
    // (hi.x, lo.y, hi.z).
    for (int corner = 0; corner < 8; ++corner)
        corners[std::size_t(corner)] = {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                        corner & 4 ? hi.z : lo.z};
    return corners;
}

// Marks an insert while it works through its block. A block that holds the insert again (directly or
// through other blocks) then counts as missing, so a cycle of blocks ends instead of recursing without end.
class BlockPass {
public:
    // FEntered takes the old value before the body sets the flag. In a nested pass it is false, so
    // the inner destructor leaves the flag alone and only the outermost pass clears it.
    explicit BlockPass(bool& busy) : FBusy(busy), FEntered(!busy) { FBusy = true; }
    ~BlockPass() {
        if (FEntered) FBusy = false;
    }
    BlockPass(const BlockPass&) = delete;
    BlockPass& operator=(const BlockPass&) = delete;
    bool Entered() const { return FEntered; }

private:
    bool& FBusy;
    const bool FEntered;
};

// Attributes with the invisible flag (1) set take no part in hit tests; other entities do.
bool VisibleAttribute(const TCAD_Entity& entity) {
    const auto* attribute = dynamic_cast<const TAttrib_*>(&entity);
    return !attribute || (attribute->AttribFlag() & 1) == 0;
}

} // namespace

// Looks nothing up: the cached block stays null until the first Block() call, so an insert can be
// created before its block is in the table.
TInsert_::TInsert_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                   const TPoint3D& p_1, const TPoint3D& ScaleFactor, double Rotation_, double Flag44_,
                   double Flag45_, std::uint8_t Flag66_, std::uint8_t flag70_, std::uint8_t Flag71_,
                   const QString& BlockName_, std::int16_t ColIndex, std::int32_t LayerID,
                   std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
                   const QString& Entityhandle)
    : TPoint_(LW, LTS, Visi, Extr, Thickness_, Rotation_, p_1, ColIndex, LayerID, LinetypeID,
              ParentEntityList_, EntityKind_, Entityhandle),
      FBlockName(BlockName_), FScale(ScaleFactor), FFlag44(Flag44_), FFlag45(Flag45_), FFlag66(Flag66_),
      FFlag70(flag70_), FFlag71(Flag71_) {}

// reset() nulls the pointer before it deletes the list, so a call back into the insert during the
// deletion finds no attribute list.
TInsert_::~TInsert_() {
    FAttribList.reset();
}

void TInsert_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(InsertKind, [](TCAD_EntityList* list) {
        // Scale 1 and a 1 by 1 array make the new insert show its block once as soon as it has a
        // name; with 0 columns or rows the cell loops would not run at all.
        return std::make_unique<TInsert_>(1, 1.0, true, ZAxis3D, 0, ZeroPoint3D, TPoint3D{1, 1, 1}, 0, 0, 0,
                                          0, 1, 1, QString(), 0, 0, 0, list, InsertKind, QString());
    });
}

void TInsert_::SetBlockName(const QString& value) {
    if (value == FBlockName) return;
    FBlockName = value;
    // The cache is cleared before Notify(), so a lookup made during the notification already goes
    // by the new name.
    FBlockPtr = nullptr;
    FBlockTable = nullptr;
    Notify();
}

void TInsert_::SetScale(const TPoint3D& value) {
    if (!DiffersBeyond(value, FScale)) return;
    FScale = value;
    Notify();
}

void TInsert_::SetAngle(double value) {
    StoreAngle(value);
    NotifyChange(nullptr);
}

void TInsert_::SetAttribList(std::unique_ptr<TCAD_EntityList> value) {
    FAttribList = std::move(value);
    NotifyChange(this);
}

TCAD_Block* TInsert_::Block() {
    const DocumentServices* document = Document();
    TCAD_BlockList* table = document ? document->BlockTable() : nullptr;
    // A hit needs a block, the same table and the same generation. The generation is what reveals
    // that the table's membership changed, so the old pointer is not dereferenced to find out. A
    // failed lookup is not a hit: while the name is unknown, the table is searched again at each
    // call.
    if (FBlockPtr && table && table == FBlockTable && table->Generation() == FBlockGeneration)
        return FBlockPtr;
    TCAD_Block* found = table ? table->GetBlockByName(FBlockName) : nullptr;
    // The base point is part of the matrix and the block's box part of the extents, so both become
    // dirty when a block is found, replaced or lost. A miss that follows a miss changes nothing
    // and marks nothing.
    if (found || FBlockPtr) {
        MarkExtentsDirty();
        MarkMatrixDirty();
    }
    FBlockPtr = found;
    FBlockTable = table;
    FBlockGeneration = table ? table->Generation() : 0;
    return found;
}

// Goes in front of the placement, so scale and rotation act on the step too. With Flag44 = 10 and
// Flag45 = 5, cell (2, 1) is (20, 5, 0) in block units, and a scale of 2 makes it (40, 10, 0).
Matrix TInsert_::CellTranslation(int c, int r) const {
    return TMatrixUtils::TranslateMatrix({c * FFlag44, r * FFlag45, 0});
}

void TInsert_::NotifyChange(TGLPersistent* Sender) {
    TPoint_::NotifyChange(Sender);
    // The entities are shared, so this also reaches what other inserts of the same block show.
    // Without a block only the base notification happens.
    if (TCAD_Block* block = Block()) {
        const TCAD_EntityList* entities = block->EntityList();
        for (int i = 0; i < entities->Count(); ++i)
            entities->GetItem(i)->StructureChanged();
    }
}

void TInsert_::RebuildOCS_WCS() {
    TCAD_Entity::RebuildOCS_WCS();
}

// With row vectors the leftmost factor acts first. Take base point (1, 0), scale 2, angle 90
// degrees, P1 (10, 0) and the Z axis as extrusion: block point (3, 0) becomes (2, 0), then (4, 0),
// then (0, 4), and lands at (10, 4). Without a block the origin stands in for the base point.
void TInsert_::init_OCS_WCS_matrix(const TPoint3D& OCSaxis) {
    TCAD_Entity::init_OCS_WCS_matrix(OCSaxis);
    const TCAD_Block* block = Block();
    const Matrix placement = (block ? block->TranslationMatrix() : IdentityMatrix)
                                 .MatrixMultiply(TMatrixUtils::ScaleMatrix(FScale))
                                 .MatrixMultiply(TMatrixUtils::RotateMatrix(Angle(), ZAxis3D))
                                 .MatrixMultiply(TMatrixUtils::TranslateMatrix(P1()));
    // The product is written back in place. The base call above must set the axes anew each time,
    // or the placements of successive calls would pile up.
    Matrix* m = OwnOCS_WCS();
    *m = placement.MatrixMultiply(*m);
}

void TInsert_::AssignEntity(const TGLPersistent* Source) {
    TPoint_::AssignEntity(Source);
    const auto* source = dynamic_cast<const TInsert_*>(Source);
    // A source of another kind gives only the base data. Assigning an insert to itself must stop
    // here, because the reset below would destroy the attributes it is about to copy.
    if (!source || source == this) return;
    SetBlockName(source->FBlockName);
    SetScale(source->FScale);
    SetFlag44(source->FFlag44);
    SetFlag45(source->FFlag45);
    SetFlag66(source->FFlag66);
    SetFlag70(source->FFlag70);
    SetFlag71(source->FFlag71);
    FAttribList.reset();
    if (source->FAttribList) {
        FAttribList = std::make_unique<TCAD_EntityList>(Document(), eltBlock);
        FAttribList->CopyEntityList(source->FAttribList.get());
    }
    // The copied cache is only a shortcut. Block() compares the table with that of this insert's
    // own document, so after a copy between documents the entry does not match and the name is
    // looked up afresh.
    FBlockPtr = source->FBlockPtr;
    FBlockTable = source->FBlockTable;
    FBlockGeneration = source->FBlockGeneration;
    NotifyChange(this);
}

void TInsert_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                        TParentDrawStates ParentDrawStates) {
    TCAD_Entity::DoRender(rci, renderSelf, renderChildren, ParentDrawStates);
    const TSelectDrawStyle drawStyle = ParentEntityList() ? ParentEntityList()->DrawStyle() : sdLayer;
    const BlockPass pass(FInBlockPass);
    // In a nested pass the block counts as missing, so only the block is skipped; the attributes
    // further down are still drawn.
    TCAD_Block* block = pass.Entered() ? Block() : nullptr;
    {
        const Matrix* ocs = OCS_WCS();
        const GLMatrixScope scope;
        const TMatrix4d placement = CADMatrixToGLDblMatrix(ocs ? *ocs : IdentityMatrix);
        glMultMatrixd(placement.data());
        if (block && !FBlockName.isEmpty()) {
            TCAD_EntityList& entities = *block->EntityList();
            {
                // Another insert may have left its own values on the shared list, so they are
                // written again before the cells are drawn. The scope closes before rendering
                // starts.
                const TCAD_EntityList::WriteScope write(entities);
                entities.SetBlockColInx(BlockColorIndex());
                entities.SetBlockMaterialInfo(MaterialInfo());
                entities.SetDrawStyle(drawStyle);
            }
            TParentDrawStates blockStates = ParentDrawStates;
            // A selection further out is kept; otherwise the insert's own selection is handed
            // down, so the whole block shows as chosen. The attributes get the caller's states
            // unchanged.
            if (!blockStates.ParentChoosed) blockStates.ParentChoosed = Choosed();
            for (int c = 0; c < FFlag70; ++c)
                for (int r = 0; r < FFlag71; ++r) {
                    const GLMatrixScope cell;
                    // Comes after the placement on the GL stack and so acts on the block point
                    // first: a spacing of 10 at scale 2 puts the columns 20 apart, along the
                    // rotated axis.
                    glTranslated(c * FFlag44, r * FFlag45, 0);
                    block->Render(rci, blockStates);
                }
        }
    }
    // The placement has been popped by now, as the attributes hold world coordinates and would
    // otherwise be placed twice.
    if (!FAttribList) return;
    {
        const TCAD_EntityList::WriteScope write(*FAttribList);
        FAttribList->SetBlockColInx(ColIndex());
        FAttribList->SetDrawStyle(drawStyle);
    }
    const DocumentServices* document = Document();
    for (int i = 0; i < FAttribList->Count(); ++i) {
        TCAD_Entity* entity = FAttribList->GetItem(i);
        const TCAD_LayerView* layer = document ? document->LayerByID(entity->LayerID()) : nullptr;
        // An attribute whose layer is not found is skipped like one on a hidden layer, so without
        // a document no attribute is drawn.
        if (!layer || !layer->Visible()) continue;
        if (auto* attribute = dynamic_cast<TAttrib_*>(entity)) attribute->SetInsertRotation(Angle());
        entity->Render(rci, ParentDrawStates);
    }
}

void TInsert_::RebuildExtents() {
    const BlockPass pass(FInBlockPass);
    TCAD_Block* block = pass.Entered() ? Block() : nullptr;
    const Matrix* ocs = OCS_WCS();
    const Matrix m = ocs ? *ocs : IdentityMatrix;
    if (FAttribList) {
        TPoint3D hi{-NoExtent, -NoExtent, -NoExtent}, lo{NoExtent, NoExtent, NoExtent};
        if (FAttribList->max_min_extents(hi, lo)) {
            GrowExtents(hi);
            GrowExtents(lo);
            MarkExtentsBuilt();
        }
    }
    TPoint3D hi{-NoExtent, -NoExtent, -NoExtent}, lo{NoExtent, NoExtent, NoExtent};
    if (!block || block->EntityList()->Count() == 0 || !block->EntityList()->max_min_extents(hi, lo)) {
        // Also takes back the built mark the attributes may have set above, so a block that turns
        // up later can still enter the extents.
        MarkExtentsDirty();
        return;
    }
    // Two corners are not enough once the matrix rotates. A box from (0, 0) to (2, 1) turned by 45
    // degrees has its leftmost point at about (-0.71, 0.71), which comes from corner (0, 1).
    const std::array<TPoint3D, 8> corners = BoxCorners(lo, hi);
    for (const TPoint3D& corner : corners)
        GrowExtents(TransformPoint(corner, m));
    if (FFlag70 > 1 || FFlag71 > 1) {
        const TPoint3D last{(FFlag70 - 1) * FFlag44 * FScale.x, (FFlag71 - 1) * FFlag45 * FScale.y, 0};
        for (const TPoint3D& corner : corners)
            GrowExtents(TransformPoint(corner, m) + last);
    }
    MarkExtentsBuilt();
}

void TInsert_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (!TouchForSnap(P_, FCI, Fangresult, 0)) return;
    const BlockPass pass(FInBlockPass);
    TCAD_Block* block = pass.Entered() ? Block() : nullptr;
    const Matrix c = ContextMatrix(FCI);
    const Matrix* ocs = OCS_WCS();
    const Matrix placement = ocs ? *ocs : IdentityMatrix;
    const DocumentServices* document = Document();
    // The point is needed twice: through the context matrix for the distance to the cursor, and
    // through the placement for the world result. An insert that itself sits in a block list needs
    // that list's parent matrix as well to reach the world.
    if ((document->OSMode() & SnapMode::Insertion) == SnapMode::Insertion) {
        // The base point is the block point the matrix places at the insertion point.
        const TPoint3D local = block ? block->BasePoint() : ZeroPoint3D;
        TPoint3D world = TransformPoint(local, placement);
        if (ParentEntityList()->ListType() == eltBlock)
            world = TransformPoint(world, ParentEntityList()->parentMatrix());
        if (Check_closest_vertex(FCI.map_fn(local, &c), P_, Fangresult, SnapMode::Insertion, world))
            Fangresult.Entity = this;
    }
    if (!block || FFlag70 < 1) return;
    TCAD_EntityList& entities = *block->EntityList();
    const ParentMatrixScope scope(entities, placement);
    for (int col = 0; col < FFlag70; ++col)
        for (int row = 0; row < FFlag71; ++row) {
            // The cell step stands in front, so it is taken in block units. The context points at
            // this local matrix and is valid for this round only.
            const Matrix cell = CellTranslation(col, row).MatrixMultiply(c);
            TFangContextInfo context = FCI;
            context.OCS = &cell;
            for (int i = 0; i < entities.Count(); ++i)
                entities.GetItem(i)->ClosestVertex(P_, context, Fangresult);
        }
}

bool TInsert_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (FScale.x != 1 || FScale.y != 1 || FScale.z != 1) return false;
    const BlockPass pass(FInBlockPass);
    TCAD_Block* block = pass.Entered() ? Block() : nullptr;
    if (!block) return false;
    const Matrix* ocs = OCS_WCS();
    const Matrix placement = ocs ? *ocs : IdentityMatrix;
    bool found = false;
    // A negative start index counts as 0. The search goes on only where the caller's list names
    // this insert; the partners tested are then the block's own entities, not the caller's.
    for (std::size_t i = std::size_t(std::max(inx, 0)); i < Fangresult.EntityList.size(); ++i) {
        if (Fangresult.EntityList[i] != this) continue;
        TCAD_EntityList& entities = *block->EntityList();
        std::vector<TCAD_Entity*> sorted;
        for (int k = 0; k < entities.Count(); ++k)
            sorted.push_back(entities.GetItem(k));
        // Entities that compare equal keep their block order, so the indices used below stand for
        // the same pairs at every call.
        std::stable_sort(sorted.begin(), sorted.end(), [](const TCAD_Entity* a, const TCAD_Entity* b) {
            return TCADEntityComparer().Compare(a, b) < 0;
        });
        const ParentMatrixScope scope(entities, placement);
        for (std::size_t k = 0; k < sorted.size(); ++k)
            for (int col = 0; col < FFlag70; ++col)
                for (int row = 0; row < FFlag71; ++row) {
                    const Matrix cell = CellTranslation(col, row);
                    TFangContextInfo context = FCI;
                    context.OCS = &cell;
                    // Works on a copy, so a failed test leaves the caller's result untouched and
                    // the caller's entity list, which the outer loop is walking, is not replaced.
                    // After a hit the next copy starts from the updated distance.
                    TFangResult work = Fangresult;
                    work.EntityList = sorted;
                    // Starting at k + 1 leaves out entity k and those before it, so a pair comes
                    // up once: with three entities, 0 meets 1 and 2, and 1 meets 2.
                    if (!sorted[k]->IsIntersection(P, int(k) + 1, context, work)) continue;
                    Fangresult.closest_vertex = TransformPoint(work.closest_vertex, cell);
                    Fangresult.OsModeFlag = work.OsModeFlag;
                    Fangresult.SquareDistance = work.SquareDistance;
                    Fangresult.Entity = work.Entity;
                    found = true;
                }
    }
    return found;
}

bool TInsert_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) {
    const BlockPass pass(FInBlockPass);
    if (!FBlockName.isEmpty() && pass.Entered())
        if (TCAD_Block* block = Block()) {
            const Matrix c = ContextMatrix(FangContext);
            TFangContextInfo context = FangContext;
            context.OCS = &c;
            const TCAD_EntityList* entities = block->EntityList();
            for (int i = 0; i < entities->Count(); ++i)
                if (entities->GetItem(i)->Is_Point_Inside_Object3D(aPoint, context)) return true;
        }
    // Reached without a block and in a nested pass too. The attributes get the caller's context,
    // since the insert's matrix does not apply to them.
    if (!FAttribList) return false;
    for (int i = 0; i < FAttribList->Count(); ++i) {
        TCAD_Entity* attribute = FAttribList->GetItem(i);
        if (VisibleAttribute(*attribute) && attribute->Is_Point_Inside_Object3D(aPoint, FangContext))
            return true;
    }
    return false;
}

bool TInsert_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    const BlockPass pass(FInBlockPass);
    TCAD_Block* block = pass.Entered() ? Block() : nullptr;
    // In a nested pass this false is neutral, because the outer pass needs just one touching
    // entity to answer true.
    if (!block) return false;
    const Matrix c = ContextMatrix(FangContext);
    const TCAD_EntityList* entities = block->EntityList();
    for (int col = 0; col < FFlag70; ++col)
        for (int row = 0; row < FFlag71; ++row) {
            const Matrix cell = c.MatrixMultiply(
                TMatrixUtils::TranslateMatrix({col * FFlag44 * FScale.x, row * FFlag45 * FScale.y, 0}));
            TFangContextInfo context = FangContext;
            context.OCS = &cell;
            for (int i = 0; i < entities->Count(); ++i)
                if (entities->GetItem(i)->IsTouchRect3D(context, RectP1, RectP2)) return true;
        }
    if (!FAttribList) return false;
    for (int i = 0; i < FAttribList->Count(); ++i) {
        TCAD_Entity* attribute = FAttribList->GetItem(i);
        if (VisibleAttribute(*attribute) && attribute->IsTouchRect3D(FangContext, RectP1, RectP2))
            return true;
    }
    return false;
}

// Holds only if no tested entity lies outside, so the neutral answer here is true: a missing
// block, an empty block and a nested pass do not spoil the result of an enclosing insert.
// Attribute definitions are left out.
bool TInsert_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (FBlockName.isEmpty()) return true;
    const BlockPass pass(FInBlockPass);
    TCAD_Block* block = pass.Entered() ? Block() : nullptr;
    if (!block) return true;
    const Matrix c = ContextMatrix(FangContext);
    TFangContextInfo context = FangContext;
    context.OCS = &c;
    const TCAD_EntityList* entities = block->EntityList();
    for (int i = 0; i < entities->Count(); ++i) {
        TCAD_Entity* entity = entities->GetItem(i);
        if (entity->EntityKind() != AttdefKind && !entity->IsInsideRect3D(context, RectP1, RectP2))
            return false;
    }
    return true;
}

void TInsert_::Move_(const TPoint3D& Relativ_dPoint) {
    const TPoint3D N = Extrusion();
    if (!DiffersBeyond(N, ZAxis3D)) {
        StoreP1(P1() + Relativ_dPoint);
    } else {
        // The OCS axes are orthonormal: back to the OCS by the dot products, in full precision.
        const TPoint3D world = OcsToWcsPoint(N, P1()) + Relativ_dPoint;
        TPoint3D ax, ay;
        OcsAxes(N, ax, ay);
        StoreP1({world.Dot(ax), world.Dot(ay), world.Dot(N)});
    }
    // P1 is a factor of the matrix, so the matrix is built anew before the notification lets
    // others read it. The attributes take the same world offset without conversion.
    init_OCS_WCS_matrix(N);
    if (FAttribList) {
        const TCAD_EntityList::WriteScope write(*FAttribList);
        FAttribList->Move_AllEntities(Relativ_dPoint);
    }
    NotifyChange(this);
}
