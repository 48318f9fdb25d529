/*
 * Renders a formula on a QPainter, either for a host through Paint or into bitmap, PNG and
 * metafile pictures. The viewer keeps the settings that callers edit, and the root token keeps a
 * second set into which they are copied and whose font sizes are then scaled. A settings change
 * arrives in NotifySettingsChanged, which copies, rescales the fonts, adapts the bounds and asks
 * for a repaint. The copy has to come before the rescaling because it overwrites the scaled sizes.
 * Screen and picture output meet in PaintTo, which lays the formula out within the canvas's clip
 * rectangle.
 */
#include "formula/EquationViewer.h"

#include "formula/Tokens.h"

#include "platform/DelphiRound.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>

namespace formula {

namespace {

// The canvas's clip rectangle: the clip region's bounds, else the whole device.
QRect clipRectOf(QPainter& canvas) {
    // The clip bounds are floating-point values; toAlignedRect rounds them outward so that partly
    // covered pixels stay included. A canvas with neither clip nor device gives an empty
    // rectangle.
    if (canvas.hasClipping()) return canvas.clipBoundingRect().toAlignedRect();
    QPaintDevice* device = canvas.device();
    return device ? QRect(0, 0, device->width(), device->height()) : QRect();
}

// Common form of both alignment enums, so that one routine can place the content on either axis.
enum class SpanPlacement { AtStart, AtEnd, Centred };

SpanPlacement placementOf(TAlignment alignment) {
    return alignment == taRightJustify ? SpanPlacement::AtEnd
           : alignment == taCenter     ? SpanPlacement::Centred
                                       : SpanPlacement::AtStart;
}

SpanPlacement placementOf(TVerticalAlignment alignment) {
    return alignment == taAlignBottom      ? SpanPlacement::AtEnd
           : alignment == taVerticalCenter ? SpanPlacement::Centred
                                           : SpanPlacement::AtStart;
}

// Places content along one axis given the slack (free length): at the end moves the span's start and the
// anchor by the slack; centred moves them by half of it and pulls the span's end in by as much.
void placeSpan(SpanPlacement placement, int slack, int& start, int& end, int& anchor) {
    // Example: a span of 0 to 99 with content 60 long has a slack of 40. AtEnd gives 40 to 99,
    // Centred gives 20 to 79. Content longer than the span makes the slack negative, so it
    // overflows before the start with AtEnd and on both sides with Centred.
    switch (placement) {
    case SpanPlacement::AtEnd:
        start += slack;
        anchor += slack;
        break;
    case SpanPlacement::Centred:
        start += slack / 2;
        anchor += slack / 2;
        end -= slack / 2;
        break;
    case SpanPlacement::AtStart:
        break;
    }
}

// Pure white (the transparency mark) becomes fully transparent.
QImage whiteAsTransparent(const QImage& image) {
    // ARGB32 gives each pixel an alpha channel and the QRgb layout the loop relies on. The
    // comparison masks out alpha and needs an exact match, so a nearly white edge pixel such as
    // 0xfffefefe stays opaque.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0x00ffffff) == 0x00ffffff) line[x] = 0;
    }
    return out;
}

} // namespace

TEquationViewer::TEquationViewer() : FSettings(std::make_unique<TEquationSettings>()) {
    FSettings->SetObserver(this);
    FRootNode = TRootToken::CreateRootnode(*FSettings);
    FRootNode->Settings()->Assign(*FSettings);
}

// Delegating first means the tree already exists when the new values are assigned and copied on to
// it.
TEquationViewer::TEquationViewer(const TEquationSettings& aSettings) : TEquationViewer() {
    FSettings->Assign(aSettings);
    // Assign copies every value of the source, so this viewer is installed as the observer again
    // afterwards.
    FSettings->SetObserver(this);
    FRootNode->Settings()->Assign(*FSettings);
}

TEquationViewer::~TEquationViewer() {
    FRootNode.reset();
}

void TEquationViewer::SetSettings(const TEquationSettings& value) {
    FSettings->Assign(value);
    FRootNode->Settings()->Assign(*FSettings);
}

void TEquationViewer::Loaded() {
    FRootNode->Settings()->Assign(*FSettings);
    UpdateFontSettings();
    Invalidate();
}

