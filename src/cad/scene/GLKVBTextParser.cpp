/*
 * Splits a text with inline format codes into lines of runs, each run carrying the attributes in
 * force where it stood. ParseText cuts the input at delimiters, AddRun stores the pieces and
 * FormatCode applies the codes to FCurrentRes, which exists only while ParseText runs. The runs
 * collect in the parser's own FTextLines, with FTextItemList pointing at the line being filled,
 * and are copied to the caller's list at the end.
 */
#include "cad/scene/GLKVBTextParser.h"

#include "cad/scene/ACADColors.h"
#include "platform/DelphiFormat.h"

#include <QIODevice>
#include <QLocale>

#include <algorithm>

namespace {

// The colours of the palette indexes 0..255 as RGB values.
TColor PaletteColor(int index) {
    // The table is built on the first call and kept. The colours are copied out, so the registry
    // can go once its entries are returned.
    static const std::vector<TColor> colors = [] {
        TKVBCADColors registry;
        std::vector<TColor> list;
        for (int i = 0; i < 256; ++i) {
            TKVBCADColor* entry = registry.BeginUse(i);
            list.push_back(entry->FrontProperties().Emission().PXColor());
            registry.EndUse(entry);
        }
        return list;
    }();
    // Out-of-range indexes take the nearest end: 300 gives entry 255, and -1 gives entry 0.
    return colors[std::clamp(index, 0, 255)];
}

// The space counts as a delimiter too, so each word becomes a run of its own: "ab cd" yields "ab "
// and "cd".
bool IsDelimiter(QChar c) {
    return c == u'{' || c == u'}' || c == u'\\' || c == u' ';
}

// A height number: without the separator in it, every character other than 0..9 stands for the separator
// first. False when the text still is no number.
bool ReadMTextNumber(QString text, QChar separator, double& value) {
    // With a comma as separator "2.5" first becomes "2,5" and is turned back into "2.5" for the C
    // locale below.
    if (!text.contains(separator))
        for (QChar& c : text)
            if (c < u'0' || c > u'9') c = separator;
    if (separator != u'.') {
        // A point can survive to here only beside a real separator, as in "1.2,5", which is no
        // number.
        if (text.contains(u'.')) return false;
        text.replace(separator, u'.');
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (ok) value = v;
    return ok;
}

} // namespace

// FTextItemList is taken from FTextLines, so FTextLines must be declared before it in the class;
// members are initialised in declaration order.
TGLTextACTextParser::TGLTextACTextParser(TFontManager* Fontmanager)
    : FFontmanager(Fontmanager), FTextLines(std::make_unique<TGLTextLines>(Fontmanager)),
      FTextItemList(FTextLines->AddNew()),
      FDecimalSeparator(platform::FormatSettings::current().DecimalSeparator) {}

TGLTextACTextParser::~TGLTextACTextParser() = default;

void TGLTextACTextParser::Parse(const QString& AText, double AStartHeight, TGLTextLines* TextLines) {
    ParseText(AText, AStartHeight, TextLines);
}

// Reads the device to its end as little-endian UTF-16: the bytes 41 00 (hex) give "A". An odd last
// byte is dropped.
void TGLTextACTextParser::Parse(QIODevice& AText, double AStartHeight, TGLTextLines* TextLines) {
    const QByteArray bytes = AText.readAll();
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(char16_t(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8))));
    ParseText(text, AStartHeight, TextLines);
}

// The run gets a copy of the current attributes, so later codes do not touch it. The colour is set
// separately because the description's Assign leaves it out.
void TGLTextACTextParser::AddRun(const QString& text) {
    TGLTextItem* run = FTextItemList->AddNew();
    run->SetText(text);
    const TGLTextDescription& current = FCurrentRes->TextDescription();
    run->TextDescription().Assign(&current);
    run->TextDescription().SetFontColor(current.FontColor());
}

