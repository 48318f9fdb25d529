#pragma once
// Text replacements run before a formula is parsed: the standard pass (operator characters, Greek letter
// commands) and the loose-syntax pass ("/" as a fraction, parentheses and escaped braces as big delimiters).
// "\text{...}" runs are never rewritten.
#include <QString>

#include <utility>
#include <vector>

namespace formula {

class IEquationPreprocessor {
public:
    virtual ~IEquationPreprocessor() = default;
    virtual QString Preprocess(const QString& formula) const = 0;
};

class TEquationPreprocessor : public IEquationPreprocessor {
public:
    using TReplaceList = std::vector<std::pair<QString, QString>>;
    QString Preprocess(const QString& formula) const override;

protected:
    // A simple pair's key is taken literally and not when a backslash stands before it.
    TReplaceList FSimpleReplaceList;
    TReplaceList FRegexReplaceList;

private:
    QString ProcessPiece(QString piece) const;
};

class TStandardPreprocessor : public TEquationPreprocessor {
public:
    TStandardPreprocessor();
};

class TLooseSyntaxPreprocessor : public TEquationPreprocessor {
public:
    TLooseSyntaxPreprocessor();
};

} // namespace formula
