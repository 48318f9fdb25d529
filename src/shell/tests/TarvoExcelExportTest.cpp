// The spreadsheet export: workbooks written into a temporary folder and read back from their XML parts.
#include "shell/ZRBTarvoExcelExport.h"

#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculation.h"
#include "calculation/PreCalculationServices.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "catalog/DBScrewConnection.h"
#include "foundation/DisplayUnits.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DelphiFormat.h"
#include "platform/Exception.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <map>
#include <stdexcept>

namespace {

// The model has two length types with separate unit enums. mm() makes the kind used for thickness,
// edge and embedment, xmm() the kind used for channel length and bolt positions.
LengthRecord mm(double v) {
    return {v, lu_mm};
}
XLengthRecord xmm(double v) {
    return {v, OwnCustomUnits::lu_mm};
}
ForceRecord kN(double v) {
    return {v, fu_kN};
}

// One part of a written workbook, through the unzip command.
QByteArray zipPart(const QString& aFile, const QString& aPart) {
    // With -p unzip writes the part to standard output, so nothing is unpacked to disk. A part
    // that does not exist gives empty output, which the readers below see as a document without
    // elements.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), aFile, aPart});
    // Also false when the unzip command cannot be started, so a machine without it fails here and
    // not just in the comparisons that follow.
    EXPECT_TRUE(unzip.waitForFinished(20000));
    return unzip.readAllStandardOutput();
}

// The text of a string item: "_xHHHH_" escapes of control characters decoded.
QString unescapeControls(QString aText) {
    static const QRegularExpression code(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QRegularExpressionMatch m;
    // Each pass replaces the first escape and searches again from the start: "_x000D_" becomes the
    // single character 13. The expected texts with \r\n are compared after this decoding.
    while ((m = code.match(aText)).hasMatch())
        aText.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toUShort(nullptr, 16)));
    return aText;
}

// What the tests need of one worksheet, collected in a single pass by TWorkbookReader::Sheet.
struct TSheet {
    std::map<std::pair<int, int>, QString> Cells; // (row, column), 1-based
    QStringList CellTypes;                        // the t attribute of every cell with a value
    QStringList Merges;
    QString Header, Footer;
    bool Landscape = false;
    QString FitWidth, FitHeight;
    bool FitToPage = false;
    // The highest row number found, not a count of the rows.
    int Rows = 0;
    std::map<int, double> Heights; // row -> height in points

    // A cell that was not written gives a null string, which compares equal to "". Empty remarks
    // can therefore be expected as "" whether or not the cell exists.
    QString Cell(int aRow, int aColumn) const {
        auto it = Cells.find({aRow, aColumn});
        return it == Cells.end() ? QString() : it->second;
    }
    QStringList Row(int aRow) const {
        QStringList out;
        // Fourteen columns, A to N, as in the heading row; the fixed length lets a whole row be
        // compared with one list.
        for (int c = 1; c <= 14; ++c)
            out << Cell(aRow, c);
        return out;
    }
};

// Splits a reference into (row, column), reading the letters as a number in base 26 with A = 1:
// "N1" gives (1, 14) and "AB12" gives (12, 28), since 1 * 26 + 2 = 28. Capital letters are
// assumed.
std::pair<int, int> cellRef(const QString& aRef) {
    int col = 0, i = 0;
    while (i < aRef.size() && aRef.at(i).isLetter())
        col = col * 26 + (aRef.at(i++).unicode() - 'A' + 1);
    return {aRef.mid(i).toInt(), col};
}

