/*
 * Lays out and paints root signs with an optional index, and delimiters stretched to the height of
 * the row they enclose. Parsing settles the child order and the delimiter characters that
 * measuring and painting later rely on. Measuring yields a size and a baseline anchor; painting
 * receives that anchor, draws the parts from left to right and moves it past them. The same widths
 * and line thickness are used in both phases, so a change to one needs the matching change in the
 * other. Outlines are built as painter paths, which scale freely, and canvas state is saved and
 * restored around them.
 */
#include "formula/Tokens.h"

#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace formula {

// ---- roots --------------------------------------------------------------------------------------------

QString TSqrtOperationToken::ParseFormula(const QString& aFormula) {
    const QString rest = TCommandToken::ParseFormula(aFormula);
    // With more than one child, the first is the index. It moves into a holder token that takes
    // its place at the front, so the radicand remains the last child, as the layout and paint code
    // expects. The index's parent is switched to the holder so that upward lookups pass through
    // it.
    if (FChildList.size() > 1) {
        auto holder = std::make_unique<TSqrtExponentToken>(this, QString());
        std::unique_ptr<TCustomToken> index = std::move(FChildList.front());
        FChildList.erase(FChildList.begin());
        index->SetParent(holder.get());
        holder->ChildList().push_back(std::move(index));
        FChildList.insert(FChildList.begin(), std::move(holder));
    }
    return rest;
}

TCustomToken* TSqrtOperationToken::GetOuterLeftToken(TCustomToken* aRightToken) {
    return FirstChildAsOuterLeft(aRightToken);
}

TCustomToken* TSqrtExponentToken::GetOuterLeftToken(TCustomToken* aRightToken) {
    return FirstChildAsOuterLeft(aRightToken);
}

QSize TSqrtOperationToken::GetRootSignSize() {
    if (FChildList.empty()) return QSize(0, 0);
    const TTextMetrics& m = GetFontMetrics();
    // The sign is two average characters wide. Its height is the bar thickness plus the radicand's
    // height without this font's descent.
    return QSize(2 * m.tmAveCharWidth,
                 GetLineThickness() + FChildList.back()->GetSize().height() - m.otmDescent);
}

QSize TSqrtOperationToken::DoGetBaseExtents() {
    if (FChildList.empty()) return QSize(0, 0);
    const TTextMetrics& m = GetFontMetrics();
    const int t = GetLineThickness();
    const int a = m.tmAveCharWidth;
    const int d = m.otmDescent;
    const int h0 = m.otmsCapEmHeight;
    TCustomToken& radicand = *FChildList.back();
    const QSize r = radicand.GetSize();
    const int ray = radicand.GetAnchorPoint().y();
    const QSize sign = GetRootSignSize();
    // Without an index, a = 6, t = 1, d = 4 and a radicand of 20 x 18 give a sign of 12 x 15 and a
    // width of 12 + 20 + 2 = 34. The 2t leaves room for the bar, which PaintRootSign extends by
    // the same amount past the radicand.
    int w = sign.width() + r.width() + 2 * t;
    int h = sign.height();
    // The index's baseline sits one cap height above the root's, so the height grows only if the
    // index rises above the radicand. Continuing the example with a 10 x 8 index, iay = 7, h0 = 9
    // and ray = 14, the height grows by 7 + 9 - 14 = 2 to 17. The width grows by 10 - 6 = 4 to 38,
    // since one average character of the index overlaps the sign.
    if (HasIndex()) {
        TCustomToken& index = *FChildList.front();
        const QSize i = index.GetSize();
        const int iay = index.GetAnchorPoint().y();
        if (i.height() > h)
            h = std::max(i.height(), iay + h0 + r.height() - ray - d);
        else
            h += std::max(0, iay + h0 - ray);
        w += std::max(0, i.width() - a);
    }
    // A low or empty radicand still gets a sign based on a full text line; DoPaintBaseTo applies a
    // similar minimum to the frame.
    const int blank = m.tmHeight;
    h = std::max(h, t + blank - d);
    return QSize(w, h);
}

