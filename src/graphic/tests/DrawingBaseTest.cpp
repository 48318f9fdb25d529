// The drawing base: creation settings, construction management and the providers' scale, colour, width,
// flag and lighting rules.
#include "GrafikTestSupport.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADGlobals.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "cad/entities/3DFace_.h"
#include "cad/entities/Arrow_.h"
#include "cad/entities/Circle_.h"
#include "cad/entities/LWPolyline_.h"
#include "cad/entities/Light_.h"
#include "cad/entities/Line_.h"
#include "cad/entities/MText_.h"
#include "cad/entities/Polygon_mesh_.h"
#include "cad/entities/RoundArrow_.h"
#include "cad/geometry/Point3DList.h"
#include "cad/geometry/VertexList.h"
#include "cad/scene/GLMaterial.h"
#include "foundation/CustomUnitsRecords.h"
#include "graphic/Main.h"

#include <cmath>

namespace {
// Tells whether an entity is excluded from lighting. The tests expect this of lines, texts and
// text backgrounds, but not of polylines.
bool Unlit(TCAD_Entity* e) {
    return e->EntityOptions().contains(eoNoLightning);
}
} // namespace

// Checks the state a new drawing has before anything is drawn into it. Other tests build on it,
// above all on the current construction, which exists from the start, and on the scale of 0.1.
TEST_F(GrafikTest, CreationPreparesDocumentToolsAndTurnsTheViewOnce) {
    EXPECT_EQ(grafik->rotations, 1);
    EXPECT_FALSE(grafik->CADForm().IsShown()) << "no parent: the off-screen view";
    TCAD_View& view = *doc().CurrentView();
    EXPECT_EQ(view.ClientAreaColor(), 0xF0F0F0);
    EXPECT_TRUE(view.DrawFramebufferToPanel());
    EXPECT_EQ(view.VisibleZoomButtons(), 0);
    EXPECT_FALSE(view.ScrollsVisible());
    const TCAD_Fang& fang = *doc().Fang;
    EXPECT_FALSE(fang.DrawAfterSearchForConstruction);
    EXPECT_EQ(fang.SearchType(), ftObject);
    EXPECT_EQ(fang.FangStyle, fsRed_and_Bold);
    EXPECT_EQ(fang.SelectionColor, 172);
    // Ends the test on a wrong count, since the next line reads element 0.
    ASSERT_EQ(fang.SelectionPrioryList.Count(), 1);
    EXPECT_EQ(fang.SelectionPrioryList[0], 0);
    EXPECT_FALSE(doc().Zoom->ZoomDetailAvailable);
    ASSERT_NE(current(), nullptr) << "standard floor, group and construction";
    EXPECT_EQ(grafik->GetScale(), 0.1);
}

// The library is handed over at creation, so the materials must be in it by then.
TEST(DrawingCreation, DocumentTakesOverTheApplicationsMaterials) {
    TGLMaterialLibrary application;
    application.Add("Steel");
    application.Add("Mutter");
    auto grafik = createGrafik<TestGrafik>(nullptr, &application);
    TGLMaterialLibrary& own = *grafik->Document()->MaterialLibrary();
    EXPECT_EQ(own.Count(), 2);
    ASSERT_NE(own.LibMaterialByName("Mutter"), nullptr);
    // Different addresses mean that the document holds materials of its own and not pointers into
    // the application's library, whose lifetime is separate.
    EXPECT_NE(own.LibMaterialByName("Mutter"), application.LibMaterialByName("Mutter")) << "copies";
}

// The form has no document until ChangeToDrawing is called, so anything that uses Document() has
// to come after it.
TEST(EngineHost, ChangeToDrawingShowsZoomButtonsAndForwardsClose) {
    TCADMainForm form(nullptr);
    EXPECT_EQ(form.Document(), nullptr);
    form.ChangeToDrawing(true);
    ASSERT_NE(form.Document(), nullptr);
    EXPECT_EQ(form.Document()->CurrentView()->VisibleZoomButtons(), 29);
    EXPECT_TRUE(form.Document()->CurrentView()->ScrollsVisible());
    // Starts with a value other than the one the handler sets, so the last check can tell whether
    // the handler was reached.
    TCADMainForm::TCloseAction action = TCADMainForm::caHide;
    form.FormClose(&form, action); // nothing bound: no effect
    form.OnFormClose = [](const void*, TCADMainForm::TCloseAction& a) { a = TCADMainForm::caFree; };
    form.FormClose(&form, action);
    EXPECT_EQ(action, TCADMainForm::caFree);
}

