/*
 * Hosts a CAD document, fills it with entities and then zooms, searches and selects among them.
 * Constructions sit in groups below the document's current floor, and AddConstruction or
 * NewConstruction has to come first, because the entity providers write into the current
 * construction and throw when there is none. The providers take mm and multiply by GetScale,
 * except for mesh vertices. The document's current colour is shared state that stays set from one
 * provider call to the next. Searches walk the object tree by sort order and hand IDs on to the
 * zoom or the selection. A perspective zoom takes two passes, and the second may wait in the event
 * queue until it runs or CancelPendingZoom drops it.
 */
#include "graphic/CustomGrafik.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADGlobals.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/MouseInteraction.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/3DFace_.h"
#include "cad/entities/Arrow_.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/Circle_.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Light_.h"
#include "cad/entities/Line_.h"
#include "cad/entities/MText_.h"
#include "cad/entities/Polygon_mesh_.h"
#include "cad/entities/RoundArrow_.h"
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/Point3DList.h"
#include "cad/geometry/VertexList.h"
#include "cad/scene/GLSceneBuffer.h"
#include "foundation/CustomUnitsRecords.h"
#include "graphic/BuilderUnits.h"
#include "graphic/Main.h"
#include "objectstore/NumberLists.h"
#include "platform/RuntimeErrors.h"

#include <QEvent>
#include <QPicture>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cmath>

namespace {
using builderunits::ZPlus;
// The upper limit of the extra step closer in ZoomAllPass; ZoomFactorKeeping gets it together with
// the corners of the drawing's extents.
constexpr double PerspectiveZoomStep = 1.15;
// An inline MTEXT format code that AddText puts before the caller's text. The semicolon ends the
// code, so without it the text itself would be read as part of the font.
const QString TextFontCode = QStringLiteral("\\fArial|b0|i0|c0|p34;");
const QString MassTextBackground = QStringLiteral("Massketten_Hintergrund");

// One handle for the whole program, shared by all drawings and 0 until it is set. Being atomic, it
// can be written and read from different threads without a data race.
std::atomic<platform::WindowHandle> gMainWindowHandle{0};

// Looks at the direct entries of aList only, without descending, and returns the first match in
// list order. A negative aTypID accepts an object of any type; a null list gives no match.
TUniversalCADObject* FindOnLevel(const TUniversalCADList* aList, const QString& aName, int aTypID) {
    if (!aList) return nullptr;
    for (int i = 0; i < aList->Count(); ++i) {
        TUniversalCADObject* object = aList->Get(i);
        if (object->Name() == aName && (aTypID < 0 || object->TypIDValue() == aTypID)) return object;
    }
    return nullptr;
}
} // namespace

// Posts the resize message for every resize of the shown view's panel.
class TCustomGrafik::ResizeWatch : public QObject {
public:
    // Qt removes an event filter when the filter object is destroyed, so resetting FResizeWatch is
    // enough to end the messages.
    explicit ResizeWatch(QObject* aPanel) { aPanel->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            platform::postMessage(TCustomGrafik::MainWindowHandle(), WM_VIEW_RESIZED, 0, 0);
        // False passes the event on, so the panel still handles its own resize.
        return false;
    }
};

void TCustomGrafik::SetMainWindowHandle(platform::WindowHandle aHandle) {
    gMainWindowHandle = aHandle;
}

// Read anew at each resize, so a handle registered later also takes effect for drawings whose
// filter is already installed.
platform::WindowHandle TCustomGrafik::MainWindowHandle() {
    return gMainWindowHandle;
}

// SetViewRotation is pure virtual and cannot run from here, as the derived part does not exist
// yet; that is why createGrafik calls it afterwards.
TCustomGrafik::TCustomGrafik(QWidget* aParentPanel, const TGLMaterialLibrary* aMathLib)
    : FCADForm(std::make_unique<TCADMainForm>(aParentPanel)) {
    FCADForm->ChangeToPlanvex(false, 0);
    TCAD_Document& document = *Document();
    document.SetMaterialLibrary(aMathLib);
    TCAD_View& view = *document.CurrentView();
    view.SetClientAreaColor(0xF0F0F0);
    view.SetDrawFramebufferToPanel(true);
    view.Reset_Matrix();
    // The view may have no scene buffer, in which case the antialiasing setting is skipped.
    if (TGLSceneBuffer* buffer = view.Buffer()) buffer->SetAntiAliasing(aa4xHQ);
    TCAD_Fang& fang = *document.Fang;
    fang.DrawAfterSearchForConstruction = false;
    fang.SetSearchType(ftObject);
    fang.FangStyle = fsRed_and_Bold;
    fang.SelectionColor = 172;
    fang.SelectionPrioryList.NewItem(0);
    // The handler calls the virtual method through this, so a selection reaches the override of a
    // derived drawing. It also ties the snap tool to this object's lifetime.
    fang.OnConstructionsSelected = [this](const void* Sender) { ConstructionsSelected(Sender); };
    document.Zoom->ZoomDetailAvailable = false;
}

