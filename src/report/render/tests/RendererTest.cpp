/*
 * Builds small reports in memory, renders them and checks what comes out. Most tests call
 * renderDisplayList and read text, line and image boxes in millimetres from the page's top left
 * corner, and a few go on to PDF bytes or call the rich-text layout and font mapping directly. The
 * expected numbers rest on a page 297 mm high with margins of 15 mm at the top, 10 mm at the
 * bottom and 22 mm on the left, which leaves 272 mm for header, body and footer. Items are found
 * through their source, the name given to the component that printed them.
 */
#include "report/render/Renderer.h"
#include "report/render/Fonts.h"
#include "report/render/PdfOutput.h"

#include "PdfText.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <set>

using namespace report;
using namespace report::render;

namespace {

// Leaves the outermost RTF group open, so text appended to it must end with the closing brace.
// \fs20 counts half points and sets 10 pt.
const QString kHeader = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{"
                                       "\\f0\\fswiss\\fprq2\\fcharset0 MetaPro-Normal;}}\\fs20\\f0 ");

// A table row source: rows of {master, id, text}.
struct Rows {
    struct Row {
        // master holds the id of the owning row one level up; level 1 has no owner and uses 0.
        int master, id;
        QString text;
    };
    std::vector<Row> rows;
    // The handler keeps this object's address and the pipeline's, so both must stay in place for
    // as long as the report is rendered. Rows added later are visible through the handler, but the
    // record count is a snapshot, so bind has to run again after the vector changes.
    void bind(Pipeline& pipe) {
        pipe.setRecordCount(int(rows.size()));
        // Field names other than Master and ID fall through to the text, so a misspelt name yields
        // the row's text instead of an error.
        pipe.onGetFieldValue = [this, &pipe](const QString& field) -> QVariant {
            const Row& row = rows[size_t(pipe.recordIndex())];
            if (field == QLatin1String("Master")) return row.master;
            if (field == QLatin1String("ID")) return row.id;
            return row.text;
        };
    }
};

// The synthetic layout: a page header that grows with a stretching memo, a footer with the page counter,
// and in the body two enclosing sub-reports around four master-detail levels (like the check tree of the
// design report), a hidden sub-report before the tree and a closing one after it.
class SyntheticReport : public testing::Test {
protected:
    // Builds the design with empty tables; a test then calls fill and renders. The heights set
    // here (header 32.8, footer 9.79, sub-report bands 5, level-4 band 4.5) are the terms of the
    // sums in the position checks, so changing one means changing those sums.
    void SetUp() override {
        report.header().height = 32.8;
        report.header().addLine("ppLineHeader", Line::Horizontal, 0, 17, 168);
        // The memo has no text here, so it adds nothing to the header's height until a test gives
        // it some. It reaches from 19.05 to 23.05 mm in the band.
        Memo& company = report.header().addMemo("ppMemoFirma", 0, 19.05, 76.2, 4);
        company.stretch = true;
        company.font.sizePt = 7;
        report.header().addLabel("pplblPosition", 78.05, 26, 40, 3.5).caption = "Position: 1";
        report.header().addLabel("pplblDatum", 78.05, 29.37, 40, 3.4).caption = "Datum";

        report.footer().height = 9.79;
        report.footer().addLine("footerLine", Line::Horizontal, 0, 0, 168);
        report.footer().addLine("stroke1", Line::Vertical, 50, 0, 3);
        SystemVariable& counter = report.footer().addSystemVariable("ppSystemVariable2", 118, 3.44, 50, 3);
        counter.alignment = TextAlignment::Right;
        counter.font.sizePt = 6;
        // The handler gets the page number and the page total, so the text differs from page to
        // page.
        counter.onGetText = [](int page, int count) {
            return QStringLiteral("Seite %1 von %2").arg(page).arg(count);
        };

        // Two sub-reports of 6 mm are stacked in this band. The first is hidden, so the second is
        // expected to move up from 6 to 0.
        Band& body = report.body().detail(12);
        SubReport& hidden = body.addSubReport("ppSubStueckliste", 0, 0, 168, 6);
        hidden.visible = false;
        hidden.detail(6).addLabel("stk", 0, 0, 50, 4).caption = "Stueckliste";
        statik = &body.addSubReport("SubStatik", 0, 6, 168, 6);

        // Four sub-reports stand at 0, 5, 10 and 15 mm. The second is hidden, which should close
        // its 5 mm and bring the tree directly under the input data.
        Band& statikDetail = statik->detail(20);
        SubReport& before = statikDetail.addSubReport("SubEingabe", 0, 0, 168, 5);
        before.detail(5).addLabel("pplblEingabedaten", 0, 0, 100, 5).caption = "1. Eingabedaten";
        SubReport& skipped = statikDetail.addSubReport("SubLasten", 0, 5, 168, 5);
        skipped.visible = false;
        skipped.detail(5).addLabel("lasten", 0, 0, 100, 5).caption = "Lasten";
        nachweise = &statikDetail.addSubReport("SubNachweise", 0, 10, 168, 5);
        SubReport& after = statikDetail.addSubReport("SubZusammenfassung", 0, 15, 168, 5);
        after.detail(5).addLabel("pplblZusammenfassung", 0, 0, 100, 5).caption = "Zusammenfassung";

        // Indexes run from 1 to 4 so that they match the level numbers in the names; element 0 of
        // pipes and rows stays unused. The pipelines are created in this order because each level
        // from 2 on needs the one above it as its master.
        for (int level = 1; level <= 4; ++level) {
            pipes[level] = &report.addPipeline(QStringLiteral("ppJITPipeNachweis%1").arg(level),
                                               level == 1 ? QStringList{"ID", "Text"}
                                                          : QStringList{"Master", "ID", "Text"});
            if (level > 1) pipes[level]->setMaster(pipes[level - 1]);
            rows[level].bind(*pipes[level]);
        }
        SubReport* parent = nachweise;
        // Walks down the tree: band is the detail band that receives the next level's sub-report,
        // so after each pass it points one level deeper.
        Band* band = &nachweise->detail(5);
        for (int level = 1; level <= 4; ++level) {
            // A nested level starts at 5 mm, the height of its parent's band, and so prints below
            // the parent's own text. Level 1 starts at 0 because the band around it holds no text
            // of its own.
            SubReport& sub =
                band->addSubReport(QStringLiteral("SubN%1").arg(level), 0, level == 1 ? 0 : 5, 168, 5);
            sub.pipeline = pipes[level];
            band = &sub.detail(level == 4 ? 4.5 : 5);
            // Level 4 needs a rich-text cell because its rows carry RTF with a subscript; the
            // upper levels hold plain text and are indented 2 mm per level.
            Component& cell =
                level == 4 ? static_cast<Component&>(band->addDataRichText(
                                 QStringLiteral("N%1").arg(level), pipes[level], "Text", 10, 0, 140, 4.2))
                           : band->addDataText(QStringLiteral("N%1").arg(level), pipes[level], "Text",
                                               level * 2.0, 0, 150, 4.2);
            cell.stretch = true;
            cell.wordWrap = true;
            parent = &sub;
        }
        (void)parent;
    }

