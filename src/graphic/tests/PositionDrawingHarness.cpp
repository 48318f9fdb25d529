/*
 * Runs a position drawing off screen for the tests and hands its results out as plain values. A
 * drawing class derived from the real one records each draw step and can raise an error in a
 * chosen one, and the harness holds it behind its Impl and forwards most calls. The usual path is
 * to set a position, rebuild, and then read lists, labels, lights or the scene dump, which are
 * collected by walking the objects of the document's current floor. Rendering turns and zooms the
 * drawing's own view, and the picture can be saved to the folder given at construction.
 */
#include "PositionDrawingHarness.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/Arrow_.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/Hatch_.h"
#include "cad/entities/Light_.h"
#include "cad/entities/MText_.h"
#include "foundation/DoubleList.h"
#include "graphic/GraphicMaterialLibrary.h"
#include "graphic/ZRBCustomGraphic.h"
#include "platform/RuntimeErrors.h"

#include <QDir>

#include <cmath>
#include <functional>
#include <utility>

// Named (not file-local): the harness's Impl holds one.
namespace positiondrawingharness {

// The position drawing with the abstract slots filled in and its draw steps recorded.
class TestPositionDrawing : public TBrakvikCustomGrafik {
public:
    using TBrakvikCustomGrafik::OpenGroup;
    using TBrakvikCustomGrafik::TBrakvikCustomGrafik;

    void SetViewRotation() override { TBrakvikCustomGrafik::SetViewRotation(); }
    // Scales the direction, so a unit vector {0, -1, 0} gives a line of 15 along -y.
    TPoint3D GetMaszHilfslinie(const TPoint3D& Dir) override { return Dir * 15; }

    // Counts the rebuilds, on the footing that each one draws the lights once. The count goes up
    // before Step, so a rebuild that is made to fail right here is still counted.
    void DrawLights() override {
        ++rebuilds;
        Step("DrawLights");
        TBrakvikCustomGrafik::DrawLights();
    }
    void DrawSchiene() override {
        Step("DrawSchiene");
        TBrakvikCustomGrafik::DrawSchiene();
    }
    void DrawBewehrung() override {
        Step("DrawBewehrung");
        TBrakvikCustomGrafik::DrawBewehrung();
    }
    void DrawLasten() override {
        Step("DrawLasten");
        TBrakvikCustomGrafik::DrawLasten();
    }
    void DrawAnbauteile() override {
        Step("DrawAnbauteile");
        TBrakvikCustomGrafik::DrawAnbauteile();
    }
    void DrawSchrauben() override {
        Step("DrawSchrauben");
        TBrakvikCustomGrafik::DrawSchrauben();
    }
    void DrawMassketten() override {
        Step("DrawMassketten");
        TBrakvikCustomGrafik::DrawMassketten();
    }
    void DrawMasskettenLasten() override {
        Step("DrawMasskettenLasten");
        TBrakvikCustomGrafik::DrawMasskettenLasten();
    }
    // The concrete member through the builder, as the views do.
    void DrawBeton() override {
        Step("DrawBeton");
        TBrakvikCustomGrafik::DrawBeton();
        // The builder works on a local copy of the area. Position and rail are dereferenced below,
        // so this step relies on both being set when the rebuild gets here.
        TArea area = AreaBeton();
        CreateAnbauteil()->BuildBeton3D(*Position(), Providers().NewCon, *Rail(), area, Providers().AddPoly,
                                        Providers().AddLine, Providers().AddSolid,
                                        GetDrawDeckeWhenRippeUnten(), GetDrawDeckeWhenRippeSeite());
    }

    // Called before the base class draws, so a step that raises is listed as the last one but has
    // drawn nothing itself.
    void Step(const char* aName) {
        steps << QLatin1String(aName);
        if (raiseIn == QLatin1String(aName)) {
            // Cleared before the throw, so the error comes once and the next rebuild runs through.
            raiseIn.clear();
            throw EAssertionFailed(QStringLiteral("raised in ") + QLatin1String(aName));
        }
    }

    // Grows over the drawing's whole life; tests compare it before and after an action.
    int rebuilds = 0;
    // The step that is to raise; empty means none.
    QString raiseIn;
    // The names of the steps in the order they were reached, over several rebuilds until TakeSteps
    // empties the list.
    QStringList steps;
};

} // namespace positiondrawingharness

