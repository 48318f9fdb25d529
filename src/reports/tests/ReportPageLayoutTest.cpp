// The page layout of the printed reports of calculated positions: where the pages break, how the tables and
// sections stand. The page-break tests sweep the page height so that a break falls after every row.
#include "BracketPosition.h"
#include "CalculatedPosition.h"
#include "TervaneCalculation.h"
#include "report/engine/ReportLayout.h"
#include "report/render/Renderer.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/DataModulReport_EU.h"
#include "reports/DataModulReport_US.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace pagelayout {

using report::render::DisplayList;
using report::render::DisplayPage;
using report::render::TextItem;

enum class Kind { Wall, Bracket, Fatigue };

struct Case {
    TProductMode mode;
    const char* name;
    Kind kind;
    std::function<std::unique_ptr<TDataModulReportBase>()> module;
};

template <class Module> std::unique_ptr<TDataModulReportBase> make() {
    return std::make_unique<Module>();
}

const Case kCases[] = {
    {pmEN1992_4_2018_D, "EN 1992-4 NA(DE) wall", Kind::Wall, make<TDataModulReport_EN1992_4_D>},
    {pmEN1992_4_2018, "EN 1992-4 fatigue", Kind::Fatigue, make<TDataModulReport_EN1992_4>},
    {pmEN1992_4_2018, "EN 1992-4 bracket", Kind::Bracket, make<TDataModulReport_EN1992_4>},
    {pmEurope, "European method fatigue", Kind::Fatigue, make<TDataModulReport_EU>},
    {pmHongKong, "Hong Kong wall", Kind::Wall, make<TDataModulReport_HK>},
    {pmUSA_metric, "US metric wall", Kind::Wall, make<TDataModulReport_USm>},
};

// The texts of the page frame (header and footer); everything else is the body.
bool isFrame(const TextItem& aText) {
    static const QSet<QString> frame = {QStringLiteral("ppMemoFirma"),  QStringLiteral("pplblBauvorhaben"),
                                        QStringLiteral("pplblBauteil"), QStringLiteral("pplblPosition"),
                                        QStringLiteral("pplblDatum"),   QStringLiteral("ppSystemVariable2")};
    return frame.contains(aText.source) || aText.source.startsWith(QLatin1String("pplblFooter"));
}

// The body texts of a page from top to bottom.
std::vector<TextItem> bodyOf(const DisplayPage& aPage) {
    std::vector<TextItem> body;
    for (const TextItem& t : aPage.texts)
        if (!isFrame(t)) body.push_back(t);
    std::stable_sort(body.begin(), body.end(),
                     [](const TextItem& a, const TextItem& b) { return a.box.top() < b.box.top(); });
    return body;
}

class ReportPageLayoutTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const Case& c = GetParam();
        position = &calculatedposition::NewDesignLoadPosition(FASTRION_REPORTS_CALCULATION_MACHINE, project,
                                                              c.mode, 6.13, 3.27, 1.91);
        if (c.kind == Kind::Bracket) MakeTopOfSlabBracket(*position, 12.26, 6.54, 3.82);
        if (c.kind == Kind::Fatigue) {
            position->Loads().FDynamischeBelastung = true;
            position->Loads().FLastwechselzahl = 2000000;
            position->Loads().LoadList()->Items(0).FDeltaNEdesign = ForceRecord(1.37, fu_kN);
        }
        QString answer;
        ASSERT_EQ(tervane::calculate(position->ToJSON(), -1, answer), tervane::CodeDone);
        ASSERT_TRUE(position->FromJSON(answer));
        calculatedposition::InstallTestLanguage(FASTRION_REPORTS_FAKE_MACHINE);
        module = GetParam().module();
        module->UpdateReport(nullptr);
    }
    // The full or the short report on pages aHeight mm high.
    DisplayList render(TReportType aType, double aHeight) {
        module->SetReportType(aType);
        module->ppReportMain().page.height = aHeight;
        return report::render::renderDisplayList(module->ppReportMain());
    }
    // Every rendering of the sweep (both reports), with the page height it was made at.
    void sweep(const std::function<void(double, const DisplayList&)>& aCheck) {
        for (const TReportType type : {rtLang, rtKurz})
            for (double height = 297; height >= 180; height -= 1.5)
                aCheck(height, render(type, height));
    }

    TProject project;
    calculatedposition::CalculationState state;
    TZRBPosition* position = nullptr;
    std::unique_ptr<TDataModulReportBase> module;
};

