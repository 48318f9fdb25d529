#pragma once
// Views of bars taken out of service. Bars are rebuilt from inside the events of their own views: the menu
// of a drop-down button runs in a nested event loop under the button's press, and its entries may change the
// bar. A replaced view is therefore never freed at once: it moves into a hidden holder, no longer shows or
// follows its bar, and goes once no event of a drop-down button is under way and control is back in the
// event loop.
#include <QList>
#include <QToolButton>

namespace kit {

// Moves the views into a hidden holder under `owner` that is freed later, as above.
void retireViews(QWidget& owner, const QList<QWidget*>& views);
// Whether the widget lies among retired views.
bool isRetired(const QWidget& widget);

// The button of a bar's drop-down menu (a submenu item, a gallery): retired views wait for its events.
class DropDownButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    bool event(QEvent* event) override;
};

} // namespace kit
