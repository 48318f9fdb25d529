// The channel with its anchors, the QEV parts, and the bolts of the position drawing.
#include "graphic/ZRBCustomGraphic.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/3DFace_.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/Circle_.h"
#include "cad/entities/Hatch_.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/geometry/Point3DList.h"
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBScrew.h"
#include "foundation/DoubleList.h"
#include "graphic/BuilderUnits.h"
#include "graphic/PositionDrawingData.h"
#include "graphic/PositionDrawingSteel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace builderunits;

namespace {
constexpr std::int16_t OutlineColor = 7;
const QString Steel = QStringLiteral("Steel");
const QString ZahnSchiene = QStringLiteral("ZahnSchiene");
const QString Bewehrung = QStringLiteral("Bewehrung");
const QString Mutter = QStringLiteral("Mutter");
const QString Scheibe = QStringLiteral("Scheibe");
const QString Gewindestab = QStringLiteral("Gewindestab");

// Styles an entity as an outline: colour 7, the engine flag (none below 0), lighting off.
void StyleAsOutline(TCAD_Entity* aEntity, std::int32_t aFlag = 0) {
    // The Add calls are passed straight into this function and into Body, so the null test here
    // covers an entity that was not created.
    if (!aEntity) return;
    aEntity->SetColIndex(OutlineColor);
    if (aFlag >= 0) aEntity->SetPXFlag(aFlag);
    aEntity->EnableLightning(false);
}

// A body: the engine flag (none below 0) and the material.
void Body(TCAD_Entity* aEntity, std::int32_t aFlag, const QString& aMaterial) {
    if (!aEntity) return;
    if (aFlag >= 0) aEntity->SetPXFlag(aFlag);
    aEntity->SetPrivateBrush(aMaterial);
}

// The stand-off positions that take washer 1 and nuts on the channel (the channel positions without
// bracket): cpDecke ... cpRippeSeitlich and cpStirnseitig.
bool IsSpacerStack(TChannelPosition cp) {
    // The range test relies on the enumerators from cpDecke to cpRippeSeitlich standing next to
    // each other. A value inserted between them becomes a stack position by itself, one added
    // outside them does not.
    return (cp >= cpDecke && cp <= cpRippeSeitlich) || cp == cpStirnseitig;
}

// The QEV plate: a solid hatch in the plane y = 1.0001 u, centred at (x, z), made in the current
// construction's entity list and therefore scaled here. The hatch places its boundary: the path lies in the
// hatch's object coordinates (extrusion Z there, at the plane's elevation) and the hatch's base point at 0.
void AddQEVPlatte(TCAD_Document& aDocument, double aScale, double x, double u, double z,
                  const TQEVParameter& aParameter) {
    TUniversalCADObject* construction = aDocument.CurrentConstruction();
    if (!construction) return;
    // The list is prepared first because Entities() is dereferenced below without a test.
    construction->PrepareEntityList();
    const double b = aParameter.B_platte.GetValueIn(lu_mm) / 2;
    const double h = aParameter.H_platte.GetValueIn(lu_mm) / 2;
    // The factor moves the plate slightly off the plane y = u, so that the two do not coincide: u
    // = -200 gives y = -200.02. At u = 0 there is no offset.
    const double y = 1.0001 * u;
    TPointList boundary;
    double elevation = 0;
    // The corners run round the rectangle in order, since the boundary joins them as listed.
    // Swapping two neighbours would make the outline cross itself.
    for (const TPoint3D& corner : {TPoint3D{x - b, y, z - h}, TPoint3D{x + b, y, z - h},
                                   TPoint3D{x + b, y, z + h}, TPoint3D{x - b, y, z + h}}) {
        // Each corner is turned into the object coordinates of YPlus before scaling. All four
        // share the same y, so p.z is equal for all of them and the elevation kept from the last
        // corner holds for the whole outline.
        const TPoint3D p = corner.FromWcsToOcs(YPlus).Scale(aScale);
        boundary.push_back({p.x, p.y, 0});
        elevation = p.z;
    }
    TCAD_EntityList& entities = *construction->Entities();
    THatch_* plate = entities.AddHatch(1, 1, 0, YPlus, QStringLiteral("SOLID"), 0, {0, 0, 0}, 1);
    if (!plate) return;
    // The path is a separate entity list, not part of the construction. Ownership moves from here
    // into the path array and then to the hatch, so the outline must be complete before the move.
    // The four zero bulges stand for four straight edges and must match the number of corners.
    auto path = std::make_unique<TCAD_EntityList>(&aDocument, eltHatchlist);
    if (TLWPolyline_* outline =
            path->AddLWPolyLine(1, 1, 0, ZPlus, 0, boundary, TBulgeList(4, 0.0), 1, elevation, 0))
        outline->SetPXFlag(DrawingPXFlag);
    TCAD_EntityListArray paths;
    paths.push_back(std::move(path));
    plate->SetPathListArray(std::move(paths));
    plate->SetThickness(aParameter.T_platte.GetValueIn(lu_mm) * aScale);
    plate->SetPrivateBrush(Steel);
}

// An empty contour yields minus infinity, so the caller tests Count() before it uses the result.
double LargestY(const TKonturlist& aContour) {
    double result = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < aContour.Count(); ++i)
        result = std::max(result, aContour.GetItem(i)->Gety());
    return result;
}
} // namespace

