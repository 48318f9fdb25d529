/*
 * Turns brace markup into a tree of nodes, measures the tree and then paints it from the measured
 * boxes. Each node's constructor parses its own text and builds child nodes from the operand
 * texts; ruleOf then chooses a layout from the operator and the operands present. GetGroesse
 * stores font size, box and rule flag in the nodes it reaches, and DrawKnoten places children from
 * those values, so a new tree must be measured before it is drawn. TFormelSize and TFormelDraw
 * hold the two halves of each rule, so their arithmetic has to change together.
 */
#include "formula/FormelBaum.h"

#include "formula/FontMetrics.h"

#include "platform/DelphiRound.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace formula {

// Only these letters count as Greek. Omicron, final sigma and capitals that look Latin are absent
// and stay in the formula font.
const QString TFormelKnoten::GreekLetters = QString::fromUtf8("αβγδεζηθικλμνξπρστυφχψωΓΔΘΛΞΠΣΦΨΩ");

namespace {

const QString SymbolFontName = QStringLiteral("Times New Roman");

// Cuts toward zero, so 8.4 becomes 8. The measuring and drawing steps must cut alike, or boxes and
// positions drift apart by a pixel.
int trunc(double value) {
    return int(value);
}
int nearest(double value) {
    return int(platform::Round(value));
}
// Builds the box from two corner points, so right() is the width and bottom() the height.
// QRect::width() would give one more: box(30, 20).width() is 31. Read sizes through right() and
// bottom() only.
QRect box(int width, int height) {
    return QRect(QPoint(0, 0), QPoint(width, height));
}
bool hasGreek(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return TFormelKnoten::GreekLetters.contains(c); });
}

} // namespace

// ---- canvas -------------------------------------------------------------------------------------------

int TFormelCanvas::TextWidth(const QString& text) const {
    return TextWidthOf(Font, text);
}
// The height depends on the font alone; the text is ignored, so an empty string is as tall as any
// other.
int TFormelCanvas::TextHeight(const QString&) const {
    return FontMetricsOf(Font).tmHeight;
}

// Qt draws text from the baseline while callers pass the top of the cell, so the ascent of the
// same font is added to y. Without a painter, as in a measuring pass, nothing happens.
void TFormelCanvas::TextOutInFont(const TFont& font, int x, int y, const QString& text) {
    if (!Painter || text.isEmpty()) return;
    Painter->save();
    Painter->setFont(font.ToQFont());
    Painter->setPen(font.Color());
    Painter->drawText(QPoint(x, y + FontMetricsOf(font).tmAscent), text);
    Painter->restore();
}

void TFormelCanvas::TextOut(int x, int y, const QString& text) {
    TextOutInFont(Font, x, y, text);
}

void TFormelCanvas::Line(const QVector<QPoint>& points, Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
    // A polyline needs at least two points; fewer are ignored, as is a call while only measuring.
    if (!Painter || points.size() < 2) return;
    Painter->save();
    Painter->setPen(QPen(PenColor, PenWidth, Qt::SolidLine, cap, join));
    Painter->drawPolyline(points.constData(), int(points.size()));
    Painter->restore();
}

// Takes right and bottom as outer edges, not as the last pixel. From 0 to 3 is therefore 3 pixels
// wide, which is why the size is computed from the edges instead of passing rect on.
void TFormelCanvas::FillRect(const QRect& rect) {
    if (Painter)
        Painter->fillRect(
            QRect(rect.topLeft(), QSize(rect.right() - rect.left(), rect.bottom() - rect.top())),
            QColor(0, 0, 0));
}

void TFormelCanvas::FrameRect(const QRect& rect) {
    if (!Painter) return;
    Painter->save();
    Painter->setPen(QPen(PenColor, 1));
    Painter->setBrush(Qt::NoBrush);
    // The node box carries its outer edges in right and bottom, while QRect built from two points
    // includes the second one. Subtracting 1 gives a rectangle whose width() equals the measured
    // width.
    Painter->drawRect(QRect(rect.topLeft(), QPoint(rect.right() - 1, rect.bottom() - 1)));
    Painter->restore();
}

// ---- parser -------------------------------------------------------------------------------------------

