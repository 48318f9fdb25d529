#pragma once
// Program skins: style sheets of ours registered by name (with a display name and a group). The program's own
// skin "BrakvikSkin" is registered before the first lookup; windows and dialog buttons select it by name.
#include <QString>
#include <QStringList>

class QWidget;

namespace ui {

struct Skin {
    QString name;
    QString displayName;
    QString group;
    QString styleSheet;
};

inline const QString kBrakvikSkin = QStringLiteral("BrakvikSkin");

// Registers (or replaces) a skin; an empty name registers nothing.
void registerSkin(const Skin& skin);
void unregisterSkin(const QString& name);
// nullptr for a name that is not registered (names compare case-insensitively).
const Skin* findSkin(const QString& name);
QStringList skinNames();
// Styles the widget's push and tool buttons with the skin, those made or moved below it later too, as the
// skin's style sheet set on the widget would; false, and nothing changed, for an unknown name. The sheet goes
// on the buttons only (other widgets stay off the style sheet style); a sheet of a button's own, or of a
// widget between it and the skinned widget, still beats the skin. A widget below a skinned one is left as it
// is.
bool applySkin(QWidget* widget, const QString& name);

} // namespace ui
