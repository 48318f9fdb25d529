/*
 * Shows one of several table models in a table view and keeps user actions apart from program
 * changes. Each GridView holds columns and rows; setActiveView() puts one into the grid, applies
 * its options and fits its columns. A user's edit runs from the delegate's editor through
 * setData() to userEdited(), which holds it back during a commit until closeEditor() has closed
 * the editor. Program changes use setValue() or run under a Silently object, so they are not
 * reported as the user's. FFocusedRow follows the current row even then, because the row indicator
 * is drawn from it.
 */
#include "ui/kit/Grid.h"

#include "ui/kit/ColumnFit.h"
#include "ui/kit/LineEdits.h"

#include "platform/Codepage1252.h"
#include "platform/DelphiFormat.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace kit {

namespace {

// The header glyph, painted by the grid's header itself (a decoration would be drawn as a small icon).
constexpr int kHeaderGlyphRole = Qt::UserRole + 1;

Qt::Alignment alignmentOf(GridColumnKind kind) {
    switch (kind) {
    case GridColumnKind::Currency:
        return Qt::AlignRight | Qt::AlignVCenter;
    case GridColumnKind::Label:
    case GridColumnKind::Image:
    case GridColumnKind::CheckBox:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The number of decimals of a FormatFloat pattern's first section (digit places after the point).
int decimalsOf(const QString& pattern) {
    // For "#,##0.00;-#,##0.00" the first section is "#,##0.00" and the two zeros after the point
    // give 2. Counting stops at the first character that is no digit place, so "0.0# x" also gives
    // 2.
    const QString positive = pattern.section(u';', 0, 0);
    const qsizetype point = positive.indexOf(u'.');
    if (point < 0) return 0;
    int places = 0;
    for (qsizetype i = point + 1; i < positive.size() && (positive[i] == u'0' || positive[i] == u'#'); ++i)
        ++places;
    return places;
}

// The cell text carries the bytes of a BMP as characters; encode1252() turns them back into bytes.
// Empty or unreadable text gives a null pixmap, and the cell then shows no picture.
QPixmap pictureOfText(const QString& text) {
    QImage image;
    if (!text.isEmpty()) image.loadFromData(platform::encode1252(text), "BMP");
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

// Size in layout units, not in pixels: a 64 x 64 pixmap with a device pixel ratio of 2 counts as
// 32 x 32.
QSize glyphSize(const QPixmap& glyph) {
    return glyph.isNull() ? QSize() : glyph.deviceIndependentSize().toSize();
}

} // namespace

// Covers the column alone; GridView::flags() also applies the view's own read-only option. Label,
// Image and Object columns are not editable whatever readOnly says.
bool GridColumn::editable() const {
    return !readOnly && (kind == GridColumnKind::Text || kind == GridColumnKind::Currency ||
                         kind == GridColumnKind::CheckBox);
}

// Column headers: a glyph is drawn centred in place of the caption and counts for the header's height.
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // The base paints the section first; its caption is empty for a glyph column, see
        // headerData(). The save and restore keep the base's painter changes away from the glyph
        // drawn on top.
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        const QPixmap glyph =
            model() ? model()->headerData(logicalIndex, Qt::Horizontal, kHeaderGlyphRole).value<QPixmap>()
                    : QPixmap();
        if (glyph.isNull()) return;
        const QSize size = glyphSize(glyph);
        // A 32 wide glyph in a 100 wide section at x 20 starts at 20 + (100 - 32) / 2 = 54. A
        // glyph larger than the section gives a negative offset and sticks out evenly on both
        // sides.
        const QPoint topLeft(rect.x() + (rect.width() - size.width()) / 2,
                             rect.y() + (rect.height() - size.height()) / 2);
        painter->drawPixmap(QRect(topLeft, size), glyph);
    }
    QSize sectionSizeFromContents(int logicalIndex) const override {
        QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        const QPixmap glyph =
            model() ? model()->headerData(logicalIndex, Qt::Horizontal, kHeaderGlyphRole).value<QPixmap>()
                    : QPixmap();
        // Leaves 3 units of room on each side: a 24 x 24 glyph asks for at least 30 x 30, and a
        // larger size from the base stays.
        if (!glyph.isNull()) size = size.expandedTo(glyphSize(glyph) + QSize(6, 6));
        return size;
    }
};

// Cells without a focus rectangle; currency cells edit in the kit's currency edit with the column's hook.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(Grid& grid) : QStyledItemDelegate(&grid), FGrid(grid) {}