void TFormelParser::Start(const QString& formel, const QStringList& tags) {
    *this = TFormelParser();
    fFormel = formel;
    // Only the address is kept, so the tag list must live as long as anything reads fTags.
    fTags = &tags;
    // Selects between the two markup forms: with a leading brace the operator stands between two
    // groups, without one the text before the first brace is a prefix keyword.
    const bool startsWithBrace = formel.startsWith(u'{');
    const int length = int(formel.size());
    // Leading collects the text before the first brace, Group copies an operand, Between collects
    // the operator after a closed group. For "{A}+{B}" the states run Leading, Group, Between,
    // Group, giving left "A", operator "+" and right "B".
    enum State { Leading, Group, Between } state = Leading;
    bool afterClosingBrace = false;
    for (fPosition = 1; fPosition <= length; ++fPosition) {
        const QChar c = formel[fPosition - 1];
        const bool last = fPosition == length;
        if (state == Leading) {
            // A closing brace before any opening one stops the scan with no operator, so the whole
            // text is later shown literally.
            if (c == u'}') break;
            if (c == u'{') {
                fBracesOpened = 1;
                state = Group;
                continue;
            }
            fTemp += c;
        } else if (state == Group) {
            if (!startsWithBrace) {
                // An unknown prefix ends parsing with the operator still empty, so "foo{A}" is
                // displayed as written. A known one, as in "sqrt{x}", becomes the operator and the
                // group becomes the left operand.
                if (!fTags->contains(fTemp)) break;
                fOperator = fTemp;
            }
            if (c == u'{')
                ++fBracesOpened;
            else if (c == u'}')
                --fBracesOpened;
            // The last character is not copied into an operand; in a complete formula it is the
            // brace that closes the final group.
            if (last) break;
            // Nested braces are copied along with their content because the count is still above
            // zero there. "{{x}^{2}}_{i}" gives the left operand "{x}^{2}", which the child node
            // parses in turn.
            if (fBracesOpened > 0) {
                // An operator already read means the second group of the infix form. In the prefix
                // form the operator is known from the start, so the group still goes to the left.
                if (fOperator.isEmpty() || !startsWithBrace)
                    fLeft += c;
                else
                    fRight += c;
            } else {
                state = Between;
                afterClosingBrace = true;
            }
        } else {
            if (c == u'}') break;
            if (c == u'{') {
                // Two groups with nothing between them, as in "{A}{B}", have no operator; the scan
                // ends and the text is shown as it stands.
                if (afterClosingBrace) break;
                fBracesOpened = 1;
                state = Group;
                continue;
            }
            fOperator += c;
            afterClosingBrace = false;
        }
    }
    // Covers plain text and markup that gave no operator: the node then carries its full text as
    // the operator, and that is what it measures and draws.
    if (fOperator.isEmpty()) fOperator = formel;
}

// ---- nodes --------------------------------------------------------------------------------------------

TFormelKnoten::TFormelKnoten(const QString& formel, const QStringList& tags, bool doDrawGreekSymbols,
                             double subScriptSize, double supScriptSize)
    : fGreekSymbols(doDrawGreekSymbols), fSubScriptSize(subScriptSize), fSupScriptSize(supScriptSize) {
    fFontSonderzeichen.SetName(SymbolFontName);
    fFormelParser.Start(formel, tags);
    // An empty operand creates no child, which later keeps rules that need it from being chosen.
    // The recursion ends because a child's text lacks at least the braces that enclosed it.
    if (fFormelParser.isLeftChildValid())
        fLeft = std::make_unique<TFormelKnoten>(fFormelParser.fLeft, tags, doDrawGreekSymbols, subScriptSize,
                                                supScriptSize);
    if (fFormelParser.isRightChildValid())
        fRight = std::make_unique<TFormelKnoten>(fFormelParser.fRight, tags, doDrawGreekSymbols,
                                                 subScriptSize, supScriptSize);
    fOperator = fFormelParser.fOperator;
}

TFormelKnoten::~TFormelKnoten() = default;

