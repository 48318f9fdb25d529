// Selection, highlighting and the view commands of the position drawing.
#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/MouseInteraction.h"
#include "cad/drawing/UniversalCAD.h"
#include "graphic/FangPriorities.h"
#include "graphic/PositionViewData.h"
#include "graphic/ViewOrientation.h"
#include "graphic/ZRBCustomGraphic.h"

#include <algorithm>

namespace {
// The cursor ids of the program's cursor table that the hover shows (the CAD viewer resolves them).
constexpr std::int16_t crDefault = 0;
constexpr std::int16_t crHandPoint = -21;

constexpr std::int32_t soTensionStirrups = DrawingParts::BewehrungZug.SortOrder;
constexpr std::int32_t soEdgeReinforcement = DrawingParts::RegularY.SortOrder;
constexpr std::int32_t soLoadArrows = DrawingParts::LoadArrowSortOrder;
// The tolerance ranges and auxiliary lines a zoom to a group leaves out.
constexpr std::int32_t soToleranz = DrawingParts::LastenZugToleranz.SortOrder,
                       soHilfslinien = DrawingParts::Hilfslinien.SortOrder;

bool Contains(const std::vector<std::int32_t>& aList, std::int32_t aValue) {
    return std::find(aList.begin(), aList.end(), aValue) != aList.end();
}
} // namespace

// Fills the priorities in the order of FPriorityOrder and hooks the mouse into the document. Both
// handlers capture this, so the document must not call them once the drawing is gone.
void TBrakvikCustomGrafik::InitSelection() {
    FPriorities = std::make_shared<TFangPriorities>();
    for (std::int32_t sortOrder : FPriorityOrder)
        FPriorities->AddSortOrder(sortOrder);
    TCAD_Document& document = *Document();
    document.Zoom->MouseInteraction().EnablePan(Qt::LeftButton);
    document.OnMouseDown = [this](const void* Sender, Qt::MouseButton Button, TShiftState Shift, int X,
                                  int Y) { DoMouseDown(Sender, Button, Shift, X, Y); };
    document.OnMouseMoving = [this](const void* Sender, TShiftState Shift, int X, int Y) {
        DoMouseMoving(Sender, Shift, X, Y);
    };
}

// Without a channel position the view keeps the rotation it has.
void TBrakvikCustomGrafik::SetViewRotation() {
    if (const auto position = positionview::ChannelPositionOf(Position()))
        vieworientation::ApplyRotation(*Document()->CurrentView(), vieworientation::BaseRotation(*position));
}

// Turns the raw hits of a click into at most the constructions that may be selected, then reports
// the click. The base runs first; after that the ids are looked up in the current floor, several
// hits are narrowed by priority, blocked ones are dropped, and the selection list is written anew.
void TBrakvikCustomGrafik::ConstructionsSelected(const void* Sender) {
    TZeltorCustomGrafik::ConstructionsSelected(Sender);
    // Without a click handler the selection stays as the base left it, with no priorities and no
    // blocked sort orders applied.
    if (!FOnConstructionClicked) return;
    TCAD_Document& document = *Document();
    // A reference to the list the document itself uses, so clearing and refilling it below changes
    // the real selection.
    TIntegerList& selected = document.Fang->SelectedConstr;
    std::vector<TUniversalCADObject*> hits;
    const TUniversalCADObject* floor = document.CurrentFloor();
    if (const TUniversalCADList* tree = floor ? floor->ChildList() : nullptr)
        for (int i = 0; i < selected.Count(); ++i)
            if (TUniversalCADObject* object = tree->SearchObjectByID(selected[i], false))
                hits.push_back(object);
    // Cleared only after the loop above has read the ids. An id that was not found in the floor's
    // tree is thereby dropped from the selection.
    selected.Clear();

    std::vector<TUniversalCADObject*> examined;
    // A single hit needs no priorities. Several hits count only if ResolvePriorities returns true;
    // otherwise examined stays empty and the selection remains cleared.
    if (hits.size() == 1 || (hits.size() > 1 && FPriorities->ResolvePriorities(&hits))) examined = hits;
    // Runs over the copy, because the body erases from hits and would otherwise invalidate its own
    // iteration.
    for (TUniversalCADObject* construction : examined) {
        const TUniversalCADObject* parent = construction->ParentObject();
        // A construction is blocked by its own sort order or by that of its direct parent;
        // ancestors further up are not asked.
        if (Contains(FDontSelect, construction->SortOrder()) ||
            (parent && Contains(FDontSelect, parent->SortOrder())))
            std::erase(hits, construction);
        else
            selected.NewItem(construction->ID());
    }
    if (examined.empty()) return; // then the hit list holds none or several constructions
    // Read before the highlight, whose rebuild of a stale drawing frees the constructions.
    const std::int32_t clicked = examined.back()->SortOrder();
    // By now hits holds just the constructions that passed the block list, so the highlight needs
    // exactly one selectable hit.
    if (hits.size() == 1 && hits.front()->SortOrder() == soTensionStirrups)
        HighlightConstuction(soTensionStirrups);
    // The handler hears of blocked constructions too: a click on a single blocked one leaves hits
    // and the selection empty, yet its sort order is reported. With several examined, the last
    // one's sort order is passed.
    FOnConstructionClicked(clicked, FLastMassList);
}