TCustomGrafik::~TCustomGrafik() {
    // The queued pass uses this and the document, so it has to go before the form. The resize
    // filter follows, while the form that holds the view still exists.
    CancelPendingZoom();
    FResizeWatch.reset();
    FCADForm.reset();
}

TCAD_Document* TCustomGrafik::Document() const {
    return FCADForm->Document();
}

// The value is kept twice: FFillmode answers Fillmode(), and the document's global value (1 for
// fmShaded, 0 otherwise) is for the engine. Change both together, then redraw.
void TCustomGrafik::SetFillmode(TCADFillmode aValue) {
    FFillmode = aValue;
    Document()->Globals->Fillmode = aValue == fmShaded ? 1 : 0;
    InvalidateView();
}

void TCustomGrafik::SetOnCurrentStateChanged(
    std::function<void(TCursorState aOldState, TCursorState aNewState)> aEvent) {
    Document()->Zoom->MouseInteraction().OnCurrentStateChanged = std::move(aEvent);
}

// ---- virtual slots

void TCustomGrafik::GetTextOrientation(TPoint3D& aExtrusion, TPoint3D& aDirection, double& aAngle) {
    aExtrusion = ZPlus;
    aDirection = {0, 1, 0};
    aAngle = 0;
}

void TCustomGrafik::GetTextBackground(const TPoint3D&, const TPoint3D&, TPoint3D&, TPoint3D&, TPoint3D&,
                                      TPoint3D&) {}

double TCustomGrafik::GetMassTextHeight() {
    return 35;
}

void TCustomGrafik::ConstructionsSelected(const void*) {}

// The global unit is read at each call. Entities already made keep their old scale after a unit
// change, so the drawing has to be rebuilt then. A length of 1000 mm becomes 100 document units in
// mm mode and 2540 otherwise.
double TCustomGrafik::GetScale() {
    return TLengthValue::GlobalUnit != lu_mm ? 2.54 : 0.1;
}

// ---- construction management

namespace {
// Throws rather than returning null, and prepares the child list first, so that callers can use
// ChildList() without a test of their own.
TUniversalCADObject& RequireFloor(TCAD_Document& document) {
    TUniversalCADObject* floor = document.CurrentFloor();
    if (!floor) throw EAssertionFailed(QStringLiteral("The drawing has no current floor"));
    floor->PrepareChildList();
    return *floor;
}
} // namespace

TUniversalCADObject* TCustomGrafik::AddConstruction(const QString& aGroup, const QString& aConstr,
                                                    std::int32_t aSortOrder, bool aShellfang) {
    TCAD_Document& document = *Document();
    // With an empty aGroup no group is made and the construction goes into whichever group is
    // current. The current group is therefore read only after this step.
    if (!aGroup.isEmpty()) RequireFloor(document).ChildList()->NewGroup(aGroup);
    TUniversalCADObject* group = document.CurrentGroup();
    if (!group) throw EAssertionFailed(QStringLiteral("The drawing has no current group"));
    group->PrepareChildList();
    TUniversalCADObject* construction = group->ChildList()->NewConstruction(aConstr);
    construction->SetShellFang(aShellfang);
    construction->SetSortOrder(aSortOrder);
    return construction;
}

TUniversalCADObject* TCustomGrafik::NewConstruction(const QString& aGroup, const QString& aConstr,
                                                    std::int32_t aSortOrder, bool aShellfang) {
    TCAD_Document& document = *Document();
    if (!aGroup.isEmpty()) {
        TUniversalCADList* groups = RequireFloor(document).ChildList();
        // The type is compared too, so an object of another kind with the same name on the floor's
        // level is not taken for the group.
        if (TUniversalCADObject* group = FindOnLevel(groups, aGroup, TypID_Group)) {
            document.SetCurrentGroup(group);
        } else {
            groups->NewGroup(aGroup)->SetShellFang(aShellfang);
        }
    }
    // The group is already current here, so the name is passed empty; passing aGroup on would make
    // a second group of the same name.
    TUniversalCADObject* construction = AddConstruction(QString(), aConstr, aSortOrder, aShellfang);
    // The flag is only ever raised for a reused group: one that has it keeps it when a later
    // construction comes with aShellfang false.
    if (aShellfang) document.CurrentGroup()->SetShellFang(true);
    return construction;
}

