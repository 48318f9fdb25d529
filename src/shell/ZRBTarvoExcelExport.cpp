/*
 * Turns the positions of a project into an xlsx workbook with a metric and an imperial sheet.
 * SaveToFile drives the work: it builds the book in a scratch folder, filters the positions
 * separately for each sheet, switches the display units to those of the position's design code and
 * lets a row builder produce the fourteen cell texts. The finished file is read back and handed to
 * the atomic writer, so an exception during building leaves the target untouched. The display
 * units are shared global state, which is why they are changed for one row at a time and restored
 * afterwards.
 */
#include "shell/ZRBTarvoExcelExport.h"

#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "catalog/DBScrewConnection.h"
#include "foundation/OwnCustomUnits.h"
#include "foundation/xRegistry.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <array>
#include <cmath>

namespace {

// The function-local static gives setRowHook and SaveToFile the same hook object. It starts out
// empty, so the caller tests it before the call.
std::function<void(const TZRBPosition&)>& rowHook() {
    static std::function<void(const TZRBPosition&)> hook;
    return hook;
}

// Line break inside cells. It contains one line feed, which is what lineCount counts when the row
// height is set.
const QString kCrLf = QStringLiteral("\r\n");
// Must equal the number of entries in kHeaders and of texts per row; the title is merged across
// columns 0 to kColumns - 1.
constexpr int kColumns = 14;
constexpr int kHeaderFooterMax = 255;
// Height of one text line in points; a row with three lines becomes 45 high.
constexpr double kLineHeight = 15.0;

const QString kSettingsKey = QStringLiteral("Software\\Brakvik");

// The column headers; lines are joined by CR LF. Columns whose header differs per sheet have a metric and
// an imperial text.
struct THeader {
    const char* Metric;
    // Null where both sheets share the text in Metric.
    const char* Imperial;
};
// The order fixes the columns: entry n is the heading of t[n] in TRowBuilder::Texts, so the two
// must be changed together.
constexpr std::array<THeader, kColumns> kHeaders{{
    {"Item #", nullptr},
    {"Embed Type", nullptr},
    {"Location", nullptr},
    {"Factored\nDL (kN)", "Factored\nDL (lbf)"},
    {"Factored\nWL (kN)", "Factored\nWL (lbf)"},
    {"Factored\nLateral (kN)", "Factored\nLateral (lbf)"},
    {"Slab\nthickness\n(mm)", "Slab\nthickness\n(in)"},
    {"f'c (MPa)", "f'c (psi)"},
    {"Edge\ndistance\n(mm)", "Edge\ndistance\n(in)"},
    {"Bolt\nspacing\n(mm)", "Bolt\nspacing\n(in)"},
    {"Channel Type", nullptr},
    {"Bolt Type", nullptr},
    {"Total # of\nT-bolts", nullptr},
    {"Remarks", nullptr},
}};

// Falls back to the metric text when no imperial one exists, then turns each "\n" of the table
// into CR LF. "Slab\nthickness\n(in)" thus becomes three lines in the cell.
QString headerText(const THeader& aHeader, bool aImperial) {
    const char* text = aImperial && aHeader.Imperial ? aHeader.Imperial : aHeader.Metric;
    return QString::fromUtf8(text).replace(QLatin1Char('\n'), kCrLf);
}

// Lists the design codes that go to the metric sheet. A code missing here, other than
// pmUSA_imperial, appears on neither sheet, so a new code has to be added deliberately.
bool isMetricExportMode(TProductMode aMode) {
    switch (aMode) {
    case pmEurope:
    case pmUSA_metric:
    case pmCanada:
    case pmHongKong:
    case pmAustralia:
    case pmEN1992_4_2018:
    case pmEN1992_4_2018_D:
    case pmEN1992_4_2018_CH:
    case pmEN1992_4_2018_UK:
        return true;
    default:
        return false;
    }
}

// Accepts three load types and, of the channel positions, those up to cpGeneralBracket_QEV except
// cpTwoRailsEqualLoads.
bool isExportedLayout(const TZRBPosition& aPosition) {
    const TLoadType loadType = aPosition.Loads().LoadType();
    if (loadType != ltSingle && loadType != ltPair && loadType != ltBracket) return false;
    const TChannelPosition cp = aPosition.Geometry().FChannelPosition;
    // The comparison relies on the order of the enumeration: a value inserted before
    // cpGeneralBracket_QEV is exported automatically, one appended after it is not.
    return cp != cpTwoRailsEqualLoads && cp <= cpGeneralBracket_QEV;
}

// Decides for one sheet, and since the metric list does not contain pmUSA_imperial, a position
// lands on one sheet at most. The metric sheet also demands design loads; the imperial sheet takes
// positions without them, whose load, spacing and bolt count cells then show "-".
bool isExported(const TZRBPosition& aPosition, bool aImperial) {
    const TProductMode mode = aPosition.Einstellungen().Bemessungsverfahren();
    if (aImperial) return mode == pmUSA_imperial && isExportedLayout(aPosition);
    return isMetricExportMode(mode) && aPosition.Loads().FBemessungslasten && isExportedLayout(aPosition);
}

bool isGeneralBracket(TChannelPosition aPosition) {
    return aPosition == cpGeneralBracket || aPosition == cpTwoRailsBracket ||
           aPosition == cpGeneralBracket_QEV;
}

bool isTopOfSlab(TChannelPosition aPosition) {
    return aPosition == cpTopOfSlabBracket || aPosition == cpTopOfSlabBracket_QEV;
}

// Positions outside the three groups still get a row, with "-" as their location.
QString locationText(TChannelPosition aPosition) {
    if (isTopOfSlab(aPosition)) return QStringLiteral("TOS");
    if (aPosition == cpFrontFaceBracket) return QStringLiteral("FF");
    if (isGeneralBracket(aPosition)) return QStringLiteral("GB");
    return QStringLiteral("-");
}

// A number in the current display unit, shortest form, "-" for zero.
template <class TRecord> QString numberText(const TRecord& aValue) {
    // The value is compared with a tolerance because unit conversion can leave a tiny remainder
    // instead of an exact zero.
    const double v = aValue.GetValue();
    if (std::abs(v) <= 1e-12) return QStringLiteral("-");
    return aValue.AsString(false, true, false);
}

QString countText(int aCount) {
    return aCount == 0 ? QStringLiteral("-") : QString::number(aCount);
}

// Saves the display units of lengths (both quantities), forces and stresses, sets those of a design code and
// restores the saved ones when it goes, also while an exception propagates.
class TUnitScope {
public:
    // The initialiser list reads the old units before the body overwrites them, so the destructor
    // has the caller's values. In the metric case stresses are in N/mm2, which equals the MPa of
    // the column header.
    explicit TUnitScope(TProductMode aMode)
        : FLengthUnit(TLengthValue::GlobalUnit), FXLengthUnit(TXLengthValue::GlobalUnit),
          FForceValue(TForceValue::GlobalUnit), FStressValue(TStressValue::GlobalUnit) {
        // Every code except pmUSA_imperial gets metric units, in step with the sheet isExported
        // chose for the position.
        const bool imperial = aMode == pmUSA_imperial;
        TLengthValue::GlobalUnit = imperial ? lu_in : lu_mm;
        TXLengthValue::GlobalUnit = imperial ? OwnCustomUnits::lu_in : OwnCustomUnits::lu_mm;
        TForceValue::GlobalUnit = imperial ? fu_lbf : fu_kN;
        TStressValue::GlobalUnit = imperial ? su_psi : su_N_mm2;
    }
    ~TUnitScope() {
        TLengthValue::GlobalUnit = FLengthUnit;
        TXLengthValue::GlobalUnit = FXLengthUnit;
        TForceValue::GlobalUnit = FForceValue;
        TStressValue::GlobalUnit = FStressValue;
    }
    // A copy would restore the units a second time, possibly after another scope had set its own.
    TUnitScope(const TUnitScope&) = delete;
    TUnitScope& operator=(const TUnitScope&) = delete;

private:
    TLengthUnit FLengthUnit;
    TXLengthUnit FXLengthUnit;
    TForceUnit FForceValue;
    TStressUnit FStressValue;
};

// The catalog lists as borrowed pointers. Any of them may be null; the row builder checks rails,
// screws and connections before using them and passes the rail lengths on as they are.
struct TCatalogs {
    const TDBRailsList* Rails;
    const TDBScrewslist* Screws;
    const TDBRailsLengthlist* RailsLength;
    const TDBScrewConnectionlist* Connections;
};

// Produces the cell texts of one position. It formats in the global display units, so a TUnitScope
// for the position's design code must be alive while Texts runs.
class TRowBuilder {
public:
    TRowBuilder(const TZRBPosition& aPosition, const TCatalogs& aCatalogs) : P(aPosition), C(aCatalogs) {}

