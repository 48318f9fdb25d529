#pragma once
// Helpers shared by the formula tests: a compact dump of a token tree and a parsed root with fonts set.
#include "formula/EquationSettings.h"
#include "formula/Tokens.h"

#include <QString>

#include <memory>

namespace formula::test {

// Class name without the leading "T", the token's text in quotes, children in [], scripts as _{} and ^{}.
// Automatic gap tokens (empty text) show as "gap3", "gap4" or "gap5".
inline QString Dump(const TCustomToken& token) {
    QString out;
    const QString name = QString::fromLatin1(token.ClassType().Name).mid(1);
    const bool gap = token.Text().isEmpty() && dynamic_cast<const TLatexSpaceLiteral*>(&token);
    if (gap)
        out = QStringLiteral("gap%1").arg(static_cast<const TLatexSpaceLiteral&>(token).GetSpaceNumerator());
    else
        out = name + (token.Text().isEmpty() ? QString() : QStringLiteral("\"") + token.Text() + u'"');
    if (!token.ChildList().empty()) {
        out += u'[';
        bool first = true;
        for (const auto& child : token.ChildList()) {
            if (!first) out += u' ';
            first = false;
            out += Dump(*child);
        }
        out += u']';
    }
    if (token.SubScriptToken()) out += QStringLiteral("_{") + Dump(*token.SubScriptToken()) + u'}';
    if (token.SuperScriptToken()) out += QStringLiteral("^{") + Dump(*token.SuperScriptToken()) + u'}';
    return out;
}

// The children of the root only, separated by blanks.
inline QString DumpChildren(const TCustomToken& root) {
    QString out;
    for (const auto& child : root.ChildList())
        out += (out.isEmpty() ? QString() : QStringLiteral(" ")) + Dump(*child);
    return out;
}

inline std::unique_ptr<TRootToken> Parse(const QString& formula, bool strict = false) {
    TEquationSettings settings;
    settings.SetStrictSyntax(strict);
    settings.SetFormula(formula);
    return TRootToken::CreateRootnode(settings);
}

} // namespace formula::test
