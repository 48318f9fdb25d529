/*
 * Rewrites formula text by running ordered lists of replacements over it. The formula is split at
 * its \text{...} runs, the pieces between them are rewritten and everything is joined again in the
 * old order. The constructors only fill the lists; each pair works on the result of the pairs
 * before it, so their order counts.
 */
#include "formula/EquationPreprocessor.h"

#include "formula/Regex.h"

namespace formula {

namespace {

// Escapes ASCII punctuation so that a key is matched as plain text. Letters and digits must stay
// bare, because a backslash would give many of them a special meaning in a pattern.
QString escapedLiteral(const QString& key) {
    QString out;
    for (QChar c : key) {
        if (!c.isLetterOrNumber() && c.unicode() < 128) out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

QString TEquationPreprocessor::ProcessPiece(QString piece) const {
    // The lookbehind keeps an escaped character as written: "*" is replaced, "\*" is not.
    for (const auto& [key, value] : FSimpleReplaceList)
        piece = Regex::get(QStringLiteral("(?<!\\\\)") + escapedLiteral(key)).replaceAll(piece, value);
    for (const auto& [key, value] : FRegexReplaceList)
        piece = Regex::get(key).replaceAll(piece, value);
    return piece;
}

QString TEquationPreprocessor::Preprocess(const QString& formula) const {
    if (formula.isEmpty()) return QString();
    QStringList pieces, textRuns;
    // A run ends at the first closing brace. The loop below relies on one more piece than runs:
    // "a-\text{b-c}-d" gives the pieces "a-" and "-d", and only their minus signs change.
    Regex::get(QStringLiteral("\\\\text{[^}]*}"), Regex::CaseInsensitive).split(formula, pieces, textRuns);
    QString result = ProcessPiece(pieces[0]);
    for (qsizetype i = 0; i < textRuns.size(); ++i)
        result += textRuns[i] + ProcessPiece(pieces[i + 1]);
    return result;
}

// Names differing only in case, such as \sigma and \Sigma, map to different letters, so keys must
// be matched case-sensitively.
TStandardPreprocessor::TStandardPreprocessor() {
    FSimpleReplaceList = {
        {"*", QStringLiteral("\u2219")},
        {"-", QStringLiteral("\u2212")},
        {"\\alpha", "α"},
        {"\\beta", "β"},
        {"\\gamma", "γ"},
        {"\\delta", "δ"},
        {"\\epsilon", QStringLiteral("\u03F5")},
        {"\\varepsilon", QStringLiteral("\u03B5")},
        {"\\zeta", "ζ"},
        {"\\eta", "η"},
        {"\\theta", "θ"},
        {"\\iota", "ι"},
        {"\\kappa", "κ"},
        {"\\lambda", "λ"},
        {"\\mu", "μ"},
        {"\\nu", "ν"},
        {"\\xi", "ξ"},
        {"\\omikron", QStringLiteral("\u03BF")},
        {"\\pi", "π"},
        {"\\rho", "ρ"},
        {"\\varsigma", QStringLiteral("\u03C2")},
        {"\\sigma", "σ"},
        {"\\tau", "τ"},
        {"\\upsilon", "υ"},
        {"\\phi", QStringLiteral("\u03D5")},
        {"\\varphi", QStringLiteral("\u03C6")},
        {"\\chi", "χ"},
        {"\\psi", "ψ"},
        {"\\omega", "ω"},
        {"\\vartheta", QStringLiteral("\u03D1")},
        {"\\varpi", QStringLiteral("\u03D6")},
        {"\\varrho", QStringLiteral("\u03F1")},
        {"\\Gamma", "Γ"},
        {"\\Lambda", "Λ"},
        {"\\Sigma", "Σ"},
        {"\\Delta", "Δ"},
        {"\\Phi", "Φ"},
        {"\\Pi", "Π"},
        {"\\Theta", "Θ"},
        {"\\Omega", "Ω"},
        {"\\Psi", "Ψ"},
        {"\\Upsilon", "Υ"},
        {"\\Xi", "Ξ"},
    };
}

// Blanks before a delimiter are swallowed: "2 (x)" becomes "2\left(x\right)". The lookbehinds skip
// delimiters that directly follow a backslash, \left or \right, so they are not prefixed twice.
TLooseSyntaxPreprocessor::TLooseSyntaxPreprocessor() {
    FSimpleReplaceList = {{"/", "\\over"}};
    FRegexReplaceList = {
        {"((?<!(\\\\))(?<!(\\\\left))[\\s]*\\()", "\\left("},
        {"((?<!(\\\\))(?<!(\\\\right))[\\s]*\\))", "\\right)"},
        {"((?<!(\\\\))(?<!(\\\\left))[\\s]*\\\\\\{)", "\\left\\{"},
        {"((?<!(\\\\))(?<!(\\\\right))[\\s]*\\\\\\})", "\\right\\}"},
        {"\\\\\\\\\\{", "\\\\{"},
        {"\\\\\\\\\\}", "\\\\}"},
    };
}

} // namespace formula
