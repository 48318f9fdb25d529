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
    page->setParent(&container, Qt::Widget); // one reparent: setting the flags apart would repeat it
    container.layout()->addWidget(page);
    page->show();
}

} // namespace kit