    // Adds the given number of children under each parent, so fill(2, 2, 3, 3) gives 2, 4, 12 and
    // 36 rows. It appends without clearing while the ids start again at 1, so a second call in the
    // same test would produce duplicate keys; call it once.
    void fill(int level1, int level2, int level3, int level4) {
        // The counters run on over the whole level and don't restart under a new parent. That
        // keeps an id unique in its table, which the Master field of the next level depends on.
        int id[5] = {0, 0, 0, 0, 0};
        for (int a = 0; a < level1; ++a) {
            rows[1].rows.push_back({0, ++id[1], QStringLiteral("%1. Nachweis").arg(a + 1)});
            for (int b = 0; b < level2; ++b) {
                // The ++ inside the braces takes effect before later elements are evaluated, since
                // a braced list is evaluated from left to right. The two deeper levels rely on
                // this: their text shows the id that was just assigned.
                rows[2].rows.push_back(
                    {id[1], ++id[2], QStringLiteral("%1.%2 Gruppe").arg(a + 1).arg(b + 1)});
                for (int c = 0; c < level3; ++c) {
                    rows[3].rows.push_back({id[2], ++id[3], QStringLiteral("Pruefung %1").arg(id[3])});
                    for (int d = 0; d < level4; ++d)
                        rows[4].rows.push_back(
                            {id[3], ++id[4], kHeader + QStringLiteral("N{\\sub\\dn5 Ed} = %1}").arg(id[4])});
                }
            }
        }
        // SetUp bound the tables while they were empty, so the record counts are still 0 and have
        // to be taken again.
        for (int level = 1; level <= 4; ++level)
            rows[level].bind(*pipes[level]);
    }

    Report report;
    SubReport* statik = nullptr;
    SubReport* nachweise = nullptr;
    // Owned by the report; index 0 stays null.
    Pipeline* pipes[5] = {};
    Rows rows[5];
};

// Returns the top of the nth text item a component printed, in millimetres, or -1 if there are not
// that many. As -1 lies above the page, a missing item fails the position checks instead of
// reading past the vector. It counts items and not rows: a rich-text cell with a subscript gives
// several items.
double topOf(const DisplayPage& page, const QString& source, int nth = 0) {
    const auto items = page.textsOf(source);
    return nth < int(items.size()) ? items[size_t(nth)].box.top() : -1;
}

} // namespace

