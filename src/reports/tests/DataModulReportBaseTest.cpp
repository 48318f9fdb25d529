/*
 * Renders reports from a small prepared position and compares what comes out: which parts are
 * visible, which fill methods ran and in what order, what the table cells hold and what reaches
 * the pages. A test first changes the shared position, candidate, project or stored settings and
 * then calls render(), which returns the module with its layout and pipelines. The fixture's list,
 * text() and printed() answer for the latest render() call, while a returned module keeps its own
 * state. Governing indices come in through a hook that runs within the flow, before the tables
 * that mark the governing rows are filled.
 */
#include "PdfText.h"
#include "ReportFixture.h"

#include "platform/FileVersion.h"
#include "report/render/PdfOutput.h"
#include "reports/ReportMainLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

using report::Image;
using report::Label;
using report::RichTextLabel;

namespace {

// Reads the flag of the component as the last rendering left it. It says nothing about whether the
// part had any content to print; printed() is used for that.
bool visible(const MarkerReport& m, const char* name) {
    return m.element<report::Component>(name).visible;
}

// A load-table cell of the current record `row`.
QString cell(MarkerReport& m, const char* pipeline, int row, const char* field) {
    // Field values are answered for the current record, so the index has to be set before the
    // value is read. It stays at this row afterwards, and the next caller must set its own.
    report::Pipeline& p = m.pipe(QLatin1String(pipeline));
    p.setRecordIndex(row);
    return p.value(QLatin1String(field)).toString();
}

} // namespace

// ---- the flow ---------------------------------------------------------------------------------------------

TEST_F(ReportTest, FullAndShortReportOfABracketPosition) {
    position->Geometry().FChannelPosition = cpTopOfSlabBracket;
    // Two bolts give the bolt table two rows. Record 1 is the second one, with the number 2 and
    // the distance 120.
    position->Bracket().FBracketScrewPositionList->NewItem()->Fx = xmm(40);
    position->Bracket().FBracketScrewPositionList->NewItem()->Fx = xmm(120);
    PictureDouble pictures;

    auto full = render(rtLang, &pictures);
    for (const char* shown :
         {"SubBracketEingabe", "SubBracketEingabeSchrauben", "SubBracket2DGrafik", "SubBracketEinwirkung",
          "SubBracketLasten", "SubBracketLastpunkte", "SubBracketLastpunkteGrafik"})
        EXPECT_TRUE(visible(*full, shown)) << shown;
    EXPECT_FALSE(visible(*full, "SubLastpunkte"));
    EXPECT_FALSE(visible(*full, "SubLasten"));
    EXPECT_TRUE(full->calls.contains("FillBracketEingabe"));
    EXPECT_TRUE(full->calls.contains("FillBracketLasten"));
    EXPECT_FALSE(full->calls.contains("FillBracketEingabeKurz"));
    EXPECT_EQ(full->pipe("ppJITPipeBracketEingabe").recordCount(), 1);
    // The bolt table: numbers and distances as rich cells.
    ASSERT_EQ(full->pipe("ppJITPipeBracketEingabeSchrauben").recordCount(), 2);
    TRTF rtf;
    EXPECT_EQ(cell(*full, "ppJITPipeBracketEingabeSchrauben", 1, "ppFieldEingabe1"),
              rtf.UnicodeText("2", 20));
    EXPECT_EQ(cell(*full, "ppJITPipeBracketEingabeSchrauben", 1, "ppFieldEingabe2"),
              rtf.UnicodeText(rtf.Right("120"), 20));
    EXPECT_EQ(full->element<Label>("pplblBracketSchraubeHeaderSpalte0").caption, "«1585»:");
    EXPECT_EQ(full->element<Label>("pplblBracketSchraubeHeaderSpalte2").caption, "x [mm]");
    // The list is compared as a whole, so it also fixes the order in which the pictures are
    // requested and that each kind is requested once.
    QStringList kinds;
    for (const PictureRequest& r : pictures.requests)
        kinds << r.kind;
    EXPECT_EQ(kinds, QStringList({"3D", "2DOben", "2DSeite", "2DErgebnis"}));
    for (const char* image : {"ppBracket2DImageOben", "ppBracket2DImageSeite", "ppBracketLastpunkte"})
        EXPECT_TRUE(printed(QLatin1String(image))) << image;

    // The picture source is shared by both renderings. Without clearing it the brief report would
    // be counted together with the four requests of the full one.
    pictures.requests.clear();
    auto brief = render(rtKurz, &pictures);
    ASSERT_EQ(pictures.requests.size(), 1u);
    EXPECT_EQ(pictures.requests[0].kind, "3D");
    for (const char* hidden : {"SubBracketEingabe", "SubBracketEingabeSchrauben", "SubBracket2DGrafik",
                               "SubBracketLastpunkteGrafik", "SubLasten"})
        EXPECT_FALSE(visible(*brief, hidden)) << hidden;
    EXPECT_TRUE(visible(*brief, "SubBracketLasten"));
    EXPECT_TRUE(visible(*brief, "SubNachweiseKurz"));
    EXPECT_FALSE(visible(*brief, "SubAnkerLasten")); // parts of the full report only
    EXPECT_FALSE(visible(*brief, "SubNachweise"));
    // The full module is still alive, and its flags must not have been changed by rendering the
    // brief one.
    EXPECT_TRUE(visible(*full, "SubAnkerLasten"));
    EXPECT_FALSE(visible(*full, "SubNachweiseKurz"));
    EXPECT_TRUE(brief->calls.contains("FillBracketLasten"));
    // The bracket input joins the input data.
    ASSERT_EQ(brief->eingabe().size(), 2u);
    EXPECT_EQ(brief->eingabe()[1]->s1, "bracket-input-short");
    EXPECT_EQ(brief->pipe("ppJITPipeEingabedaten").recordCount(), 2);
    EXPECT_TRUE(text().contains("bracket-input-short"));
    // Asks about the brief report now, although the same image was printed by the full one above.
    EXPECT_FALSE(printed("ppBracket2DImageOben"));
}

