// The class-level metadata of every token class: expression, argument count, palette group, factory and
// palette entries, and the recognition order.
#include "formula/TokenClassDescriptions.h"
#include "formula/Tokens.h"

namespace formula {

namespace {

// Has the signature of TTokenClass::Create, so one instantiation per creatable class can stand in
// the tables. T must not be abstract and needs a public constructor taking parent and text. The
// caller owns the new token.
template <class T> std::unique_ptr<TCustomToken> make(TCustomToken* parent, const QString& text) {
    return std::make_unique<T>(parent, text);
}

// Puts a backslash before each character that is neither letter nor digit, so the text is matched
// literally. Letters stay bare because an escaped letter can gain a meaning of its own, as \d
// does. For example \, becomes \\\, and \quad becomes \\quad.
QString escapeForPattern(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (!c.isLetterOrNumber()) out += u'\\';
        out += c;
    }
    return out;
}

struct SpaceInfo {
    const TTokenClass* Class;
    const char* Caption;
    const char* Hint;
};

const std::vector<SpaceInfo>& spaceInfos();

// Builds the anchored expression of a space class, so \quad gives ^\\quad. The same captions stand
// again in spaceInfos; change both places together, or GetEditorCaption reports a command that the
// class doesn't recognise.
QString spaceSymbol(const char* caption) {
    return QStringLiteral("^") + escapeForPattern(QString::fromUtf8(caption));
}

// The template comes before the hint here, while Create takes the hint first; the call swaps them.
// The text is decoded as UTF-8, which the umlauts and root signs in the entries below rely on.
void addEntry(TTokenClassDescriptions& into, const char* caption, const char* group, const char* templ,
              const char* hint) {
    into.AddDescription(TTokenDescription::Create(QString::fromUtf8(caption), QString::fromUtf8(group),
                                                  QString::fromUtf8(hint), QString::fromUtf8(templ)));
}

// The over and binomial classes have TFracOperationToken as their base, so
// GetTokenClassDescriptions returns this entry for them as well, ahead of their own.
// AddDescription doesn't merge duplicates, so adding up the results of all three classes yields it
// three times.
void fracEntries(TTokenClassDescriptions& d) {
    addEntry(d, "/", "Operationen", "\\frac{Zähler}{Nenner}", "Bruch");
}
void overEntries(TTokenClassDescriptions& d) {
    addEntry(d, "\u2215", "Operationen", "{ Zähler / Nenner }", "Bruch (deprecated)");
}
void binomEntries(TTokenClassDescriptions& d) {
    addEntry(d, "/", "Operationen", "\\binom{n}{k}", "Binom");
}
// One class serves both forms because its index is optional; the second template adds the
// bracketed part.
void sqrtEntries(TTokenClassDescriptions& d) {
    addEntry(d, "√", "Operationen", "\\sqrt{Radikant}", "Quadratwurzel");
    addEntry(d, "ⁿ√", "Operationen", "\\sqrt[Exponent]{Radikant}", "Wurzel mit Exponent");
}
// The brace carries a backslash in the template because the expression of TLeftOperationToken
// accepts ( and [ bare but a brace just in the form \{.
void leftEntries(TTokenClassDescriptions& d) {
    addEntry(d, "( )", "Große Klammern", "\\left( Inhalt \\right)", "Großes rundes Klammernpaar");
    addEntry(d, "[ ]", "Große Klammern", "\\left[ Inhalt \\right]", "Großes eckiges Klammernpaar");
    addEntry(d, "{ }", "Große Klammern", "\\left\\{ Inhalt \\right\\}", "Großes spitzes Klammernpaar");
}
void superEntries(TTokenClassDescriptions& d) {
    addEntry(d, "^", "Operationen", "^{Exponent}", "Hochstellung");
}
void subEntries(TTokenClassDescriptions& d) {
    addEntry(d, "_", "Operationen", "_{Index}", "Tiefstellung");
}
void textEntries(TTokenClassDescriptions& d) {
    addEntry(d, "Text", "Operationen", "\\text{Anzeigetext}", "Text in Textschriftart");
}
// The template uses the short spelling; the expression also accepts \mathit. The normal, bold and
// underline entries follow the same pattern.
void italicEntries(TTokenClassDescriptions& d) {
    addEntry(d, "K", "Format", "\\it{Kursiv}", "Kursiv");
}
void normalEntries(TTokenClassDescriptions& d) {
    addEntry(d, "N", "Format", "\\normal{Normal}", "Normal");
}
void boldEntries(TTokenClassDescriptions& d) {
    addEntry(d, "F", "Format", "\\bold{Fett}", "Fett");
}
void underlineEntries(TTokenClassDescriptions& d) {
    addEntry(d, "U", "Format", "\\underline{Unterstreichung}", "Unterstreichung");
}
// One entry per function name of the class's own expression (the alternatives inside its last group).
void mathEntries(TTokenClassDescriptions& d) {
    const QString symbol = TMathCommandToken::Class().Symbol;
    // The last parentheses enclose the name list: open is 5 and close is 46, so mid(6, 40) yields
    // the text from sin to max and split returns eight names. A name added to the expression gets
    // its entry without a change here, provided the list stays the last group and has no nested
    // parentheses.
    const qsizetype open = symbol.lastIndexOf(u'(');
    const qsizetype close = symbol.lastIndexOf(u')');
    // The command class has no group in its own table, so its entries go under the heading of the
    // function literal.
    const QString group = TMathFunctionLiteral::Class().GroupName;
    for (const QString& name : symbol.mid(open + 1, close - open - 1).split(u'|'))
        d.AddDescription(TTokenDescription::Create(name, group, name, QStringLiteral("\\") + name));
}

} // namespace

