#include "ui/kit/RetiredViews.h"

#include <QPointer>
#include <QVariant>

#include <vector>

namespace kit {

namespace {

const char* const kRetiredHolder = "kitRetiredViews";

// Events of drop-down buttons under way (a press whose menu runs counts until the press returns), and the
// holders that wait for them.
int gDropDownEvents = 0;
std::vector<QPointer<QWidget>> gWaitingHolders;

void releaseWaitingHolders() {
    const std::vector<QPointer<QWidget>> holders = std::move(gWaitingHolders);
    gWaitingHolders.clear();
    for (const QPointer<QWidget>& holder : holders)
        if (holder) holder->deleteLater();
}

} // namespace

void retireViews(QWidget& owner, const QList<QWidget*>& views) {
    if (views.isEmpty()) return;
    auto* holder = new QWidget(&owner);
    holder->setProperty(kRetiredHolder, true);
    holder->hide();
    for (QWidget* view : views)
        view->setParent(holder);
    if (gDropDownEvents > 0)
        gWaitingHolders.emplace_back(holder);
    else
        holder->deleteLater();
}

bool isRetired(const QWidget& widget) {
    for (const QWidget* w = &widget; w; w = w->parentWidget())
        if (w->property(kRetiredHolder).toBool()) return true;
    return false;
}

bool DropDownButton::event(QEvent* event) {
    // Counted without touching the button afterwards, also when the event ends in an exception.
    struct Count {
        Count() { ++gDropDownEvents; }
        ~Count() {
            if (--gDropDownEvents == 0) releaseWaitingHolders();
        }
    } count;
    return QToolButton::event(event);
}

} // namespace kit