TEST(DrawingScale, BaseScaleFollowsTheDisplayLengthUnit) {
    // Created once before the loop: the scale must follow the unit in force when GetScale is
    // called, not the one at creation.
    auto grafik = createGrafik<BaseGrafik>(nullptr, nullptr);
    // The unit is global state shared with the other tests, so it is put back at the end. The
    // EXPECT checks let the test run on to that line even when they fail.
    const TLengthUnit saved = TLengthValue::GlobalUnit;
    // Inches and metres share the factor 2.54; of the units tried, only millimetres give 0.1.
    for (auto [unit, scale] : {std::pair{lu_mm, 0.1}, std::pair{lu_in, 2.54}, std::pair{lu_m, 2.54}}) {
        TLengthValue::GlobalUnit = unit;
        EXPECT_EQ(grafik->GetScale(), scale) << enumName(unit);
    }
    TLengthValue::GlobalUnit = lu_in;
    // Created while inches are in force, and still at 0.1: this class does not take over the unit
    // rule of the base.
    TestGrafik zeltor(nullptr, nullptr);
    EXPECT_EQ(zeltor.GetScale(), 0.1) << "position drawings always draw at 0.1";
    TLengthValue::GlobalUnit = saved;
}

TEST_F(GrafikTest, AddConstructionAlwaysMakesANewGroupNewConstructionReusesTheFirst) {
    TUniversalCADList& groups = *doc().CurrentFloor()->ChildList();
    // Creation has already made a standard group, so the test counts the increase and not the
    // absolute number.
    const int before = groups.Count();
    TUniversalCADObject* a = grafik->AddConstruction("Lasten", "A", 401, true);
    TUniversalCADObject* firstGroup = doc().CurrentGroup();
    TUniversalCADObject* b = grafik->AddConstruction("Lasten", "B", 402, false);
    EXPECT_EQ(groups.Count(), before + 2) << "two groups of one name";
    EXPECT_NE(doc().CurrentGroup(), firstGroup);
    EXPECT_EQ(a->SortOrder(), 401);
    EXPECT_TRUE(a->ShellFang());
    EXPECT_FALSE(b->ShellFang());
    EXPECT_EQ(current(), b);

    // Two groups are now called "Lasten" and the second is current. The lookup by name still finds
    // the first and makes it current again, so later drawing goes there.
    TUniversalCADObject* c = grafik->NewConstruction("Lasten", "C", 403, true);
    EXPECT_EQ(groups.Count(), before + 2);
    EXPECT_EQ(doc().CurrentGroup(), firstGroup) << "the first group of that name";
    EXPECT_EQ(c->ParentObject(), firstGroup);
    EXPECT_TRUE(firstGroup->ShellFang());

    // No group has this name yet, so one is made, and it takes the flag passed for the
    // construction.
    TUniversalCADObject* d = grafik->NewConstruction("Beton", "D", 1, false);
    EXPECT_EQ(groups.Count(), before + 3);
    EXPECT_EQ(d->ParentObject()->Name(), "Beton");
    EXPECT_FALSE(d->ParentObject()->ShellFang());

    // An empty group name stays in the current group.
    TUniversalCADObject* e = grafik->AddConstruction("", "E", 2, false);
    EXPECT_EQ(e->ParentObject(), d->ParentObject());
}

TEST_F(GrafikTest, ResetGroupEmptiesTheNamedObjectOrMakesAGroup) {
    grafik->AddConstruction("Massketten", "M1", 1, true);
    TUniversalCADObject* group = doc().CurrentGroup();
    grafik->AddLine({0, 0, 0}, {10, 0, 0}, 1, 1);
    // Makes sure there is something to remove; otherwise the count of 0 below would prove nothing.
    ASSERT_GT(group->ChildList()->Count(), 0);
    // The same object comes back: the group is emptied in place, so pointers to the group itself
    // stay valid, but its children are gone.
    EXPECT_EQ(grafik->ResetGroup("Massketten"), group);
    EXPECT_EQ(group->ChildList()->Count(), 0);
    TUniversalCADObject* made = grafik->ResetGroup("Lasten");
    EXPECT_EQ(made->Name(), "Lasten");
    EXPECT_EQ(made->TypIDValue(), TypID_Group);
    EXPECT_FALSE(made->ShellFang());
    // The name differs only in case from an existing group, so a new one is made instead of that
    // one being emptied.
    EXPECT_EQ(grafik->ResetGroup("massketten")->Name(), "massketten") << "exact names only";
}

