/*
 * Renders reports to a display list, writes that as RTF and inspects the bytes. The first test
 * counts control words that must occur once per page or per page break, then parses the output
 * with RichText and looks for the rows in order. The second covers a report without content.
 */
#include "report/render/RtfOutput.h"
#include "report/render/Renderer.h"

#include "report/engine/RichText.h"

#include <gtest/gtest.h>

using namespace report;
using namespace report::render;

// 150 rows of 5 mm need 750 mm, while header and footer leave 272 - 16 - 5 = 251 mm on a page, so
// the output has several sections.
TEST(RtfOutput, EveryRunIsAPositionedFrameAndReadsBack) {
    Report report;
    Pipeline& pipe = report.addPipeline("rows", {"T"});
    pipe.setRecordCount(150);
    pipe.onGetFieldValue = [&](const QString&) -> QVariant {
        // The braces are RTF syntax and the other letters lie outside ASCII, so the text only
        // survives if the writer escapes both.
        return QString::fromUtf8("Zeile %1 æøå ϕ {x}").arg(pipe.recordIndex());
    };
    SubReport& sub = report.body().detail(5).addSubReport("rows", 0, 0, 168, 5);
    sub.pipeline = &pipe;
    sub.detail(5).addDataText("T", &pipe, "T", 0, 0, 100, 4);
    report.footer().height = 5;
    report.footer().addLine("line", Line::Horizontal, 0, 0, 168);
    Image& image = report.header().addImage("logo", 118, 0, 50, 15);
    image.picture = Picture::fromPixels(4, 2, 16, QByteArray(32, char(0xFF)));
    report.header().height = 16;

    const DisplayList list = renderDisplayList(report);
    const QByteArray rtf = writeRtf(list);
    ASSERT_GE(list.pages.size(), 2u);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.endsWith("}"));
    // A section break separates two pages, so there is one fewer than there are pages. The logo
    // sits in the header and recurs on each page.
    EXPECT_EQ(rtf.count("\\sect\\sectd"), qsizetype(list.pages.size() - 1));
    EXPECT_EQ(rtf.count("\\pngblip"), qsizetype(list.pages.size()));
    EXPECT_EQ(rtf.count("{\\sv 20}"), qsizetype(list.pages.size())) << "one line shape per page";
    // The first run sits at its place on the page.
    const TextItem& firstRun = list.pages[0].texts.front();
    EXPECT_TRUE(
        rtf.contains("\\posx" + QByteArray::number(qRound(firstRun.box.x() * 1440 / 25.4)) + "\\posy"));

    // Read back with our own reader: every run's text, in order.
    const QString text = RichText::fromRtf(QString::fromLatin1(rtf)).toPlainText();
    qsizetype at = 0;
    for (int i = 0; i < 150; ++i) {
        const QString row = QString::fromUtf8("Zeile %1 æøå ϕ {x}").arg(i);
        // Searching from the previous hit enforces the order. The space after the number keeps
        // "Zeile 1" from matching "Zeile 10".
        at = text.indexOf(row, at);
        ASSERT_GE(at, 0) << row.toStdString();
    }
}

TEST(RtfOutput, EmptyReportIsAValidDocument) {
    Report report;
    const QByteArray rtf = renderRtf(report);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // Counting plain braces is enough here because an empty report has no text that could contain
    // escaped ones.
    EXPECT_EQ(rtf.count('{'), rtf.count('}'));
}
