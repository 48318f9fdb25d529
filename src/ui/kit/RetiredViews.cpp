#include "ui/kit/RetiredViews.h"

#include "ui/kit/DynamicProperty.h"

#include <QPointer>
#include <QVariant>

#include <vector>

namespace kit {

namespace {

const char* const kRetired = "kitRetiredView";

// Events of drop-down buttons under way (a press whose menu runs counts until the press returns), and the
// views that wait for them.
int gDropDownEvents = 0;
std::vector<QPointer<QWidget>> gWaitingViews;

void releaseWaitingViews() {
    const std::vector<QPointer<QWidget>> views = std::move(gWaitingViews);
    gWaitingViews.clear();
    for (const QPointer<QWidget>& view : views)
        if (view) view->deleteLater();
}

} // namespace

void retireViews(const QList<QWidget*>& views) {
    // Where they are: a move into a holder would restyle every view under a style sheet on its way out.
    for (QWidget* view : views) {
        view->hide();
        view->setProperty(kRetired, true);
        if (gDropDownEvents > 0)
            gWaitingViews.emplace_back(view);
        else
            view->deleteLater();
    }
}

bool isRetired(const QWidget& widget) {
    for (const QWidget* w = &widget; w; w = w->parentWidget())
        if (dynamicProperty(*w, kRetired).toBool()) return true;
    return false;
}

bool isRetiredView(const QWidget& widget) {
    return dynamicProperty(widget, kRetired).toBool();
}

bool DropDownButton::event(QEvent* event) {
    // Counted without touching the button afterwards, also when the event ends in an exception.
    struct Count {
        Count() { ++gDropDownEvents; }
        ~Count() {
            if (--gDropDownEvents == 0) releaseWaitingViews();
        }
    } count;
    return QToolButton::event(event);
}

} // namespace kit
