/*
 * Drives and reads the drawing form that sits in the main window, on behalf of journey tests. Each
 * DrawingSteps method looks the form up anew and works on the drawing current at that moment, so
 * no result outlives a tab change. The queries answer 0, an empty string, nullopt or empty results
 * when there is no form, while ShowTab fails the test. Part boxes come from the named groups of
 * the current floor, scaled to mm; texts come from the whole tree of floors, projected to view
 * pixels.
 */
#include "DrawingSteps.h"

#include "Journey.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/CADEntity.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/MText_.h"
#include "cad/scene/GLSceneViewer.h"
#include "graphic/ZRBCustomGraphic.h"
#include "graphic/ZRBGraphicObjects.h"
#include "graphic/form/ZRBGraphicForm.h"
#include "shell/FastriMain.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace journey {

namespace {

// The cast gives null when the main window holds no such form, so callers test the result before
// use.
TfrmZRBGraphic* drawingForm(const Journey& aJourney) {
    return dynamic_cast<TfrmZRBGraphic*>(aJourney.MainWindow().GraphicWindow());
}

// The box around every entity of the constructions in the shown drawing's group aGroup, mm.
std::optional<Box> groupBox(const Journey& aJourney, const QString& aGroup) {
    TfrmZRBGraphic* form = drawingForm(aJourney);
    TBrakvikCustomGrafik* drawing = form ? form->CurrentGraphic() : nullptr;
    if (!drawing || !drawing->Document()->CurrentFloor()) return std::nullopt;
    // The box starts inside out, so that the first extents replace both corners; it means nothing
    // until any is true.
    TPoint3D high{-1e300, -1e300, -1e300}, low{1e300, 1e300, 1e300};
    bool any = false;
    const TUniversalCADList& floor = *drawing->Document()->CurrentFloor()->ChildList();
    for (int i = 0; i < floor.Count(); ++i) {
        const TUniversalCADObject* group = floor.Get(i);
        // The loop goes on after a match, so several groups of the same name merge into one box.
        if (group->Name() != aGroup || !group->ChildList()) continue;
        for (int j = 0; j < group->ChildList()->Count(); ++j) {
            const TCAD_EntityList* entities = group->ChildList()->Get(j)->Entities();
            // The |= below calls Max_Min_Extents for each entity; a short-circuiting || would stop
            // widening the box after the first success.
            for (int k = 0; entities && k < entities->Count(); ++k)
                any |= entities->GetItem(k)->Max_Min_Extents(high, low);
        }
    }
    if (!any) return std::nullopt;
    // Extents are in drawing units and GetScale is units per mm: at a scale of 0.1 the factor is
    // 10, and an extent of 25 becomes 250 mm.
    const double mm = 1 / drawing->GetScale();
    return Box{low.Scale(mm), high.Scale(mm)};
}

// Every object of the tree below aList, depth first.
void forEachObject(const TUniversalCADList& aList,
                   const std::function<void(const TUniversalCADObject&)>& aDo) {
    for (int i = 0; i < aList.Count(); ++i) {
        const TUniversalCADObject* object = aList.Get(i);
        // The parent is visited before its children; an object without a child list ends the
        // branch.
        aDo(*object);
        if (object->ChildList()) forEachObject(*object->ChildList(), aDo);
    }
}

} // namespace

// Bounds are inclusive: with Low.x = 10 and a tolerance of 0.5, an inner Low.x of 9.5 passes and
// 9.4 fails.
bool Box::Holds(const Box& aInner, double aTolerance) const {
    return aInner.Low.x >= Low.x - aTolerance && aInner.Low.y >= Low.y - aTolerance &&
           aInner.Low.z >= Low.z - aTolerance && aInner.High.x <= High.x + aTolerance &&
           aInner.High.y <= High.y + aTolerance && aInner.High.z <= High.z + aTolerance;
}

