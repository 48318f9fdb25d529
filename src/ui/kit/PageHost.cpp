#include "ui/kit/PageHost.h"

#include <QLayout>
#include <QWidget>

namespace kit {

void hostPage(QWidget& container, QWidget*& hosted, QWidget* page) {
    if (hosted && hosted->parentWidget() == &container) {
        container.layout()->removeWidget(hosted);
        hosted->hide();
        hosted->setParent(nullptr);
    }
    hosted = page;
    if (!page) return;
    // One reparent at most: every reparent restyles the whole page, even to the parent it has already, and
    // setting the flags apart would repeat it.
    if (page->parentWidget() != &container || page->isWindow()) page->setParent(&container, Qt::Widget);
    container.layout()->addWidget(page);
    page->show();
}

} // namespace kit
