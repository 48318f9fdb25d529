/*
 * Follows formula text on its way to a token tree and checks each stage: pattern matching, the
 * standard and loose preprocessor passes, the settings that normalise the text, and the parser.
 * Trees are compared as text dumps, in which a token appears as its class name, its text in
 * quotes, its children in square brackets and its scripts in ^{...} or _{...}. Most parser tests
 * strip the gap entries from the dump first, so that they pin structure and not spacing. Failing
 * input is checked through the fields of the syntax error and through the part of the tree that
 * was already built.
 */
#include "FormulaTestSupport.h"

#include "formula/EquationPreprocessor.h"
#include "formula/Regex.h"
#include "formula/Tokens.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace formula;
using namespace formula::test;

namespace {

// Both strings are UTF-8 and go through QString::fromUtf8 before use, because many rows hold
// Greek, Cyrillic or mathematical characters.
struct Case {
    const char* input;
    const char* expected;
};

// The pattern takes the blank before a gap entry but not the one after it, so exactly one blank
// stays between neighbours: "A gap4 B" becomes "A B".
QString dumpWithoutGaps(const QString& formula, bool strict = false) {
    auto root = Parse(formula, strict);
    QString dump = DumpChildren(*root);
    return dump.replace(QRegularExpression(QStringLiteral(" ?gap\\d+")), QString());
}

} // namespace