QPoint TSqrtOperationToken::DoGetBaseAnchorPoint() {
    if (FChildList.empty()) return QPoint(0, 0);
    const int t = GetLineThickness();
    TCustomToken& first = *FChildList.front();
    TCustomToken& radicand = *FChildList.back();
    const int height = GetBaseSize().height();
    // When the first child's height alone determines the total, the anchor is derived from that
    // child. Otherwise it is counted down from the top of the sign: in the example above, 17 - 15
    // + 14 + 1 = 17.
    if (height == first.GetSize().height())
        return QPoint(0, first.GetAnchorPoint().y() + first.GetFontMetrics().tmAscent + 2 * t);
    return QPoint(0, height - GetRootSignSize().height() + radicand.GetAnchorPoint().y() + MulDiv(t, 5, 4));
}

void TSqrtOperationToken::DoPaintBaseTo(QPainter& canvas, QRect& rect, QPoint& anchor) {
    if (FChildList.empty()) return;
    const TTextMetrics& m = GetFontMetrics();
    const int t = GetLineThickness();
    const int a = m.tmAveCharWidth;
    TCustomToken& radicand = *FChildList.back();
    const QSize r = radicand.GetSize();
    QPoint p = anchor;
    p.ry() -= m.otmsCapEmHeight;
    if (HasIndex()) {
        TCustomToken& index = *FChildList.front();
        const int iw = index.GetSize().width();
        // An index narrower than a is indented so that it ends at the sign. This shift and the one
        // after painting add up to max(0, iw - a), the widening used by DoGetBaseExtents: 4 for iw
        // = 10 and a = 6, but 0 for iw = 4.
        p.rx() += std::max(0, a - iw);
        index.PaintTo(canvas, rect, p);
        p.rx() += iw - a;
    }
    p.ry() -= radicand.GetFontMetrics().otmDescent / 2;
    // The frame's top lies one line thickness above the radicand, where the bar runs. The caller's
    // rect is overwritten and then passed on to the radicand.
    rect.setTop(anchor.y() - radicand.GetAnchorPoint().y() - t);
    rect.setBottom(rect.top() + r.height() + t);
    rect.setLeft(p.x());
    rect.setRight(rect.left() + 2 * a);
    rect.setBottom(std::max(rect.bottom(), rect.top() + t + m.tmHeight));
    PaintRootSign(canvas, rect, p);
    // The index and the sign used a raised Y; the radicand must go back to the root's own
    // baseline.
    p.setY(anchor.y());
    p.rx() += GetRootSignSize().width();
    radicand.PaintTo(canvas, rect, p);
    anchor.rx() += GetBaseSize().width();
}

