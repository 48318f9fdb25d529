/*
 * Exercises the grid and its views: number display, edits, keys, selection, row dragging, styles,
 * headers and hit testing. LoadGrid gives most tests the same start, a five-column view with three
 * records and a line edit beside the grid that can take the focus. Records, values and options
 * belong to a view, and the grid shows whichever view is active; tests that change options after
 * LoadGrid has activated its view activate it again. Columns are counted by their position in the
 * view with hidden ones included, so the two value columns are 1 and 3.
 */
#include "FormShot.h"
#include "KitTestSupport.h"
#include "QStringPrinter.h"
#include "QtWarnings.h"

#include "ui/kit/Actions.h"
#include "ui/kit/ColumnFit.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LineEdits.h"

#include "platform/Codepage1252.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kit;

namespace {

// The caption falls back to the name, so tests that do not look at headers can leave it out.
GridColumn column(const QString& name, GridColumnKind kind, const QString& caption = QString()) {
    GridColumn c;
    c.name = name;
    c.kind = kind;
    c.caption = caption.isEmpty() ? name : caption;
    return c;
}

// A load-like view: ID label, two value columns, a hidden note between them, the row's object last.
struct LoadGrid {
    // Declared first because members are initialised in this order, and the grid and the line edit
    // are added to this window.
    ActiveWindow w;
    Grid* grid = w.add(new Grid);
    // Added after the grid, so it is where Tab arrives when it leaves the last cell.
    QLineEdit* after = w.add(new QLineEdit);
    GridView* view = nullptr;
    // Only the addresses are used, as the objects the rows carry; the numbers are not read.
    int objects[3] = {};