// The bolt table's captions as a language prints them: a long first caption wraps within its column, and
// the distance caption ends where the right-aligned distances do.
TEST_F(ReportTest, BracketBoltTableCaptionsStayOverTheirColumns) {
    position->Geometry().FChannelPosition = cpTopOfSlabBracket;
    position->Bracket().FBracketScrewPositionList->NewItem()->Fx = xmm(40);
    position->Bracket().FBracketScrewPositionList->NewItem()->Fx = xmm(120);
    // This first rendering fills the pipelines. The layout is then rendered once more with other
    // captions and the data already there.
    auto m = render(rtLang);
    report::Report& layout = m->ppReportMain();
    layout.onBeforePrint = nullptr; // keep the captions set here
    layout.find<Label>(QStringLiteral("pplblBracketSchraubeHeaderSpalte0")).caption =
        QStringLiteral("Afstand fra venstre konsolkant:");
    layout.find<Label>(QStringLiteral("pplblBracketSchraubeHeaderSpalte1")).caption = QStringLiteral("Bolt nr.");
    // The pages are kept in a local list; the fixture's list still holds those of render() with
    // the original captions.
    const report::render::DisplayList pages = report::render::renderDisplayList(layout);
    // Boxes can be compared only within one page, so the page that carries the first caption is
    // looked up and all texts are taken from it.
    const auto on = std::find_if(pages.pages.begin(), pages.pages.end(), [](const auto& p) {
        return !p.textsOf(QStringLiteral("pplblBracketSchraubeHeaderSpalte0")).empty();
    });
    ASSERT_NE(on, pages.pages.end());
    const report::render::DisplayPage& page = *on;
    const auto first = page.textsOf(QStringLiteral("pplblBracketSchraubeHeaderSpalte0"));
    const auto number = page.textsOf(QStringLiteral("pplblBracketSchraubeHeaderSpalte1"));
    const auto x = page.textsOf(QStringLiteral("pplblBracketSchraubeHeaderSpalte2"));
    const auto distances = page.textsOf(QStringLiteral("SubBracketEingabeSchrauben_F2"));
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(number.empty());
    ASSERT_FALSE(x.empty());
    // One distance for each bolt. With fewer, front() below would have nothing to stand on.
    ASSERT_EQ(distances.size(), 2u);
    double firstBottom = 0;
    // A wrapped caption comes back as several texts. Each of them has to end before the next
    // column starts, and the loop keeps the lowest bottom edge of them for the row check below.
    for (const auto& t : first) {
        EXPECT_LE(t.box.right(), number.front().box.left()) << t.text.toStdString();
        firstBottom = std::max(firstBottom, t.box.bottom());
    }
    // Right edges are compared because the caption and the number differ in width; their left
    // edges would differ even in a correct column.
    EXPECT_NEAR(x.back().box.right(), distances.front().box.right(), 0.2);
    EXPECT_GE(distances.front().box.top(), firstBottom); // the rows stand below the wrapped caption
}

TEST_F(ReportTest, TheLoadPointTableBelongsToThePositionsWithoutBracket) {
    struct Case {
        TChannelPosition where;
        bool loadTable;
    };
    // Six positions without a bracket show the load-point table and six with one do not, the two
    // QEV variants included. A new channel position needs a row here.
    const Case cases[] = {{cpDecke, true},
                          {cpWand, true},
                          {cpBoden, true},
                          {cpRippeUnten, true},
                          {cpRippeSeitlich, true},
                          {cpStirnseitig, true},
                          {cpTopOfSlabBracket, false},
                          {cpFrontFaceBracket, false},
                          {cpGeneralBracket, false},
                          {cpTwoRailsBracket, false},
                          {cpTopOfSlabBracket_QEV, false},
                          {cpGeneralBracket_QEV, false}};
    for (const Case& c : cases) {
        position->Geometry().FChannelPosition = c.where;
        // The table belongs to both the short and the full report, so the type must not change the
        // answer.
        for (TReportType type : {rtKurz, rtLang}) {
            auto m = render(type);
            // Flag, fill call and printed cell are checked separately: a visible table without a
            // fill would be empty, and a fill into a hidden one would be wasted work that the flag
            // does not show.
            EXPECT_EQ(visible(*m, "SubLasten"), c.loadTable) << enumName(c.where) << " " << enumName(type);
            EXPECT_EQ(m->calls.contains("FillLasten"), c.loadTable) << enumName(c.where);
            EXPECT_EQ(printed("SubLastpunkte_F2"), c.loadTable) << enumName(c.where);
        }
    }
}

TEST_F(ReportTest, StaticLoadsShowNoFatiguePartAndUseNoHeadlineNumber) {
    auto m = render(rtLang);
    for (const char* hidden : {"SubDynamischeBeanspruchung", "SubDynamischeBeanspruchungKurz",
                               "SubDynLastpunkte", "SubDynAnkerLastPunkte", "SubNAnkerlasten_Headline"})
        EXPECT_FALSE(visible(*m, hidden)) << hidden;
    for (const char* fill : {"FillDynamischeBeanspruchungLasten", "FillDynamischeBeanspruchungAnker",
                             "FillDynamischeBeanspruchung", "FillDynamischeBeanspruchungKurz"})
        EXPECT_FALSE(m->calls.contains(fill)) << fill;
    // Input data 1, loads 2, summary 3: the anchor table took no number.
    EXPECT_EQ(m->element<Label>("pplblEingabedaten").caption, "1. «1304»");
    EXPECT_EQ(m->element<Label>("SubLasten_Headline").caption, "2. «1320»");
    EXPECT_EQ(m->element<Label>("pplblZusammenfassung").caption, "3. «1355»");
    EXPECT_TRUE(m->element<Label>("pplblZusammenfassung").font.bold);
    // Equality with the whole list fixes the order of the steps and that each runs once, where
    // contains() would accept repeated or additional calls.
    EXPECT_EQ(m->calls, QStringList({"FillEingabedaten", "FillGesamtergebnis", "FillLasten",
                                     "FillAnkerlasten", "FillNachweise", "FillZusammenfassung"}));
}