namespace {

// Copies the numbers, so a test can keep them across the next rebuild.
std::vector<double> Values(const TGenericDoubleList& aList) {
    std::vector<double> values;
    for (int i = 0; i < aList.Count(); ++i)
        values.push_back(aList[i]);
    return values;
}

// Lists each object before its children, depth first, in one flat list. Type 101 marks a group,
// and only groups are descended into. A null list adds nothing, and an object without an entity
// list counts 0 entities.
void Walk(TUniversalCADList* aList, std::vector<DrawnObject>& aResult) {
    for (int i = 0; aList && i < aList->Count(); ++i) {
        TUniversalCADObject* o = aList->Get(i);
        aResult.push_back(
            {o->Name(), o->SortOrder(), o->TypID() == 101, o->Entities() ? o->Entities()->Count() : 0});
        if (o->TypID() == 101) Walk(o->ChildList(), aResult);
    }
}

} // namespace

// Each harness owns its own drawing, while the material library is shared between them.
struct PositionDrawingHarness::Impl {
    std::unique_ptr<positiondrawingharness::TestPositionDrawing> drawing =
        createGrafik<positiondrawingharness::TestPositionDrawing>(nullptr, &GraphicMaterialLibrary());
};

PositionDrawingHarness::PositionDrawingHarness(const QString& aShotFolder)
    : FImpl(std::make_unique<Impl>()), FShotFolder(aShotFolder) {}

// Defined here because the unique_ptr can only delete Impl where that type is complete.
PositionDrawingHarness::~PositionDrawingHarness() = default;

void PositionDrawingHarness::SetPosition(const TZRBPosition* aPosition) {
    FImpl->drawing->SetPosition(aPosition);
}
void PositionDrawingHarness::SetShowMassketten(TShowMassketten aValue) {
    FImpl->drawing->SetShowMassketten(aValue);
}
TShowMassketten PositionDrawingHarness::ShowMassketten() const {
    return FImpl->drawing->ShowMassketten();
}
void PositionDrawingHarness::SetIsErgebnisGrafik(bool aValue) {
    FImpl->drawing->SetIsErgebnisGrafik(aValue);
}
void PositionDrawingHarness::SetGrafikansicht(TGrafikAnsicht aValue) {
    FImpl->drawing->SetGrafikansicht(aValue);
}
void PositionDrawingHarness::ReBuildAll() {
    FImpl->drawing->ReBuildAll();
}
void PositionDrawingHarness::RebuildIfPending() {
    FImpl->drawing->RebuildIfPending();
}
bool PositionDrawingHarness::RebuildPending() const {
    return FImpl->drawing->RebuildPending();
}
TDBRail* PositionDrawingHarness::Rail() const {
    return FImpl->drawing->Rail();
}
std::vector<double> PositionDrawingHarness::AnkerList() const {
    return Values(FImpl->drawing->AnkerList());
}
std::vector<double> PositionDrawingHarness::LastList() const {
    return Values(FImpl->drawing->LastList());
}
TArea PositionDrawingHarness::AreaBeton() const {
    return FImpl->drawing->AreaBeton();
}
TArea PositionDrawingHarness::AreaBewehrungFeld() const {
    return FImpl->drawing->AreaBewehrungFeld();
}
TArea PositionDrawingHarness::AreaBewehrungQuer() const {
    return FImpl->drawing->AreaBewehrungQuer();
}
TCustomLaststellung* PositionDrawingHarness::MaxLaststellung() const {
    return FImpl->drawing->MaxLaststellung();
}
TPoint3D PositionDrawingHarness::LastMaxPos() const {
    return FImpl->drawing->LastMaxPos();
}
std::vector<std::int32_t> PositionDrawingHarness::PriorityOrder() const {
    return FImpl->drawing->PriorityOrder();
}
std::vector<std::int32_t> PositionDrawingHarness::DontSelect() const {
    return FImpl->drawing->DontSelect();
}
std::unique_ptr<TCustomAnbauteil> PositionDrawingHarness::CreateAnbauteil() const {
    return FImpl->drawing->CreateAnbauteil();
}
double PositionDrawingHarness::GetSchraubenDurchmesser() const {
    return FImpl->drawing->GetSchraubenDurchmesser();
}
bool PositionDrawingHarness::GetDrawDeckeWhenRippeUnten() const {
    return FImpl->drawing->GetDrawDeckeWhenRippeUnten();
}
bool PositionDrawingHarness::GetDrawDeckeWhenRippeSeite() const {
    return FImpl->drawing->GetDrawDeckeWhenRippeSeite();
}
int PositionDrawingHarness::Rebuilds() const {
    return FImpl->drawing->rebuilds;
}
// Hands over the recorded steps and leaves the list empty, so each call returns what was drawn
// since the one before.
QStringList PositionDrawingHarness::TakeSteps() {
    return std::exchange(FImpl->drawing->steps, {});
}
// Stays armed until the step is reached, over several rebuilds if need be. A second call replaces
// the step, and a name that is never recorded has no effect.
void PositionDrawingHarness::RaiseOnceIn(const QString& aStep) {
    FImpl->drawing->raiseIn = aStep;
}

