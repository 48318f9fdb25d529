/*
 * Declares an owning tree: each token holds its children and its two scripts by unique_ptr and
 * points back to its parent with a raw pointer. TRootToken starts the parse on its own copy of the
 * settings, and ParseFormula takes text and returns what is left over. Fonts are set through
 * InitFontSettings; sizes and anchors derive from them and are cached, so the fonts must be right
 * before anything is measured. Subclasses adapt layout and painting through the virtual Do
 * methods, while ClassType links an instance to its static TTokenClass table.
 */
#pragma once
// The token tree of a formula: one class per construct of the markup. Each token recognises itself at the
// front of the remaining text (TTokenClass), parses its own content, measures itself with its own font and
// paints itself. Measuring needs no canvas here: the metrics come from the font's tables, which do not
// depend on the painting device (fonts are set in pixels).
#include "formula/EquationSettings.h"
#include "formula/Font.h"
#include "formula/FontMetrics.h"
#include "formula/TokenClass.h"
#include "platform/Exception.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

// Forward declarations are enough because this header names these types just in function
// signatures. A source file that defines or calls such a method with a complete object needs the
// full Qt headers.
class QPainter;
class QPainterPath;
class QPointF;
template <typename T> class QList;

namespace formula {

class TTokenClassDescriptions;

// The position and the two texts are public fields, so a handler can read them without taking a
// message apart.
class ESyntaxError : public Exception {
public:
    ESyntaxError(int position, const QString& parsedText, const QString& unparsedText);
    int FPosition;
    QString FParsedText;
    QString FUnparsedText;
};

// Gives a class its own table: Class() when the class is known by name, ClassType() for the
// dynamic type. It declares Class() without a body, so each use needs a matching row in
// TokenClasses.cpp to link. A class without the macro reports the table of its nearest base.
// Members written right after the macro are public.
#define FORMULA_TOKEN_CLASS                                                                                  \
public:                                                                                                      \
    static const TTokenClass& Class();                                                                       \
    const TTokenClass& ClassType() const override {                                                          \
        return Class();                                                                                      \
    }

// Besides being the common node type, this class supplies the default rules, which subclasses
// replace one by one. Nodes must stay at their address while they have children, since the
// children hold raw parent pointers.
class TCustomToken {
public:
    using TTokenList = std::vector<std::unique_ptr<TCustomToken>>;

    TCustomToken(TCustomToken* aParent, const QString& aText);
    // Virtual because the lists destroy every kind of token through a TCustomToken pointer.
    virtual ~TCustomToken();
    // Copying is off: children have a single owner, and their parent pointers would still refer to
    // the source object.
    TCustomToken(const TCustomToken&) = delete;
    TCustomToken& operator=(const TCustomToken&) = delete;

    // Being static, this is hidden rather than overridden in subclasses. Through a base pointer it
    // names the base table, so use ClassType() to learn what a token really is.
    static const TTokenClass& Class();
    virtual const TTokenClass& ClassType() const { return Class(); }

    // Recognises a token of the given class at the front of aFormula (its expression, matched
    // case-sensitively or not) and creates it with aParent; null without a match.
    static std::unique_ptr<TCustomToken> GetToken(const TTokenClass& tokenClass, const QString& aFormula,
                                                  TCustomToken* aParent, bool caseInsensitive);

    // Parsing
    virtual QString ParseFormula(const QString& aFormula);
    virtual bool IsEndOfToken(const QString& text);
    // The text comes by mutable reference, so an override can consume what it has parsed and leave
    // the remainder to the caller.
    virtual bool ParseNextToken(QString& text);
    // Takes ownership of the token, as do the two script setters below; the caller's pointer is
    // empty after the move.
    QString AddTokenAndParseFormula(std::unique_ptr<TCustomToken> token, const QString& aFormula);
    void AddSubScriptToken(std::unique_ptr<TCustomToken> token);
    void AddSuperScriptToken(std::unique_ptr<TCustomToken> token);
    // Sets a flag and returns; it doesn't unwind a parse that is running.
    void StopParsing() { FStopParsing = true; }
    // Takes the child out of the list without destroying it.
    std::unique_ptr<TCustomToken> ExtractChild(TCustomToken* child);
    int IndexOfChild(const TCustomToken* child) const;