    // aItem is the number shown in the first column. The last text, Remarks, is never assigned and
    // stays empty, but WriteRow still visits that cell and gives it the data style.
    std::array<QString, kColumns> Texts(int aItem) const {
        const TChannelPosition cp = P.Geometry().FChannelPosition;
        std::array<QString, kColumns> t;
        t[0] = QString::number(aItem);
        t[1] = P.FNumber;
        t[2] = locationText(cp);
        loadTexts(t[3], t[4], t[5]);
        // Goes to AsString directly, not through numberText, so a thickness of zero is not
        // replaced by "-".
        t[6] = P.Geometry().FBetonDicke.AsString(false, true, false);
        t[7] = concreteText();
        t[8] = P.Geometry().FHasC1_1 ? numberText(P.Geometry().FC1_1Schiene) : QStringLiteral("-");
        t[9] = spacingText();
        t[10] = channelText();
        t[11] = boltText();
        t[12] = boltCountText();
        return t;
    }

private:
    bool designLoads() const { return P.Loads().FBemessungslasten; }
    const TLoadList* loadList() const { return P.Loads().LoadList(); }

    // Fills the DL, WL and lateral columns. All three start as "-", which remains when there are
    // no design loads or the load list is missing or empty.
    void loadTexts(QString& aCol4, QString& aCol5, QString& aCol6) const {
        aCol4 = aCol5 = aCol6 = QStringLiteral("-");
        if (!designLoads()) return;
        if (P.Loads().LoadType() == ltBracket) {
            const TParameterBracket& b = P.Bracket();
            // On the front face the vertical force FVz belongs under DL and the normal force FN
            // under WL; for the other bracket positions the two change places.
            const bool frontFace = P.Geometry().FChannelPosition == cpFrontFaceBracket;
            aCol4 = numberText(frontFace ? b.FVz : b.FN);
            aCol5 = numberText(frontFace ? b.FN : b.FVz);
            aCol6 = numberText(b.FVy);
            return;
        }
        const TLoadList* list = loadList();
        if (!list || list->Count() == 0) return;
        // The row shows the first load of the list; for a pair the second load is not read.
        const TLoad& load = list->Items(0);
        aCol4 = numberText(load.FNdesign);
        aCol5 = numberText(load.FVydesign);
        aCol6 = numberText(load.FVxdesign);
    }