// Opens a construction for the arrows that a test adds directly; LastArrow reads from the
// document's current construction.
void PositionDrawingHarness::OpenConstruction(const QString& aName) {
    FImpl->drawing->AddConstruction(QStringLiteral("Test"), aName, 0, true);
}
void PositionDrawingHarness::AddPfeil(const TPoint3D& P, const TPoint3D& D, std::int32_t Length,
                                      std::int32_t ColInx) {
    FImpl->drawing->AddPfeil(P, D, Length, ColInx);
}
void PositionDrawingHarness::AddLastToleranz(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& dP2,
                                             std::int32_t Color) {
    FImpl->drawing->AddLastToleranz(P1, P2, dP2, Color);
}
DrawnArrow PositionDrawingHarness::LastArrow() const {
    TCAD_EntityList* list = FImpl->drawing->Document()->CurrentConstruction()->Entities();
    // Only the last entity is looked at. If it is not an arrow, or the construction has no entity
    // list, the caller gets a default DrawnArrow. The last value is the inverse of the option: an
    // arrow without eoNoLightning is reported as lit.
    const auto* arrow = list ? dynamic_cast<const TArrow_*>(list->GetItem(list->Count() - 1)) : nullptr;
    if (!arrow) return {};
    return {arrow->RadiusSchaft(), arrow->RadiusSpitze(), arrow->LengthSpitze(),
            arrow->LengthSchaft(), arrow->Segments(),     !arrow->EntityOptions().contains(eoNoLightning)};
}
TLastMassList PositionDrawingHarness::LastMassList() const {
    return FImpl->drawing->LastMassList();
}
// Looks only at groups named MasskettenLasten directly on the floor and at the constructions
// directly in them; anything nested deeper is not found.
std::vector<DrawnLabel> PositionDrawingHarness::Labels() const {
    std::vector<DrawnLabel> labels;
    TUniversalCADObject* floor = FImpl->drawing->Document()->CurrentFloor();
    for (int i = 0; floor && floor->ChildList() && i < floor->ChildList()->Count(); ++i) {
        TUniversalCADObject* group = floor->ChildList()->Get(i);
        if (group->Name() != QLatin1String("MasskettenLasten") || !group->ChildList()) continue;
        for (int k = 0; k < group->ChildList()->Count(); ++k) {
            TUniversalCADObject* c = group->ChildList()->Get(k);
            for (int e = 0; c->Entities() && e < c->Entities()->Count(); ++e)
                if (const auto* text = dynamic_cast<const TMText_*>(c->Entities()->GetItem(e)))
                    labels.push_back(
                        {c->Name(), c->SortOrder(), text->TextStr().section(QLatin1Char(';'), 1)});
        }
    }
    return labels;
}

// Empty when the document has no current floor. Group membership shows only in the order, a group
// standing right before its members.
std::vector<DrawnObject> PositionDrawingHarness::Floor() const {
    std::vector<DrawnObject> objects;
    if (TUniversalCADObject* floor = FImpl->drawing->Document()->CurrentFloor())
        Walk(floor->ChildList(), objects);
    return objects;
}

// Includes groups nested in other groups, in the order of Floor().
QStringList PositionDrawingHarness::Groups() const {
    QStringList names;
    for (const DrawnObject& o : Floor())
        if (o.group) names << o.name;
    return names;
}

SceneDump PositionDrawingHarness::Dump() const {
    return DumpScene(*FImpl->drawing->Document());
}