TEST_F(ReportTest, DynamicLoadsBuildTheFatigueParts) {
    // This flag alone separates the test from the static one above. The number of load cycles
    // reappears in the headline as n = 20000.
    position->Loads().FDynamischeBelastung = true;
    position->Loads().FLastwechselzahl = 20000;
    auto full = render(rtLang);
    for (const char* shown : {"SubDynamischeBeanspruchung", "SubDynLastpunkte", "SubDynAnkerLastPunkte"})
        EXPECT_TRUE(visible(*full, shown)) << shown;
    // The fatigue parts count below the loads, which have number 2. The anchor table now takes
    // 2.2, the number it does not use under static loads, and the fatigue anchors move on to 2.3.
    EXPECT_EQ(full->element<Label>("DynamischeBeanspruchungLasten_Headline").caption,
              "2.1 «20000098» («20000076» n = 20000)");
    TRTF rtf;
    EXPECT_EQ(full->element<RichTextLabel>("SubNAnkerlasten_Headline").richText,
              rtf.UnicodeText(rtf.Bold("2.2 «20000097»"), 20));
    EXPECT_EQ(full->element<RichTextLabel>("DynamischeBeanspruchungAnker_Headline").richText,
              rtf.UnicodeText(rtf.Bold("2.3 «20000099»"), 20));
    EXPECT_EQ(full->pipe("plDynamischeBeanspruchungLasten").recordCount(), 3);
    EXPECT_EQ(full->pipe("plDynamischeBeanspruchungAnker").recordCount(), 3);
    EXPECT_EQ(full->pipe("plDynamischeBeanspruchungHeadline").recordCount(), 1);
    EXPECT_TRUE(full->calls.contains("FillDynamischeBeanspruchung"));
    EXPECT_FALSE(full->calls.contains("FillDynamischeBeanspruchungKurz"));

    // The short report has its own pipeline with one record and must not run the fill method of
    // the full one.
    auto brief = render(rtKurz);
    EXPECT_TRUE(visible(*brief, "SubDynamischeBeanspruchungKurz"));
    EXPECT_EQ(brief->pipe("plDynamischeBeanspruchungKurz").recordCount(), 1);
    EXPECT_FALSE(brief->calls.contains("FillDynamischeBeanspruchung"));
}

TEST_F(ReportTest, WithoutResultOrChannelOnlyHeaderFooterAndSummary) {
    struct Case {
        const char* what;
        // A function and not a prepared value, because the change has to be made after SetUp() has
        // rebuilt the fixture for the case.
        std::function<void()> breakIt;
    };
    const Case cases[] = {
        {"no result for the channel", [this] { candidate->FRailGUID = QStringLiteral("{another}"); }},
        {"no load position", [this] { candidate->FLaststellungList->Clear(); }},
        {"channel not in the catalog",
         [this] {
             position->Channel().FTyp = QStringLiteral("{unknown}");
             // The candidate follows the position to the unknown type. Otherwise the two would no
             // longer match and the case would repeat the first one instead of reaching the
             // catalog lookup.
             candidate->FRailGUID = position->Channel().FTyp;
         }},
    };
    for (const Case& c : cases) {
        // googletest has already run SetUp() once and will run TearDown() once more after the
        // test. The calls here rebuild the fixture between the cases, so both methods must bear
        // being run twice in a row.
        SetUp();
        c.breakIt();
        auto m = render(rtLang);
        EXPECT_EQ(m->calls, QStringList({"FillZusammenfassung"})) << c.what;
        EXPECT_FALSE(m->hookCalled) << c.what;
        // The summary becomes headline 1 because the skipped parts took no number; in a full
        // static report it is 3.
        EXPECT_EQ(m->element<Label>("pplblZusammenfassung").caption, "1. «1355»") << c.what;
        const QString all = text();
        EXPECT_TRUE(all.contains("«300007»: Hall 7")) << c.what;
        EXPECT_TRUE(all.contains("«20001187»")) << c.what;
        EXPECT_TRUE(all.contains("summary")) << c.what;
        // The word is the marker text of the input data, so its absence shows that no input part
        // was printed.
        EXPECT_FALSE(all.contains("input")) << c.what;
        TearDown();
    }
}

TEST_F(ReportTest, ABoltMissingFromTheCatalogStaysEmpty) {
    auto m = render(rtLang);
    EXPECT_TRUE(m->hookCalled);
    // Changed after a complete first run, so the same module has to cope with a channel that is
    // found and a bolt that is not.
    position->Channel().FScrew = QStringLiteral("{no such bolt}");
    m->UpdateReport(nullptr);
    EXPECT_NO_THROW(report::render::renderDisplayList(m->ppReportMain()));
    // Without the catalog adapter neither channel nor bolt is found: the short form of the report.
    dmZRB = std::make_unique<TdmZRB>();
    // The new module gets project and position by hand, so that these are present and only the
    // catalog lookups fail.
    dmZRB->SetProject(&project);
    dmZRB->SetCurrentPosition(position);
    auto bare = render(rtLang);
    EXPECT_EQ(bare->calls, QStringList({"FillZusammenfassung"}));
}

// ---- governing indices ------------------------------------------------------------------------------------