// The body content adds up to 5 + 10 + 20 + 60 + 162 + 5 = 262 mm: input data, the four levels and
// the summary. Between header and footer a page has 272 - 32.8 - 9.79 = 229.41 mm, so the tree
// must break once.
TEST_F(SyntheticReport, FourMasterDetailLevelsInsideTwoSubReportsRenderTwoPages) {
    fill(2, 2, 3, 3); // 2 + 4 + 12 + 36 rows
    const DisplayList list = renderDisplayList(report);
    ASSERT_EQ(list.pages.size(), 2u);

    // Every row appears once, in order, under its master.
    std::vector<QString> texts;
    // Of the component names in this design, only N1 to N4 start with a capital N, so the filter
    // picks the cells of the tree.
    for (const DisplayPage& page : list.pages)
        for (const TextItem& t : page.texts)
            if (t.source.startsWith("N")) texts.push_back(t.text);
    // A lower bound, because the 54 rows include 36 rich-text cells that split into more than one
    // run.
    ASSERT_GE(texts.size(), 54u);
    EXPECT_EQ(texts[0], "1. Nachweis");
    EXPECT_EQ(texts[1], "1.1 Gruppe");
    EXPECT_EQ(texts[2], "Pruefung 1");
    EXPECT_EQ(texts[3], "N");
    EXPECT_EQ(texts[4], "Ed") << "the subscript is its own run";

    // The counter text of the text event on both pages.
    const QByteArray pdfBytes = renderPdf(report);
    // Page 1 can only say "von 2" if the total was known when its footer text was fetched.
    const QString pdf = pdfToText(pdfBytes);
    EXPECT_TRUE(pdf.contains("Seite 1 von 2")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Seite 2 von 2")) << pdf.toStdString();
    EXPECT_EQ(report.deviceType, "Screen");
}

// With one row on levels 1 to 3 and two on level 4, the expected tops are 47.8 for the input data,
// then 52.8, 57.8, 62.8 and 67.8 for the levels, 72.3 for the second level-4 row and 76.8 for the
// summary.
TEST_F(SyntheticReport, RowsAtTheirExpectedPositionsAndHiddenPartsLeaveNoGap) {
    fill(1, 1, 1, 2);
    const DisplayList list = renderDisplayList(report);
    ASSERT_EQ(list.pages.size(), 1u);
    const DisplayPage& page = list.pages[0];
    const double bodyTop = 15.0 + 32.8; // margin + header (the memo is empty)
    // The hidden part list and the hidden loads take no space: the input data start the body and the check
    // tree follows them directly.
    EXPECT_DOUBLE_EQ(topOf(page, "pplblEingabedaten"), bodyTop);
    EXPECT_DOUBLE_EQ(topOf(page, "N1"), bodyTop + 5);
    EXPECT_DOUBLE_EQ(topOf(page, "N2"), bodyTop + 5 + 5);
    EXPECT_DOUBLE_EQ(topOf(page, "N3"), bodyTop + 5 + 5 + 5);
    const double level4 = bodyTop + 5 + 5 + 5 + 5;
    EXPECT_NEAR(topOf(page, "N4", 0), level4, 1e-9);
    // The second level-4 row is one band height lower (its cells are one line high, within the band).
    const auto cells = page.textsOf("N4");
    // Item 1 of N4 is still the first row's subscript, so the second row is found by its height on
    // the page: the first item more than 1 mm below the first row's top. If there is none, -1
    // stays and the check fails.
    double second = -1;
    for (const TextItem& t : cells)
        if (t.box.top() > level4 + 1) {
            second = t.box.top();
            break;
        }
    EXPECT_NEAR(second, level4 + 4.5, 1e-9);
    // Two level-4 rows of 4.5 mm make the 9 mm.
    EXPECT_NEAR(topOf(page, "pplblZusammenfassung"), level4 + 9, 1e-9) << "the summary follows the tree";
    // The footer sits at the bottom of the page.
    ASSERT_EQ(page.lines.size(), 3u);
    // Index 1 is the footer's horizontal line: the header's line comes before it and the short
    // vertical stroke after it. The expected value is 277.21.
    EXPECT_DOUBLE_EQ(page.lines[1].from.y(), 297.0 - 10 - 9.79);
}

// Renders the same report twice, first with the memo empty and then with four lines, so that the
// body's start can be compared before and after.
TEST_F(SyntheticReport, StretchingMemoGrowsItsBandAndMovesTheBody) {
    fill(1, 1, 1, 1);
    const double before = topOf(renderDisplayList(report).pages[0], "pplblEingabedaten");
    report.find<Memo>("ppMemoFirma").text =
        "Brakvik A/S\r\nHavnegade 1\r\n1000 Kobenhavn\r\nBearbeiter: J. Jensen";
    const DisplayList list = renderDisplayList(report);
    const auto lines = list.pages[0].textsOf("ppMemoFirma");
    ASSERT_EQ(lines.size(), 4u);
    // The memo's top is 15 + 19.05 = 34.05 on the page. What its last line reaches beyond the
    // designed 4 mm is the growth, and the body has to move down by exactly that amount.
    const double memoBottom = lines.back().box.bottom();
    EXPECT_GT(memoBottom - 15.0 - 19.05, 4 + 5) << "four lines of 7 pt grow the memo";
    EXPECT_NEAR(topOf(list.pages[0], "pplblEingabedaten"), 15.0 + 32.8 + (memoBottom - 15.0 - 19.05 - 4),
                1e-9);
    EXPECT_GT(topOf(list.pages[0], "pplblEingabedaten"), before);
}

// Rendering must not leave anything behind in the report that changes the next result. The reset
// in onAfterPrint falls between the two renderings, and the counters show that each rendering
// raises both events once.
TEST_F(SyntheticReport, TwoRenderingsGiveTheSameDisplayList) {
    fill(2, 2, 3, 3);
    int beforePrint = 0, afterPrint = 0;
    report.onBeforePrint = [&] { ++beforePrint; };
    report.onAfterPrint = [&] {
        ++afterPrint;
        report.reset();
    };
    const DisplayList first = renderDisplayList(report);
    const DisplayList second = renderDisplayList(report);
    EXPECT_TRUE(first == second);
    EXPECT_EQ(beforePrint, 2);
    EXPECT_EQ(afterPrint, 2);
}

// The changes are made in onBeforePrint, so they only show in the result if that event comes
// before the layout. A band height of 8 instead of 5 puts the loads at 55.8, and their own 5 mm
// put level 1 at 60.8.
TEST_F(SyntheticReport, RunTimeChangesOfVisibilityTopAndBandHeight) {
    fill(1, 1, 1, 1);
    report.onBeforePrint = [&] {
        report.find<SubReport>("SubLasten").visible = true;
        report.find<Label>("pplblEingabedaten").moveToTopOfBand();
        // Bands are looked up by the sub-report's name followed by the band kind.
        report.band("SubEingabe.detail")->height = 8;
    };
    const DisplayPage page = renderDisplayList(report).pages[0];
    const double bodyTop = 15.0 + 32.8;
    EXPECT_DOUBLE_EQ(topOf(page, "lasten"), bodyTop + 8);
    EXPECT_DOUBLE_EQ(topOf(page, "N1"), bodyTop + 8 + 5);
}

// 200 rows of at least 5 mm need 1000 mm or more, which is over three pages of 272 mm, so there
// are several breaks to examine. The second cell wraps within 40 mm and stretches its row.
TEST(Renderer, LongTablesBreakBetweenRowsAndKeepARowTogether) {
    Report report;
    Pipeline& pipe = report.addPipeline("rows", {"A", "B"});
    pipe.setRecordCount(200);
    pipe.onGetFieldValue = [&](const QString& f) -> QVariant {
        return f == "A"
                   ? QStringLiteral("Zeile %1").arg(pipe.recordIndex())
                   : QStringLiteral("zweite Zelle mit einem langen Text, der umbricht und die Zeile dehnt %1")
                         .arg(pipe.recordIndex());
    };
    SubReport& table = report.body().detail(5).addSubReport("table", 0, 0, 168, 5);
    table.pipeline = &pipe;
    DataText& a = table.detail(5).addDataText("A", &pipe, "A", 0, 0, 40, 4);
    // Calling detail() without a height gets the band made in the line before, so both cells share
    // one row.
    DataText& b = table.detail().addDataText("B", &pipe, "B", 50, 0, 40, 4);
    a.stretch = b.stretch = b.wordWrap = true;
    const DisplayList list = renderDisplayList(report);
    ASSERT_GT(list.pages.size(), 2u);
    const double bottom = 297.0 - 10;
    int rowsSeen = 0;
    for (const DisplayPage& page : list.pages) {
        for (const TextItem& t : page.texts) {
            // No header or footer is set up here, so text may use the whole area from 15 to 287
            // mm.
            EXPECT_LE(t.box.bottom(), bottom + 1e-9);
            EXPECT_GE(t.box.top(), 15.0 - 1e-9);
        }
        // A row's first cell and the first line of its second cell share the page and the top.
        for (const TextItem& first : page.textsOf("A")) {
            ++rowsSeen;
            const auto seconds = page.textsOf("B");
            EXPECT_TRUE(std::any_of(seconds.begin(), seconds.end(),
                                    [&](const TextItem& s) { return s.box.top() == first.box.top(); }));
        }
    }
    // The first cell's text is short and stays on one line, so its items count the rows; a row
    // lost or printed twice at a break would show here.
    EXPECT_EQ(rowsSeen, 200);
}

// A sub-report's title stays with the block below it: a table heading (and the heading of the part around the
// table) that fits at a page's foot while the first row does not moves to the next page with the row.
TEST(Renderer, TitlesKeepWithTheirFirstRow) {
    struct Case {
        double filler; // mm above the headings; the body is 272 mm high
        int headingPage, rowPage;
    };
    // With 260 mm of filler both 5 mm headings still fit (270), but the first row would end at 275
    // and so takes them along to page 1. With 242 mm the headings and all three rows end at 267
    // and stay on page 0. With 268 mm not even the first heading fits.
    for (const Case c : {Case{272 - 12, 1, 1}, Case{272 - 30, 0, 0}, Case{272 - 4, 1, 1}}) {
        Report report;
        Pipeline& pipe = report.addPipeline("rows", {"A"});
        pipe.setRecordCount(3);
        pipe.onGetFieldValue = [&](const QString&) -> QVariant {
            return QStringLiteral("row %1").arg(pipe.recordIndex());
        };
        Band& body = report.body().detail(c.filler + 1);
        body.addLabel("filler", 0, 0, 40, c.filler).caption = "filler";
        SubReport& outer = body.addSubReport("outer", 0, c.filler, 168, 1);
        // A heading of two lines in a box of one: its second line reaches below its band.
        Label& heading = outer.title(5).addLabel("outerHeading", 0, 0, 30, 4.5);
        heading.caption = "Outer heading of two lines";
        heading.wordWrap = true;
        SubReport& table = outer.detail(1).addSubReport("table", 0, 0, 168, 1);
        table.pipeline = &pipe;
        table.title(5).addLabel("tableHeading", 0, 0, 100, 4).caption = "Table heading";
        table.detail(5).addDataText("A", &pipe, "A", 0, 0, 40, 4);
        const DisplayList list = renderDisplayList(report);
        // Finds the page, counted from 0, that has an item with exactly this text; -1 if it was
        // not printed.
        auto pageOf = [&](const QString& source, const QString& text) {
            for (size_t k = 0; k < list.pages.size(); ++k)
                for (const TextItem& t : list.pages[k].textsOf(source))
                    if (t.text == text) return int(k);
            return -1;
        };
        EXPECT_EQ(pageOf("filler", "filler"), 0);
        // The page of all lines of a text; -1 when they are on different pages.
        auto pageOfAll = [&](const QString& source) {
            std::set<int> pages;
            for (size_t k = 0; k < list.pages.size(); ++k)
                if (!list.pages[k].textsOf(source).empty()) pages.insert(int(k));
            return pages.size() == 1 ? *pages.begin() : -1;
        };
        // The maximum with 0 keeps a result of -1 from turning into a huge index in the cast. The
        // check itself makes sure the heading really wrapped to two lines, without which the case
        // would not test what it is meant to.
        ASSERT_EQ(list.pages[size_t(std::max(pageOfAll("outerHeading"), 0))].textsOf("outerHeading").size(),
                  2u);
        EXPECT_EQ(pageOfAll("outerHeading"), c.headingPage) << c.filler;
        EXPECT_EQ(pageOfAll("tableHeading"), c.headingPage) << c.filler;
        EXPECT_EQ(pageOf("A", "row 0"), c.rowPage) << c.filler;
        EXPECT_EQ(pageOf("A", "row 2"), c.rowPage) << c.filler;
    }
}

// A table whose rows continue on a new page repeats its column captions (and the rule under them) at that
// page's top, above the first continued row; its heading is not repeated, and a table that starts its page
// with its title prints the captions once.
TEST(Renderer, ATableContinuedOnANewPageRepeatsItsColumnCaptions) {
    struct Case {
        double filler; // mm above the table; the body is 272 mm high
        int rows;
    };
    // After 200 mm of filler and the 11 mm title, 61 mm remain for 12 of the 30 rows, and the rest
    // continue on page 1. After 271 mm neither title nor row fits, so the table starts on page 1.
    // Without filler, 120 rows need 600 mm and run over several pages.
    for (const Case c : {Case{200, 30}, Case{271, 3}, Case{0, 120}}) {
        Report report;
        Pipeline& pipe = report.addPipeline("rows", {"A"});
        pipe.setRecordCount(c.rows);
        pipe.onGetFieldValue = [&](const QString&) -> QVariant {
            return QStringLiteral("row %1").arg(pipe.recordIndex());
        };
        Band& body = report.body().detail(c.filler + 1);
        if (c.filler > 0) body.addLabel("filler", 0, 0, 40, c.filler).caption = "filler";
        SubReport& table = body.addSubReport("table", 0, c.filler, 168, 1);
        table.pipeline = &pipe;
        // The title band mixes both kinds of content: the heading at 0 prints once, while the
        // captions at 5 and the rule at 10 are flagged to return on later pages.
        Band& title = table.title(11);
        title.addLabel("heading", 0, 0, 100, 4).caption = "2.1 Static load";
        title.addLabel("caption", 0, 5, 40, 4).caption = "Load point";
        title.addLabel("caption2", 50, 5, 40, 4).caption = "N [kN]";
        title.addLine("rule", Line::Horizontal, 0, 10, 168);
        for (const char* name : {"caption", "caption2", "rule"})
            report.component(name)->repeatOnNewPage = true;
        table.detail(5).addDataText("A", &pipe, "A", 0, 0, 40, 4);
        const DisplayList list = renderDisplayList(report);
        ASSERT_GT(list.pages.size(), 1u) << c.filler;
        int rowsSeen = 0;
        for (size_t k = 0; k < list.pages.size(); ++k) {
            const DisplayPage& page = list.pages[k];
            const auto rowsHere = page.textsOf("A");
            rowsSeen += int(rowsHere.size());
            // With 271 mm of filler page 0 holds no rows, and the caption checks don't apply to
            // it.
            if (rowsHere.empty()) continue;
            // Every page with rows has the captions once, above its first row, the rule between them.
            ASSERT_EQ(page.textsOf("caption").size(), 1u) << c.filler << " page " << k;
            ASSERT_EQ(page.textsOf("caption2").size(), 1u) << c.filler << " page " << k;
            const double captionTop = page.textsOf("caption")[0].box.top();
            const double firstRow = std::min_element(rowsHere.begin(), rowsHere.end(), [](auto& a, auto& b) {
                                        return a.box.top() < b.box.top();
                                    })->box.top();
            EXPECT_LT(captionTop, firstRow) << c.filler << " page " << k;
            EXPECT_DOUBLE_EQ(page.textsOf("caption2")[0].box.top(), captionTop);
            const auto rules = std::count_if(page.lines.begin(), page.lines.end(),
                                             [](const LineItem& l) { return l.source == "rule"; });
            EXPECT_EQ(rules, 1) << c.filler << " page " << k;
            for (const TextItem& t : page.texts)
                EXPECT_LE(t.box.bottom(), 297.0 - 10 + 1e-9);
            // The heading only where the table starts.
            EXPECT_EQ(page.textsOf("heading").size(), k == 0 || (c.filler > 260 && k == 1) ? 1u : 0u)
                << c.filler << " page " << k;
            // A continued table's captions stand at the body's top.
            if (k > 0 && page.textsOf("heading").empty()) {
                EXPECT_DOUBLE_EQ(captionTop, 15.0) << c.filler << " page " << k;
            }
        }
        EXPECT_EQ(rowsSeen, c.rows) << c.filler;
    }
}

// A data text that collapses when empty takes no height without text, so what is below it moves up; with text
// it stands as designed.
TEST(Renderer, AnEmptyCollapsingDataTextTakesNoHeight) {
    for (const bool empty : {true, false}) {
        Report report;
        Pipeline& pipe = report.addPipeline("rows", {"A"});
        pipe.setRecordCount(1);
        pipe.onGetFieldValue = [&](const QString&) -> QVariant {
            return empty ? QString() : QStringLiteral("A");
        };
        Band& band = report.body().detail(10);
        // The label below starts exactly where the cell ends, at 4.5 mm. It is therefore expected
        // at 15.0 when the cell is empty and at 19.5 when it has text.
        band.addDataText("text", &pipe, "A", 0, 0, 40, 4.5).collapseWhenEmpty = true;
        band.addLabel("below", 0, 4.5, 40, 4.5).caption = "below";
        const DisplayPage page = renderDisplayList(report).pages.at(0);
        EXPECT_NEAR(topOf(page, "below"), 15.0 + (empty ? 0 : 4.5), 1e-6) << empty;
    }
}

// A table whose pipeline has no rows prints nothing: a caption alone under the table before it is no table.
TEST(Renderer, ATableWithoutRowsPrintsNoCaptions) {
    // The run with two rows is the counterpart that shows the caption does print once there is
    // data. The label after the table must appear in both.
    for (const int rows : {0, 2}) {
        Report report;
        Pipeline& pipe = report.addPipeline("rows", {"A"});
        pipe.setRecordCount(rows);
        pipe.onGetFieldValue = [&](const QString&) -> QVariant {
            return QStringLiteral("row %1").arg(pipe.recordIndex());
        };
        Band& body = report.body().detail(20);
        SubReport& table = body.addSubReport("table", 0, 0, 168, 1);
        table.pipeline = &pipe;
        table.title(5).addLabel("caption", 0, 0, 100, 4).caption = "Load point";
        table.detail(5).addDataText("A", &pipe, "A", 0, 0, 40, 4);
        body.addLabel("after", 0, 10, 40, 4).caption = "after";
        const DisplayList list = renderDisplayList(report);
        ASSERT_EQ(list.pages.size(), 1u);
        EXPECT_EQ(list.pages[0].textsOf("caption").size(), rows ? 1u : 0u) << rows;
        EXPECT_EQ(list.pages[0].textsOf("A").size(), size_t(rows));
        EXPECT_EQ(list.pages[0].textsOf("after").size(), 1u);
    }
}

// The picture is only set inside the event, so it can only appear if the event comes before the
// image is placed.
TEST(Renderer, ImageKeepsItsAspectAndItsBeforePrintEventMayMoveIt) {
    Report report;
    Image& logo = report.header().addImage("ppImgHeader", 118, 1, 50, 15);
    report.header().height = 20;
    logo.alignment = TextAlignment::Right;
    // A picture twice as wide as high: the handler gives the box the width height * 2 and keeps its right
    // edge.
    logo.onBeforePrint = [](Image& image) {
        // 160 is the length of one pixel row in bytes, four for each of the 40 pixels, and the
        // buffer holds 20 such rows.
        image.picture = Picture::fromPixels(40, 20, 160, QByteArray(160 * 20, char(0x80)));
        const double width = image.height * image.picture.width() / image.picture.height();
        // The width becomes 15 * 40 / 20 = 30, so left moves by 50 - 30 = 20 to 138 and the right
        // edge stays at 168. left has to be adjusted first, as it needs the old width. Run again
        // on a box already 30 wide, the handler moves it by 0.
        image.left += image.width - width;
        image.width = width;
    };
    const DisplayList list = renderDisplayList(report);
    ASSERT_EQ(list.pages[0].images.size(), 1u);
    const QRectF rect = list.pages[0].images[0].rect;
    EXPECT_DOUBLE_EQ(rect.width(), 30);
    EXPECT_DOUBLE_EQ(rect.height(), 15);
    EXPECT_DOUBLE_EQ(rect.right(), 22 + 168);
    EXPECT_DOUBLE_EQ(rect.top(), 15 + 1);
    EXPECT_FALSE(renderPdf(report).isEmpty());
}

// The box runs from 100 to 160 mm in the band, which puts its right edge at 182 on the page.
// Shrinking the label to its text has to move the left edge only.
TEST(Renderer, AutoSizeRightAlignedLabelKeepsItsRightEdge) {
    Report report;
    Label& label = report.body().detail(5).addLabel("l", 100, 0, 60, 4);
    label.caption = "rechts";
    label.autoSize = true;
    label.alignment = TextAlignment::Right;
    const auto items = renderDisplayList(report).pages[0].textsOf("l");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].box.right(), 22 + 160, 1e-6);
}

