/*
 * Reads RTF in one forward pass into paragraphs of styled runs, and maps plain text to and from
 * them. Reader keeps the formatting in a stack of states, pushed and popped with the groups. The
 * top state's destination sends a character to the font table, the colour table, the pending text
 * or nowhere. Pending text gets its style only in flush(), from the top state and the tables as
 * they are then. So flush() has to run before these change, and a table has to come before the
 * text that uses it.
 */
#include "report/engine/RichText.h"

#include "platform/Codepage1252.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>

namespace report {

// Leaves out only the text, so that flush() can join neighbouring runs. A style field added to
// RichRun has to be compared here too, or text differing only in that field would be merged into
// the earlier run.
bool RichRun::sameStyle(const RichRun& o) const {
    return fontName == o.fontName && charSet == o.charSet && sizeHalfPoints == o.sizeHalfPoints &&
           bold == o.bold && italic == o.italic && script == o.script &&
           raiseHalfPoints == o.raiseHalfPoints && color == o.color;
}

namespace {

enum class Destination : uint8_t { Text, FontTable, ColorTable, Skip };

// What a "{" saves and its "}" restores. Size and raise are in half-points, so 24 means 12 pt.
struct State {
    Destination destination = Destination::Text;
    int font = -1; // -1: the default font (\deff)
    int size = 24;
    bool bold = false;
    bool italic = false;
    Script script = Script::Normal;
    int raise = 0;
    int color = 0;
    TextAlignment alignment = TextAlignment::Left;
    int uc = 1;
};

struct Font {
    QString name;
    int charSet = 0;
};

struct Colour {
    int red = 0, green = 0, blue = 0;
    // Set by the first \red, \green or \blue, so that an empty entry isn't taken for black.
    bool defined = false;
};

bool isLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The control words whose group holds no text for us.
bool isSkippedDestination(QStringView word) {
    static const QStringList words = {QStringLiteral("stylesheet"),
                                      QStringLiteral("info"),
                                      QStringLiteral("pict"),
                                      QStringLiteral("object"),
                                      QStringLiteral("header"),
                                      QStringLiteral("headerl"),
                                      QStringLiteral("headerr"),
                                      QStringLiteral("headerf"),
                                      QStringLiteral("footer"),
                                      QStringLiteral("footerl"),
                                      QStringLiteral("footerr"),
                                      QStringLiteral("footerf"),
                                      QStringLiteral("footnote"),
                                      QStringLiteral("fldinst"),
                                      QStringLiteral("listtable"),
                                      QStringLiteral("listoverridetable"),
                                      QStringLiteral("revtbl"),
                                      QStringLiteral("rsidtbl"),
                                      QStringLiteral("generator"),
                                      QStringLiteral("xmlnstbl"),
                                      QStringLiteral("themedata"),
                                      QStringLiteral("colorschememapping"),
                                      QStringLiteral("latentstyles"),
                                      QStringLiteral("datastore"),
                                      QStringLiteral("filetbl"),
                                      QStringLiteral("mmathPr"),
                                      QStringLiteral("bkmkstart"),
                                      QStringLiteral("bkmkend"),
                                      QStringLiteral("nonshppict"),
                                      QStringLiteral("template"),
                                      QStringLiteral("userprops"),
                                      QStringLiteral("docvar"),
                                      QStringLiteral("xe"),
                                      QStringLiteral("tc"),
                                      QStringLiteral("pgdsctbl"),
                                      QStringLiteral("ftnsep"),
                                      QStringLiteral("ftnsepc"),
                                      QStringLiteral("aftnsep"),
                                      QStringLiteral("aftnsepc"),
                                      QStringLiteral("protusertbl"),
                                      QStringLiteral("fchars"),
                                      QStringLiteral("lchars"),
                                      QStringLiteral("wgrffmtfilter"),
                                      QStringLiteral("panose"),
                                      QStringLiteral("falt")};
    return words.contains(word);
}

// FIn is a view, so the string passed in has to outlive the Reader. read() moves the result out,
// so it can be called only once.
class Reader {
public:
    explicit Reader(QStringView input) : FIn(input.left(RichText::kMaxInput)) {
        // flush() and align() write to the last paragraph without a check, so one has to exist
        // from the start.
        FOut.paragraphs.append(RichParagraph{});
    }

