#include "formula/Regex.h"
#include "formula/Tokens.h"

#include <QPainter>

#include <algorithm>

namespace formula {

// ---- command base -------------------------------------------------------------------------------------

int TCustomCommandToken::GetArgumentCount() const {
    const int own = ReadArgumentCount(ClassType());
    return own >= 0 ? own : 1;
}

int TCommandToken::GetArgumentCount() const {
    const int own = ReadArgumentCount(ClassType());
    return own >= 0 ? own : 2;
}

int TTextCommandToken::GetArgumentCount() const {
    const int own = ReadArgumentCount(ClassType());
    return own >= 0 ? own : 1;
}

bool TCustomCommandToken::IsEndOfToken(const QString& text) {
    if (TCustomToken::IsEndOfToken(text)) return true;
    const auto optionalChildren =
        std::count_if(FChildList.begin(), FChildList.end(), [](const auto& c) { return c->IsOptional(); });
    return GetOptionalArgumentCount() + qsizetype(FChildList.size()) - optionalChildren >= GetArgumentCount();
}

bool TCustomCommandToken::ParseNextToken(QString& text) {
    const auto optionalChildren =
        std::count_if(FChildList.begin(), FChildList.end(), [](const auto& c) { return c->IsOptional(); });
    if (optionalChildren < GetOptionalArgumentCount()) {
        if (auto token = GetToken(TOptionalArgumentToken::Class(), text, this, false)) {
            text = AddTokenAndParseFormula(std::move(token), text);
            return true;
        }
    }
    return TCustomToken::ParseNextToken(text);
}

std::unique_ptr<TCustomToken> TCustomCommandToken::GetGapToken(TCustomToken* aLeftToken) {
    if (dynamic_cast<TCommandToken*>(aLeftToken) || dynamic_cast<TLiteralToken*>(aLeftToken))
        return std::make_unique<TFiveEighteenthSpaceToken>(FParent);
    return TCustomToken::GetGapToken(aLeftToken);
}

// ---- arguments and groups -----------------------------------------------------------------------------

TArgumentToken::TArgumentToken(TCustomToken* aParent, const QString& aText)
    : TCustomCommandToken(aParent, aText) {
    FEndTokenClass = &TRightBraceToken::Class();
}

std::unique_ptr<TCustomToken> TArgumentToken::GetGapToken(TCustomToken* aLeftToken) {
    return FChildList.empty() ? nullptr : FChildList.front()->GetGapToken(aLeftToken);
}

TOptionalArgumentToken::TOptionalArgumentToken(TCustomToken* aParent, const QString& aText)
    : TArgumentToken(aParent, aText) {
    FIsOptional = true;
    FEndTokenClass = &TRightBracketToken::Class();
}

TOpeningDelimiterToken::TOpeningDelimiterToken(TCustomToken* aParent, const QString& aText,
                                               const TTokenClass& endClass)
    : TCustomCommandToken(aParent, aText) {
    FEndTokenClass = &endClass;
}

TParenthesisCommand::TParenthesisCommand(TCustomToken* aParent, const QString& aText)
    : TOpeningDelimiterToken(aParent, aText, TRightParenthesisToken::Class()) {}

QString TParenthesisCommand::ParseFormula(const QString& aFormula) {
    FChildList.push_back(std::make_unique<TSimpleGroupLiteral>(this, FText));
    const QString rest = TCustomToken::ParseFormula(aFormula);
    FChildList.push_back(std::make_unique<TSimpleGroupLiteral>(this, FEndTokenText));
    return TrimFormulaText(rest);
}

TCustomToken* TParenthesisCommand::GetOuterLeftToken(TCustomToken* aRightToken) {
    return FirstChildAsOuterLeft(aRightToken);
}

TCustomToken* TParenthesisCommand::GetOuterRightToken() {
    return FChildList.empty() ? this : FChildList.back().get();
}

// ---- font styles --------------------------------------------------------------------------------------

void TFontStyleCommandToken::InitFontSettings() {
    TCommandToken::InitFontSettings();
    ApplyFontStyleTo(*this);
}

void TFontStyleCommandToken::ApplyFontStyleTo(TCustomToken& token) {
    ApplyFontStyle(token);
    if (token.SubScriptToken()) ApplyFontStyleTo(*token.SubScriptToken());
    if (token.SuperScriptToken()) ApplyFontStyleTo(*token.SuperScriptToken());
    for (auto& child : token.ChildList())
        ApplyFontStyleTo(*child);
}

void TItalicCommandToken::ApplyFontStyle(TCustomToken& token) {
    token.Font().SetStyle(token.Font().Style() | fsItalic);
}
void TBoldCommandToken::ApplyFontStyle(TCustomToken& token) {
    token.Font().SetStyle(token.Font().Style() | fsBold);
}
void TUnderlineCommandToken::ApplyFontStyle(TCustomToken& token) {
    token.Font().SetStyle(token.Font().Style() | fsUnderline);
}
void TNormalCommandToken::ApplyFontStyle(TCustomToken& token) {
    token.Font().SetStyle(0);
}

// ---- fractions ----------------------------------------------------------------------------------------

TCustomToken* TFracOperationToken::GetOuterLeftToken(TCustomToken* aRightToken) {
    return FirstChildAsOuterLeft(aRightToken);
}

QSize TFracOperationToken::DoGetBaseExtents() {
    if (FChildList.empty()) return QSize(0, 0);
    const int t = GetBarThickness();
    const QSize n = FChildList.front()->GetSize();
    const QSize d = FChildList.back()->GetSize();
    return QSize(std::max(n.width(), d.width()) + GetBarOverhang(), t + n.height() + t / 2 + d.height());
}

QPoint TFracOperationToken::DoGetBaseAnchorPoint() {
    const int numeratorHeight = FChildList.empty() ? 0 : FChildList.front()->GetSize().height();
    return QPoint(0, numeratorHeight + GetGlyphMetrics(U'\u2212').GlyphOriginY);
}

void TFracOperationToken::DoPaintBaseTo(QPainter& canvas, QRect& rect, QPoint& anchor) {
    if (FChildList.empty()) return;
    TCustomToken& n = *FChildList.front();
    TCustomToken& d = *FChildList.back();
    const int t = GetBarThickness();
    const int w = GetSize().width();
    const int top = anchor.y() - GetAnchorPoint().y();
    const int left = anchor.x();
    const QSize ns = n.GetSize();
    const QSize ds = d.GetSize();
    n.PaintTo(canvas, rect, QPoint(left + w / 2 - ns.width() / 2, top + n.GetAnchorPoint().y()));
    if (t > 0) {
        canvas.save();
        canvas.setPen(QPen(FFont.Color(), t, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        canvas.drawLine(left, top + ns.height(), left + w, top + ns.height());
        canvas.restore();
    }
    d.PaintTo(canvas, rect,
              QPoint(left + w / 2 - ds.width() / 2, top + ns.height() + t + d.GetAnchorPoint().y()));
    anchor.setX(left + w);
}

QString TOverOperationToken::ParseFormula(const QString& aFormula) {
    TCustomToken* parent = FParent;
    auto left = std::make_unique<TArgumentToken>(this, QStringLiteral("LeftToken TOverOperationToken"));
    const int index = parent->IndexOfChild(this);
    auto& siblings = parent->ChildList();
    for (int i = 0; i < index; ++i) {
        siblings[size_t(i)]->SetParent(left.get());
        left->ChildList().push_back(std::move(siblings[size_t(i)]));
    }
    siblings.erase(siblings.begin(), siblings.begin() + std::max(index, 0));
    FChildList.push_back(std::move(left));
    auto right = std::make_unique<TArgumentToken>(this, QString());
    right->SetEndTokenClass(parent->EndTokenClass());
    TArgumentToken* rightArgument = right.get();
    FChildList.push_back(std::move(right));
    const QString rest = rightArgument->ParseFormula(aFormula);
    parent->StopParsing();
    parent->SetEndTokenText(rightArgument->EndTokenText());
    return rest;
}

// ---- text runs and function names ---------------------------------------------------------------------

QString TTextCommandToken::ParseFormula(const QString& aFormula) {
    const int length = Regex::get(TTextLiteral::Class().Symbol).matchLength(aFormula);
    QString content, rest;
    if (length >= 2) {
        content = aFormula.mid(1, length - 2);
        rest = aFormula.mid(length);
    } else {
        content = aFormula.left(1);
        rest = aFormula.mid(1);
    }
    FChildList.push_back(std::make_unique<TTextLiteral>(this, content));
    return rest;
}

QString TMathCommandToken::ParseFormula(const QString& aFormula) {
    FChildList.push_back(std::make_unique<TMathFunctionLiteral>(this, FText.mid(1)));
    return aFormula;
}

// ---- scripts ------------------------------------------------------------------------------------------

int TExponentToken::GetScriptLevel() const {
    return TCustomCommandToken::GetScriptLevel() + 1;
}
int TSqrtExponentToken::GetScriptLevel() const {
    return TCustomCommandToken::GetScriptLevel() + 2;
}
int TSubScriptCommandToken::GetSubScriptLevel() const {
    return TScriptCommandToken::GetSubScriptLevel() + 1;
}
int TSuperScriptCommandToken::GetSuperScriptLevel() const {
    return TScriptCommandToken::GetSuperScriptLevel() + 1;
}

void TExponentToken::InitFontSettings() {
    TCustomCommandToken::InitFontSettings();
    if (FSettings) {
        const int size = GetScriptLevel() < 2 ? FSettings->ScriptSize() : FSettings->ScriptScriptSize();
        if (FFont.Size() != size) FFont.SetSize(size);
    }
    InitChildFontSettings();
}

QString TScriptCommandToken::ParseFormula(const QString& aFormula) {
    TCustomToken* parent = FParent;
    const int index = parent->IndexOfChild(this);
    TCustomToken* base = nullptr;
    if (index > 0) {
        base = parent->ChildList()[size_t(index) - 1].get();
    } else {
        auto empty = std::make_unique<TTextLiteral>(parent, QString());
        base = empty.get();
        parent->ChildList().push_back(std::move(empty));
    }
    std::unique_ptr<TCustomToken> self = parent->ExtractChild(this);
    FParent = base;
    AttachTo(*base, std::move(self));
    auto exponent = std::make_unique<TExponentToken>(this, QString());
    TExponentToken* content = exponent.get();
    FChildList.push_back(std::move(exponent));
    return content->ParseFormula(aFormula);
}

void TSubScriptCommandToken::AttachTo(TCustomToken& base, std::unique_ptr<TCustomToken> self) {
    base.AddSubScriptToken(std::move(self));
}

void TSuperScriptCommandToken::AttachTo(TCustomToken& base, std::unique_ptr<TCustomToken> self) {
    base.AddSuperScriptToken(std::move(self));
}

} // namespace formula
