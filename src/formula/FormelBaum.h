#pragma once
// The older formula renderer: a brace markup ({A}op{B}, tag{A}, or plain text) parsed into a binary tree of
// nodes, each measured for a font size and drawn on a canvas. Independent of the token renderer.
#include "formula/Font.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;

namespace formula {

// The canvas of one measuring or drawing pass: a painter (none while only measuring), the current font
// and the pen.
class TFormelCanvas {
public:
    TFormelCanvas(QPainter* painter, const TFont& font) : Painter(painter), Font(font) {}

    QPainter* Painter;
    TFont Font;
    int PenWidth = 1;
    QColor PenColor = QColor(0, 0, 0);

    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    // Writes text with the top of its character cells at y.
    void TextOut(int x, int y, const QString& text);
    void TextOutInFont(const TFont& font, int x, int y, const QString& text);
    void Line(const QVector<QPoint>& points, Qt::PenCapStyle cap = Qt::FlatCap,
              Qt::PenJoinStyle join = Qt::BevelJoin);
    void FillRect(const QRect& rect);
    void FrameRect(const QRect& rect);
};

struct TFormelParser {
    int fBracesOpened = 0;
    int fPosition = 1;
    QString fFormel;
    const QStringList* fTags = nullptr;
    QString fLeft, fRight, fOperator, fTemp;

    void Start(const QString& formel, const QStringList& tags);
    bool isLeftChildValid() const { return !fLeft.isEmpty(); }
    bool isRightChildValid() const { return !fRight.isEmpty(); }
};

class TFormelKnoten {
public:
    // Greek letters drawn in the symbol font while the switch is on.
    static const QString GreekLetters;

    TFormelKnoten(const QString& formel, const QStringList& tags, bool doDrawGreekSymbols,
                  double subScriptSize, double supScriptSize);
    ~TFormelKnoten();

    // Measures this node and its subtree for the font size; every node keeps its size and box.
    QRect GetGroesse(TFormelCanvas& canvas, int fontSize);
    // Draws at the top-left corner; relies on the sizes of the last GetGroesse.
    void DrawKnoten(TFormelCanvas& canvas, QPoint topLeft, bool drawSizeRects);

    TFormelKnoten* LinkesKind() const { return fLeft.get(); }
    TFormelKnoten* RechtesKind() const { return fRight.get(); }
    const QRect& Size() const { return fSize; }
    const QString& Operator_() const { return fOperator; }
    int Width() const { return fSize.right(); }
    int Height() const { return fSize.bottom(); }
    int FontSize() const { return fFontSize; }
    // Whether the operator's rule lays out this node (else its text is shown).
    bool UsesRule() const { return fUsesRule; }

    TFormelParser fFormelParser;
    int fFontSize = 0;
    QString fOperator;
    QRect fSize; // Left and Top 0, Right = width, Bottom = height
    std::unique_ptr<TFormelKnoten> fLeft;
    std::unique_ptr<TFormelKnoten> fRight;
    TFont fFontSonderzeichen;
    bool fGreekSymbols;
    double fSubScriptSize;
    double fSupScriptSize;
    bool fUsesRule = false;
};

// Owns the tree of one formula with the accepted prefix keywords, the font and the origin.
class TFormelPainter {
public:
    TFormelPainter();
    ~TFormelPainter();

    QStringList& Tags() { return FTags; }
    void SetFormel(const QString& text, const TFont& font, double subScriptSize, double supScriptSize,
                   bool greekSymbols, QPoint origin);
    QRect GetSize();
    void Paint(QPainter& canvas, const TFont& font, bool enabled, bool drawSizeRects);
    TFormelKnoten* Root() const { return FRoot.get(); }
    QPoint Origin() const { return FOrigin; }

private:
    std::unique_ptr<TFormelKnoten> FRoot;
    QStringList FTags;
    TFont FFont;
    QPoint FOrigin;
};

} // namespace formula