// ---- the channel

void TBrakvikCustomGrafik::DrawSchiene() {
    // DrawSchieneAt dereferences FRail without a test of its own and depends on this guard.
    if (!FRail || !FPosition) return;
    AddConstruction(DrawingParts::Schiene.QName(), DrawingParts::Schiene1.QName(),
                    DrawingParts::Schiene1.SortOrder, true);
    const positiondrawing::TSteelInputs in = positiondrawing::SteelInputs(FPosition->Position());
    DrawSchieneAt(0, in);
    // The second rail lies on the negative y side, so a spacing of 150 puts it at y = -150.
    // DrawSchrauben applies the same offset, and the two must stay equal or the bolts leave their
    // rail.
    if (in.TwoRails) DrawSchieneAt(-in.RailSpacing, in);
}

void TBrakvikCustomGrafik::DrawSchieneAt(double y, const positiondrawing::TSteelInputs& in) {
    const TDBRail& rail = *FRail;
    const double L = in.Laenge;

    // The two end outlines have length 0 and sit at -L/2 and L/2. The body starts 0.05 further in
    // and is 0.1 shorter, so it ends 0.05 before each outline and their faces do not coincide.
    // With L = 300 it runs from -149.95 to 149.95.
    StyleAsOutline(AddSchienenKontur(rail, {-L / 2, y, 0}, XPlus, 0, std::numbers::pi), -1);
    StyleAsOutline(AddSchienenKontur(rail, {L / 2, y, 0}, XPlus, 0, std::numbers::pi), -1);
    Body(AddSchienenKontur(rail, {-L / 2 + 0.05, y, 0}, XPlus, L - 0.1, std::numbers::pi), DrawingPXFlag,
         rail.GetIsZahnSchiene() ? ZahnSchiene : Steel);

    // A user's embedment depth shortens the anchors only with the second contour.
    const TKonturlist* second = rail.AnchorKonturlist2();
    // h is the amount by which the second contour's largest y exceeds the user's depth: 110
    // against 90 gives 20. Without a user depth or a filled second contour it stays 0, which also
    // keeps the minus infinity of LargestY out.
    const double h = in.IsUserhef && second && second->Count() > 0 ? LargestY(*second) - in.Userhef : 0;
    const bool qev = rail.GetIsQEVSchiene() && in.QEVPosition;
    // Outside the QEV case the parameters are default values. They are read for drawing only after
    // the continue in the anchor loop.
    const TQEVParameter qevParameter =
        qev ? TPreCalculation::GetQEVParameter(in.ProductMode, &rail) : TQEVParameter{};
    const double hch = qev ? mm(TPreCalculation::GetProfilHoehe(in.ProductMode, &rail)) : 0;
    const double dStab = mm(qevParameter.d_stab);
    const double u = FAreaBeton.unten;
    for (int i = 0; i < FAnkerList->Count(); ++i) {
        const double xa = (*FAnkerList)[i];
        // Outline and body need the same h and the same start point, otherwise the shortened
        // anchor and its contour drift apart.
        StyleAsOutline(AddAnkerKontur(rail, {xa, y, 0}, ZPlus.Negate(), 1.0, 0.2, h, false));
        Body(AddAnkerKontur(rail, {xa, y, 0}, ZPlus.Negate(), 0.98, 0, h, false), -1, Steel);
        if (!qev) continue;

        const double r = dStab / 2;
        // The bar centre lies one radius beyond -hch, so the bar surface just touches that level.
        // With hch = 30 and dStab = 12 the centre is at z = -36.
        const double zBar = -hch - r;
        // Two bars stand symmetrically about the anchor, a_staebe apart: a distance of 80 puts
        // them at xa - 40 and xa + 40. They start at u plus the plate thickness, where the plate
        // ends, and run along +Y.
        for (double side : {-0.5, 0.5}) {
            const TPoint3D start{xa + side * mm(qevParameter.a_staebe), u + mm(qevParameter.T_platte), zBar};
            Body(AddCircle(YPlus, mm(qevParameter.l_stab), 0, start.FromWcsToOcs(YPlus), r), DrawingPXFlag,
                 Bewehrung);
        }
        // The 6 is the radius DrawQEVLaengsstab gives its bar. The surface therefore keeps
        // Betondeckung from u and touches the lower side of the cross bars: hch = 30 and dStab =
        // 12 give z = -48.
        DrawQEVLaengsstab(u + in.Betondeckung + 6, -hch - dStab - 6, in);
        AddQEVPlatte(*Document(), GetScale(), xa, u, zBar, qevParameter);
    }
}