// A rich-text cell given text that is no RTF document shows it in the cell's font size, as a rich edit
// shows plain text in its default font; a document and the size its content sets keep their own.
TEST(Renderer, RichTextCellShowsPlainTextInItsFontSize) {
    Report report;
    Band& band = report.body().detail(30);
    // The last column is the size expected for the first run, while every cell's own font is set
    // to 10 pt. \fs16 means 8 pt because RTF counts half points. The last entry is a complete
    // document that names no size, so RTF's default of 24 half points applies, not the cell's
    // font.
    const struct {
        const char* name;
        QString text;
        double sizePt;
    } cases[] = {{"plain", QStringLiteral("Ankerskinne"), 10},
                 {"fragment", QStringLiteral("N{\\sub Ed} = 3 kN"), 10},
                 {"sized", QStringLiteral("\\fs16 klein"), 8},
                 {"document", kHeader + QStringLiteral("Dokument}"), 10},
                 {"default", QStringLiteral("{\\rtf1\\ansi Vorgabe}"), 12}};
    double top = 0;
    for (const auto& c : cases) {
        RichTextLabel& cell = band.addRichText(c.name, 0, top, 160, 5);
        cell.font.sizePt = 10;
        cell.richText = c.text;
        // A step of 6 mm for cells 5 mm high keeps them apart.
        top += 6;
    }
    const DisplayPage page = renderDisplayList(report).pages.at(0);
    for (const auto& c : cases) {
        const auto items = page.textsOf(c.name);
        ASSERT_FALSE(items.empty()) << c.name;
        EXPECT_DOUBLE_EQ(items.front().sizePt, c.sizePt) << c.name;
    }
}

