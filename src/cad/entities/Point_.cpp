/*
 * Draws a point marker, measures it, selects it and snaps to it, and holds the insertion point and
 * rotation that derived entities build on. RebuildOCS_WCS folds the insertion point into the
 * placement matrix, so drawing, extents, snapping and hit tests start from the local origin and
 * not from Fp1. The angle is not part of that matrix: BuildList and IsInsideRect3D add it
 * themselves. Both also split the document's PDMODE into a symbol (remainder by 32) and a frame
 * (quotient), so a new marker shape has to be entered in both.
 */
#include "cad/entities/Point_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/EntityConstants.h"
#include "cad/geometry/CADEntityUtils.h"
#include "cad/scene/GLCADConversions.h"

#include <GL/gl.h>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr std::int32_t NodeSnap = 8;
constexpr int CircleVertices = 64;
// About the cosine of 45 degrees, which makes a diagonal arm as long as an upright one: 0.707 *
// 1.414 is about 1.
constexpr double Diagonal = 0.707;

void Line(double x, double y) {
    glVertex3d(0, 0, 0);
    glVertex3d(x, y, 0);
}

// Shapes have unit size until BuildList scales them. Cross arms reach 1 from the centre while the
// frames reach 0.5, so a cross sticks out of its frame. The dot of symbol 0 ignores that scale,
// since glPointSize counts pixels. Symbol 1 falls to the default and draws nothing.
void DrawPointSymbol(int symbol, std::uint8_t lineWidth) {
    switch (symbol) {
    case 0:
        glPointSize(GLfloat(lineWidth));
        glBegin(GL_POINTS);
        glVertex3d(0, 0, 0);
        glEnd();
        // The point size is GL state that outlives this call; without the reset, later points
        // would keep this line width.
        glPointSize(1);
        break;
    case 2:
        glBegin(GL_LINES);
        Line(1, 0);
        Line(-1, 0);
        Line(0, 1);
        Line(0, -1);
        glEnd();
        break;
    case 3:
        glBegin(GL_LINES);
        Line(Diagonal, Diagonal);
        Line(-Diagonal, -Diagonal);
        Line(-Diagonal, Diagonal);
        Line(Diagonal, -Diagonal);
        glEnd();
        break;
    case 4:
        glBegin(GL_LINES);
        Line(0, 0.5);
        glEnd();
        break;
    default:
        break;
    }
}

void DrawCircleFrame() {
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i <= CircleVertices; ++i) {
        // The remainder takes i = 64 back to angle 0, so the last vertex equals the first exactly,
        // with no rounding error.
        const double a = 2 * std::numbers::pi * (i % CircleVertices) / CircleVertices;
        glVertex3d(0.5 * std::cos(a), 0.5 * std::sin(a), 0);
    }
    glEnd();
}

void DrawSquareFrame() {
    glBegin(GL_LINE_LOOP);
    glVertex3d(0.5, 0.5, 0);
    glVertex3d(0.5, -0.5, 0);
    glVertex3d(-0.5, -0.5, 0);
    glVertex3d(-0.5, 0.5, 0);
    glVertex3d(0.5, 0.5, 0);
    glEnd();
}

// Frame 1 is the circle, 2 the square and 3 both; other values draw no frame.
void DrawPointFrame(int frame) {
    if (frame == 1 || frame == 3) {
        if (frame == 3) DrawSquareFrame();
        DrawCircleFrame();
    } else if (frame == 2) {
        DrawSquareFrame();
    }
}

} // namespace

Matrix TPoint_::RotationZ(double Degrees) {
    return TMatrixUtils::RotateMatrix(
        static_cast<long double>(Degrees) * std::numbers::pi_v<long double> / 180, ZAxis3D);
}

TPoint_::TPoint_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                 double Angle_, const TPoint3D& p, std::int16_t ColIndex, std::int32_t LayerID,
                 std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
                 const QString& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, Thickness_, ParentEntityList_,
                  EntityKind_, Entityhandle),
      Fp1(p), FAngle(Angle_) {}

void TPoint_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(PointKind, [](TCAD_EntityList* list) {
        return std::make_unique<TPoint_>(1, 0.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, 0, 0, 0, list,
                                         PointKind, QString());
    });
}

