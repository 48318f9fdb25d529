/*
 * Shows rows of a QStandardItemModel, where a node is the item in column 0 of its row. The model
 * and the delegate ask the tree for alignment, styles, wrapping and grid lines while painting, so
 * these settings are not stored in the items. Rows are added and cleared under a Silently guard,
 * which holds back focusedNodeChanged. FNatural keeps the width each column wants; applyFill
 * spreads these over the viewport when filling is on and no update is open.
 */
#include "ui/kit/TreeList.h"

#include "ui/kit/ColumnFit.h"

#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <algorithm>
#include <memory>
#include <numeric>

namespace kit {

namespace {

// Lower limit for dragging in the header, for best fit and for filling.
constexpr int kMinimumColumnWidth = 20;

// Text margins of a cell, as the styled delegate lays out its text.
int textMargin(const QWidget* widget) {
    return widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

} // namespace

// The model asks the tree for alignment and the callback's styles.
class TreeModel : public QStandardItemModel {
public:
    explicit TreeModel(TreeList& tree) : QStandardItemModel(&tree), FTree(tree) {}

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return QVariant();
        switch (role) {
        case Qt::TextAlignmentRole:
            if (index.column() < FTree.columnCount()) return int(FTree.column(index.column()).alignment);
            break;
        case Qt::FontRole:
        case Qt::BackgroundRole: {
            // A style comes before the item's own data. Its font answers the font role even if it
            // changes nothing, while a style without a background colour falls through to the
            // item.
            const CellStyle* style = FTree.styleOf(index);
            if (!style) break;
            if (role == Qt::FontRole) return style->font(FTree.font());
            if (style->background.isValid()) return style->background;
            break;
        }
        default:
            break;
        }
        return QStandardItemModel::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // No cell can be edited, checked or dragged, whatever flags its item carries.
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    TreeList& FTree;
};

// Wrapping cells take the height their text needs at the column's width; grid lines on the cell edges.
class TreeDelegate : public QStyledItemDelegate {
public:
    explicit TreeDelegate(TreeList& tree) : QStyledItemDelegate(&tree), FTree(tree) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (!wraps(index)) return size;
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The width is taken from the column because the option need not carry the cell's final
        // rectangle when a size is asked for.
        int width = FTree.columnWidth(index.column()) - 2 * textMargin(&FTree);
        // The first column loses one indentation per level plus one for its own. At width 200,
        // margin 3, indentation 20 and depth 1, the text gets 200 - 6 - 40 = 154.
        if (index.column() == 0) width -= FTree.indentation() * (FTree.depthOf(index) + 1);
        // A deep node in a narrow column could otherwise leave a zero or negative width to wrap
        // in.
        width = std::max(width, 10);
        // The height of 1 << 20 is practically unlimited, so the measured text is not bounded by
        // the rectangle.
        const QRect text = opt.fontMetrics.boundingRect(
            QRect(0, 0, width, 1 << 20), int(opt.displayAlignment) | Qt::TextWordWrap, opt.text);
        // Wrapping only ever raises a row above the height of the plain hint.
        size.setHeight(std::max(size.height(), text.height() + 2 * textMargin(&FTree)));
        return size;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        // The lines come after the cell so that its background does not cover them. Each cell
        // draws its right and bottom edge only, so neighbours do not draw the same edge twice.
        if (!FTree.FGridLines) return;
        painter->save();
        painter->setPen(FTree.FGridLineColor.isValid() ? FTree.FGridLineColor
                                                       : option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The whole row shows the selection, so the focus frame of a single cell is left out.
        option->state &= ~QStyle::State_HasFocus;
        // The flag is set or cleared for each cell, since wrapping is decided by column and not by
        // the view.
        if (wraps(index))
            option->features |= QStyleOptionViewItem::WrapText;
        else
            option->features &= ~QStyleOptionViewItem::WrapText;
    }

private:
    bool wraps(const QModelIndex& index) const {
        return index.column() < FTree.columnCount() && FTree.column(index.column()).wordWrap;
    }

