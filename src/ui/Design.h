#pragma once
// Fonts that can show the UI language, for forms and everything they own. Qt fonts have no character set: the
// character-set byte of a font is kept beside it, as a property of the object (no effect on rendering). A
// font family the system lacks falls back through fontconfig.
#include "foundation/GetResources.h"

#include <QString>

#include <cstdint>

class QObject;
class QWidget;

namespace ui {

inline constexpr uint8_t kDefaultCharSet = 1;
inline constexpr uint8_t kChineseCharSet = 134;
// The Windows colour value page controls get (0x00BBGGRR: pure red).
inline constexpr int kPageControlColor = 255;

// The character set kept beside an object's font ("font") or header font ("headerFont"); 1 when none was set.
uint8_t fontCharSet(const QObject* object, const char* fontProperty = "font");

class TCustomDesign {
public:
    // Gives ParentForm the UI language's font (firstlevel) and styles the controls below parent; the UI
    // language is that of GlobalResources (German without it).
    static void SetControlDesign(QWidget* parent, QWidget* ParentForm, bool firstlevel);
    static void SetControlDesign(QWidget* parent, QWidget* ParentForm, bool firstlevel,
                                 TLanguageSelect language);
    // Sets the font name, with character set 1, on everything aControl owns that has a font.
    static void SetAppFont(QObject* aControl, const QString& fontname);

protected:
    // Sets character set and name on the "font" and "headerFont" properties of everything owned, descending
    // into what has one.
    static void SetOwnedFonts(QObject* owner, uint8_t charSet, const QString& fontName);
};

} // namespace ui