// A number keeps with its unit, a result with its comparison ("0.13 ≤ 1") and with the "=" before it when a
// formula line wraps, at every cell width; the runs print the text as it stands, with plain spaces.
TEST(Renderer, WrappingKeepsNumbersWithTheirUnitsAndComparisons) {
    const char* lines[] = {
        "N{\\sub Rd,p} = k{\\sub 2} · A{\\sub h} · f{\\sub ck} / γ{\\sub Mp} = 7.5 · 259.20 mm{\\super 2} · "
        "30.00 N/mm{\\super 2} / 1.50 = 38.88 kN",
        "= β{\\sub N}{\\super 1.50} + β{\\sub Vy}{\\super 1.50} = 0.13{\\super 1.50} + 0.04{\\super 1.50} = "
        "0.06 ≤ 1",
        "= (0.38{\\super 2.0} + 0.00{\\super 2.0}) / (1 - 0.11){\\super 2.0} = 0.18 > 1,0",
        "= 0.75 · 0.70 · 22031 lbs = 11566 lbs",
        "= 0.500· 34.23 kN / 1.50 · (1  - (2.38 kN / (34.23 kN / 1.50))) = 10.22 kN",
        "ΔN{\\sub Rd,c} = 10.22 kN",
    };
    for (const char* line : lines) {
        const RichText rich = RichText::fromRtf(QStringLiteral("\\fs20 ") + QString::fromUtf8(line));
        // Tries 191 widths so that the wrap point passes over the places in each formula where a
        // break is forbidden. Steps of 0.5 are exact in binary, so the last width of 125 is
        // reached.
        for (double width = 30; width <= 125; width += 0.5) {
            const std::vector<TextItem> items = layoutRichText(rich, width);
            QString printed, lineText, previous;
            double top = items.empty() ? 0 : items.front().box.top();
            // Compares the end of the previous line with the start of the one just finished, then
            // makes the finished line the previous one. "259.20" followed by "mm" or "0.18"
            // followed by "> 1,0" fails the first check, and "=" followed by "38.88" the second.
            // Trimming drops the spaces left at the wrap, and the first line has no predecessor,
            // so it is not compared.
            auto endLine = [&] {
                const QString start = lineText.trimmed(), end = previous.trimmed();
                if (!end.isEmpty() && !start.isEmpty()) {
                    EXPECT_FALSE(end.back().isDigit() &&
                                 (start.front().isLetter() || start.front() == u'≤' || start.front() == u'>'))
                        << width << " mm: \"" << end.toStdString() << "\" | \"" << start.toStdString()
                        << "\"";
                    EXPECT_FALSE(end.back() == u'=' && start.front().isDigit())
                        << width << " mm: \"" << end.toStdString() << "\" | \"" << start.toStdString()
                        << "\"";
                }
                previous = lineText;
                lineText.clear();
            };
            for (const TextItem& t : items) {
                // Runs come in reading order, and a lower top marks a new line. The finished line
                // must be closed before this run's text is added.
                if (t.box.top() > top + 1e-9) {
                    endLine();
                    top = t.box.top();
                }
                lineText += t.text;
                printed += t.text;
            }
            // No further run follows to close the last line, so it is done here; otherwise the
            // final break would go unchecked.
            endLine();
            // Nothing may be dropped at a wrap, not even a space, and no special space used to
            // hold words together may reach the output.
            EXPECT_EQ(printed, rich.toPlainText()) << width;
        }
    }
}