// The kind of change is ignored: any change leads to a full copy and a new font setup.
void TEquationViewer::NotifySettingsChanged(TSettingProperties) {
    FRootNode->Settings()->Assign(*FSettings);
    UpdateFontSettings();
    Invalidate();
}

// Reads the unscaled sizes from the viewer's settings and writes the scaled ones to the root's, so
// repeated calls do not multiply the scale. Example: symbol size 10 with automatic script sizes
// gives 8 and 6; a scale of 1.5 turns these into 15, 12 and 9.
void TEquationViewer::UpdateFontSettings() {
    TEquationSettings& v = *FSettings;
    TEquationSettings& r = *FRootNode->Settings();
    const int symbolSize = v.SymbolFont().Size();
    int s1 = v.ScriptSize();
    // Zero means automatic: 80 percent of the size above, but at least one point smaller than it
    // and not below 1. Size 2 shows the need for the cap: 1.6 rounds back to 2, and the cap makes
    // it 1.
    if (s1 == 0) s1 = std::max(1, std::min(MulDiv(symbolSize, 8, 10), symbolSize - 1));
    int s2 = v.ScriptScriptSize();
    if (s2 == 0) s2 = std::max(1, std::min(MulDiv(s1, 8, 10), s1 - 1));
    const double f = r.ScaleFactor();
    r.SetScriptSize(int(platform::Round(s1 * f)));
    r.SetScriptScriptSize(int(platform::Round(s2 * f)));
    r.SymbolFont().SetSize(int(platform::Round(symbolSize * f)));
    r.TextFont().SetSize(int(platform::Round(v.TextFont().Size() * f)));
    FRootNode->InitFontSettings();
    // The new font sizes can change the measured size, so the bounds are checked last.
    AdjustSize();
}

// ---- control state ------------------------------------------------------------------------------------

void TEquationViewer::Invalidate() {
    if (FRepaint) FRepaint();
}

void TEquationViewer::SetBounds(int left, int top, int width, int height) {
    // A refused size drops the whole call, including the new position.
    if (!CanResize(width, height)) return;
    FBounds = QRect(left, top, width, height);
    Invalidate();
}

void TEquationViewer::SetAlign(TAlign value) {
    FAlign = value;
    AdjustSize();
}

void TEquationViewer::SetAutoSize(bool value) {
    FAutoSize = value;
    AdjustSize();
}

void TEquationViewer::SetTransparent(bool value) {
    FTransparent = value;
    Invalidate();
}

void TEquationViewer::SetDoubleBuffered(bool value) {
    FDoubleBuffered = value;
    Invalidate();
}

// With auto-size on, only the exact measured size of the formula is accepted.
bool TEquationViewer::CanResize(int newWidth, int newHeight) {
    if (!FAutoSize) return true;
    return QSize(newWidth, newHeight) == GetSize();
}

// Fits the bounds to the formula when they are too small, or when auto-size finds a different
// width. Both outcomes request a repaint, since SetBounds does so itself. Example: with alNone,
// bounds of 100 x 20 and a formula of 80 x 30, the height is too small and the bounds become 80 x
// 30, so the width shrinks as well.
void TEquationViewer::AdjustSize() {
    if (!FRootNode) return;
    const QSize size = GetSize();
    // A control that fills its parent leaves its size to the host and only repaints.
    if (FAlign == alClient) {
        Invalidate();
        return;
    }
    // Alignment to a side leaves one dimension out of the too-small test: the height for left and
    // right, the width for top and bottom.
    const bool horizontal = FAlign == alLeft || FAlign == alRight;
    const bool vertical = FAlign == alTop || FAlign == alBottom;
    const bool grow =
        (Width() < size.width() && !vertical) || (Height() < size.height() && !horizontal) ||
        (FAutoSize && Width() != size.width() && !horizontal && (!vertical || Height() != size.height()));
    if (grow)
        SetBounds(Left(), Top(), size.width(), size.height());
    else
        Invalidate();
}

// ---- measuring ----------------------------------------------------------------------------------------

QSize TEquationViewer::GetSize(QPainter&) {
    // Measuring does not depend on the canvas; the overload exists only for callers that have one.
    return GetSize();
}