TUniversalCADObject* TCustomGrafik::ResetGroup(const QString& aName) {
    TUniversalCADList* children = RequireFloor(*Document()).ChildList();
    // Matches by name alone, whatever the type. Only the children are cleared; the object itself
    // stays in the list, so pointers to it remain usable. It is not made current here, whereas
    // NewConstruction with the name of an existing group does that.
    if (TUniversalCADObject* object = FindOnLevel(children, aName, -1)) {
        if (object->ChildList()) object->ChildList()->Clear();
        return object;
    }
    TUniversalCADObject* group = children->NewGroup(aName);
    group->SetShellFang(false);
    return group;
}

// ---- providers

TCAD_EntityList& TCustomGrafik::CurrentEntities() {
    TUniversalCADObject* construction = Document()->CurrentConstruction();
    if (!construction) throw EAssertionFailed(QStringLiteral("The drawing has no current construction"));
    construction->PrepareEntityList();
    return *construction->Entities();
}

// The colour belongs to the document, not to one entity, so it has to be set before the entity is
// added. It is narrowed to 16 bits, so larger values do not survive.
void TCustomGrafik::SetCurrentColor(std::int32_t aColor) {
    Document()->SetCurrentColIndex(std::int16_t(aColor));
}

// The width is narrowed to 8 bits, which leaves a range of 0 to 255. It is not scaled, unlike the
// two end points.
TLine_* TCustomGrafik::AddLine(const TPoint3D& aP1_WCS, const TPoint3D& aP2_WCS, std::int32_t aColor,
                               std::int32_t aLinewidth) {
    const double s = GetScale();
    SetCurrentColor(aColor);
    TLine_* line = CurrentEntities().AddLine(std::uint8_t(aLinewidth), 1, 0, ZPlus, 0, aP1_WCS.Scale(s),
                                             aP2_WCS.Scale(s));
    if (line) line->EnableLightning(false);
    return line;
}

TLWPolyline_* TCustomGrafik::AddPoly(std::int32_t Col, const TPoint3D& Extrusion, const TPoint3DList& Points,
                                     const TBulgeList& Bulges, double Thickness, std::int16_t Flag70) {
    // The elevation below comes from the first point, so an empty list has to leave before that.
    if (Points.Count() == 0) return nullptr;
    const double s = GetScale();
    SetCurrentColor(Col);
    TPointList vertices;
    vertices.reserve(size_t(Points.Count()));
    // The outline is flat: x and y of each point count, and z is taken from the first point alone.
    // At scale 0.1 the points (0,0,50) and (100,0,80) give the vertices (0,0) and (10,0) at
    // elevation 5. Bulges are ratios and go through unscaled.
    for (const TPoint3D& p : Points)
        vertices.push_back({p.x * s, p.y * s, 0});
    return CurrentEntities().AddLWPolyLine(1, 1, 0, Extrusion, Thickness * s, vertices, Bulges,
                                           std::uint8_t(Flag70), Points.First().z * s, 0);
}

// The corners are scaled but not turned into the system of Extrusion_; AddExtrudedSolid does that
// conversion for world points.
TSolid_* TCustomGrafik::AddSolid(std::int32_t Col, const TFourPoints& Points, const TPoint3D& Extrusion_) {
    const double s = GetScale();
    SetCurrentColor(Col);
    return CurrentEntities().AddSolid(1, 1, 0, Points[0].Scale(s), Points[1].Scale(s), Points[2].Scale(s),
                                      Points[3].Scale(s), Extrusion_, 0);
}