// The rebuild comes first, so that the highlight marks constructions of the current drawing and
// not ones about to be freed. It happens even if the sort order turns out to be blocked.
void TBrakvikCustomGrafik::HighlightConstuction(std::int32_t aSortOrder) {
    RebuildIfPending();
    if (Contains(FDontSelect, aSortOrder)) return;
    HighlightConstructions(aSortOrder);
}

void TBrakvikCustomGrafik::UnSelect(bool aInvalidate) {
    TZeltorCustomGrafik::UnSelect(aInvalidate);
    RebuildIfPending();
}

// ---- zoom commands

namespace {
// Every construction of the sort orders anywhere in the current floor's tree, appended in that order.
void CollectAll(TCustomGrafik& g, std::initializer_list<std::int32_t> aSortOrders,
                TCustomGrafik::TConstructionRecords& aResult) {
    const TUniversalCADObject* floor = g.Document()->CurrentFloor();
    if (!floor) return;
    for (std::int32_t sortOrder : aSortOrders)
        g.CollectConstructions(sortOrder, floor->ChildList(), &aResult, 1, true);
}

// The children of the first group of the sort order, without tolerance ranges and auxiliary lines.
void CollectGroup(TCustomGrafik& g, std::int32_t aSortOrder, TCustomGrafik::TConstructionRecords& aResult) {
    // Gathered in a list of its own, so the filter touches only this group and not the records
    // aResult already holds.
    TCustomGrafik::TConstructionRecords group;
    g.CollectGroupConstructions(aSortOrder, 1, &group);
    for (const TCustomGrafik::TConstructionRecord& record : group) {
        const std::int32_t sortOrder = record.Construction->SortOrder();
        if (sortOrder != soToleranz && sortOrder != soHilfslinien) aResult.push_back(record);
    }
}

// The first construction of the sort order on each level of the current floor's tree.
void CollectFirstPerLevel(TCustomGrafik& g, std::int32_t aSortOrder,
                          TCustomGrafik::TConstructionRecords& aResult) {
    // The 0 asks for the first match on each level, where CollectAll passes 1 to get all of them.
    if (const TUniversalCADObject* floor = g.Document()->CurrentFloor())
        g.CollectConstructions(aSortOrder, floor->ChildList(), &aResult, 0, true);
}

// Writes the chains (a result drawing keeps its own), rebuilds a stale drawing, then zooms to what aCollect
// finds; nothing found leaves the view.
template <class Collect>
void ZoomCommand(TBrakvikCustomGrafik& g, TShowMassketten aChains, Collect aCollect) {
    // The chains are set before the rebuild so that the rebuild can take them in. Collecting has
    // to wait until after it, since the records point to constructions that a rebuild frees.
    g.SetShowMassketten(aChains);
    g.RebuildIfPending();
    TCustomGrafik::TConstructionRecords found;
    aCollect(found);
    g.ZoomToConstructions(found);
}
} // namespace

// Fits the whole drawing, so nothing is collected and ZoomCommand is not used. UnSelect(false)
// clears the selection before the zoom.
void TBrakvikCustomGrafik::ZoomBeton() {
    SetShowMassketten({smBeton, smRest});
    RebuildIfPending();
    UnSelect(false);
    ZoomAll();
}

void TBrakvikCustomGrafik::ZoomBewehrungQuer() {
    ZoomCommand(*this, {smBeton, smRest}, [this](TConstructionRecords& found) {
        CollectFirstPerLevel(*this, soEdgeReinforcement, found);
    });
}

