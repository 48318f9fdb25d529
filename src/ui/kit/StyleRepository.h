#pragma once
// Named cell styles (background colour, bold, font size) that grids and tree lists take by name.
#include <QColor>
#include <QString>

#include <map>

class QAbstractItemView;
class QFont;

namespace kit {

struct CellStyle {
    QColor background; // invalid: the view's own background
    bool bold = false;
    int fontSize = 0; // points; 0: the view's font size

    // The font of a cell in this style, from the view's font.
    QFont font(const QFont& base) const;
};

class StyleRepository {
public:
    // Adds or replaces the style of that name.
    void add(const QString& name, const CellStyle& style);
    // The style of a name; nullptr for an empty or unknown name.
    const CellStyle* find(const QString& name) const;

private:
    std::map<QString, CellStyle> FStyles;
};

// Paints the selection of a view in a style's background, also while the view is inactive.
void applySelectionStyle(QAbstractItemView& view, const CellStyle& style);
// Paints the rows of a view on a style's background.
void applyBackgroundStyle(QAbstractItemView& view, const CellStyle& style);

} // namespace kit