TEST(Renderer, SpecialCharactersReachThePdfText) {
    Report report;
    RichTextLabel& cell = report.body().detail(10).addRichText("cell", 0, 0, 160, 5);
    cell.richText =
        kHeader +
        QStringLiteral("N{\\super\\up3 \\uc1\\u8277?} \\uc1\\u903? \\uc1\\u981? \\uc1\\u230?"
                       "\\uc1\\u248?\\uc1\\u229? \\uc1\\u8804? \\uc1\\u8776? \\uc1\\u8734? m\\uc1\\u178?}");
    const QString text = pdfToText(renderPdf(report));
    EXPECT_TRUE(text.contains(QString::fromUtf8("⁕"))) << text.toStdString();
    // U+0387 is canonically equivalent to the middle dot U+00B7, so the extracted text may hold
    // either one.
    EXPECT_TRUE(text.contains(QString::fromUtf8("·")) || text.contains(QString::fromUtf8("\u0387")))
        << text.toStdString();
    for (const char* s : {"ϕ", "æøå", "≤", "≈", "∞", "²"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << " in " << text.toStdString();
}

// A raised or lowered run follows its line's run without a gap in the PDF at any device resolution: the runs
// are as wide as the layout made them.
TEST(Renderer, PdfRunsKeepTheirLaidOutWidths) {
    Report report;
    RichTextLabel& cell = report.body().detail(10).addRichText("cell", 0, 0, 160, 5);
    cell.richText =
        kHeader + QStringLiteral("f = 30 N/mm{\\super\\up3 2}, c = 25 mm, c{\\sub\\dn5 s} = 25 mm}");
    // Laid out once and then written at three resolutions, so a difference can only come from the
    // PDF writer.
    const DisplayList list = renderDisplayList(report);
    for (const int resolution : {96, 300, 1200}) {
        PdfOptions options;
        options.resolution = resolution;
        const std::vector<PdfWord> words = pdfWords(writePdf(list, options));
        for (const TextItem& run : list.pages[0].texts) {
            // The run's last word ends where the layout ends the run (points from the page's left edge).
            const QString last = run.text.split(u' ', Qt::SkipEmptyParts).last();
            // Converts millimetres to points; the tolerance of 0.2 pt used below is about 0.07 mm.
            const double end = run.box.right() * 72 / 25.4;
            const bool found = std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
                // The comparison looks only at the end of the word, since the extracted word may
                // begin with text of the run before it.
                return w.text.endsWith(last) && std::fabs(w.left + w.width - end) < 0.2;
            });
            EXPECT_TRUE(found) << "\"" << run.text.toStdString() << "\" ends at " << end << " pt at "
                               << resolution << " dpi";
        }
    }
}