    // The editor opened last, read by Grid::postEdits(). The QPointer turns null by itself when
    // the view destroys the editor.
    QPointer<QWidget> FEditor;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = nullptr;
        const GridView* view = FGrid.activeView();
        if (view && view->column(index.column()).kind == GridColumnKind::Currency) {
            const GridColumn& column = view->column(index.column());
            auto* edit = new CurrencyEdit(parent);
            edit->setFrame(false);
            // The editor takes its decimals from the column's display format, so the number is
            // typed with as many places as the cell shows.
            edit->setDecimals(decimalsOf(column.displayFormat));
            edit->setHasMinimum(column.hasMinimum);
            edit->setMinimum(column.minimum);
            edit->setHasMaximum(column.hasMaximum);
            edit->setMaximum(column.maximum);
            edit->setValidateHook(column.validate);
            editor = edit;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        }
        // The editor is part of the grid: leaving the grid for its editor is no exit.
        FGrid.watch(editor);
        // createEditor() is const in Qt's interface, yet the grid must be able to find the open
        // editor later, hence the cast.
        const_cast<GridDelegate*>(this)->FEditor = editor;
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* edit = dynamic_cast<CurrencyEdit*>(editor)) {
            // Filling the editor is no user change, so it is done silently; the selection lets the
            // first typed character replace the old number.
            edit->setValueSilently(index.data(Qt::EditRole).toDouble());
            edit->selectAll();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* edit = dynamic_cast<CurrencyEdit*>(editor)) {
            // commit() has to run before value() is read, so that the model gets the value the
            // edit has settled on.
            edit->commit();
            model->setData(index, edit->value(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
        if (option->features & QStyleOptionViewItem::HasDecoration) {
            option->decorationAlignment = Qt::AlignCenter;
            const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
            if (!picture.isNull()) option->decorationSize = glyphSize(picture);
        }
    }
    // Sees the editor's events before the editor does. With enterMovesCell, Enter commits, closes
    // and moves on in that order; the two signals reach Grid::commitData() and
    // Grid::closeEditor(). Other keys, and Enter without the option, keep Qt's handling.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const GridView* view = FGrid.activeView();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && view && view->options().enterMovesCell) {
                emit commitData(editor);
                emit closeEditor(editor, NoHint);
                // Asked after the close, because closeEditor() reports the edit and a listener may
                // have changed the rows or the current cell by then. At the last cell there is no
                // next one and the focus stays.
                const QModelIndex next = FGrid.nextCell(FGrid.currentIndex(), false);
                if (next.isValid()) FGrid.setCurrentIndex(next);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    Grid& FGrid;
};

// --- GridView ---

GridView::GridView(Grid& grid, const QString& name, std::vector<GridColumn> columns)
    : QAbstractTableModel(&grid), FGrid(grid), FName(name), FColumns(std::move(columns)) {
    // Object columns only carry a pointer for the program, so they start hidden, and
    // setColumnVisible() keeps them so.
    for (GridColumn& column : FColumns)
        if (column.kind == GridColumnKind::Object) column.visible = false;
}

int GridView::columnOfId(int id) const {
    for (int i = 0; i < columnCount(); ++i)
        if (FColumns[size_t(i)].id == id) return i;
    return -1;
}

int GridView::columnOfName(const QString& name) const {
    for (int i = 0; i < columnCount(); ++i)
        if (FColumns[size_t(i)].name == name) return i;
    return -1;
}

// The first Object column is the one that object(), setObject() and rowOfObject() use; further
// ones would be ignored by them.
int GridView::objectColumn() const {
    for (int i = 0; i < columnCount(); ++i)
        if (FColumns[size_t(i)].kind == GridColumnKind::Object) return i;
    return -1;
}

// The flag is stored even while another view is active, and setActiveView() applies it later. For
// the active view the columns are fitted again, since the space to share has changed. An index out
// of range throws from at().
void GridView::setColumnVisible(int column, bool visible) {
    GridColumn& c = FColumns.at(size_t(column));
    c.visible = visible && c.kind != GridColumnKind::Object;
    if (FGrid.activeView() == this) {
        FGrid.setColumnHidden(column, !c.visible);
        FGrid.fitColumns();
    }
}

void GridView::setColumnCaption(int column, const QString& caption) {
    FColumns.at(size_t(column)).caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void GridView::setDisplayFormat(int column, const QString& format) {
    FColumns.at(size_t(column)).displayFormat = format;
    // The stored values stay as they are and just the texts are asked for again. Without rows
    // there is no last row to name, so nothing is sent.
    if (!FRows.empty()) emit dataChanged(index(0, column), index(recordCount() - 1, column));
}

void GridView::setHeaderGlyph(int column, const QPixmap& glyph) {
    FColumns.at(size_t(column)).headerGlyph = glyph;
    emit headerDataChanged(Qt::Horizontal, column, column);
    // A glyph raises the column's minimum width, see columnMinimumWidth(), so the widths must be
    // worked out again.
    if (FGrid.activeView() == this) FGrid.fitColumns();
}

void GridView::setValidateHook(int column, GridValidateHook hook) {
    FColumns.at(size_t(column)).validate = std::move(hook);
}

// Calls may nest: painting stops at the first beginUpdate() and resumes at the matching last
// endUpdate(). With two begins, the first end lowers the count from 2 to 1 and leaves painting
// off.
void GridView::beginUpdate() {
    if (FUpdates++ == 0 && FGrid.activeView() == this) FGrid.setUpdatesEnabled(false);
}

void GridView::endUpdate() {
    // An endUpdate() without a begin is ignored, so the count cannot fall below zero.
    if (FUpdates == 0 || --FUpdates > 0) return;
    if (FGrid.activeView() == this) FGrid.setUpdatesEnabled(true);
}

// Adds a row of empty cells, one for each column, and returns its index, which is the old record
// count: 0 for the first record.
int GridView::appendRecord() {
    Grid::Silently silently(FGrid);
    const int row = recordCount();
    beginInsertRows(QModelIndex(), row, row);
    FRows.emplace_back(FColumns.size());
    endInsertRows();
    return row;
}

void GridView::removeRecord(int row) {
    if (row < 0 || row >= recordCount()) return;
    // Removing the current row makes Qt choose another current cell. That is no user's move, so
    // the focus signals are held back, while onCurrentChanged() still records the new row.
    Grid::Silently silently(FGrid);
    beginRemoveRows(QModelIndex(), row, row);
    FRows.erase(FRows.begin() + row);
    endRemoveRows();
}

void GridView::clear() {
    Grid::Silently silently(FGrid);
    beginResetModel();
    FRows.clear();
    // A model reset drops the current cell without a currentChanged signal, so onCurrentChanged()
    // does not run and the row has to be cleared by hand.
    FFocusedRow = -1;
    endResetModel();
}

QVariant GridView::value(int row, int column) const {
    if (row < 0 || row >= recordCount() || column < 0 || column >= columnCount()) return QVariant();
    return FRows[size_t(row)][size_t(column)].value;
}

// The program's way to write a cell: it refreshes the view but reports no edit, which setData()
// adds for the user. Positions outside the table are ignored.
void GridView::setValue(int row, int column, const QVariant& value) {
    if (row < 0 || row >= recordCount() || column < 0 || column >= columnCount()) return;
    Cell& cell = FRows[size_t(row)][size_t(column)];
    cell.value = value;
    // The picture is decoded once, when the text is stored, so that data() can hand out a ready
    // pixmap at every repaint.
    if (FColumns[size_t(column)].kind == GridColumnKind::Image)
        cell.picture = pictureOfText(value.toString());
    emit dataChanged(index(row, column), index(row, column));
}

// The pointer is kept as an integer in the Object column and the view does not own what it points
// to. An empty cell, a row out of range or a view without such a column gives null.
void* GridView::object(int row) const {
    const int column = objectColumn();
    if (column < 0) return nullptr;
    return reinterpret_cast<void*>(value(row, column).value<quintptr>());
}

void GridView::setObject(int row, void* object) {
    const int column = objectColumn();
    if (column >= 0) setValue(row, column, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
}

// Searches from the top, so of several rows with the same object the first is found. Passing null
// finds the first row whose object is null.
int GridView::rowOfObject(const void* object) const {
    for (int row = 0; row < recordCount(); ++row)
        if (this->object(row) == object) return row;
    return -1;
}

// An empty currency cell shows as blank, not as a formatted zero. Kinds without text of their own,
// such as check boxes and images, give an empty string.
QString GridView::displayText(int row, int column) const {
    const QVariant v = value(row, column);
    switch (FColumns.at(size_t(column)).kind) {
    case GridColumnKind::Currency:
        return v.isNull() ? QString()
                          : platform::FormatFloat(FColumns[size_t(column)].displayFormat, v.toDouble());
    case GridColumnKind::Text:
    case GridColumnKind::Label:
        return v.toString();
    default:
        return QString();
    }
}

int GridView::rowCount(const QModelIndex& parent) const {
    // A table has no child rows; answering anything but 0 for a valid parent would make it look
    // like a tree to Qt.
    return parent.isValid() ? 0 : recordCount();
}

int GridView::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FColumns.size());
}

QVariant GridView::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    const int row = index.row();
    const int column = index.column();
    const GridColumn& c = FColumns.at(size_t(column));
    switch (role) {
    case Qt::DisplayRole:
        // Check boxes and images return no text at all, so that just the mark or the picture is
        // painted.
        return c.kind == GridColumnKind::CheckBox || c.kind == GridColumnKind::Image
                   ? QVariant()
                   : QVariant(displayText(row, column));
    case Qt::EditRole:
        return value(row, column);
    case Qt::CheckStateRole:
        if (c.kind != GridColumnKind::CheckBox) return QVariant();
        return value(row, column).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        if (c.kind != GridColumnKind::Image) return QVariant();
        return FRows[size_t(row)][size_t(column)].picture;
    case Qt::TextAlignmentRole:
        return int(alignmentOf(c.kind));
    case Qt::BackgroundRole:
    case Qt::FontRole: {
        // The content style hook gives a style name for the cell, which the grid looks up in its
        // repository. When the hook, the repository or the name is missing, Qt's own font and
        // background apply.
        if (!FContentStyle) return QVariant();
        const CellStyle* style = FGrid.cellStyle(FContentStyle(row, column));
        if (!style) return QVariant();
        if (role == Qt::FontRole) return style->font(FGrid.font());
        return style->background.isValid() ? QVariant(style->background) : QVariant();
    }
    default:
        return QVariant();
    }
}

