/*
 * Builds the template of the printed report: named pipelines for the data, and nested bands and
 * sub-reports with the elements that show it. CreateReportMainLayout registers the pipelines
 * first, because the builder functions look them up by name, and then adds header, footer and
 * three body sections that start hidden. Data reaches an element through its pipeline and field
 * name, and nested lists follow the master links between pipelines. The builders for the
 * calculation section share a running top position, so the order of their calls is the order on
 * the page.
 */
#include "reports/ReportMainLayout.h"

#include "report/engine/ReportLayout.h"

#include <QByteArray>

// Stands outside any namespace because Q_INIT_RESOURCE declares an external function; used inside
// a namespace, it would refer to a function that does not exist there and fail to link.
static void initReportResources() {
    Q_INIT_RESOURCE(reports);
}

namespace report {
namespace {

constexpr double kRow = 4.5;      // one line of body text
constexpr double kFull = 168.0;   // usable width
constexpr double kHeadline = 5.0; // a title line
const QString kBold = QStringLiteral("MetaPro-Bold");

// Sets size and weight and returns the same element, so calls can be nested with repeated and
// stretching or followed by a further setting. The font name changes for bold text only; otherwise
// the element keeps the one it has.
template <typename T> T& sized(T& c, double sizePt, bool bold = false) {
    c.font.sizePt = sizePt;
    c.font.bold = bold;
    if (bold) c.font.name = kBold;
    return c;
}

// A column caption of a table: printed again above the rows that continue on a new page.
template <typename T> T& repeated(T& c) {
    c.repeatOnNewPage = true;
    return c;
}

// Sets both flags together: the text breaks at the column width, and the element grows in height
// to hold the additional lines.
template <typename T> T& stretching(T& c) {
    c.stretch = true;
    c.wordWrap = true;
    return c;
}

// The caption row and the cells of the six-column load tables (and, with `fatigue`, of the four-column
// fatigue tables, whose marker is the fifth cell).
struct GridColumn {
    double left, width;
};
// Left edge and width of the five captioned columns. The last cell of a row has no caption and
// takes its place from kMarker.
constexpr GridColumn kLoadGrid[] = {{4.0, 22.2}, {31.2, 18.8}, {61.4, 18.8}, {91.3, 18.8}, {120.4, 18.8}};
constexpr GridColumn kMarker = {150.5, 9.5};
// The reach fits the gaps between the value columns: the third caption starts at 61.4 - 9.0 =
// 52.4, still to the right of the second column's end at 50.0.
constexpr double kCaptionReach = 9.0;
// The centred caption of the first column spans from the table's left edge to the second column's cells, so
// that a long word ("Belastningspunkt") stays on one line; its centre stays within a millimetre of the
// numbers'.
constexpr double kFirstCaptionWidth = 32.0;

// Describes one table for addLoadTable. The pipeline must not be null and needs one field more
// than there are captions, because the marker cell reads the last one.
struct LoadTable {
    QString subReport;
    Pipeline* pipeline;
    QString titleBand;     // empty: the sub-report's default name
    QString caption;       // the bold caption of the table; empty: none
    QString captionKind;   // "rich" or "label"
    QString columnCaption; // prefix of the column captions: <prefix>1 ..
    int captions;          // five (load tables) or four (fatigue tables)
    // Moves the fifth column from 120.4 to 120.7, for its caption and its cells alike.
    bool anchorGrid;       // F5 at 120.7
    double above = 0;      // space above the caption (a table under another)
};

// Adds a sub-report with a title band (table caption and column captions) and a detail band that
// prints one line per pipeline row. Element names are derived from the table's names plus a number
// from 1. Returns the sub-report so that the caller can attach more to it, such as a note below
// the rows.
SubReport& addLoadTable(Container& parent, double top, const LoadTable& t) {
    SubReport& sub = parent.addSubReport(t.subReport, 0, top, kFull, 1);
    sub.pipeline = t.pipeline;
    // The column captions start 6.1 below the table caption's top, and the band ends with them.
    // Without extra space above, the band is 6.1 + 4.5 = 10.6 high.
    const double captionsTop = t.above + 6.1;
    Band& title = sub.title(captionsTop + kRow, t.titleBand);
    if (!t.caption.isEmpty()) {
        // Anything other than "label" produces rich text, which captions with sub- or superscripts
        // need.
        if (t.captionKind == QLatin1String("label"))
            sized(title.addLabel(t.caption, 0, t.above, kFull, kHeadline), 10, true);
        else
            sized(title.addRichText(t.caption, 0, t.above, kFull, kHeadline), 10, true);
    }
    for (int i = 0; i < t.captions; ++i) {
        GridColumn c = kLoadGrid[i];
        if (i == 4 && t.anchorGrid) c.left = 120.7;
        // The right-aligned captions of the value columns reach into the gap on their left, so that a long
        // symbol ("V^{cb,y}_{Ed} [kN]") stays on one line above its column.
        if (i > 0) {
            // Left edge and width change by the same amount, so the right edge stays on that of
            // the cells. Second column: 31.2 + 18.8 = 50.0 for the cells, 22.2 + 27.8 = 50.0 for
            // the caption.
            c.left -= kCaptionReach;
            c.width += kCaptionReach;
        } else {
            // Replaces the grid column altogether; the cells of this column keep their place from
            // kLoadGrid.
            c = {0, kFirstCaptionWidth};
        }
        repeated(
            title.addRichText(t.columnCaption + QString::number(i + 1), c.left, captionsTop, c.width, kRow));
    }
    Band& detail = sub.detail(kRow);
    // One cell more than captions. Five captions give six cells, four give five.
    const int cells = t.captions + 1;
    for (int i = 0; i < cells; ++i) {
        GridColumn c = i < t.captions ? kLoadGrid[i] : kMarker;
        // The test for five captions matters: with four, index 4 is the marker cell, which has to
        // stay at 150.5 and not move to 120.7.
        if (i == 4 && t.anchorGrid && t.captions == 5) c.left = 120.7;
        // Fields are taken by position, so the order in which addPipelines lists them is the order
        // of the columns. A pipeline with too few fields would be read out of range here.
        const QString field = t.pipeline->fieldNames().at(i);
        // The element is named after the sub-report, not after the field. In SubAnkerlastpunkte1,
        // for example, the element SubAnkerlastpunkte1_F1 shows the field SubNAnkerlasten_F1.
        detail.addDataRichText(t.subReport + QStringLiteral("_F") + QString::number(i + 1), t.pipeline, field,
                               c.left, 0, c.width, kRow);
    }
    return sub;
}

// Counts from 1: numbered("F", 5) gives F1 to F5. A count of zero gives an empty list.
QStringList numbered(const QString& prefix, int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << prefix + QString::number(i);
    return names;
}

// Registers every pipeline with its fields. The names are the link to the builder functions below
// and to whatever fills the rows, so a renamed pipeline or field has to be changed in all of these
// places. The field order counts as well wherever cells are created by position.
void addPipelines(Report& r) {
    r.addPipeline("ppJITPipeStueckliste", {"ppFieldMatpos", "ppFieldAnzahl", "ppFieldSchiene",
                                           "ppFieldAnzahl2", "ppFieldSchraube", "ppFieldPosition"});
    r.addPipeline("ppJITPipeEingabedaten", {"ppFieldEingabe1", "ppFieldEingabe2"});
    r.addPipeline("ppJITPipeGesamterg", {"ppFieldGesamterg1"});
    r.addPipeline("ppJITPipeHinweise", {"ppFieldHinweis"});
    // The four check pipelines form a tree. Each level below the first has a "Master" field for
    // its parent row, and each level that has children has an "ID".
    r.addPipeline("ppJITPipeNachweis1", {"ID", "Text"});
    r.addPipeline("ppJITPipeNachweis2", {"Master", "ID", "Text"});
    r.addPipeline("ppJITPipeNachweis3", {"Master", "ID", "Text", "IsOK"});
    r.addPipeline("ppJITPipeNachweis4", {"Master", "Formel1", "Formel2", "RTFFormel1", "RTFFormel2"});
    r.addPipeline("ppJITPipeNachweisKurz1", {"ID", "Text", "Auslastung"});
    r.addPipeline("ppJITPipeNachweisKurz2", {"Master", "ID", "Text", "Auslastung", "Formel", "RTFFormel"});
    r.addPipeline("ppJITPipeBracketEingabe", numbered("SubBracketEingabe_F", 3));
    r.addPipeline("ppJITPipeBracketEingabeSchrauben", {"ppFieldEingabe1", "ppFieldEingabe2"});
    r.addPipeline("ppJITPipeBracketEinwirkung", numbered("SubBracketEinwirkung_F", 3));
    r.addPipeline("plDynamischeBeanspruchungKurz", numbered("F", 5));
    r.addPipeline("plDynamischeBeanspruchungHeadline", {"ID", "H2"});
    r.addPipeline("plDynamischeBeanspruchung", {"Master", "ID", "F1", "F2"});
    r.addPipeline("ppJITPipeLasten", numbered("SubLastpunkte_F", 6));
    // Both anchor load pipelines use the same field names. The pipeline tells them apart, which is
    // why addLoadTable names its cells after the sub-report.
    r.addPipeline("ppJITPipeAnkerlasten1", numbered("SubNAnkerlasten_F", 6));
    r.addPipeline("ppJITPipeAnkerlasten2", numbered("SubNAnkerlasten_F", 6));
    r.addPipeline("ppJITPipeBracketLasten1", numbered("SubBracketLastpunkte_F", 6));
    r.addPipeline("ppJITPipeBracketLasten2", numbered("SubBracketLastpunkte_F", 6));
    r.addPipeline("plDynamischeBeanspruchungAnker", numbered("F", 5));
    r.addPipeline("plDynamischeBeanspruchungLasten", numbered("F", 5));

    // The links are set after all pipelines exist, since both ends are looked up by name. They run
    // level by level, 1 to 2 to 3 to 4, and addChecks has to nest its sub-reports in the same
    // order.
    r.pipeline("ppJITPipeNachweis2")->setMaster(r.pipeline("ppJITPipeNachweis1"));
    r.pipeline("ppJITPipeNachweis3")->setMaster(r.pipeline("ppJITPipeNachweis2"));
    r.pipeline("ppJITPipeNachweis4")->setMaster(r.pipeline("ppJITPipeNachweis3"));
    r.pipeline("ppJITPipeNachweisKurz2")->setMaster(r.pipeline("ppJITPipeNachweisKurz1"));
    r.pipeline("plDynamischeBeanspruchung")->setMaster(r.pipeline("plDynamischeBeanspruchungHeadline"));
}

// Builds the page header: the logo at the top right, a line below it, then the company memo on the
// left and four project labels on the right.
void addHeader(Report& r) {
    Band& h = r.header();
    h.height = 32.8;
    // The box ends at 118 + 50 = 168, the usable width. A logo that does not fill it keeps its
    // proportions and is aligned to the right edge.
    Image& logo = h.addImage("ppImgHeader", 118.0, 1.0, 50.0, 15.0);
    logo.keepAspect = true;
    logo.alignment = TextAlignment::Right;
    // The built-in picture is set as the default, so the header has a logo even if no other one is
    // assigned.
    logo.picture = DefaultHeaderLogo();
    h.addLine("ppLineHeader", Line::Horizontal, 0, 17.0, kFull).weightPt = 0.75;
    Memo& firma = sized(h.addMemo("ppMemoFirma", 0, 19.05, 76.2, 3.0), 7);
    firma.stretch = true;
    // The project labels stand in a region of their own, so that the growing memo beside them moves none.
    Region& project = h.addRegion("rgHeaderProjekt", 78.05, 19.05, kFull - 78.05, 13.3);
    // Positions measured from the top of the header. The loop subtracts the region's own top,
    // 19.05, because elements are placed relative to the region: 22.5 becomes 3.45.
    const double tops[] = {19.05, 22.5, 26.0, 29.37};
    const char* names[] = {"pplblBauvorhaben", "pplblBauteil", "pplblPosition", "pplblDatum"};
    for (int i = 0; i < 4; ++i)
        sized(project.addLabel(names[i], 0, tops[i] - 19.05, kFull - 78.05, 3.0), 7).autoSize = true;
}

// Builds the footer as columns starting at 0, 50 and 100, each opened by a short vertical stroke
// and holding two lines of text.
void addFooter(Report& r) {
    Band& f = r.footer();
    f.height = 9.79;
    f.addLine("ppLineFooter", Line::Horizontal, 0, 0, kFull);
    const double strokes[] = {0, 50, 100};
    for (int i = 0; i < 3; ++i)
        f.addLine(QStringLiteral("ppLineFooterStroke%1").arg(i + 1), Line::Vertical, strokes[i], 0, 3.0);
    sized(f.addLabel("pplblFooter1", 0, 3.5, 49, 2.8), 7);
    sized(f.addLabel("pplblFooter2", 0, 6.28, 49, 2.8), 7);
    sized(f.addLabel("pplblFooter3", 50, 3.5, 49, 2.8), 7);
    sized(f.addLabel("pplblFooter4", 50, 6.28, 49, 2.8), 7);
    sized(f.addRichText("pplblFooter5", 100, 3.44, 50, 2.9), 7);
    sized(f.addLabel("pplblFooter6", 100, 6.35, 50, 2.8), 7);
    // Takes the last 18 of the width, so it begins at 150, exactly where the third column ends.
    SystemVariable& counter = sized(f.addSystemVariable("ppSystemVariable2", kFull - 18, 3.44, 18, 2.6), 6);
    counter.alignment = TextAlignment::Right;
}

// Builds the tender text section: a heading, and below it a list bound to the part list pipeline.
// The list is a sub-report of its own, so the heading belongs to the unbound outer level and is
// not repeated per row.
void addTenderTexts(Container& body, Report& r) {
    SubReport& sub = body.addSubReport("ppSubAusschreibungstext", 0, 0, kFull, 1);
    // Hidden in the template; the section appears only once it is made visible.
    sub.visible = false;
    sized(sub.title(kHeadline + 1).addRichText("pplblAusschreibungstext", 0, 0, kFull, kHeadline), 10, true);
    SubReport& list = sub.detail(1).addSubReport("SubAusschreibungstextListe", 0, 0, kFull, 1);
    // The same pipeline feeds the part list section below. This one shows three of its six fields.
    Pipeline* p = r.pipeline("ppJITPipeStueckliste");
    list.pipeline = p;
    // The extra 1.5 makes room for the rule, which lies 0.5 below the captions.
    Band& t = list.title(kRow + 1.5);
    repeated(t.addLabel("pplblMatPos", 0, 0, 22, kRow));
    repeated(t.addLabel("pplblAnzahl", 22.2, 0, 34, kRow));
    repeated(t.addLabel("pplblBezeichnung", 57.15, 0, 110.1, kRow));
    repeated(t.addLine("ppLineAusschreibungstext", Line::Horizontal, 0, kRow + 0.5, kFull));
    Band& d = list.detail(kRow);
    stretching(d.addDataText("ppDBTextAusschreibungMatpos", p, "ppFieldMatpos", 0, 0, 17.2, kRow));
    stretching(d.addDataText("ppDBTextAusschreibungAnzahl", p, "ppFieldAnzahl", 23.3, 0, 17.2, kRow));
    stretching(d.addDataRichText("ppDBRichAusschreibungText", p, "ppFieldSchiene", 57.15, 0, 110.1, kRow));
}

// Builds the part list section in the same two levels as the tender texts, but with all six fields
// of the pipeline. It starts hidden too.
void addPartList(Container& body, Report& r) {
    SubReport& sub = body.addSubReport("ppSubStueckliste", 0, 1, kFull, 1);
    sub.visible = false;
    // Height for the heading and one line below it: 5.0 + 4.5 + 1 = 10.5, with the second line
    // ending at 10.0.
    Band& title = sub.title(kHeadline + kRow + 1);
    sized(title.addRichText("pplblStueckliste", 0, 0, kFull, kHeadline), 10, true);
    title.addLabel("pplblStkMengenbedarf", 0, kHeadline + 0.5, kFull, kRow);
    SubReport& list = sub.detail(1).addSubReport("SubStuecklisteListe", 0, 0, kFull, 1);
    Pipeline* p = r.pipeline("ppJITPipeStueckliste");
    list.pipeline = p;
    Band& t = list.title(kRow + 1.5);
    repeated(t.addLabel("pplblStkMatpos", 0, 0, 12, kRow));
    repeated(t.addLabel("pplblStkAnzahl", 13, 0, 15, kRow)).alignment = TextAlignment::Center;
    repeated(t.addLabel("pplblStkSchiene", 30, 0, 42, kRow));
    repeated(t.addLabel("pplblStkAnzahlSchrauben", 73, 0, 15, kRow)).alignment = TextAlignment::Center;
    repeated(t.addLabel("pplblStkSchraube", 90, 0, 39, kRow));
    repeated(t.addLabel("pplblStkPosition", 130, 0, 38, kRow));
    repeated(t.addLine("ppLineStueckliste", Line::Horizontal, 0, kRow + 0.5, kFull));
    Band& d = list.detail(kRow);
    struct Cell {
        const char* name;
        const char* field;
        double left, width;
        TextAlignment alignment;
    };
    // The cells are slightly narrower than their captions. The centred ones share the caption's
    // middle: 13 + 15 / 2 and 15 + 11 / 2 are both 20.5. Moving a caption therefore means moving
    // its cell as well.
    const Cell cells[] = {
        {"ppDBTextStkMatpos", "ppFieldMatpos", 0, 8, TextAlignment::Right},
        {"ppDBTextStkAnzahl", "ppFieldAnzahl", 15, 11, TextAlignment::Center},
        {"ppDBTextStkSchiene", "ppFieldSchiene", 31, 39, TextAlignment::Left},
        {"ppDBTextStkAnzahlSchrauben", "ppFieldAnzahl2", 75, 11, TextAlignment::Center},
        {"ppDBTextStkSchraube", "ppFieldSchraube", 91, 37, TextAlignment::Left},
        {"ppDBTextStkPosition", "ppFieldPosition", 130, 30, TextAlignment::Left},
    };
    for (const Cell& c : cells)
        stretching(d.addDataText(c.name, p, c.field, c.left, 0, c.width, kRow)).alignment = c.alignment;
}

// Builds the first part of the calculation: the table of inputs, and in its summary band whatever
// follows once after the last row, from the geometry picture to the load tables.
void addInputData(Container& statik, Report& r) {
    SubReport& sub = statik.addSubReport("SubNEingabedaten", 0, 0, kFull, 1);
    Pipeline* input = r.pipeline("ppJITPipeEingabedaten");
    sub.pipeline = input;
    sized(sub.title(kHeadline + 1).addLabel("pplblEingabedaten", 0, 0, kFull, kHeadline), 10, true);
    Band& d = sub.detail(kRow);
    stretching(d.addDataRichText("ppDBRichEingabe1", input, "ppFieldEingabe1", 0, 0, 48.7, kRow));
    stretching(d.addDataRichText("ppDBRichEingabe2", input, "ppFieldEingabe2", 51.1, 0, 117.7, kRow));

    // Everything below hangs in this band, so it is placed after the input rows. The picture ends
    // at 91 and the sub-reports start at 92.
    Band& s = sub.summary(99);
    s.addImage("imgGeometrie", 0, 1, 168, 90);
    double top = 92;
    // The increment after use gives each following sub-report the next position, 92 to 96 in this
    // function. They lie within the band's height of 99.
    SubReport& result = s.addSubReport("SubGesamterg", 0, top++, kFull, 1);
    result.pipeline = r.pipeline("ppJITPipeGesamterg");
    stretching(result.detail(kRow).addDataRichText("ppDBRichGesamterg", result.pipeline, "ppFieldGesamterg1",
                                                   0, 0, 160.3, kRow));

    SubReport& pictures = s.addSubReport("SubBracket2DGrafik", 0, top++, kFull, 1);
    // Room for two pictures of 100 with a gap of 1.3 between them, 201.3 in total.
    Band& pd = pictures.detail(202);
    pd.addImage("ppBracket2DImageOben", 0, 0, 167.5, 100);
    pd.addImage("ppBracket2DImageSeite", 0, 101.3, 167.5, 100);

    SubReport& bracket = s.addSubReport("SubBracketEingabe", 0, top++, kFull, 1);
    Pipeline* bp = r.pipeline("ppJITPipeBracketEingabe");
    bracket.pipeline = bp;
    sized(bracket.title(kHeadline + 1).addLabel("pplblEingabedatenBracket", 0, 0, kFull, kHeadline), 10,
          true);
    Band& bd = bracket.detail(kRow);
    const GridColumn bracketCells[] = {{0, 50}, {50, 110}, {120, 40}};
    // Element and field share one name here, because the pipeline's fields are already called
    // SubBracketEingabe_F1 to _F3.
    for (int i = 0; i < 3; ++i)
        stretching(bd.addDataRichText(bp->fieldNames().at(i), bp, bp->fieldNames().at(i),
                                      bracketCells[i].left, 0, bracketCells[i].width, kRow));

    SubReport& bolts = s.addSubReport("SubBracketEingabeSchrauben", 0, top++, kFull, 1);
    Pipeline* sp = r.pipeline("ppJITPipeBracketEingabeSchrauben");
    bolts.pipeline = sp;
    // The first caption wraps within its column; the distance caption ends where its right-aligned cells do.
    Band& bt = bolts.title(kRow + 1);
    repeated(stretching(bt.addLabel("pplblBracketSchraubeHeaderSpalte0", 0, 0, 49, kRow)));
    repeated(bt.addLabel("pplblBracketSchraubeHeaderSpalte1", 50, 0, 20, kRow));
    // The caption ends at 87.6 + 12.4 = 100, as does the cell below it with 80 + 20.
    repeated(bt.addLabel("pplblBracketSchraubeHeaderSpalte2", 87.6, 0, 12.4, kRow)).alignment =
        TextAlignment::Right;
    Band& bsd = bolts.detail(kRow);
    bsd.addDataRichText("SubBracketEingabeSchrauben_F1", sp, "ppFieldEingabe1", 50, 0, 20, kRow);
    bsd.addDataRichText("SubBracketEingabeSchrauben_F2", sp, "ppFieldEingabe2", 80, 0, 20, kRow);

    // Groups the static and the fatigue load table under one heading. The band itself has no
    // pipeline; each table brings its own.
    SubReport& loads = s.addSubReport("SubLasten", 0, top++, kFull, 1);
    sized(loads.title(kHeadline + 1).addLabel("SubLasten_Headline", 0, 0, kFull, kHeadline), 10, true);
    Band& ld = loads.detail(7);
    ld.keepWithPrevious = true; // the note under the tables
    // Five captions call for the six fields of ppJITPipeLasten, the sixth being the marker.
    addLoadTable(ld, 0,
                 {"SubLastpunkte",
                  r.pipeline("ppJITPipeLasten"),
                  {},
                  "rtLastpunkteHeadline",
                  "rich",
                  "SubLastpunkte_H",
                  5,
                  false});
    // The fatigue table's caption 1 mm apart from the last row of the static table above it.
    addLoadTable(ld, 1,
                 {"SubDynLastpunkte",
                  r.pipeline("plDynamischeBeanspruchungLasten"),
                  {},
                  "DynamischeBeanspruchungLasten_Headline",
                  "label",
                  "DynamischeBeanspruchungLasten_H",
                  4,
                  false,
                  1.0});
    // Placed after both tables, at 2.5, and free to grow if the note takes more lines.
    sized(ld.addRichText("rtLastenSummary", 0, 2.5, kFull, 4), 8).stretch = true;
}

// Adds the bracket's actions, its load tables and its load picture. top is a reference: each
// sub-report takes the current value and moves it on, so the next builder continues where this one
// stops.
void addBracketParts(Container& statik, Report& r, double& top) {
    SubReport& actions = statik.addSubReport("SubBracketEinwirkung", 0, top++, kFull, 1);
    Pipeline* ap = r.pipeline("ppJITPipeBracketEinwirkung");
    actions.pipeline = ap;
    sized(actions.title(kHeadline + 1).addLabel("SubBracketEinwirkung_Headline", 0, 0, kFull, kHeadline), 10,
          true);
    Band& ad = actions.detail(kRow);
    // Three equal columns of 50, starting at 0, 50 and 100.
    for (int i = 0; i < 3; ++i)
        stretching(
            ad.addDataRichText(ap->fieldNames().at(i), ap, ap->fieldNames().at(i), 50.0 * i, 0, 50, kRow));

    SubReport& loads = statik.addSubReport("SubBracketLasten", 0, top++, kFull, 1);
    sized(loads.title(kHeadline + 1).addLabel("SubBracketLasten_Headline", 0, 0, kFull, kHeadline), 10, true);
    Band& ld = loads.detail(6);
    ld.keepWithPrevious = true;
    // A further level between the heading and the two tables, with a caption and a note of its
    // own. The memo added at the end belongs to the outer level and so comes after both tables and
    // their note.
    SubReport& points = ld.addSubReport("SubBracketLastpunkte", 0, 0, kFull, 1);
    sized(points.title(kHeadline + 1).addRichText("rtBracketLasten", 0, 0, kFull, kHeadline), 10, true);
    Band& pd = points.detail(7);
    pd.keepWithPrevious = true;
    addLoadTable(pd, 0,
                 {"SubBracketLasten1",
                  r.pipeline("ppJITPipeBracketLasten1"),
                  {},
                  "rtBracketLasten1",
                  "rich",
                  "rtBracketLastpunkte1_H",
                  5,
                  false});
    addLoadTable(pd, 1,
                 {"SubBracketLasten2",
                  r.pipeline("ppJITPipeBracketLasten2"),
                  {},
                  "rtBracketLasten2",
                  "rich",
                  "rtBracketLastpunkte2_H",
                  5,
                  false});
    sized(pd.addRichText("rtBracketLastenSummary", 0, 2.5, kFull, 4), 8).stretch = true;
    stretching(sized(ld.addMemo("SubBracketLasten_M1", 0, 1.5, kFull, 4), 8));

    SubReport& picture = statik.addSubReport("SubBracketLastpunkteGrafik", 0, top++, kFull, 1);
    picture.detail(61).addImage("ppBracketLastpunkte", 0, 0, 167.5, 60);
}

// Adds the anchor loads: two static tables with a shared note, then the fatigue table with its
// own.
void addAnchorLoads(Container& statik, Report& r, double& top) {
    SubReport& sub = statik.addSubReport("SubAnkerLasten", 0, top++, kFull, 1);
    // The heading names the design method and may take two lines.
    stretching(sized(sub.title(kHeadline + 1).addRichText("AnkerLasten_Headline", 0, 0, kFull, kHeadline), 10,
                     true));
    Band& d = sub.detail(3);
    SubReport& tables = d.addSubReport("SubNAnkerlasten", 0, 0, kFull, 1);
    sized(tables.title(kHeadline + 1).addRichText("SubNAnkerlasten_Headline", 0, 0, kFull, kHeadline), 10,
          true);
    Band& td = tables.detail(7);
    td.keepWithPrevious = true;
    // The anchor tables name their title bands explicitly and use the shifted fifth column, unlike
    // the other load tables.
    addLoadTable(td, 0,
                 {"SubAnkerlastpunkte1", r.pipeline("ppJITPipeAnkerlasten1"), "ptlbndAnkerlasten1",
                  "rtAnkerlastpunkte1", "rich", "rtAnkerlasten1_H", 5, true});
    addLoadTable(td, 1,
                 {"SubAnkerlastpunkte2", r.pipeline("ppJITPipeAnkerlasten2"), "ptlbndAnkerlasten2",
                  "rtAnkerlastpunkte2", "rich", "rtAnkerlasten2_H", 5, true});
    sized(td.addRichText("rtAnkerlastenSummary", 0, 2.5, kFull, 4), 8).stretch = true;
    // The returned sub-report is kept because the note goes into its summary band, which ties the
    // note to the fatigue table instead of the surrounding section.
    SubReport& fatigue = addLoadTable(d, 1,
                                      {"SubDynAnkerLastPunkte",
                                       r.pipeline("plDynamischeBeanspruchungAnker"),
                                       {},
                                       "DynamischeBeanspruchungAnker_Headline",
                                       "rich",
                                       "DynamischeBeanspruchungAnker_H",
                                       4,
                                       false});
    Band& note = fatigue.summary(5);
    note.keepWithPrevious = true;
    sized(note.addRichText("rtDynAnkerLasten", 0, 0.5, kFull, 4), 8).stretch = true;
}

// Builds the detailed checks as four nested levels, each placed in the detail band of the one
// above and bound to the next check pipeline. This nesting mirrors the master links from
// addPipelines; if the two disagree, rows would no longer match their parent. The fatigue results
// follow as a separate tree with two levels.
void addChecks(Container& statik, Report& r, double& top) {
    Pipeline* p1 = r.pipeline("ppJITPipeNachweis1");
    Pipeline* p2 = r.pipeline("ppJITPipeNachweis2");
    Pipeline* p3 = r.pipeline("ppJITPipeNachweis3");
    Pipeline* p4 = r.pipeline("ppJITPipeNachweis4");
    SubReport& l1 = statik.addSubReport("SubNachweise", 0, top++, kFull, 1);
    l1.pipeline = p1;
    // Every heading of the tree keeps with the row below it.
    Band& d1 = l1.detail(kHeadline + 1);
    d1.keepWithNext = true;
    stretching(d1.addDataRichText("ppDBRichNachweis1", p1, "Text", 0, 0, 160.1, kHeadline));
    // Starts directly below the heading text, at the height of that text. The deeper levels are
    // placed the same way with kRow.
    SubReport& l2 = d1.addSubReport("SubNachweise2", 0, kHeadline, kFull, 1);
    l2.pipeline = p2;
    Band& d2 = l2.detail(kRow + 1);
    d2.keepWithNext = true;
    // A group without a title (the combined section's) leaves no blank line.
    stretching(d2.addDataText("ppDBMemoNachweis2", p2, "Text", 0, 0, kFull, kRow)).collapseWhenEmpty = true;
    SubReport& l3 = d2.addSubReport("SubNachweise3", 0, kRow, kFull, 1);
    l3.pipeline = p3;
    Band& d3 = l3.detail(kRow + 1); // a check's title row with its verdict
    d3.keepWithNext = true;
    // Title and verdict share a region that grows with the title, so a check title of several
    // lines and its verdict are handled as one unit.
    Region& region = stretching(d3.addRegion("rgNachweis3", 0, 0, kFull, kRow));
    stretching(region.addDataText("ppDBTextNachweis3", p3, "Text", 10, 0, 130, kRow));
    region.addDataText("ppDBTextNachweis3IsOK", p3, "IsOK", 141.8, 0, 25.4, kRow).alignment =
        TextAlignment::Right;
    SubReport& l4 = d3.addSubReport("SubNachweise4", 0, kRow, kFull, 1);
    l4.pipeline = p4;
    Band& d4 = l4.detail(kRow);
    // The symbol cell reaches to 159.80 while the formula starts at 35. A row that has text in
    // this cell alone can therefore run across nearly the whole width before it wraps.
    stretching(d4.addDataRichText("ppDBRichNachweis4Symbol", p4, "RTFFormel1", 10.05, 0, 149.75, kRow));
    stretching(d4.addDataRichText("ppDBRichNachweis4Formel", p4, "RTFFormel2", 35, 0, 125, kRow));

    SubReport& dyn = statik.addSubReport("SubDynamischeBeanspruchung", 0, top++, kFull, 1);
    dyn.title(kHeadline + 1).addRichText("DynamischeBeanspruchung_H1", 0, 0, kFull, kHeadline);
    // An unbound band that merely carries the list of headlines, so the section title above stands
    // once and apart from the rows.
    Band& dd = dyn.detail(2);
    SubReport& heads = dd.addSubReport("SubDynamischeBeanspruchungHeadline", 0, 0, kFull, 1);
    Pipeline* hp = r.pipeline("plDynamischeBeanspruchungHeadline");
    heads.pipeline = hp;
    Band& hd = heads.detail(kRow + 1);
    hd.keepWithNext = true;
    stretching(hd.addDataRichText("ppDBRichDynamischeBeanspruchungH2", hp, "H2", 10.05, 0, 158, kRow));
    SubReport& rows = hd.addSubReport("SubDynamischeBeanspruchungZeilen", 0, kRow, kFull, 1);
    Pipeline* rp = r.pipeline("plDynamischeBeanspruchung");
    rows.pipeline = rp;
    Band& rd = rows.detail(kRow);
    stretching(rd.addDataRichText("ppDBRichDynamischeBeanspruchungF1", rp, "F1", 10.05, 0, 149.75, kRow));
    stretching(rd.addDataRichText("ppDBRichDynamischeBeanspruchungF2", rp, "F2", 34.9, 0, 125, kRow));
}

// Builds the short form of the checks, one line per check under a group heading, and after it the
// short fatigue table.
void addShortChecks(Container& statik, Report& r, double& top) {
    SubReport& sub = statik.addSubReport("SubNachweiseKurz", 0, top++, kFull, 1);
    sized(sub.title(kHeadline + 1).addLabel("pplblMassgebendeNachweise", 0, 0, kFull, kHeadline), 10, true);
    Band& d = sub.detail(2);
    SubReport& groups = d.addSubReport("SubNachweiseKurz1", 0, 0, kFull, 1);
    Pipeline* gp = r.pipeline("ppJITPipeNachweisKurz1");
    groups.pipeline = gp;
    Band& gd = groups.detail(kRow + 1);
    gd.keepWithNext = true;
    sized(gd.addDataText("ppDBTextNachweisKurz1Text", gp, "Text", 0, 0, 60.1, kRow), 10, true);
    // The group's utilisation ends at 79.6, close to the right edge of the row values at 65 + 15 =
    // 80, so the figures line up below it.
    sized(gd.addDataText("ppDBTextNachweisKurz1Auslastung", gp, "Auslastung", 60, 0, 19.6, kRow), 10, true)
        .alignment = TextAlignment::Right;
    SubReport& rows = gd.addSubReport("SubNachweiseKurz2", 0, kRow, kFull, 1);
    Pipeline* rp = r.pipeline("ppJITPipeNachweisKurz2");
    rows.pipeline = rp;
    Band& rd = rows.detail(kRow);
    stretching(rd.addDataText("ppDBTextNachweisKurz2Text", rp, "Text", 0, 0, 60, kRow));
    rd.addDataText("ppDBTextNachweisKurz2Auslastung", rp, "Auslastung", 65, 0, 15, kRow).alignment =
        TextAlignment::Right;
    stretching(rd.addDataRichText("ppDBRichNachweisKurz2Formel", rp, "RTFFormel", 85, 0, 80, kRow));

    // The fatigue headline prints without rows too (a section of its headline only), as in the full report.
    SubReport& fatigue = statik.addSubReport("SubDynamischeBeanspruchungKurz", 0, top++, kFull, 1);
    sized(fatigue.title(kHeadline + 1).addLabel("DynamischeBeanspruchungKurz_H1", 0, 0, kFull, kHeadline), 10,
          true);
    // The bound rows sit one level deeper than the headline, since the outer sub-report has no
    // pipeline of its own.
    SubReport& fatigueRows =
        fatigue.detail(1).addSubReport("SubDynamischeBeanspruchungKurzZeilen", 0, 0, kFull, 1);
    Pipeline* fp = r.pipeline("plDynamischeBeanspruchungKurz");
    fatigueRows.pipeline = fp;
    Band& fd = fatigueRows.detail(kRow);
    // The five columns adjoin without gaps, each starting where the previous one ends, up to
    // 154.9. Their fields are taken by position, F1 to F5.
    const GridColumn cells[] = {{0, 60}, {60, 30}, {90, 30}, {120, 5}, {125, 29.9}};
    for (int i = 0; i < 5; ++i)
        stretching(fd.addDataRichText(QStringLiteral("DynamischeBeanspruchungKurz_F%1").arg(i + 1), fp,
                                      fp->fieldNames().at(i), cells[i].left, 0, cells[i].width, kRow));
}

// Adds the closing summary: heading and memo in the title band, then one bulleted line per note.
void addSummary(Container& statik, Report& r, double& top) {
    SubReport& sub = statik.addSubReport("SubNZusammenfassung", 0, top++, kFull, 1);
    Pipeline* p = r.pipeline("ppJITPipeHinweise");
    sub.pipeline = p;
    Band& t = sub.title(kHeadline + kRow + 1.5);
    sized(t.addLabel("pplblZusammenfassung", 0, 0, kFull, kHeadline), 10, true);
    stretching(t.addMemo("ppMemoZusammenfassung", 0, kHeadline + 0.5, kFull, kRow));
    Band& d = sub.detail(kRow);
    // The first argument is just the element's name; the visible text is the bullet character set
    // here. The note starts at 4, so its wrapped lines stay clear of the bullet.
    d.addLabel("pplblHinweisBullet", 0, 0, 4, kRow).caption = QString(QChar(0x2022));
    stretching(d.addDataRichText("ppDBRichHinweis", p, "ppFieldHinweis", 4, 0, 164, kRow));
}

} // namespace
} // namespace report

