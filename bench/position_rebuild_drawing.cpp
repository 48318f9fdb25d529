#include "position_rebuild.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CAD_View.h"
#include "cad/scene/GLContext.h"
#include "graphic/GraphicMaterialLibrary.h"
#include "graphic/ZRBGraphic3D.h"

#include <GL/gl.h>

namespace positionrebuild {

void PrepareGL() {
    PrepareGLApplication();
}

struct Drawing::Impl {
    std::unique_ptr<TBrakvikGrafik_3D> drawing =
        createGrafik<TBrakvikGrafik_3D>(nullptr, &GraphicMaterialLibrary());
};

Drawing::Drawing() : FImpl(std::make_unique<Impl>()) {
    FImpl->drawing->SetShowMassketten({smLasten, smBeton, smRest});
}

Drawing::~Drawing() = default;

bool Drawing::HasGL() const {
    return FImpl->drawing->Document()->CurrentView()->HasGL();
}

void Drawing::SetPosition(const TZRBPosition* aPosition) {
    FImpl->drawing->SetPosition(aPosition);
}

void Drawing::ReBuildAll() {
    FImpl->drawing->ReBuildAll();
}

void Drawing::ZoomAll(int aWidth, int aHeight) {
    FImpl->drawing->Document()->CurrentView()->SetSize(aWidth, aHeight);
    FImpl->drawing->ZoomAll();
}

QImage Drawing::Render(int aWidth, int aHeight) {
    QImage picture(aWidth, aHeight, QImage::Format_RGB32);
    FImpl->drawing->Document()->DrawBitmap2(picture, 1.0, true);
    return picture;
}

std::vector<float> Drawing::CaptureFrame(int aWidth, int aHeight) {
    TCAD_View* view = FImpl->drawing->Document()->CurrentView();
    const TGLOnBaseRootRender before = view->OnBeforeRender, after = view->OnAfterRender;
    // The live view's own before-render empties the font manager; one plain frame first compiles every list
    // in this context, the captured frame then only calls them.
    view->OnBeforeRender = [](TRenderContextInfo&, bool, bool) {};
    view->OnAfterRender = [](TRenderContextInfo&, bool, bool) {};
    QImage frame(aWidth, aHeight, QImage::Format_RGB32);
    // The picture's framing: in perspective the extents, a frame, the extents again.
    TCAD_Space* space = FImpl->drawing->Document()->CurrentSpace();
    view->Zoom_Alles(space);
    view->RenderToImage(frame, 96);
    view->Zoom_Alles(space);
    view->RenderToImage(frame, 96);
    std::vector<float> feedback(size_t(1) << 23);
    GLint count = -1;
    // The software driver does not survive calling the glyph display lists in feedback mode: the captured
    // frame draws the glyphs' polygons in their place.
    view->OnBeforeRender = [&](TRenderContextInfo& rci, bool, bool) {
        rci.glyphsWithoutLists = true;
        glFeedbackBuffer(GLsizei(feedback.size()), GL_3D_COLOR_TEXTURE, feedback.data());
        glRenderMode(GL_FEEDBACK);
    };
    view->OnAfterRender = [&](TRenderContextInfo&, bool, bool) { count = glRenderMode(GL_RENDER); };
    view->RenderToImage(frame, 96);
    view->OnBeforeRender = before;
    view->OnAfterRender = after;
    feedback.resize(count > 0 ? size_t(count) : 0);
    return feedback;
}

} // namespace positionrebuild