namespace {

enum TRule {
    rNone,
    rRundeKlammer,
    rVorzeichenPlusMinus,
    rVorzeichen,
    rEckigeKlammer,
    rMinMax,
    rKommaSemikolon,
    rInfix,
    rMalPunkt,
    rVergleich,
    rBruchstrich,
    rSlash,
    rParallel,
    rBetrag,
    rSenkrecht,
    rTiefgestellt,
    rHochgestellt,
    rSumme,
    rWurzel,
    rNWurzel,
    rAdd,
    rBinom
};

// The rule of a node's operator, given which operands are present (a rule needs every operand it uses).
TRule ruleOf(const QString& op, bool left, bool right) {
    // No rule works without a left operand, so plain text nodes leave here and show their own
    // text.
    if (!left) return rNone;
    // The operand count decides the meaning of a shared operator: "+" with one operand is a sign
    // in front of it, with two it is an infix plus. Both operands of a two-sided operator must
    // exist, otherwise rNone shows the operator text alone.
    if (!right) {
        if (op == u"(") return rRundeKlammer;
        if (op == u"+-" || op == u"-+") return rVorzeichenPlusMinus;
        if (op == u"+" || op == u"-") return rVorzeichen;
        if (op == u"[") return rEckigeKlammer;
        if (op == u"Min(" || op == u"Max(") return rMinMax;
        if (op == u"abs") return rBetrag;
        if (op == u"sum") return rSumme;
        if (op == u"sqrt") return rWurzel;
        return rNone;
    }
    if (op == u";" || op == u",") return rKommaSemikolon;
    if (op == u"+" || op == u"-" || op == u"*" || op == u"<" || op == u">" || op == u"<>" || op == u"=")
        return rInfix;
    if (op == u".") return rMalPunkt;
    if (op == u"<=" || op == u">=") return rVergleich;
    if (op == u"over") return rBruchstrich;
    if (op == u"slash" || op == u"/") return rSlash;
    if (op == u"parallel") return rParallel;
    if (op == u"ortho") return rSenkrecht;
    if (op == u"_") return rTiefgestellt;
    if (op == u"^") return rHochgestellt;
    if (op == u"nroot") return rNWurzel;
    if (op == u"add") return rAdd;
    if (op == u"binom") return rBinom;
    return rNone;
}

// The text an infix operator shows between its operands.
QString shownText(TRule rule, const QString& op) {
    // Measure and Draw both take their text from here, blanks included, so the gap reserved
    // between the operands is the gap that gets filled.
    switch (rule) {
    case rKommaSemikolon:
        return op + u' ';
    case rInfix:
        return u' ' + op + u' ';
    case rMalPunkt:
        return QStringLiteral(" \u00B7 ");
    case rVergleich:
        return op == u"<=" ? QStringLiteral(" \u2264 ") : QStringLiteral(" \u2265 ");
    case rSlash:
        return QStringLiteral(" / ");
    case rParallel:
        return QStringLiteral("\u2225");
    case rSenkrecht:
        return QStringLiteral("\u22A5");
    default:
        return op;
    }
}

// Shown texts written in the symbol font while the Greek switch is on.
bool usesSymbolFont(TRule rule, const QString& op) {
    switch (rule) {
    case rKommaSemikolon:
    case rSlash:
    case rRundeKlammer:
    case rBetrag:
    case rSumme:
        return true;
    case rInfix:
        return op == u"*" || op == u"=" || op == u"<>";
    default:
        return false;
    }
}

// Depends on UsesRule, which GetGroesse sets; for a node not yet measured the answer is false even
// when its operator is "over".
bool isFraction(const TFormelKnoten* node) {
    return node && node->UsesRule() && node->Operator_() == u"over";
}
// Distance from the top of a fraction to its bar when the numerator is not lowered. It also gives
// the upper part's height for a binom node. A missing left child counts as 0.
int numeratorHeight(const TFormelKnoten* node) {
    return node->LinkesKind() ? node->LinkesKind()->Height() : 0;
}

} // namespace

// The measuring step of one node (one method per operator kind).
struct TFormelSize {
    TFormelKnoten* fFormelKnoten;
    TFormelCanvas* fCanvas;
    int fFontSize;
    QString fOperator;
    double fSubScriptSize;
    double fSupScriptSize;

    void Initialize(TFormelCanvas& canvas, TFormelKnoten& node, int fontSize, double sub, double sup) {
        fCanvas = &canvas;
        fFormelKnoten = &node;
        fFontSize = fontSize;
        fOperator = node.fOperator;
        fSubScriptSize = sub;
        fSupScriptSize = sup;
    }
    // Works on a copy with an explicit size, because measuring a child leaves the canvas font at
    // that child's size.
    TFont fontAt(int size) const {
        TFont f = fCanvas->Font;
        f.SetSize(size);
        return f;
    }
    int tw(const QString& text) const { return TextWidthOf(fontAt(fFontSize), text); }
    int th(const QString& text, int size = 0) const {
        (void)text;
        return FontMetricsOf(fontAt(size ? size : fFontSize)).tmHeight;
    }
    // Measures the left child and stores the result in it, so each rule must call this before
    // reading the child's Width, Height or UsesRule. Size 0 stands for the node's own size, and a
    // scaled size that truncates to 0 therefore also falls back to it.
    QRect L(int size = 0) { return fFormelKnoten->fLeft->GetGroesse(*fCanvas, size ? size : fFontSize); }
    QRect R(int size = 0) { return fFormelKnoten->fRight->GetGroesse(*fCanvas, size ? size : fFontSize); }

