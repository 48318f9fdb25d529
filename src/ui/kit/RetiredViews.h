#pragma once
// Views of bars taken out of service. Bars are rebuilt from inside the events of their own views (an entry of
// a view's drop-down menu that changes the bar runs in the nested event loop under the view's mouse press),
// so a replaced view must not be freed at once: it moves into a hidden holder, no longer shows or follows its
// bar, and goes once control is back in the event loop.
#include <QList>

class QWidget;

namespace kit {

// Moves the views into a hidden holder under `owner` that deletes itself later.
void retireViews(QWidget& owner, const QList<QWidget*>& views);
// Whether the widget lies among retired views.
bool isRetired(const QWidget& widget);

} // namespace kit
