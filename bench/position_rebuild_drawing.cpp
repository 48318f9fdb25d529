#include "position_rebuild.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CAD_View.h"
#include "cad/scene/GLContext.h"
#include "graphic/GraphicMaterialLibrary.h"
#include "graphic/ZRBGraphic3D.h"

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

QImage Drawing::Render(int aWidth, int aHeight) {
    TCAD_Document& document = *FImpl->drawing->Document();
    TCAD_View& view = *document.CurrentView();
    QImage picture(aWidth, aHeight, QImage::Format_RGB32);
    view.SetSize(aWidth, aHeight);
    FImpl->drawing->ZoomAll();
    document.DrawBitmap2(picture, 1.0, true);
    return picture;
}

} // namespace positionrebuild
