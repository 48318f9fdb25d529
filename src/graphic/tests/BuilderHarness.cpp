/*
 * Runs the part builders against a real test drawing while logging what they ask for. The
 * constructor fills the provider slots; a recording slot appends a ProviderCall and then forwards
 * the same arguments to the drawing. The Draw methods open the group or construction a piece
 * belongs to and pass the slots to the builder method for the current view. Results can then be
 * read from the call log, from DumpScene as a walk over the drawing's object tree, or from Render
 * as a picture. Log and scene are separate: clearing the log leaves the drawing as it is.
 */
#include "BuilderHarness.h"

#include "GrafikTestSupport.h"
#include "cad/drawing/CAD_View.h"
#include "cad/entities/3DFace_.h"
#include "cad/entities/Arrow_.h"
#include "cad/entities/Circle_.h"
#include "cad/entities/Hatch_.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Line_.h"
#include "cad/entities/MText_.h"
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/Point3DList.h"
#include "cad/geometry/VertexList.h"
#include "foundation/DoubleList.h"

#include <algorithm>
#include <cmath>

// Holds the drawing behind a pointer, so the header needs no drawing class.
struct BuilderHarness::Impl {
    std::unique_ptr<TestGrafik> grafik = createGrafik<TestGrafik>(nullptr, nullptr);
};

namespace {
// Rounds to six decimals, so 1.2345678 becomes 1.234568. A tiny negative such as -0.0000001 rounds
// to -0.0, which compares equal to 0 and is replaced by plain 0; otherwise dumps could differ by a
// "-0".
double Round6(double v) {
    const double r = std::round(v * 1e6) / 1e6;
    return r == 0 ? 0 : r;
}
QString Num(double v) {
    // Twelve significant digits: from a million upwards, fewer than six decimals remain in the
    // text.
    return QString::number(Round6(v), 'g', 12);
}
QString Pt(const TPoint3D& p) {
    return QStringLiteral("(%1 %2 %3)").arg(Num(p.x), Num(p.y), Num(p.z));
}

// Widens the given box and does not reset it, so the caller has to start it inverted or with real
// extents.
void GrowByDrawnPaths(THatch_& aHatch, TPoint3D& aLow, TPoint3D& aHigh) {
    // A missing matrix means that the coordinates need no transformation.
    const Matrix hatchOcs = aHatch.OCS_WCS() ? *aHatch.OCS_WCS() : IdentityMatrix;
    for (const auto& path : aHatch.PathListArray())
        for (int k = 0; k < path->Count(); ++k) {
            auto* poly = dynamic_cast<TLWPolyline_*>(path->GetItem(k));
            // Boundary parts that are not polylines add nothing to the box.
            if (!poly) continue;
            const Matrix ocs = poly->OCS_WCS() ? *poly->OCS_WCS() : IdentityMatrix;
            // Each point is taken at the base and raised by the thickness, so an extruded path
            // counts with both its faces. The path's own matrix is applied first and the hatch's
            // second; swapping them would misplace paths inside tilted hatches.
            for (const TPoint3D& p : poly->VirtualPoints())
                for (const double lift : {0.0, poly->Thickness()}) {
                    const TPoint3D w = TransformPoint(TransformPoint(p.Add(0, 0, lift), ocs), hatchOcs);
                    aLow = {std::min(aLow.x, w.x), std::min(aLow.y, w.y), std::min(aLow.z, w.z)};
                    aHigh = {std::max(aHigh.x, w.x), std::max(aHigh.y, w.y), std::max(aHigh.z, w.z)};
                }
        }
}

DumpEntity DumpOf(TCAD_Entity* e) {
    DumpEntity d;
    d.color = e->ColIndex();
    d.pxFlag = e->PXFlag();
    d.material = e->PrivateBrush();
    d.thickness = e->Thickness();
    d.extrusion = e->Extrusion();
    // The box starts inverted, high below low, so that the first point replaces both corners.
    d.high = {-1e300, -1e300, -1e300};
    d.low = {1e300, 1e300, 1e300};
    e->Max_Min_Extents(d.high, d.low);
    if (auto* hatch = dynamic_cast<THatch_*>(e)) GrowByDrawnPaths(*hatch, d.low, d.high);
    // The first matching cast decides the kind and which points are kept. Hatches have no branch
    // of their own here and end up in the fallback.
    if (auto* poly = dynamic_cast<TLWPolyline_*>(e)) {
        d.kind = QStringLiteral("LWPOLYLINE");
        d.elevation = poly->Flag38();
        for (const TPoint3D& p : poly->VertexList().ToPointList())
            d.points.push_back(p);
    } else if (auto* solid = dynamic_cast<TSolid_*>(e)) {
        d.kind = QStringLiteral("SOLID");
        d.points = {solid->P1(), solid->P2(), solid->P3(), solid->P4()};
    } else if (auto* line = dynamic_cast<TLine_*>(e)) {
        d.kind = QStringLiteral("LINE");
        d.points = {line->P1(), line->P2()};
    } else if (auto* text = dynamic_cast<TMText_*>(e)) {
        d.kind = QStringLiteral("MTEXT");
        d.points = {text->P1()};
    } else if (auto* arrow = dynamic_cast<TArrow_*>(e)) {
        d.kind = QStringLiteral("ARROW");
        d.points = {arrow->P1()};
    } else if (auto* circle = dynamic_cast<TCircle_*>(e)) {
        d.kind = QStringLiteral("CIRCLE");
        d.points = {circle->P1()};
    } else {
        // Other entities appear with their kind number and without points, so they still show up
        // in a dump instead of vanishing.
        d.kind = QStringLiteral("KIND%1").arg(e->EntityKind());
    }
    return d;
}

// Walks the tree depth first and keeps its order. A null list ends the loop at once.
void DumpLevel(TUniversalCADList* aList, const QString& aGroup, SceneDump& aResult) {
    for (int i = 0; aList && i < aList->Count(); ++i) {
        TUniversalCADObject* o = aList->Get(i);
        // Objects of this type are treated as groups: they give no record themselves, and their
        // children carry their name. With nested groups the innermost name wins.
        if (o->TypID() == 101) {
            DumpLevel(o->ChildList(), o->Name(), aResult);
            continue;
        }
        DumpConstruction c{aGroup, o->Name(), o->SortOrder(), o->ShellFang(), o->IsVisible(), {}};
        // The entity list can be null on a construction that nothing was drawn into.
        for (int k = 0; o->Entities() && k < o->Entities()->Count(); ++k)
            c.entities.push_back(DumpOf(o->Entities()->GetItem(k)));
        // This also drops the construction that Group opens for itself, unless something was drawn
        // into it.
        if (!c.entities.empty()) aResult.push_back(std::move(c));
    }
}
} // namespace

