/*
 * Drives the main window as a user would, with clicks and keys, and reads back what the pages, the
 * result overview and the PDF report show. The steps that work on a page open its navigation group
 * first, so they do not depend on the page an earlier step left open. Input runs through
 * TypeIntoEdit and ChooseInList, which scroll the control into view, send the events and let the
 * window settle before the result is read. A page missing from such a step becomes a GoogleTest
 * failure and the step gives up or returns an empty value. The report functions work on text
 * alone: they find captions taken from the program's resources and turn the numbers near them into
 * values.
 */
#include "BracketJourneySteps.h"

#include "Journey.h"
#include "PdfText.h"

#include "foundation/GetResources.h"
#include "input/EingabeBeton.h"
#include "input/EingabeBewehrungFlaeche.h"
#include "input/EingabeBewehrungQuer.h"
#include "input/EingabeBewehrungZug.h"
#include "input/EingabeBracket.h"
#include "input/EingabeSchieneDirekt.h"
#include "input/EingabeSchieneSchraube.h"
#include "input/LoadBracket.h"
#include "input/ZRBGeneralBracketSchrauben.h"
#include "input/ZRBSchieneDirektLastenForm.h"
#include "platform/DelphiFormat.h"
#include "platform/DialogService.h"
#include "shell/FastriMain.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Gallery.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/NavigationBar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace journey {

namespace {

QString text(int32_t aId) {
    return GetResText(aId);
}

// OpenGroup finds a navigation group by its visible caption, so the enum value is turned into the
// text the program shows for it.
QString groupCaption(shell::TMainGroup aGroup) {
    return text(shell::MainGroupInfo(aGroup).CaptionId);
}

void scrollIntoView(QWidget* aWidget) {
    // Scroll areas can be nested, so the walk does not stop at the first one: the inner area
    // scrolls first, then those around it.
    for (QWidget* w = aWidget->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(aWidget, 8, 8);
    Journey::Settle(0);
}

// Scrolls every scroll area around the widget so that the point of it is in view.
void revealPoint(QWidget* aWidget, QPoint aPoint) {
    for (QWidget* w = aWidget->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w); area && area->widget()) {
            // ensureVisible expects coordinates of the area's content widget, not of aWidget or
            // the viewport, hence the mapping for each area.
            const QPoint at = aWidget->mapTo(area->widget(), aPoint);
            area->ensureVisible(at.x(), at.y(), 4, 4);
        }
    Journey::Settle(0);
}

// Whether the point of the widget is on screen: inside the widget and every widget around it.
bool seenAt(const QWidget* aWidget, QPoint aPoint) {
    // isVisible is also false when a widget around this one is hidden, for example on a page that
    // is not the current one.
    if (!aWidget->isVisible()) return false;
    for (const QWidget* w = aWidget; w; w = w->parentWidget()) {
        // A point scrolled out of an area still lies inside its own widget, but falls outside the
        // rectangle of the viewport around it; that is how clipping shows here.
        const QPoint at = aWidget->mapTo(w, aPoint);
        if (!w->rect().contains(at)) return false;
        // The parent of a window is its owner, which does not clip it, so the walk ends at the
        // window.
        if (w->isWindow()) break;
    }
    return true;
}

// Accepts both decimal separators: "3,5" and "3.5" give 3.5. Text that is not a number gives 0.
double numberOf(QString aText) {
    aText.replace(QLatin1Char(','), QLatin1Char('.'));
    return aText.toDouble();
}

// The page of a navigation group, the group opened.
template <class Page> Page* openPage(Journey& aJourney, shell::TMainGroup aGroup) {
    aJourney.OpenGroup(groupCaption(aGroup));
    // The cast gives null for a missing page as well as for one of another type. EXPECT does not
    // stop the test, so callers have to check the result before they use it.
    auto* page = dynamic_cast<Page*>(aJourney.MainWindow().Page(aGroup));
    EXPECT_NE(page, nullptr) << "the page of " << groupCaption(aGroup).toStdString();
    return page;
}

// Ticks the check box when it is not ticked.
void tick(QAbstractButton* aCheck) {
    if (!aCheck) {
        ADD_FAILURE() << "no check box";
        return;
    }
    scrollIntoView(aCheck);
    if (!aCheck->isChecked()) Journey::Click(aCheck);
    EXPECT_TRUE(aCheck->isChecked()) << aCheck->objectName().toStdString();
}

} // namespace