// Defines Class() with a function-local static, built on the first call and kept at one address.
// InheritsFrom and spaceInfoOf compare these addresses, so a copied table would not count as the
// same class. Building on demand makes the tables independent of the order in which source files
// initialise their statics. The arguments fill TTokenClass by position and have to follow its
// field order.
#define FORMULA_DEFINE_CLASS(Cls, BaseCls, Symbol, Arguments, Group, Factory, Entries)                       \
    const TTokenClass& Cls::Class() {                                                                        \
        static const TTokenClass c{#Cls, BaseCls, Symbol, Arguments, Group, Factory, Entries};               \
        return c;                                                                                            \
    }
// Calls the base's Class(), so a base table is complete before a table that refers to it.
#define FORMULA_BASE(Cls) &Cls::Class()

// Written out because there is no base: the null Base ends the loop in InheritsFrom and the
// recursion in GetTokenClassDescriptions.
const TTokenClass& TCustomToken::Class() {
    static const TTokenClass c{"TCustomToken", nullptr, QString(), -1, QString(), nullptr, nullptr};
    return c;
}
// In these rows symbol, count and group are the class's own values, not inherited ones:
// TOverOperationToken has -1 although its base TFracOperationToken has 2. Each non-empty
// expression is anchored with ^ to match at the front of the text. Backslashes are doubled twice,
// once for C++ and once for the expression, so four in the source match one in the formula. Where
// the count is 2147483647, the largest 32-bit int, it equals what the class returns from
// GetArgumentCount.
FORMULA_DEFINE_CLASS(TRootToken, FORMULA_BASE(TCustomToken), QString(), -1, QString(), nullptr, nullptr)

// Commands
FORMULA_DEFINE_CLASS(TCustomCommandToken, FORMULA_BASE(TCustomToken), QString(), -1, QString(), nullptr,
                     nullptr)
FORMULA_DEFINE_CLASS(TArgumentToken, FORMULA_BASE(TCustomCommandToken), "^\\{", 2147483647, QString(),
                     &make<TArgumentToken>, nullptr)
FORMULA_DEFINE_CLASS(TOptionalArgumentToken, FORMULA_BASE(TArgumentToken), "^\\[", -1, QString(),
                     &make<TOptionalArgumentToken>, nullptr)
FORMULA_DEFINE_CLASS(TOpeningDelimiterToken, FORMULA_BASE(TCustomCommandToken), QString(), -1, QString(),
                     nullptr, nullptr)
FORMULA_DEFINE_CLASS(TClosingDelimiterToken, FORMULA_BASE(TCustomCommandToken), QString(), -1, QString(),
                     nullptr, nullptr)
FORMULA_DEFINE_CLASS(TRightBracketToken, FORMULA_BASE(TClosingDelimiterToken), "^\\]", -1, QString(), nullptr,
                     nullptr)
FORMULA_DEFINE_CLASS(TRightBraceToken, FORMULA_BASE(TClosingDelimiterToken), "^\\}", -1, QString(), nullptr,
                     nullptr)
FORMULA_DEFINE_CLASS(TRightParenthesisToken, FORMULA_BASE(TClosingDelimiterToken), "^([\\)]|[\\]]|[\\}])", -1,
                     QString(), nullptr, nullptr)
FORMULA_DEFINE_CLASS(TRightOperationToken, FORMULA_BASE(TClosingDelimiterToken),
                     "^\\\\right[\\s]*([\\)\\]]|(\\\\}))", -1, QString(), nullptr, nullptr)
FORMULA_DEFINE_CLASS(TParenthesisCommand, FORMULA_BASE(TOpeningDelimiterToken), "^(\\(|\\[|\\{)", 2147483647,
                     QString(), &make<TParenthesisCommand>, nullptr)
FORMULA_DEFINE_CLASS(TLeftOperationToken, FORMULA_BASE(TOpeningDelimiterToken),
                     "^\\\\left[\\s]*(([\\(\\[])|(\\\\{))", 2147483647, QString(), &make<TLeftOperationToken>,
                     &leftEntries)
FORMULA_DEFINE_CLASS(TCommandToken, FORMULA_BASE(TCustomCommandToken), QString(), -1, QString(), nullptr,
                     nullptr)
FORMULA_DEFINE_CLASS(TFontStyleCommandToken, FORMULA_BASE(TCommandToken), QString(), -1, QString(), nullptr,
                     nullptr)
FORMULA_DEFINE_CLASS(TItalicCommandToken, FORMULA_BASE(TFontStyleCommandToken), "^\\\\(mathit|it)", 1,
                     QString(), &make<TItalicCommandToken>, &italicEntries)
FORMULA_DEFINE_CLASS(TNormalCommandToken, FORMULA_BASE(TFontStyleCommandToken), "^\\\\(mathnormal|normal)", 1,
                     QString(), &make<TNormalCommandToken>, &normalEntries)
FORMULA_DEFINE_CLASS(TBoldCommandToken, FORMULA_BASE(TFontStyleCommandToken), "^\\\\(mathbold|bold)", 1,
                     QString(), &make<TBoldCommandToken>, &boldEntries)
FORMULA_DEFINE_CLASS(TUnderlineCommandToken, FORMULA_BASE(TFontStyleCommandToken),
                     "^\\\\(mathunderline|underline)", 1, QString(), &make<TUnderlineCommandToken>,
                     &underlineEntries)
FORMULA_DEFINE_CLASS(TSqrtOperationToken, FORMULA_BASE(TCommandToken), "^\\\\sqrt", -1, QString(),
                     &make<TSqrtOperationToken>, &sqrtEntries)
FORMULA_DEFINE_CLASS(TFracOperationToken, FORMULA_BASE(TCommandToken), "^\\\\frac", 2, QString(),
                     &make<TFracOperationToken>, &fracEntries)
FORMULA_DEFINE_CLASS(TOverOperationToken, FORMULA_BASE(TFracOperationToken), "^\\\\over", -1, QString(),
                     &make<TOverOperationToken>, &overEntries)
FORMULA_DEFINE_CLASS(TBinomOperationToken, FORMULA_BASE(TFracOperationToken), "^\\\\binom", 2, QString(),
                     &make<TBinomOperationToken>, &binomEntries)
FORMULA_DEFINE_CLASS(TTextCommandToken, FORMULA_BASE(TCommandToken), "^\\\\text", 1, QString(),
                     &make<TTextCommandToken>, &textEntries)
FORMULA_DEFINE_CLASS(TMathCommandToken, FORMULA_BASE(TCommandToken),
                     "(^\\\\)(sin|cos|tan|arcsin|arccos|arctan|min|max)", 1, QString(),
                     &make<TMathCommandToken>, &mathEntries)
FORMULA_DEFINE_CLASS(TExponentToken, FORMULA_BASE(TCustomCommandToken), QString(), 1, QString(), nullptr,
                     nullptr)
FORMULA_DEFINE_CLASS(TSqrtExponentToken, FORMULA_BASE(TExponentToken), QString(), 1, QString(), nullptr,
                     nullptr)
FORMULA_DEFINE_CLASS(TSubScriptCommandToken, FORMULA_BASE(TCustomCommandToken), "^\\_", 1, QString(),
                     &make<TSubScriptCommandToken>, &subEntries)
FORMULA_DEFINE_CLASS(TSuperScriptCommandToken, FORMULA_BASE(TCustomCommandToken), "^\\^", 1, QString(),
                     &make<TSuperScriptCommandToken>, &superEntries)

// Literals
FORMULA_DEFINE_CLASS(TLiteralToken, FORMULA_BASE(TCustomToken), QString(), -1, QString(), nullptr, nullptr)
FORMULA_DEFINE_CLASS(TOperationLiteral, FORMULA_BASE(TLiteralToken), "^[/\\p{Sm}·]", -1, "Operationszeichen",
                     &make<TOperationLiteral>, nullptr)
FORMULA_DEFINE_CLASS(TSimpleLiteral, FORMULA_BASE(TLiteralToken), QString(), -1, QString(), nullptr, nullptr)
FORMULA_DEFINE_CLASS(TTextLiteral, FORMULA_BASE(TSimpleLiteral), "^{((\\\\}){1}|[^}])*}", -1, QString(),
                     nullptr, nullptr)
FORMULA_DEFINE_CLASS(TMathFunctionLiteral, FORMULA_BASE(TSimpleLiteral), "^\\\\(sin|cos|tan|arctan)", -1,
                     "Mathematische Funktionen", nullptr, nullptr)
FORMULA_DEFINE_CLASS(TSimpleCharLiteral, FORMULA_BASE(TSimpleLiteral), QString(), -1, QString(), nullptr,
                     nullptr)
FORMULA_DEFINE_CLASS(TAsciiCharLiteral, FORMULA_BASE(TSimpleCharLiteral), "^([\\p{Latin}]|%)", -1,
                     "Buchstaben (lateinisch)", &make<TAsciiCharLiteral>, nullptr)
FORMULA_DEFINE_CLASS(TGreekCharLiteral, FORMULA_BASE(TSimpleCharLiteral), "^([\\p{Greek}]|%)", -1,
                     "Buchstaben (griechisch)", &make<TGreekCharLiteral>, nullptr)
FORMULA_DEFINE_CLASS(THanCharLiteral, FORMULA_BASE(TSimpleCharLiteral), "^([\\p{Han}]|%)", -1,
                     "Buchstaben (Chinesisch)", &make<THanCharLiteral>, nullptr)
FORMULA_DEFINE_CLASS(TCyrillicCharLiteral, FORMULA_BASE(TSimpleCharLiteral), "^([\\p{Cyrillic}]|%)", -1,
                     "Buchstaben (Kyrillisch)", &make<TCyrillicCharLiteral>, nullptr)
FORMULA_DEFINE_CLASS(TEscapedLiteral, FORMULA_BASE(TSimpleCharLiteral), "^\\\\.", -1, "Reservierte Zeichen",
                     &make<TEscapedLiteral>, nullptr)
FORMULA_DEFINE_CLASS(TSimpleGroupLiteral, FORMULA_BASE(TSimpleLiteral), QString(), -1, QString(), nullptr,
                     nullptr)
FORMULA_DEFINE_CLASS(TSimpleNumberLiteral, FORMULA_BASE(TSimpleLiteral), "^[0-9]+", -1, "Zahlen",
                     &make<TSimpleNumberLiteral>, nullptr)
FORMULA_DEFINE_CLASS(TSeparatorLiteral, FORMULA_BASE(TSimpleLiteral), "^[\\,\\.\\;\\:\\'\\´]", -1,
                     "Interpunktionszeichen", &make<TSeparatorLiteral>, nullptr)
FORMULA_DEFINE_CLASS(TCustomSpaceLiteral, FORMULA_BASE(TSimpleLiteral), QString(), -1,
                     "Leerzeichen / Zwischenräume", nullptr, nullptr)
FORMULA_DEFINE_CLASS(TLatexSpaceLiteral, FORMULA_BASE(TCustomSpaceLiteral), QString(), -1,
                     "Leerzeichen / Zwischenräume", nullptr, nullptr)
FORMULA_DEFINE_CLASS(TThreeEighteenthSpaceToken, FORMULA_BASE(TLatexSpaceLiteral), spaceSymbol("\\,"), -1,
                     "Leerzeichen / Zwischenräume", &make<TThreeEighteenthSpaceToken>, nullptr)
FORMULA_DEFINE_CLASS(TFourEighteenthSpaceToken, FORMULA_BASE(TLatexSpaceLiteral), spaceSymbol("\\:"), -1,
                     "Leerzeichen / Zwischenräume", &make<TFourEighteenthSpaceToken>, nullptr)
FORMULA_DEFINE_CLASS(TFiveEighteenthSpaceToken, FORMULA_BASE(TLatexSpaceLiteral), spaceSymbol("\\;"), -1,
                     "Leerzeichen / Zwischenräume", &make<TFiveEighteenthSpaceToken>, nullptr)
FORMULA_DEFINE_CLASS(TNegativeThreeEighteenthSpaceToken, FORMULA_BASE(TLatexSpaceLiteral), spaceSymbol("\\!"),
                     -1, "Leerzeichen / Zwischenräume", &make<TNegativeThreeEighteenthSpaceToken>, nullptr)
FORMULA_DEFINE_CLASS(TQuadToken, FORMULA_BASE(TLatexSpaceLiteral), spaceSymbol("\\quad"), -1,
                     "Leerzeichen / Zwischenräume", &make<TQuadToken>, nullptr)
FORMULA_DEFINE_CLASS(TQquadToken, FORMULA_BASE(TLatexSpaceLiteral), spaceSymbol("\\qquad"), -1,
                     "Leerzeichen / Zwischenräume", &make<TQquadToken>, nullptr)

#undef FORMULA_DEFINE_CLASS
#undef FORMULA_BASE

namespace {

// The hints agree with the numerators in Tokens.h over the denominator 18: 18/18 is one EN-Quad,
// 36/18 is two, and -3/18 is a negative width. A new space class needs a row here, otherwise its
// caption and hint come back empty.
const std::vector<SpaceInfo>& spaceInfos() {
    static const std::vector<SpaceInfo> infos{
        {&TThreeEighteenthSpaceToken::Class(), "\\,", "3/18 EN-Quad"},
        {&TFourEighteenthSpaceToken::Class(), "\\:", "4/18 EN-Quad"},
        {&TFiveEighteenthSpaceToken::Class(), "\\;", "5/18 EN-Quad"},
        {&TNegativeThreeEighteenthSpaceToken::Class(), "\\!", "-3/18 EN-Quad"},
        {&TQuadToken::Class(), "\\quad", "EN-Quad"},
        {&TQquadToken::Class(), "\\qquad", "2 * EN-Quad"},
    };
    return infos;
}

// Looks for the exact class by address and doesn't walk the base chain, so even
// TLatexSpaceLiteral, the base of the listed classes, yields null. The result points into the
// static list and isn't owned by the caller.
const SpaceInfo* spaceInfoOf(const TTokenClass& c) {
    for (const SpaceInfo& info : spaceInfos())
        if (info.Class == &c) return &info;
    return nullptr;
}

} // namespace

// Gives an empty string for a class outside the space table, so any token class may be passed.
QString GetEditorCaption(const TTokenClass& spaceClass) {
    const SpaceInfo* info = spaceInfoOf(spaceClass);
    return info ? QString::fromUtf8(info->Caption) : QString();
}

QString GetEditorHinttext(const TTokenClass& spaceClass) {
    const SpaceInfo* info = spaceInfoOf(spaceClass);
    return info ? QString::fromUtf8(info->Hint) : QString();
}

// No two of these expressions match the same front text, so the order inside this list doesn't
// decide a result. TArgumentToken and TOptionalArgumentToken are absent: they match { and [, which
// here belong to TParenthesisCommand. Every listed class has both an expression and a factory, and
// a new command needs both too.
const std::vector<const TTokenClass*>& CommandTokenClasses() {
    static const std::vector<const TTokenClass*> classes{
        &TLeftOperationToken::Class(),      &TParenthesisCommand::Class(),
        &TSuperScriptCommandToken::Class(), &TSubScriptCommandToken::Class(),
        &TSqrtOperationToken::Class(),      &TFracOperationToken::Class(),
        &TOverOperationToken::Class(),      &TBinomOperationToken::Class(),
        &TTextCommandToken::Class(),        &TMathCommandToken::Class(),
        &TNormalCommandToken::Class(),      &TBoldCommandToken::Class(),
        &TItalicCommandToken::Class(),      &TUnderlineCommandToken::Class(),
    };
    return classes;
}

// Here the order matters. TEscapedLiteral matches a backslash with one following character, so the
// space classes have to come before it; otherwise \, would be read as an escaped comma and \quad
// as an escaped q followed by uad. The sign % is accepted by the Latin, Greek, Han and Cyrillic
// classes alike, and the Latin one stands first.
const std::vector<const TTokenClass*>& LiteralTokenClasses() {
    static const std::vector<const TTokenClass*> classes{
        &TThreeEighteenthSpaceToken::Class(),
        &TFourEighteenthSpaceToken::Class(),
        &TFiveEighteenthSpaceToken::Class(),
        &TNegativeThreeEighteenthSpaceToken::Class(),
        &TQuadToken::Class(),
        &TQquadToken::Class(),
        &TSeparatorLiteral::Class(),
        &TOperationLiteral::Class(),
        &TSimpleNumberLiteral::Class(),
        &TAsciiCharLiteral::Class(),
        &TGreekCharLiteral::Class(),
        &TEscapedLiteral::Class(),
        &THanCharLiteral::Class(),
        &TCyrillicCharLiteral::Class(),
    };
    return classes;
}

} // namespace formula