    // Automatic spacing
    void AdjustGapToken();
    // Null is a regular answer and means no gap, as in TTextCommandToken and TExponentToken. A
    // token that is returned belongs to the caller.
    virtual std::unique_ptr<TCustomToken> GetGapToken(TCustomToken* aLeftToken);
    // This and GetOuterRightToken return borrowed pointers, which may be null and must not be
    // deleted.
    virtual TCustomToken* GetOuterLeftToken(TCustomToken* aRightToken);
    virtual TCustomToken* GetOuterRightToken();

    // Fonts and script levels
    virtual void InitFontSettings();
    void InitChildFontSettings();
    // The three levels are overridden separately: the exponent classes replace this one, the
    // subscript command GetSubScriptLevel and the superscript command GetSuperScriptLevel.
    virtual int GetScriptLevel() const;
    virtual int GetSubScriptLevel() const;
    virtual int GetSuperScriptLevel() const;

    // Measuring (cached; (0, 0) counts as not computed)
    QSize GetSize();
    QSize GetBaseSize();
    QPoint GetAnchorPoint();
    // This and the two calls below read the current font each time, in contrast to the cached
    // sizes and anchor.
    const TTextMetrics& GetFontMetrics() const { return FontMetricsOf(FFont); }
    TGlyphMetrics GetGlyphMetrics(char32_t character) const { return GlyphMetricsOf(FFont, character); }
    int TextWidth(const QString& text) const { return TextWidthOf(FFont, text); }
    // Black-box height of U+2212 in the token's font: the thickness of bars and root signs.
    int GetLineThickness() const;

    // Painting: anchor is where the token's left edge and baseline land.
    void PaintTo(QPainter& canvas, const QRect& rect, const QPoint& anchor);

    // Properties
    const TTokenList& ChildList() const { return FChildList; }
    // Changing the list through this reference neither updates parent pointers nor drops cached
    // sizes, and erasing an element destroys the token. Use ExtractChild to keep it alive.
    TTokenList& ChildList() { return FChildList; }
    TCustomToken* Parent() const { return FParent; }
    // Sets the back pointer alone. Ownership stays with the list or script slot that holds the
    // token, so moving a token means changing both.
    void SetParent(TCustomToken* parent) { FParent = parent; }
    // Borrowed, and null while no subscript is attached; the same holds for the superscript.
    TCustomToken* SubScriptToken() const { return FSubScriptToken.get(); }
    TCustomToken* SuperScriptToken() const { return FSuperScriptToken.get(); }
    // Writing through this reference leaves the cached sizes as they were.
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    TEquationSettings* Settings() const { return FSettings; }
    const QString& Text() const { return FText; }
    const QString& EndTokenText() const { return FEndTokenText; }
    void SetEndTokenText(const QString& text) { FEndTokenText = text; }
    const TTokenClass* EndTokenClass() const { return FEndTokenClass; }
    // Class and text of the end token are stored independently, so setting one doesn't touch the
    // other. The pointer refers to a static table and needs no cleanup.
    void SetEndTokenClass(const TTokenClass* c) { FEndTokenClass = c; }
    bool IsOptional() const { return FIsOptional; }
    int FracLevel() const { return FFracLevel; }
    // The flag lives in the settings object, so it applies to all tokens that point to the same
    // one. Without settings the answer is false and the setter below does nothing.
    bool ShowDebugRect() const { return FSettings && FSettings->ShowDebugRect(); }
    void SetShowDebugRect(bool value) {
        if (FSettings) FSettings->SetShowDebugRect(value);
    }