// Bar items are not looked up as widgets: a tool button names its item in the dynamic property
// "kitBarItem". Hidden buttons are passed over, and the result is null when no visible one is
// left. aBarItem must not be null, since a button without the property also yields null and would
// match.
QToolButton* toolButtonOf(const QWidget& aWithin, const QObject* aBarItem) {
    for (QToolButton* button : aWithin.findChildren<QToolButton*>())
        if (button->property("kitBarItem").value<QObject*>() == aBarItem && button->isVisible())
            return button;
    return nullptr;
}

// aText is written with "." whatever the program's settings are; with a decimal comma "12.5" is
// typed as "12,5". The result is the edit's text after it was left, so a caller sees what the
// program made of the input, not what was typed.
QString TypeIntoEdit(kit::NumericEdit* aEdit, const QString& aText) {
    if (!aEdit) {
        ADD_FAILURE() << "no edit to type into";
        return {};
    }
    scrollIntoView(aEdit);
    Journey::Click(aEdit);
    // The typed text has to replace the old value, not be inserted into it, so everything is
    // selected unless the click already did that.
    if (!aEdit->hasSelectedText()) QTest::keyClick(aEdit, Qt::Key_A, Qt::ControlModifier);
    QString typed = aText;
    typed.replace(QLatin1Char('.'), platform::FormatSettings::current().DecimalSeparator);
    QTest::keyClicks(aEdit, typed);
    // Tab moves the focus on, so whatever the edit does with its value on leaving has happened
    // before the text is read back.
    QTest::keyClick(aEdit, Qt::Key_Tab);
    Journey::Settle(0);
    return aEdit->text();
}

void ChooseInList(QComboBox* aList, const QString& aEntry) {
    if (!aList) {
        ADD_FAILURE() << "no list to choose \"" << aEntry.toStdString() << "\" in";
        return;
    }
    // findText compares the whole entry, with case, and gives the first of equal entries.
    const int wanted = aList->findText(aEntry);
    if (wanted < 0) {
        // The failure lists the entries that are there, so a changed text or a missing size can be
        // told from the test log.
        QStringList entries;
        for (int i = 0; i < aList->count(); ++i)
            entries << aList->itemText(i);
        ADD_FAILURE() << "no entry \"" << aEntry.toStdString() << "\" in "
                      << aList->objectName().toStdString() << ": "
                      << entries.join(QStringLiteral(" | ")).toStdString();
        return;
    }
    scrollIntoView(aList);
    if (aList->isEditable()) {
        // The middle of an editable list is its text box: the list opens from its arrow.
        QStyleOptionComboBox option;
        // initFrom fills in only what every widget has, such as the rectangle and state; editable
        // must be set by hand for the style to place the arrow as in an editable box.
        option.initFrom(aList);
        option.editable = true;
        const QRect arrow =
            aList->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, aList);
        QTest::mouseClick(aList, Qt::LeftButton, {}, arrow.center());
    } else {
        Journey::Click(aList); // the list opens
    }
    QAbstractItemView* view = aList->view();
    // The keys below go to the list's view, so they have to wait until it is open.
    if (!Journey::WaitFor([&] { return view->isVisible(); }, 5000)) {
        ADD_FAILURE() << aList->objectName().toStdString() << " does not open";
        return;
    }
    // Home makes the count independent of the entry chosen before: the entry with index 3 is then
    // reached with three Downs.
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < wanted; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    Journey::Settle(0);
    EXPECT_FALSE(view->isVisible());
    // Counting keys assumes that each Down moves by one entry; if the view skips a row, the wrong
    // entry is chosen and this check shows it.
    EXPECT_EQ(aList->currentText(), aEntry);
}

