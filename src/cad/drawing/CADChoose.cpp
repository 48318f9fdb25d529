// The selection window and its list of chosen entities.
#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/CADEntity.h"

#include <algorithm>

// --- the chosen list

TCAD_ChooseList::~TCAD_ChooseList() {
    // Clearing unmarks the entities still listed, so they must outlive the list or have been taken
    // out with Forget.
    Clear();
}

// Stores the pointer without owning it and returns its index. A null entry is accepted, which is
// why the other methods test entries before using them.
std::int32_t TCAD_ChooseList::Add(TCAD_Entity* Entity) {
    FList.push_back(Entity);
    if (Entity) Entity->SetChoosed(true);
    return Count() - 1;
}

TCAD_Entity* TCAD_ChooseList::GetItem(std::int32_t Index) const {
    return Index >= 0 && Index < Count() ? FList[std::size_t(Index)] : nullptr;
}

void TCAD_ChooseList::SetItem(std::int32_t Index, TCAD_Entity* Value) {
    if (Index < 0 || Index >= Count()) return;
    TCAD_Entity*& entry = FList[std::size_t(Index)];
    // Unmarking the old entry before marking the new one leaves the entity marked when the same
    // one is assigned again.
    if (entry) entry->SetChoosed(false);
    entry = Value;
    if (entry) entry->SetChoosed(true);
}

std::int32_t TCAD_ChooseList::IndexOf(const TCAD_Entity* Entity) const {
    const auto it = std::find(FList.begin(), FList.end(), Entity);
    return it == FList.end() ? -1 : std::int32_t(it - FList.begin());
}

void TCAD_ChooseList::Delete(std::int32_t Index) {
    if (Index < 0 || Index >= Count()) return;
    TCAD_Entity* entity = FList[std::size_t(Index)];
    // The entry leaves the list before its mark is cleared, so code reacting to SetChoosed already
    // sees the shortened list.
    FList.erase(FList.begin() + Index);
    if (entity) entity->SetChoosed(false);
}

void TCAD_ChooseList::Remove(const TCAD_Entity* Entity) {
    // An entity that is not listed gives -1, which Delete ignores.
    Delete(IndexOf(Entity));
}

void TCAD_ChooseList::Clear() {
    // Going from the back keeps the remaining indices valid and saves moving entries on each
    // erase.
    for (std::int32_t i = Count() - 1; i >= 0; --i)
        Delete(i);
}

void TCAD_ChooseList::NotifyChangeAllEntities() {
    // Walks a copy, so the loop's iterators stay valid if a notified entity changes the list.
    for (TCAD_Entity* entity : std::vector<TCAD_Entity*>(FList))
        if (entity) entity->NotifyChange(nullptr);
}

void TCAD_ChooseList::Move_AllEntities(const TPoint3D& Relativ) {
    for (TCAD_Entity* entity : std::vector<TCAD_Entity*>(FList))
        if (entity) entity->Move_(Relativ);
}

// Drops every entry for the entity by comparing pointers only. Unlike Remove, it never calls into
// the entity, so the mark stays as it is.
void TCAD_ChooseList::Forget(const TCAD_Entity* Entity) {
    FList.erase(std::remove(FList.begin(), FList.end(), Entity), FList.end());
}

// --- the selection window

TCAD_Choose::TCAD_Choose(TCAD_Document* ADocument)
    : TCustomZoomRect(ADocument), FChooseSelection(std::make_unique<TCAD_ChooseList>()) {}

TCAD_Choose::~TCAD_Choose() = default;

void TCAD_Choose::SetChooseSelection(std::unique_ptr<TCAD_ChooseList> Value) {
    // Null is ignored, so ChooseFenster still has a list to dereference. Replacing the list
    // destroys the old one, which unmarks its entities.
    if (Value) FChooseSelection = std::move(Value);
}

void TCAD_Choose::ChooseFenster_Start() {
    FChoose_Status = csWindow_FROM;
}

// Takes one corner per call: the first is stored and moves the state to csWindow_TO, the second
// runs the search and ends the mode. In csNothing a point has no effect.
void TCAD_Choose::ChooseFenster_Point(const TPoint3D& P1) {
    switch (FChoose_Status) {
    case csNothing:
        break;
    case csWindow_FROM:
        FP1 = P1;
        FZoomRect->ZoomStartPoint = RoundedPixel(P1);
        FChoose_Status = csWindow_TO;
        break;
    case csWindow_TO:
        // A window without width or height is not searched and the chosen list stays as it was,
        // but the mode still ends.
        if (P1.x != FP1.x && P1.y != FP1.y) ChooseFenster(RoundedPixel(FP1), RoundedPixel(P1));
        ChooseFenster_Stop();
        break;
    }
}

void TCAD_Choose::ChooseFenster(TPoint P1, TPoint P2) {
    const TFangContextInfo context = SearchContext();
    // The drag direction picks the rule: from X 300 to 120 takes entities the window touches, from
    // 120 to 300 only those inside it.
    const bool touching = P2.X < P1.X;
    TUniversalCADList& tree = *FDocument->Floors;
    TCAD_ChooseList& chosen = *FChooseSelection;
    const TIntegerList& selected = FDocument->Fang->SelectedConstr;
    // With no selected objects the whole tree is searched and replaces the previous choice.
    // Otherwise only the selected objects are searched, and the list is not cleared here first.
    if (selected.Count() == 0) {
        chosen.Clear();
        if (touching)
            tree.FindEntities_TouchedRect(context, P1, P2, chosen);
        else
            tree.FindEntities_InsideRect(context, P1, P2, chosen);
        return;
    }
    // Runs the given search on each selected object; IDs the tree cannot resolve are skipped.
    const auto eachSelected = [&](auto walk) {
        for (int i = 0; i < selected.Count(); ++i)
            if (TUniversalCADObject* object = tree.SearchObjectByID(selected.Get(i), false)) walk(*object);
    };
    if (touching)
        eachSelected([&](TUniversalCADObject& o) { o.FindEntities_TouchedRect(context, P1, P2, chosen); });
    eachSelected([&](TUniversalCADObject& o) { o.FindEntities_InsideRect(context, P1, P2, chosen); });
}

void TCAD_Choose::ChooseFenster_Stop() {
    FChoose_Status = csNothing;
    FZoomRect->Enddrag();
    // There may be no current view, and the state and the zoom rectangle are reset regardless.
    if (TCAD_View* view = FDocument->CurrentView()) {
        view->SetViewStatus(vsNothing);
        view->Invalidate();
    }
}

void TCAD_Choose::ChooseCancel() {
    // Stopping only while a window is pending keeps a cancel in the idle state from resetting the
    // view's status.
    if (FChoose_Status == csWindow_FROM || FChoose_Status == csWindow_TO) ChooseFenster_Stop();
    FChoose_Status = csNothing;
}

void TCAD_Choose::HandleMouseDown(const void*, Qt::MouseButton Button, const TShiftState&, int X, int Y,
                                  bool& Handled) {
    if (Button != Qt::LeftButton) return;
    // Handled is set only for clicks that supply a corner; for others it keeps the caller's value.
    if (FChoose_Status != csWindow_FROM && FChoose_Status != csWindow_TO) return;
    ChooseFenster_Point({double(X), double(Y), 0});
    Handled = true;
}

void TCAD_Choose::HandleMouseMove(const void*, const TShiftState&, int X, int Y, bool& Handled) {
    // The rectangle follows the mouse only once the first corner is set, since before that it has
    // no start point.
    if (FChoose_Status != csWindow_TO) return;
    PrepareZoomrect({X, Y});
    Handled = true;
}
