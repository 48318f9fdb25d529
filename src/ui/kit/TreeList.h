#pragma once
// The kit's tree list: a tree of nodes with columns (any of which may be hidden, e.g. one holding a payload
// reference), word-wrapped cells with automatic row height, grid lines in a given colour, a per-cell style
// callback that names styles of a StyleRepository, best-fit column widths, expand and collapse, and a text
// dump for tests. A node is the QStandardItem of its first column.
#include "ui/kit/Control.h"
#include "ui/kit/StyleRepository.h"

#include <QColor>
#include <QTreeView>

#include <functional>
#include <vector>

class QStandardItem;
class QStandardItemModel;

namespace kit {

using TreeNode = QStandardItem;

struct TreeColumn {
    QString name;
    QString caption;
    bool visible = true;
    bool wordWrap = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The name of the style of a node's cell (empty: the default).
using TreeContentStyle = std::function<QString(const TreeNode* node, int column)>;

class TreeList : public QTreeView, public Control {
    Q_OBJECT
    Q_MOC_INCLUDE(<QStandardItem>)
public:
    explicit TreeList(QWidget* parent = nullptr);
    ~TreeList() override;

    void setColumns(std::vector<TreeColumn> columns);
    int columnCount() const { return int(FColumns.size()); }
    const TreeColumn& column(int index) const { return FColumns.at(size_t(index)); }
    int columnOfName(const QString& name) const; // -1 when none
    void setColumnVisible(int column, bool visible);
    void setColumnCaption(int column, const QString& caption);

    void setGridLines(bool on, const QColor& color = QColor());
    // Columns share the control's width in proportion to their fitted widths.
    void setColumnsFillWidth(bool on);
    void setStyleRepository(const StyleRepository* styles) { FStyles = styles; }
    const CellStyle* cellStyle(const QString& name) const;
    void setContentStyle(TreeContentStyle style) { FContentStyle = std::move(style); }
    // The style of the column headers and of the selection (active and inactive).
    void setHeaderStyle(const QString& name);
    void setSelectionStyle(const QString& name);
    // The name of the style the callback gives a cell.
    QString cellStyleName(const TreeNode* node, int column) const;

    // Nodes, added and changed by code without signals. `parent` nullptr: a root node. Cells of any column
    // may be given, hidden ones too; addNodeValues takes values other than texts and stores no empty cell.
    TreeNode* addNode(TreeNode* parent, const QStringList& cells);
    TreeNode* addNodeValues(TreeNode* parent, const QVariantList& cells);
    void setCell(TreeNode* node, int column, const QVariant& value);
    QVariant cell(const TreeNode* node, int column) const;
    QString cellText(const TreeNode* node, int column) const;
    QModelIndex indexOf(const TreeNode* node, int column = 0) const;
    int rootCount() const;
    TreeNode* root(int index) const;
    void clear();

    // One level, or `allLevels` the node's whole subtree; the whole tree.
    void expandNode(TreeNode* node, bool allLevels = false);
    void collapseNode(TreeNode* node, bool allLevels = false);
    void expandAllNodes();
    void collapseAllNodes();
    bool isNodeExpanded(const TreeNode* node) const;

    TreeNode* focusedNode() const;
    // Selects and focuses a node (nullptr: none), with one focusedNodeChanged() for a different node.
    void setFocusedNode(TreeNode* node);
    void setFocusedNodeSilently(TreeNode* node);

    // Nested; painting and refitting wait for the last endUpdate.
    void beginUpdate();
    void endUpdate();

    // Widens or narrows columns to their longest shown text (with their header).
    void bestFitColumn(int column);
    void bestFitColumns();
    // Those columns, measured in one walk.
    void bestFitColumns(const std::vector<int>& columns);

    // One line per shown row: two blanks per level, the visible cells joined by " | ", each followed by
    // " [style]" when the callback names one.
    QString dump() const;

signals:
    void focusedNodeChanged(kit::TreeNode* previous, kit::TreeNode* current);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class TreeDelegate;
    friend class TreeModel;
    TreeNode* nodeOf(const QModelIndex& index) const;
    int depthOf(const QModelIndex& index) const;
    void applyFill();
    void collapseBelow(const QModelIndex& index);
    void dumpRows(const QModelIndex& parent, int depth, QString& out) const;
    // The style the callback names for a cell; nullptr: the cell's own font.
    const CellStyle* styleOf(const QModelIndex& index) const;
    const CellStyle* styleOf(const TreeNode* node, int column) const;
    // The item of a node's cell; nullptr for an empty one.
    QStandardItem* itemOf(const TreeNode* node, int column) const;
    std::vector<int> fittedWidths(const std::vector<int>& columns) const;

    QStandardItemModel* FModel;
    std::vector<TreeColumn> FColumns;
    std::vector<int> FNatural; // widths the fill shares out
    const StyleRepository* FStyles = nullptr;
    TreeContentStyle FContentStyle;
    bool FGridLines = false;
    QColor FGridLineColor;
    bool FFill = false;
    int FUpdates = 0;
};

} // namespace kit