std::vector<double> NumbersIn(const QString& aText) {
    // Digits that belong to a word or to a longer number are not taken: "M12 x 40, 3,5 kN" gives
    // 40 and 3.5, because the 12 follows a letter. A comma counts as a decimal separator only when
    // a digit follows it.
    static const QRegularExpression number(QStringLiteral(R"((?<![\w.,])-?\d+(?:[.,]\d+)?(?![\w]))"));
    std::vector<double> numbers;
    for (auto it = number.globalMatch(aText); it.hasNext();)
        numbers.push_back(numberOf(it.next().captured()));
    return numbers;
}

QStringList ComparisonsOfEqualNumbers(const QStringList& aTexts) {
    // Captures number, unit, sign, number, unit. Only < and > are searched for, since equal
    // numbers do satisfy ≤ and ≥.
    static const QRegularExpression comparison(
        QStringLiteral(R"((\d+(?:[.,]\d+)?)\s*([^\d\s<>≤≥]*)\s*(<|>)\s*(\d+(?:[.,]\d+)?)\s*([^\d\s<>≤≥]*))"));
    QStringList found;
    for (const QString& t : aTexts)
        for (auto it = comparison.globalMatch(t); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // The numbers are compared as printed: "3,0 kN > 3,0 kN" is found, a statement that
            // contradicts itself for the reader even if the unrounded values differ. "3,0 > 3" is
            // not found, nor is "3 cm > 3 mm", whose units differ.
            if (m.captured(1) == m.captured(4) && m.captured(2) == m.captured(5)) found << m.captured();
        }
    return found;
}

// ---- the ribbon ----

std::vector<TChannelPosition> BracketSteps::PositionsOffered() const {
    std::vector<TChannelPosition> offered;
    QToolButton* button = FJourney.RibbonButtonOf(QStringLiteral("rgiLasteinleitung"));
    auto* gallery = button
                        ? qobject_cast<kit::GalleryBarItem*>(button->property("kitBarItem").value<QObject*>())
                        : nullptr;
    if (!gallery) {
        ADD_FAILURE() << "no channel position gallery";
        return offered;
    }
    // An item's tag holds its channel position as an integer. The positions are returned in the
    // gallery's order, group after group.
    for (const auto& group : gallery->groups())
        for (const auto& item : group->items())
            offered.push_back(TChannelPosition(item->tag));
    return offered;
}

// ---- the bracket pages ----

input::TfrmCustomEingabeBracket* BracketSteps::GeometryPage() {
    FJourney.OpenGroup(groupCaption(shell::mgBracket));
    // Null when the group shows a page of another type. Unlike openPage this adds no failure, so
    // each caller reports it.
    return dynamic_cast<input::TfrmCustomEingabeBracket*>(FJourney.MainWindow().Page(shell::mgBracket));
}

input::TfrmCustomLoadBracket* BracketSteps::LoadPage() {
    FJourney.OpenGroup(groupCaption(shell::mgBelastung));
    return dynamic_cast<input::TfrmCustomLoadBracket*>(FJourney.MainWindow().Page(shell::mgBelastung));
}

QString BracketSteps::TypeWidth(const QString& aWidth) {
    input::TfrmCustomEingabeBracket* page = GeometryPage();
    EXPECT_NE(page, nullptr) << "the bracket geometry page";
    return page ? TypeIntoEdit(page->edtBreite, aWidth) : QString();
}

QString BracketSteps::TypeOverhang(const QString& aOverhang) {
    input::TfrmCustomEingabeBracket* page = GeometryPage();
    EXPECT_NE(page, nullptr) << "the bracket geometry page";
    return page ? TypeIntoEdit(page->edtUeberstandHinten, aOverhang) : QString();
}