// Loads the shared strings and sheet names once; Sheet() then parses one worksheet per call and
// resolves its string indexes against that list.
class TWorkbookReader {
public:
    explicit TWorkbookReader(const QString& aFile) : FFile(aFile) {
        QXmlStreamReader shared(zipPart(aFile, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        while (!shared.atEnd()) {
            shared.readNext();
            // One string item can hold several text runs, so the runs are joined between the start
            // and the end of si. Each si adds exactly one entry, even an empty one, because cells
            // refer to the strings by position.
            if (shared.isStartElement() && shared.name() == u"si") current.clear();
            if (shared.isStartElement() && shared.name() == u"t") current += shared.readElementText();
            if (shared.isEndElement() && shared.name() == u"si") FStrings << unescapeControls(current);
        }
        QXmlStreamReader book(zipPart(aFile, QStringLiteral("xl/workbook.xml")));
        while (!book.atEnd())
            if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet")
                SheetNames << book.attributes().value(QStringLiteral("name")).toString();
    }

    QStringList SheetNames;

    // aIndex counts from 0 while the part names count from 1, so Sheet(0) reads sheet1.xml.
    TSheet Sheet(int aIndex) const {
        TSheet s;
        QXmlStreamReader x(zipPart(FFile, QStringLiteral("xl/worksheets/sheet%1.xml").arg(aIndex + 1)));
        // ref and type are set at the c element and used at the v nested in it, so they have to
        // outlive one turn of the loop.
        std::pair<int, int> ref;
        QString type;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement()) continue;
            const auto n = x.name();
            const auto a = x.attributes();
            if (n == u"row") {
                const int r = a.value(QStringLiteral("r")).toInt();
                s.Rows = std::max(s.Rows, r);
                // A row without an ht attribute gives 0, which the tests read as the default
                // height.
                s.Heights[r] = a.value(QStringLiteral("ht")).toDouble();
            } else if (n == u"c") {
                ref = cellRef(a.value(QStringLiteral("r")).toString());
                type = a.value(QStringLiteral("t")).toString();
            } else if (n == u"v") {
                const QString v = x.readElementText();
                s.CellTypes << type;
                // Type "s" means that the value is an index into the shared strings; other values
                // are kept as written. An index outside the list gives an empty string.
                s.Cells[ref] = type == u"s" ? FStrings.value(v.toInt()) : v;
            } else if (n == u"mergeCell")
                s.Merges << a.value(QStringLiteral("ref")).toString();
            else if (n == u"pageSetup") {
                s.Landscape = a.value(QStringLiteral("orientation")) == u"landscape";
                // The format's default for a missing fitToWidth is 1, so it is filled in here.
                // fitToHeight below stays as written, because the tests want an explicit 0.
                s.FitWidth = a.hasAttribute(QStringLiteral("fitToWidth"))
                                 ? a.value(QStringLiteral("fitToWidth")).toString()
                                 : QStringLiteral("1");
                s.FitHeight = a.value(QStringLiteral("fitToHeight")).toString();
            } else if (n == u"pageSetUpPr")
                s.FitToPage = a.value(QStringLiteral("fitToPage")) == u"1";
            else if (n == u"oddHeader")
                s.Header = x.readElementText();
            else if (n == u"oddFooter")
                s.Footer = x.readElementText();
        }
        return s;
    }

private:
    QString FFile;
    QStringList FStrings;
};