    // Literals, roots, fractions and delimiters override the Base variants, whereas the space
    // classes replace DoGetExtents itself.
    virtual QSize DoGetExtents();
    virtual QSize DoGetBaseExtents();
    virtual QPoint DoGetAnchorPoint();
    virtual QPoint DoGetBaseAnchorPoint();
    virtual QPoint GetSubScriptOffset();
    virtual QPoint GetSuperScriptOffset();

protected:
    // PaintTo takes rectangle and anchor as constants, but the hooks from here on take them by
    // mutable reference. A change made in an override is therefore seen by the method that called
    // it.
    virtual void DoPaintTo(QPainter& canvas, QRect& rect, QPoint& anchor);
    virtual void DoPaintBaseTo(QPainter& canvas, QRect& rect, QPoint& anchor);
    void DoPaintScriptsTo(QPainter& canvas, QRect& rect, QPoint& anchor);
    void DoPaintSubScriptTo(QPainter& canvas, QRect& rect, QPoint& anchor);
    void DoPaintSuperScriptTo(QPainter& canvas, QRect& rect, QPoint& anchor);
    void PaintDebugRect(QPainter& canvas, const QPoint& anchor);
    // The row rules shared by every token that lays out its children side by side.
    QSize RowExtents();
    // Has to follow the same row rules as RowExtents and PaintRow; with a different baseline, the
    // measured box and the painted row would not coincide.
    QPoint RowAnchorPoint();
    void PaintRow(QPainter& canvas, QRect& rect, QPoint& anchor);
    // The outer left token of the stacked and enclosing constructs: none for the first child, else the
    // first child itself.
    TCustomToken* FirstChildAsOuterLeft(TCustomToken* aRightToken) const;
    // Removes the end token from the front of text when the end class matches.
    QString RemoveEndToken(const QString& text);
    // Needed after a change to font, text, children or scripts, because a non-zero cached value is
    // taken as valid.
    void ClearCaches();

