// The document's view: making and binding it, its render events, the conversions it serves and the mouse
// events' forwarding.
#include "cad/drawing/CADDocument.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/scene/GLFontManager.h"
#include "cad/scene/GLKVBObjects.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {
// Keeps a shown view filling its parent; lives as a child of the view's panel.
class FillParent : public QObject {
public:
    // The filter is a Qt child of the view's panel, so it is deleted with the panel, and Qt then
    // drops it from the watched parent by itself.
    FillParent(TCAD_View* view, QWidget* parent) : QObject(view->Panel()), FView(view), FParent(parent) {
        parent->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == FParent && event->type() == QEvent::Resize) Fit();
        // The resize is only observed; answering false lets the parent widget still handle it.
        return false;
    }
    void Fit() {
        FView->SetSize(FParent->width(), FParent->height());
        FView->Resize();
    }

private:
    TCAD_View* FView;
    QWidget* FParent;
};
} // namespace

// Can be called again to move the document to another parent. A view that is still shown is parked
// in FEarlierViews instead of being freed, while one that is not shown is destroyed at once.
// Either way it is unbound first, so an old view no longer draws or steers this document. The
// handlers set below capture the document, so they must be cleared before the document goes away.
void TCAD_Document::Initialize(QWidget* Parent) {
    if (FCADView) {
        UnbindView(*FCADView);
        if (FCADView->IsShown())
            FEarlierViews.push_back(std::move(FCADView));
        else
            FCADView.reset();
    }
    FCADView = std::make_unique<TCAD_View>(Parent);
    TCAD_View& view = *FCADView;
    if (Parent) {
        // The raw pointer is not lost: the panel owns the object through Qt's parent relation. Fit
        // runs once by hand because the filter reacts only to later resizes.
        auto* fill = new FillParent(&view, Parent);
        fill->Fit();
        view.SetScrollsVisible(false);
    }
    view.UpdateLimit = [this](bool ATransformed, TCAD_ViewDimensions& ACADLimits) {
        UpdateTLimit(ATransformed, &ACADLimits);
    };
    view.OnMouseDown = [this](const void* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y) {
        DoCADViewMouseDown(Sender, Button, Shift, X, Y);
    };
    view.OnMouseMove = [this](const void* Sender, TShiftState Shift, int X, int Y) {
        DoCADViewMouseMove(Sender, Shift, X, Y);
    };
    view.OnMouseUp = [this](const void* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y) {
        DoCADViewMouseUp(Sender, Button, Shift, X, Y);
    };
    view.OnRender = [this](TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
        Render(rci, renderSelf, renderChildren);
    };
    view.OnAfterRender = [this](TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
        DoAfterRender(rci, renderSelf, renderChildren);
    };
    view.OnBeforeRender = [this](TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
        DoBeforeRender(rci, renderSelf, renderChildren);
    };
    // Turns a member function into a handler. The inner lambda copies both the document pointer
    // and the member pointer, so the handlers stay valid after Initialize has returned.
    const auto bind = [this](void (TCAD_Document::*handler)(const void*)) {
        return [this, handler](const void* Sender) { (this->*handler)(Sender); };
    };
    view.OnZoomFensterClick = bind(&TCAD_Document::DoCADViewZoomFensterClick);
    view.OnPanClick = bind(&TCAD_Document::DoCADViewPanClick);
    view.OnCancelZoom = bind(&TCAD_Document::DoCADViewCancelZoom);
    view.OnRotateClick = bind(&TCAD_Document::DoCADViewRotateClick);
    view.OnZoomAllesBtnClick = bind(&TCAD_Document::DoCADViewZoomAllesClick);
    view.OnZoomVorherBtnClick = bind(&TCAD_Document::DoCADViewZoomVorherClick);
    view.OnZoomKleinerBtnClick = bind(&TCAD_Document::DoCADViewZoomKleinerClick);
    view.OnZoomGroesserBtnClick = bind(&TCAD_Document::DoCADViewZoomGroesserClick);
    view.OnZoomOriginBtnClick = bind(&TCAD_Document::DoCADViewZoomOriginClick);
}