// Entry for the user's edits from the editors and check boxes. It stores the value through
// setValue() and then tells the grid; a role other than edit or check state, or a cell that allows
// neither, is refused with false.
bool GridView::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
    const int row = index.row();
    const int column = index.column();
    QVariant stored;
    if (role == Qt::CheckStateRole)
        stored = value.toInt() == Qt::Checked;
    else if (role == Qt::EditRole)
        stored =
            FColumns[size_t(column)].kind == GridColumnKind::Currency ? QVariant(value.toDouble()) : value;
    else
        return false;
    // Opening an editor and leaving it unchanged is no edit: 12.5 committed over 12.5 counts as
    // success but sends no signal.
    if (stored == this->value(row, column)) return true;
    setValue(row, column, stored);
    FGrid.userEdited(row, column);
    return true;
}

Qt::ItemFlags GridView::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn& c = FColumns.at(size_t(index.column()));
    // Read-only cells can still be focused and selected. Check box cells are checkable but not
    // editable, so a click toggles them through the check state role and no editor opens.
    if (FOptions.readOnly || !c.editable()) return result;
    return result | (c.kind == GridColumnKind::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

QVariant GridView::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // The row indicator: the focused row shows a small triangle as its header text and the
        // other rows an empty text, not Qt's default row numbers.
        if (role == Qt::DisplayRole) return section == FFocusedRow ? QString(u'\x25B8') : QString();
        return QVariant();
    }
    if (section < 0 || section >= columnCount()) return QVariant();
    const GridColumn& c = FColumns[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        // The caption gives way to a glyph, otherwise the base header would paint the text below
        // the picture that GridHeader draws.
        return c.headerGlyph.isNull() ? c.caption : QString();
    case kHeaderGlyphRole:
        return c.headerGlyph.isNull() ? QVariant() : QVariant(c.headerGlyph);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return QVariant();
    }
}