    // Owns the children in order, and the position can carry meaning: TSqrtOperationToken detects
    // its index by the presence of a second child.
    TTokenList FChildList;
    // The scripts are kept outside FChildList, so code that walks the children has to visit these
    // two separately.
    std::unique_ptr<TCustomToken> FSubScriptToken;
    std::unique_ptr<TCustomToken> FSuperScriptToken;
    TFont FFont;
    int FFracLevel = 0;
    bool FOwnsFont = true;
    bool FOwnsSettings = false;
    bool FStopParsing = false;
    QString FText;
    QString FEndTokenText;
    // A token whose true size is (0, 0) looks uncomputed and is measured again on each request;
    // the result stays right and just costs time.
    QSize FSaveSize{0, 0};
    QPoint FSaveAnchorpoint{0, 0};
    // Null until assigned, which is why the accessors above test it.
    TEquationSettings* FSettings = nullptr;
    TCustomToken* FParent = nullptr;
    QSize FSaveBaseSize{0, 0};
    bool FIsOptional = false;
    // Null as long as no end token has been set.
    const TTokenClass* FEndTokenClass = nullptr;
};

class TRootToken : public TCustomToken, public ISettingsObserver {
    FORMULA_TOKEN_CLASS
public:
    // The root without parent: its own settings copy, assigned from aEquationSettings, parsed at once.
    static std::unique_ptr<TRootToken> CreateRootnode(const TEquationSettings& aEquationSettings);
    // Runs before the members of TCustomToken are destroyed, so the children still exist while
    // this body executes.
    ~TRootToken() override;
    QString ParseFormula(const QString& aFormula) override;
    void NotifySettingsChanged(TSettingProperties changedProperties) override;

private:
    // Private, so that outside code gets a root through CreateRootnode, with its settings in place
    // and the formula parsed.
    TRootToken();
    // As a member of the derived class it is destroyed before the child list in TCustomToken. The
    // destructor of a child must therefore not rely on these settings unless the children were
    // cleared earlier.
    std::unique_ptr<TEquationSettings> FOwnSettings;
};

// ---- commands -----------------------------------------------------------------------------------------

class TCustomCommandToken : public TCustomToken {
    FORMULA_TOKEN_CLASS
public:
    using TCustomToken::TCustomToken;
    // Reads the table of exactly this class without asking its base, so -1 comes back where the
    // class declares no count.
    static int ReadArgumentCount(const TTokenClass& c) { return c.ArgumentCount; }
    virtual int GetArgumentCount() const;
    // Optional arguments are counted apart from the required ones; TSqrtOperationToken is the
    // class here that raises this to 1.
    virtual int GetOptionalArgumentCount() const { return 0; }
    bool IsEndOfToken(const QString& text) override;
    bool ParseNextToken(QString& text) override;
    std::unique_ptr<TCustomToken> GetGapToken(TCustomToken* aLeftToken) override;
    // A command presents itself as the right-hand neighbour instead of a token inside it.
    // TArgumentToken and TTextCommandToken go back to the rule of TCustomToken.
    TCustomToken* GetOuterRightToken() override { return this; }
};

class TArgumentToken : public TCustomCommandToken {
    FORMULA_TOKEN_CLASS
public:
    TArgumentToken(TCustomToken* aParent, const QString& aText);
    int GetArgumentCount() const override { return 2147483647; }
    std::unique_ptr<TCustomToken> GetGapToken(TCustomToken* aLeftToken) override;
    TCustomToken* GetOuterRightToken() override { return TCustomToken::GetOuterRightToken(); }
};

// Recognises [ where its base recognises {. Its table holds the count -1, but the instance still
// answers with the inherited 2147483647.
class TOptionalArgumentToken : public TArgumentToken {
    FORMULA_TOKEN_CLASS
public:
    TOptionalArgumentToken(TCustomToken* aParent, const QString& aText);
};

class TOpeningDelimiterToken : public TCustomCommandToken {
    FORMULA_TOKEN_CLASS
public:
    // The third parameter doesn't fit the factory signature, so this class has no factory; its
    // subclasses supply the constructor with parent and text. The end class has to be a static
    // table, since tokens refer to it by pointer.
    TOpeningDelimiterToken(TCustomToken* aParent, const QString& aText, const TTokenClass& endClass);
    int GetArgumentCount() const override { return 2147483647; }
};

// Neither this class nor the four below inherit a constructor, and TCustomToken has no default
// one, so no instance can be created. They serve through their tables, as end markers to match
// against.
class TClosingDelimiterToken : public TCustomCommandToken {
    FORMULA_TOKEN_CLASS
};
class TRightBracketToken : public TClosingDelimiterToken {
    FORMULA_TOKEN_CLASS
};
class TRightBraceToken : public TClosingDelimiterToken {
    FORMULA_TOKEN_CLASS
};
// Its expression accepts ), ] and } alike, so by the expression alone ( may be closed by ].
class TRightParenthesisToken : public TClosingDelimiterToken {
    FORMULA_TOKEN_CLASS
};
// Matches \right followed by ), ] or \}, with blanks allowed in between.
class TRightOperationToken : public TClosingDelimiterToken {
    FORMULA_TOKEN_CLASS
};

class TParenthesisCommand : public TOpeningDelimiterToken {
    FORMULA_TOKEN_CLASS
public:
    TParenthesisCommand(TCustomToken* aParent, const QString& aText);
    QString ParseFormula(const QString& aFormula) override;
    TCustomToken* GetOuterLeftToken(TCustomToken* aRightToken) override;
    TCustomToken* GetOuterRightToken() override;
    // The brackets get no extents of their own here: size and anchor are those of the row of
    // children.
    QSize DoGetBaseExtents() override { return RowExtents(); }
    QPoint DoGetBaseAnchorPoint() override { return RowAnchorPoint(); }
};

class TLeftOperationToken : public TOpeningDelimiterToken {
    FORMULA_TOKEN_CLASS
public:
    TLeftOperationToken(TCustomToken* aParent, const QString& aText);
    QString ParseFormula(const QString& aFormula) override;
    void InitFontSettings() override;
    TCustomToken* GetOuterLeftToken(TCustomToken* aRightToken) override;
    QSize DoGetBaseExtents() override;
    // Replaces the superscript rule alone; a subscript keeps the inherited offset.
    QPoint GetSuperScriptOffset() override;
    int GetDelimiterWidth(QChar character) const;
    // The delimiter's design outline scaled to the content height at the anchor, all polygons joined into
    // one open figure; empty when the face has no outline for the character.
    QPainterPath GetDelimiterPath(QChar character, const QSize& content, const QPoint& anchor);
    // Both delimiters are kept because the closing one may be of another kind than the opening
    // one, as in \left( x \right].
    const QString& StartText() const { return FStartText; }
    const QString& EndText() const { return FEndText; }

protected:
    void DoPaintBaseTo(QPainter& canvas, QRect& rect, QPoint& anchor) override;

private:
    void PaintDelimiter(QPainter& canvas, QChar character, const QSize& content, const QPoint& anchor);
    // Besides the path it reports the first curve and whether that is a Bézier curve through the
    // two reference parameters, which GetDelimiterPath doesn't pass on.
    QPainterPath BuildDelimiterPath(QChar character, const QSize& content, const QPoint& anchor,
                                    QList<QPointF>& firstCurve, bool& firstCurveIsBezier);
    QString FStartText;
    QString FEndText;
};

class TCommandToken : public TCustomCommandToken {
    FORMULA_TOKEN_CLASS
public:
    using TCustomCommandToken::TCustomCommandToken;
    int GetArgumentCount() const override;
};

class TFontStyleCommandToken : public TCommandToken {
    FORMULA_TOKEN_CLASS
public:
    using TCommandToken::TCommandToken;
    int GetArgumentCount() const override { return 1; }
    void InitFontSettings() override;
    // Pure virtual, so this class can't be created and its table has no factory.
    virtual void ApplyFontStyle(TCustomToken& token) = 0;

private:
    void ApplyFontStyleTo(TCustomToken& token);
};

// The four style commands differ in their expression and in ApplyFontStyle. A further style needs
// a class here, a row with a factory in TokenClasses.cpp and a place in CommandTokenClasses.
class TItalicCommandToken : public TFontStyleCommandToken {
    FORMULA_TOKEN_CLASS
public:
    using TFontStyleCommandToken::TFontStyleCommandToken;
    void ApplyFontStyle(TCustomToken& token) override;
};
class TNormalCommandToken : public TFontStyleCommandToken {
    FORMULA_TOKEN_CLASS
public:
    using TFontStyleCommandToken::TFontStyleCommandToken;
    void ApplyFontStyle(TCustomToken& token) override;
};
class TBoldCommandToken : public TFontStyleCommandToken {
    FORMULA_TOKEN_CLASS
public:
    using TFontStyleCommandToken::TFontStyleCommandToken;
    void ApplyFontStyle(TCustomToken& token) override;
};
class TUnderlineCommandToken : public TFontStyleCommandToken {
    FORMULA_TOKEN_CLASS
public:
    using TFontStyleCommandToken::TFontStyleCommandToken;
    void ApplyFontStyle(TCustomToken& token) override;
};

class TSqrtOperationToken : public TCommandToken {
    FORMULA_TOKEN_CLASS
public:
    using TCommandToken::TCommandToken;
    int GetOptionalArgumentCount() const override { return 1; }
    QString ParseFormula(const QString& aFormula) override;
    TCustomToken* GetOuterLeftToken(TCustomToken* aRightToken) override;
    // With one child there is just the radicand and the result is false; the bracketed index of
    // \sqrt[3]{x} makes it two and the result true.
    bool HasIndex() const { return FChildList.size() > 1; }
    QSize GetRootSignSize();
    QSize DoGetBaseExtents() override;
    QPoint DoGetBaseAnchorPoint() override;

protected:
    void DoPaintBaseTo(QPainter& canvas, QRect& rect, QPoint& anchor) override;

private:
    void PaintRootSign(QPainter& canvas, const QRect& rect, const QPoint& a);
};

class TFracOperationToken : public TCommandToken {
    FORMULA_TOKEN_CLASS
public:
    using TCommandToken::TCommandToken;
    TCustomToken* GetOuterLeftToken(TCustomToken* aRightToken) override;
    // The thickness is virtual so that a subclass can keep the stacked layout and drop the bar.
    virtual int GetBarThickness() const { return GetLineThickness(); }
    // Uses the black-box width of the hyphen in the token's own font, so the overhang scales with
    // the font size.
    int GetBarOverhang() const { return GetGlyphMetrics(U'-').BlackBoxX; }
    QSize DoGetBaseExtents() override;
    QPoint DoGetBaseAnchorPoint() override;

protected:
    void DoPaintBaseTo(QPainter& canvas, QRect& rect, QPoint& anchor) override;
};

// Inherits measuring and painting from the fraction and replaces the parsing; its table doesn't
// repeat the fraction's count of 2.
class TOverOperationToken : public TFracOperationToken {
    FORMULA_TOKEN_CLASS
public:
    using TFracOperationToken::TFracOperationToken;
    QString ParseFormula(const QString& aFormula) override;
};

class TBinomOperationToken : public TFracOperationToken {
    FORMULA_TOKEN_CLASS
public:
    using TFracOperationToken::TFracOperationToken;
    // Zero means no bar, so the two parts are stacked with nothing between them to draw.
    int GetBarThickness() const override { return 0; }
};

class TTextCommandToken : public TCommandToken {
    FORMULA_TOKEN_CLASS
public:
    using TCommandToken::TCommandToken;
    int GetArgumentCount() const override;
    QString ParseFormula(const QString& aFormula) override;
    // Text takes no part in automatic spacing on its left: there is no gap token and no outer left
    // token.
    std::unique_ptr<TCustomToken> GetGapToken(TCustomToken*) override { return nullptr; }
    TCustomToken* GetOuterLeftToken(TCustomToken*) override { return nullptr; }
    TCustomToken* GetOuterRightToken() override { return TCustomToken::GetOuterRightToken(); }
};

class TMathCommandToken : public TCommandToken {
    FORMULA_TOKEN_CLASS
public:
    using TCommandToken::TCommandToken;
    QString ParseFormula(const QString& aFormula) override;
};

// Has neither expression nor factory, so it can't come from recognising markup and has to be
// constructed directly.
class TExponentToken : public TCustomCommandToken {
    FORMULA_TOKEN_CLASS
public:
    using TCustomCommandToken::TCustomCommandToken;
    int GetScriptLevel() const override;
    void InitFontSettings() override;
    std::unique_ptr<TCustomToken> GetGapToken(TCustomToken*) override { return nullptr; }
};

class TSqrtExponentToken : public TExponentToken {
    FORMULA_TOKEN_CLASS
public:
    using TExponentToken::TExponentToken;
    int GetScriptLevel() const override;
    TCustomToken* GetOuterLeftToken(TCustomToken* aRightToken) override;
};

// Lacks FORMULA_TOKEN_CLASS and so has no table of its own. Both subclasses name
// TCustomCommandToken as their base, which means InheritsFrom can't ask for scripts in general.
class TScriptCommandToken : public TCustomCommandToken {
public:
    using TCustomCommandToken::TCustomCommandToken;
    QString ParseFormula(const QString& aFormula) override;

protected:
    // The token hands over the pointer that owns it. If an implementation doesn't store self in
    // the base, the token is destroyed while its own method is still running.
    virtual void AttachTo(TCustomToken& base, std::unique_ptr<TCustomToken> self) = 0;
};

class TSubScriptCommandToken : public TScriptCommandToken {
    FORMULA_TOKEN_CLASS
public:
    using TScriptCommandToken::TScriptCommandToken;
    int GetSubScriptLevel() const override;

protected:
    void AttachTo(TCustomToken& base, std::unique_ptr<TCustomToken> self) override;
};

class TSuperScriptCommandToken : public TScriptCommandToken {
    FORMULA_TOKEN_CLASS
public:
    using TScriptCommandToken::TScriptCommandToken;
    int GetSuperScriptLevel() const override;

protected:
    void AttachTo(TCustomToken& base, std::unique_ptr<TCustomToken> self) override;
};

// ---- literals -----------------------------------------------------------------------------------------

class TLiteralToken : public TCustomToken {
    FORMULA_TOKEN_CLASS
public:
    using TCustomToken::TCustomToken;
    // Separates what is shown from the source text; TEscapedLiteral relies on this to leave out
    // the backslash.
    virtual QString GetCaption() const { return FText; }
    // A literal's text was already taken at construction, so there is no content to parse and the
    // input goes back unchanged.
    QString ParseFormula(const QString& aFormula) override { return aFormula; }
    QSize DoGetBaseExtents() override;
    QPoint DoGetBaseAnchorPoint() override;

protected:
    void DoPaintBaseTo(QPainter& canvas, QRect& rect, QPoint& anchor) override;
    // Adds exactly these styles after the inherited font is copied.
    void SetStyleAfterInit(TFontStyles style);
};

class TOperationLiteral : public TLiteralToken {
    FORMULA_TOKEN_CLASS
public:
    using TLiteralToken::TLiteralToken;
    void InitFontSettings() override;
    std::unique_ptr<TCustomToken> GetGapToken(TCustomToken* aLeftToken) override;
};

class TSimpleLiteral : public TLiteralToken {
    FORMULA_TOKEN_CLASS
public:
    using TLiteralToken::TLiteralToken;
    std::unique_ptr<TCustomToken> GetGapToken(TCustomToken* aLeftToken) override;
};

// Its table has an expression but no factory, so it is constructed directly and not through the
// recognition list.
class TTextLiteral : public TSimpleLiteral {
    FORMULA_TOKEN_CLASS
public:
    using TSimpleLiteral::TSimpleLiteral;
    void InitFontSettings() override;
};

// Has no factory either; its table also supplies the palette group for the entries of
// TMathCommandToken.
class TMathFunctionLiteral : public TSimpleLiteral {
    FORMULA_TOKEN_CLASS
public:
    using TSimpleLiteral::TSimpleLiteral;
    void InitFontSettings() override;
};

class TSimpleCharLiteral : public TSimpleLiteral {
    FORMULA_TOKEN_CLASS
public:
    using TSimpleLiteral::TSimpleLiteral;
    void InitFontSettings() override;
    std::unique_ptr<TCustomToken> GetGapToken(TCustomToken* aLeftToken) override;
};

// The four alphabet classes add no behaviour to TSimpleCharLiteral. They exist for their tables,
// which differ in script and palette group.
class TAsciiCharLiteral : public TSimpleCharLiteral {
    FORMULA_TOKEN_CLASS
public:
    using TSimpleCharLiteral::TSimpleCharLiteral;
};
class TGreekCharLiteral : public TSimpleCharLiteral {
    FORMULA_TOKEN_CLASS
public:
    using TSimpleCharLiteral::TSimpleCharLiteral;
};
class THanCharLiteral : public TSimpleCharLiteral {
    FORMULA_TOKEN_CLASS
public:
    using TSimpleCharLiteral::TSimpleCharLiteral;
};
class TCyrillicCharLiteral : public TSimpleCharLiteral {
    FORMULA_TOKEN_CLASS
public:
    using TSimpleCharLiteral::TSimpleCharLiteral;
};

class TEscapedLiteral : public TSimpleCharLiteral {
    FORMULA_TOKEN_CLASS
public:
    using TSimpleCharLiteral::TSimpleCharLiteral;
    // Drops the backslash, so the text \{ is shown as {.
    QString GetCaption() const override { return FText.right(1); }
    void InitFontSettings() override;
    std::unique_ptr<TCustomToken> GetGapToken(TCustomToken* aLeftToken) override;
};

class TSimpleGroupLiteral : public TSimpleLiteral {
    FORMULA_TOKEN_CLASS
public:
    using TSimpleLiteral::TSimpleLiteral;
    void InitFontSettings() override;
};

// Its expression takes a whole run of digits, so 123 becomes one token and not three.
class TSimpleNumberLiteral : public TSimpleLiteral {
    FORMULA_TOKEN_CLASS
public:
    using TSimpleLiteral::TSimpleLiteral;
    void InitFontSettings() override;
    std::unique_ptr<TCustomToken> GetGapToken(TCustomToken* aLeftToken) override;
};

class TSeparatorLiteral : public TSimpleLiteral {
    FORMULA_TOKEN_CLASS
public:
    using TSimpleLiteral::TSimpleLiteral;
};

class TCustomSpaceLiteral : public TSimpleLiteral {
    FORMULA_TOKEN_CLASS
public:
    using TSimpleLiteral::TSimpleLiteral;
    // For spaces that have no source text; explicit keeps a token pointer from turning into a
    // space unnoticed.
    explicit TCustomSpaceLiteral(TCustomToken* aParent) : TSimpleLiteral(aParent, QString()) {}
    QSize DoGetExtents() override;

protected:
    // A space has an extent but draws nothing.
    void DoPaintBaseTo(QPainter&, QRect&, QPoint&) override {}
};

class TLatexSpaceLiteral : public TCustomSpaceLiteral {
    FORMULA_TOKEN_CLASS
public:
    using TCustomSpaceLiteral::TCustomSpaceLiteral;
    // Numerator and denominator are ints, so dividing them first would give 0 for 3/18. Multiply
    // by the width first: 36 * 3 / 18 is 6.
    int GetSpaceDenominator() const { return 18; }
    virtual int GetSpaceNumerator() const = 0;
    QSize DoGetExtents() override;
};

// Generates a space class that differs from its siblings in the numerator alone. It still needs
// its row in TokenClasses.cpp, an entry in spaceInfos and a place in LiteralTokenClasses.
#define FORMULA_SPACE_CLASS(Name, Numerator)                                                                 \
    class Name : public TLatexSpaceLiteral {                                                                 \
        FORMULA_TOKEN_CLASS                                                                                  \
    public:                                                                                                  \
        using TLatexSpaceLiteral::TLatexSpaceLiteral;                                                        \
        int GetSpaceNumerator() const override { return Numerator; }                                         \
    };
FORMULA_SPACE_CLASS(TThreeEighteenthSpaceToken, 3)
FORMULA_SPACE_CLASS(TFourEighteenthSpaceToken, 4)
FORMULA_SPACE_CLASS(TFiveEighteenthSpaceToken, 5)
FORMULA_SPACE_CLASS(TNegativeThreeEighteenthSpaceToken, -3)
FORMULA_SPACE_CLASS(TQuadToken, 18)
FORMULA_SPACE_CLASS(TQquadToken, 36)
#undef FORMULA_SPACE_CLASS

// The editor caption (which is also the recognised command) and hint of a LaTeX space class.
QString GetEditorCaption(const TTokenClass& spaceClass);
QString GetEditorHinttext(const TTokenClass& spaceClass);

// Leading and trailing blanks and control characters (everything up to U+0020) removed.
QString TrimFormulaText(const QString& text);

// The recognition order of commands and literals.
const std::vector<const TTokenClass*>& CommandTokenClasses();
const std::vector<const TTokenClass*>& LiteralTokenClasses();

} // namespace formula