    LoadGrid() {
        GridColumn hidden = column(QStringLiteral("colNote"), GridColumnKind::Text);
        hidden.visible = false;
        GridColumn value = column(QStringLiteral("colN"), GridColumnKind::Currency);
        value.hasMaximum = true;
        value.maximum = 100;
        // The hook does not set its error flag, so a text such as "abc" passes through it and is
        // turned down only when the number is read.
        value.validate = [](QString& displayValue, QString&, bool&) {
            const QString trimmed = displayValue.trimmed();
            if (trimmed.isEmpty() || trimmed == QStringLiteral("-")) displayValue = QStringLiteral("0");
        };
        view = grid->addView(QStringLiteral("tvLoads"),
                             {column(QStringLiteral("colID"), GridColumnKind::Label), value, hidden,
                              column(QStringLiteral("colV"), GridColumnKind::Currency),
                              column(QStringLiteral("colObject"), GridColumnKind::Object)});
        // Row 1, for example, gets the ID 2 and the values 20.0 and -2.5. The hidden note in
        // column 2 stays empty, and the object is set by row without naming a column.
        for (int row = 0; row < 3; ++row) {
            view->appendRecord();
            view->setValue(row, 0, row + 1);
            view->setValue(row, 1, 10.0 * (row + 1));
            view->setValue(row, 3, -2.5 * row);
            view->setObject(row, &objects[row]);
        }
        grid->setActiveView(view);
    }
};

// The picture text of an image: its BMP bytes as codepage 1252 characters.
QString pictureText(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return platform::decode1252(bytes);
}

// A mouse move with the left button held, as a drag sends it.
void dragTo(QWidget* cells, QPoint position) {
    // A move names no button as its cause; the held one goes into the button state, without which
    // the cells would see a plain hover and no drag.
    QMouseEvent move(QEvent::MouseMove, position, cells->mapToGlobal(position), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(cells, &move);
}

// The point is in the coordinates of the viewport. Mouse events for the cells are sent there as it
// is, while the hit test has to map it to the grid first.
QPoint cellCentre(Grid& grid, int row, int column) {
    return grid.visualRect(grid.activeView()->index(row, column)).center();
}

} // namespace

TEST(Grid, CurrencyCellsShowTheirPatternInTheProgramsSeparators) {
    struct Case {
        QChar decimal, thousands;
        double value;
        const char* shown;
    };
    // 1234.5 is expected in two forms that differ by the separators alone. -1234567.125 checks
    // that grouping repeats and that an exact half is rounded away from zero, to ",13".
    const Case cases[] = {
        {u'.', u',', 1234.5, "1,234.50"}, {u',', u'.', 1234.5, "1.234,50"},
        {u'.', u',', -3, "-3.00"},        {u',', u'.', -1234567.125, "-1.234.567,13"},
        {u'.', u',', 0, "0.00"},
    };
    Grid grid;
    GridView* view =
        grid.addView(QStringLiteral("v"), {column(QStringLiteral("colValue"), GridColumnKind::Currency)});
    view->appendRecord();
    for (const Case& c : cases) {
        // The grid outlives each pair of separators, so a cell has to be formatted with the pair
        // in force when its text is asked for, not with one taken when the grid was made.
        DecimalSeparator separator(c.decimal, c.thousands);
        view->setValue(0, 0, c.value);
        EXPECT_EQ(view->data(view->index(0, 0), Qt::DisplayRole).toString(), QString::fromUtf8(c.shown))
            << c.value;
    }
    EXPECT_EQ(view->data(view->index(0, 0), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    // A new record holds no values, which is not the same as holding 0, shown above as "0.00".
    view->appendRecord();
    EXPECT_EQ(view->displayText(1, 0), QString()) << "a cell without a value shows nothing";
}

TEST(Grid, AnEditGoesThroughTheValidateHookAndPostsTheBound) {
    struct Case {
        const char* typed;
        double posted;
        // How often editValueChanged is expected: not at all when the cell keeps the 10 it started
        // with.
        int changes;
    };
    // The hook turns an empty text and a lone minus into 0; the column's maximum is 100.
    const Case cases[] = {{"250", 100, 1},   {"-", 0, 1},   {"", 0, 1},
                          {"42,5", 42.5, 1}, {"10", 10, 0}, {"abc", 10, 0}};
    for (const Case& c : cases) {
        // With a decimal comma, "42,5" is read as 42.5. 250 exceeds the column's maximum and is
        // posted as 100, while "abc" cannot be read and leaves the 10 from LoadGrid.
        DecimalSeparator separator(u',', u'.');
        LoadGrid g;
        QSignalSpy edited(g.grid, &Grid::editValueChanged);
        g.w.show();
        g.grid->editCell(0, 1);
        // An open editor is found as the widget of its cell's index. A null result means no editor
        // is open, which is how the check after posting sees that it was closed.
        auto* editor = qobject_cast<QLineEdit*>(g.grid->indexWidget(g.view->index(0, 1)));
        ASSERT_NE(editor, nullptr) << c.typed;
        editor->setText(QString::fromUtf8(c.typed));
        g.grid->postEdits();
        EXPECT_EQ(g.view->value(0, 1).toDouble(), c.posted) << c.typed;
        EXPECT_EQ(edited.count(), c.changes) << c.typed;
        EXPECT_EQ(g.grid->indexWidget(g.view->index(0, 1)), nullptr) << "posting closes the editor";
    }
}

// The shortcuts of a window's action list work wherever the focus is in the window; F2, the grid's edit key,
// stays the grid's while it has a cell to edit.
TEST(Grid, TheWindowsShortcutsWorkAndF2StaysTheGridsEditKey) {
    LoadGrid g;
    ActionList actions(g.w.window.get());
    int shortPrints = 0, saves = 0;
    Action* shortPrint = actions.add(QStringLiteral("actShortPrint"));
    shortPrint->setShortCut(0x71); // F2
    QObject::connect(shortPrint, &QAction::triggered, [&] { ++shortPrints; });
    Action* save = actions.add(QStringLiteral("actSave"));
    // 'S' combined with the flag for Ctrl; the test triggers it by sending Ctrl+S.
    save->setShortCut(0x4000 | 'S');
    QObject::connect(save, &QAction::triggered, [&] { ++saves; });
    g.w.show();

    g.after->setFocus();
    QTest::keyClick(g.after, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(g.after, Qt::Key_F2);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(shortPrints, 1);

    g.grid->setFocus();
    // The current cell has to be an editable one, since F2 belongs to the grid only while there is
    // a cell to edit.
    g.grid->setCurrentIndex(g.view->index(0, 1));
    QTest::keyClick(g.grid, Qt::Key_F2);
    EXPECT_EQ(shortPrints, 1) << "F2 in the grid edits";
    EXPECT_NE(g.grid->indexWidget(g.view->index(0, 1)), nullptr) << "the cell's editor is open";
    // The key goes to the widget that has the focus now, the open editor, so the shortcut has to
    // work from inside it too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 2) << "from inside the cell's editor";
}

TEST(Grid, EnterInAnEditorPostsAndMovesToTheNextCell) {
    DecimalSeparator separator(u'.', u',');
    LoadGrid g;
    QSignalSpy exited(g.grid->events(), &ControlEvents::exited);
    QSignalSpy mouseDown(g.grid->events(), &ControlEvents::mouseDown);
    g.w.show();
    g.grid->setFocus();
    QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, {}, cellCentre(*g.grid, 1, 1));
    EXPECT_EQ(mouseDown.count(), 1) << "a click on a cell is the grid's mouse down";
    // The editor is opened by a direct call, so the test does not depend on which clicks start an
    // edit.
    g.grid->editCell(1, 1);
    QWidget* editor = g.grid->indexWidget(g.view->index(1, 1));
    ASSERT_NE(editor, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(editor);
    edit->setText(QStringLiteral("55.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(g.view->value(1, 1).toDouble(), 55.5);
    EXPECT_EQ(g.grid->focusedRecord(), 1);
    EXPECT_EQ(g.grid->focusedColumn(), 3) << "the hidden column is passed over";
    EXPECT_EQ(exited.count(), 0) << "editing a cell does not leave the grid";

    GridView* other =
        g.grid->addView(QStringLiteral("other"), {column(QStringLiteral("colText"), GridColumnKind::Text)});
    // Leaves an editor open with a text that is not yet posted, so that only the change of view
    // can bring the 7 into the record.
    g.grid->editCell(2, 3);
    edit = qobject_cast<QLineEdit*>(g.grid->indexWidget(g.view->index(2, 3)));
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("7"));
    g.grid->setActiveView(other);
    EXPECT_EQ(g.view->value(2, 3).toDouble(), 7.0) << "switching views posts the open edit";
}

// A listener that fills the rows anew on each reported edit, as a page does: the edit is reported once its
// editor is closed, so the grid closes an editor of its own (Qt warned that it did not belong to the view),
// and the value lands whether Enter, Tab or a click elsewhere posts it.
TEST(Grid, AListenerMayFillTheRowsAnewWhenAnEditIsReported) {
    DecimalSeparator separator(u'.', u',');
    enum class Post { Enter, Tab, FocusOut, PostEdits };
    for (const Post post : {Post::Enter, Post::Tab, Post::FocusOut, Post::PostEdits}) {
        SCOPED_TRACE(int(post));
        LoadGrid g;
        // Plays the page's own data: the listener stores the edited value here and then builds the
        // rows again from it.
        std::vector<double> stored = {10, 20, 30};
        QObject::connect(g.grid, &Grid::editValueChanged, g.grid, [&](int row, int column) {
            stored[size_t(row)] = g.view->value(row, column).toDouble();
            // Removes the very record whose edit is being reported. An editor still open at this
            // moment would lose its cell, which is why the report has to come after the closing.
            g.view->clear();
            for (size_t i = 0; i < stored.size(); ++i) {
                const int r = g.view->appendRecord();
                g.view->setValue(r, 0, r + 1);
                g.view->setValue(r, 1, stored[i]);
            }
        });
        g.w.show();
        g.grid->setFocus();
        g.grid->editCell(1, 1);
        auto* editor = qobject_cast<QLineEdit*>(g.grid->indexWidget(g.view->index(1, 1)));
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("55"));
        // Created just before the posting, so it collects only the messages raised by the posting
        // and by the events run after it.
        const QtWarnings warnings;
        switch (post) {
        case Post::Enter:
            QTest::keyClick(editor, Qt::Key_Return);
            break;
        case Post::Tab:
            QTest::keyClick(editor, Qt::Key_Tab);
            break;
        case Post::FocusOut:
            g.after->setFocus();
            break;
        case Post::PostEdits:
            g.grid->postEdits();
            break;
        }
        // Runs whatever the posting left to the event loop, so that a late warning is counted too.
        QApplication::processEvents();
        EXPECT_EQ(warnings.seen(), QStringList());
        EXPECT_EQ(stored[1], 55);
        EXPECT_EQ(g.view->value(1, 1).toDouble(), 55);
    }
}

TEST(Grid, TabAndEnterMoveCellByCellAndOnToTheNextRow) {
    LoadGrid g;
    QSignalSpy records(g.grid, &Grid::focusedRecordChanged);
    QSignalSpy columns(g.grid, &Grid::focusedColumnChanged);
    g.w.show();
    g.grid->setFocus();
    // Column 3 is the last one Tab can reach in a row, so the first Tab has to go on to the next
    // row.
    g.grid->setFocusedCellSilently(0, 3);
    EXPECT_EQ(records.count() + columns.count(), 0) << "a silent set signals nothing";

    QTest::keyClick(g.grid, Qt::Key_Tab);
    EXPECT_EQ(g.grid->focusedRecord(), 1);
    EXPECT_EQ(g.grid->focusedColumn(), 1) << "Tab passes over the label cell";
    ASSERT_EQ(records.count(), 1);
    EXPECT_EQ(records.at(0).at(0).toInt(), 0);
    EXPECT_EQ(records.at(0).at(1).toInt(), 1);

    QTest::keyClick(g.grid, Qt::Key_Tab);
    EXPECT_EQ(g.grid->focusedColumn(), 3) << "Tab passes over the hidden column";
    EXPECT_EQ(records.count(), 1) << "moving within the row is no record change";
    // The two column changes are 3 to 1 on the way into row 1, then 1 to 3 within it.
    EXPECT_EQ(columns.count(), 2);

    QTest::keyClick(g.grid, Qt::Key_Backtab);
    EXPECT_EQ(g.grid->focusedColumn(), 1);
    QTest::keyClick(g.grid, Qt::Key_Backtab);
    EXPECT_EQ(g.grid->focusedRecord(), 0);
    EXPECT_EQ(g.grid->focusedColumn(), 3) << "Shift+Tab passes over the label cell backwards";
    // From row 0, column 3, the three Enters go to column 1 of row 1, column 3 of row 1 and column
    // 1 of row 2.
    QTest::keyClick(g.grid, Qt::Key_Return);
    QTest::keyClick(g.grid, Qt::Key_Return);
    QTest::keyClick(g.grid, Qt::Key_Return);
    EXPECT_EQ(g.grid->focusedRecord(), 2) << "Enter moves on like Tab";
    EXPECT_EQ(g.grid->focusedColumn(), 1);
    // The row went from 0 to 1, back to 0, to 1 again and then to 2, which makes four changes.
    EXPECT_EQ(records.count(), 4);

    // The last cell of the last row is where Down or Tab would add a record if the grid appended
    // rows. The count has to stay at three after all four keys.
    g.grid->setFocusedCellSilently(2, 3);
    QTest::keyClick(g.grid, Qt::Key_Insert);
    QTest::keyClick(g.grid, Qt::Key_Delete);
    QTest::keyClick(g.grid, Qt::Key_Down);
    QTest::keyClick(g.grid, Qt::Key_Tab);
    EXPECT_EQ(g.view->recordCount(), 3) << "the grid never inserts or deletes a row";
    EXPECT_TRUE(g.after->hasFocus()) << "Tab from the grid's last cell leaves the grid";
}

TEST(Grid, SelectionIsOneRowOrManyByTheOption) {
    struct Case {
        bool multiSelect;
        std::vector<int> selected;
    };
    // Both cases get the same clicks, a plain one on row 0 and one with Ctrl on row 2. With single
    // selection row 2 replaces row 0; with multiple selection it joins it. Row 2 has the focus
    // either way.
    for (const Case& c : {Case{false, {2}}, Case{true, {0, 2}}}) {
        LoadGrid g;
        g.view->options().multiSelect = c.multiSelect;
        g.grid->setActiveView(g.view);
        g.w.show();
        QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, {}, cellCentre(*g.grid, 0, 1));
        QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(*g.grid, 2, 1));
        EXPECT_EQ(g.grid->selectedRecords(), c.selected) << c.multiSelect;
        EXPECT_EQ(g.grid->focusedRecord(), 2);
        g.grid->selectRecordSilently(1);
        EXPECT_EQ(g.grid->selectedRecords(), std::vector<int>{1}) << "selecting a record selects it alone";
    }
}

TEST(Grid, DraggingARowOntoAnotherReportsTheMoveAndOntoItselfNothing) {
    LoadGrid g;
    g.view->options().rowDragging = true;
    g.grid->setActiveView(g.view);
    QSignalSpy dropped(g.grid, &Grid::rowDropped);
    g.w.show();
    QWidget* cells = g.grid->viewport();

    // The pointer goes from row 2 over row 1 to row 0. Only the start and the end may be reported,
    // as one drop from 2 to 0, and the row passed on the way must not appear.
    QTest::mousePress(cells, Qt::LeftButton, {}, cellCentre(*g.grid, 2, 1));
    dragTo(cells, cellCentre(*g.grid, 1, 1));
    dragTo(cells, cellCentre(*g.grid, 0, 1));
    QTest::mouseRelease(cells, Qt::LeftButton, {}, cellCentre(*g.grid, 0, 1));
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toInt(), 2);
    EXPECT_EQ(dropped.at(0).at(1).toInt(), 0);
    EXPECT_EQ(g.view->object(0), &g.objects[0]) << "the page moves the data, not the grid";

    // Moving from column 0 to column 3 covers enough distance for a drag but stays in row 1, so
    // the source and the target are the same row.
    const QPoint start = cellCentre(*g.grid, 1, 0);
    QTest::mousePress(cells, Qt::LeftButton, {}, start);
    dragTo(cells, cellCentre(*g.grid, 1, 3));
    QTest::mouseRelease(cells, Qt::LeftButton, {}, cellCentre(*g.grid, 1, 3));
    EXPECT_EQ(dropped.count(), 1) << "a drop onto itself is refused";

    QTest::mouseClick(cells, Qt::LeftButton, {}, cellCentre(*g.grid, 2, 1));
    EXPECT_EQ(dropped.count(), 1) << "a click is no drag";
}

TEST(Grid, ContentStylesReachTheCellsDisplayRoles) {
    StyleRepository styles;
    styles.add(QStringLiteral("sError"), {QColor(255, 170, 170), true, 0});
    styles.add(QStringLiteral("sPlain"), {QColor(), false, 14});
    LoadGrid g;
    g.grid->setStyleRepository(&styles);
    // The callback covers each kind of answer: a known style for one cell and for the whole of row
    // 2, a name the repository lacks for row 0, and an empty name for the rest of row 1.
    g.view->setContentStyle([](int row, int column) {
        if (row == 1 && column == 3) return QStringLiteral("sError");
        if (row == 2) return QStringLiteral("sPlain");
        return row == 0 ? QStringLiteral("unknown") : QString();
    });
    // Asks the view for its roles directly, so the styles can be checked without showing a window
    // or painting.
    const auto role = [&](int row, int column, int r) { return g.view->data(g.view->index(row, column), r); };

    EXPECT_EQ(role(1, 3, Qt::BackgroundRole).value<QColor>(), QColor(255, 170, 170));
    EXPECT_TRUE(role(1, 3, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(role(1, 1, Qt::BackgroundRole).isValid()) << "other cells keep the default";
    EXPECT_FALSE(role(0, 1, Qt::FontRole).isValid()) << "an unknown style name is the default";
    EXPECT_FALSE(role(2, 1, Qt::BackgroundRole).isValid()) << "a style without colour keeps the background";
    EXPECT_EQ(role(2, 1, Qt::FontRole).value<QFont>().pointSize(), 14);
    EXPECT_FALSE(role(2, 1, Qt::FontRole).value<QFont>().bold());
}

TEST(Grid, AHeaderGlyphSetsItsColumnsMinimumWidth) {
    LoadGrid g;
    QPixmap glyph(90, 30);
    glyph.fill(Qt::red);
    // Three visible columns share at most 160 pixels, about 53 each on average, so only the
    // glyph's minimum can hold column 3 at 90.
    g.w.window->resize(160, 200);
    g.w.show();
    g.view->setHeaderGlyph(3, glyph);
    EXPECT_EQ(g.grid->columnMinimumWidth(3), 90);
    EXPECT_GE(g.grid->columnWidth(3), 90) << "filling a narrow width keeps the glyph's width";
    EXPECT_TRUE(g.view->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty())
        << "the glyph replaces the caption";
    EXPECT_GE(g.grid->horizontalHeader()->sizeHint().height(), 30);
    // Sets the width on the header itself, where a user's drag of the column border would act; the
    // 20 has to end up as 90 again.
    g.grid->horizontalHeader()->resizeSection(3, 20);
    EXPECT_EQ(g.grid->columnWidth(3), 90) << "the user cannot narrow it below the glyph";

    g.view->options().headerHeight = 40;
    g.grid->setActiveView(g.view);
    EXPECT_EQ(g.grid->horizontalHeader()->height(), 40);
}

TEST(Grid, HitTestTellsAColumnsHeaderFromItsCells) {
    LoadGrid g;
    g.w.window->resize(420, 300);
    g.w.show();
    const QHeaderView* header = g.grid->horizontalHeader();
    // Section positions count from the header's own edge, so the header's place in the grid is
    // added. The hit test takes points in the grid's coordinates, and the two points below are
    // mapped for the same reason.
    const QPoint inHeader =
        header->geometry().topLeft() +
        QPoint(header->sectionViewportPosition(3) + header->sectionSize(3) / 2, header->height() / 2);
    const QPoint inCell = g.grid->viewport()->mapTo(g.grid, cellCentre(*g.grid, 1, 3));
    // In a window 300 pixels high the three rows leave empty space beneath them, and a point two
    // pixels above the bottom edge falls into it.
    const QPoint belowRows = g.grid->viewport()->mapTo(g.grid, QPoint(5, g.grid->viewport()->height() - 2));

    const GridHit head = g.grid->hitTest(inHeader);
    EXPECT_EQ(head.kind, GridHit::Header);
    EXPECT_EQ(head.column, 3);
    EXPECT_EQ(head.row, -1);
    const GridHit cell = g.grid->hitTest(inCell);
    EXPECT_EQ(cell.kind, GridHit::Cell);
    EXPECT_EQ(cell.row, 1);
    EXPECT_EQ(cell.column, 3);
    EXPECT_EQ(g.grid->hitTest(belowRows).kind, GridHit::Nowhere);
}

TEST(Grid, AnImageCellShowsThePictureOfItsText) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // One red pixel in the corner opposite the origin shows whether the picture keeps its
    // orientation. BMP files usually store their rows from the bottom up, so a flipped result
    // would have blue at this place.
    image.setPixel(2, 1, qRgb(255, 0, 0));
    const QString text = pictureText(image);
    ASSERT_FALSE(text.isEmpty());

    Grid grid;
    GridView* view =
        grid.addView(QStringLiteral("v"), {column(QStringLiteral("colImage"), GridColumnKind::Image)});
    view->appendRecord();
    view->appendRecord();
    view->setValue(0, 0, text);
    view->setValue(1, 0, QStringLiteral("no picture"));
    const QPixmap picture = view->data(view->index(0, 0), Qt::DecorationRole).value<QPixmap>();
    EXPECT_EQ(picture.size(), QSize(3, 2));
    EXPECT_EQ(picture.toImage().pixel(2, 1), qRgb(255, 0, 0));
    EXPECT_TRUE(view->data(view->index(1, 0), Qt::DecorationRole).value<QPixmap>().isNull())
        << "an unreadable picture text shows nothing";
    EXPECT_FALSE(view->flags(view->index(0, 0)) & Qt::ItemIsEditable);
}

TEST(Grid, ViewsAreDataAndSwitchAtRunTime) {
    Grid grid;
    GridColumn selected = column(QStringLiteral("colSelected"), GridColumnKind::CheckBox);
    GridColumn name = column(QStringLiteral("colName"), GridColumnKind::Text);
    name.readOnly = true;
    GridView* exportView =
        grid.addView(QStringLiteral("export"),
                     {selected, name, column(QStringLiteral("colObject"), GridColumnKind::Object)});
    GridView* other =
        grid.addView(QStringLiteral("other"), {column(QStringLiteral("colText"), GridColumnKind::Text)});
    int position = 0;
    exportView->appendRecord();
    // The address of a local variable serves as the row's object. The row is found by comparing
    // addresses, so the grid's own address, stored in no row, gives -1.
    exportView->setObject(0, &position);

    grid.setActiveView(exportView);
    EXPECT_EQ(grid.model(), exportView);
    EXPECT_TRUE(grid.isColumnHidden(2)) << "the object column is hidden";
    EXPECT_EQ(exportView->rowOfObject(&position), 0);
    EXPECT_EQ(exportView->rowOfObject(&grid), -1);
    EXPECT_TRUE(exportView->flags(exportView->index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(exportView->flags(exportView->index(0, 1)) & Qt::ItemIsEditable);
    QSignalSpy edited(&grid, &Grid::editValueChanged);
    // Ticks the box through the model without any editor being opened, and the grid still has to
    // report it as one edit.
    EXPECT_TRUE(exportView->setData(exportView->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(exportView->value(0, 0).toBool());
    EXPECT_EQ(edited.count(), 1);

    // Takes hold without activating the view again, so the flags have to consult the options each
    // time they are asked for.
    exportView->options().readOnly = true;
    EXPECT_FALSE(exportView->flags(exportView->index(0, 0)) & Qt::ItemIsUserCheckable);

    grid.setActiveView(other);
    EXPECT_EQ(grid.model(), other);
    // A view that is not shown stays with the grid and can still be found by its name.
    EXPECT_EQ(grid.viewOf(QStringLiteral("export")), exportView);
    grid.setActiveView(nullptr);
    EXPECT_EQ(grid.activeView(), nullptr);
    EXPECT_EQ(grid.model(), nullptr) << "the level shows no view";
}

TEST(Grid, ThePopupMenuOpensOnTheContextKey) {
    LoadGrid g;
    QMenu menu;
    menu.addAction(QStringLiteral("Add"));
    g.grid->setPopupMenu(&menu);
    g.w.show();
    const QPoint at = cellCentre(*g.grid, 0, 1);
    // Carries the position twice, within the viewport and on the screen, and goes to the viewport
    // because that is the widget under the pointer when a user clicks a cell.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, g.grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(g.grid->viewport(), &event);
    EXPECT_TRUE(menu.isVisible());
    // Closes the popup so that it does not hold on to the input of later tests.
    menu.hide();
}

TEST(Grid, FillingTheWidthKeepsEveryColumnAtItsMinimum) {
    struct Case {
        std::vector<int> natural, minimum;
        int available;
        std::vector<int> widths;
    };
    // Natural widths of 100 and 300 in 200 pixels are halved to 50 and 150. Three columns of 100
    // in 150 would get 50 each, but the second needs 90, so the other two share the remaining 60
    // as 30 and 30. Two minimums of 80 exceed 100 together, and they win, which makes the result
    // wider than the space. Without columns the result is empty.
    const Case cases[] = {
        {{100, 100}, {0, 0}, 300, {150, 150}},
        {{100, 300}, {0, 0}, 200, {50, 150}},
        {{100, 100, 100}, {0, 90, 0}, 150, {30, 90, 30}},
        {{10, 10}, {80, 80}, 100, {80, 80}},
        {{}, {}, 100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillWidth(c.natural, c.minimum, c.available), c.widths) << c.available;
}

TEST(Grid, AGridWithThreeRowsIsNotBlank) {
    // The grid is handed a pointer to this repository, so it is declared before the grid and
    // destroyed after it.
    StyleRepository styles;
    styles.add(QStringLiteral("sSelection"), {QColor(192, 192, 192), false, 0});
    styles.add(QStringLiteral("sError"), {QColor(255, 170, 170), false, 0});
    DecimalSeparator separator(u'.', u',');
    LoadGrid g;
    g.grid->setStyleRepository(&styles);
    g.view->options().gridLines = true;
    g.view->options().gridLineColor = QColor(225, 225, 225);
    g.view->options().indicator = true;
    g.view->options().rowHeight = 20;
    g.view->options().selectionStyle = QStringLiteral("sSelection");
    g.view->setContentStyle(
        [](int row, int column) { return row == 2 && column == 1 ? QStringLiteral("sError") : QString(); });
    QPixmap glyph(40, 24);
    glyph.fill(QColor(240, 240, 240));
    QPainter painter(&glyph);
    painter.setPen(Qt::red);
    painter.drawText(glyph.rect(), Qt::AlignCenter, QStringLiteral("N [kN]"));
    // The painter has to let go of the pixmap before the glyph is handed to the view.
    painter.end();
    g.view->setHeaderGlyph(1, glyph);
    g.grid->setActiveView(g.view);
    g.w.window->resize(420, 200);
    g.w.show();
    // Selects row 1, so that the picture shows the selection's colour next to the error cell in
    // row 2.
    g.grid->selectRecordSilently(1);
    const QImage shot = grabShot(*g.grid, QStringLiteral("grid-three-rows"));
    // Passes as soon as two pixels differ, so it catches a grid that paints nothing but does not
    // judge the layout; the saved picture is there for that.
    EXPECT_FALSE(isBlank(shot));
}
