/*
 * Draws the current position into off-screen views and returns the pixels as report pictures. The
 * four picture overrides differ only in the view class they pass to one shared template, which
 * builds a view, gives it the position, draws into a QImage and copies the pixels out. No view or
 * image outlives the call that made it. The early exits return a default-constructed Picture,
 * which callers have to expect.
 */
#include "reports/preview/DrawingPictureSource.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CAD_View.h"
#include "graphic/GraphicMaterialLibrary.h"
#include "graphic/ZRBGraphic2D.h"
#include "graphic/ZRBGraphic3D.h"
#include "model/ZRBDataModule.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace {

// Steps 1-4 of every picture, for the view class TView.
template <class TView> report::Picture CreateBitmap(int32_t aWidth, int32_t aHeight) {
    if (aWidth <= 0 || aHeight <= 0) return {};
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    if (!position) return {};
    // No parent panel: the view renders off screen and is never shown.
    const std::unique_ptr<TView> grafik = createGrafik<TView>(nullptr, &GraphicMaterialLibrary());
    TCAD_Document& document = *grafik->Document();
    if (!document.CurrentView() || !document.CurrentView()->HasGL()) return {};
    grafik->SetPosition(position);
    grafik->SetIsErgebnisGrafik(true);
    grafik->SetShowMassketten({smLasten, smSchiene, smBeton, smRest, smBracket});
    // The position and both display settings go in before the rebuild, and the drawing into the
    // bitmap comes last. Keep that order when adding a setting.
    grafik->ReBuildAll();
    grafik->DoRotateOrigin(nullptr);

    QImage bitmap(aWidth, aHeight, QImage::Format_RGB32);
    if (bitmap.isNull()) return {}; // too large to allocate
    // A QImage created by size starts with undefined pixels, so without the fill anything the
    // drawing leaves untouched would be noise.
    bitmap.fill(Qt::white);
    document.DrawBitmap2(bitmap, 1.0, true);
    // RGB32 keeps alpha at 0xff, so its pixels are premultiplied ARGB32 as they stand.
    const QImage opaque = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // This QByteArray constructor makes a deep copy, so the pixels outlive the local image. The
    // stride is four bytes a pixel: 100 pixels give 400 bytes a line.
    return report::Picture::fromPixels(
        opaque.width(), opaque.height(), int(opaque.bytesPerLine()),
        QByteArray(reinterpret_cast<const char*>(opaque.constBits()), qsizetype(opaque.sizeInBytes())));
}

class TDrawingPictureSource final : public TReportPictureSource {
public:
    report::Picture CreateBitmap2DOben(int32_t aWidth, int32_t aHeight) override {
        return CreateBitmap<TBrakvikGrafik_2D_Oben>(aWidth, aHeight);
    }
    report::Picture CreateBitmap2DErgebnis(int32_t aWidth, int32_t aHeight) override {
        return CreateBitmap<TBrakvikGrafik_2D_Ergebnis>(aWidth, aHeight);
    }
    report::Picture CreateBitmap2DSeite(int32_t aWidth, int32_t aHeight) override {
        return CreateBitmap<TBrakvikGrafik_2D_Seite>(aWidth, aHeight);
    }
    report::Picture CreateBitmap3D(int32_t aWidth, int32_t aHeight) override {
        return CreateBitmap<TBrakvikGrafik_3D>(aWidth, aHeight);
    }
    double PixelsPerInch() const override {
        // The cast is null without an application or under a plain QCoreApplication, where there
        // is no screen to ask; the result is then 96.
        const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                    ? QGuiApplication::primaryScreen()
                                    : nullptr;
        return screen ? screen->logicalDotsPerInch() : 96.0;
    }
};

} // namespace

TReportPictureSource* DrawingPictureSource() {
    static TDrawingPictureSource source;
    return &source;
}