TSolid_* TCustomGrafik::AddExtrudedSolid(std::int32_t Col, const TPoint3D& P1, const TPoint3D& P2,
                                         const TPoint3D& P3, const TPoint3D& P4, double Thickness) {
    const double s = GetScale();
    // The order of the corners decides the side of the extrusion. P1 (0,0,0), P2 (100,0,0) and P4
    // (0,100,0) give the normal (0,0,1); swapping P2 and P4 gives (0,0,-1). P3 has no influence,
    // and P1, P2 and P4 must not lie on one line, as the cross product would be zero.
    const TPoint3D normal = P2.Subtract(P1).Cross(P4.Subtract(P1)).Normalize();
    TFourPoints corners{P1.Scale(s), P2.Scale(s), P3.Scale(s), P4.Scale(s)};
    // For the normal +Z object and world coordinates are the same, so the conversion is needed
    // only for other planes.
    if (normal != ZPlus)
        for (TPoint3D& corner : corners)
            corner = corner.FromWcsToOcs(normal);
    SetCurrentColor(Col);
    TSolid_* solid =
        CurrentEntities().AddSolid(1, 1, 0, corners[0], corners[1], corners[2], corners[3], normal, 0);
    if (solid) solid->SetThickness(Thickness * s);
    return solid;
}

TCircle_* TCustomGrafik::AddCircle(const TPoint3D& Extrusion, double Thickness, double Angle,
                                   const TPoint3D& P1, double Radius) {
    const double s = GetScale();
    return CurrentEntities().AddCircle(1, 1, 0, Extrusion, Thickness * s, Angle * s, P1.Scale(s), Radius * s);
}

TRoundArrow_* TCustomGrafik::AddRoundArrow(const TPoint3D& Extr, std::int32_t ASegments, double AStartAngle,
                                           double AEndAngle, double ARadius, double ARadiusSchaft,
                                           double ARadiusSpitze, double ALengthSpitze, const TPoint3D& P1_) {
    // With the square root the shaft changes less than the rest: at scale 0.1 a ring radius of 100
    // becomes 10, while a shaft radius of 3 becomes about 0.95 instead of 0.3. Angles and the
    // segment count are not scaled.
    const double s = GetScale();
    return CurrentEntities().AddRoundArrow(1, 1, 0, Extr, ASegments, AStartAngle, AEndAngle, ARadius * s,
                                           ARadiusSchaft * std::sqrt(s), ARadiusSpitze * s, ALengthSpitze * s,
                                           P1_.Scale(s));
}

TArrow_* TCustomGrafik::AddArrow(const TPoint3D& P, const TPoint3D& D, std::int32_t aColor,
                                 std::int32_t aLength) {
    const double s = GetScale();
    // Only the fixed shaft and tip sizes are converted to the display unit before scaling; aLength
    // is just scaled. In mm mode 3, 15 and 50 become 0.3, 1.5 and 5 document units.
    auto displayLength = [s](double mm) { return LengthRecord::ConvertedValue(mm, lu_mm) * s; };
    SetCurrentColor(aColor);
    return CurrentEntities().AddArrow(1, 1, 0, D, 16, displayLength(3), displayLength(15), displayLength(50),
                                      aLength * s, P.FromWcsToOcs(D).Scale(s));
}

TPoint3D TCustomGrafik::AddLoadArrow(const TPoint3D& P, const TPoint3D& D, std::int32_t Length,
                                     std::int32_t ColInx) {
    // D should have length 1, since the far end is P plus D times |Length|. With P (0,0,0), D
    // (0,0,1) and Length -500 the far end is (0,0,500); the arrow starts there, points along
    // (0,0,-1) and gets the length 480.
    const double length = std::abs(double(Length));
    const TPoint3D far = P.Add(D.Scale(length));
    if (Length == 0) return far;
    const TPoint3D start = Length > 0 ? P : far;
    const TPoint3D direction = Length > 0 ? D : D.Scale(-1);
    // The 20 mm taken off match the tip length of 2 document units set below at scale 0.1. Colour
    // 7 is replaced on the arrow by ColInx, but it remains the document's current colour for
    // whatever is added next without a colour.
    TArrow_* arrow = AddArrow(start, direction, 7, std::int32_t(length) - 20);
    if (!arrow) return far;
    // These sizes are document units and replace the scaled ones from AddArrow, so they do not
    // follow GetScale.
    arrow->SetRadiusSchaft(0.2);
    arrow->SetRadiusSpitze(0.7);
    arrow->SetLengthSpitze(2);
    arrow->SetColIndex(std::int16_t(ColInx));
    arrow->SetSegments(32);
    // The sides of shaft and cone are straight along the arrow and its discs flat: one stack and one loop
    // draw the same surface as sixteen, with a sixteenth of the vertices (a position may hold 500 loads,
    // three arrows each in every view, drawn anew in every frame).
    arrow->SetStacks(1);
    arrow->SetLoops(1);
    arrow->EnableLightning(false);
    return far;
}