    RichText read() {
        while (FPos < FIn.size())
            step();
        flush();
        return std::move(FOut);
    }

private:
    QStringView FIn;
    qsizetype FPos = 0;
    // The bottom state serves text outside all groups and is never popped, so state() can rely on
    // it.
    QVarLengthArray<State, 16> FStack{State{}};
    int FOverflow = 0;  // groups opened beyond kMaxDepth
    int FSkipUnits = 0; // \uN fallback characters still to skip
    int FDefaultFont = 0;
    // A second \fonttbl adds to these entries or overwrites them by number; it doesn't clear them
    // as \colortbl does the colours.
    QHash<int, Font> FFonts;
    int FFontNumber = 0;
    QString FFontName;
    QList<Colour> FColours;
    Colour FColour;
    QString FPending; // text not yet in a run
    qsizetype FTextSize = 0;
    RichText FOut;

    State& state() { return FStack.back(); }

    // Each branch moves FPos on by at least one unit, which is what ends the loop in read().
    void step() {
        const char16_t c = FIn[FPos].unicode();
        if (c == u'{') {
            ++FPos;
            FSkipUnits = 0;
            openGroup();
        } else if (c == u'}') {
            ++FPos;
            FSkipUnits = 0;
            closeGroup();
        } else if (c == u'\\') {
            controlWord();
        } else {
            ++FPos;
            // Dropped before the skip count is looked at, so a line end doesn't use up a fallback
            // unit.
            if (c == u'\r' || c == u'\n' || c == 0) return;
            if (FSkipUnits > 0) {
                --FSkipUnits;
                return;
            }
            character(c);
        }
    }

    void openGroup() {
        flush();
        // The bottom state counts as well: 63 groups get a state of their own, the 64th only
        // raises FOverflow.
        if (FStack.size() >= RichText::kMaxDepth) {
            ++FOverflow;
            return;
        }
        FStack.append(FStack.back());
    }

    void closeGroup() {
        // The pending text needs the style of the state that is about to be popped.
        flush();
        // Groups without a state are the innermost ones, so their closing braces come first and
        // must not pop.
        if (FOverflow > 0) {
            --FOverflow;
            return;
        }
        if (FStack.size() <= 1) return; // unbalanced: ignored
        // A font entry may end with its group instead of a ";". After a ";" the name is already
        // empty and storeFont() changes no entry.
        if (state().destination == Destination::FontTable) storeFont();
        FStack.pop_back();
    }