class TarvoExcelExport : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixed separators keep expected texts such as "12.5" independent of the machine's locale.
        platform::FormatSettings::setCurrent({u'.', u','});
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>(),
                                         std::make_shared<TPreCalculationBoltLengthServices>());
        ApplyProductModeDisplayUnits(pmEurope);
        ASSERT_TRUE(dir.isValid());

        // The ids tie the catalog together: rail 7 is named by the length entry and by the
        // connection to bolt 8.
        rail = rails.NewItem();
        rail->SetID(7);
        rail->SetBezeichnung(QStringLiteral("ZRB 38/17"));
        // The data sets have different types, so the list names their common base explicitly. Each
        // design code reads its own set, which is why all of them are filled.
        for (TCustomDBRailData_EU* d :
             std::initializer_list<TCustomDBRailData_EU*>{rail->CEN(), rail->HK(), rail->EN1992_4()}) {
            d->Sethef(150);
            d->Setminhef(60);
            d->Setmaxhef(150);
        }
        for (TDBRailData_US* d : {rail->US_metrisch(), rail->CA()}) {
            d->Sethef(150);
            d->Setminhef(60);
            d->Setmaxhef(150);
        }
        // The imperial set is in inches, so 6 stands where the others have 150 mm.
        rail->US_imperial()->Sethef(6);
        TDBRailsLength* length = lengths.NewItem();
        length->SetIDRail(7);
        // Matches the standard length of 1050 that add() gives its positions; the imperial value
        // is entered separately in inches.
        length->SetLaenge(1050);
        length->SetLaengeInch(42);
        length->SetAnzahlAnker(5);

        // The addition in parentheses is there to be cut off: RowTextsPerLoadArrangement checks
        // that it does not reach the sheet.
        bolt = newBolt(8, QStringLiteral("ZRS M12 (hammer head)"));
        // Without this connection the bolt column shows "?", as
        // MissingCatalogEntriesAndConnections demonstrates with a second bolt.
        connections.AddConnection(7, 8);
        setCatalogMode(pmEurope);

        project.FBauvorhaben = QStringLiteral("Harbour Hall");
        project.FBearbeiter = QStringLiteral("J. Doe");
    }
    void TearDown() override {
        // The hook outlives a single test and may hold a reference to a local variable of the
        // test, so it is cleared first.
        tarvoexport_testing::setRowHook({});
        project.Positions().Clear();
        dmZRB.reset();
        platform::SettingsStore::install(nullptr, nullptr);
        // The display units are global, so tests that switch to inches or centimetres must not
        // pass them on to the next one.
        ApplyProductModeDisplayUnits(pmEurope);
    }

    TDBScrew* newBolt(int32_t aId, const QString& aName) {
        TDBScrew* s = screws.NewItem();
        s->SetID(aId);
        s->SetBezeichnung(aName);
        s->SetDurchmesser(QStringLiteral("M12"));
        // The casts bring the different data types to one base. The length is 100 mm in these sets
        // and 4 inches in the imperial one below.
        for (TDBScrewData_Custom* d :
             {static_cast<TDBScrewData_Custom*>(s->CEN()), static_cast<TDBScrewData_Custom*>(s->HK()),
              static_cast<TDBScrewData_Custom*>(s->EN1992_4()),
              static_cast<TDBScrewData_Custom*>(s->US_metrisch()),
              static_cast<TDBScrewData_Custom*>(s->CA())})
            d->SetLaenge(100);
        s->US_imperial()->SetLaenge(4);
        return s;
    }

    // The three lists are switched together, so that rails, bolts and their connections are looked
    // up under the same design code.
    void setCatalogMode(TProductMode m) {
        rails.SetProductMode(m);
        screws.SetProductMode(m);
        connections.SetProductMode(m);
    }

    // A position of the design code with design loads, the fixture's channel and bolt and a single load.
    TZRBPosition& add(TProductMode aMode, const QString& aNumber, TLoadType aType = ltSingle,
                      TChannelPosition aPosition = cpDecke) {
        TZRBPosition& p = *project.Positions().NewPosition(aMode);
        p.FNumber = aNumber;
        // Without this flag a metric position is left out of the export, and an imperial one is
        // listed with dashes for its loads.
        p.Loads().FBemessungslasten = true;
        // Set before the caller fills in loads, because the load type decides which list the
        // position has; a pair needs TLoadPair for its distance.
        p.Loads().SetLoadType(aType);
        p.Geometry().FChannelPosition = aPosition;
        p.Geometry().FBetonDicke = mm(200);
        p.Geometry().FHasC1_1 = true;
        p.Geometry().FC1_1Schiene = mm(150);
        p.Material().FBetonguete = bgC30_37;
        p.Material().FGerissen = true;
        // Channel and bolt are referred to by GUID, so a test can break the reference by writing
        // another string.
        p.Channel().FTyp = rail->GUID();
        p.Channel().FScrew = bolt->GUID();
        p.Channel().FLaenge = xmm(1050);
        p.Channel().FChannelLength = clStandard;
        return p;
    }
    // Replaces the bolt positions by the given ones in mm. The sheet shows the gaps between them:
    // 100, 250 and 600 give 150 and 350.
    static void bolts(TZRBPosition& p, std::initializer_list<double> aXmm) {
        TBracketScrewPositionList& list = p.Bracket().ScrewPositions();
        list.Clear();
        for (double x : aXmm)
            list.NewItem()->Fx = xmm(x);
    }

    // Uses the same file name on each call, so a second save replaces the first. The exporter gets
    // pointers to the fixture's lists and project and lives just for this call.
    QString save() {
        const QString file = dir.filePath(QStringLiteral("schedule.xlsx"));
        TZRBTarvoExcelExport e;
        e.SetProject(&project);
        e.SetDBRails(&rails);
        e.SetDBSCrews(&screws);
        e.SetDBRailsLength(&lengths);
        e.SetDBScrewConnections(&connections);
        e.SaveToFile(file);
        return file;
    }

    std::unique_ptr<TdmZRB> dmZRB;
    QTemporaryDir dir;
    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    TDBScrewslist screws;
    TDBScrewConnectionlist connections;
    TDBRail* rail = nullptr;
    TDBScrew* bolt = nullptr;
    TProject project;
};