    // Composes strength, concrete kind and crack state, for example "30 (NWC), cracked". A
    // strength of zero gives a plain "-" without the rest.
    QString concreteText() const {
        const TParameterMaterial& m = P.Material();
        const StressRecord fck = m.Getfck_cube(P.Einstellungen().Bemessungsverfahren());
        if (std::abs(fck.GetValue()) <= 1e-12) return QStringLiteral("-");
        QString kind = QStringLiteral("NWC");
        if (!m.IsNormalBeton())
            kind = m.FLightweightConcreteType == ctAllLightweight ? QStringLiteral("ALWC")
                                                                  : QStringLiteral("SLWC");
        return fck.AsString(false, true, false) + QStringLiteral(" (") + kind + QStringLiteral("), ") +
               (m.FGerissen ? QStringLiteral("cracked") : QStringLiteral("uncracked"));
    }

    // A pair shows the distance of its loads, a top-of-slab or front-face bracket the first bolt
    // distance, and a general bracket each gap between neighbouring bolts on a line of its own.
    QString spacingText() const {
        if (!designLoads()) return QStringLiteral("-");
        switch (P.Loads().LoadType()) {
        case ltPair: {
            // The cast also copes with a null list, since dynamic_cast of a null pointer yields
            // null, and the cell then shows "-".
            const auto* pair = dynamic_cast<const TLoadPair*>(loadList());
            return pair ? numberText(pair->FDistanceLoads) : QStringLiteral("-");
        }
        case ltBracket: {
            const TChannelPosition cp = P.Geometry().FChannelPosition;
            const TBracketScrewPositionList& screws = P.Bracket().ScrewPositions();
            // Fewer than two bolt positions have no spacing (the first distance is then negative).
            if (screws.Count() < 2) return QStringLiteral("-");
            if (!isGeneralBracket(cp)) {
                if (!isTopOfSlab(cp) && cp != cpFrontFaceBracket) return QStringLiteral("-");
                return numberText(screws.GetFirstDistance());
            }
            QStringList lines;
            // n bolts give n - 1 lines: with Fx at 0, 150 and 350 the cell reads 150 and 200, and
            // the row becomes at least two lines high.
            for (int i = 0; i + 1 < screws.Count(); ++i) {
                // Starts from a copy of an existing position record and overwrites its value with
                // the difference, so numberText can format it like any other length.
                XLengthRecord d = screws.Items(i + 1).Fx;
                d.SetValueInGlobalUnit(screws.Items(i + 1).Fx.GetValue() - screws.Items(i).Fx.GetValue(),
                                       true);
                lines << numberText(d);
            }
            return lines.join(kCrLf);
        }
        default:
            return QStringLiteral("-");
        }
    }