    // Measures the operands first, recursively, and combines their boxes with the space for signs
    // and lines. Any width or height added here has its counterpart in TFormelDraw::Draw.
    QRect Measure(TRule rule) {
        TFormelKnoten& n = *fFormelKnoten;
        const int s = fFontSize;
        switch (rule) {
        case rRundeKlammer: {
            const QRect a = L();
            return box(tw("(") + tw(")") + a.right(), a.bottom());
        }
        case rVorzeichenPlusMinus: {
            const QRect a = L();
            return box(tw(QStringLiteral("\u00B1")) + a.right(), a.bottom());
        }
        case rVorzeichen: {
            const QRect a = L();
            return box(tw(fOperator) + a.right(), a.bottom());
        }
        // Each bracket reserves s / 2 after integer division. With s = 11 both together take 10,
        // not 11, and Draw uses the same expression to find the right edge.
        case rEckigeKlammer: {
            const QRect a = L();
            return box(2 * (s / 2) + a.right(), a.bottom());
        }
        case rMinMax: {
            const QRect a = L();
            return box(tw(fOperator) + tw(")") + a.right(), a.bottom());
        }
        case rBetrag: {
            const QRect a = L();
            return box(2 * tw("|") + a.right(), a.bottom() + th(n.fLeft->fOperator) / 10);
        }
        // The sigma is set at one and a half times the node's size, 18 for size 12, and the taller
        // of sigma and operand sets the height.
        case rSumme: {
            const QRect a = L();
            const int big = trunc(1.5 * s);
            const TFont f = fontAt(big);
            return box(TextWidthOf(f, QStringLiteral("\u03A3")) + a.right(),
                       std::max(a.bottom(), FontMetricsOf(f).tmHeight));
        }
        // Reserves a fifth of the radicand's width for the hook, a third of its first character
        // for the gap and a tenth of its height above. A 50 by 20 radicand with a first character
        // 9 wide gives 63 by 22, exactly where Draw ends the root line.
        case rWurzel: {
            const QRect a = L();
            const int c = tw(n.fLeft->fOperator.left(1));
            return box(a.right() + trunc(0.2 * a.right()) + c / 3, a.bottom() + nearest(0.1 * a.bottom()));
        }
        case rKommaSemikolon:
        case rInfix:
        case rMalPunkt:
        case rVergleich:
        case rSlash: {
            const QRect l = L(), r = R();
            return box(tw(shownText(rule, fOperator)) + l.right() + r.right(),
                       std::max(l.bottom(), r.bottom()));
        }
        case rParallel:
        case rSenkrecht: {
            const QRect l = L(), r = R();
            return box(l.right() + r.right() + tw(shownText(rule, fOperator)),
                       std::max(l.bottom(), r.bottom()));
        }
        case rBruchstrich: {
            const QRect l = L(), r = R();
            return box(std::max(l.right(), r.right()), l.bottom() + r.bottom());
        }
        case rTiefgestellt: {
            const QRect l = L();
            const QRect r = R(trunc(s * fSubScriptSize));
            TFormelKnoten& a = *n.fLeft;
            // A subscript on a base that already has an exponent goes under that exponent, so only
            // the wider of the two counts. Base 10 and exponent 6 with a subscript 9 wide give 19;
            // with one 5 wide the old width 16 remains. The height does not grow.
            if (!(a.UsesRule() && a.fOperator == u"^"))
                return box(l.right() + r.right(), l.bottom() + trunc(0.4 * r.bottom()));
            const int baseWidth = a.fLeft->Width();
            const int exponentWidth = a.fRight->Width();
            return box(exponentWidth < r.right() ? baseWidth + r.right() : l.right(), l.bottom());
        }
        // The exponent adds its full width but only two fifths of its height, since the rest
        // overlaps the base: 20 and 14 give a height of 25.
        case rHochgestellt: {
            const QRect l = L();
            const QRect r = R(trunc(s * fSupScriptSize));
            return box(l.right() + r.right(), l.bottom() + trunc(0.4 * r.bottom()));
        }
        // The left operand is the root index, measured at two thirds of the size, and the right
        // one is the radicand. A fraction as index needs its numerator height once more, because
        // Draw moves the radicand down by that amount.
        case rNWurzel: {
            const QRect a = L(trunc(2.0 * s / 3));
            const QRect b = R();
            int h = a.bottom() + b.bottom();
            if (isFraction(n.fLeft.get())) h += numeratorHeight(n.fLeft.get());
            return box(a.right() + b.right() + nearest(0.1 * b.right()), h);
        }
        case rAdd: {
            const QRect l = L(), r = R();
            return box(l.right() + r.right(), std::max(l.bottom(), r.bottom()));
        }
        case rBinom: {
            const QRect l = L(trunc(2.0 * s / 3)), r = R(trunc(2.0 * s / 3));
            return box(std::max(l.right(), r.right()), l.bottom() + r.bottom());
        }
        case rNone:
            break;
        }
        // For rNone this returns the text box that GetGroesse stored before calling.
        return n.fSize;
    }
};