TEST_F(TarvoExcelExport, LayoutOfBothSheets) {
    // The ampersand is plain text in the cell but starts a code in headers and footers, where it
    // has to be doubled; both forms are checked below.
    project.FBauvorhaben = QStringLiteral("A & B");
    TWorkbookReader book(save());
    EXPECT_EQ(book.SheetNames,
              QStringList({QStringLiteral("ZRB (metric)"), QStringLiteral("ZRB (imperial)")}));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TSheet s = book.Sheet(i);
        // The title in row 1 spans the fourteen columns.
        EXPECT_EQ(s.Merges, QStringList{QStringLiteral("A1:N1")});
        EXPECT_TRUE(s.Landscape);
        EXPECT_TRUE(s.FitToPage);
        EXPECT_EQ(s.FitWidth, "1");
        // 0 leaves the number of pages in height open, so a long list is fitted to the page width
        // alone.
        EXPECT_EQ(s.FitHeight, "0");
        EXPECT_EQ(s.Cell(1, 1), "A & B");
        // The project has no positions, so both sheets consist of the title and the heading row.
        EXPECT_EQ(s.Rows, 2);
        EXPECT_EQ(s.Header, "&LProject Name: A && B\nResposible: J. Doe&CBRAKVIK Calculations&R" +
                                TZRBTarvoExcelExport::CompanyName());
        EXPECT_TRUE(
            s.Footer.startsWith("&LThese BRAKVIK anchor channel calculations are confidential and intended "
                                "solely\nfor the project design team.&C" +
                                TZRBTarvoExcelExport::CompanyAddress() + "&R"))
            << s.Footer.toStdString();
        EXPECT_TRUE(s.Footer.endsWith(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)));
        // Values are written as shared strings throughout, so the spreadsheet program does not
        // reformat them as numbers.
        for (const QString& t : s.CellTypes)
            EXPECT_EQ(t, "s");
    }
    EXPECT_EQ(book.Sheet(0).Row(2),
              QStringList({"Item #", "Embed Type", "Location", "Factored\r\nDL (kN)", "Factored\r\nWL (kN)",
                           "Factored\r\nLateral (kN)", "Slab\r\nthickness\r\n(mm)", "f'c (MPa)",
                           "Edge\r\ndistance\r\n(mm)", "Bolt\r\nspacing\r\n(mm)", "Channel Type", "Bolt Type",
                           "Total # of\r\nT-bolts", "Remarks"}));
    // The same headings as on the metric sheet apart from the units: lbf, in and psi instead of
    // kN, mm and MPa.
    EXPECT_EQ(book.Sheet(1).Row(2),
              QStringList({"Item #", "Embed Type", "Location", "Factored\r\nDL (lbf)", "Factored\r\nWL (lbf)",
                           "Factored\r\nLateral (lbf)", "Slab\r\nthickness\r\n(in)", "f'c (psi)",
                           "Edge\r\ndistance\r\n(in)", "Bolt\r\nspacing\r\n(in)", "Channel Type", "Bolt Type",
                           "Total # of\r\nT-bolts", "Remarks"}));
}