// A heading of the checks (a section, a group, a check's title row with its verdict, a fatigue check, a
// group of the short list) never stands last on a page: it moves to the next page with the first row below
// it.
TEST_P(ReportPageLayoutTest, HeadingsAndCheckTitlesKeepWithTheRowBelowThem) {
    static const QSet<QString> headings = {QStringLiteral("ppDBRichNachweis1"),
                                           QStringLiteral("ppDBMemoNachweis2"),
                                           QStringLiteral("ppDBTextNachweis3"),
                                           QStringLiteral("ppDBTextNachweis3IsOK"),
                                           QStringLiteral("ppDBRichDynamischeBeanspruchungH2"),
                                           QStringLiteral("ppDBTextNachweisKurz1Text"),
                                           QStringLiteral("ppDBTextNachweisKurz1Auslastung")};
    int seen = 0;
    sweep([&](double aHeight, const DisplayList& aList) {
        for (size_t k = 0; k + 1 < aList.pages.size(); ++k) {
            const std::vector<TextItem> body = bodyOf(aList.pages[k]);
            if (body.empty()) continue;
            const TextItem& last = body.back();
            EXPECT_FALSE(headings.contains(last.source))
                << "\"" << last.text.toStdString() << "\" (" << last.source.toStdString() << ") ends page "
                << k + 1 << " of pages " << aHeight << " mm high";
            for (const TextItem& t : body)
                seen += t.source == QLatin1String("ppDBTextNachweis3");
        }
    });
    EXPECT_GT(seen, 0);
}

// A note under a load table never begins a page: it moves to the next page with the table's last row.
TEST_P(ReportPageLayoutTest, LoadTableNotesStayWithTheirTables) {
    static const QSet<QString> notes = {
        QStringLiteral("rtLastenSummary"), QStringLiteral("rtAnkerlastenSummary"),
        QStringLiteral("rtBracketLastenSummary"), QStringLiteral("SubBracketLasten_M1"),
        QStringLiteral("rtDynAnkerLasten")};
    int seen = 0;
    sweep([&](double aHeight, const DisplayList& aList) {
        for (size_t k = 0; k < aList.pages.size(); ++k) {
            const std::vector<TextItem> body = bodyOf(aList.pages[k]);
            for (const TextItem& t : body)
                seen += notes.contains(t.source);
            if (k == 0 || body.empty()) continue;
            EXPECT_FALSE(notes.contains(body.front().source))
                << "\"" << body.front().text.toStdString() << "\" (" << body.front().source.toStdString()
                << ") begins page " << k + 1 << " of pages " << aHeight << " mm high";
        }
    });
    EXPECT_GT(seen, 0);
}

// The load tables by their column caption and the first cell of their rows.
const struct {
    const char* caption;
    const char* firstCell;
} kLoadTables[] = {{"SubLastpunkte_H1", "SubLastpunkte_F1"},
                   {"rtAnkerlasten1_H1", "SubAnkerlastpunkte1_F1"},
                   {"DynamischeBeanspruchungLasten_H1", "SubDynLastpunkte_F1"},
                   {"DynamischeBeanspruchungAnker_H1", "SubDynAnkerLastPunkte_F1"},
                   {"rtBracketLastpunkte1_H1", "SubBracketLasten1_F1"}};

