#include "ui/kit/RetiredViews.h"

#include <QVariant>
#include <QWidget>

namespace kit {

namespace {
const char* const kRetiredHolder = "kitRetiredViews";
}

void retireViews(QWidget& owner, const QList<QWidget*>& views) {
    if (views.isEmpty()) return;
    auto* holder = new QWidget(&owner);
    holder->setProperty(kRetiredHolder, true);
    holder->hide();
    for (QWidget* view : views)
        view->setParent(holder);
    holder->deleteLater();
}

bool isRetired(const QWidget& widget) {
    for (const QWidget* w = &widget; w; w = w->parentWidget())
        if (w->property(kRetiredHolder).toBool()) return true;
    return false;
}

} // namespace kit
