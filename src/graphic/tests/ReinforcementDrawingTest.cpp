// The reinforcement bars as entities: the bar primitive's straight pieces and bends in a drawing, the
// material and flags of every bar, and the picture of a result drawing with every kind.
#include "BuilderHarness.h"
#include "GrafikTestSupport.h"
#include "GraphicTestHelpers.h"
#include "ImageChecks.h"
#include "ReinforcementTestScene.h"

#include "cad/drawing/CAD_View.h"
#include "cad/entities/Circle_.h"
#include "cad/entities/RoundArrow_.h"
#include "graphic/ReinforcementDrawing.h"

#include <cmath>

namespace {

using graphictest::Finite;

// Draws reinforcement bars through a sink into a document and reads the resulting entities back.
// SetUp adds the group that receives the constructions; Entities() then collects the entities of
// one construction by name, while the test of all kinds works on a dump of the scene. The first
// test pins the geometry of single pieces, the second that odd spacings stay finite, the last that
// a shaded picture shows something.
class ReinforcementDrawingTest : public GrafikTest {
protected:
    void SetUp() override {
        GrafikTest::SetUp();
        doc().CurrentFloor()->ChildList()->NewGroup(QStringLiteral("Bewehrung"));
    }
    // Walks the children of the current group in order, so the result follows the order of
    // drawing. Constructions of the same name are merged, and a missing child or entity list
    // counts as empty.
    std::vector<TCAD_Entity*> Entities(const QString& aConstruction) {
        std::vector<TCAD_Entity*> result;
        TUniversalCADObject* group = doc().CurrentGroup();
        for (int i = 0; group->ChildList() && i < group->ChildList()->Count(); ++i) {
            TUniversalCADObject* c = group->ChildList()->Get(i);
            if (c->Name() != aConstruction || !c->Entities()) continue;
            for (int k = 0; k < c->Entities()->Count(); ++k)
                result.push_back(c->Entities()->GetItem(k));
        }
        return result;
    }
};

TEST_F(ReinforcementDrawingTest, BarPiecesBecomeCylindersAndBendsOfTheReinforcementMaterial) {
    reinforcement::TDrawingReinforcementSink sink(*grafik);
    sink.OpenConstruction(QStringLiteral("Stab"), 513);
    // The corner at the origin splits the bar into leg, bend and leg; with the straight bar below
    // that makes the four entities expected.
    sink.DrawStab({{-100, 0, 0}, {0, 0, 0}, {0, 100, 0}}, 6);
    sink.AddStraightBar({0, -200, -40}, {1, 0, 0}, 500, 4);
    TUniversalCADObject* construction = current();
    EXPECT_EQ(construction->Name(), QStringLiteral("Stab"));
    EXPECT_EQ(construction->SortOrder(), 513);
    EXPECT_TRUE(construction->ShellFang());
    const std::vector<TCAD_Entity*> entities = Entities(QStringLiteral("Stab"));
    ASSERT_EQ(entities.size(), 4u);
    for (TCAD_Entity* e : entities)
        EXPECT_EQ(e->PrivateBrush(), QStringLiteral("Bewehrung"));

    // The first leg: a circle at T1 (−24, 0, 0) extruded along −x over 76 mm, in document units (× 0.1).
    auto* leg = dynamic_cast<TCircle_*>(entities[0]);
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->PXFlag(), 1);
    ExpectPoint(leg->Extrusion(), {-1, 0, 0});
    // The bend radius is 24 mm, so at a right angle the leg ends 24 mm before the corner: 100 - 24
    // = 76 mm, or 7.6 in document units.
    EXPECT_NEAR(leg->Thickness(), 7.6, 1e-9);
    EXPECT_NEAR(leg->Radius(), 0.6, 1e-9);
    // The circle keeps its centre in the object coordinates of its extrusion, so the world point
    // has to be converted with the same direction.
    ExpectPoint(leg->P1(), TPoint3D{-2.4, 0, 0}.FromWcsToOcs({-1, 0, 0}));

    auto* bend = dynamic_cast<TRoundArrow_*>(entities[1]);
    ASSERT_NE(bend, nullptr);
    EXPECT_EQ(bend->PXFlag(), 1);
    EXPECT_EQ(bend->Segments(), 32);
    EXPECT_NEAR(bend->Radius(), 2.4, 1e-9);
    // √r scaled by √0.1: the entity squares it back to the drawn tube radius r · 0.1.
    EXPECT_NEAR(bend->RadiusSchaft() * bend->RadiusSchaft(), 0.6, 1e-9);
    EXPECT_DOUBLE_EQ(bend->RadiusSpitze(), 0);
    EXPECT_DOUBLE_EQ(bend->LengthSpitze(), 0);

    auto* straight = dynamic_cast<TCircle_*>(entities[3]);
    ASSERT_NE(straight, nullptr);
    EXPECT_EQ(straight->PXFlag(), 7);
    EXPECT_NEAR(straight->Thickness(), 50, 1e-9);
}

TEST_F(ReinforcementDrawingTest, EveryKindIsFiniteAndEveryBadSpacingStillRedraws) {
    // Zero, negative, NaN and tiny spacings would upset a bar count found by division; each must
    // still give a drawing with finite coordinates.
    for (double spacing : {150.0, 0.0, -1.0, double(NAN), 1e-9}) {
        reinforcement::TDrawingReinforcementSink sink(*grafik);
        DrawEveryReinforcementKind(sink, spacing);
        const SceneDump dump = DumpScene(doc());
        // Without this stop an empty dump would skip the loops below and pass.
        ASSERT_FALSE(dump.empty()) << spacing;
        for (const DumpConstruction& c : dump)
            for (const DumpEntity& e : c.entities) {
                EXPECT_EQ(e.material, QStringLiteral("Bewehrung"));
                EXPECT_TRUE(e.pxFlag == 1 || e.pxFlag == 7) << e.pxFlag;
                EXPECT_TRUE(std::isfinite(e.thickness)) << c.name.toStdString() << " " << spacing;
                EXPECT_TRUE(Finite(e.extrusion)) << c.name.toStdString() << " " << spacing;
                for (const TPoint3D& p : e.points)
                    EXPECT_TRUE(Finite(p)) << c.name.toStdString() << " " << spacing;
            }
        // Clearing also removes the group, so a new one is made; the next dump then holds only its
        // own spacing.
        doc().CurrentFloor()->ChildList()->Clear();
        doc().CurrentFloor()->ChildList()->NewGroup(QStringLiteral("Bewehrung"));
    }
}

TEST_F(ReinforcementDrawingTest, ResultDrawingWithEveryKindRendersOffScreen) {
    TCAD_View* view = doc().CurrentView();
    if (!view->HasGL()) GTEST_SKIP() << "no GL context (run under xvfb-run)";
    reinforcement::TDrawingReinforcementSink sink(*grafik);
    DrawEveryReinforcementKind(sink);
    view->SetSize(800, 600);
    grafik->SetFillmode(fmShaded);
    view->RotateAxis(rotX, -60);
    view->RotateAxis(rotZ, 200);
    grafik->ZoomAll();
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(Qt::white);
    doc().DrawBitmap2(picture, 1.0, true);
    // QImage::save creates no folders, so the path has to exist first.
    QDir().mkpath(QStringLiteral("/tmp/shots/w91"));
    picture.save(QStringLiteral("/tmp/shots/w91/reinforcement-every-kind.png"));
    EXPECT_GT(DrawnPixels(picture), 5000) << "not blank";
}

} // namespace
