#pragma once
// The RTF subset of the report cells, read into paragraphs of styled runs.
//
// Read: groups; the font table (\fN \fcharsetN name;) and the colour table (also in-line, as TRTF's
// ColorText writes it) with \cfN; \fsN \fN \b \i (with 0 to switch off) \plain; \sub \super \nosupersub with
// \dnN / \upN (half-points); \ql \qc \qr \qj \pard; \par \line \tab; \uN (signed or unsigned; surrogate pairs
// combine) with \ucN fallback skipping; \'hh decoded as Windows-1252; \~ \_ \- and the named quotes, dashes
// and bullet; \\ \{ \}. Destinations that hold no text (\*, \stylesheet, \info, \pict, ...) are skipped;
// unknown control words are ignored. Raw code units above 127 are literal text; CR and LF are ignored.
//
// Tolerant: a "}" without "{" is ignored, groups left open end with the text; nesting deeper than
// kMaxDepth keeps the state of the deepest level; input beyond kMaxInput code units and text beyond
// kMaxText units are cut off. Never throws.
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace report {

enum class TextAlignment : uint8_t { Left, Center, Right, Justify };
enum class Script : uint8_t { Normal, Sub, Super };

struct RichRun {
    QString text;            // '\t' for a tab, U+2028 for a line break inside the paragraph
    QString fontName;        // from the font table; empty when the table has no such font
    int charSet = 0;         // \fcharset of that font
    int sizeHalfPoints = 24; // RTF's default 12 pt
    bool bold = false;
    bool italic = false;
    Script script = Script::Normal;
    int raiseHalfPoints = 0;       // \upN positive, \dnN negative
    std::optional<uint32_t> color; // 0xRRGGBB; none for the automatic colour

    bool sameStyle(const RichRun& other) const;
    bool operator==(const RichRun&) const = default;
};

struct RichParagraph {
    TextAlignment alignment = TextAlignment::Left;
    QList<RichRun> runs;
    bool operator==(const RichParagraph&) const = default;
};

struct RichText {
    static constexpr qsizetype kMaxInput = 4 * 1024 * 1024;
    static constexpr qsizetype kMaxText = 1024 * 1024;
    static constexpr int kMaxDepth = 64;

    QList<RichParagraph> paragraphs;

    // Reads an RTF document or fragment; a text not starting with "{\rtf" is read as RTF content too.
    static RichText fromRtf(const QString& rtf);
    // One paragraph of one run.
    static RichText fromPlainText(const QString& text, const QString& fontName = QString(),
                                  int sizeHalfPoints = 20);

    // Paragraphs joined by '\n'.
    QString toPlainText() const;
    bool isEmpty() const;
    bool operator==(const RichText&) const = default;
};

} // namespace report
