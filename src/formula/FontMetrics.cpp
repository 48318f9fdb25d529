/*
 * Measures fonts, single characters and strings in whole pixels. Font metrics come from the font's
 * own tables, scaled from design units to the em size, with Qt's measurements as a fallback. Glyph
 * metrics come from the outline and also supply letter heights the tables lack. Both results are
 * cached under name, pixel size and the bold and italic bits, while string widths are measured on
 * each call.
 */
#include "formula/FontMetrics.h"

#include "formula/Font.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRawFont>
#include <QtEndian>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace formula {

namespace {

// Font tables are big-endian. A read past the end gives 0, which the callers treat like a missing
// value.
int readI16(const QByteArray& table, int offset) {
    if (offset + 2 > table.size()) return 0;
    return qFromBigEndian<qint16>(table.constData() + offset);
}
int readU16(const QByteArray& table, int offset) {
    if (offset + 2 > table.size()) return 0;
    return qFromBigEndian<quint16>(table.constData() + offset);
}

using Key = std::tuple<QString, int, int>;

// Uses the resolved pixel size, so a cell height and a character height that give the same em size
// share an entry. Colour, underline and strike-out are left out because the measurements do not
// use them.
Key keyOf(const TFont& font) {
    return {font.Name(), font.PixelSize(), int(font.Style() & (fsBold | fsItalic))};
}

TTextMetrics computeMetrics(const TFont& font) {
    TTextMetrics m;
    const QFont qfont = font.ToQFont();
    const QRawFont raw = QRawFont::fromFont(qfont);
    const int ppem = std::max(1, font.PixelSize());
    const QByteArray head = raw.fontTable("head");
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray hhea = raw.fontTable("hhea");
    // The lower limit of 1 keeps a zero in the table from causing a division by zero in scale.
    const int upem = std::max(1, head.size() >= 20 ? readU16(head, 18) : 2048);
    // Example: 1024 units at 13 pixels and 2048 units per em are 6.5, rounded away from zero to 7.
    auto scale = [&](int units) { return int(std::lround(double(units) * ppem / upem)); };
    m.otmEMSquare = upem;
    int version = -1;
    if (os2.size() >= 78) {
        version = readU16(os2, 0);
        m.tmAveCharWidth = scale(readI16(os2, 2));
        m.SubscriptOffsetX = scale(readI16(os2, 14));
        m.SubscriptOffsetY = scale(readI16(os2, 16));
        m.SuperscriptOffsetX = scale(readI16(os2, 22));
        m.SuperscriptOffsetY = scale(readI16(os2, 24));
        m.otmAscent = scale(readI16(os2, 68));
        m.otmDescent = scale(readI16(os2, 70));
        m.otmLineGap = scale(readI16(os2, 72));
        m.tmAscent = scale(readU16(os2, 74));
        // The descent read here is an unsigned distance, so it is added; the signed one in the
        // branch without this table is negative and is subtracted.
        m.tmHeight = m.tmAscent + scale(readU16(os2, 76));
        if (version >= 2 && os2.size() >= 90) {
            m.otmsXHeight = scale(readI16(os2, 86));
            m.otmsCapEmHeight = scale(readI16(os2, 88));
        }
    } else {
        // No OS/2 table: the horizontal header stands in for both ascent pairs.
        const QFontMetricsF fm(qfont);
        m.tmAscent = m.otmAscent = scale(readI16(hhea, 4));
        m.otmDescent = scale(readI16(hhea, 6));
        m.otmLineGap = scale(readI16(hhea, 8));
        m.tmHeight = m.tmAscent - m.otmDescent;
        m.tmAveCharWidth = int(std::lround(fm.averageCharWidth()));
    }
    // Tables that give no height are replaced by Qt's values. Qt reports the descent as positive,
    // so it is negated to match.
    if (m.tmHeight == 0) {
        const QFontMetricsF fm(qfont);
        m.tmAscent = m.otmAscent = int(std::lround(fm.ascent()));
        m.otmDescent = -int(std::lround(fm.descent()));
        m.tmHeight = m.tmAscent - m.otmDescent;
    }
    // Without a table value, the top of the letter's outline above the baseline serves as its
    // height.
    if (m.otmsXHeight == 0) m.otmsXHeight = GlyphMetricsOf(font, U'x').GlyphOriginY;
    if (m.otmsCapEmHeight == 0) m.otmsCapEmHeight = GlyphMetricsOf(font, U'H').GlyphOriginY;
    m.tmInternalLeading = m.tmHeight - ppem;
    return m;
}

} // namespace

const TTextMetrics& FontMetricsOf(const TFont& font) {
    static std::map<Key, std::unique_ptr<TTextMetrics>> cache;
    // Entries are not removed, so the returned reference stays valid while others are added.
    auto& slot = cache[keyOf(font)];
    if (!slot) slot = std::make_unique<TTextMetrics>(computeMetrics(font));
    return *slot;
}

namespace {

TGlyphMetrics computeGlyphMetrics(const TFont& font, char32_t character) {
    const QFont qfont = font.ToQFont();
    const QFontMetricsF fm(qfont);
    const QString text = QString::fromUcs4(&character, 1);
    // The black box of the glyph's outline; a character the face lacks is measured through the fallback.
    QRectF box;
    const QRawFont raw = QRawFont::fromFont(qfont);
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    // Glyph index 0 means the face lacks the character.
    if (glyphs.size() == 1 && glyphs.front() != 0)
        box = raw.pathForGlyph(glyphs.front()).boundingRect();
    else
        box = fm.tightBoundingRect(text);
    TGlyphMetrics g;
    g.CellIncX = int(std::lround(fm.horizontalAdvance(text)));
    // A blank such as a space has an advance but no outline, so its box stays at the defaults.
    if (box.isEmpty()) return g;
    // Rounds outward so that the box covers the whole outline, and flips Qt's downward y axis.
    // Example: a box from -8.3 to 0.2 gives top 9 and bottom -1, a height of 10.
    const int left = int(std::floor(box.left()));
    const int right = int(std::ceil(box.right()));
    const int top = int(std::ceil(-box.top()));
    const int bottom = int(std::floor(-box.bottom()));
    g.GlyphOriginX = left;
    g.GlyphOriginY = top;
    g.BlackBoxX = right - left;
    g.BlackBoxY = top - bottom;
    return g;
}

} // namespace

TGlyphMetrics GlyphMetricsOf(const TFont& font, char32_t character) {
    static std::map<std::pair<Key, char32_t>, TGlyphMetrics> cache;
    const auto key = std::make_pair(keyOf(font), character);
    const auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    const TGlyphMetrics g = computeGlyphMetrics(font, character);
    cache.emplace(key, g);
    return g;
}

int TextWidthOf(const TFont& font, const QString& text) {
    if (text.isEmpty()) return 0;
    // Rounds once for the whole string: three advances of 6.4 give 19, where adding rounded
    // advances would give 18.
    return int(std::lround(QFontMetricsF(font.ToQFont()).horizontalAdvance(text)));
}

} // namespace formula