TEST_F(ReportTest, TheHookSetsTheGoverningIndicesForTheWholeFlow) {
    position->Geometry().FChannelPosition = cpTopOfSlabBracket;
    position->Loads().FDynamischeBelastung = true;
    // The first number is the anchor and the second the load point, both counted from zero. Anchor
    // 2 therefore appears in the note below as 3.
    auto m = render(rtLang, nullptr, [](MarkerReport& r) { r.governing = {2, 1}; });
    ASSERT_TRUE(m->hookCalled);
    // One pair means the method ran once, and its values show that the hook had already set the
    // indices by then.
    EXPECT_EQ(m->seenInBracketLasten, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(m->seenInDynamischeAnker, (std::vector<std::pair<int, int>>{{2, 1}}));
    TRTF rtf;
    EXPECT_EQ(m->element<RichTextLabel>("rtDynAnkerLasten").richText,
              rtf.UnicodeText("«1325» " + rtf.Super("(4)") + " 3", 20));
    // The base alone leaves them at -1; the note then names no anchor ("Anchor 0"), nor one past the table.
    auto base = render(rtLang);
    // The value -1 stands for no governing row. Adding one for the display would turn it into
    // anchor 0, which is why the note has to stay empty.
    EXPECT_EQ(base->result().MassgebendeAL, -1);
    EXPECT_EQ(base->result().MassgebendeDL, -1);
    EXPECT_EQ(base->element<RichTextLabel>("rtDynAnkerLasten").richText, "");
    // The anchor table has three rows with the indices 0 to 2, so 3 is the first index past its
    // end.
    auto past = render(rtLang, nullptr, [](MarkerReport& r) { r.governing = {3, 0}; });
    EXPECT_EQ(past->element<RichTextLabel>("rtDynAnkerLasten").richText, "");
}

// ---- header and footer ------------------------------------------------------------------------------------

TEST_F(ReportTest, HeaderLabelsByReportType) {
    // The date follows the locale of the system and not the language of the report, so the
    // expected text is built the same way.
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    for (TReportType type : {rtKurz, rtLang}) {
        auto m = render(type);
        EXPECT_EQ(m->element<Label>("pplblBauvorhaben").caption, "«300007»: Hall 7");
        EXPECT_EQ(m->element<Label>("pplblBauteil").caption, "«300008»: Roof beam");
        EXPECT_EQ(m->element<Label>("pplblPosition").caption, "«300004»: P-12");
        EXPECT_EQ(m->element<Label>("pplblDatum").caption, "«300011»: " + today);
        EXPECT_TRUE(visible(*m, "pplblDatum"));
        // The address comes first and the line with the editor second, separated by a carriage
        // return and a line feed.
        EXPECT_EQ(m->element<report::Memo>("ppMemoFirma").text, "Main Street 1\r\n«300010»: J. Doe");
        // The two-line memo beside them moves none of the project labels.
        const auto top = [&](const char* label) { return list.pages[0].textsOf(label).at(0).box.top(); };
        // Checks distances between labels and not absolute positions, so moving the whole block is
        // allowed. The tolerance covers just the rounding of doubles.
        EXPECT_NEAR(top("pplblBauteil") - top("pplblBauvorhaben"), 3.45, 1e-6);
        EXPECT_NEAR(top("pplblDatum") - top("pplblBauvorhaben"), 10.32, 1e-6);
    }
    // With an empty address the memo below must start with the editor line and not with a blank
    // line.
    project.FAnschrift.clear();
    for (TReportType type : {rtStueckliste, rtAuschreibungstexte}) {
        auto m = render(type);
        // These two report types put the date into the label of the position and hide the date
        // label, so the date does not appear twice.
        EXPECT_EQ(m->element<Label>("pplblPosition").caption, "«300011»: " + today) << enumName(type);
        EXPECT_FALSE(visible(*m, "pplblDatum"));
        EXPECT_FALSE(printed("pplblDatum"));
        EXPECT_EQ(m->element<report::Memo>("ppMemoFirma").text, "«300010»: J. Doe");
    }
}

TEST_F(ReportTest, FooterDefaultsAreShownAndNotWrittenBack) {
    TZeltorRegistry stored;
    stored.LoadFromRegistry();
    // Only the second footer line is stored, which lets one rendering show a stored line next to
    // three that fall back to their default.
    stored.Firma2 = QStringLiteral("Second line Ltd");
    ASSERT_TRUE(stored.SaveToRegistryOptions());
    auto m = render(rtLang);
    EXPECT_EQ(m->element<Label>("pplblFooter1").caption, "«20001187»");
    EXPECT_EQ(m->element<Label>("pplblFooter2").caption, "Second line Ltd");
    EXPECT_EQ(m->element<Label>("pplblFooter3").caption, "«20001190»");
    EXPECT_EQ(m->element<Label>("pplblFooter4").caption, "«20001191»");
    // Read afresh from the store: lines that were empty must still be empty there, although the
    // labels showed default texts for them.
    TZeltorRegistry after;
    after.LoadFromRegistry();
    EXPECT_TRUE(after.Firma1.isEmpty());
    EXPECT_TRUE(after.Adresse1.isEmpty());
    EXPECT_TRUE(after.Adresse2.isEmpty());
    TRTF rtf;
    EXPECT_EQ(m->element<RichTextLabel>("pplblFooter5").richText,
              rtf.UnicodeText("Fastrion" + rtf.Super("®") + " Designer" + rtf.Super("®"), 13));
}

TEST_F(ReportTest, VersionLineFromTheProgramFile) {
    const QString version = platform::fileVersion(QCoreApplication::applicationFilePath());
    // The test program must carry a version of four numbers. With an empty version the caption
    // check below would compare two captions without a number and prove nothing.
    ASSERT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(version).hasMatch())
        << version.toStdString();
    auto m = render(rtLang);
    EXPECT_EQ(m->element<Label>("pplblFooter6").caption, "«1655» " + version);

    // A file that exists but has no version, unlike the path that does not exist in the next test.
    // The caption keeps its text and its trailing blank, and the number is left out.
    QTemporaryDir dir;
    QFile plainFile(dir.filePath("no-version"));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.write("not a program");
    // Closing writes the buffered content to disk before the report opens the file by name.
    plainFile.close();
    auto without = render(rtLang, nullptr, [&](MarkerReport& r) { r.programFile = plainFile.fileName(); });
    EXPECT_EQ(without->element<Label>("pplblFooter6").caption, "«1655» ");
}

