/*
 * Turns formula text into a tree of tokens, then spaces, measures and paints that tree. The root
 * rewrites the text through the preprocessors; from there each token takes its own text off the
 * front, parses its children from what follows and hands the rest back to its parent. Once the
 * root has consumed the whole text, gap tokens are inserted between neighbours. Fonts are copied
 * from parent to child, and the same pass empties the cached sizes, so it has to run again after a
 * font or tree change and before measuring or painting. Layout places children and scripts
 * relative to anchor points.
 */
#include "formula/EquationPreprocessor.h"
#include "formula/Regex.h"
#include "formula/Tokens.h"

#include "platform/DelphiRound.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace formula {

namespace {

// Selects a token's font into the canvas and restores the previous state on every exit.
class FontSelection {
public:
    FontSelection(QPainter& canvas, const TFont& font) : FCanvas(canvas) {
        FCanvas.save();
        FCanvas.setFont(font.ToQFont());
    }
    ~FontSelection() { FCanvas.restore(); }

private:
    QPainter& FCanvas;
};

} // namespace

// Strips control characters as well as spaces, since everything up to 0x20 counts as blank. A
// non-breaking space (0x00A0) is kept. For all-blank text begin reaches end, the second loop does
// not run and the result is empty.
QString TrimFormulaText(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

ESyntaxError::ESyntaxError(int position, const QString& parsedText, const QString& unparsedText)
    : Exception(QStringLiteral("Parsing: Error: Syntax Error at Position ") + QString::number(position) +
                QStringLiteral(" (marked with \u21D2): ") + parsedText + QStringLiteral(" \u21D2") +
                unparsedText),
      FPosition(position), FParsedText(parsedText), FUnparsedText(unparsedText) {}

// ---- construction -------------------------------------------------------------------------------------

TCustomToken::TCustomToken(TCustomToken* aParent, const QString& aText)
    : FOwnsSettings(aParent == nullptr), FText(aText), FSettings(aParent ? aParent->FSettings : nullptr),
      FParent(aParent) {}

TCustomToken::~TCustomToken() = default;

// Tries one token class at the front of the text and returns null when it does not match. The new
// token receives just the matched characters; the text itself is not shortened here, which is left
// to AddTokenAndParseFormula.
std::unique_ptr<TCustomToken> TCustomToken::GetToken(const TTokenClass& tokenClass, const QString& aFormula,
                                                     TCustomToken* aParent, bool caseInsensitive) {
    if (tokenClass.Symbol.isEmpty() || !tokenClass.Create) return nullptr;
    const Regex& regex =
        Regex::get(tokenClass.Symbol, caseInsensitive ? Regex::CaseInsensitive : Regex::CaseSensitive);
    const int length = regex.matchLength(aFormula);
    // A zero-length match is refused too, because a token that consumes nothing would let the loop
    // in ParseFormula run without moving forward.
    if (length <= 0) return nullptr;
    return tokenClass.Create(aParent, aFormula.left(length));
}

// ---- parsing ------------------------------------------------------------------------------------------

QString TCustomToken::ParseFormula(const QString& aFormula) {
    FStopParsing = false;
    const QString formula = TrimFormulaText(aFormula);
    QString text = formula;
    for (;;) {
        // With FStopParsing set the rest goes back untouched, so an end token standing there stays
        // in the text for the caller. Otherwise this token's own end token is cut off first.
        if (IsEndOfToken(text)) return FStopParsing ? text : RemoveEndToken(text);
        if (!text.isEmpty() && !ParseNextToken(text)) {
            // What is left is a tail of the trimmed formula, so the length difference is the
            // number of characters consumed. With 5 characters and 2 left, k is 3 and the reported
            // position is 4, counted from one.
            const qsizetype k = formula.size() - text.size();
            throw ESyntaxError(int(k + 1), formula.left(k), text);
        }
        text = TrimFormulaText(text);
    }
}

// Remembers the matched end text in FEndTokenText and returns what follows it. If the text ran out
// before an end token appeared, the stored text is cleared and no error is raised.
QString TCustomToken::RemoveEndToken(const QString& text) {
    if (!FEndTokenClass) return text;
    const int length = Regex::get(FEndTokenClass->Symbol).matchLength(text);
    if (length < 0) {
        FEndTokenText.clear();
        return text;
    }
    FEndTokenText = text.left(length);
    return text.mid(length);
}

// Running out of text ends a token just as its end token does. Nothing is consumed here, so the
// check can be repeated; RemoveEndToken does the cutting.
bool TCustomToken::IsEndOfToken(const QString& text) {
    if (FStopParsing || text.isEmpty()) return true;
    return FEndTokenClass && Regex::get(FEndTokenClass->Symbol).matchLength(text) >= 0;
}

// The first class that matches wins, so the order decides between classes that accept the same
// text: argument, then commands, then literals. The argument is matched case-sensitively, the
// others are not. On failure the text is left unchanged for the error message.
bool TCustomToken::ParseNextToken(QString& text) {
    std::unique_ptr<TCustomToken> token = GetToken(TArgumentToken::Class(), text, this, false);
    for (const TTokenClass* c : CommandTokenClasses()) {
        if (token) break;
        token = GetToken(*c, text, this, true);
    }
    for (const TTokenClass* c : LiteralTokenClasses()) {
        if (token) break;
        token = GetToken(*c, text, this, true);
    }
    if (!token) return false;
    text = AddTokenAndParseFormula(std::move(token), text);
    return true;
}

// The token joins the child list before it parses, so it already has its place in the tree while
// its own children are built. The raw pointer is taken first because the move empties the
// unique_ptr.
QString TCustomToken::AddTokenAndParseFormula(std::unique_ptr<TCustomToken> token, const QString& aFormula) {
    TCustomToken* added = token.get();
    FChildList.push_back(std::move(token));
    return added->ParseFormula(aFormula.mid(added->Text().size()));
}

// A second subscript does not replace the first but is passed down the chain and becomes the
// subscript of the last one. Superscripts are chained in the same way.
void TCustomToken::AddSubScriptToken(std::unique_ptr<TCustomToken> token) {
    if (FSubScriptToken)
        FSubScriptToken->AddSubScriptToken(std::move(token));
    else
        FSubScriptToken = std::move(token);
}

void TCustomToken::AddSuperScriptToken(std::unique_ptr<TCustomToken> token) {
    if (FSuperScriptToken)
        FSuperScriptToken->AddSuperScriptToken(std::move(token));
    else
        FSuperScriptToken = std::move(token);
}

int TCustomToken::IndexOfChild(const TCustomToken* child) const {
    for (size_t i = 0; i < FChildList.size(); ++i)
        if (FChildList[i].get() == child) return int(i);
    return -1;
}

// Passes ownership to the caller, or returns null if the token is not a direct child. The
// extracted token's parent pointer is not changed here.
std::unique_ptr<TCustomToken> TCustomToken::ExtractChild(TCustomToken* child) {
    const int index = IndexOfChild(child);
    if (index < 0) return nullptr;
    std::unique_ptr<TCustomToken> owned = std::move(FChildList[size_t(index)]);
    FChildList.erase(FChildList.begin() + index);
    return owned;
}

// ---- automatic spacing --------------------------------------------------------------------------------

void TCustomToken::AdjustGapToken() {
    // Runs from right to left so that an insertion shifts only positions already handled. For A B
    // C, index 2 may put a gap before C and index 1 one before B, and neither gap is visited
    // itself. The first child has no left neighbour in this row and gets none.
    for (int index = int(FChildList.size()) - 1; index >= 0; --index) {
        FChildList[size_t(index)]->AdjustGapToken();
        if (index == 0) continue;
        std::unique_ptr<TCustomToken> gap =
            FChildList[size_t(index)]->GetGapToken(FChildList[size_t(index) - 1]->GetOuterRightToken());
        if (gap) {
            // GetGapToken builds the gap with the parent of the token it was asked on; the owner
            // of the row is set here explicitly.
            gap->SetParent(this);
            FChildList.insert(FChildList.begin() + index, std::move(gap));
        }
    }
}

// The default rule asks for a gap only after a command token. A null left token fails the cast and
// gives no gap.
std::unique_ptr<TCustomToken> TCustomToken::GetGapToken(TCustomToken* aLeftToken) {
    if (dynamic_cast<TCommandToken*>(aLeftToken)) return std::make_unique<TFourEighteenthSpaceToken>(FParent);
    return nullptr;
}

// Finds the token that ends directly to the left, climbing through the parents when the given one
// is first in its row. A token outside the child list has index -1 and climbs as well. The result
// is null when the root is passed without a find.
TCustomToken* TCustomToken::GetOuterLeftToken(TCustomToken* aRightToken) {
    const int index = IndexOfChild(aRightToken);
    if (index > 0) return FChildList[size_t(index) - 1]->GetOuterRightToken();
    return FParent ? FParent->GetOuterLeftToken(this) : nullptr;
}

// Gives the first child as the left neighbour, unless that child is the one asking, which would
// make it its own neighbour.
TCustomToken* TCustomToken::FirstChildAsOuterLeft(TCustomToken* aRightToken) const {
    if (FChildList.empty() || FChildList.front().get() == aRightToken) return nullptr;
    return FChildList.front().get();
}

TCustomToken* TCustomToken::GetOuterRightToken() {
    return FChildList.empty() ? this : FChildList.back()->GetOuterRightToken();
}

// ---- fonts --------------------------------------------------------------------------------------------

void TCustomToken::ClearCaches() {
    FSaveSize = QSize(0, 0);
    FSaveBaseSize = QSize(0, 0);
    FSaveAnchorpoint = QPoint(0, 0);
}

// The own font must be set before the children are visited, because they copy it from their
// parent. The root has no parent and starts from the symbol font in the settings.
void TCustomToken::InitFontSettings() {
    ClearCaches();
    if (FParent)
        FFont.Assign(FParent->FFont);
    else if (FSettings)
        FFont.Assign(FSettings->SymbolFont());
    InitChildFontSettings();
}

void TCustomToken::InitChildFontSettings() {
    for (auto& child : FChildList)
        child->InitFontSettings();
    if (FSubScriptToken) FSubScriptToken->InitFontSettings();
    if (FSuperScriptToken) FSuperScriptToken->InitFontSettings();
}

// The base class adds no level of its own, so the value comes from the nearest ancestor that does,
// or is 0 at the root.
int TCustomToken::GetScriptLevel() const {
    return FParent ? FParent->GetScriptLevel() : 0;
}
int TCustomToken::GetSubScriptLevel() const {
    return FParent ? FParent->GetSubScriptLevel() : 0;
}
int TCustomToken::GetSuperScriptLevel() const {
    return FParent ? FParent->GetSuperScriptLevel() : 0;
}

// Takes the height of the minus sign's black box, so that lines are as thick as that stroke in the
// current font.
int TCustomToken::GetLineThickness() const {
    return GetGlyphMetrics(U'\u2212').BlackBoxY;
}

// ---- measuring ----------------------------------------------------------------------------------------

QSize TCustomToken::GetSize() {
    // A size of 0 by 0 doubles as the mark for "not measured yet", so a token that really is empty
    // is measured again on each call. The other two caches work alike.
    if (FSaveSize == QSize(0, 0)) FSaveSize = DoGetExtents();
    return FSaveSize;
}

QSize TCustomToken::GetBaseSize() {
    if (FSaveBaseSize == QSize(0, 0)) FSaveBaseSize = DoGetBaseExtents();
    return FSaveBaseSize;
}

QPoint TCustomToken::GetAnchorPoint() {
    if (FSaveAnchorpoint == QPoint(0, 0)) FSaveAnchorpoint = DoGetAnchorPoint();
    return FSaveAnchorpoint;
}

// Lines the children up on a common anchor height. With heights 12 and 14 and anchors at 9 and 7,
// the ascent is 9, the descent is max(3, 7) = 7 and the row is 16 high, more than either child.
QSize TCustomToken::RowExtents() {
    if (FChildList.empty()) return QSize(0, 0);
    int width = 0, ascent = 0, descent = 0;
    for (auto& child : FChildList) {
        const QSize size = child->GetSize();
        const int anchorY = child->GetAnchorPoint().y();
        width += size.width();
        ascent = std::max(ascent, anchorY);
        descent = std::max(descent, size.height() - anchorY);
    }
    return QSize(width, ascent + descent);
}

QPoint TCustomToken::RowAnchorPoint() {
    if (FChildList.empty()) return QPoint(0, 0);
    int x = 0, y = 0;
    for (auto& child : FChildList) {
        const QPoint a = child->GetAnchorPoint();
        x = std::max(x, a.x());
        y = std::max(y, a.y());
    }
    return QPoint(x, y);
}

QSize TCustomToken::DoGetBaseExtents() {
    return RowExtents();
}
QPoint TCustomToken::DoGetBaseAnchorPoint() {
    return RowAnchorPoint();
}

// A superscript can rise above the base and push the anchor down from the top. The sum must match
// the ascent used in DoGetExtents, or the painted scripts leave the measured box.
QPoint TCustomToken::DoGetAnchorPoint() {
    QPoint anchor = DoGetBaseAnchorPoint();
    if (FSuperScriptToken)
        anchor.setY(std::max(anchor.y(),
                             std::abs(GetSuperScriptOffset().y()) + FSuperScriptToken->GetAnchorPoint().y()));
    return anchor;
}

// Both scripts start at the right edge of the base, so the wider one sets the width. A 20x30 base
// with anchor 22 and an 8x14 subscript with anchor 10 at offset (1, 6) gives width 29, descent
// max(8, 10) = 10 and height 32.
QSize TCustomToken::DoGetExtents() {
    const QSize base = DoGetBaseExtents();
    int ascent = DoGetBaseAnchorPoint().y();
    int descent = base.height() - ascent;
    int width = base.width();
    if (FSubScriptToken) {
        const QPoint o = GetSubScriptOffset();
        const QSize s = FSubScriptToken->GetSize();
        const QPoint p = FSubScriptToken->GetAnchorPoint();
        width = base.width() + o.x() + s.width();
        descent = std::max(descent, s.height() + o.y() - p.y());
    }
    if (FSuperScriptToken) {
        const QPoint o = GetSuperScriptOffset();
        const QSize s = FSuperScriptToken->GetSize();
        const QPoint p = FSuperScriptToken->GetAnchorPoint();
        width = std::max(width, base.width() + o.x() + s.width());
        ascent = std::max(ascent, std::abs(o.y()) + p.y());
    }
    return QSize(width, std::max(base.height(), ascent + descent));
}

QPoint TCustomToken::GetSubScriptOffset() {
    if (!FSubScriptToken) return QPoint(0, 0);
    const TTextMetrics& m = GetFontMetrics();
    const QSize s = FSubScriptToken->GetSize();
    const QPoint p = FSubScriptToken->GetAnchorPoint();
    // Positive y is downwards. The second value pushes a script lower when it reaches far above
    // its anchor: with anchor 20, height 24, x-height 9 and line gap 4 it is 40 - 24 - 9 + 2 = 9,
    // which beats a font offset of 5.
    return QPoint(m.SubscriptOffsetX,
                  std::max(m.SubscriptOffsetY, 2 * p.y() - s.height() - m.otmsXHeight + m.otmLineGap / 2));
}

QPoint TCustomToken::GetSuperScriptOffset() {
    if (!FSuperScriptToken) return QPoint(0, 0);
    const TTextMetrics& m = GetFontMetrics();
    const int b = DoGetBaseAnchorPoint().y();
    const QSize s = FSuperScriptToken->GetSize();
    const QPoint p = FSuperScriptToken->GetAnchorPoint();
    // Relates the ascent of the base to that of the font: 1 for a base as high as the font, more
    // for a taller one. A font ascent of zero would divide by zero and gives 0 instead.
    const double f = m.tmAscent != 0 ? std::abs(double(b) / m.tmAscent) : 0.0;
    const int c1 = int(platform::Round((m.tmAscent - m.SuperscriptOffsetY) * f));
    const int c2 = (m.tmAscent - m.otmAscent) / 2 + p.y();
    const int c3 = std::min(c1, c2) - b;
    const int c4 = -(int(platform::Round(m.otmsXHeight * f)) + s.height() - b + m.otmLineGap / 2);
    // Negative y is upwards, so the minimum picks the higher position. With tmAscent 20,
    // SuperscriptOffsetY 8, otmAscent 16, b 20, script height 14 and anchor 11, x-height 9 and
    // line gap 4: c1 is 12, c2 is 13, c3 is -8, c4 is -5, and y becomes -8.
    return QPoint(m.SubscriptOffsetX, std::min(c3, c4));
}

// ---- painting -----------------------------------------------------------------------------------------

void TCustomToken::PaintTo(QPainter& canvas, const QRect& rect, const QPoint& anchor) {
    FontSelection selection(canvas, FFont);
    // Painting moves the anchor, so it works on copies. The caller's values stay as they were, and
    // the debug rectangle can still use the starting anchor.
    QRect r = rect;
    QPoint a = anchor;
    DoPaintTo(canvas, r, a);
    if (ShowDebugRect()) PaintDebugRect(canvas, anchor);
}

// The base must come first: it leaves the anchor at its right edge, and the script offsets are
// measured from there.
void TCustomToken::DoPaintTo(QPainter& canvas, QRect& rect, QPoint& anchor) {
    DoPaintBaseTo(canvas, rect, anchor);
    DoPaintScriptsTo(canvas, rect, anchor);
}

void TCustomToken::PaintRow(QPainter& canvas, QRect& rect, QPoint& anchor) {
    for (auto& child : FChildList) {
        child->PaintTo(canvas, rect, anchor);
        anchor.rx() += child->GetSize().width();
    }
}

void TCustomToken::DoPaintBaseTo(QPainter& canvas, QRect& rect, QPoint& anchor) {
    PaintRow(canvas, rect, anchor);
}

void TCustomToken::DoPaintScriptsTo(QPainter& canvas, QRect& rect, QPoint& anchor) {
    DoPaintSubScriptTo(canvas, rect, anchor);
    DoPaintSuperScriptTo(canvas, rect, anchor);
}

void TCustomToken::DoPaintSubScriptTo(QPainter& canvas, QRect& rect, QPoint& anchor) {
    if (!FSubScriptToken) return;
    const QPoint o = GetSubScriptOffset();
    FSubScriptToken->PaintTo(canvas, rect.translated(o), anchor + o);
}

void TCustomToken::DoPaintSuperScriptTo(QPainter& canvas, QRect& rect, QPoint& anchor) {
    if (!FSuperScriptToken) return;
    const QPoint o = GetSuperScriptOffset();
    FSuperScriptToken->PaintTo(canvas, rect.translated(o), anchor + o);
}

void TCustomToken::PaintDebugRect(QPainter& canvas, const QPoint& anchor) {
    canvas.save();
    canvas.setPen(QPen(QColor(255, 0, 0), 0));
    canvas.setBrush(Qt::NoBrush);
    const QSize size = GetSize();
    const int top = anchor.y() - GetAnchorPoint().y();
    // A QRect built from two corners includes both of them, hence the -1 on each side. The short
    // line to the right marks the anchor.
    canvas.drawRect(
        QRect(QPoint(anchor.x(), top), QPoint(anchor.x() + size.width() - 1, top + size.height() - 1)));
    canvas.drawLine(anchor, anchor + QPoint(5, 0));
    canvas.restore();
}

// ---- root ---------------------------------------------------------------------------------------------

TRootToken::TRootToken()
    : TCustomToken(nullptr, QString()), FOwnSettings(std::make_unique<TEquationSettings>()) {
    // The base constructor leaves the settings null without a parent. They must be set before any
    // child is built, since children copy the pointer from their parent when constructed.
    FSettings = FOwnSettings.get();
}

// Members of this class are destroyed before those of the base class, so without these steps
// FOwnSettings would be gone while the tokens still existed.
TRootToken::~TRootToken() {
    // The children refer to the settings copy: free them first.
    FChildList.clear();
    FSubScriptToken.reset();
    FSuperScriptToken.reset();
}

std::unique_ptr<TRootToken> TRootToken::CreateRootnode(const TEquationSettings& aEquationSettings) {
    std::unique_ptr<TRootToken> root(new TRootToken());
    // The observer is attached after Assign, whose notification would otherwise parse the formula
    // once more before the explicit call below.
    root->FOwnSettings->Assign(aEquationSettings);
    root->FOwnSettings->SetObserver(root.get());
    if (!root->FOwnSettings->Formula().isEmpty()) root->ParseFormula(root->FOwnSettings->Formula());
    return root;
}

void TRootToken::NotifySettingsChanged(TSettingProperties changedProperties) {
    // Strict syntax decides which preprocessors run, so it changes the tree just as a new formula
    // does. Other changes leave the tree alone.
    if (changedProperties & SettingSet({spFormula, spStrictSyntax})) ParseFormula(FSettings->Formula());
}

// Replaces the previous children. In loose mode "1/2" reaches the parser as "1\over2". Gaps are
// added only when nothing is left over, as they need the finished row.
QString TRootToken::ParseFormula(const QString& aFormula) {
    FChildList.clear();
    QString text = TStandardPreprocessor().Preprocess(aFormula);
    if (!FSettings->StrictSyntax()) text = TLooseSyntaxPreprocessor().Preprocess(text);
    const QString rest = TCustomToken::ParseFormula(text);
    if (rest.isEmpty()) AdjustGapToken();
    return rest;
}

} // namespace formula