void TSqrtOperationToken::PaintRootSign(QPainter& canvas, const QRect& rect, const QPoint& a) {
    const double t = GetLineThickness();
    const double radicandWidth = FChildList.back()->GetSize().width();
    // The frame's right and bottom are the coordinates set by DoPaintBaseTo (right = left + 2a).
    const double right = rect.right();
    const double bottom = rect.bottom();
    // p0 is the top of the downstroke and p1 its foot, a third of the way to the right edge. With
    // a.x = 0, t = 1 and right = 12, p0.x is 4 and p1.x is 4 + 8 / 3, about 6.7.
    const QPointF p0(a.x() + 4 * t, a.y());
    const QPointF p1(p0.x() + (right - p0.x()) / 3, bottom);
    // A zero-length vector stays zero, which avoids a division by zero in a degenerate frame.
    auto unit = [](QPointF v) {
        const double length = std::hypot(v.x(), v.y());
        return length > 0 ? v / length : QPointF(0, 0);
    };
    const QPointF u = unit(p1 - p0);
    // n is perpendicular to the downstroke and points to its right. Moving t along it gives the
    // stroke's thickness, and moving 4t the other way gives the small hook at the start.
    const QPointF n(u.y(), -u.x());
    const QPointF q = p0 + t * n;
    const QPointF s = p0 - 4 * t * n;
    const QPointF p2(right, rect.top());
    const QPointF v = unit(p2 - p1);
    const QPointF p1b = p1 + t * v;
    const QPointF p3(right + radicandWidth + 2 * t, rect.top());

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    const QColor colour = FFont.Color().toRgb();
    const QPen pen(colour, t, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // One open path of ten points, then the thick downstroke filled as a closed quadrilateral.
    QPainterPath stroke(p1);
    for (const QPointF& point : {p1b, q, p0, s, p0, p1, p1, p2, p3})
        stroke.lineTo(point);
    canvas.strokePath(stroke, pen);
    QPainterPath downstroke(p1);
    downstroke.lineTo(p1b);
    downstroke.lineTo(q);
    downstroke.lineTo(p0);
    downstroke.closeSubpath();
    canvas.fillPath(downstroke, colour);
    canvas.restore();
}

// ---- big delimiters -----------------------------------------------------------------------------------

TLeftOperationToken::TLeftOperationToken(TCustomToken* aParent, const QString& aText)
    : TOpeningDelimiterToken(aParent, aText, TRightOperationToken::Class()) {}

QString TLeftOperationToken::ParseFormula(const QString& aFormula) {
    const QString rest = TCustomToken::ParseFormula(aFormula);
    // Only the last character of each delimiter text is kept, so a text ending in "(" yields "(".
    // An empty text yields an empty delimiter, which is neither measured nor drawn.
    FStartText = FText.right(1);
    FEndText = FEndTokenText.right(1);
    return TrimFormulaText(rest);
}

void TLeftOperationToken::InitFontSettings() {
    TOpeningDelimiterToken::InitFontSettings();
    // Delimiters are drawn upright. Once the style has changed, the children's fonts are set up
    // again, since they were initialised while the old style was in force.
    if (FFont.Style() != 0) {
        FFont.SetStyle(0);
        InitChildFontSettings();
    }
}

TCustomToken* TLeftOperationToken::GetOuterLeftToken(TCustomToken* aRightToken) {
    return FirstChildAsOuterLeft(aRightToken);
}

int TLeftOperationToken::GetDelimiterWidth(QChar character) const {
    // The extra pixel separates delimiter and content. Measuring and painting both use this width,
    // which keeps them aligned.
    return GetGlyphMetrics(character.unicode()).BlackBoxX + 1;
}

QSize TLeftOperationToken::DoGetBaseExtents() {
    QSize size = RowExtents();
    // A row 30 wide between two delimiters with black boxes of 5 gives 30 + 1 + 6 + 6 = 43. The
    // height is the row's alone, because the delimiters are stretched to fit it.
    int width = size.width() + 1;
    if (!FStartText.isEmpty()) width += GetDelimiterWidth(FStartText[0]);
    if (!FEndText.isEmpty()) width += GetDelimiterWidth(FEndText[0]);
    size.setWidth(width);
    return size;
}

QPoint TLeftOperationToken::GetSuperScriptOffset() {
    if (!FSuperScriptToken) return QPoint(0, 0);
    const TTextMetrics& m = GetFontMetrics();
    const int p = FSuperScriptToken->GetAnchorPoint().y();
    const int b = DoGetBaseAnchorPoint().y();
    // The taller the part of the row above the baseline, the larger b and the smaller this offset.
    // With p = 8, cap height 9, b = 20 and ascent 12 it is -15.
    return QPoint(m.SubscriptOffsetX, p + m.otmsCapEmHeight - b - m.otmAscent);
}

void TLeftOperationToken::DoPaintBaseTo(QPainter& canvas, QRect& rect, QPoint& anchor) {
    // Without children nothing is drawn, not even the delimiters, and the anchor stays put.
    if (FChildList.empty()) return;
    const QSize content = RowExtents();
    if (!FStartText.isEmpty()) {
        PaintDelimiter(canvas, FStartText[0], content, anchor);
        anchor.rx() += GetDelimiterWidth(FStartText[0]);
    }
    // The row works on a copy, so whatever it does to its anchor, the closing delimiter is placed
    // by the measured content width.
    QPoint rowAnchor = anchor;
    {
        canvas.save();
        canvas.setFont(FFont.ToQFont());
        PaintRow(canvas, rect, rowAnchor);
        canvas.restore();
    }
    anchor.rx() += content.width();
    if (!FEndText.isEmpty()) {
        PaintDelimiter(canvas, FEndText[0], content, anchor);
        anchor.rx() += GetDelimiterWidth(FEndText[0]);
    }
}

QPainterPath TLeftOperationToken::BuildDelimiterPath(QChar character, const QSize& content,
                                                     const QPoint& anchor, QList<QPointF>& firstCurve,
                                                     bool& firstCurveIsBezier) {
    // Reset before the early returns, so an empty path comes with an empty first curve.
    firstCurve.clear();
    firstCurveIsBezier = false;
    const TGlyphMetrics g = GetGlyphMetrics(character.unicode());
    const TTextMetrics& m = GetFontMetrics();
    // The design outline: the same face at a pixel size equal to the em square, unhinted.
    QFont emFont = FFont.ToQFont();
    emFont.setPixelSize(std::max(1, m.otmEMSquare));
    emFont.setHintingPreference(QFont::PreferNoHinting);
    const QRawFont raw = QRawFont::fromFont(emFont);
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString(character));
    // Glyph index 0 stands for a character missing from the font; it gives an empty path, and the
    // caller then draws nothing.
    if (glyphs.isEmpty() || glyphs.front() == 0) return QPainterPath();
    const QPainterPath outline = raw.pathForGlyph(glyphs.front());
    const QRectF box = outline.boundingRect();
    if (outline.isEmpty() || box.width() <= 0 || box.height() <= 0) return QPainterPath();
    // The width keeps the glyph's natural size while the height is stretched to the content less
    // one pixel at the top and bottom. For a content height of 52 and a box height of 1000, sy is
    // 0.05. With the box top at -800, anchor Y 100 and own anchor 30, oy is 111 and the glyph
    // spans 71 to 121.
    const double sx = g.BlackBoxX / box.width();
    const double sy = (content.height() - 2) / box.height();
    const double ox = anchor.x() - g.GlyphOriginX;
    const double oy = anchor.y() + (-box.top()) * sy + 1 - GetAnchorPoint().y();
    // Outline points come with y growing downwards, so a design point (fx, fy) with fy upwards lands at
    // (fx sx + ox, oy - fy sy).
    auto map = [&](const QPointF& point) { return QPointF(point.x() * sx + ox, oy + point.y() * sy); };

    // All polygons go into one open figure: each polygon's start joins the previous end by a line.
    QPainterPath path;
    bool started = false;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (started)
                path.lineTo(map(e));
            else
                path.moveTo(map(e));
            started = true;
            break;
        case QPainterPath::LineToElement:
            // The start point must be read before the line is added, because adding it moves the
            // current position.
            if (firstCurve.isEmpty()) firstCurve = {path.currentPosition(), map(e)};
            path.lineTo(map(e));
            break;
        case QPainterPath::CurveToElement: {
            // Qt stores a cubic as three consecutive elements: the first control point, the second
            // and the end. All three are read here, and the index skips the two already used.
            if (i + 2 >= outline.elementCount())
                throw Exception(QStringLiteral("Wrong lPTTPolyCurve^.wType"));
            const QPointF c1 = map(e), c2 = map(outline.elementAt(i + 1)),
                          end = map(outline.elementAt(i + 2));
            if (firstCurve.isEmpty()) {
                firstCurve = {path.currentPosition(), c1, c2, end};
                firstCurveIsBezier = true;
            }
            path.cubicTo(c1, c2, end);
            i += 2;
            break;
        }
        default:
            throw Exception(QStringLiteral("Wrong lPTTPolyCurve^.wType"));
        }
    }
    // Odd-even filling leaves an inner contour enclosed by an outer one hollow.
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