// The front match's length, with and without groups (more groups than the kept offsets), or -1.
TEST(Regex, MatchLengthAtTheFront) {
    // The third row leaves the optional group without a match and must still give 2. The fifth
    // shows that an empty match is 0, which callers must keep apart from -1.
    const struct {
        const char* pattern;
        const char* text;
        int length;
    } cases[] = {
        {"^\\\\frac", "\\frac{a}{b}", 5},
        {"^(\\\\)(left|right)([(\\[])", "\\left(x", 6},
        {"^(a)(b)?(c)", "acx", 2},
        {"^(a)(b)?(c)", "xac", -1},
        {"^x*", "abc", 0},
        {"^[a-z]+", "", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Regex::get(QString::fromUtf8(c.pattern)).matchLength(QString::fromUtf8(c.text)), c.length)
            << c.pattern << " on " << c.text;
    EXPECT_EQ(Regex::get(QStringLiteral("^ab"), Regex::CaseInsensitive).matchLength(QStringLiteral("ABc")),
              2);
    // The pattern text is the same as in the check before, only the option differs. If get() told
    // patterns apart by their text alone, this would give 2.
    EXPECT_EQ(Regex::get(QStringLiteral("^ab")).matchLength(QStringLiteral("ABc")), -1);
}

// An escaped operator stays as it is, and so does the argument of \text, whatever the case of the
// command. A Greek name is replaced even when more letters follow, which is why \alphabet becomes
// αbet.
TEST(Preprocessor, StandardPass) {
    const Case cases[] = {
        {"a*b", "a∙b"},
        {"a-b", "a−b"},
        {"\\*", "\\*"},
        {"\\-", "\\-"},
        {"\\alpha\\beta", "αβ"},
        {"\\epsilon", "ϵ"},
        {"\\varepsilon", "ε"},
        {"\\alphabet", "αbet"},
        {"\\text{a-b*c}", "\\text{a-b*c}"},
        {"\\TEXT{x-y}", "\\TEXT{x-y}"},
        {"x-\\text{a-b}-y", "x−\\text{a-b}−y"},
        {"", ""},
    };
    const TStandardPreprocessor standard;
    for (const Case& c : cases)
        EXPECT_EQ(standard.Preprocess(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(Preprocessor, LooseSyntaxPassAfterTheStandardOne) {
    // A parenthesis gets its \left or \right only if none stands directly before it. The blank in
    // "\left (x\right)" hides the existing \left, so a second one is added, while "\right)" stays
    // untouched. A doubled backslash before a brace shrinks to a single one and is not turned into
    // a delimiter in the same pass.
    const Case cases[] = {
        {"(a+b)/2", "\\left(a+b\\right)\\over2"},
        {"f (x)", "f\\left(x\\right)"},
        {"\\left(x\\right)", "\\left(x\\right)"},
        {"\\left (x\\right)", "\\left \\left(x\\right)"},
        {"\\\\{x\\\\}", "\\{x\\}"},
        {"\\{x\\}", "\\left\\{x\\right\\}"},
        {"\\text{(a)/b}", "\\text{(a)/b}"},
    };
    const TStandardPreprocessor standard;
    const TLooseSyntaxPreprocessor loose;
    // The loose pass gets the output of the standard pass, so the expected texts hold the effect
    // of both.
    for (const Case& c : cases)
        EXPECT_EQ(loose.Preprocess(standard.Preprocess(QString::fromUtf8(c.input))),
                  QString::fromUtf8(c.expected))
            << c.input;
}

// Uses the full dump, so it also pins the gap entries on both sides of the operator. In loose
// syntax the slash would have become \over.
TEST(Preprocessor, StrictSyntaxKeepsSlashAndParentheses) {
    auto root = Parse("a/b", true);
    EXPECT_EQ(DumpChildren(*root),
              "AsciiCharLiteral\"a\" gap4 OperationLiteral\"/\" gap4 AsciiCharLiteral\"b\"");
}

TEST(Settings, FormulaStoreNormalisesThreeCharacters) {
    TEquationSettings settings;
    // The raised digits turn into ^2 and ^3 and the no-break space into a plain blank. Formula()
    // returns this rewritten text, not the text that was passed in.
    settings.SetFormula(QString::fromUtf8("m²\u00A0m³"));
    EXPECT_EQ(settings.Formula(), "m^2 m^3");
}

TEST(Parser, TreeShapes) {
    // Rows worth knowing before a change: a run of digits is one token, so \frac12 gets the single
    // argument 12 and no second one. An unclosed brace ends with the text. In x_1_2 the second
    // subscript hangs on the first subscript, not on x. A script with nothing before it gets a
    // TextLiteral without text as its base. \text without braces takes just the next character,
    // here the blank.
    const Case cases[] = {
        {"x^2",
         "AsciiCharLiteral\"x\"^{SuperScriptCommandToken\"^\"[ExponentToken[SimpleNumberLiteral\"2\"]]}"},
        {"x^23",
         "AsciiCharLiteral\"x\"^{SuperScriptCommandToken\"^\"[ExponentToken[SimpleNumberLiteral\"23\"]]}"},
        {"\\frac12", "FracOperationToken\"\\frac\"[SimpleNumberLiteral\"12\"]"},
        {"\\FRAC{a}{b}", "FracOperationToken\"\\FRAC\"[ArgumentToken\"{\"[AsciiCharLiteral\"a\"] "
                         "ArgumentToken\"{\"[AsciiCharLiteral\"b\"]]"},
        {"\\Sqrt{x}", "SqrtOperationToken\"\\Sqrt\"[ArgumentToken\"{\"[AsciiCharLiteral\"x\"]]"},
        {"{a", "ArgumentToken\"{\"[AsciiCharLiteral\"a\"]"},
        {"x_1_2", "AsciiCharLiteral\"x\"_{SubScriptCommandToken\"_\"[ExponentToken[SimpleNumberLiteral\"1\"]]"
                  "_{SubScriptCommandToken\"_\"[ExponentToken[SimpleNumberLiteral\"2\"]]}}"},
        {"^2", "TextLiteral^{SuperScriptCommandToken\"^\"[ExponentToken[SimpleNumberLiteral\"2\"]]}"},
        {"1,5", "SimpleNumberLiteral\"1\" SeparatorLiteral\",\" SimpleNumberLiteral\"5\""},
        {"x12", "AsciiCharLiteral\"x\" SimpleNumberLiteral\"12\""},
        {"%\\%", "AsciiCharLiteral\"%\" EscapedLiteral\"\\%\""},
        {"\\,\\quad\\qquad\\!", "ThreeEighteenthSpaceToken\"\\,\" QuadToken\"\\quad\" QquadToken\"\\qquad\" "
                                "NegativeThreeEighteenthSpaceToken\"\\!\""},
        {"\\sin x", "MathCommandToken\"\\sin\"[MathFunctionLiteral\"sin\"] AsciiCharLiteral\"x\""},
        {"\\SIN x", "MathCommandToken\"\\SIN\"[MathFunctionLiteral\"SIN\"] AsciiCharLiteral\"x\""},
        {"\\text{a\\}b}", "TextCommandToken\"\\text\"[TextLiteral\"a\\}b\"]"},
        {"\\text x+y",
         "TextCommandToken\"\\text\"[TextLiteral\" \"] AsciiCharLiteral\"x\" OperationLiteral\"+\" "
         "AsciiCharLiteral\"y\""},
        {"αж中", "GreekCharLiteral\"α\" CyrillicCharLiteral\"ж\" HanCharLiteral\"中\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dumpWithoutGaps(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(Parser, BlanksBetweenTokensAreDropped) {
    // Compares the full dumps, gaps included, so extra blanks may neither add a token nor change
    // the spacing.
    EXPECT_EQ(DumpChildren(*Parse("a   b")), DumpChildren(*Parse("ab")));
}

TEST(Parser, OverTakesEverythingBeforeAndAfterInItsGroup) {
    // \over reaches back: the tokens already parsed in the group move into its first argument, and
    // the rest of the group becomes the second, so b+c stays together.
    EXPECT_EQ(
        dumpWithoutGaps("a \\over b+c"),
        "OverOperationToken\"\\over\"[ArgumentToken\"LeftToken TOverOperationToken\"[AsciiCharLiteral\"a\"] "
        "ArgumentToken[AsciiCharLiteral\"b\" OperationLiteral\"+\" AsciiCharLiteral\"c\"]]");
    // The braces limit that reach, so c remains a sibling after the group.
    EXPECT_EQ(
        dumpWithoutGaps("{a \\over b}c"),
        "ArgumentToken\"{\"[OverOperationToken\"\\over\"[ArgumentToken\"LeftToken TOverOperationToken\"["
        "AsciiCharLiteral\"a\"] ArgumentToken[AsciiCharLiteral\"b\"]]] AsciiCharLiteral\"c\"");
}

TEST(Parser, GroupsAndDelimitersBySyntaxMode) {
    // The closing character need not fit the opening one: "[" is ended by ")", and both are kept
    // as children of the group.
    EXPECT_EQ(
        dumpWithoutGaps("[a)", true),
        "ParenthesisCommand\"[\"[SimpleGroupLiteral\"[\" AsciiCharLiteral\"a\" SimpleGroupLiteral\")\"]");
    // Loose syntax: ")" becomes "\right)" although "\RIGHT" stands before it (the look-behind is
    // case-sensitive).
    EXPECT_EQ(
        dumpWithoutGaps("\\left( x \\RIGHT)"),
        "LeftOperationToken\"\\left(\"[AsciiCharLiteral\"x\" EscapedLiteral\"\\R\" AsciiCharLiteral\"I\" "
        "AsciiCharLiteral\"G\" AsciiCharLiteral\"H\" AsciiCharLiteral\"T\"]");
    // Strict syntax: "\RIGHT" is an escaped R and letters, and ")" matches no class.
    EXPECT_THROW(Parse("\\left( x \\RIGHT)", true), ESyntaxError);
}

TEST(Parser, HeaderFormulaOfTheLoadPagesParses) {
    // The brace opened by \normal has no closing partner here. The argument then runs to the end
    // of the text instead of raising an error.
    auto root = Parse("\\normal{\\binom{N_d}{[kN]}");
    ASSERT_EQ(root->ChildList().size(), 1u);
    EXPECT_EQ(
        dumpWithoutGaps("\\normal{\\binom{N_d}{[kN]}"),
        "NormalCommandToken\"\\normal\"[ArgumentToken\"{\"[BinomOperationToken\"\\binom\"[ArgumentToken\"{\"["
        "AsciiCharLiteral\"N\"_{SubScriptCommandToken\"_\"[ExponentToken[AsciiCharLiteral\"d\"]]}] "
        "ArgumentToken\"{\"[ParenthesisCommand\"[\"[SimpleGroupLiteral\"[\" AsciiCharLiteral\"k\" "
        "AsciiCharLiteral\"N\" SimpleGroupLiteral\"]\"]]]]]");
}

// The position is one-based and equals the length of the parsed text plus one. In "\frac{a}{b!}"
// it counts from the start of the second argument: "b" was read, so the position is 2, although
// the "!" stands much further on in the whole formula.
TEST(Parser, SyntaxErrorsCarryThePositionInTheFailingTokensInput) {
    struct ErrorCase {
        const char* formula;
        int position;
        const char* parsed;
        const char* unparsed;
    } const cases[] = {
        {"a!b", 2, "a", "!b"}, {"\\frac{a}{b!}", 2, "b", "!}"}, {"}", 1, "", "}"}, {"x°", 2, "x", "°"},
        {"?", 1, "", "?"},
    };
    for (const ErrorCase& c : cases) {
        try {
            Parse(QString::fromUtf8(c.formula));
            // Records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << c.formula << " parsed";
        } catch (const ESyntaxError& e) {
            EXPECT_EQ(e.FPosition, c.position) << c.formula;
            EXPECT_EQ(e.FParsedText, QString::fromUtf8(c.parsed)) << c.formula;
            EXPECT_EQ(e.FUnparsedText, QString::fromUtf8(c.unparsed)) << c.formula;
        }
    }
}

TEST(Parser, BrokenUtf16IsASyntaxError) {
    QString formula = QStringLiteral("x");
    // A high surrogate with no low surrogate after it. It is appended as a QChar because valid
    // UTF-8 cannot express it.
    formula += QChar(0xD800);
    try {
        Parse(formula);
        FAIL();
    } catch (const ESyntaxError& e) {
        EXPECT_EQ(e.FPosition, 2);
    }
}

TEST(Parser, SyntaxErrorMessageAndPartialTree) {
    TEquationSettings settings;
    auto root = TRootToken::CreateRootnode(settings);
    try {
        // Writing the formula to the root's own settings parses it at once, so the error comes out
        // of this setter.
        root->Settings()->SetFormula("a!b");
        FAIL();
    } catch (const ESyntaxError& e) {
        EXPECT_EQ(e.message(),
                  QString::fromUtf8("Parsing: Error: Syntax Error at Position 2 (marked with ⇒): a ⇒!b"));
    }
    // The tokens read before the error stay in the tree.
    EXPECT_EQ(DumpChildren(*root), "AsciiCharLiteral\"a\"");
}

TEST(Parser, RootIndexAndRadicand) {
    // With a radicand, the index is wrapped in a SqrtExponentToken. Without one, the
    // OptionalArgumentToken hangs directly under the root, so code that looks for the index must
    // not rely on the wrapper. A radicand without braces has no ArgumentToken around it.
    const Case cases[] = {
        {"\\sqrt{x}", "SqrtOperationToken\"\\sqrt\"[ArgumentToken\"{\"[AsciiCharLiteral\"x\"]]"},
        {"\\sqrt[3]{x}", "SqrtOperationToken\"\\sqrt\"[SqrtExponentToken[OptionalArgumentToken\"[\"["
                         "SimpleNumberLiteral\"3\"]] ArgumentToken\"{\"[AsciiCharLiteral\"x\"]]"},
        {"\\sqrt x", "SqrtOperationToken\"\\sqrt\"[AsciiCharLiteral\"x\"]"},
        {"\\sqrt[3]", "SqrtOperationToken\"\\sqrt\"[OptionalArgumentToken\"[\"[SimpleNumberLiteral\"3\"]]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dumpWithoutGaps(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(Parser, BigDelimiterTexts) {
    // The texts hold the bare delimiter: neither \left nor the backslash of an escaped brace is
    // part of them. A missing \right gives an empty end text, not a guessed partner.
    const struct {
        const char* formula;
        const char* start;
        const char* end;
    } cases[] = {{"\\left( x \\right)", "(", ")"},
                 {"\\left[ x", "[", ""},
                 {"\\left\\{ x \\right\\}", "{", "}"},
                 {"\\left( x \\right]", "(", "]"}};
    for (const auto& c : cases) {
        auto root = Parse(c.formula, true);
        auto* left = dynamic_cast<TLeftOperationToken*>(root->ChildList().front().get());
        // Stops here on a wrong token class, since the next lines dereference the pointer.
        ASSERT_TRUE(left) << c.formula;
        EXPECT_EQ(left->StartText(), c.start) << c.formula;
        EXPECT_EQ(left->EndText(), c.end) << c.formula;
    }
}