QString BracketSteps::TypeBoltSpacing(const QString& aSpacing) {
    input::TfrmCustomEingabeBracket* page = GeometryPage();
    EXPECT_NE(page, nullptr) << "the bracket geometry page";
    return page ? TypeIntoEdit(page->edtSchraubenabstand, aSpacing) : QString();
}

// Only the shear edit of the chosen direction is typed into; the other one keeps its value, so a
// second call with the other direction leaves both loads set.
void BracketSteps::TypeLoads(const QString& aN, const QString& aShear, Shear aDirection) {
    input::TfrmCustomLoadBracket* page = LoadPage();
    ASSERT_NE(page, nullptr) << "the bracket load page";
    TypeIntoEdit(page->edtNormalkraft, aN);
    TypeIntoEdit(aDirection == Shear::Along ? page->edtQuerkraftVyd : page->edtQuerkraftVzd, aShear);
}

// Returns the x values of those rows that can really be brought on screen. A row that stays
// clipped after scrolling is left out, so a list shorter than the number of bolts means that a
// user could not see them all.
QStringList BracketSteps::BoltPositionsShown() {
    QStringList shown;
    input::TfrmCustomEingabeBracket* page = GeometryPage();
    if (!page || !page->FormScrews()) {
        ADD_FAILURE() << "no bolt grid";
        return shown;
    }
    kit::Grid& grid = *page->FormScrews()->grdScrews;
    scrollIntoView(&grid);
    kit::GridView* view = grid.activeView();
    if (!view) return shown;
    const int x = 1; // number, x
    for (int r = 0; r < view->rowCount(); ++r) {
        // Two scrolls are needed: first the grid's own, then that of the areas around it. The
        // cell's rectangle is read only after the first, because it moves with the grid's content.
        grid.scrollTo(view->index(r, x)); // as the user scrolls the grid
        Journey::Settle(0);
        const QPoint middle = grid.visualRect(view->index(r, x)).center();
        revealPoint(grid.viewport(), middle);
        if (seenAt(grid.viewport(), middle)) shown << view->displayText(r, x);
    }
    return shown;
}

void BracketSteps::AddBolt() {
    input::TfrmCustomEingabeBracket* page = GeometryPage();
    ASSERT_TRUE(page && page->FormScrews()) << "no bolt grid";
    input::TfrmZRBGeneralBracketSchrauben& screws = *page->FormScrews();
    QToolButton* add = toolButtonOf(screws, screws.btnAddLoad);
    ASSERT_NE(add, nullptr) << "the bolt grid's +";
    scrollIntoView(add);
    Journey::Click(add);
    Journey::Settle(50);
}

// ---- calculation ----

CalculationSeen Calculate(Journey& aJourney) {
    CalculationSeen seen;
    // The dialog service keeps what was asked earlier too; the count taken here separates the
    // errors of this calculation from older ones.
    const size_t asked = aJourney.Dialogs().asked().size();
    // The handler has to be in place before the button below is clicked, since the overview
    // appears during the calculation. It writes into seen by reference, which is why the function
    // waits for the end before it returns.
    aJourney.OnModal(QStringLiteral("frmResultOverview"), [&](QWidget& aOverview) {
        seen.OverviewShown = true;
        auto* next = aOverview.findChild<QAbstractButton*>(QStringLiteral("btnOK"));
        // The texts are read twice, here before the first click and again after the bolt step, so
        // OverviewTexts covers both states.
        seen.OverviewTexts << textsShown(aOverview);
        Journey::Click(next); // the channel step; a calculated overview goes on to the bolt step
        Journey::Settle(50);
        // The click either leads on to the bolt step or closes the overview. An overview that is
        // still open therefore counts as calculated; otherwise Calculated, Channel and Utilisation
        // keep their initial values.
        if (aOverview.isVisible()) {
            seen.Calculated = true;
            // The bolt step calculates with the bolt first; Videre is enabled again when it is done.
            EXPECT_TRUE(Journey::WaitFor([&] { return next->isEnabled(); }, 60000)) << "the bolt step";
            Journey::Settle(50);
            seen.OverviewTexts << textsShown(aOverview);
            if (auto* tree = aOverview.findChild<QAbstractItemView*>(QStringLiteral("tlResults"));
                tree && tree->model() && tree->model()->rowCount() > 0) {
                // Only the first row is read: column 0 as the channel and column 1 as its
                // utilisation. An empty tree leaves both texts empty.
                seen.Channel = tree->model()->index(0, 0).data().toString();
                seen.Utilisation = tree->model()->index(0, 1).data().toString();
            }
            Journey::Click(next);
        }
        EXPECT_TRUE(Journey::WaitFor([&] { return !aOverview.isVisible(); }, 60000)) << "the overview closes";
    });
    aJourney.ClickButton(text(20000633), &aJourney.MainWindow());
    EXPECT_TRUE(aJourney.WaitUntilEnabled(90000)) << "the calculation ends";
    Journey::Settle(100);
    const auto& dialogs = aJourney.Dialogs().asked();
    for (size_t i = asked; i < dialogs.size(); ++i)
        if (dialogs[i].kind == platform::MessageKind::Error) seen.Errors << dialogs[i].text;
    return seen;
}