TEST(FileVersion, NumbersOfOurOwnFiles) {
    // The start values must be overwritten by the call; the comparison with the platform's own
    // text below shows that each number landed in its place.
    uint16_t a = 9, b = 9, c = 9, d = 9;
    const QString program = QCoreApplication::applicationFilePath();
    ASSERT_TRUE(GetFileVersionNumbers(program, a, b, c, d));
    EXPECT_EQ(QStringLiteral("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d), platform::fileVersion(program));
    EXPECT_EQ(GetFileVersionString(program), platform::fileVersion(program));
    // Four sevens make 28. A failed call that reset even one of them to zero would give 21.
    uint16_t e = 7, f = 7, g = 7, h = 7;
    EXPECT_FALSE(GetFileVersionNumbers(QStringLiteral("/nonexistent/program"), e, f, g, h));
    EXPECT_EQ(e + f + g + h, 28); // untouched
    EXPECT_EQ(GetFileVersionString(QStringLiteral("/nonexistent/program")), QString());
}

// ---- layout and pipelines ---------------------------------------------------------------------------------

TEST_F(ReportTest, PageCounter) {
    // The text depends on its two arguments alone, so no rendering is needed here.
    MarkerReport m;
    EXPECT_EQ(m.ppSystemVariable2GetText(2, 5), "«20000659» 2 «20000650» 5");
    // Without load positions the report shrinks to its short form, which fits on one page and
    // makes both the page and the count 1.
    candidate->FLaststellungList->Clear();
    auto r = render(rtLang);
    ASSERT_EQ(list.pages.size(), 1u);
    EXPECT_TRUE(text().contains("«20000659» 1 «20000650» 1"));
}

TEST_F(ReportTest, LoadPointTableCellsAndItsMarker) {
    // Anchor 0 and load point 1 govern, so the load table carries its marker in the second row and
    // the anchor table in the first.
    auto m = render(rtLang, nullptr, [](MarkerReport& r) { r.governing = {0, 1}; });
    TRTF rtf;
    auto doc = [&](const QString& fragment) { return rtf.UnicodeText(fragment, 20); };
    // Record 1 prints the number 2, as the table counts its rows from one.
    EXPECT_EQ(cell(*m, "ppJITPipeLasten", 1, "SubLastpunkte_F1"), doc(rtf.Center("2")));
    EXPECT_EQ(cell(*m, "ppJITPipeLasten", 1, "SubLastpunkte_F2"), doc(rtf.Right("200")));
    EXPECT_EQ(cell(*m, "ppJITPipeLasten", 1, "SubLastpunkte_F3"), doc(rtf.Right("2.50")));
    EXPECT_EQ(cell(*m, "ppJITPipeLasten", 1, "SubLastpunkte_F4"), doc(rtf.Right("0.25")));
    EXPECT_EQ(cell(*m, "ppJITPipeLasten", 1, "SubLastpunkte_F5"), doc(rtf.Right("0.50")));
    EXPECT_EQ(cell(*m, "ppJITPipeLasten", 1, "SubLastpunkte_F6"), doc(rtf.Right(rtf.Super("(1)"))));
    // Rows that do not govern answer a plain empty string and not a formatted document without
    // text.
    EXPECT_EQ(cell(*m, "ppJITPipeLasten", 0, "SubLastpunkte_F6"), "");
    EXPECT_EQ(cell(*m, "ppJITPipeLasten", 2, "SubLastpunkte_F6"), "");
    // Anchor table of the one channel: its F5 is the first shear case.
    EXPECT_EQ(cell(*m, "ppJITPipeAnkerlasten1", 0, "SubNAnkerlasten_F5"), doc(rtf.Right("1.25")));
    EXPECT_EQ(cell(*m, "ppJITPipeAnkerlasten1", 0, "SubNAnkerlasten_F6"), doc(rtf.Right(rtf.Super("(4)"))));
    EXPECT_EQ(m->pipe("ppJITPipeAnkerlasten2").recordCount(), 0);
    // The second table has no records in a position with one channel. Asking it for record 0 must
    // still give an empty answer and not reach into a list that has no entry.
    EXPECT_EQ(cell(*m, "ppJITPipeAnkerlasten2", 0, "SubNAnkerlasten_F2"), "");
    EXPECT_TRUE(text().contains("200"));
}

TEST_F(ReportTest, TwoRailBracketWhoseSecondChannelGoverns) {
    position->Geometry().FChannelPosition = cpTwoRailsBracket;
    // The second channel has its own list of load positions. The result has to name the new entry
    // as the governing one and still keep the first channel's as LS1.
    TCustomLaststellung* ls2 = addLoadPosition(*candidate->FLaststellungList2, 80);
    auto m = render(rtLang, nullptr, [](MarkerReport& r) { r.governing = {1, 2}; });
    ASSERT_EQ(m->result().LS, ls2);
    ASSERT_EQ(m->result().LS1, ls1);
    TRTF rtf;
    const QString marker4 = rtf.UnicodeText(rtf.Right(rtf.Super("(4)")), 20);
    const QString marker2 = rtf.UnicodeText(rtf.Right(rtf.Super("(2)")), 20);
    // The indices 1 and 2 exist in the tables of both channels. The markers must follow the
    // governing channel, so the first channel's tables stay without any, while the second has its
    // anchor marker in row 1 and its load marker in row 2.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(cell(*m, "ppJITPipeAnkerlasten1", row, "SubNAnkerlasten_F6"), "") << row;
        EXPECT_EQ(cell(*m, "ppJITPipeAnkerlasten2", row, "SubNAnkerlasten_F6"), row == 1 ? marker4 : "")
            << row;
        EXPECT_EQ(cell(*m, "ppJITPipeBracketLasten1", row, "SubBracketLastpunkte_F6"), "") << row;
        EXPECT_EQ(cell(*m, "ppJITPipeBracketLasten2", row, "SubBracketLastpunkte_F6"),
                  row == 2 ? marker2 : "")
            << row;
    }
    // The caption of the governing channel is a formatted document, bold and with its own marker;
    // the caption of the other one stays plain text and keeps its trailing blank.
    EXPECT_EQ(m->element<RichTextLabel>("rtAnkerlastpunkte2").richText,
              rtf.UnicodeText(rtf.Bold("«1092»") + " 2 " + rtf.Super("(3)"), 20));
    EXPECT_EQ(m->element<RichTextLabel>("rtAnkerlastpunkte1").richText, "«1092» 1 ");
    EXPECT_TRUE(visible(*m, "SubAnkerlastpunkte2"));
    EXPECT_EQ(m->pipe("ppJITPipeAnkerlasten2").recordCount(), 3);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(m->element<RichTextLabel>(QStringLiteral("rtAnkerlasten2_H%1").arg(i)).richText,
                  rtf.UnicodeText(QStringLiteral("AnchorCaption%1").arg(i), 20));
}

TEST_F(ReportTest, OneChannelEmptiesTheTableCaptionsAndLiftsTheColumnCaptions) {
    auto m = render(rtLang);
    EXPECT_EQ(m->element<RichTextLabel>("rtAnkerlastpunkte1").richText, "");
    EXPECT_EQ(m->element<RichTextLabel>("rtAnkerlastpunkte2").richText, "");
    // With the table caption gone, the column captions move up to the edge of the band and the
    // band itself becomes lower. Both have to change together, or a gap would remain.
    EXPECT_EQ(m->element<RichTextLabel>("rtAnkerlasten1_H3").top, 0);
    EXPECT_DOUBLE_EQ(m->ppReportMain().band("ptlbndAnkerlasten1")->height, 3.969);
}

TEST_F(ReportTest, FatigueTablesAndTheSimplifiedCheck) {
    position->Loads().FDynamischeBelastung = true;
    TRTF rtf;
    // Both forms run on the same position, so the flag has to be written in each pass.
    for (bool simplified : {false, true}) {
        position->Loads().FIsVereinfachterNachweis = simplified;
        auto m = render(rtLang, nullptr, [](MarkerReport& r) { r.governing = {1, 0}; });
        EXPECT_EQ(visible(*m, "DynamischeBeanspruchungAnker_H4"), !simplified);
        // The simplified check drops the fourth column in both tables, values and anchor caption
        // alike. The third column and the markers in the fifth are the same in both forms.
        const QString f4 = simplified ? QString() : rtf.UnicodeText(rtf.Right("0.25"), 20);
        EXPECT_EQ(cell(*m, "plDynamischeBeanspruchungAnker", 0, "F4"), f4);
        EXPECT_EQ(cell(*m, "plDynamischeBeanspruchungLasten", 0, "F4"),
                  simplified ? QString() : rtf.UnicodeText(rtf.Right("0.13"), 20));
        EXPECT_EQ(cell(*m, "plDynamischeBeanspruchungAnker", 0, "F3"),
                  rtf.UnicodeText(rtf.Right("0.50"), 20));
        EXPECT_EQ(cell(*m, "plDynamischeBeanspruchungAnker", 1, "F5"),
                  rtf.UnicodeText(rtf.Right(rtf.Super("(4)")), 20));
        EXPECT_EQ(cell(*m, "plDynamischeBeanspruchungLasten", 0, "F5"),
                  rtf.UnicodeText(rtf.Right(rtf.Super("(1)")), 20));
        EXPECT_EQ(cell(*m, "plDynamischeBeanspruchungLasten", 1, "F5"), "");
    }
}

TEST_F(ReportTest, PartListRows) {
    auto m = render(rtStueckliste, nullptr, [](MarkerReport& r) {
        r.onFillStueckliste = [](MarkerReport& self) {
            // The two counts cover the two ways of printing the second number: 0 leaves the cell
            // empty, 3 prints 3.
            for (int detail : {0, 3}) {
                auto row = std::make_unique<TPipeRecord>();
                row->s1 = QStringLiteral("Channel %1").arg(detail);
                row->s2 = QStringLiteral("Bolt");
                row->s3 = QStringLiteral("P-1, P-2");
                row->Master = 2;
                row->Detail = detail;
                // The list takes ownership of the row, so the pointer must not be used after this
                // line.
                self.stueckliste().push_back(std::move(row));
            }
        };
    });
    EXPECT_TRUE(visible(*m, "ppSubStueckliste"));
    EXPECT_FALSE(visible(*m, "SubStatik"));
    // The item number is the record index plus one and is not stored in the row.
    EXPECT_EQ(cell(*m, "ppJITPipeStueckliste", 0, "ppFieldMatpos"), "1");
    EXPECT_EQ(cell(*m, "ppJITPipeStueckliste", 0, "ppFieldAnzahl"), "2");
    EXPECT_EQ(cell(*m, "ppJITPipeStueckliste", 0, "ppFieldAnzahl2"), "");
    EXPECT_EQ(cell(*m, "ppJITPipeStueckliste", 1, "ppFieldAnzahl2"), "3");
    EXPECT_EQ(cell(*m, "ppJITPipeStueckliste", 1, "ppFieldPosition"), "P-1, P-2");
    const QString all = text();
    EXPECT_TRUE(all.contains("Channel 0") && all.contains("Channel 3"));
}

TEST_F(ReportTest, UnknownFieldsAndRecordsPastTheEndAnswerNothing) {
    auto m = render(rtLang);
    struct Case {
        const char* pipeline;
        const char* field;
        int record;
        // The type of the answer counts too: number fields give 0, text fields an empty string,
        // and one field of the short fatigue table an invalid variant.
        QVariant expected;
    };
    // Two kinds of request are mixed: a record past the end, such as 3 in a table of three rows,
    // and a field name that the pipeline does not know for a record that exists.
    const Case cases[] = {
        {"ppJITPipeEingabedaten", "ppFieldEingabe1", 1, QString()},
        {"ppJITPipeEingabedaten", "Unknown", 0, QString()},
        {"ppJITPipeStueckliste", "ppFieldMatpos", 0, 0},
        {"ppJITPipeStueckliste", "ppFieldSchiene", 0, QString()},
        {"ppJITPipeNachweis1", "ID", 1, 0},
        {"ppJITPipeNachweis1", "Text", 1, QString()},
        {"ppJITPipeNachweis2", "Master", 0, 0},
        {"ppJITPipeNachweis4", "Formel1", 0, 0},
        {"ppJITPipeNachweisKurz2", "RTFFormel", 0, QString()},
        {"ppJITPipeHinweise", "anything", 1, QString()},
        {"plDynamischeBeanspruchung", "ID", 0, 0},
        {"plDynamischeBeanspruchungKurz", "F6", 0, QVariant()},
        {"ppJITPipeLasten", "SubLastpunkte_F2", 3, QString()},
        {"ppJITPipeLasten", "Unknown", 0, QString()},
        {"ppJITPipeAnkerlasten1", "SubNAnkerlasten_F1", 3, QString()},
    };
    for (const Case& c : cases) {
        report::Pipeline& p = m->pipe(QLatin1String(c.pipeline));
        p.setRecordIndex(c.record);
        // The handler is called directly, so the answer is the module's own. The check after it
        // goes through text() and looks at what would be printed.
        const QVariant v = p.onGetFieldValue(QLatin1String(c.field));
        EXPECT_EQ(v, c.expected) << c.pipeline << " " << c.field << " " << c.record;
        EXPECT_TRUE(p.text(QLatin1String(c.field)).isEmpty() || p.text(QLatin1String(c.field)) == "0")
            << c.pipeline;
    }
    // The check-tree text is the bold document of the row; the summary answers any field.
    EXPECT_EQ(cell(*m, "ppJITPipeNachweis1", 0, "Text"), TRTF().UnicodeText(TRTF().Bold("check"), 20));
    report::Pipeline& notes = m->pipe("ppJITPipeHinweise");
    // The index is set back to a valid record; the case above left this pipeline at 1, for which
    // it answers nothing.
    notes.setRecordIndex(0);
    EXPECT_EQ(notes.onGetFieldValue("whatever").toString(), "summary");
}

// ---- header logo ------------------------------------------------------------------------------------------

namespace {
// Builds the start of a PNG file with the given size and no image data after it, so a reader can
// learn the dimensions but finds no picture. The tests use it for sizes that have to be refused.
QByteArray pngHeader(quint32 width, quint32 height) {
    // The length is passed because the pieces hold zero bytes or may be followed by some; a
    // QByteArray built without it ends at the first zero byte.
    QByteArray b("\x89PNG\r\n\x1a\n", 8);
    b += QByteArray("\x00\x00\x00\x0dIHDR", 8);
    // Writes each number with its highest byte first, as PNG requires. A width of 10000 is 0x2710
    // and becomes the bytes 00 00 27 10.
    for (quint32 v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            b += char((v >> shift) & 0xff);
    b += QByteArray("\x08\x06\x00\x00\x00\x00\x00\x00\x00", 9);
    return b;
}

// Loads the stored settings before saving, so that only the logo changes and other values set by a
// test survive. An empty path removes the logo.
bool useLogo(const QString& path) {
    TZeltorRegistry options;
    options.LoadFromRegistry();
    options.Logo = path;
    return options.SaveToRegistryOptions();
}
} // namespace

TEST_F(ReportTest, HeaderLogoKeepsItsRightEdge) {
    QTemporaryDir dir;
    const QString wide = dir.filePath("wide.png");
    // Twice as wide as high, unlike the default box, so the width of the box has to change.
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(wide));
    ASSERT_TRUE(useLogo(wide));
    auto m = render(rtLang);
    // A reference into the layout, so the checks after each later rendering see the current box
    // and picture.
    const Image& logo = m->element<Image>("ppImgHeader");
    EXPECT_DOUBLE_EQ(logo.width, 30.0);
    // The default box reaches from 118 to 118 + 50 = 168. A logo 30 wide must therefore start at
    // 168 - 30 = 138.
    EXPECT_DOUBLE_EQ(logo.left + logo.width, 168.0);
    EXPECT_EQ(logo.picture.width(), 80);
    // Rendering again keeps the box where it is.
    report::render::renderDisplayList(m->ppReportMain());
    EXPECT_DOUBLE_EQ(logo.left, 138.0);
    // A logo taken out of the settings gives the built-in one back at the next rendering.
    ASSERT_TRUE(useLogo(QString()));
    // The settings are read during the rendering itself, so the same module shows the change
    // without a new UpdateReport().
    report::render::renderDisplayList(m->ppReportMain());
    EXPECT_DOUBLE_EQ(logo.left, 118.0);
    EXPECT_DOUBLE_EQ(logo.width, 50.0);
    EXPECT_EQ(logo.picture, DefaultHeaderLogo());
}

TEST_F(ReportTest, AnUnusableLogoFileKeepsTheDefault) {
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QByteArray bytes;
        bool create; // false: no file at all
    };
    // The cases fail at different stages: no file, nothing to read, no known format, a size
    // without area and a width beyond what the header accepts.
    const Case cases[] = {
        {"missing", {}, false},
        {"empty", {}, true},
        {"corrupt", QByteArray("this is no picture at all"), true},
        {"zero height", pngHeader(40, 0), true},
        {"10000 pixels wide", pngHeader(10000, 20), true},
    };
    for (const Case& c : cases) {
        // The case name becomes the file name with its blanks replaced, for example
        // zero_height.png, so the files do not overwrite each other in the shared directory.
        const QString path = dir.filePath(QString(QLatin1String(c.what)).replace(' ', '_') + ".png");
        if (c.create) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        ASSERT_TRUE(useLogo(path));
        auto m = render(rtLang);
        const Image& logo = m->element<Image>("ppImgHeader");
        EXPECT_DOUBLE_EQ(logo.left, 118.0) << c.what;
        EXPECT_DOUBLE_EQ(logo.width, 50.0) << c.what;
        EXPECT_EQ(logo.picture, DefaultHeaderLogo()) << c.what;
    }
    // Two null pictures would compare equal, so the comparisons above mean something only if the
    // default one exists.
    EXPECT_FALSE(DefaultHeaderLogo().isNull());
}

