/*
 * Checks the tree list's rows, styles, column fitting, focus signal and row heights, mostly on a
 * small result tree that a test builds afresh. Cell texts drive the styles through a callback, and
 * the dump gives the shown rows as text, so structure and styling can be compared without pixels.
 * Tests that measure widths or heights show the window and, where a layout may come late, process
 * events before reading the geometry. The conversion of Windows colour values is checked here as
 * well.
 */
#include "FormShot.h"
#include "KitTestSupport.h"

#include "ui/kit/TreeList.h"
#include "ui/kit/WinColor.h"

#include <QHeaderView>
#include <QStandardItem>

#include <gtest/gtest.h>

using namespace kit;

namespace {

// A result-like tree: designation, utilisation (right-aligned), a wrapping note and the hidden payload.
struct ResultTree {
    // The tree is given this repository's address. Members are destroyed in reverse order, so
    // declaring it ahead of the window keeps it alive until the window is gone.
    StyleRepository styles;
    ActiveWindow w;
    TreeList* tree = w.add(new TreeList);
    TreeNode* channel = nullptr;
    TreeNode* anchors = nullptr;
    TreeNode* steel = nullptr;
    TreeNode* other = nullptr;

    ResultTree() {
        styles.add(QStringLiteral("sOK"), {QColor(170, 255, 170), false, 0});
        styles.add(QStringLiteral("sError"), {QColor(255, 170, 170), false, 0});
        styles.add(QStringLiteral("sBold"), {QColor(), true, 0});
        tree->setStyleRepository(&styles);
        TreeColumn note{QStringLiteral("tlcHinweise"), QStringLiteral("Note")};
        note.wordWrap = true;
        TreeColumn utilisation{QStringLiteral("tlcAuslastung"), QStringLiteral("Utilisation")};
        utilisation.alignment = Qt::AlignRight | Qt::AlignVCenter;
        TreeColumn payload{QStringLiteral("tlcObject"), QString()};
        // The column is hidden but its cells can still be read: the style callback takes the text
        // "governing" from it.
        payload.visible = false;
        tree->setColumns(
            {{QStringLiteral("tlcBezeichnung"), QStringLiteral("Designation")}, utilisation, note, payload});
        // The callback turns cell texts into style names, and an empty name means no style. For
        // Channel 1, the payload "governing" gives column 0 sBold, and "120" in column 1 is above
        // 100 and gives sError. "80" gives sOK, as exactly 100 would.
        tree->setContentStyle([this](const TreeNode* node, int column) {
            if (column == 0)
                return tree->cellText(node, 3) == QStringLiteral("governing") ? QStringLiteral("sBold")
                                                                              : QString();
            if (column != 1) return QString();
            // Text that is not a number converts to 0 and so gets sOK.
            const double u = tree->cellText(node, 1).toDouble();
            return u > 100 ? QStringLiteral("sError") : QStringLiteral("sOK");
        });
        tree->beginUpdate();
        channel = tree->addNode(nullptr, {QStringLiteral("Channel 1"), QStringLiteral("120"), QString(),
                                          QStringLiteral("governing")});
        // Fewer texts than columns may be given; the cells left out are empty.
        anchors = tree->addNode(channel, {QStringLiteral("Anchor loads"), QStringLiteral("80")});
        tree->addNode(anchors, {QStringLiteral("Concrete cone failure of the whole anchor group"),
                                QStringLiteral("80")});
        steel =
            tree->addNode(channel, {QStringLiteral("Steel"), QStringLiteral("120"), QStringLiteral("check")});
        other = tree->addNode(nullptr, {QStringLiteral("Channel 2"), QStringLiteral("50")});
        tree->endUpdate();
    }
};

} // namespace