TEST_F(GrafikTest, LinesTextsAndPolylinesScaleByTheDrawingScale) {
    // Coordinates are multiplied by 0.1, while colour index and line width are taken as they are.
    TLine_* line = grafik->AddLine({10, 20, 30}, {-10, 0, 5}, 3, 2);
    ExpectPoint(line->P1(), {1, 2, 3});
    ExpectPoint(line->P2(), {-1, 0, 0.5});
    EXPECT_EQ(line->ColIndex(), 3);
    EXPECT_EQ(line->LineWidth(), 2);
    EXPECT_TRUE(Unlit(line));

    TPoint3DList points;
    for (TPoint3D p : {TPoint3D{0, 0, 40}, TPoint3D{100, 0, 40}, TPoint3D{100, 50, 40}})
        points.Add(p);
    // The common z of 40 moves into the elevation as 4 and the vertices keep z 0, because a
    // polyline is flat in its own plane. The depth 20 becomes a thickness of 2, and the bulges
    // stay unscaled.
    TLWPolyline_* poly = grafik->AddPoly(5, {0, 0, 1}, points, {0, 0.5, 0}, 20, 1);
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->VertexList().Count(), 3);
    ExpectPoint(poly->VertexList().Item(2).P, {10, 5, 0});
    EXPECT_DOUBLE_EQ(poly->VertexList().Item(1).Bulge, 0.5);
    EXPECT_DOUBLE_EQ(poly->Flag38(), 4) << "elevation: z of the first point";
    EXPECT_DOUBLE_EQ(poly->Thickness(), 2);
    EXPECT_TRUE(poly->Closed());
    EXPECT_FALSE(Unlit(poly));
    // Without points there is no entity, so callers have to expect null.
    EXPECT_EQ(grafik->AddPoly(5, {0, 0, 1}, TPoint3DList(), {}, 0, 1), nullptr);

    TMText_* text = grafik->AddText("12", {100, 200, 0}, {0, 0, 1}, 5, 35, 90);
    // The stored string begins with the inline font format of an MText, so a comparison with the
    // bare text "12" would fail. The doubled backslash is one character in the string.
    EXPECT_EQ(text->TextStr(), "\\fArial|b0|i0|c0|p34;12");
    ExpectPoint(text->P1(), {10, 20, 0});
    EXPECT_DOUBLE_EQ(text->TextHeight(), 3.5);
    EXPECT_DOUBLE_EQ(text->XScale(), 1000);
    EXPECT_EQ(text->Flag71(), 5);
    EXPECT_EQ(text->ColIndex(), 7);
    EXPECT_TRUE(Unlit(text));
}

// AddCircle has no colour parameter. It uses the colour left behind by the provider called before
// it: 7 after a text, 5 after a polyline drawn in 5. The order of calls therefore decides how a
// circle looks.
TEST_F(GrafikTest, CircleTakesTheCurrentColour) {
    grafik->AddText("x", {0, 0, 0}, {0, 0, 1}, 1, 35, 0);
    TCircle_* afterText = grafik->AddCircle({0, 0, 1}, 10, 30, {50, 0, 0}, 20);
    EXPECT_EQ(afterText->ColIndex(), 7);
    ExpectPoint(afterText->P1(), {5, 0, 0});
    EXPECT_DOUBLE_EQ(afterText->Radius(), 2);
    EXPECT_DOUBLE_EQ(afterText->Thickness(), 1);
    TPoint3DList points;
    points.Add(1, 1, 0);
    // A single point is enough to set the colour; the shape plays no part here.
    grafik->AddPoly(5, {0, 0, 1}, points, {0}, 0, 0);
    EXPECT_EQ(grafik->AddCircle({0, 0, 1}, 0, 0, {0, 0, 0}, 1)->ColIndex(), 5);
}

