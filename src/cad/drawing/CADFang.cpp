// The snap and pick tool: the delayed snap search and its marker, picking constructions by click, ID and
// window, and the selection's events.
#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/CADEntity.h"
#include "cad/entities/CADEntityList.h"
#include "cad/scene/CADEngineGlobals.h"

#include <GL/gl.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {
// Tested against OSMode in SnapSearch: a mode of 33 (32 + 1) includes the intersection step, 31
// does not. RenderFangPoint uses the same value as a marker tag.
constexpr int IntersectionBit = 32;

// The first object of a child list; none for an empty or missing list.
TUniversalCADObject* FirstChild(const TUniversalCADObject* object) {
    TUniversalCADList* children = object->ChildList();
    return children && children->Count() > 0 ? children->Get(0) : nullptr;
}

// A pick failure: the caller beeps and answers False.
struct PickFailure {};
} // namespace

TCAD_Fang::TCAD_Fang(TCAD_Document* ADocument)
    : TCustomZoomRect(ADocument), FFangTimer(std::make_unique<QTimer>()) {
    // FangMouseMove restarts this single-shot timer, so while the mouse moves the search is put
    // off until the pointer has rested for 200 ms.
    FFangTimer->setInterval(200);
    FFangTimer->setSingleShot(true);
    // The connection has no receiver object and captures this, so it must end with the timer,
    // which the destructor frees.
    QObject::connect(FFangTimer.get(), &QTimer::timeout, [this] { SnapSearch(); });
    Beep = [] { QApplication::beep(); };
    BindListEvents(SelectedConstr);
    BindListEvents(HighlightedConstr);
}

// The list handlers go first: the Clear calls below would otherwise notify entity lists and
// repaint through the document during teardown.
TCAD_Fang::~TCAD_Fang() {
    for (TIntegerList* list : {&SelectedConstr, &HighlightedConstr}) {
        list->OnChange = nullptr;
        list->OnNewItem = nullptr;
        list->OnDeleting = nullptr;
    }
    FFangTimer->stop();
    FFangTimer.reset();
    HighlightedConstr.Clear();
    SelectedConstr.Clear();
    OnConstructionsSelected = nullptr;
    OnFangPoint = nullptr;
}

// Both ID lists get the same handlers: a change repaints the view, and an added or removed ID
// notifies the entity lists of the object behind it.
void TCAD_Fang::BindListEvents(TIntegerList& list) {
    list.OnChange = [this](TIntegerList::Sender*) {
        if (FDocument && FDocument->CurrentView()) FDocument->CurrentView()->Invalidate();
    };
    const auto rebuild = [this](TIntegerList::Sender* sender, int index) {
        if (!FDocument || !FDocument->Floors) return;
        // The ID is read from the list by index, so this relies on the events arriving while the
        // item is in the list, after insertion and before removal.
        NotifyObjectEntityLists(FDocument->Floors->SearchObjectByID(sender->Get(index), false));
    };
    list.OnNewItem = rebuild;
    list.OnDeleting = [rebuild](TIntegerList::Sender* sender, int index, bool& allow) {
        rebuild(sender, index);
        // Deleting is permitted in every case; the event serves only as a notification here.
        allow = true;
    };
}

// Only the change to ftEntities drops the selected constructions. Setting the current value again
// returns early and keeps them.
void TCAD_Fang::SetSearchType(TCADSearch_Type value) {
    if (value == FSearchType) return;
    FSearchType = value;
    if (value == ftEntities) SelectedConstr.Clear();
}

// Starts the timer whatever OSMode says, so one search runs at the last recorded mouse position
// even if the mouse stays still.
void TCAD_Fang::DrawStart() {
    FFangState = fsExpectPoint;
    FPunktGefangen = false;
    CurrentDrawEntity = nullptr;
    FFangTimer->start();
}

void TCAD_Fang::DrawStop() {
    CurrentDrawEntity = nullptr;
    FPunktGefangen = false;
    // A search still pending would otherwise set the caught flag again after drawing has ended.
    FFangTimer->stop();
    FFangState = fsNothing;
}

