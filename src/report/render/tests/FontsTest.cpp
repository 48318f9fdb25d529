#include "report/render/Fonts.h"

#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

using namespace report::render;

namespace {

// Every character other than ASCII the reports print: Greek symbols, signs, superscripts, Danish letters, the
// dash that stands for a value not calculated, the quotes of a missing text, the star of a design action.
const char16_t kReportCharacters[] = {u'ψ', u'α', u'β', u'γ', u'φ', u'ϕ',      u'η', u'Δ', u'Φ',
                                      u'λ', u'μ', u'≤', u'≥', u'·', u'\u0387', u'√', u'∞', u'²',
                                      u'³', u'°', u'±', u'®', u'•', u'æ',      u'ø', u'å', u'Æ',
                                      u'Ø', u'Å', u'Í', u'–', u'«', u'»',      u'⁕'};

// The family of the face each character of aText is drawn from, when laid out in aFont; "" where the glyph
// would be the face's empty box.
QMap<QChar, QString> drawnFrom(const QString& aText, const QFont& aFont) {
    QMap<QChar, QString> out;
    for (const QChar c : aText) {
        QTextLayout layout(QString(c), aFont);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        const bool drawn = runs.size() == 1 && !runs.front().glyphIndexes().isEmpty() &&
                           runs.front().glyphIndexes().front() != 0;
        out[c] = drawn ? runs.front().rawFont().familyName() : QString();
    }
    return out;
}

} // namespace

TEST(ReportFonts, TheReportFaceDrawsEveryCharacterTheReportsPrint) {
    QString table;
    for (const char16_t c : kReportCharacters)
        table += QChar(c);
    for (const char* name : {"MetaPro-Normal", "MetaPro-Bold"}) {
        EXPECT_EQ(resolveFont(name).family, "Liberation Sans") << name;
        const QFont font = makeFont(name, 8, false, false);
        const QRawFont face = QRawFont::fromFont(font);
        ASSERT_TRUE(face.isValid()) << name;
        EXPECT_EQ(face.familyName(), "Liberation Sans") << name << ": the face is installed";
        EXPECT_EQ(face.weight() >= QFont::Bold, QString(name) == "MetaPro-Bold") << name;
        const QMap<QChar, QString> from = drawnFrom(table, font);
        for (const QChar c : table) {
            // Liberation Sans lacks only the star, which comes from DejaVu Sans (it has the same height).
            const QString expected = c == u'⁕' ? "DejaVu Sans" : "Liberation Sans";
            EXPECT_EQ(from[c], expected) << name << ": U+" << QString::number(c.unicode(), 16).toStdString();
            EXPECT_EQ(face.supportsCharacter(c), c != u'⁕') << QString::number(c.unicode(), 16).toStdString();
        }
    }
}
