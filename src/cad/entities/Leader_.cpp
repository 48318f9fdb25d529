/*
 * Draws an arrow leader and answers the snap, selection and move queries on it. The stored
 * vertices are the source of everything: GetLeaderPoint shifts the two ends to make room for
 * arrowhead and hook, and FitPoints feeds the shifted start to the spline. For path type 1
 * BuildList calls PrepareSpline, which computes knots, then control points, then sampled points,
 * in that order because each step reads the one before. The soPointsDirty flag guards these caches
 * and NotifyChange sets it. If the spline cannot be solved, the straight path is drawn. Extents,
 * snaps and selection work on the stored vertices, not on the curve.
 */
#include "cad/entities/Leader_.h"

#include "cad/entities/CADBlock.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/DimStyleView.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/DrawSteps.h"
#include "cad/entities/EntityConstants.h"
#include "cad/entities/PolylineSteps.h"
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/Nurbs.h"
#include "cad/geometry/Point3DList.h"
#include "cad/geometry/PointUtils.h"
#include "cad/scene/GLCADConversions.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The exact spelling that counts as "no handle" for the annotation and the arrow block; a
// different string is treated as a real handle and, for the block, looked up in the block table.
const QString NoHandle = QStringLiteral("00");

// The arrow blocks whose base lies one set-back behind the tip: the path starts there.
bool IsSetBackArrowBlock(const QString& name) {
    // Names are compared whole and case-sensitively; a block with another name lets the path start
    // at the vertex itself.
    static const std::array<QString, 13> names = {
        QStringLiteral("_ClosedBlank"), QStringLiteral("_Open"),        QStringLiteral("_Closed"),
        QStringLiteral("_Origin"),      QStringLiteral("_Origin2"),     QStringLiteral("_Open90"),
        QStringLiteral("_Open30"),      QStringLiteral("_Dot"),         QStringLiteral("_DotBlank"),
        QStringLiteral("_DatumBlank"),  QStringLiteral("_DatumFilled"), QStringLiteral("_BoxBlank"),
        QStringLiteral("_BoxFilled")};
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The w component is left out of the test; it plays no part in deciding whether the solved points
// can be drawn.
bool IsFinite(const TPoint4D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

TLeader_::TLeader_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, std::int16_t ColIndex,
                   std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                   std::uint8_t EntityKind_, const QString& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, 0, ParentEntityList_, EntityKind_,
                  Entityhandle) {}

void TLeader_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(LeaderKind, [](TCAD_EntityList* list) {
        return std::make_unique<TLeader_>(1, 1.0, true, ZAxis3D, 0, 0, 0, list, LeaderKind, QString());
    });
}

void TLeader_::SetXDir(const TPoint3D& value) {
    if (SamePoint(value, FXdir, PointTolerance)) return;
    FXdir = value;
    Notify();
}

void TLeader_::SetOffsetToBlockInsp(const TPoint3D& value) {
    if (SamePoint(value, FOffsetToBlockInsPt, PointTolerance)) return;
    FOffsetToBlockInsPt = value;
    Notify();
}

void TLeader_::SetSplineOptions(TSplineOptions value) {
    if (value == FSplineOptions) return;
    FSplineOptions = value;
    Notify();
}

void TLeader_::SetLeaderPoints(const TPointList& value) {
    // There is no comparison with the old list, so storing equal points notifies as well.
    FLeaderPoints = value;
    Notify();
}

void TLeader_::NotifyChange(TGLPersistent* Sender) {
    TCAD_Entity::NotifyChange(Sender);
    // Marks the sampled curve as stale; without it PrepareSpline would keep returning the curve of
    // the old vertices.
    FSplineOptions.include(soPointsDirty);
}

const TCAD_DimStyleView* TLeader_::DimStyle() const {
    const DocumentServices* document = Document();
    return document ? document->DimStyleByHandle(FDimstyleObjHandle) : nullptr;
}

namespace {

const TCAD_DimStyleView* StandardStyle(const TCAD_Entity& entity) {
    const DocumentServices* document = entity.Document();
    return document ? document->StandardDimStyle() : nullptr;
}

} // namespace

