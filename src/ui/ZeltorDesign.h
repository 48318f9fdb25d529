#pragma once
// Character set and font for reports and everything they own.
#include "ui/Design.h"

namespace ui {

class TZRBDesign : public TCustomDesign {
public:
    // Sets character set aFontCharSet and the name fontName on everything aComponent owns that has a font.
    static void SetCharSet(QObject* aComponent, uint8_t aFontCharSet, const QString& fontName);
};

} // namespace ui
