#pragma once
// What the grids of the input pages share: the style repository (white rows, silver selection), the view
// options, the currency display format, the entry check of a currency column and the formula pictures of
// the column headers.
#include <QColor>
#include <QPixmap>
#include <QString>

class QFont;

namespace input {
class TfrmCustomEingabe;
}

namespace kit {
class Action;
class ActionList;
class BarButton;
class BarManager;
struct GridColumn;
class GridView;
class StyleRepository;
class Toolbar;
} // namespace kit

namespace input {

// The add and delete toolbar of a grid page.
struct TGridToolbar {
    kit::ActionList* actions = nullptr;
    kit::Action* add = nullptr;
    kit::Action* remove = nullptr;
    kit::BarManager* manager = nullptr;
    kit::Toolbar* bar = nullptr;
    kit::BarButton* addButton = nullptr;
    kit::BarButton* deleteButton = nullptr;
};
// The action list (its actions run the page's ActButtonExecute) with the actions "+" and "−" of those names,
// the bar manager (not customizable) and its bar "barMain" holding the buttons "btnAddLoad" and
// "btnDeleteLoad". The page creates the bar's view.
TGridToolbar AddGridToolbar(TfrmCustomEingabe& aPage, const QString& aAddAction,
                            const QString& aDeleteAction);

// "sBackground" (white) and "sSelection" (silver).
const kit::StyleRepository& InputGridStyles();
// Tab and Enter move by cell, no grid lines, columns fill the width, 20-pixel rows (scaled), single
// selection, the styles of InputGridStyles.
void SetInputGridOptions(kit::GridView& aView);
// ",0." and one 0 per decimal, ";-" and the same again.
QString GridDisplayFormat(int aDecimals);
// An empty text or a lone minus becomes 0; a value beyond an assigned bound of the column becomes the bound.
// A number followed by the column's unit (the one its header names; none: no unit) reads as the number, as
// the validating edits read their suffix. The cell editor keeps the old value for any other text it cannot
// read.
void SetGridEntryCheck(kit::GridView& aView, int aColumn, const QString& aUnit = QString());
// The formula rendered on the header grey (15790320) in the font's family and size and the colour, as a
// 24-bit picture; null when nothing was drawn.
QPixmap FormulaHeaderGlyph(const QString& aFormula, const QFont& aFont, const QColor& aColor);

} // namespace input
