#include "reports/preview/DrawingPictureSource.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

class TDrawingPictureSource final : public TReportPictureSource {
public:
    report::Picture CreateBitmap2DOben(int32_t, int32_t) override { return {}; }
    report::Picture CreateBitmap2DErgebnis(int32_t, int32_t) override { return {}; }
    report::Picture CreateBitmap2DSeite(int32_t, int32_t) override { return {}; }
    report::Picture CreateBitmap3D(int32_t, int32_t) override { return {}; }
    double PixelsPerInch() const override {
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