TEST_F(TarvoExcelExport, HeaderTextStaysWithinTheFormatsLimit) {
    // 300 ampersands become 600 characters when doubled, far beyond the limit of 255. The centre
    // and right sections with their codes and the "&L" take 8 + 7 + 2 = 17, so at most 238
    // characters, or 119 pairs, are left for the text.
    const QString text = TZRBTarvoExcelExport::HeaderFooterText(QString(300, u'&'), QStringLiteral("centre"),
                                                                QStringLiteral("right"));
    EXPECT_LE(text.size(), 255);
    EXPECT_TRUE(text.startsWith("&L&&"));
    EXPECT_TRUE(text.endsWith("&Ccentre&Rright"));
    // Between the codes only doubled ampersands.
    const QString left = text.mid(2, text.indexOf(QStringLiteral("&Ccentre")) - 2);
    EXPECT_EQ(left.size() % 2, 0);
    EXPECT_EQ(left, QString(left.size(), u'&'));

    // The same through a saved workbook, where the long name stands behind a fixed label and the
    // name of the person in charge follows it.
    project.FBauvorhaben = QString(300, u'&');
    TWorkbookReader book(save()); // the export succeeds
    const QString header = book.Sheet(0).Header;
    EXPECT_LE(header.size(), 255);
    ASSERT_TRUE(header.startsWith("&LProject Name: &&"));
    const int centre = header.indexOf(QStringLiteral("&CBRAKVIK Calculations&R"));
    ASSERT_GT(centre, 0);
    QString exported = header.mid(2, centre - 2);
    // remove() changes exported itself: once the pairs are gone, a remaining ampersand would be a
    // split one.
    EXPECT_FALSE(exported.remove(QStringLiteral("&&")).contains(u'&'));
}

TEST_F(TarvoExcelExport, RowTextsPerLoadArrangement) {
    TZRBPosition& single = add(pmEurope, "S1");
    single.Loads().LoadList()->Items(0).FNdesign = kN(12.5);
    // For loads without a bracket the columns are N, Vy and Vx; a zero is shown as "-", so this
    // row reads 12.5, 3, -.
    single.Loads().LoadList()->Items(0).FVydesign = kN(3);
    single.Loads().LoadList()->Items(0).FVxdesign = kN(0);

    TZRBPosition& pair = add(pmEurope, "P1", ltPair);
    pair.Loads().LoadList()->Items(0).FNdesign = kN(4);
    // The pair takes its bolt spacing from the distance of the loads and not from bolt positions,
    // and counts two bolts.
    dynamic_cast<TLoadPair*>(pair.Loads().LoadList())->FDistanceLoads = xmm(150);
    pair.Geometry().FHasC1_1 = false;

    TZRBPosition& tos = add(pmEurope, "T1", ltBracket, cpTopOfSlabBracket);
    // Three different forces reveal which goes into which column: N, Vz, Vy for a top of slab
    // bracket.
    tos.Bracket().FN = kN(1), tos.Bracket().FVz = kN(2), tos.Bracket().FVy = kN(3);
    bolts(tos, {100, 300});

    TZRBPosition& ff = add(pmEurope, "F1", ltBracket, cpFrontFaceBracket);
    // The same forces as above, but on the front face N and Vz change places, so the row starts
    // with 2, 1 and not 1, 2.
    ff.Bracket().FN = kN(1), ff.Bracket().FVz = kN(2), ff.Bracket().FVy = kN(3);
    bolts(ff, {100, 250});

    TZRBPosition& gb = add(pmEurope, "G1", ltBracket, cpGeneralBracket);
    gb.Bracket().FN = kN(5), gb.Bracket().FVz = kN(6), gb.Bracket().FVy = kN(7);
    bolts(gb, {100, 250, 600});

    // A single bolt has no spacing, and the forces left at their initial values appear as dashes.
    TZRBPosition& one = add(pmEurope, "G2", ltBracket, cpGeneralBracket);
    bolts(one, {100});

    // The expected name comes from the function that builds it, so the test checks the column and
    // not the wording. One name serves the six rows because they share channel, length and
    // embedment depth.
    const QString channel = [&] {
        TUserHefInfo info;
        info.Rail = rail;
        return TPreCalculation::GetRailNameShort(&lengths, single, info);
    }();
    ASSERT_FALSE(channel.isEmpty());
    const QString concrete =
        single.Material().Getfck_cube(pmEurope).AsString(false, true, false) + " (NWC), cracked";

    TWorkbookReader book(save());
    const TSheet s = book.Sheet(0);
    ASSERT_EQ(s.Rows, 8);
    // Taken from the first row and expected in the others as well; its form is checked at the end
    // of the test.
    const QString b = s.Cell(3, 12);
    const QStringList rows[] = {
        {"1", "S1", "-", "12.5", "3", "-", "200", concrete, "150", "-", channel, b, "1", ""},
        {"2", "P1", "-", "4", "-", "-", "200", concrete, "-", "150", channel, b, "2", ""},
        {"3", "T1", "TOS", "1", "2", "3", "200", concrete, "150", "200", channel, b, "2", ""},
        {"4", "F1", "FF", "2", "1", "3", "200", concrete, "150", "150", channel, b, "2", ""},
        {"5", "G1", "GB", "5", "6", "7", "200", concrete, "150", "150\r\n350", channel, b, "3", ""},
        {"6", "G2", "GB", "-", "-", "-", "200", concrete, "150", "-", channel, b, "1", ""},
    };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.Row(3 + i), rows[i]) << i;
    // Row heights follow the largest line count.
    EXPECT_EQ(s.Heights.at(2), 45);
    EXPECT_EQ(s.Heights.at(3), 0); // one line: the default height, not written
    EXPECT_EQ(s.Heights.at(7), 30);
    // The bolt name without its parenthesised addition.
    EXPECT_TRUE(b.startsWith("ZRS M12 x 100")) << b.toStdString();
    EXPECT_FALSE(b.contains(u'('));
}

