#pragma once
// Helpers of the shell's dialogs: the bottom panel of push buttons that run actions, and a white background.
#include <QWidget>

namespace kit {
class Action;
class PushButton;
} // namespace kit

namespace shell {

// A panel whose buttons stand right-aligned in the order given; each button runs its action.
QWidget* CreateButtonPanel(const QString& aName, QWidget* aParent);
kit::PushButton* AddActionButton(QWidget& aPanel, const QString& aName, kit::Action& aAction);

// Fills the widget's background white.
void SetWhiteBackground(QWidget& aWidget);

} // namespace shell