bool TPoint_::DiffersBeyond(const TPoint3D& a, const TPoint3D& b) {
    return std::fabs(a.x - b.x) > PointTolerance || std::fabs(a.y - b.y) > PointTolerance ||
           std::fabs(a.z - b.z) > PointTolerance;
}

// The caller owes one glPopMatrix after drawing, as at the end of BuildList. Without a placement
// matrix the identity is used.
void TPoint_::PushPlacement() {
    const Matrix* ocs = OCS_WCS();
    glPushMatrix();
    const TMatrix4d placement = CADMatrixToGLDblMatrix(ocs ? *ocs : IdentityMatrix);
    glMultMatrixd(placement.data());
}

void TPoint_::SetP1(const TPoint3D& value) {
    // A shift within the tolerance is dropped, not remembered: ten successive shifts of 1e-11
    // leave the point where it was.
    if (!DiffersBeyond(value, Fp1)) return;
    Fp1 = value;
    Notify();
}

void TPoint_::SetAngle(double value) {
    StoreAndNotify(FAngle, value);
}

void TPoint_::AssignEntity(const TGLPersistent* Source) {
    TCAD_Entity::AssignEntity(Source);
    if (const auto* source = dynamic_cast<const TPoint_*>(Source)) {
        Fp1 = source->Fp1;
        FAngle = source->FAngle;
    }
    // NotifyChange is virtual and runs here before a derived class has copied its own fields.
    // TPolyface_mesh_ therefore copies its counts ahead of the base call.
    NotifyChange(this);
}

void TPoint_::Move_(const TPoint3D& Relativ_dPoint) {
    SetP1(Fp1 + Relativ_dPoint);
    // Sent whether or not SetP1 stored anything, so a move within the tolerance still notifies.
    NotifyChange(this);
}

void TPoint_::RebuildOCS_WCS() {
    // The base has to build its matrix first, because the translation is then multiplied onto that
    // result in place.
    TCAD_Entity::RebuildOCS_WCS();
    Matrix* m = OwnOCS_WCS();
    *m = TMatrixUtils::TranslateMatrix(Fp1).MatrixMultiply(*m);
}

void TPoint_::RebuildExtents() {
    const Matrix* ocs = OCS_WCS();
    const Matrix m = ocs ? *ocs : IdentityMatrix;
    // The matrix already carries the insertion point, so the local origin stands for it; adding
    // Fp1 here would shift the box twice.
    GrowExtents(TransformPoint({0, 0, 0}, m));
    if (Thickness() != 0) GrowExtents(TransformPoint(Extrusion().Scale(Thickness()), m));
    MarkExtentsBuilt();
}

// A PDSIZE of 0 means 5 % of the view, a negative one a percentage of it, a positive one drawing
// units. In a view of 200 units, 0 gives 10, -10 gives 20 and 3 gives 3.
double TPoint_::SymbolScale(double PDSize, double ViewSize) {
    if (PDSize == 0) return 0.05 * ViewSize;
    if (PDSize < 0) return std::fabs(PDSize) / 100 * ViewSize;
    return PDSize;
}

// Projects two points 100 units apart in x and y and derives from their pixel distances how many
// units the control spans. For 800 x 600 pixels at 50 pixels per 100 units, across is 1600 and up
// is 1200; 600 / 50 = 12 is below 800 / 50 = 16, so up is returned.
double TPoint_::ViewSize() const {
    const DocumentServices* document = Document();
    if (!document || !document->HasView()) return 0;
    const TPoint a = document->CAD_to_Screen({0, 0, 0}, nullptr);
    const TPoint b = document->CAD_to_Screen({100, 100, 0}, nullptr);
    const double dx = std::abs(double(b.X) - a.X), dy = std::abs(double(b.Y) - a.Y);
    const QSize control = document->ControlSize();
    const double across = control.width() * 100.0 / dx, up = control.height() * 100.0 / dy;
    const double size = control.height() / dy >= control.width() / dx ? across : up;
    // When both distances are 0 pixels the divisions give infinity or NaN, which must not reach
    // the symbol scale.
    return std::isfinite(size) ? size : 0;
}