TEST(TreeList, TheDumpShowsEveryExpandedRowWithItsIndentAndStyles) {
    ResultTree t;
    // The dump indents by two spaces a level and writes the style name in brackets after the text.
    // The hidden payload is left out, so "governing" shows up just as [sBold], and an empty note
    // leaves a bare separator at the line's end.
    t.tree->expandAllNodes();
    EXPECT_EQ(t.tree->dump(),
              QStringLiteral("Channel 1 [sBold] | 120 [sError] | \n"
                             "  Anchor loads | 80 [sOK] | \n"
                             "    Concrete cone failure of the whole anchor group | 80 [sOK] | \n"
                             "  Steel | 120 [sError] | check\n"
                             "Channel 2 | 50 [sOK] | \n"));
    t.tree->collapseAllNodes();
    EXPECT_EQ(t.tree->dump(), QStringLiteral("Channel 1 [sBold] | 120 [sError] | \n"
                                             "Channel 2 | 50 [sOK] | \n"));
    EXPECT_FALSE(t.tree->isNodeExpanded(t.anchors)) << "collapsing all closes the inner levels too";

    t.tree->expandNode(t.channel);
    EXPECT_TRUE(t.tree->isNodeExpanded(t.channel));
    EXPECT_FALSE(t.tree->isNodeExpanded(t.anchors)) << "one level";
    // With the second argument true the levels below open too, so the anchors node is open for the
    // next check.
    t.tree->expandNode(t.channel, true);
    EXPECT_TRUE(t.tree->isNodeExpanded(t.anchors));
    // Unlike collapseAllNodes above, this closes one node and leaves the anchors node marked as
    // open while it is out of sight.
    t.tree->collapseNode(t.channel);
    EXPECT_TRUE(t.tree->isNodeExpanded(t.anchors)) << "a one-level collapse keeps the inner state";
}

TEST(TreeList, StylesAndAlignmentReachTheCells) {
    ResultTree t;
    // Row 0 at the top level is Channel 1, whose 120 is styled sError, hence the red background
    // expected next.
    const QModelIndex utilisation = t.tree->model()->index(0, 1);
    EXPECT_EQ(utilisation.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 170, 170));
    EXPECT_EQ(utilisation.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_TRUE(t.tree->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    // Channel 2 has no payload and so no style in column 0; the model then gives no font, and the
    // view's own font applies.
    EXPECT_FALSE(t.tree->model()->index(1, 0).data(Qt::FontRole).isValid());
    EXPECT_TRUE(t.tree->isColumnHidden(3));
}

TEST(TreeList, BestFitFollowsTheLongestShownText) {
    ResultTree t;
    t.w.show();
    // Starting far too narrow makes sure that the fit itself has to widen the column.
    t.tree->setColumnWidth(0, 30);
    t.tree->bestFitColumn(0);
    const int collapsed = t.tree->columnWidth(0);
    EXPECT_GE(collapsed, t.tree->fontMetrics().horizontalAdvance(QStringLiteral("Channel 1")));

    t.tree->expandAllNodes();
    t.tree->bestFitColumns();
    const int expanded = t.tree->columnWidth(0);
    const QFontMetrics metrics(t.tree->font());
    // The longest designation sits two levels down, so its indentation counts towards the column
    // width besides the text.
    EXPECT_GE(expanded,
              metrics.horizontalAdvance(QStringLiteral("Concrete cone failure of the whole anchor group")) +
                  2 * t.tree->indentation());
    EXPECT_GT(expanded, collapsed);

    t.tree->setColumnsFillWidth(true);
    // Lets pending layout work finish before the widths are added up; the sum leaves out the
    // hidden column 3.
    QApplication::processEvents();
    int total = 0;
    for (int column = 0; column < 3; ++column)
        total += t.tree->columnWidth(column);
    EXPECT_EQ(total, t.tree->viewport()->width()) << "filling shares out the width";
}

TEST(TreeList, BestFitMeasuresEachCellInItsOwnFont) {
    ResultTree t;
    const QString name = QStringLiteral("A designation longer than every other one");
    const QString note = QStringLiteral("A note that wraps when narrow but is fitted to its whole length");
    // The same texts plain and then bold: the bold cell sets the width.
    t.tree->addNode(nullptr, {name, QStringLiteral("90"), note});
    // The payload makes column 0 of this row bold while its note stays plain, so column 0 has to
    // be measured in the bold font and column 2 in the tree's own.
    t.tree->addNode(nullptr, {name, QStringLiteral("90"), note, QStringLiteral("governing")});
    t.w.show();
    t.tree->bestFitColumns();
    QFont bold = t.tree->font();
    bold.setBold(true);
    // The space around a cell's text: the style's focus margin plus one pixel on both sides, and
    // two pixels more. A focus margin of 2 gives 2 * (2 + 1) + 2 = 8.
    const int margins =
        2 * (t.tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t.tree) + 1) + 2;
    // The expected width is exact, so a fit that is too generous fails as well. Even a top-level
    // node has one indentation in front of its text.
    EXPECT_EQ(t.tree->columnWidth(0),
              QFontMetrics(bold).horizontalAdvance(name) + margins + t.tree->indentation());
    EXPECT_EQ(t.tree->columnWidth(2), QFontMetrics(t.tree->font()).horizontalAdvance(note) + margins)
        << "the wrapped column fits its unwrapped text";
}