// ---- rendering twice, languages ---------------------------------------------------------------------------

TEST_F(ReportTest, RenderingTwiceGivesTheSameReport) {
    // Fatigue parts add second-level headlines, so counters that were not reset between renderings
    // would show up in the comparison.
    position->Loads().FDynamischeBelastung = true;
    // Built by hand and not through render(), because one module has to go through four renderings
    // here.
    auto m = std::make_unique<MarkerReport>();
    m->UpdateReport(nullptr);
    m->SetReportType(rtLang);
    const auto first = report::render::renderDisplayList(m->ppReportMain());
    const QByteArray pdf1 = report::render::renderPdf(m->ppReportMain());
    const auto second = report::render::renderDisplayList(m->ppReportMain());
    const QByteArray pdf2 = report::render::renderPdf(m->ppReportMain());
    EXPECT_EQ(first, second);
    // The extracted text is compared and not the bytes, since a PDF can carry data such as its
    // creation time that differs between two runs.
    const QString text1 = pdfToText(pdf1);
    EXPECT_TRUE(text1.contains("1. «1304»"));
    EXPECT_TRUE(text1.contains("«1355»"));
    EXPECT_EQ(text1, pdfToText(pdf2));
    // After four renderings there is still one input record; a list that was not cleared before
    // filling would have grown.
    EXPECT_EQ(m->eingabe().size(), 1u);
}

