#pragma once
// PCRE2 (16-bit, UTF-16 with Unicode properties) in the small form the formula renderer needs:
// an anchored match at the front of a text, and replace-all with the renderer's replacement rules.
#include <QString>
#include <QStringList>

#include <memory>

namespace formula {

class Regex {
public:
    enum Option { CaseSensitive = 0, CaseInsensitive = 1 };

    // Compiled once per (pattern, option) and kept for the life of the process.
    static const Regex& get(const QString& pattern, Option option = CaseSensitive);

    Regex(const QString& pattern, Option option);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    // Length of the match that starts at offset 0 of text, or -1. The pattern itself carries its "^".
    int matchLength(const QString& text) const;
    // The text matched at the front, empty without a match.
    QString matchFront(const QString& text) const;

    // Every non-empty match replaced; in the replacement "\\" is one backslash, "\$" a dollar,
    // "$n" and "\n" are groups, any other backslash is copied unchanged.
    QString replaceAll(const QString& text, const QString& replacement) const;
    // The pieces between the matches (n matches give n + 1 pieces) and the matches themselves.
    void split(const QString& text, QStringList& pieces, QStringList& matches) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace formula
