/*
 * Keeps the data derived from one design position and redraws the whole document from it. Setters
 * only store a value and raise the stale flag; RebuildIfPending then runs ReBuildAll, which
 * empties the current floor, derives channel, anchors and loads, and runs the draw steps one after
 * another. The steps share the position, the channel and the lists as members and rely on that
 * order, several of them dereferencing position and channel unchecked. Between a setter and the
 * next rebuild the derived data still belong to the former state.
 */
#include "graphic/ZRBCustomGraphic.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/CADEntityList.h"
#include "cad/scene/GLLightSource.h"
#include "foundation/DoubleList.h"
#include "graphic/GeneralBracket.h"
#include "graphic/PositionDrawingData.h"
#include "platform/RuntimeErrors.h"

namespace {
void Fill(TGenericDoubleList& aList, const std::vector<double>& aValues) {
    aList.Clear();
    for (double value : aValues)
        aList.Add(value);
}

// The fixed set of a result drawing; SetShowMassketten puts it in place of whatever a caller asks
// for.
const TShowMassketten ErgebnisMassketten{smLasten, smBeton, smBracket};
} // namespace

TBrakvikCustomGrafik::TBrakvikCustomGrafik(QWidget* aParentPanel, const TGLMaterialLibrary* aMathLib)
    : TZeltorCustomGrafik(aParentPanel, aMathLib), FShowMassketten{smBeton, smRest},
      FAnkerList(std::make_unique<TGenericDoubleList>()), FLastList(std::make_unique<TGenericDoubleList>()),
      FProviders(std::make_unique<TGrafikProviders>(*this)) {
    // Later entries outrank earlier ones, so the order of these numbers is what decides between
    // overlapping snap candidates.
    FPriorityOrder = {507, 508, 501, 502, 503, 504, 401, 402, 403, 512,
                      513, 514, 506, 511, 509, 505, 518, 519, 510};
    // Appends 13 sort orders to the 19 above, which gives these the highest ranks, 532 the top
    // one.
    for (std::int32_t so = 520; so <= 532; ++so)
        FPriorityOrder.push_back(so);
    // These sort orders also stand in the priority list; being listed here is what keeps them from
    // being selected.
    FDontSelect = {505, 518, 519, 510, 532};
    // Has to come after both lists are filled, since it builds the snap priorities from
    // FPriorityOrder.
    InitSelection();
}

TBrakvikCustomGrafik::~TBrakvikCustomGrafik() = default;

// ---- properties

void TBrakvikCustomGrafik::SetPosition(const TZRBPosition* Value) {
    if (Value)
        FPosition.emplace(*Value);
    else
        FPosition.reset();
    // Set without comparing, so handing in the same position again after changing it is enough to
    // get a redraw. Rail, anchor and load data stay those of the former position until then.
    FRebuildPending = true;
}

void TBrakvikCustomGrafik::SetShowMassketten(TShowMassketten Value) {
    // Replaced before the comparison, so on a result drawing that already has the fixed set a call
    // with any other set causes no rebuild.
    if (FIsErgebnisGrafik) Value = ErgebnisMassketten;
    if (Value == FShowMassketten) return;
    FShowMassketten = Value;
    FRebuildPending = true;
}

void TBrakvikCustomGrafik::SetIsErgebnisGrafik(bool Value) {
    if (Value == FIsErgebnisGrafik) return;
    FIsErgebnisGrafik = Value;
    // The flag is already switched at this point, which the setter depends on: when turning on,
    // the set passed here is replaced by ErgebnisMassketten. When turning off, the loads are
    // included, unlike in the set the constructor starts with.
    SetShowMassketten(Value ? TShowMassketten{smBeton} : TShowMassketten{smLasten, smBeton, smRest});
    // Needed even if the set came out unchanged, because the load positions themselves depend on
    // the result flag.
    FRebuildPending = true;
}

bool TBrakvikCustomGrafik::GetDrawMassLinienUnten() {
    return false;
}

bool TBrakvikCustomGrafik::LoadLabelsAcrossTheFace() {
    return false;
}

// ---- the rebuild