// The position is recorded even with snapping off, because MousePoint reads it too. Only the
// delayed search depends on OSMode.
void TCAD_Fang::FangMouseMove(int Maus_X, int Maus_Y) {
    FMausX = Maus_X;
    FMausY = Maus_Y;
    if (FDocument->OSMode() > 0) {
        FFangTimer->stop();
        FFangTimer->start();
    }
}

// Only the flag is dropped. FFangPunkt keeps its old value, so it may be read only while the flag
// is set.
void TCAD_Fang::ResetFang() {
    FPunktGefangen = false;
}

void TCAD_Fang::FangCancel() {
    if (FDocument->Mainhandle) FDocument->Mainhandle(CADEngineMessages().PX_ABORTFANG, 0, 0);
    ResetFang();
}

void TCAD_Fang::DoSelectionConstrCancel() {
    SelectedConstr.Clear();
}

// With a selection it zooms or repaints, and tells the listener only if DatabaseSearch is set.
// With an empty selection there is neither zoom nor repaint, but the listener is told in any case.
void TCAD_Fang::MakeGrayAndHighlight(bool DatabaseSearch, bool dozoom) {
    if (SelectedConstr.Count() > 0) {
        TCAD_Zoom* zoom = FDocument->Zoom.get();
        if (dozoom && zoom && zoom->ZoomDetailAvailable)
            zoom->Zoom_Selected(SelectedConstr, true);
        else if (TCAD_View* view = FDocument->CurrentView())
            view->Invalidate();
        if (!DatabaseSearch) return;
    }
    if (OnConstructionsSelected) OnConstructionsSelected(this);
}

// Picks at one pixel in three steps: search a square around it, combine the hits with the old
// selection, then let the group priorities choose. It answers null when priorities exist but no
// hit lies in a listed group; the hits stay selected even then.
TIntegerList* TCAD_Fang::SearchForConstr_FromCAD(bool DeleteOldSelection, const coord_convert& mapfn,
                                                 const Matrix& Mat, TPoint P_) {
    // The search writes straight into SelectedConstr, so the old IDs must be copied before the
    // list is cleared.
    std::vector<std::int32_t> old;
    for (int i = 0; i < SelectedConstr.Count(); ++i)
        old.push_back(SelectedConstr.Get(i));
    SelectedConstr.Clear();

    // Integer half of the width: with a width of 10 and a click at x = 100 the square reaches from
    // 95 to 105.
    const int half = FFangRectWidth / 2;
    TFangContextInfo context;
    context.Fangrectwidth = FFangRectWidth;
    context.map_fn = mapfn;
    context.OCS = &Mat;
    FDocument->Floors->SearchConstruction_FromCAD3D(P_, context, {P_.X - half, P_.Y - half},
                                                    {P_.X + half, P_.Y + half}, SelectedConstr);
    // Additive picking works as a toggle. With 1 and 2 selected and 2 and 3 hit, 1 is added back
    // and 2 is removed, leaving 3 and 1. The hits are copied first because the list changes inside
    // the loop.
    if (!DeleteOldSelection) {
        std::vector<std::int32_t> hit;
        for (int i = 0; i < SelectedConstr.Count(); ++i)
            hit.push_back(SelectedConstr.Get(i));
        for (std::int32_t id : old) {
            if (std::find(hit.begin(), hit.end(), id) == hit.end())
                SelectedConstr.NewItem(id);
            else
                SelectedConstr.Remove(id);
        }
    }

    TIntegerList* result = &SelectedConstr;
    if (SelectionPrioryList.Count() == 0) {
        if (DrawAfterSearchForConstruction)
            MakeGrayAndHighlight(true, true);
        else if (OnConstructionsSelected)
            OnConstructionsSelected(this);
    } else {
        TUniversalCADObject* winner = nullptr;
        int winnerIndex = -1;
        // The order of the priority list decides: a later group is tried only if no hit belongs to
        // an earlier one. Within a group the scan runs from the end, so the last matching entry
        // wins. With priorities 7, 4 and hits in both groups, the one in group 7 is taken.
        for (int p = 0; p < SelectionPrioryList.Count() && !winner; ++p) {
            const std::int32_t groupID = SelectionPrioryList.Get(p);
            for (int i = SelectedConstr.Count() - 1; i >= 0; --i) {
                TUniversalCADObject* construction =
                    FDocument->Floors->SearchObjectByID(SelectedConstr.Get(i), false);
                TUniversalCADObject* group = construction ? construction->ParentObject() : nullptr;
                if (group && group->ID() == groupID) {
                    winner = construction;
                    winnerIndex = i;
                    break;
                }
            }
        }
        if (winner) {
            if (DeleteOldSelection) {
                // The winner is an object of the drawing, found through the floors, so it can
                // still be asked for its ID after the ID list is cleared.
                SelectedConstr.Clear();
                SelectedConstr.NewItem(winner->ID());
            } else {
                const std::int32_t groupID = winner->ParentObject()->ID();
                // Running downwards keeps the remaining indices valid while entries are deleted.
                for (int i = winnerIndex - 1; i >= 0; --i) {
                    TUniversalCADObject* other =
                        FDocument->Floors->SearchObjectByID(SelectedConstr.Get(i), false);
                    TUniversalCADObject* group = other ? other->ParentObject() : nullptr;
                    if (!group || group->ID() != groupID) SelectedConstr.Delete(i);
                }
            }
            if (OnConstructionsSelected) OnConstructionsSelected(this);
            // Moving begins only after the listener has heard of the selection, and not while
            // another move is in progress.
            if (FDocument->VisibleMoving() && winner->CanMove() && FDocument->MoveStatus() != msMoving)
                FDocument->StartMoving(this);
        } else {
            MakeGrayAndHighlight(true, true);
            result = nullptr;
        }
    }
    // MakeGrayAndHighlight repaints only for a non-empty selection, so a click that empties one
    // asks for its own redraw.
    if (!old.empty() && SelectedConstr.Count() == 0) FDocument->Draw();
    return result;
}