TEST_F(ReportTest, AnotherReportTypeOnTheSameModuleShowsOnlyItsPart) {
    auto m = render(rtLang);
    // The type changes on a module that has already been rendered, so the flags must be set in
    // both directions: the part shown before has to be hidden again.
    m->SetReportType(rtStueckliste);
    report::render::renderDisplayList(m->ppReportMain());
    EXPECT_FALSE(visible(*m, "SubStatik"));
    EXPECT_TRUE(visible(*m, "ppSubStueckliste"));
    EXPECT_FALSE(visible(*m, "ppSubAusschreibungstext"));
}

TEST_F(ReportTest, FontsAndCharacterSetByLanguage) {
    struct Case {
        TLanguageSelect language;
        int charSet;
        const char* font;
        TLanguageType rtf;
    };
    // Both Chinese languages expect the same font, character set and RTF language; German stands
    // for the default. The braced list lives until the end of the loop, so the reference stays
    // valid.
    for (const Case& c : {Case{lsDE_DE, 1, "MetaPro-Normal", ltNone}, Case{lsZH_CN, 134, "SimSun", ltChn},
                          Case{lsZH_hk, 134, "SimSun", ltChn}}) {
        useLanguage(c.language);
        ASSERT_EQ(GlobalResources->LanguageSelect(), c.language);
        auto m = render(rtLang);
        // Goes through all components of the layout, hidden ones included, so a component that
        // keeps a font of its own fails here by name.
        for (const report::Component* e : m->ppReportMain().allComponents()) {
            EXPECT_EQ(e->font.charSet, c.charSet) << e->name().toStdString();
            EXPECT_EQ(e->font.name, c.font) << e->name().toStdString();
        }
        const QString footer = m->element<RichTextLabel>("pplblFooter5").richText;
        TRTF expected;
        expected.SetLanguage(c.rtf);
        // Compares just the beginning of the document header, which is built for the language, and
        // leaves the footer text out.
        EXPECT_TRUE(footer.startsWith(expected.Header().left(60))) << enumName(c.language);
        EXPECT_EQ(cell(*m, "ppJITPipeLasten", 0, "SubLastpunkte_F1").contains("SimSun"), c.rtf == ltChn);
    }
}

