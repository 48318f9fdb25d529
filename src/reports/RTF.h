#pragma once
// TRTF: the RTF fragment builder of the reports. Fragments are plain texts concatenated
// freely; only Text and UnicodeText produce a complete RTF document for a rich-text cell. Every operation
// is a pure function of its arguments and FLanguage.
#include "foundation/EnumNames.h"

#include <QString>

#include <cstdint>

#define FASTRION_TLanguageType_VALUES(X) X(ltNone) X(ltChn)
FASTRION_ENUM(TLanguageType, uint8_t, "RTF", FASTRION_TLanguageType_VALUES)

class TRTF {
public:
    TRTF(); // FLanguage = ltNone

    TLanguageType Language() const { return FLanguage; }
    void SetLanguage(TLanguageType aLanguage) { FLanguage = aLanguage; }

    // The opened document: code page 1252, default language 1031, one font, size 20 half-points.
    QString Header() const;
    // Header, the text (already RTF markup, nothing escaped), "}".
    QString Text(const QString& aText) const;
    // The document of a plain text with fragments: "²", "³", "^4" raised, CR LF as \par, every code unit
    // above 127 as \uc1\u<unsigned>?, at a font size in half-points. Backslashes and braces stay markup.
    QString UnicodeText(const QString& aText, int32_t aFontSize) const;

    QString Sub(const QString& aText) const;
    QString Super(const QString& aText) const;
    QString SubSuper(const QString& aSub, const QString& aSuper) const;
    QString SuperSub(const QString& aSuper, const QString& aSub) const;
    QString Bold(const QString& aText) const;
    QString Italic(const QString& aText) const;
    QString Right(const QString& aText) const;
    QString Center(const QString& aText) const;
    QString ColorText(const QString& aText, int32_t aRed, int32_t aGreen, int32_t aBlue) const;
    QString Tab() const;
    QString LineBreak() const;
    QString Point() const; // " · " with the middle dot U+0387, never normalised

private:
    TLanguageType FLanguage = ltNone;
};

// Our own helper beside TRTF: escapes "\", "{" and "}" of a plain text (a name, a user's text) so that it
// stays text inside an RTF fragment or document. Nothing else changes (UnicodeText still escapes the code
// units above 127).
QString EscapeRtfPlainText(const QString& aText);
