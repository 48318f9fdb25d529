#include "position_rebuild.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CAD_View.h"
#include "cad/scene/GLContext.h"
#include "cad/scene/GLSceneBuffer.h"
#include "cad/scene/GLTestCapture.h"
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

VertexStream Drawing::CaptureStream(int aWidth, int aHeight) {
    TGLSceneBuffer* buffer = FImpl->drawing->Document()->CurrentView()->Buffer();
    QImage frame(aWidth, aHeight, QImage::Format_RGB32);
    buffer->RenderToImage(frame, 96); // leaves the view's context current
    GLFeedbackCapture capture(1 << 26);
    capture.Begin();
    buffer->RenderToImage(frame, 96);
    VertexStream stream;
    auto add = [&](bool triangles, std::initializer_list<const GLCapturedVertex*> vertices) {
        if (stream.runs.empty() || stream.runs.back().triangles != triangles)
            stream.runs.push_back({triangles, int(stream.vertices.size()), 0});
        for (const GLCapturedVertex* v : vertices)
            stream.vertices.push_back({v->x, v->y, v->z, v->r, v->g, v->b, v->a});
        stream.runs.back().count += int(vertices.size());
    };
    for (const GLCapturedPrimitive& p : capture.End()) {
        const auto& v = p.vertices;
        if (p.kind == GLPrimitiveKind::Polygon)
            for (size_t k = 2; k < v.size(); ++k)
                add(true, {&v[0], &v[k - 1], &v[k]});
        else if (p.kind == GLPrimitiveKind::Line && v.size() == 2)
            add(false, {&v[0], &v[1]});
    }
    return stream;
}

} // namespace positionrebuild