void TBrakvikCustomGrafik::DrawQEVLaengsstab(double aY, double aZ, const positiondrawing::TSteelInputs& in) {
    // The cover is taken off only at an end whose C2 flag is set; at the other the bar runs to the
    // concrete boundary. From -500 to 500 with a cover of 30 and only HasC2_1, the bar starts at
    // -470 and is 970 long.
    const double x0 = FAreaBeton.links + (in.HasC2_1 ? in.Betondeckung : 0);
    const double x1 = FAreaBeton.rechts - (in.HasC2_2 ? in.Betondeckung : 0);
    const TPoint3D start{x0, aY, aZ};
    // AddCircle takes its centre in the object coordinates of the extrusion, hence the conversion.
    // The circles along ZPlus do without it because there both systems agree.
    Body(AddCircle(XPlus, x1 - x0, 0, start.FromWcsToOcs(XPlus), 6), DrawingPXFlag, Bewehrung);
}

// ---- the bolts

void TBrakvikCustomGrafik::DrawSchrauben() {
    if (!FRail || !FPosition) return;
    const TDBRail& rail = *FRail;
    const positiondrawing::TSteelInputs in = positiondrawing::SteelInputs(FPosition->Position());
    const positiondrawing::TBoltChoice bolt = positiondrawing::ChooseBolt(rail, FPosition->Position());
    const TDBScrew* screw = bolt.Screw;
    TSchraubenDaten& d = FSchraube;
    // d refers to the member FSchraube, which the drawing methods below read, so it is filled
    // completely before DrawSchraubenAt runs. The reset keeps head points and bulges of an earlier
    // bolt from surviving.
    d = TSchraubenDaten();
    d.H = in.hp + in.Anbauteildicke + in.StandOff;

    const TCustomDBRailData_EU* eu = rail.CustomEU();
    // Without EU rail data b, the head box and d.f are all 0, and the bolt then starts at z = 0.
    // With a profile width of 50 and Gett of 3, b is 44 and the head box measures 19.8 by 41.8.
    const double b = eu ? eu->GetProfilbreite() - 2 * eu->Gett() : 0;
    d.KopfBreite = 0.45 * b;
    d.KopfLaenge = 0.95 * b;
    d.KopfHoehe = eu ? 0.7 * (eu->GetProfilHoehe() - eu->Getf() - eu->Gett()) : 0;
    d.f = eu ? eu->Getf() : 0;

    // Without a catalogue screw the nut and washers take the M10 sizes.
    const TGewindeDurchmesserType thread = screw ? screw->GewindeDurchmesserTyp() : gdtM10;
    XLengthRecord m, e2, t, ri, ro;
    TPreCalculation::GetAbmessungMutterDIN934(thread, m, e2);
    d.m = mm(m);
    d.e2 = mm(e2);
    // Two washers are looked up through the same t, ri and ro, so the first result must be
    // converted and stored before the second call overwrites it. Only the first lookup depends on
    // the channel position and the stand-off.
    TPreCalculation::GetAbmessungULScheibe(
        bolt.ScrewType, IsSpacerStack(in.ChannelPosition) && in.Abstandsmontage, thread, t, ri, ro);
    d.t1 = mm(t);
    d.ri1 = mm(ri);
    d.ro1 = mm(ro);
    TPreCalculation::GetAbmessungULScheibe(bolt.ScrewType, false, thread, t, ri, ro);
    d.t2 = mm(t);
    d.ri2 = mm(ri);
    d.ro2 = mm(ro);

    d.d = bolt.Diameter;
    // A catalogue screw is lengthened by hp. Without one the length is built up from the parts: m
    // = 8, H = 20, t1 = 2 and f = 3 give 39. As the rod starts at -f, it then ends at z = 36.
    d.l = screw ? mm(screw->GetLaenge()) + in.hp : d.m + 6 + d.H + d.t1 + d.f;
    d.w = mm(TPositionGrafik::GetScrewWidth(bolt.ScrewType, d.d));
    TPoint3DList head;
    // Points and bulges are filled together and belong together by index. If no points come back,
    // DrawSchraubenkopf draws the box instead.
    TPositionGrafik::GetCADPointsBolt(bolt.ScrewType, head, d.KopfBulges);
    d.KopfPunkte.assign(head.begin(), head.end());

    AddConstruction(DrawingParts::Schrauben.QName(), DrawingParts::Schrauben1.QName(),
                    DrawingParts::Schrauben1.SortOrder, true);
    DrawSchraubenAt(0, in);
    if (in.TwoRails) DrawSchraubenAt(-in.RailSpacing, in);
}

