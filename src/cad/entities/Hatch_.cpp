/*
 * Keeps a hatch's boundary paths, fill settings and pattern families, and draws, measures and
 * picks the hatch from them. The setters end in NotifyChange, which flattens the paths into point
 * lists, has the pattern rebuilt from these and hands the thickness to the boundary entities, in
 * that order. The point lists run parallel to the paths by index and are shared by the pattern,
 * the solid fill, the extents and the hit tests. Drawing shows the boundary entities first, then
 * either the tessellated fill or the pattern's lines and points.
 */
#include "cad/entities/Hatch_.h"

#include "cad/entities/Arc_.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/DrawSteps.h"
#include "cad/entities/Ellipse_.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Line_.h"
#include "cad/entities/PolylineSteps.h"
#include "cad/entities/Spline_.h"
#include "cad/geometry/Angles.h"
#include "cad/geometry/CADEntityUtils.h"
#include "cad/geometry/Point3DList.h"
#include "cad/geometry/PointUtils.h"
#include "cad/geometry/VectorPool.h"
#include "cad/scene/GLUWrappers.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace {

constexpr int BoundaryArcSegments = 32;
constexpr std::int32_t ArcForwardBit = 0x80;
constexpr std::int32_t PathWallsBit = 4;

// Start and end of an arc or ellipse edge: as stored with bit 0x80, mirrored at the x axis without it.
void EdgeRange(const TArc_& edge, double& start, double& end) {
    if (edge.PXFlag() & ArcForwardBit) {
        start = edge.Angle();
        end = edge.EndAngle();
    } else {
        // Mirroring swaps the ends, so the stored end supplies the start: 0 to a quarter turn
        // becomes three quarters to a full turn.
        start = TwoPi - edge.EndAngle();
        end = TwoPi - edge.Angle();
    }
}

// Without bit 0x80 the mirrored range runs against the edge's own direction; reversing the points
// restores it, so that they join the neighbouring edges in path order. The points come by value,
// so the reversal leaves the caller's list alone.
void AppendEdge(TPointList& target, TPointList points, bool forward) {
    if (!forward) std::reverse(points.begin(), points.end());
    target.insert(target.end(), points.begin(), points.end());
}

// Appends an entity's points in path order. A point where two lines meet is stored twice, once as
// an end and once as a start. Kinds not listed add nothing.
void AppendBoundaryPoints(TCAD_Entity& entity, TPointList& target) {
    switch (entity.EntityKind()) {
    case LineKind: {
        const auto& line = static_cast<const TLine_&>(entity);
        target.push_back(line.P1());
        target.push_back(line.P2());
        break;
    }
    case ArcKind: {
        const auto& arc = static_cast<const TArc_&>(entity);
        double start = 0, end = 0;
        EdgeRange(arc, start, end);
        AppendEdge(target,
                   TPointUtils::GetArcPoints(arc.P1(), arc.Radius(), start, end, BoundaryArcSegments, false),
                   (arc.PXFlag() & ArcForwardBit) != 0);
        break;
    }
    case EllipseKind: {
        const auto& ellipse = static_cast<const TEllipse_&>(entity);
        double start = 0, end = 0;
        EdgeRange(ellipse, start, end);
        // The start is lowered by full turns until it does not exceed the end: three quarters to
        // one quarter of a turn becomes minus one quarter to one quarter. Equal angles then stand
        // for the full ellipse.
        while (start > end)
            start -= TwoPi;
        if (start == end) end += TwoPi;
        AppendEdge(target, GetEllipseArcPointsAt(ellipse.P1(), ellipse.P2(), ellipse.Radius(), start, end),
                   (ellipse.PXFlag() & ArcForwardBit) != 0);
        break;
    }
    case LWPolylineKind: {
        const auto& polyline = static_cast<const TLWPolyline_&>(entity);
        for (TPoint3D p : polyline.VirtualPoints()) {
            // The vertices take their height from the polyline as a whole, whatever z they carry.
            p.z = polyline.Flag38();
            target.push_back(p);
        }
        break;
    }
    case SplineKind: {
        const TPointList& points = static_cast<TSpline_&>(entity).SplinePoints();
        target.insert(target.end(), points.begin(), points.end());
        break;
    }
    default:
        break;
    }
}