// The sign is kept along with the value: -30 stays against 20 but gives way to -40. On equal
// magnitude the old value stays.
void TCustomGrafik::WidenByMagnitude(TPoint3D& aMax, const TPoint3D& Q) {
    const auto widen = [](double& aMaxValue, double aValue) {
        if (std::abs(aValue) > std::abs(aMaxValue)) aMaxValue = aValue;
    };
    widen(aMax.x, Q.x);
    widen(aMax.y, Q.y);
    widen(aMax.z, Q.z);
}

void TCustomGrafik::AddLoadArrowWidening(TPoint3D& aReach, const TPoint3D& P, const TPoint3D& D,
                                         std::int32_t Length, std::int32_t ColInx) {
    // Without this exit AddLoadArrow would return P for a missing arrow, and the reach would be
    // widened to a point where nothing is drawn.
    if (Length == 0) return;
    WidenByMagnitude(aReach, AddLoadArrow(P, D, Length, ColInx));
}

void TCustomGrafik::AddSlidingRange(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& dP2,
                                    std::int32_t aColor) {
    if (dP2.VectorLength() == 0) return;
    AddLine(P1, P2, aColor, 1);
    // Each end mark is centred on its point and twice as long as dP2: for P1 (0,0,0) and dP2
    // (0,50,0) it runs from (0,-50,0) to (0,50,0).
    AddLine(P1.Subtract(dP2), P1.Add(dP2), aColor, 1);
    AddLine(P2.Subtract(dP2), P2.Add(dP2), aColor, 1);
}

TMText_* TCustomGrafik::AddText(const QString& Text, const TPoint3D& P1_WCS, const TPoint3D& Extrusion,
                                std::int32_t Flag71, double Textheight, double Angle) {
    const double s = GetScale();
    // The text is placed in object coordinates of its extrusion, so the world point is converted
    // after scaling. The document's current colour is 7 afterwards.
    const TPoint3D point = P1_WCS.Scale(s).FromWcsToOcs(Extrusion);
    SetCurrentColor(7);
    TMText_* text =
        CurrentEntities().AddMText(1, 1, 0, Extrusion, 0, Angle, point, point, TextFontCode + Text, QString(),
                                   Textheight * s, 1000, 1, 1, 1, 0, Flag71, 0, 0);
    if (text) text->EnableLightning(false);
    return text;
}

TMText_* TCustomGrafik::AddMassText(const TPoint3D& P, const QString& aText, std::int32_t aFlag71) {
    const double s = GetScale();
    TPoint3D extrusion, direction;
    double angle = 0;
    GetTextOrientation(extrusion, direction, angle);
    TMText_* text =
        AddText(aText, P.Add(extrusion.Scale(15 * s)), extrusion, aFlag71, GetMassTextHeight(), angle);
    // The limits start inverted, so that the first extent found replaces them. The text has to
    // exist before its background can be measured.
    TPoint3D emax{-NoExtent, -NoExtent, -NoExtent};
    TPoint3D emin{NoExtent, NoExtent, NoExtent};
    if (text) text->Max_Min_Extents(emax, emin);
    // The corners start at zero because the base GetTextBackground leaves them untouched.
    TPoint3D c1{0, 0, 0}, c2{0, 0, 0}, c3{0, 0, 0}, c4{0, 0, 0};
    GetTextBackground(emax, emin, c1, c2, c3, c4);
    // The background goes into a construction of its own in the same group. Entities added after
    // AddMassText land there too, unless the caller begins another construction.
    AddConstruction(QString(), MassTextBackground, 0, false);
    const TPoint3D back = TextBackgroundShift(extrusion);
    SetCurrentColor(255);
    // The corners derive from the finished text's extents and are already in document units. The
    // entity list is therefore used directly, as the AddSolid provider would scale them a second
    // time.
    TSolid_* background =
        CurrentEntities().AddSolid(1, 1, 0, c1.Add(back), c2.Add(back), c3.Add(back), c4.Add(back), ZPlus, 0);
    if (background) {
        background->EnableLightning(false);
        background->SetPXFlag(7);
    }
    return text;
}

TPoint3D TCustomGrafik::TextBackgroundShift(const TPoint3D& aExtrusion) {
    // The negative factor moves against the extrusion. A scene scale of 0.96 gives -2 and one of
    // 1.96 gives -2.5, which at GetScale 0.1 is a shift of 0.25 document units to the back.
    const double k = -2 - (double(Document()->CurrentView()->ClientAreaCamera().SceneScale()) - 0.96) * 0.5;
    return aExtrusion.Scale(k * GetScale());
}

