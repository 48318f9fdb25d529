/*
 * Builds RTF markup by joining strings. The fragment methods return pieces that can be nested, and
 * Text or UnicodeText puts the header before them and closes the brace it opened. Plain text has
 * to pass EscapeRtfPlainText before it is mixed with fragments, since afterwards its braces can no
 * longer be told from markup.
 */
#include "reports/RTF.h"

namespace {
// The outer brace stays open for the caller to close. The final blank ends the \f0 control word,
// so text starting with a digit is not read as part of it.
const QString kLatinHeader = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{"
                                            "\\f0\\fswiss\\fprq2\\fcharset0 MetaPro-Normal;}}\\fs20\\f0 ");
const QString kChineseHeader = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\\fs20\\f0 ");
} // namespace

TRTF::TRTF() = default;

QString TRTF::Header() const {
    return FLanguage == ltChn ? kChineseHeader : kLatinHeader;
}

QString TRTF::Text(const QString& aText) const {
    return Header() + aText + QLatin1Char('}');
}

QString TRTF::UnicodeText(const QString& aText, int32_t aFontSize) const {
    // 1. The raised digits and the line breaks.
    QString text = aText;
    // These replacements must precede step 3, after which "²" would already be an escape and no
    // longer match. The inserted markup is pure ASCII and passes through step 3 unchanged.
    text.replace(QChar(0x00B2), Super(QStringLiteral("2")));
    text.replace(QChar(0x00B3), Super(QStringLiteral("3")));
    text.replace(QLatin1String("^4"), Super(QStringLiteral("4")));
    text.replace(QLatin1String("\r\n"), LineBreak());
    // 2. The size in the header.
    QString header = Header();
    // Applied to the header alone, so a size set inside the text survives. 24 gives \fs24, which
    // is 12 points.
    header.replace(QLatin1String("\\fs20"), QLatin1String("\\fs") + QString::number(aFontSize),
                   Qt::CaseInsensitive);
    // 3. Code units above 127 as escapes of their unsigned value.
    QString escaped;
    escaped.reserve(text.size() + text.size() / 2);
    for (const QChar c : text) {
        if (c.unicode() <= 127)
            escaped.append(c);
        else
            escaped += QLatin1String("\\uc1\\u") + QString::number(c.unicode()) + QLatin1Char('?');
    }
    // 4.
    return header + escaped + QLatin1Char('}');
}

QString TRTF::Sub(const QString& aText) const {
    return QLatin1String("{\\sub\\dn5 ") + aText + QLatin1Char('}');
}

QString TRTF::Super(const QString& aText) const {
    return QLatin1String("{\\super\\up3 ") + aText + QLatin1Char('}');
}

QString TRTF::SubSuper(const QString& aSub, const QString& aSuper) const {
    return Sub(aSub) + Super(aSuper);
}

QString TRTF::SuperSub(const QString& aSuper, const QString& aSub) const {
    return Super(aSuper) + Sub(aSub);
}

QString TRTF::Bold(const QString& aText) const {
    return QLatin1String("{\\b ") + aText + QLatin1Char('}');
}

QString TRTF::Italic(const QString& aText) const {
    return QLatin1String("{\\i ") + aText + QLatin1Char('}');
}

// The alignment stands outside the braces and is therefore not undone by the closing one.
QString TRTF::Right(const QString& aText) const {
    return QLatin1String("\\qr{") + aText + QLatin1Char('}');
}

QString TRTF::Center(const QString& aText) const {
    return QLatin1String("\\qc{") + aText + QLatin1Char('}');
}

// The empty first entry of the table is colour 0 and black is 1, so the requested colour is 2.
// Text after the fragment continues in black, not in its earlier colour.
QString TRTF::ColorText(const QString& aText, int32_t aRed, int32_t aGreen, int32_t aBlue) const {
    return QLatin1String("{\\colortbl;\\red0\\green0\\blue0;\\red") + QString::number(aRed) +
           QLatin1String("\\green") + QString::number(aGreen) + QLatin1String("\\blue") +
           QString::number(aBlue) + QLatin1String(";}\\cf2 ") + aText + QLatin1String("\\cf1 ");
}

QString TRTF::Tab() const {
    return QStringLiteral("\\tab ");
}

QString TRTF::LineBreak() const {
    return QStringLiteral("\\par ");
}

QString TRTF::Point() const {
    return QStringLiteral(" \u0387 ");
}

// "a{b}" becomes "a\{b\}". Apply it once only, as a second pass would escape the added
// backslashes.
QString EscapeRtfPlainText(const QString& aText) {
    QString escaped;
    escaped.reserve(aText.size());
    for (const QChar c : aText) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}