// The tessellator of the solid fill: vertex data from the fill's slot pool; with a material the texture
// coordinate follows the vertex's x and y.
class HatchTessellator : public GLUTessellator {
public:
    HatchTessellator(TVectorPool& Pool, bool Textured) : FPool(Pool), FTextured(Textured) {}

    // A pool slot holding the point in single precision.
    float* NewVector(double x, double y, double z) {
        void* slot = nullptr;
        FPool.GetNewVector(slot);
        auto* v = static_cast<float*>(slot);
        v[0] = float(x);
        v[1] = float(y);
        v[2] = float(z);
        return v;
    }

protected:
    void OnVertex(void* vertexData) override {
        const auto* v = static_cast<const float*>(vertexData);
        // OpenGL attaches the current texture coordinate to a vertex when the vertex is issued, so
        // it has to be set first.
        if (FTextured) glTexCoord2f(v[0], v[1]);
        glVertex3fv(v);
    }
    // Called where contours cross and a vertex is needed that no path has. It must stay valid
    // until the polygon is ended, hence a pool slot and not a local. The weights are not needed,
    // as a slot holds nothing but a position.
    void* OnCombine(const double coords[3], void* const[4], const float[4]) override {
        return NewVector(coords[0], coords[1], coords[2]);
    }

private:
    TVectorPool& FPool;
    bool FTextured;
};

// Chooses the paths of the solid fill by their flag bits: a path with flag 16 is filled in styles
// 0 and 1 but not in 2, one with flag 0 in style 0 alone. An unknown style fills nothing. The
// pattern does not use this; it goes by the order of the paths.
bool TakesContour(std::uint8_t style, std::int32_t listFlag) {
    switch (style) {
    case 0:
        return true;
    case 1:
        return (listFlag & 1) || (listFlag & 16);
    case 2:
        return (listFlag & 1) != 0;
    default:
        return false;
    }
}

} // namespace

// The hatch owns the list of its pattern entities. Without a parent list that list has no
// document, and GeneratePattern then does nothing.
THatch_::THatch_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, std::int16_t ColIndex_,
                 std::int32_t LayerID_, std::int32_t LinetypeID_, TCAD_EntityList* ParentEntityList_,
                 const QString& NameStr_, double Angle_, const TPoint3D& P1_, std::uint8_t SolidFill_,
                 std::uint8_t EntityKind_, const QString& Entityhandle)
    : TPoint_(LW, LTS, Visi, Extr, 0, Angle_, P1_, ColIndex_, LayerID_, LinetypeID_, ParentEntityList_,
              EntityKind_, Entityhandle),
      FName(NameStr_), FSolidFill(SolidFill_ == 1),
      FHatchentities(std::make_unique<TCAD_EntityList>(
          ParentEntityList_ ? ParentEntityList_->Document() : nullptr, eltHatchlist)) {}

THatch_::~THatch_() = default;

void THatch_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(HatchKind, [](TCAD_EntityList* list) {
        return std::make_unique<THatch_>(1, 0.0, true, ZAxis3D, 0, 0, 0, list, QString(), 0.0,
                                         TPoint3D{0, 0, 0}, 0, HatchKind, QString());
    });
}

// Takes over the lists and notifies without comparing. No entry may be null, since the rebuild
// dereferences them all.
void THatch_::SetPathListArray(TCAD_EntityListArray value) {
    FPathlistarray = std::move(value);
    NotifyChange(this);
}

void THatch_::SetPatternLineData(THatchPatternDataArray value) {
    FPatternLineData = std::move(value);
    NotifyChange(this);
}

void THatch_::SetSeedPoints(TPointList value) {
    FSeedPoints = std::move(value);
    NotifyChange(this);
}

void THatch_::SetSourceBoundaries(std::unique_ptr<QStringList> value) {
    FSourceBoundaries = std::move(value);
    NotifyChange(this);
}

namespace {
// Answers whether the field changed, so that setting an equal value does not cost a rebuild of
// points and pattern. A NaN equals nothing and counts as a change each time.
template <typename T> bool Store(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}
} // namespace