QString Box::Text() const {
    return QStringLiteral("(%1 %2 %3)-(%4 %5 %6)")
        .arg(Low.x, 0, 'f', 1)
        .arg(Low.y, 0, 'f', 1)
        .arg(Low.z, 0, 'f', 1)
        .arg(High.x, 0, 'f', 1)
        .arg(High.y, 0, 'f', 1)
        .arg(High.z, 0, 'f', 1);
}

int DrawingSteps::TabCount() const {
    TfrmZRBGraphic* form = drawingForm(FJourney);
    return form ? form->pcGraphic->count() : 0;
}

// A failed ASSERT returns from this method only; the calling test goes on unless it checks for the
// failure itself.
void DrawingSteps::ShowTab(int aIndex) {
    TfrmZRBGraphic* form = drawingForm(FJourney);
    ASSERT_NE(form, nullptr) << "the drawing form";
    QTabBar* tabs = form->pcGraphic->tabBar();
    // Clicks the middle of the tab as the bar lays it out, so the change takes the user's path; an
    // index past the last tab fails at the final check.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(aIndex).center());
    Journey::Settle(300);
    ASSERT_EQ(form->pcGraphic->currentIndex(), aIndex);
}

QString DrawingSteps::TabShown() const {
    TfrmZRBGraphic* form = drawingForm(FJourney);
    return form ? form->pcGraphic->tabText(form->pcGraphic->currentIndex()) : QString();
}

std::optional<Box> DrawingSteps::Channel() const {
    return groupBox(FJourney, DrawingParts::Schiene.QName());
}

std::optional<Box> DrawingSteps::Member() const {
    return groupBox(FJourney, DrawingParts::Beton.QName());
}

DrawingSteps::Shown DrawingSteps::GrabDrawing() const {
    TfrmZRBGraphic* form = drawingForm(FJourney);
    TBrakvikCustomGrafik* drawing = form ? form->CurrentGraphic() : nullptr;
    TGLSceneViewer* viewer = drawing ? drawing->Document()->CurrentView()->ClientAreaGL() : nullptr;
    // An invisible viewer counts as no drawing, and both pictures stay null.
    if (!viewer || !viewer->isVisible()) return {};
    Journey::Settle(100);
    QImage rendered = viewer->grabFramebuffer();
    rendered.reinterpretAsFormat(QImage::Format_ARGB32); // the frame's own alpha, which the grab composes by
    QWidget& window = FJourney.MainWindow();
    // The viewer's corner is mapped to window coordinates, so that the copy cuts out just its
    // part: a viewer at (300, 80) of 800 x 600 gives that rectangle.
    const QRect area(viewer->mapTo(&window, QPoint(0, 0)), viewer->size());
    return {rendered, window.grab().toImage().copy(area).convertToFormat(QImage::Format_ARGB32)};
}

std::vector<DrawingSteps::ShownText> DrawingSteps::Texts() const {
    TfrmZRBGraphic* form = drawingForm(FJourney);
    TBrakvikCustomGrafik* drawing = form ? form->CurrentGraphic() : nullptr;
    if (!drawing || !drawing->Document()->CurrentFloor()) return {};
    TCAD_View& view = *drawing->Document()->CurrentView();
    const Matrix ocs = view.GetCurrentOCS();
    std::vector<ShownText> texts;
    // Unlike groupBox, this walks all Floors and not just the current one, though a current floor
    // is required above.
    forEachObject(*drawing->Document()->Floors, [&](const TUniversalCADObject& aObject) {
        const TCAD_EntityList* entities = aObject.Entities();
        for (int k = 0; entities && k < entities->Count(); ++k) {
            auto* text = dynamic_cast<TMText_*>(entities->GetItem(k));
            if (!text || !text->Visibility()) continue;
            QRect area;
            for (const TPoint3D& corner : text->ExtentPoints()) {
                const TPoint p = view.CAD_to_Screen(corner, &ocs);
                // A null rectangle united with a pixel is that pixel, so the first corner needs no
                // special case. Corners at (10, 20) and (40, 25) give a rectangle 31 wide and 6
                // high.
                area |= QRect(p.X, p.Y, 1, 1);
            }
            texts.push_back({text->TextStr(), area});
        }
    });
    return texts;
}

} // namespace journey
