#pragma once
// The kit's own user-interface texts (ribbon menu, document viewer, printing and page setup), each known by
// its area and its default text. The program replaces them with translated texts; a text never replaced reads
// as its default.
#include <QString>

namespace kit {

enum class TextArea { Ribbon, DocumentViewer, Printing };

// The current text: the replacement, else the default.
QString kitText(TextArea area, const QString& defaultText);
void setKitText(TextArea area, const QString& defaultText, const QString& text);
// Back to the defaults (tests, language switches before a reload).
void resetKitTexts();

} // namespace kit