// The drawing step of one node (the counterpart of TFormelSize).
struct TFormelDraw {
    TFormelCanvas* fCanvas;
    QPoint fPosition;
    TFormelKnoten* fFormelKnoten;
    bool fDrawBorder;
    QString fOperator;
    QRect fSize;
    bool fGreekSymbols;
    double fSubScriptSize;
    double fSupScriptSize;

    // Copies the operator and the measured box out of the node, so it must run after GetGroesse.
    void Initialize(TFormelCanvas& canvas, QPoint position, bool greek, bool border, TFormelKnoten& node,
                    double sub, double sup) {
        fCanvas = &canvas;
        fPosition = position;
        fGreekSymbols = greek;
        fDrawBorder = border;
        fFormelKnoten = &node;
        fOperator = node.fOperator;
        fSize = node.fSize;
        fSubScriptSize = sub;
        fSupScriptSize = sup;
    }
    // The size comes from the node and not from the canvas, whose font may still have the size of
    // the last child drawn.
    int size() const { return fFormelKnoten->fFontSize; }
    TFont fontAt(int points) const {
        TFont f = fCanvas->Font;
        f.SetSize(points);
        return f;
    }
    int tw(const QString& text, int points = 0) const {
        return TextWidthOf(fontAt(points ? points : size()), text);
    }
    int th(int points = 0) const { return FontMetricsOf(fontAt(points ? points : size())).tmHeight; }
    // Writes text at (x, y) in the node's size; through the symbol font while the Greek switch is on.
    void Write(int x, int y, const QString& text, bool symbolSwitch, int points = 0) {
        TFont f = fontAt(points ? points : size());
        if (symbolSwitch && fGreekSymbols) f.SetName(SymbolFontName);
        fCanvas->TextOutInFont(f, x, y, text);
    }
    void Child(TFormelKnoten* node, int x, int y) { node->DrawKnoten(*fCanvas, QPoint(x, y), fDrawBorder); }