// The column captions of a load table stand right under the heading above them and its first row right under
// them, also when the table has no caption of its own. On a page the table continues on, the captions head
// the page's body instead (the next test).
TEST_P(ReportPageLayoutTest, LoadTableRowsFollowTheirCaptions) {
    const DisplayList list = render(rtLang, 297);
    int seen = 0;
    for (const auto& table : kLoadTables) {
        bool continued = false; // a row of the table stood on an earlier page
        for (const DisplayPage& page : list.pages) {
            const auto captions = page.textsOf(QLatin1String(table.caption));
            const auto cells = page.textsOf(QLatin1String(table.firstCell));
            if (captions.empty() || cells.empty()) {
                continued = continued || !cells.empty();
                continue;
            }
            ++seen;
            const double top = captions.front().box.top();
            EXPECT_NEAR(cells.front().box.top() - top, 4.5, 1.0) << table.caption;
            std::optional<double> above;
            for (const TextItem& t : bodyOf(page))
                if (t.box.bottom() <= top + 1e-6) above = std::max(above.value_or(0), t.box.bottom());
            if (above) {
                EXPECT_LT(top - *above, 3.5)
                    << table.caption << ": a gap above the captions of " << top - *above << " mm";
            } else {
                EXPECT_TRUE(continued) << table.caption << " heads a page without its heading";
            }
            continued = true;
        }
    }
    EXPECT_GT(seen, 0);
}

// A load table whose rows continue on the next page shows its column captions there again, above its first
// row on that page, for every page break the sweep puts into it.
TEST_P(ReportPageLayoutTest, ALoadTableContinuedOnTheNextPageRepeatsItsColumnCaptions) {
    int continued = 0;
    sweep([&](double aHeight, const DisplayList& aList) {
        for (const auto& table : kLoadTables) {
            bool before = false; // a row of the table stood on an earlier page
            for (size_t k = 0; k < aList.pages.size(); ++k) {
                const auto cells = aList.pages[k].textsOf(QLatin1String(table.firstCell));
                if (cells.empty()) continue;
                const auto captions = aList.pages[k].textsOf(QLatin1String(table.caption));
                if (before) ++continued;
                ASSERT_EQ(captions.size(), 1u) << table.caption << " on page " << k + 1 << " at " << aHeight;
                EXPECT_LT(captions.front().box.top(), cells.front().box.top())
                    << table.caption << " on page " << k + 1 << " at " << aHeight;
                before = true;
            }
        }
    });
    // In the sweep a break falls between the rows of the anchor-load tables of the wall and bracket
    // positions.
    if (GetParam().kind != Kind::Fatigue) EXPECT_GT(continued, 0);
}

// The heading of a load table below another (the fatigue loads under the static ones) stands apart from the
// last row above it.
TEST_P(ReportPageLayoutTest, ASecondLoadTableStandsApartFromTheFirst) {
    const struct {
        const char* heading;
        const char* rowAbove;
    } tables[] = {{"DynamischeBeanspruchungLasten_Headline", "SubLastpunkte_F1"}};
    int seen = 0;
    for (const DisplayPage& page : render(rtLang, 297).pages) {
        for (const auto& table : tables) {
            const auto headings = page.textsOf(QLatin1String(table.heading));
            const auto rows = page.textsOf(QLatin1String(table.rowAbove));
            if (headings.empty() || rows.empty()) continue;
            ++seen;
            EXPECT_GE(headings.front().box.top() - rows.back().box.bottom(), 1.0) << table.heading;
        }
    }
    if (GetParam().kind == Kind::Fatigue) EXPECT_GT(seen, 0);
}

// Below a section heading of the checks its first row follows directly, also when the section's group row has
// no text (the combined section).
TEST_P(ReportPageLayoutTest, TheFirstRowOfASectionFollowsItsHeading) {
    int seen = 0;
    for (const DisplayPage& page : render(rtLang, 297).pages) {
        const std::vector<TextItem> body = bodyOf(page);
        for (size_t i = 0; i + 1 < body.size(); ++i) {
            if (body[i].source != QLatin1String("ppDBRichNachweis1") ||
                body[i + 1].source == QLatin1String("ppDBRichNachweis1"))
                continue;
            ++seen;
            EXPECT_LT(body[i + 1].box.top() - body[i].box.bottom(), 2.5)
                << body[i].text.toStdString() << " | " << body[i + 1].text.toStdString();
        }
    }
    EXPECT_GT(seen, 2);
}


INSTANTIATE_TEST_SUITE_P(Reports, ReportPageLayoutTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& aInfo) {
                             std::string name = aInfo.param.name;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace pagelayout