double TLeader_::GetArrowSize() const {
    if (const TCAD_DimStyleView* style = DimStyle()) {
        // A product of zero or less counts as "not set" and falls through to the standard style,
        // whose product is returned unchecked. DIMASZ 2.5 with DIMSCALE 2 gives 5.
        const double size = style->DIMASZ() * style->DIMSCALE();
        if (size > 0) return size;
    }
    const TCAD_DimStyleView* standard = StandardStyle(*this);
    return standard ? standard->DIMASZ() * standard->DIMSCALE() : 0;
}

double TLeader_::GetGap() const {
    const TCAD_DimStyleView* style = DimStyle();
    if (!style) style = StandardStyle(*this);
    // The sign of DIMGAP is dropped before scaling: -0.5 with DIMSCALE 2 gives a gap of 1. Without
    // a document or style the gap is 0.
    return style ? std::fabs(style->DIMGAP()) * style->DIMSCALE() : 0;
}

double TLeader_::SetBack() const {
    const TCAD_DimStyleView* style = DimStyle();
    // DIMSCALE stays out here, unlike in GetArrowSize: with DIMASZ 2.5 and DIMSCALE 2 the path is
    // set back by 2.5 while the arrow size is 5.
    if (style && style->DIMASZ() > 0) return style->DIMASZ();
    const TCAD_DimStyleView* standard = StandardStyle(*this);
    return standard ? standard->DIMASZ() : 0;
}

TPoint3D TLeader_::HookDirection() const {
    return FHooklineonxdir == 1 ? FXdir : FXdir.Scale(-1);
}

bool TLeader_::IsLastSegmentHorizontal() {
    const int n = int(FLeaderPoints.size());
    // With fewer than two vertices there is no segment to measure, and the answer is true, so no
    // hook correction is applied.
    if (n < 2) return true;
    OCS_WCS(); // the rebuild sets the extrusion to the world Z axis
    const TPoint3D last = FLeaderPoints[size_t(n - 1)].FromWcsToOcs(Extrusion());
    const TPoint3D before = FLeaderPoints[size_t(n - 2)].FromWcsToOcs(Extrusion());
    // Folding at 180 degrees makes the test independent of the drawing direction: 190 becomes 10
    // and 350 becomes 170, both horizontal, while 90 is not.
    double a = std::fabs(GetVectorAngleXY(last - before));
    if (a > 180) a -= 180;
    return a <= 15 || a >= 165;
}

TPoint3D TLeader_::GetLeaderPoint(int Index) {
    const int n = int(FLeaderPoints.size());
    if (Index < 0 || Index >= n) return {0, 0, 0};
    const TPoint3D& vertex = FLeaderPoints[size_t(Index)];
    const double q = SetBack();
    // The Index > 0 test keeps a single vertex from being handled as a hook end. The last point
    // moves back against the hook by q if there is a hook line, an annotation handle and a last
    // segment that is not horizontal.
    if (Index == n - 1 && Index > 0) {
        if (Fhashookline != 1 || FAnnotationhandle == NoHandle || IsLastSegmentHorizontal()) return vertex;
        return vertex - HookDirection().Scale(q);
    }
    if (Index > 0 || n < 2) return vertex;
    const TPoint3D& p1 = FLeaderPoints[1];
    // The start is set back if the first segment is at least 2q long, so at least half of it
    // remains. With q 2.5 and vertices at x 0 and 10 the path can start at x 2.5; with the second
    // vertex at x 4 it starts at the tip.
    if (FArrowheadon != 1 || vertex.Distance(p1) < 2 * q) return vertex;
    const TPoint3D setBack = vertex + vertex.NormalizedDirection(p1).Scale(q);
    const TCAD_DimStyleView* style = DimStyle();
    // A named arrow block decides by its name; a handle that leads to no block keeps the path at
    // the vertex.
    if (style && style->DIMLDRBLK() != NoHandle) {
        const DocumentServices* document = Document();
        const TCAD_BlockList* blocks = document ? document->BlockTable() : nullptr;
        const TCAD_Block* block = blocks ? blocks->GetBlockByHandle(style->DIMLDRBLK()) : nullptr;
        return block && IsSetBackArrowBlock(block->BlockName()) ? setBack : vertex;
    }
    // Without an arrow block the built-in triangle is used, and just the spline path type starts
    // at its base; a straight path runs on to the tip.
    return FPathType == 1 ? setBack : vertex;
}

