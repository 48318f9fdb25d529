// The document's pictures: bitmaps and metafiles of the drawing, rendered through an off-screen view that
// copies the live view's camera and orientation and binds only the limits and render events.
#include "cad/drawing/CADDocument.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/MetafilePrint.h"
#include "cad/scene/GLSceneBuffer.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

namespace {

constexpr int PictureDpi = 300;

// The work bitmap's format for a paint device of the given colour depth (bits per pixel). There is no
// 4-bit image, so 4 bits take the 8-bit indexed format.
QImage::Format WorkBitmapFormat(int depth) {
    switch (depth) {
    case 1:
        return QImage::Format_Mono;
    case 4:
    case 8:
        return QImage::Format_Indexed8;
    case 15:
        return QImage::Format_RGB555;
    case 16:
        return QImage::Format_RGB16;
    case 32:
        return QImage::Format_RGB32;
    default:
        return QImage::Format_RGB888;
    }
}

// Stretches the image over (0, 0, width, height) of the metafile, which keeps its logical size (the given
// one when it had none).
void StretchOntoMetafile(QPicture& metafile, const QImage& image, int width, int height) {
    const QRect own = metafile.boundingRect();
    QPainter canvas(&metafile);
    canvas.drawImage(QRect(0, 0, width, height), image, image.rect());
    canvas.end();
    metafile.setBoundingRect(own.isEmpty() ? QRect(0, 0, width, height) : own);
}

} // namespace

std::unique_ptr<TCAD_View> TCAD_Document::CreatePictureView(int Width, int Height) {
    auto view = std::make_unique<TCAD_View>();
    view->SetScrollsVisible(false);
    view->SetVisibleZoomButtons(0); // no strip: the viewer takes the whole picture
    view->SetSize(Width, Height);
    view->UpdateLimit = [this](bool ATransformed, TCAD_ViewDimensions& ACADLimits) {
        UpdateTLimit(ATransformed, &ACADLimits);
    };
    view->OnCancelZoom = [this](const void* Sender) { DoCADViewCancelZoom(Sender); };
    view->OnRender = [this](TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
        Render(rci, renderSelf, renderChildren);
    };
    if (TGLSceneBuffer* buffer = view->Buffer()) buffer->Resize(Width, Height);
    view->ClientAreaCamera().Assign(&FCADView->ClientAreaCamera());
    TGLKVBBaseRootClass& root = view->RootGLObject();
    root.Assign(&FCADView->RootGLObject());
    // The copy took the live root's render event, which raises the live view's hooks and overlays.
    TCAD_View* picture = view.get();
    root.OnRender = [picture](TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
        picture->RenderRoot(rci, renderSelf, renderChildren);
    };
    return view;
}

void TCAD_Document::Draw() {
    InvalidateView();
}

void TCAD_Document::DrawAndReNewOldZoom() {
    Draw();
    Zoom->Zoom_Alles();
}

void TCAD_Document::DrawBitmap(QImage* ABitmap, int dpi) {
    if (ABitmap && FCADView) FCADView->RenderToImage(*ABitmap, dpi);
}

void TCAD_Document::DrawBitmap2(QImage& aBitmap, double aZoomFactor, bool aScale) {
    if (!FCADView || aBitmap.isNull()) return;
    const std::unique_ptr<TCAD_View> view = CreatePictureView(aBitmap.width(), aBitmap.height());
    if (aScale) {
        // In perspective the projection of the extents needs a frame first; the second render replaces its
        // pixels, so they are not read back.
        if (view->ClientAreaCamera().CameraStyle() == csPerspective) {
            view->Zoom_Alles(FCurrentSpace);
            view->RenderPictureFrame(aBitmap.size());
        }
        view->Zoom_Alles(FCurrentSpace);
        view->Zoom(aZoomFactor);
    }
    view->RenderToImage(aBitmap, PictureDpi);
    view->RemoveAllLightSources();
}

void TCAD_Document::DrawMetafile(QPicture& AMetafile, double Korrekturfaktor) {
    const QRect frame = AMetafile.boundingRect();
    const int width = frame.width(), height = frame.height();
    if (!FCADView || width <= 0 || height <= 0) return;
    QImage work(width, height, WorkBitmapFormat(AMetafile.depth()));
    DrawBitmap2(work, Korrekturfaktor, true);
    StretchOntoMetafile(AMetafile, work, width, height);
}

void TCAD_Document::DrawMetafile(TMetafilePrint& metaarray, double Korrekturfaktor) {
    const int columns = metaarray.mcols, rows = metaarray.mrows;
    if (!FCADView || metaarray.mfiles.empty() || columns == 0 || rows == 0) return;
    const QRect tile = metaarray.mfiles.front().boundingRect();
    if (tile.width() <= 0 || tile.height() <= 0) return;
    QImage large(tile.width() * columns, tile.height() * rows, QImage::Format_RGB888);
    DrawBitmap2(large, Korrekturfaktor, true);
    const int tw = large.width() / columns, th = large.height() / rows;
    int i = 0, r = 0;
    for (QPicture& metafile : metaarray.mfiles) {
        StretchOntoMetafile(metafile, large.copy(i * tw, r * th, tw, th), tw, th);
        if (++i > columns - 1) {
            i = 0;
            ++r;
        }
    }
}
