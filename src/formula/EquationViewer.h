#pragma once
// The formula control: a windowless control object that owns the settings and the parsed token tree,
// measures and paints the formula on a QPainter and produces pictures of it. A widget hosts it by
// forwarding its paint events to Paint and its repaint requests to update().
#include "formula/EquationSettings.h"
#include "formula/Picture.h"

#include <QColor>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

class QPainter;

namespace formula {

class TRootToken;

enum TAlign : unsigned char { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

class TEquationViewer : public ISettingsObserver {
public:
    TEquationViewer();
    explicit TEquationViewer(const TEquationSettings& aSettings);
    ~TEquationViewer() override;
    TEquationViewer(const TEquationViewer&) = delete;
    TEquationViewer& operator=(const TEquationViewer&) = delete;

    TEquationSettings& Settings() { return *FSettings; }
    void SetSettings(const TEquationSettings& value);
    TRootToken* RootNode() const { return FRootNode.get(); }

    // Control state
    QRect BoundsRect() const { return FBounds; }
    int Left() const { return FBounds.left(); }
    int Top() const { return FBounds.top(); }
    int Width() const { return FBounds.width(); }
    int Height() const { return FBounds.height(); }
    void SetBounds(int left, int top, int width, int height);
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool CanResize(int newWidth, int newHeight);
    bool Enabled = true;
    bool ShowHint = false;
    bool ParentColor = true;
    QColor Color = QColor(240, 240, 240);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool value);
    // Called whenever the control asks to be repainted.
    void SetRepaintHandler(std::function<void()> handler) { FRepaint = std::move(handler); }

    void Loaded();
    void NotifySettingsChanged(TSettingProperties changedProperties) override;
    void UpdateFontSettings();

    // Measuring
    QSize GetSize(QPainter& canvas);
    QSize GetSize();
    static QSize GetSize(const TEquationSettings& settings);
    static QSize GetSize(const QString& formula, const TFont* symbolFont, const TFont* textFont);

    // Painting: Paint draws the client area on a canvas whose origin is the control's top-left corner.
    void Paint(QPainter& canvas);
    void PaintTo(QPainter& aTargetCanvas);

    // Pictures (each a new picture owned by the caller)
    std::unique_ptr<TPicture> CreateBitmapPicture();
    std::unique_ptr<TPicture> CreatePngPicture();
    std::unique_ptr<TPicture> CreateMetafilePicture();
    static std::unique_ptr<TPicture> CreateBitmapPicture(const TEquationSettings& settings);
    static std::unique_ptr<TPicture> CreateBitmapPicture(const QString& formula, const TFont* symbolFont,
                                                         const TFont* textFont);
    static std::unique_ptr<TPicture> CreateMetafilePicture(const TEquationSettings& settings);
    static std::unique_ptr<TPicture> CreateMetafilePicture(const QString& formula, const TFont* symbolFont,
                                                           const TFont* textFont);
    IPictureContainerRef GetBitmapPicture();
    IPictureContainerRef GetPngPicture();
    IPictureContainerRef GetMetafilePicture();
    static IPictureContainerRef GetBitmapPicture(const TEquationSettings& settings);
    static IPictureContainerRef GetBitmapPicture(const QString& formula, const TFont* symbolFont,
                                                 const TFont* textFont);
    static IPictureContainerRef GetMetafilePicture(const TEquationSettings& settings);
    static IPictureContainerRef GetMetafilePicture(const QString& formula, const TFont* symbolFont,
                                                   const TFont* textFont);

private:
    void AdjustSize();
    void Invalidate();
    static std::unique_ptr<TEquationSettings>
    TemporarySettings(const QString& formula, const TFont* symbolFont, const TFont* textFont);

    // The root refers to the settings' fonts: it is declared last so that it goes first.
    std::unique_ptr<TEquationSettings> FSettings;
    bool FDoubleBuffered = false;
    bool FTransparent = true;
    bool FAutoSize = false;
    TAlign FAlign = alNone;
    QRect FBounds{0, 0, 0, 0};
    std::function<void()> FRepaint;
    std::unique_ptr<TRootToken> FRootNode;
};

} // namespace formula