// --- Grid ---

Grid::Grid(QWidget* parent) : QTableView(parent), Control(this), FDelegate(new GridDelegate(*this)) {
    setHorizontalHeader(new GridHeader(this));
    setItemDelegate(FDelegate);
    setSelectionBehavior(SelectRows);
    setSortingEnabled(false);
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
    setDragEnabled(false);
    setAcceptDrops(false);
    QHeaderView* header = horizontalHeader();
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setTextElideMode(Qt::ElideRight);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(8);
    // Pushes a column back when it is dragged below its minimum: with a minimum of 40, a drag to
    // 25 ends at 40. The inner resize calls this handler again with 40, which passes the test and
    // ends it. Hidden columns are left out because their size is 0.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        const int minimum = columnMinimumWidth(column);
        if (size < minimum && !isColumnHidden(column)) horizontalHeader()->resizeSection(column, minimum);
    });
    watch(viewport());
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setMinimumSectionSize(8);
    setModel(nullptr);
}

Grid::~Grid() = default;

// The grid owns the view for its whole life, and the returned pointer stays valid when more views
// are added.
GridView* Grid::addView(const QString& name, std::vector<GridColumn> columns) {
    FViews.push_back(std::make_unique<GridView>(*this, name, std::move(columns)));
    return FViews.back().get();
}

