/*
 * Passes a component's character set and font name to SetOwnedFonts.
 */
#include "ui/ZeltorDesign.h"

namespace ui {

void TZRBDesign::SetCharSet(QObject* aComponent, uint8_t aFontCharSet, const QString& fontName) {
    SetOwnedFonts(aComponent, aFontCharSet, fontName);
}

} // namespace ui