TPolygon_mesh_* TCustomGrafik::AddPolygonMesh(std::int32_t Col, const TVertexList& VertexList,
                                              std::int32_t Flag70, std::int32_t Flag71, std::int32_t Flag72) {
    SetCurrentColor(Col);
    return CurrentEntities().AddPolygon_mesh(1, 1, 0, ZPlus, {0, 0, 0}, &VertexList, std::uint8_t(Flag70),
                                             std::uint8_t(Flag71), std::uint8_t(Flag72), 0, 0, 0);
}

TLight_* TCustomGrafik::AddLight(const TPoint3D& P, const TPoint3D& ASpotDirection, float ALinearAttenuation,
                                 float AQuadraticAttenuation, float ASpotCutOff, float ASpotExponent,
                                 float AConstAttenuation, TColor ASpecular, TColor ADiffuse, TColor AAmbient,
                                 TLightStyle ALightStyle) {
    // Only the position is scaled; the direction, cut-off, exponent and attenuations pass through
    // as given.
    return CurrentEntities().AddLight(1, 1, 0, P.Scale(GetScale()), true, ALinearAttenuation,
                                      AQuadraticAttenuation, ASpotCutOff, ASpotExponent, AConstAttenuation,
                                      ASpecular, ADiffuse, AAmbient, ALightStyle, ASpotDirection);
}

// ---- view control

void TCustomGrafik::InvalidateView() {
    if (TCAD_View* view = Document()->CurrentView()) view->Invalidate();
}

bool TCustomGrafik::IsPerspective() const {
    TCAD_View* view = Document()->CurrentView();
    return view && view->ClientAreaCamera().CameraStyle() == csPerspective;
}

void TCustomGrafik::ZoomAllPass() {
    TCAD_Document& document = *Document();
    TCAD_View& view = *document.CurrentView();
    // BeginUpdate and EndUpdate have to stay paired around both zooms; the redraw is requested
    // once, after them.
    view.BeginUpdate();
    view.Zoom_Alles(document.CurrentSpace());
    // The step closer stops before it pushes a part of the drawing out of the view.
    if (view.ClientAreaCamera().CameraStyle() == csPerspective)
        view.Zoom(view.ZoomFactorKeeping(PerspectiveZoomStep, document.EntityExtentCorners()));
    view.EndUpdate();
    view.Invalidate();
}

void TCustomGrafik::CancelPendingZoom() {
    // Deleting the context object is what cancels the timer: Qt does not call a single shot whose
    // context is gone.
    FPendingZoom.reset();
}

bool TCustomGrafik::HasPendingZoom() const {
    return FPendingZoom != nullptr;
}

void TCustomGrafik::SecondZoomPass(std::function<void()> aPass) {
    // At most one second pass is queued at a time; a newer one replaces it.
    CancelPendingZoom();
    TCAD_View& view = *Document()->CurrentView();
    if (!view.IsShown()) {
        // The conversions of the second pass need a rendered frame.
        view.Render();
        aPass();
        return;
    }
    FPendingZoom = std::make_unique<QObject>();
    // A delay of 0 runs the pass once control is back in the event loop, not within this call.
    // FPendingZoom is the context, so resetting it drops the pass.
    QTimer::singleShot(0, FPendingZoom.get(), [this, pass = std::move(aPass)] {
        // Ownership is given up before the pass runs, so HasPendingZoom is already false and the
        // pass may queue another. The object is deleted later because it is the context of the
        // call still running.
        FPendingZoom.release()->deleteLater();
        pass();
    });
}

void TCustomGrafik::ZoomAll() {
    // Needed here as well, because without a perspective camera SecondZoomPass, which also
    // cancels, is not reached.
    CancelPendingZoom();
    ZoomAllPass();
    if (IsPerspective()) SecondZoomPass([this] { ZoomAllPass(); });
    InstallResizeMessage();
}

void TCustomGrafik::InstallResizeMessage() {
    TCAD_View* view = Document()->CurrentView();
    // Called at each ZoomAll, it tries again until the view is shown and has a panel; after that
    // the existing filter is kept, so one resize posts one message.
    if (FResizeWatch || !view || !view->IsShown() || !view->Panel()) return;
    FResizeWatch = std::make_unique<ResizeWatch>(view->Panel());
}

void TCustomGrafik::ZoomIn(double aFaktor) {
    Document()->Zoom->Zoom_Cancel();
    // The argument is a fraction: 0.1 zooms by 1.1 here and by 0.9 in ZoomOut. The two do not
    // cancel out, as 1.1 times 0.9 is 0.99. ZoomOut needs a value below 1 to keep its factor
    // positive.
    if (TCAD_View* view = Document()->CurrentView()) view->Zoom(1 + aFaktor);
}