    // Looks the channel up by its GUID; null means no catalog list was set or the list gave no
    // match, and the callers turn that into "-".
    const TDBRail* rail() const { return C.Rails ? C.Rails->GetRailByGUID(P.Channel().FTyp) : nullptr; }
    const TDBScrew* screw() const {
        return C.Screws ? C.Screws->GetScrewByGUID(P.Channel().FScrew) : nullptr;
    }

    QString channelText() const {
        const TDBRail* r = rail();
        if (!r) return QStringLiteral("-");
        // The embedment record comes from the row's own position.
        TUserHefInfo info;
        info.IsChecked = P.Einstellungen().FIsUserhef;
        info.hef = P.Einstellungen().FUserhef;
        info.IsEinzelSchiene = P.Channel().FEinzelSchiene;
        info.Rail = const_cast<TDBRail*>(r);
        const QString name = TPreCalculation::GetRailNameShort(C.RailsLength, P, info);
        return name.isEmpty() ? QStringLiteral("-") : name;
    }

    // Keeps two cases apart: "-" when channel or bolt is not found, "?" when both exist but the
    // catalog has no connection between them or no connection list was set.
    QString boltText() const {
        const TDBRail* r = rail();
        const TDBScrew* s = screw();
        if (!r || !s) return QStringLiteral("-");
        if (!C.Connections || !C.Connections->GetConnection(r->ID(), s->ID())) return QStringLiteral("?");
        // Matches a bracketed addition with at most one space before it, so "M12 (x) y" becomes
        // "M12 y". The lazy quantifier ends each match at the next closing bracket, which keeps
        // text between two additions. Being static, the expression is built once for all rows.
        static const QRegularExpression addition(QStringLiteral("[ ]?\\(.*?\\)"));
        QString name = TPreCalculation::GetScrewName(P.Einstellungen().Bemessungsverfahren(), s);
        name.remove(addition);
        return name.isEmpty() ? QStringLiteral("-") : name;
    }

    // A bracket counts its bolt positions, and none gives "-"; single and pair loads have fixed
    // counts of 1 and 2.
    QString boltCountText() const {
        if (!designLoads()) return QStringLiteral("-");
        switch (P.Loads().LoadType()) {
        case ltSingle:
            return countText(1);
        case ltPair:
            return countText(2);
        case ltBracket:
            return countText(P.Bracket().ScrewPositions().Count());
        default:
            return QStringLiteral("-");
        }
    }

    // References, not copies: the position and the catalogs must outlive the builder, which
    // SaveToFile uses as a temporary within one statement.
    const TZRBPosition& P;
    const TCatalogs& C;
};

QByteArray utf8(const QString& aText) {
    return aText.toUtf8();
}

// Turns an error code of the library into an Exception; aWhat names the failed step in the
// message.
void check(lxw_error aError, const char* aWhat) {
    if (aError != LXW_NO_ERROR)
        throw Exception(QStringLiteral("The spreadsheet could not be built (%1: %2).")
                            .arg(QString::fromUtf8(aWhat), QString::fromUtf8(lxw_strerror(aError))));
}

int lineCount(const QString& aText) {
    return int(aText.count(QLatin1Char('\n'))) + 1;
}

// Owns the workbook while it is built; closing writes it.
class TWorkbook {
public:
    // Creates the book and two styles that differ in the bold header font alone. The library's
    // formats belong to the workbook and are released with it.
    explicit TWorkbook(const QString& aFileName) : FFileName(utf8(aFileName)) {
        FBook = workbook_new(FFileName.constData());
        if (!FBook) throw Exception(QStringLiteral("The spreadsheet could not be created."));
        FHeaderStyle = workbook_add_format(FBook);
        FDataStyle = workbook_add_format(FBook);
        for (lxw_format* f : {FHeaderStyle, FDataStyle}) {
            format_set_align(f, LXW_ALIGN_CENTER);
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
            format_set_text_wrap(f);
            format_set_border(f, LXW_BORDER_THIN);
        }
        format_set_bold(FHeaderStyle);
    }
    // Close clears FBook, so this acts when an exception unwinds before Close. The result is
    // ignored because throwing here during unwinding would end the program.
    ~TWorkbook() {
        if (FBook) workbook_close(FBook); // a failed build: the scratch file is discarded with its folder
    }
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    lxw_worksheet* AddSheet(const QString& aName) {
        lxw_worksheet* sheet = workbook_add_worksheet(FBook, utf8(aName).constData());
        if (!sheet)
            throw Exception(QStringLiteral("The spreadsheet could not be built (sheet %1).").arg(aName));
        return sheet;
    }

