/*
 * Styles are kept by name, and each setting left at its default (no colour, not bold, size 0)
 * leaves the view's own look unchanged.
 */
#include "ui/kit/StyleRepository.h"

#include <QAbstractItemView>
#include <QFont>

namespace kit {

QFont CellStyle::font(const QFont& base) const {
    QFont result = base;
    if (bold) result.setBold(true);
    if (fontSize > 0) result.setPointSize(fontSize);
    return result;
}

void StyleRepository::add(const QString& name, const CellStyle& style) {
    FStyles[name] = style;
}

// The pointer leads into the map and stays valid while other styles are added; adding the same
// name again changes the style it points to.
const CellStyle* StyleRepository::find(const QString& name) const {
    if (name.isEmpty()) return nullptr;
    const auto found = FStyles.find(name);
    return found == FStyles.end() ? nullptr : &found->second;
}

void applySelectionStyle(QAbstractItemView& view, const CellStyle& style) {
    if (!style.background.isValid()) return;
    QPalette palette = view.palette();
    // Both groups are set, or the selection would change colour when the window loses focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, style.background);
        // Selected text keeps the normal text colour instead of the palette's highlighted one.
        palette.setColor(group, QPalette::HighlightedText, view.palette().color(QPalette::Text));
    }
    view.setPalette(palette);
}

void applyBackgroundStyle(QAbstractItemView& view, const CellStyle& style) {
    if (!style.background.isValid()) return;
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, style.background);
    palette.setColor(QPalette::AlternateBase, style.background);
    view.setPalette(palette);
}

} // namespace kit