// ---- the channel page ----

void ChannelSteps::ChooseChannel(const QString& aChannel) {
    if (auto* page = openPage<input::TfrmEingabeSchieneSchraube>(FJourney, shell::mgSchieneSchraube))
        ChooseInList(page->cbSchiene, aChannel);
}

QStringList ChannelSteps::LengthsOffered() {
    QStringList lengths;
    if (auto* page = openPage<input::TfrmEingabeSchieneSchraube>(FJourney, shell::mgSchieneSchraube))
        for (int i = 0; i < page->cbLaenge->count(); ++i)
            lengths << page->cbLaenge->itemText(i);
    return lengths;
}

void ChannelSteps::ChooseLength(const QString& aLength) {
    if (auto* page = openPage<input::TfrmEingabeSchieneSchraube>(FJourney, shell::mgSchieneSchraube))
        ChooseInList(page->cbLaenge, aLength);
}

QString ChannelSteps::AnchorCountShown() {
    auto* page = openPage<input::TfrmEingabeSchieneSchraube>(FJourney, shell::mgSchieneSchraube);
    // An empty text can also mean that the page is missing; openPage has then already added a
    // failure.
    return page ? page->edtAnkeranzahl->text() : QString();
}

bool ChannelSteps::AnchorCountEditable() {
    auto* page = openPage<input::TfrmEingabeSchieneSchraube>(FJourney, shell::mgSchieneSchraube);
    return page && page->edtAnkeranzahl->isEnabled();
}

QString TypeMemberThickness(Journey& aJourney, const QString& aThickness) {
    auto* page = openPage<input::TfrmEingabeBeton>(aJourney, shell::mgBeton);
    return page ? TypeIntoEdit(page->edtBetonDicke, aThickness) : QString();
}

// ---- the wall position ----

void WallSteps::TypeEdgeDistance(const QString& aC11) {
    auto* page = openPage<input::TfrmEingabeBeton>(FJourney, shell::mgBeton);
    if (!page) return;
    // The box and the edit with the same index belong to the same edge; index 0 is the one set
    // here.
    tick(page->chkRandabstand[0]);
    TypeIntoEdit(page->edtRandabstand[0], aC11);
}