TEST_F(TarvoExcelExport, LocationAndConcretePerPosition) {
    struct Case {
        TChannelPosition position;
        bool normal;
        TLightweightConcreteType lightweight;
        bool cracked;
        const char* location;
        const char* concrete;
    };
    // The first and last rows carry a lightweight type with normal concrete and still read NWC, so
    // the type counts for lightweight concrete alone. The QEV brackets share the location code of
    // their plain forms.
    const Case cases[] = {
        {cpTopOfSlabBracket_QEV, true, ctSandLightweight, true, "TOS", " (NWC), cracked"},
        {cpTwoRailsBracket, false, ctSandLightweight, false, "GB", " (SLWC), uncracked"},
        {cpGeneralBracket_QEV, false, ctAllLightweight, true, "GB", " (ALWC), cracked"},
        {cpWand, true, ctSandLightweight, false, "-", " (NWC), uncracked"},
    };
    for (const Case& c : cases) {
        TZRBPosition& p = add(pmEurope, QString(), c.position == cpWand ? ltSingle : ltBracket, c.position);
        p.Material().FGerissen = c.cracked;
        p.Material().FLightweightConcreteType = c.lightweight;
        if (!c.normal) p.Material().FBetonguete = bgLC25_28;
        // Confirms that the chosen concrete grade really is normal or lightweight before the text
        // is judged by it.
        ASSERT_EQ(p.Material().IsNormalBeton(), c.normal);
    }
    const TSheet s = TWorkbookReader(save()).Sheet(0);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.Cell(3 + i, 3), cases[i].location);
        const QString concrete = s.Cell(3 + i, 8);
        EXPECT_TRUE(concrete.endsWith(cases[i].concrete)) << concrete.toStdString();
        // The first word is the strength; this test asks merely that it is a positive number,
        // since the endings above do not cover it.
        EXPECT_GT(concrete.section(u' ', 0, 0).toDouble(), 0);
    }
}