void TBrakvikCustomGrafik::ZoomBewehrungZug() {
    ZoomCommand(*this, {smBeton, smRest}, [this](TConstructionRecords& found) {
        CollectFirstPerLevel(*this, soTensionStirrups, found);
    });
}

void TBrakvikCustomGrafik::ZoomBracket() {
    ZoomCommand(*this, {smBracket}, [this](TConstructionRecords& found) {
        // 505 is taken as a group, so its tolerance ranges and auxiliary lines drop out. The sort
        // orders passed to CollectAll are not filtered this way.
        CollectGroup(*this, 505, found);
        CollectAll(*this, {510, 535, 536, 537, 538, 539, 540, 541, 542, 544, 509}, found);
    });
}

void TBrakvikCustomGrafik::ZoomLasten() {
    ZoomCommand(*this, {smLasten}, [this](TConstructionRecords& found) {
        CollectGroup(*this, DrawingParts::Lasten.SortOrder, found);
        CollectAll(*this, {510, 545, 546, 547, 548, 549, 540, 509}, found);
    });
}

// Zooms to one load: its arrow and the dimensions that belong to it. Each load's arrow has its own
// sort order, counted up from soLoadArrows, so index 2 looks for soLoadArrows + 2.
void TBrakvikCustomGrafik::ZoomAndHighlightLast(std::int32_t aLastIndex) {
    ZoomCommand(*this, {smLasten}, [this, aLastIndex](TConstructionRecords& found) {
        CollectAll(*this, {soLoadArrows + aLastIndex}, found);
        const TUniversalCADObject* floor = Document()->CurrentFloor();
        if (!floor) return;
        // ZoomCommand calls this after the rebuild, so the list is read in its state for the
        // current drawing. Several entries may carry the same load index, and each adds its
        // constructions.
        for (const auto& [key, lastMass] : FLastMassList)
            if (lastMass.LastIndex == aLastIndex)
                CollectConstructions(lastMass.SortOrder, floor->ChildList(), &found, 1, true);
    });
}

void TBrakvikCustomGrafik::ZoomSchiene() {
    ZoomCommand(*this, {smSchiene, smBeton, smRest}, [this](TConstructionRecords& found) {
        CollectAll(*this, {506, 509, 511, 521, 522, 523}, found);
    });
}

// ---- start view, pan and orbit, mouse

void TBrakvikCustomGrafik::DoRotateOrigin(const void*) {
    TCAD_Document& document = *Document();
    // Ends a zoom in progress before the view matrix is replaced under it.
    document.Zoom->Zoom_Cancel();
    TCAD_View& view = *document.CurrentView();
    // The matrix is reset first because the rotations are applied to the view as it stands;
    // without this, each call would add its turns to the user's orbit. ZoomAll follows the
    // rotation, since the extent to fit depends on the turned view.
    view.Reset_Matrix();
    SetViewRotation();
    ZoomAll();
    view.Invalidate();
}

void TBrakvikCustomGrafik::EnablePanMode(bool aValue) {
    TZeltorCustomGrafik::EnablePanMode(aValue);
    // Switching the mode off sets rpsNone whatever was active before, so a caller changing from
    // pan to rotate must switch the old mode off before it switches the new one on.
    FRotatePanStatus = aValue ? rpsPan : rpsNone;
}

void TBrakvikCustomGrafik::EnableRotateMode(bool aValue) {
    TZeltorCustomGrafik::EnableRotateMode(aValue);
    FRotatePanStatus = aValue ? rpsRotate : rpsNone;
}

void TBrakvikCustomGrafik::DoMouseDown(const void*, Qt::MouseButton, TShiftState, int X, int Y) {
    FMouseX = X;
    FMouseY = Y;
}

// Shows the hand over a construction and the default cursor elsewhere. While a pan or rotate mode
// is on, or an interaction is running, the cursor is left alone.
void TBrakvikCustomGrafik::DoMouseMoving(const void*, TShiftState, int X, int Y) {
    TCAD_Document& document = *Document();
    TMouseInteraction& interaction = document.Zoom->MouseInteraction();
    if (FRotatePanStatus != rpsNone || interaction.CurrentState() != csNone) return;
    const std::int16_t cursor = document.Fang->IsConstructionAtPoint(X, Y, nullptr) ? crHandPoint : crDefault;
    // Mouse moves arrive in quick succession, so the cursor is updated only when it really
    // changes.
    if (cursor == interaction.CursorDefault) return;
    interaction.CursorDefault = cursor;
    interaction.UpdateCursor();
}
