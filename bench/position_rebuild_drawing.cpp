#include "position_rebuild.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CAD_View.h"
#include "cad/scene/GLContext.h"
#include "graphic/GraphicMaterialLibrary.h"
#include "graphic/ZRBCustomGraphic.h"

namespace positionrebuild {
namespace {

// The steps the 3D view adds to the position drawing: its base rotation, end marks and the builder calls of
// the concrete and the dimension chains.
class Drawing3D : public TBrakvikCustomGrafik {
public:
    using TBrakvikCustomGrafik::TBrakvikCustomGrafik;
    void SetViewRotation() override { TBrakvikCustomGrafik::SetViewRotation(); }
    TPoint3D GetMaszHilfslinie(const TPoint3D& Dir) override { return Dir * 15; }
    void DrawBeton() override {
        TBrakvikCustomGrafik::DrawBeton();
        TArea area = AreaBeton();
        CreateAnbauteil()->BuildBeton3D(*Position(), Providers().NewCon, *Rail(), area, Providers().AddPoly,
                                        Providers().AddLine, Providers().AddSolid,
                                        GetDrawDeckeWhenRippeUnten(), GetDrawDeckeWhenRippeSeite());
    }
    void DrawMassketten() override {
        TBrakvikCustomGrafik::DrawMassketten();
        TArea area = AreaBeton();
        const TGrafikProviders& p = Providers();
        CreateAnbauteil()->BuildMassketten3d(
            *Position(), *Rail(), ShowMassketten(), LastList(), p.AddMassKette, p.AddMassText, p.NewCon,
            GetDrawMassLinienUnten(), area, p.AddText, GetSchraubenDurchmesser(), IsErgebnisGrafik(),
            p.GetMassTextHeight, p.AddCircle, p.AddLine);
    }
};

} // namespace

void PrepareGL() {
    PrepareGLApplication();
}

struct Drawing::Impl {
    std::unique_ptr<Drawing3D> drawing = createGrafik<Drawing3D>(nullptr, &GraphicMaterialLibrary());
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