    void controlWord() {
        ++FPos; // the backslash
        if (FPos >= FIn.size()) return;
        const char16_t c = FIn[FPos].unicode();
        if (!isLetter(c)) {
            ++FPos;
            controlSymbol(c);
            return;
        }
        const qsizetype start = FPos;
        while (FPos < FIn.size() && isLetter(FIn[FPos].unicode()))
            ++FPos;
        // Letters beyond 32 are consumed but not compared.
        const QStringView word = FIn.mid(start, std::min<qsizetype>(FPos - start, 32));
        bool hasParameter = false;
        bool negative = false;
        int64_t value = 0;
        // A "-" is a sign only before a digit; otherwise it stays in the input as the next
        // character.
        if (FPos < FIn.size() && FIn[FPos] == u'-' && FPos + 1 < FIn.size() &&
            isDigit(FIn[FPos + 1].unicode())) {
            negative = true;
            ++FPos;
        }
        while (FPos < FIn.size() && isDigit(FIn[FPos].unicode())) {
            hasParameter = true;
            // Stops growing at twelve digits, well within int64_t, while further digits are still
            // consumed. Twenty nines after \fs reach 999999999999, are clamped to INT32_MAX below
            // and to 3276 in textControl().
            if (value < 100000000000LL) value = value * 10 + (FIn[FPos].unicode() - u'0');
            ++FPos;
        }
        // One space ends the control word and belongs to it; a second one would be text.
        if (FPos < FIn.size() && FIn[FPos] == u' ') ++FPos;
        if (negative) value = -value;
        const int parameter = int(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
        // A whole control word with its parameter is one fallback unit, and is not applied.
        if (FSkipUnits > 0) {
            --FSkipUnits;
            return;
        }
        apply(word, hasParameter, parameter);
    }

    void controlSymbol(char16_t c) {
        // "\'fc" gives 15 * 16 + 12 = 252, which is "ü". Without two hex digits nothing after the
        // apostrophe is consumed, and it is read as ordinary input.
        if (c == u'\'') {
            int byte = -1;
            if (FPos + 1 < FIn.size()) {
                const int high = hexValue(FIn[FPos].unicode());
                const int low = hexValue(FIn[FPos + 1].unicode());
                if (high >= 0 && low >= 0) {
                    byte = high * 16 + low;
                    FPos += 2;
                }
            }
            // Comes after the digits are consumed, or those of a skipped "\'3f" would turn up as
            // text.
            if (FSkipUnits > 0) {
                --FSkipUnits;
                return;
            }
            if (byte >= 0) character(platform::decode1252(QByteArray(1, char(byte))).at(0).unicode());
            return;
        }
        if (FSkipUnits > 0) {
            --FSkipUnits;
            return;
        }
        switch (c) {
        case u'\\':
        case u'{':
        case u'}':
            character(c);
            break;
        case u'~':
            character(0x00A0);
            break;
        case u'_':
            character(0x2011);
            break;
        case u'*':
            flush();
            // Holds until the group closes and the outer state comes back.
            state().destination = Destination::Skip;
            break;
        // A backslash before a line end acts like \par. Of a CR LF pair, step() then drops the LF.
        case u'\r':
        case u'\n':
            paragraph();
            break;
        default:
            break; // \- \| \: and others
        }
    }

    void apply(QStringView word, bool hasParameter, int parameter) {
        State& s = state();
        const auto on = [&] { return !hasParameter || parameter != 0; };
        // Nothing counts inside a skipped group, not even a nested \fonttbl.
        if (s.destination == Destination::Skip) return;
        if (word == u"fonttbl") {
            flush();
            s.destination = Destination::FontTable;
            FFontName.clear();
        } else if (word == u"colortbl") {
            // Earlier text has to look up its colour while the old table is still there; an
            // in-line table replaces it from here on.
            flush();
            s.destination = Destination::ColorTable;
            FColours.clear();
            // Tested before the table branches, so that a group such as \falt inside a font entry
            // is skipped instead of adding to the name.
            FColour = Colour{};
        } else if (isSkippedDestination(word)) {
            flush();
            s.destination = Destination::Skip;
        } else if (s.destination == Destination::FontTable) {
            // \fN has to come first in an entry, as the charset and the name are both filed under
            // its number.
            if (word == u"f")
                FFontNumber = parameter;
            else if (word == u"fcharset")
                FFonts[FFontNumber].charSet = parameter;
        } else if (s.destination == Destination::ColorTable) {
            const int component = std::clamp(parameter, 0, 255);
            if (word == u"red")
                FColour.red = component;
            else if (word == u"green")
                FColour.green = component;
            else if (word == u"blue")
                FColour.blue = component;
            else
                return;
            FColour.defined = true;
        } else {
            textControl(s, word, hasParameter, parameter, on());
        }
    }

    // Words that yield a character return before the flush() below and so stay in the run around
    // them. Those after it change the style, and the text so far still needs the old one.
    void textControl(State& s, QStringView word, bool hasParameter, int parameter, bool on) {
        if (word == u"par") return paragraph();
        if (word == u"tab") return character(u'\t');
        if (word == u"line") return character(0x2028);
        if (word == u"u") {
            character(char16_t(parameter < 0 ? parameter + 65536 : parameter));
            FSkipUnits = s.uc;
            return;
        }
        if (word == u"uc") {
            s.uc = std::clamp(parameter, 0, 16);
            return;
        }
        if (word == u"emdash") return character(0x2014);
        if (word == u"endash") return character(0x2013);
        if (word == u"bullet") return character(0x2022);
        if (word == u"lquote") return character(0x2018);
        if (word == u"rquote") return character(0x2019);
        if (word == u"ldblquote") return character(0x201C);
        if (word == u"rdblquote") return character(0x201D);
        if (word == u"emspace" || word == u"enspace" || word == u"qmspace") return character(u' ');
        flush();
        if (word == u"deff")
            FDefaultFont = parameter;
        else if (word == u"f")
            s.font = parameter;
        else if (word == u"fs")
            s.size = hasParameter ? std::clamp(parameter, 1, 3276) : 24;
        else if (word == u"b")
            s.bold = on;
        else if (word == u"i")
            s.italic = on;
        else if (word == u"plain") {
            s.font = -1;
            s.size = 24;
            s.bold = s.italic = false;
            s.script = Script::Normal;
            s.raise = 0;
            s.color = 0;
        } else if (word == u"sub")
            s.script = Script::Sub;
        else if (word == u"super")
            s.script = Script::Super;
        else if (word == u"nosupersub")
            s.script = Script::Normal;
        else if (word == u"dn")
            s.raise = -std::clamp(hasParameter ? parameter : 6, -3276, 3276);
        else if (word == u"up")
            s.raise = std::clamp(hasParameter ? parameter : 6, -3276, 3276);
        else if (word == u"cf")
            s.color = std::max(parameter, 0);
        else if (word == u"ql")
            align(s, TextAlignment::Left);
        else if (word == u"qc")
            align(s, TextAlignment::Center);
        else if (word == u"qr")
            align(s, TextAlignment::Right);
        else if (word == u"qj")
            align(s, TextAlignment::Justify);
        else if (word == u"pard")
            align(s, TextAlignment::Left);
    }

    // Applies to the whole current paragraph, even if it already has text, and through the state
    // to the next ones. When the group ends, the state goes back but the paragraph keeps its
    // alignment.
    void align(State& s, TextAlignment alignment) {
        s.alignment = alignment;
        FOut.paragraphs.back().alignment = alignment;
    }

    void paragraph() {
        // controlSymbol() calls this in any destination but Skip's effect is wanted there too, so
        // tables and skipped groups are turned away here.
        if (state().destination != Destination::Text) return;
        flush();
        // 1024 * 1024 / 4 = 262144 paragraphs; after that, text runs on in the last one.
        if (FOut.paragraphs.size() >= RichText::kMaxText / 4) return;
        FOut.paragraphs.append(RichParagraph{state().alignment, {}});
    }

    void character(char16_t c) {
        switch (state().destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            if (c == u';')
                storeFont();
            else if (FFontName.size() < 256)
                FFontName.append(QChar(c));
            return;
        case Destination::ColorTable:
            // Each ";" ends an entry, and its position is the number \cfN uses. In
            // "{\colortbl;\red255;}" the first ";" stores the undefined entry 0 and the second
            // stores red as entry 1.
            if (c == u';') {
                if (FColours.size() < 1024) FColours.append(FColour);
                FColour = Colour{};
            }
            return;
        case Destination::Text:
            // Counts code units over all paragraphs; table contents don't count.
            if (FTextSize >= RichText::kMaxText) return;
            ++FTextSize;
            FPending.append(QChar(c));
            return;
        }
    }

    void storeFont() {
        const QString name = FFontName.trimmed();
        if (!name.isEmpty()) FFonts[FFontNumber].name = name;
        FFontName.clear();
    }

    void flush() {
        if (FPending.isEmpty()) return;
        const State& s = state();
        RichRun run;
        // A negative number falls back to \deff, looked up only now.
        const auto font = FFonts.constFind(s.font < 0 ? FDefaultFont : s.font);
        if (font != FFonts.cend()) {
            run.fontName = font->name;
            run.charSet = font->charSet;
        }
        run.sizeHalfPoints = s.size;
        run.bold = s.bold;
        run.italic = s.italic;
        run.script = s.script;
        run.raiseHalfPoints = s.raise;
        // Colour 0, a number past the table and an undefined entry all leave the run without a
        // colour.
        if (s.color > 0 && s.color < FColours.size() && FColours[s.color].defined) {
            const Colour& c = FColours[s.color];
            run.color = uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | uint32_t(c.blue);
        }
        QList<RichRun>& runs = FOut.paragraphs.back().runs;
        // Control words and groups that change no style don't split the text: "a{b}c" becomes a
        // single run.
        if (!runs.isEmpty() && runs.back().sameStyle(run)) {
            runs.back().text += FPending;
        } else {
            run.text = FPending;
            runs.append(std::move(run));
        }
        FPending.clear();
    }
};

} // namespace

RichText RichText::fromRtf(const QString& rtf) {
    return Reader(rtf).read();
}

RichText RichText::fromPlainText(const QString& text, const QString& fontName, int sizeHalfPoints) {
    RichText rich;
    RichParagraph paragraph;
    // An empty text gets a paragraph but no run, which is what isEmpty() looks at.
    if (!text.isEmpty()) {
        RichRun run;
        run.text = text;
        run.fontName = fontName;
        run.sizeHalfPoints = sizeHalfPoints;
        paragraph.runs.append(run);
    }
    rich.paragraphs.append(paragraph);
    return rich;
}

QString RichText::toPlainText() const {
    QString text;
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        // Written between paragraphs only, so a final '\n' means that the last paragraph is empty.
        if (i) text.append(QLatin1Char('\n'));
        for (const RichRun& run : paragraphs[i].runs)
            text += run.text;
    }
    return text;
}

// Paragraphs alone don't count: "\par\par" gives three of them and is still empty.
bool RichText::isEmpty() const {
    for (const RichParagraph& p : paragraphs)
        if (!p.runs.isEmpty()) return false;
    return true;
}

} // namespace report