std::vector<TPoint3D> TLeader_::FitPoints() {
    const int n = int(FLeaderPoints.size());
    std::vector<TPoint3D> fit;
    fit.reserve(size_t(n));
    for (int i = 0; i < n - 1; ++i)
        fit.push_back(GetLeaderPoint(i));
    // The last vertex goes in unshifted, so the curve ends at the stored vertex, where
    // DrawSplinePath attaches the hook.
    if (n > 0) fit.push_back(FLeaderPoints.back());
    return fit;
}

void TLeader_::CalcKnotValues() {
    const int n = int(FLeaderPoints.size());
    // n + 6 knots belong to the n + 2 control points of a cubic curve. The first four stay 0,
    // which clamps the curve to its start point.
    FKnotValue.assign(size_t(std::max(n + 6, 0)), 0.0);
    if (n < 2) return;
    const int m = n - 1;
    const std::vector<TPoint3D> q = FitPoints();
    // Each inner knot adds the length of one chord to the knot before. Three points with chords of
    // 3 and 4 give 0, 0, 0, 0, 3, 7, 7, 7, 7.
    for (int i = 0; i <= m - 2; ++i)
        FKnotValue[size_t(i + 4)] = FKnotValue[size_t(i + 3)] + q[size_t(i + 1)].Distance(q[size_t(i)]);
    FKnotValue[size_t(m + 3)] =
        FKnotValue[size_t(m + 2)] + FLeaderPoints[size_t(m)].Distance(FLeaderPoints[size_t(m - 1)]);
    // Repeating the end value gives four equal knots at the end as well, which clamps the curve to
    // the last vertex.
    for (int i = m + 4; i <= m + 6; ++i)
        FKnotValue[size_t(i)] = FKnotValue[size_t(m + 3)];
}

double TLeader_::KnotSpan(int j) const {
    const int m = int(FLeaderPoints.size()) - 1;
    // Valid spans are 0 to m - 1, one per chord; others return 0. With the knots 0, 0, 0, 0, 3, 7,
    // 7, 7, 7 span 0 is 3 and span 1 is 4. CalcKnotValues must have run for the current vertices.
    if (j < 0 || j >= m || size_t(j + 4) >= FKnotValue.size()) return 0;
    return FKnotValue[size_t(j + 4)] - FKnotValue[size_t(j + 3)];
}

void TLeader_::CalcControlPoints() {
    const int n = int(FLeaderPoints.size());
    if (n < 2) return;
    const int m = n - 1;
    const std::vector<TPoint3D> fit = FitPoints();
    // Two points more than there are vertices: the ends are the fit ends, and the two additional
    // ones carry the end tangents.
    FControlPoints.assign(size_t(n + 2), TPoint4D{0, 0, 0, 0});
    // Both tangents point from their end into the curve. With a hook the end tangent is the
    // reverse of the hook direction, so the curve runs into the hook without a kink.
    const TPoint3D startTangent = fit[0].NormalizedDirection(FLeaderPoints[1]);
    const TPoint3D endTangent =
        Fhashookline == 1 ? HookDirection().Scale(-1)
                          : FLeaderPoints[size_t(m)].NormalizedDirection(FLeaderPoints[size_t(m - 1)]);
    FControlPoints.front() = fit[0].ToPoint4d(0);
    FControlPoints.back() = FLeaderPoints[size_t(m)].ToPoint4d(0);
    // C(1) .. C(m + 1): the tangent points and the solved inner points (three solves on copies of one
    // tridiagonal matrix from four vertices on).
    FitPointsToControlPoints(FControlPoints, fit, FKnotValue, startTangent, endTangent);
    // CalcSplinePoints returns its cache unless the flag is set, so new control points need it set
    // first.
    FSplineOptions.include(soPointsDirty);
    FSplinePoints = CalcSplinePoints();
}

TPointList TLeader_::CalcSplinePoints() {
    if (!FSplineOptions.contains(soPointsDirty)) return FSplinePoints;
    TPoint3DList points;
    // With two control points or fewer the path stays empty, which PrepareSpline reports as not
    // solved.
    if (FControlPoints.size() > 2)
        GetNurbsCurvePoints(FitPoints(), FControlPoints, FKnotValue, 3, 0.001, points);
    FSplinePoints = points.ToPointList();
    FSplineOptions.exclude(soPointsDirty);
    return FSplinePoints;
}