// Each row must hold three texts in the order Nd, Vyd, X, with "." as the decimal separator.
void WallSteps::TypeNonRegularLoads(const std::vector<QStringList>& aRows) {
    auto* page = openPage<input::TfrmEingabeSchieneDirekt>(FJourney, shell::mgBelastung);
    if (!page) return;
    ChooseInList(page->cbLasttyp, text(1098));
    // The grid's page has no meta-object of its own, so it is taken from its page, not found by its type.
    input::TfrmZRBSchieneDirektLasten* loads = page->FormLoads();
    ASSERT_NE(loads, nullptr) << "the load grid";
    kit::Grid& grid = *loads->grdLoads;
    // Rows are only added: a grid with one row and three wanted gets two clicks, while one with
    // too many rows fails the count check below. The limit of eight clicks keeps a button that
    // adds nothing from looping forever.
    for (int guard = 0; grid.activeView() && grid.activeView()->rowCount() < int(aRows.size()) && guard < 8;
         ++guard)
        Journey::Click(toolButtonOf(*loads, loads->btnAddLoad));
    ASSERT_NE(grid.activeView(), nullptr);
    ASSERT_EQ(grid.activeView()->rowCount(), int(aRows.size())) << "rows of non-regular loads";
    const QString view = QStringLiteral("gcDesignLoadsUser");
    const QChar separator = platform::FormatSettings::current().DecimalSeparator;
    for (size_t r = 0; r < aRows.size(); ++r) {
        // A column's key is the view's name followed by one of these, for example
        // "gcDesignLoadsUserNd".
        const char* const keys[] = {"Nd", "Vyd", "X"};
        for (int c = 0; c < 3; ++c) {
            QString value = aRows[r][c];
            value.replace(QLatin1Char('.'), separator);
            Journey::TypeIntoCell(grid, int(r), view + QLatin1String(keys[c]), value);
        }
    }
}

void WallSteps::ChooseDenseSurfaceReinforcement() {
    auto* page = openPage<input::TfrmEingabeBewehrungFlaeche>(FJourney, shell::mgBewehrungFlaeche);
    if (!page) return;
    scrollIntoView(page->rbBewehrungDicht);
    Journey::Click(page->rbBewehrungDicht);
    EXPECT_TRUE(page->rbBewehrungDicht->isChecked());
}

void WallSteps::ChooseTensionReinforcement(const QString& aBarSize, const QString& aCount,
                                           const QString& aShape) {
    auto* page = openPage<input::TfrmEingabeBewehrungZug>(FJourney, shell::mgBewehrungZug);
    if (!page) return;
    // The kind is chosen first and each choice settles before the next, so a later list is
    // searched with the entries the earlier choices left in it.
    ChooseInList(page->cbBewehrungZug, text(1113));
    ChooseInList(page->cbDurchmesserBuegelZug, aBarSize);
    ChooseInList(page->cbAnzahlZug, aCount);
    ChooseInList(page->cbZugBuegelForm, aShape);
}

void WallSteps::ChooseEdgeReinforcement(const QString& aBarSize, const QString& aSpacing) {
    auto* page = openPage<input::TfrmCustomEingabeBewehrungQuer>(FJourney, shell::mgBewehrungQuer);
    if (!page) return;
    ChooseInList(page->cbRandbewehrungQuerzug, text(1423));
    tick(page->chkDurchmesserZulageQuer);
    ChooseInList(page->cbDurchmesserZulageQuer, aBarSize);
    TypeIntoEdit(page->edtAbstandQuer, aSpacing);
}

QString WallSteps::MessageLine() const {
    return FJourney.MainWindow().redtHinweise->toPlainText();
}

// ---- the report ----

std::optional<double> GoverningUtilisation(const QString& aReport) {
    // The words before the number, however the lines break.
    const QString words = text(1586).section(QStringLiteral("%2f"), 0, 0).simplified();
    QString pattern = QRegularExpression::escape(words);
    // escape turns a space into a backslash and a space; replacing that with \s+ lets the words
    // match across a line break of the report as well.
    pattern.replace(QStringLiteral("\\ "), QStringLiteral(R"(\s+)"));
    pattern += QStringLiteral(R"(\s*(\d+(?:[.,]\d+)?)\s*%)");
    // The first match in the report counts. For "87,5 %" after the words the result is 87.5;
    // without a match it is nullopt, which keeps a missing line apart from a utilisation of 0.
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(aReport);
    if (!m.hasMatch()) return std::nullopt;
    return numberOf(m.captured(1));
}