    // Places operands and signs relative to the top-left corner, using child sizes stored by the
    // measuring pass; nothing is measured again except single signs and characters.
    void Draw(TRule rule) {
        TFormelKnoten& n = *fFormelKnoten;
        TFormelKnoten* a = n.fLeft.get();
        TFormelKnoten* b = n.fRight.get();
        const int x = fPosition.x(), y = fPosition.y();
        const int s = size();
        switch (rule) {
        case rRundeKlammer:
        case rBetrag: {
            const QString open = rule == rBetrag ? QStringLiteral("|") : QStringLiteral("(");
            const QString close = rule == rBetrag ? QStringLiteral("|") : QStringLiteral(")");
            // Brackets keep the normal text height and are centred on the operand. Around a
            // fraction they are centred on the bar instead: with a numerator 10 high and a line
            // height of 16 they start at y + 2.
            const int bracketY =
                isFraction(a) ? y + numeratorHeight(a) - th() / 2 : y + a->Height() / 2 - th() / 2;
            Write(x, bracketY, open, true);
            Child(a, x + tw(open), y);
            Write(x + tw(open) + a->Width(), bracketY, close, true);
            break;
        }
        case rVorzeichenPlusMinus:
        case rVorzeichen: {
            const QString sign = rule == rVorzeichen ? fOperator : QStringLiteral("\u00B1");
            Write(x, y + (a->Height() - th()) / 2, sign, false);
            Child(a, x + tw(sign), y);
            break;
        }
        case rEckigeKlammer: {
            // The brackets are built from filled bars, a stem and two serifs on each side. For s =
            // 18 the stem is 3 thick, the serif 8 long and the top 2 below y.
            const int stem = s / 6, serif = trunc(s / 2.25), top = y + s / 8, bottom = y + a->Height();
            const int right = x + 2 * (s / 2) + a->Width();
            fCanvas->FillRect(QRect(QPoint(x, top), QPoint(x + stem, bottom)));
            fCanvas->FillRect(QRect(QPoint(x, top), QPoint(x + serif, top + stem)));
            fCanvas->FillRect(QRect(QPoint(x, bottom - stem), QPoint(x + serif, bottom)));
            fCanvas->FillRect(QRect(QPoint(right - stem, top), QPoint(right, bottom)));
            fCanvas->FillRect(QRect(QPoint(right - serif, top), QPoint(right, top + stem)));
            fCanvas->FillRect(QRect(QPoint(right - serif, bottom - stem), QPoint(right, bottom)));
            Child(a, x + s / 2, y);
            break;
        }
        case rMinMax: {
            // An argument lower than the line height would give a negative offset and lift the
            // text above the box, so the name then starts at y.
            const int textY = a->Height() < th() ? y : y + (a->Height() - th()) / 2;
            Write(x, textY, fOperator, false);
            Child(a, x + tw(fOperator), y);
            Write(x + tw(fOperator) + a->Width(), textY, QStringLiteral(")"), false);
            break;
        }
        case rKommaSemikolon:
        case rInfix:
        case rMalPunkt:
        case rVergleich:
        case rSlash: {
            const int hl = a->Height(), hr = b->Height();
            const QString shown = shownText(rule, fOperator);
            // The lower operand is centred against the higher one: heights 20 and 30 move the left
            // operand down by 5 and leave the right one at y.
            Child(a, x, y + (hr > hl ? (hr - hl) / 2 : 0));
            Write(x + a->Width(), y + (std::max(hl, hr) - th()) / 2, shown, usesSymbolFont(rule, fOperator));
            Child(b, x + a->Width() + tw(shown), y + (hl > hr ? (hl - hr) / 2 : 0));
            break;
        }
        case rParallel:
        case rSenkrecht: {
            const int hl = a->Height(), hr = b->Height();
            const int ly = y + (hr > hl ? (hr - hl) / 2 : 0);
            const int ry = y + (hl > hr ? (hl - hr) / 2 : 0);
            const QString shown = shownText(rule, fOperator);
            Child(a, x, ly);
            // The larger offset belongs to the lower operand, so the sign lines up with the top of
            // that one.
            Write(x + a->Width(), std::max(ly, ry), shown, false);
            Child(b, x + a->Width() + tw(shown), ry);
            break;
        }
        case rBruchstrich: {
            const int wn = a->Width(), wd = b->Width(), hn = a->Height();
            const int pen = fCanvas->PenWidth;
            if (wn < wd) {
                Child(a, x + (wd - wn) / 2, y);
                fCanvas->Line({QPoint(x, y + hn), QPoint(x + wd, y + hn)});
                Child(b, x, y + hn + pen);
            } else if (wn > wd) {
                // A numerator wider than the denominator but lower than half the box is moved down
                // until the bar lies at half height: with a box height of 30 and a numerator of 10
                // it moves by 5.
                const int lowered = hn < fSize.bottom() / 2 ? fSize.bottom() / 2 - hn : 0;
                Child(a, x, y + lowered);
                fCanvas->Line({QPoint(x, y + lowered + hn), QPoint(x + wn, y + lowered + hn)});
                Child(b, x + (wn - wd) / 2, y + lowered + hn);
            } else {
                // When both widths match and one operand is itself a fraction, the bar is
                // lengthened to stand out from the inner one. A width of 50 gives an indent of 5
                // and a bar of 60.
                const int indent = isFraction(a) || isFraction(b) ? (wn / 5) / 2 : 0;
                const int extra = indent ? wn / 5 : 0;
                Child(a, x + indent, y);
                fCanvas->Line({QPoint(x, y + hn), QPoint(x + wn + extra, y + hn)});
                Child(b, x + indent, y + hn + pen);
            }
            break;
        }
        case rTiefgestellt: {
            const int hl = a->Height(), hr = b->Height();
            // Sets the subscript directly below the exponent: it starts at the exponent's left
            // edge and ends at the bottom of the base node, matching the width chosen in Measure.
            if (a->UsesRule() && a->fOperator == u"^") {
                Child(a, x, y);
                Child(b, x + a->Width() - a->fRight->Width(), y + hl - hr);
            } else {
                // Moves the base down a little and lets the subscript overlap it by four fifths of
                // its height. With heights 20 and 14 and a scale of 0.7 the shift is 2 and the
                // subscript runs from 11 to 25, the measured bottom.
                const int shift = trunc(hl * fSubScriptSize / 5);
                Child(a, x, y + shift);
                Child(b, x + a->Width(), y + shift + hl - trunc(0.8 * hr));
            }
            break;
        }
        case rHochgestellt:
            // The base moves down by a fifth of the exponent's height so that the exponent rises
            // above it: 14 gives 2.
            Child(a, x, y + b->Height() / 5);
            Child(b, x + a->Width(), y);
            break;
        case rSumme: {
            // Sigma and operand are centred on each other, with the higher one at y. A sigma of 30
            // beside an operand of 20 puts the operand at y + 5.
            const int big = trunc(1.5 * s);
            const int sigmaHeight = th(big);
            const int ha = a->Height();
            Write(x, sigmaHeight < ha ? y + ha / 2 - sigmaHeight / 2 : y, QStringLiteral("\u03A3"), true,
                  big);
            Child(a, x + tw(QStringLiteral("\u03A3"), big),
                  ha < sigmaHeight ? y + sigmaHeight / 2 - ha / 2 : y);
            break;
        }
        case rWurzel: {
            const int w = a->Width(), h = a->Height(), d = trunc(0.2 * w);
            const int c = tw(a->fOperator.left(1));
            const int savedPen = fCanvas->PenWidth;
            // Integer division gives 0 below size 20, which Qt draws as a line one pixel wide;
            // size 40 gives 2.
            fCanvas->PenWidth = s / 20;
            const int top = y + trunc(0.1 * h);
            fCanvas->Line({QPoint(x, y + trunc(h / 2.0)), QPoint(x + d / 3, y + trunc(h / 2.0)),
                           QPoint(x + 2 * (d / 3), y + trunc(h / 2.0) + h / 2 + trunc(0.1 * h)),
                           QPoint(x + d, top), QPoint(x + d + w + c / 3, top)},
                          Qt::SquareCap, Qt::BevelJoin);
            // Restored before the child is drawn, because a fraction inside the root takes its bar
            // thickness and denominator position from PenWidth.
            fCanvas->PenWidth = savedPen;
            Child(a, x + d + c / 3, top);
            break;
        }
        case rNWurzel: {
            const int hi = a->Height(), hr = b->Height(), wi = a->Width(), wr = b->Width();
            const int height = fSize.bottom();
            const int c2 = tw(a->fOperator.left(1)) / 2;
            const int c3 = tw(b->fOperator.left(1)) / 3;
            int startY;
            // An index higher than the radicand starts at the top of the box, otherwise it sits on
            // the hook, which begins half a radicand height above the bottom. Index 10, radicand
            // 20 and box 30 put the index at y + 10 and the hook at y + 20.
            if (hr < hi) {
                Child(a, x, y);
                startY = y + hi;
            } else {
                Child(a, x, y + height - hr / 2 - hi);
                startY = y + height - hr / 2;
            }
            // The hook runs under the index, down to the bottom of the box, then up to the top
            // line; both slanted strokes are about a quarter of the index's first character wide.
            const int down = x + wi + c2 / 2;
            const int up = down + c2 / 2;
            const int topY = isFraction(a) ? y + numeratorHeight(a) / 2 : y + trunc(0.1 * hr);
            const int savedPen = fCanvas->PenWidth;
            fCanvas->PenWidth = s / 20;
            fCanvas->Line({QPoint(x, startY), QPoint(x + wi, startY), QPoint(down, y + height),
                           QPoint(up, topY), QPoint(up + wr + c3, topY)},
                          Qt::SquareCap, Qt::BevelJoin);
            fCanvas->PenWidth = savedPen;
            Child(b, up + c3, isFraction(a) ? y + numeratorHeight(a) : y + trunc(0.1 * hr));
            break;
        }
        case rAdd: {
            const int hl = a->Height(), hr = b->Height();
            int ly = y + (hr > hl ? (hr - hl) / 2 : 0);
            // Beside a taller binom the left operand is centred on the seam between the two
            // stacked parts, not on the whole. Parts of 10 and 14 with a left height of 16 give y
            // + 2 instead of y + 4.
            if (b->UsesRule() && b->fOperator == u"binom" && hr > hl) ly = y + numeratorHeight(b) - hl / 2;
            Child(a, x, ly);
            Child(b, x + a->Width(), y + (hl > hr ? (hl - hr) / 2 : 0));
            break;
        }
        // Stacks both operands flush left without a line; brackets, if wanted, come from an
        // enclosing node.
        case rBinom:
            Child(a, x, y);
            Child(b, x, y + a->Height());
            break;
        case rNone:
            break;
        }
    }
};