SceneDump DumpScene(TCAD_Document& aDocument) {
    SceneDump result;
    // Without a current floor the dump is empty.
    if (aDocument.CurrentFloor()) DumpLevel(aDocument.CurrentFloor()->ChildList(), QString(), result);
    return result;
}

QString DumpText(const SceneDump& aDump) {
    QString out;
    for (const DumpConstruction& c : aDump) {
        // A header line reads like "Lasten/N 5 snap=1 visible=1". Each single arg fills the lowest
        // marker left, so the order of the calls must follow the numbering.
        out += QStringLiteral("%1/%2 %3 snap=%4 visible=%5\n")
                   .arg(c.group, c.name)
                   .arg(c.sortOrder)
                   .arg(int(c.shellfang))
                   .arg(int(c.visible));
        for (const DumpEntity& e : c.entities) {
            out += QStringLiteral("  %1 col=%2 flag=%3 mat=%4 thick=%5 elev=%6 extr=%7")
                       .arg(e.kind)
                       .arg(e.color)
                       .arg(e.pxFlag)
                       .arg(e.material, Num(e.thickness), Num(e.elevation), Pt(e.extrusion));
            for (const TPoint3D& p : e.points)
                out += QLatin1Char(' ') + Pt(p);
            out += QLatin1Char('\n');
        }
    }
    return out;
}