QSize TEquationViewer::GetSize() {
    return FRootNode ? FRootNode->GetSize() : QSize(0, 0);
}

QSize TEquationViewer::GetSize(const TEquationSettings& settings) {
    // The temporary viewer lives until the end of the statement, and the size is returned by
    // value.
    return TEquationViewer(settings).GetSize();
}

QSize TEquationViewer::GetSize(const QString& formula, const TFont* symbolFont, const TFont* textFont) {
    return GetSize(*TemporarySettings(formula, symbolFont, textFont));
}

// A null font pointer leaves the font that new settings start with.
std::unique_ptr<TEquationSettings>
TEquationViewer::TemporarySettings(const QString& formula, const TFont* symbolFont, const TFont* textFont) {
    auto settings = std::make_unique<TEquationSettings>();
    if (symbolFont) settings->SetSymbolFont(*symbolFont);
    if (textFont) settings->SetTextFont(*textFont);
    settings->SetFormula(formula);
    return settings;
}

// ---- painting -----------------------------------------------------------------------------------------

void TEquationViewer::Paint(QPainter& canvas) {
    if (!FRootNode) return;
    const QRect client(0, 0, Width(), Height());
    canvas.save();
    // Intersecting keeps a clip the host has already set, so drawing stays within both.
    canvas.setClipRect(client, Qt::IntersectClip);
    // An empty client area takes the direct path, because a QImage without pixels cannot be
    // painted on.
    if (FDoubleBuffered && !client.isEmpty()) {
        QImage buffer(client.size(), QImage::Format_RGB32);
        buffer.fill(Qt::white);
        {
            // The inner block ends this painter before the buffer is read below.
            QPainter bufferCanvas(&buffer);
            bufferCanvas.setClipRect(client);
            PaintTo(bufferCanvas);
        }
        // The RGB32 buffer has no alpha channel, so white marks the untouched pixels and what lies
        // behind the control shows through them. Anything drawn in pure white disappears too.
        canvas.drawImage(0, 0, whiteAsTransparent(buffer));
    } else {
        PaintTo(canvas);
    }
    canvas.restore();
}

void TEquationViewer::PaintTo(QPainter& aTargetCanvas) {
    aTargetCanvas.save();
    // Restores the painter on every way out, including the early return below.
    struct Restore {
        QPainter& canvas;
        ~Restore() { canvas.restore(); }
    } restore{aTargetCanvas};
    aTargetCanvas.setBrush(Qt::NoBrush);
    if (!FTransparent) aTargetCanvas.fillRect(clipRectOf(aTargetCanvas), Color);
    if (!FRootNode) return;
    const QSize size = GetSize(aTargetCanvas);
    // The clip bounds serve as the layout area, which is why the callers in this class set a clip
    // before they call. Alignment works on the space left between these bounds and the formula's
    // size.
    QRect rect = clipRectOf(aTargetCanvas);
    const int dx = rect.width() - size.width();
    const int dy = rect.height() - size.height();
    // The anchor moves by the same amount as the start of the rectangle, so the two stay in step.
    QPoint anchor = FRootNode->GetAnchorPoint();
    int left = rect.left(), right = rect.right(), top = rect.top(), bottom = rect.bottom();
    placeSpan(placementOf(FSettings->AlignmentHorizontal()), dx, left, right, anchor.rx());
    placeSpan(placementOf(FSettings->AlignmentVertical()), dy, top, bottom, anchor.ry());
    rect.setCoords(left, top, right, bottom);
    FRootNode->PaintTo(aTargetCanvas, rect, anchor);
}

// ---- pictures -----------------------------------------------------------------------------------------

std::unique_ptr<TPicture> TEquationViewer::CreateBitmapPicture() {
    auto picture = std::make_unique<TPicture>();
    picture->Kind = TPicture::pkBitmap;
    picture->Transparent = true;
    UpdateFontSettings();
    const QSize size = GetSize();
    // An empty formula size returns a picture whose bitmap is left unset; CreatePngPicture tests
    // for that.
    if (size.width() <= 0 || size.height() <= 0) return picture;
    picture->Bitmap = QImage(size, QImage::Format_RGB32);
    // Untouched pixels keep this mark. The PNG path recognises only pure white, so another colour
    // would stay opaque there. If FTransparent is off, PaintTo covers the mark with Color.
    picture->Bitmap.fill(picture->TransparentColor);
    QPainter canvas(&picture->Bitmap);
    canvas.setClipRect(QRect(QPoint(0, 0), size));
    PaintTo(canvas);
    return picture;
}