// Stores the box of the node's own text first, then replaces it if a rule applies. Without a rule
// the children are neither measured nor drawn. Repeated calls overwrite the earlier results.
QRect TFormelKnoten::GetGroesse(TFormelCanvas& canvas, int fontSize) {
    fFontSize = fontSize;
    canvas.Font.SetSize(fontSize);
    // Mixed text is measured character by character, because Greek letters may come from another
    // font: widths add up and the highest font sets the height. DrawKnoten must advance in the
    // same way.
    if (fGreekSymbols && hasGreek(fOperator)) {
        int width = 0, height = 0;
        for (QChar c : fOperator) {
            TFont f = canvas.Font;
            if (GreekLetters.contains(c)) f.SetName(fFontSonderzeichen.Name());
            width += TextWidthOf(f, QString(c));
            height = std::max(height, FontMetricsOf(f).tmHeight);
        }
        fSize = box(width, height);
    } else {
        fSize = box(canvas.TextWidth(fOperator), canvas.TextHeight(fOperator));
    }
    const TRule rule = ruleOf(fOperator, fLeft != nullptr, fRight != nullptr);
    fUsesRule = rule != rNone;
    if (fUsesRule) {
        TFormelSize step;
        step.Initialize(canvas, *this, fontSize, fSubScriptSize, fSupScriptSize);
        fSize = step.Measure(rule);
    }
    return fSize;
}