// ---- pictures ---------------------------------------------------------------------------------------------

TEST_F(ReportTest, PicturesAreAskedAtThreeTimesTheirBoxInScreenPixels) {
    // A bracket position is needed, because the three 2D views belong to the bracket part; the
    // geometry picture is requested without one too.
    position->Geometry().FChannelPosition = cpGeneralBracket;
    PictureDouble pictures;
    pictures.ppi = 120;
    auto m = render(rtLang, &pictures);
    // mm / 25.4 * 120 * 3, rounded: 168 -> 2381.1, 90 -> 1275.6, 167.5 -> 2374.0, 100 -> 1417.3, 60 -> 850.4.
    const std::vector<PictureRequest> expected = {
        {"3D", 2381, 1276}, {"2DOben", 2374, 1417}, {"2DSeite", 2374, 1417}, {"2DErgebnis", 2374, 850}};
    EXPECT_EQ(pictures.requests, expected);
    EXPECT_EQ(m->DrawingPanel(), &pictures);
    bool geometry = false;
    // The picture can be on any page, so all of them are searched. The flag also stays false if
    // the image was not printed at all.
    for (const auto& page : list.pages)
        for (const auto& image : page.images)
            if (image.source == "imgGeometrie") geometry = !image.picture.isNull();
    EXPECT_TRUE(geometry);
}

TEST_F(ReportTest, WithoutPictureSourceThePicturesStayEmpty) {
    // render() without a second argument passes no picture source. The report has to come out
    // anyway, with the image left empty.
    auto m = render(rtLang);
    EXPECT_EQ(m->DrawingPanel(), nullptr);
    EXPECT_TRUE(m->element<Image>("imgGeometrie").picture.isNull());
    EXPECT_FALSE(list.pages.empty());
}

// Level 1 raises its counter and starts level 2 again, and level 2 counts within it. An empty text
// prints nothing but still takes its number, so callers must not ask for a headline they do not
// want counted.
TEST(NumberedHeadlines, LevelsAndCounters) {
    MarkerReport m;
    EXPECT_EQ(m.headline(1, "A"), "1. A");
    EXPECT_EQ(m.headline(2, "a"), "1.1 a");
    EXPECT_EQ(m.headline(2, ""), ""); // counts
    EXPECT_EQ(m.headline(2, "c"), "1.3 c");
    EXPECT_EQ(m.headline(3, "x"), ""); // changes nothing
    // Counts as chapter 2 although nothing is printed, which is why the next second-level headline
    // is 2.1 and not 1.4.
    EXPECT_EQ(m.headline(1, ""), "");
    EXPECT_EQ(m.headline(2, "d"), "2.1 d");
}