bool TLeader_::PrepareSpline() {
    // While nothing has changed, the earlier result is reused; an empty curve stands for an
    // earlier failure.
    if (!FSplineOptions.contains(soPointsDirty)) return !FSplinePoints.empty();
    FSplinePoints.clear();
    CalcKnotValues();
    // A vanishing chord between inner points makes the system singular: the path is then drawn straight.
    const int m = int(FLeaderPoints.size()) - 1;
    // Two vertices have no inner points to solve for, so the spans are checked from three vertices
    // on. The comparison also fails for a NaN length, which leads to the straight path.
    bool spans = true;
    for (int j = 0; m >= 2 && j < m; ++j)
        spans = spans && KnotSpan(j) > PointTolerance;
    if (spans) {
        // A singular system raises; caught here, it costs the curve but not the drawing of the
        // leader.
        try {
            CalcControlPoints();
        } catch (const std::exception&) {
            FSplinePoints.clear();
        }
    }
    const bool solved = spans && !FSplinePoints.empty() &&
                        std::all_of(FControlPoints.begin(), FControlPoints.end(), IsFinite);
    // Non-finite control points can still yield sampled points, so the curve is cleared here too;
    // SplinePoints then holds a usable path or nothing.
    if (!solved) FSplinePoints.clear();
    // A failed system is not retried until the next change.
    FSplineOptions.exclude(soPointsDirty);
    return solved;
}

void TLeader_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    // The drawing methods below index vertices 0 and 1 without a check and rely on this test.
    if (FLeaderPoints.size() < 2) return;
    const TCAD_DimStyleView* style = DimStyle();
    const double arrowSize = GetArrowSize();
    const double gap = GetGap();
    // The spline is prepared before the matrix is changed, and just for path type 1; a failure
    // selects the straight path.
    const bool spline = FPathType == 1 && PrepareSpline();
    const ScopedGLMatrix matrix;
    MultiplyOCS(*this);
    if (spline)
        DrawSplinePath(style, arrowSize, gap, rci, ParentDrawStates);
    else
        DrawStraightPath(style, arrowSize, gap, rci, ParentDrawStates);
}

void TLeader_::DrawSplinePath(const TCAD_DimStyleView* Style, double ArrowSize, double Gap,
                              TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    glBegin(GL_LINE_STRIP);
    for (const TPoint3D& p : FSplinePoints)
        GLVertex(p);
    // The hook continues the same line strip from the last vertex, over the annotation's width
    // plus the gap.
    if (Fhashookline == 1) GLVertex(FLeaderPoints.back() + HookDirection().Scale(FAnnowidth + Gap));
    glEnd();
    const TPoint3D& p0 = FLeaderPoints[0];
    const TPoint3D& p1 = FLeaderPoints[1];
    // The arrowhead is dropped when the first segment is not longer than twice its size, so a
    // short leader is not covered by it.
    if (FArrowheadon != 1 || p0.Distance(p1) <= 2 * ArrowSize) return;
    // The built-in triangle takes the curve's first point as its base centre, so that curve and
    // arrowhead meet.
    if (Style && Style->DIMLDRBLK() != NoHandle)
        DrawArrowBlock(*Style, ArrowSize, rci, ParentDrawStates);
    else
        DrawDefaultArrowhead(p1.NormalizedDirection(p0), FSplinePoints.front(), ArrowSize);
}

