#pragma once
// The kit's grid: one level on a table view that shows one of several views, switched at run time. A view
// (GridView) is the rows of one set of columns, described as data: kind, caption, format, limits, glyph.
// The grid never inserts or deletes a row by itself; pages append and remove records through the view.
// Signals are emitted for user actions only; the silent setters signal nothing. A value posted from a cell's
// editor is reported (editValueChanged) once that editor is closed, so a listener may fill the rows anew.
#include "ui/kit/Control.h"
#include "ui/kit/StyleRepository.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

class QMenu;

namespace kit {

class Grid;

enum class GridColumnKind {
    Image,    // the picture text of a BMP (its bytes as codepage 1252 characters); read-only
    Text,     // editable unless read-only
    CheckBox, // editable unless read-only
    Currency, // a number shown through a FormatFloat pattern; editable unless read-only; right-aligned
    Label,    // read-only, centred
    Object    // the hidden reference of the row's object
};

// Rewrites the typed text before it is read; setting `error` keeps the cell's value.
using GridValidateHook = std::function<void(QString& displayValue, QString& errorText, bool& error)>;

struct GridColumn {
    QString name{};
    int id = 0;
    GridColumnKind kind = GridColumnKind::Text;
    QString caption{};
    bool readOnly = false;
    bool visible = true;
    QString displayFormat = QStringLiteral(",0.00;-,0.00"); // currency columns
    bool hasMinimum = false;
    bool hasMaximum = false;
    double minimum = 0;
    double maximum = 0;
    GridValidateHook validate{};
    int width = 0;         // the natural width; 0: the content's
    int minimumWidth = 0;  // raised to the header glyph's width
    bool keepsNaturalWidth = false; // filling the width never makes it narrower than its natural width
    QPixmap headerGlyph{}; // shown centred in place of the caption

    bool editable() const;
};

struct GridOptions {
    bool tabMovesCell = true;   // Tab and Shift+Tab move cell by cell (past label cells), on to the next row
                                // at the row end
    bool enterMovesCell = true; // Enter moves to the next cell (and posts the edit)
    bool gridLines = false;
    QColor gridLineColor;
    enum class Sizing { FillWidth, FitContent } columnSizing = Sizing::FillWidth;
    int rowHeight = 0;    // pixels (already scaled); 0: the cells' content decides
    int headerHeight = 0; // pixels (already scaled); 0: the headers' content decides
    bool indicator = false;
    int indicatorWidth = 12;
    bool multiSelect = false;
    bool readOnly = false;
    bool rowDragging = false; // rows can be dragged onto other rows (the page moves the data)
    QString backgroundStyle;  // names in the grid's style repository
    QString selectionStyle;
};

// The name of the style of a cell (empty: the default).
using GridContentStyle = std::function<QString(int row, int column)>;

class GridView : public QAbstractTableModel {
    Q_OBJECT
public:
    GridView(Grid& grid, const QString& name, std::vector<GridColumn> columns);

    const QString& name() const { return FName; }
    const GridColumn& column(int index) const { return FColumns.at(size_t(index)); }
    int columnOfId(int id) const; // -1 when none
    int columnOfName(const QString& name) const;
    int objectColumn() const; // the first object column, -1 when none
    void setColumnVisible(int column, bool visible);
    void setColumnCaption(int column, const QString& caption);
    void setDisplayFormat(int column, const QString& format);
    void setHeaderGlyph(int column, const QPixmap& glyph);
    void setValidateHook(int column, GridValidateHook hook);

    GridOptions& options() { return FOptions; }
    const GridOptions& options() const { return FOptions; }
    void setContentStyle(GridContentStyle style) { FContentStyle = std::move(style); }

    // Nested; the grid paints again after the last endUpdate.
    void beginUpdate();
    void endUpdate();

    // Records: appended, changed and removed by code only, without signals.
    int recordCount() const { return int(FRows.size()); }
    int appendRecord();
    void removeRecord(int row);
    void clear();
    QVariant value(int row, int column) const;
    void setValue(int row, int column, const QVariant& value);
    void* object(int row) const;
    void setObject(int row, void* object);
    int rowOfObject(const void* object) const; // -1 when no row holds it

    // The text a cell shows.
    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    friend class Grid;
    struct Cell {
        QVariant value;
        QPixmap picture; // image columns: the decoded picture
    };

    Grid& FGrid;
    QString FName;
    std::vector<GridColumn> FColumns;
    std::vector<std::vector<Cell>> FRows;
    GridOptions FOptions;
    GridContentStyle FContentStyle;
    int FFocusedRow = -1; // for the indicator
    int FUpdates = 0;
};

// What lies at a point of the grid.
struct GridHit {
    enum Kind { Nowhere, Header, Cell } kind = Nowhere;
    int row = -1;
    int column = -1;
};

class Grid : public QTableView, public Control {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    GridView* addView(const QString& name, std::vector<GridColumn> columns);
    GridView* viewOf(const QString& name) const;
    // The view the level shows (nullptr: none); switching applies the view's options.
    GridView* activeView() const { return FActive; }
    void setActiveView(GridView* view);
    // Applies the active view's options again after a page changed them.
    void applyOptions();

    void setStyleRepository(const StyleRepository* styles);
    const CellStyle* cellStyle(const QString& name) const;

    int focusedRecord() const;
    int focusedColumn() const;
    void setFocusedCellSilently(int row, int column);
    // Selects that single row and focuses it, silently.
    void selectRecordSilently(int row);
    std::vector<int> selectedRecords() const;

    // Posts an open editor's value into its cell and closes the editor (false: none was open); starts
    // editing a cell.
    bool postEdits();
    void editCell(int row, int column);

    // Sets the column widths by the active view's sizing (runs on resizing and switching views too).
    void fitColumns();
    int columnMinimumWidth(int column) const;

    // The point in the grid's own coordinates.
    GridHit hitTest(QPoint position) const;
    void setPopupMenu(QMenu* menu);
    QMenu* popupMenu() const;

signals:
    void focusedRecordChanged(int previous, int current);
    void focusedColumnChanged(int previous, int current);
    void editValueChanged(int row, int column);
    // A row dragged onto another; the grid moves nothing itself.
    void rowDropped(int from, int to);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridView;
    friend class GridDelegate;
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void userEdited(int row, int column);
    QModelIndex nextCell(const QModelIndex& from, bool backwards) const;

    std::vector<std::unique_ptr<GridView>> FViews;
    GridView* FActive = nullptr;
    const StyleRepository* FStyles = nullptr;
    QPointer<QWidget> FPopupMenu;
    class GridDelegate* FDelegate;
    int FDragRow = -1;
    QPoint FDragStart;
    bool FDragging = false;
    bool FCommitting = false;
    std::vector<std::pair<int, int>> FPostedEdits; // row and column, reported when the editor closes
};

} // namespace kit
