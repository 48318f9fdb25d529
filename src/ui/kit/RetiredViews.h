#pragma once
// Views of bars taken out of service. Bars are rebuilt from inside the events of their own views: the menu
// of a drop-down button runs in a nested event loop under the button's press, and its entries may change the
// bar. A replaced view is therefore never freed at once: it is hidden and marked where it is, no longer
// shows or follows its bar, and goes once no event of a drop-down button is under way and control is back in
// the event loop.
#include <QList>
#include <QToolButton>

namespace kit {

// Hides and marks the views, which are freed later, as above.
void retireViews(const QList<QWidget*>& views);
// Whether the widget lies among retired views.
bool isRetired(const QWidget& widget);
// Whether the widget is a retired view itself (not one of its children).
bool isRetiredView(const QWidget& widget);

// The button of a bar's drop-down menu (a submenu item, a gallery): retired views wait for its events.
class DropDownButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    bool event(QEvent* event) override;
};

} // namespace kit