void TBrakvikCustomGrafik::DrawSchraubenAt(double y, const positiondrawing::TSteelInputs& in) {
    const TSchraubenDaten& d = FSchraube;
    for (int i = 0; i < FLastList->Count(); ++i) {
        const double x = (*FLastList)[i];
        const TPoint3D K{x, y, -d.f};
        DrawSchraubenkopf(K);
        DrawGewindestab(K);
        auto washer = [&](double z, double thickness) { DrawScheibe({x, y, z}, thickness, d.ro1, d.ri1); };
        auto nut = [&](double z) { DrawMutter({x, y, z}); };
        if (in.Abstandsmontage) {
            const double A = in.Abstand;
            if (IsSpacerStack(in.ChannelPosition)) {
                // The stand-off A is filled by the largest stack that fits, so the tests must run
                // from the longest stack to the shortest. With t1 = 2 and m = 8, A = 30 gives
                // washer, nut, nut, washer: the nuts occupy 2 to 10 and 20 to 28, and the last
                // washer ends at 30.
                if (2 * d.m + 2 * d.t1 <= A) {
                    washer(0, d.t1);
                    nut(d.t1);
                    nut(A - d.t1 - d.m);
                    washer(A - d.t1, d.t1);
                } else if (2 * d.t1 + d.m <= A) {
                    // One nut still fits. The upper washer takes up the rest so that the stack
                    // ends exactly at A: A = 15 makes it 5 thick, from 10 to 15.
                    washer(0, d.t1);
                    nut(d.t1);
                    washer(d.t1 + d.m, A - d.t1 - d.m);
                } else if (2 * d.t1 <= A) {
                    // No nut fits any more, and the second washer fills the remainder: A = 10
                    // makes it 8 thick.
                    washer(0, d.t1);
                    washer(d.t1, A - d.t1);
                } else {
                    washer(0, A);
                }
            } else if (in.Konsole && A > 0) {
                washer(0, A + in.Anbauteildicke);
            }
        }
        // The washer and nut above the attached part are drawn in every case. They use the second
        // set of washer sizes, while the lambda above uses the first.
        DrawScheibe({x, y, d.H}, d.t2, d.ro2, d.ri2);
        DrawMutter({x, y, d.H + d.t2});
    }
}

