#pragma once
// A windowless label control that shows one brace-markup formula (FormelBaum): aligned in its client area,
// optionally sized to the formula or with its font fitted to the control, embossed when disabled.
#include "formula/FormelBaum.h"

#include <QRect>

#include <functional>

class QPainter;

namespace formula {

enum TFormelAlignment : unsigned char { faLeft, faRight, faCenter };
enum TFormelVerticalAlignment : unsigned char { fvaTop, fvaBottom, fvaCenter };

class TFormelLabel {
public:
    TFormelLabel();

    // A host gives the label its parent: repaint requests go to it, and only a hosted label lays out.
    void SetHost(std::function<void()> invalidate);
    bool HasParent() const { return static_cast<bool>(FHost); }

    const QString& GetCaption() const { return FCaption; }
    void SetCaption(const QString& value);
    TFormelAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TFormelAlignment value);
    TFormelVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
    void SetVerticalAlignment(TFormelVerticalAlignment value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool AutoFontSize() const { return FAutoFontSize; }
    void SetAutoFontSize(bool value);
    double SubScriptSize() const { return FSubScriptSize; }
    void SetSubScriptSize(double value); // limited to 0 .. 1
    double SupScriptSize() const { return FSupScriptSize; }
    void SetSupScriptSize(double value);
    bool GreekSymbols() const { return FGreekSymbols; }
    void SetGreekSymbols(bool value);
    bool DrawSizeRects() const { return FDrawSizeRects; }
    void SetDrawSizeRects(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font); // a font change repaints the control
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetSize(int width, int height);
    TFormelPainter& Painter() { return FPainter; }
    QPoint TextOrigin() const { return FTextOrigin; }

    void Changed();
    void Relayout();
    // The paint handler: draws on a canvas whose origin is the label's top-left corner.
    void Paint(QPainter& canvas) { PaintFormula(&canvas); }
    void PaintFormula(QPainter* canvas);
    QPoint CalcTextOrigin();
    void CalcFitFontSize(const QRect& formulaBox, int& fontSize) const;

private:
    void Invalidate();

    QString FCaption;
    TFormelAlignment FAlignment = faLeft;
    TFormelVerticalAlignment FVerticalAlignment = fvaTop;
    bool FAutoSize = false;
    bool FAutoFontSize = false;
    double FSubScriptSize = 0.7;
    double FSupScriptSize = 0.7;
    bool FGreekSymbols = false;
    bool FDrawSizeRects = false;
    bool FEnabled = true;
    TFont FFont;
    int FWidth = 0;
    int FHeight = 0;
    QPoint FTextOrigin;
    int FLastFontSize = 0;
    TFormelPainter FPainter;
    std::function<void()> FHost;
};

} // namespace formula