// The counterpart of the bindings in Initialize. A handler added there must be cleared here too,
// or a parked view keeps calling into the document.
void TCAD_Document::UnbindView(TCAD_View& view) {
    view.UpdateLimit = nullptr;
    view.OnMouseDown = view.OnMouseUp = nullptr;
    view.OnMouseMove = nullptr;
    view.OnRender = view.OnAfterRender = view.OnBeforeRender = nullptr;
    view.OnCancelZoom = view.OnPanClick = view.OnRotateClick = view.OnZoomAllesBtnClick =
        view.OnZoomFensterClick = view.OnZoomGroesserBtnClick = view.OnZoomKleinerBtnClick =
            view.OnZoomOriginBtnClick = view.OnZoomVorherBtnClick = nullptr;
}

void TCAD_Document::InvalidateView() {
    if (FCADView) FCADView->Invalidate();
}

void TCAD_Document::ResetViewForNew() {
    if (!FCADView) return;
    FCADView->SetViewStatus(vsNothing);
    FCADView->ClientAreaCamera().Viewmemory().Clear();
}

// Unbinds the parked views and the current one before the first is freed, so freeing one cannot
// reach the document through another either.
void TCAD_Document::ReleaseViews() {
    // Unbound first: freeing a view must not call back into the document.
    for (auto& view : FEarlierViews)
        UnbindView(*view);
    if (FCADView) UnbindView(*FCADView);
    FEarlierViews.clear();
    FCADView.reset();
}

// Without a view the size is 0 by 0, so a caller that divides by it must check first.
QSize TCAD_Document::ControlSize() const {
    if (!FCADView) return {0, 0};
    return {FCADView->ClientArea().Width(), FCADView->ClientArea().Height()};
}

// Two passes over the same floors: solid parts come first, so that the transparent ones blend over
// what already lies behind them.
void TCAD_Document::Render(TRenderContextInfo& rci, bool, bool) {
    Floors->Render(rci, TParentDrawStates{false, rmSolidOnly});
    Floors->Render(rci, TParentDrawStates{false, rmTransparentOnly});
}

void TCAD_Document::RenderFloors(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    if (Floors) Floors->Render(rci, ParentDrawStates);
}

// The font manager is emptied before the outside handler runs, so anything that handler puts there
// is kept.
void TCAD_Document::DoBeforeRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
    FGLFontManager->Clear();
    if (OnBeforeRender) OnBeforeRender(rci, renderSelf, renderChildren);
}

// The rubber-band rectangles are drawn only while a tool waits for its second corner. The snap
// marker depends on a caught point alone, and the outside handler comes last, so it can draw over
// both.
void TCAD_Document::DoAfterRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
    if (Zoom->ZoomStatus() == zsWindow_TO) Zoom->RenderZoomrect();
    if (Choose->ChooseStatus() == csWindow_TO) Choose->RenderZoomrect();
    if (Fang->Fangstatus() == fsWindow_TO) Fang->RenderZoomrect();
    if (Fang->PunktGefangen()) Fang->RenderFangPoint();
    if (OnAfterRender) OnAfterRender(rci, renderSelf, renderChildren);
}

// Without a view the answer is 0, 0, which a caller cannot tell from a real pixel.
TPoint TCAD_Document::CAD_to_Screen(const TPoint3D& P, const Matrix* OCS) const {
    if (!FCADView) return {0, 0};
    return FCADView->CAD_to_Screen(P, OCS);
}

bool TCAD_Document::AddLightSource(TGLLightSource* Light) {
    if (!FCADView) return false;
    FCADView->AddLightSource(Light);
    return true;
}

// The pointer leads to one copy kept by the document and refilled at each call. A caller that
// wants to compare two states must copy the matrix, since an earlier pointer shows the newer
// values. Null means there is no view.
const Matrix* TCAD_Document::GetCurrentOCS() const {
    if (!FCADView) return nullptr;
    if (!FCurrentOCSCopy) FCurrentOCSCopy = std::make_unique<Matrix>();
    *FCurrentOCSCopy = FCADView->GetCurrentOCS();
    return FCurrentOCSCopy.get();
}