namespace {

// Whether the line's numbers are a table row: its number (a whole number from 1), x and three loads.
bool isTableRow(const QString& aLine) {
    const std::vector<double> numbers = NumbersIn(aLine);
    // "1 50 12,5 3,0 0,0" is a row; "1,5 50 12,5 3,0 0,0" is not, because its first number is not
    // whole, nor is a line with four or six numbers.
    return numbers.size() == 5 && numbers[0] == std::floor(numbers[0]) && numbers[0] >= 1;
}

// The header's first cell, left of the column at aColumn, with its words joined over the lines it wraps to
// ("Belastnings" / "punkt") down to the first row.
QString firstHeaderCell(const QStringList& aLines, int aHeader, int aColumn) {
    QString cell;
    // Looks at four lines at most and takes only the part left of the column, so texts of the
    // neighbouring cells stay out.
    for (int k = aHeader; k < std::min(int(aLines.size()), aHeader + 4) && !isTableRow(aLines[k]); ++k)
        cell += aLines[k].left(aColumn).simplified();
    // Spaces are dropped because a wrap can fall inside a word or between two; the caller compares
    // with a caption without spaces.
    return cell.remove(QLatin1Char(' '));
}

// The rows of the table whose header holds "x [" with aFirstCaption on its line or just above, or as its
// first cell: each row's numbers after its number and x. Lines of the header (raised and lowered indices) and
// blank lines before the first row are passed.
std::vector<std::vector<double>> tableRows(const QStringList& aLines, const QString& aFirstCaption) {
    // The word boundaries keep the caption from matching inside a longer word.
    const QRegularExpression caption(
        QStringLiteral(R"(\b%1\b)").arg(QRegularExpression::escape(aFirstCaption)));
    const QString compact = QString(aFirstCaption).remove(QLatin1Char(' '));
    const auto captionNear = [&](int aLine) {
        // The caption may stand up to two lines above the line with "x [", as header cells can be
        // set at different heights.
        for (int k = std::max(0, aLine - 2); k <= aLine; ++k)
            if (caption.match(aLines[k]).hasMatch()) return true;
        return firstHeaderCell(aLines, aLine, int(aLines[aLine].indexOf(QLatin1String("x [")))) == compact;
    };
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < aLines.size(); ++i) {
        if (!aLines[i].contains(QLatin1String("x [")) || !captionNear(i)) continue;
        // passed counts only lines before the first row: after six of them without a row, this
        // header is given up and the search goes on with the next one.
        for (int k = i + 1, passed = 0; k < aLines.size() && passed < 6; ++k) {
            if (isTableRow(aLines[k])) {
                const std::vector<double> numbers = NumbersIn(aLines[k]);
                // "2 150 10,0 4,5 0,0" becomes {10, 4.5, 0}: the row number and x are left out.
                rows.push_back({numbers[2], numbers[3], numbers[4]});
                continue;
            }
            // Once rows were found, the first line that is not a row ends the table.
            if (!rows.empty()) break;
            ++passed;
        }
        // Only the first matching table with rows is used; a later one with the same caption is
        // not added to it.
        if (!rows.empty()) break;
    }
    return rows;
}

} // namespace

ReportLoads LoadTablesOf(const QString& aPdfPath) {
    QFile file(aPdfPath);
    ReportLoads loads;
    // A file that cannot be opened gives empty tables and no failure here, so the caller has to
    // check that there are rows.
    if (!file.open(QIODevice::ReadOnly)) return loads;
    // The layout option keeps the cells of a row side by side on one line, which isTableRow and
    // the column position of "x [" rely on.
    loads.LaidOut = pdfToolOutput(file.readAll(), {QStringLiteral("-layout")});
    const QStringList lines = loads.LaidOut.split(QLatin1Char('\n'));
    loads.LoadPoints = tableRows(lines, text(1219));
    loads.Anchors = tableRows(lines, text(1217));
    return loads;
}

} // namespace journey