void TGLTextACTextParser::ParseText(const QString& text, double AStartHeight, TGLTextLines* TextLines) {
    FCurrentRes = std::make_unique<TGLTextCurrentParseResult>();
    FTextItemList->Clear();
    // A start height of 0 means none given, and the default of 8 stays.
    if (AStartHeight != 0) FCurrentRes->SetTextHeightAbsolute(AStartHeight);

    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        QString run;
        QChar delimiter;
        while (pos < n) {
            const QChar c = text[pos++];
            if (IsDelimiter(c)) {
                delimiter = c;
                break;
            }
            run += c;
        }
        bool code = false;
        // An escaped backslash or brace joins the run as plain text; before anything else the
        // backslash starts a format code.
        if (delimiter == u'\\') {
            if (pos < n && (text[pos] == u'\\' || text[pos] == u'{' || text[pos] == u'}'))
                run += text[pos++];
            else
                code = true;
        } else if (delimiter == u' ') {
            run += u' ';
        } else if (delimiter == u'{') {
            FCurrentRes->BeginAbschnitt();
        }
        if (!run.isEmpty()) AddRun(run);
        // Closing the group and applying a code must wait until the run before them is stored,
        // since that run still has the old attributes. In "{\Lab}c" the run "ab" is underlined and
        // "c" is not.
        if (delimiter == u'}') FCurrentRes->EndAbschnitt();
        if (code) FormatCode(text, pos);
    }
    FCurrentRes.reset();
    // The target gets its own copies of the lines, replacing what it held.
    if (TextLines) TextLines->Assign(FTextLines.get());
}

// Expects pos just behind the backslash and leaves it behind the code and its parameter, where
// ParseText goes on reading.
void TGLTextACTextParser::FormatCode(const QString& text, qsizetype& pos) {
    if (pos >= text.size()) return; // a backslash at the very end is dropped
    const QChar code = text[pos++];
    // Takes the text up to the next semicolon and steps over it: for "\H2.5;ab" it returns "2.5"
    // and leaves pos at "a". Without a semicolon the whole rest is the parameter.
    auto parameter = [&] {
        const qsizetype end = text.indexOf(u';', pos);
        const QString value = text.mid(pos, end < 0 ? -1 : end - pos);
        pos = end < 0 ? text.size() : end + 1;
        return value;
    };
    TGLTextCurrentParseResult& res = *FCurrentRes;
    switch (code.unicode()) {
    case u'L':
        return res.SetTextAttribsRelativ(fsUnderline, true);
    case u'l':
        return res.SetTextAttribsRelativ(fsUnderline, false);
    case u'O':
        return res.SetTextAttribsRelativ(fsStrikeOut, true);
    case u'o':
        return res.SetTextAttribsRelativ(fsStrikeOut, false);
    case u'P':
    case u'X':
        // Only the target line changes; the attributes and open groups carry over to it.
        FTextItemList = FTextLines->AddNew();
        return;
    case u'~':
        return AddRun(QStringLiteral(" "));
    case u'C': {
        bool ok = false;
        const int index = parameter().toInt(&ok);
        res.TextDescription().SetFontColor(PaletteColor(ok ? index : 255));
        return;
    }
    case u'F':
    case u'f': {
        // "Arial|b1|i0" selects Arial, turns bold on and italic off. An empty name keeps the font,
        // and a missing flag keeps its style.
        const QString value = parameter();
        const QString name = value.section(u'|', 0, 0);
        if (!name.isEmpty()) res.TextDescription().SetFontname(name);
        auto flag = [&](const QString& key, TGLFontStyle style) {
            const qsizetype at = value.indexOf(key);
            // The digit stands two places after the bar; the length check covers a value that ends
            // with the key, which switches the style off.
            if (at >= 0) res.SetTextAttribsRelativ(style, at + 2 < value.size() && value[at + 2] == u'1');
        };
        flag(QStringLiteral("|b"), fsBold);
        flag(QStringLiteral("|i"), fsItalic);
        return;
    }
    case u'H': {
        const QString value = parameter();
        double number = 0;
        // A trailing x makes the number a factor: "0.5x" turns 8 into 4. An unreadable factor
        // counts as 1, an unreadable height as 8.
        if (value.endsWith(u'x'))
            res.SetTextHeightRelativEx(ReadMTextNumber(value.chopped(1), FDecimalSeparator, number) ? number
                                                                                                    : 1);
        else
            res.SetTextHeightAbsolute(ReadMTextNumber(value, FDecimalSeparator, number) ? number : 8);
        return;
    }
    case u'S': {
        QString value = parameter();
        // A leading "^ " lowers the text, anything else raises it: "^ 2" gives a low 2, "2^ " a
        // high one. The offset stays in the current description, so following runs share it until
        // the group closes.
        res.TextDescription().SetVerticalOffset(value.startsWith(QStringLiteral("^ ")) ? -0.6 : 0.6);
        value.remove(QStringLiteral("^ "));
        if (!value.isEmpty()) AddRun(value);
        return;
    }
    default:
        // Called only to move pos; otherwise the parameter would show up as text.
        parameter();
        return; // A, T, W and unknown codes: the parameter is skipped
    }
}