void TPoint_::BuildList(TRenderContextInfo&, TParentDrawStates) {
    const DocumentServices* document = Document();
    double size = document ? document->PDSize() : 0;
    std::int32_t mode = document ? document->PDMode() : 0;
    const TEntityListType listType = ParentEntityList() ? ParentEntityList()->ListType() : eltStandard;
    if (listType == eltLinetype) {
        size = 1;
        mode = 0;
    } else if (listType == eltDimension) {
        mode = 0;
    }
    PushPlacement();
    const double g = SymbolScale(size, ViewSize());
    // GL applies the last matrix first: the unit symbol is scaled, then turned, then placed.
    glRotated(FAngle, 0, 0, 1);
    glScaled(g, g, 1);
    // PDMODE 35 gives symbol 35 % 32 = 3 and frame 35 / 32 = 1, a diagonal cross in a circle. A
    // negative mode can leave a negative remainder, hence the lower bound below.
    const int symbol = mode % 32;
    if (symbol >= 0 && symbol <= 4) DrawPointSymbol(symbol, LineWidth());
    DrawPointFrame(mode / 32);
    glPopMatrix();
}

// Tests only the pixel of the insertion point; the marker's size and shape play no part.
bool TPoint_::IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (!FangContext.map_fn) return false;
    const Matrix c = ContextMatrix(FangContext);
    return TCADEntityUtils::IsTouchRect_Point(FangContext.map_fn({0, 0, 0}, &c), RectP1, RectP2);
}

// Projects four points that stand for the marker, turned by the angle, and succeeds only when all
// four lie in the window. A framed dot with PDSIZE 2 is tested at the square's corners, from (-1,
// -1) to (1, 1).
bool TPoint_::IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) {
    if (!FangContext.map_fn) return false;
    const Matrix projection = RotationZ(FAngle).MatrixMultiply(ContextMatrix(FangContext));
    const DocumentServices* document = Document();
    const double s = document ? document->PDSize() : 0;
    const std::int32_t m = document ? document->PDMode() : 0;
    const std::int32_t symbol = m % 32, frame = m / 32;
    const bool framed = frame >= 1 && frame <= 3;
    // Starts as four origins, so symbols 0, 1 and 4 with a frame number above 3 are tested at the
    // insertion point.
    std::array<TPoint3D, 4> points{};
    const std::array<TPoint3D, 4> square{TPoint3D{-s / 2, -s / 2, 0}, TPoint3D{-s / 2, s / 2, 0},
                                         TPoint3D{s / 2, s / 2, 0}, TPoint3D{s / 2, -s / 2, 0}};
    switch (symbol) {
    case 0:
        if (frame == 0) {
            const TPoint3D tick = s == 0 ? TPoint3D{0, 0, 0} : TPoint3D{0, 0.01 / s, 0};
            points = {TPoint3D{0, 0, 0}, TPoint3D{0, 0, 0}, tick, tick};
        } else if (framed) {
            points = square;
        }
        break;
    case 1:
        // Symbol 1 without a frame draws nothing, so there is nothing to select.
        if (frame == 0) return false;
        if (framed) points = square;
        break;
    case 2:
    case 3: {
        const double d = Diagonal * s;
        points = {TPoint3D{-d, -d, 0}, TPoint3D{-d, d, 0}, TPoint3D{d, d, 0}, TPoint3D{d, -d, 0}};
        break;
    }
    case 4:
        if (frame == 0)
            points = {TPoint3D{0, 0, 0}, TPoint3D{0, 0, 0}, TPoint3D{0, s / 2, 0}, TPoint3D{0, s / 2, 0}};
        else if (framed)
            points = square;
        break;
    default:
        return false;
    }
    for (const TPoint3D& p : points)
        if (!TCADEntityUtils::IsTouchRect_Point(FangContext.map_fn(p, &projection), RectP1, RectP2))
            return false;
    return true;
}

void TPoint_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (!TouchForSnap(P_, FCI, Fangresult, NodeSnap)) return;
    const Matrix c = ContextMatrix(FCI);
    const TPoint pixel = FCI.map_fn({0, 0, 0}, &c);
    const Matrix* ocs = OCS_WCS();
    TPoint3D world = TransformPoint({0, 0, 0}, ocs ? *ocs : IdentityMatrix);
    // In a block's list the entity's own placement is not the last step: the context's OCS, where
    // given, is applied on top.
    if (ParentEntityList() && ParentEntityList()->ListType() == eltBlock && FCI.OCS)
        world = TransformPoint(world, *FCI.OCS);
    if (Check_closest_vertex(pixel, P_, Fangresult, NodeSnap, world)) Fangresult.Entity = this;
}