// Assembles the whole template and hands ownership to the caller. No rows are filled in here.
std::unique_ptr<report::Report> CreateReportMainLayout() {
    using namespace report;
    auto r = std::make_unique<Report>();
    // Has to come first, because the builders below fetch their pipelines by name and store the
    // pointers.
    addPipelines(*r);
    addHeader(*r);
    addFooter(*r);
    // One band carries the three sections at 0, 1 and 2, each 1 high, which gives the height of 3.
    Band& body = r->body().detail(3, "ppDetailBand");
    addTenderTexts(body, *r);
    addPartList(body, *r);
    SubReport& statik = body.addSubReport("SubStatik", 0, 2, kFull, 1);
    // Hidden like the two sections before it, so a freshly created report shows none of its body
    // sections.
    statik.visible = false;
    // The sub-reports of the calculation occupy the positions 0 to 9 in this band, so one more
    // section also needs more height here.
    Band& parts = statik.detail(10);
    addInputData(parts, *r);
    // Starts at 1 because the input data sub-report already stands at 0. The calls below advance
    // it, ending at 10, and swapping two of them swaps the sections on the page.
    double top = 1;
    addBracketParts(parts, *r, top);
    addAnchorLoads(parts, *r, top);
    addChecks(parts, *r, top);
    addShortChecks(parts, *r, top);
    addSummary(parts, *r, top);
    return r;
}

QString BuiltInLogoFile() {
    // Registers the embedded resources before the path is given out; the ":/" path can only be
    // opened once they are registered.
    initReportResources();
    return QStringLiteral(":/reports/IMAGE_LOGO_BRAKVIK.jpg");
}

// Loads the picture on each call. The header builder uses it for every new layout.
report::Picture DefaultHeaderLogo() {
    return report::Picture::fromFile(BuiltInLogoFile());
}