    TreeList& FTree;
};

TreeList::TreeList(QWidget* parent) : QTreeView(parent), Control(this), FModel(new TreeModel(*this)) {
    watch(viewport());
    // Must come before the connection to selectionModel() below, because setting a model gives the
    // view a new selection model.
    setModel(FModel);
    setItemDelegate(new TreeDelegate(*this));
    // Wrapped rows differ in height, so the view must ask for each row instead of reusing the
    // first one's height.
    setUniformRowHeights(false);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setTextElideMode(Qt::ElideRight);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(kMinimumColumnWidth);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    // Wrapped rows take their height at the new width.
    connect(header(), &QHeaderView::sectionResized, this, [this] { scheduleDelayedItemsLayout(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                TreeNode* now = nodeOf(current);
                TreeNode* before = nodeOf(previous);
                // Moving between cells of one row gives the same node twice and is not reported.
                if (now != before && !isSilent()) emit focusedNodeChanged(before, now);
            });
}

TreeList::~TreeList() = default;

void TreeList::setColumns(std::vector<TreeColumn> columns) {
    FColumns = std::move(columns);
    // Comes before the captions, as the model refuses header data for a column it does not have.
    FModel->setColumnCount(int(FColumns.size()));
    // Every column wants 100 until a best fit measures it. The list must stay as long as FColumns,
    // since applyFill and bestFitColumns index it by column.
    FNatural.assign(FColumns.size(), 100);
    for (int i = 0; i < columnCount(); ++i) {
        FModel->setHeaderData(i, Qt::Horizontal, FColumns[size_t(i)].caption);
        setColumnHidden(i, !FColumns[size_t(i)].visible);
    }
    applyFill();
}

// With duplicate names the first column wins; -1 means none has the name.
int TreeList::columnOfName(const QString& name) const {
    for (int i = 0; i < columnCount(); ++i)
        if (FColumns[size_t(i)].name == name) return i;
    return -1;
}

void TreeList::setColumnVisible(int column, bool visible) {
    // The checked access throws for a column out of range, before the view is touched. Hiding or
    // showing a column changes the room left for the others, hence the new fill.
    FColumns.at(size_t(column)).visible = visible;
    setColumnHidden(column, !visible);
    applyFill();
}

void TreeList::setColumnCaption(int column, const QString& caption) {
    FColumns.at(size_t(column)).caption = caption;
    FModel->setHeaderData(column, Qt::Horizontal, caption);
}

void TreeList::setGridLines(bool on, const QColor& color) {
    FGridLines = on;
    FGridLineColor = color;
    viewport()->update();
}

void TreeList::setColumnsFillWidth(bool on) {
    FFill = on;
    applyFill();
}

// Null both without a repository and for an unknown name; callers then leave the look as it is.
const CellStyle* TreeList::cellStyle(const QString& name) const {
    return FStyles ? FStyles->find(name) : nullptr;
}

void TreeList::setHeaderStyle(const QString& name) {
    // The style is applied to the tree's font as it is now, so a later change of that font does
    // not carry over to the result. Only the font is used, not the background.
    if (const CellStyle* style = cellStyle(name)) header()->setFont(style->font(font()));
}

void TreeList::setSelectionStyle(const QString& name) {
    if (const CellStyle* style = cellStyle(name)) applySelectionStyle(*this, *style);
}

// Without a callback or a node the name is empty, which find answers with no style.
QString TreeList::cellStyleName(const TreeNode* node, int column) const {
    return FContentStyle && node ? FContentStyle(node, column) : QString();
}

namespace {

// Only an invalid value or an empty string counts as empty; a number 0 is content and gets an
// item.
bool isEmptyCell(const QVariant& value) {
    return !value.isValid() || (value.metaType().id() == QMetaType::QString && value.toString().isEmpty());
}

} // namespace

TreeNode* TreeList::addNode(TreeNode* parent, const QStringList& cells) {
    Silently silently(*this);
    QList<QStandardItem*> row;
    // At least one item is made even before columns are set, because the first one is the node
    // that is returned. Missing cells become empty texts and surplus cells are dropped.
    const int count = std::max(columnCount(), 1);
    for (int i = 0; i < count; ++i)
        row.append(new QStandardItem(i < cells.size() ? cells[i] : QString()));
    (parent ? parent : FModel->invisibleRootItem())->appendRow(row);
    return row.first();
}

TreeNode* TreeList::addNodeValues(TreeNode* parent, const QVariantList& cells) {
    Silently silently(*this);
    // An empty cell gets no item: it reads and paints as an empty text.
    QList<QStandardItem*> row(std::max(columnCount(), 1), nullptr);
    for (qsizetype i = 0; i < cells.size() && i < row.size(); ++i)
        if (!isEmptyCell(cells[i])) {
            row[i] = new QStandardItem;
            row[i]->setData(cells[i], Qt::DisplayRole);
        }
    // Column 0 is the exception: its item is the node itself, and without it the row could not be
    // addressed.
    if (!row[0]) row[0] = new QStandardItem(QString());
    (parent ? parent : FModel->invisibleRootItem())->appendRow(row);
    return row.first();
}

// Null for a cell that addNodeValues left without an item, so callers must expect that for an
// existing column too.
QStandardItem* TreeList::itemOf(const TreeNode* node, int column) const {
    if (!node || column < 0) return nullptr;
    // A top-level item reports no parent, so the model's invisible root stands in for it.
    const QStandardItem* parent = node->parent() ? node->parent() : FModel->invisibleRootItem();
    return parent->child(node->row(), column);
}

void TreeList::setCell(TreeNode* node, int column, const QVariant& value) {
    if (!node) return;
    QStandardItem* item = itemOf(node, column);
    // Cells left empty by addNodeValues get their item on the first write.
    if (!item) {
        QStandardItem* parent = node->parent() ? node->parent() : FModel->invisibleRootItem();
        item = new QStandardItem;
        parent->setChild(node->row(), column, item);
    }
    item->setData(value, Qt::DisplayRole);
}

QVariant TreeList::cell(const TreeNode* node, int column) const {
    // A node of another tree, or one not in a model, has no cells here.
    if (!node || node->model() != FModel) return QVariant();
    if (const QStandardItem* item = itemOf(node, column)) return item->data(Qt::DisplayRole);
    // An empty cell of an existing column reads as an empty text.
    return indexOf(node, column).isValid() ? QVariant(QString()) : QVariant();
}

QString TreeList::cellText(const TreeNode* node, int column) const {
    return cell(node, column).toString();
}

int TreeList::rootCount() const {
    return FModel->rowCount();
}

TreeNode* TreeList::root(int index) const {
    return FModel->item(index, 0);
}

void TreeList::clear() {
    Silently silently(*this);
    collapseAll(); // the view forgets its expanded nodes at once instead of one by one with their rows
    FModel->removeRows(0, FModel->rowCount());
}

QModelIndex TreeList::indexOf(const TreeNode* node, int column) const {
    if (!node) return QModelIndex();
    // Goes through the node's index and not the cell's item, so it also gives a valid index for a
    // cell without an item.
    return FModel->indexFromItem(node).siblingAtColumn(column);
}

TreeNode* TreeList::nodeOf(const QModelIndex& index) const {
    // An index in any column leads to the same node, the item in column 0.
    return index.isValid() ? FModel->itemFromIndex(index.siblingAtColumn(0)) : nullptr;
}

int TreeList::depthOf(const QModelIndex& index) const {
    // A top-level row has depth 0.
    int depth = 0;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ++depth;
    return depth;
}

void TreeList::expandNode(TreeNode* node, bool allLevels) {
    const QModelIndex index = indexOf(node);
    if (!index.isValid()) return;
    if (allLevels)
        expandRecursively(index);
    else
        expand(index);
}

// Children are collapsed before their parent, so reopening a node later shows its children closed.
// An invalid index stands for the invisible root, which has all top-level rows below it but cannot
// be collapsed itself.
void TreeList::collapseBelow(const QModelIndex& index) {
    for (int row = 0; row < FModel->rowCount(index); ++row)
        collapseBelow(FModel->index(row, 0, index));
    if (index.isValid()) collapse(index);
}

void TreeList::collapseNode(TreeNode* node, bool allLevels) {
    const QModelIndex index = indexOf(node);
    if (!index.isValid()) return;
    if (allLevels)
        collapseBelow(index);
    else
        collapse(index);
}

void TreeList::expandAllNodes() {
    expandAll();
}

void TreeList::collapseAllNodes() {
    collapseBelow(QModelIndex());
}

bool TreeList::isNodeExpanded(const TreeNode* node) const {
    const QModelIndex index = indexOf(node);
    return index.isValid() && isExpanded(index);
}

TreeNode* TreeList::focusedNode() const {
    return nodeOf(currentIndex());
}

void TreeList::setFocusedNode(TreeNode* node) {
    const QModelIndex index = indexOf(node);
    // A null node clears the focus and also the selection, which would otherwise remain on the old
    // row.
    if (!index.isValid()) {
        selectionModel()->clearCurrentIndex();
        selectionModel()->clearSelection();
        return;
    }
    // Ancestors are opened first so that the row is shown and can be scrolled to.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        expand(parent);
    // Changing the current index is what triggers focusedNodeChanged, unless a Silently guard is
    // active.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void TreeList::setFocusedNodeSilently(TreeNode* node) {
    // The guard must live until setFocusedNode returns, as the signal is raised within that call.
    Silently silently(*this);
    setFocusedNode(node);
}

void TreeList::beginUpdate() {
    // Calls nest: only the outermost pair switches painting. After two begins, the first end
    // brings FUpdates from 2 to 1 and does nothing; the second reaches 0, repaints and fills.
    if (FUpdates++ == 0) setUpdatesEnabled(false);
}

void TreeList::endUpdate() {
    // An end without a begin is ignored, so the counter cannot become negative.
    if (FUpdates == 0 || --FUpdates > 0) return;
    setUpdatesEnabled(true);
    // Makes up for the fills that applyFill skipped while the update was open.
    applyFill();
}

const CellStyle* TreeList::styleOf(const QModelIndex& index) const {
    // The callback gets the row's node and the column number, which also works where the cell has
    // no item.
    return styleOf(FModel->itemFromIndex(index.siblingAtColumn(0)), index.column());
}

const CellStyle* TreeList::styleOf(const TreeNode* node, int column) const {
    return cellStyle(cellStyleName(node, column));
}

namespace {

// Text widths of cells: one set of metrics per font, each distinct text measured once.
class ColumnMeasure {
public:
    explicit ColumnMeasure(const QFont& base) : FBase(base), FBaseFace(faceOf(base)) {}

    int width(const QString& text) { return measure(FBaseFace, text); }
    int width(const QFont& font, const QString& text) { return measure(faceOf(font), text); }
    // A style's font is made once per style.
    int width(const CellStyle& style, const QString& text) {
        // Styles are recognized by address, so they must stay in place and unchanged while this
        // object measures.
        for (const auto& [known, face] : FStyled)
            if (known == &style) return measure(*face, text);
        Face& face = faceOf(style.font(FBase));
        FStyled.emplace_back(&style, &face);
        return measure(face, text);
    }

private:
    struct Face {
        explicit Face(const QFont& f) : font(f), metrics(f) {}
        QFont font;
        QFontMetrics metrics;
        QHash<QString, int> widths;
    };

    Face& faceOf(const QFont& font) {
        // Two styles that lead to equal fonts share one face and its measured texts.
        for (const auto& face : FFaces)
            if (face->font == font) return *face;
        return *FFaces.emplace_back(std::make_unique<Face>(font));
    }
    static int measure(Face& face, const QString& text) {
        const auto found = face.widths.constFind(text);
        if (found != face.widths.cend()) return *found;
        const int width = face.metrics.horizontalAdvance(text);
        face.widths.insert(text, width);
        return width;
    }

    // Must be declared before FBaseFace, whose initializer already adds a face here. The faces are
    // held by pointer because FStyled and FBaseFace refer to them while the vector grows.
    std::vector<std::unique_ptr<Face>> FFaces;
    std::vector<std::pair<const CellStyle*, Face*>> FStyled;
    QFont FBase;
    Face& FBaseFace;
};

} // namespace

// Measures rows that can be reached through expanded nodes only, so a best fit made before
// expanding does not count the children. The result has one width per entry of `columns`, in the
// same order.
std::vector<int> TreeList::fittedWidths(const std::vector<int>& columns) const {
    ColumnMeasure measure(font());
    std::vector<int> widths(columns.size(), 0);
    const int margins = 2 * textMargin(this) + 2;
    // With a decorated root, top-level rows are indented by one step as well.
    const int decoration = rootIsDecorated() ? 1 : 0;
    // The widest shown cells below `parent`, with the first column's indentation at `depth`.
    const auto walk = [&](const auto& self, const QStandardItem* parent, int depth) -> void {
        const int rows = parent->rowCount();
        for (int row = 0; row < rows; ++row) {
            const QStandardItem* node = parent->child(row, 0);
            for (size_t i = 0; i < columns.size(); ++i) {
                const QStandardItem* item = parent->child(row, columns[i]);
                const QString text = item ? item->data(Qt::DisplayRole).toString() : QString();
                int cell = 0;
                if (!text.isEmpty()) { // an empty text is as wide in every font
                    // Same order as TreeModel::data uses for the font: the style, then the item's
                    // own font, then the tree's. A different order would measure text in another
                    // font than it is painted in.
                    if (const CellStyle* style = styleOf(node, columns[i]))
                        cell = measure.width(*style, text);
                    else if (const QVariant own = item->data(Qt::FontRole); own.isValid())
                        cell = measure.width(own.value<QFont>(), text);
                    else
                        cell = measure.width(text);
                }
                cell += margins;
                // With indentation 20, depth 2 and a decorated root, the first column adds 20 * (2
                // + 1) = 60. Empty cells count their margins and indentation too.
                if (columns[i] == 0) cell += indentation() * (depth + decoration);
                widths[i] = std::max(widths[i], cell);
            }
            // The lambda cannot name itself, so it is handed in as `self` for the recursion.
            if (node && node->hasChildren() && isExpanded(node->index())) self(self, node, depth + 1);
        }
    };
    walk(walk, FModel->invisibleRootItem(), 0);
    return widths;
}

void TreeList::bestFitColumn(int column) {
    bestFitColumns(std::vector<int>{column});
}

void TreeList::bestFitColumns() {
    std::vector<int> columns(static_cast<size_t>(columnCount()));
    std::iota(columns.begin(), columns.end(), 0);
    // With filling on, bestFitColumns would only note the widths. Switching it off sets them at
    // once, and the final applyFill spreads them if filling was on.
    const bool fill = FFill;
    FFill = false; // every column takes its width, also while updating
    bestFitColumns(columns);
    FFill = fill;
    applyFill();
}

void TreeList::bestFitColumns(const std::vector<int>& columns) {
    std::vector<int> shown;
    // Hidden and out-of-range columns are skipped and keep the width they wanted before.
    for (int column : columns)
        if (column >= 0 && column < columnCount() && !isColumnHidden(column)) shown.push_back(column);
    if (shown.empty()) return;
    const std::vector<int> fitted = fittedWidths(shown);
    for (size_t i = 0; i < shown.size(); ++i) {
        // Cells of 64 under a header that needs 80 give 80; an empty column with a tiny header
        // still gets the minimum of 20.
        const int width = std::max({fitted[i], header()->sectionSizeHint(shown[i]), kMinimumColumnWidth});
        // Noted even when filling is on, because applyFill works from these widths and not from
        // the current ones.
        FNatural[size_t(shown[i])] = width;
        if (!FFill) setColumnWidth(shown[i], width);
    }
    applyFill();
}

void TreeList::applyFill() {
    // During an update the fill is put off until endUpdate.
    if (!FFill || FUpdates > 0) return;
    std::vector<int> columns, natural;
    for (int column = 0; column < columnCount(); ++column) {
        // Hidden columns get no share, so `columns` maps each position in the width lists back to
        // its column number.
        if (isColumnHidden(column)) continue;
        columns.push_back(column);
        natural.push_back(FNatural[size_t(column)]);
    }
    const std::vector<int> widths =
        fillWidth(natural, std::vector<int>(natural.size(), kMinimumColumnWidth), viewport()->width());
    for (size_t i = 0; i < columns.size(); ++i)
        setColumnWidth(columns[i], widths[i]);
}

void TreeList::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    // The room to fill has changed; the wanted widths in FNatural stay, so shrinking and growing
    // again does not add up rounding.
    applyFill();
}

// Qt makes the first row current when the focus arrives without one; that is no user's choice.
void TreeList::focusInEvent(QFocusEvent* event) {
    Silently silently(*this);
    QTreeView::focusInEvent(event);
}

// Writes what the tree shows: visible columns, and children of expanded nodes only. A child row
// with a style named Total on its first cell reads "  Sum [Total] | 12", indented by two spaces
// per level.
void TreeList::dumpRows(const QModelIndex& parent, int depth, QString& out) const {
    for (int row = 0; row < FModel->rowCount(parent); ++row) {
        const QModelIndex first = FModel->index(row, 0, parent);
        const TreeNode* node = FModel->itemFromIndex(first);
        QStringList cells;
        for (int column = 0; column < columnCount(); ++column) {
            if (isColumnHidden(column)) continue;
            QString text = cellText(node, column);
            const QString style = cellStyleName(node, column);
            if (!style.isEmpty()) text += QStringLiteral(" [%1]").arg(style);
            cells.append(text);
        }
        out += QString(2 * depth, u' ') + cells.join(QStringLiteral(" | ")) + u'\n';
        if (isExpanded(first)) dumpRows(first, depth + 1, out);
    }
}

QString TreeList::dump() const {
    QString out;
    // The invalid index stands for the invisible root, so the dump begins with the top-level rows
    // at depth 0.
    dumpRows(QModelIndex(), 0, out);
    return out;
}

} // namespace kit