TEST(Renderer, PdfIsVersion14WithEmbeddedFonts) {
    Report report;
    report.body().detail(5).addLabel("l", 0, 0, 60, 4).caption = "Beton";
    // The checks search the raw bytes, so they need the font dictionaries to be written
    // uncompressed.
    const QByteArray pdf = renderPdf(report);
    EXPECT_TRUE(pdf.startsWith("%PDF-1.4"));
    EXPECT_TRUE(pdf.contains("/FontFile2")) << "a TrueType font program is embedded";
    EXPECT_TRUE(pdf.contains("LiberationSans"));
}

TEST(Renderer, FontMap) {
    EXPECT_EQ(resolveFont("MetaPro-Normal").family, "Liberation Sans");
    EXPECT_EQ(resolveFont("MetaPro-Bold").family, "Liberation Sans");
    // The weight is part of the font name and must come out as a flag. makeFont below has to
    // honour it even though it is called with false for its style arguments.
    EXPECT_TRUE(resolveFont("MetaPro-Bold").bold);
    EXPECT_EQ(resolveFont("Arial").family, "Liberation Sans");
    EXPECT_FALSE(resolveFont("SimSun").family.isEmpty());
    EXPECT_EQ(makeFont("MetaPro-Bold", 10, false, false).bold(), true);
}