void TCustomGrafik::ZoomOut(double aFaktor) {
    Document()->Zoom->Zoom_Cancel();
    if (TCAD_View* view = Document()->CurrentView()) view->Zoom(1 - aFaktor);
}

void TCustomGrafik::EnablePanMode(bool aValue) {
    TCAD_Zoom& zoom = *Document()->Zoom;
    if (aValue)
        zoom.PanNew_Activate(true);
    else
        zoom.PanNew_Deactivate();
}

void TCustomGrafik::EnableRotateMode(bool aValue) {
    TCAD_Zoom& zoom = *Document()->Zoom;
    if (aValue)
        zoom.RotateNew_Activate(true);
    else
        zoom.RotateNew_Deactivate();
}

void TCustomGrafik::DrawToMetafile(QPicture& ametafile) {
    // Uses the zoom tool directly, so there is neither a second pass nor a resize filter. The
    // former zoom is not restored afterwards.
    Document()->Zoom->Zoom_Alles();
    Document()->DrawMetafile(ametafile, 1.0);
}

// ---- searches by sort order

double TCustomGrafik::GetCameraDistance(const TUniversalCADObject* aConstruction) {
    TCAD_View* view = Document()->CurrentView();
    if (!aConstruction || !view) return 0;
    TPoint3D emax{-NoExtent, -NoExtent, -NoExtent};
    TPoint3D emin{NoExtent, NoExtent, NoExtent};
    // UpdateLimits is not const, hence the cast; it widens the inverted start limits to the
    // construction's extents.
    const_cast<TUniversalCADObject*>(aConstruction)->UpdateLimits(emax, emin, true);
    // The centre as the scene places it (the drawing's orientation), against the camera's world position.
    const TPoint3D centre = TransformPoint(emax.Middle(emin), view->GetCurrentOCS());
    const TAffineVector camera = view->ClientAreaCamera().AbsolutePosition();
    return centre.Distance({camera[0], camera[1], camera[2]});
}

const TCustomGrafik::TConstructionRecord*
TCustomGrafik::GetNearestConstruction(const TConstructionRecords& aList) {
    const TConstructionRecord* nearest = nullptr;
    for (const TConstructionRecord& record : aList)
        if (!nearest || record.Distance < nearest->Distance) nearest = &record;
    return nearest;
}

// The end of a search level: mode 2 keeps only the nearest record, the other modes all.
void TCustomGrafik::AppendLevel(const TConstructionRecords& aLevel, ConstructionSearchMode aMode,
                                TConstructionRecords& aResult) {
    if (aMode == 2) {
        if (const TConstructionRecord* nearest = GetNearestConstruction(aLevel)) aResult.push_back(*nearest);
    } else {
        aResult.insert(aResult.end(), aLevel.begin(), aLevel.end());
    }
}

void TCustomGrafik::CollectConstructions(std::int32_t aSortOrder, const TUniversalCADList* aList,
                                         TConstructionRecords* aResult, ConstructionSearchMode aMode,
                                         bool aRecursive) {
    if (!aResult || !aList) return;
    TConstructionRecords level;
    for (int i = 0; i < aList->Count(); ++i) {
        TUniversalCADObject* object = aList->Get(i);
        if (object->SortOrder() == aSortOrder && object->TypIDValue() == TypID_Construction) {
            // The distance requires a walk over the construction's extents, so it is computed only
            // for mode 2, the one that compares it.
            level.push_back({object, aMode == 2 ? GetCameraDistance(object) : 0});
            if (aMode == 0) break;
        }
        if (aRecursive && object->HasObjectChilds())
            CollectConstructions(aSortOrder, object->ChildList(), &level, aMode, aRecursive);
    }
    // Appends to what aResult already holds; a caller wanting only new hits passes an empty list.
    AppendLevel(level, aMode, *aResult);
}