void THatch_::SetName(const QString& value) {
    if (Store(FName, value)) NotifyChange(this);
}
void THatch_::SetFlag41(double value) {
    if (Store(FFlag41, value)) NotifyChange(this);
}
void THatch_::SetFlag47(double value) {
    if (Store(FFlag47, value)) NotifyChange(this);
}
void THatch_::SetFlag52(double value) {
    if (Store(FFlag52, value)) NotifyChange(this);
}
void THatch_::SetSolidFill(bool value) {
    if (Store(FSolidFill, value)) NotifyChange(this);
}
void THatch_::SetFlag71(bool value) {
    if (Store(FFlag71, value)) NotifyChange(this);
}
void THatch_::SetFlag75(std::uint8_t value) {
    if (Store(FFlag75, value)) NotifyChange(this);
}
void THatch_::SetFlag76(std::uint8_t value) {
    if (Store(FFlag76, value)) NotifyChange(this);
}
void THatch_::SetFlag77(std::uint8_t value) {
    if (Store(FFlag77, value)) NotifyChange(this);
}
void THatch_::SetFlag78(std::uint8_t value) {
    if (Store(FFlag78, value)) NotifyChange(this);
}

void THatch_::RebuildBoundaryPoints() {
    FPointListarray.resize(FPathlistarray.size());
    for (std::size_t i = 0; i < FPathlistarray.size(); ++i) {
        const TCAD_EntityList& path = *FPathlistarray[i];
        // A path without entities is skipped before the clear, so points already held at its index
        // stay, such as those AssignEntity copied.
        if (path.Count() == 0) continue;
        TPointList& points = FPointListarray[i];
        points.clear();
        for (int k = 0; k < path.Count(); ++k)
            AppendBoundaryPoints(*path.GetItem(k), points);
    }
}

// The order matters: the pattern is clipped against the fresh points, and the base class is told
// last, when points, pattern and thickness are all up to date.
void THatch_::NotifyChange(TGLPersistent* Sender) {
    RebuildBoundaryPoints();
    if (!FPointListarray.empty()) GeneratePattern();
    const double thickness = Thickness();
    for (const auto& path : FPathlistarray)
        for (int k = 0; k < path->Count(); ++k) {
            TCAD_Entity* entity = path->GetItem(k);
            entity->SetThickness(thickness);
            // The bit is only added here; with thickness 0 the flags stay as they are.
            if (thickness != 0) entity->SetPXFlag(entity->PXFlag() | PathWallsBit);
        }
    TPoint_::NotifyChange(Sender);
}

// A source of another class gives just what the base class copies. The paths are copied deeply, so
// the two hatches share no entities. The pattern entities are not copied; the closing NotifyChange
// builds them anew from the copied families.
void THatch_::AssignEntity(const TGLPersistent* Source) {
    TPoint_::AssignEntity(Source);
    const auto* source = dynamic_cast<const THatch_*>(Source);
    if (!source) return;
    TCAD_EntityListArray paths;
    const TCAD_EntityList* sourceParent = source->ParentEntityList();
    for (const auto& path : source->FPathlistarray) {
        auto copy =
            std::make_unique<TCAD_EntityList>(sourceParent ? sourceParent->Document() : path->Document(),
                                              sourceParent ? sourceParent->ListType() : path->ListType());
        copy->assign(path.get());
        paths.push_back(std::move(copy));
    }
    FPathlistarray = std::move(paths);
    FName = source->FName;
    FPointListarray = source->FPointListarray;
    FFlag41 = source->FFlag41;
    FFlag47 = source->FFlag47;
    FFlag52 = source->FFlag52;
    FSolidFill = source->FSolidFill;
    FFlag71 = source->FFlag71;
    FFlag75 = source->FFlag75;
    FFlag76 = source->FFlag76;
    FFlag77 = source->FFlag77;
    FFlag78 = source->FFlag78;
    FSeedPoints = source->FSeedPoints;
    FPatternLineData = source->FPatternLineData;
    FSourceBoundaries =
        source->FSourceBoundaries ? std::make_unique<QStringList>(*source->FSourceBoundaries) : nullptr;
    NotifyChange(this);
}