GridView* Grid::viewOf(const QString& name) const {
    for (const auto& view : FViews)
        if (view->name() == name) return view.get();
    return nullptr;
}

void Grid::setActiveView(GridView* view) {
    // Must come before the model changes: the open editor belongs to the old view, and its text is
    // stored and reported there.
    postEdits();
    Silently silently(*this);
    // setModel() gives the grid a new selection model without a current cell, so the old view must
    // not keep its indicator row.
    if (FActive && FActive != view) FActive->FFocusedRow = -1;
    FActive = view;
    setModel(view);
    if (!view) return;
    // The connection is made anew for each view because setModel() has just replaced the selection
    // model; connecting earlier would attach to the old one.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &Grid::onCurrentChanged,
            Qt::UniqueConnection);
    for (int column = 0; column < view->columnCount(); ++column)
        setColumnHidden(column, !view->column(column).visible);
    // Options come before the fit, since the indicator width, fonts and styles change the space
    // and the natural widths that fitColumns() measures.
    applyOptions();
    fitColumns();
}

void Grid::setStyleRepository(const StyleRepository* styles) {
    FStyles = styles;
    if (FActive) applyOptions();
}

const CellStyle* Grid::cellStyle(const QString& name) const {
    return FStyles ? FStyles->find(name) : nullptr;
}