// Selects by ID, where 0 stands for every construction on all floors. An unknown ID adds nothing
// and is no failure. The answer tells whether anything is selected at the end, so with
// DeleteOldSelection off it can be true through older entries alone.
bool TCAD_Fang::SearchForConstr_FromID(std::int32_t ID, bool DeleteOldSelection, bool DatabaseSearch,
                                       bool dozoom) {
    try {
        if (DeleteOldSelection) SelectedConstr.Clear();
        TUniversalCADList* floors = FDocument->Floors.get();
        if (ID != 0) {
            if (TUniversalCADObject* object = floors->SearchObjectByID(ID, false)) {
                // In each case below the relatives are required before the first SetCurrent call,
                // so a failed pick leaves the current floor, group and construction as they were.
                // The selection may already have been cleared by then.
                const auto require = [](TUniversalCADObject* o) {
                    if (!o) throw PickFailure{};
                    return o;
                };
                switch (object->TypID()) {
                case TypID_Floor:
                case 1: {
                    // A floor brings its first group and that group's first construction with it.
                    // If the first group is empty the pick fails, even when a later group has
                    // constructions.
                    TUniversalCADObject* group = require(FirstChild(object));
                    TUniversalCADObject* construction = require(FirstChild(group));
                    FDocument->SetCurrentFloor(object);
                    FDocument->SetCurrentGroup(group);
                    FDocument->SetCurrentConstruction(construction);
                    break;
                }
                case TypID_Group:
                case 2: {
                    // A group looks both ways: up to its floor and down to its first construction.
                    TUniversalCADObject* floor = require(object->ParentObject());
                    TUniversalCADObject* construction = require(FirstChild(object));
                    FDocument->SetCurrentGroup(object);
                    FDocument->SetCurrentFloor(floor);
                    FDocument->SetCurrentConstruction(construction);
                    break;
                }
                case TypID_Construction:
                case 3: {
                    TUniversalCADObject* group = require(object->ParentObject());
                    TUniversalCADObject* floor = require(group->ParentObject());
                    FDocument->SetCurrentConstruction(object);
                    FDocument->SetCurrentGroup(group);
                    FDocument->SetCurrentFloor(floor);
                    break;
                }
                // Objects of other types are selected below without changing what is current.
                default:
                    break;
                }
                SelectedConstr.NewItem(object->ID());
            }
        } else {
            for (int f = 0; f < floors->Count(); ++f) {
                TUniversalCADList* groups = floors->Get(f)->ChildList();
                // The null test stands in the loop condition, so a floor without a child list is
                // simply passed over; the loop over constructions does the same.
                for (int g = 0; groups && g < groups->Count(); ++g) {
                    TUniversalCADList* constructions = groups->Get(g)->ChildList();
                    for (int c = 0; constructions && c < constructions->Count(); ++c)
                        SelectedConstr.NewItem(constructions->Get(c)->ID());
                }
            }
        }
        MakeGrayAndHighlight(DatabaseSearch, dozoom);
        return SelectedConstr.Count() > 0;
    } catch (const PickFailure&) {
        // The throw skips MakeGrayAndHighlight, so the beep and the answer are the only signs of a
        // failed pick.
        if (Beep) Beep();
        return false;
    }
}