TEST_F(GrafikTest, SolidsArrowsAndMeshes) {
    TSolid_* solid = grafik->AddSolid(4, {{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}}}, {0, 0, 1});
    ExpectPoint(solid->P4(), {1, 1, 0});
    EXPECT_EQ(solid->ColIndex(), 4);

    // A solid in the XZ plane: its normal is -Y, and its corners are object coordinates of it.
    TSolid_* upright = grafik->AddExtrudedSolid(6, {0, 0, 0}, {100, 0, 0}, {0, 0, 50}, {100, 0, 50}, 30);
    ExpectPoint(upright->Extrusion(), {0, -1, 0});
    // The corners are stored in the object system, so they are turned back to world coordinates
    // before the comparison.
    ExpectPoint(upright->P2().FromOcsToWcs(upright->Extrusion()), {10, 0, 0});
    ExpectPoint(upright->P3().FromOcsToWcs(upright->Extrusion()), {0, 0, 5});
    EXPECT_DOUBLE_EQ(upright->Thickness(), 3);
    // With +Z as the normal, object and world coordinates coincide, so the corner is compared
    // directly.
    TSolid_* flat = grafik->AddExtrudedSolid(6, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, 0);
    ExpectPoint(flat->P3(), {1, 1, 0});

    // Radius 100 and the tip sizes 10 and 30 are scaled by 0.1. Only the shaft takes the square
    // root, 4 * 0.316 = 1.26, so it comes out thicker than plain scaling would make it.
    TRoundArrow_* moment = grafik->AddRoundArrow({0, 0, 1}, 24, 0, 270, 100, 4, 10, 30, {10, 0, 0});
    EXPECT_DOUBLE_EQ(moment->Radius(), 10);
    EXPECT_DOUBLE_EQ(moment->RadiusSchaft(), 4 * std::sqrt(0.1)) << "the shaft by the root of the scale";
    EXPECT_DOUBLE_EQ(moment->RadiusSpitze(), 1);
    EXPECT_DOUBLE_EQ(moment->LengthSpitze(), 3);
    EXPECT_EQ(moment->Segments(), 24);

    // The caller passes only the length, 400, drawn as 40. Shaft radius, tip radius and tip length
    // are fixed sizes in document units that do not grow with the arrow.
    TArrow_* arrow = grafik->AddArrow({0, 0, 100}, {0, 0, -1}, 3, 400);
    EXPECT_EQ(arrow->ColIndex(), 3);
    EXPECT_EQ(arrow->Segments(), 16);
    ExpectPoint(arrow->Extrusion(), {0, 0, -1});
    ExpectPoint(arrow->P1().FromOcsToWcs({0, 0, -1}), {0, 0, 10});
    EXPECT_DOUBLE_EQ(arrow->LengthSchaft(), 40);
    EXPECT_DOUBLE_EQ(arrow->RadiusSchaft(), 0.3);
    EXPECT_DOUBLE_EQ(arrow->RadiusSpitze(), 1.5);
    EXPECT_DOUBLE_EQ(arrow->LengthSpitze(), 5);

    TVertexList vertices;
    vertices.AddPoint({1, 2, 3}, 0);
    vertices.AddPoint({4, 5, 6}, 0);
    TPolygon_mesh_* mesh = grafik->AddPolygonMesh(5, vertices, 17, 1, 2);
    // Callers must hand in mesh vertices already in document units; scaling them here as well
    // would shrink a body twice.
    ExpectPoint(mesh->VertexList().Item(1).P, {4, 5, 6}, "mesh vertices are not scaled");
    EXPECT_EQ(mesh->M(), 1);
    EXPECT_EQ(mesh->N(), 2);
}

// The position is a point and is scaled by 0.1. The direction is a vector whose length carries no
// size, so it stays as passed.
TEST_F(GrafikTest, LightIsPlacedByTheScaleAndShinesAlongTheUnscaledDirection) {
    TLight_* light = grafik->AddLight({1000, -500, 3000}, {0, 0, -1}, 0.5f, 0.25f, 45, 2, 1, 0xFFFFFF,
                                      0x808080, 0x202020, lsSpot);
    ASSERT_NE(light, nullptr);
    ExpectPoint(light->P1(), {100, -50, 300});
    ExpectPoint(light->SpotDirection(), {0, 0, -1});
    EXPECT_TRUE(light->Shining());
    EXPECT_EQ(light->SpotCutOff(), 45);
    EXPECT_EQ(light->Diffuse(), 0x808080);
    EXPECT_EQ(light->LightStyle(), lsSpot);
}