TEST_F(TarvoExcelExport, ImperialRowsInInchesPoundsAndPsi) {
    // The fixture starts in the European mode, so the catalogs have to follow before imperial
    // channel and bolt data can be found.
    setCatalogMode(pmUSA_imperial);
    TZRBPosition& p = add(pmUSA_imperial, "U1", ltPair);
    // Loads appear without decimals here, 1234.6 as 1235, while the lengths below keep theirs:
    // 8.25 and 4.125.
    p.Loads().LoadList()->Items(0).FNdesign = ForceRecord(1234.6, fu_lbf);
    p.Loads().LoadList()->Items(0).FVydesign = ForceRecord(250, fu_lbf);
    dynamic_cast<TLoadPair*>(p.Loads().LoadList())->FDistanceLoads =
        XLengthRecord(6.5, OwnCustomUnits::lu_in);
    p.Geometry().FBetonDicke = LengthRecord(8.25, lu_in);
    p.Geometry().FC1_1Schiene = LengthRecord(4.125, lu_in);
    p.Material().FGerissen = false;

    TZRBPosition& none = add(pmUSA_imperial, "U2");
    none.Loads().FBemessungslasten = false;

    TWorkbookReader book(save());
    // Title and headings only: imperial positions do not show up on the metric sheet.
    EXPECT_EQ(book.Sheet(0).Rows, 2);
    const TSheet s = book.Sheet(1);
    ASSERT_EQ(s.Rows, 4);
    const QStringList row = s.Row(3);
    EXPECT_EQ(row.mid(0, 7), QStringList({"1", "U1", "-", "1235", "250", "-", "8.25"}));
    EXPECT_TRUE(row[7].endsWith(" (NWC), uncracked")) << row[7].toStdString();
    EXPECT_EQ(row[8], "4.125");
    EXPECT_EQ(row[9], "6.5");
    EXPECT_EQ(row[12], "2");
    // Without design loads: "-" for loads, spacing and bolt count.
    const QStringList bare = s.Row(4);
    // The position without design loads keeps its row and number here, whereas the metric sheet
    // leaves such a position out.
    EXPECT_EQ(bare[0], "2");
    EXPECT_EQ(bare.mid(3, 3), QStringList({"-", "-", "-"}));
    EXPECT_EQ(bare[9], "-");
    EXPECT_EQ(bare[12], "-");
}

TEST_F(TarvoExcelExport, WhichPositionsAreExported) {
    // Eight positions, of which two reach the metric sheet and one the imperial sheet. Regular and
    // nonregular loads, the equal-loads rails, a metric position without design loads and
    // pmEN1992_4 are passed over.
    add(pmEurope, "regular", ltRegular);
    add(pmEurope, "nonregular", ltNonregular);
    add(pmEurope, "kept");
    add(pmEurope, "equal", ltBracket, cpTwoRailsEqualLoads);
    add(pmEurope, "no design loads").Loads().FBemessungslasten = false;
    add(pmEN1992_4, "other code");
    add(pmCanada, "canada");
    add(pmUSA_imperial, "imperial");

    TWorkbookReader book(save());
    const TSheet metric = book.Sheet(0);
    ASSERT_EQ(metric.Rows, 4);
    // The item number is the place in the project and not in the sheet, so skipped positions leave
    // gaps: 3 is followed by 7.
    EXPECT_EQ(metric.Cell(3, 1), "3");
    EXPECT_EQ(metric.Cell(3, 2), "kept");
    EXPECT_EQ(metric.Cell(4, 1), "7");
    EXPECT_EQ(metric.Cell(4, 2), "canada");
    const TSheet imperial = book.Sheet(1);
    ASSERT_EQ(imperial.Rows, 3);
    EXPECT_EQ(imperial.Cell(3, 2), "imperial");
}

TEST_F(TarvoExcelExport, MissingCatalogEntriesAndConnections) {
    // A bolt that exists in the catalog but has no connection to rail 7.
    TDBScrew* loose = newBolt(9, QStringLiteral("ZRS M16"));
    add(pmEurope, "no connection").Channel().FScrew = loose->GUID();
    add(pmEurope, "no channel").Channel().FTyp = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
    add(pmEurope, "no bolt").Channel().FScrew = QString();

    const TSheet s = TWorkbookReader(save()).Sheet(0);
    ASSERT_EQ(s.Rows, 5);
    // "?" stands for a bolt that does not fit the channel, "-" for one that is not shown at all.
    // An unknown channel turns both columns into dashes, although that position has a valid bolt.
    EXPECT_EQ(s.Cell(3, 12), "?");
    EXPECT_NE(s.Cell(3, 11), "-");
    EXPECT_EQ(s.Cell(4, 11), "-");
    EXPECT_EQ(s.Cell(4, 12), "-");
    EXPECT_EQ(s.Cell(5, 12), "-");
}