void THatch_::Move_(const TPoint3D& Relativ_dPoint) {
    // P1 is kept in the hatch's own coordinate system but the shift is given in world coordinates,
    // so the point goes to world, is moved and comes back.
    const TPoint3D world = P1().FromOcsToWcs(Extrusion()) + Relativ_dPoint;
    SetP1(world.FromWcsToOcs(Extrusion()));
    for (THatchpatterndata& family : FPatternLineData)
        family.PatternLineBasePoint = family.PatternLineBasePoint.Add(Relativ_dPoint.x, Relativ_dPoint.y);
    NotifyChange(nullptr);
}

void THatch_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    // Restores the matrix on every way out, which also undoes the shift to the upper fill below.
    const ScopedGLMatrix pushed;
    MultiplyOCS(*this);
    for (const auto& path : FPathlistarray)
        for (int k = 0; k < path->Count(); ++k)
            path->GetItem(k)->BuildList(rci, ParentDrawStates);
    if (FSolidFill) {
        TessellateSolidFill();
        // With a thickness the fill is drawn twice, at the base and at the top; the walls are left
        // to the boundary entities.
        if (Thickness() != 0) {
            glTranslated(0, 0, Thickness());
            TessellateSolidFill();
        }
        return;
    }
    // The pattern entities are drawn here, not through their own rendering, so they take the hatch's colour.
    for (int k = 0; k < FHatchentities->Count(); ++k) {
        const TCAD_Entity* entity = FHatchentities->GetItem(k);
        if (entity->EntityKind() == PointKind) {
            const TPoint3D& p = static_cast<const TPoint_*>(entity)->P1();
            // Must stand before glBegin; OpenGL does not accept a change of point size between
            // glBegin and glEnd.
            glPointSize(1);
            glBegin(GL_POINTS);
            glVertex3d(p.x, p.y, 0);
            glEnd();
        } else if (entity->EntityKind() == LineKind) {
            const auto* line = static_cast<const TLine_*>(entity);
            glBegin(GL_LINE_STRIP);
            GLVertex(line->P1());
            GLVertex(line->P2());
            glEnd();
        }
    }
}

void THatch_::TessellateSolidFill() {
    TKonturlistcollection contours;
    for (std::size_t i = 0; i < FPathlistarray.size(); ++i) {
        // An item is made for every path, even one the style leaves out; it then stays empty and
        // is passed over below.
        TPoint3DList& contour = contours.NewItem();
        if (TakesContour(FFlag75, FPathlistarray[i]->ListFlag()) && i < FPointListarray.size())
            contour.AddList(FPointListarray[i]);
    }
    const int total = contours.CountElements();
    // Nothing to tessellate (and the pool needs a page of at least one slot).
    if (total == 0) return;
    // The pool is declared before the tessellator, which refers to it, and so is destroyed after
    // it. The total sets the page size, not the number of slots used: the two passes over 10
    // points already take 20.
    TVectorPool pool(total, 3 * sizeof(float));
    HatchTessellator tessellator(pool, !PrivateBrush().isEmpty());
    // One pass for each side: the normal given to the tessellator also sets the winding of its
    // triangles, so the fill faces up in the first pass and down in the second.
    for (const double nz : {1.0, -1.0}) {
        glNormal3d(0, 0, nz);
        tessellator.SetNormal(0, 0, nz);
        tessellator.BeginPolygon();
        for (int c = 0; c < contours.Count(); ++c) {
            const TPoint3DList& contour = contours.Items(c);
            if (contour.Count() == 0) continue;
            tessellator.BeginContour();
            for (const TPoint3D& p : contour) {
                const double coords[3] = {p.x, p.y, p.z};
                // The doubles serve the tessellation, while the slot is the pointer handed back to
                // OnVertex; vertices must therefore not share one.
                tessellator.Vertex(coords, tessellator.NewVector(p.x, p.y, p.z));
            }
            tessellator.EndContour();
        }
        tessellator.EndPolygon();
    }
}

void THatch_::RebuildExtents() {
    const Matrix* ocs = OCS_WCS();
    const Matrix m = ocs ? *ocs : IdentityMatrix;
    // The top is the base moved along the extrusion: thickness 5 with extrusion (0,0,1) adds 5 to
    // z.
    const TPoint3D lift = Extrusion().Scale(Thickness());
    bool any = false;
    for (const TPointList& points : FPointListarray)
        for (const TPoint3D& p : points) {
            const TPoint3D world = TransformPoint(p, m);
            GrowExtents(world);
            if (Thickness() != 0) GrowExtents(world + lift);
            any = true;
        }
    // Without a single point the extents are not marked as built.
    if (any) MarkExtentsBuilt();
}