void TCustomGrafik::CollectGroupConstructions(std::int32_t aSortOrder, ConstructionSearchMode aMode,
                                              TConstructionRecords* aResult) {
    TUniversalCADObject* floor = Document()->CurrentFloor();
    if (!aResult || !floor || !floor->ChildList()) return;
    const TUniversalCADList& children = *floor->ChildList();
    TUniversalCADObject* group = nullptr;
    // The sort order is compared with the group here, not with its constructions. The first
    // matching group is used alone, and its direct constructions count whatever their own sort
    // order.
    for (int i = 0; i < children.Count() && !group; ++i)
        if (children.Get(i)->TypIDValue() == TypID_Group && children.Get(i)->SortOrder() == aSortOrder)
            group = children.Get(i);
    if (!group || !group->HasObjectChilds()) return;
    TConstructionRecords found;
    const TUniversalCADList& constructions = *group->ChildList();
    for (int i = 0; i < constructions.Count(); ++i) {
        TUniversalCADObject* object = constructions.Get(i);
        if (object->TypIDValue() != TypID_Construction) continue;
        found.push_back({object, aMode == 2 ? GetCameraDistance(object) : 0});
        if (aMode == 0) break;
    }
    AppendLevel(found, aMode, *aResult);
}

namespace {
void AppendIDs(const TCustomGrafik::TConstructionRecords& aList, TIntegerList& aIDs) {
    for (const TCustomGrafik::TConstructionRecord& record : aList)
        aIDs.NewItem(record.Construction->ID());
}
} // namespace

void TCustomGrafik::ZoomToSortOrder(std::int32_t aSortOrder, ConstructionSearchMode aMode) {
    TConstructionRecords found;
    // Without a current floor the list stays empty, and ZoomToConstructionIDs then leaves the view
    // as it is.
    if (TUniversalCADObject* floor = Document()->CurrentFloor())
        CollectConstructions(aSortOrder, floor->ChildList(), &found, aMode, true);
    ZoomToConstructions(found);
}

void TCustomGrafik::ZoomToConstructions(const TConstructionRecords& aList) {
    TIntegerList ids;
    AppendIDs(aList, ids);
    ZoomToConstructionIDs(&ids);
}

void TCustomGrafik::ZoomToConstructionIDs(const TIntegerList* aIDs) {
    // This exit comes before the cancel, so an empty request also leaves a queued second pass in
    // place.
    if (!aIDs || aIDs->Count() == 0) return;
    CancelPendingZoom();
    TCAD_Document& document = *Document();
    document.Zoom->Zoom_Cancel();
    document.Zoom->Zoom_SelectedNew(*aIDs);
    if (!IsPerspective()) return;
    // The IDs are copied because the second pass may run after the caller's list is gone;
    // ZoomToConstructions, for one, passes a local list. The shared pointer keeps the lambda
    // copyable, as std::function requires.
    auto ids = std::make_shared<std::vector<std::int32_t>>();
    for (int i = 0; i < aIDs->Count(); ++i)
        ids->push_back((*aIDs)[i]);
    SecondZoomPass([this, ids] {
        TIntegerList again;
        for (std::int32_t id : *ids)
            again.NewItem(id);
        Document()->Zoom->Zoom_SelectedNew(again);
    });
}

void TCustomGrafik::SelectSortOrder(std::int32_t aSortOrder, ConstructionSearchMode aMode) {
    TConstructionRecords found;
    if (TUniversalCADObject* floor = Document()->CurrentFloor())
        CollectConstructions(aSortOrder, floor->ChildList(), &found, aMode, true);
    SelectConstructions(found);
}

void TCustomGrafik::SelectGroupSortOrder(std::int32_t aSortOrder, ConstructionSearchMode aMode) {
    TConstructionRecords found;
    CollectGroupConstructions(aSortOrder, aMode, &found);
    SelectConstructions(found);
}

void TCustomGrafik::SelectConstructions(const TConstructionRecords& aList) {
    TIntegerList ids;
    AppendIDs(aList, ids);
    SelectConstructionIDs(ids);
}

void TCustomGrafik::SelectConstructionIDs(const TIntegerList& aIDs) {
    // Clears the old selection without a redraw, since one follows at the end. An empty list thus
    // just unselects. UnSelect is virtual, so a derived drawing's override runs with every new
    // selection.
    UnSelect(false);
    TCAD_Fang& fang = *Document()->Fang;
    for (int i = 0; i < aIDs.Count(); ++i)
        fang.SelectedConstr.NewItem(aIDs[i]);
    InvalidateView();
}

void TCustomGrafik::HighlightConstructions(std::int32_t sortOrder) {
    // Mode 1 selects all constructions of that sort order below the current floor.
    SelectSortOrder(sortOrder, 1);
}

void TCustomGrafik::UnSelect(bool aInvalidate) {
    Document()->Fang->SelectedConstr.Clear();
    if (aInvalidate) InvalidateView();
}
