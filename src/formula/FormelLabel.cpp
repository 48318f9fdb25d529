/*
 * Keeps a formula's caption, font and layout settings and paints it aligned inside the label's
 * area. Most setters run a trial paint through Relayout and then ask the host to repaint; font,
 * size and enabled state only request the repaint. PaintFormula does the real work, and it can
 * also change the label's size or font.
 */
#include "formula/FormelLabel.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace formula {

TFormelLabel::TFormelLabel() {
    // Every prefix keyword that has a rule in the formula tree.
    FPainter.Tags() = {"(", "[", "Min(", "Max(", "+", "-", "+-", "-+", "abs", "sum", "sqrt"};
}

void TFormelLabel::SetHost(std::function<void()> invalidate) {
    FHost = std::move(invalidate);
}

// Without a host callback the request is dropped.
void TFormelLabel::Invalidate() {
    if (FHost) FHost();
}

void TFormelLabel::SetCaption(const QString& value) {
    FCaption = value;
    Changed();
}
void TFormelLabel::SetAlignment(TFormelAlignment value) {
    FAlignment = value;
    Changed();
}
void TFormelLabel::SetVerticalAlignment(TFormelVerticalAlignment value) {
    FVerticalAlignment = value;
    Changed();
}
void TFormelLabel::SetAutoSize(bool value) {
    FAutoSize = value;
    Changed();
}

void TFormelLabel::SetAutoFontSize(bool value) {
    if (value == FAutoFontSize) return;
    FAutoFontSize = value;
    // Fitting the font needs a fixed area, while auto size would adapt that area to the formula.
    if (value) FAutoSize = false;
    Changed();
}

void TFormelLabel::SetSubScriptSize(double value) {
    if (value == FSubScriptSize) return;
    FSubScriptSize = std::min(1.0, std::max(0.0, value));
    Changed();
}

void TFormelLabel::SetSupScriptSize(double value) {
    FSupScriptSize = value;
    Changed();
}
void TFormelLabel::SetGreekSymbols(bool value) {
    FGreekSymbols = value;
    Changed();
}
void TFormelLabel::SetDrawSizeRects(bool value) {
    FDrawSizeRects = value;
    Changed();
}
void TFormelLabel::SetEnabled(bool value) {
    FEnabled = value;
    Invalidate();
}
// Does not call Changed: PaintFormula itself sets the fitted font here, and a Relayout would enter
// it again.
void TFormelLabel::SetFont(const TFont& font) {
    FFont = font;
    Invalidate();
}
void TFormelLabel::SetSize(int width, int height) {
    FWidth = width;
    FHeight = height;
    Invalidate();
}

void TFormelLabel::Changed() {
    Relayout();
    Invalidate();
}

void TFormelLabel::Relayout() {
    if (!HasParent()) return;
    // Throwaway surface, painted only for the side effects on size, font and origin. At least 1 by
    // 1, since Qt cannot paint on an empty image.
    QImage own(std::max(1, FWidth), std::max(1, FHeight), QImage::Format_RGB32);
    own.fill(Qt::white);
    QPainter canvas(&own);
    PaintFormula(&canvas);
}

QPoint TFormelLabel::CalcTextOrigin() {
    FPainter.SetFormel(FCaption, FFont, FSubScriptSize, FSupScriptSize, FGreekSymbols, QPoint(0, 0));
    const QRect formula = FPainter.GetSize();
    const int w = formula.right(), h = formula.bottom();
    int x = 0, y = 0;
    switch (FAlignment) {
    case faRight:
        x = FWidth - 1 - w;
        break;
    case faCenter: {
        const int t = int(FWidth / 3.0);
        // Centres using whole thirds: width 100 and formula 40 give t = 33 and x = 28. A formula
        // wider than the label gets a negative x.
        x = t + t / 2 - w / 2 - 1;
        break;
    }
    default:
        break;
    }
    switch (FVerticalAlignment) {
    case fvaBottom:
        y = FHeight - 1 - h;
        break;
    case fvaCenter: {
        const int t = int(FHeight / 3.0);
        y = t + t / 2 - h / 2;
        break;
    }
    default:
        break;
    }
    return QPoint(x, y);
}

void TFormelLabel::PaintFormula(QPainter* canvas) {
    if (FCaption.isEmpty() || !canvas) return;
    FTextOrigin = CalcTextOrigin();
    // Builds the tree again with the final origin, so GetSize must run again before Paint.
    FPainter.SetFormel(FCaption, FFont, FSubScriptSize, FSupScriptSize, FGreekSymbols, FTextOrigin);
    const QRect formula = FPainter.GetSize();
    if (FAutoFontSize) {
        int size = FFont.Size();
        CalcFitFontSize(formula, size);
        // Refusing the previous size stops the fit from swinging between two sizes. After 12
        // became 15, a wish for 12 again is ignored and 15 is painted.
        if (size != FFont.Size() && size != FLastFontSize) {
            FLastFontSize = FFont.Size();
            TFont fitted = FFont;
            fitted.SetSize(size);
            SetFont(fitted);
            return;
        }
    } else if (FAutoSize) {
        FWidth = formula.right();
        FHeight = formula.bottom();
    }
    FPainter.Paint(*canvas, FFont, FEnabled, FDrawSizeRects);
}

void TFormelLabel::CalcFitFontSize(const QRect& formulaBox, int& fontSize) const {
    const int w = formulaBox.right(), h = formulaBox.bottom();
    // A box without width or height keeps the size (the fit divides by both).
    if (w <= 0 || h <= 0) return;
    const double r = double(w) / h;
    int fittedHeight;
    if (h < w) {
        fittedHeight = int(FWidth / r);
        if (fittedHeight > FHeight) fittedHeight = FHeight;
    } else {
        fittedHeight = FHeight;
        if (int(FHeight * r) > FWidth) fittedHeight = int(FWidth / r);
    }
    // Grows only from 10 percent upward but shrinks from 2 pixels too many: at height 50, 54 and
    // 49 keep the size, while 48 turns size 12 into 11.
    if (double(fittedHeight) / h >= 1.1 || fittedHeight - h <= -1.1) {
        fontSize = (fontSize * fittedHeight) / h;
        if (fontSize == 0) fontSize = 1;
    }
}

} // namespace formula