void TLeader_::DrawStraightPath(const TCAD_DimStyleView* Style, double ArrowSize, double Gap,
                                TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    const int n = int(FLeaderPoints.size());
    glBegin(GL_LINE_STRIP);
    GLVertex(GetLeaderPoint(0));
    for (int i = 1; i < n - 1; ++i)
        GLVertex(FLeaderPoints[size_t(i)]);
    if (Fhashookline == 1) {
        const TPoint3D end = GetLeaderPoint(n - 1);
        // When the last segment is not horizontal the hook starts earlier and is made longer by
        // the arrow size: width 10, gap 1 and arrow size 2 give 13 instead of 11.
        const double length = FAnnowidth + Gap + (IsLastSegmentHorizontal() ? 0 : ArrowSize);
        GLVertex(end);
        GLVertex(end + HookDirection().Scale(length));
    } else {
        GLVertex(FLeaderPoints.back());
    }
    glEnd();
    const TPoint3D& p0 = FLeaderPoints[0];
    const TPoint3D second = GetLeaderPoint(1);
    // The limit here is one arrow size, not two as on the spline path, and it is measured to the
    // second point as drawn, which a hook may have shifted.
    if (FArrowheadon != 1 || second.Distance(p0) <= ArrowSize) return;
    if (Style && Style->DIMLDRBLK() != NoHandle) {
        DrawArrowBlock(*Style, ArrowSize, rci, ParentDrawStates);
        return;
    }
    // With a hook the triangle follows the drawn second point, so for two vertices it lines up
    // with the shifted segment.
    const TPoint3D u =
        Fhashookline == 1 ? second.NormalizedDirection(p0) : FLeaderPoints[1].NormalizedDirection(p0);
    DrawDefaultArrowhead(u, p0 - u.Scale(ArrowSize), ArrowSize);
}

void TLeader_::DrawDefaultArrowhead(const TPoint3D& u, const TPoint3D& Base, double ArrowSize) const {
    // w is half the base width, at right angles to the arrow within the plane of the extrusion. An
    // arrow size of 3 gives a base 1 wide.
    const TPoint3D w = u.Cross(Extrusion()).Normalize().Scale(ArrowSize / 6);
    // Culling is switched off so that the triangle is visible from both sides; the pushed
    // attributes bring the caller's setting back.
    glPushAttrib(GL_POLYGON_BIT | GL_ENABLE_BIT);
    glDisable(GL_CULL_FACE);
    glBegin(GL_POLYGON);
    GLVertex(FLeaderPoints[0]);
    GLVertex(Base - w);
    GLVertex(Base + w);
    glEnd();
    glPopAttrib();
}

void TLeader_::DrawArrowBlock(const TCAD_DimStyleView& Style, double Factor, TRenderContextInfo& rci,
                              TParentDrawStates ParentDrawStates) {
    const DocumentServices* document = Document();
    const TCAD_BlockList* blocks = document ? document->BlockTable() : nullptr;
    TCAD_Block* block = blocks ? blocks->GetBlockByHandle(Style.DIMLDRBLK()) : nullptr;
    // A handle without a matching block draws no arrowhead at all; the triangle does not stand in
    // for it.
    if (!block) return;
    // Replaces the top matrix with a copy of the one below, so the placement does not build on
    // what BuildList multiplied in. The stack depth stays the same, as the scoped matrix in
    // BuildList needs.
    glPopMatrix();
    glPushMatrix();
    const TPoint3D& n = Extrusion();
    Matrix frame = IdentityMatrix;
    // For an extrusion along the world Z axis the cross product below would vanish and could not
    // be normalised, so the identity is kept.
    if (!SamePoint(n, ZAxis3D, PointTolerance)) {
        const TPoint3D ax = ZAxis3D.Cross(n).Normalize();
        const TPoint3D ay = n.Cross(ax).Normalize();
        frame = TMatrixUtilsLegacy::CreateTransformation(ax, ay, n.Normalize());
    }
    const TPoint3D tip = FLeaderPoints[0].FromWcsToOcs(n);
    const TPoint3D second = GetLeaderPoint(1).FromWcsToOcs(n);
    // The direction runs from the second point to the tip, in degrees, and is converted to
    // radians. A tip at x 0 with the second point at x 10 gives 180 degrees.
    const double angle = GetVectorAngleXY(tip - second) * M_PI / 180;
    // The block is turned, put into the frame, scaled and moved last, so Factor does not scale the
    // position of the vertex.
    const Matrix placement = TMatrixUtils::RotateMatrix(angle, ZAxis3D)
                                 .MatrixMultiply(frame)
                                 .MatrixMultiply(TMatrixUtils::ScaleMatrix(Factor))
                                 .MatrixMultiply(TMatrixUtils::TranslateMatrix(FLeaderPoints[0]));
    const TMatrix4d gl = CADMatrixToGLDblMatrix(placement);
    glMultMatrixd(gl.data());
    TCAD_EntityList& entities = *block->EntityList();
    {
        // Colour and draw style are stored in the block's own list rather than passed to Render,
        // so they are set before each drawing. The inner braces end the write scope before Render
        // starts.
        const TCAD_EntityList::WriteScope write(entities);
        entities.SetBlockColInx(BlockColorIndex());
        entities.SetDrawStyle(ParentEntityList() ? ParentEntityList()->DrawStyle() : sdLayer);
    }
    // A selection made further up is kept; otherwise the leader's own selection state passes on to
    // the block. The states are a copy, so the caller's are unchanged.
    if (!ParentDrawStates.ParentChoosed) ParentDrawStates.ParentChoosed = Choosed();
    block->Render(rci, ParentDrawStates);
}