// Writes each light as one line of text, so that a test can compare whole setups as strings:
// style, position, direction, three attenuations, spot exponent and cut-off, three colours, and 1
// or 0 for shining.
QStringList PositionDrawingHarness::Lights() const {
    QStringList lines;
    // Rounds to six decimals and adds 0.0 to turn a negative zero into a plain one: -1e-9 rounds
    // to -0 and would otherwise print as "-0".
    auto n = [](double v) { return QString::number(std::round(v * 1e6) / 1e6 + 0.0, 'g', 10); };
    // A std::function, because the lambda has to call itself by name. It goes into every child
    // list, whereas Walk descends only into groups.
    std::function<void(TUniversalCADList*)> walk = [&](TUniversalCADList* aList) {
        for (int i = 0; aList && i < aList->Count(); ++i) {
            TUniversalCADObject* o = aList->Get(i);
            for (int k = 0; o->Entities() && k < o->Entities()->Count(); ++k) {
                const auto* light = dynamic_cast<const TLight_*>(o->Entities()->GetItem(k));
                if (!light) continue;
                const TPoint3D& p = light->P1();
                const TPoint3D& d = light->SpotDirection();
                // Each arg call fills the lowest numbers still open, so the order of the calls
                // fixes the order of the fields. Colours are padded to six hex digits: 255 becomes
                // 0000ff.
                lines << QStringLiteral("%1 (%2 %3 %4) (%5 %6 %7) %8 %9 %10 %11 %12 %13 %14 %15 %16")
                             .arg(int(light->LightStyle()))
                             .arg(n(p.x), n(p.y), n(p.z), n(d.x), n(d.y), n(d.z),
                                  n(light->ConstAttenuation()), n(light->LinearAttenuation()),
                                  n(light->QuadraticAttenuation()))
                             .arg(n(light->SpotExponent()), n(light->SpotCutOff()))
                             .arg(light->Ambient(), 6, 16, QLatin1Char('0'))
                             .arg(light->Diffuse(), 6, 16, QLatin1Char('0'))
                             .arg(light->Specular(), 6, 16, QLatin1Char('0'))
                             .arg(light->Shining() ? 1 : 0);
            }
            walk(o->ChildList());
        }
    };
    if (TUniversalCADObject* floor = FImpl->drawing->Document()->CurrentFloor()) walk(floor->ChildList());
    return lines;
}

// Adds up the hatches of all constructions with this name at any depth. The name is tested in the
// inner loop's condition, so an object with another name is skipped but its children are still
// searched.
int PositionDrawingHarness::Hatches(const QString& aConstruction) const {
    int hatches = 0;
    std::function<void(TUniversalCADList*)> walk = [&](TUniversalCADList* aList) {
        for (int i = 0; aList && i < aList->Count(); ++i) {
            TUniversalCADObject* o = aList->Get(i);
            for (int k = 0; o->Name() == aConstruction && o->Entities() && k < o->Entities()->Count(); ++k)
                hatches += dynamic_cast<const THatch_*>(o->Entities()->GetItem(k)) != nullptr;
            walk(o->ChildList());
        }
    };
    if (TUniversalCADObject* floor = FImpl->drawing->Document()->CurrentFloor()) walk(floor->ChildList());
    return hatches;
}

// Reads a store reached through a global instance, not one owned by this harness, so drawings
// alive at the same time share it.
bool PositionDrawingHarness::BasePoint(TPoint3D& aPoint) const {
    return TVeryImportantPoints::Instance().GetVIP(5, aPoint);
}

QImage PositionDrawingHarness::Render(int aWidth, int aHeight) {
    TCAD_Document& document = *FImpl->drawing->Document();
    TCAD_View* v = document.CurrentView();
    // Filled before the check for GL, so without a context the caller gets an all-white picture,
    // in which DrawnPixels counts 0.
    QImage picture(aWidth, aHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (!v->HasGL()) return picture;
    // Size and rotation come before ZoomAll, because the zoom has to fit the extents as seen from
    // this direction into a picture of this shape.
    v->SetSize(aWidth, aHeight);
    v->RotateAxis(rotX, -60);
    v->RotateAxis(rotZ, 200);
    FImpl->drawing->ZoomAll();
    document.DrawBitmap2(picture, 1.0, true);
    return picture;
}

// Creates missing parent folders too. The result of saving is not looked at: shots are for
// viewing, and the checks work on the image in memory.
void PositionDrawingHarness::SaveShot(const QImage& aImage, const QString& aName) const {
    QDir().mkpath(FShotFolder);
    aImage.save(FShotFolder + QLatin1Char('/') + aName + QStringLiteral(".png"));
}