    // Writes all cells in one style and then sets the row height from the cell with the most
    // lines; one line is the minimum.
    void WriteRow(lxw_worksheet* aSheet, int aRow, const std::array<QString, kColumns>& aTexts,
                  bool aHeader) {
        lxw_format* style = aHeader ? FHeaderStyle : FDataStyle;
        int lines = 1;
        for (int c = 0; c < kColumns; ++c) {
            check(worksheet_write_string(aSheet, lxw_row_t(aRow), lxw_col_t(c),
                                         utf8(aTexts[size_t(c)]).constData(), style),
                  "cell");
            lines = std::max(lines, lineCount(aTexts[size_t(c)]));
        }
        // The format cannot fit a row to its content on its own: the height follows the largest line count.
        check(worksheet_set_row(aSheet, lxw_row_t(aRow), kLineHeight * lines, nullptr), "row");
    }

    void WriteTitle(lxw_worksheet* aSheet, const QString& aTitle) {
        check(worksheet_merge_range(aSheet, 0, 0, 0, kColumns - 1, utf8(aTitle).constData(), FHeaderStyle),
              "title");
    }

    // The pointer is cleared first because workbook_close frees the book even when it reports an
    // error; the destructor must not close it again.
    void Close() {
        lxw_workbook* book = FBook;
        FBook = nullptr;
        check(workbook_close(book), "save");
    }

private:
    QByteArray FFileName;
    lxw_workbook* FBook = nullptr;
    lxw_format* FHeaderStyle = nullptr;
    lxw_format* FDataStyle = nullptr;
};

// In header and footer texts "&" introduces a control code, so a literal one is written twice: "A
// & B" becomes "A && B".
QString doubledAmpersands(QString aText) {
    return aText.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

namespace tarvoexport_testing {
void setRowHook(std::function<void(const TZRBPosition&)> aHook) {
    rowHook() = std::move(aHook);
}
} // namespace tarvoexport_testing

TZRBTarvoExcelExport::TZRBTarvoExcelExport() = default;
TZRBTarvoExcelExport::~TZRBTarvoExcelExport() = default;

QString TZRBTarvoExcelExport::CompanyName() {
    return TRegistryHelper::GetStringOrDefault(HKEY_LOCAL_MACHINE, kSettingsKey,
                                               QStringLiteral("ExportCompanyName"),
                                               QStringLiteral("Example Engineering Ltd."));
}

// Each line falls back on its own, so a machine with some of the settings shows a mixture of
// stored and default lines.
QString TZRBTarvoExcelExport::CompanyAddress() {
    const std::array<std::pair<const char*, const char*>, 4> lines{{
        {"ExportCompanyWeb", "www.example.com"},
        {"ExportCompanyStreet", "1 Example Street"},
        {"ExportCompanyCity", "Example City, EX 00000"},
        {"ExportCompanyPhone", "Phone: +1 555 0100"},
    }};
    QStringList texts;
    for (const auto& [name, fallback] : lines)
        texts << TRegistryHelper::GetStringOrDefault(HKEY_LOCAL_MACHINE, kSettingsKey,
                                                     QString::fromUtf8(name), QString::fromUtf8(fallback));
    return texts.join(QLatin1Char('\n'));
}

// Recomposes the text after each cut until it fits. With 300 plain letters on the left, one in the
// centre and an empty right section the text has 307 bytes; 52 cuts on the left bring it to 255.
// The loop ends because the three codes alone take 6 bytes.
QString TZRBTarvoExcelExport::HeaderFooterText(const QString& aLeft, const QString& aCentre,
                                               const QString& aRight) {
    std::array<QString, 3> sections{aLeft, aCentre, aRight};
    const auto compose = [&sections] {
        return QStringLiteral("&L") + doubledAmpersands(sections[0]) + QStringLiteral("&C") +
               doubledAmpersands(sections[1]) + QStringLiteral("&R") + doubledAmpersands(sections[2]);
    };
    // The limit counts characters; the UTF-8 length bounds it from above and is what the writer checks.
    QString text = compose();
    while (utf8(text).size() > kHeaderFooterMax) {
        // Shorten the longest section by one character from its end (a cut never splits "&&" or a code,
        // since the doubling and the codes are added after it).
        size_t longest = 0;
        // The strict comparison lets the earlier section win a tie, so of equally long sections
        // the left one is cut first.
        for (size_t i = 1; i < sections.size(); ++i)
            if (sections[i].size() > sections[longest].size()) longest = i;
        QString& s = sections[longest];
        // A character outside the basic plane occupies two UTF-16 units; both go together so that
        // no half of it remains.
        s.chop(s.size() >= 2 && s.at(s.size() - 1).isLowSurrogate() ? 2 : 1);
        text = compose();
    }
    return text;
}

void TZRBTarvoExcelExport::SaveToFile(const QString& aFileName) {
    if (!FProject) throw Exception(QStringLiteral("There is no project to export."));
    // Declared before the workbook, so the folder is removed after the workbook has been closed,
    // on the error path too.
    QTemporaryDir scratch;
    if (!scratch.isValid()) throw Exception(QStringLiteral("No temporary folder for the spreadsheet."));
    const QString scratchFile = scratch.filePath(QStringLiteral("export.xlsx"));
    {
        TWorkbook book(scratchFile);
        const TCatalogs catalogs{FDBRails, FDBScrews, FDBRailsLength, FDBScrewConnections};
        const QString header = HeaderFooterText(QStringLiteral("Project Name: ") + FProject->FBauvorhaben +
                                                    QStringLiteral("\nResposible: ") + FProject->FBearbeiter,
                                                QStringLiteral("BRAKVIK Calculations"), CompanyName());
        const QString footer = HeaderFooterText(
            QStringLiteral("These BRAKVIK anchor channel calculations are confidential and intended "
                           "solely\nfor the project design team."),
            CompanyAddress(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        // Both sheets are created with title and headers even if no position qualifies for one of
        // them.
        for (const bool imperial : {false, true}) {
            lxw_worksheet* sheet =
                book.AddSheet(imperial ? QStringLiteral("ZRB (imperial)") : QStringLiteral("ZRB (metric)"));
            worksheet_set_landscape(sheet);
            // One page wide, with 0 meaning as many pages in height as the rows need.
            worksheet_fit_to_pages(sheet, 1, 0);
            check(worksheet_set_header(sheet, utf8(header).constData()), "page header");
            check(worksheet_set_footer(sheet, utf8(footer).constData()), "page footer");
            book.WriteTitle(sheet, FProject->FBauvorhaben);
            std::array<QString, kColumns> headers;
            for (int c = 0; c < kColumns; ++c)
                headers[size_t(c)] = headerText(kHeaders[size_t(c)], imperial);
            book.WriteRow(sheet, 1, headers, true);

            // Row 0 holds the title and row 1 the column headers. The counter advances for
            // exported positions alone, so skipped ones leave no blank rows.
            int row = 2;
            const TPositions& positions = FProject->Positions();
            for (int i = 0; i < positions.Count(); ++i) {
                const TZRBPosition& position = *positions.Items(i);
                if (!isExported(position, imperial)) continue;
                // Lives until the end of this iteration, so the units are restored even if the
                // hook or the row throws.
                const TUnitScope units(position.Einstellungen().Bemessungsverfahren());
                if (rowHook()) rowHook()(position);
                // The item number is the place in the project, not on the sheet: if the second of
                // three positions is skipped, the rows show 1 and 3.
                book.WriteRow(sheet, row++, TRowBuilder(position, catalogs).Texts(i + 1), false);
            }
        }
        // Must happen before the file is read below, because closing is what writes it. A failed
        // save throws here, before the target file is touched.
        book.Close();
    }
    QFile file(scratchFile);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("The spreadsheet could not be read back: %1").arg(file.errorString()));
    platform::writeFileAtomically(aFileName, file.readAll());
}
