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

void Drawing::ZoomAll(int aWidth, int aHeight) {
    FImpl->drawing->Document()->CurrentView()->SetSize(aWidth, aHeight);
    FImpl->drawing->ZoomAll();
}

QImage Drawing::Render(int aWidth, int aHeight) {
    QImage picture(aWidth, aHeight, QImage::Format_RGB32);
    FImpl->drawing->Document()->DrawBitmap2(picture, 1.0, true);
    return picture;
}

} // namespace positionrebuild