void TBrakvikCustomGrafik::ReBuildAll() {
    // Clearing comes first and unconditionally, so a drawing that loses its position or whose
    // channel is not found ends up empty and still counts as up to date.
    ClearDrawing();
    FLastMaxPos = {0, 0, 0};
    InitDrawingData();
    // A channel is looked up only for an existing position, so this one test also vouches for
    // FPosition in all the steps below.
    if (FRail) {
        InitAreas();
        DrawLights();
        DrawSchiene();
        DrawBewehrung();
        DrawLasten();
        DrawAnbauteile();
        DrawSchrauben();
        DrawMassketten();
        // Load labels need both the smLasten entry and a 3D or front view; the side and result
        // views go without them here.
        if (FShowMassketten.contains(smLasten) && (FGrafikAnsicht == gr3D || FGrafikAnsicht == gr2DOben))
            DrawMasskettenLasten();
        DrawBeton();
    }
    FRebuildPending = false;
}

void TBrakvikCustomGrafik::RebuildIfPending() {
    if (FRebuildPending) ReBuildAll();
}

void TBrakvikCustomGrafik::ClearDrawing() {
    CancelPendingZoom();
    if (TUniversalCADObject* floor = Document()->CurrentFloor())
        if (TUniversalCADList* children = floor->ChildList()) children->Clear();
    TVeryImportantPoints::Instance().Clear();
}

void TBrakvikCustomGrafik::InitDrawingData() {
    // The channel must be found first, since the anchor positions are computed from it.
    InitRail();
    InitAnkerList();
    InitLastList();
}

void TBrakvikCustomGrafik::InitRail() {
    FRail = FPosition ? positiondrawing::FindRail(FPosition->Position()) : nullptr;
}

void TBrakvikCustomGrafik::InitAnkerList() {
    FAnkerList->Clear();
    if (FPosition && FRail)
        Fill(*FAnkerList, positiondrawing::AnchorPositions(*FRail, FPosition->Position()));
}

void TBrakvikCustomGrafik::InitLastList() {
    FLastList->Clear();
    // Reset up front so that without a position no pointer from the former one survives.
    FMaxLaststellung = nullptr;
    if (FPosition)
        Fill(*FLastList,
             positiondrawing::LoadPositions(FPosition->Position(), FIsErgebnisGrafik, FMaxLaststellung));
}

// Dereferences position and channel unchecked; call it only once InitRail has found a channel, as
// ReBuildAll does.
void TBrakvikCustomGrafik::InitAreas() {
    const positiondrawing::TDrawingAreas areas = positiondrawing::Areas(FPosition->Position(), *FRail);
    FAreaBeton = areas.Beton;
    FAreaBewehrungFeld = areas.BewehrungFeld;
    FAreaBewehrungQuer = areas.BewehrungQuer;
}

// ---- for the views

std::unique_ptr<TCustomAnbauteil> TBrakvikCustomGrafik::CreateAnbauteil() const {
    return FPosition ? positiondrawing::CreateAnbauteil(FPosition->Position()) : nullptr;
}

// Chosen anew at each call from the current position and the channel of the last rebuild; 0 if
// either is absent.
double TBrakvikCustomGrafik::GetSchraubenDurchmesser() const {
    return FPosition && FRail ? positiondrawing::ChooseBolt(*FRail, FPosition->Position()).Diameter : 0;
}

bool TBrakvikCustomGrafik::GetDrawDeckeWhenRippeUnten() const {
    return FPosition && FPosition->DrawDeckeWhenRippeUnten();
}

bool TBrakvikCustomGrafik::GetDrawDeckeWhenRippeSeite() const {
    return FPosition && FPosition->DrawDeckeWhenRippeSeite();
}

// ---- the draw steps

TUniversalCADObject* TBrakvikCustomGrafik::OpenGroup(const QString& aName, std::int32_t aSortOrder) {
    TUniversalCADObject* floor = Document()->CurrentFloor();
    if (!floor) throw EAssertionFailed(QStringLiteral("The drawing has no current floor"));
    // The child list has to be prepared before ChildList() is dereferenced in the next step.
    floor->PrepareChildList();
    TUniversalCADObject* group = floor->ChildList()->NewGroup(aName);
    if (aSortOrder != 0) group->SetSortOrder(aSortOrder);
    return group;
}

