/*
 * Holds a font's description and reports each write to an installed notifier. The setters end in
 * Changed, and SetSize does so by way of SetHeight. Points and pixels are converted through
 * MulDiv, and ToQFont builds the Qt font from the resolved pixel size.
 */
#include "formula/Font.h"

#include "formula/FontMetrics.h"

#include <QFont>

#include <cstdlib>

namespace formula {

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const long long num = static_cast<long long>(a) * b;
    // Division truncates toward zero and the remainder takes the sign of the product. Example: -13
    // * 72 / 96 gives -9 with remainder -72; twice 72 reaches 96, so the result is -10.
    const long long q = num / c;
    const long long r = num % c;
    // Round half away from zero: compare twice the remainder with the divisor.
    if (std::llabs(r) * 2 >= std::llabs(static_cast<long long>(c)))
        return int(((num < 0) != (c < 0)) ? q - 1 : q + 1);
    return int(q);
}

TFont::TFont() = default;
TFont::TFont(const TFont& other) : FData(other.FData) {}
TFont::~TFont() = default;

TFont& TFont::operator=(const TFont& other) {
    Assign(other);
    return *this;
}

void TFont::Assign(const TFont& other) {
    // Assigning a font to itself reports nothing, while equal values from another font are still
    // reported.
    if (this == &other) return;
    FData = other.FData;
    Changed();
}

int TFont::Size() const {
    return -MulDiv(FData.Height, 72, PixelsPerInch);
}

void TFont::SetName(const QString& name) {
    FData.Name = name;
    Changed();
}
void TFont::SetHeight(int height) {
    FData.Height = height;
    Changed();
}
void TFont::SetSize(int points) {
    SetHeight(-MulDiv(points, PixelsPerInch, 72));
}
void TFont::SetStyle(TFontStyles style) {
    FData.Style = style;
    Changed();
}
void TFont::SetColor(const QColor& color) {
    // QColor::rgb() drops the alpha value, so colours are stored as opaque.
    FData.Color = color.rgb();
    Changed();
}
void TFont::SetOrientation(int value) {
    FData.Orientation = value;
    Changed();
}
void TFont::SetPitch(int value) {
    FData.Pitch = value;
    Changed();
}
void TFont::SetCharset(int value) {
    FData.Charset = value;
    Changed();
}
void TFont::SetQuality(int value) {
    FData.Quality = value;
    Changed();
}

void TFont::Changed() {
    if (FNotifier) FNotifier->Changed();
}

QFont TFont::ToQFont() const {
    QFont font(FData.Name);
    // Qt requires a pixel size above zero, so a height of 0 becomes 1.
    font.setPixelSize(std::max(1, PixelSize()));
    font.setBold(FData.Style & fsBold);
    font.setItalic(FData.Style & fsItalic);
    font.setUnderline(FData.Style & fsUnderline);
    font.setStrikeOut(FData.Style & fsStrikeOut);
    font.setKerning(false);
    return font;
}

int TFont::PixelSize() const {
    if (FData.Height <= 0) return -FData.Height;
    // A positive height is the cell height (ascent + descent): scale it down to the em size.
    TFont probe(*this);
    // The probe's negative height makes the nested PixelSize call return at once, which ends the
    // recursion through FontMetricsOf.
    probe.FData.Height = -FData.Height;
    const TTextMetrics& m = FontMetricsOf(probe);
    // Example: height 20 with a measured cell height of 23 gives 400 / 23, rounded to 17.
    return m.tmHeight > 0 ? MulDiv(FData.Height, FData.Height, m.tmHeight) : FData.Height;
}

} // namespace formula
