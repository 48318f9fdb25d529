/*
 * Builds a dialog's button row: CreateButtonPanel makes the panel and its layout, and
 * AddActionButton then appends buttons that show an action's caption and run it.
 */
#include "shell/DialogButtons.h"

#include "ui/kit/Actions.h"
#include "ui/kit/PushButton.h"

#include <QHBoxLayout>

namespace shell {

QWidget* CreateButtonPanel(const QString& aName, QWidget* aParent) {
    auto* panel = new QWidget(aParent);
    panel->setObjectName(aName);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(8, 6, 8, 8);
    // The stretch goes in first, so buttons appended later are pushed to the right edge.
    layout->addStretch();
    return panel;
}

kit::PushButton* AddActionButton(QWidget& aPanel, const QString& aName, kit::Action& aAction) {
    auto* button = new kit::PushButton(aAction.caption(), &aPanel);
    button->setObjectName(aName);
    button->setMinimumWidth(96);
    // The button is the connection's context, so Qt drops the lambda when the button is destroyed.
    QObject::connect(&aAction, &QAction::changed, button,
                     [button, &aAction] { button->setText(aAction.caption()); });
    QObject::connect(button, &QPushButton::clicked, &aAction, [&aAction] { aAction.execute(); });
    aPanel.layout()->addWidget(button);
    return button;
}

void SetWhiteBackground(QWidget& aWidget) {
    aWidget.setAutoFillBackground(true);
    QPalette white = aWidget.palette();
    white.setColor(QPalette::Window, Qt::white);
    aWidget.setPalette(white);
}

} // namespace shell