// Keys are text here, unlike the numeric ids of the tree above, so matching a detail to its master
// must not convert them to numbers.
TEST(Renderer, TitleDetailsAndSummaryInOrderWithTextIdsAsMasterKeys) {
    Report report;
    Pipeline& groups = report.addPipeline("groups", {"ID", "Text"});
    Pipeline& items = report.addPipeline("items", {"Master", "Text"});
    items.setMaster(&groups);
    const QStringList groupIds = {"a", "b"};
    groups.setRecordCount(2);
    groups.onGetFieldValue = [&](const QString& f) -> QVariant {
        return f == "ID" ? QVariant(groupIds[groups.recordIndex()])
                         : QVariant("G" + groupIds[groups.recordIndex()]);
    };
    // The details are deliberately not sorted by master: group a owns row 1, group b rows 0 and 2.
    // The expected order I1, then I0 and I2, shows that rows are selected per group and keep their
    // table order within it.
    const QStringList itemMasters = {"b", "a", "b"};
    items.setRecordCount(3);
    items.onGetFieldValue = [&](const QString& f) -> QVariant {
        return f == "Master" ? itemMasters[items.recordIndex()]
                             : QStringLiteral("I%1").arg(items.recordIndex());
    };
    SubReport& outer = report.body().detail(5).addSubReport("outer", 0, 0, 168, 5);
    outer.pipeline = &groups;
    // Title and summary frame the whole group table, so each appears once and not per group.
    outer.title(5).addLabel("title", 0, 0, 50, 4).caption = "Titel";
    outer.summary(5).addLabel("summary", 0, 0, 50, 4).caption = "Summe";
    Band& groupBand = outer.detail(5);
    groupBand.addDataText("g", &groups, "Text", 0, 0, 50, 4);
    SubReport& inner = groupBand.addSubReport("inner", 0, 5, 168, 5);
    inner.pipeline = &items;
    inner.detail(5).addDataText("i", &items, "Text", 10, 0, 50, 4);
    EXPECT_EQ(renderDisplayList(report).pages[0].plainText(), "Titel\nGa\nI1\nGb\nI0\nI2\nSumme");
}