// A hit test that collects into a local list, so SelectedConstr and its events stay untouched.
// AList may be null; otherwise its former content is replaced.
bool TCAD_Fang::IsConstructionAtPoint(int x, int y, TIntegerList* AList) {
    const int half = FFangRectWidth / 2;
    TIntegerList found;
    FDocument->Floors->SearchConstruction_FromCAD3D({x, y}, SearchContext(), {x - half, y - half},
                                                    {x + half, y + half}, found);
    if (AList) {
        AList->Clear();
        for (int i = 0; i < found.Count(); ++i)
            AList->NewItem(found.Get(i));
    }
    return found.Count() > 0;
}

void TCAD_Fang::FangFenster_Start() {
    FFangState = fsWindow_FROM;
}

// Called once per corner: the first call stores the corner and moves the state on, the second
// searches and ends the window.
void TCAD_Fang::FangFenster_Point(const TPoint3D& P1, Qt::KeyboardModifiers ShiftState) {
    if (FFangState == fsWindow_FROM) {
        FP1 = P1;
        FZoomRect->ZoomStartPoint = RoundedPixel(P1);
        FFangState = fsWindow_TO;
    } else if (FFangState == fsWindow_TO) {
        // A window without width or height is not searched: corners (10, 10) and (10, 50) share x,
        // so the selection stays as it is, but the drag still ends.
        if (P1.x != FP1.x && P1.y != FP1.y) FangFenster(RoundedPixel(FP1), RoundedPixel(P1), ShiftState);
        FZoomRect->Enddrag();
        FangFenster_Stop();
    }
}

// With Ctrl held the old selection is kept and the search adds to it. The corners are sorted
// because the drag may go in any direction: (50, 10) to (20, 40) gives pmin (20, 10) and pmax (50,
// 40).
void TCAD_Fang::FangFenster(TPoint P1, TPoint P2, Qt::KeyboardModifiers ShiftState) {
    if (!(ShiftState & Qt::ControlModifier)) SelectedConstr.Clear();
    const TPoint pmin{std::min(P1.X, P2.X), std::min(P1.Y, P2.Y)};
    const TPoint pmax{std::max(P1.X, P2.X), std::max(P1.Y, P2.Y)};
    FDocument->Floors->SearchConstruction_FromCAD3D(P1, SearchContext(), pmin, pmax, SelectedConstr);
    if (OnConstructionsSelected) OnConstructionsSelected(this);
}