void THatch_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    TouchForSnap(P_, FCI, Fangresult, 0);
}

// The result points into Storage, so the caller must keep that matrix alive as long as the context
// is used. Without an OCS the lift alone takes its place.
TFangContextInfo THatch_::Lifted(const TFangContextInfo& FangContext, double Thickness, Matrix& Storage) {
    Storage = TMatrixUtils::TranslateMatrix({0, 0, Thickness});
    if (FangContext.OCS) Storage = Storage.MatrixMultiply(*FangContext.OCS);
    TFangContextInfo lifted = FangContext;
    lifted.OCS = &Storage;
    return lifted;
}

// One touching part is enough: a boundary entity at the base, the same entity lifted by the
// thickness, or an upright edge between the two at a boundary point. The filled area itself is not
// tested.
bool THatch_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (FPathlistarray.empty()) return false;
    const double t = Thickness();
    Matrix storage;
    const TFangContextInfo lifted = Lifted(FangContext, t, storage);
    const Matrix m = ContextMatrix(FangContext);
    for (std::size_t i = 0; i < FPathlistarray.size(); ++i) {
        const TCAD_EntityList& path = *FPathlistarray[i];
        for (int k = 0; k < path.Count(); ++k) {
            TCAD_Entity* entity = path.GetItem(k);
            if (entity->IsTouchRect3D(FangContext, RectP1, RectP2)) return true;
            if (t != 0 && entity->IsTouchRect3D(lifted, RectP1, RectP2)) return true;
        }
        if (t == 0 || path.Count() == 0 || i >= FPointListarray.size()) continue;
        for (const TPoint3D& q : FPointListarray[i])
            if (PolylineSteps::SegmentTouchesRect(q, RaisedZ(q, t), FangContext.map_fn, m, RectP1, RectP2))
                return true;
    }
    return false;
}

// The opposite rule to touching: the first entity outside the rectangle, at the base or lifted,
// decides. A hatch without entities therefore answers true here but false in IsTouchRect3D.
bool THatch_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    const double t = Thickness();
    Matrix storage;
    const TFangContextInfo lifted = Lifted(FangContext, t, storage);
    for (const auto& path : FPathlistarray)
        for (int k = 0; k < path->Count(); ++k) {
            TCAD_Entity* entity = path->GetItem(k);
            if (!entity->IsInsideRect3D(FangContext, RectP1, RectP2)) return false;
            if (t != 0 && !entity->IsInsideRect3D(lifted, RectP1, RectP2)) return false;
        }
    return true;
}

// Tests each path on its own as a projected polygon: base, raised copy, then the walls between
// them. Paths are not subtracted from one another, so a point in an inner path still counts as
// inside the outer one.
bool THatch_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) {
    if (!FangContext.map_fn) return false;
    const Matrix m = ContextMatrix(FangContext);
    const double t = Thickness();
    const TPoint3D e = Extrusion().Scale(t);
    const auto inside = [&](const TPointList& polygon) {
        return PolylineSteps::InProjectedPolygon(polygon, aPoint, FangContext.map_fn, m);
    };
    for (const TPointList& points : FPointListarray) {
        if (points.empty()) continue;
        if (inside(points)) return true;
        if (t == 0) continue;
        TPointList raised = points;
        for (TPoint3D& p : raised)
            p = p + e;
        if (inside(raised)) return true;
        // The corners go round the wall, along the base and back along the top; another order
        // would make the quadrilateral cross itself.
        for (std::size_t k = 0; k + 1 < points.size(); ++k)
            if (inside({points[k], points[k + 1], raised[k + 1], raised[k]})) return true;
        // The closing wall is needed only if the path does not repeat its first point. A square of
        // 4 points gets 3 walls from the loop and the fourth here; with the first point repeated
        // the loop already makes all 4.
        if (points.front() != points.back() &&
            inside({points.back(), points.front(), raised.front(), raised.back()}))
            return true;
    }
    return false;
}