// Before the first GetGroesse the font size is 0, the box is empty and no rule is active, so call
// it on a measured tree only. Size frames are drawn first and lie beneath the text.
void TFormelKnoten::DrawKnoten(TFormelCanvas& canvas, QPoint topLeft, bool drawSizeRects) {
    // Needed at every node, since a sibling or a smaller subscript drawn earlier leaves its own
    // size in the shared canvas font.
    canvas.Font.SetSize(fFontSize);
    if (drawSizeRects)
        canvas.FrameRect(QRect(topLeft, QPoint(topLeft.x() + Width(), topLeft.y() + Height())));
    const TRule rule = ruleOf(fOperator, fLeft != nullptr, fRight != nullptr);
    if (fUsesRule && rule != rNone) {
        TFormelDraw step;
        step.Initialize(canvas, topLeft, fGreekSymbols, drawSizeRects, *this, fSubScriptSize, fSupScriptSize);
        step.Draw(rule);
        return;
    }
    if (fGreekSymbols && hasGreek(fOperator)) {
        int x = topLeft.x();
        for (QChar c : fOperator) {
            TFont f = canvas.Font;
            if (GreekLetters.contains(c)) f.SetName(fFontSonderzeichen.Name());
            canvas.TextOutInFont(f, x, topLeft.y(), QString(c));
            x += TextWidthOf(f, QString(c));
        }
        return;
    }
    canvas.TextOut(topLeft.x(), topLeft.y(), fOperator);
}

// ---- painter ------------------------------------------------------------------------------------------

TFormelPainter::TFormelPainter() = default;
TFormelPainter::~TFormelPainter() = default;

// Builds a fresh, unmeasured tree, so GetSize has to follow before Paint. The tags are read here;
// changing them later affects only the next formula.
void TFormelPainter::SetFormel(const QString& text, const TFont& font, double subScriptSize,
                               double supScriptSize, bool greekSymbols, QPoint origin) {
    FFont = font;
    FOrigin = origin;
    FRoot = std::make_unique<TFormelKnoten>(text, FTags, greekSymbols, subScriptSize, supScriptSize);
}

// Measures with a canvas that has no painter and fills the tree as a side effect, which Paint
// relies on. Without a formula it returns a null rectangle.
QRect TFormelPainter::GetSize() {
    if (!FRoot) return QRect();
    TFormelCanvas canvas(nullptr, FFont);
    return FRoot->GetGroesse(canvas, FFont.Size());
}

// Letter sizes come from the measured tree while family and colour come from the font passed here,
// so it should be the font given to SetFormel.
void TFormelPainter::Paint(QPainter& painter, const TFont& font, bool enabled, bool drawSizeRects) {
    if (!FRoot) return;
    TFormelCanvas canvas(&painter, font);
    painter.save();
    // Disabled text looks engraved: a light copy one pixel to the lower right, then the dark copy
    // over it. In the other order the light copy would cover the dark one.
    if (!enabled) {
        canvas.Font.SetColor(QGuiApplication::palette().color(QPalette::Light));
        FRoot->DrawKnoten(canvas, FOrigin + QPoint(1, 1), drawSizeRects);
        canvas.Font.SetColor(QGuiApplication::palette().color(QPalette::Dark));
    }
    FRoot->DrawKnoten(canvas, FOrigin, drawSizeRects);
    painter.restore();
}

} // namespace formula