void TLeader_::RebuildExtents() {
    // Without vertices the method leaves before the extents are marked as built.
    if (FLeaderPoints.empty()) return;
    const Matrix* ocs = OCS_WCS();
    const Matrix m = ocs ? *ocs : IdentityMatrix;
    for (const TPoint3D& p : FLeaderPoints)
        GrowExtents(TransformPoint(p, m));
    MarkExtentsBuilt();
}

void TLeader_::AssignEntity(const TGLPersistent* Source) {
    TCAD_Entity::AssignEntity(Source);
    const auto* source = dynamic_cast<const TLeader_*>(Source);
    // A source of another type contributes just what the base class has copied.
    if (!source) return;
    SetPathType(source->FPathType);
    SetArrowheadOn(source->FArrowheadon);
    SetHooklineOnXDir(source->FHooklineonxdir);
    SetHasHookLine(source->Fhashookline);
    SetAnnoType(source->Fannotype);
    SetColorForByBlock(source->FColorForByBlock);
    SetXDir(source->FXdir);
    SetOffsetToBlockInsp(source->FOffsetToBlockInsPt);
    SetDimstyleObjHandle(source->FDimstyleObjHandle);
    // Copied directly, without the notification of SetLeaderPoints. The NotifyChange at the end
    // covers it and marks the spline stale, as the caches themselves are not copied.
    FLeaderPoints = source->FLeaderPoints;
    SetAnnowidth(source->FAnnowidth);
    SetAnnoHeight(source->FAnnoheight);
    SetAnnotationHandle(source->FAnnotationhandle);
    NotifyChange(this);
}

void TLeader_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (FLeaderPoints.size() < 2) return;
    if (!TouchForSnap(P_, FCI, Fangresult, SnapMode::End)) return;
    TCurveSnap snap(*this, P_, FCI, Fangresult);
    for (const TPoint3D& p : FLeaderPoints)
        snap.Offer(p, SnapMode::End);
}

bool TLeader_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    // Without vertices the answer is true, even when the context has no mapping function; the
    // order of these two tests matters.
    if (FLeaderPoints.empty()) return true;
    if (!FangContext.map_fn) return false;
    return PolylineSteps::InsideRect(FLeaderPoints, RectP1, RectP2, FangContext.map_fn,
                                     ContextMatrix(FangContext));
}

bool TLeader_::Is_Point_Inside_Object3D(TPoint, const TFangContextInfo&) {
    return false;
}

bool TLeader_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (FLeaderPoints.size() < 2 || !FangContext.map_fn) return false;
    const Matrix s = ContextMatrix(FangContext);
    // One touching segment is enough, and the search stops there.
    for (size_t i = 1; i < FLeaderPoints.size(); ++i)
        if (PolylineSteps::SegmentTouchesRect(FLeaderPoints[i - 1], FLeaderPoints[i], FangContext.map_fn, s,
                                              RectP1, RectP2))
            return true;
    return false;
}

void TLeader_::Move_(const TPoint3D& Relativ_dPoint) {
    const TPoint3D& n = Extrusion();
    const bool world = SamePoint(n, ZAxis3D, PointTolerance);
    for (TPoint3D& p : FLeaderPoints)
        p = world ? p + Relativ_dPoint : (p.FromOcsToWcs(n) + Relativ_dPoint).FromWcsToOcs(n);
    // Sets the dirty flag, so the curve is sampled again from the moved vertices.
    NotifyChange(this);
}