TEST_F(GrafikTest, ArrowSizesFollowTheDisplayLengthUnit) {
    const TLengthUnit saved = TLengthValue::GlobalUnit;
    TLengthValue::GlobalUnit = lu_cm;
    TArrow_* arrow = grafik->AddArrow({0, 0, 0}, {1, 0, 0}, 1, 100);
    // Put back straight after the call: the sizes are worked out while the arrow is made and kept
    // in the entity, so the checks no longer depend on the unit.
    TLengthValue::GlobalUnit = saved;
    EXPECT_DOUBLE_EQ(arrow->RadiusSchaft(), 0.3 * 0.1);
    EXPECT_DOUBLE_EQ(arrow->RadiusSpitze(), 1.5 * 0.1);
    EXPECT_DOUBLE_EQ(arrow->LengthSpitze(), 5 * 0.1);
    EXPECT_DOUBLE_EQ(arrow->LengthSchaft(), 10) << "the shaft length is not converted";
}

TEST_F(GrafikTest, MassTextSitsInFrontOfItsBackgroundWhichStaysCurrent) {
    TUniversalCADObject* chain = grafik->AddConstruction("Massketten", "Kette", 402, false);
    TMText_* text = grafik->AddMassText({100, 0, 0}, "250", 5);
    ASSERT_NE(text, nullptr);
    // The text stays in the chain's own construction although another one is current by the time
    // the call returns.
    EXPECT_EQ(text->ParentEntityList(), chain->Entities());
    // P + E * 15 s in builder millimetres, then scaled like every provider's point.
    ExpectPoint(text->P1(), {10, 0, 15 * 0.1 * 0.1}, "in front along the text's extrusion");
    EXPECT_DOUBLE_EQ(text->TextHeight(), 3.5);

    // From here on the current construction is no longer the chain but the one made for the
    // background, a sibling in the same group.
    TUniversalCADObject* background = current();
    EXPECT_EQ(background->Name(), "Massketten_Hintergrund");
    EXPECT_EQ(background->ParentObject(), chain->ParentObject());
    EXPECT_EQ(background->SortOrder(), 0);
    EXPECT_FALSE(background->ShellFang());
    ASSERT_EQ(count(), 1);
    TSolid_* solid = last<TSolid_>();
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->ColIndex(), 255);
    EXPECT_EQ(solid->PXFlag() & 7, 7);
    EXPECT_TRUE(Unlit(solid));
    // Extremes the wrong way round, so that the first real extent replaces them.
    TPoint3D emax{-1e9, -1e9, -1e9}, emin{1e9, 1e9, 1e9};
    text->Max_Min_Extents(emax, emin);
    // The distance behind the text grows with the zoom: 2 at a scene scale of 0.96, 3 at 2.96. It
    // is in builder millimetres, hence the further factor of 0.1 below.
    const double k = -2 - (doc().CurrentView()->ClientAreaCamera().SceneScale() - 0.96) * 0.5;
    ExpectPoint(solid->P1(), {emin.x, emin.y, emin.z + k * 0.1}, "moved back along the extrusion");
    ExpectPoint(solid->P4(), {emax.x, emax.y, emin.z + k * 0.1});

    // A caller that goes on drawing after a dimension text draws into the background. To add to
    // the chain it has to make that construction current again or open a new one.
    TLine_* line = grafik->AddLine({0, 0, 0}, {1, 0, 0}, 1, 1);
    EXPECT_EQ(line->ParentEntityList(), background->Entities())
        << "the background construction stays current";
}

// The fill mode is kept twice, as the drawing's own value and as a number in the document's
// globals, and the setter must keep both in step.
TEST_F(GrafikTest, FillmodeSetsTheDocumentsGlobalFill) {
    grafik->SetFillmode(fmWired);
    EXPECT_EQ(doc().Globals->Fillmode, 0);
    EXPECT_EQ(grafik->Fillmode(), fmWired);
    grafik->SetFillmode(fmShaded);
    EXPECT_EQ(doc().Globals->Fillmode, 1);
}

// Each mode is switched on and off again, so that a setter which only switches on is noticed.
TEST_F(GrafikTest, PanAndOrbitModesAreSticky) {
    grafik->EnablePanMode(true);
    EXPECT_TRUE(doc().Zoom->PanNewSticky());
    grafik->EnablePanMode(false);
    EXPECT_FALSE(doc().Zoom->PanNewSticky());
    grafik->EnableRotateMode(true);
    EXPECT_TRUE(doc().Zoom->RotateNewSticky());
    grafik->EnableRotateMode(false);
    EXPECT_FALSE(doc().Zoom->RotateNewSticky());
}