BuilderHarness::BuilderHarness() : FImpl(std::make_unique<Impl>()) {
    // The slots keep this reference, and some also capture the harness itself, so they are valid
    // only as long as the harness lives at its address. The unique_ptr member and the declared
    // destructor leave the class neither copyable nor movable.
    TestGrafik& g = *FImpl->grafik;
    // Each slot holds its own copy of this local lambda. Recording comes before forwarding, so the
    // log keeps the order in which the builder made its calls.
    auto record = [this](const QString& name, std::vector<TPoint3D> points, std::vector<double> numbers,
                         const QString& text = QString(), TMassTextAnchorMode anchor = amMiddle) {
        calls.push_back({name, std::move(points), std::move(numbers), text, anchor, {}});
    };
    AddLine = [&g, record](const TPoint3D& a, const TPoint3D& b, std::int32_t c, std::int32_t w) {
        record("AddLine", {a, b}, {double(c), double(w)});
        return g.AddLine(a, b, c, w);
    };
    AddPoly = [this, &g, record](std::int32_t c, const TPoint3D& e, const TPoint3DList& p,
                                 const TBulgeList& b, double t, std::int16_t f) {
        std::vector<TPoint3D> points(p.begin(), p.end());
        // The extrusion goes to index 0 and the vertices follow; PolyPoints and Polylines rely on
        // this layout.
        points.insert(points.begin(), e);
        record("AddPoly", points, {double(c), t, double(f)});
        // Fills the bulges of the entry just recorded, so no other call may be logged in between.
        calls.back().bulges.assign(b.begin(), b.end());
        return g.AddPoly(c, e, p, b, t, f);
    };
    AddSolid = [&g, record](std::int32_t c, const TFourPoints& p, const TPoint3D& e) {
        // The extrusion comes last here, at index 4, unlike in AddPoly; SolidCorners reads it
        // there.
        record("AddSolid", {p[0], p[1], p[2], p[3], e}, {double(c)});
        return g.AddSolid(c, p, e);
    };
    AddCircle = [&g, record](const TPoint3D& e, double t, double a, const TPoint3D& p, double r) {
        record("AddCircle", {e, p}, {t, a, r});
        return g.AddCircle(e, t, a, p, r);
    };
    AddRoundArrow = [&g, record](const TPoint3D& e, std::int32_t s, double a0, double a1, double r, double rs,
                                 double rt, double lt, const TPoint3D& p) {
        record("AddRoundArrow", {e, p}, {double(s), a0, a1, r, rs, rt, lt});
        return g.AddRoundArrow(e, s, a0, a1, r, rs, rt, lt, p);
    };
    AddText = [&g, record](const QString& t, const TPoint3D& p, const TPoint3D& e, std::int32_t f, double h,
                           double a) {
        record("AddText", {p, e}, {double(f), h, a}, t);
        return g.AddText(t, p, e, f, h, a);
    };
    AddMassText = [&g, record](const TPoint3D& p, const QString& t, std::int32_t f) {
        record("AddMassText", {p}, {double(f)}, t);
        return g.AddMassText(p, t, f);
    };
    NewCon = [&g, record](const QString& gr, const QString& c, std::int32_t s, bool f) {
        // Group and name are joined, so "Lasten" and "N" are logged as "Lasten/N", while an empty
        // group leaves just "N". The sort order comes first in the numbers, where Opened reads it
        // back as an int.
        record("NewCon", {}, {double(s), double(f)}, gr.isEmpty() ? c : gr + QLatin1Char('/') + c);
        return g.AddConstruction(gr, c, s, f);
    };
    // A query that draws nothing, so it is not logged.
    GetMassTextHeight = [&g] { return g.GetMassTextHeight(); };
    AddMassKette = [&g, record](const TPoint3D& a, const TPoint3D& b, const TPoint3D& d,
                                TMassTextAnchorMode m, double o1, double o2) {
        record("AddMassKette", {a, b, d}, {o1, o2}, QString(), m);
        return g.AddMassKette(a, b, d, m, o1, o2);
    };
    // The drawing object's load symbols.
    AddPfeil = [this, &g, record](const TPoint3D& P, const TPoint3D& D, std::int32_t Length,
                                  std::int32_t ColInx) {
        record("AddPfeil", {P, D}, {double(Length), double(ColInx)});
        // LastMaxPos is a member of the harness that goes to the arrows here and to DrawLastMass
        // later, so both have to run on the same harness.
        g.AddLoadArrowWidening(LastMaxPos, P, D, Length, ColInx);
    };
    AddLastToleranz = [&g, record](const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& dP2,
                                   std::int32_t c) {
        record("AddLastToleranz", {P1, P2, dP2}, {double(c)});
        g.AddSlidingRange(P1, P2, dP2, c);
    };
    GetMaszHilfslinie = [this](const TPoint3D& Dir) {
        // The side view gets a zero offset, the others 15 times the direction: (0, 1, 0) gives (0,
        // 15, 0). The view is read at call time, so changing it needs no new slot.
        return view == BuilderView::Seite ? TPoint3D{0, 0, 0} : Dir.Scale(15);
    };
    AddHatch = [&g, record](std::uint8_t lw, double lts, std::uint8_t v, const TPoint3D& e, const QString& n,
                            double a, const TPoint3D& p, std::uint8_t f) {
        // Logged before the check below, so the call appears even when no hatch is created.
        record("AddHatch", {e, p}, {double(lw), lts, double(v), a, double(f)}, n);
        TUniversalCADObject* construction = g.Document()->CurrentConstruction();
        // Without a current construction there is nothing to hold the hatch. The cast gives this
        // return the same type as the last one, which the lambda's deduced return type requires.
        if (!construction) return static_cast<THatch_*>(nullptr);
        // The entity list may not exist yet and must be prepared before it is used.
        construction->PrepareEntityList();
        return construction->Entities()->AddHatch(lw, lts, v, e, n, a, p, f);
    };
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header just
// declares that type.
BuilderHarness::~BuilderHarness() = default;

TCAD_Document& BuilderHarness::Document() {
    return *FImpl->grafik->Document();
}

void BuilderHarness::Clear() {
    // Empties the log alone; the scene, LastMaxPos and the label extents keep their state.
    calls.clear();
}

std::vector<ProviderCall> BuilderHarness::CallsOf(const QString& aProvider) const {
    std::vector<ProviderCall> result;
    for (const ProviderCall& c : calls)
        if (c.provider == aProvider) result.push_back(c);
    return result;
}

std::vector<std::vector<TPoint3D>> BuilderHarness::Polylines() const {
    std::vector<std::vector<TPoint3D>> result;
    // Drops the extrusion at index 0. The points stay in the polyline's object coordinates,
    // whereas PolyPoints converts them.
    for (const ProviderCall& c : CallsOf("AddPoly"))
        result.emplace_back(c.points.begin() + 1, c.points.end());
    return result;
}

void BuilderHarness::Group(const char* aName, std::int32_t aSortOrder) {
    // Works on the drawing directly instead of through NewCon, so opening a group leaves no entry
    // in the log.
    TUniversalCADObject* group = FImpl->grafik->ResetGroup(QString::fromLatin1(aName));
    group->SetSortOrder(aSortOrder);
    Document().SetCurrentGroup(group);
    // The group's own construction, current for slots that open none.
    FImpl->grafik->AddConstruction(QString(), QString::fromLatin1(aName), aSortOrder, true);
}

void BuilderHarness::DrawBeton(TCustomAnbauteil& aBuilder, const TPositionGrafik& aPosition,
                               const TDBRail& aRail, TArea& aArea) {
    Group(DrawingParts::Beton.Name, 0);
    const bool unten = aPosition.DrawDeckeWhenRippeUnten();
    const bool seite = aPosition.DrawDeckeWhenRippeSeite();
    // The flat views take neither the rail nor AddSolid; these go to the 3D builder alone.
    switch (view) {
    case BuilderView::Oben:
        aBuilder.BuildBetonOben(aPosition, NewCon, aArea, AddPoly, AddLine, unten, seite);
        break;
    case BuilderView::Seite:
        aBuilder.BuildBetonSeite(aPosition, NewCon, aArea, AddPoly, AddLine, unten, seite);
        break;
    case BuilderView::Raum:
        aBuilder.BuildBeton3D(aPosition, NewCon, aRail, aArea, AddPoly, AddLine, AddSolid, unten, seite);
        break;
    }
}

void BuilderHarness::OpenAnbauteil1() {
    FImpl->grafik->NewConstruction(QString::fromLatin1(DrawingParts::Anbauteile.Name),
                                   DrawingParts::Anbauteil1.QName(), DrawingParts::Anbauteil1.SortOrder,
                                   true);
}

void BuilderHarness::DrawAnbauteile(TCustomAnbauteil& aBuilder, const TPositionGrafik& aPosition,
                                    const TDBRail& aRail, const TGenericDoubleList& aLastlist) {
    // The builder gets no NewCon here, so the construction has to be current before it draws. The
    // view plays no part in this piece.
    OpenAnbauteil1();
    aBuilder.BuildAnbauteil(aPosition, aRail, aLastlist, AddPoly, AddCircle);
}

void BuilderHarness::DrawLasten(TCustomAnbauteil& aBuilder, const TPositionGrafik& aPosition,
                                const TDBRail& aRail, const TGenericDoubleList& aLastlist) {
    Group(DrawingParts::Lasten.Name, DrawingParts::Lasten.SortOrder);
    aBuilder.BuildLasten(aPosition, aRail, aLastlist, AddPfeil, AddLastToleranz, AddLine, GetMaszHilfslinie,
                         NewCon, AddRoundArrow);
    // Registered after BuildLasten, so that the base point is read once the loads are drawn.
    TVeryImportantPoints::Instance().AddVIP(5, aPosition.LastMassBasePoint());
}

void BuilderHarness::DrawMassketten(TCustomAnbauteil& aBuilder, const TPositionGrafik& aPosition,
                                    const TDBRail& aRail, TShowMassketten aShow,
                                    const TGenericDoubleList& aLastlist, TArea& aArea, bool aIsResult,
                                    bool aDrawMassLinienUnten) {
    Group(DrawingParts::Massketten.Name, DrawingParts::Massketten.SortOrder);
    // A fixed screw diameter for all views, so chain results do not depend on a chosen screw.
    const double dScrew = 12;
    switch (view) {
    case BuilderView::Oben:
        // Both flat views pass a fixed false where the 3D call passes aDrawMassLinienUnten, so
        // that argument has no effect on them.
        aBuilder.BuildMassketten2dOben(aPosition, aRail, aShow, aLastlist, AddMassKette, AddMassText, NewCon,
                                       false, aArea, AddText, dScrew, aIsResult, GetMassTextHeight, AddCircle,
                                       AddLine);
        break;
    case BuilderView::Seite:
        aBuilder.BuildMassketten2dSeite(aPosition, aRail, aShow, aLastlist, AddMassKette, AddMassText, NewCon,
                                        false, aArea, AddText, dScrew, aIsResult, GetMassTextHeight,
                                        AddCircle, AddLine);
        break;
    case BuilderView::Raum:
        aBuilder.BuildMassketten3d(aPosition, aRail, aShow, aLastlist, AddMassKette, AddMassText, NewCon,
                                   aDrawMassLinienUnten, aArea, AddText, dScrew, aIsResult, GetMassTextHeight,
                                   AddCircle, AddLine);
        break;
    }
}

void BuilderHarness::DrawLastMass(TCustomAnbauteil& aBuilder, const TLastMass& aMass, const QString& aText,
                                  const TPositionGrafik& aPosition, const TGenericDoubleList& aLastlist) {
    Group(DrawingParts::MasskettenLasten.Name, DrawingParts::MasskettenLasten.SortOrder);
    // Top and side view share the 2D method. LastMassMax and LastMassMin are members and are not
    // reset here, so a test that starts a new label block has to empty them itself.
    if (view == BuilderView::Raum)
        aBuilder.DrawLastMass3D(aMass, aText, aPosition, aLastlist, LastMaxPos, GetMassTextHeight,
                                LastMassMax, LastMassMin, AddText);
    else
        aBuilder.DrawLastMass2D(aMass, aText, aPosition, aLastlist, LastMaxPos, LastMassMax, LastMassMin,
                                AddText);
}

QImage BuilderHarness::Render(int aWidth, int aHeight) {
    TCAD_View* v = Document().CurrentView();
    QImage picture(aWidth, aHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Without OpenGL the result is a plain white picture of the requested size, so pixel checks
    // must allow for that case.
    if (!v->HasGL()) return picture;
    // The size is set before ZoomAll, because the zoom has to fit the scene to the final picture
    // format.
    v->SetSize(aWidth, aHeight);
    FImpl->grafik->SetFillmode(fmShaded);
    FImpl->grafik->ZoomAll();
    Document().DrawBitmap2(picture, 1.0, true);
    return picture;
}

void BuilderHarness::Rotate(double aAboutX, double aAboutZ) {
    TCAD_View* v = Document().CurrentView();
    // Rotations about different axes do not commute, so swapping X and Z would show the scene from
    // another side.
    v->RotateAxis(rotX, aAboutX);
    v->RotateAxis(rotZ, aAboutZ);
}