// Nodes added with their values in one go read, dump and fit like nodes added from texts; several columns
// fitted in one walk take the widths each column's own fit gives.
TEST(TreeList, NodesAddedWithValuesMatchNodesAddedFromTexts) {
    ResultTree t;
    // The note is an empty QVariant and the payload a number instead of text, two things the node
    // added from texts below does not have.
    TreeNode* byValues = t.tree->addNodeValues(
        t.channel, {QStringLiteral("Edge distance c1,1 of the channel"), QStringLiteral("95"), QVariant(),
                    QVariant::fromValue(qulonglong(42))});
    TreeNode* byTexts =
        t.tree->addNode(t.other, {QStringLiteral("Edge distance c1,1 of the channel"), QStringLiteral("95")});
    EXPECT_EQ(t.tree->cell(byValues, 3).toULongLong(), 42u) << "the hidden payload cell";
    // Column 2 compares the empty QVariant with a text that was left out; both must read the same.
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(t.tree->cell(byValues, column), t.tree->cell(byTexts, column)) << column;
    EXPECT_FALSE(t.tree->cell(byValues, 7).isValid()) << "no such column";
    t.tree->setCell(byValues, 2, QStringLiteral("later"));
    EXPECT_EQ(t.tree->cellText(byValues, 2), QStringLiteral("later"));
    // Emptied again because the dump below looks for two lines with an empty note; with "later"
    // left in, it would find one.
    t.tree->setCell(byValues, 2, QString());

    t.w.show();
    t.tree->expandAllNodes();
    // The node stands once under Channel 1 and once under Channel 2. Both parents must be open for
    // the count of 2.
    EXPECT_EQ(t.tree->dump().count(QStringLiteral("Edge distance c1,1 of the channel | 95 [sOK] | \n")), 2);
    std::vector<int> single;
    for (int column = 0; column < 3; ++column) {
        t.tree->setColumnWidth(column, 30);
        t.tree->bestFitColumn(column);
        single.push_back(t.tree->columnWidth(column));
        // Made narrow again once the width is noted, so that the fit of several columns below
        // cannot pass on widths left over from the single fits.
        t.tree->setColumnWidth(column, 30);
    }
    t.tree->bestFitColumns({0, 1, 2, 3});
    EXPECT_EQ((std::vector<int>{t.tree->columnWidth(0), t.tree->columnWidth(1), t.tree->columnWidth(2)}),
              single);
    EXPECT_TRUE(t.tree->isColumnHidden(3)) << "a hidden column is not fitted";
}

TEST(TreeList, AFocusedNodeChangeSignalsOnce) {
    ResultTree t;
    std::vector<std::pair<TreeNode*, TreeNode*>> changes;
    // Connected before the focus arrives, so that a signal sent at that moment would be recorded.
    QObject::connect(t.tree, &TreeList::focusedNodeChanged,
                     [&](TreeNode* previous, TreeNode* current) { changes.emplace_back(previous, current); });
    t.w.show();
    t.tree->setFocus();
    EXPECT_TRUE(changes.empty()) << "the focus arriving picks the first node silently";

    t.tree->setFocusedNode(t.steel);
    ASSERT_EQ(changes.size(), 1u);
    // The node picked silently when the focus came still counts as the previous one in the first
    // signal.
    EXPECT_EQ(changes[0].first, t.channel);
    EXPECT_EQ(changes[0].second, t.steel);
    EXPECT_TRUE(t.tree->isNodeExpanded(t.channel)) << "focusing a node opens its parents";
    // Row numbers count within a parent, so the row is asked for together with the channel's
    // index.
    EXPECT_TRUE(t.tree->selectionModel()->isRowSelected(t.steel->row(), t.tree->indexOf(t.channel)));

    t.tree->setFocusedNode(t.steel);
    // Goes through the view's own current index instead of setFocusedNode, and moves to column 2
    // of the same row. The signal must follow the node and not the cell.
    t.tree->setCurrentIndex(t.tree->model()->index(t.steel->row(), 2, t.tree->indexOf(t.channel)));
    EXPECT_EQ(changes.size(), 1u) << "the same node again, another column of it: no change";

    t.tree->setFocusedNodeSilently(t.other);
    EXPECT_EQ(changes.size(), 1u) << "a silent set signals nothing";
    EXPECT_EQ(t.tree->focusedNode(), t.other);

    // Taken after the nodes have opened, since rows move when that happens. The rectangle is in
    // viewport coordinates, which is why the click goes to the viewport and not to the tree.
    const QRect channelRow = t.tree->visualRect(t.tree->indexOf(t.channel));
    QTest::mouseClick(t.tree->viewport(), Qt::LeftButton, {}, channelRow.center());
    ASSERT_EQ(changes.size(), 2u);
    // The node set silently is reported as the previous one, so a silent set updates what the tree
    // remembers and leaves out just the signal.
    EXPECT_EQ(changes[1].first, t.other);
    EXPECT_EQ(changes[1].second, t.channel);
}