// Needs an active view; both callers see to that. Options that a former view may have set are also
// set back here, because the headers are shared by all views.
void Grid::applyOptions() {
    const GridOptions& o = FActive->options();
    setShowGrid(o.gridLines);
    setStyleSheet(o.gridLines && o.gridLineColor.isValid()
                      ? QStringLiteral("QTableView { gridline-color: %1; }").arg(o.gridLineColor.name())
                      : QString());
    setTabKeyNavigation(o.tabMovesCell);
    setSelectionMode(o.multiSelect ? ExtendedSelection : SingleSelection);
    setEditTriggers(o.readOnly
                        ? EditTriggers(NoEditTriggers)
                        : EditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed));

    QHeaderView* rows = verticalHeader();
    rows->setVisible(o.indicator);
    if (o.indicator) rows->setFixedWidth(o.indicatorWidth);
    // A given height fixes each row at it; zero or less lets every row follow its contents.
    if (o.rowHeight > 0) {
        rows->setSectionResizeMode(QHeaderView::Fixed);
        rows->setDefaultSectionSize(o.rowHeight);
    } else {
        rows->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    QHeaderView* header = horizontalHeader();
    if (o.headerHeight > 0) {
        header->setFixedHeight(o.headerHeight);
    } else {
        // setFixedHeight() of an earlier view has pinned both limits, so both are opened again to
        // let the header follow its contents.
        header->setMinimumHeight(0);
        header->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    if (const CellStyle* background = cellStyle(o.backgroundStyle)) applyBackgroundStyle(*this, *background);
    if (const CellStyle* selection = cellStyle(o.selectionStyle)) applySelectionStyle(*this, *selection);
    updateGeometries();
}

// The width below which neither the user nor fitColumns() takes the column. With a minimum of 20
// and a header glyph 32 wide it is 32. Without a view, or for an unknown column, it is 0, as the
// resize handler may ask at such times.
int Grid::columnMinimumWidth(int column) const {
    if (!FActive || column < 0 || column >= FActive->columnCount()) return 0;
    const GridColumn& c = FActive->column(column);
    return std::max(c.minimumWidth, glyphSize(c.headerGlyph).width());
}

// Collects a natural and a minimum width for each visible column and then sets the widths. A fixed
// width counts as natural; otherwise the wider of contents and header does. With keepsNaturalWidth
// the minimum is raised to the natural width, so the column is not shrunk.
void Grid::fitColumns() {
    if (!FActive) return;
    std::vector<int> columns, natural, minimum;
    for (int column = 0; column < FActive->columnCount(); ++column) {
        if (isColumnHidden(column)) continue;
        const GridColumn& c = FActive->column(column);
        columns.push_back(column);
        natural.push_back(
            c.width > 0 ? c.width
                        : std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column)));
        minimum.push_back(std::max(columnMinimumWidth(column), c.keepsNaturalWidth ? natural.back() : 0));
    }
    std::vector<int> widths;
    if (FActive->options().columnSizing == GridOptions::Sizing::FillWidth) {
        widths = fillWidth(natural, minimum, viewport()->width());
    } else {
        widths.resize(natural.size());
        // Without filling, each column gets its natural width, raised to its minimum if needed: 50
        // with a minimum of 80 becomes 80.
        for (size_t i = 0; i < natural.size(); ++i)
            widths[i] = std::max(natural[i], minimum[i]);
    }
    // The lists hold visible columns only, so positions are mapped back: with column 1 hidden,
    // columns is {0, 2} and widths[1] belongs to column 2.
    for (size_t i = 0; i < columns.size(); ++i)
        setColumnWidth(columns[i], widths[i]);
}