TEST_F(TarvoExcelExport, ChannelNameFollowsTheRowsOwnEmbedmentDepth) {
    TZRBPosition& a = add(pmEurope, "A");
    TZRBPosition& b = add(pmEurope, "B");
    // Two depths within the rail's range of 60 to 150, so that the names of otherwise equal rows
    // must differ.
    a.Einstellungen().FIsUserhef = true;
    a.Einstellungen().FUserhef = mm(75);
    b.Einstellungen().FIsUserhef = true;
    b.Einstellungen().FUserhef = mm(100);
    QStringList first;
    // Exports once with each position as the current one. The names must come out the same both
    // times, which fails if a row takes its depth from the current position and not from its own.
    for (TZRBPosition* current : {&a, &b}) {
        dmZRB->SetCurrentPosition(current);
        const TSheet s = TWorkbookReader(save()).Sheet(0);
        EXPECT_NE(s.Cell(3, 11), s.Cell(4, 11));
        if (first.isEmpty())
            first = {s.Cell(3, 11), s.Cell(4, 11)};
        else
            EXPECT_EQ(first, QStringList({s.Cell(3, 11), s.Cell(4, 11)}));
    }
    // 75 mm appears in the name padded to three digits.
    EXPECT_TRUE(first[0].contains("075")) << first[0].toStdString();
}

TEST_F(TarvoExcelExport, UnitsRestoredAndOldFileKeptWhenARowFails) {
    add(pmUSA_imperial, "U1");
    add(pmEurope, "E1");
    // Centimetres, metres and decanewtons are used by neither sheet, so units left behind by the
    // export would be noticed.
    TLengthValue::GlobalUnit = lu_cm;
    TXLengthValue::GlobalUnit = OwnCustomUnits::lu_m;
    TForceValue::GlobalUnit = fu_daN;
    TStressValue::GlobalUnit = su_mpa;
    const auto unitsAreTheOld = [] {
        EXPECT_EQ(TLengthValue::GlobalUnit, lu_cm);
        EXPECT_EQ(TXLengthValue::GlobalUnit, OwnCustomUnits::lu_m);
        EXPECT_EQ(TForceValue::GlobalUnit, fu_daN);
        EXPECT_EQ(TStressValue::GlobalUnit, su_mpa);
    };
    save();
    // Checked after a successful export first, then again after the one that throws.
    unitsAreTheOld();

    const QString file = dir.filePath(QStringLiteral("schedule.xlsx"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Overwrites the workbook just saved with a known text, so that any write to the target by the
    // failing export can be seen.
    old.write("old contents");
    old.close();
    std::vector<TLengthUnit> seen;
    // The hook is called for the rows and records the length unit in force at that moment, before
    // it throws on U1.
    tarvoexport_testing::setRowHook([&seen](const TZRBPosition& p) {
        seen.push_back(TLengthValue::GlobalUnit);
        if (p.FNumber == "U1") throw Exception(QStringLiteral("injected"));
    });
    EXPECT_THROW(save(), Exception);
    unitsAreTheOld();
    // E1 is seen in mm before U1 in inches although U1 was added first: the metric sheet is
    // written first, and the failure comes when part of the export is already done.
    EXPECT_EQ(seen, std::vector<TLengthUnit>({lu_mm, lu_in}));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old contents");
    // Hidden files are included, so a temporary file left beside the target would fail the test as
    // well.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"schedule.xlsx"});
}

TEST_F(TarvoExcelExport, AnUnwritableTargetRaisesAndLeavesNothing) {
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const QString file = dir.filePath(QStringLiteral("missing/schedule.xlsx"));
    TZRBTarvoExcelExport e;
    e.SetProject(&project);
    EXPECT_THROW(e.SaveToFile(file), Exception);
    EXPECT_FALSE(QFile::exists(file));
    // Here the folder is writable but no project has been set, which must raise too.
    TZRBTarvoExcelExport empty;
    EXPECT_THROW(empty.SaveToFile(dir.filePath(QStringLiteral("x.xlsx"))), Exception);
}

} // namespace