// Converts the last recorded mouse position. A camera that is not orthogonal takes y counted from
// the bottom: with a height of 600, a mouse y of 100 becomes 500. The orthogonal case passes y
// unchanged together with the view's matrix. Without a view the origin is returned.
TPoint3D TCAD_Fang::MousePoint() const {
    TCAD_View* view = FDocument->CurrentView();
    if (!view) return {0, 0, 0};
    if (view->ClientAreaCamera().CameraStyle() != csOrthogonal)
        return view->Screen_to_CAD3D(TPoint{FMausX, view->ClientArea().Height() - FMausY}, TPoint3D{0, 0, 0},
                                     TPoint3D{0, 0, 1});
    const Matrix ocs = view->GetCurrentOCS();
    return view->Screen_to_CAD3D(TPoint{FMausX, FMausY}, &ocs);
}

// Handled is only ever set for the left button and otherwise keeps the caller's value, so unused
// clicks can go on to another tool.
void TCAD_Fang::HandleMouseDown(const void*, Qt::MouseButton Button, const TShiftState& Shift, int X, int Y,
                                bool& Handled) {
    if (Button != Qt::LeftButton) return;
    switch (FFangState) {
    case fsWindow_FROM:
    case fsWindow_TO:
        FangFenster_Point({double(X), double(Y), 0}, Shift.Keys);
        Handled = true;
        break;
    case fsExpectPoint:
        if (OnFangPoint) {
            // A caught snap point takes precedence over the raw mouse position.
            const TPoint3D point = FPunktGefangen ? FFangPunkt : MousePoint();
            OnFangPoint(point, ofsselect);
            // Stored after the callback, so during it LastPoint is still the previous point. The
            // next SnapSearch passes the new one on as reference.
            LastPoint = point;
            Handled = true;
        }
        break;
    case fsNothing:
        if (FSearchType == ftObject) {
            TCAD_View* view = FDocument->CurrentView();
            const Matrix ocs = view ? view->GetCurrentOCS() : IdentityMatrix;
            TCAD_Document* document = FDocument;
            SearchForConstr_FromCAD(
                !(Shift.Keys & Qt::ControlModifier),
                [document](const TPoint3D& P, const Matrix* OCS) { return document->CAD_to_Screen(P, OCS); },
                ocs, {X, Y});
            // The whole selection counts, so a Ctrl click that hits nothing is still handled if
            // older entries remain.
            Handled = SelectedConstr.Count() > 0;
        }
        break;
    }
}

void TCAD_Fang::HandleMouseMove(const void*, const TShiftState&, int x, int y, bool& Handled) {
    if (FFangState == fsWindow_TO) {
        PrepareZoomrect({x, y});
        Handled = true;
    } else if (FFangState == fsExpectPoint) {
        if (OnFangPoint) OnFangPoint(MousePoint(), ofsMove);
        FangMouseMove(x, y);
        Handled = true;
    }
}

// Runs when the timer fires. It collects the best snap point, lets intersections refine it, then
// publishes point, tag and flag before telling the listener.
void TCAD_Fang::SnapSearch() {
    FFangTimer->stop();
    // Repaints for the old marker, which must vanish even if this search finds nothing.
    if (FPunktGefangen && FDocument->CurrentView()) FDocument->CurrentView()->Invalidate();
    FPunktGefangen = false;

    TFangResult result;
    result.SquareDistance = 2147483647;
    TFangContextInfo context = SearchContext();
    context.P = &LastPoint;
    // The entity being drawn is excluded, or it could snap to itself.
    context.ExcludeEntity = CurrentDrawEntity;
    const TPoint mouse{FMausX, FMausY};
    FDocument->Floors->PunktFang(mouse, context, result, false);

    if (!result.EntityList.empty() && (FDocument->OSMode() & IntersectionBit)) {
        std::vector<TCAD_Entity*>& candidates = result.EntityList;
        // A stable sort keeps the order of the search among entities with equal SortOrder, so the
        // same drawing gives the same choice.
        std::stable_sort(
            candidates.begin(), candidates.end(),
            [](const TCAD_Entity* a, const TCAD_Entity* b) { return a->SortOrder() < b->SortOrder(); });
        // Entities held directly in a block's list are left out of the intersection test; those
        // without a parent list stay in.
        std::erase_if(candidates, [](const TCAD_Entity* e) {
            return e->ParentEntityList() && e->ParentEntityList()->ListType() == eltBlock;
        });
        // The first candidate that reports an intersection ends the loop. The result goes in by
        // reference, so it can replace the point found so far.
        for (int i = 0; i < int(candidates.size()); ++i)
            if (candidates[i]->IsIntersection(mouse, i, context, result)) break;
    }
    result.EntityList.clear();
    if (!result.Entity) return;
    FFangPunkt = result.closest_vertex;
    FFangTag = result.OsModeFlag;
    FPunktGefangen = true;
    // Reported as a move, not a selection, so the listener can follow the snap point before the
    // user clicks.
    if (OnFangPoint) OnFangPoint(FFangPunkt, ofsMove);
    if (TCAD_View* view = FDocument->CurrentView()) view->Invalidate();
}