// The light directions are normalised here, so only their ratios count: (0,-1,-2) becomes about
// (0,-0.447,-0.894).
void TBrakvikCustomGrafik::DrawLights() {
    AddConstruction(DrawingParts::Light.QName(), QStringLiteral("Light1"), 0, false);
    AddLight({0, 0, 800}, TPoint3D{0, 0, -1}.Normalize(), 0.007f, 0, 60, 0, 1.0f, clWhite, clWhite, clWhite,
             lsOmni);
    AddLight({-300, 400, 800}, TPoint3D{0, -1, -2}.Normalize(), 0, 0, 60, 0, 0, clWhite, clWhite, clWhite,
             lsParallel);
}

void TBrakvikCustomGrafik::DrawBeton() {
    OpenGroup(DrawingParts::Beton.QName(), 0);
}

void TBrakvikCustomGrafik::DrawMassketten() {
    OpenGroup(DrawingParts::Massketten.QName(), DrawingParts::Massketten.SortOrder);
}

void TBrakvikCustomGrafik::DrawLasten() {
    // Exactly 1000 loads still pass and 1001 throw. The check runs before the group is opened, and
    // the exception ends the rebuild with the drawing still marked stale.
    if (FLastList->Count() > MaxLasten)
        throw EAssertionFailed(QStringLiteral(
            "Es gibt zuviele Lasten. SortOrders soLasten_Start und soLasten_End entsprechend anpassen."));
    OpenGroup(DrawingParts::Lasten.QName(), DrawingParts::Lasten.SortOrder);
    {
        // The inner block frees the builder before the named point is written. The lambdas bind
        // this drawing's own arrow, range and end-mark methods, and GetMaszHilfslinie reaches the
        // concrete view's override through them.
        const std::unique_ptr<TCustomAnbauteil> builder = CreateAnbauteil();
        builder->BuildLasten(
            *FPosition, *FRail, *FLastList,
            [this](const TPoint3D& P, const TPoint3D& D, std::int32_t L, std::int32_t C) {
                AddPfeil(P, D, L, C);
            },
            [this](const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& dP2, std::int32_t C) {
                AddLastToleranz(P1, P2, dP2, C);
            },
            FProviders->AddLine, [this](const TPoint3D& Dir) { return GetMaszHilfslinie(Dir); },
            FProviders->NewCon, FProviders->AddRoundArrow);
    }
    // ClearDrawing has emptied the shared table, so key 5 must be entered again at each rebuild.
    TVeryImportantPoints::Instance().AddVIP(5, FPosition->LastMassBasePoint());
}

void TBrakvikCustomGrafik::DrawAnbauteile() {
    AddConstruction(DrawingParts::Anbauteile.QName(), DrawingParts::Anbauteil1.QName(),
                    DrawingParts::Anbauteil1.SortOrder, DrawingParts::Anbauteil1.Shellfang);
    const positiondrawing::TBoltChoice bolt = positiondrawing::ChooseBolt(*FRail, FPosition->Position());
    const double w = TPositionGrafik::GetScrewWidth(bolt.ScrewType, bolt.Diameter).GetValueIn(lu_mm);
    const std::unique_ptr<TCustomAnbauteil> builder = CreateAnbauteil();
    // The two-rail builder needs more than the common call offers: a hatch function, the document
    // and the bolt width. The cast picks its wider overload; other builders take the common one.
    if (auto* twoRails = dynamic_cast<TGeneralBracketTwoRails*>(builder.get())) {
        TUniversalCADObject* construction = Document()->CurrentConstruction();
        construction->PrepareEntityList();
        TCAD_EntityList* entities = construction->Entities();
        // Captures the bare entity list of the current construction, so the function is meant for
        // use during the build call below and must not be kept beyond the life of that
        // construction.
        const TAddHatchFunc addHatch = [entities](std::uint8_t LW, double LineTypeScale_,
                                                  std::uint8_t Visibility_, const TPoint3D& Extrusion_,
                                                  const QString& Namestr, double Angle_, const TPoint3D& P1_,
                                                  std::uint8_t Solidfill_) {
            return entities->AddHatch(LW, LineTypeScale_, Visibility_, Extrusion_, Namestr, Angle_, P1_,
                                      Solidfill_);
        };
        twoRails->BuildAnbauteil(*FPosition, *FRail, *FLastList, FProviders->AddPoly, FProviders->AddCircle,
                                 addHatch, Document(), w);
    } else {
        builder->BuildAnbauteil(*FPosition, *FRail, *FLastList, FProviders->AddPoly, FProviders->AddCircle);
    }
}
