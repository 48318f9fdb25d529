/*
 * Fills an input page with a bold caption and a fixed grey note in Danish saying that the page is
 * not available, so that the place of a page is not left blank.
 */
#include "shell/StandInPage.h"

#include "ui/kit/WrapLabel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace shell {

TfrmStandInPage::TfrmStandInPage(const QString& aClassName, QWidget* aOwner)
    : TfrmCustomEingabe(aOwner), lblCaption(new QLabel(Content())), lblNote(new kit::WrapLabel(Content())),
      FClassName(aClassName) {
    // The given class name becomes the object name, which lets Qt lookups tell several such pages
    // apart.
    setObjectName(aClassName);
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(12, 12, 12, 12);
    QFont bold = lblCaption->font();
    bold.setBold(true);
    lblCaption->setFont(bold);
    lblNote->setText(QStringLiteral("Denne indtastningsside findes ikke i denne udgave af programmet."));
    lblNote->setStyleSheet(QStringLiteral("color: #707070"));
    layout->addWidget(lblCaption);
    layout->addWidget(lblNote);
    layout->addStretch();
}

void TfrmStandInPage::SetCaption(const QString& aCaption) {
    lblCaption->setText(aCaption);
}

} // namespace shell