TEST(TreeList, WrappedCellsMakeTheirRowTaller) {
    ResultTree t;
    t.tree->setColumnWidth(0, 120);
    // At 80 pixels the long note has to break into several lines while "short" stays on one, which
    // gives a tall and a low row to compare.
    t.tree->setColumnWidth(2, 80);
    t.tree->setCell(t.other, 2,
                    QStringLiteral("a note long enough to need several lines in a narrow column"));
    t.tree->setCell(t.channel, 2, QStringLiteral("short"));
    t.w.show();
    const QModelIndex longNote = t.tree->indexOf(t.other).siblingAtColumn(2);
    const QModelIndex shortNote = t.tree->indexOf(t.channel).siblingAtColumn(2);
    const int tall = t.tree->visualRect(longNote).height();
    const int low = t.tree->visualRect(shortNote).height();
    EXPECT_GE(tall, 2 * low);

    t.tree->setColumnWidth(2, 2000);
    // Lets the new column width take effect on the row heights before they are read again.
    QApplication::processEvents();
    const int wide = t.tree->visualRect(longNote).height();
    EXPECT_LT(wide, tall);
    EXPECT_LE(wide, low + 1) << "a wide column needs one line";
}

TEST(TreeList, WindowsColourValuesConvertInOneFunction) {
    struct Case {
        uint32_t value;
        QColor colour;
    };
    // Red is in the lowest byte: 11184895 is 0xAAAAFF, so red is 0xFF = 255 and green and blue are
    // 0xAA = 170. The last three values have bits set in the top byte and must give an invalid
    // colour, even where the lower bytes could be read as one.
    const Case cases[] = {
        {11184895, QColor(255, 170, 170)},
        {11206570, QColor(170, 255, 170)},
        {14803425, QColor(225, 225, 225)},
        {0x000000FF, QColor(255, 0, 0)},
        {0x00FF0000, QColor(0, 0, 255)},
        {0x1FFFFFFF, QColor()},
        {0x20000000, QColor()},
        {0xFF00000F, QColor()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(winColor(c.value), c.colour) << c.value;
}

TEST(TreeList, ATreeWithTwoLevelsIsNotBlank) {
    ResultTree t;
    t.tree->setGridLines(true, winColor(14803425));
    // Added long after the tree was given the repository, so the header's bold font shows that
    // styles added later are found by name.
    t.styles.add(QStringLiteral("sHeader"), {QColor(), true, 0});
    t.tree->setHeaderStyle(QStringLiteral("sHeader"));
    EXPECT_TRUE(t.tree->header()->font().bold());
    t.tree->setColumnsFillWidth(true);
    // A fixed size keeps the picture from depending on the window's default size.
    t.w.window->resize(480, 220);
    t.w.show();
    t.tree->expandAllNodes();
    // Fitting comes after expanding because it measures the rows that are shown; the other way
    // round the inner designations would not count.
    t.tree->bestFitColumns();
    // Steel lies below Channel 1, so the picture includes a focused row on the second level.
    t.tree->setFocusedNodeSilently(t.steel);
    const QImage shot = grabShot(*t.tree, QStringLiteral("tree-two-levels"));
    EXPECT_FALSE(isBlank(shot));
}
