#pragma once
// Font metrics in the terms of the formula layout, read from the font's own tables (OS/2, hhea, head) and
// glyph boxes: the outline text metrics of a font at its pixel size and the black box of single glyphs.
#include <QString>

class QChar;

namespace formula {

class TFont;

struct TTextMetrics {
    int tmHeight = 0;          // usWinAscent + usWinDescent
    int tmAscent = 0;          // usWinAscent
    int tmInternalLeading = 0; // tmHeight - em
    int tmAveCharWidth = 0;    // xAvgCharWidth
    int otmAscent = 0;         // sTypoAscender
    int otmDescent = 0;        // sTypoDescender (negative)
    int otmLineGap = 0;        // sTypoLineGap
    int otmsCapEmHeight = 0;   // sCapHeight, else the black-box top of "H"
    int otmsXHeight = 0;       // sxHeight, else the black-box top of "x"
    int otmEMSquare = 0;       // unitsPerEm
    int SubscriptOffsetX = 0, SubscriptOffsetY = 0;
    int SuperscriptOffsetX = 0, SuperscriptOffsetY = 0;
};

struct TGlyphMetrics {
    int BlackBoxX = 0;    // black-box width
    int BlackBoxY = 0;    // black-box height
    int GlyphOriginX = 0; // left of the black box from the pen
    int GlyphOriginY = 0; // top of the black box above the baseline
    int CellIncX = 0;     // advance
};

// Cached per font description; the reference stays valid for the life of the process.
const TTextMetrics& FontMetricsOf(const TFont& font);
TGlyphMetrics GlyphMetricsOf(const TFont& font, char32_t character);
int TextWidthOf(const TFont& font, const QString& text);

} // namespace formula