std::unique_ptr<TPicture> TEquationViewer::CreatePngPicture() {
    std::unique_ptr<TPicture> bitmap = CreateBitmapPicture();
    auto picture = std::make_unique<TPicture>();
    picture->Kind = TPicture::pkPng;
    picture->Transparent = bitmap->Transparent;
    if (bitmap->Bitmap.isNull()) return picture;
    const QImage image = bitmap->Transparent ? whiteAsTransparent(bitmap->Bitmap) : bitmap->Bitmap;
    // The buffer writes straight into the picture's byte array, so the encoded data needs no
    // further copy.
    QBuffer buffer(&picture->Png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return picture;
}

std::unique_ptr<TPicture> TEquationViewer::CreateMetafilePicture() {
    auto picture = std::make_unique<TPicture>();
    picture->Kind = TPicture::pkMetafile;
    picture->Transparent = true;
    UpdateFontSettings();
    FRootNode->InitFontSettings();
    const QSize size = GetSize();
    // The bounding rectangle is set to the measured size, so it does not depend on what the
    // drawing commands cover.
    picture->Metafile.setBoundingRect(QRect(QPoint(0, 0), size));
    QPainter canvas(&picture->Metafile);
    canvas.setClipRect(QRect(QPoint(0, 0), size));
    PaintTo(canvas);
    // Ends the recording before the picture is handed out.
    canvas.end();
    return picture;
}

// The temporary viewer starts with the control defaults, so its background stays transparent
// whatever other viewers are set to.
std::unique_ptr<TPicture> TEquationViewer::CreateBitmapPicture(const TEquationSettings& settings) {
    return TEquationViewer(settings).CreateBitmapPicture();
}

std::unique_ptr<TPicture>
TEquationViewer::CreateBitmapPicture(const QString& formula, const TFont* symbolFont, const TFont* textFont) {
    return CreateBitmapPicture(*TemporarySettings(formula, symbolFont, textFont));
}

std::unique_ptr<TPicture> TEquationViewer::CreateMetafilePicture(const TEquationSettings& settings) {
    return TEquationViewer(settings).CreateMetafilePicture();
}

std::unique_ptr<TPicture> TEquationViewer::CreateMetafilePicture(const QString& formula,
                                                                 const TFont* symbolFont,
                                                                 const TFont* textFont) {
    return CreateMetafilePicture(*TemporarySettings(formula, symbolFont, textFont));
}

namespace {
// Moves the picture into a shared container, which takes over its ownership from the caller.
IPictureContainerRef contain(std::unique_ptr<TPicture> picture) {
    return std::make_shared<TPictureContainer>(std::move(picture));
}
} // namespace

// Renders anew on each call; the container is not kept by the viewer.
IPictureContainerRef TEquationViewer::GetBitmapPicture() {
    return contain(CreateBitmapPicture());
}
IPictureContainerRef TEquationViewer::GetPngPicture() {
    return contain(CreatePngPicture());
}
IPictureContainerRef TEquationViewer::GetMetafilePicture() {
    return contain(CreateMetafilePicture());
}
IPictureContainerRef TEquationViewer::GetBitmapPicture(const TEquationSettings& settings) {
    return contain(CreateBitmapPicture(settings));
}
IPictureContainerRef TEquationViewer::GetBitmapPicture(const QString& formula, const TFont* symbolFont,
                                                       const TFont* textFont) {
    return contain(CreateBitmapPicture(formula, symbolFont, textFont));
}
IPictureContainerRef TEquationViewer::GetMetafilePicture(const TEquationSettings& settings) {
    return contain(CreateMetafilePicture(settings));
}
IPictureContainerRef TEquationViewer::GetMetafilePicture(const QString& formula, const TFont* symbolFont,
                                                         const TFont* textFont) {
    return contain(CreateMetafilePicture(formula, symbolFont, textFont));
}

} // namespace formula