void TBrakvikCustomGrafik::DrawSchraubenkopf(const TPoint3D& K) {
    const TSchraubenDaten& d = FSchraube;
    if (d.KopfPunkte.empty()) {
        // The head box hangs from K into the channel.
        const double bx = d.KopfBreite / 2, by = d.KopfLaenge / 2;
        // The corners follow the crosswise order of a CAD solid, with the third opposite the first
        // across x, and do not run round the rectangle.
        TSolid_* box = AddExtrudedSolid(OutlineColor, K.Add(-bx, -by, 0), K.Add(-bx, by, 0),
                                        K.Add(bx, -by, 0), K.Add(bx, by, 0), d.KopfHoehe);
        Body(box, -1, Mutter);
        return;
    }
    TPoint3DList points;
    for (const TPoint3D& p : d.KopfPunkte)
        points.Add(p);
    // The head is extruded by d.w along X, so starting half of that before K centres it on the
    // bolt axis. With K.x = 100 and w = 20 the outline spans 90 to 110 and the body, inset by
    // 0.05, spans 90.05 to 109.95.
    const TPoint3D origin{K.x - d.w / 2, K.y, K.z};
    StyleAsOutline(AddKonturPoly(points, d.KopfBulges, 0, d.w, XPlus, origin));
    Body(AddKonturPoly(points, d.KopfBulges, 0.05, d.w, XPlus, origin), DrawingPXFlag, Mutter);
}

TLWPolyline_* TBrakvikCustomGrafik::AddKonturPoly(const TPoint3DList& aPoints, const TBulgeList& aBulges,
                                                  double a, double b, const TPoint3D& aExtrusion,
                                                  const TPoint3D& aOrigin) {
    // The contour points are already in the object coordinates of the extrusion. Only the origin
    // is converted, and its z then counts along the extrusion, which is why the inset a is applied
    // there. For a = 0.05 and b = 20 the solid starts at 0.05 and is 19.9 long.
    TPoint3D origin = aOrigin.FromWcsToOcs(aExtrusion);
    origin.z += b < 0 ? -a : a;
    TPoint3DList points;
    for (const TPoint3D& p : aPoints)
        points.Add(p.Add(origin));
    return AddPoly(5, aExtrusion, points, aBulges, b - 2 * a, 1);
}

void TBrakvikCustomGrafik::DrawGewindestab(const TPoint3D& K) {
    const TSchraubenDaten& d = FSchraube;
    // The outline is a flat circle at the far end only. The body is 0.05 smaller in radius so that
    // it stays inside that circle.
    StyleAsOutline(AddCircle(ZPlus, 0, 0, K.Add(0, 0, d.l), d.d / 2));
    Body(AddCircle(ZPlus, d.l, 0, K, d.d / 2 - 0.05), 1, Gewindestab);
}

void TBrakvikCustomGrafik::DrawMutter(const TPoint3D& P) {
    const TSchraubenDaten& d = FSchraube;
    auto hexagon = [&P](double r) {
        TPoint3DList points;
        // Step 6 repeats the first corner and closes the hexagon, which makes seven points and
        // calls for the seven bulges below. The first corner lies on +X at distance r from P.
        for (int i = 0; i <= 6; ++i) {
            const double angle = i * std::numbers::pi / 3;
            points.Add(P.Add(r * std::cos(angle), r * std::sin(angle), 0));
        }
        return points;
    };
    const TBulgeList bulges(7, 0.0);
    StyleAsOutline(AddPoly(OutlineColor, ZPlus, hexagon(d.e2), bulges, d.m, 1));
    Body(AddPoly(OutlineColor, ZPlus, hexagon(d.e2 - 0.05), bulges, d.m, 1), DrawingPXFlag, Mutter);
}

void TBrakvikCustomGrafik::DrawScheibe(const TPoint3D& P, double t, double ro, double ri) {
    StyleAsOutline(AddCircle(ZPlus, 0, ri, P, ro));
    StyleAsOutline(AddCircle(ZPlus, 0, ri, P.Add(0, 0, t), ro));
    // The ring is inset by 0.05 at both radii and at its upper face, so the outlines stay visible.
    // With t = 2, ri = 5 and ro = 10 the body is 1.95 thick and reaches from 5.05 to 9.95.
    Body(AddCircle(ZPlus, t - 0.05, ri + 0.05, P, ro - 0.05), 3, Scheibe);
}
