/*
 * Draws the rubber band of a rectangle gesture over the GL scene, gives the mouse tools their
 * common base and stacks snap options last in, first out. PrepareZoomrect moves the band's end,
 * turns dragging on and invalidates the view; RenderZoomrect then draws the outline at the client
 * area's size. SearchContext packs the pick box width, the screen projection and a copy of the
 * view's orientation for the derived tools.
 */
#include "cad/drawing/CADTools.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CAD_View.h"
#include "cad/entities/CADEntity.h"

#include <GL/gl.h>

#include <cmath>

void TZoomrect::Render(int ViewWidth, int ViewHeight) const {
    if (!FDragging || ViewWidth <= 0 || ViewHeight <= 0) return;
    TPixelOverlayScope scope;
    glColor4f(0.5f, 0.5f, 1.0f, 0.0f);
    glLineWidth(3);
    glPointSize(10);
    const double w = ViewWidth, h = ViewHeight;
    // The doubles keep the division from truncating. In an 800 x 600 viewer pixel (0, 0) becomes
    // (-1, 1) and pixel (800, 600) becomes (1, -1), so y is flipped.
    const auto vertex = [w, h](int x, int y) { glVertex3d(2 * x / w - 1, (2 * h - 2 * y) / h - 1, 0); };
    glBegin(GL_LINE_LOOP);
    vertex(ZoomStartPoint.X, ZoomStartPoint.Y);
    vertex(ZoomStartPoint.X, FEndPoint.Y);
    vertex(FEndPoint.X, FEndPoint.Y);
    vertex(FEndPoint.X, ZoomStartPoint.Y);
    glEnd();
}

TPixelOverlayScope::TPixelOverlayScope() {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
}

TPixelOverlayScope::~TPixelOverlayScope() {
    glEnable(GL_LIGHTING);
    // glPopMatrix acts on the stack of the current mode, so the mode is chosen before either pop;
    // modelview stays current afterwards.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

TCustomZoomRect::TCustomZoomRect(TCAD_Document* ADocument)
    : FDocument(ADocument), FZoomRect(std::make_unique<TZoomrect>()),
      FContextOCS(std::make_unique<Matrix>()) {}

TCustomZoomRect::~TCustomZoomRect() {
    FDocument = nullptr;
}

void TCustomZoomRect::RenderZoomrect() {
    TCAD_View* view = FDocument ? FDocument->CurrentView() : nullptr;
    if (!view) return;
    FZoomRect->Render(view->ClientArea().Width(), view->ClientArea().Height());
}

void TCustomZoomRect::PrepareZoomrect(TPoint Point) {
    FZoomRect->SetZoomEndPoint(Point);
    FZoomRect->BeginDrag();
    if (TCAD_View* view = FDocument->CurrentView()) view->Invalidate();
}

TPoint TCustomZoomRect::RoundedPixel(const TPoint3D& p) {
    return {int(std::nearbyint(p.x)), int(std::nearbyint(p.y))};
}

TFangContextInfo TCustomZoomRect::SearchContext() const {
    TFangContextInfo context;
    context.Fangrectwidth = FFangRectWidth;
    TCAD_Document* document = FDocument;
    context.map_fn = [document](const TPoint3D& P, const Matrix* OCS) {
        return document->CAD_to_Screen(P, OCS);
    };
    // The copy lives in the tool because the context carries a bare pointer to it, which must not
    // outlive the tool. Without a view the earlier copy stays in use.
    if (TCAD_View* view = FDocument->CurrentView()) *FContextOCS = view->GetCurrentOCS();
    context.OCS = FContextOCS.get();
    return context;
}

void TCustomZoomRect::HandleMouseDown(const void*, Qt::MouseButton, const TShiftState&, int, int, bool&) {}
void TCustomZoomRect::HandleMouseMove(const void*, const TShiftState&, int, int, bool&) {}
void TCustomZoomRect::HandleMouseUp(const void*, Qt::MouseButton, const TShiftState&, int, int) {}

// --- saved snap options

void TFangStack::Push(bool AShowAttribs, bool AZoomAvailable, TCADSearch_Type ASearchTyp,
                      std::uint16_t ABrennweite) {
    FItems.push_back({AShowAttribs, AZoomAvailable, ASearchTyp, ABrennweite});
}

void TFangStack::Pop(bool& AShowAttribs, bool& AZoomAvailable, TCADSearch_Type& ASearchTyp,
                     std::uint16_t& ABrennweite) {
    if (FItems.empty()) return;
    // Copied, since a reference into the vector would dangle after pop_back.
    const TFangOptions item = FItems.back();
    FItems.pop_back();
    AShowAttribs = item.ShowAttribs;
    AZoomAvailable = item.ZoomAvailable;
    ASearchTyp = item.SearchType;
    ABrennweite = item.Brennweite;
}
