/*
 * Measures and paints runs of plain text inside a formula, picks the font style for each kind of
 * literal and decides which automatic space goes before one. Measuring and painting share the
 * caption and the font metrics, so extents, anchor and drawn text must change together. Font setup
 * runs the common initialisation first and then overrides style, name or size. The gap methods
 * look at the token on the left, and return either a new space token that belongs to the caller or
 * null for no gap; cases a class does not handle go up to its base class.
 */
#include "formula/Tokens.h"

#include <QPainter>

#include <algorithm>

namespace formula {

// ---- layout and painting ------------------------------------------------------------------------------

QPoint TLiteralToken::DoGetBaseAnchorPoint() {
    // The anchor's Y is the distance from the top of the box to the baseline: the highest glyph
    // origin plus half the line gap. With origins 9 and 12 and a gap of 4 it is 12 + 2 = 14.
    // DoGetBaseExtents adds the whole gap, so the other half ends up below the text.
    const QString caption = GetCaption();
    if (caption.isEmpty()) return QPoint(0, 0);
    int top = 0;
    for (char32_t c : caption.toUcs4())
        top = std::max(top, GetGlyphMetrics(c).GlyphOriginY);
    return QPoint(0, top + GetFontMetrics().otmLineGap / 2);
}

QSize TLiteralToken::DoGetBaseExtents() {
    const QString caption = GetCaption();
    if (caption.isEmpty()) return QSize(0, 0);
    int height = 0;
    for (char32_t c : caption.toUcs4())
        height = std::max(height, GetGlyphMetrics(c).BlackBoxY);
    return QSize(TextWidth(caption), height + GetFontMetrics().otmLineGap);
}

void TLiteralToken::DoPaintBaseTo(QPainter& canvas, QRect&, QPoint& anchor) {
    // The start X is kept because the anchor moves on before anything is drawn. An empty caption
    // still advances it by the base width, so what follows lines up with the measured layout.
    const int left = anchor.x();
    anchor.rx() += GetBaseSize().width();
    const QString caption = GetCaption();
    if (caption.isEmpty()) return;
    const TTextMetrics& m = GetFontMetrics();
    // The top of the character cells lies at anchor Y - otmAscent + otmDescent; the baseline tmAscent below.
    const int cellTop = anchor.y() - m.otmAscent + m.otmDescent;
    canvas.setPen(FFont.Color());
    canvas.drawText(QPoint(left, cellTop + m.tmAscent), caption);
}

QSize TCustomSpaceLiteral::DoGetExtents() {
    return QSize(TextWidth(GetCaption()), TLiteralToken::DoGetBaseExtents().height());
}

QSize TLatexSpaceLiteral::DoGetExtents() {
    // The space is a fraction of the measured width of U+2000: at 36 pixels, 5/18 gives 10.
    const int quad = TextWidth(QString(QChar(0x2000)));
    return QSize(MulDiv(quad, GetSpaceNumerator(), GetSpaceDenominator()),
                 TLiteralToken::DoGetBaseExtents().height());
}

// ---- fonts --------------------------------------------------------------------------------------------

void TLiteralToken::SetStyleAfterInit(TFontStyles style) {
    // This must come first: a style set before the common initialisation could be overwritten by
    // it.
    TCustomToken::InitFontSettings();
    FFont.SetStyle(style);
}

void TOperationLiteral::InitFontSettings() {
    SetStyleAfterInit(0);
}
void TSimpleNumberLiteral::InitFontSettings() {
    SetStyleAfterInit(0);
}
void TSimpleCharLiteral::InitFontSettings() {
    SetStyleAfterInit(fsItalic);
}
void TEscapedLiteral::InitFontSettings() {
    SetStyleAfterInit(0);
}
void TSimpleGroupLiteral::InitFontSettings() {
    SetStyleAfterInit(0);
}

void TMathFunctionLiteral::InitFontSettings() {
    SetStyleAfterInit(0);
    if (FSettings) FFont.SetName(FSettings->SymbolFont().Name());
}

void TTextLiteral::InitFontSettings() {
    TCustomToken::InitFontSettings();
    if (!FSettings) return;
    const TFont& textFont = FSettings->TextFont();
    // Script sizes are given relative to the symbol font, so the text font is scaled by the same
    // ratio. With text 10, symbols 12 and script size 6, level 1 gives 10 * 6 / 12 = 5. At level 0
    // the size from the common initialisation stays.
    const int symbolSize = FSettings->SymbolFont().Size();
    FFont.SetName(textFont.Name());
    FFont.SetStyle(textFont.Style());
    const int level = GetScriptLevel();
    if (level == 1)
        FFont.SetSize(MulDiv(textFont.Size(), FSettings->ScriptSize(), symbolSize));
    else if (level >= 2)
        FFont.SetSize(MulDiv(textFont.Size(), FSettings->ScriptScriptSize(), symbolSize));
}

// ---- automatic spacing --------------------------------------------------------------------------------

namespace {

template <class T> bool is(const TCustomToken* token) {
    return dynamic_cast<const T*>(token) != nullptr;
}

// Always a space before an operator: 5/18 after a command, else 4/18.
std::unique_ptr<TCustomToken> gapBeforeOperator(TCustomToken* owner, TCustomToken* aLeftToken) {
    if (is<TCustomCommandToken>(aLeftToken)) return std::make_unique<TFiveEighteenthSpaceToken>(owner);
    return std::make_unique<TFourEighteenthSpaceToken>(owner);
}

} // namespace

std::unique_ptr<TCustomToken> TOperationLiteral::GetGapToken(TCustomToken* aLeftToken) {
    return gapBeforeOperator(FParent, aLeftToken);
}

std::unique_ptr<TCustomToken> TEscapedLiteral::GetGapToken(TCustomToken* aLeftToken) {
    return gapBeforeOperator(FParent, aLeftToken);
}

std::unique_ptr<TCustomToken> TSimpleLiteral::GetGapToken(TCustomToken* aLeftToken) {
    if (!is<TOperationLiteral>(aLeftToken)) return TLiteralToken::GetGapToken(aLeftToken);
    // The operator is a sign when nothing, or another operator, stands before it.
    TCustomToken* beforeOperator = nullptr;
    // A preceding sibling is asked for its rightmost token. If the operator comes first in this
    // parent, or is not its child, the search continues outwards through the operator's own
    // parent.
    const int index = FParent ? FParent->IndexOfChild(aLeftToken) : -1;
    if (index >= 1)
        beforeOperator = FParent->ChildList()[size_t(index) - 1]->GetOuterRightToken();
    else if (aLeftToken->Parent())
        beforeOperator = aLeftToken->Parent()->GetOuterLeftToken(aLeftToken);
    // In "a+b" the b gets 4/18, because a stands before the plus. In "-b" nothing does, so the
    // sign stays tight against its operand.
    if (!beforeOperator || is<TOperationLiteral>(beforeOperator)) return nullptr;
    return std::make_unique<TFourEighteenthSpaceToken>(FParent);
}

std::unique_ptr<TCustomToken> TSimpleCharLiteral::GetGapToken(TCustomToken* aLeftToken) {
    // "2x" and "xy" get 3/18 before the second character, while "x2" gets 4/18 from the number
    // class below.
    if (is<TSimpleNumberLiteral>(aLeftToken) || is<TSimpleCharLiteral>(aLeftToken))
        return std::make_unique<TThreeEighteenthSpaceToken>(FParent);
    return TSimpleLiteral::GetGapToken(aLeftToken);
}

std::unique_ptr<TCustomToken> TSimpleNumberLiteral::GetGapToken(TCustomToken* aLeftToken) {
    if (is<TSimpleCharLiteral>(aLeftToken)) return std::make_unique<TFourEighteenthSpaceToken>(FParent);
    return TSimpleLiteral::GetGapToken(aLeftToken);
}

} // namespace formula
