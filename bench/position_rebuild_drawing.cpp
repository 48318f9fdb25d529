#include "position_rebuild.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/Dimension_.h"
#include "cad/entities/MText_.h"
#include "cad/scene/GLContext.h"
#include "graphic/GraphicMaterialLibrary.h"
#include "graphic/ZRBGraphic3D.h"

#include <GL/gl.h>

namespace positionrebuild {

namespace {

// The visible entities under the list that draw glyph display lists (texts and dimensions).
void collectTexts(const TUniversalCADList* aList, std::vector<TCAD_Entity*>& aTexts) {
    if (!aList) return;
    for (int i = 0; i < aList->Count(); ++i) {
        const TUniversalCADObject* object = aList->Get(i);
        if (const TCAD_EntityList* entities = object->Entities())
            for (int k = 0; k < entities->Count(); ++k) {
                TCAD_Entity* entity = entities->GetItem(k);
                if (entity->Visibility() && (dynamic_cast<TText_*>(entity) || dynamic_cast<TDimension_*>(entity)))
                    aTexts.push_back(entity);
            }
        collectTexts(object->ChildList(), aTexts);
    }
}

} // namespace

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
    // The software driver does not survive calling the glyph display lists in feedback mode: texts and
    // dimensions are left out of the captured frame.
    std::vector<TCAD_Entity*> texts;
    collectTexts(FImpl->drawing->Document()->Floors.get(), texts);
    for (TCAD_Entity* text : texts)
        text->SetVisibility(false);
    FTextsLeftOut = int(texts.size());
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
    view->OnBeforeRender = [&](TRenderContextInfo&, bool, bool) {
        glFeedbackBuffer(GLsizei(feedback.size()), GL_3D_COLOR_TEXTURE, feedback.data());
        glRenderMode(GL_FEEDBACK);
    };
    view->OnAfterRender = [&](TRenderContextInfo&, bool, bool) { count = glRenderMode(GL_RENDER); };
    view->RenderToImage(frame, 96);
    view->OnBeforeRender = before;
    view->OnAfterRender = after;
    for (TCAD_Entity* text : texts)
        text->SetVisibility(true);
    feedback.resize(count > 0 ? size_t(count) : 0);
    return feedback;
}

} // namespace positionrebuild