QPainterPath TLeftOperationToken::GetDelimiterPath(QChar character, const QSize& content,
                                                   const QPoint& anchor) {
    QList<QPointF> firstCurve;
    bool bezier = false;
    return BuildDelimiterPath(character, content, anchor, firstCurve, bezier);
}

void TLeftOperationToken::PaintDelimiter(QPainter& canvas, QChar character, const QSize& content,
                                         const QPoint& anchor) {
    QList<QPointF> firstCurve;
    bool firstCurveIsBezier = false;
    QPainterPath path = BuildDelimiterPath(character, content, anchor, firstCurve, firstCurveIsBezier);
    // An empty path draws nothing, but DoPaintBaseTo still advances by the delimiter's width, as
    // measured.
    if (path.isEmpty()) return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    const QColor colour = FFont.Color().toRgb();
    canvas.setPen(QPen(colour, 0.01, Qt::SolidLine, Qt::FlatCap));
    canvas.setBrush(colour);
    canvas.drawPath(path);
    // Once more with the first curve repeated and the figure closed.
    if (!firstCurve.isEmpty()) {
        path.lineTo(firstCurve.front());
        if (firstCurveIsBezier)
            path.cubicTo(firstCurve[1], firstCurve[2], firstCurve[3]);
        else
            path.lineTo(firstCurve[1]);
    }
    path.closeSubpath();
    canvas.drawPath(path);
    canvas.restore();
}

} // namespace formula