void TCAD_Fang::RenderFangPoint() {
    TCAD_View* view = FDocument->CurrentView();
    if (!view) return;
    const int w = view->ClientArea().Width(), h = view->ClientArea().Height();
    // Both sizes are divisors in the vertex helper below.
    if (w <= 0 || h <= 0) return;
    const Matrix ocs = view->GetCurrentOCS();
    // The point is projected anew at each call, so the marker follows it through zooming while its
    // size in pixels stays the same.
    const TPoint s = view->CAD_to_Screen(FFangPunkt, &ocs);
    TPixelOverlayScope scope;
    glColor4f(0.5f, 0.5f, 1.0f, 0.0f);
    glLineWidth(1);
    glPointSize(10);
    // Offsets in pixels from the point, positive dy upwards.
    const auto vertex = [&](double dx, double dy) {
        const double x = s.X + dx, y = s.Y - dy;
        // Maps pixels to the range -1 to 1 and turns y upwards. In an 800 by 600 area, pixel (400,
        // 150) becomes 0 and (1200 - 300) / 600 - 1 = 0.5.
        glVertex3d(2 * x / w - 1, (2.0 * h - 2 * y) / h - 1, 0);
    };
    const auto shape = [&](GLenum mode, std::initializer_list<std::pair<double, double>> points) {
        glBegin(mode);
        for (const auto& [dx, dy] : points)
            vertex(dx, dy);
        glEnd();
    };
    // Eight corners, 45 degrees apart at a radius of 5 pixels, pass for a circle.
    const auto circle = [&] {
        glBegin(GL_LINE_LOOP);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            vertex(5 * std::cos(a), 5 * std::sin(a));
        }
        glEnd();
    };
    // The tag comes from the snap result. The listed values are single bits; anything else, such
    // as 1, is drawn as a square.
    switch (FFangTag) {
    case 2:
        shape(GL_LINE_STRIP, {{0, 5}, {-5, -5}, {5, -5}, {0, 5}});
        break;
    case 4:
        circle();
        break;
    case 8:
        circle();
        shape(GL_LINE_STRIP, {{-5, 5}, {5, -5}});
        shape(GL_LINE_STRIP, {{-5, -5}, {5, 5}});
        break;
    case 16:
        shape(GL_LINE_STRIP, {{-5, 0}, {0, 5}, {5, 0}, {0, -5}, {-5, 0}});
        break;
    case 32:
        shape(GL_LINE_STRIP, {{-5, 5}, {5, -5}});
        shape(GL_LINE_STRIP, {{5, 5}, {-5, -5}});
        break;
    case 64:
        // One closed line around two overlapping squares, each 7 pixels wide.
        shape(GL_LINE_STRIP,
              {{-2, -2}, {-2, -5}, {5, -5}, {5, 2}, {2, 2}, {2, 5}, {-5, 5}, {-5, -2}, {-2, -2}});
        break;
    case 128:
        // A right angle with a smaller corner set inside it.
        shape(GL_LINE_STRIP, {{-5, 5}, {-5, -5}, {5, -5}});
        shape(GL_LINE_STRIP, {{-5, 0}, {0, 0}, {0, -5}});
        break;
    default:
        shape(GL_LINE_STRIP, {{-5, 5}, {5, 5}, {5, -5}, {-5, -5}, {-5, 5}});
        break;
    }
}