int Grid::focusedRecord() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int Grid::focusedColumn() const {
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

// Moves the current cell and selects its whole row without focus signals; the indicator still
// follows through onCurrentChanged().
void Grid::setFocusedCellSilently(int row, int column) {
    if (!FActive) return;
    Silently silently(*this);
    selectionModel()->setCurrentIndex(FActive->index(row, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void Grid::selectRecordSilently(int row) {
    if (!FActive) return;
    int column = focusedColumn();
    if (column < 0 || isColumnHidden(column)) {
        // No usable column yet, so the first cell that nextCell() would stop at gives it. Column 0
        // is the fallback, for example when the grid has just label columns.
        const QModelIndex first = nextCell(QModelIndex(), false);
        column = first.isValid() ? first.column() : 0;
    }
    setFocusedCellSilently(row, column);
}

std::vector<int> Grid::selectedRecords() const {
    std::vector<int> rows;
    if (!selectionModel()) return rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Qt returns the rows in no promised order, so they are sorted for callers that walk them from
    // top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Stores and closes an open editor and returns whether there was one. Commit comes before close:
// the first collects the edit in FPostedEdits, the second reports it.
bool Grid::postEdits() {
    QWidget* editor = FDelegate->FEditor;
    if (state() != EditingState || !editor) return false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void Grid::editCell(int row, int column) {
    if (!FActive) return;
    const QModelIndex index = FActive->index(row, column);
    if (!index.isValid()) return;
    {
        // Only the move to the cell is silent; the inner block ends the silence before the editor
        // opens.
        Silently silently(*this);
        selectionModel()->setCurrentIndex(index,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    edit(index);
}

// The position is in the grid's own coordinates, so header and viewport each need their offset
// taken off: with the viewport at (30, 24), the point (50, 40) becomes (20, 16). Empty space
// beside the last header or below the last row leaves the hit's default kind.
GridHit Grid::hitTest(QPoint position) const {
    GridHit hit;
    const QHeaderView* header = horizontalHeader();
    if (header->isVisible() && header->geometry().contains(position)) {
        hit.column = header->logicalIndexAt(position - header->pos());
        if (hit.column >= 0) hit.kind = GridHit::Header;
        return hit;
    }
    if (!viewport()->geometry().contains(position)) return hit;
    const QModelIndex index = indexAt(viewport()->mapFrom(this, position));
    if (!index.isValid()) return hit;
    hit.kind = GridHit::Cell;
    hit.row = index.row();
    hit.column = index.column();
    return hit;
}

void Grid::onCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (FActive) {
        // Recorded before the silent check, so the indicator is right after program moves too. The
        // row header is repainted just when the row has changed.
        const int before = FActive->FFocusedRow;
        FActive->FFocusedRow = current.isValid() ? current.row() : -1;
        if (FActive->options().indicator && before != FActive->FFocusedRow)
            verticalHeader()->viewport()->update();
    }
    if (isSilent()) return;
    const int previousRow = previous.isValid() ? previous.row() : -1;
    const int currentRow = current.isValid() ? current.row() : -1;
    const int previousColumn = previous.isValid() ? previous.column() : -1;
    const int currentColumn = current.isValid() ? current.column() : -1;
    // Row and column are reported apart: going from row 2 to row 3 in the same column emits
    // focusedRecordChanged(2, 3) alone. No cell counts as -1, so the first move to row 0 reports
    // (-1, 0).
    if (previousRow != currentRow) emit focusedRecordChanged(previousRow, currentRow);
    if (previousColumn != currentColumn) emit focusedColumnChanged(previousColumn, currentColumn);
}

void Grid::userEdited(int row, int column) {
    if (isSilent()) return;
    // An edit from a closing editor waits in FPostedEdits for closeEditor(). A check box has no
    // editor to close, so its change is reported at once.
    if (FCommitting)
        FPostedEdits.emplace_back(row, column);
    else
        emit editValueChanged(row, column);
}

void Grid::commitData(QWidget* editor) {
    // The base call runs setModelData(), setData() and userEdited() before it returns, so the flag
    // covers just the edits of this commit. The rollback also restores it on an exception.
    const QScopedValueRollback<bool> committing(FCommitting, true);
    QTableView::commitData(editor);
}

void Grid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // Reported only now: a listener that fills the rows anew would take the editor from the view while it
    // is being closed.
    const std::vector<std::pair<int, int>> posted = std::exchange(FPostedEdits, {});
    for (const auto& [row, column] : posted)
        emit editValueChanged(row, column);
}

// Walks row by row to the next visible cell that is no label, leaving out the start cell itself.
// With columns 0 to 2 and column 2 hidden, going forward from (0, 1) passes the hidden one, wraps
// to row 1 and returns (1, 0). Past either end, or in an empty grid, the result is invalid.
QModelIndex Grid::nextCell(const QModelIndex& from, bool backwards) const {
    if (!FActive) return QModelIndex();
    const int columns = FActive->columnCount();
    const int rows = FActive->recordCount();
    int row = from.isValid() ? from.row() : (backwards ? rows - 1 : 0);
    // Starts one step outside the row, at -1 or at the column count, because the loop steps before
    // it looks; the wrap to another row does the same.
    int column = from.isValid() ? from.column() : (backwards ? columns : -1);
    while (row >= 0 && row < rows) {
        column += backwards ? -1 : 1;
        if (column < 0 || column >= columns) {
            row += backwards ? -1 : 1;
            column = backwards ? columns : -1;
            continue;
        }
        if (!isColumnHidden(column) && FActive->column(column).kind != GridColumnKind::Label)
            return FActive->index(row, column);
    }
    return QModelIndex();
}

QModelIndex Grid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (FActive && (action == MoveNext || action == MovePrevious) && FActive->options().tabMovesCell) {
        const QModelIndex next = nextCell(currentIndex(), action == MovePrevious);
        // At the grid's last (first) cell the Tab leaves the grid.
        return next.isValid() ? next : currentIndex();
    }
    return QTableView::moveCursor(action, modifiers);
}

// The grid's edit key stays the grid's where the window has a shortcut on it (the main window's short
// print-out is F2).
bool Grid::event(QEvent* event) {
    // Accepting a ShortcutOverride makes Qt deliver the key as a plain key press, which then
    // starts the edit. If the cell cannot be edited now, or a modifier is held, the window's
    // shortcut gets the key.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2 &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && editTriggers() & EditKeyPressed &&
        state() != EditingState && currentIndex().isValid()) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void Grid::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter while no editor is open; with one open, the delegate's event filter handles it. The
    // move is not silent, as it is the user's own.
    if (enter && FActive && FActive->options().enterMovesCell && state() != EditingState) {
        const QModelIndex next = nextCell(currentIndex(), false);
        if (next.isValid())
            selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
        // Accepted at the last cell as well, so Enter does not travel on to the parent widget.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void Grid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // Only the filling layout depends on the viewport's width; refitting in the other mode would
    // undo widths the user has dragged.
    if (FActive && FActive->options().columnSizing == GridOptions::Sizing::FillWidth) fitColumns();
}

void Grid::setPopupMenu(QMenu* menu) {
    FPopupMenu = menu;
}

QMenu* Grid::popupMenu() const {
    return qobject_cast<QMenu*>(FPopupMenu.data());
}

// Qt makes the first cell current when the focus arrives without one; that is no user's choice.
void Grid::focusInEvent(QFocusEvent* event) {
    Silently silently(*this);
    QTableView::focusInEvent(event);
}

void Grid::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = popupMenu();
    if (!menu) {
        QTableView::contextMenuEvent(event);
        return;
    }
    menu->popup(event->globalPos());
    event->accept();
}

void Grid::mousePressEvent(QMouseEvent* event) {
    // The base runs first, so a press still focuses and selects the row even when a drag may
    // follow.
    QTableView::mousePressEvent(event);
    FDragging = false;
    FDragRow = -1;
    if (FActive && FActive->options().rowDragging && event->button() == Qt::LeftButton) {
        // A press below the last row gives -1, which means that no drag is prepared.
        FDragRow = indexAt(event->position().toPoint()).row();
        FDragStart = event->position().toPoint();
    }
}

void Grid::mouseMoveEvent(QMouseEvent* event) {
    // While a row is held, the base gets no moves, so the drag does not extend the selection.
    if (FDragRow < 0) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    const QPoint position = event->position().toPoint();
    // Small movements still count as a click: with a start distance of 10, a shift of (6, 3) adds
    // up to 9 and starts nothing, (6, 4) does. Once begun, the drag goes on even if the pointer
    // returns.
    if (!FDragging && (position - FDragStart).manhattanLength() >= QApplication::startDragDistance())
        FDragging = true;
    if (FDragging) {
        const int target = indexAt(position).row();
        viewport()->setCursor(target >= 0 && target != FDragRow ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    }
}

void Grid::mouseReleaseEvent(QMouseEvent* event) {
    const int from = FDragRow;
    const bool dragging = FDragging;
    // The drag state is cleared before anything else, so a listener of rowDropped() finds the grid
    // ready for the next press.
    FDragRow = -1;
    FDragging = false;
    if (!dragging) {
        QTableView::mouseReleaseEvent(event);
        return;
    }
    viewport()->unsetCursor();
    const int to = indexAt(event->position().toPoint()).row();
    // The grid moves no row itself; the listener has to do it. Dropping on the same row or on
    // empty space reports nothing.
    if (to >= 0 && to != from) emit rowDropped(from, to);
}

} // namespace kit
